#include "platform/host/native/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/host/native/ElementOutline.h"
#include "platform/host/native/TextLayout.h"
#include "platform/host/native/HostInternal.h"

namespace zv::detail {

namespace {

constexpr std::uint32_t kEdgeOnShaded = 0x141414;
constexpr double kAmbient = 0.3;
constexpr double kDiffuse = 0.7;
// Light from the upper left, in front of the view plane (view coordinates, unit length below).
constexpr double kLight[3] = {-0.5, -0.3, 1.0};
// A line on a face keeps its colour unless that stands out from the face by less than this
// contrast ratio (the ratio of relative luminances, each + 0.05: 1 is none, 21 black on white).
constexpr double kMinContrast = 1.5;
constexpr std::size_t kInterruptCheckEvery = 1024;
constexpr std::size_t kPrefetchAhead = 8;

// Newell's normal: robust for any planar polygon, whatever its winding. Unit length, or zero
// for a degenerate polygon.
DPoint3d faceNormal(const DPoint3d* polygon, std::size_t count) {
    double nx = 0, ny = 0, nz = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const DPoint3d& a = polygon[i];
        const DPoint3d& b = polygon[(i + 1) % count];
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

std::uint32_t shaded(std::uint32_t rgb, double intensity) {
    auto channel = [&](int shift) {
        return std::uint32_t(std::lround(std::clamp(((rgb >> shift) & 0xFF) * intensity, 0.0, 255.0))) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// Relative luminance of an sRGB colour.
double luminance(std::uint32_t rgb) {
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            t[std::size_t(i)] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return 0.2126 * linear[(rgb >> 16) & 0xFF] + 0.7152 * linear[(rgb >> 8) & 0xFF] + 0.0722 * linear[rgb & 0xFF];
}

double contrast(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::fmax(la, lb) + 0.05) / (std::fmin(la, lb) + 0.05);
}

// `rgb`, or where it would hardly show on `under`, whichever of the light and the dark wire
// colour stands out more.
std::uint32_t contrasting(std::uint32_t rgb, std::uint32_t under) {
    if (contrast(rgb, under) >= kMinContrast) return rgb;
    return contrast(ZV_COLOR_WIRE_ON_LIGHT, under) >= contrast(ZV_COLOR_WIRE_ON_DARK, under) ? ZV_COLOR_WIRE_ON_LIGHT
                                                                                             : ZV_COLOR_WIRE_ON_DARK;
}

void setSource(cairo_t* cr, std::uint32_t rgb, double intensity) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0 * intensity, ((rgb >> 8) & 0xFF) / 255.0 * intensity,
                         (rgb & 0xFF) / 255.0 * intensity);
}

}  // namespace

SceneRenderer::SceneRenderer(cairo_t* cr, const ZVViewFlags& flags, const Projector& project, Target target,
                             const DPoint3d& origin, double tolerance, const std::atomic<bool>* interrupt)
    : m_cr(cr),
      m_flags(flags),
      m_project(project),
      m_target(target),
      m_origin(origin),
      m_tolerance(tolerance),
      m_interrupt(interrupt),
      m_hidden(flags.renderMode == ZV_RENDER_HIDDENLINE),
      m_smooth(flags.renderMode == ZV_RENDER_SMOOTH),
      m_edges(m_hidden || (m_smooth && flags.renderDisplayEdges)),
      m_background(flags.overrideBackground ? ZV_COLOR_BACKGROUND_OVERRIDE : ZV_COLOR_BACKGROUND),
      m_wire(flags.overrideBackground ? ZV_COLOR_WIRE_ON_LIGHT : ZV_COLOR_WIRE_ON_DARK),
      m_stroke(cr) {}

StatusInt SceneRenderer::Draw(const ZVElementDescr* chain, std::size_t elements) {
    return m_hidden || m_smooth ? DrawDepthSorted(chain, elements) : DrawInChainOrder(chain);
}

bool SceneRenderer::Interrupted() const { return m_interrupt && m_interrupt->load(std::memory_order_relaxed); }

std::uint32_t SceneRenderer::OwnColour(const ZVElementDescr& e) const {
    return e.color == ZV_COLOR_DEFAULT ? m_wire : std::uint32_t(e.color);
}

std::uint32_t SceneRenderer::FaceColour(const ZVElementDescr& e, double intensity) const {
    return shaded(e.color == ZV_COLOR_DEFAULT ? ZV_COLOR_FACE : std::uint32_t(e.color), intensity);
}

bool SceneRenderer::Outside(float minX, float minY, float maxX, float maxY) const {
    return maxX < m_target.left - 2 || minX > m_target.right + 2 || maxY < m_target.top - 2 ||
           minY > m_target.bottom + 2;
}

bool SceneRenderer::ProjectNewWire(const ZVElementDescr& e, std::uint32_t colour, bool* closed) {
    m_stroke.SetColour(colour);
    // Two hashes of the wire's place on screen, to an eighth of a pixel.
    std::uint64_t h1 = 0x243F6A8885A308D3ULL ^ std::uint64_t(e.type), h2 = 0x13198A2E03707344ULL ^ std::uint64_t(e.type);
    auto eighths = [](double v) { return std::llround(std::clamp(v, -1e7, 1e7) * 8); };
    auto add = [&](double v) {
        const auto q = std::uint64_t(eighths(v));
        h1 = (h1 ^ q) * 0x100000001B3ULL;
        h1 ^= h1 >> 29;
        h2 = (h2 + q) * 0x9E3779B97F4A7C15ULL;
        h2 ^= h2 >> 31;
    };
    if (e.type == ZvElementType::Arc) {
        // Looked up by its centre and axes, before it is sampled.
        const ScreenPoint c = m_project(e.centre);
        const double s = m_project.Scale();
        for (double v : {c.x, c.y, e.vector0.x * s, e.vector0.y * s, e.vector90.x * s, e.vector90.y * s}) add(v);
        // A full turn draws the same wherever it starts.
        if (std::fabs(e.sweepAngle) < 2 * std::numbers::pi)
            for (double v : {e.startAngle, e.sweepAngle}) add(v * 1e5);
        return m_stroke.FirstTimeWire(h1, h2) && Project(e, closed);
    }
    // A wire of points is looked up by the points it projects to, projected once.
    if (!Project(e, closed)) return false;
    if (m_screen.size() == 2) {
        // One segment is the same wire whichever way it runs.
        ScreenPoint a = m_screen[0], b = m_screen[1];
        if (std::make_pair(eighths(b.x), eighths(b.y)) < std::make_pair(eighths(a.x), eighths(a.y))) std::swap(a, b);
        for (double v : {a.x, a.y, b.x, b.y}) add(v);
    } else {
        for (const ScreenPoint& q : m_screen) {
            add(q.x);
            add(q.y);
        }
    }
    return m_stroke.FirstTimeWire(h1, h2);
}

bool SceneRenderer::Project(const ZVElementDescr& e, bool* closed) {
    const ElementOutline outline = elementOutline(e, m_project.Scale(), m_sampled);
    if (outline.count == 0) return false;
    m_screen.resize(outline.count);
    for (std::size_t i = 0; i < outline.count; ++i) m_screen[i] = m_project(outline.points[i]);
    *closed = outline.closed;
    return true;
}

StatusInt SceneRenderer::DrawInChainOrder(const ZVElementDescr* chain) {
    bool interrupted = false;
    std::size_t visited = 0;
    forEachElement(chain, [&](const ZVElementDescr& e) {
        if (interrupted || e.type == ZvElementType::Cell) return;
        if (++visited % kInterruptCheckEvery == 0 && Interrupted()) {
            interrupted = true;
            return;
        }
        if (e.type == ZvElementType::Text) return PaintText(e, OwnColour(e));
        bool closed = false;
        if (!ProjectNewWire(e, OwnColour(e), &closed)) return;
        float minX = float(m_screen[0].x), maxX = minX, minY = float(m_screen[0].y), maxY = minY;
        for (const ScreenPoint& p : m_screen) {
            minX = smaller(minX, float(p.x));
            maxX = larger(maxX, float(p.x));
            minY = smaller(minY, float(p.y));
            maxY = larger(maxY, float(p.y));
        }
        if (Outside(minX, minY, maxX, maxY)) return;
        m_stroke.Polyline(m_screen.data(), m_screen.size(), closed);
    });
    m_stroke.Flush();
    return interrupted ? ZV_ERROR_INTERRUPTED : ZV_SUCCESS;
}

void SceneRenderer::Collect(const ZVElementDescr* chain, std::size_t elements) {
    m_items.clear();
    m_faces.clear();
    m_sources.clear();
    m_items.reserve(elements);
    std::vector<std::uint32_t> shapes;  // the items of the shapes whose edges are classified
    forEachElement(chain, [&](const ZVElementDescr& e, const ElementRef& ref) {
        if (e.type == ZvElementType::Cell) return;
        const bool hides = m_flags.fill && isFace(e);
        std::uint64_t tagged = reinterpret_cast<std::uintptr_t>(ref.element);
        if (ref.record != ElementRef::kOwn) {
            if (m_sources.empty() || m_sources.back() != ref.element) m_sources.push_back(ref.element);
            tagged = (std::uint64_t(ref.record) << 32) | (std::uint64_t(m_sources.size() - 1) << 1) | 1;
        }
        Item item{tagged, 0, 0, 0, 0, 0, -1, std::uint32_t(m_items.size())};
        if (e.type == ZvElementType::Text) {
            DPoint3d corners[4];
            textCorners(e, corners);
            double depth = 0;
            double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
            for (const DPoint3d& q : corners) {
                const ScreenPoint p = m_project(q);
                minX = smaller(minX, p.x);
                maxX = larger(maxX, p.x);
                minY = smaller(minY, p.y);
                maxY = larger(maxY, p.y);
                depth += std::isfinite(q.z) ? q.z / 4 : 0;
            }
            item.depth = depth;
            item.minX = float(minX);
            item.minY = float(minY);
            item.maxX = float(maxX);
            item.maxY = float(maxY);
            m_items.push_back(item);
            return;
        }
        if (!hides && e.type == ZvElementType::Arc && std::fabs(e.sweepAngle) >= 2 * std::numbers::pi) {
            // A full circle or ellipse of a wire: its bounds and mean depth without sampling it.
            const ScreenPoint c = m_project(e.centre);
            const double s = m_project.Scale();
            const double rx = std::sqrt(e.vector0.x * e.vector0.x + e.vector90.x * e.vector90.x) * s;
            const double ry = std::sqrt(e.vector0.y * e.vector0.y + e.vector90.y * e.vector90.y) * s;
            item.depth = std::isfinite(e.centre.z) ? e.centre.z : 0;
            item.minX = float(c.x - rx);
            item.maxX = float(c.x + rx);
            item.minY = float(c.y - ry);
            item.maxY = float(c.y + ry);
            m_items.push_back(item);
            return;
        }
        const ElementOutline outline = elementOutline(e, m_project.Scale(), m_sampled);
        if (outline.count == 0) return;
        double depth = 0;
        const ScreenPoint first = m_project(outline.points[0]);
        double minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
        for (std::size_t i = 0; i < outline.count; ++i) {
            const DPoint3d& q = outline.points[i];
            const ScreenPoint p = m_project(q);
            minX = smaller(minX, p.x);
            maxX = larger(maxX, p.x);
            minY = smaller(minY, p.y);
            maxY = larger(maxY, p.y);
            depth += std::isfinite(q.z) ? q.z : 0;
        }
        item.depth = depth / double(outline.count);
        item.minX = float(minX);
        item.minY = float(minY);
        item.maxX = float(maxX);
        item.maxY = float(maxY);
        if (hides) {
            Face face{std::uint32_t(m_items.size()), -1, faceNormal(outline.points, outline.count), 0};
            face.offset = face.normal.x * outline.points[0].x + face.normal.y * outline.points[0].y +
                          face.normal.z * outline.points[0].z;
            if (m_edges && e.type == ZvElementType::Shape) {
                face.shape = std::int32_t(shapes.size());
                shapes.push_back(std::uint32_t(m_items.size()));
            }
            item.face = std::int32_t(m_faces.size());
            m_faces.push_back(face);
        }
        m_items.push_back(item);
    });
    if (m_edges)
        m_faceEdges.Classify(
            shapes.size(), [&](std::size_t f) -> const std::vector<DPoint3d>& { return Element(m_items[shapes[f]]).points; },
            [&](std::size_t f) -> const DPoint3d& { return m_faces[std::size_t(m_items[shapes[f]].face)].normal; },
            m_origin, m_tolerance);
}

double SceneRenderer::Face::Intensity() const { return lighting(normal); }

const ZVElementDescr& SceneRenderer::Element(const Item& item) {
    if (m_locatedItem != &item) return resolve(RefOf(item), m_scratch);
    m_locatedItem = nullptr;
    bool ended = false;
    nextShared(*DescriptorAccess::Shared(*m_sources[item.Source()]), m_located, m_scratch, &ended);
    return m_scratch;
}

void SceneRenderer::PaintFace(const Item& item, const Face& face) {
    bool closed = false;
    const ZVElementDescr& e = Element(item);
    if (!Project(e, &closed)) return;
    const double intensity = m_hidden ? 1.0 : face.Intensity();
    const std::uint32_t fill = m_hidden ? m_background : FaceColour(e, intensity);
    m_stroke.Flush();  // the path is needed for the face
    // Faces are filled without antialiasing so that neighbours sharing an edge leave no seam.
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
    cairo_new_path(m_cr);
    cairo_move_to(m_cr, m_screen[0].x, m_screen[0].y);
    for (std::size_t i = 1; i < m_screen.size(); ++i) cairo_line_to(m_cr, m_screen[i].x, m_screen[i].y);
    cairo_close_path(m_cr);
    if (m_hidden)
        setSource(m_cr, m_background, 1.0);
    else
        setSource(m_cr, e.color == ZV_COLOR_DEFAULT ? ZV_COLOR_FACE : std::uint32_t(e.color), intensity);
    cairo_fill(m_cr);
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_DEFAULT);
    m_stroke.PaintedOver();
    if (!m_edges) return;
    // Hidden line draws edges in the element's colour on the background; that colour may hardly
    // show there. The dark edges of the illustration look keep their colour on dark faces, where
    // the lighter neighbouring faces still set them off.
    m_stroke.SetColour(m_hidden ? contrasting(OwnColour(e), fill) : kEdgeOnShaded);
    if (face.shape >= 0)
        m_stroke.Edges(m_screen.data(), m_screen.size(),
                       [&](std::size_t edge) { return m_faceEdges.Drawn(std::size_t(face.shape), edge); });
    else
        m_stroke.Polyline(m_screen.data(), m_screen.size(), true);  // a disc: its rim is its edge
}

