#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <deque>
#include <mutex>

#include "platform/host/native/ZvElementDescr.h"
#include "platform/host/native/ZvInternal.h"
#include "platform/host/native/ZvWindow.h"

// Owns its surface. width and height mirror the surface's size and bound every pixel access, so
// the three must change together.
struct ZVWindow {
    cairo_surface_t* surface = nullptr;
    int width = 0;
    int height = 0;
};

namespace {

constexpr std::uint32_t kEdgeOnShaded = 0x141414;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kAmbient = 0.3;
constexpr double kDiffuse = 0.7;
// Light from the upper left, in front of the view plane (view coordinates, unit length below).
constexpr double kLight[3] = {-0.5, -0.3, 1.0};
// Screen coordinates are kept within this many pixels, far beyond any window, so that a box
// much smaller than its elements cannot feed Cairo values it cannot represent.
constexpr double kScreenLimit = 1e6;

struct DisplayLog {
    std::mutex lock;
    std::deque<ZVDisplayRecord> records;
    // Calls since the last clear; it goes on rising after old records are dropped, so it can
    // exceed records.size().
    int count = 0;
};

DisplayLog& displayLog() {
    // Never deleted, so the log stays usable while other static objects are being destroyed at
    // exit.
    static DisplayLog* instance = new DisplayLog;
    return *instance;
}

void record(const ZVDisplayRecord& r) {
    auto& log = displayLog();
    std::lock_guard<std::mutex> guard(log.lock);
    log.records.push_back(r);
    if (log.records.size() > std::size_t(ZV_DISPLAY_LOG_CAPACITY)) log.records.pop_front();
    ++log.count;
}

void setSource(cairo_t* cr, std::uint32_t rgb, double intensity = 1.0) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0 * intensity,
                         ((rgb >> 8) & 0xFF) / 255.0 * intensity, (rgb & 0xFF) / 255.0 * intensity);
}

// Zero is accepted for either side: an empty window is valid and simply has no pixels.
bool validSize(int width, int height) {
    return width >= 0 && height >= 0 && width <= ZV_WINDOW_MAX_SIZE && height <= ZV_WINDOW_MAX_SIZE;
}

cairo_surface_t* newSurface(int width, int height) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through an error surface rather than null, and even that one has to be
    // destroyed.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_t* cr = cairo_create(s);
    setSource(cr, ZV_COLOR_BACKGROUND);
    // A new image surface is fully transparent; this makes every pixel opaque background.
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
}

struct ScreenPoint {
    double x, y;
};

// One thing to draw: an open or closed wire, or a face.
struct Primitive {
    std::vector<ScreenPoint> points;
    double depth = 0;      // larger is nearer the viewer
    double intensity = 1;  // faces: lighting factor
    std::int32_t color = ZV_COLOR_DEFAULT;
    bool face = false;
    bool closed = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;  // screen bounds
    std::vector<DPoint3d> wirePoints;               // wires: the points in view coordinates
    DPoint3d normal{0, 0, 0};                       // faces: plane normal n, with n.p = offset
    double offset = 0;
};

class Projector {
public:
    Projector(int x, int y, int width, int height, const DPoint3d& origin, const DPoint3d& delta) {
        const double lowX = std::fmin(origin.x, origin.x + delta.x);
        const double lowY = std::fmin(origin.y, origin.y + delta.y);
        const double dx = std::fabs(delta.x), dy = std::fabs(delta.y);
        const double margin =
            std::fmax(ZV_DISPLAY_MARGIN_MIN, ZV_DISPLAY_MARGIN_FRACTION * std::min(width, height));
        const double availW = std::fmax(1.0, width - 2 * margin);
        const double availH = std::fmax(1.0, height - 2 * margin);
        if (dx > 0 && dy > 0)
            m_scale = std::fmin(availW / dx, availH / dy);
        else if (dx > 0)
            m_scale = availW / dx;
        else if (dy > 0)
            m_scale = availH / dy;
        else
            m_scale = 1.0;
        if (!std::isfinite(m_scale)) m_scale = 1.0;
        m_centreX = lowX + dx / 2;
        m_centreY = lowY + dy / 2;
        m_screenX = x + width / 2.0;
        m_screenY = y + height / 2.0;
    }

    ScreenPoint operator()(const DPoint3d& p) const {
        return {clamp(m_screenX + (p.x - m_centreX) * m_scale),
                clamp(m_screenY - (p.y - m_centreY) * m_scale)};
    }

