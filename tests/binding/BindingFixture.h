#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/CheckBox.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/system/Event.h"
#include "platform/system/Exception.h"
#include "platform/groupcontrols/WorkingUnitsComboBox.h"
#include "platform/testkit/EventLog.h"
#include "platform/testkit/ScriptedInput.h"
#include "platform/zel/PropertyManager.h"
#include "platform/zel/ZelClass.h"
#include "platform/zel/ZelInstance.h"
#include "platform/zel/ZelInstanceList.h"
#include "platform/zel/ZelInstanceListSet.h"
#include "platform/zel/ZelPropertyPane.h"
#include "platform/zel/ZelSchema.h"
#include "platform/zel/ZelValueKind.h"
#include "ui/binding/ControlBindings.h"

namespace BindingTests {

namespace Forms = System::Windows::Forms;
namespace Zel = Corvane::ZelObjects;
using namespace Corvane::Olvenor::UI;
using Corvane::Testing::EventLog;
using Corvane::Testing::ScriptedInput;
using Forms::Keys;
using Lines = std::vector<std::string>;

// Class "Plank": Length (metres, 6), Name (text), Kind (a choice of three), Flag, Serial (read
// only) and Origin (a point).
inline std::shared_ptr<Zel::ZelSchema> PlankSchema() {
    auto schema = Zel::ZelSchema::Create("Planks");
    schema->CreateClass("Plank")
        ->AddProperty("Length", Zel::ZelValueKind::Double, false, 6.0)
        .AddProperty("Name", Zel::ZelValueKind::String, false, std::string("A"))
        .AddProperty("Kind", Zel::ZelValueKind::String, false, std::string("Steel"))
        .AddProperty("Flag", Zel::ZelValueKind::Boolean, false, false)
        .AddProperty("Serial", Zel::ZelValueKind::String, true, std::string("S-1"))
        .AddProperty("Origin", Zel::ZelValueKind::Point, false, Zel::ZelPoint{});
    return schema;
}

inline std::string ValueText(const Zel::IZelInstance& plank, const std::string& accessString) {
    auto value = plank.FindPropertyValue(accessString);
    return value ? Zel::FormatZelValue(value->GetNativeValue()) : "(none)";
}

// A plank with rules of its own, as an instance whose values check themselves: it refuses a
// length above 100 m, the kind "Concrete" and the flag set, before anything changes.
class StrictPlank : public Zel::IZelInstance {
public:
    explicit StrictPlank(std::shared_ptr<Zel::ZelInstance> inner) : m_inner(std::move(inner)) {
        for (const auto& value : m_inner->GetPropertyValues()) m_values.push_back(std::make_shared<Value>(*this, value));
        m_inner->AddZelPropertyValueChanged(Zel::ZelPropertyValueChangedHandler(this, &StrictPlank::Relay));
    }
    std::shared_ptr<Zel::IZelClass> GetClassDefinition() const override { return m_inner->GetClassDefinition(); }
    std::shared_ptr<Zel::IZelInstance> Clone() const override { return m_inner->Clone(); }
    std::vector<std::shared_ptr<Zel::IZelPropertyValue>> GetPropertyValues() const override {
        return {m_values.begin(), m_values.end()};
    }
    std::shared_ptr<Zel::IZelPropertyValue> GetPropertyValue(const std::string& accessString) const override {
        return FindPropertyValue(accessString);
    }
    std::shared_ptr<Zel::IZelPropertyValue> FindPropertyValue(const std::string& accessString) const override {
        for (const auto& value : m_values)
            if (value->GetAccessString() == accessString) return value;
        return nullptr;
    }
    void RemoveValue(const std::shared_ptr<Zel::IZelPropertyValue>&) override {}
    void AddZelPropertyValueChanged(const Zel::ZelPropertyValueChangedHandler& h) override { m_changed.Add(h); }
    void RemoveZelPropertyValueChanged(const Zel::ZelPropertyValueChangedHandler& h) override { m_changed.Remove(h); }

private:
    class Value : public Zel::IZelPropertyValue {
    public:
        Value(StrictPlank& owner, std::shared_ptr<Zel::IZelPropertyValue> inner) : m_owner(owner), m_inner(std::move(inner)) {}
        std::string GetAccessString() const override { return m_inner->GetAccessString(); }
        bool IsNull() const override { return m_inner->IsNull(); }
        bool IsReadOnly() const override { return m_inner->IsReadOnly(); }
        bool IsPrimitive() const override { return m_inner->IsPrimitive(); }
        Zel::ZelValue GetNativeValue() const override { return m_inner->GetNativeValue(); }
        void SetNativeValue(const Zel::ZelValue& value) override {
            const auto* metres = std::get_if<double>(&value);
            if (GetAccessString() == "Length" && metres && *metres > 100)
                throw System::ArgumentException("A plank is at most 100 m long.", "value");
            if (value == Zel::ZelValue(std::string("Concrete")) || value == Zel::ZelValue(true))
                throw std::invalid_argument("Not for this plank.");
            m_inner->SetNativeValue(value);
        }
        Zel::IZelInstance* GetInstance() const override { return &m_owner; }
        const std::shared_ptr<Zel::IZelPropertyValue>& Inner() const { return m_inner; }

    private:
        StrictPlank& m_owner;
        std::shared_ptr<Zel::IZelPropertyValue> m_inner;
    };