void SceneRenderer::PaintWire(const Item& item) {
    const ZVElementDescr& e = Element(item);
    std::uint32_t colour = OwnColour(e);
    if (item.Under() >= 0) {
        const Face& face = m_faces[std::size_t(item.Under())];
        const ZVElementDescr& under = resolve(RefOf(m_items[face.item]), m_faceScratch);
        colour = contrasting(colour, m_hidden ? m_background : FaceColour(under, face.Intensity()));
    }
    if (e.type == ZvElementType::Text) return PaintText(e, colour);
    bool closed = false;
    if (!ProjectNewWire(e, colour, &closed)) return;
    m_stroke.Polyline(m_screen.data(), m_screen.size(), closed);
}

void SceneRenderer::PaintText(const ZVElementDescr& e, std::uint32_t colour) {
    constexpr double kSmallest = 3.0;  // pixels of height below which letters are not drawn
    const TextLayout layout = layoutText(e);
    const ScreenPoint p = m_project(e.centre);
    const ScreenPoint pu = m_project({e.centre.x + e.vector0.x, e.centre.y + e.vector0.y, e.centre.z + e.vector0.z});
    const ScreenPoint pv = m_project({e.centre.x + e.vector90.x, e.centre.y + e.vector90.y, e.centre.z + e.vector90.z});
    // The text's frame on screen: a unit along its baseline and a unit up its letters.
    const double ax = pu.x - p.x, ay = pu.y - p.y, bx = pv.x - p.x, by = pv.y - p.y;
    auto at = [&](double x, double y) { return ScreenPoint{p.x + x * ax + y * bx, p.y + x * ay + y * by}; };
    const double bMin = std::fmin(layout.right - layout.left, layout.top - layout.bottom);
    if (bMin <= 0 || std::fabs(layout.right - layout.left) > 1e6) return;
    const double area = std::fabs(ax * by - ay * bx);
    const double height = area / std::fmax(1e-12, std::hypot(ax, ay));
    cairo_font_face_t* face = textFontFace();
    m_stroke.SetColour(colour);
    if (!face || !(height >= kSmallest) || !std::isfinite(height) || std::hypot(ax, ay) > 1e5) {
        for (const auto& line : layout.lines) {
            if (line.width <= 0) continue;
            const ScreenPoint ends[2] = {at(line.x, line.y), at(line.x + line.width, line.y)};
            m_stroke.Polyline(ends, 2, false);
        }
        m_stroke.Flush();
        return;
    }
    m_stroke.Flush();
    cairo_save(m_cr);
    setSource(m_cr, colour, 1.0);
    cairo_set_font_face(m_cr, face);
    // Glyph space runs down the page; the text's up vector runs up.
    const double em = layout.emPerHeight;
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, ax * em, ay * em, -bx * em, -by * em, 0, 0);
    cairo_set_font_matrix(m_cr, &matrix);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(m_cr, options);
    cairo_font_options_destroy(options);
    for (const auto& line : layout.lines) {
        if (line.text.empty()) continue;
        const ScreenPoint start = at(line.x, line.y);
        const std::string copy(line.text);
        cairo_move_to(m_cr, start.x, start.y);
        cairo_show_text(m_cr, copy.c_str());
    }
    cairo_restore(m_cr);
    m_stroke.PaintedOver();
}

