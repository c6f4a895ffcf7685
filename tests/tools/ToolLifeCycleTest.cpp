/*
 * Checks the life cycle of the abstract tool bases by running one set of parameterised tests over
 * a table of expected call logs. Static assertions first pin down which members are reachable from
 * outside and which interfaces each base has. A fixture then builds a probe of the base under
 * test, lets the probe, its container and its event handlers write into one shared log, and drives
 * the tool through Start, Exit or the simulated host. Each table row says what that log must hold
 * after each kind of start or end, so differences between the bases live in the table rather than
 * in the tests. The log has to be emptied with Take after a setup step, or the setup's entries end
 * up in the next comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/host/AddIn.h"
#include "platform/host/MessageCenter.h"
#include "platform/system/Exception.h"
#include "tests/tools/ToolTestSupport.h"
#include "ui/tools/AbstractControlModifyTool.h"
#include "ui/tools/AbstractControlPlacementTool.h"
#include "ui/tools/AbstractElementSetTool.h"
#include "ui/tools/AbstractModifyTool.h"
#include "ui/tools/AbstractPlacementTool.h"

namespace ToolTests {
namespace {

using namespace Corvane::Olvenor::UI;
using Corvane::QrixPlatformNET::AddIn;
using Corvane::QrixPlatformNET::MessageCenter;
using Corvane::VornPlatformNET::VornButtonEvent;

// The host callbacks and DefinePropertyViews are for the host and the subclass only, except on
// the element-set tool, where they are public; the fields are the subclass's.
template <class T>
concept CallbacksArePublic = requires(T& tool, const VornButtonEvent& ev) {
    // Access is checked as for code outside the class, so a protected member makes the concept
    // false instead of breaking the build. It holds only when all four calls are allowed, and one
    // inaccessible call is enough to make it false.
    tool.OnInstall();
    tool.OnResetButton(ev);
    tool.OnCleanup();
    tool.DefinePropertyViews();
};
template <class T>
concept FieldsArePublic = requires(T& tool) {
    // Naming the member is enough here: the expression is never evaluated, only checked for being
    // valid and accessible.
    tool.m_creationCalled;
    tool.m_propertyContainer;
};
static_assert(!CallbacksArePublic<AbstractPlacementTool> && !CallbacksArePublic<AbstractControlPlacementTool>);
static_assert(!CallbacksArePublic<AbstractModifyTool> && !CallbacksArePublic<AbstractControlModifyTool>);
static_assert(CallbacksArePublic<AbstractElementSetTool>);
static_assert(!FieldsArePublic<AbstractPlacementTool> && !FieldsArePublic<AbstractControlPlacementTool> &&
              !FieldsArePublic<AbstractModifyTool> && !FieldsArePublic<AbstractControlModifyTool> &&
              !FieldsArePublic<AbstractElementSetTool>);
// The modify tools have no placement events.
static_assert(!std::is_base_of_v<Interfaces::IPlacementTool, AbstractModifyTool> &&
              !std::is_base_of_v<Interfaces::IPlacementTool, AbstractControlModifyTool>);
// The element-set tool belongs to both families, and its row in the table shows it: it raises
// StartEvent and EndEvent like a placement tool, and on reset it closes the container before
// ExitTool like a modify tool.
static_assert(std::is_base_of_v<Interfaces::IModifyTool, AbstractElementSetTool> &&
              std::is_base_of_v<Interfaces::IPlacementTool, AbstractElementSetTool>);

enum class Constructor { ThreeIntegers, OneInteger, BaseTool, None };
// The position in this array is also the index into hostIntegers of every case, so reordering or
// inserting an entry means changing all rows of the table in the same way.
const Constructor kConstructors[] = {Constructor::ThreeIntegers, Constructor::OneInteger,
                                     Constructor::BaseTool, Constructor::None};

// Hides the concrete base behind IProbe, which lets one function pointer type in the table stand
// for every tool base. The integers 7, 8 and 9 differ from each other and from zero, so a swapped
// or dropped argument shows up in the comparison with hostIntegers.
template <class Base>
std::shared_ptr<IProbe> MakeProbe(Constructor constructor) {
    switch (constructor) {
        case Constructor::ThreeIntegers:
            return std::make_shared<Probe<Base>>(7, 8, 9);
        case Constructor::OneInteger:
            return std::make_shared<Probe<Base>>(7);
        case Constructor::BaseTool: {
            // A started tool with a container: the new tool must take none of it.
            auto other = std::make_shared<Probe<Base>>();
            other->Start(BeamSchema().NewInstance(), std::make_shared<AddIn>("Other"));
            // Static, so that the log outlives this call together with any container that still
            // refers to it. It is separate from the test's log, which keeps the donor tool's
            // container out of the expected entries.
            static CallLog unwatched;
            other->SetPropertyViewsContainer(std::make_shared<RecordingContainer>(unwatched));
            // The cast hands over a pointer to the tool base, which selects the constructor taking
            // a base tool.
            return std::make_shared<Probe<Base>>(std::static_pointer_cast<Base>(other));
        }
        case Constructor::None:
            return std::make_shared<Probe<Base>>();
    }
    // Reached only for a value outside the enumerators, since each case above returns.
    return nullptr;
}

struct LifeCycleCase {
    // Becomes the last part of the test name, so it must be unique and may hold only letters,
    // digits and underscores. The test with the failing panel also compares it to decide whether a
    // saved file is expected.
    const char* name;
    std::shared_ptr<IProbe> (*make)(Constructor);
    // Host integers per constructor, in kConstructors order.
    std::pair<int, int> hostIntegers[4];
    // Start with an instance and a container.
    Log start;
    // The user presses reset on the started tool.
    Log reset;
    // The host ends the started tool another way.
    Log replaced;
    // Exit on a tool that was never started.
    Log exitBeforeStart;
    // OnCleanup on a tool that was never installed.
    Log cleanupWithoutInstall;
    // Whether OnInstall shows the container read back through the (overridable) property.
    bool showsThroughProperty;
    // The user presses reset and the tool's Exit leaves it active, so the host calls no OnCleanup.
    Log resetWithoutCleanup;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LifeCycleCase. Failures then show the tool's name instead of a dump of the struct.
void PrintTo(const LifeCycleCase& c, std::ostream* os) { *os << c.name; }

// Rows are filled by position, and each log is compared whole, in order and with repeats. For
// example, resetting AbstractControlPlacementTool gives EndDynamics twice, once before ExitTool
// and once after CloseTool, while AbstractPlacementTool gives it once. The replaced logs hold
// neither ExitTool nor EndEvent: a tool ended that way raises no end event. The event tests at the
// end pick rows by index 0, 1 and 4, so new rows belong at the end.
const LifeCycleCase kCases[] = {
    {"AbstractPlacementTool",
     &MakeProbe<AbstractPlacementTool>,
     {{7, 8}, {7, 0}, {0, 0}, {0, 0}},
     {"InstallTool", "OnInstall", "DefinePropertyViews", "ShowTool", "VornTool::OnInstall", "BeginDynamics",
      "StartEvent"},
     {"OnResetButton", "EndDynamics", "ExitTool", "OnCleanup", "CloseTool", "EndEvent"},
     {"OnCleanup", "CloseTool"},
     {"EndDynamics", "ExitTool", "EndEvent"},
     {},
     true,
     {"OnResetButton", "Exit"}},
    {"AbstractControlPlacementTool",
     &MakeProbe<AbstractControlPlacementTool>,
     {{7, 8}, {7, 0}, {0, 0}, {0, 0}},
     {"InstallTool", "OnInstall", "DefinePropertyViews", "ShowTool", "VornTool::OnInstall", "BeginDynamics",
      "StartEvent"},
     {"OnResetButton", "EndDynamics", "ExitTool", "OnCleanup", "CloseTool", "EndDynamics", "EndEvent"},
     {"OnCleanup", "CloseTool", "EndDynamics"},
     {"EndDynamics", "ExitTool", "EndEvent"},
     {"EndDynamics"},
     false,
     {"OnResetButton", "Exit", "CloseTool"}},
    {"AbstractModifyTool",
     &MakeProbe<AbstractModifyTool>,
     {{7, 8}, {7, 0}, {0, 0}, {0, 0}},
     {"InstallTool", "OnInstall", "DefinePropertyViews", "ShowTool", "VornTool::OnInstall"},
     {"OnResetButton", "CloseTool", "ExitTool", "OnCleanup", "EndDynamics"},
     {"OnCleanup", "CloseTool", "EndDynamics"},
     {"ExitTool"},
     {"EndDynamics"},
     true,
     {"OnResetButton", "CloseTool", "Exit"}},
    {"AbstractControlModifyTool",
     &MakeProbe<AbstractControlModifyTool>,
     {{7, 8}, {7, 0}, {0, 0}, {0, 0}},
     {"InstallTool", "OnInstall", "DefinePropertyViews", "ShowTool", "VornTool::OnInstall"},
     {"OnResetButton", "CloseTool", "ExitTool", "OnCleanup", "EndDynamics"},
     {"OnCleanup", "CloseTool", "EndDynamics"},
     {"ExitTool"},
     {"EndDynamics"},
     true,
     {"OnResetButton", "CloseTool", "Exit"}},
    {"AbstractElementSetTool",
     &MakeProbe<AbstractElementSetTool>,
     {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
     {"InstallTool", "OnInstall", "DefinePropertyViews", "ShowTool", "VornElementSetTool::OnInstall",
      "BeginDynamics", "StartEvent"},
     {"OnResetButton", "CloseTool", "EndDynamics", "ExitTool", "OnCleanup", "EndDynamics", "EndEvent"},
     {"OnCleanup", "CloseTool", "EndDynamics"},
     {"EndDynamics", "ExitTool", "EndEvent"},
     {"EndDynamics"},
     true,
     {"OnResetButton", "CloseTool", "Exit"}},
};

// Takes the log by value, so the shared table stays untouched, and drops every occurrence of the
// call, not just the first.
Log Without(Log log, const std::string& call) {
    log.erase(std::remove(log.begin(), log.end(), call), log.end());
    return log;
}

// GoogleTest builds a new fixture for every test and row, so log, container and instance start
// fresh each time.
class ToolLifeCycle : public ToolTest, public testing::WithParamInterface<LifeCycleCase> {
protected:
    // A tool made with the constructor without arguments, logging into the test's log, with
    // its events noted as "StartEvent" and "EndEvent" when sender and arguments are none.
    std::shared_ptr<IProbe> NewTool(bool withContainer = true) {
        auto probe = GetParam().make(Constructor::None);
        // Set after construction, so whatever the constructor does is not part of any expected
        // log.
        probe->log = &log;
        if (withContainer) {
            container = std::make_shared<RecordingContainer>(log);
            // This is the container the tool is found holding once it has started. Until then
            // HeldContainer stays null, which the tests of failed starts and of cleanup without
            // install rely on.
            probe->defined = container;
        }
        // Tools without placement events give null here and get no handlers, so their logs hold no
        // event entries.
        if (auto* placement = probe->Placement()) {
            placement->AddOnStartPlacementEvent(Interfaces::PlacementEventDelegate::FromCallable(
                [this](System::Object* sender, Interfaces::PlacementEventArgs* e) {
                    // Different text for a non-null sender or arguments makes the log comparison
                    // fail, so each test that compares a whole log also checks what the event
                    // passes.
                    log.Note(sender == nullptr && e == nullptr ? "StartEvent"
                                                               : "StartEvent with sender or args");
                }));
            placement->AddOnEndPlacementEvent(Interfaces::PlacementEventDelegate::FromCallable(
                [this](System::Object* sender, Interfaces::PlacementEventArgs* e) {
                    log.Note(sender == nullptr && e == nullptr ? "EndEvent" : "EndEvent with sender or args");
                }));
        }
        return probe;
    }

    std::shared_ptr<RecordingContainer> container;
    std::shared_ptr<Interfaces::IVornZelInstance> instance = BeamSchema().NewInstance();
};

TEST_P(ToolLifeCycle, StartInstallsShowsTheContainerAndStoresInstanceAndAddIn) {
    auto probe = NewTool();
    auto addIn = std::make_shared<AddIn>("Structures");
    probe->Tool().Start(instance, addIn);

    EXPECT_EQ(log.Take(), GetParam().start);
    // Comparing shared pointers compares addresses: the tool must hold the very object it was
    // given, not an equal copy.
    EXPECT_EQ(probe->Tool().GetVornZelObject(), instance);
    EXPECT_EQ(probe->Tool().GetQuarrixApp(), addIn);
    EXPECT_TRUE(probe->CreationCalled());
    EXPECT_EQ(probe->HeldContainer(), container);
    EXPECT_EQ(SimulatedHost::GetActiveTool(), &probe->Host());
}

TEST_P(ToolLifeCycle, ResetEndsTheToolAndClosesTheContainerOnce) {
    auto probe = NewTool();
    probe->Tool().Start(instance, nullptr);
    // Discards the entries of the start, so that the next Take returns the reset alone.
    log.Take();

    EXPECT_TRUE(SimulatedHost::PressReset());
    EXPECT_EQ(log.Take(), GetParam().reset);
    // The bases close at different points: AbstractPlacementTool after OnCleanup,
    // AbstractModifyTool already before ExitTool. In the second case OnCleanup must find the
    // container released, or it would be closed twice.
    EXPECT_EQ(container->closed, 1);
    EXPECT_EQ(probe->HeldContainer(), nullptr);
    EXPECT_EQ(SimulatedHost::GetActiveTool(), nullptr);
    EXPECT_FALSE(probe->Host().IsInDynamics());
    // What Start stored outlives the tool's end.
    EXPECT_EQ(probe->Tool().GetVornZelObject(), instance);
    EXPECT_TRUE(probe->CreationCalled());
}

TEST_P(ToolLifeCycle, ReplacedToolOnlyCleansUp) {
    auto probe = NewTool();
    probe->Tool().Start(instance, nullptr);
    log.Take();

    // Ends the tool without a reset, so the expected logs begin at OnCleanup and no OnResetButton
    // appears.
    SimulatedHost::EndActiveTool();
    EXPECT_EQ(log.Take(), GetParam().replaced);
    EXPECT_EQ(container->closed, 1);
    EXPECT_EQ(probe->HeldContainer(), nullptr);
}

// A panel that cannot store its values does not stop the tool from ending: every step of the
// reset still runs, in the same order (an element-set tool still saves its instance), and the
// failure reaches the host afterwards.
TEST_P(ToolLifeCycle, ResetWithAPanelThatCannotStoreItsValuesStillEndsTheToolThenReports) {
    auto probe = NewTool();
    // The container still notes and counts the close before failing, which is why the normal reset
    // log and a count of one are expected below.
    container->failClose = true;
    probe->Tool().Start(instance, nullptr);
    log.Take();

    // The exception has to be held back until the remaining steps are done. If it left the tool at
    // CloseTool, ExitTool and OnCleanup would be absent from a modify tool's log.
    EXPECT_THROW(SimulatedHost::PressReset(), System::IOException);
    EXPECT_EQ(log.Take(), GetParam().reset);
    EXPECT_EQ(container->closed, 1);
    EXPECT_EQ(probe->HeldContainer(), nullptr);
    EXPECT_EQ(SimulatedHost::GetActiveTool(), nullptr);
    EXPECT_FALSE(probe->Host().IsInDynamics());
    const bool saves = std::string(GetParam().name) == "AbstractElementSetTool";
    // The count is of the whole directory, so it depends on the directory being empty when the
    // test begins.
    EXPECT_EQ(FilesInPrefsDir().size(), saves ? 1u : 0u);
}

TEST_P(ToolLifeCycle, ReplacedToolWithAPanelThatCannotStoreItsValuesStillCleansUp) {
    auto probe = NewTool();
    container->failClose = true;
    probe->Tool().Start(instance, nullptr);
    log.Take();

    EXPECT_THROW(SimulatedHost::EndActiveTool(), System::IOException);
    EXPECT_EQ(log.Take(), GetParam().replaced);
    EXPECT_EQ(probe->HeldContainer(), nullptr);
}

TEST_P(ToolLifeCycle, ToolWithoutContainerInstallsAndEndsWithNothingToShowOrClose) {
    auto probe = NewTool(/*withContainer=*/false);
    probe->Tool().Start(instance, nullptr);
    // Only ShowTool goes away; DefinePropertyViews is still called, though it provides no
    // container.
    EXPECT_EQ(log.Take(), Without(GetParam().start, "ShowTool"));
    EXPECT_EQ(SimulatedHost::GetActiveTool(), &probe->Host());

    SimulatedHost::PressReset();
    EXPECT_EQ(log.Take(), Without(GetParam().reset, "CloseTool"));
}

