#pragma once

#include "platform/forms/Control.h"

namespace System::Windows::Forms {

/// A box the user checks and unchecks: a click, or Space while it has the focus (on the key's
/// release), raises CheckedChanged (with AutoCheck) and then Click. A double click is two
/// clicks. It shows the pointer over it, the press, and the focus around its text.
class CheckBox : public Control {
public:
    CheckBox();

    ///@{
    /// Whether the box is ticked (false by default).
    bool GetChecked() const { return m_checked; }
    /// Raises CheckedChanged when the state changes.
    virtual void SetChecked(bool checked);
    ///@}
    ///@{
    /// Whether a click changes the state (true by default).
    bool GetAutoCheck() const { return m_autoCheck; }
    void SetAutoCheck(bool autoCheck) { m_autoCheck = autoCheck; }
    ///@}

    ///@{
    /// CheckedChanged: raised each time Checked changes, by a click or by SetChecked.
    virtual void AddCheckedChanged(const EventHandler& h) { m_checkedChanged.Add(h); }
    virtual void RemoveCheckedChanged(const EventHandler& h) { m_checkedChanged.Remove(h); }
    ///@}

    void PaintSelf(cairo_t* cr) override;
    /// The check box square, in the control's coordinates.
    System::Drawing::Rectangle GetBoxRectangle() const;

protected:
    /// Raises CheckedChanged; overrides call the base to keep the event.
    virtual void OnCheckedChanged(const System::EventArgs& e) { m_checkedChanged.Raise(this, e); }
    void OnClick(const System::EventArgs& e) override;
    void OnMouseEnter(const System::EventArgs& e) override;
    void OnMouseLeave(const System::EventArgs& e) override;
    void OnMouseDown(const MouseEventArgs& e) override;
    void OnMouseMove(const MouseEventArgs& e) override;
    void OnMouseUp(const MouseEventArgs& e) override;
    void OnKeyDown(KeyEventArgs& e) override;
    void OnKeyUp(KeyEventArgs& e) override;
    void OnLostFocus(const System::EventArgs& e) override;

private:
    void SetLook(bool hot, bool pushed);

    bool m_checked = false;
    bool m_autoCheck = true;
    bool m_hot = false;
    bool m_pushed = false;
    bool m_keyPushed = false;
    System::Event<const System::EventArgs&> m_checkedChanged{SyncRoot()};
};

}  // namespace System::Windows::Forms
