#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <cmath>
#include <mutex>
#include <new>
#include <numbers>
#include <unordered_map>

#include "platform/host/native/CvFileName.h"
#include "platform/host/native/TextLayout.h"
#include "platform/host/native/ZvElementDescr.h"
#include "platform/host/native/ZvGeometry.h"
#include "platform/host/native/HostInternal.h"

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Transforms a copy with shared children keeps apart before they are folded into one.
constexpr std::size_t kMostTransformsKept = 4;

// Heads of the chains handed out, each with its last element so appends stay cheap. Never
// destroyed: chains may still be freed while static objects are torn down.
struct Registry {
    std::mutex lock;
    std::unordered_map<const ZVElementDescr*, ZVElementDescr*> tails;
    std::atomic<int> invalidFrees{0};
};

Registry& registry() {
    static Registry* instance = new Registry;
    return *instance;
}

ZVElementDescr* lastOf(ZVElementDescr* e) {
    while (e->next) e = e->next;
    return e;
}

DPoint3d cross(const DPoint3d& a, const DPoint3d& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double dot(const DPoint3d& a, const DPoint3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

DPoint3d scaled(const DPoint3d& a, double s) { return {a.x * s, a.y * s, a.z * s}; }

bool allFinite(const std::vector<DPoint3d>& points) {
    for (const auto& p : points)
        if (!zv::detail::finite(p)) return false;
    return true;
}

// The transform that applies a, then b.
Transform thenApply(const Transform& a, const Transform& b) {
    Transform m;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            double v = c == 3 ? b.form3d[r][3] : 0.0;
            for (int k = 0; k < 3; ++k) v += b.form3d[r][k] * a.form3d[k][c];
            m.form3d[r][c] = v;
        }
    return m;
}

ZVElementDescr* handOut(ZVElementDescr* e) { return zv::detail::registerChain(e); }

// Extent of centre + cos(t) u + sin(t) v over the sweep, one coordinate at a time.
void arcExtent(const DPoint3d& c, const DPoint3d& u, const DPoint3d& v, double start, double sweep,
               DPoint3d* low, DPoint3d* high) {
    zv::detail::sinusoidRange(c.x, u.x, v.x, start, sweep, &low->x, &high->x);
    zv::detail::sinusoidRange(c.y, u.y, v.y, start, sweep, &low->y, &high->y);
    zv::detail::sinusoidRange(c.z, u.z, v.z, start, sweep, &low->z, &high->z);
}

}  // namespace

