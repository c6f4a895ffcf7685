#pragma once

// Shared between the sources of the simulated host; not part of its interface.

#include <algorithm>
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

    // The children of `cell` (descriptors of its own, not shared) packed, read back exactly as
    // they are; null when one of them holds what the packed form does not keep (a nested cell
    // with a colour, a field its kind does not use, shared children). Throws std::bad_alloc.
    static std::unique_ptr<PackedCell> Pack(const ZVElementDescr& cell);

    // Appends a record and returns room for its numbers (for point lists, three a point of the
    // most it may hold; SetLastPointCount says how many it kept).
    double* Add(std::uint8_t kind, std::int32_t color, std::size_t values);
    void SetLastPointCount(std::size_t points);
    void AddName(std::string name) { m_names.push_back(std::move(name)); }
    // Gives back what the growth reserved beyond the last record and marks the records for Seek,
    // once the cell is complete; required before it is read.
    void Finish();

    // Where a walk through the records stands: the record it reads next and where that record's
    // numbers, point count, name and colour are.
    struct Cursor {
        std::uint32_t record = 0;
        std::uint32_t block = 0;
        std::uint32_t at = 0;  // a block holds fewer than 2^32 numbers
        std::uint32_t count = 0;
        std::uint32_t named = 0;
        std::uint32_t colour = 0;  // the next entry of the colour changes
        std::int32_t color = -1;
    };

    std::size_t Records() const { return m_kinds.size(); }
    // Elements as a chain built from the cell holds them below its header (nested cell headers
    // count, their ends do not).
    std::size_t Elements() const { return m_kinds.size() - m_cellEnds; }

    // Reads the record at the cursor into `e` and moves past it; false at the end. `e` is a new
    // element or one only Next (and transforms of what it read) wrote to: fields its last kind did
    // not use are taken to be clear. A nested cell comes as a cell element, its children the
    // records up to its end record, which sets *ended and leaves `e` alone. Throws std::bad_alloc
    // only when a name or a point list cannot be copied into `e`.
    bool Next(Cursor& cursor, ZVElementDescr& e, bool* ended) const;
    // A cursor at `record`, found from the nearest mark before it.
    Cursor Seek(std::uint32_t record) const;
    const DPoint3d& Origin() const { return m_origin; }
    // Asks for the memory Seek(record) reads, and then for the numbers the record at the cursor
    // holds, ahead of their use.
    void PrefetchSeek(std::uint32_t record) const {
        if (!m_marks.empty()) __builtin_prefetch(&m_marks[std::min<std::size_t>(record / kMarkEvery, m_marks.size() - 1)]);
        if (record < m_kinds.size()) __builtin_prefetch(&m_kinds[record]);
    }
    void PrefetchValues(const Cursor& cursor) const {
        if (cursor.block < m_blocks.size()) __builtin_prefetch(m_blocks[cursor.block].values.get() + cursor.at);
    }

    // The elements of the cell as a chain of descriptors built by the host and registered
    // nowhere (null for an empty cell). Throws std::bad_alloc, leaving nothing behind.
    ZVElementDescr* BuildChildren() const;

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
    // A cursor without its record, kept every kMarkEvery records: Seek then reads at most
    // kMarkEvery - 1 records it does not need.
    struct Mark {
        std::uint32_t block, at, count, named, colour;  // the colour in effect follows from colour
    };
    static constexpr std::uint32_t kMarkEvery = 8;
    // Moves the cursor past its record; the record's kind, point count and numbers (null for a
    // cell's end).
    const double* Step(Cursor& cursor, std::uint8_t* kind, std::size_t* points) const;

    std::vector<Mark> m_marks;
    std::size_t m_cellEnds = 0;
    std::size_t m_lastStart = 0;  // where the last record's numbers begin in the last block
};

}  // namespace zv::detail
