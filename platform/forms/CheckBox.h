#pragma once

#include "platform/forms/Control.h"

namespace System::Windows::Forms {

class CheckBox : public Control {
public:
    CheckBox();

    bool GetChecked() const { return m_checked; }
    // Raises CheckedChanged when the state changes.
    virtual void SetChecked(bool checked);

    virtual void AddCheckedChanged(const EventHandler& h) { m_checkedChanged.Add(h); }
    virtual void RemoveCheckedChanged(const EventHandler& h) { m_checkedChanged.Remove(h); }

    void PaintSelf(cairo_t* cr) override;
    // The check box square, in the control's coordinates.
    System::Drawing::Rectangle GetBoxRectangle() const;

protected:
    virtual void OnCheckedChanged(const System::EventArgs& e) { m_checkedChanged.Raise(this, e); }

private:
    bool m_checked = false;
    System::Event<const System::EventArgs&> m_checkedChanged{SyncRoot()};
};

}  // namespace System::Windows::Forms
