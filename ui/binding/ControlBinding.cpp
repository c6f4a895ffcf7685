#include "ui/binding/ControlBinding.h"

#include <exception>
#include <utility>

#include "platform/system/Debug.h"
#include "platform/system/Exception.h"
#include "platform/system/FlagScope.h"
#include "platform/zel/ZelPropertyValue.h"
#include "ui/binding/ControlBindings.h"

namespace Corvane::Olvenor::UI {

namespace Forms = System::Windows::Forms;
using ZelObjects::IZelPropertyValue;
using ZelObjects::ZelValue;
using ZelObjects::ZelValueKind;

namespace {

std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const System::Exception& e) {
        if (!e.Message().empty()) return e.Message();
    } catch (const std::exception& e) {
        if (*e.what()) return e.what();
    } catch (...) {
    }
    return "The instance refused the value.";
}

}  // namespace

ZelValueKind KindOfProperty(const IZelPropertyValue& property) {
    if (const auto* concrete = dynamic_cast<const ZelObjects::ZelPropertyValue*>(&property)) return concrete->GetKind();
    return ZelObjects::KindOf(property.GetNativeValue()).value_or(ZelValueKind::String);
}

ControlBinding::ControlBinding(ControlBindings& owner, const std::shared_ptr<Forms::Control>& control,
                               std::string accessString)
    : m_owner(&owner), m_control(control), m_controlPointer(control.get()), m_accessString(std::move(accessString)) {}

ControlBinding::~ControlBinding() = default;

bool ControlBinding::IsActive() const { return m_active && !m_control.expired() && FindProperty() != nullptr; }

std::shared_ptr<Forms::Control> ControlBinding::GetControl() const {
    return m_active ? m_control.lock() : nullptr;
}

std::shared_ptr<ZelObjects::IZelInstance> ControlBinding::GetInstance() const {
    return m_owner ? m_owner->GetInstance() : nullptr;
}

std::shared_ptr<IZelPropertyValue> ControlBinding::FindProperty() const {
    auto instance = GetInstance();
    if (!instance) return nullptr;
    // A value taken out of its instance no longer names it, so the kept one is checked first.
    auto property = m_property.lock();
    if (property && property->GetInstance() == instance.get()) return property;
    property = instance->FindPropertyValue(m_accessString);
    m_property = property;
    return property;
}

void ControlBinding::MarkError(bool) {}
void ControlBinding::UnitsChanged(const Forms::ComboBox&) {}

void ControlBinding::Start() {
    auto control = m_control.lock();
    if (!control) return;
    m_active = true;
    Connect(*control);
    control->AddDisposed(Forms::EventHandler(this, &ControlBinding::OnDisposed));
}

void ControlBinding::End() {
    if (!m_active) return;
    m_active = false;
    m_restored = false;
    if (auto control = m_control.lock()) {
        Disconnect(*control);
        control->RemoveDisposed(Forms::EventHandler(this, &ControlBinding::OnDisposed));
        if (!m_error.empty()) MarkError(false);
        if (m_disabledByBinding && !control->IsDisposed()) control->SetEnabled(true);
    }
    m_error.clear();
    m_disabledByBinding = false;
    m_owner = nullptr;
}

void ControlBinding::OnDisposed(System::Object*, const System::EventArgs&) {
    if (m_active && m_owner) m_owner->Remove(*this);
}

void ControlBinding::ControlChanged() {
    if (!m_active || m_showing || !m_owner) return;
    if (m_owner->IsRestoring()) {
        m_restored = true;
        return;
    }
    if (CommitsLater())
        Check();
    else
        Commit();
}

bool ControlBinding::Commit() { return Store(Mode::Edit); }