    double Scale() const { return m_scale; }

private:
    static double clamp(double v) {
        if (!std::isfinite(v)) return 0;
        return std::fmax(-kScreenLimit, std::fmin(kScreenLimit, v));
    }

    double m_scale = 1, m_centreX = 0, m_centreY = 0, m_screenX = 0, m_screenY = 0;
};

// Newell's normal: robust for any planar polygon, whatever its winding. Unit length, or zero
// for a degenerate polygon.
DPoint3d faceNormal(const std::vector<DPoint3d>& polygon) {
    double nx = 0, ny = 0, nz = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const DPoint3d& a = polygon[i];
        const DPoint3d& b = polygon[(i + 1) % polygon.size()];
        nx += (a.y - b.y) * (a.z + b.z);
        ny += (a.z - b.z) * (a.x + b.x);
        nz += (a.x - b.x) * (a.y + b.y);
    }
    const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (!(len > 0) || !std::isfinite(len)) return {0, 0, 0};
    return {nx / len, ny / len, nz / len};
}

double lighting(const DPoint3d& n) {
    if (n.x == 0 && n.y == 0 && n.z == 0) return kAmbient + kDiffuse;
    const double lightLen = std::sqrt(kLight[0] * kLight[0] + kLight[1] * kLight[1] + kLight[2] * kLight[2]);
    const double cosine = std::fabs(n.x * kLight[0] + n.y * kLight[1] + n.z * kLight[2]) / lightLen;
    return kAmbient + kDiffuse * cosine;
}

