#pragma once

// Internal to the simulated host's DXF reader: the group stream of a DXF file, ASCII or
// binary. Not part of the native interface.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zv::detail {

struct DxfError {
    std::string message;  // one line, with where in the file
};

struct DxfGroup {
    int code = 0;
    std::string_view text;  // strings (undecoded bytes); the value's own text in an ASCII file
    double number = 0;      // codes of floating-point values
    std::int64_t integer = 0;  // codes of integer and boolean values
    std::size_t where = 0;     // line of the group code (ASCII), or its byte offset (binary)
};

enum class DxfValueKind { Text, Number, Integer, Binary };

// The kind of value a group code carries; throws for a code no DXF file has.
DxfValueKind dxfValueKind(int code, bool* known);

// Reads groups one after the other, checking each value as it goes; throws DxfError with the
// line (or byte offset) and the group code for anything malformed.
class DxfGroups {
public:
    DxfGroups(const char* data, std::size_t size);

    bool Binary() const { return m_binary; }
    // The next group, or false at the end of the data.
    bool Next(DxfGroup& group);
    // The next group without taking it; false at the end.
    bool Peek(DxfGroup& group);
    // Gives back the group Next gave last, so that the next Next gives it again.
    void PutBack(const DxfGroup& group) {
        m_peek = group;
        m_peeked = true;
    }

    // "line 12: group code 20: ...", or "byte 345: ..." in a binary file; FailHere: at the last
    // group read, "line 12, after group code 20: ...".
    [[noreturn]] void Fail(const DxfGroup& at, const std::string& what) const;
    [[noreturn]] void FailHere(const std::string& what) const;
    std::string Where(std::size_t where) const;

private:
    bool ReadAscii(DxfGroup& group);
    bool ReadBinary(DxfGroup& group);
    std::string_view AsciiLine();

    const char* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    std::size_t m_line = 0;
    bool m_binary = false;
    bool m_shortCodes = false;  // binary files of old versions: one-byte group codes
    bool m_peeked = false;
    DxfGroup m_peek;
    int m_lastCode = -1;
};

// Text of the file as a message or a report may show it: control characters as '?', at most
// `most` bytes (cut on a character boundary).
std::string dxfPrintable(std::string_view text, std::size_t most = 40);

// Binary DXF files begin with these 22 bytes.
bool dxfBinarySentinel(const char* data, std::size_t size);

}  // namespace zv::detail
