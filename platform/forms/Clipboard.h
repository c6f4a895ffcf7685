#pragma once

#include <functional>
#include <optional>
#include <string>

namespace System::Windows::Forms {

/// The clipboard: what is cut or copied in one control can be pasted in another. It holds text
/// only. By default it is the process's own and lives as long as the program; a desktop window
/// puts the window system's clipboard in its place while its session is open (SetStore), so
/// that text goes to and comes from other programs.
class Clipboard {
public:
    Clipboard() = delete;

    static void SetText(std::string text);
    /// The text held, or "" when there is none.
    static std::string GetText();
    static bool ContainsText();
    static void Clear();

    /// Where the text is kept instead of the process's own store; a store with no functions
    /// puts the process's own back. Returns the store it replaces.
    struct Store {
        std::function<void(const std::string&)> set;
        /// The text held, or none.
        std::function<std::optional<std::string>()> get;
    };
    static Store SetStore(Store store);
};

}  // namespace System::Windows::Forms
