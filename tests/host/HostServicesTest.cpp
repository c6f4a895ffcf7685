/*
 * Checks the host services an add-in reads: configuration variables, status texts, the active
 * model and the register of add-ins. They keep their state in shared static stores, so a test
 * fills a store through the simulated host or the native functions and reads it back through the
 * managed-style classes. A reset of the simulated host empties the stores, which the tests use to
 * start over and also check as behaviour of its own.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/host/AddIn.h"
#include "platform/host/ConfigurationManager.h"
#include "platform/host/MessageCenter.h"
#include "platform/host/Session.h"
#include "platform/host/native/ZvConfig.h"
#include "platform/host/native/ZvModel.h"
#include "platform/system/Exception.h"
#include "tests/host/HostTest.h"

using namespace Corvane::QrixPlatformNET;

namespace {

using ConfigurationVariables = HostTest;

// Undefined and empty variables look the same to a caller: both read as an empty string.
TEST_F(ConfigurationVariables, ReadTheNativeStoreAndGiveEmptyWhenUndefined) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"undefined", [] {}, "_QRX_HOMEPREFS", ""},
        {"set", [] { SimulatedHost::SetVariable("_QRX_HOMEPREFS", "prefs/"); }, "_QRX_HOMEPREFS", "prefs/"},
        {"set again",
         [] {
             // Two values under one name: the later one replaces the first and is not appended to
             // it.
             SimulatedHost::SetVariable("_QRX_WORKSETNAME", "Site");
             SimulatedHost::SetVariable("_QRX_WORKSETNAME", "Yard");
         },
         "_QRX_WORKSETNAME", "Yard"},
        {"removed",
         [] {
             SimulatedHost::SetVariable("ZV_CELL", "cells/");
             SimulatedHost::RemoveVariable("ZV_CELL");
         },
         "ZV_CELL", ""},
        {"set natively", [] { zevConfig_setVariable("ZV_CELL", "a;b"); }, "ZV_CELL", "a;b"},
        {"names are exact", [] { SimulatedHost::SetVariable("zv_cell", "x"); }, "ZV_CELL", ""},
        {"cleared by a reset",
         [] {
             SimulatedHost::SetVariable("_QRX_HOMEPREFS", "prefs/");
             // The loop resets before it calls setUp, so this case needs a reset of its own after
             // the variable is set.
             SimulatedHost::Reset();
         },
         "_QRX_HOMEPREFS", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share names, so a value left from an earlier one could hide a failure without
        // this.
        SimulatedHost::Reset();
        c.setUp();
        EXPECT_EQ(ConfigurationManager::GetVariable(c.name), c.expected);
        // Reading natively as well shows that both interfaces look at the same store, whichever of
        // them wrote the value.
        EXPECT_EQ(zevConfig_getVariable(c.name), c.expected);
    }
}

using StatusArea = HostTest;

TEST_F(StatusArea, ShowsTheLatestTextsAndKeepsTheHistory) {
    MessageCenter& center = MessageCenter::GetInstance();
    // One shared instance, so the reference stays usable and shows the cleared state after the
    // reset below.
    EXPECT_EQ(&center, &MessageCenter::GetInstance());
    center.SetStatusCommand("Place Beam");
    center.SetStatusPrompt("Enter start point");
    center.SetStatusPrompt("Enter end point");
    EXPECT_EQ(center.GetStatusCommand(), "Place Beam");
    EXPECT_EQ(center.GetStatusPrompt(), "Enter end point");
    // The history keeps the prompt that was overwritten, and mixes commands and prompts in the
    // order they were set.
    const std::vector<MessageCenter::Entry> expected = {
        {MessageCenter::Field::StatusCommand, "Place Beam"},
        {MessageCenter::Field::StatusPrompt, "Enter start point"},
        {MessageCenter::Field::StatusPrompt, "Enter end point"},
    };
    EXPECT_EQ(center.GetHistory(), expected);

    SimulatedHost::Reset();
    EXPECT_EQ(center.GetStatusCommand(), "");
    EXPECT_EQ(center.GetStatusPrompt(), "");
    EXPECT_TRUE(center.GetHistory().empty());
}

using ActiveModel = HostTest;

TEST_F(ActiveModel, IsNoneUntilOneIsSet) {
    EXPECT_EQ(Session::GetInstance().GetActiveVornModel(), nullptr);
    SimulatedHost::SetActiveModel("Bridge", "m");
    ASSERT_NE(Session::GetInstance().GetActiveVornModel(), nullptr);
    SimulatedHost::ClearActiveModel();
    EXPECT_EQ(Session::GetInstance().GetActiveVornModel(), nullptr);
    // The native side has to agree that no model is active, not just the session.
    EXPECT_EQ(zevModelRef_getActive(), nullptr);
}

TEST_F(ActiveModel, GivesTheMasterUnitLabelOfTheModelActiveNow) {
    SimulatedHost::SetActiveModel("Bridge", "m");
    // Held across the change of model below, to show that it does not follow the active one.
    auto model = Session::GetInstance().GetActiveVornModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetModelInfo().GetMasterUnit().GetLabel(), "m");
    EXPECT_EQ(model->GetModelName(), "Bridge");
    EXPECT_EQ(model->GetModelRef(), zevModelRef_getActive());
    EXPECT_EQ(zevModelRef_getMasterUnitLabel(zevModelRef_getActive()), "m");

    SimulatedHost::SetActiveModel("Plant", "mm");
    // Asks the session again, because a model fetched earlier keeps reporting its own label.
    EXPECT_EQ(Session::GetInstance().GetActiveVornModel()->GetModelInfo().GetMasterUnit().GetLabel(), "mm");
    // The earlier model keeps what it was given.
    EXPECT_EQ(model->GetModelInfo().GetMasterUnit().GetLabel(), "m");

    // A label changed natively shows up in a model fetched afterwards, so the session has to read
    // it at that time.
    zevModelRef_setMasterUnitLabel(zevModelRef_getActive(), "ft");
    EXPECT_EQ(Session::GetInstance().GetActiveVornModel()->GetModelInfo().GetMasterUnit().GetLabel(), "ft");
}

using AddInLookup = HostTest;

TEST_F(AddInLookup, FindsRegisteredAddInsByTaskId) {
    // With nothing registered, even the empty id, which otherwise finds an add-in, gives null.
    EXPECT_EQ(AddIn::FindAddInByTaskId(""), nullptr);

    auto beams = std::make_shared<AddIn>("Beams", "BEAMTASK");
    // Without a task id of its own, an add-in uses its name as the id.
    auto rails = std::make_shared<AddIn>("Rails");
    SimulatedHost::RegisterAddIn(beams);
    SimulatedHost::RegisterAddIn(rails);
    // Registering the same add-in twice adds no second entry, so the size stays at 2.
    SimulatedHost::RegisterAddIn(beams);
    EXPECT_EQ(SimulatedHost::GetAddIns().size(), 2u);

    // The empty id gives beams, which was registered first. "Beams" finds nothing because that
    // add-in has a separate task id and names are not searched; "beamtask" fails because case
    // counts.
    const struct {
        const char* taskId;
        std::shared_ptr<AddIn> expected;
    } cases[] = {
        {"", beams}, {"BEAMTASK", beams}, {"Rails", rails}, {"Beams", nullptr}, {"beamtask", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taskId);
        EXPECT_EQ(AddIn::FindAddInByTaskId(c.taskId), c.expected);
    }
    EXPECT_EQ(rails->GetTaskId(), "Rails");
    EXPECT_EQ(beams->GetTypeFullName(), "Corvane.QrixPlatformNET.AddIn");

    SimulatedHost::Reset();
    EXPECT_EQ(AddIn::FindAddInByTaskId(""), nullptr);
}

TEST_F(AddInLookup, RefusesToRegisterNone) {
    // Caught by hand instead of with EXPECT_THROW, so that the parameter name in the exception can
    // be checked.
    try {
        SimulatedHost::RegisterAddIn(nullptr);
        FAIL() << "registering none must fail";
    } catch (const System::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "addIn");
    }
    // The failed call must not leave a null entry in the register.
    EXPECT_TRUE(SimulatedHost::GetAddIns().empty());
}

}  // namespace
