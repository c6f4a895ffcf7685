#pragma once

#include <cairo.h>

#include <memory>

#include "platform/forms/Bitmap.h"
#include "platform/forms/Drawing.h"

// Small drawing helpers shared by the controls' PaintSelf implementations.
namespace System::Windows::Forms::Painting {

// The colours of the light theme every control paints with, in one place so the controls agree.
namespace Theme {
inline System::Drawing::Color FieldBorder() { return System::Drawing::Color::FromArgb(122, 122, 122); }
inline System::Drawing::Color DisabledBorder() { return System::Drawing::Color::FromArgb(191, 191, 191); }
inline System::Drawing::Color BoxBorder() { return System::Drawing::Color::FromArgb(51, 51, 51); }
inline System::Drawing::Color Glyph() { return System::Drawing::Color::FromArgb(28, 28, 28); }
inline System::Drawing::Color Separator() { return System::Drawing::Color::FromArgb(218, 218, 218); }
inline System::Drawing::Color TitleBar() { return System::Drawing::Color::FromArgb(225, 230, 238); }
inline System::Drawing::Color TitleBarHighlight() { return System::Drawing::Color::FromArgb(240, 243, 248); }
inline System::Drawing::Color TitleBarLine() { return System::Drawing::Color::FromArgb(186, 195, 210); }
inline System::Drawing::Color TitleText() { return System::Drawing::Color::FromArgb(30, 40, 60); }
inline System::Drawing::Color SplitterBar() { return System::Drawing::Color::FromArgb(215, 215, 215); }
inline System::Drawing::Color SplitterGrip() { return System::Drawing::Color::FromArgb(150, 150, 150); }
inline System::Drawing::Color SplitterBarHot() { return System::Drawing::Color::FromArgb(190, 200, 215); }
/// Selected text and the chosen row of a list.
inline System::Drawing::Color Highlight() { return System::Drawing::Color::FromArgb(0, 120, 215); }
inline System::Drawing::Color HighlightText() { return System::Drawing::Color::White(); }
/// What the pointer is over, and what is pressed.
inline System::Drawing::Color HotFill() { return System::Drawing::Color::FromArgb(229, 243, 255); }
inline System::Drawing::Color HotBorder() { return System::Drawing::Color::FromArgb(0, 120, 215); }
inline System::Drawing::Color PressedFill() { return System::Drawing::Color::FromArgb(204, 228, 247); }
inline System::Drawing::Color PressedBorder() { return System::Drawing::Color::FromArgb(0, 84, 153); }
/// The outline of a focused text field.
inline System::Drawing::Color FocusFrame() { return System::Drawing::Color::FromArgb(0, 102, 204); }
inline System::Drawing::Color FocusDots() { return System::Drawing::Color::FromArgb(60, 60, 60); }
inline System::Drawing::Color TipBack() { return System::Drawing::Color::FromArgb(255, 250, 225); }
inline System::Drawing::Color TipBorder() { return System::Drawing::Color::FromArgb(118, 118, 118); }
inline System::Drawing::Color ErrorText() { return System::Drawing::Color::FromArgb(180, 0, 0); }
}  // namespace Theme

inline void SetColor(cairo_t* cr, System::Drawing::Color c) {
    cairo_set_source_rgba(cr, c.R / 255.0, c.G / 255.0, c.B / 255.0, c.A / 255.0);
}

inline void FillRect(cairo_t* cr, System::Drawing::Rectangle r, System::Drawing::Color c) {
    if (r.Width <= 0 || r.Height <= 0) return;
    SetColor(cr, c);
    cairo_rectangle(cr, r.X, r.Y, r.Width, r.Height);
    cairo_fill(cr);
}

/// A one-pixel outline lying exactly on the rectangle's outer pixels.
inline void FrameRect(cairo_t* cr, System::Drawing::Rectangle r, System::Drawing::Color c) {
    if (r.Width <= 0 || r.Height <= 0) return;
    FillRect(cr, {r.X, r.Y, r.Width, 1}, c);
    FillRect(cr, {r.X, r.Bottom() - 1, r.Width, 1}, c);
    FillRect(cr, {r.X, r.Y, 1, r.Height}, c);
    FillRect(cr, {r.Right() - 1, r.Y, 1, r.Height}, c);
}

/// Top and left edges in one colour, bottom and right in another.
inline void Bevel(cairo_t* cr, System::Drawing::Rectangle r, System::Drawing::Color topLeft,
                  System::Drawing::Color bottomRight) {
    if (r.Width <= 0 || r.Height <= 0) return;
    FillRect(cr, {r.X, r.Bottom() - 1, r.Width, 1}, bottomRight);
    FillRect(cr, {r.Right() - 1, r.Y, 1, r.Height}, bottomRight);
    FillRect(cr, {r.X, r.Y, r.Width, 1}, topLeft);
    FillRect(cr, {r.X, r.Y, 1, r.Height}, topLeft);
}

/// The dotted outline of the control that has the focus: every other pixel of the rectangle's
/// outer pixels.
void FocusRectangle(cairo_t* cr, System::Drawing::Rectangle r);

/// Whether any of the rectangle lies in the area being painted (the clip), so that painting
/// what lies wholly outside it can be left out.
bool IsInClip(cairo_t* cr, System::Drawing::Rectangle r);

inline System::Drawing::Rectangle Inflate(System::Drawing::Rectangle r, int by) {
    return {r.X - by, r.Y - by, r.Width + 2 * by, r.Height + 2 * by};
}

/// A filled triangle pointing down (or up) centred in the rectangle, built from whole pixel rows
/// so that its edges stay crisp: about two fifths as wide as the rectangle's shorter side, at
/// least 5 pixels across. Its point is on the middle column (left of the middle for even widths).
void Arrow(cairo_t* cr, System::Drawing::Rectangle r, System::Drawing::Color c, bool up);

/// A check mark filling most of the square.
void CheckMark(cairo_t* cr, System::Drawing::Rectangle box, System::Drawing::Color c);

/// The largest size of the image's proportions that fits the box, or the image's own size when
/// it fits already; never below one pixel on a side.
System::Drawing::Size FitWithin(System::Drawing::Size image, System::Drawing::Size box);

/// A copy of the image ready to draw at the given size: pixels of exactly the key colour cleared
/// first (a key with zero alpha keys nothing), then scaled by averaging the covered pixels, so
/// no trace of the key colour bleeds into the edges; greyed and faded when disabled. The image
/// itself is left as it was.
std::shared_ptr<System::Drawing::Bitmap> PrepareImage(const System::Drawing::Bitmap& image,
                                                      System::Drawing::Color key, System::Drawing::Size size,
                                                      bool disabled = false);

/// The field of a drop-down box: white box, outline, and the drop arrow at the right in a
/// buttonWidth-pixel strip; returns where its text goes.
/// The drop arrow's strip looks hot (pointer over it) or pressed (the list is open).
enum class ButtonLook { Normal, Hot, Pressed };
System::Drawing::Rectangle DropDownField(cairo_t* cr, System::Drawing::Size size, int buttonWidth, bool enabled,
                                         System::Drawing::Color back, ButtonLook look = ButtonLook::Normal);

}  // namespace System::Windows::Forms::Painting
