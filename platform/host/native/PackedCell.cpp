#include "platform/host/native/PackedCell.h"

#include <algorithm>
#include <numbers>

#include "platform/host/native/ZvElementDescr.h"
#include "platform/host/native/HostInternal.h"

namespace zv::detail {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Blocks grow from small (a library of many small cells wastes little) to a size whose unused
// tail is negligible beside the cell that filled the blocks before it.
constexpr std::size_t kFirstBlock = 1024;
constexpr std::size_t kLargestBlock = std::size_t(1) << 18;

std::size_t valuesOf(std::uint8_t kind, std::size_t points) {
    switch (kind & ~PackedCell::kFilled) {
        case PackedCell::Line: return 6;
        case PackedCell::LineString:
        case PackedCell::Shape:
        case PackedCell::Outline: return 3 * points;
        case PackedCell::Arc: return 9;
        case PackedCell::ArcZ: return 6;
        case PackedCell::Circle: return 7;
        case PackedCell::CircleZ: return 4;
        case PackedCell::Ellipse: return 11;
        case PackedCell::CellBegin: return 3;
        case PackedCell::Text: return 10;
        default: return 0;
    }
}

DPoint3d point(const double* v) { return {v[0], v[1], v[2]}; }

void circular(ZVElementDescr& e, const double* centre, double radius, const DPoint3d& normal, double start,
              double sweep) {
    DPoint3d x, y;
    arcFrame(normal, &x, &y);
    e.type = ZvElementType::Arc;
    e.centre = point(centre);
    e.vector0 = {x.x * radius, x.y * radius, x.z * radius};
    e.vector90 = {y.x * radius, y.y * radius, y.z * radius};
    e.startAngle = start;
    e.sweepAngle = sweep;
}

}  // namespace

double* PackedCell::Add(std::uint8_t kind, std::int32_t color, std::size_t values) {
    const std::int32_t current = m_colours.empty() ? ZV_COLOR_DEFAULT : m_colours.back().second;
    if (kind != CellEnd && color != current) m_colours.emplace_back(std::uint32_t(m_kinds.size()), color);
    if (m_blocks.empty() || m_blocks.back().used + values > m_blocks.back().capacity) {
        const std::size_t grown = m_blocks.empty() ? kFirstBlock : std::min(2 * m_blocks.back().capacity, kLargestBlock);
        Block block;
        block.capacity = std::max(grown, values);
        block.values = std::make_unique_for_overwrite<double[]>(block.capacity);
        block.firstRecord = m_kinds.size();
        m_blocks.push_back(std::move(block));
    }
    m_kinds.push_back(kind);
    Block& block = m_blocks.back();
    m_lastStart = block.used;
    block.used += values;
    if (kind == LineString || kind == Shape || kind == Outline) m_counts.push_back(std::uint32_t(values / 3));
    return block.values.get() + m_lastStart;
}

void PackedCell::SetLastPointCount(std::size_t points) {
    m_counts.back() = std::uint32_t(points);
    m_blocks.back().used = m_lastStart + 3 * points;
}

void PackedCell::Finish() {
    if (!m_blocks.empty()) {
        Block& last = m_blocks.back();
        if (last.used < last.capacity) {
            auto values = std::make_unique_for_overwrite<double[]>(last.used);
            std::copy(last.values.get(), last.values.get() + last.used, values.get());
            last.values = std::move(values);
            last.capacity = last.used;
        }
    }
    m_marks.clear();
    m_cellEnds = 0;
    Cursor c;
    std::uint8_t kind = 0;
    std::size_t points = 0;
    while (c.record < m_kinds.size()) {
        if (c.record % kMarkEvery == 0) m_marks.push_back({c.block, c.at, c.count, c.named, c.colour});
        if (m_kinds[c.record] == CellEnd) ++m_cellEnds;
        Step(c, &kind, &points);
    }
    m_marks.shrink_to_fit();
    m_kinds.shrink_to_fit();
    m_counts.shrink_to_fit();
    m_colours.shrink_to_fit();
    m_names.shrink_to_fit();
    m_blocks.shrink_to_fit();
}

