#include "platform/system/XmlTextDecoder.h"

#include <cstdint>

#include "platform/system/Utf8.h"
#include "platform/system/XmlText.h"

namespace System::Xml {

namespace {

using namespace std::string_view_literals;

// Builds a unit from its most significant byte down, whichever end that is stored at: the
// little-endian bytes 41 00 and the big-endian bytes 00 41 both give 0x41. The caller makes sure
// that `width` bytes exist at `at`.
std::uint32_t Unit(std::string_view bytes, std::size_t at, std::size_t width, bool little) {
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < width; ++k) {
        const auto b = static_cast<unsigned char>(bytes[at + (little ? width - 1 - k : k)]);
        value = (value << 8) | b;
    }
    return value;
}

std::string At(std::size_t offset) { return " at byte " + std::to_string(offset); }

// A reference's name as a message shows it: short and printable.
std::string Shown(std::string_view name) {
    constexpr size_t kLimit = 20;
    const bool cut = System::Text::Utf8::CountCharacters(name) > kLimit;
    return "\"&" + System::Text::Utf8::Shorten(name, kLimit) + (cut ? "\"" : ";\"");
}

// Takes what stands between "&#" and ";": "65" and "x41" both give 0x41. Only a lowercase x marks
// hexadecimal. Zero and surrogates pass here and are left for the caller to refuse.
bool CharacterReference(std::string_view digits, char32_t& cp) {
    const bool hex = !digits.empty() && digits[0] == 'x';
    if (hex) digits.remove_prefix(1);
    if (digits.empty()) return false;
    std::uint32_t value = 0;
    for (char c : digits) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
        // Tested after each digit, so value never exceeds 0x10FFFF before the next multiplication
        // and cannot wrap, however many digits follow.
        if (value > 0x10FFFF) return false;
    }
    cp = value;
    return true;
}

}  // namespace

XmlTextDecoder::Encoding XmlTextDecoder::DetectEncoding(std::string_view bytes) noexcept {
    auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    // The UTF-32 little-endian mark begins with the UTF-16 one, so it has to be tried first. The
    // sv suffix keeps the zero bytes in the length of the mark.
    if (starts("\xFF\xFE\0\0"sv)) return Encoding::Utf32Le;
    if (starts("\0\0\xFE\xFF"sv)) return Encoding::Utf32Be;
    if (starts("\xFF\xFE"sv)) return Encoding::Utf16Le;
    if (starts("\xFE\xFF"sv)) return Encoding::Utf16Be;
    return Encoding::Utf8;
}

bool XmlTextDecoder::ToUtf8(std::string_view bytes, Encoding encoding, std::string& utf8, std::string& problem) {
    utf8.clear();
    if (encoding == Encoding::Utf8) {
        utf8.assign(bytes);
        return true;
    }
    const bool wide = encoding == Encoding::Utf32Le || encoding == Encoding::Utf32Be;
    const bool little = encoding == Encoding::Utf16Le || encoding == Encoding::Utf32Le;
    const std::size_t width = wide ? 4 : 2;
    utf8.reserve(bytes.size() / width * 3 / 2);
    // Starts one unit in, because the byte-order mark fills exactly one unit in either width.
    for (std::size_t at = width; at < bytes.size(); at += width) {
        if (at + width > bytes.size()) {
            problem = "the text ends inside a character" + At(at);
            return false;
        }
        char32_t cp = Unit(bytes, at, width, little);
        if (wide) {
            if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
                problem = "a value that is no character" + At(at);
                return false;
            }
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            const std::size_t next = at + 2;
            // Without room for a second unit low is 0, which fails the range test below and is
            // refused like any other lone surrogate.
            const std::uint32_t low = next + 2 <= bytes.size() ? Unit(bytes, next, 2, little) : 0;
            if (cp >= 0xDC00 || low < 0xDC00 || low > 0xDFFF) {
                problem = "a lone UTF-16 surrogate" + At(at);
                return false;
            }
            // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            // Moves onto the low half; the step of the loop then passes it.
            at = next;
        }
        Text::Utf8::Append(utf8, cp);
    }
    return true;
}

bool XmlTextDecoder::ResolveReferences(std::string_view raw, std::string& resolved, std::string& problem) {
    resolved.clear();
    resolved.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        const std::size_t amp = raw.find('&', i);
        if (amp == std::string_view::npos) {
            resolved.append(raw.substr(i));
            break;
        }
        resolved.append(raw.substr(i, amp - i));
        // The longest reference XML needs is "&#x10FFFF;" (with leading zeros allowed, a
        // character reference may be longer; those are read to their ";" below).
        const std::size_t semicolon = raw.find(';', amp + 1);
        const std::string_view name =
            semicolon == std::string_view::npos ? raw.substr(amp + 1) : raw.substr(amp + 1, semicolon - amp - 1);
        if (semicolon == std::string_view::npos || name.empty()) {
            problem = "an \"&\" that starts no reference";
            return false;
        }
        if (name == "lt") {
            resolved += '<';
        } else if (name == "gt") {
            resolved += '>';
        } else if (name == "amp") {
            resolved += '&';
        } else if (name == "apos") {
            resolved += '\'';
        } else if (name == "quot") {
            resolved += '"';
        } else if (name[0] == '#') {
            char32_t cp = 0;
            if (!CharacterReference(name.substr(1), cp)) {
                problem = "the character reference " + Shown(name) + " is malformed";
                return false;
            }
            std::string encoded;
            if (cp < 0xD800 || cp > 0xDFFF) Text::Utf8::Append(encoded, cp);
            if (encoded.empty() || !XmlText::IsValid(encoded)) {
                problem = "the character reference " + Shown(name) + " is to a character XML does not allow";
                return false;
            }
            resolved += encoded;
        } else {
            problem = "the entity reference " + Shown(name) + " is not defined";
            return false;
        }
        i = semicolon + 1;
    }
    return true;
}

}  // namespace System::Xml
