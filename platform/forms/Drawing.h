#pragma once

#include <cstdint>

namespace System::Drawing {

struct Point {
    int X = 0;
    int Y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct SizeF {
    float Width = 0;
    float Height = 0;
    friend bool operator==(const SizeF&, const SizeF&) = default;
};

struct Rectangle {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    int Left() const { return X; }
    int Top() const { return Y; }
    int Right() const { return X + Width; }
    int Bottom() const { return Y + Height; }
    Point Location() const { return {X, Y}; }
    Drawing::Size Size() const { return {Width, Height}; }
    bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    ///@{
    bool Contains(Point p) const { return p.X >= X && p.X < Right() && p.Y >= Y && p.Y < Bottom(); }
    bool Contains(int x, int y) const { return Contains(Point{x, y}); }
    ///@}
    bool Contains(const Rectangle& r) const {
        return !r.IsEmpty() && r.X >= X && r.Y >= Y && r.Right() <= Right() && r.Bottom() <= Bottom();
    }
    bool IntersectsWith(const Rectangle& r) const { return !Intersect(*this, r).IsEmpty(); }
    /// The common part; empty (all zero) when there is none.
    static Rectangle Intersect(const Rectangle& a, const Rectangle& b) {
        const int left = a.X > b.X ? a.X : b.X;
        const int top = a.Y > b.Y ? a.Y : b.Y;
        const int right = a.Right() < b.Right() ? a.Right() : b.Right();
        const int bottom = a.Bottom() < b.Bottom() ? a.Bottom() : b.Bottom();
        if (right <= left || bottom <= top) return {};
        return {left, top, right - left, bottom - top};
    }
    /// The smallest rectangle holding both; an empty one adds nothing.
    static Rectangle Union(const Rectangle& a, const Rectangle& b) {
        ///@{
        if (a.IsEmpty()) return b;
        if (b.IsEmpty()) return a;
        ///@}
        const int left = a.X < b.X ? a.X : b.X;
        const int top = a.Y < b.Y ? a.Y : b.Y;
        const int right = a.Right() > b.Right() ? a.Right() : b.Right();
        const int bottom = a.Bottom() > b.Bottom() ? a.Bottom() : b.Bottom();
        return {left, top, right - left, bottom - top};
    }
    friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

/// A straight (not premultiplied) colour.
struct Color {
    uint8_t A = 0;
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;

    static Color FromArgb(int r, int g, int b) { return FromArgb(255, r, g, b); }
    static Color FromArgb(int a, int r, int g, int b) {
        return Color{Clamp(a), Clamp(r), Clamp(g), Clamp(b)};
    }
    static Color White() { return FromArgb(255, 255, 255); }
    static Color Black() { return FromArgb(0, 0, 0); }
    static Color Magenta() { return FromArgb(255, 0, 255); }
    /// All channels zero, so it equals what GetPixel reads from a cleared pixel.
    static Color Transparent() { return Color{0, 0, 0, 0}; }
    /// The light grey of window and dialog backgrounds.
    static Color Control() { return FromArgb(240, 240, 240); }
    static Color ControlDark() { return FromArgb(160, 160, 160); }
    static Color ControlDarkDark() { return FromArgb(105, 105, 105); }
    static Color ControlText() { return Black(); }
    static Color GrayText() { return FromArgb(109, 109, 109); }
    static Color Window() { return White(); }

    friend bool operator==(const Color&, const Color&) = default;

private:
    static uint8_t Clamp(int v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }
};

}  // namespace System::Drawing
