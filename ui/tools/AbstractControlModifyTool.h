#pragma once

#include <memory>

#include "ui/tools/ModifyToolBase.h"

namespace Corvane::Olvenor::UI {

/// Base of an add-in's tool that modifies existing elements: shows the subclass's container when
/// the host installs the tool, closes it on reset before exiting, and closes it and ends dynamics
/// when the tool ends. AbstractModifyTool is the same class under another name; the steps
/// and their differences from the placement tool bases are ModifyToolBase's.
class AbstractControlModifyTool : public ModifyToolBase {
protected:
    /// The subclass's panel for this install, or none for a tool without a panel.
    std::shared_ptr<Interfaces::IPropertyContainer> DefinePropertyViews() override = 0;

public:
    /// The host base gets (cmdNumber, cmdName); prompt is not used.
    AbstractControlModifyTool(int cmdNumber, int cmdName, int prompt);
    /// The host base gets (cmdNumber, 0).
    explicit AbstractControlModifyTool(int cmdNumber);
    /// The host base gets (0, 0); nothing is taken from baseTool.
    explicit AbstractControlModifyTool(const std::shared_ptr<AbstractControlModifyTool>& baseTool);
    /// The host base gets (0, 0).
    AbstractControlModifyTool();

    /// The subclass applies the instance's current values to the elements it modifies.
    void Rebuild() override = 0;
};

}  // namespace Corvane::Olvenor::UI
