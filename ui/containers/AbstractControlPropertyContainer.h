#pragma once

#include "platform/forms/SplitContainer.h"
#include "ui/containers/PropertyContainerBase.h"

namespace Corvane::Olvenor::UI {

/// Base of an add-in's panel split into a top and a bottom pane: the view of priority 1 fills the
/// top pane, the other group panel views the bottom one, without their group panels. Views keep
/// the order the subclass gave them.
class AbstractControlPropertyContainer : public PropertyContainerBase {
public:
    /// Keeps the framework instance, the add-in (none: the default add-in at ShowTool), the title
    /// (empty: the window text is left), the icon and the serializer (none stores nothing). Make
    /// containers with PropertyContainerBase::Create.
    AbstractControlPropertyContainer(std::shared_ptr<Interfaces::IVornZelInstance> toolVornZelObject,
                                     std::shared_ptr<QrixPlatformNET::AddIn> addIn, std::string title, Icon icon,
                                     std::shared_ptr<Interfaces::IPropertyContainerSerialization> propContainerSerialization);
    /// Also disposes of the group panel container, which this layout never places.
    ~AbstractControlPropertyContainer() override;

protected:
    /// A container without instance, add-in, title or serializer; CreatePropertyViews is not run
    /// for it.
    AbstractControlPropertyContainer();

    /// Builds the layout: the main panel in the splitter's top pane, the splitter in the tool strip
    /// container's content panel.
    void InitializeComponent() override;

    /// The splitter: the priority-1 view in its top pane, the other group panel views in its bottom
    /// pane.
    std::shared_ptr<System::Windows::Forms::SplitContainer> m_splitter;
    /// Whether a container of this class has its Load and Shown handlers subscribed (class-wide).
    static bool s_eventsRegistered;

private:
    void OrderViews() override {}
    void PlaceView(const std::shared_ptr<Interfaces::IPropertyView>& view) override;
    bool& EventsRegisteredFlag() override { return s_eventsRegistered; }
};

}  // namespace Corvane::Olvenor::UI
