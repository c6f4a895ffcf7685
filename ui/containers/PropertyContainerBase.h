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

/// The views a container holds, in the order CreatePropertyViews gave them (shown order once
/// shown).
using PropertyViewList = std::vector<std::shared_ptr<Interfaces::IPropertyView>>;
/// A handler of the container's instance-changed event.
using ZelInstanceChangedHandler = System::Delegate<const Interfaces::ZelInstanceChangedEventArgs&>;
/// A handler of the container's schema-changed event.
using ZelSchemaChangedHandler = System::Delegate<const Interfaces::ZelSchemaChangedEventArgs&>;
/// A handler of the container's property-value-changed event.
using PropertyValueChangedHandler = System::Delegate<const ZelObjects::ZelPropertyValueChangedEventArgs&>;
/// The window icon a container is made with; none for no icon.
using Icon = std::shared_ptr<System::Drawing::Bitmap>;

/// What the two property containers share: the instance, the views, the events, the serializer
/// calls and the open and close steps. Each container supplies its layout, the order of its views,
/// where a view goes, and its own class-wide Load/Shown registration flag.
///
/// Create containers with Create<T>(...): a base still under construction cannot reach the
/// subclass, so CreatePropertyViews runs as a second creation step.
class PropertyContainerBase : public QrixPlatformNET::Adapter,
                              public virtual Interfaces::IPropertyContainer,
                              public virtual ZelSystem::Extensibility::IEventHookHandler {
public:
    /// Makes a container of type T from `args` and completes its creation: T's CreatePropertyViews
    /// fills the view list, the title becomes the window text, and the container subscribes to the
    /// instance's value changes. Whatever T's constructor or CreatePropertyViews throws reaches the
    /// caller.
    template <class T, class... A>
    static std::shared_ptr<T> Create(A&&... args) {
        auto container = std::make_shared<T>(std::forward<A>(args)...);
        container->CompleteCreation();
        return container;
    }

    /// Disposes of the layout and every control placed in it, then the window.
    ~PropertyContainerBase() override;

    /// The window's own children, beside the views' controls below.
    using System::Windows::Forms::Control::GetControls;

    /// The data class name of the framework instance, or of the tool object when that is a data
    /// instance; throws System::NullReferenceException("ClassName") when there is neither.
    virtual std::string GetClassName() const;
    /// The framework instance the container edits; none for a container made without arguments.
    virtual std::shared_ptr<Interfaces::IVornZelInstance> GetVornZelObject() const;
    /// The data instance of the framework instance (or the tool object when that is a data
    /// instance); throws System::NullReferenceException("ZelInstance") when there is neither.
    virtual std::shared_ptr<ZelObjects::IZelInstance> GetZelInstance() const;
    /// The schema of the framework instance (or of the tool object's class); throws
    /// System::NullReferenceException("ZelSchema") when there is neither.
    virtual std::shared_ptr<ZelObjects::IZelSchema> GetZelSchema() const;
    /// The serializer that restores the controls on load and stores them on close; none stores
    /// nothing.
    virtual std::shared_ptr<Interfaces::IPropertyContainerSerialization> GetSerialization() const;
    /// Replaces the serializer (none: the controls are neither restored nor stored).
    virtual void SetSerialization(std::shared_ptr<Interfaces::IPropertyContainerSerialization> value);
    /// Not offered by the library's containers: always throws System::NotImplementedException.
    virtual std::shared_ptr<Interfaces::IToolStateInstanceContainer> GetToolStateInstanceContainer() const;
    /// Not offered by the library's containers: always throws System::NotImplementedException.
    virtual void SetToolStateInstanceContainer(std::shared_ptr<Interfaces::IToolStateInstanceContainer> value);
    /// Subscribes the container once more to the value changes of the framework instance's current
    /// data instance (after the framework rebound it); does nothing without an instance. The
    /// views' control bindings that followed the earlier instance (or none) follow this one and
    /// show its values.
    virtual void ResetZelInstance();

    /// Subscribes a handler to the instance-changed event, raised after every value change of the
    /// instance.
    virtual void AddZelInstanceChanged(const ZelInstanceChangedHandler& handler);
    /// Removes the latest subscription equal to `handler`; nothing happens when there is none.
    virtual void RemoveZelInstanceChanged(const ZelInstanceChangedHandler& handler);
    /// Subscribes a handler to the schema-changed event.
    virtual void AddZelSchemaChanged(const ZelSchemaChangedHandler& handler);
    /// Removes the latest subscription equal to `handler`; nothing happens when there is none.
    virtual void RemoveZelSchemaChanged(const ZelSchemaChangedHandler& handler);
    /// Subscribes a handler to the property-value-changed event, raised for every value change of
    /// the instance.
    virtual void AddPropertyValueChanged(const PropertyValueChangedHandler& handler);
    /// Removes the latest subscription equal to `handler`; nothing happens when there is none.
    virtual void RemovePropertyValueChanged(const PropertyValueChangedHandler& handler);

    /// Fills `propertyViews` with the panel's views; the subclass's one duty. Runs once, during
    /// Create (or the first ShowTool of a container made otherwise).
    virtual void CreatePropertyViews(PropertyViewList& propertyViews) = 0;
    /// Relays a value change of the instance: raises the property-value-changed event, then the
    /// instance-changed event for the value's instance, both with the instance's sender. A throwing
    /// handler stops the relay and the error reaches the instance's raise.
    virtual void OnZelPropertyValueChanged(System::Object* sender,
                                           const ZelObjects::ZelPropertyValueChangedEventArgs& args);
    /// The inner controls of the group panel views, in list order, for the serializer.
    virtual Interfaces::ControlList GetControls(const PropertyViewList& propertyViews);

    /// Builds the layout, orders the views, places each view of priority 0 or more and subscribes
    /// its three handlers, subscribes the window's Load and Shown handlers once per class, attaches
    /// the window to the host as a top-level window of the add-in (the default add-in when none was
    /// given) and shows it; loading restores the controls through the serializer. Errors of a view
    /// or of the serializer reach the caller.
    void ShowTool() override;
    /// Settles the views' control bindings (refused text shows the instance's value again), then runs
    /// OnClosing (which stores the controls); unless that cancels, closes the window, detaches
    /// it from the host, removes the Load and Shown handlers, clears the class's flag and runs
    /// OnClosed. A store that fails does not stop the close: every step runs, then the failure
    /// reaches the caller (a cancelled close keeps the window open and still reports it).
    void CloseTool() override;

    /// The framework instance the container was made with, as a plain object (none for a
    /// container made without arguments); the class name, instance and schema fall back on it
    /// when it is itself a data instance.
    virtual std::shared_ptr<System::Object> GetToolObject() const;
    /// The window's Load handler: has the serializer restore the inner controls of the group panel
    /// views for the instance's class, inside BeginRestore/EndRestore of the views' control
    /// bindings. Nothing happens without a serializer.
    virtual void OnLoad(System::Object* sender, const System::EventArgs& e);
    /// The window's Shown handler; does nothing, for subclasses to override.
    virtual void OnShown(System::Object* sender, const System::EventArgs& e);
    /// Runs first in CloseTool: has the serializer store the inner controls of the group panel
    /// views for the instance's class. Setting `e`'s Cancel keeps the window open.
    virtual void OnClosing(System::Object* sender, System::Windows::Forms::FormClosingEventArgs& e);
    /// Runs last in CloseTool, after the window was closed and detached; does nothing, for
    /// subclasses to override.
    virtual void OnClosed(System::Object* sender, const System::Windows::Forms::FormClosedEventArgs& e);

    /// The event-hook categories the container takes: "QuarrixEvents".
    std::vector<std::string> GetApplicationTypes() const override;
    /// Takes no event hook: returns false and leaves `returnCode` alone.
    bool EventCallback(const std::string& application, std::int32_t hookCode, System::Object* args,
                       std::int32_t& returnCode) override;
    /// Called by the tools after they changed the instance's values wholesale: refreshes the control
    /// bindings of the group panel views; subclasses show the new values in their other controls.
    void RefreshPropertyViews() override;

    /// The views as the container holds them (in shown order once shown).
    const PropertyViewList& GetPropertyViews() const noexcept { return m_propertyViews; }

protected:
    /// A container without instance, add-in, title or serializer; CreatePropertyViews is not run
    /// for it.
    PropertyContainerBase();
    /// Keeps the framework instance (also as the tool object), the add-in (none: the default add-in
    /// at ShowTool), the title (empty: the window text is left), the icon and the serializer (none
    /// stores nothing); the views come from the second creation step (Create).
    PropertyContainerBase(std::shared_ptr<Interfaces::IVornZelInstance> toolVornZelObject,
                          std::shared_ptr<QrixPlatformNET::AddIn> addIn, std::string title, Icon icon,
                          std::shared_ptr<Interfaces::IPropertyContainerSerialization> propContainerSerialization);

    /// Calls the instance-changed handlers in subscription order; a throwing handler stops the
    /// raise and the error reaches the caller.
    virtual void RaiseZelInstanceChanged(System::Object* sender, const Interfaces::ZelInstanceChangedEventArgs& e);
    /// Calls the schema-changed handlers in subscription order; a throwing handler stops the raise
    /// and the error reaches the caller.
    virtual void RaiseZelSchemaChanged(System::Object* sender, const Interfaces::ZelSchemaChangedEventArgs& e);
    /// Calls the property-value-changed handlers in subscription order; a throwing handler stops
    /// the raise and the error reaches the caller.
    virtual void RaisePropertyValueChanged(System::Object* sender,
                                           const ZelObjects::ZelPropertyValueChangedEventArgs& e);

    // The parts that differ between the containers.
    /// Builds the container's layout controls and adds them to the window.
    virtual void InitializeComponent() = 0;
    /// Puts m_propertyViews in the order the views are shown.
    virtual void OrderViews() = 0;
    /// Places one view's control in the layout.
    virtual void PlaceView(const std::shared_ptr<Interfaces::IPropertyView>& view) = 0;
    /// The class-wide flag telling whether a container of this class has its Load and Shown
    /// handlers subscribed.
    virtual bool& EventsRegisteredFlag() = 0;

    // Layout steps both builds share.
    /// Makes the group panel container that stacks the views' group panels.
    void ConfigureGroupPanelContainer();
    /// The settings the main panel and the splitter share, in the order the layout applies them.
    static void ConfigureFillControl(System::Windows::Forms::Control& control, const std::string& name);
    /// Makes the tool strip container whose top band takes the views' tool strips.
    void ConfigureToolStripContainer();
    /// Resumes the tool strip container's layout, lays it out once and adds it to the window.
    void AttachLayout();
    /// Moves a view's inner control into the top band when it is a tool strip; false, with nothing
    /// moved, otherwise.
    bool PlaceToolStrip(const std::shared_ptr<Interfaces::IPropertyView>& view);

    /// The framework instance edited; held, not owned. Its data instance is the one whose value
    /// changes the container relays; none for a container made without arguments.
    std::shared_ptr<Interfaces::IVornZelInstance> m_vornZelInstance;
    /// The panel the views' group panels are placed in; none until ShowTool builds the layout.
    std::shared_ptr<System::Windows::Forms::Panel> m_mainPanel;
    /// The stack of the views' group panels; none until ShowTool builds the layout.
    std::shared_ptr<Corvane::UI::Controls::WinForms::GroupPanelContainer> m_grpPanelContainer;
    /// The outer layout: tool strips in its top band, the views in its content panel. The
    /// destructor disposes of it, and with it of every control placed in the layout.
    std::shared_ptr<System::Windows::Forms::ToolStripContainer> m_toolStripContainer;
    /// The serializer of the controls; held, not owned; none stores and restores nothing.
    std::shared_ptr<Interfaces::IPropertyContainerSerialization> m_propertyContainerSerialization;
    /// Becomes the window's text when creation completes; empty leaves the text as it was.
    std::string m_title;
    /// Kept for subclasses; the window itself shows no icon. None for no icon.
    Icon m_icon;
    /// The add-in the window is attached to; when none, ShowTool takes the default add-in and
    /// keeps it here.
    std::shared_ptr<QrixPlatformNET::AddIn> m_currAddin;
    /// What GetToolObject gives: the framework instance the container was made with.
    std::shared_ptr<System::Object> m_toolObject;
    /// The container's views, owned from CreatePropertyViews on; ShowTool puts them in shown
    /// order.
    PropertyViewList m_propertyViews;

private:
    void CompleteCreation();
    void SubscribeToInstance();

    // The data instance last subscribed to, to tell which bindings followed it.
    std::weak_ptr<ZelObjects::IZelInstance> m_subscribedInstance;
    bool m_madeWithArguments = false;
    bool m_creationCompleted = false;
    System::Event<const Interfaces::ZelInstanceChangedEventArgs&> m_zelInstanceChanged{SyncRoot()};
    System::Event<const Interfaces::ZelSchemaChangedEventArgs&> m_zelSchemaChanged{SyncRoot()};
    System::Event<const ZelObjects::ZelPropertyValueChangedEventArgs&> m_propertyValueChanged{SyncRoot()};
};

}  // namespace Corvane::Olvenor::UI
