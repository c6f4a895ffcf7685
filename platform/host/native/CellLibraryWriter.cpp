#include "platform/host/native/CellLibraryWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <numbers>

#include "platform/host/native/CellLibraryFormat.h"
#include "platform/host/native/ZvCellLibrary.h"

namespace zv::detail::celllib {

namespace {

constexpr double kDegreesPerRadian = 180 / std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;


class Writer {
public:
    std::string Run(ZVFile& file) {
        m_out = "celllib 1\n";
        for (const auto& cell : file.cells) {
            const std::string& name = cell.name;
            if (!zv::detail::validCellName(name)) fail("invalid cell name");
            if (!cell.chain) continue;
            // Shared children are built in a copy for the writing only, so the file keeps sharing.
            std::unique_ptr<ZVElementDescr, void (*)(ZVElementDescr*)> built(nullptr, zv::detail::destroyChain);
            if (zv::detail::DescriptorAccess::Shared(*cell.chain)) {
                built.reset(zv::detail::copyChain(cell.chain));
                if (!built) throw std::bad_alloc();
            }
            const ZVElementDescr* chain = built ? built.get() : cell.chain;
            const bool single = chain->type == ZvElementType::Cell && !chain->next;
            Cell(name, single ? chain->origin : DPoint3d{0, 0, 0}, single ? chain->Children() : chain, 0);
        }
        return std::move(m_out);
    }

private:
    [[noreturn]] static void fail(const std::string& message) { throw FormatError{message}; }

    void Number(double v) {
        if (!std::isfinite(v) || std::fabs(v) >= kMaxMagnitude) fail("a coordinate is out of range");
        if (v == 0) v = 0;  // no "-0"
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
        m_out += ' ';
        m_out.append(buffer, result.ptr);
    }

    void Point(const DPoint3d& p) {
        Number(p.x);
        Number(p.y);
        Number(p.z);
    }

    void Indent(int depth) { m_out.append(std::size_t(2 * depth), ' '); }

    void Cell(const std::string& name, const DPoint3d& origin, const ZVElementDescr* children, int depth) {
        if (depth >= int(kMaxDepth)) fail(tooDeepMessage());
        if (++m_cells > kMaxCells) fail(tooManyCellsMessage());
        Count();
        Indent(depth);
        m_out += "cell ";
        m_out += name;
        if (origin.x != 0 || origin.y != 0 || origin.z != 0) Point(origin);
        m_out += '\n';
        std::int32_t color = ZV_COLOR_DEFAULT;
        for (const ZVElementDescr* e = children; e; e = e->next) {
            if (e->type != ZvElementType::Cell && e->color != color) {
                color = e->color;
                Indent(depth + 1);
                if (color == ZV_COLOR_DEFAULT) {
                    m_out += "color default\n";
                } else {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "%06X", unsigned(color) & 0xFFFFFFu);
                    m_out += cat({"color ", hex, "\n"});
                }
            }
            Element(*e, depth + 1);
        }
        Indent(depth);
        m_out += "endcell\n";
    }

    void Count() {
        if (++m_elements > kMaxElements) fail(tooManyElementsMessage());
    }

    void Element(const ZVElementDescr& e, int depth) {
        switch (e.type) {
            case ZvElementType::Cell:
                if (!zv::detail::validCellName(e.name)) fail("invalid nested cell name");
                Cell(e.name, e.origin, e.Children(), depth);
                return;
            case ZvElementType::Line:
                if (e.points.size() != 2) fail("a line has two points");
                Count();
                Indent(depth);
                m_out += "line";
                Point(e.points[0]);
                Point(e.points[1]);
                m_out += '\n';
                return;
            case ZvElementType::LineString:
            case ZvElementType::Shape: {
                const bool closed = e.type == ZvElementType::Shape;
                if (e.points.size() < (closed ? 3u : 2u) || e.points.size() > kMaxPoints)
                    fail("an element has too few or too many points");
                Count();
                Indent(depth);
                m_out += closed ? (e.filled ? "shape " : "outline ") : "linestring ";
                m_out += std::to_string(e.points.size()) + '\n';
                for (const auto& p : e.points) {
                    Indent(depth + 1);
                    Point(p);
                    m_out += '\n';
                }
                return;
            }
            case ZvElementType::Arc:
                Count();
                Indent(depth);
                Arc(e);
                m_out += '\n';
                return;
            case ZvElementType::Text:
                Count();
                Indent(depth);
                Text(e);
                m_out += '\n';
                return;
        }
        fail("unknown element type");
    }

