/*
 * Passes the command arguments on to ModifyToolBase, with 0 for those a constructor does not take.
 * Only the three-argument constructor also resets the creation flag and the container pointer in
 * its own body.
 */
#include "ui/tools/AbstractControlModifyTool.h"

namespace Corvane::Olvenor::UI {

AbstractControlModifyTool::AbstractControlModifyTool(int cmdNumber, int cmdName, int /*prompt*/)
    : ModifyToolBase(cmdNumber, cmdName) {
    m_creationCalled = false;
    m_propertyContainer = nullptr;
}

AbstractControlModifyTool::AbstractControlModifyTool(int cmdNumber) : ModifyToolBase(cmdNumber, 0) {}

AbstractControlModifyTool::AbstractControlModifyTool(
    const std::shared_ptr<AbstractControlModifyTool>& /*baseTool*/)
    : ModifyToolBase(0, 0) {}

AbstractControlModifyTool::AbstractControlModifyTool() : ModifyToolBase(0, 0) {}

}  // namespace Corvane::Olvenor::UI
