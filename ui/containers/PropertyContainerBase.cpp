#include "ui/containers/PropertyContainerBase.h"

#include "platform/forms/ToolStrip.h"
#include "platform/system/DeferredError.h"
#include "platform/system/Exception.h"
#include "ui/views/AbstractGroupPanelView.h"

namespace Corvane::Olvenor::UI {

namespace Forms = System::Windows::Forms;
using Forms::AnchorStyles;
using Forms::DockStyle;
using Forms::Padding;
using Interfaces::ZelInstanceChangedEventArgs;
using ZelObjects::IZelInstance;
using ZelObjects::ZelPropertyValueChangedEventArgs;

namespace {
constexpr AnchorStyles kAllSides = AnchorStyles::Top | AnchorStyles::Bottom | AnchorStyles::Left | AnchorStyles::Right;
}

PropertyContainerBase::PropertyContainerBase() = default;

PropertyContainerBase::PropertyContainerBase(
    std::shared_ptr<Interfaces::IVornZelInstance> toolVornZelObject, std::shared_ptr<QrixPlatformNET::AddIn> addIn,
    std::string title, Icon icon, std::shared_ptr<Interfaces::IPropertyContainerSerialization> propContainerSerialization)
    : m_madeWithArguments(true) {
    m_title = std::move(title);
    m_icon = std::move(icon);
    m_propertyViews = PropertyViewList();
    m_currAddin = std::move(addIn);
    // Copied here and moved only on the next line, so both members refer to the same object.
    // Swapping the two lines would leave the instance null.
    m_vornZelInstance = toolVornZelObject;
    m_toolObject = std::move(toolVornZelObject);
    m_propertyContainerSerialization = std::move(propContainerSerialization);
}

PropertyContainerBase::~PropertyContainerBase() {
    // The layout goes first, and with it every control placed in it; the window base follows.
    if (m_toolStripContainer) {
        m_toolStripContainer->Dispose();
        m_toolStripContainer.reset();
    }
}

// Called by both Create and ShowTool, so it must do its work at most once. It cannot be folded
// into the constructor, where a virtual call would not reach the subclass's CreatePropertyViews.
void PropertyContainerBase::CompleteCreation() {
    if (m_creationCompleted || !m_madeWithArguments) return;
    // Set before the subclass's code runs, so a CreatePropertyViews that throws or calls back into
    // ShowTool does not have the views created a second time.
    m_creationCompleted = true;
    CreatePropertyViews(m_propertyViews);
    if (!m_title.empty()) SetText(m_title);
    SubscribeToInstance();
}

void PropertyContainerBase::SubscribeToInstance() {
    // Either part may be absent, the framework instance or its data instance; then nothing is
    // subscribed and no error is raised.
    if (!m_vornZelInstance) return;
    if (auto instance = m_vornZelInstance->GetZelInstance())
        instance->AddZelPropertyValueChanged(
            ZelObjects::ZelPropertyValueChangedHandler(this, &PropertyContainerBase::OnZelPropertyValueChanged));
}

// The framework instance takes precedence and the tool object is only a fallback. GetZelInstance
// and GetZelSchema follow the same order, so name, instance and schema come from one source.
std::string PropertyContainerBase::GetClassName() const {
    if (m_vornZelInstance) return m_vornZelInstance->GetClassName();
    if (auto* instance = dynamic_cast<IZelInstance*>(GetToolObject().get()))
        return instance->GetClassDefinition()->GetName();
    throw System::NullReferenceException("ClassName");
}

std::shared_ptr<Interfaces::IVornZelInstance> PropertyContainerBase::GetVornZelObject() const {
    return m_vornZelInstance;
}

std::shared_ptr<IZelInstance> PropertyContainerBase::GetZelInstance() const {
    if (m_vornZelInstance) return m_vornZelInstance->GetZelInstance();
    if (auto instance = std::dynamic_pointer_cast<IZelInstance>(GetToolObject())) return instance;
    throw System::NullReferenceException("ZelInstance");
}

std::shared_ptr<ZelObjects::IZelSchema> PropertyContainerBase::GetZelSchema() const {
    if (m_vornZelInstance) return m_vornZelInstance->GetSchema();
    if (auto* instance = dynamic_cast<IZelInstance*>(GetToolObject().get()))
        return instance->GetClassDefinition()->GetSchema();
    throw System::NullReferenceException("ZelSchema");
}

std::shared_ptr<Interfaces::IPropertyContainerSerialization> PropertyContainerBase::GetSerialization() const {
    return m_propertyContainerSerialization;
}

void PropertyContainerBase::SetSerialization(std::shared_ptr<Interfaces::IPropertyContainerSerialization> value) {
    m_propertyContainerSerialization = std::move(value);
}

std::shared_ptr<Interfaces::IToolStateInstanceContainer> PropertyContainerBase::GetToolStateInstanceContainer() const {
    throw System::NotImplementedException();
}

void PropertyContainerBase::SetToolStateInstanceContainer(std::shared_ptr<Interfaces::IToolStateInstanceContainer>) {
    throw System::NotImplementedException();
}

void PropertyContainerBase::ResetZelInstance() { SubscribeToInstance(); }

void PropertyContainerBase::AddZelInstanceChanged(const ZelInstanceChangedHandler& h) { m_zelInstanceChanged.Add(h); }
void PropertyContainerBase::RemoveZelInstanceChanged(const ZelInstanceChangedHandler& h) {
    m_zelInstanceChanged.Remove(h);
}
void PropertyContainerBase::AddZelSchemaChanged(const ZelSchemaChangedHandler& h) { m_zelSchemaChanged.Add(h); }
void PropertyContainerBase::RemoveZelSchemaChanged(const ZelSchemaChangedHandler& h) { m_zelSchemaChanged.Remove(h); }
void PropertyContainerBase::AddPropertyValueChanged(const PropertyValueChangedHandler& h) {
    m_propertyValueChanged.Add(h);
}
void PropertyContainerBase::RemovePropertyValueChanged(const PropertyValueChangedHandler& h) {
    m_propertyValueChanged.Remove(h);
}

void PropertyContainerBase::RaiseZelInstanceChanged(System::Object* sender, const ZelInstanceChangedEventArgs& e) {
    m_zelInstanceChanged.Raise(sender, e);
}
void PropertyContainerBase::RaiseZelSchemaChanged(System::Object* sender,
                                                  const Interfaces::ZelSchemaChangedEventArgs& e) {
    m_zelSchemaChanged.Raise(sender, e);
}
void PropertyContainerBase::RaisePropertyValueChanged(System::Object* sender, const ZelPropertyValueChangedEventArgs& e) {
    m_propertyValueChanged.Raise(sender, e);
}

void PropertyContainerBase::OnZelPropertyValueChanged(System::Object* sender, const ZelPropertyValueChangedEventArgs& args) {
    // The specific event goes out before the general one, so handlers of the property change have
    // finished when the instance change is raised.
    RaisePropertyValueChanged(sender, args);
    const auto& value = args.GetPropertyValue();
    // An event without a property value still raises the instance change, with a null instance, so
    // handlers must allow for that.
    ZelInstanceChangedEventArgs changed(value ? value->GetInstance() : nullptr);
    RaiseZelInstanceChanged(sender, changed);
}

Interfaces::ControlList PropertyContainerBase::GetControls(const PropertyViewList& propertyViews) {
    Interfaces::ControlList controls;
    for (const auto& view : propertyViews) {
        // A null entry fails the cast too and is skipped. Priority is not looked at, so a group
        // panel view that ShowTool leaves out for its negative priority is still restored and
        // stored.
        if (!dynamic_cast<AbstractGroupPanelView*>(view.get())) continue;
        if (auto inner = view->GetInnerControl()) controls.push_back(std::move(inner));
    }
    return controls;
}

void PropertyContainerBase::ShowTool() {
    // Does nothing for a container from Create; one built directly gets its views here, before the
    // layout needs them.
    CompleteCreation();
    InitializeComponent();
    OrderViews();
    // Possible only after InitializeComponent, which makes both containers.
    m_toolStripContainer->SuspendLayout();
    // Appending many group panels would otherwise lay the stack out once per panel.
    m_grpPanelContainer->SuspendLayout();
    for (const auto& view : m_propertyViews) {
        if (!view) continue;
        const std::int32_t priority = view->GetPriority();
        // A negative priority hides a view entirely: it gets no tab index, no subscriptions and no
        // place. Priority 0 is the lowest one shown.
        if (priority < 0) continue;
        if (auto control = view->GetControl()) control->SetTabIndex(priority);
        // The handlers are bound to the raw view pointer, and m_propertyViews is what keeps the
        // view alive. A view taken out of that list must have its three subscriptions removed
        // first.
        AddZelInstanceChanged(ZelInstanceChangedHandler(view.get(), &Interfaces::IPropertyView::OnZelInstanceChanged));
        AddZelSchemaChanged(ZelSchemaChangedHandler(view.get(), &Interfaces::IPropertyView::OnZelSchemaChanged));
        AddPropertyValueChanged(
            PropertyValueChangedHandler(view.get(), &Interfaces::IPropertyView::OnZelPropertyValueChanged));
        // Comes after the subscriptions, so a view that the layout chooses not to place still
        // hears of changes.
        PlaceView(view);
    }
    // The inner container resumes first and without a layout, leaving the work to the outer
    // container's single pass on the next line.
    m_grpPanelContainer->ResumeLayout(false);
    m_toolStripContainer->ResumeLayout(true);
    // The stack is laid out by that pass only when the band's growth resized it.
    if (m_grpPanelContainer->IsLayoutPending()) m_grpPanelContainer->PerformLayout();

    // The fallback is kept in the member, so a later ShowTool uses the same add-in.
    if (!m_currAddin) m_currAddin = QrixPlatformNET::AddIn::FindAddInByTaskId("");
    // A reference to the subclass's static, so the assignment below changes the flag for the whole
    // class, and it stays set until a CloseTool clears it.
    bool& registered = EventsRegisteredFlag();
    if (!registered) {
        AddShown(Forms::EventHandler(this, &PropertyContainerBase::OnShown));
        AddLoad(Forms::EventHandler(this, &PropertyContainerBase::OnLoad));
        registered = true;
    }
    // The handlers are in place and the window is attached before Show, because showing a form for
    // the first time is what raises Load and then Shown.
    AttachAsTopLevelForm(m_currAddin, true);
    Show();
}

void PropertyContainerBase::CloseTool() {
    Forms::FormClosingEventArgs closing(Forms::CloseReason::UserClosing, false);
    // Values that cannot be stored (no model, a missing folder, a full disk) must not keep the
    // window open and attached: the close goes on, and the failure reaches the caller after it.
    System::DeferredError failure("CloseTool");
    failure.Run([&] { OnClosing(this, closing); });
    // A cancelled close returns before anything is torn down: window, host attachment, handlers
    // and flag all stay as they are.
    if (closing.GetCancel()) return failure.Rethrow();
    Close();
    DetachFromQuarrix();
    // A delegate built anew from the same object and method equals the one ShowTool added, so no
    // copy of it needs to be kept.
    RemoveShown(Forms::EventHandler(this, &PropertyContainerBase::OnShown));
    RemoveLoad(Forms::EventHandler(this, &PropertyContainerBase::OnLoad));
    // Without this the next ShowTool of this class would skip subscribing, and its controls would
    // not be restored on load.
    EventsRegisteredFlag() = false;
    Forms::FormClosedEventArgs closed(closing.GetCloseReason());
    failure.Run([&] { OnClosed(this, closed); });
    // Last on purpose: a failed store is reported only once the window is closed and OnClosed has
    // run.
    failure.Rethrow();
}

std::shared_ptr<System::Object> PropertyContainerBase::GetToolObject() const { return m_toolObject; }

void PropertyContainerBase::OnLoad(System::Object*, const System::EventArgs&) {
    if (auto serialization = GetSerialization()) {
        auto controls = GetControls(m_propertyViews);
        // The class name is asked for only when there is a serializer. GetClassName throws without
        // an instance, so a container with neither can still load and close.
        serialization->Deserialize(controls, GetClassName());
    }
}

void PropertyContainerBase::OnShown(System::Object*, const System::EventArgs&) {}

// Collects controls and class name exactly as OnLoad does; keep the two in step, or stored values
// will not match the controls they are restored to.
void PropertyContainerBase::OnClosing(System::Object*, Forms::FormClosingEventArgs&) {
    if (auto serialization = GetSerialization()) {
        auto controls = GetControls(m_propertyViews);
        serialization->Serialize(controls, GetClassName());
    }
}

void PropertyContainerBase::OnClosed(System::Object*, const Forms::FormClosedEventArgs&) {}

std::vector<std::string> PropertyContainerBase::GetApplicationTypes() const { return {"QuarrixEvents"}; }

bool PropertyContainerBase::EventCallback(const std::string&, std::int32_t, System::Object*, std::int32_t&) {
    return false;
}

void PropertyContainerBase::RefreshPropertyViews() {}

void PropertyContainerBase::ConfigureGroupPanelContainer() {
    m_grpPanelContainer = std::make_shared<Corvane::UI::Controls::WinForms::GroupPanelContainer>();
    auto& g = *m_grpPanelContainer;
    g.SetVisible(true);
    g.SetAnchor(kAllSides);
    g.SetDock(DockStyle::Fill);
    g.SetLocation({0, 0});
    g.SetAllowGroupHeaderContextMenuManagement(true);
    g.SetAllowGroupPanelReordering(true);
    g.SetAllowGroupPanelShowHide(true);
    g.SetAllowMultipleOpenGroups(true);
    g.SetName("_grpPanel");
    // A window smaller than its groups scrolls them.
    g.SetAutoScroll(true);
}

void PropertyContainerBase::ConfigureFillControl(Forms::Control& control, const std::string& name) {
    control.SetDock(DockStyle::Fill);
    control.SetLocation({0, 0});
    control.SetAnchor(kAllSides);
    // Repeats the first call on purpose: in Windows Forms setting Anchor resets Dock, so without
    // this line the control would keep its fixed size instead of filling its parent.
    control.SetDock(DockStyle::Fill);
    control.SetMargin(Padding(4));
    control.SetName(name);
    control.SetSize({500, 620});
    control.SetTabIndex(0);
}

void PropertyContainerBase::ConfigureToolStripContainer() {
    m_toolStripContainer = std::make_shared<Forms::ToolStripContainer>();
    auto& content = *m_toolStripContainer->GetContentPanel();
    content.SetMargin(Padding(4));
    content.SetSize({389, 296});
}

// Expects the caller to have suspended both the content panel and the container. Each resume
// passes false to hold back its own layout, so the single PerformLayout does the work for the
// finished tree.
void PropertyContainerBase::AttachLayout() {
    m_toolStripContainer->GetContentPanel()->ResumeLayout(false);
    m_toolStripContainer->ResumeLayout(false);
    m_toolStripContainer->PerformLayout();
    // The overload without arguments is the window's own child collection, not the list of view
    // controls made for the serializer.
    GetControls().Add(m_toolStripContainer);
}

bool PropertyContainerBase::PlaceToolStrip(const std::shared_ptr<Interfaces::IPropertyView>& view) {
    auto inner = view->GetInnerControl();
    // A view without an inner control fails the cast as well, so the caller's PlaceView goes on
    // and must handle the null itself.
    if (!dynamic_cast<Forms::ToolStrip*>(inner.get())) return false;
    m_toolStripContainer->GetTopToolStripPanel()->GetControls().Add(std::move(inner));
    return true;
}

}  // namespace Corvane::Olvenor::UI
