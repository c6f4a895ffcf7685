#pragma once

// Internal to the simulated host's DXF reader: strings of a DXF file as UTF-8. Not part of the
// native interface.

#include <string>
#include <string_view>

namespace zv::detail {

// The code page of a file before 2007, from its $DWGCODEPAGE ("ANSI_1252", ...); 1252 when
// unknown.
int dxfCodePage(std::string_view name);

// The bytes of a string as UTF-8: taken as UTF-8 (utf8) or in the code page; "\U+XXXX" becomes
// its character. Bytes that are no character become U+FFFD; control characters are dropped.
std::string dxfDecode(std::string_view raw, bool utf8, int codePage);

// A TEXT's string without its control codes (%%d, %%c, %%p become their signs; %%u, %%o go).
std::string dxfPlainText(const std::string& text);
// An MTEXT's string without its formatting codes; \P becomes a line break.
std::string dxfPlainMText(const std::string& text);

}  // namespace zv::detail
