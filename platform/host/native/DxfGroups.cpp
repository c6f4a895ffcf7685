#include "platform/host/native/DxfGroups.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace zv::detail {

namespace {

constexpr std::size_t kSentinelSize = 22;

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string shown(std::string_view s) {
    return "\"" + dxfPrintable(s) + (s.size() > 40 ? "...\"" : "\"");
}

bool parseInteger(std::string_view s, std::int64_t& out) {
    s = trimmed(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.size() > 20) return false;
    auto result = std::from_chars(s.data(), s.data() + s.size(), out);
    return result.ec == std::errc() && result.ptr == s.data() + s.size();
}

// A group code: up to four digits, blanks around them allowed.
bool parseCode(std::string_view s, std::int64_t& out) {
    std::size_t i = 0, end = s.size();
    while (i < end && s[i] == ' ') ++i;
    while (end > i && (s[end - 1] == ' ' || s[end - 1] == '\t')) --end;
    if (i == end || end - i > 4) return false;
    std::int64_t v = 0;
    for (; i < end; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

// A decimal number (an exponent allowed); what from_chars reads as "inf" or "nan" is no number.
bool parseDouble(std::string_view s, double& out) {
    s = trimmed(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || !((s.front() >= '0' && s.front() <= '9') || s.front() == '-' || s.front() == '.')) return false;
    auto result = std::from_chars(s.data(), s.data() + s.size(), out);
    return result.ec == std::errc() && result.ptr == s.data() + s.size() && std::isfinite(out);
}

}  // namespace

std::string dxfPrintable(std::string_view text, std::size_t most) {
    if (text.size() > most) {
        std::size_t cut = most;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text = text.substr(0, cut);
    }
    std::string out;
    for (char c : text) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
    return out;
}

bool dxfBinarySentinel(const char* data, std::size_t size) {
    // The product name in front of "Binary DXF" varies with the writer; the rest does not.
    static const char tail[] = "Binary DXF\r\n\x1a";
    return size >= kSentinelSize && std::memcmp(data + 8, tail, sizeof tail) == 0;
}

DxfValueKind dxfValueKind(int code, bool* known) {
    *known = true;
    if (code >= 0 && code <= 9) return DxfValueKind::Text;
    if (code >= 10 && code <= 59) return DxfValueKind::Number;
    if (code >= 60 && code <= 79) return DxfValueKind::Integer;
    if (code >= 90 && code <= 99) return DxfValueKind::Integer;
    if (code == 100 || code == 101 || code == 102 || code == 105) return DxfValueKind::Text;
    if (code >= 110 && code <= 149) return DxfValueKind::Number;
    if (code >= 160 && code <= 179) return DxfValueKind::Integer;
    if (code >= 210 && code <= 239) return DxfValueKind::Number;
    if (code >= 270 && code <= 299) return DxfValueKind::Integer;
    if (code >= 300 && code <= 309) return DxfValueKind::Text;
    if (code >= 310 && code <= 319) return DxfValueKind::Binary;
    if (code >= 320 && code <= 369) return DxfValueKind::Text;
    if (code >= 370 && code <= 389) return DxfValueKind::Integer;
    if (code >= 390 && code <= 399) return DxfValueKind::Text;
    if (code >= 400 && code <= 409) return DxfValueKind::Integer;
    if (code >= 410 && code <= 419) return DxfValueKind::Text;
    if (code >= 420 && code <= 429) return DxfValueKind::Integer;
    if (code >= 430 && code <= 439) return DxfValueKind::Text;
    if (code >= 440 && code <= 459) return DxfValueKind::Integer;
    if (code >= 460 && code <= 469) return DxfValueKind::Number;
    if (code >= 470 && code <= 481) return DxfValueKind::Text;
    if (code == 999) return DxfValueKind::Text;
    if (code >= 1000 && code <= 1009) return DxfValueKind::Text;
    if (code >= 1010 && code <= 1059) return DxfValueKind::Number;
    if (code >= 1060 && code <= 1071) return DxfValueKind::Integer;
    *known = false;
    return DxfValueKind::Text;
}

DxfGroups::DxfGroups(const char* data, std::size_t size) : m_data(data), m_size(size) {
    if (dxfBinarySentinel(data, size)) {
        m_binary = true;
        m_pos = kSentinelSize;
        // The first group is 0 SECTION: a two-byte code 0 has a zero second byte.
        m_shortCodes = !(m_pos + 1 < size && data[m_pos + 1] == 0);
    } else if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
        m_pos = 3;
    }
}

std::string DxfGroups::Where(std::size_t where) const {
    return (m_binary ? "byte " : "line ") + std::to_string(where);
}

void DxfGroups::Fail(const DxfGroup& at, const std::string& what) const {
    throw DxfError{Where(at.where) + ": group code " + std::to_string(at.code) + ": " + what};
}

void DxfGroups::FailHere(const std::string& what) const {
    const std::string after = m_lastCode >= 0 ? ", after group code " + std::to_string(m_lastCode) : "";
    throw DxfError{Where(m_binary ? m_pos : m_line) + after + ": " + what};
}

bool DxfGroups::Peek(DxfGroup& group) {
    if (!m_peeked) {
        if (!(m_binary ? ReadBinary(m_peek) : ReadAscii(m_peek))) return false;
        m_peeked = true;
    }
    group = m_peek;
    return true;
}

bool DxfGroups::Next(DxfGroup& group) {
    if (m_peeked) {
        m_peeked = false;
        group = m_peek;
        return true;
    }
    return m_binary ? ReadBinary(group) : ReadAscii(group);
}

std::string_view DxfGroups::AsciiLine() {
    const char* start = m_data + m_pos;
    const void* nl = std::memchr(start, '\n', m_size - m_pos);
    const std::size_t length = nl ? std::size_t(static_cast<const char*>(nl) - start) : m_size - m_pos;
    m_pos += length + (nl ? 1 : 0);
    ++m_line;
    std::string_view line(start, length);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

bool DxfGroups::ReadAscii(DxfGroup& group) {
    // Blank lines after the last group (some writers end with one) are no group.
    std::size_t probe = m_pos;
    while (probe < m_size && (m_data[probe] == ' ' || m_data[probe] == '\t' || m_data[probe] == '\r' ||
                              m_data[probe] == '\n'))
        ++probe;
    if (probe >= m_size) return false;
    const std::string_view codeText = AsciiLine();
    group = DxfGroup{};
    group.where = m_line;
    std::int64_t code = 0;
    if (!parseCode(codeText, code))
        FailHere("expected a group code, found " + shown(codeText));
    group.code = int(code);
    if (m_pos >= m_size) Fail(group, "the file ends before the value");
    group.text = AsciiLine();
    if (std::memchr(group.text.data(), 0, group.text.size())) Fail(group, "a NUL byte in the value");
    bool known = false;
    switch (dxfValueKind(group.code, &known)) {
        case DxfValueKind::Number:
            if (!parseDouble(group.text, group.number))
                Fail(group, shown(group.text) + " is not a number");
            if (!std::isfinite(group.number)) Fail(group, shown(group.text) + " is out of range");
            break;
        case DxfValueKind::Integer:
            if (!parseInteger(group.text, group.integer)) Fail(group, shown(group.text) + " is not an integer");
            break;
        default:
            break;
    }
    if (!known) Fail(group, "no such group code");
    m_lastCode = group.code;
    return true;
}

bool DxfGroups::ReadBinary(DxfGroup& group) {
    if (m_pos >= m_size) return false;
    group = DxfGroup{};
    group.where = m_pos;
    auto need = [&](std::size_t n) {
        if (m_size - m_pos < n) FailHere("the file ends inside a group");
    };
    auto bytes = [&](std::size_t n) {
        need(n);
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t(static_cast<unsigned char>(m_data[m_pos + i])) << (8 * i);
        m_pos += n;
        return v;
    };
    if (m_shortCodes) {
        group.code = int(bytes(1));
        if (group.code == 255) group.code = int(bytes(2));
    } else {
        group.code = int(bytes(2));
    }
    bool known = false;
    const DxfValueKind kind = dxfValueKind(group.code, &known);
    if (!known) Fail(group, "no such group code");
    switch (kind) {
        case DxfValueKind::Text: {
            const void* end = std::memchr(m_data + m_pos, 0, m_size - m_pos);
            if (!end) Fail(group, "the file ends inside a string");
            const std::size_t length = std::size_t(static_cast<const char*>(end) - (m_data + m_pos));
            group.text = std::string_view(m_data + m_pos, length);
            m_pos += length + 1;
            break;
        }
        case DxfValueKind::Number: {
            const std::uint64_t raw = bytes(8);
            double v;
            std::memcpy(&v, &raw, sizeof v);
            if (!std::isfinite(v)) Fail(group, "a number that is not finite");
            group.number = v;
            break;
        }
        case DxfValueKind::Integer: {
            const int c = group.code;
            std::size_t n = 2;
            if ((c >= 90 && c <= 99) || (c >= 420 && c <= 429) || (c >= 440 && c <= 459) || c == 1071) n = 4;
            else if (c >= 160 && c <= 169) n = 8;
            else if (c >= 290 && c <= 299) n = 1;
            const std::uint64_t raw = bytes(n);
            if (n == 1) group.integer = std::int64_t(raw);
            else if (n == 2) group.integer = std::int16_t(raw);
            else if (n == 4) group.integer = std::int32_t(raw);
            else group.integer = std::int64_t(raw);
            break;
        }
        case DxfValueKind::Binary: {
            const std::size_t n = std::size_t(bytes(1));
            need(n);
            group.text = std::string_view(m_data + m_pos, n);
            m_pos += n;
            break;
        }
    }
    m_lastCode = group.code;
    return true;
}

}  // namespace zv::detail
