/*
 * Drains a borrowed stream into one string of raw bytes, chunk by chunk, and turns a failed or
 * oversized stream into an IOException.
 */
#include "platform/system/XmlReader.h"

#include <istream>
#include <string>

#include "platform/system/Exception.h"

namespace System::Xml {

XmlReader::XmlReader(std::istream& in) : m_in(&in) {}

std::shared_ptr<XmlReader> XmlReader::Create(std::istream& in) { return std::make_shared<XmlReader>(in); }

std::string XmlReader::ReadToEnd() { return ReadToEnd(std::string().max_size()); }

std::string XmlReader::ReadToEnd(std::size_t limit) {
    // A stream that could not be opened has failbit set without having reached its end.
    if (m_in->bad() || (m_in->fail() && !m_in->eof()))
        throw IOException("The XML input stream is in a failed state.");
    std::string bytes;
    char chunk[8192];
    // The last read usually comes up short and sets failbit, yet gcount still reports its bytes,
    // so they are kept.
    while (m_in->read(chunk, sizeof chunk) || m_in->gcount() > 0) {
        const auto got = static_cast<size_t>(m_in->gcount());
        // Subtracting cannot wrap: every earlier append passed this test, so bytes.size() is at
        // most limit.
        if (got > limit - bytes.size()) {
            const std::string size = limit % (size_t(1) << 20) == 0 ? std::to_string(limit >> 20) + " MiB"
                                                                      : std::to_string(limit) + " bytes";
            throw IOException("The XML input is larger than " + size + ".");
        }
        bytes.append(chunk, got);
        if (m_in->eof()) break;
    }
    if (m_in->bad()) throw IOException("Reading the XML input failed.");
    return bytes;
}

}  // namespace System::Xml
