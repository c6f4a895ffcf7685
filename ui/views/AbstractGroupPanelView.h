#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/groupcontrols/GroupPanel.h"
#include "ui/binding/ControlBindings.h"
#include "ui/contracts/IPropertyContainer.h"
#include "ui/contracts/IPropertyView.h"

namespace Corvane::Olvenor::UI {

/// Base of the library's property views: one inner control shown in a collapsible, titled
/// group panel. Derived views supply the inner control, the title and the handlers they need.
class AbstractGroupPanelView : public virtual Interfaces::IPropertyView {
public:
    /// The outer control: the view's group panel.
    std::shared_ptr<System::Windows::Forms::Control> GetControl() const override;
    /// Makes `value` the outer control, which the container places; title and display state are
    /// then that panel's. Throws System::InvalidOperationException("Cannot add non- GroupPanel
    /// object to AbstractGroupPanelView") for anything but a group panel, keeping the one there.
    virtual void SetControl(std::shared_ptr<System::Windows::Forms::Control> value);

    /// The view's place among the others (ascending); 0 unless set, negative keeps it out of the
    /// panel.
    std::int32_t GetPriority() const override;
    /// Sets the priority; the container reads it when it shows the panel, so a change after
    /// ShowTool takes effect at the next one.
    virtual void SetPriority(std::int32_t value);

    /// The view keeps no reference to its container: always none.
    virtual std::shared_ptr<Interfaces::IPropertyContainer> GetPropertyViewContainer() const;
    /// Ignored: the view keeps no reference to its container.
    virtual void SetPropertyViewContainer(std::shared_ptr<Interfaces::IPropertyContainer> value);

    /// Does nothing; override to follow instance changes.
    void OnZelInstanceChanged(System::Object* sender, const Interfaces::ZelInstanceChangedEventArgs& e) override;
    /// Does nothing; override to follow schema changes.
    void OnZelSchemaChanged(System::Object* sender, const Interfaces::ZelSchemaChangedEventArgs& e) override;
    /// Does nothing; override to follow value changes.
    void OnZelPropertyValueChanged(System::Object* sender,
                                   const ZelObjects::ZelPropertyValueChangedEventArgs& e) override;

    /// The control shown in the group panel, whose values the serializer stores; none until set.
    std::shared_ptr<System::Windows::Forms::Control> GetInnerControl() const override;
    /// Shows `value` (none: nothing) in the group panel in place of what it showed; the control
    /// leaves its earlier parent.
    virtual void SetInnerControl(std::shared_ptr<System::Windows::Forms::Control> value);

    /// Whether the group panel is expanded (as a view starts) or collapsed to its title bar.
    virtual Corvane::UI::Controls::WinForms::GroupDisplayState GetPanelDisplayState() const;
    /// Expands or collapses the group panel at once, as a click on its title bar does.
    virtual void SetPanelDisplayState(Corvane::UI::Controls::WinForms::GroupDisplayState value);

    /// The text in the group panel's title bar; empty for a view made without a title.
    virtual std::string GetTitle() const;
    /// Shows `value` in the group panel's title bar (it is the group panel's text).
    virtual void SetTitle(const std::string& value);

    /// The bindings of the view's controls to the instance's properties. Bind your controls here
    /// instead of writing handlers that copy values both ways. A container hands its instance to
    /// views that bound controls without giving one, and it restores the controls inside
    /// BeginRestore/EndRestore, settles them before it stores them, refreshes them in
    /// RefreshPropertyViews and moves them to the new instance in ResetZelInstance.
    virtual ControlBindings& GetBindings();
    /// The same bindings, for reading their state (errors, the instance they follow).
    virtual const ControlBindings& GetBindings() const;

protected:
    /// A view with an untitled, expanded group panel and no inner control.
    AbstractGroupPanelView();
    /// A view showing `innerControl` (may be none) in an expanded group panel titled `title`.
    AbstractGroupPanelView(std::shared_ptr<System::Windows::Forms::Control> innerControl, const std::string& title);

    /// What GetPriority gives; 0 unless set.
    std::int32_t m_priority = 0;
    /// The group panel, the view's outer control; never none (SetControl takes only a group
    /// panel). The title and display state live in it.
    std::shared_ptr<Corvane::UI::Controls::WinForms::GroupPanel> m_control;
    /// The control shown in the group panel, and the one the serializer stores; may be none.
    /// Set it through SetInnerControl, which also puts it into the panel.
    std::shared_ptr<System::Windows::Forms::Control> m_innerControl;

private:
    // Last, so that the bindings end before the controls they watch are released.
    ControlBindings m_bindings;
};

}  // namespace Corvane::Olvenor::UI
