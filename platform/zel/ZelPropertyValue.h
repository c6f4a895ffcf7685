#pragma once

#include <memory>
#include <string>

#include "platform/zel/IZelPropertyValue.h"
#include "platform/zel/ZelPropertyDefinition.h"

namespace Corvane::ZelObjects {

class ZelInstance;

/// One value of an instance, typed by its property definition. Made only by ZelInstance.
class ZelPropertyValue : public IZelPropertyValue, public std::enable_shared_from_this<ZelPropertyValue> {
    struct Key {};
    friend class ZelInstance;
    friend class ZelInstanceXmlReader;

public:
    /// Made by ZelInstance only (the key is private).
    ZelPropertyValue(Key, std::shared_ptr<const ZelPropertyDefinition> definition, ZelInstance* instance,
                     ZelValue value);

    std::string GetAccessString() const override { return m_definition->GetAccessString(); }
    bool IsNull() const override { return m_value.index() == 0; }
    bool IsReadOnly() const override { return m_definition->IsReadOnly(); }
    bool IsPrimitive() const override { return m_definition->IsPrimitive(); }
    /// The value itself, of its property's kind; the null value (monostate) when it is empty.
    ///@{
    ZelValue GetNativeValue() const override { return m_value; }
    /// The null value (monostate) empties the value. A read-only value, or a value of another
    /// kind, is refused with System::ArgumentException. An equal value changes nothing;
    /// any other raises the instance's ZelPropertyValueChanged after the value is stored.
    void SetNativeValue(const ZelValue& value) override;
    ///@}
    /// None once the value has been removed from its instance or the instance is gone.
    IZelInstance* GetInstance() const override;

    /// The kind of value held and the definition it follows (of the instance's class).
    ///@{
    ZelValueKind GetKind() const noexcept { return m_definition->GetKind(); }
    const ZelPropertyDefinition& GetDefinition() const noexcept { return *m_definition; }
    ///@}
    /// The value's text form (FormatZelValue).
    std::string ToString() const override;

private:
    /// Stores a value of the right kind without the read-only test: for building instances.
    void Restore(const ZelValue& value);
    void CheckKind(const ZelValue& value) const;

    std::shared_ptr<const ZelPropertyDefinition> m_definition;
    ZelInstance* m_instance;
    ZelValue m_value;
};

}  // namespace Corvane::ZelObjects
