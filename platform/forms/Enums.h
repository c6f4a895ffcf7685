#pragma once

#include <string>

namespace System::Windows::Forms {

// Consecutive numbers, not flags: Top and Bottom combined as bits would be 3, which is Left.
enum class DockStyle { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4, Fill = 5 };

// Each side has its own bit, so the numbers differ from DockStyle: Left is 4 here and 3 there.
// Casting between the two changes the meaning.
enum class AnchorStyles : int { None = 0, Top = 1, Bottom = 2, Left = 4, Right = 8 };

constexpr AnchorStyles operator|(AnchorStyles a, AnchorStyles b) {
    return static_cast<AnchorStyles>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr AnchorStyles operator&(AnchorStyles a, AnchorStyles b) {
    return static_cast<AnchorStyles>(static_cast<int>(a) & static_cast<int>(b));
}
// Asks for all bits of flag, so Top | Left needs both. Testing for None is true for every value,
// unlike the mouse button overload.
constexpr bool HasFlag(AnchorStyles value, AnchorStyles flag) { return (value & flag) == flag; }

enum class BorderStyle { None = 0, FixedSingle = 1, Fixed3D = 2 };

enum class ControlStyles : int {
    ContainerControl = 0x1,
    UserPaint = 0x2,
    Opaque = 0x4,
    ResizeRedraw = 0x10,
    FixedWidth = 0x20,
    FixedHeight = 0x40,
    StandardClick = 0x100,
    Selectable = 0x200,
    UserMouse = 0x400,
    SupportsTransparentBackColor = 0x800,
    StandardDoubleClick = 0x1000,
    AllPaintingInWmPaint = 0x2000,
    CacheText = 0x4000,
    EnableNotifyMessage = 0x8000,
    DoubleBuffer = 0x10000,
    OptimizedDoubleBuffer = 0x20000,
    UseTextForAccessibility = 0x40000,
};

constexpr ControlStyles operator|(ControlStyles a, ControlStyles b) {
    return static_cast<ControlStyles>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr ControlStyles operator&(ControlStyles a, ControlStyles b) {
    return static_cast<ControlStyles>(static_cast<int>(a) & static_cast<int>(b));
}

enum class Orientation { Horizontal = 0, Vertical = 1 };

enum class CloseReason {
    None = 0,
    WindowsShutDown = 1,
    MdiFormClosing = 2,
    UserClosing = 3,
    TaskManagerClosing = 4,
    FormOwnerClosing = 5,
    ApplicationExitCall = 6,
};

// ImageAndText is the sum of Text and Image, but without operators here a bit test needs casts to
// int.
enum class ToolStripItemDisplayStyle { None = 0, Text = 1, Image = 2, ImageAndText = 3 };

enum class AutoScaleMode { None = 0, Font = 1, Dpi = 2, Inherit = 3 };

/// Mouse buttons, as flags: an event names one button, a move the buttons held.
enum class MouseButtons : int { None = 0, Left = 0x100000, Right = 0x200000, Middle = 0x400000 };

constexpr MouseButtons operator|(MouseButtons a, MouseButtons b) {
    return static_cast<MouseButtons>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr MouseButtons operator&(MouseButtons a, MouseButtons b) {
    return static_cast<MouseButtons>(static_cast<int>(a) & static_cast<int>(b));
}
// Serves to remove buttons, as in held & ~Left. The result also has bits set that name no button,
// so it is meant to be masked with &.
constexpr MouseButtons operator~(MouseButtons a) { return static_cast<MouseButtons>(~static_cast<int>(a)); }
constexpr bool HasFlag(MouseButtons value, MouseButtons flag) {
    // Without the first test, asking for None would succeed for any value, because masking with
    // zero gives zero.
    return flag != MouseButtons::None && (value & flag) == flag;
}

/// How a combo box takes input: DropDown has an editable text and a list opened by its arrow,
/// DropDownList only a list, opened by a click anywhere on it.
enum class ComboBoxStyle { DropDown = 1, DropDownList = 2 };

///@{
/// Names as the toolkit prints them ("Fill", "None").
std::string ToString(DockStyle dock);
std::string ToString(AnchorStyles anchor);
std::string ToString(MouseButtons buttons);
///@}

}  // namespace System::Windows::Forms
