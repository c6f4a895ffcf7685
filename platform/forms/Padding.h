#pragma once

namespace System::Windows::Forms {

/// Space on each of the four sides, in pixels.
struct Padding {
    /// The space on each side, in pixels (0 by default).
    ///@{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    ///@}

    ///@{
    /// No space, the same on every side, or each side's own.
    Padding() = default;
    // Explicit, so a bare int is not silently converted to a Padding.
    explicit Padding(int all) : Left(all), Top(all), Right(all), Bottom(all) {}
    Padding(int left, int top, int right, int bottom) : Left(left), Top(top), Right(right), Bottom(bottom) {}
    ///@}
    /// The same space on every side.
    static Padding All(int all) { return Padding(all); }

    /// Left plus Right, and Top plus Bottom.
    ///@{
    int Horizontal() const { return Left + Right; }
    int Vertical() const { return Top + Bottom; }
    ///@}
    /// Equal when every side is.
    friend bool operator==(const Padding&, const Padding&) = default;
};

}  // namespace System::Windows::Forms
