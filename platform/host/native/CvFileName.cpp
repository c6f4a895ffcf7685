/*
 * Converts text between UTF-8 and UTF-16 and keeps a file name as UTF-16. Both converters walk
 * their input once and put U+FFFD in place of what they cannot decode, so bad input still gives a
 * result and no error is reported. The name class stores the UTF-16 form and converts when a UTF-8
 * name is set or read.
 */
#include "platform/host/native/CvFileName.h"

#include "platform/system/Utf8.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Values from 0x10000 up become a surrogate pair: U+1F600 leaves 0xF600 after the subtraction,
// giving 0xD83D and 0xDE00.
void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

}  // namespace

std::u16string zevUtf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for the whole result: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int length;
        char32_t c;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07;
        } else {
            // Stray continuation bytes land here, as do C0 and C1, which could only start overlong
            // forms, and F5 and above, which would pass U+10FFFF.
            appendUtf16(out, kReplacement);
            ++i;
            continue;
        }
        bool valid = i + length <= utf8.size();
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80)
                valid = false;
            else
                c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values beyond U+10FFFF are malformed too.
        if (valid && ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
                      (c >= 0xD800 && c <= 0xDFFF)))
            valid = false;
        if (!valid) {
            appendUtf16(out, kReplacement);
            // Skipping one byte, not the whole claimed length, keeps a good character that follows
            // a broken sequence: E2 82 41 gives two U+FFFD and then A.
            ++i;
            continue;
        }
        appendUtf16(out, c);
        i += length;
    }
    return out;
}

std::string zevUtf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            System::Text::Utf8::Append(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            // A surrogate without its partner is replaced alone; the next unit is then read on its
            // own.
            System::Text::Utf8::Append(out, kReplacement);
        } else {
            System::Text::Utf8::Append(out, unit);
        }
    }
    return out;
}

std::string zevUtf16ToUtf8(const ZVWChar* utf16) {
    return utf16 ? zevUtf16ToUtf8(std::u16string_view(utf16)) : std::string();
}

CvFileName::CvFileName() = default;
CvFileName::CvFileName(std::u16string_view name) : m_name(name) {}
CvFileName::~CvFileName() = default;
CvFileName::CvFileName(const CvFileName&) = default;
CvFileName& CvFileName::operator=(const CvFileName&) = default;

void CvFileName::SetName(const ZVWChar* name) {
    if (name)
        m_name = name;
    else
        m_name.clear();
}

void CvFileName::SetNameUtf8(std::string_view name) { m_name = zevUtf8ToUtf16(name); }
// The pointer is into m_name, so it lasts only until the name changes or the object goes away.
const ZVWChar* CvFileName::GetName() const { return m_name.c_str(); }
std::string CvFileName::GetNameUtf8() const { return zevUtf16ToUtf8(m_name); }
bool CvFileName::IsEmpty() const { return m_name.empty(); }
void CvFileName::Clear() { m_name.clear(); }
