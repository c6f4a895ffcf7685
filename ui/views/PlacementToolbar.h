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

    /// The tool strip holding the three buttons, a child of the toolbar until someone places it
    /// elsewhere (a control has one parent).
    std::shared_ptr<System::Windows::Forms::ToolStrip> toolStrip;
    /// The buttons, each named as its field and showing only its image; the text, shown as the
    /// tool tip, is CentralLocalized's SAVE_INSTANCE, LOAD_INSTANCE and APPLY.
    ///@{
    std::shared_ptr<System::Windows::Forms::ToolStripButton> saveInstanceBtn;
    std::shared_ptr<System::Windows::Forms::ToolStripButton> loadInstanceBtn;
    std::shared_ptr<System::Windows::Forms::ToolStripButton> applyBtn;
    ///@}
};

}  // namespace Corvane::Olvenor::UI