TEST_P(ToolLifeCycle, ResetWhoseExitLeavesTheToolActiveClosesAsTheToolStates) {
    auto probe = NewTool();
    probe->Tool().Start(instance, nullptr);
    // With this set, Exit is logged as "Exit" instead of "ExitTool" and the tool remains the
    // host's active one, so no OnCleanup follows to close a container left open.
    probe->exitStaysActive = true;
    log.Take();

    EXPECT_TRUE(SimulatedHost::PressReset());
    const Log& expected = GetParam().resetWithoutCleanup;
    EXPECT_EQ(log.Take(), expected);
    // Derived from the row, so the log and the container's state cannot disagree.
    // AbstractPlacementTool has no CloseTool in this log: its container is closed 0 times and
    // still held. The other rows list it once, giving 1 close and a null container.
    const bool closes = std::count(expected.begin(), expected.end(), "CloseTool") == 1;
    EXPECT_EQ(container->closed, closes ? 1 : 0);
    EXPECT_EQ(probe->HeldContainer(), closes ? nullptr : container);
}

TEST_P(ToolLifeCycle, ExitBeforeStartWorks) {
    auto probe = NewTool();
    // The host never installed this tool, so no row expects OnCleanup or CloseTool. Tools with
    // placement events still raise the end event.
    probe->Tool().Exit();
    EXPECT_EQ(log.Take(), GetParam().exitBeforeStart);
    // The element-set tool, which saves its instance on a reset, must write nothing when it has
    // none.
    EXPECT_EQ(FilesInPrefsDir(), std::vector<std::string>{});
}

