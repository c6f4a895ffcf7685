#include "platform/forms/TextRenderer.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "platform/system/Utf8.h"

#include "platform/forms/Painting.h"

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
// a text, and a context of its own each time costs more than the measuring. A Cairo context or
// scaled font that fails once stays failed, so one that did is replaced before its next use.
cairo_t*& MeasuringContextSlot() {
    static cairo_t* context = nullptr;
    return context;
}

cairo_t* MeasuringContext() {
    cairo_t*& context = MeasuringContextSlot();
    if (context && (cairo_status(context) != CAIRO_STATUS_SUCCESS ||
                    cairo_scaled_font_status(cairo_get_scaled_font(context)) != CAIRO_STATUS_SUCCESS)) {
        cairo_destroy(context);
        context = nullptr;
    }
    if (!context) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        context = cairo_create(surface);
        cairo_surface_destroy(surface);  // the context holds it
        SelectFont(context);
    }
    return context;
}

// How one character is shown: its own glyph, or the replacement character's where Cairo or the
// font refuses it (Cairo takes a noncharacter for invalid UTF-8, and such an error would stop
// all text of the context it happened on), or nothing at all when even that is refused.
struct GlyphUse {
    enum class Kind : unsigned char { Unknown, Own, Replaced, Skipped };
    Kind kind = Kind::Unknown;
    double advance = 0;
};

constexpr char32_t Replacement = 0xFFFD;
const char* const ReplacementUtf8 = "\xEF\xBF\xBD";

// The advance of one character drawn alone, or none when Cairo refuses it. Only valid UTF-8 of
// a character that is not a noncharacter gets here, so a failure is the font's or FreeType's.
bool MeasureOne(char32_t c, double& advance) {
    std::string utf8;
    System::Text::Utf8::Append(utf8, c);
    cairo_t* cr = MeasuringContext();
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS ||
        cairo_scaled_font_status(cairo_get_scaled_font(cr)) != CAIRO_STATUS_SUCCESS)
        return false;
    advance = extents.x_advance;
    return true;
}

// What each character measures, worked out once per character (the font and its size never
// change): the characters of most texts straight from a table, the rest from a map.
class GlyphTable {
public:
    const GlyphUse& Get(char32_t c) {
        GlyphUse& use = c < m_common.size() ? m_common[c] : m_other[c];
        if (use.kind == GlyphUse::Kind::Unknown) use = Resolve(c);
        return use;
    }

private:
    GlyphUse Resolve(char32_t c) {
        double advance = 0;
        // A NUL would end the text Cairo is given.
        if (c != 0 && c != Replacement && !System::Text::Utf8::IsNoncharacter(c) && MeasureOne(c, advance))
            return {GlyphUse::Kind::Own, advance};
        const GlyphUse& replacement = Get(Replacement);
        if (c == Replacement) return replacement.kind == GlyphUse::Kind::Own ? replacement : GlyphUse{GlyphUse::Kind::Skipped, 0};
        if (replacement.kind == GlyphUse::Kind::Own) return {GlyphUse::Kind::Replaced, replacement.advance};
        return {GlyphUse::Kind::Skipped, 0};
    }

    std::vector<GlyphUse> m_common = std::vector<GlyphUse>(0x800);
    std::unordered_map<char32_t, GlyphUse> m_other;
};

GlyphTable& Glyphs() {
    static GlyphTable table;
    return table;
}

// One pass over the text by code point boundary (a lead byte and the continuation bytes after
// it; a run that is not UTF-8 counts as one replacement character): the advance of each, and
// the text as Cairo may be given it, with every character it would refuse replaced or left out.
// False, and `shown` untouched, when the text can be given as it is.
template <typename OnCharacter>
bool Walk(const std::string& text, std::string* shown, OnCharacter onCharacter) {
    GlyphTable& glyphs = Glyphs();
    bool changed = false;
    for (size_t i = 0; i < text.size();) {
        const size_t end = System::Text::Utf8::Next(text, i);
        char32_t c = Replacement;
        const bool valid = System::Text::Utf8::DecodeAt(text, i, c) == end - i;
        const GlyphUse& use = glyphs.Get(valid ? c : Replacement);
        const bool asGiven = valid && use.kind == GlyphUse::Kind::Own;
        if (shown) {
            if (!asGiven && !changed) {
                shown->assign(text, 0, i);
                changed = true;
            }
            if (changed) {
                if (asGiven)
                    shown->append(text, i, end - i);
                else if (use.kind != GlyphUse::Kind::Skipped)
                    shown->append(ReplacementUtf8);
            }
        }
        onCharacter(use.advance);
        i = end;
    }
    return changed;
}

// The width of the text on one line: the advances summed in the order Cairo sums them, so the
// result is the one Cairo gives for the whole text.
double Advance(const std::string& text) {
    double x = 0;
    Walk(text, nullptr, [&](double advance) { x += advance; });
    return x;
}

// The text Cairo is given to draw: the text itself unless it holds what Cairo would refuse.
const std::string& Drawable(const std::string& text, std::string& shown) {
    return Walk(text, &shown, [](double) {}) ? shown : text;
}

double LineHeight() {
    static const double height = [] {
        cairo_font_extents_t font;
        cairo_font_extents(MeasuringContext(), &font);
        return font.ascent + font.descent;
    }();
    return height;
}

}  // namespace

bool TextRenderer::IsFontAvailable() { return Font().cairoFace != nullptr; }

std::string TextRenderer::FontFile() { return Font().file; }

System::Drawing::Size TextRenderer::MeasureText(const std::string& text) {
    if (!IsFontAvailable()) return {};
    return {static_cast<int>(std::ceil(Advance(text))), static_cast<int>(std::ceil(LineHeight()))};
}

std::vector<double> TextRenderer::GetCaretOffsets(const std::string& text) {
    std::vector<double> offsets{0};
    if (!IsFontAvailable()) {
        for (size_t i = 0; i < text.size(); i = System::Text::Utf8::Next(text, i)) offsets.push_back(0);
        return offsets;
    }
    double x = 0;
    Walk(text, nullptr, [&](double advance) { offsets.push_back(x += advance); });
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
    std::string replaced;
    const std::string& shown = Drawable(text, replaced);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, shown.c_str(), &extents);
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
    cairo_show_text(cr, shown.c_str());
    cairo_restore(cr);
}

}  // namespace System::Windows::Forms
