// Draws the placement toolbar's button images into ui/resources/images/.
//
// The PNG files are kept in the repository and compiled into ui_resources; this program is only
// needed to redraw them. To re-run it after changing a picture:
//
//     cmake --build <build-dir> --target draw_toolbar_images
//     <build-dir>/ui/resources/draw_toolbar_images ui/resources/images [--sheet preview.png]
//
// and rebuild: the library picks the new files up by itself. --sheet also writes the three
// pictures enlarged eight times side by side, for looking at them.
//
// The toolbar keys out magenta instead of using alpha, so every image is written fully opaque:
// pixels less than half covered become magenta, the rest are blended over the toolbar's grey so
// that smoothed edges still look right where the button is shown.

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

struct Rgb {
    double r, g, b;
};

constexpr Rgb kKey{1.0, 0.0, 1.0};                                  // transparent colour
constexpr Rgb kToolbarGrey{240 / 255.0, 240 / 255.0, 240 / 255.0};  // what edges blend into

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

Rgb Hex(unsigned v) { return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0}; }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void Outline(cairo_t* cr, Rgb c, double width) {
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A blue 3.5-inch diskette with a pencil resting across its label.
void DrawSave(cairo_t* cr) {
    const Rgb blue = Hex(0x2f6fd0), blueLight = Hex(0x5c95e8), blueDark = Hex(0x1a3f80);

    // Body with the cut-off corner at the top right.
    cairo_move_to(cr, 4, 3.5);
    cairo_line_to(cr, 24.5, 3.5);
    cairo_line_to(cr, 28.5, 7.5);
    cairo_line_to(cr, 28.5, 27);
    cairo_arc(cr, 27, 27, 1.5, 0, kPi / 2);
    cairo_line_to(cr, 5, 28.5);
    cairo_arc(cr, 5, 27, 1.5, kPi / 2, kPi);
    cairo_line_to(cr, 3.5, 5);
    cairo_arc(cr, 5, 5, 1.5, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
    FillVertical(cr, 3.5, 28.5, blueLight, blue);
    Outline(cr, blueDark, 1);

    // Metal shutter with its slot.
    cairo_rectangle(cr, 9.5, 3.5, 12, 8);
    FillVertical(cr, 3.5, 11.5, Hex(0xeef1f5), Hex(0xa9b3c0));
    Outline(cr, Hex(0x5a6472), 1);
    cairo_rectangle(cr, 17, 5, 2.5, 5);
    SetColor(cr, blueDark);
    cairo_fill(cr);

    // Paper label with two ruled lines.
    RoundedRect(cr, 7.5, 15.5, 17, 13, 1);
    SetColor(cr, Hex(0xfbfbf7));
    cairo_fill_preserve(cr);
    Outline(cr, Hex(0x8fa3c4), 1);
    SetColor(cr, Hex(0x9fb4d6));
    cairo_set_line_width(cr, 1);
    for (double y : {19.5, 22.5}) {
        cairo_move_to(cr, 9.5, y);
        cairo_line_to(cr, 22.5, y);
    }
    cairo_stroke(cr);

    // The pencil, drawn along the x axis and turned to point down to the left.
    cairo_save(cr);
    cairo_translate(cr, 17, 24);
    cairo_rotate(cr, -kPi / 4);
    const double half = 2.6;  // half its thickness
    // Graphite point and sharpened wood.
    cairo_move_to(cr, -7, 0);
    cairo_line_to(cr, -2, -half);
    cairo_line_to(cr, -2, half);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xe8c28e));
    cairo_fill_preserve(cr);
    Outline(cr, Hex(0x6b4a2a), 0.8);
    cairo_move_to(cr, -7, 0);
    cairo_line_to(cr, -5, -half * 0.4);
    cairo_line_to(cr, -5, half * 0.4);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x2b2b2b));
    cairo_fill(cr);
    // Yellow body with a lighter ridge.
    cairo_rectangle(cr, -2, -half, 12, 2 * half);
    FillVertical(cr, -half, half, Hex(0xffe066), Hex(0xe0a800));
    Outline(cr, Hex(0x8a6000), 0.8);
    cairo_move_to(cr, -2, -0.4);
    cairo_line_to(cr, 10, -0.4);
    SetColor(cr, Hex(0xfff2b0));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // Ferrule and eraser.
    cairo_rectangle(cr, 10, -half, 2.5, 2 * half);
    FillVertical(cr, -half, half, Hex(0xe6e6e6), Hex(0x8c8c8c));
    Outline(cr, Hex(0x505050), 0.8);
    RoundedRect(cr, 12.5, -half, 3, 2 * half, 1);
    SetColor(cr, Hex(0xd9534f));
    cairo_fill_preserve(cr);
    Outline(cr, Hex(0x7a2320), 0.8);
    cairo_restore(cr);
}

