#pragma once

#include <memory>
#include <string>

#include "platform/forms/ToolStripButton.h"
#include "ui/views/AbstractGroupPanelView.h"
#include "ui/views/PlacementToolbar.h"

namespace Corvane::Olvenor::UI {

/// A property view offering the save, load and apply buttons of a placement toolbar. Its inner
/// control is the toolbar's tool strip, which containers place in their tool-bar area.
class BaseToolbarView : public AbstractGroupPanelView {
public:
    /// A view titled `title` whose inner control is a new placement toolbar's tool strip with its
    /// three buttons.
    explicit BaseToolbarView(const std::string& title);

    /// Any instance change makes applying possible again.
    void OnZelInstanceChanged(System::Object* sender, const Interfaces::ZelInstanceChangedEventArgs& e) override;

    /// The toolbar's own save and load buttons, not copies: wire their Click events here.
    ///@{
    std::shared_ptr<System::Windows::Forms::ToolStripButton> saveInstanceBtn;
    std::shared_ptr<System::Windows::Forms::ToolStripButton> loadInstanceBtn;
    ///@}
    /// The apply button; enabled again at every instance change. An add-in may clear it.
    std::shared_ptr<System::Windows::Forms::ToolStripButton> applyBtn;

private:
    /// The toolbar that made the buttons; without children once the view took its tool strip.
    std::shared_ptr<PlacementToolbar> bar;
};

}  // namespace Corvane::Olvenor::UI
