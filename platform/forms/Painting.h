#pragma once

#include <cairo.h>

#include "platform/forms/Drawing.h"

// Small drawing helpers shared by the controls' PaintSelf implementations.
namespace System::Windows::Forms::Painting {

inline void SetColor(cairo_t* cr, System::Drawing::Color c) {
    cairo_set_source_rgba(cr, c.R / 255.0, c.G / 255.0, c.B / 255.0, c.A / 255.0);
}

inline void FillRect(cairo_t* cr, System::Drawing::Rectangle r, System::Drawing::Color c) {
    if (r.Width <= 0 || r.Height <= 0) return;
    SetColor(cr, c);
    cairo_rectangle(cr, r.X, r.Y, r.Width, r.Height);
    cairo_fill(cr);
}

// A one-pixel outline lying exactly on the rectangle's outer pixels.
inline void FrameRect(cairo_t* cr, System::Drawing::Rectangle r, System::Drawing::Color c) {
    if (r.Width <= 0 || r.Height <= 0) return;
    FillRect(cr, {r.X, r.Y, r.Width, 1}, c);
    FillRect(cr, {r.X, r.Bottom() - 1, r.Width, 1}, c);
    FillRect(cr, {r.X, r.Y, 1, r.Height}, c);
    FillRect(cr, {r.Right() - 1, r.Y, 1, r.Height}, c);
}

// Top and left edges in one colour, bottom and right in another.
inline void Bevel(cairo_t* cr, System::Drawing::Rectangle r, System::Drawing::Color topLeft,
                  System::Drawing::Color bottomRight) {
    if (r.Width <= 0 || r.Height <= 0) return;
    FillRect(cr, {r.X, r.Bottom() - 1, r.Width, 1}, bottomRight);
    FillRect(cr, {r.Right() - 1, r.Y, 1, r.Height}, bottomRight);
    FillRect(cr, {r.X, r.Y, r.Width, 1}, topLeft);
    FillRect(cr, {r.X, r.Y, 1, r.Height}, topLeft);
}

inline System::Drawing::Rectangle Inflate(System::Drawing::Rectangle r, int by) {
    return {r.X - by, r.Y - by, r.Width + 2 * by, r.Height + 2 * by};
}

// A filled triangle pointing down (or up) centred in the rectangle.
inline void Arrow(cairo_t* cr, System::Drawing::Rectangle r, System::Drawing::Color c, bool up) {
    double cx = r.X + r.Width / 2.0;
    double cy = r.Y + r.Height / 2.0;
    double half = r.Width < r.Height ? r.Width / 4.0 : r.Height / 4.0;
    if (half < 2) half = 2;
    SetColor(cr, c);
    if (up) {
        cairo_move_to(cr, cx - half, cy + half / 2);
        cairo_line_to(cr, cx + half, cy + half / 2);
        cairo_line_to(cr, cx, cy - half / 2);
    } else {
        cairo_move_to(cr, cx - half, cy - half / 2);
        cairo_line_to(cr, cx + half, cy - half / 2);
        cairo_line_to(cr, cx, cy + half / 2);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

}  // namespace System::Windows::Forms::Painting
