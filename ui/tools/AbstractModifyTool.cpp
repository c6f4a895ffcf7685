/*
 * Holds only constructors: each passes the host's tool base two integers, with 0 where the caller
 * gave none, and the tool's running steps come from ModifyToolBase.
 */
#include "ui/tools/AbstractModifyTool.h"

namespace Corvane::Olvenor::UI {

AbstractModifyTool::AbstractModifyTool(int cmdNumber, int cmdName, int /*prompt*/)
    : ModifyToolBase(cmdNumber, cmdName) {
    m_creationCalled = false;
    m_propertyContainer = nullptr;
}

AbstractModifyTool::AbstractModifyTool(int cmdNumber) : ModifyToolBase(cmdNumber, 0) {}

AbstractModifyTool::AbstractModifyTool(const std::shared_ptr<AbstractModifyTool>& /*baseTool*/)
    : ModifyToolBase(0, 0) {}

AbstractModifyTool::AbstractModifyTool() : ModifyToolBase(0, 0) {}

}  // namespace Corvane::Olvenor::UI
