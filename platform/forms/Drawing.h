#pragma once

#include <cstdint>

namespace System::Drawing {

/// A point in pixels; y grows downwards.
struct Point {
    /// The coordinates in pixels, (0, 0) by default.
    ///@{
    int X = 0;
    int Y = 0;
    ///@}
    /// Equal when both coordinates are.
    friend bool operator==(const Point&, const Point&) = default;
};

/// A width and a height in pixels.
struct Size {
    /// In pixels, 0 by default; a negative size counts as empty where sizes are used.
    ///@{
    int Width = 0;
    int Height = 0;
    ///@}
    /// Equal when both measures are.
    friend bool operator==(const Size&, const Size&) = default;
};

/// A width and a height in fractional units (design-time scaling dimensions).
struct SizeF {
    /// 0 by default.
    ///@{
    float Width = 0;
    float Height = 0;
    ///@}
    /// Equal when both measures are.
    friend bool operator==(const SizeF&, const SizeF&) = default;
};

/// A rectangle of pixels: X and Y its top-left corner, Right and Bottom just past its last column
/// and row. It is empty when its width or height is 0 or less.
struct Rectangle {
    /// The top-left corner and the size, in pixels (all 0 by default).
    ///@{
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    ///@}

    /// Its edges (Right and Bottom just past it), its top-left corner and its size.
    ///@{
    int Left() const { return X; }
    int Top() const { return Y; }
    // One past the last column: X 10 and Width 5 give 15, while the last pixel inside is 14.
    int Right() const { return X + Width; }
    int Bottom() const { return Y + Height; }
    Point Location() const { return {X, Y}; }
    // The type is qualified because this method's name hides it inside the struct.
    Drawing::Size Size() const { return {Width, Height}; }
    ///@}
    /// True when it holds no pixel: width or height 0 or less.
    bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    ///@{
    /// A point inside it: right and bottom edges excluded.
    bool Contains(Point p) const { return p.X >= X && p.X < Right() && p.Y >= Y && p.Y < Bottom(); }
    bool Contains(int x, int y) const { return Contains(Point{x, y}); }
    ///@}
    /// Whether a non-empty rectangle lies wholly inside (an empty one is never contained).
    bool Contains(const Rectangle& r) const {
        return !r.IsEmpty() && r.X >= X && r.Y >= Y && r.Right() <= Right() && r.Bottom() <= Bottom();
    }
    /// Whether the two share at least one pixel.
    bool IntersectsWith(const Rectangle& r) const { return !Intersect(*this, r).IsEmpty(); }
    /// The common part; empty (all zero) when there is none.
    static Rectangle Intersect(const Rectangle& a, const Rectangle& b) {
        const int left = a.X > b.X ? a.X : b.X;
        const int top = a.Y > b.Y ? a.Y : b.Y;
        const int right = a.Right() < b.Right() ? a.Right() : b.Right();
        const int bottom = a.Bottom() < b.Bottom() ? a.Bottom() : b.Bottom();
        // Rectangles that only share an edge, one ending at 10 and the other starting there, have
        // nothing in common. Returning here also keeps negative sizes out of the result.
        if (right <= left || bottom <= top) return {};
        return {left, top, right - left, bottom - top};
    }
    /// The smallest rectangle holding both; an empty one adds nothing.
    static Rectangle Union(const Rectangle& a, const Rectangle& b) {
        // Without these checks a default rectangle joined with (50,50,10,10) would stretch to
        // (0,0,60,60). They also let a loop gather bounds starting from a default rectangle.
        if (a.IsEmpty()) return b;
        if (b.IsEmpty()) return a;
        const int left = a.X < b.X ? a.X : b.X;
        const int top = a.Y < b.Y ? a.Y : b.Y;
        const int right = a.Right() > b.Right() ? a.Right() : b.Right();
        const int bottom = a.Bottom() > b.Bottom() ? a.Bottom() : b.Bottom();
        return {left, top, right - left, bottom - top};
    }
    /// Equal when corner and size are.
    friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

/// A straight (not premultiplied) colour.
struct Color {
    /// Opacity (0 transparent, 255 opaque) and the red, green and blue channels, 0 to 255.
    ///@{
    uint8_t A = 0;
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    ///@}

    /// A colour from its channels, each kept within 0..255; without alpha it is opaque.
    ///@{
    static Color FromArgb(int r, int g, int b) { return FromArgb(255, r, g, b); }
    static Color FromArgb(int a, int r, int g, int b) {
        // Channels are limited rather than wrapped: 300 becomes 255, where a plain cast would give
        // 44, and -5 becomes 0.
        return Color{Clamp(a), Clamp(r), Clamp(g), Clamp(b)};
    ///@}
    }
    /// Opaque white, black and magenta (magenta marks the transparent pixels of tool-strip images).
    ///@{
    static Color White() { return FromArgb(255, 255, 255); }
    static Color Black() { return FromArgb(0, 0, 0); }
    static Color Magenta() { return FromArgb(255, 0, 255); }
    ///@}
    /// All channels zero, so it equals what GetPixel reads from a cleared pixel.
    static Color Transparent() { return Color{0, 0, 0, 0}; }
    /// The light grey of window and dialog backgrounds.
    static Color Control() { return FromArgb(240, 240, 240); }
    /// The system palette: shadows and borders (ControlDark, ControlDarkDark), text (ControlText),
    /// disabled text (GrayText), the background of text fields (Window).
    ///@{
    static Color ControlDark() { return FromArgb(160, 160, 160); }
    static Color ControlDarkDark() { return FromArgb(105, 105, 105); }
    static Color ControlText() { return Black(); }
    static Color GrayText() { return FromArgb(109, 109, 109); }
    static Color Window() { return White(); }
    ///@}

    /// Equal when all four channels are.
    friend bool operator==(const Color&, const Color&) = default;

private:
    static uint8_t Clamp(int v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }
};

}  // namespace System::Drawing
