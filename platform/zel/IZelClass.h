/*
 * Abstract access to a class's name and schema; code that uses the schema needs IZelSchema's full
 * definition.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/system/Object.h"

namespace Corvane::ZelObjects {

class IZelSchema;

class IZelClass : public virtual System::Object {
public:
    virtual std::string GetName() const = 0;
    virtual std::shared_ptr<IZelSchema> GetSchema() const = 0;
};

}  // namespace Corvane::ZelObjects
