#pragma once

// Internal to the simulated host: where the lines of a text element lie. Not part of the native
// interface.

#include <cairo.h>

#include <string_view>
#include <vector>

#include "platform/host/native/ZvElementDescr.h"

namespace zv::detail {

// In the text's own frame, in units of its height (x along vector0, y along vector90).
struct TextLayout {
    struct Line {
        std::string_view text;  // into the element's string
        double x, y;            // where its baseline starts
        double width;
    };
    std::vector<Line> lines;
    double left = 0, right = 0, bottom = 0, top = 0;  // the box the alignment refers to
    double emPerHeight = 1;                            // font size for a text of height 1
};

// Lines follow each other 5/3 of the height apart; widths come from the toolkit's font (or an
// estimate of 0.6 em a character without one).
TextLayout layoutText(const ZVElementDescr& text);

// The toolkit's font face, or nullptr.
cairo_font_face_t* textFontFace();

// The four corners of the text's box, in the element's coordinates.
void textCorners(const ZVElementDescr& text, DPoint3d corners[4]);

}  // namespace zv::detail
