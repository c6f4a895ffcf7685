#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/zel/IZelClass.h"
#include "platform/zel/ZelPropertyDefinition.h"

namespace Corvane::ZelObjects {

class ZelInstance;
class ZelSchema;

/// A class of a schema: an ordered list of property definitions. Made by ZelSchema::CreateClass.
class ZelClass : public IZelClass, public std::enable_shared_from_this<ZelClass> {
    struct Key {};
    friend class ZelSchema;

public:
    /// Made by ZelSchema::CreateClass only (the key is private).
    ZelClass(Key, std::string name, const std::shared_ptr<ZelSchema>& schema);

    std::string GetName() const override { return m_name; }
    /// None once the schema is gone (instances keep it alive).
    std::shared_ptr<IZelSchema> GetSchema() const override;

    /// Appends a property definition and returns this class, so definitions can be chained.
    /// Throws System::ArgumentException for an empty or already used access string and for a
    /// default value of another kind. Instances made earlier keep the values they had.
    ZelClass& AddProperty(const std::string& accessString, ZelValueKind kind, bool readOnly = false,
                          ZelValue defaultValue = {});

    /// The property definitions in the order they were added.
    const std::vector<std::shared_ptr<const ZelPropertyDefinition>>& GetPropertyDefinitions() const noexcept {
        return m_definitions;
    }
    /// The definition with that access string, or none.
    std::shared_ptr<const ZelPropertyDefinition> FindPropertyDefinition(
        const std::string& accessString) const;

    /// A new instance with one value per definition, each at its default.
    std::shared_ptr<ZelInstance> CreateInstance();

private:
    std::string m_name;
    std::weak_ptr<ZelSchema> m_schema;
    std::vector<std::shared_ptr<const ZelPropertyDefinition>> m_definitions;
};

}  // namespace Corvane::ZelObjects
