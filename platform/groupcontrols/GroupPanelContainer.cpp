#include "platform/groupcontrols/GroupPanelContainer.h"

#include "platform/groupcontrols/GroupPanel.h"

namespace Corvane::UI::Controls::WinForms {

GroupPanelContainer::GroupPanelContainer() {
    SetSize({200, 100});
    SetStyle(System::Windows::Forms::ControlStyles::Selectable, false);
    // The container scrolls its groups when they do not fit, as the toolkit's own does.
    SetAutoScroll(true);
}

void GroupPanelContainer::SetAllowMultipleOpenGroups(bool value) {
    m_allowMultipleOpen = value;
    if (value) return;
    // Only the first open group stays open.
    for (const auto& child : GetControls()) {
        // The walk over the live collection ends right after the collapse, so layout changes it
        // sets off can't disturb the loop.
        if (auto* group = dynamic_cast<GroupPanel*>(child.get()); group && group->IsExpanded()) {
            CollapseAllBut(group);
            return;
        }
    }
}

void GroupPanelContainer::OnGroupExpanded(GroupPanel& expanded) {
    if (!m_allowMultipleOpen) CollapseAllBut(&expanded);
}

void GroupPanelContainer::CollapseAllBut(const GroupPanel* keep) {
    // A copy of the children is walked because collapsing runs layout and handlers that could
    // change the collection.
    for (const auto& child : GetControls().ToVector()) {
        auto* group = dynamic_cast<GroupPanel*>(child.get());
        if (group && group != keep) group->Collapse();
    }
}

void GroupPanelContainer::LayoutChildren() {
    const auto display = GetDisplayRectangle();
    int y = display.Y;
    for (const auto& child : GetControls().ToVector()) {
        // Hidden children take no space, so those below them move up.
        if (!child->GetVisible()) continue;
        const int height = child->GetPreferredSize({display.Width, 0}).Height;
        child->SetBounds({display.X, y, display.Width, height});
        y += height;
    }
}

}  // namespace Corvane::UI::Controls::WinForms