TEST_P(ToolLifeCycle, CleanupWithoutInstallClosesNothing) {
    auto probe = NewTool();
    // Calls the callback directly, without the host. The container was prepared but never taken up
    // by the tool, as no install ran, so there is nothing to close.
    probe->CallOnCleanup();
    EXPECT_EQ(log.Take(), GetParam().cleanupWithoutInstall);
    EXPECT_EQ(container->closed, 0);
}

TEST_P(ToolLifeCycle, SecondStartRepeatsEveryStepAndKeepsThePreviousContainerOpen) {
    auto probe = NewTool();
    probe->Tool().Start(instance, nullptr);
    // Keeps the first container reachable after the member is reassigned, so its close count can
    // still be read.
    auto first = container;
    container = std::make_shared<RecordingContainer>(log);
    probe->defined = container;
    log.Take();

    probe->Tool().Start(instance, nullptr);
    // The log equals that of a first start: no OnCleanup or CloseTool comes in between, and the
    // tool simply lets go of the first container in favour of the second.
    EXPECT_EQ(log.Take(), GetParam().start);
    EXPECT_EQ(first->closed, 0);
    EXPECT_EQ(probe->HeldContainer(), container);
}

TEST_P(ToolLifeCycle, StartWithoutInstanceFailsWithTheParameterNameAndChangesNothing) {
    auto probe = NewTool();
    // A try block rather than EXPECT_THROW, because the parameter name has to be read from the
    // exception. The expected text is the same for every tool, modify tools included.
    try {
        probe->Tool().Start(nullptr, std::make_shared<AddIn>("Structures"));
        ADD_FAILURE() << "Start accepted no instance";
    } catch (const System::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "baseObject, cannot proceed with Placement");
    }
    EXPECT_EQ(log.Take(), Log{});
    EXPECT_EQ(probe->Tool().GetVornZelObject(), nullptr);
    // A valid add-in was passed, so null here shows that the instance is checked before anything
    // is stored.
    EXPECT_EQ(probe->Tool().GetQuarrixApp(), nullptr);
    EXPECT_FALSE(probe->CreationCalled());
    EXPECT_EQ(probe->HeldContainer(), nullptr);
    EXPECT_EQ(SimulatedHost::GetActiveTool(), nullptr);
    EXPECT_FALSE(probe->Host().IsInDynamics());
}

