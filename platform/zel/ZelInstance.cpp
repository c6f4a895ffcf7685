#include "platform/zel/ZelInstance.h"

#include <algorithm>

#include "platform/system/Exception.h"
#include "platform/zel/ZelClass.h"

namespace Corvane::ZelObjects {

namespace {
// Instances of at most this many properties are searched from the front, with no index.
constexpr std::size_t kSearchedInTurn = 16;
}  // namespace

ZelInstance::ZelInstance(Key, std::shared_ptr<ZelClass> cls) : m_class(std::move(cls)) {
    if (!m_class) throw System::ArgumentNullException("cls");
    // Stays null if the schema is already gone by now.
    m_schema = m_class->GetSchema();
}

ZelInstance::~ZelInstance() {
    // Values handed out may outlive the instance; they must not point at it then.
    for (const auto& value : m_values) value->m_instance = nullptr;
}

std::shared_ptr<ZelInstance> ZelInstance::Create(const std::shared_ptr<ZelClass>& cls) {
    // The constructor throws for a null cls, so the loop below never dereferences one.
    auto instance = std::make_shared<ZelInstance>(Key{}, cls);
    for (const auto& definition : cls->GetPropertyDefinitions())
        instance->m_values.push_back(std::make_shared<ZelPropertyValue>(
            ZelPropertyValue::Key{}, definition, instance.get(), definition->GetDefaultValue()));
    return instance;
}

std::shared_ptr<IZelClass> ZelInstance::GetClassDefinition() const { return m_class; }

std::shared_ptr<IZelInstance> ZelInstance::Clone() const {
    auto copy = std::make_shared<ZelInstance>(Key{}, m_class);
    copy->m_values.reserve(m_values.size());
    // Walks the values, not the class's definitions: with A, B and C defined and B removed, the
    // copy gets A and C, and a property added to the class after this instance was made does not
    // appear.
    for (const auto& value : m_values)
        copy->m_values.push_back(std::make_shared<ZelPropertyValue>(
            ZelPropertyValue::Key{}, value->m_definition, copy.get(), value->m_value));
    return copy;
}

std::vector<std::shared_ptr<IZelPropertyValue>> ZelInstance::GetPropertyValues() const {
    // A new vector, so a caller may remove values from the instance while walking it.
    return {m_values.begin(), m_values.end()};
}

std::shared_ptr<ZelPropertyValue> ZelInstance::FindValue(const std::string& accessString) const {
    if (m_values.size() <= kSearchedInTurn) {
        for (const auto& value : m_values)
            if (value->GetDefinition().GetAccessString() == accessString) return value;
        return nullptr;
    }
    if (!m_indexed) {
        m_index.clear();
        m_index.reserve(m_values.size());
        // The keys view the definitions' own strings, which the values keep alive.
        for (std::size_t i = 0; i < m_values.size(); ++i)
            m_index.emplace(m_values[i]->GetDefinition().GetAccessString(), i);
        m_indexed = true;
    }
    const auto it = m_index.find(accessString);
    return it == m_index.end() ? nullptr : m_values[it->second];
}

std::shared_ptr<IZelPropertyValue> ZelInstance::FindPropertyValue(const std::string& accessString) const {
    return FindValue(accessString);
}

std::shared_ptr<ZelPropertyValue> ZelInstance::RequireValue(const std::string& accessString) const {
    auto value = FindValue(accessString);
    if (!value)
        throw System::ArgumentException(
            "Property '" + accessString + "' is not defined in class '" + m_class->GetName() + "'.",
            "accessString");
    return value;
}

std::shared_ptr<IZelPropertyValue> ZelInstance::GetPropertyValue(const std::string& accessString) const {
    return RequireValue(accessString);
}

void ZelInstance::RemoveValue(const std::shared_ptr<IZelPropertyValue>& value) {
    const auto it = std::find_if(m_values.begin(), m_values.end(), [&](const auto& v) {
        return static_cast<IZelPropertyValue*>(v.get()) == value.get();
    });
    if (it == m_values.end()) return;
    (*it)->m_instance = nullptr;
    m_values.erase(it);
    m_indexed = false;
}

void ZelInstance::AddZelPropertyValueChanged(const ZelPropertyValueChangedHandler& handler) {
    m_propertyValueChanged.Add(handler);
}

void ZelInstance::RemoveZelPropertyValueChanged(const ZelPropertyValueChangedHandler& handler) {
    m_propertyValueChanged.Remove(handler);
}

void ZelInstance::RaiseZelPropertyValueChanged(System::Object* sender,
                                               const ZelPropertyValueChangedEventArgs& e) {
    m_propertyValueChanged.Raise(sender, e);
}

void ZelInstance::NotifyValueChanged(ZelPropertyValue& value) {
    // The instance may be held by a handler only; keep the value alive for the raise.
    const ZelPropertyValueChangedEventArgs args(value.shared_from_this());
    RaiseZelPropertyValueChanged(this, args);
}

void ZelInstance::SetValue(const std::string& accessString, const ZelValue& value) {
    // Goes through SetNativeValue, so a read-only value or one of the wrong kind is refused.
    RequireValue(accessString)->SetNativeValue(value);
}

ZelValue ZelInstance::GetValue(const std::string& accessString) const {
    return RequireValue(accessString)->m_value;
}

template <class T>
T ZelInstance::GetAs(const std::string& accessString, const char* kindName) const {
    const auto value = RequireValue(accessString);
    // There is no conversion between kinds: GetDouble on a value holding the integer 5 throws and
    // does not return 5.0.
    if (const T* typed = std::get_if<T>(&value->m_value)) return *typed;
    // Null is told apart first; otherwise a null Double read with GetDouble would be reported as
    // being of the wrong kind.
    if (value->IsNull()) throw System::InvalidCastException("Property '" + accessString + "' has no value.");
    throw System::InvalidCastException("Property '" + accessString + "' holds " +
                                       std::string(ZelValueKindName(value->GetKind())) + " values, not " +
                                       kindName + " values.");
}

// The kind name must be kept in step with the template type by hand, as it serves only the error
// text and the compiler cannot check it.
std::string ZelInstance::GetString(const std::string& a) const { return GetAs<std::string>(a, "String"); }
std::int32_t ZelInstance::GetInteger(const std::string& a) const { return GetAs<std::int32_t>(a, "Integer"); }
double ZelInstance::GetDouble(const std::string& a) const { return GetAs<double>(a, "Double"); }
bool ZelInstance::GetBoolean(const std::string& a) const { return GetAs<bool>(a, "Boolean"); }
ZelPoint ZelInstance::GetPoint(const std::string& a) const { return GetAs<ZelPoint>(a, "Point"); }

}  // namespace Corvane::ZelObjects
