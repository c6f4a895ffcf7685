#pragma once

#include <memory>

#include "platform/zel/ZelPropertyValueChangedEventArgs.h"
#include "ui/contracts/ZelInstanceChangedEventArgs.h"
#include "ui/contracts/ZelSchemaChangedEventArgs.h"

namespace System::Windows::Forms {
class Control;
}

namespace Corvane::Olvenor::Interfaces {

/// One block of a panel: a control the container places, and the handlers of the instance's
/// notifications.
class IPropertyView : public virtual System::Object {
public:
    /// The outer control, placed by the container.
    virtual std::shared_ptr<System::Windows::Forms::Control> GetControl() const = 0;
    /// The control whose values are stored; may be none.
    virtual std::shared_ptr<System::Windows::Forms::Control> GetInnerControl() const = 0;
    /// Where the view goes among the others (ascending); a negative priority keeps the view out of
    /// the panel.
    virtual std::int32_t GetPriority() const = 0;

    /// Called after every value change of the panel's instance, with the changed instance.
    virtual void OnZelInstanceChanged(System::Object* sender, const ZelInstanceChangedEventArgs& e) = 0;
    /// Called when the container raises a schema change.
    virtual void OnZelSchemaChanged(System::Object* sender, const ZelSchemaChangedEventArgs& e) = 0;
    /// Called for every value change of the panel's instance, with the changed value.
    virtual void OnZelPropertyValueChanged(System::Object* sender,
                                           const ZelObjects::ZelPropertyValueChangedEventArgs& e) = 0;
};

}  // namespace Corvane::Olvenor::Interfaces
