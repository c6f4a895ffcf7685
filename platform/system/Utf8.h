#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// UTF-8 text taken by code point: checked, decoded and encoded the one way everything here does.
namespace System::Text::Utf8 {

/// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates,
/// nothing above U+10FFFF.
bool IsValid(std::string_view text);
/// The code points of valid UTF-8; System::ArgumentException for anything else.
std::vector<char32_t> Decode(std::string_view text);
/// One code point as UTF-8; System::ArgumentException for a surrogate or a value above U+10FFFF.
std::string Encode(char32_t codePoint);
/// Appends one Unicode scalar value (not a surrogate, at most U+10FFFF; not checked) as UTF-8.
void Append(std::string& out, char32_t codePoint);
/// The offset of the code point after (before) the one at `offset`, within [0, size]; text is
/// taken as valid UTF-8.
size_t Next(std::string_view text, size_t offset);
size_t Previous(std::string_view text, size_t offset);
/// The offset moved back onto the start of the code point it falls in.
size_t Floor(std::string_view text, size_t offset);
/// The length of the well-formed code point at `offset`, stored in `codePoint`; 0 when the bytes
/// there are not UTF-8.
size_t DecodeAt(std::string_view text, size_t offset, char32_t& codePoint);
/// U+FDD0..U+FDEF and the last two code points of every plane: valid, but never meant to be
/// shown, so some text libraries refuse them.
bool IsNoncharacter(char32_t codePoint);

/// The number of code point boundaries (as Next steps) in the text.
size_t CountCharacters(std::string_view text);
/// A text as a message quotes it: at most `maxCharacters` characters, cut on a character
/// boundary and ended with "..." when cut; control characters become '?' and bytes that are not
/// UTF-8 become U+FFFD, so the result is always valid UTF-8 whatever it was given.
std::string Shorten(std::string_view text, size_t maxCharacters);

}  // namespace System::Text::Utf8
