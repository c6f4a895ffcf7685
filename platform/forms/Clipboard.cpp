#include "platform/forms/Clipboard.h"

#include <utility>

namespace System::Windows::Forms {

namespace {
std::optional<std::string>& Held() {
    static std::optional<std::string> text;
    return text;
}
Clipboard::Store& Installed() {
    // Never destroyed: a session that ends during the program's exit still puts its store back.
    static Clipboard::Store* const store = new Clipboard::Store;
    return *store;
}
bool HasStore() { return Installed().set && Installed().get; }
}  // namespace

void Clipboard::SetText(std::string text) {
    if (HasStore())
        Installed().set(text);
    else
        Held() = std::move(text);
}

std::string Clipboard::GetText() {
    if (HasStore()) return Installed().get().value_or("");
    return Held().value_or("");
}

bool Clipboard::ContainsText() { return HasStore() ? Installed().get().has_value() : Held().has_value(); }

void Clipboard::Clear() {
    if (HasStore())
        Installed().set("");
    else
        Held().reset();
}

Clipboard::Store Clipboard::SetStore(Store store) { return std::exchange(Installed(), std::move(store)); }

}  // namespace System::Windows::Forms
