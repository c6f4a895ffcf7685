#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/forms/BalloonTip.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/groupcontrols/ComboBoxTree.h"
#include "platform/system/Event.h"
#include "platform/zel/IZelInstance.h"
#include "ui/binding/BindingErrorEventArgs.h"
#include "ui/binding/ControlBinding.h"
#include "ui/binding/LengthUnit.h"
#include "ui/binding/TextOptions.h"

namespace Corvane::Olvenor::UI {

/// A handler of ControlBindings' ErrorChanged event.
using BindingErrorHandler = System::Delegate<const BindingErrorEventArgs&>;

/// Keeps controls and the properties of one instance in step, both ways, so that a view needs no
/// code of its own for it. Every AbstractGroupPanelView has one (GetBindings()); make one of your
/// own for controls outside a view.
///
///     auto& bindings = GetBindings();
///     bindings.SetInstance(beam);
///     bindings.Bind(lengthBox, "Length", {.shownIn = LengthUnit::Chosen(unitsBox),
///                                         .storedIn = LengthUnit::Fixed("m"), .rules = {Positive()}});
///     bindings.ShowUnit(lengthUnitLabel, LengthUnit::Chosen(unitsBox));
///     bindings.Bind(materialBox, "Material");
///     bindings.Bind(mirrorBox, "Mirror");
///
/// Control to instance: what the user enters is read (a text parsed, converted from the shown
/// unit to the stored one, rounded to the quantum, checked by the rules) and set as the
/// property's native value; an equal value writes nothing. A refusal (a text that does not read,
/// a rule, the instance throwing) leaves the instance as it was: the binding's GetError() tells
/// why and the text turns the error colour; Enter shows the reason in a balloon at the control,
/// and leaving the control or Escape shows the instance's value again.
///
/// Instance to control: every change of a bound property, whoever makes it, shows at once in the
/// shown unit; a text that already means the value is left as typed, so a keystroke raises at
/// most one value change and the caret stays where it is. A change of a shown unit shows the
/// values anew and never writes the instance. Two controls bound to one property stay in step.
///
/// A read-only property disables its control, and so does a property the instance does not have
/// (or no instance); the control is enabled again when the property is back.
///
/// Controls, labels and the instance are passed as the shared pointers that own them, because
/// the bindings keep only weak references to them.
///
/// Lifetime: the instance, the controls, unit combo boxes and labels are held weakly. A binding
/// ends, with every subscription it made, when its control is disposed, when it is unbound and
/// when this object goes; a change already being raised never reaches a binding that ended.
/// Every guard is scoped: whatever a handler throws, the bindings go on working.
class ControlBindings : public virtual System::Object {
public:
    /// Bindings without instance and without controls.
    ControlBindings();
    /// Ends every binding; the controls are left as they are.
    ~ControlBindings() override;
    ControlBindings(const ControlBindings&) = delete;
    ControlBindings& operator=(const ControlBindings&) = delete;

    /// The instance whose properties the controls edit (held weakly); none unbinds the values
    /// and disables the controls. A new instance is shown at once in every control; the old one
    /// is no longer written or listened to.
    virtual void SetInstance(const std::shared_ptr<ZelObjects::IZelInstance>& instance);
    /// The instance, or none (also once it is gone).
    virtual std::shared_ptr<ZelObjects::IZelInstance> GetInstance() const;

    /// Binds a text box to a property of any primitive kind: numbers in `options`' units,
    /// rounded and checked; whole numbers, texts and flags as they are written in files. A
    /// control bound before is bound anew. Throws System::ArgumentNullException for no control.
    virtual std::shared_ptr<ControlBinding> Bind(const std::shared_ptr<System::Windows::Forms::TextBox>& textBox,
                                                 const std::string& accessString, TextOptions options = {});
    /// Binds a combo box: a text property holds the chosen item's text (a value that is no
    /// item is shown as the box's text, nothing chosen), a whole-number property the chosen
    /// item's index. A text typed that is no item is not stored; leaving the box shows the
    /// instance's value again.
    virtual std::shared_ptr<ControlBinding> Bind(const std::shared_ptr<System::Windows::Forms::ComboBox>& comboBox,
                                                 const std::string& accessString);
    /// Binds a check box to a flag (Boolean) property.
    virtual std::shared_ptr<ControlBinding> Bind(const std::shared_ptr<System::Windows::Forms::CheckBox>& checkBox,
                                                 const std::string& accessString);
    /// Binds a tree combo box to a text property holding the chosen node's full path (the one
    /// kind of property a tree fits).
    virtual std::shared_ptr<ControlBinding> Bind(
        const std::shared_ptr<Corvane::UI::Controls::WinForms::ComboBoxTree>& treeCombo,
        const std::string& accessString);
    /// Shows the label of `unit` in `label`, kept up to date when the unit is a chosen one (and at
    /// every Refresh, for the master unit). Throws System::ArgumentNullException for no label.
    virtual void ShowUnit(const std::shared_ptr<System::Windows::Forms::Label>& label, LengthUnit unit);
    /// Ends the binding of `control` (and forgets it as a unit label); the control keeps what it
    /// shows and is enabled again if a binding disabled it. Nothing happens for a control that is
    /// not bound.
    virtual void Unbind(const System::Windows::Forms::Control& control);

