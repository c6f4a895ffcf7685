#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/forms/Drawing.h"

namespace System::Windows::Forms {

enum class TextAlign { Left, Center, Right };

// Draws text with one fixed font file, unhinted, so pictures do not depend on the machine's
// font configuration. The file is DefaultFontFile unless the environment variable
// OLV_FONT_FILE names another. Without a usable font file text is skipped, not an error.
class TextRenderer {
public:
    TextRenderer() = delete;

    static constexpr const char* DefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr double DefaultFontSize = 12.0;

    static bool IsFontAvailable();
    // The font file in use (or that was looked for).
    static std::string FontFile();
    // Draws the text on one line, vertically centred in the rectangle and clipped to it.
    static void DrawText(cairo_t* cr, const std::string& text, System::Drawing::Rectangle bounds,
                         System::Drawing::Color color, TextAlign align = TextAlign::Left);
    // The text as it fits `width` on one line: unchanged when it fits, otherwise cut at a code
    // point boundary and ended with an ellipsis ("…" alone when nothing more fits).
    static std::string Ellipsize(const std::string& text, int width);
    // Width and height of the text on one line; zero when no font is available.
    static System::Drawing::Size MeasureText(const std::string& text);
    // Where a caret stands before each character and after the last, as distances from where
    // DrawText starts the text: one entry per code point boundary, the first 0. The text is
    // taken as UTF-8; all zero when no font is available.
    static std::vector<double> GetCaretOffsets(const std::string& text);
};

}  // namespace System::Windows::Forms
