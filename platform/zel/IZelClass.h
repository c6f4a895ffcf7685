#pragma once

#include <memory>
#include <string>

#include "platform/system/Object.h"

namespace Corvane::ZelObjects {

class IZelSchema;

/// A class of a schema as the library sees it: a name, the schema it belongs to.
class IZelClass : public virtual System::Object {
public:
    /// The class's name (unique in its schema, never empty) and its schema (none once the schema is
    /// gone).
    ///@{
    virtual std::string GetName() const = 0;
    virtual std::shared_ptr<IZelSchema> GetSchema() const = 0;
    ///@}
};

}  // namespace Corvane::ZelObjects
