#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/zel/IZelInstance.h"
#include "platform/zel/IZelSchema.h"
#include "platform/zel/ZelXmlException.h"

namespace Corvane::ZelObjects {

/// Reads one instance, in the form ZelInstanceXmlWriter writes, for a given schema.
///
/// The instance is made from the class the document names, which may be any class of the
/// schema (the caller compares class names when it needs a particular one). Every value of the
/// document is set by access string, read-only values included. Values the document leaves out
/// are not in the instance at all, so nobody mistakes a class default for a stored value; values
/// the class does not define are ignored, as are elements other than "Value" and attributes the form does not
/// have. A "Kind" attribute, when present, must match the class's definition.
///
/// A document without any content (no bytes, or only a byte-order mark and blanks) holds no
/// instance: Deserialize returns none. Everything else that does not fit throws
/// ZelXmlException with the reason: not well-formed XML (references are expanded strictly, a
/// second document element or text beside it is refused), another document element, a "Schema"
/// attribute naming another schema, a class the schema does not have, a value element without
/// an access string or given twice, a kind other than the class's, and a text that is no value
/// of its kind. A stream that fails or holds more than 64 MiB throws System::IOException;
/// std::bad_alloc is the only other error, when a document does not fit in memory.
///
/// The overload with a list of skipped values reads a document as far as it goes instead: a
/// value that does not fit (a stale kind, a text that no longer parses, a property the class no
/// longer defines, a second value of one access string) is left out of the instance and noted
/// in the list, and the other values are read. Only a document that is no instance document
/// at all then throws.
class ZelInstanceXmlReader : public virtual System::Object {
public:
    /// A value of the document that was left out of the instance, and why.
    struct SkippedValue {
        /// The value's access string ("" when the document gave none) and a sentence saying why it
        /// was left out.
        ///@{
        std::string accessString;
        std::string reason;
        ///@}
    };

    /// Throws System::ArgumentNullException for none.
    explicit ZelInstanceXmlReader(std::shared_ptr<IZelSchema> schema);

    ///@{
    /// Reads one instance from a stream or from bytes in memory; none for a document without
    /// content. Errors throw as the class describes (ZelXmlException, System::IOException), and
    /// nothing is half-made: an instance is returned only whole.
    std::shared_ptr<IZelInstance> Deserialize(std::istream& bytes) const;
    std::shared_ptr<IZelInstance> Deserialize(const char* data, std::size_t size) const;
    ///@}
    /// Reads what fits of the document, appending to `skipped` each value left out (see the class);
    /// only a document that is no instance document throws ZelXmlException.
    std::shared_ptr<IZelInstance> Deserialize(const char* data, std::size_t size,
                                              std::vector<SkippedValue>& skipped) const;

    /// The schema documents are read for (never null).
    const std::shared_ptr<IZelSchema>& GetSchema() const noexcept { return m_schema; }

private:
    class ValueReader;

    std::shared_ptr<IZelInstance> Read(const char* data, std::size_t size, std::vector<SkippedValue>* skipped) const;

    std::shared_ptr<IZelSchema> m_schema;
};

}  // namespace Corvane::ZelObjects