    void StartDegrees(double radians) { Number(std::fmod(radians, kTwoPi) * kDegreesPerRadian); }
    // A full turn may come back a little above 360 degrees, which a reader would refuse.
    void SweepDegrees(double radians) {
        Number(std::fmax(-360.0, std::fmin(360.0, Sweep(radians) * kDegreesPerRadian)));
    }

    void Arc(const ZVElementDescr& e) {
        const DPoint3d& u = e.vector0;
        const DPoint3d& v = e.vector90;
        const double r = std::sqrt(dot(u, u));
        const DPoint3d n = cross(u, v);
        const double nLen = std::sqrt(dot(n, n));
        const bool full = std::fabs(e.sweepAngle) >= kTwoPi;
        bool circular = r > 0 && nLen > 0 && std::isfinite(nLen);
        DPoint3d unit{0, 0, 1};
        if (circular) {
            unit = {n.x / nLen, n.y / nLen, n.z / nLen};
            DPoint3d x, y;
            zv::detail::arcFrame(unit, &x, &y);
            const double tol = 1e-12 * r;
            circular = std::fabs(u.x - r * x.x) <= tol && std::fabs(u.y - r * x.y) <= tol &&
                       std::fabs(u.z - r * x.z) <= tol && std::fabs(v.x - r * y.x) <= tol &&
                       std::fabs(v.y - r * y.y) <= tol && std::fabs(v.z - r * y.z) <= tol;
        }
        const bool plainNormal = unit.x == 0 && unit.y == 0 && unit.z == 1;
        if (circular && full && e.startAngle == 0) {
            m_out += "circle";
            Point(e.centre);
            Number(r);
            if (!plainNormal) Point(unit);
            if (e.filled) m_out += " fill";
        } else if (circular && !e.filled) {
            m_out += "arc";
            Point(e.centre);
            Number(r);
            StartDegrees(e.startAngle);
            SweepDegrees(e.sweepAngle);
            if (!plainNormal) Point(unit);
        } else {
            if (!(nLen > 0)) fail("an arc has degenerate axes");
            m_out += "ellipse";
            Point(e.centre);
            Point(u);
            Point(v);
            StartDegrees(e.startAngle);
            SweepDegrees(e.sweepAngle);
            if (e.filled) m_out += " fill";
        }
    }

    // Height, baseline direction and plane; a text scaled unevenly keeps its height and the
    // direction of its baseline.
    void Text(const ZVElementDescr& e) {
        const DPoint3d& u = e.vector0;
        const DPoint3d& v = e.vector90;
        const double height = std::sqrt(dot(v, v));
        const DPoint3d n = cross(u, v);
        const double nLen = std::sqrt(dot(n, n));
        if (!(height > 0) || !(nLen > 0) || !std::isfinite(nLen) || !zv::detail::validText(e.name))
            fail("a text has degenerate axes or an invalid string");
        const DPoint3d unit{n.x / nLen, n.y / nLen, n.z / nLen};
        DPoint3d x, y;
        zv::detail::arcFrame(unit, &x, &y);
        const double rotation = std::atan2(dot(u, y), dot(u, x));
        m_out += "text";
        Point(e.centre);
        Number(height);
        StartDegrees(rotation);
        if (unit.x != 0 || unit.y != 0 || unit.z != 1) Point(unit);
        m_out += ' ';
        m_out += textAlignName(e.textAlign % 12);
        m_out += " \"";
        for (char c : e.name) {
            if (c == '\n')
                m_out += "\\n";
            else {
                if (c == '"' || c == '\\') m_out += '\\';
                m_out += c;
            }
        }
        m_out += '"';
    }

    static double Sweep(double sweep) {
        if (sweep == 0 || !std::isfinite(sweep)) fail("an arc has no sweep");
        return std::fmax(-kTwoPi, std::fmin(kTwoPi, sweep));
    }

    std::string m_out;
    std::size_t m_elements = 0;
    std::size_t m_cells = 0;
};

}  // namespace

std::string textAlignName(int align) {
    static const char* const horizontal[] = {"left", "center", "right"};
    static const char* const vertical[] = {"baseline", "bottom", "middle", "top"};
    return cat({horizontal[zevText_horizontal(align)], "-", vertical[zevText_vertical(align) / 3]});
}

std::string format(ZVFile& file) { return Writer().Run(file); }

}  // namespace zv::detail::celllib
