#include "platform/forms/Form.h"

#include <memory>
#include <utility>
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

void Form::LayOutWholeTree() {
    std::vector<std::pair<std::shared_ptr<Control>, int>> controls;  // parents before children
    const auto collect = [&](const Control& parent, const auto& self) -> void {
        for (const auto& child : parent.GetControls()) {
            controls.emplace_back(child, child->GetLayoutPassCount());
            self(*child, self);
        }
    };
    collect(*this, collect);
    PerformLayout();
    // A control already laid out by its parent's pass here has had its pass.
    for (const auto& [control, passes] : controls)
        if (control->GetLayoutPassCount() == passes && control->GetTopLevelControl() == this)
            control->PerformLayout();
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
