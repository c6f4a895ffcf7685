#pragma once

#include "platform/forms/Control.h"

namespace Corvane::UI::Controls::WinForms {

class GroupPanel;

/// Stacks its children top to bottom in child order, each at the full client width and at its
/// preferred height (a group panel: title bar plus content, or the title bar alone when
/// collapsed). When AllowMultipleOpenGroups is false, expanding one group panel collapses the
/// others.
class GroupPanelContainer : public System::Windows::Forms::Control {
public:
    GroupPanelContainer();

    ///@{
    /// Whether the user may manage the group panels from a title bar's context menu; false by
    /// default and kept for the panels that ask, the container shows no menu.
    bool GetAllowGroupHeaderContextMenuManagement() const { return m_allowHeaderContextMenu; }
    void SetAllowGroupHeaderContextMenuManagement(bool value) { m_allowHeaderContextMenu = value; }
    ///@}
    ///@{
    /// Whether the user may drag the group panels into another order; false by default and kept for
    /// the panels that ask, the container does not reorder them itself.
    bool GetAllowGroupPanelReordering() const { return m_allowReordering; }
    void SetAllowGroupPanelReordering(bool value) { m_allowReordering = value; }
    ///@}
    ///@{
    /// Whether the user may show and hide group panels; false by default and kept for the panels
    /// that ask.
    bool GetAllowGroupPanelShowHide() const { return m_allowShowHide; }
    void SetAllowGroupPanelShowHide(bool value) { m_allowShowHide = value; }
    ///@}
    ///@{
    /// Whether more than one group panel may be expanded at a time (true by default); turned off,
    /// the panels expanded beyond the first are collapsed and expanding one collapses the others.
    bool GetAllowMultipleOpenGroups() const { return m_allowMultipleOpen; }
    void SetAllowMultipleOpenGroups(bool value);
    ///@}

    /// Called by a child group panel that has just expanded.
    void OnGroupExpanded(GroupPanel& expanded);

protected:
    void LayoutChildren() override;

private:
    void CollapseAllBut(const GroupPanel* keep);

    bool m_allowHeaderContextMenu = false;
    bool m_allowReordering = false;
    bool m_allowShowHide = false;
    bool m_allowMultipleOpen = true;
};

}  // namespace Corvane::UI::Controls::WinForms
