#include "ui/views/BaseToolbarView.h"

namespace Corvane::Olvenor::UI {

BaseToolbarView::BaseToolbarView(const std::string& title) : AbstractGroupPanelView(nullptr, title) {
    bar = std::make_shared<PlacementToolbar>();
    saveInstanceBtn = bar->saveInstanceBtn;
    loadInstanceBtn = bar->loadInstanceBtn;
    applyBtn = bar->applyBtn;
    // A control has one parent: this takes the strip out of the toolbar.
    SetInnerControl(bar->toolStrip);
}

void BaseToolbarView::OnZelInstanceChanged(System::Object*, const Interfaces::ZelInstanceChangedEventArgs&) {
    // The field is public, so an add-in may have cleared it.
    if (applyBtn) applyBtn->SetEnabled(true);
}

}  // namespace Corvane::Olvenor::UI