TEST_P(ToolLifeCycle, StartWithoutAddInIsNoError) {
    auto probe = NewTool();
    probe->Tool().Start(instance, nullptr);
    EXPECT_EQ(probe->Tool().GetQuarrixApp(), nullptr);
    EXPECT_EQ(probe->Tool().GetVornZelObject(), instance);
    EXPECT_TRUE(probe->CreationCalled());
}

TEST_P(ToolLifeCycle, OnInstallShowsTheContainerAsTheToolReadsIt) {
    auto probe = NewTool();
    auto other = std::make_shared<RecordingContainer>(log, "Other.");
    // Makes the overridable property return a different container from the stored one, so the
    // shown counts reveal which of the two OnInstall used. AbstractControlPlacementTool is the one
    // row that uses the stored member.
    probe->readInstead = other;
    // Cleared so that only reads made during Start are counted.
    probe->containerReads = 0;
    probe->Tool().Start(instance, nullptr);

    const bool throughProperty = GetParam().showsThroughProperty;
    EXPECT_EQ(other->shown, throughProperty ? 1 : 0);
    EXPECT_EQ(container->shown, throughProperty ? 0 : 1);
    // Once to test and once to call, or not at all when the stored member is used.
    EXPECT_EQ(probe->containerReads, throughProperty ? 2 : 0);
    // The subclass's container is stored either way.
    EXPECT_EQ(probe->HeldContainer(), container);
}

