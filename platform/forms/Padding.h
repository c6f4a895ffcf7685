#pragma once

namespace System::Windows::Forms {

struct Padding {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    ///@{
    Padding() = default;
    explicit Padding(int all) : Left(all), Top(all), Right(all), Bottom(all) {}
    Padding(int left, int top, int right, int bottom) : Left(left), Top(top), Right(right), Bottom(bottom) {}
    ///@}
    static Padding All(int all) { return Padding(all); }

    int Horizontal() const { return Left + Right; }
    int Vertical() const { return Top + Bottom; }
    friend bool operator==(const Padding&, const Padding&) = default;
};

}  // namespace System::Windows::Forms