namespace zv::detail {

bool finite(const DPoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

void textAxes(double height, double rotation, const DPoint3d& normal, DPoint3d* along, DPoint3d* up) {
    DPoint3d x, y;
    arcFrame(normal, &x, &y);
    const double c = std::cos(rotation), s = std::sin(rotation);
    *along = scaled({c * x.x + s * y.x, c * x.y + s * y.y, c * x.z + s * y.z}, height);
    *up = scaled({c * y.x - s * x.x, c * y.y - s * x.y, c * y.z - s * x.z}, height);
}

bool validText(const std::string& text) {
    if (text.empty() || text.size() > kMaxTextBytes) return false;
    for (unsigned char c : text)
        if ((c < 0x20 && c != '\n') || c == 0x7F) return false;
    return zevUtf16ToUtf8(zevUtf8ToUtf16(text)) == text;  // well-formed UTF-8
}

void sinusoidRange(double c, double a, double b, double start, double sweep, double* low, double* high) {
    const double amplitude = std::hypot(a, b);
    if (std::fabs(sweep) >= kTwoPi) {
        *low = c - amplitude;
        *high = c + amplitude;
        return;
    }
    const double from = sweep < 0 ? start + sweep : start;
    const double span = std::fabs(sweep);
    const double f0 = c + a * std::cos(from) + b * std::sin(from);
    const double f1 = c + a * std::cos(from + span) + b * std::sin(from + span);
    *low = std::fmin(f0, f1);
    *high = std::fmax(f0, f1);
    if (amplitude == 0) return;
    const double peak = std::atan2(b, a);  // where the value is largest
    auto within = [&](double t) {
        double d = std::fmod(t - from, kTwoPi);
        if (d < 0) d += kTwoPi;
        return d <= span;
    };
    if (within(peak)) *high = c + amplitude;
    if (within(peak + fc_pi)) *low = c - amplitude;
}

void arcFrame(const DPoint3d& n, DPoint3d* xAxis, DPoint3d* yAxis) {
    DPoint3d x{1, 0, 0};
    DPoint3d px{x.x - n.x * dot(x, n), x.y - n.y * dot(x, n), x.z - n.z * dot(x, n)};
    double len = std::sqrt(dot(px, px));
    if (len < 1e-9) {
        const DPoint3d y{0, 1, 0};
        px = {y.x - n.x * dot(y, n), y.y - n.y * dot(y, n), y.z - n.z * dot(y, n)};
        len = std::sqrt(dot(px, px));
    }
    *xAxis = scaled(px, 1.0 / len);
    *yAxis = cross(n, *xAxis);
}

ZVElementDescr* registerChain(ZVElementDescr* chain) {
    if (!chain) return nullptr;
    auto& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.tails[chain] = lastOf(chain);
    return chain;
}

bool unregisterChain(const ZVElementDescr* chain) {
    auto& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    return chain && r.tails.erase(chain) != 0;
}

void destroyChain(ZVElementDescr* chain) {
    std::vector<ZVElementDescr*> pending;
    if (chain) pending.push_back(chain);
    while (!pending.empty()) {
        ZVElementDescr* e = pending.back();
        pending.pop_back();
        if (e->next) pending.push_back(e->next);
        if (ZVElementDescr* children = DescriptorAccess::Children(*e)) pending.push_back(children);
        delete e;
    }
}

ZVElementDescr* copyChain(const ZVElementDescr* chain) {
    ZVElementDescr* head = nullptr;
    // Each element still to copy, with the copy it follows (or, asChild, it is the first child of).
    struct Pending {
        const ZVElementDescr* source;
        ZVElementDescr* parent;
        bool asChild;
    };
    std::vector<Pending> pending;
    if (chain) pending.push_back({chain, nullptr, false});
    try {
        while (!pending.empty()) {
            const Pending p = pending.back();
            pending.pop_back();
            // Shared children stay shared: the copy costs nothing until its children are built.
            auto* copy = new ZVElementDescr(*p.source);
            copy->next = nullptr;
            if (DescriptorAccess::Children(*copy)) DescriptorAccess::SetChildren(*copy, nullptr);
            if (!p.parent)
                head = copy;
            else if (p.asChild)
                DescriptorAccess::SetChildren(*p.parent, copy);
            else
                p.parent->next = copy;
            if (p.source->next) pending.push_back({p.source->next, copy, false});
            if (const ZVElementDescr* children = DescriptorAccess::Children(*p.source))
                pending.push_back({children, copy, true});
        }
    } catch (const std::bad_alloc&) {
        destroyChain(head);
        return nullptr;
    }
    return head;
}

void transformElement(ZVElementDescr& e, const Transform& t) {
    const auto& f = t.form3d;
    auto linear = [&f](DPoint3d& v) {
        const DPoint3d p = v;
        v = {f[0][0] * p.x + f[0][1] * p.y + f[0][2] * p.z, f[1][0] * p.x + f[1][1] * p.y + f[1][2] * p.z,
             f[2][0] * p.x + f[2][1] * p.y + f[2][2] * p.z};
    };
    // As zevTMatrix_multiplyPoint, here where it can be inlined: drawing a shared cell turns
    // every element it reads.
    auto affine = [&f](DPoint3d& v) {
        const DPoint3d p = v;
        v = {f[0][0] * p.x + f[0][1] * p.y + f[0][2] * p.z + f[0][3], f[1][0] * p.x + f[1][1] * p.y + f[1][2] * p.z + f[1][3],
             f[2][0] * p.x + f[2][1] * p.y + f[2][2] * p.z + f[2][3]};
    };
    for (auto& p : e.points) affine(p);
    switch (e.type) {
        case ZvElementType::Arc:
        case ZvElementType::Text:
            affine(e.centre);
            linear(e.vector0);
            linear(e.vector90);
            break;
        case ZvElementType::Cell:
            affine(e.origin);
            break;
        default:
            break;
    }
}

bool nextShared(const SharedChildren& shared, PackedCell::Cursor& cursor, ZVElementDescr& scratch, bool* ended) {
    if (!shared.cell->Next(cursor, scratch, ended)) return false;
    if (!*ended)
        for (const Transform& t : shared.transforms) transformElement(scratch, t);
    return true;
}

const ZVElementDescr& resolve(const ElementRef& ref, ZVElementDescr& scratch) {
    if (ref.record == ElementRef::kOwn) return *ref.element;
    const SharedChildren& shared = *DescriptorAccess::Shared(*ref.element);
    PackedCell::Cursor cursor = shared.cell->Seek(ref.record);
    bool ended = false;
    nextShared(shared, cursor, scratch, &ended);
    return scratch;
}

}  // namespace zv::detail

ZVElementDescr::ZVElementDescr(const ZVElementDescr& other)
    : type(other.type),
      color(other.color),
      points(other.points),
      centre(other.centre),
      vector0(other.vector0),
      vector90(other.vector90),
      startAngle(other.startAngle),
      sweepAngle(other.sweepAngle),
      filled(other.filled),
      textAlign(other.textAlign),
      name(other.name),
      next(other.next) {
    if (const auto* shared = zv::detail::DescriptorAccess::Shared(other))
        zv::detail::DescriptorAccess::Share(*this, shared);
    else
        m_children = other.m_children;
}

ZVElementDescr& ZVElementDescr::operator=(const ZVElementDescr& other) {
    if (this == &other) return *this;
    ZVElementDescr copy(other);
    type = copy.type;
    color = copy.color;
    points = std::move(copy.points);
    centre = copy.centre;
    vector0 = copy.vector0;
    vector90 = copy.vector90;
    startAngle = copy.startAngle;
    sweepAngle = copy.sweepAngle;
    filled = copy.filled;
    textAlign = copy.textAlign;
    name = std::move(copy.name);
    next = copy.next;
    std::swap(m_children, copy.m_children);
    return *this;
}

ZVElementDescr::~ZVElementDescr() { zv::detail::DescriptorAccess::Release(*this); }

ZVElementDescr* ZVElementDescr::Children() const {
    using zv::detail::DescriptorAccess;
    if (const zv::detail::SharedChildren* shared = DescriptorAccess::Shared(*this)) {
        ZVElementDescr* built = shared->cell->BuildChildren();
        for (const Transform& t : shared->transforms)
            zv::detail::forEachDescriptor(built, [&t](ZVElementDescr& e) { zv::detail::transformElement(e, t); });
        DescriptorAccess::SetChildren(*this, built);  // from now on the children are this cell's own
    }
    return DescriptorAccess::Children(*this);
}

ZVElementDescr* zevElmdscr_createLine(const DPoint3d& start, const DPoint3d& end) {
    if (!zv::detail::finite(start) || !zv::detail::finite(end)) return nullptr;
    auto* e = new ZVElementDescr;
    e->type = ZvElementType::Line;
    e->points = {start, end};
    return handOut(e);
}

ZVElementDescr* zevElmdscr_createLineString(const std::vector<DPoint3d>& points) {
    if (points.size() < 2 || !allFinite(points)) return nullptr;
    auto* e = new ZVElementDescr;
    e->type = ZvElementType::LineString;
    e->points = points;
    return handOut(e);
}

ZVElementDescr* zevElmdscr_createShape(const std::vector<DPoint3d>& points, bool filled) {
    std::vector<DPoint3d> corners = points;
    auto closing = [&corners] {
        const DPoint3d& a = corners.front();
        const DPoint3d& b = corners.back();
        return a.x == b.x && a.y == b.y && a.z == b.z;
    };
    while (corners.size() > 1 && closing()) corners.pop_back();
    if (corners.size() < 3 || !allFinite(corners)) return nullptr;
    auto* e = new ZVElementDescr;
    e->type = ZvElementType::Shape;
    e->points = std::move(corners);
    e->filled = filled;
    return handOut(e);
}

ZVElementDescr* zevElmdscr_createEllipse(const DPoint3d& centre, const DPoint3d& vector0,
                                         const DPoint3d& vector90, double startAngle, double sweepAngle,
                                         bool filled) {
    if (!zv::detail::finite(centre) || !zv::detail::finite(vector0) || !zv::detail::finite(vector90) ||
        !std::isfinite(startAngle) || !std::isfinite(sweepAngle) || sweepAngle == 0)
        return nullptr;
    const DPoint3d normal = cross(vector0, vector90);
    if (dot(normal, normal) == 0) return nullptr;  // degenerate axes
    auto* e = new ZVElementDescr;
    e->type = ZvElementType::Arc;
    e->centre = centre;
    e->vector0 = vector0;
    e->vector90 = vector90;
    e->startAngle = startAngle;
    e->sweepAngle = std::fmax(-kTwoPi, std::fmin(kTwoPi, sweepAngle));
    e->filled = filled;
    return handOut(e);
}

ZVElementDescr* zevElmdscr_createTextByAxes(const DPoint3d& position, const DPoint3d& baseline, const DPoint3d& up,
                                            int align, const std::string& text) {
    if (!zv::detail::finite(position) || !zv::detail::finite(baseline) || !zv::detail::finite(up)) return nullptr;
    if (align < 0 || align > ZV_TEXT_TOP + ZV_TEXT_RIGHT || !zv::detail::validText(text)) return nullptr;
    const DPoint3d normal = cross(baseline, up);
    if (!(dot(normal, normal) > 0) || !std::isfinite(dot(normal, normal))) return nullptr;
    auto* e = new ZVElementDescr;
    e->type = ZvElementType::Text;
    e->centre = position;
    e->vector0 = baseline;
    e->vector90 = up;
    e->textAlign = std::uint8_t(align);
    e->name = text;
    return handOut(e);
}

ZVElementDescr* zevElmdscr_createText(const DPoint3d& position, double height, double rotation,
                                      const DPoint3d* normal, int align, const std::string& text) {
    if (!std::isfinite(height) || height <= 0 || !std::isfinite(rotation)) return nullptr;
    DPoint3d n = normal ? *normal : DPoint3d{0, 0, 1};
    const double len = std::sqrt(dot(n, n));
    if (!std::isfinite(len) || len == 0) return nullptr;
    DPoint3d along, across;
    zv::detail::textAxes(height, rotation, scaled(n, 1.0 / len), &along, &across);
    return zevElmdscr_createTextByAxes(position, along, across, align, text);
}

ZVElementDescr* zevElmdscr_createArc(const DPoint3d& centre, double radius, double startAngle,
                                     double sweepAngle, const DPoint3d* normal) {
    if (!std::isfinite(radius) || radius <= 0) return nullptr;
    DPoint3d n = normal ? *normal : DPoint3d{0, 0, 1};
    const double len = std::sqrt(dot(n, n));
    if (!std::isfinite(len) || len == 0) return nullptr;
    n = scaled(n, 1.0 / len);
    DPoint3d xAxis, yAxis;
    zv::detail::arcFrame(n, &xAxis, &yAxis);
    return zevElmdscr_createEllipse(centre, scaled(xAxis, radius), scaled(yAxis, radius), startAngle,
                                    sweepAngle);
}

ZVElementDescr* zevElmdscr_createCircle(const DPoint3d& centre, double radius, const DPoint3d* normal,
                                        bool filled) {
    ZVElementDescr* e = zevElmdscr_createArc(centre, radius, 0, kTwoPi, normal);
    if (e) e->filled = filled;
    return e;
}

ZVElementDescr* zevElmdscr_createCell(const std::string& name, const std::vector<ZVElementDescr*>& children,
                                      const DPoint3d* origin) {
    if (name.empty() || (origin && !zv::detail::finite(*origin))) return nullptr;
    auto& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    // A chain given twice would link into itself: sorted, twins stand side by side.
    std::vector<ZVElementDescr*> sorted(children);
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return nullptr;
    std::vector<decltype(r.tails)::iterator> heads;
    heads.reserve(children.size());
    for (ZVElementDescr* child : children) {
        auto it = child ? r.tails.find(child) : r.tails.end();
        if (it == r.tails.end()) return nullptr;
        heads.push_back(it);
    }
    auto* cell = new ZVElementDescr;
    cell->type = ZvElementType::Cell;
    cell->name = name;
    if (origin) cell->origin = *origin;
    ZVElementDescr* tail = nullptr;
    for (std::size_t k = 0; k < children.size(); ++k) {  // erasing one entry leaves the others' iterators valid
        if (tail)
            tail->next = children[k];
        else
            zv::detail::DescriptorAccess::SetChildren(*cell, children[k]);
        tail = lastOf(heads[k]->second);
        r.tails.erase(heads[k]);
    }
    r.tails[cell] = cell;
    return cell;
}

ZVElementDescr* zevElmdscr_createCell(const std::string& name,
                                      std::initializer_list<ZVElementDescr*> children) {
    return zevElmdscr_createCell(name, std::vector<ZVElementDescr*>(children), nullptr);
}

StatusInt zevElmdscr_append(ZVElementDescr** chain, ZVElementDescr* element) {
    if (!chain || !element) return ZV_ERROR_BADARG;
    auto& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto added = r.tails.find(element);
    if (added == r.tails.end()) return ZV_ERROR_INVALID;
    if (!*chain) {
        *chain = element;
        return ZV_SUCCESS;
    }
    if (*chain == element) return ZV_ERROR_BADARG;
    auto head = r.tails.find(*chain);
    if (head == r.tails.end()) return ZV_ERROR_INVALID;
    ZVElementDescr* tail = lastOf(head->second);
    tail->next = element;
    head->second = lastOf(added->second);
    r.tails.erase(added);
    return ZV_SUCCESS;
}

StatusInt zevElmdscr_setColor(ZVElementDescr* ed, std::int32_t rgb) {
    if (!ed || (rgb != ZV_COLOR_DEFAULT && (rgb < 0 || rgb > 0xFFFFFF))) return ZV_ERROR_BADARG;
    ed->color = rgb;
    return ZV_SUCCESS;
}

StatusInt zevElmdscr_duplicate(ZVElementDescr** out, const ZVElementDescr* in) {
    if (!out) return ZV_ERROR_BADARG;
    *out = nullptr;
    if (!in) return ZV_ERROR_BADARG;
    ZVElementDescr* copy = zv::detail::copyChain(in);
    if (!copy) return ZV_ERROR;
    *out = handOut(copy);
    return ZV_SUCCESS;
}

StatusInt zevElmdscr_transform(ZVElementDescr* ed, const Transform* t) {
    if (!ed || !t) return ZV_ERROR_BADARG;
    using zv::detail::DescriptorAccess;
    using zv::detail::SharedChildren;
    // Cells whose children are shared take the transform along instead; what that needs is
    // allocated first, so that running out of memory changes nothing.
    std::vector<std::pair<ZVElementDescr*, std::unique_ptr<SharedChildren>>> shared;
    try {
        zv::detail::forEachDescriptor(ed, [&](ZVElementDescr& e) {
            const SharedChildren* children = DescriptorAccess::Shared(e);
            if (!children) return;
            auto turned = std::make_unique<SharedChildren>();
            turned->cell = children->cell;
            turned->transforms.reserve(children->transforms.size() + 1);
            turned->transforms = children->transforms;
            turned->transforms.push_back(*t);
            // A long history is folded into one transform, so that reading an element stays cheap.
            if (turned->transforms.size() > kMostTransformsKept) {
                Transform product = turned->transforms.front();
                for (std::size_t i = 1; i < turned->transforms.size(); ++i)
                    product = thenApply(product, turned->transforms[i]);
                turned->transforms.assign(1, product);
            }
            shared.emplace_back(&e, std::move(turned));
        });
    } catch (const std::bad_alloc&) {
        return ZV_ERROR;
    }
    zv::detail::forEachDescriptor(ed, [&](ZVElementDescr& e) { zv::detail::transformElement(e, *t); });
    for (auto& [e, children] : shared) DescriptorAccess::Share(*e, children.release());
    return ZV_SUCCESS;
}

StatusInt zevElmdscr_computeRange(DPoint3d* low, DPoint3d* high, const ZVElementDescr* ed,
                                  const RotMatrix* rotation) {
    if (!low || !high) return ZV_ERROR_BADARG;
    *low = *high = DPoint3d{0, 0, 0};
    if (!ed) return ZV_ERROR_BADARG;
    RotMatrix r;
    if (rotation)
        r = *rotation;
    else
        zevRMatrix_getIdentity(&r);
    bool any = false;
    DPoint3d lo{0, 0, 0}, hi{0, 0, 0};
    auto include = [&](const DPoint3d& a, const DPoint3d& b) {
        if (!any) {
            lo = a;
            hi = b;
            any = true;
            return;
        }
        using zv::detail::larger;
        using zv::detail::smaller;
        lo = {smaller(lo.x, a.x), smaller(lo.y, a.y), smaller(lo.z, a.z)};
        hi = {larger(hi.x, b.x), larger(hi.y, b.y), larger(hi.z, b.z)};
    };
    zv::detail::forEachElement(ed, [&](const ZVElementDescr& e) {
        for (const auto& p : e.points) {
            if (!rotation) {
                include(p, p);
                continue;
            }
            DPoint3d q;
            zevRMatrix_multiplyPoint(&q, &r, &p);
            include(q, q);
        }
        if (e.type == ZvElementType::Arc) {
            DPoint3d c, u, v, a, b;
            zevRMatrix_multiplyPoint(&c, &r, &e.centre);
            zevRMatrix_multiplyPoint(&u, &r, &e.vector0);
            zevRMatrix_multiplyPoint(&v, &r, &e.vector90);
            arcExtent(c, u, v, e.startAngle, e.sweepAngle, &a, &b);
            include(a, b);
        } else if (e.type == ZvElementType::Text) {
            DPoint3d corners[4];
            zv::detail::textCorners(e, corners);
            for (const DPoint3d& p : corners) {
                DPoint3d q;
                zevRMatrix_multiplyPoint(&q, &r, &p);
                include(q, q);
            }
        }
    });
    if (!any) return ZV_ERROR;
    *low = lo;
    *high = hi;
    return ZV_SUCCESS;
}

void zevElmdscr_freeAll(ZVElementDescr** ed) {
    if (!ed || !*ed) return;
    ZVElementDescr* chain = *ed;
    *ed = nullptr;
    auto& r = registry();
    {
        std::lock_guard<std::mutex> guard(r.lock);
        if (r.tails.erase(chain) == 0) {
            ++r.invalidFrees;
            return;
        }
    }
    zv::detail::destroyChain(chain);
}

int zevElmdscr_elementCount(const ZVElementDescr* ed) {
    std::size_t count = 0;
    // Shared children are counted by their storage, not read.
    zv::detail::forEachDescriptor(ed, [&count](const ZVElementDescr& e) {
        ++count;
        if (const auto* shared = zv::detail::DescriptorAccess::Shared(e)) count += shared->cell->Elements();
    });
    return int(std::min<std::size_t>(count, std::size_t(std::numeric_limits<int>::max())));
}

bool zevElmdscr_isLive(const ZVElementDescr* ed) {
    if (!ed) return false;
    auto& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.tails.count(ed) != 0;
}

int zevElmdscr_liveCount() {
    auto& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    return static_cast<int>(r.tails.size());
}

int zevElmdscr_invalidFreeCount() { return registry().invalidFrees.load(); }

void zevElmdscr_resetCounters() { registry().invalidFrees = 0; }
