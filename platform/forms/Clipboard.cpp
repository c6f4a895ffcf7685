/*
 * Keeps the text in a process-wide optional: after SetText("") ContainsText is true, after Clear
 * it is false, and GetText returns "" both times.
 */
#include "platform/forms/Clipboard.h"

#include <optional>

namespace System::Windows::Forms {

namespace {
std::optional<std::string>& Held() {
    static std::optional<std::string> text;
    return text;
}
}  // namespace

void Clipboard::SetText(std::string text) { Held() = std::move(text); }
std::string Clipboard::GetText() { return Held().value_or(""); }
bool Clipboard::ContainsText() { return Held().has_value(); }
void Clipboard::Clear() { Held().reset(); }

}  // namespace System::Windows::Forms
