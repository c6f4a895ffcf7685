#pragma once

#include <memory>

#include "platform/forms/ToolStrip.h"
#include "platform/forms/ToolStripButton.h"
#include "platform/forms/UserControl.h"

namespace Corvane::Olvenor::UI {

/// A user control holding a tool strip with three image buttons: save the instance, load an
/// instance, apply. No action is attached to the buttons; the code using the toolbar does that
/// through the public fields.
class PlacementToolbar : public System::Windows::Forms::UserControl {
public:
    /// Builds the tool strip and its three image buttons from the library's toolbar images; throws
    /// System::InvalidOperationException when the library was built without them.
    PlacementToolbar();

    /// The tool strip holding the three buttons.
    std::shared_ptr<System::Windows::Forms::ToolStrip> toolStrip;
    /// The save button ("saveInstanceBtn").
    std::shared_ptr<System::Windows::Forms::ToolStripButton> saveInstanceBtn;
    /// The load button ("loadInstanceBtn").
    std::shared_ptr<System::Windows::Forms::ToolStripButton> loadInstanceBtn;
    /// The apply button ("applyBtn").
    std::shared_ptr<System::Windows::Forms::ToolStripButton> applyBtn;
};

}  // namespace Corvane::Olvenor::UI
