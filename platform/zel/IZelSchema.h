#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/system/Object.h"

namespace Corvane::ZelObjects {

class IZelClass;

/// A schema as the library sees it: a name and its classes.
class IZelSchema : public virtual System::Object {
public:
    /// The schema's name, as instance files store it.
    virtual std::string GetName() const = 0;
    /// The class of that name, or none.
    virtual std::shared_ptr<IZelClass> GetClass(const std::string& name) const = 0;
    /// The classes in the order they were made.
    virtual std::vector<std::shared_ptr<IZelClass>> GetClasses() const = 0;
};

}  // namespace Corvane::ZelObjects
