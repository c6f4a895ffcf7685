#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/forms/ComboBox.h"
#include "platform/forms/Control.h"
#include "platform/zel/IZelInstance.h"
#include "platform/zel/ZelValueKind.h"

namespace Corvane::Olvenor::UI {

class ControlBindings;

/// One control bound to one property of an instance, as ControlBindings::Bind makes it: what the
/// user enters goes to the property, and every change of the property shows in the control.
///
/// The binding holds its control and its instance weakly. It ends (IsActive() turns false and it
/// holds no subscription any more) when it is unbound, when its control is disposed, and when its
/// ControlBindings goes; keeping the returned pointer keeps only this record.
class ControlBinding : public virtual System::Object, public std::enable_shared_from_this<ControlBinding> {
public:
    ~ControlBinding() override;
    ControlBinding(const ControlBinding&) = delete;
    ControlBinding& operator=(const ControlBinding&) = delete;

    /// The access string of the bound property.
    const std::string& GetAccessString() const noexcept { return m_accessString; }
    /// Why the control's input was not taken: empty while the control shows the instance's value
    /// (or an edit not yet committed that would be taken).
    const std::string& GetError() const noexcept { return m_error; }
    /// Whether the binding still joins a live control to the property of a live instance: false
    /// once it ended, while there is no instance, and while the instance has no such property.
    bool IsActive() const;
    /// The bound control; none once it is gone or the binding ended.
    std::shared_ptr<System::Windows::Forms::Control> GetControl() const;

protected:
    /// What the control holds, read as a value of the property.
    struct Reading {
        /// The value; none when the control holds none.
        std::optional<ZelObjects::ZelValue> value;
        /// Why there is no value.
        std::string error;
        /// The input is not finished (an editable list's half-typed text): no error while the
        /// user edits, though it is not stored.
        bool unfinished = false;
    };

    /// A binding of `control` to `accessString` for `owner`; the subclass connects it (Connect).
    ControlBinding(ControlBindings& owner, const std::shared_ptr<System::Windows::Forms::Control>& control,
                   std::string accessString);

    /// Subscribes the binding's handlers to the control's events; called once, by Bind.
    virtual void Connect(System::Windows::Forms::Control& control) = 0;
    /// Removes what Connect subscribed.
    virtual void Disconnect(System::Windows::Forms::Control& control) = 0;
    /// Whether the control can show and edit a property of that kind (it is disabled otherwise).
    virtual bool Fits(ZelObjects::ZelValueKind kind) const = 0;
    /// The control's input as a value of that kind, with the rules run.
    virtual Reading Read(ZelObjects::ZelValueKind kind) const = 0;
    /// Whether the control already means `value` (a text that reads as it, the item that holds
    /// it), so that it is left as the user made it.
    virtual bool Shows(const ZelObjects::ZelValue& value, ZelObjects::ZelValueKind kind) const = 0;
    /// Puts `value` into the control; its change notifications are not taken as input.
    virtual void Display(const ZelObjects::ZelValue& value, ZelObjects::ZelValueKind kind) = 0;
    /// Whether refused input stays in the control, marked, until the user mends it (a text box);
    /// otherwise the control shows the instance's value at once and the reason in a balloon.
    virtual bool KeepsRefusedInput() const { return false; }
    /// Marks the control's input as refused, or as fine again; nothing by default.
    virtual void MarkError(bool refused);
    /// The text of a unit combo box changed (not during a restore); a binding that shows or
    /// stores numbers in its unit shows its value anew. Nothing by default.
    virtual void UnitsChanged(const System::Windows::Forms::ComboBox& unitsCombo);

    /// The subclass's handler of any change of the control's input: commits it (Commit) unless
    /// the control is being shown a value, being restored, or commits later.
    void ControlChanged();
    /// Reads the control and, when that gives a value the instance takes, stores it; true when
    /// the property now holds what the control means. A refusal sets the error (or, for a control
    /// that does not keep it, shows the instance's value and the reason). What a value-changed
    /// handler throws after the instance took the value reaches the caller, the binding in step.
    bool Commit();
    /// Reads the control only: sets or clears the error (an edit that commits later).
    void Check();
    /// Shows the instance's value in the control unless it already means it, and clears the
    /// error; enables or disables the control as the property allows.
    void ShowInstance();
    /// Shows the error in a balloon at the control, when there is one and the control is shown.
    void ShowErrorBalloon();
    /// Makes the control show what the instance holds, as when it is left or the panel stored:
    /// an edit waiting for Enter is committed, and input that is refused, unfinished or not
    /// committed is replaced by the instance's value.
    void Settle();
    /// Whether commits wait for Enter or the loss of the focus.
    virtual bool CommitsLater() const { return false; }
    /// Whether the control shows the instance's value (or the instance has none to show).
    bool ShowsInstance() const;
    /// The instance of the ControlBindings the binding belongs to, shared by all its bindings;
    /// none while it has none or once the owner is gone.
    std::shared_ptr<ZelObjects::IZelInstance> GetInstance() const;

private:
    friend class ControlBindings;
    enum class Mode { Edit, Restore, Settle };

    /// The bound property of the owner's instance, or none.
    std::shared_ptr<ZelObjects::IZelPropertyValue> FindProperty() const;
    bool Store(Mode mode);
    void Refuse(const std::string& reason, Mode mode);
    void SetError(std::string error);
    void UpdateEnabled(const ZelObjects::IZelPropertyValue* property, ZelObjects::ZelValueKind kind);
    void OnDisposed(System::Object* sender, const System::EventArgs& e);
    // Called by the owner.
    void Start();
    void End();
    void FinishRestore();
    void ShowChange();

    ControlBindings* m_owner;
    std::weak_ptr<System::Windows::Forms::Control> m_control;
    System::Windows::Forms::Control* m_controlPointer;
    std::string m_accessString;
    std::string m_error;
    mutable std::weak_ptr<ZelObjects::IZelPropertyValue> m_property;
    bool m_active = false;
    bool m_showing = false;
    // Set while this binding's own value is being stored, and the value: its change coming back
    // needs no look at the control.
    bool m_storing = false;
    ZelObjects::ZelValue m_storingValue;
    bool m_restored = false;
    bool m_disabledByBinding = false;
    // No other binding of the owner has this access string.
    bool m_alone = false;
};

/// The kind of value a property holds: its definition's kind, or the kind of the value it holds
/// (String for a null value of an unknown definition).
ZelObjects::ZelValueKind KindOfProperty(const ZelObjects::IZelPropertyValue& property);

}  // namespace Corvane::Olvenor::UI