TEST_P(ToolLifeCycle, ConstructorsGiveTheHostBaseTheirIntegersAndAnEmptyTool) {
    for (size_t i = 0; i < std::size(kConstructors); ++i) {
        SCOPED_TRACE(i);
        auto probe = GetParam().make(kConstructors[i]);
        // With the arguments 7, 8 and 9 the host must report command number 7 and command name 8;
        // with 7 alone, 7 and 0. The element-set tool reports 0 and 0 for every constructor. The
        // third integer is not compared.
        EXPECT_EQ(probe->Host().GetCommandNumber(), GetParam().hostIntegers[i].first);
        EXPECT_EQ(probe->Host().GetCommandName(), GetParam().hostIntegers[i].second);
        // Matters most for the constructor taking a base tool, whose source was started with an
        // instance, an add-in and a container: the new tool must still be empty.
        EXPECT_EQ(probe->Tool().GetVornZelObject(), nullptr);
        EXPECT_EQ(probe->Tool().GetQuarrixApp(), nullptr);
        EXPECT_EQ(probe->HeldContainer(), nullptr);
        EXPECT_FALSE(probe->CreationCalled());
    }
}

TEST_P(ToolLifeCycle, StatusAreaShortcutsWriteCommandAndPrompt) {
    auto probe = NewTool();
    // The tool is never started here, so both shortcuts have to work without an instance or an
    // install. The two texts differ, so swapped targets would be noticed.
    probe->Tool().ShowCommand("Place Beam");
    probe->Tool().ShowPrompt("Enter start point");
    EXPECT_EQ(MessageCenter::GetInstance().GetStatusCommand(), "Place Beam");
    EXPECT_EQ(MessageCenter::GetInstance().GetStatusPrompt(), "Enter start point");
}