bool ControlBinding::Store(Mode mode) {
    if (!m_active) return false;
    // A handler of the change may end this binding, or drop the bindings that own it.
    const auto self = shared_from_this();
    auto property = FindProperty();
    const ZelValueKind kind = property ? KindOfProperty(*property) : ZelValueKind::String;
    UpdateEnabled(property.get(), kind);
    if (!property || property->IsReadOnly() || !Fits(kind)) return false;

    Reading reading = Read(kind);
    if (!reading.value) {
        if (reading.unfinished && mode == Mode::Edit) return false;
        Refuse(reading.error, mode);
        return false;
    }
    if (ZelObjects::ZelValuesEqual(property->GetNativeValue(), *reading.value)) {
        SetError("");
        return true;
    }
    std::string refusal;
    // The owner goes with a handler of the change only by ending this binding first.
    ControlBindings* owner = m_owner;
    const auto forgetStorer = [&] {
        if (owner && m_owner == owner && owner->m_soleStorer == this)
            owner->m_soleStorer = nullptr, owner->m_soleStoredProperty = nullptr;
    };
    try {
        System::FlagScope storing(m_storing);
        m_storingValue = *reading.value;
        if (m_alone && owner) owner->m_soleStorer = this, owner->m_soleStoredProperty = property.get();
        property->SetNativeValue(*reading.value);
        forgetStorer();
    } catch (...) {
        forgetStorer();
        if (!ZelObjects::ZelValuesEqual(property->GetNativeValue(), *reading.value)) {
            refusal = MessageOf(std::current_exception());
        } else {
            // The instance took the value and a handler of the change failed: the controls still
            // show the value, and the failure goes on to whoever reports it.
            SetError("");
            if (m_owner) m_owner->ShowProperty(m_accessString);
            throw;
        }
    }
    if (!refusal.empty()) {
        Refuse(refusal, mode);
        return false;
    }
    SetError("");
    return true;
}

void ControlBinding::Refuse(const std::string& reason, Mode mode) {
    auto control = m_control.lock();
    if (mode == Mode::Restore && control) {
        System::Diagnostics::Debug::WriteLine("ControlBindings: the restored value \"" + control->GetText() +
                                              "\" of control \"" + control->GetName() + "\" was not taken for " +
                                              m_accessString + " (" + reason +
                                              "); the control shows the instance's value.");
    }
    if (mode != Mode::Edit || !KeepsRefusedInput()) {
        ShowInstance();
        if (mode == Mode::Edit && m_owner && control) m_owner->ShowBalloon(*control, reason);
        return;
    }
    SetError(reason);
}

void ControlBinding::Check() {
    if (!m_active) return;
    auto property = FindProperty();
    if (!property) return;
    const ZelValueKind kind = KindOfProperty(*property);
    if (!Fits(kind)) return;
    Reading reading = Read(kind);
    SetError(reading.value || reading.unfinished ? "" : reading.error);
}

void ControlBinding::ShowInstance() {
    if (!m_active || m_control.expired()) return;
    const auto self = shared_from_this();
    auto property = FindProperty();
    const ZelValueKind kind = property ? KindOfProperty(*property) : ZelValueKind::String;
    UpdateEnabled(property.get(), kind);
    if (property && Fits(kind)) {
        const ZelValue value = property->GetNativeValue();
        if (!Shows(value, kind)) {
            System::FlagScope showing(m_showing);
            Display(value, kind);
        }
    }
    SetError("");
}

void ControlBinding::ShowChange() {
    if (m_storing) {
        auto property = m_property.lock();
        if (property && ZelObjects::ZelValuesEqual(property->GetNativeValue(), m_storingValue)) return;
    }
    ShowInstance();
}

bool ControlBinding::ShowsInstance() const {
    auto property = FindProperty();
    if (!property) return true;
    const ZelValueKind kind = KindOfProperty(*property);
    return !Fits(kind) || Shows(property->GetNativeValue(), kind);
}

void ControlBinding::ShowErrorBalloon() {
    auto control = m_control.lock();
    if (!m_error.empty() && m_owner && control) m_owner->ShowBalloon(*control, m_error);
}

void ControlBinding::Settle() {
    if (!m_active) return;
    if (!m_error.empty()) return ShowInstance();
    if (ShowsInstance()) return;
    Store(Mode::Settle);
}

void ControlBinding::FinishRestore() {
    if (!m_active) return;
    if (!std::exchange(m_restored, false)) return ShowInstance();
    Store(Mode::Restore);
}

void ControlBinding::SetError(std::string error) {
    if (error == m_error) return;
    const bool had = !m_error.empty();
    m_error = std::move(error);
    if (had != !m_error.empty()) MarkError(!m_error.empty());
    if (m_owner) m_owner->ErrorChanged(*this);
}

void ControlBinding::UpdateEnabled(const IZelPropertyValue* property, ZelValueKind kind) {
    auto control = m_control.lock();
    if (!control || control->IsDisposed()) return;
    const bool usable = property && !property->IsReadOnly() && Fits(kind);
    if (!usable) {
        if (!control->GetEnabled()) return;
        m_disabledByBinding = true;
        control->SetEnabled(false);
    } else if (m_disabledByBinding) {
        m_disabledByBinding = false;
        control->SetEnabled(true);
    }
}

}  // namespace Corvane::Olvenor::UI
