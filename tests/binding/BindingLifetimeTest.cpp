// Which end goes first: the control, the instance, the bindings; and a raise that outlives the
// binding it was on its way to.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/forms/Application.h"
#include "platform/forms/ThreadExceptionEventArgs.h"
#include "tests/binding/BindingFixture.h"

namespace BindingTests {
namespace {

// A shown window with one text box, bound to a plank that nothing else holds.
class Lifetime : public ::testing::Test {
protected:
    void SetUp() override {
        window.SetSize({200, 100});
        box->SetBounds(10, 10, 100, 22);
        window.GetControls().Add(box);
        window.Show();
    }
    void Bind() {
        bindings->SetInstance(plank);
        binding = bindings->Bind(box, "Length");
    }
    void TypeOver(const std::string& text) {
        user.Click(*box);
        user.Press(Keys::Control | Keys::A);
        user.Type(text);
    }

    std::shared_ptr<Zel::ZelSchema> schema = PlankSchema();
    std::shared_ptr<Zel::ZelInstance> plank = schema->FindClass("Plank")->CreateInstance();
    Forms::Form window;
    std::shared_ptr<Forms::TextBox> box = std::make_shared<Forms::TextBox>();
    std::unique_ptr<ControlBindings> bindings = std::make_unique<ControlBindings>();
    std::shared_ptr<ControlBinding> binding;
    ScriptedInput user{window};
};

TEST_F(Lifetime, AControlDisposedFirstEndsItsBinding) {
    Bind();
    box->Dispose();
    EXPECT_FALSE(binding->IsActive());
    EXPECT_EQ(binding->GetControl(), nullptr);
    EXPECT_TRUE(bindings->GetBindingList().empty());
    plank->SetValue("Length", 2.0);
    EXPECT_EQ(box->GetText(), "6") << "a disposed control is not written";
    box.reset();
    plank->SetValue("Length", 3.0);
}

TEST_F(Lifetime, AControlReleasedWithoutDisposeIsLetGo) {
    Bind();
    window.GetControls().Clear();
    box.reset();
    EXPECT_FALSE(binding->IsActive());
    plank->SetValue("Length", 2.0);
    bindings->Refresh();
}

TEST_F(Lifetime, AnInstanceReleasedFirstDisablesTheControlAndNothingIsWritten) {
    Bind();
    std::weak_ptr<Zel::ZelInstance> gone = plank;
    plank.reset();
    ASSERT_TRUE(gone.expired()) << "the bindings hold the instance weakly";
    EXPECT_FALSE(binding->IsActive());
    box->SetText("7");
    EXPECT_FALSE(box->GetEnabled());
    bindings->Refresh();
    bindings->Settle();
}

TEST_F(Lifetime, BindingsReleasedFirstLeaveTheControlAndTheInstanceAlone) {
    Bind();
    bindings.reset();
    EXPECT_FALSE(binding->IsActive());
    plank->SetValue("Length", 2.0);
    EXPECT_EQ(box->GetText(), "6");
    TypeOver("9");
    EXPECT_EQ(plank->GetDouble("Length"), 2);
}

TEST_F(Lifetime, AChangeAlreadyBeingRaisedNeverReachesABindingThatEnded) {
    // Subscribed before the bindings, so it runs first in the same raise.
    plank->AddZelPropertyValueChanged(Zel::ZelPropertyValueChangedHandler::FromCallable(
        [this](System::Object*, const Zel::ZelPropertyValueChangedEventArgs&) { bindings->Unbind(*box); }));
    Bind();
    plank->SetValue("Length", 2.0);
    EXPECT_EQ(box->GetText(), "6");
    EXPECT_FALSE(binding->IsActive());
}

TEST_F(Lifetime, BindingsReleasedDuringARaiseOfTheirInstance) {
    plank->AddZelPropertyValueChanged(Zel::ZelPropertyValueChangedHandler::FromCallable(
        [this](System::Object*, const Zel::ZelPropertyValueChangedEventArgs&) { bindings.reset(); }));
    Bind();
    plank->SetValue("Length", 2.0);
    EXPECT_EQ(box->GetText(), "6");
    EXPECT_EQ(bindings, nullptr);
}

TEST_F(Lifetime, BindingsReleasedByAHandlerOfTheirOwnWrite) {
    Bind();
    plank->AddZelPropertyValueChanged(Zel::ZelPropertyValueChangedHandler::FromCallable(
        [this](System::Object*, const Zel::ZelPropertyValueChangedEventArgs&) { bindings.reset(); }));
    TypeOver("9");
    EXPECT_EQ(plank->GetDouble("Length"), 9);
    EXPECT_EQ(bindings, nullptr);
    TypeOver("4");
    EXPECT_EQ(plank->GetDouble("Length"), 9);
}

TEST_F(Lifetime, AValueAHandlerMovesDuringTheBindingsOwnWriteShowsInTheBox) {
    const auto atMostFive = Zel::ZelPropertyValueChangedHandler::FromCallable(
        [this](System::Object*, const Zel::ZelPropertyValueChangedEventArgs&) {
            if (plank->GetDouble("Length") > 5) plank->SetValue("Length", 5.0);
        });
    // Before the bindings the moved value reaches them first, after them the written one does.
    for (const bool handlerFirst : {true, false}) {
        SCOPED_TRACE(handlerFirst ? "handler first" : "bindings first");
        bindings = std::make_unique<ControlBindings>();
        plank->SetValue("Length", 1.0);
        if (handlerFirst) plank->AddZelPropertyValueChanged(atMostFive);
        Bind();
        if (!handlerFirst) plank->AddZelPropertyValueChanged(atMostFive);
        TypeOver("9");
        EXPECT_EQ(plank->GetDouble("Length"), 5);
        EXPECT_EQ(box->GetText(), "5");
        bindings->BeginRestore();
        box->SetText("8");
        bindings->EndRestore();
        EXPECT_EQ(plank->GetDouble("Length"), 5);
        EXPECT_EQ(box->GetText(), "5");
        plank->RemoveZelPropertyValueChanged(atMostFive);
    }
}

TEST_F(Lifetime, AnotherInstanceIsShownAndWrittenAndTheFirstIsLetGo) {
    Bind();
    auto other = schema->FindClass("Plank")->CreateInstance();
    other->SetValue("Length", 3.0);
    bindings->SetInstance(other);
    EXPECT_EQ(box->GetText(), "3");
    TypeOver("4");
    EXPECT_EQ(other->GetDouble("Length"), 4);
    EXPECT_EQ(plank->GetDouble("Length"), 6);
    plank->SetValue("Length", 1.0);
    EXPECT_EQ(box->GetText(), "4") << "the first instance no longer shows";
    bindings->SetInstance(nullptr);
    EXPECT_FALSE(box->GetEnabled());
    bindings->SetInstance(plank);
    EXPECT_TRUE(box->GetEnabled());
    EXPECT_EQ(box->GetText(), "1");
}

// A property that cannot be edited in a text box disables it; it comes back when it can be.
struct DisabledCase {
    const char* accessString;
    bool enabled;
};

void PrintTo(const DisabledCase& c, std::ostream* out) { *out << c.accessString; }

class PropertyState : public Lifetime, public ::testing::WithParamInterface<DisabledCase> {};

TEST_P(PropertyState, EnablesTheControlOnlyWhereItCanEditTheProperty) {
    bindings->SetInstance(plank);
    binding = bindings->Bind(box, GetParam().accessString);
    EXPECT_EQ(box->GetEnabled(), GetParam().enabled);
    EXPECT_EQ(binding->IsActive(), std::string(GetParam().accessString) != "Missing");
    bindings->Unbind(*box);
    EXPECT_TRUE(box->GetEnabled()) << "an unbound control is enabled again";
}

INSTANTIATE_TEST_SUITE_P(Properties, PropertyState,
                         ::testing::Values(DisabledCase{"Length", true}, DisabledCase{"Serial", false},
                                           DisabledCase{"Missing", false}, DisabledCase{"Origin", false}),
                         [](const auto& info) { return std::string(info.param.accessString); });

TEST_F(Lifetime, APropertyTakenOutOfTheInstanceDisablesItsControl) {
    Bind();
    plank->RemoveValue(plank->FindPropertyValue("Length"));
    bindings->Refresh();
    EXPECT_FALSE(box->GetEnabled());
    EXPECT_FALSE(binding->IsActive());
}

TEST_F(Lifetime, AControlDisabledByItsOwnerIsNotEnabledByTheBinding) {
    box->SetEnabled(false);
    Bind();
    bindings->Refresh();
    EXPECT_FALSE(box->GetEnabled());
}

TEST_F(Lifetime, AValueTheInstanceRefusesLeavesItAndSaysWhy) {
    auto strict = std::make_shared<StrictPlank>(plank);
    bindings->SetInstance(strict);
    binding = bindings->Bind(box, "Length");
    TypeOver("250");
    EXPECT_EQ(plank->GetDouble("Length"), 25) << "the last value it took";
    EXPECT_EQ(binding->GetError(), "A plank is at most 100 m long.");
    EXPECT_EQ(box->GetText(), "250");
    user.Press(Keys::Escape);
    EXPECT_EQ(box->GetText(), "25");
}

TEST_F(Lifetime, AHandlerThatThrowsAfterTheInstanceTookTheValueReachesTheWindowNotTheGuards) {
    int reported = 0;
    const auto report = Forms::ThreadExceptionEventHandler::FromCallable(
        [&](System::Object*, const Forms::ThreadExceptionEventArgs&) { ++reported; });
    Forms::Application::AddThreadException(report);
    Bind();
    auto second = std::make_shared<Forms::TextBox>();
    window.GetControls().Add(second);
    bindings->Bind(second, "Length");
    plank->AddZelPropertyValueChanged(Zel::ZelPropertyValueChangedHandler::FromCallable(
        [](System::Object*, const Zel::ZelPropertyValueChangedEventArgs&) { throw std::logic_error("boom"); }));
    TypeOver("9");
    Forms::Application::RemoveThreadException(report);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(plank->GetDouble("Length"), 9);
    EXPECT_EQ(binding->GetError(), "");
    EXPECT_EQ(second->GetText(), "9") << "the other control of the property is in step all the same";
}

}  // namespace
}  // namespace BindingTests
