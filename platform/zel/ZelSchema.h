#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/zel/IZelSchema.h"

namespace Corvane::ZelObjects {

class ZelClass;

/// A named set of classes. The schema owns its classes; a class knows its schema weakly, and
/// every instance keeps its class's schema alive.
class ZelSchema : public IZelSchema, public std::enable_shared_from_this<ZelSchema> {
    struct Key {};

public:
    /// Create makes an empty schema of that name; the constructor is Create's alone (the key is
    /// private).
    ///@{
    ZelSchema(Key, std::string name);
    static std::shared_ptr<ZelSchema> Create(std::string name);
    ///@}

    std::string GetName() const override { return m_name; }
    std::shared_ptr<IZelClass> GetClass(const std::string& name) const override;
    std::vector<std::shared_ptr<IZelClass>> GetClasses() const override;

    /// Adds a class; throws System::ArgumentException for an empty name or one already taken.
    std::shared_ptr<ZelClass> CreateClass(const std::string& name);
    /// The concrete class of that name, or none.
    std::shared_ptr<ZelClass> FindClass(const std::string& name) const;

private:
    std::string m_name;
    std::vector<std::shared_ptr<ZelClass>> m_classes;
};

}  // namespace Corvane::ZelObjects
