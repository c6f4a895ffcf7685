#include "platform/forms/TextRenderer.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdlib>

#include "platform/forms/Painting.h"
#include "platform/system/Utf8.h"

namespace System::Windows::Forms {

namespace {

// The one font face, loaded on first use and kept for the life of the program: Cairo may hold
// on to it in its caches until exit.
struct FontFace {
    std::string file;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;

    FontFace() {
        const char* overridden = std::getenv("OLV_FONT_FILE");
        file = (overridden && *overridden) ? overridden : TextRenderer::DefaultFontFile;
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            return;
        }
        if (FT_New_Face(library, file.c_str(), 0, &face) != 0) {
            face = nullptr;
            return;
        }
        cairoFace = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
        if (cairo_font_face_status(cairoFace) != CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(cairoFace);
            cairoFace = nullptr;
        }
    }
};

FontFace& Font() {
    static FontFace* font = new FontFace();  // never destroyed, see FontFace
    return *font;
}

void SelectFont(cairo_t* cr) {
    cairo_set_font_face(cr, Font().cairoFace);
    cairo_set_font_size(cr, TextRenderer::DefaultFontSize);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// A context for measuring only, made once: measuring happens at every key typed and click in
// a text, and a context of its own each time costs more than the measuring.
cairo_t* MeasuringContext() {
    static cairo_t* const context = [] {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cairo_t* cr = cairo_create(surface);
        cairo_surface_destroy(surface);  // the context holds it
        SelectFont(cr);
        return cr;
    }();
    return context;
}

}  // namespace

bool TextRenderer::IsFontAvailable() { return Font().cairoFace != nullptr; }

std::string TextRenderer::FontFile() { return Font().file; }

System::Drawing::Size TextRenderer::MeasureText(const std::string& text) {
    if (!IsFontAvailable()) return {};
    cairo_t* cr = MeasuringContext();
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    return {static_cast<int>(std::ceil(extents.x_advance)), static_cast<int>(std::ceil(font.ascent + font.descent))};
}

std::vector<double> TextRenderer::GetCaretOffsets(const std::string& text) {
    std::vector<double> offsets{0};
    std::vector<size_t> ends;
    for (size_t i = 0; i < text.size(); ++i)
        if (i + 1 == text.size() || (static_cast<unsigned char>(text[i + 1]) & 0xC0) != 0x80) ends.push_back(i + 1);
    if (!IsFontAvailable()) {
        offsets.resize(ends.size() + 1, 0);
        return offsets;
    }
    cairo_t* cr = MeasuringContext();
    for (size_t end : ends) {
        const std::string prefix = text.substr(0, end);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, prefix.c_str(), &extents);
        offsets.push_back(extents.x_advance);
    }
    return offsets;
}

void TextRenderer::DrawText(cairo_t* cr, const std::string& text, System::Drawing::Rectangle bounds,
                            System::Drawing::Color color, TextAlign align) {
    if (text.empty() || bounds.Width <= 0 || bounds.Height <= 0 || !IsFontAvailable()) return;
    // Laying out text costs more than anything else painted: text outside the area being
    // painted (a small damaged region, say) is not laid out at all.
    if (!Painting::IsInClip(cr, bounds)) return;
    cairo_save(cr);
    cairo_rectangle(cr, bounds.X, bounds.Y, bounds.Width, bounds.Height);
    cairo_clip(cr);
    SelectFont(cr);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    double x = bounds.X;
    if (align == TextAlign::Center)
        x = bounds.X + (bounds.Width - extents.x_advance) / 2.0;
    else if (align == TextAlign::Right)
        x = bounds.Right() - extents.x_advance;
    double baseline = bounds.Y + (bounds.Height - (font.ascent + font.descent)) / 2.0 + font.ascent;
    Painting::SetColor(cr, color);
    cairo_move_to(cr, std::round(x), std::round(baseline));
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

std::string TextRenderer::Ellipsize(const std::string& text, int width) {
    if (MeasureText(text).Width <= width) return text;
    static const std::string ellipsis = "\u2026";
    // The longest start that fits with the ellipsis after it; widths grow with the start.
    std::vector<size_t> ends;
    for (size_t i = 0; i < text.size(); i = System::Text::Utf8::Next(text, i)) ends.push_back(i);
    size_t low = 0, high = ends.size();
    while (low + 1 < high) {
        const size_t mid = (low + high) / 2;
        if (MeasureText(text.substr(0, ends[mid]) + ellipsis).Width <= width)
            low = mid;
        else
            high = mid;
    }
    return text.substr(0, ends.empty() ? 0 : ends[low]) + ellipsis;
}

}  // namespace System::Windows::Forms