namespace {

bool zero(const DPoint3d& p) { return p.x == 0 && p.y == 0 && p.z == 0; }

// Whether the fields the element's kind does not use are as reading a record leaves them.
bool onlyItsOwnFields(const ZVElementDescr& e) {
    const bool arcLike = e.type == ZvElementType::Arc || e.type == ZvElementType::Text;
    if (!arcLike && e.type != ZvElementType::Cell && (!zero(e.centre) || !zero(e.vector0) || !zero(e.vector90)))
        return false;
    if (e.type != ZvElementType::Arc && (e.startAngle != 0 || e.sweepAngle != 0)) return false;
    if (e.type != ZvElementType::Text && e.textAlign != 0) return false;
    if (e.type != ZvElementType::Cell && e.type != ZvElementType::Text && !e.name.empty()) return false;
    if (e.type == ZvElementType::Cell)
        return zero(e.vector0) && zero(e.vector90) && e.points.empty() && !e.filled && e.color == ZV_COLOR_DEFAULT;
    return true;
}

void put(double* v, const DPoint3d& p) {
    v[0] = p.x;
    v[1] = p.y;
    v[2] = p.z;
}

}  // namespace

std::unique_ptr<PackedCell> PackedCell::Pack(const ZVElementDescr& cell) {
    if (DescriptorAccess::Shared(cell)) return nullptr;
    auto packed = std::make_unique<PackedCell>(cell.origin);
    std::vector<const ZVElementDescr*> resume;  // what follows each open nested cell
    const ZVElementDescr* e = DescriptorAccess::Children(cell);
    while (e || !resume.empty()) {
        if (!e) {
            packed->Add(CellEnd, ZV_COLOR_DEFAULT, 0);
            e = resume.back();
            resume.pop_back();
            continue;
        }
        if (!onlyItsOwnFields(*e)) return nullptr;
        const std::size_t n = e->points.size();
        switch (e->type) {
            case ZvElementType::Line: {
                if (n != 2 || e->filled) return nullptr;
                double* v = packed->Add(Line, e->color, 6);
                put(v, e->points[0]);
                put(v + 3, e->points[1]);
                break;
            }
            case ZvElementType::LineString:
            case ZvElementType::Shape: {
                const bool closed = e->type == ZvElementType::Shape;
                if (n < (closed ? 3u : 2u) || (!closed && e->filled)) return nullptr;
                double* v = packed->Add(!closed ? LineString : e->filled ? Shape : Outline, e->color, 3 * n);
                for (std::size_t i = 0; i < n; ++i) put(v + 3 * i, e->points[i]);
                break;
            }
            case ZvElementType::Arc: {
                if (n != 0) return nullptr;
                double* v = packed->Add(std::uint8_t(Ellipse | (e->filled ? kFilled : 0)), e->color, 11);
                put(v, e->centre);
                put(v + 3, e->vector0);
                put(v + 6, e->vector90);
                v[9] = e->startAngle;
                v[10] = e->sweepAngle;
                break;
            }
            case ZvElementType::Text: {
                if (n != 0 || e->filled) return nullptr;
                packed->AddName(e->name);
                double* v = packed->Add(Text, e->color, 10);
                put(v, e->centre);
                put(v + 3, e->vector0);
                put(v + 6, e->vector90);
                v[9] = e->textAlign;
                break;
            }
            case ZvElementType::Cell: {
                if (DescriptorAccess::Shared(*e)) return nullptr;
                packed->AddName(e->name);
                put(packed->Add(CellBegin, ZV_COLOR_DEFAULT, 3), e->origin);
                resume.push_back(e->next);
                e = DescriptorAccess::Children(*e);
                continue;
            }
            default:
                return nullptr;
        }
        e = e->next;
    }
    packed->Finish();
    return packed;
}

