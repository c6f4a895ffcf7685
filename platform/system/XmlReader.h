#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/system/Object.h"

namespace System::Xml {

/// Hands the bytes of an XML document, unchanged (byte-order mark included), to a caller that
/// loads it into a document. The stream is borrowed and must outlive the reader.
class XmlReader : public virtual System::Object {
public:
    /// A reader of the stream (borrowed: it must outlive the reader).
    ///@{
    explicit XmlReader(std::istream& in);

    static std::shared_ptr<XmlReader> Create(std::istream& in);
    ///@}

    ///@{
    /// Everything from the stream's position to its end; throws System::IOException when the
    /// stream fails other than by reaching its end.
    std::string ReadToEnd();
    /// The same, refusing a document of more than `limit` bytes (System::IOException), so that
    /// an endless stream cannot exhaust memory.
    std::string ReadToEnd(std::size_t limit);
    ///@}

private:
    std::istream* m_in;
};

}  // namespace System::Xml