// A yellow folder standing open: the back with its tab, the front flap tilted towards the viewer.
void DrawOpenFolder(cairo_t* cr) {
    const Rgb edge = Hex(0x9a6a00);

    // Back wall with the tab.
    cairo_move_to(cr, 1.5, 13.5);
    cairo_line_to(cr, 1.5, 3);
    cairo_line_to(cr, 2, 2.5);
    cairo_line_to(cr, 5.5, 2.5);
    cairo_line_to(cr, 7, 4);
    cairo_line_to(cr, 12, 4);
    cairo_line_to(cr, 12.5, 4.5);
    cairo_line_to(cr, 12.5, 7);
    cairo_line_to(cr, 5, 7);
    cairo_line_to(cr, 1.5, 13.5);
    cairo_close_path(cr);
    FillVertical(cr, 2.5, 13.5, Hex(0xf2c230), Hex(0xd99a12));
    Outline(cr, edge, 1);

    // A sheet of paper peeking out.
    cairo_rectangle(cr, 4.5, 5.5, 6, 3);
    SetColor(cr, Hex(0xffffff));
    cairo_fill_preserve(cr);
    Outline(cr, Hex(0xa0a0a0), 1);

    // Front flap.
    cairo_move_to(cr, 1.5, 13.5);
    cairo_line_to(cr, 4.5, 7.5);
    cairo_line_to(cr, 15.5, 7.5);
    cairo_line_to(cr, 12.5, 13.5);
    cairo_close_path(cr);
    FillVertical(cr, 7.5, 13.5, Hex(0xffe680), Hex(0xf5bf2a));
    Outline(cr, edge, 1);
}

// A green round badge with a white check mark.
void DrawApply(cairo_t* cr) {
    cairo_arc(cr, 8, 8, 7, 0, 2 * kPi);
    cairo_pattern_t* p = cairo_pattern_create_radial(6.5, 5.5, 1, 8, 8, 7.5);
    cairo_pattern_add_color_stop_rgb(p, 0, 0x6f / 255.0, 0xd8 / 255.0, 0x6a / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, 0x1f / 255.0, 0x8f / 255.0, 0x2c / 255.0);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Outline(cr, Hex(0x0f5a1a), 1);

    cairo_move_to(cr, 4.4, 8.3);
    cairo_line_to(cr, 7, 10.9);
    cairo_line_to(cr, 11.7, 5.3);
    SetColor(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Flattens the drawing onto magenta (see the top of the file); modifies the surface in place.
void KeyOutBackground(cairo_surface_t* s) {
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    auto to8 = [](double v) { return static_cast<unsigned>(std::lround(v * 255)); };
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t px = row[x];
            const double a = (px >> 24) / 255.0;
            Rgb out = kKey;
            if (a >= 0.5) {
                // Premultiplied colour plus the grey showing through.
                out.r = ((px >> 16) & 0xff) / 255.0 + (1 - a) * kToolbarGrey.r;
                out.g = ((px >> 8) & 0xff) / 255.0 + (1 - a) * kToolbarGrey.g;
                out.b = (px & 0xff) / 255.0 + (1 - a) * kToolbarGrey.b;
                // Never let a drawn pixel come out as the key itself.
                if (to8(out.r) == 255 && to8(out.g) == 0 && to8(out.b) == 255) out.g = 1 / 255.0;
            }
            row[x] = 0xff000000u | (to8(out.r) << 16) | (to8(out.g) << 8) | to8(out.b);
        }
    }
    cairo_surface_mark_dirty(s);
}

struct Picture {
    const char* file;
    int size;
    std::function<void(cairo_t*)> draw;
};

cairo_surface_t* Render(const Picture& p) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.size, p.size);
    cairo_t* cr = cairo_create(s);
    p.draw(cr);
    cairo_destroy(cr);
    KeyOutBackground(s);
    return s;
}

// The pictures enlarged with hard pixel edges, side by side on a checkerboard-free grey.
bool WriteSheet(const std::vector<cairo_surface_t*>& images, const std::string& path) {
    constexpr int kScale = 8, kGap = 16;
    int width = kGap, height = 0;
    for (auto* s : images) {
        width += cairo_image_surface_get_width(s) * kScale + kGap;
        height = std::max(height, cairo_image_surface_get_height(s) * kScale);
    }
    height += 2 * kGap;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    SetColor(cr, Hex(0x808080));
    cairo_paint(cr);
    int x = kGap;
    for (auto* s : images) {
        cairo_save(cr);
        cairo_translate(cr, x, kGap);
        cairo_scale(cr, kScale, kScale);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        x += cairo_image_surface_get_width(s) * kScale + kGap;
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, sheet;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--sheet" && i + 1 < argc) {
            sheet = argv[++i];
        } else if (outDir.empty() && arg.rfind("--", 0) != 0) {
            outDir = arg;
        } else {
            outDir.clear();
            break;
        }
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "usage: %s <output-directory> [--sheet <preview.png>]\n", argv[0]);
        return 2;
    }

    const std::vector<Picture> pictures{
        {"saveInstanceBtn.Image.png", 32, DrawSave},
        {"loadInstanceBtn.Image.png", 16, DrawOpenFolder},
        {"apply.Image.png", 16, DrawApply},
    };
    std::vector<cairo_surface_t*> rendered;
    int status = 0;
    for (const auto& p : pictures) {
        cairo_surface_t* s = Render(p);
        const std::string path = outDir + "/" + p.file;
        if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            status = 1;
        }
        rendered.push_back(s);
    }
    if (!sheet.empty() && !WriteSheet(rendered, sheet)) {
        std::fprintf(stderr, "cannot write %s\n", sheet.c_str());
        status = 1;
    }
    for (auto* s : rendered) cairo_surface_destroy(s);
    return status;
}
