#pragma once

#include <string>

#include "platform/system/Object.h"
#include "platform/zel/ZelValue.h"
#include "platform/zel/ZelValueKind.h"

namespace Corvane::ZelObjects {

/// One property of a class: what its values are called, hold and start at. Immutable.
class ZelPropertyDefinition : public virtual System::Object {
public:
    /// A definition with an access string, a kind, a read-only flag and a default (the null value
    /// for none). The class that adds it checks them (see ZelClass::AddProperty).
    ZelPropertyDefinition(std::string accessString, ZelValueKind kind, bool readOnly, ZelValue defaultValue)
        : m_accessString(std::move(accessString)),
          m_kind(kind),
          m_readOnly(readOnly),
          m_default(std::move(defaultValue)) {}

    /// The access string naming the property in its class; the kind of value it holds; whether its
    /// values refuse changes; whether the kind is primitive (every kind but Point).
    ///@{
    const std::string& GetAccessString() const noexcept { return m_accessString; }
    ZelValueKind GetKind() const noexcept { return m_kind; }
    bool IsReadOnly() const noexcept { return m_readOnly; }
    bool IsPrimitive() const noexcept { return m_kind != ZelValueKind::Point; }
    ///@}
    /// The value a new instance starts with; the null value when there is no default.
    const ZelValue& GetDefaultValue() const noexcept { return m_default; }

private:
    std::string m_accessString;
    ZelValueKind m_kind;
    bool m_readOnly;
    ZelValue m_default;
};

}  // namespace Corvane::ZelObjects
