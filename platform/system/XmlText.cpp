#include "platform/system/XmlText.h"

#include <algorithm>

#include "platform/system/Utf8.h"

namespace System::Xml::XmlText {

namespace {

// A character and its length in bytes; length 0 where the text is not valid UTF-8.
struct Decoded {
    char32_t codePoint = 0;
    size_t length = 0;
};

Decoded DecodeUtf8(std::string_view s, size_t i) noexcept {
    Decoded d;
    d.length = Text::Utf8::DecodeAt(s, i, d.codePoint);
    return d;
}

bool IsXmlChar(char32_t cp) noexcept {
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
           (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

bool IsNameStartChar(char32_t cp) noexcept {
    return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || cp == '_' || cp == ':' ||
           (cp >= 0xC0 && cp <= 0xD6) || (cp >= 0xD8 && cp <= 0xF6) || (cp >= 0xF8 && cp <= 0x2FF) ||
           (cp >= 0x370 && cp <= 0x37D) || (cp >= 0x37F && cp <= 0x1FFF) || (cp >= 0x200C && cp <= 0x200D) ||
           (cp >= 0x2070 && cp <= 0x218F) || (cp >= 0x2C00 && cp <= 0x2FEF) ||
           (cp >= 0x3001 && cp <= 0xD7FF) || (cp >= 0xF900 && cp <= 0xFDCF) ||
           (cp >= 0xFDF0 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0xEFFFF);
}

bool IsNameChar(char32_t cp) noexcept {
    return IsNameStartChar(cp) || cp == '-' || cp == '.' || (cp >= '0' && cp <= '9') || cp == 0xB7 ||
           (cp >= 0x300 && cp <= 0x36F) || (cp >= 0x203F && cp <= 0x2040);
}

constexpr size_t kAsciiBlock = 64;

// Whether each of the kAsciiBlock bytes is printable ASCII, tab, LF or CR. Written as byte masks,
// without branches, so that the compiler turns it into vector instructions; taken as signed,
// the bytes from 0x80 up fall below 0x20 with the control characters, so one comparison finds
// both.
bool IsPlainAsciiBlock(const unsigned char* bytes) noexcept {
    unsigned char bad = 0;
    for (size_t i = 0; i < kAsciiBlock; ++i) {
        const auto c = static_cast<signed char>(bytes[i]);
        const unsigned char low = c < 0x20 ? 0xFF : 0;
        const unsigned char space = c == '\t' || c == '\n' || c == '\r' ? 0xFF : 0;
        bad |= low & ~space;
    }
    return bad == 0;
}

}  // namespace

std::optional<Problem> FindProblem(std::string_view text) noexcept {
    for (size_t i = 0; i < text.size();) {
        const Decoded d = DecodeUtf8(text, i);
        if (d.length == 0) return Problem{i, true, 0};
        if (!IsXmlChar(d.codePoint)) return Problem{i, false, d.codePoint};
        i += d.length;
    }
    return std::nullopt;
}

// Plain ASCII, nearly all of the documents read and written here, is settled a block at a time.
bool IsValid(std::string_view text) noexcept {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t i = 0;
    while (i < text.size()) {
        if (i + kAsciiBlock <= text.size() && IsPlainAsciiBlock(bytes + i)) {
            i += kAsciiBlock;
            continue;
        }
        // The rest of this block one character at a time, so that text in other scripts is not
        // tried again as a block at every byte.
        const size_t blockEnd = std::min(i + kAsciiBlock, text.size());
        while (i < blockEnd) {
            const Decoded d = DecodeUtf8(text, i);
            if (d.length == 0 || !IsXmlChar(d.codePoint)) return false;
            i += d.length;
        }
    }
    return true;
}

std::string StripInvalid(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const Decoded d = DecodeUtf8(text, i);
        if (d.length == 0) {
            ++i;
            continue;
        }
        if (IsXmlChar(d.codePoint)) kept.append(text.substr(i, d.length));
        i += d.length;
    }
    return kept;
}

bool IsValidName(std::string_view name) noexcept {
    if (name.empty()) return false;
    for (size_t i = 0; i < name.size();) {
        const Decoded d = DecodeUtf8(name, i);
        if (d.length == 0) return false;
        if (i == 0 ? !IsNameStartChar(d.codePoint) : !IsNameChar(d.codePoint)) return false;
        i += d.length;
    }
    return true;
}

}  // namespace System::Xml::XmlText
