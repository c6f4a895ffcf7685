#pragma once

/// @file
/// Cell library files: a line-based UTF-8 text format (full description in
/// docs/cell-library-format.md).
///
///   celllib 1                       first statement: format name and version
///   # comment                       '#' starts a comment anywhere; blank lines are ignored
///   cell NAME [ox oy oz]            opens a cell (inside a cell: a nested cell)
///   color RRGGBB | color default    colour of the following elements of the current cell
///   line x1 y1 z1 x2 y2 z2
///   linestring N x y z ...          N >= 2 points, open
///   shape N x y z ...               N >= 3 points; a closed face
///   outline N x y z ...             N >= 3 points; closed, but not a face
///   arc cx cy cz r start sweep [nx ny nz]                   normal defaults to +z
///   circle cx cy cz r [nx ny nz] [fill]                     full circle; fill makes it a disc face
///   ellipse cx cy cz ux uy uz vx vy vz start sweep [fill]   general arc by its two axis vectors
///   text x y z height rotation [nx ny nz] ALIGN "STRING"     ALIGN like left-baseline, center-middle;
///                                   in the string \" \\ and \n; '#' inside quotes is no comment
///   endcell                         closes the innermost open cell
///
/// Tokens are separated by blanks; a statement ends with its line, except that the coordinates of
/// linestring, shape and outline may go on over the following lines. Angles are in degrees; start
/// angles are taken modulo 360, sweeps are non-zero and within -360..360.
///
/// Limits (a text beyond them is rejected): 64 MiB, 100000 points an element, 1000000 elements,
/// 10000 cells, 32 levels of nesting, cell names 1..128 bytes of UTF-8 without blanks, '#' or
/// control characters, numbers in plain decimal or exponent form with magnitude below 1e15 (no
/// inf, nan or hexadecimal). Top-level cell names are unique within a library and case-sensitive.

#include <cstddef>
#include <string>

#include "platform/host/native/ZvTypes.h"

/// A DXF file given to zevCellLib_read (and so to zevCell_attachLibraryEx) is read as the library
/// of its blocks (ZvDxf.h), chosen by its content.
///
/// Parses library text; on success *out is a new file (owned by the caller, zevFile_destroy)
/// named `name`. On failure *out = nullptr, the status is non-zero and zevCellLib_lastError()
/// says why, with the line number.
StatusInt zevCellLib_parse(ZVFileP* out, const char* data, std::size_t size, const std::string& name);
/// Reads and parses a library file. Only a regular file of at most 64 MiB is read (a pipe or a
/// device at the path is refused without blocking): ZV_ERROR_NOTFOUND when nothing is there,
/// ZV_ERROR_BADFILE when it cannot be read or parsed, the reason in zevCellLib_lastError().
StatusInt zevCellLib_read(ZVFileP* out, const char* utf8Path);
/// The text of a library holding the file's cells; reading it back gives the same cells (angles,
/// written in degrees, to within rounding). Fails for a cell the format cannot hold (a nested
/// cell with an invalid name, a non-finite coordinate).
StatusInt zevCellLib_format(std::string* text, ZVFileP file);
/// Writes the library through the atomic writer that every user file goes through
/// (System::IO::AtomicFileWriter): concurrent writers never tear it, a symbolic link keeps leading
/// to it, its permissions are kept, and a failed write leaves any earlier file as it was, with
/// ZV_ERROR_IO and the file and the cause in zevCellLib_lastError().
StatusInt zevCellLib_write(const char* utf8Path, ZVFileP file);
/// Reason for the last failure of a cell-library call on this thread ("" after a success).
std::string zevCellLib_lastError();
