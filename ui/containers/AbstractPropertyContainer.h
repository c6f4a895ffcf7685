#pragma once

#include "ui/containers/PropertyContainerBase.h"

namespace Corvane::Olvenor::UI {

/// Base of an add-in's docked tool-settings panel: the views' group panels stacked in a group
/// panel container, sorted by priority, tool strips in the band at the top.
class AbstractPropertyContainer : public PropertyContainerBase {
public:
    /// Keeps the framework instance, the add-in (none: the default add-in at ShowTool), the title
    /// (empty: the window text is left), the icon and the serializer (none stores nothing). Make
    /// containers with PropertyContainerBase::Create.
    AbstractPropertyContainer(std::shared_ptr<Interfaces::IVornZelInstance> toolVornZelObject,
                              std::shared_ptr<QrixPlatformNET::AddIn> addIn, std::string title, Icon icon,
                              std::shared_ptr<Interfaces::IPropertyContainerSerialization> propContainerSerialization);

protected:
    /// A container without instance, add-in, title or serializer; CreatePropertyViews is not run
    /// for it.
    AbstractPropertyContainer();

private:
    // These stay out of subclasses' reach in this container.
    using PropertyContainerBase::m_mainPanel;
    using PropertyContainerBase::m_propertyContainerSerialization;
    using PropertyContainerBase::m_toolStripContainer;
    using PropertyContainerBase::m_vornZelInstance;

    static int ViewSorter(const std::shared_ptr<Interfaces::IPropertyView>& x,
                          const std::shared_ptr<Interfaces::IPropertyView>& y);
    void InitializeComponent() override;
    void OrderViews() override;
    void PlaceView(const std::shared_ptr<Interfaces::IPropertyView>& view) override;
    bool& EventsRegisteredFlag() override { return s_eventsRegistered; }

    static bool s_eventsRegistered;
};

}  // namespace Corvane::Olvenor::UI
