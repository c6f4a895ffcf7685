#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>

#include "platform/zel/IZelInstance.h"
#include "platform/zel/IZelSchema.h"
#include "platform/zel/ZelXmlException.h"

namespace Corvane::ZelObjects {

// Reads one instance, in the form ZelInstanceXmlWriter writes, for a given schema.
//
// The instance is made from the class the document names, which may be any class of the
// schema (the caller compares class names when it needs a particular one). Every value of the
// document is set by access string, read-only values included. Values the document leaves out
// are not in the instance at all, so nobody mistakes a class default for a stored value; values
// the class does not define are ignored, as are elements other than "Value" and attributes the form does not
// have. A "Kind" attribute, when present, must match the class's definition.
//
// A document without any content (no bytes, or only a byte-order mark and blanks) holds no
// instance: Deserialize returns none. Everything else that does not fit throws
// ZelXmlException with the reason: not well-formed XML, another document element, a "Schema"
// attribute naming another schema, a class the schema does not have, a value element without
// an access string or given twice, a kind other than the class's, and a text that is no value
// of its kind. A stream that fails throws System::IOException.
class ZelInstanceXmlReader : public virtual System::Object {
public:
    // Throws System::ArgumentNullException for none.
    explicit ZelInstanceXmlReader(std::shared_ptr<IZelSchema> schema);

    std::shared_ptr<IZelInstance> Deserialize(std::istream& bytes) const;
    std::shared_ptr<IZelInstance> Deserialize(const char* data, std::size_t size) const;

    const std::shared_ptr<IZelSchema>& GetSchema() const noexcept { return m_schema; }

private:
    class ValueReader;

    std::shared_ptr<IZelSchema> m_schema;
};

}  // namespace Corvane::ZelObjects
