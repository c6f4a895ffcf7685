/*
 * Lays a property panel out as one stack of group panels below a band of tool strips. The base's
 * ShowTool calls InitializeComponent, then OrderViews, then PlaceView for each view to be shown,
 * so the sorted order becomes the order in which controls are added. Views that are neither tool
 * strips nor group panels go straight into the content panel, beside the main panel.
 */
#include "ui/containers/AbstractPropertyContainer.h"

#include <algorithm>

#include "platform/groupcontrols/GroupPanel.h"

namespace Corvane::Olvenor::UI {

namespace Forms = System::Windows::Forms;
using Forms::AnchorStyles;
using Forms::DockStyle;

bool AbstractPropertyContainer::s_eventsRegistered = false;

AbstractPropertyContainer::AbstractPropertyContainer() = default;

AbstractPropertyContainer::AbstractPropertyContainer(
    std::shared_ptr<Interfaces::IVornZelInstance> toolVornZelObject, std::shared_ptr<QrixPlatformNET::AddIn> addIn,
    std::string title, Icon icon, std::shared_ptr<Interfaces::IPropertyContainerSerialization> propContainerSerialization)
    : PropertyContainerBase(std::move(toolVornZelObject), std::move(addIn), std::move(title), std::move(icon),
                            std::move(propContainerSerialization)) {}

// Returns -1, 0 or 1 by comparing, not by subtracting, which could overflow for priorities far
// apart. Both views must be set, as they are dereferenced at once.
int AbstractPropertyContainer::ViewSorter(const std::shared_ptr<Interfaces::IPropertyView>& x,
                                          const std::shared_ptr<Interfaces::IPropertyView>& y) {
    const auto a = x->GetPriority(), b = y->GetPriority();
    return a < b ? -1 : (a == b ? 0 : 1);
}

void AbstractPropertyContainer::OrderViews() {
    // The stable sort keeps views of equal priority in the order CreatePropertyViews gave them.
    // Priorities 2, 0, 2, -1 become -1, 0, 2, 2, and ShowTool then passes over the -1.
    std::stable_sort(m_propertyViews.begin(), m_propertyViews.end(),
                     [](const auto& x, const auto& y) { return ViewSorter(x, y) < 0; });
}

void AbstractPropertyContainer::InitializeComponent() {
    const auto allSides = AnchorStyles::Top | AnchorStyles::Bottom | AnchorStyles::Left | AnchorStyles::Right;
    ConfigureGroupPanelContainer();

    m_mainPanel = std::make_shared<Forms::Panel>();
    auto& main = *m_mainPanel;
    ConfigureFillControl(main, "_panelMain");

    ConfigureToolStripContainer();
    auto& tsc = *m_toolStripContainer;
    tsc.SetAnchor(allSides);
    // In Windows Forms, Anchor and Dock exclude each other and the last one set wins, so Dock has
    // to follow Anchor for the container to fill the window.
    tsc.SetDock(DockStyle::Fill);
    tsc.SetLocation({0, 0});
    tsc.SetMargin(Forms::Padding(4));
    tsc.SetName("_toolStripContainer");
    tsc.SetSize({320, 650});
    tsc.SetTabIndex(0);
    tsc.SetText("toolStripContainer1");
    tsc.SetAutoScroll(true);

    tsc.GetContentPanel()->SuspendLayout();
    tsc.SuspendLayout();
    // The nesting is stack in main panel in content panel; AttachLayout then adds the outermost
    // container to the window.
    main.GetControls().Add(m_grpPanelContainer);
    tsc.GetContentPanel()->GetControls().Add(m_mainPanel);
    AttachLayout();
}

void AbstractPropertyContainer::PlaceView(const std::shared_ptr<Interfaces::IPropertyView>& view) {
    if (PlaceToolStrip(view)) return;
    auto control = view->GetControl();
    if (!control) return;
    // The whole group panel is moved here, header included, not just its inner control.
    if (dynamic_cast<Corvane::UI::Controls::WinForms::GroupPanel*>(control.get()))
        m_grpPanelContainer->GetControls().Add(std::move(control));
    else
        m_toolStripContainer->GetContentPanel()->GetControls().Add(std::move(control));
}

}  // namespace Corvane::Olvenor::UI