    /// Shows the instance's values in every control (a control that already means its value is
    /// left alone; refused input is replaced), enables and disables the controls as the
    /// properties allow, and writes the unit labels anew.
    virtual void Refresh();
    /// Starts restoring the controls (a serializer setting their stored values): their changes
    /// are not written one by one, nor are units shown anew. Restores nest.
    virtual void BeginRestore();
    /// Ends the outermost restore: the unit labels are written first, then each binding, in the
    /// order of Bind, stores what its restored control means; a restored input that does not read
    /// or is refused is replaced by the instance's value, with one line on the debug channel and
    /// no balloon. A control the restore left alone shows the instance's value. Every binding is
    /// finished even when a handler throws; the first error then reaches the caller. An
    /// EndRestore without BeginRestore does nothing.
    virtual void EndRestore();
    /// Whether a restore is running.
    bool IsRestoring() const noexcept { return m_restoreDepth > 0; }
    /// Makes every control show what the instance holds before the controls are stored: an
    /// edit waiting for Enter is committed, and refused input is replaced by the instance's value.
    virtual void Settle();

    /// The bindings, in the order they were made.
    const std::vector<std::shared_ptr<ControlBinding>>& GetBindingList() const noexcept { return m_bindings; }

    /// Subscribes a handler to ErrorChanged, raised when a binding's error is set, changes or is
    /// cleared, with this object as sender.
    virtual void AddErrorChanged(const BindingErrorHandler& handler);
    /// Removes the latest subscription equal to `handler`; nothing happens when there is none.
    virtual void RemoveErrorChanged(const BindingErrorHandler& handler);

protected:
    /// Calls the ErrorChanged handlers in subscription order.
    virtual void RaiseErrorChanged(System::Object* sender, const BindingErrorEventArgs& e);

private:
    friend class ControlBinding;
    struct UnitLabel {
        std::weak_ptr<System::Windows::Forms::Label> label;
        const System::Windows::Forms::Control* control;
        LengthUnit unit;
    };

    std::shared_ptr<ControlBinding> Add(std::shared_ptr<ControlBinding> binding);
    void Remove(ControlBinding& binding);
    void FollowUnit(const LengthUnit& unit);
    void Subscribe();
    void Unsubscribe();
    void WriteUnitLabels();
    void ShowProperty(const std::string& accessString);
    void ShowBalloon(System::Windows::Forms::Control& control, const std::string& text);
    void ErrorChanged(ControlBinding& binding);
    void OnInstanceValueChanged(System::Object* sender, const ZelObjects::ZelPropertyValueChangedEventArgs& e);
    void OnUnitChanged(System::Object* sender, const System::EventArgs& e);

    std::weak_ptr<ZelObjects::IZelInstance> m_instance;
    bool m_subscribed = false;
    std::vector<std::shared_ptr<ControlBinding>> m_bindings;
    std::unordered_map<std::string, std::vector<std::shared_ptr<ControlBinding>>> m_byAccessString;
    std::vector<UnitLabel> m_unitLabels;
    std::vector<std::weak_ptr<System::Windows::Forms::ComboBox>> m_unitCombos;
    std::shared_ptr<System::Windows::Forms::BalloonTip> m_balloon;
    int m_restoreDepth = 0;
    // The binding storing into a property it alone is bound to, set before the store: the change
    // coming back then needs no look-up, as it shows in no other control. Cleared after the store
    // and when the binding goes; the binding's own state tells a stale entry.
    const ControlBinding* m_soleStorer = nullptr;
    const ZelObjects::IZelPropertyValue* m_soleStoredProperty = nullptr;
    System::Event<const BindingErrorEventArgs&> m_errorChanged{SyncRoot()};
};

}  // namespace Corvane::Olvenor::UI
