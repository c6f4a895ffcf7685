#pragma once

#include <string>

namespace System::Windows::Forms {

// The clipboard of the process: what is cut or copied in one control can be pasted in another.
// It holds text only, and lives as long as the program.
class Clipboard {
public:
    Clipboard() = delete;

    static void SetText(std::string text);
    // The text held, or "" when there is none.
    static std::string GetText();
    static bool ContainsText();
    static void Clear();
};

}  // namespace System::Windows::Forms
