#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Drawing.h"

namespace System::Windows::Forms {

enum class TextAlign { Left, Center, Right };

/// Draws text with one fixed font file, unhinted, so pictures do not depend on the machine's
/// font configuration. The file is DefaultFontFile unless the environment variable
/// OLV_FONT_FILE names another. Without a usable font file text is skipped, not an error.
///
/// Any bytes may be given: a run that is not UTF-8, a noncharacter (U+FDD0, U+1FFFE) or a
/// character Cairo or FreeType refuses is drawn and measured as the replacement character
/// U+FFFD (a character the font merely lacks shows the font's missing-glyph box), and no text
/// leaves the renderer unable to draw the next one. Each character is measured once
/// and kept, so measuring a text is one pass over it.
class TextRenderer {
public:
    TextRenderer() = delete;

    /// The font file used unless OLV_FONT_FILE names another, and the size text is drawn at, in
    /// points (pixels at scale 1).
    ///@{
    static constexpr const char* DefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr double DefaultFontSize = 12.0;
    ///@}

    /// Whether the font file could be loaded; without it text is neither drawn nor measured.
    static bool IsFontAvailable();
    /// The one face every text of the toolkit is drawn with, kept for the life of the program;
    /// nullptr when no font is available. Drawings that place text in space use it too.
    static cairo_font_face_t* GetFontFace();
    /// The font file in use (or that was looked for).
    static std::string FontFile();
    /// Draws the text on one line, vertically centred in the rectangle and clipped to it.
    static void DrawText(cairo_t* cr, const std::string& text, System::Drawing::Rectangle bounds,
                         System::Drawing::Color color, TextAlign align = TextAlign::Left);
    /// The text as it fits `width` on one line: unchanged when it fits, otherwise cut at a code
    /// point boundary and ended with an ellipsis ("…" alone when nothing more fits).
    static std::string Ellipsize(const std::string& text, int width);
    /// Width and height of the text on one line; zero when no font is available.
    static System::Drawing::Size MeasureText(const std::string& text);
    /// Where a caret stands before each character and after the last, as distances from where
    /// DrawText starts the text: one entry per code point boundary, the first 0. The text is
    /// taken as UTF-8 (see above); all zero when no font is available.
    static std::vector<double> GetCaretOffsets(const std::string& text);

    /// The caret stops of a text: the offsets above, and beside each the byte offset of its
    /// boundary (0 first, the text's size last).
    struct CaretStops {
        /// The text measured, the caret offsets and the byte offsets of the boundaries.
        ///@{
        std::string text;
        std::vector<double> x;
        std::vector<size_t> at;
        ///@}
    };
    /// The stops of the text, from one pass over it. The last text's are kept: the editor that
    /// asks and the painting of the same text share them, and the next text (the last one with
    /// a key typed) is measured only from its first changed character on.
    static std::shared_ptr<const CaretStops> GetCaretStops(const std::string& text);
};

}  // namespace System::Windows::Forms
