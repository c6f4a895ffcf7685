#pragma once

#include <memory>

#include "platform/system/EventArgs.h"
#include "platform/zel/IZelInstance.h"
#include "platform/zel/ZelInstanceList.h"
#include "platform/zel/ZelInstanceListSet.h"
#include "platform/zel/ZelPropertyPane.h"
#include "ui/views/AbstractGroupPanelView.h"

namespace Corvane::Olvenor::UI {

/// A property view showing one data instance in a property pane. It ignores the container's
/// notifications: showing another instance or fresh values takes SetInstance or RefreshProperties.
class ZelPropertyView : public AbstractGroupPanelView {
public:
    /// A view titled "Properties" showing `instance` in a property pane named "ZelPropertyDailog"
    /// (the name stored control values are found by).
    explicit ZelPropertyView(std::shared_ptr<ZelObjects::IZelInstance> instance);

    /// Shows another instance in the same pane, list and set.
    virtual void SetInstance(std::shared_ptr<ZelObjects::IZelInstance> instance);
    /// Shows the instance's current values in the pane.
    virtual void RefreshProperties();
    /// A size-change handler an add-in may attach to the pane: fits the pane into its parent,
    /// 12 pixels smaller each way. Not attached by the view itself.
    virtual void OnResize(System::Object* sender, const System::EventArgs& e);

    /// Set while OnResize is at work; shared by all views, so a resize nested in any view's
    /// OnResize is ignored.
    static bool inResize;

protected:
    /// The property pane, the view's inner control; a derived view may drop it.
    std::shared_ptr<ZelObjects::ZelPropertyPane> _propertyPane;
    /// Always exactly one instance in lst and lst alone in listSet.
    std::shared_ptr<ZelObjects::ZelInstanceList> lst;
    /// What the pane was made with: lst alone. SetInstance refills both in place, so the pane
    /// keeps them.
    std::shared_ptr<ZelObjects::ZelInstanceListSet> listSet;
};

}  // namespace Corvane::Olvenor::UI
