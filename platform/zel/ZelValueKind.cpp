#include "platform/zel/ZelValueKind.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/system/Exception.h"
#include "platform/system/Utf8.h"

namespace Corvane::ZelObjects {

namespace {

constexpr std::array<std::string_view, 5> kKindNames = {"String", "Integer", "Double", "Boolean", "Point"};

std::string_view Trim(std::string_view text) noexcept {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Shown in messages; long or odd texts are cut so a message stays readable.
std::string Quote(std::string_view text) { return "'" + System::Text::Utf8::Shorten(text, 40) + "'"; }

[[noreturn]] void Refuse(std::string_view text, const std::string& why) {
    throw System::ArgumentException(Quote(text) + " " + why, "text");
}

// std::from_chars does not take a leading '+'.
std::string_view WithoutPlus(std::string_view text) noexcept {
    // The plus is dropped only when no second sign follows: "+5" becomes "5", but "+-5" stays
    // whole and from_chars refuses it.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

std::int32_t ParseInteger(std::string_view original) {
    const std::string_view text = WithoutPlus(Trim(original));
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) Refuse(original, "is outside the range of a 32-bit integer.");
    // from_chars stops at the first character it cannot use, so "12a" yields 12 with end at the
    // 'a' and has to be refused here.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        Refuse(original, "is not an integer.");
    return value;
}

double ParseDouble(std::string_view original) {
    const std::string_view text = WithoutPlus(Trim(original));
    double value = 0;
    // from_chars also reads "inf" and "nan", which is how the non-finite texts come back.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) Refuse(original, "is outside the range of a double.");
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        Refuse(original, "is not a number.");
    return value;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

void AppendDouble(std::string& out, double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;  // 64 characters always hold the shortest form
    out.append(buffer, end);
}

}  // namespace

std::string_view ZelValueKindName(ZelValueKind kind) noexcept {
    const auto index = static_cast<size_t>(kind);
    return index < kKindNames.size() ? kKindNames[index] : std::string_view("Unknown");
}

std::optional<ZelValueKind> ParseZelValueKind(std::string_view name) noexcept {
    for (size_t i = 0; i < kKindNames.size(); ++i)
        if (kKindNames[i] == name) return static_cast<ZelValueKind>(i);
    return std::nullopt;
}

std::optional<ZelValueKind> KindOf(const ZelValue& value) noexcept {
    // The case numbers are positions in the ZelValue variant, which differ from the enum's order:
    // int32 is alternative 2, while Integer is enum value 1. Reordering the variant would break
    // this switch without a compile error.
    switch (value.index()) {
        case 1:
            return ZelValueKind::Boolean;
        case 2:
            return ZelValueKind::Integer;
        case 3:
            return ZelValueKind::Double;
        case 4:
            return ZelValueKind::String;
        case 5:
            return ZelValueKind::Point;
        default:
            return std::nullopt;
    }
}

bool ZelValuesEqual(const ZelValue& a, const ZelValue& b) noexcept {
    const auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    // The integer 1 and the double 1.0 therefore count as different. Past this line both hold the
    // same alternative, so the std::get calls cannot throw.
    if (a.index() != b.index()) return false;
    if (const auto* x = std::get_if<double>(&a)) return same(*x, std::get<double>(b));
    if (const auto* p = std::get_if<ZelPoint>(&a)) {
        const auto& q = std::get<ZelPoint>(b);
        return same(p->x, q.x) && same(p->y, q.y) && same(p->z, q.z);
    }
    return a == b;
}

std::string FormatZelValue(const ZelValue& value) {
    std::string out;
    if (const auto* s = std::get_if<std::string>(&value)) {
        out = *s;
    } else if (const auto* i = std::get_if<std::int32_t>(&value)) {
        out = std::to_string(*i);
    } else if (const auto* d = std::get_if<double>(&value)) {
        AppendDouble(out, *d);
    } else if (const auto* b = std::get_if<bool>(&value)) {
        out = *b ? "True" : "False";
    } else if (const auto* p = std::get_if<ZelPoint>(&value)) {
        AppendDouble(out, p->x);
        out += ',';
        AppendDouble(out, p->y);
        out += ',';
        AppendDouble(out, p->z);
    }
    return out;
}

ZelValue ParseZelValue(ZelValueKind kind, std::string_view text) {
    switch (kind) {
        case ZelValueKind::String:
            return std::string(text);
        case ZelValueKind::Integer:
            return ParseInteger(text);
        case ZelValueKind::Double:
            return ParseDouble(text);
        case ZelValueKind::Boolean: {
            const std::string_view t = Trim(text);
            if (EqualsIgnoreCase(t, "true") || t == "1") return true;
            if (EqualsIgnoreCase(t, "false") || t == "0") return false;
            Refuse(text, "is not a Boolean value (True or False).");
        }
        case ZelValueKind::Point: {
            double xyz[3];
            std::string_view rest = text;
            for (int i = 0; i < 3; ++i) {
                const size_t comma = rest.find(',');
                // The first two parts need a comma after them and the third must have none: "1,2"
                // fails at i = 1 and "1,2,3,4" at i = 2.
                if ((i < 2) != (comma != std::string_view::npos)) Refuse(text, "is not a point (x,y,z).");
                const std::string_view part = rest.substr(0, comma);
                try {
                    xyz[i] = ParseDouble(part);
                } catch (const System::ArgumentException& e) {
                    // Wrapping the part's own error makes the message quote the whole point first,
                    // then the coordinate that failed.
                    Refuse(text, "is not a point (x,y,z): " + e.Message());
                }
                rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            }
            return ZelPoint{xyz[0], xyz[1], xyz[2]};
        }
    }
    // Reached only for a kind outside the enum: Refuse never returns, so the Boolean case cannot
    // run on into Point.
    throw System::ArgumentOutOfRangeException("kind", "Unknown value kind.");
}

}  // namespace Corvane::ZelObjects
