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
    bool GetAllowGroupHeaderContextMenuManagement() const { return m_allowHeaderContextMenu; }
    void SetAllowGroupHeaderContextMenuManagement(bool value) { m_allowHeaderContextMenu = value; }
    ///@}
    ///@{
    bool GetAllowGroupPanelReordering() const { return m_allowReordering; }
    void SetAllowGroupPanelReordering(bool value) { m_allowReordering = value; }
    ///@}
    ///@{
    bool GetAllowGroupPanelShowHide() const { return m_allowShowHide; }
    void SetAllowGroupPanelShowHide(bool value) { m_allowShowHide = value; }
    ///@}
    ///@{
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
