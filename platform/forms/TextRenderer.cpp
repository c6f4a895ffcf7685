#include "platform/forms/TextRenderer.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "platform/system/Utf8.h"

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
// a text, and a context of its own each time costs more than the measuring. A Cairo context or
// scaled font that fails once stays failed, so one that did is replaced before its next use.
cairo_t* MeasuringContext() {
    static cairo_t* context = nullptr;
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
    unsigned long index = 0;  // the glyph drawn, unless skipped
};

constexpr char32_t kReplacement = 0xFFFD;
const char* const kReplacementUtf8 = "\xEF\xBF\xBD";

// The advance of one character drawn alone, or none when Cairo refuses it. Only valid UTF-8 of
// a character that is not a noncharacter gets here, so a failure is the font's or FreeType's.
bool MeasureOne(char32_t c, GlyphUse& use) {
    std::string utf8;
    System::Text::Utf8::Append(utf8, c);
    cairo_scaled_font_t* font = cairo_get_scaled_font(MeasuringContext());
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    bool measured = cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs,
                                                     &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
                    count == 1;
    if (measured) {
        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(font, glyphs, 1, &extents);
        measured = cairo_scaled_font_status(font) == CAIRO_STATUS_SUCCESS;
        use = {GlyphUse::Kind::Own, extents.x_advance, glyphs[0].index};
    }
    cairo_glyph_free(glyphs);
    return measured;
}

// What each character measures, worked out once per character (the font and its size never
// change): the characters of most texts straight from a table, the rest from a map.
class GlyphTable {
public:
    const GlyphUse& Get(char32_t c) {
        if (c < m_common.size() && m_common[c].kind != GlyphUse::Kind::Unknown) return m_common[c];
        GlyphUse& use = c < m_common.size() ? m_common[c] : m_other[c];
        if (use.kind == GlyphUse::Kind::Unknown) use = Resolve(c);
        return use;
    }

private:
    GlyphUse Resolve(char32_t c) {
        GlyphUse own;
        // A NUL would end the text Cairo is given.
        if (c != 0 && !System::Text::Utf8::IsNoncharacter(c) && MeasureOne(c, own)) return own;
        if (c == kReplacement) return {GlyphUse::Kind::Skipped, 0, 0};
        const GlyphUse& replacement = Get(kReplacement);
        if (replacement.kind != GlyphUse::Kind::Own) return {GlyphUse::Kind::Skipped, 0, 0};
        return {GlyphUse::Kind::Replaced, replacement.advance, replacement.index};
    }

    std::vector<GlyphUse> m_common = std::vector<GlyphUse>(0x800);
    std::unordered_map<char32_t, GlyphUse> m_other;
};

GlyphTable& Glyphs() {
    static GlyphTable table;
    return table;
}

// Steps through a text by code point boundary (a lead byte and the continuation bytes after
// it; a run that is not UTF-8 counts as one replacement character), giving how each is shown.
class CharacterCursor {
public:
    CharacterCursor(const std::string& text, size_t from) : m_text(text), m_at(from) {}

    // The next character: how it is shown, whether Cairo may be given its bytes as they are,
    // and the offset after it; false at the end of the text.
    bool Next(const GlyphUse*& use, bool& asGiven, size_t& start, size_t& end) {
        const size_t size = m_text.size();
        if (m_at >= size) return false;
        start = m_at;
        // Most characters are ASCII ones, taken here without a call.
        const auto lead = static_cast<unsigned char>(m_text[start]);
        end = start + 1;
        char32_t c = lead;
        bool valid = true;
        if (lead >= 0x80 || (end < size && (static_cast<unsigned char>(m_text[end]) & 0xC0) == 0x80)) {
            end = System::Text::Utf8::Next(m_text, start);
            valid = System::Text::Utf8::DecodeAt(m_text, start, c) == end - start;
        }
        use = &m_glyphs.Get(valid ? c : kReplacement);
        asGiven = valid && use->kind == GlyphUse::Kind::Own;
        m_at = end;
        return true;
    }

private:
    const std::string& m_text;
    size_t m_at;
    GlyphTable& m_glyphs = Glyphs();
};

// One pass over the text from `from`, while onCharacter returns true: the advance of each
// character, and the text as Cairo may be given it, with every character it would refuse
// replaced or left out. False, and `shown` untouched, when the text can be given as it is.
template <typename OnCharacter>
bool Walk(const std::string& text, size_t from, std::string* shown, OnCharacter onCharacter) {
    CharacterCursor cursor(text, from);
    bool changed = false;
    const GlyphUse* use;
    bool asGiven;
    size_t start, end;
    while (cursor.Next(use, asGiven, start, end)) {
        if (shown) {
            if (!asGiven && !changed) {
                shown->assign(text, 0, start);
                changed = true;
            }
            if (changed) {
                if (asGiven)
                    shown->append(text, start, end - start);
                else if (use->kind != GlyphUse::Kind::Skipped)
                    shown->append(kReplacementUtf8);
            }
        }
        if (!onCharacter(*use, end)) break;
    }
    return changed;
}

// The width of the text on one line: the advances summed in the order Cairo sums them, so the
// result is the one Cairo gives for the whole text.
double Advance(const std::string& text) {
    double x = 0;
    Walk(text, 0, nullptr, [&](const GlyphUse& use, size_t) { return (x += use.advance, true); });
    return x;
}

// The text Cairo is given to draw: the text itself unless it holds what Cairo would refuse.
const std::string& Drawable(const std::string& text, std::string& shown) {
    return Walk(text, 0, &shown, [](const GlyphUse&, size_t) { return true; }) ? shown : text;
}