auto CaseName = [](const testing::TestParamInfo<LifeCycleCase>& info) {
    return std::string(info.param.name);
};

// Covers only the tests declared under the name ToolLifeCycle, once per row. PlacementEvents is an
// alias of the same fixture class, but GoogleTest keeps suites apart by the name written in
// TEST_P, so those tests need their own instantiation.
INSTANTIATE_TEST_SUITE_P(EveryToolBase, ToolLifeCycle, testing::ValuesIn(kCases), CaseName);

// The tools with placement events.
using PlacementEvents = ToolLifeCycle;

TEST_P(PlacementEvents, HandlersRunInSubscriptionOrderAndUnsubscribeTakesTheLastOccurrence) {
    auto probe = NewTool();
    // Dereferenced without a check, so this suite may only be given rows whose tool has placement
    // events.
    auto& events = *probe->Placement();
    auto noting = [this](const char* text) {
        return Interfaces::PlacementEventDelegate::FromCallable(
            [this, text](System::Object*, Interfaces::PlacementEventArgs*) { log.Note(text); });
    };
    auto a = noting("A");
    auto b = noting("B");
    events.AddOnStartPlacementEvent(a);
    events.AddOnStartPlacementEvent(b);
    events.AddOnStartPlacementEvent(a);
    // The start list is now the fixture's handler, A, B, A. Removing the last A leaves the
    // fixture's handler, A, B; removing the first would leave B before A and change the log.
    events.RemoveOnStartPlacementEvent(a);
    events.AddOnEndPlacementEvent(b);
    events.AddOnEndPlacementEvent(b);
    // A was never added to the end event, so this must change nothing and raise no error.
    events.RemoveOnEndPlacementEvent(a);

    probe->Tool().Start(instance, nullptr);
    Log started = log.Take();
    // StartEvent closes the start log of each row used here, so A and B come directly after it:
    // seven entries plus two, of which the last three are compared.
    EXPECT_EQ(Log(started.end() - 3, started.end()), (Log{"StartEvent", "A", "B"}));
    probe->Tool().Exit();
    Log ended = log.Take();
    EXPECT_EQ(Log(ended.end() - 3, ended.end()), (Log{"EndEvent", "B", "B"}));
}

