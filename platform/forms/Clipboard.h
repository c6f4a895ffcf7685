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

    /// Puts the text on the clipboard in place of what it held.
    static void SetText(std::string text);
    /// The text held, or "" when there is none.
    static std::string GetText();
    /// ContainsText: whether there is text to paste (a non-empty text); Clear empties the
    /// clipboard.
    ///@{
    static bool ContainsText();
    static void Clear();
    ///@}

    /// Another place to keep the text: the window system's clipboard, say.
    struct Store {
        /// Stores a text.
        std::function<void(const std::string&)> set;
        /// The text held, or none.
        std::function<std::optional<std::string>()> get;
    };
    /// Where the text is kept instead of the process's own store; a store with no functions
    /// puts the process's own back. Returns the store it replaces.
    static Store SetStore(Store store);
};

}  // namespace System::Windows::Forms
