#pragma once

#include <memory>

#include "platform/system/EventArgs.h"
#include "platform/zel/IZelSchema.h"

namespace Corvane::Olvenor::Interfaces {

class ZelSchemaChangedEventArgs : public System::EventArgs {
public:
    explicit ZelSchemaChangedEventArgs(std::shared_ptr<ZelObjects::IZelSchema> schema = nullptr)
        : m_schema(std::move(schema)) {}
    const std::shared_ptr<ZelObjects::IZelSchema>& GetSchema() const noexcept { return m_schema; }

private:
    std::shared_ptr<ZelObjects::IZelSchema> m_schema;
};

}  // namespace Corvane::Olvenor::Interfaces