bool PackedCell::Next(Cursor& c, ZVElementDescr& e, bool* ended) const {
    *ended = false;
    if (c.record >= m_kinds.size()) return false;
    std::uint8_t kind = 0;
    std::size_t points = 0;
    const double* v = Step(c, &kind, &points);
    if (kind == CellEnd) {
        *ended = true;
        return true;
    }
    e.color = c.color;
    // Only what the element read before may have set is cleared (a point kind, turned or not,
    // leaves the rest as it was).
    if (e.type == ZvElementType::Arc || e.type == ZvElementType::Text || e.type == ZvElementType::Cell) {
        e.centre = {0, 0, 0};
        e.vector0 = e.vector90 = {0, 0, 0};
        e.startAngle = e.sweepAngle = 0;
        e.textAlign = 0;
    }
    e.filled = false;
    const bool filled = (kind & kFilled) != 0;
    switch (kind & ~kFilled) {
        case Line:
            e.type = ZvElementType::Line;
            e.points.resize(2);
            e.points[0] = point(v);
            e.points[1] = point(v + 3);
            break;
        case LineString:
        case Shape:
        case Outline:
            e.type = kind == LineString ? ZvElementType::LineString : ZvElementType::Shape;
            e.filled = kind == Shape;
            e.points.resize(points);
            for (std::size_t i = 0; i < points; ++i) e.points[i] = point(v + 3 * i);
            break;
        case Arc: circular(e, v, v[3], point(v + 6), v[4], v[5]); break;
        case ArcZ: circular(e, v, v[3], {0, 0, 1}, v[4], v[5]); break;
        case Circle: circular(e, v, v[3], point(v + 4), 0, kTwoPi); break;
        case CircleZ: circular(e, v, v[3], {0, 0, 1}, 0, kTwoPi); break;
        case Ellipse:
            e.type = ZvElementType::Arc;
            e.centre = point(v);
            e.vector0 = point(v + 3);
            e.vector90 = point(v + 6);
            e.startAngle = v[9];
            e.sweepAngle = v[10];
            break;
        case CellBegin:
            e.type = ZvElementType::Cell;
            e.origin = point(v);
            break;
        case Text:
            e.type = ZvElementType::Text;
            e.centre = point(v);
            e.vector0 = point(v + 3);
            e.vector90 = point(v + 6);
            e.textAlign = std::uint8_t(v[9]);
            break;
        default:
            break;
    }
    if (kind == CellBegin || kind == Text)
        e.name = m_names[c.named - 1];
    else if (!e.name.empty())
        e.name.clear();
    const std::uint8_t shape = kind & ~kFilled;
    if (shape != Line && shape != LineString && shape != Shape && shape != Outline) e.points.clear();
    if (kind != CellBegin && kind != Text) e.filled = e.filled || filled;
    return true;
}

const double* PackedCell::Step(Cursor& c, std::uint8_t* kind, std::size_t* points) const {
    const std::uint32_t r = c.record++;
    *kind = m_kinds[r];
    *points = 0;
    if (c.block + 1 < m_blocks.size() && m_blocks[c.block + 1].firstRecord == r) ++c.block, c.at = 0;
    while (c.colour < m_colours.size() && m_colours[c.colour].first == r) c.color = m_colours[c.colour++].second;
    if (*kind == CellEnd) return nullptr;
    if (*kind == LineString || *kind == Shape || *kind == Outline) *points = m_counts[c.count++];
    const double* v = m_blocks[c.block].values.get() + c.at;
    c.at += std::uint32_t(valuesOf(*kind, *points));
    if (*kind == CellBegin || *kind == Text) ++c.named;
    return v;
}

PackedCell::Cursor PackedCell::Seek(std::uint32_t record) const {
    Cursor c;
    if (!m_marks.empty()) {
        const std::size_t m = std::min<std::size_t>(record / kMarkEvery, m_marks.size() - 1);
        const Mark& mark = m_marks[m];
        const std::int32_t color = mark.colour > 0 ? m_colours[mark.colour - 1].second : ZV_COLOR_DEFAULT;
        c = {std::uint32_t(m * kMarkEvery), mark.block, mark.at, mark.count, mark.named, mark.colour, color};
    }
    std::uint8_t kind = 0;
    std::size_t points = 0;
    while (c.record < record && c.record < m_kinds.size()) Step(c, &kind, &points);
    return c;
}

ZVElementDescr* PackedCell::BuildChildren() const {
    ZVElementDescr* first = nullptr;
    // Each open cell with its last child so far; the bottom entry (no cell) stands for the chain.
    struct Open {
        ZVElementDescr* cell;
        ZVElementDescr* tail;
    };
    std::vector<Open> stack{{nullptr, nullptr}};
    try {
        Cursor c;
        bool ended = false;
        auto e = std::make_unique<ZVElementDescr>();
        while (Next(c, *e, &ended)) {
            if (ended) {
                if (stack.size() > 1) stack.pop_back();
                continue;
            }
            // Linked first, so that what is built is freed with the chain should a later step throw.
            Open& parent = stack.back();
            ZVElementDescr* added = e.release();
            if (parent.tail)
                parent.tail->next = added;
            else if (parent.cell)
                DescriptorAccess::SetChildren(*parent.cell, added);
            else
                first = added;
            parent.tail = added;
            if (added->type == ZvElementType::Cell) stack.push_back({added, nullptr});
            e = std::make_unique<ZVElementDescr>();
        }
    } catch (...) {
        destroyChain(first);
        throw;
    }
    return first;
}

}  // namespace zv::detail
