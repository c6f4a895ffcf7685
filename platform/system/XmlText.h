#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What text XML 1.0 can carry, for the writer that refuses the rest and the readers that find it.
namespace System::Xml::XmlText {

// Whether the text is valid UTF-8 made only of characters XML 1.0 allows.
bool IsValid(std::string_view text) noexcept;
// The text without bytes that are not valid UTF-8 and characters XML 1.0 does not allow.
std::string StripInvalid(std::string_view text);
// Whether the text is a valid XML name.
bool IsValidName(std::string_view name) noexcept;

// The first place where text is not valid UTF-8 (invalidUtf8) or holds a character XML cannot
// carry (codePoint).
struct Problem {
    std::size_t offset;
    bool invalidUtf8;
    char32_t codePoint;
};
std::optional<Problem> FindProblem(std::string_view text) noexcept;

}  // namespace System::Xml::XmlText
