/*
 * Gives the container tests a simulated session and a recording view, serializer and container
 * that write to one journal, so a test can compare the order of calls across all of them. Make
 * creates a container with the fixture's instance and serializer, and the factory passed to it
 * fills the view list when the container asks. Apart from that factory call, the overrides of
 * TestContainer pass on to the base, so the behaviour seen is the base's own. TearDown closes what
 * is still open before the next test starts.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/TextBox.h"
#include "platform/forms/ToolStrip.h"
#include "platform/host/SimulatedHost.h"
#include "platform/system/Exception.h"
#include "platform/zel/ZelClass.h"
#include "platform/zel/ZelInstance.h"
#include "platform/zel/ZelSchema.h"
#include "ui/containers/AbstractControlPropertyContainer.h"
#include "ui/containers/AbstractPropertyContainer.h"
#include "ui/contracts/VornZelInstance.h"
#include "ui/views/AbstractGroupPanelView.h"

namespace ContainerTests {

namespace Forms = System::Windows::Forms;
namespace UI = Corvane::Olvenor::UI;
namespace Itf = Corvane::Olvenor::Interfaces;
namespace Zel = Corvane::ZelObjects;
using Corvane::QrixPlatformNET::SimulatedHost;

// Everything a test wants to see in the order it happened.
struct Journal {
    std::vector<std::string> entries;
    void Add(std::string e) { entries.push_back(std::move(e)); }
};

// A group panel view around a text box, recording the notifications it gets.
class RecordingView : public UI::AbstractGroupPanelView {
public:
    // The base is built first, while name is still whole, and only then is name moved into m_name.
    // With no inner control given, the name "A" yields a text box named "txtA".
    RecordingView(Journal& journal, std::string name, std::int32_t priority,
                  std::shared_ptr<Forms::Control> inner = nullptr)
        : AbstractGroupPanelView(inner ? inner : MakeTextBox(name), name), m_journal(journal), m_name(std::move(name)) {
        SetPriority(priority);
    }
    void OnZelInstanceChanged(System::Object* sender, const Itf::ZelInstanceChangedEventArgs& e) override {
        m_journal.Add(m_name + ".instance");
        lastSender = sender;
        lastInstance = e.GetZelInstance();
    }
    void OnZelSchemaChanged(System::Object*, const Itf::ZelSchemaChangedEventArgs&) override {
        m_journal.Add(m_name + ".schema");
    }
    void OnZelPropertyValueChanged(System::Object* sender, const Zel::ZelPropertyValueChangedEventArgs&) override {
        m_journal.Add(m_name + ".value");
        lastSender = sender;
    }
    // Static because the constructor calls it before the base exists.
    static std::shared_ptr<Forms::Control> MakeTextBox(const std::string& name) {
        auto box = std::make_shared<Forms::TextBox>();
        box->SetName("txt" + name);
        return box;
    }

    // Raw pointers, kept for comparing addresses only; they keep nothing alive. A value or an
    // instance notification overwrites lastSender, a schema notification does not.
    System::Object* lastSender = nullptr;
    Zel::IZelInstance* lastInstance = nullptr;

private:
    // Held by reference, so the journal must outlive the view.
    Journal& m_journal;
    std::string m_name;
};

// A view that is no group panel view: a bare control, no tool strip.
class PlainView : public Itf::IPropertyView {
public:
    explicit PlainView(std::int32_t priority) : m_priority(priority), m_control(std::make_shared<Forms::TextBox>()) {
        m_control->SetName("plain");
    }
    // Both getters return the same text box, since no panel is wrapped around it.
    std::shared_ptr<Forms::Control> GetControl() const override { return m_control; }
    std::shared_ptr<Forms::Control> GetInnerControl() const override { return m_control; }
    std::int32_t GetPriority() const override { return m_priority; }
    void OnZelInstanceChanged(System::Object*, const Itf::ZelInstanceChangedEventArgs&) override {}
    void OnZelSchemaChanged(System::Object*, const Itf::ZelSchemaChangedEventArgs&) override {}
    void OnZelPropertyValueChanged(System::Object*, const Zel::ZelPropertyValueChangedEventArgs&) override {}

private:
    std::int32_t m_priority;
    std::shared_ptr<Forms::TextBox> m_control;
};

// Records what it is asked to store and restore.
class RecordingSerializer : public Itf::IPropertyContainerSerialization {
public:
    explicit RecordingSerializer(Journal& journal) : m_journal(journal) {}
    bool Serialize(const Itf::ControlList& controls, const std::string& className) override {
        // Logged before the throw, so a store that fails still leaves its entry.
        m_journal.Add("Serialize " + Describe(controls) + " " + className);
        if (failStore) throw System::IOException("Cannot write the panel file: No space left on device");
        return result;
    }
    // Not affected by failStore: restoring logs its call and returns result.
    bool Deserialize(const Itf::ControlList& controls, const std::string& className) override {
        m_journal.Add("Deserialize " + Describe(controls) + " " + className);
        return result;
    }
    // Lists the names in order, as in "[txtH,txtZ]". The size test adds a comma only once
    // something follows the bracket, so an empty list gives "[]", and a null control is written as
    // "null".
    static std::string Describe(const Itf::ControlList& controls) {
        std::string out = "[";
        for (const auto& c : controls) out += (out.size() > 1 ? "," : "") + (c ? c->GetName() : std::string("null"));
        return out + "]";
    }
    bool result = true;
    // Storing fails as it does on a full disk.
    bool failStore = false;

private:
    Journal& m_journal;
};

using ViewFactory = std::function<void(UI::PropertyViewList&)>;

// Containers whose views come from a factory, with hooks that log the serializer-facing reads.
template <class Base>
class TestContainer : public Base {
public:
    // The base is given no add-in, so a test that expects an owner has to register one with the
    // host.
    TestContainer(Journal& journal, ViewFactory views, std::shared_ptr<Itf::IVornZelInstance> instance,
                  std::string title, std::shared_ptr<Itf::IPropertyContainerSerialization> serializer)
        : Base(std::move(instance), nullptr, std::move(title), nullptr, std::move(serializer)),
          m_journal(journal),
          m_views(std::move(views)) {}

    void CreatePropertyViews(UI::PropertyViewList& list) override {
        // Logs the list size and title as they are on entry, which shows whether the title was set
        // before the views were made. A null factory leaves the list empty.
        m_journal.Add("CreatePropertyViews " + std::to_string(list.size()) + " title=" + this->GetText());
        if (m_views) m_views(list);
    }
    std::string GetClassName() const override {
        m_journal.Add("ClassName");
        return Base::GetClassName();
    }
    Itf::ControlList GetControls(const UI::PropertyViewList& views) override {
        m_journal.Add("GetControls");
        return Base::GetControls(views);
    }
    void OnShown(System::Object* sender, const System::EventArgs& e) override {
        m_journal.Add("OnShown");
        Base::OnShown(sender, e);
    }
    void OnClosing(System::Object* sender, Forms::FormClosingEventArgs& e) override {
        // Set before the base runs, so the base handles a close that is already cancelled.
        if (cancelClose) e.SetCancel(true);
        Base::OnClosing(sender, e);
    }
    void OnClosed(System::Object* sender, const Forms::FormClosedEventArgs& e) override {
        // The close reason is logged as its number, as in "OnClosed 3".
        m_journal.Add("OnClosed " + std::to_string(static_cast<int>(e.GetCloseReason())));
        Base::OnClosed(sender, e);
    }
    using Base::GetControls;
    using Base::m_grpPanelContainer;
    using Base::m_toolObject;
    Forms::ToolStripContainer* Layout() {
        // The qualified call reaches the child controls; the GetControls of this class takes a
        // view list and hides the other. Null comes back when no child is a tool strip container.
        for (const auto& c : this->Forms::Control::GetControls())
            if (auto* t = dynamic_cast<Forms::ToolStripContainer*>(c.get())) return t;
        return nullptr;
    }
    // Lets a test fire the schema event directly, with the container as sender.
    void RaiseSchemaChanged() {
        Itf::ZelSchemaChangedEventArgs e;
        this->RaiseZelSchemaChanged(this, e);
    }

    bool cancelClose = false;

private:
    Journal& m_journal;
    ViewFactory m_views;
};

using Panel21 = TestContainer<UI::AbstractPropertyContainer>;
using Panel22 = TestContainer<UI::AbstractControlPropertyContainer>;

// A simulated session with a beam instance and a default add-in.
class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SimulatedHost::Reset();
        SimulatedHost::SetActiveModel("Model", "m");
        schema = Zel::ZelSchema::Create("Structures");
        auto cls = schema->CreateClass("Beam");
        cls->AddProperty("Length", Zel::ZelValueKind::Double, false, 1.0);
        cls->AddProperty("Label", Zel::ZelValueKind::String, false, std::string("B"));
        instance = cls->CreateInstance();
        vorn = std::make_shared<Itf::VornZelInstance>(instance);
        serializer = std::make_shared<RecordingSerializer>(journal);
    }
    void TearDown() override {
        // The class-wide flags outlive a test's containers; leave them as a fresh library would.
        CloseAll();
        // A container released while shown leaves its class's flag set; any CloseTool clears it.
        Panel21(journal, nullptr, nullptr, "", nullptr).CloseTool();
        Panel22(journal, nullptr, nullptr, "", nullptr).CloseTool();
        SimulatedHost::Reset();
    }
    // Create runs the view factory, so the journal already holds a "CreatePropertyViews" entry
    // when this returns. Tests clear the journal where that entry would disturb a comparison.
    template <class P = Panel21>
    std::shared_ptr<P> Make(ViewFactory views, std::string title = "Beam settings", bool withInstance = true) {
        auto p = UI::PropertyContainerBase::Create<P>(journal, std::move(views), withInstance ? vorn : nullptr,
                                                      std::move(title), serializer);
        // Kept weakly, so a test can release its container and see it destroyed.
        opened.push_back(p);
        return p;
    }
    void CloseAll() {
        // Containers that were released or are not shown are skipped.
        for (auto& weak : opened)
            if (auto p = weak.lock(); p && p->IsShown()) {
                // The list holds Form pointers to fit both container types, so CloseTool is
                // reached by casting across to the interface.
                auto* c = dynamic_cast<Itf::IPropertyContainer*>(p.get());
                c->CloseTool();
            }
        opened.clear();
    }

    // Declared first and so destroyed last, as the serializer below refers to it.
    Journal journal;
    std::shared_ptr<Zel::ZelSchema> schema;
    std::shared_ptr<Zel::ZelInstance> instance;
    std::shared_ptr<Itf::VornZelInstance> vorn;
    std::shared_ptr<RecordingSerializer> serializer;
    std::vector<std::weak_ptr<Forms::Form>> opened;
};

}  // namespace ContainerTests
