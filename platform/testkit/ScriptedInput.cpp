#include "platform/testkit/ScriptedInput.h"

#include <cstdint>
#include <limits>

#include "platform/forms/PopupListBox.h"
#include "platform/forms/ToolStrip.h"
#include "platform/system/Utf8.h"
#include "platform/system/Exception.h"

namespace Corvane::Testing {

namespace Forms = System::Windows::Forms;
using System::Drawing::Rectangle;

namespace {

bool FitsInt(std::int64_t value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

std::string NameOf(const Forms::Control& control) {
    const std::string type = control.GetTypeFullName();
    return control.GetName().empty() ? "a " + type : "'" + control.GetName() + "' (" + type + ")";
}

// The key a character is typed with, and whether Shift goes with it; None for characters typed
// as text only.
Forms::Keys KeyFor(char32_t c, bool& shift) {
    // Set first, so the caller gets a definite value for unshifted and unknown characters too.
    shift = false;
    // Relies on the letter keys being consecutive: 'c' is 2 past 'a' and gives Keys::A + 2. A
    // capital gives the same key, with Shift reported apart.
    if (c >= U'a' && c <= U'z') return static_cast<Forms::Keys>(static_cast<int>(Forms::Keys::A) + static_cast<int>(c - U'a'));
    if (c >= U'A' && c <= U'Z') {
        shift = true;
        return static_cast<Forms::Keys>(static_cast<int>(Forms::Keys::A) + static_cast<int>(c - U'A'));
    }
    if (c >= U'0' && c <= U'9') return static_cast<Forms::Keys>(static_cast<int>(Forms::Keys::D0) + static_cast<int>(c - U'0'));
    switch (c) {
        case U' ': return Forms::Keys::Space;
        case U'.': return Forms::Keys::OemPeriod;
        case U',': return Forms::Keys::Oemcomma;
        case U'-': return Forms::Keys::OemMinus;
        default: return Forms::Keys::None;
    }
}

// The key of each modifier flag, in the order they go down.
constexpr struct {
    // The bit as combined in key data, while the key beside it is the code sent when the modifier
    // itself goes down or up.
    Forms::Keys flag;
    Forms::Keys key;
} kModifierKeys[] = {{Forms::Keys::Control, Forms::Keys::ControlKey},
                     {Forms::Keys::Shift, Forms::Keys::ShiftKey},
                     {Forms::Keys::Alt, Forms::Keys::Menu}};

}  // namespace

// The life token is kept beside the plain pointer so that later steps can tell whether the form
// still exists without touching it.
ScriptedInput::ScriptedInput(Forms::Form& window) : m_window(&window), m_life(window.GetLifeToken()) {}

Forms::Form& ScriptedInput::Window() const {
    // Must come before any use of m_window, which dangles once the form is destroyed.
    if (!m_life->alive) throw System::InvalidOperationException("The window the script plays on is gone.");
    if (m_window->IsDisposed() || !m_window->GetVisible())
        throw System::InvalidOperationException("The window the script plays on is not shown: it takes no input.");
    return *m_window;
}

// --- where things are ----------------------------------------------------------------------------

void ScriptedInput::Require(const Forms::Control& control, Point offset) const {
    Forms::Form& window = Window();
    if (control.IsDisposed() || control.FindForm() != &window)
        throw System::InvalidOperationException(NameOf(control) + " is not in the window.");
    if (!control.IsVisibleInTree()) throw System::InvalidOperationException(NameOf(control) + " is not shown.");
    if (!Rectangle{0, 0, control.GetWidth(), control.GetHeight()}.Contains(offset))
        throw System::InvalidOperationException("The point " + std::to_string(offset.X) + "," +
                                                std::to_string(offset.Y) + " lies outside " + NameOf(control) + ".");
    // Each parent shows only what lies in its client area. The point is summed in a wide type: a
    // control placed far out would take it past what an int holds, and it is refused rather
    // than wrapped round.
    const Forms::Control* at = &control;
    std::int64_t x = offset.X, y = offset.Y;
    const auto requireInRange = [&] {
        if (FitsInt(x) && FitsInt(y)) return;
        throw System::ArgumentOutOfRangeException("offset", "The point " + std::to_string(x) + "," +
                                                                std::to_string(y) + " of " + NameOf(control) +
                                                                " lies outside the range of window coordinates.");
    };
    for (const Forms::Control* parent = control.GetParent(); parent; at = parent, parent = parent->GetParent()) {
        const int b = parent->GetBorderWidth();
        x += std::int64_t{at->GetLeft()} + b;
        y += std::int64_t{at->GetTop()} + b;
        requireInRange();
        const Rectangle view = parent->GetViewRectangle();
        if (!Rectangle{b + view.X, b + view.Y, view.Width, view.Height}.Contains(Point{static_cast<int>(x), static_cast<int>(y)}))
            throw System::InvalidOperationException(NameOf(control) + " is hidden there by " + NameOf(*parent) + ".");
    }
}

ScriptedInput::Point ScriptedInput::PointOf(const Forms::Control& control) const {
    // Halves are rounded down: a control of 75 by 21 is aimed at 37,10.
    return PointOf(control, {control.GetWidth() / 2, control.GetHeight() / 2});
}

ScriptedInput::Point ScriptedInput::PointOf(const Forms::Control& control, Point offset) const {
    Require(control, offset);
    // Offsets include the border but PointToWindow counts from the client area, so with a border
    // of 1 the corner 0,0 is passed as -1,-1.
    const int b = control.GetBorderWidth();
    return control.PointToWindow({offset.X - b, offset.Y - b});
}

ScriptedInput::Point ScriptedInput::PointOf(const Forms::ToolStripItem& item) const {
    const Forms::ToolStrip* strip = item.GetOwner();
    if (!strip) throw System::InvalidOperationException("The item '" + item.GetName() + "' is on no tool strip.");
    if (!item.GetVisible()) throw System::InvalidOperationException("The item '" + item.GetName() + "' is not shown.");
    const Rectangle r = item.GetBounds();
    // An item is not a control, so its centre is checked as a point of the strip: an item on a
    // hidden or covered strip is refused as well.
    return PointOf(*strip, {r.X + r.Width / 2, r.Y + r.Height / 2});
}

std::shared_ptr<Forms::PopupListBox> ScriptedInput::OpenList() const {
    // The cast gives null both when there is no popup and when the popup is of another kind, so
    // both end in the same exception.
    auto list = std::dynamic_pointer_cast<Forms::PopupListBox>(Window().GetPopup());
    if (!list) throw System::InvalidOperationException("No drop-down list is open in the window.");
    return list;
}

ScriptedInput::Point ScriptedInput::PointOfListRow(int row) const {
    auto list = OpenList();
    const Rectangle r = list->GetRowRectangle(row);
    if (r.IsEmpty())
        throw System::InvalidOperationException("Row " + std::to_string(row) + " of the open list is not in view.");
    // The row's rectangle is already in the list's client coordinates, so no border is taken off
    // as in PointOf.
    return list->PointToWindow({r.X + r.Width / 2, r.Y + r.Height / 2});
}

// --- the mouse -----------------------------------------------------------------------------------

void ScriptedInput::MoveTo(Point point) {
    // Fetched before the pointer is stored, so a refused move leaves the old position.
    Forms::Form& window = Window();
    m_pointer = point;
    window.DispatchMouseMove(point, m_buttons, m_modifiers);
    AfterStep("a move");
}

void ScriptedInput::Press(MouseButtons button) {
    Forms::Form& window = Window();
    // Recorded before the dispatch, so moves that follow report the button as held until Release
    // clears it.
    m_buttons = m_buttons | button;
    window.DispatchMouseDown(m_pointer, button, m_modifiers);
    AfterStep("a press");
}

void ScriptedInput::Release(MouseButtons button) {
    Forms::Form& window = Window();
    m_buttons = m_buttons & ~button;
    window.DispatchMouseUp(m_pointer, button, m_modifiers);
    AfterStep("a release");
}

void ScriptedInput::Click(Point point, MouseButtons button) {
    // A press carries no point of its own and lands wherever the last move left the pointer.
    MoveTo(point);
    Press(button);
    Release(button);
}

void ScriptedInput::Click(const Forms::Control& control, MouseButtons button) { Click(PointOf(control), button); }

void ScriptedInput::Click(const Forms::Control& control, Point offset, MouseButtons button) {
    Click(PointOf(control, offset), button);
}

void ScriptedInput::Click(const Forms::ToolStripItem& item) { Click(PointOf(item)); }

void ScriptedInput::RepeatedPress(Point point, int clicks) {
    Forms::Form& window = Window();
    m_buttons = m_buttons | MouseButtons::Left;
    if (clicks == 2)
        window.DispatchMouseDoubleClick(point, MouseButtons::Left, m_modifiers);
    else
        window.DispatchMouseTripleClick(point, MouseButtons::Left, m_modifiers);
    AfterStep(clicks == 2 ? "a double click" : "a triple click");
    Release(MouseButtons::Left);
}

void ScriptedInput::DoubleClick(Point point) {
    Click(point);
    RepeatedPress(point, 2);
}

void ScriptedInput::TripleClick(Point point) {
    DoubleClick(point);
    RepeatedPress(point, 3);
}

void ScriptedInput::Drag(Point from, Point to, int steps, MouseButtons button) {
    if (steps < 1) throw System::ArgumentOutOfRangeException("steps", "A drag takes at least one move.");
    MoveTo(from);
    Press(button);
    // Wide: two points far apart are further apart than an int holds. (2^32 - 1) * (2^31 - 1)
    // still fits 64 bits, and each step lies between the two points, so it fits an int again.
    const auto along = [steps](int a, int b, int i) {
        return static_cast<int>(a + (std::int64_t{b} - a) * i / steps);
    };
    for (int i = 1; i <= steps; ++i) MoveTo({along(from.X, to.X, i), along(from.Y, to.Y, i)});
    Release(button);
}

void ScriptedInput::Wheel(int notches) {
    // Two notches towards the user, -2, are sent as a delta of -240.
    Window().DispatchMouseWheel(m_pointer, notches * WheelDelta, m_modifiers);
    AfterStep("a turn of the wheel");
}

void ScriptedInput::Leave() {
    // The stored pointer and held buttons stay as they are, so a press without a new move still
    // goes to the old point.
    Window().DispatchMouseLeave();
    AfterStep("the pointer leaving");
}

void ScriptedInput::Wait(int milliseconds) {
    if (milliseconds < 0) throw System::ArgumentOutOfRangeException("milliseconds", "Time does not go back.");
    Window().DispatchTimePassed(milliseconds);
    AfterStep("time going by");
}

void ScriptedInput::Hover(const Forms::Control& control, int milliseconds) {
    MoveTo(control);
    Wait(milliseconds);
}

void ScriptedInput::Hover(const Forms::ToolStripItem& item, int milliseconds) {
    MoveTo(PointOf(item));
    Wait(milliseconds);
}

// --- the keyboard --------------------------------------------------------------------------------

void ScriptedInput::KeyDown(Keys key) {
    // Modifiers given within the key count for this one event; they are not added to the held
    // ones, and no modifier key goes down.
    Window().DispatchKeyDown(Forms::KeyCodeOf(key), m_modifiers | Forms::ModifiersOf(key));
    AfterStep("a key down");
}

void ScriptedInput::KeyUp(Keys key) {
    Window().DispatchKeyUp(Forms::KeyCodeOf(key), m_modifiers | Forms::ModifiersOf(key));
    AfterStep("a key up");
}

void ScriptedInput::Hold(Keys modifiers) {
    for (const auto& m : kModifierKeys) {
        if (!Forms::HasKeys(modifiers, m.flag) || Forms::HasKeys(m_modifiers, m.flag)) continue;
        // Set before the dispatch, so the modifier's own key-down already reports it as held.
        // LetGo likewise clears it before the key-up.
        m_modifiers |= m.flag;
        Window().DispatchKeyDown(m.key, m_modifiers);
        AfterStep("a modifier key down");
    }
}

void ScriptedInput::LetGo(Keys modifiers) {
    // Walks the table backwards, so the modifier pressed last in table order comes up first:
    // Control, Shift down, then Shift, Control up.
    for (auto it = std::rbegin(kModifierKeys); it != std::rend(kModifierKeys); ++it) {
        if (!Forms::HasKeys(modifiers, it->flag) || !Forms::HasKeys(m_modifiers, it->flag)) continue;
        m_modifiers &= ~it->flag;
        Window().DispatchKeyUp(it->key, m_modifiers);
        AfterStep("a modifier key up");
    }
}

void ScriptedInput::Press(Keys keyData) {
    // Leaves out what is already held, so LetGo below does not release it: with Control held,
    // pressing Control+Shift+A adds and releases Shift alone.
    const Keys added = Forms::ModifiersOf(keyData) & ~m_modifiers & (Keys::Shift | Keys::Control | Keys::Alt);
    Hold(added);
    KeyDown(Forms::KeyCodeOf(keyData));
    KeyUp(Forms::KeyCodeOf(keyData));
    LetGo(added);
}

void ScriptedInput::Type(std::string_view utf8) {
    // Decoded as a whole first, so invalid text throws before any key is sent.
    const std::vector<char32_t> characters = System::Text::Utf8::Decode(utf8);
    for (char32_t c : characters) {
        // Each of the two characters presses Enter, so "\r\n" presses it twice.
        if (c == U'\n' || c == U'\r') {
            Press(Keys::Enter);
            continue;
        }
        if (c == U'\t' || c == U'\b') {
            Press(c == U'\t' ? Keys::Tab : Keys::Back);
            continue;
        }
        bool shift = false;
        const Keys key = KeyFor(c, shift);
        // Looked up for each character, as handlers or earlier steps do not change what counts:
        // the modifiers held by the script.
        const bool textToo = !Forms::HasKeys(m_modifiers, Keys::Control) && !Forms::HasKeys(m_modifiers, Keys::Alt);
        if (key == Keys::None) {
            if (textToo) Window().DispatchTextInput(System::Text::Utf8::Encode(c));
            AfterStep("a character");
            continue;
        }
        // 'B' becomes Shift down, B down, the text "B", B up, Shift up. If Shift is already held
        // nothing is added, and it stays held afterwards.
        const Keys added = shift && !Forms::HasKeys(m_modifiers, Keys::Shift) ? Keys::Shift : Keys::None;
        Hold(added);
        KeyDown(key);
        // Sent between key down and key up. The text comes from the character itself, so 'a' stays
        // "a" even with Shift held.
        if (textToo) Window().DispatchTextInput(System::Text::Utf8::Encode(c));
        AfterStep("a character");
        KeyUp(key);
        LetGo(added);
    }
}

// --- drop-downs ----------------------------------------------------------------------------------

void ScriptedInput::ChooseItem(Forms::ComboBox& combo, const std::string& itemText) {
    // The first item with this text is taken when several share it; -1 means none was found.
    int index = -1;
    for (size_t i = 0; i < combo.GetItems().Count(); ++i)
        if (combo.GetItems().GetItemText(i) == itemText) {
            index = static_cast<int>(i);
            break;
        }
    if (index < 0)
        throw System::ArgumentException(NameOf(combo) + " has no item '" + itemText + "'.", "itemText");
    if (!combo.GetDroppedDown()) {
        const Rectangle arrow = combo.GetButtonRectangle();
        Click(combo, {arrow.X + arrow.Width / 2, arrow.Y + arrow.Height / 2});
    }
    // Fetched after the click, since the list may have been opened just now.
    auto list = combo.GetDropDownList();
    if (!list) throw System::InvalidOperationException(NameOf(combo) + " did not open its list.");
    // The wheel acts at the pointer, so it has to be over the list before the scrolling starts.
    MoveTo(list->PointToWindow({list->GetClientSize().Width / 2, list->GetClientSize().Height / 2}));
    // Scroll it into view a notch at a time, as a user would.
    for (int guard = 0; list->GetRowRectangle(index).IsEmpty() && guard < static_cast<int>(combo.GetItems().Count());
         ++guard)
        Wheel(index < list->GetTopIndex() ? 1 : -1);
    // The scrolling stops after as many turns as there are items; if the row is still out of view
    // then, PointOfListRow throws instead of clicking elsewhere.
    Click(PointOfListRow(index));
}

// --- pixels --------------------------------------------------------------------------------------

std::vector<Rectangle> ScriptedInput::Repaint() {
    Forms::Form& window = Window();
    const auto size = window.GetSize();
    // A new bitmap holds nothing of the window yet, so the whole window is invalidated to have it
    // painted in full.
    if (!m_picture || m_picture->GetSize() != size) {
        m_picture = std::make_shared<System::Drawing::Bitmap>(size.Width, size.Height);
        window.Invalidate();
    }
    return window.PaintDamaged(*m_picture);
}

void ScriptedInput::AfterStep(const char* step) {
    // The step's handlers may have closed or hidden the window; Repaint would then throw, although
    // the step itself went through.
    if (!m_verifyRepaint || !m_life->alive || !m_window->GetVisible()) return;
    // Also makes sure the picture exists and has the window's present size before its pixels are
    // compared.
    Repaint();
    const auto fresh = m_window->RenderToBitmap();
    for (int y = 0; y < fresh->GetHeight(); ++y)
        for (int x = 0; x < fresh->GetWidth(); ++x)
            if (m_picture->GetPixel(x, y) != fresh->GetPixel(x, y))
                throw System::InvalidOperationException(
                    std::string("After ") + step + " the repainted window differs from a fresh picture at " +
                    std::to_string(x) + "," + std::to_string(y) + ": a change did not damage what it changed.");
}

// Shows the state at the last repaint. The reference must not be kept across a Repaint after a
// size change, which replaces the bitmap.
const System::Drawing::Bitmap& ScriptedInput::GetPicture() const {
    if (!m_picture) throw System::InvalidOperationException("Nothing was repainted yet.");
    return *m_picture;
}

}  // namespace Corvane::Testing