TEST_P(PlacementEvents, HandlerErrorEndsTheRaiseAndReachesTheCallerAfterTheToolsOwnSteps) {
    auto probe = NewTool();
    auto& events = *probe->Placement();
    events.AddOnStartPlacementEvent(Interfaces::PlacementEventDelegate::FromCallable(
        [](System::Object*, Interfaces::PlacementEventArgs*) {
            throw std::runtime_error("handler failed");
        }));
    // Subscribed after the failing handler, so its note would show that the raise went on past the
    // exception.
    events.AddOnStartPlacementEvent(Interfaces::PlacementEventDelegate::FromCallable(
        [this](System::Object*, Interfaces::PlacementEventArgs*) { log.Note("Later handler"); }));

    EXPECT_THROW(probe->Tool().Start(instance, nullptr), std::runtime_error);
    // The complete start log is expected despite the exception: the event comes last, and the
    // fixture's own handler was subscribed before the failing one.
    EXPECT_EQ(log.Take(), GetParam().start);
    // The failed handler undoes nothing, so the tool stays in dynamics after Start has thrown.
    EXPECT_TRUE(probe->Host().IsInDynamics());
}

// Rows 0, 1 and 4 are the two placement tools and the element-set tool. Rows 2 and 3 are modify
// tools without placement events, for which Placement() has nothing to return.
INSTANTIATE_TEST_SUITE_P(ToolBasesWithEvents, PlacementEvents,
                         testing::Values(kCases[0], kCases[1], kCases[4]), CaseName);

}  // namespace
}  // namespace ToolTests
