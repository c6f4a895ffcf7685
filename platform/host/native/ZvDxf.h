#pragma once

/// @file
/// Drawing-exchange (DXF) files read as cell libraries: the named blocks of the file become the
/// top-level cells, and the model space one more cell, "*Model_Space" (a name no block that is
/// a cell can have: the blocks whose names start with "*" are reached only through the inserts
/// that use them). zevCell_attachLibraryEx reads a file as DXF when its content is DXF, whatever
/// its name; the full description is in docs/cell-library-format.md.
///
/// Read: ASCII DXF of every version and binary DXF; strings in UTF-8 from 2007 on and in the
/// file's $DWGCODEPAGE before, "\U+XXXX" in names and texts. Entities: LINE, POINT, CIRCLE, ARC,
/// ELLIPSE, LWPOLYLINE and POLYLINE (bulges as exact arcs; 3-D polylines, polyface and polygon
/// meshes), 3DFACE, SOLID, TRACE, SPLINE, HATCH, INSERT and MINSERT (nested cells), DIMENSION
/// (its block), TEXT, MTEXT, ATTRIB and ATTDEF (text elements). Anything else is counted and
/// skipped. Cells are in metres ($INSUNITS and each block's own units); a drawing without units
/// stays in its own.
///
/// Bounds: a block that inserts itself (directly or through others), nesting beyond 32 levels,
/// more than 1000000 elements or 10000 cells once every insert is expanded, are refused before
/// anything is built, as is a file that is malformed (truncated, a group code out of place, a
/// number that is none, NaN, a coordinate of 1e15 or more): one line in zevCellLib_lastError(),
/// with the line (or, in a binary file, the byte offset) and the group code.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/native/ZvTypes.h"

/// What a reading took from the file and what it left out.
struct ZVDxfBlockReport {
    std::string cellName;      ///< "" for a block that is not a cell of its own (anonymous)
    std::string blockName;     ///< as the file names it (UTF-8)
    bool renamed = false;      ///< the cell name differs: the block's name is not one a cell can have
    bool empty = false;        ///< nothing of it could be drawn, so no cell was made
    std::vector<std::pair<std::string, std::size_t>> taken;    ///< entity type, count; by type name
    std::vector<std::pair<std::string, std::size_t>> skipped;  ///< the same, of what was left out
};

/// What a reading of a whole file found: its version and units, and a report per block.
struct ZVDxfReport {
    std::string version;       ///< $ACADVER, e.g. "AC1032"
    std::string units;         ///< e.g. "millimetres", or "none" when the drawing has no units
    double metresPerUnit = 1;  ///< the scale applied (1 for a drawing without units)
    std::vector<ZVDxfBlockReport> blocks;  ///< in the file's order; the model space last
};

/// True when the bytes are a DXF file: a binary one by its sentinel, an ASCII one by its first
/// group (0 SECTION, after any 999 comment).
bool zevDxf_isDxf(const char* data, std::size_t size);

/// Reads DXF bytes into a new file (owned by the caller, zevFile_destroy) named `name`; report
/// may be null. On failure *out = nullptr, the status is ZV_ERROR_BADFILE and
/// zevCellLib_lastError() says why in one line.
StatusInt zevDxf_parse(ZVFileP* out, const char* data, std::size_t size, const std::string& name,
                       ZVDxfReport* report);
/// Reads a DXF file (a regular file of at most 256 MiB) as zevCellLib_read reads a library.
StatusInt zevDxf_read(ZVFileP* out, const char* utf8Path, ZVDxfReport* report);
