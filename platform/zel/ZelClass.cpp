/*
 * Builds up a class's property definitions one by one and creates instances from them. AddProperty
 * runs all its checks before it appends, so a refused call leaves the class unchanged. The class
 * points back at its schema weakly, while the instances it creates hold on to both.
 */
#include "platform/zel/ZelClass.h"

#include "platform/system/Exception.h"
#include "platform/zel/ZelInstance.h"
#include "platform/zel/ZelSchema.h"

namespace Corvane::ZelObjects {

ZelClass::ZelClass(Key, std::string name, const std::shared_ptr<ZelSchema>& schema)
    : m_name(std::move(name)), m_schema(schema) {}

std::shared_ptr<IZelSchema> ZelClass::GetSchema() const { return m_schema.lock(); }

ZelClass& ZelClass::AddProperty(const std::string& accessString, ZelValueKind kind, bool readOnly,
                                ZelValue defaultValue) {
    if (accessString.empty())
        throw System::ArgumentException("A property needs an access string.", "accessString");
    // Access strings stay unique within the class, which lets a lookup stop at the first match.
    if (FindPropertyDefinition(accessString))
        throw System::ArgumentException(
            "Property '" + accessString + "' is already defined in class '" + m_name + "'.", "accessString");
    const auto defaultKind = KindOf(defaultValue);
    // A default with no kind passes for a property of any kind.
    if (defaultKind && *defaultKind != kind)
        throw System::ArgumentException("The default of property '" + accessString + "' is of kind " +
                                            std::string(ZelValueKindName(*defaultKind)) +
                                            "; the property holds " + std::string(ZelValueKindName(kind)) +
                                            " values.",
                                        "defaultValue");
    m_definitions.push_back(
        std::make_shared<const ZelPropertyDefinition>(accessString, kind, readOnly, std::move(defaultValue)));
    return *this;
}

std::shared_ptr<const ZelPropertyDefinition> ZelClass::FindPropertyDefinition(
    const std::string& accessString) const {
    for (const auto& definition : m_definitions)
        if (definition->GetAccessString() == accessString) return definition;
    return nullptr;
}

// shared_from_this needs a class already owned by a shared_ptr; without one it throws
// std::bad_weak_ptr.
std::shared_ptr<ZelInstance> ZelClass::CreateInstance() { return ZelInstance::Create(shared_from_this()); }

}  // namespace Corvane::ZelObjects
