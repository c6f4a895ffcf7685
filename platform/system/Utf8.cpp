#include "platform/system/Utf8.h"

#include "platform/system/Exception.h"

namespace System::Text::Utf8 {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

size_t DecodeAt(std::string_view text, size_t i, char32_t& codePoint) {
    if (i >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length;
    char32_t value;
    char32_t minimum;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - i < length) return 0;
    for (size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if (!IsContinuation(c)) return 0;
        value = (value << 6) | (c & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    codePoint = value;
    return length;
}

bool IsValid(std::string_view text) {
    char32_t ignored;
    for (size_t i = 0; i < text.size();) {
        const size_t length = DecodeAt(text, i, ignored);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        char32_t c;
        const size_t length = DecodeAt(text, i, c);
        if (length == 0)
            throw System::ArgumentException("The text is not valid UTF-8 (at byte " + std::to_string(i) + ").",
                                            "text");
        out.push_back(c);
        i += length;
    }
    return out;
}

// `c` must be a code point that is not a surrogate, as nothing is checked here. 0xE9 is written as
// C3 A9.
void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Encode(char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        throw System::ArgumentException("Not a Unicode character.", "codePoint");
    std::string out;
    Append(out, c);
    return out;
}

// Even from inside a character this finds the start of the next one: in C3 A9 21, offsets 0 and 1
// both give 2.
size_t Next(std::string_view text, size_t offset) {
    if (offset >= text.size()) return text.size();
    ++offset;
    while (offset < text.size() && IsContinuation(static_cast<unsigned char>(text[offset]))) ++offset;
    return offset;
}

// From inside a character this gives that character's own start: in C3 A9 21, offsets 2 and 1 both
// give 0.
size_t Previous(std::string_view text, size_t offset) {
    if (offset == 0) return 0;
    if (offset > text.size()) offset = text.size();
    --offset;
    while (offset > 0 && IsContinuation(static_cast<unsigned char>(text[offset]))) --offset;
    return offset;
}

// An offset already on a boundary stays: in C3 A9 21, 2 gives 2 but 1 gives 0.
size_t Floor(std::string_view text, size_t offset) {
    if (offset >= text.size()) return text.size();
    while (offset > 0 && IsContinuation(static_cast<unsigned char>(text[offset]))) --offset;
    return offset;
}

size_t CountCharacters(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i = Next(text, i)) ++count;
    return count;
}

bool IsNoncharacter(char32_t c) { return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE; }

std::string Shorten(std::string_view text, size_t maxCharacters) {
    std::string shown;
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i = Next(text, i), ++count) {
        if (count == maxCharacters) return shown + "...";
        char32_t c;
        const size_t end = Next(text, i);
        if (DecodeAt(text, i, c) != end - i)
            Append(shown, 0xFFFD);
        else if (c < 0x20)
            shown += '?';
        else
            shown.append(text.substr(i, end - i));
    }
    return shown;
}

}  // namespace System::Text::Utf8
