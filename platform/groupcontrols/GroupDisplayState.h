#pragma once

namespace Corvane::UI::Controls::WinForms {

/// A new group panel is Expanded (value 0).
enum class GroupDisplayState { Expanded = 0, Collapsed = 1 };

}  // namespace Corvane::UI::Controls::WinForms
