#pragma once

// Shared between the sources of the simulated host; not part of its interface.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/native/ZvTypes.h"

namespace zv::detail {

// A top-level cell as read from a library, packed: a byte of kind a record, the numbers of all
// records in a few large blocks, the colour only where it changes, nested cells as a begin and an
// end record. A library costs about what its text does; descriptor nodes are built from it only
// for the cell asked for.
class PackedCell {
public:
    // How a record's numbers read. Circles and arcs keep their defining values (the axes follow
    // from them as the reader derives them); kinds ending in Z have the normal +z.
    enum Kind : std::uint8_t {
        Line,        // 2 points
        LineString,  // count points
        Shape,       // count points, a face
        Outline,     // count points, closed, not a face
        Arc,         // centre, radius, start, sweep, unit normal
        ArcZ,        // centre, radius, start, sweep
        Circle,      // centre, radius, unit normal
        CircleZ,     // centre, radius
        Ellipse,     // centre, vector0, vector90, start, sweep
        CellBegin,   // origin; the next name
        CellEnd,     // nothing
        Text,        // position, vector0, vector90, alignment; the next name is its string
    };
    static constexpr std::uint8_t kFilled = 0x80;  // or-ed into Arc..Ellipse: a disc face

    explicit PackedCell(const DPoint3d& origin) : m_origin(origin) {}

    // Appends a record and returns room for its numbers (for point lists, three a point of the
    // most it may hold; SetLastPointCount says how many it kept).
    double* Add(std::uint8_t kind, std::int32_t color, std::size_t values);
    void SetLastPointCount(std::size_t points);
    void AddName(std::string name) { m_names.push_back(std::move(name)); }
    // Gives back what the growth reserved beyond the last record, once the cell is complete.
    void Finish();

    // The cell's descriptor chain: a cell element named `name` holding its elements, built by the
    // host and registered nowhere. Throws std::bad_alloc, leaving nothing behind.
    ZVElementDescr* Build(const std::string& name) const;

private:
    struct Block {
        std::unique_ptr<double[]> values;
        std::size_t capacity = 0;
        std::size_t used = 0;
        std::size_t firstRecord = 0;  // the records from here to the next block's first are in it
    };

    DPoint3d m_origin;
    std::vector<std::uint8_t> m_kinds;
    std::vector<std::uint32_t> m_counts;  // points of each point list, in order
    std::vector<std::pair<std::uint32_t, std::int32_t>> m_colours;  // (record, colour from it on)
    std::vector<std::string> m_names;                                // of nested cells, in order
    std::vector<Block> m_blocks;
    std::size_t m_lastStart = 0;  // where the last record's numbers begin in the last block
};

}  // namespace zv::detail
