#pragma once

#include <memory>

#include "platform/system/EventArgs.h"
#include "platform/zel/IZelSchema.h"

namespace Corvane::Olvenor::Interfaces {

/// The arguments of a schema change: the schema now in use.
class ZelSchemaChangedEventArgs : public System::EventArgs {
public:
    /// Names the schema (may be none).
    explicit ZelSchemaChangedEventArgs(std::shared_ptr<ZelObjects::IZelSchema> schema = nullptr)
        : m_schema(std::move(schema)) {}
    /// The schema; may be none.
    const std::shared_ptr<ZelObjects::IZelSchema>& GetSchema() const noexcept { return m_schema; }

private:
    std::shared_ptr<ZelObjects::IZelSchema> m_schema;
};

}  // namespace Corvane::Olvenor::Interfaces