StatusInt SceneRenderer::DrawDepthSorted(const ZVElementDescr* chain, std::size_t elements) {
    Collect(chain, elements);
    if (Interrupted()) return ZV_ERROR_INTERRUPTED;
    LiftWiresOntoFaces();
    if (Interrupted()) return ZV_ERROR_INTERRUPTED;
    // Painter's order: farthest first; at the same depth faces before wires, so that a line lying
    // on a face stays visible; otherwise in chain order.
    std::sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        if (a.IsFace() != b.IsFace()) return a.IsFace();
        return a.sequence < b.sequence;
    });
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].IsFace()) m_faces[std::size_t(m_items[i].face)].item = std::uint32_t(i);
    // Cursors of shared records found kPrefetchAhead items ahead: the items from here to there
    // each keep theirs.
    std::array<PackedCell::Cursor, 2 * kPrefetchAhead> located{};
    for (std::size_t k = 0; k < m_items.size(); ++k) {
        // Depth order visits the elements all over memory: fetch ahead, the element (or where its
        // shared record is) first, then its points (or the record's numbers).
        if (k + 2 * kPrefetchAhead < m_items.size()) {
            const Item& ahead = m_items[k + 2 * kPrefetchAhead];
            if (!ahead.IsShared())
                __builtin_prefetch(ahead.Own());
            else
                SourceCell(ahead).PrefetchSeek(ahead.Record());
        }
        if (k + kPrefetchAhead < m_items.size()) {
            const Item& ahead = m_items[k + kPrefetchAhead];
            if (!ahead.IsShared()) {
                __builtin_prefetch(ahead.Own()->points.data());
            } else {
                const PackedCell& cell = SourceCell(ahead);
                PackedCell::Cursor& cursor = located[(k + kPrefetchAhead) % located.size()];
                cursor = cell.Seek(ahead.Record());
                cell.PrefetchValues(cursor);
            }
        }
        if ((k + 1) % kInterruptCheckEvery == 0 && Interrupted()) {
            m_stroke.Flush();
            return ZV_ERROR_INTERRUPTED;
        }
        const Item& item = m_items[k];
        if (Outside(item.minX, item.minY, item.maxX, item.maxY)) continue;
        if (item.IsShared() && k >= kPrefetchAhead) {
            m_locatedItem = &item;
            m_located = located[k % located.size()];
        }
        if (item.IsFace())
            PaintFace(item, m_faces[std::size_t(item.face)]);
        else
            PaintWire(item);
    }
    m_stroke.Flush();
    return ZV_SUCCESS;
}

}  // namespace zv::detail
