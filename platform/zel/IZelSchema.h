#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/system/Object.h"

namespace Corvane::ZelObjects {

class IZelClass;

class IZelSchema : public virtual System::Object {
public:
    virtual std::string GetName() const = 0;
    /// The class of that name, or none.
    virtual std::shared_ptr<IZelClass> GetClass(const std::string& name) const = 0;
    virtual std::vector<std::shared_ptr<IZelClass>> GetClasses() const = 0;
};

}  // namespace Corvane::ZelObjects
