#include "platform/host/native/DxfText.h"

#include <cstdint>

namespace zv::detail {

namespace {

// The upper halves of the code pages read here, 0x80..0xFF; 0 marks a byte that is no character.
const char16_t kCp1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,
    0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A,
    0x0153, 0,      0x017E, 0x0178};  // 0xA0..0xFF are Latin-1 (filled in below)

const char16_t kCp1251[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};  // 0x80..0xBF

void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

char32_t fromCodePage(unsigned char b, int codePage) {
    if (b < 0x80) return b;
    if (codePage == 1251) {
        if (b >= 0xC0) return char32_t(0x0410 + (b - 0xC0));
        return kCp1251[b - 0x80] ? kCp1251[b - 0x80] : 0xFFFD;
    }
    if (codePage == 1252 && b < 0xA0) return kCp1252[b - 0x80] ? kCp1252[b - 0x80] : 0xFFFD;
    return b;  // Latin-1 for the rest
}

// One UTF-8 character at s[i]; advances i. U+FFFD for a malformed sequence.
char32_t nextUtf8(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int extra = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
    if (b >= 0xF5) extra = -1;
    if (extra < 0) return 0xFFFD;
    char32_t c = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    const char32_t least = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFD;
    return c;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

int dxfCodePage(std::string_view name) {
    std::string digits;
    for (char c : name)
        if (c >= '0' && c <= '9') digits += c;
    if (digits == "1250" || digits == "1251" || digits == "1252" || digits == "1253" || digits == "1254" ||
        digits == "1257")
        return std::stoi(digits);
    return 1252;
}

std::string dxfDecode(std::string_view raw, bool utf8, int codePage) {
    std::string out;
    out.reserve(raw.size());
    std::size_t i = 0;
    while (i < raw.size()) {
        if (raw[i] == '\\' && raw.size() - i >= 7 && (raw[i + 1] == 'U' || raw[i + 1] == 'u') &&
            raw[i + 2] == '+') {
            char32_t c = 0;
            bool ok = true;
            for (int k = 0; k < 4; ++k) {
                const int d = hexDigit(raw[i + 3 + std::size_t(k)]);
                if (d < 0) ok = false;
                c = c * 16 + char32_t(d < 0 ? 0 : d);
            }
            if (ok) {
                if (c >= 0x20 && !(c >= 0xD800 && c <= 0xDFFF) && c != 0x7F) append(out, c);
                i += 7;
                continue;
            }
        }
        const char32_t c = utf8 ? nextUtf8(raw, i) : fromCodePage(static_cast<unsigned char>(raw[i++]), codePage);
        if (c < 0x20 || c == 0x7F) continue;
        append(out, c);
    }
    return out;
}

std::string dxfPlainText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && text[i + 1] == '%') {
            const char c = char(text[i + 2] | 0x20);
            if (c == 'd') out += "\u00B0";
            else if (c == 'c') out += "\u2300";
            else if (c == 'p') out += "\u00B1";
            else if (c == '%') out += '%';
            else if (c != 'u' && c != 'o' && c != 'k') {
                out += text.substr(i, 3);
            }
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

std::string dxfPlainMText(const std::string& text) {
    std::string out;
    std::size_t i = 0;
    auto skipTo = [&](char end) {
        while (i < text.size() && text[i] != end) ++i;
        if (i < text.size()) ++i;
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '{' || c == '}') {
            ++i;
            continue;
        }
        if (c != '\\' || i + 1 >= text.size()) {
            out += c;
            ++i;
            continue;
        }
        const char code = text[i + 1];
        i += 2;
        switch (code) {
            case 'P': case 'X': out += '\n'; break;
            case '~': out += ' '; break;
            case '\\': case '{': case '}': out += code; break;
            case 'L': case 'l': case 'O': case 'o': case 'K': case 'k': break;
            // Codes with a value up to ';': font, height, width, tracking, oblique, colour, alignment.
            case 'f': case 'F': case 'H': case 'W': case 'T': case 'Q': case 'C': case 'c': case 'A': case 'p':
                skipTo(';');
                break;
            case 'S': {  // stacked text "a^b;" as a/b
                while (i < text.size() && text[i] != ';') {
                    const char s = text[i++];
                    out += (s == '^' || s == '#') ? '/' : s;
                }
                if (i < text.size()) ++i;
                break;
            }
            default: out += '\\'; out += code; break;
        }
    }
    // Line breaks at the ends carry nothing.
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return dxfPlainText(out);
}

}  // namespace zv::detail