// Points along an arc, fine enough that the chord error stays below a quarter pixel.
std::vector<DPoint3d> sampleArc(const ZVElementDescr& e, double scale) {
    const double radius = std::fmax(std::sqrt(e.vector0.x * e.vector0.x + e.vector0.y * e.vector0.y +
                                              e.vector0.z * e.vector0.z),
                                    std::sqrt(e.vector90.x * e.vector90.x + e.vector90.y * e.vector90.y +
                                              e.vector90.z * e.vector90.z)) *
                          scale;
    const double sweep = std::fmax(-kTwoPi, std::fmin(kTwoPi, e.sweepAngle));
    int segments = 4;
    if (radius > 0.25 && std::isfinite(radius)) {
        const double step = 2 * std::acos(1 - 0.25 / radius);
        segments = static_cast<int>(std::ceil(std::fabs(sweep) / std::fmax(step, 1e-3)));
    }
    segments = std::clamp(segments, 4, 720);
    std::vector<DPoint3d> points;
    points.reserve(std::size_t(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        const double t = e.startAngle + sweep * i / segments;
        const double c = std::cos(t), s = std::sin(t);
        points.push_back({e.centre.x + c * e.vector0.x + s * e.vector90.x,
                          e.centre.y + c * e.vector0.y + s * e.vector90.y,
                          e.centre.z + c * e.vector0.z + s * e.vector90.z});
    }
    return points;
}

std::vector<Primitive> collect(const ZVElementDescr* ed, const Projector& project, bool facesFill,
                               bool depthSorted) {
    std::vector<Primitive> primitives;
    zv::detail::forEachElement(ed, [&](const ZVElementDescr& e) {
        if (e.type == ZvElementType::Cell) return;
        std::vector<DPoint3d> sampled;
        const std::vector<DPoint3d>* points = &e.points;
        Primitive p;
        p.color = e.color;
        switch (e.type) {
            case ZvElementType::Line:
            case ZvElementType::LineString:
                break;
            case ZvElementType::Shape:
                p.closed = true;
                p.face = e.filled && facesFill;
                break;
            case ZvElementType::Arc: {
                sampled = sampleArc(e, project.Scale());
                points = &sampled;
                const bool full = std::fabs(e.sweepAngle) >= kTwoPi;
                if (full) {
                    sampled.pop_back();  // closing is implied
                    p.closed = true;
                    p.face = e.filled && facesFill;
                }
                break;
            }
            case ZvElementType::Cell:
                return;
        }
        if (points->empty()) return;
        double depth = 0;
        p.points.reserve(points->size());
        for (const auto& q : *points) {
            p.points.push_back(project(q));
            depth += std::isfinite(q.z) ? q.z : 0;
        }
        p.depth = depth / double(points->size());
        p.minX = p.maxX = p.points[0].x;
        p.minY = p.maxY = p.points[0].y;
        for (const auto& q : p.points) {
            p.minX = std::fmin(p.minX, q.x);
            p.maxX = std::fmax(p.maxX, q.x);
            p.minY = std::fmin(p.minY, q.y);
            p.maxY = std::fmax(p.maxY, q.y);
        }
        if (p.face) {
            p.normal = faceNormal(*points);
            p.intensity = lighting(p.normal);
            const DPoint3d& a = points->front();
            p.offset = p.normal.x * a.x + p.normal.y * a.y + p.normal.z * a.z;
        } else if (depthSorted) {
            p.wirePoints = *points;
        }
        primitives.push_back(std::move(p));
    });
    return primitives;
}

// Sorting by mean depth alone would bury a wire lying on a face (a hole drawn on a plate) whenever
// the wire's middle is farther than the face's. A wire that lies on or in front of the plane of a
// face it overlaps on screen is therefore sorted just after that face. Faces are binned in a
// coarse screen grid so this stays cheap for large drawings.
void liftWiresOntoFaces(std::vector<Primitive>& primitives, double left, double top, double right,
                        double bottom, double tolerance) {
    constexpr int kGrid = 32;
    const double cellW = std::fmax(1.0, (right - left) / kGrid),
                 cellH = std::fmax(1.0, (bottom - top) / kGrid);
    auto column = [&](double x) { return std::clamp(int(std::floor((x - left) / cellW)), 0, kGrid - 1); };
    auto row = [&](double y) { return std::clamp(int(std::floor((y - top) / cellH)), 0, kGrid - 1); };
    std::vector<std::vector<std::size_t>> bins(kGrid * kGrid);
    bool anyWire = false;
    for (std::size_t i = 0; i < primitives.size(); ++i) {
        const Primitive& f = primitives[i];
        anyWire = anyWire || !f.wirePoints.empty();
        if (!f.face || std::fabs(f.normal.z) < 1e-9) continue;  // edge-on faces cover nothing
        for (int r = row(f.minY); r <= row(f.maxY); ++r)
            for (int c = column(f.minX); c <= column(f.maxX); ++c)
                bins[std::size_t(r * kGrid + c)].push_back(i);
    }
    if (!anyWire) return;
    std::vector<std::size_t> seen(primitives.size(), std::size_t(-1));
    for (std::size_t w = 0; w < primitives.size(); ++w) {
        Primitive& wire = primitives[w];
        if (wire.wirePoints.empty()) continue;
        double lifted = wire.depth;
        for (int r = row(wire.minY); r <= row(wire.maxY); ++r)
            for (int c = column(wire.minX); c <= column(wire.maxX); ++c)
                for (std::size_t i : bins[std::size_t(r * kGrid + c)]) {
                    if (seen[i] == w) continue;
                    seen[i] = w;
                    const Primitive& f = primitives[i];
                    if (f.depth <= lifted || f.maxX < wire.minX || f.minX > wire.maxX || f.maxY < wire.minY ||
                        f.minY > wire.maxY)
                        continue;
                    // In front along +z: the side of the plane the viewer is on.
                    const double towardsViewer = f.normal.z > 0 ? 1.0 : -1.0;
                    bool inFront = true;
                    for (const auto& q : wire.wirePoints) {
                        const double d = (f.normal.x * q.x + f.normal.y * q.y + f.normal.z * q.z - f.offset);
                        if (d * towardsViewer < -tolerance) {
                            inFront = false;
                            break;
                        }
                    }
                    if (inFront) lifted = f.depth;
                }
        wire.depth = lifted;
    }
}

void tracePath(cairo_t* cr, const Primitive& p) {
    cairo_new_path(cr);
    cairo_move_to(cr, p.points[0].x, p.points[0].y);
    for (std::size_t i = 1; i < p.points.size(); ++i) cairo_line_to(cr, p.points[i].x, p.points[i].y);
    if (p.closed) cairo_close_path(cr);
}

}  // namespace

ZVViewFlags zevView_getDefaultFlags() { return ZVViewFlags{}; }

ZVWindow* zevWindow_create(int width, int height) {
    if (!validSize(width, height)) return nullptr;
    cairo_surface_t* surface = newSurface(width, height);
    if (!surface) return nullptr;
    auto* window = new ZVWindow;
    window->surface = surface;
    window->width = width;
    window->height = height;
    return window;
}

void zevWindow_destroy(ZVWindow* window) {
    if (!window) return;
    cairo_surface_destroy(window->surface);
    delete window;
}

