#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Bitmap.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/MouseEventArgs.h"
#include "platform/forms/ToolStripItem.h"

namespace Corvane::Testing {

/// Plays a user's mouse and keyboard on a shown window (a panel's container, or any Form),
/// through the entry points the window system feeds (Form::Dispatch*), so that a test drives a
/// panel as a person does and then looks at the events raised, the instance's values, the
/// preference files and the pixels.
///
///     Corvane::Testing::ScriptedInput user(*panel);
///     user.Click(*mirrorCheckBox);          // moves there, presses and releases the left button
///     user.Click(*lengthBox);
///     user.Press(Keys::Control | Keys::A);   // Control goes down, A down and up, Control up
///     user.Type("7.25");                     // each character as a key down, its text, key up
///     user.Press(Keys::Enter);
///     user.ChooseItem(*unitsCombo, "cm");    // opens the list with its arrow, clicks the item
///     auto changed = user.Repaint();         // paints what changed into GetPicture()
///
/// The kit keeps the pointer's position, the buttons and the modifier keys it holds down. Points
/// are the window's pixels, as SavePng draws them. Aiming at a control that is not shown in the
/// window, or at a point of it hidden by its parents, fails with System::InvalidOperationException
/// naming the control, so a script that lost its way stops at once; so does any input to a window
/// that is not shown or no longer exists. What handlers throw goes, as with a real user, to
/// Application's thread-exception event and not to the script.
class ScriptedInput {
public:
    using Point = System::Drawing::Point;  ///< A point of the window's pixels.
    using Keys = System::Windows::Forms::Keys;  ///< A key with modifier flags.
    using MouseButtons = System::Windows::Forms::MouseButtons;  ///< Mouse buttons.

    /// Turns of the wheel come in notches of this delta.
    static constexpr int WheelDelta = System::Windows::Forms::MouseEventArgs::WheelDelta;

    /// A script on a window; the window must be shown when the script plays on it.
    explicit ScriptedInput(System::Windows::Forms::Form& window);

    // --- where things are ---
    /// The centre of a control, or a point given in the control's own coordinates (its top-left
    /// corner is 0,0, border included). A control placed so far out that the point lies past
    /// the int range of window coordinates is refused (System::ArgumentOutOfRangeException).
    Point PointOf(const System::Windows::Forms::Control& control) const;
    /// A point given in the control's own coordinates.
    Point PointOf(const System::Windows::Forms::Control& control, Point offset) const;
    /// The centre of a tool strip item.
    Point PointOf(const System::Windows::Forms::ToolStripItem& item) const;
    /// The centre of a row of the open drop-down list.
    Point PointOfListRow(int row) const;
    /// Where the kit's pointer is (-1, -1 before its first move).
    Point GetPointer() const { return m_pointer; }

    // --- the mouse ---
    /// Moves the pointer to a point of the window's pixels, with the buttons and modifier keys
    /// the kit holds; the controls left and entered hear of it.
    void MoveTo(Point point);
    /// Moves the pointer to the control's centre.
    void MoveTo(const System::Windows::Forms::Control& control) { MoveTo(PointOf(control)); }
    /// Presses a mouse button where the pointer is; it stays held (a drag) until Release.
    void Press(MouseButtons button = MouseButtons::Left);
    /// Lets go of a button at the pointer.
    void Release(MouseButtons button = MouseButtons::Left);
    /// Moves to the point, presses and releases.
    void Click(Point point, MouseButtons button = MouseButtons::Left);
    /// Clicks the control's centre.
    void Click(const System::Windows::Forms::Control& control, MouseButtons button = MouseButtons::Left);
    /// Clicks a point given in the control's own coordinates.
    void Click(const System::Windows::Forms::Control& control, Point offset,
               MouseButtons button = MouseButtons::Left);
    /// Clicks a tool strip item's centre.
    void Click(const System::Windows::Forms::ToolStripItem& item);
    /// Two clicks in a row, the second press reported as a double click.
    void DoubleClick(Point point);
    /// Double-clicks the control's centre.
    void DoubleClick(const System::Windows::Forms::Control& control) { DoubleClick(PointOf(control)); }
    /// A double click and a third press, reported as a triple click.
    void TripleClick(Point point);
    /// Triple-clicks the control's centre.
    void TripleClick(const System::Windows::Forms::Control& control) { TripleClick(PointOf(control)); }
    /// Presses at `from`, moves to `to` in `steps` moves with the button held, releases there;
    /// the steps are worked out in a wide type, so points at the far ends of the int range are
    /// no overflow.
    void Drag(Point from, Point to, int steps = 4, MouseButtons button = MouseButtons::Left);
    /// Turns the wheel at the pointer; positive is away from the user.
    void Wheel(int notches);
    /// The pointer leaves the window, as Form::DispatchMouseLeave tells it; GetPointer stays
    /// where it was.
    void Leave();
    /// Time goes by with the pointer where it is, on the kit's clock (tool tips come after
    /// Form::ToolTipDelay of it).
    void Wait(int milliseconds);
    /// Moves to a control or a tool strip item and rests there for that long.
    void Hover(const System::Windows::Forms::Control& control, int milliseconds);
    /// Moves to a tool strip item's centre and rests there for that long.
    void Hover(const System::Windows::Forms::ToolStripItem& item, int milliseconds);