    void Relay(System::Object*, const Zel::ZelPropertyValueChangedEventArgs& e) {
        for (const auto& value : m_values)
            if (value->Inner() == e.GetPropertyValue()) m_changed.Raise(this, Zel::ZelPropertyValueChangedEventArgs(value));
    }

    std::shared_ptr<Zel::ZelInstance> m_inner;
    std::vector<std::shared_ptr<Value>> m_values;
    System::Event<const Zel::ZelPropertyValueChangedEventArgs&> m_changed{SyncRoot()};
};

// A shown window: the length in the working unit chosen (with its label), the name, the kind and
// the flag, all bound to one plank, and a property pane over the same plank. The log has a line
// "<access string> = <value>" for each change of the plank, and "error <access string>: <text>"
// for each ErrorChanged.
class BoundWindow : public ::testing::Test {
public:
    void SetUp() override {
        window.SetSize({420, 320});
        Place(length, 10, 10, 100, 22);
        length->SetName("txtLength");
        Place(units, 120, 10, 70, 22);
        units->SetName("cmbUnits");
        units->SetText("m");
        Place(unitLabel, 200, 12, 40, 20);
        Place(name, 10, 40, 100, 22);
        Place(kind, 120, 40, 100, 22);
        for (const char* item : {"Steel", "Timber", "Concrete"}) kind->GetItems().Add(std::string(item));
        Place(flag, 230, 40, 80, 22);
        flag->SetText("Flag");
        auto list = std::make_shared<Zel::ZelInstanceList>();
        list->Add(plank);
        auto set = std::make_shared<Zel::ZelInstanceListSet>();
        set->Add(list);
        const auto& manager = Corvane::Properties::PropertyManager::GetInstance();
        pane = std::make_shared<Zel::ZelPropertyPane>(set, manager.GetPropertyFilters(), manager.GetMenuProviders(),
                                                      "pane", true, true, true, std::nullopt, 100);
        Place(pane, 10, 80, 300, 140);

        bindings.SetInstance(plank);
        lengthBinding = bindings.Bind(length, "Length", LengthOptions());
        bindings.ShowUnit(unitLabel, LengthUnit::Chosen(units));
        bindings.Bind(name, "Name");
        bindings.Bind(kind, "Kind");
        bindings.Bind(flag, "Flag");
        window.Show();

        plank->AddZelPropertyValueChanged(Zel::ZelPropertyValueChangedHandler::FromCallable(
            [this](System::Object*, const Zel::ZelPropertyValueChangedEventArgs& e) {
                const auto& value = e.GetPropertyValue();
                log.Write(value->GetAccessString() + " = " + Zel::FormatZelValue(value->GetNativeValue()));
            },
            &log));
        bindings.AddErrorChanged(BindingErrorHandler::FromCallable(
            [this](System::Object*, const BindingErrorEventArgs& e) {
                log.Write("error " + e.GetBinding().GetAccessString() + ": " + e.GetError());
            },
            &log));
    }

    // The length shown in the units chosen, stored in metres, finite and above 0.
    TextOptions LengthOptions() const {
        return {.shownIn = LengthUnit::Chosen(units), .storedIn = LengthUnit::Fixed("m"), .rules = {Finite(), Positive()}};
    }

    template <class T>
    void Place(const std::shared_ptr<T>& control, int x, int y, int width, int height) {
        control->SetBounds(x, y, width, height);
        window.GetControls().Add(control);
    }

    // Types over the whole text of a box as a user does.
    void TypeOver(Forms::TextBox& box, const std::string& text) {
        user.Click(box);
        user.Press(Keys::Control | Keys::A);
        user.Type(text.empty() ? "\b" : text);
    }
    // Pastes a text over the whole text of a box: one change.
    void PasteOver(Forms::TextBox& box, const std::string& text) {
        Forms::Clipboard::SetText(text);
        user.Click(box);
        user.Press(Keys::Control | Keys::A);
        user.Press(text.empty() ? Keys::Delete : Keys::Control | Keys::V);
    }
    // The lines of the log that tell of a change of the plank.
    Lines Changes() const {
        Lines changes;
        for (const auto& line : log.GetLines())
            if (line.rfind("error ", 0) != 0) changes.push_back(line);
        return changes;
    }

    double Length() const { return plank->GetDouble("Length"); }

    std::shared_ptr<Zel::ZelSchema> schema = PlankSchema();
    std::shared_ptr<Zel::ZelInstance> plank = schema->FindClass("Plank")->CreateInstance();
    Forms::Form window;
    std::shared_ptr<Forms::TextBox> length = std::make_shared<Forms::TextBox>();
    std::shared_ptr<Corvane::Girdwell::UI::WorkingUnitsComboBox> units =
        std::make_shared<Corvane::Girdwell::UI::WorkingUnitsComboBox>();
    std::shared_ptr<Forms::Label> unitLabel = std::make_shared<Forms::Label>();
    std::shared_ptr<Forms::TextBox> name = std::make_shared<Forms::TextBox>();
    std::shared_ptr<Forms::ComboBox> kind = std::make_shared<Forms::ComboBox>();
    std::shared_ptr<Forms::CheckBox> flag = std::make_shared<Forms::CheckBox>();
    std::shared_ptr<Zel::ZelPropertyPane> pane;
    EventLog log;
    ControlBindings bindings;
    std::shared_ptr<ControlBinding> lengthBinding;
    ScriptedInput user{window};
};

}  // namespace BindingTests
