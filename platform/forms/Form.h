#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/FormClosedEventArgs.h"
#include "platform/forms/FormClosingEventArgs.h"

namespace System::Windows::Forms {

using FormClosingEventHandler = System::Delegate<FormClosingEventArgs&>;
using FormClosedEventHandler = System::Delegate<const FormClosedEventArgs&>;

// A top-level window. It starts hidden; the first Show raises Load, brings the layout of the
// whole tree up to date (parents first, every control left with a pending pass, as by a
// ResumeLayout(false)), makes it visible and then raises Shown. A top-level window cannot be
// added to another control.
class Form : public Control {
public:
    Form();

    // First call: Load, the pending layout passes of the whole tree, visible, Shown. Later calls
    // only make it visible again.
    virtual void Show();
    virtual void Hide() { SetVisible(false); }
    // Raises FormClosing (UserClosing); unless a handler cancels, hides the window and raises
    // FormClosed. A window never shown has nothing to close: no event is raised.
    virtual void Close();
    // Shown at least once and not closed since.
    bool IsShown() const { return m_shown && !m_closed; }
    bool HasLoaded() const { return m_loaded; }

    virtual void AddLoad(const EventHandler& h) { m_load.Add(h); }
    virtual void RemoveLoad(const EventHandler& h) { m_load.Remove(h); }
    virtual void AddShown(const EventHandler& h) { m_shownEvent.Add(h); }
    virtual void RemoveShown(const EventHandler& h) { m_shownEvent.Remove(h); }
    virtual void AddFormClosing(const FormClosingEventHandler& h) { m_formClosing.Add(h); }
    virtual void RemoveFormClosing(const FormClosingEventHandler& h) { m_formClosing.Remove(h); }
    virtual void AddFormClosed(const FormClosedEventHandler& h) { m_formClosed.Add(h); }
    virtual void RemoveFormClosed(const FormClosedEventHandler& h) { m_formClosed.Remove(h); }

protected:
    virtual void RaiseLoad(System::Object* sender, const System::EventArgs& e) { m_load.Raise(sender, e); }
    virtual void RaiseShown(System::Object* sender, const System::EventArgs& e) { m_shownEvent.Raise(sender, e); }
    virtual void RaiseFormClosing(System::Object* sender, FormClosingEventArgs& e) { m_formClosing.Raise(sender, e); }
    virtual void RaiseFormClosed(System::Object* sender, const FormClosedEventArgs& e) {
        m_formClosed.Raise(sender, e);
    }

private:
    void LayOutWholeTree();

    bool m_loaded = false;
    bool m_shown = false;
    bool m_closed = false;
    System::Event<const System::EventArgs&> m_load{SyncRoot()};
    System::Event<const System::EventArgs&> m_shownEvent{SyncRoot()};
    System::Event<FormClosingEventArgs&> m_formClosing{SyncRoot()};
    System::Event<const FormClosedEventArgs&> m_formClosed{SyncRoot()};
};

}  // namespace System::Windows::Forms
