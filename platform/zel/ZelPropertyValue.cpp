/*
 * Stores one property's value and guards writes to it: SetNativeValue tests read-only, then kind,
 * then equality before it stores the value and tells the instance, while Restore tests the kind
 * alone and tells nobody.
 */
#include "platform/zel/ZelPropertyValue.h"

#include "platform/system/Exception.h"
#include "platform/zel/ZelInstance.h"

namespace Corvane::ZelObjects {

ZelPropertyValue::ZelPropertyValue(Key, std::shared_ptr<const ZelPropertyDefinition> definition,
                                   ZelInstance* instance, ZelValue value)
    : m_definition(std::move(definition)), m_instance(instance), m_value(std::move(value)) {}

IZelInstance* ZelPropertyValue::GetInstance() const { return m_instance; }

std::string ZelPropertyValue::ToString() const { return FormatZelValue(m_value); }

void ZelPropertyValue::CheckKind(const ZelValue& value) const {
    const auto kind = KindOf(value);
    // A null value has no kind and so passes for every property; an int32 given to a Double
    // property is refused, not converted.
    if (kind && *kind != GetKind())
        throw System::ArgumentException(
            "Property '" + GetAccessString() + "' holds " + std::string(ZelValueKindName(GetKind())) +
                " values; a value of kind " + std::string(ZelValueKindName(*kind)) + " was given.",
            "value");
}

void ZelPropertyValue::SetNativeValue(const ZelValue& value) {
    if (IsReadOnly())
        throw System::ArgumentException("Property '" + GetAccessString() + "' is read-only.", "value");
    CheckKind(value);
    if (ZelValuesEqual(m_value, value)) return;
    m_value = value;
    // With no instance set, the value still changes but nobody is told.
    if (m_instance) m_instance->NotifyValueChanged(*this);
}

void ZelPropertyValue::Restore(const ZelValue& value) {
    CheckKind(value);
    m_value = value;
}

}  // namespace Corvane::ZelObjects
