/*
 * Lays a property panel out as two panes, one above the other, inside a tool strip container. The
 * base's ShowTool drives it: InitializeComponent builds the nested controls, then PlaceView
 * receives the views one at a time and picks a pane by priority and control type. Only a view's
 * inner control is moved into a pane, so the group panel around it does not appear.
 */
#include "ui/containers/AbstractControlPropertyContainer.h"

#include "platform/groupcontrols/GroupPanel.h"

namespace Corvane::Olvenor::UI {

namespace Forms = System::Windows::Forms;
using Forms::AnchorStyles;
using Forms::DockStyle;

bool AbstractControlPropertyContainer::s_eventsRegistered = false;

AbstractControlPropertyContainer::AbstractControlPropertyContainer() = default;

AbstractControlPropertyContainer::AbstractControlPropertyContainer(
    std::shared_ptr<Interfaces::IVornZelInstance> toolVornZelObject, std::shared_ptr<QrixPlatformNET::AddIn> addIn,
    std::string title, Icon icon, std::shared_ptr<Interfaces::IPropertyContainerSerialization> propContainerSerialization)
    : PropertyContainerBase(std::move(toolVornZelObject), std::move(addIn), std::move(title), std::move(icon),
                            std::move(propContainerSerialization)) {}

// Runs before the base destructor, which disposes of the tool strip container and the controls
// placed in it.
AbstractControlPropertyContainer::~AbstractControlPropertyContainer() {
    // The group panel container was never placed, so the layout's release does not reach it.
    if (m_grpPanelContainer) {
        m_grpPanelContainer->Dispose();
        m_grpPanelContainer.reset();
    }
}

void AbstractControlPropertyContainer::InitializeComponent() {
    // Needed although this layout never shows the result: ShowTool suspends and resumes
    // m_grpPanelContainer without a null check.
    ConfigureGroupPanelContainer();

    m_splitter = std::make_shared<Forms::SplitContainer>();
    auto& split = *m_splitter;
    ConfigureFillControl(split, "splitter");
    split.SetOrientation(Forms::Orientation::Horizontal);
    split.GetPanel1()->SetSize({300, 550});
    split.SetSplitterWidth(6);
    // With a horizontal splitter the distance counts from the top edge, so the top pane starts 300
    // high.
    split.SetSplitterDistance(300);

    m_mainPanel = std::make_shared<Forms::Panel>();
    auto& main = *m_mainPanel;
    ConfigureFillControl(main, "_panelMain");
    main.SetBorderStyle(Forms::BorderStyle::Fixed3D);

    ConfigureToolStripContainer();
    auto& tsc = *m_toolStripContainer;
    tsc.SetDock(DockStyle::Fill);
    tsc.SetLocation({0, 0});
    tsc.SetMargin(Forms::Padding(4));
    tsc.SetName("_toolStripContainer");
    tsc.SetTabIndex(0);
    tsc.SetText("toolStripContainer1");
    tsc.SetAutoScroll(true);

    // Both suspensions are undone by AttachLayout, so adding the children causes no layout pass of
    // its own.
    tsc.GetContentPanel()->SuspendLayout();
    tsc.SuspendLayout();
    split.GetPanel1()->GetControls().Add(m_mainPanel);
    tsc.GetContentPanel()->GetControls().Add(m_splitter);
    AttachLayout();
}

void AbstractControlPropertyContainer::PlaceView(const std::shared_ptr<Interfaces::IPropertyView>& view) {
    // Tool strips leave first, whatever their priority; a strip of priority 1 still goes to the
    // top band, not the main panel.
    if (PlaceToolStrip(view)) return;
    auto inner = view->GetInnerControl();
    if (!inner) return;
    // Priority is tested before the control type, so a group panel view of priority 1 fills the
    // top pane, while one of priority 0 or 2 goes to the bottom.
    if (view->GetPriority() == 1) {
        inner->SetDock(DockStyle::Fill);
        m_mainPanel->GetControls().Add(std::move(inner));
    } else if (dynamic_cast<Corvane::UI::Controls::WinForms::GroupPanel*>(view->GetControl().get())) {
        inner->SetDock(DockStyle::Fill);
        m_splitter->GetPanel2()->GetControls().Add(std::move(inner));
    }
    // Any other view is subscribed and gets its tab index, and is shown nowhere.
}

}  // namespace Corvane::Olvenor::UI