// Keeps the picture at the top left corner: shrinking crops it, growing shows background in the
// added area. The old surface is released only after the copy, and a failed allocation leaves the
// window as it was. Pointers from zevWindow_pixels do not survive a change of size.
StatusInt zevWindow_resize(ZVWindow* window, int width, int height) {
    if (!window || !validSize(width, height)) return ZV_ERROR_BADARG;
    if (width == window->width && height == window->height) return ZV_SUCCESS;
    cairo_surface_t* surface = newSurface(width, height);
    if (!surface) return ZV_ERROR;
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_surface(cr, window->surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(window->surface);
    window->surface = surface;
    window->width = width;
    window->height = height;
    return ZV_SUCCESS;
}

int zevWindow_width(ZVWindow* window) { return window ? window->width : 0; }
int zevWindow_height(ZVWindow* window) { return window ? window->height : 0; }

const unsigned char* zevWindow_pixels(ZVWindow* window) {
    if (!window) return nullptr;
    // Cairo may hold pending drawing; it must be flushed before the memory is read directly.
    cairo_surface_flush(window->surface);
    return cairo_image_surface_get_data(window->surface);
}

int zevWindow_stride(ZVWindow* window) {
    return window ? cairo_image_surface_get_stride(window->surface) : 0;
}

std::uint32_t zevWindow_pixel(ZVWindow* window, int x, int y) {
    if (!window || x < 0 || y < 0 || x >= window->width || y >= window->height) return 0;
    const unsigned char* row =
        zevWindow_pixels(window) + std::size_t(y) * std::size_t(zevWindow_stride(window));
    std::uint32_t value;
    std::memcpy(&value, row + std::size_t(x) * 4, sizeof value);
    // ARGB32 pixels are 32-bit words in native byte order, so the copied value needs no swapping.
    // The mask drops alpha: 0xFF102030 gives 0x102030. Black and a position outside the window
    // both give 0.
    return value & 0xFFFFFF;
}

StatusInt zevWindow_clear(ZVWindow* window, std::uint32_t rgb) {
    if (!window) return ZV_ERROR_BADARG;
    cairo_t* cr = cairo_create(window->surface);
    setSource(cr, rgb);
    cairo_paint(cr);
    cairo_destroy(cr);
    return ZV_SUCCESS;
}

StatusInt zevWindow_savePng(ZVWindow* window, const char* utf8Path) {
    if (!window || !utf8Path || !*utf8Path) return ZV_ERROR_BADARG;
    cairo_surface_flush(window->surface);
    return cairo_surface_write_to_png(window->surface, utf8Path) == CAIRO_STATUS_SUCCESS ? ZV_SUCCESS
                                                                                         : ZV_ERROR_IO;
}

// The corners are inclusive: an 800 by 600 window gives 0, 0, 799, 599. An empty window gives the
// same 0, 0, -1, -1 as a missing one.
StatusInt zevWindow_contentRectGetLocal(CvsRect* rect, ZVWindow* window) {
    if (!rect) return ZV_ERROR_BADARG;
    if (!window) {
        *rect = CvsRect{0, 0, -1, -1};
        return ZV_ERROR_BADARG;
    }
    *rect = CvsRect{0, 0, window->width - 1, window->height - 1};
    return ZV_SUCCESS;
}

StatusInt zevWindow_displayElementDescr(ZVWindow* window, const ZVElementDescr* ed, const ZVViewFlags* flags,
                                        int x, int y, int width, int height, const DPoint3d* origin,
                                        const DPoint3d* delta) {
    ZVDisplayRecord entry;
    entry.window = window;
    entry.descriptor = ed;
    entry.elementCount = zevElmdscr_elementCount(ed);
    entry.flagsGiven = flags != nullptr;
    entry.flags = flags ? *flags : zevView_getDefaultFlags();
    entry.x = x;
    entry.y = y;
    entry.width = width;
    entry.height = height;
    if (origin) entry.origin = *origin;
    if (delta) entry.delta = *delta;
    if (!window || !ed || !origin || !delta || !zv::detail::finite(*origin) || !zv::detail::finite(*delta)) {
        entry.status = ZV_ERROR_BADARG;
        record(entry);
        return entry.status;
    }
    const ZVViewFlags view = entry.flags;
    // The target rectangle clipped to the window; an empty one draws nothing.
    const long left = std::max<long>(0, x), top = std::max<long>(0, y);
    const long right = std::min<long>(window->width, long(x) + std::max(0, width));
    const long bottom = std::min<long>(window->height, long(y) + std::max(0, height));
    if (right <= left || bottom <= top) {
        record(entry);
        return ZV_SUCCESS;
    }

    const std::uint32_t background =
        view.overrideBackground ? ZV_COLOR_BACKGROUND_OVERRIDE : ZV_COLOR_BACKGROUND;
    const std::uint32_t wire = view.overrideBackground ? ZV_COLOR_WIRE_ON_LIGHT : ZV_COLOR_WIRE_ON_DARK;
    const bool hidden = view.renderMode == ZV_RENDER_HIDDENLINE;
    const bool smooth = view.renderMode == ZV_RENDER_SMOOTH;

    cairo_t* cr = cairo_create(window->surface);
    cairo_rectangle(cr, double(left), double(top), double(right - left), double(bottom - top));
    cairo_clip(cr);
    setSource(cr, background);
    cairo_paint(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);

    const Projector project(x, y, width, height, *origin, *delta);
    std::vector<Primitive> primitives = collect(ed, project, view.fill, hidden || smooth);
    if (hidden || smooth) {
        const double size = std::fabs(delta->x) + std::fabs(delta->y) + std::fabs(delta->z);
        liftWiresOntoFaces(primitives, double(left), double(top), double(right), double(bottom),
                           1e-9 * size + 1e-12);
        // Painter's order: farthest first. Wires sort after faces at the same depth so that a
        // line lying on a face stays visible.
        std::stable_sort(primitives.begin(), primitives.end(), [](const Primitive& a, const Primitive& b) {
            if (a.depth != b.depth) return a.depth < b.depth;
            return a.face && !b.face;
        });
    }
    auto stroke = [&](const Primitive& p, std::uint32_t rgb) {
        setSource(cr, rgb);
        if (p.maxX - p.minX < 0.5 && p.maxY - p.minY < 0.5) {
            // Seen end-on or shrunk to a point: a dot, which a butt-capped stroke would not draw.
            cairo_new_path(cr);
            cairo_arc(cr, (p.minX + p.maxX) / 2, (p.minY + p.maxY) / 2, 0.75, 0, kTwoPi);
            cairo_fill(cr);
            return;
        }
        tracePath(cr, p);
        cairo_stroke(cr);
    };
    // Faces are filled without antialiasing so that neighbours sharing an edge leave no seam.
    auto fill = [&](const Primitive& p, std::uint32_t rgb, double intensity) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        tracePath(cr, p);
        setSource(cr, rgb, intensity);
        cairo_fill(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    };
    for (const Primitive& p : primitives) {
        if (p.maxX < static_cast<double>(left - 2) || p.minX > static_cast<double>(right + 2) ||
            p.maxY < static_cast<double>(top - 2) || p.minY > static_cast<double>(bottom + 2))
            continue;
        const std::uint32_t own = p.color == ZV_COLOR_DEFAULT ? wire : std::uint32_t(p.color);
        if (!p.face || (!hidden && !smooth)) {
            stroke(p, own);
        } else if (hidden) {
            fill(p, background, 1.0);
            stroke(p, own);
        } else {
            fill(p, p.color == ZV_COLOR_DEFAULT ? ZV_COLOR_FACE : std::uint32_t(p.color), p.intensity);
            if (view.renderDisplayEdges) stroke(p, kEdgeOnShaded);
        }
    }
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    entry.status = status == CAIRO_STATUS_SUCCESS ? ZV_SUCCESS : ZV_ERROR;
    record(entry);
    return entry.status;
}

std::vector<ZVDisplayRecord> zevWindow_displayLog() {
    auto& log = displayLog();
    std::lock_guard<std::mutex> guard(log.lock);
    // The copy is complete before the guard releases the lock, so callers can walk it while other
    // threads record.
    return {log.records.begin(), log.records.end()};
}

bool zevWindow_lastDisplay(ZVDisplayRecord* out) {
    auto& log = displayLog();
    std::lock_guard<std::mutex> guard(log.lock);
    if (!out || log.records.empty()) return false;
    *out = log.records.back();
    return true;
}

int zevWindow_displayCount() {
    auto& log = displayLog();
    std::lock_guard<std::mutex> guard(log.lock);
    return log.count;
}

void zevWindow_clearDisplayLog() {
    auto& log = displayLog();
    std::lock_guard<std::mutex> guard(log.lock);
    log.records.clear();
    log.count = 0;
}
