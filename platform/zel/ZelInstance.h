#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/system/Event.h"
#include "platform/zel/IZelInstance.h"
#include "platform/zel/ZelPropertyValue.h"

namespace Corvane::ZelObjects {

class ZelClass;

/// A data instance: one value per property definition of its class, in the class's order,
/// each starting at its default. Removed values are gone for good (also from clones).
class ZelInstance : public IZelInstance {
    struct Key {};
    friend class ZelPropertyValue;

public:
    /// Create makes an instance of the class, each value at its default; a null class throws
    /// System::ArgumentNullException("cls"). The constructor is Create's alone (the key is
    /// private).
    ///@{
    ZelInstance(Key, std::shared_ptr<ZelClass> cls);
    ~ZelInstance() override;

    static std::shared_ptr<ZelInstance> Create(const std::shared_ptr<ZelClass>& cls);
    ///@}

    std::shared_ptr<IZelClass> GetClassDefinition() const override;
    /// The concrete class the instance was made from.
    std::shared_ptr<ZelClass> GetZelClass() const noexcept { return m_class; }
    /// A deep copy of the values that are still present; the copy has no subscribers.
    std::shared_ptr<IZelInstance> Clone() const override;
    std::vector<std::shared_ptr<IZelPropertyValue>> GetPropertyValues() const override;
    std::shared_ptr<IZelPropertyValue> GetPropertyValue(const std::string& accessString) const override;
    std::shared_ptr<IZelPropertyValue> FindPropertyValue(const std::string& accessString) const override;
    /// Takes the value out of this instance; a value that is not one of this instance's does nothing.
    void RemoveValue(const std::shared_ptr<IZelPropertyValue>& value) override;

    /// ZelPropertyValueChanged: raised after every change of one of the instance's values, with
    /// this instance as sender and the changed value in the arguments.
    ///@{
    void AddZelPropertyValueChanged(const ZelPropertyValueChangedHandler& handler) override;
    void RemoveZelPropertyValueChanged(const ZelPropertyValueChangedHandler& handler) override;
    ///@}

    /// The concrete value with that access string, or none.
    std::shared_ptr<ZelPropertyValue> FindValue(const std::string& accessString) const;

    /// Conveniences for add-in code; all throw System::ArgumentException for an access string
    /// the instance has no value for. The typed getters throw System::InvalidCastException when
    /// the value is null or of another kind.
    ///@{
    void SetValue(const std::string& accessString, const ZelValue& value);
    ZelValue GetValue(const std::string& accessString) const;
    std::string GetString(const std::string& accessString) const;
    std::int32_t GetInteger(const std::string& accessString) const;
    double GetDouble(const std::string& accessString) const;
    bool GetBoolean(const std::string& accessString) const;
    ZelPoint GetPoint(const std::string& accessString) const;
    ///@}

protected:
    /// Raises ZelPropertyValueChanged to the subscribers, in order.
    virtual void RaiseZelPropertyValueChanged(System::Object* sender,
                                              const ZelPropertyValueChangedEventArgs& e);

private:
    template <class T>
    T GetAs(const std::string& accessString, const char* kindName) const;
    std::shared_ptr<ZelPropertyValue> RequireValue(const std::string& accessString) const;
    void NotifyValueChanged(ZelPropertyValue& value);

    std::shared_ptr<ZelClass> m_class;
    /// Classes hold their schema weakly; an instance keeps it alive so its class can reach it.
    std::shared_ptr<IZelSchema> m_schema;
    std::vector<std::shared_ptr<ZelPropertyValue>> m_values;
    // Position in m_values by access string (the first of a name, as a search from the front
    // finds it), built the first time a large instance is searched and again after a removal:
    // restoring a panel looks every bound property up, and a search through them all for each
    // would make that quadratic.
    mutable std::unordered_map<std::string_view, std::size_t> m_index;
    mutable bool m_indexed = false;
    System::Event<const ZelPropertyValueChangedEventArgs&> m_propertyValueChanged{SyncRoot()};
};

}  // namespace Corvane::ZelObjects
