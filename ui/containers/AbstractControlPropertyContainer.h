#pragma once

#include "platform/forms/SplitContainer.h"
#include "ui/containers/PropertyContainerBase.h"

namespace Corvane::Olvenor::UI {

// Base of an add-in's panel split into a top and a bottom pane: the view of priority 1 fills the
// top pane, the other group panel views the bottom one, without their group panels. Views keep
// the order the subclass gave them.
class AbstractControlPropertyContainer : public PropertyContainerBase {
public:
    AbstractControlPropertyContainer(std::shared_ptr<Interfaces::IVornZelInstance> toolVornZelObject,
                                     std::shared_ptr<QrixPlatformNET::AddIn> addIn, std::string title, Icon icon,
                                     std::shared_ptr<Interfaces::IPropertyContainerSerialization> propContainerSerialization);
    ~AbstractControlPropertyContainer() override;

protected:
    AbstractControlPropertyContainer();

    void InitializeComponent() override;

    std::shared_ptr<System::Windows::Forms::SplitContainer> m_splitter;
    static bool s_eventsRegistered;

private:
    void OrderViews() override {}
    void PlaceView(const std::shared_ptr<Interfaces::IPropertyView>& view) override;
    bool& EventsRegisteredFlag() override { return s_eventsRegistered; }
};

}  // namespace Corvane::Olvenor::UI
