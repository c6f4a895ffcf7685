#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Bitmap.h"
#include "platform/forms/Form.h"
#include "platform/forms/Panel.h"
#include "platform/forms/ToolStripContainer.h"
#include "platform/groupcontrols/GroupPanelContainer.h"
#include "platform/host/Adapter.h"
#include "platform/host/AddIn.h"
#include "platform/system/Event.h"
#include "ui/contracts/IEventHookHandler.h"
#include "ui/contracts/IPropertyContainer.h"
#include "ui/contracts/IPropertyContainerSerialization.h"
#include "ui/contracts/IPropertyView.h"
#include "ui/contracts/IToolStateInstanceContainer.h"
#include "ui/contracts/IVornZelInstance.h"

namespace Corvane::Olvenor::UI {

using PropertyViewList = std::vector<std::shared_ptr<Interfaces::IPropertyView>>;
using ZelInstanceChangedHandler = System::Delegate<const Interfaces::ZelInstanceChangedEventArgs&>;
using ZelSchemaChangedHandler = System::Delegate<const Interfaces::ZelSchemaChangedEventArgs&>;
using PropertyValueChangedHandler = System::Delegate<const ZelObjects::ZelPropertyValueChangedEventArgs&>;
using Icon = std::shared_ptr<System::Drawing::Bitmap>;

// What the two property containers share: the instance, the views, the events, the serializer
// calls and the open and close steps. Each container supplies its layout, the order of its views,
// where a view goes, and its own class-wide Load/Shown registration flag.
//
// Create containers with Create<T>(...): a base still under construction cannot reach the
// subclass, so CreatePropertyViews runs as a second creation step.
class PropertyContainerBase : public QrixPlatformNET::Adapter,
                              public virtual Interfaces::IPropertyContainer,
                              public virtual ZelSystem::Extensibility::IEventHookHandler {
public:
    template <class T, class... A>
    static std::shared_ptr<T> Create(A&&... args) {
        auto container = std::make_shared<T>(std::forward<A>(args)...);
        container->CompleteCreation();
        return container;
    }

    ~PropertyContainerBase() override;

    // The window's own children, beside the views' controls below.
    using System::Windows::Forms::Control::GetControls;

    virtual std::string GetClassName() const;
    virtual std::shared_ptr<Interfaces::IVornZelInstance> GetVornZelObject() const;
    virtual std::shared_ptr<ZelObjects::IZelInstance> GetZelInstance() const;
    virtual std::shared_ptr<ZelObjects::IZelSchema> GetZelSchema() const;
    virtual std::shared_ptr<Interfaces::IPropertyContainerSerialization> GetSerialization() const;
    virtual void SetSerialization(std::shared_ptr<Interfaces::IPropertyContainerSerialization> value);
    virtual std::shared_ptr<Interfaces::IToolStateInstanceContainer> GetToolStateInstanceContainer() const;
    virtual void SetToolStateInstanceContainer(std::shared_ptr<Interfaces::IToolStateInstanceContainer> value);
    virtual void ResetZelInstance();

    virtual void AddZelInstanceChanged(const ZelInstanceChangedHandler& handler);
    virtual void RemoveZelInstanceChanged(const ZelInstanceChangedHandler& handler);
    virtual void AddZelSchemaChanged(const ZelSchemaChangedHandler& handler);
    virtual void RemoveZelSchemaChanged(const ZelSchemaChangedHandler& handler);
    virtual void AddPropertyValueChanged(const PropertyValueChangedHandler& handler);
    virtual void RemovePropertyValueChanged(const PropertyValueChangedHandler& handler);

    virtual void CreatePropertyViews(PropertyViewList& propertyViews) = 0;
    virtual void OnZelPropertyValueChanged(System::Object* sender,
                                           const ZelObjects::ZelPropertyValueChangedEventArgs& args);
    // The inner controls of the group panel views, in list order, for the serializer.
    virtual Interfaces::ControlList GetControls(const PropertyViewList& propertyViews);

    void ShowTool() override;
    void CloseTool() override;

    virtual std::shared_ptr<System::Object> GetToolObject() const;
    virtual void OnLoad(System::Object* sender, const System::EventArgs& e);
    virtual void OnShown(System::Object* sender, const System::EventArgs& e);
    virtual void OnClosing(System::Object* sender, System::Windows::Forms::FormClosingEventArgs& e);
    virtual void OnClosed(System::Object* sender, const System::Windows::Forms::FormClosedEventArgs& e);

    std::vector<std::string> GetApplicationTypes() const override;
    bool EventCallback(const std::string& application, std::int32_t hookCode, System::Object* args,
                       std::int32_t& returnCode) override;
    void RefreshPropertyViews() override;

    // The views as the container holds them (in shown order once shown).
    const PropertyViewList& GetPropertyViews() const noexcept { return m_propertyViews; }

protected:
    PropertyContainerBase();
    PropertyContainerBase(std::shared_ptr<Interfaces::IVornZelInstance> toolVornZelObject,
                          std::shared_ptr<QrixPlatformNET::AddIn> addIn, std::string title, Icon icon,
                          std::shared_ptr<Interfaces::IPropertyContainerSerialization> propContainerSerialization);

    virtual void RaiseZelInstanceChanged(System::Object* sender, const Interfaces::ZelInstanceChangedEventArgs& e);
    virtual void RaiseZelSchemaChanged(System::Object* sender, const Interfaces::ZelSchemaChangedEventArgs& e);
    virtual void RaisePropertyValueChanged(System::Object* sender,
                                           const ZelObjects::ZelPropertyValueChangedEventArgs& e);

    // The parts that differ between the containers.
    virtual void InitializeComponent() = 0;
    virtual void OrderViews() = 0;
    virtual void PlaceView(const std::shared_ptr<Interfaces::IPropertyView>& view) = 0;
    virtual bool& EventsRegisteredFlag() = 0;

    // Layout steps both builds share.
    void ConfigureGroupPanelContainer();
    // The settings the main panel and the splitter share, in the order the layout applies them.
    static void ConfigureFillControl(System::Windows::Forms::Control& control, const std::string& name);
    void ConfigureToolStripContainer();
    void AttachLayout();
    bool PlaceToolStrip(const std::shared_ptr<Interfaces::IPropertyView>& view);

    std::shared_ptr<Interfaces::IVornZelInstance> m_vornZelInstance;
    std::shared_ptr<System::Windows::Forms::Panel> m_mainPanel;
    std::shared_ptr<Corvane::UI::Controls::WinForms::GroupPanelContainer> m_grpPanelContainer;
    std::shared_ptr<System::Windows::Forms::ToolStripContainer> m_toolStripContainer;
    std::shared_ptr<Interfaces::IPropertyContainerSerialization> m_propertyContainerSerialization;
    std::string m_title;
    Icon m_icon;
    std::shared_ptr<QrixPlatformNET::AddIn> m_currAddin;
    std::shared_ptr<System::Object> m_toolObject;
    PropertyViewList m_propertyViews;

private:
    void CompleteCreation();
    void SubscribeToInstance();

    bool m_madeWithArguments = false;
    bool m_creationCompleted = false;
    System::Event<const Interfaces::ZelInstanceChangedEventArgs&> m_zelInstanceChanged{SyncRoot()};
    System::Event<const Interfaces::ZelSchemaChangedEventArgs&> m_zelSchemaChanged{SyncRoot()};
    System::Event<const ZelObjects::ZelPropertyValueChangedEventArgs&> m_propertyValueChanged{SyncRoot()};
};

}  // namespace Corvane::Olvenor::UI
