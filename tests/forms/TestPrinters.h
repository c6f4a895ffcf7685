/*
 * Prints drawing values for GoogleTest, which finds PrintTo by argument-dependent lookup, so each
 * overload must stay in the namespace of its type.
 */
#pragma once

#include <ostream>

#include "platform/forms/Drawing.h"

// Readable values in test failure messages.
namespace System::Drawing {
inline void PrintTo(const Rectangle& r, std::ostream* os) {
    *os << "(" << r.X << "," << r.Y << "," << r.Width << "," << r.Height << ")";
}
inline void PrintTo(const Size& s, std::ostream* os) { *os << s.Width << "x" << s.Height; }
// The int casts make the channels print as numbers; a byte-sized channel would stream as a
// character.
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "argb(" << int(c.A) << "," << int(c.R) << "," << int(c.G) << "," << int(c.B) << ")";
}
}  // namespace System::Drawing
