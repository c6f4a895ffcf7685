#include "ui/views/AbstractGroupPanelView.h"

#include "platform/system/Exception.h"

namespace Corvane::Olvenor::UI {

using System::Windows::Forms::Control;
using System::Windows::Forms::Padding;
using Corvane::UI::Controls::WinForms::GroupDisplayState;
using Corvane::UI::Controls::WinForms::GroupPanel;

AbstractGroupPanelView::AbstractGroupPanelView() : AbstractGroupPanelView(nullptr, "") {}

AbstractGroupPanelView::AbstractGroupPanelView(std::shared_ptr<Control> innerControl, const std::string& title) {
    m_control = std::make_shared<GroupPanel>();
    m_control->SetMargin(Padding(4));
    m_control->GetContentPanel()->SetMargin(Padding(4));
    m_control->SetAutoScroll(true);
    m_innerControl = nullptr;
    // A derived class is not built yet, so these reach this class's own setters.
    AbstractGroupPanelView::SetTitle(title);
    AbstractGroupPanelView::SetPanelDisplayState(static_cast<GroupDisplayState>(0));
    // With no inner control the setter is skipped: the field is already null and nothing has been
    // put in the new panel.
    if (innerControl) AbstractGroupPanelView::SetInnerControl(std::move(innerControl));
}

std::shared_ptr<Control> AbstractGroupPanelView::GetControl() const { return m_control; }

void AbstractGroupPanelView::SetControl(std::shared_ptr<Control> value) {
    // The cast gives null for a null argument as well as for another control type, so both throw,
    // and the current panel is still in place when they do. After a swap, the title and display
    // state read back are those of the new panel.
    auto panel = std::dynamic_pointer_cast<GroupPanel>(value);
    if (!panel) throw System::InvalidOperationException("Cannot add non- GroupPanel object to AbstractGroupPanelView");
    m_control = std::move(panel);
}

std::int32_t AbstractGroupPanelView::GetPriority() const { return m_priority; }
void AbstractGroupPanelView::SetPriority(std::int32_t value) { m_priority = value; }

std::shared_ptr<Interfaces::IPropertyContainer> AbstractGroupPanelView::GetPropertyViewContainer() const {
    return nullptr;
}
void AbstractGroupPanelView::SetPropertyViewContainer(std::shared_ptr<Interfaces::IPropertyContainer>) {}

void AbstractGroupPanelView::OnZelInstanceChanged(System::Object*, const Interfaces::ZelInstanceChangedEventArgs&) {}
void AbstractGroupPanelView::OnZelSchemaChanged(System::Object*, const Interfaces::ZelSchemaChangedEventArgs&) {}
void AbstractGroupPanelView::OnZelPropertyValueChanged(System::Object*,
                                                       const ZelObjects::ZelPropertyValueChangedEventArgs&) {}

std::shared_ptr<Control> AbstractGroupPanelView::GetInnerControl() const { return m_innerControl; }

void AbstractGroupPanelView::SetInnerControl(std::shared_ptr<Control> value) {
    // Copied rather than moved, because the argument is still needed below.
    m_innerControl = value;
    auto& content = m_control->GetContentPanel()->GetControls();
    // Clearing first keeps the content at one control at most; a null argument leaves it empty.
    content.Clear();
    if (value) content.Add(std::move(value));
}

GroupDisplayState AbstractGroupPanelView::GetPanelDisplayState() const { return m_control->GetDisplayState(); }
void AbstractGroupPanelView::SetPanelDisplayState(GroupDisplayState value) { m_control->SetDisplayState(value); }

std::string AbstractGroupPanelView::GetTitle() const { return m_control->GetTitle(); }
void AbstractGroupPanelView::SetTitle(const std::string& value) { m_control->SetTitle(value); }

ControlBindings& AbstractGroupPanelView::GetBindings() { return m_bindings; }
const ControlBindings& AbstractGroupPanelView::GetBindings() const { return m_bindings; }

}  // namespace Corvane::Olvenor::UI
