#pragma once

#include <memory>

#include "platform/forms/ToolStrip.h"
#include "platform/forms/ToolStripButton.h"
#include "platform/forms/UserControl.h"

namespace Corvane::Olvenor::UI {

// A user control holding a tool strip with three image buttons: save the instance, load an
// instance, apply. No action is attached to the buttons; the code using the toolbar does that
// through the public fields.
class PlacementToolbar : public System::Windows::Forms::UserControl {
public:
    PlacementToolbar();

    std::shared_ptr<System::Windows::Forms::ToolStrip> toolStrip;
    std::shared_ptr<System::Windows::Forms::ToolStripButton> saveInstanceBtn;
    std::shared_ptr<System::Windows::Forms::ToolStripButton> loadInstanceBtn;
    std::shared_ptr<System::Windows::Forms::ToolStripButton> applyBtn;
};

}  // namespace Corvane::Olvenor::UI
