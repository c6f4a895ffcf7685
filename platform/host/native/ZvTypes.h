#pragma once

/// @file
/// Value types and status codes of the host's native C interface.

#include <cstdint>

using StatusInt = int;     ///< 0 = success, anything else = failure
using ZVWChar = char16_t;  ///< the host's wide strings are null-terminated UTF-16

/// Success.
constexpr StatusInt ZV_SUCCESS = 0;
constexpr StatusInt ZV_ERROR = 1000;           ///< generic failure
constexpr StatusInt ZV_ERROR_BADARG = 1001;    ///< a null or out-of-range argument
constexpr StatusInt ZV_ERROR_NOTFOUND = 1002;  ///< file, variable, library or cell not found
constexpr StatusInt ZV_ERROR_BADFILE = 1003;   ///< a file that could not be read or parsed
constexpr StatusInt ZV_ERROR_IO = 1004;        ///< a file that could not be written
constexpr StatusInt ZV_ERROR_INVALID = 1005;   ///< a descriptor that is not a live chain
constexpr StatusInt ZV_ERROR_INTERRUPTED = 1006;  ///< stopped on request before it was done

/// A point or vector of the native interface.
struct DPoint3d {
    /// The coordinates in model units.
    ///@{
    double x, y, z;
    ///@}
};

/// form3d[row][column]; a matrix rotates column vectors: v' = M v.
struct RotMatrix {
    /// The entries, form3d[row][column].
    double form3d[3][3];
};

/// Affine transform: the first three columns are the linear part, the fourth the translation.
struct Transform {
    /// The entries, form3d[row][column]; column 3 holds the translation.
    double form3d[3][4];
};

/// Window rectangle in pixels; right and bottom are inclusive.
struct CvsRect {
    /// The edges in pixels, right and bottom inclusive.
    ///@{
    int left, top, right, bottom;
    ///@}
};

struct ZVElementDescr;
struct ZVWindow;
struct ZVModelRef;
/// A model as the native interface hands it out (see ZvModel.h).
using ZVModelRefP = ZVModelRef*;
struct ZVFile;
/// A design file or cell library as the native interface hands it out (see ZvModel.h).
using ZVFileP = ZVFile*;
