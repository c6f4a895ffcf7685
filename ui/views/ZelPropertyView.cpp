/*
 * Shows one instance in a property pane, which reads it through a list inside a list set. The
 * constructor builds this chain from the inside out, hands the set to the pane and makes the pane
 * the inner control. SetInstance refills the same list and set, then gives the set to the pane
 * again and refreshes it. OnResize works apart from this, on whichever pane sent the event, behind
 * a static flag.
 */
#include "ui/views/ZelPropertyView.h"

#include <optional>
#include <string>

#include "platform/zel/PropertyManager.h"
#include "ui/contracts/CentralLocalized.h"

namespace Corvane::Olvenor::UI {

using System::Windows::Forms::AnchorStyles;
using System::Windows::Forms::DockStyle;
using System::Windows::Forms::Padding;
using ZelObjects::ZelInstanceList;
using ZelObjects::ZelInstanceListSet;
using ZelObjects::ZelPropertyPane;

bool ZelPropertyView::inResize = false;

ZelPropertyView::ZelPropertyView(std::shared_ptr<ZelObjects::IZelInstance> instance)
    : AbstractGroupPanelView(nullptr, "ZelProperty") {
    lst = std::make_shared<ZelInstanceList>();
    lst->Add(std::move(instance));
    lst->SetHas2DData(false);
    listSet = std::make_shared<ZelInstanceListSet>();
    listSet->Add(lst);

    auto& manager = Properties::PropertyManager::GetInstance();
    _propertyPane = std::make_shared<ZelPropertyPane>(listSet, manager.GetPropertyFilters(),
                                                      manager.GetMenuProviders(), "ZelPropertyView", true, true,
                                                      true, std::nullopt, 200);
    _propertyPane->SetAutoScaleDimensions({8.0F, 16.0F});
    _propertyPane->SetAutoScaleMode(System::Windows::Forms::AutoScaleMode::Font);
    _propertyPane->SetMargin(Padding(4));
    _propertyPane->SetSize({320, 600});
    // The spelling is kept: saved control values are found by this name.
    _propertyPane->SetName("ZelPropertyDailog");
    _propertyPane->SetAnchor(AnchorStyles::Top | AnchorStyles::Bottom | AnchorStyles::Left | AnchorStyles::Right);
    _propertyPane->SetDock(DockStyle::Top);
    _propertyPane->SetEnabled(true);

    // During construction these calls do not reach overrides in a class derived from this one. The
    // localized title replaces the "ZelProperty" passed to the base.
    SetInnerControl(_propertyPane);
    SetTitle(Resources::CentralLocalized::PROPERTIES_TITLE());
}

void ZelPropertyView::SetInstance(std::shared_ptr<ZelObjects::IZelInstance> instance) {
    // Both containers are emptied before refilling; otherwise the old instance would stay beside
    // the new one and the set would hold the list twice.
    lst->Clear();
    listSet->Clear();
    lst->Add(std::move(instance));
    listSet->Add(lst);
    // A derived view may have dropped the pane; the lists still follow the instance.
    if (!_propertyPane) return;
    // The set is handed over before the refresh calls, so that they work on the new instance.
    _propertyPane->SetInstanceListSet(listSet);
    _propertyPane->Refresh();
    _propertyPane->RefreshProperties();
    _propertyPane->RefreshAllPropertyGrids();
}

void ZelPropertyView::RefreshProperties() {
    if (_propertyPane) _propertyPane->RefreshProperties();
}

void ZelPropertyView::OnResize(System::Object* sender, const System::EventArgs&) {
    // Setting the pane's size below can raise the size-change event again; the flag makes that
    // nested call return at once.
    if (inResize) return;
    inResize = true;
    // Cleared however the resize ends: a throwing size-change subscriber must not leave every
    // later resize ignored.
    struct Reset {
        ~Reset() { inResize = false; }
    } reset;
    auto* pane = dynamic_cast<ZelPropertyPane*>(sender);
    // A sender that is null or not a property pane gives a null cast and is ignored, as is a pane
    // without a parent.
    if (pane && pane->GetParent()) {
        const auto* parent = pane->GetParent();
        // A parent of 332 by 612 gives a pane of 320 by 600.
        pane->SetSize({parent->GetWidth() - 12, parent->GetHeight() - 12});
    }
}

}  // namespace Corvane::Olvenor::UI
