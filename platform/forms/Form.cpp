#include "platform/forms/Form.h"

#include <memory>
#include <vector>

#include "platform/system/Exception.h"

namespace System::Windows::Forms {

Form::Form() {
    SetVisible(false);
    SetSize({300, 300});
}

void Form::Show() {
    if (IsDisposed()) throw System::InvalidOperationException("Cannot access a disposed object.");
    m_closed = false;
    if (!m_loaded) {
        m_loaded = true;
        RaiseLoad(this, System::EventArgs::Empty());
    }
    if (!m_shown) LayOutWholeTree();
    SetVisible(true);
    if (!m_shown) {
        m_shown = true;
        RaiseShown(this, System::EventArgs::Empty());
    }
}

// Every change a layout depends on runs a pass at once or leaves one pending, so a control with
// nothing pending is current; the others get their pass here.
void Form::LayOutWholeTree() {
    std::vector<std::shared_ptr<Control>> controls;  // parents before children
    const auto collect = [&](const Control& parent, const auto& self) -> void {
        for (const auto& child : parent.GetControls()) {
            controls.push_back(child);
            self(*child, self);
        }
    };
    collect(*this, collect);
    const auto needsPass = [](const Control& c) { return c.IsLayoutPending() && !c.IsLayoutSuspended(); };
    if (needsPass(*this)) PerformLayout();
    for (const auto& control : controls)
        if (control->GetTopLevelControl() == this && needsPass(*control)) control->PerformLayout();
}

void Form::Close() {
    if (!m_shown || m_closed) return;
    FormClosingEventArgs closing(CloseReason::UserClosing, false);
    RaiseFormClosing(this, closing);
    if (closing.GetCancel()) return;
    SetVisible(false);
    m_closed = true;
    RaiseFormClosed(this, FormClosedEventArgs(CloseReason::UserClosing));
}

}  // namespace System::Windows::Forms
