#include "platform/host/native/TextLayout.h"

#include <cmath>

#include "platform/forms/TextRenderer.h"

namespace zv::detail {

namespace {

constexpr double kLineSpacing = 5.0 / 3.0;
constexpr double kFallbackCapHeight = 0.73;  // of an em, when there is no font to ask
constexpr double kFallbackAdvance = 0.6;
constexpr double kFallbackDescent = 0.24;

struct Metrics {
    cairo_scaled_font_t* font = nullptr;  // one em = 1 unit; never destroyed
    double capHeight = kFallbackCapHeight;
    double descent = kFallbackDescent;

    Metrics() {
        cairo_font_face_t* face = System::Windows::Forms::TextRenderer::GetFontFace();
        if (!face) return;
        cairo_matrix_t identity;
        cairo_matrix_init_identity(&identity);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &identity, &identity, options);
        cairo_font_options_destroy(options);
        if (cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) {
            cairo_scaled_font_destroy(scaled);
            return;
        }
        font = scaled;
        cairo_text_extents_t capital;
        cairo_scaled_font_text_extents(font, "H", &capital);
        if (capital.height > 0.1 && capital.height < 2) capHeight = capital.height;
        cairo_font_extents_t extents;
        cairo_scaled_font_extents(font, &extents);
        if (extents.descent > 0 && extents.descent < 1) descent = extents.descent;
    }
};

const Metrics& metrics() {
    static const Metrics* instance = new Metrics;
    return *instance;
}

double advance(std::string_view line) {
    const Metrics& m = metrics();
    if (!m.font) {
        std::size_t characters = 0;
        for (unsigned char c : line) characters += (c & 0xC0) != 0x80;
        return double(characters) * kFallbackAdvance;
    }
    const std::string copy(line);  // Cairo wants it terminated
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(m.font, copy.c_str(), &extents);
    return std::isfinite(extents.x_advance) ? extents.x_advance : 0;
}

}  // namespace

cairo_font_face_t* textFontFace() { return metrics().font ? System::Windows::Forms::TextRenderer::GetFontFace() : nullptr; }

TextLayout layoutText(const ZVElementDescr& text) {
    TextLayout layout;
    const Metrics& m = metrics();
    layout.emPerHeight = 1.0 / m.capHeight;
    const std::string_view all = text.name;
    std::size_t begin = 0;
    double widest = 0;
    for (;;) {
        std::size_t end = all.find('\n', begin);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view line = all.substr(begin, end - begin);
        const double width = advance(line) * layout.emPerHeight;
        layout.lines.push_back({line, 0, -kLineSpacing * double(layout.lines.size()), width});
        widest = std::fmax(widest, width);
        if (end == all.size()) break;
        begin = end + 1;
    }
    const double descent = m.descent * layout.emPerHeight;
    const double top = 1, bottom = layout.lines.back().y - descent;
    double dy = 0;
    switch (zevText_vertical(text.textAlign)) {
        case ZV_TEXT_BOTTOM: dy = -bottom; break;
        case ZV_TEXT_MIDDLE: dy = -(bottom + top) / 2; break;
        case ZV_TEXT_TOP: dy = -top; break;
        default: break;
    }
    const int horizontal = zevText_horizontal(text.textAlign);
    layout.left = 1e300;
    layout.right = -1e300;
    for (auto& line : layout.lines) {
        line.y += dy;
        line.x = horizontal == ZV_TEXT_CENTER ? -line.width / 2 : horizontal == ZV_TEXT_RIGHT ? -line.width : 0;
        layout.left = std::fmin(layout.left, line.x);
        layout.right = std::fmax(layout.right, line.x + line.width);
    }
    layout.bottom = bottom + dy;
    layout.top = top + dy;
    return layout;
}

void textCorners(const ZVElementDescr& text, DPoint3d corners[4]) {
    const TextLayout layout = layoutText(text);
    const double xs[4] = {layout.left, layout.right, layout.right, layout.left};
    const double ys[4] = {layout.bottom, layout.bottom, layout.top, layout.top};
    const DPoint3d& p = text.centre;
    const DPoint3d& u = text.vector0;
    const DPoint3d& v = text.vector90;
    for (int i = 0; i < 4; ++i)
        corners[i] = {p.x + xs[i] * u.x + ys[i] * v.x, p.y + xs[i] * u.y + ys[i] * v.y, p.z + xs[i] * u.z + ys[i] * v.z};
}

}  // namespace zv::detail