double LineHeight() {
    static const double height = [] {
        cairo_font_extents_t font;
        cairo_font_extents(MeasuringContext(), &font);
        return font.ascent + font.descent;
    }();
    return height;
}

// The stops measured last (see TextRenderer::GetCaretStops).
std::shared_ptr<TextRenderer::CaretStops>& LastStops() {
    static std::shared_ptr<TextRenderer::CaretStops> last;
    return last;
}

// Texts longer than this (in bytes) are drawn glyph by glyph, only where they can be seen: a
// long text in a narrow box is mostly out of view.
constexpr size_t kLongText = 128;

// Draws the text from the left edge of bounds with the glyphs where its caret stops are,
// leaving out the glyphs that lie wholly outside the clip, so that the cost of a paint does not
// grow with the part of the text out of view. The font set on cr must be the measuring one.
void DrawVisibleGlyphs(cairo_t* cr, const std::string& text, System::Drawing::Rectangle bounds,
                       System::Drawing::Color color) {
    double clipLeft, clipTop, clipRight, clipBottom;
    cairo_clip_extents(cr, &clipLeft, &clipTop, &clipRight, &clipBottom);
    // Ink may reach past a glyph's advance (overhangs, accents): glyphs this near count.
    const double slack = 2 * TextRenderer::DefaultFontSize;
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    const double baseline = std::round(bounds.Y + (bounds.Height - LineHeight()) / 2.0 + font.ascent);
    const double start = std::round(static_cast<double>(bounds.X));
    std::vector<cairo_glyph_t> glyphs;
    // With the text's stops at hand (an editor measured it), drawing starts at the first
    // character whose end reaches the visible part; otherwise the advances are summed from the
    // start, in the same order, without keeping a stop per character of what may be a huge text.
    size_t k = 0;
    size_t from = 0;
    double offset = 0;
    const auto stops = LastStops();
    const bool measured = stops && stops->text == text;
    if (measured) {
        const auto first = std::lower_bound(stops->x.begin() + 1, stops->x.end(), clipLeft - slack - start);
        k = static_cast<size_t>(first - stops->x.begin()) - 1;
        from = stops->at[k];
        offset = stops->x[k];
    }
    Walk(text, from, nullptr, [&](const GlyphUse& use, size_t) {
        const double x = start + (measured ? stops->x[k++] : offset);
        offset += use.advance;
        if (x > clipRight + slack) return false;
        if (use.kind != GlyphUse::Kind::Skipped && start + offset >= clipLeft - slack)
            glyphs.push_back({use.index, x, baseline});
        return true;
    });
    Painting::SetColor(cr, color);
    cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
}

}  // namespace

bool TextRenderer::IsFontAvailable() { return Font().cairoFace != nullptr; }

cairo_font_face_t* TextRenderer::GetFontFace() { return Font().cairoFace; }

std::string TextRenderer::FontFile() { return Font().file; }

System::Drawing::Size TextRenderer::MeasureText(const std::string& text) {
    if (!IsFontAvailable()) return {};
    return {static_cast<int>(std::ceil(Advance(text))), static_cast<int>(std::ceil(LineHeight()))};
}

std::vector<double> TextRenderer::GetCaretOffsets(const std::string& text) { return GetCaretStops(text)->x; }

std::shared_ptr<const TextRenderer::CaretStops> TextRenderer::GetCaretStops(const std::string& text) {
    std::shared_ptr<TextRenderer::CaretStops>& last = LastStops();
    if (last && last->text == text) return last;
    // A text being typed into is measured at every key, and differs from the text measured
    // before it only from where the key went in: the stops of the characters that end before
    // the first changed byte stay as they were (each is its own bytes' and the sum of those
    // before it), and only the rest is measured.
    size_t keep = 0;
    if (last) {
        const auto [mismatch, ignored] = std::mismatch(text.begin(), text.end(), last->text.begin(), last->text.end());
        const auto common = static_cast<size_t>(mismatch - text.begin());
        const auto after = std::lower_bound(last->at.begin(), last->at.end(), common);
        keep = after == last->at.begin() ? 0 : static_cast<size_t>(after - last->at.begin()) - 1;
    }
    std::shared_ptr<CaretStops> next = last && last.use_count() == 1 ? last : std::make_shared<CaretStops>();
    if (next != last) {
        next->x.assign(1, 0);
        next->at.assign(1, 0);
        if (last) {
            next->x.assign(last->x.begin(), last->x.begin() + static_cast<std::ptrdiff_t>(keep) + 1);
            next->at.assign(last->at.begin(), last->at.begin() + static_cast<std::ptrdiff_t>(keep) + 1);
        }
    } else {
        next->x.resize(keep + 1);
        next->at.resize(keep + 1);
    }
    next->text = text;
    last = next;
    CaretStops& stops = *next;
    if (!IsFontAvailable()) {
        for (size_t i = stops.at.back(); i < text.size(); i = System::Text::Utf8::Next(text, i)) {
            stops.x.push_back(0);
            stops.at.push_back(System::Text::Utf8::Next(text, i));
        }
        return last;
    }
    CharacterCursor cursor(text, stops.at.back());
    const GlyphUse* use;
    bool asGiven;
    size_t start, end;
    double x = stops.x.back();
    while (cursor.Next(use, asGiven, start, end)) {
        x += use->advance;
        stops.x.push_back(x);
        stops.at.push_back(end);
    }
    return last;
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
    if (align == TextAlign::Left && text.size() > kLongText &&
        cairo_get_scaled_font(cr) == cairo_get_scaled_font(MeasuringContext())) {
        DrawVisibleGlyphs(cr, text, bounds, color);
        cairo_restore(cr);
        return;
    }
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
