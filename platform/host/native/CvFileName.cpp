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
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t c = 0;
        const std::size_t length = System::Text::Utf8::DecodeAt(utf8, i, c);
        // A byte that starts no valid character, surrogates and overlong forms included, stands
        // for one replacement character.
        appendUtf16(out, length ? c : kReplacement);
        i += length ? length : 1;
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
