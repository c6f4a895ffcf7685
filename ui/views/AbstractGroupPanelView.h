#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/groupcontrols/GroupPanel.h"
#include "ui/contracts/IPropertyContainer.h"
#include "ui/contracts/IPropertyView.h"

namespace Corvane::Olvenor::UI {

// Base of the library's property views: one inner control shown in a collapsible, titled
// group panel. Derived views supply the inner control, the title and the handlers they need.
class AbstractGroupPanelView : public virtual Interfaces::IPropertyView {
public:
    std::shared_ptr<System::Windows::Forms::Control> GetControl() const override;
    // Only a group panel may replace the outer control.
    virtual void SetControl(std::shared_ptr<System::Windows::Forms::Control> value);

    std::int32_t GetPriority() const override;
    virtual void SetPriority(std::int32_t value);

    // The view keeps no reference to its container: always none.
    virtual std::shared_ptr<Interfaces::IPropertyContainer> GetPropertyViewContainer() const;
    virtual void SetPropertyViewContainer(std::shared_ptr<Interfaces::IPropertyContainer> value);

    void OnZelInstanceChanged(System::Object* sender, const Interfaces::ZelInstanceChangedEventArgs& e) override;
    void OnZelSchemaChanged(System::Object* sender, const Interfaces::ZelSchemaChangedEventArgs& e) override;
    void OnZelPropertyValueChanged(System::Object* sender,
                                   const ZelObjects::ZelPropertyValueChangedEventArgs& e) override;

    std::shared_ptr<System::Windows::Forms::Control> GetInnerControl() const override;
    virtual void SetInnerControl(std::shared_ptr<System::Windows::Forms::Control> value);

    virtual Corvane::UI::Controls::WinForms::GroupDisplayState GetPanelDisplayState() const;
    virtual void SetPanelDisplayState(Corvane::UI::Controls::WinForms::GroupDisplayState value);

    virtual std::string GetTitle() const;
    virtual void SetTitle(const std::string& value);

protected:
    AbstractGroupPanelView();
    AbstractGroupPanelView(std::shared_ptr<System::Windows::Forms::Control> innerControl, const std::string& title);

    std::int32_t m_priority = 0;
    std::shared_ptr<Corvane::UI::Controls::WinForms::GroupPanel> m_control;
    std::shared_ptr<System::Windows::Forms::Control> m_innerControl;
};

}  // namespace Corvane::Olvenor::UI