    // --- the keyboard ---
    /// One key going down, and only that: no character is typed and the key is not let go
    /// (Press and Type do both). Modifiers in `key` count for this key alone, beside those held.
    void KeyDown(Keys key);
    /// One key going up, with the modifiers in `key` and those held.
    void KeyUp(Keys key);
    /// A key with modifiers (Keys::Shift | Keys::Tab): the modifiers not yet held go down first,
    /// as their own keys, then the key goes down and up, then those modifiers go up.
    void Press(Keys keyData);
    /// Holds modifier keys down (for Shift+click) until LetGo.
    void Hold(Keys modifiers);
    /// Lets go of modifier keys held with Hold.
    void LetGo(Keys modifiers);
    /// The modifier keys the kit holds down.
    Keys GetHeldModifiers() const { return m_modifiers; }
    /// Types UTF-8 text as a user does: a letter, digit, space, '.', ',' or '-' as its key down,
    /// the character, its key up (Shift held for capitals); other characters as text only, as
    /// an input method gives them; "\n" presses Enter, "\t" Tab, "\b" Backspace. With Control or
    /// Alt held only the keys go. Text that is not valid UTF-8 is refused before anything is
    /// typed (System::ArgumentException).
    void Type(std::string_view utf8);

    // --- drop-downs ---
    /// Chooses an item of a combo box by its text as a user does: opens the list with a click on
    /// the arrow unless it is open, turns the wheel until the item is in view, clicks it.
    /// System::ArgumentException when the box has no such item.
    void ChooseItem(System::Windows::Forms::ComboBox& combo, const std::string& itemText);

    // --- pixels ---
    /// Paints what changed since the last repaint into the kit's picture of the window (all of
    /// it the first time, or after the window changed size) and returns the rectangles painted.
    std::vector<System::Drawing::Rectangle> Repaint();
    /// The kit's picture of the window; System::InvalidOperationException before the first
    /// repaint.
    const System::Drawing::Bitmap& GetPicture() const;
    /// For testing controls: after every step (each move, press, release, key, character) the
    /// kit repaints what changed and compares the picture with a fresh one of the whole window;
    /// a pixel that differs means a change did not damage what it changed, and the step throws
    /// System::InvalidOperationException saying where.
    void SetVerifyRepaint(bool verify) { m_verifyRepaint = verify; }

private:
    System::Windows::Forms::Form& Window() const;
    void Require(const System::Windows::Forms::Control& control, Point offset) const;
    std::shared_ptr<System::Windows::Forms::PopupListBox> OpenList() const;

    System::Windows::Forms::Form* m_window;
    std::shared_ptr<System::Detail::LifeToken> m_life;
    Point m_pointer{-1, -1};
    MouseButtons m_buttons = MouseButtons::None;
    Keys m_modifiers = Keys::None;
    void AfterStep(const char* step);
    /// The second (2) or third (3) press of a quick series at the point, and its release.
    void RepeatedPress(Point point, int clicks);

    std::shared_ptr<System::Drawing::Bitmap> m_picture;
    bool m_verifyRepaint = false;
};

}  // namespace Corvane::Testing
