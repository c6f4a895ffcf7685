// An element-set tool whose panel cannot store its values, through a real container and the
// default serializer: the reset still closes and detaches the window, saves the instance, ends
// the tool and raises the end event, and then the storing error reaches the host.
#include <cerrno>
#include <functional>

#include "platform/forms/TextBox.h"
#include "platform/host/SimulatedHost.h"
#include "platform/system/Exception.h"
#include "platform/zel/ZelClass.h"
#include "platform/zel/ZelInstance.h"
#include "platform/zel/ZelSchema.h"
#include "tests/persistence/PersistenceTest.h"
#include "tests/system/FileTestSupport.h"
#include "ui/containers/AbstractPropertyContainer.h"
#include "ui/contracts/VornZelInstance.h"
#include "ui/tools/AbstractElementSetTool.h"

namespace PersistenceTesting {
namespace {

namespace UI = Corvane::Olvenor::UI;
namespace Zel = Corvane::ZelObjects;
using Corvane::QrixPlatformNET::SimulatedHost;

class LabelPanel : public UI::AbstractPropertyContainer {
public:
    using AbstractPropertyContainer::AbstractPropertyContainer;
    void CreatePropertyViews(UI::PropertyViewList& views) override {
        // Gives the panel one named value, so that storing it really has something to write to the
        // panel file.
        views.push_back(std::make_shared<TestView>(Named<Forms::TextBox>("txtLabel", "typed")));
    }
};

class BeamSetTool : public UI::AbstractElementSetTool {
public:
    std::shared_ptr<Corvane::Olvenor::Interfaces::IPropertyContainer> DefinePropertyViews() override {
        // The default serialization is passed in so that closing the panel reaches the real file
        // code, where the planted failures take effect. The result is also kept in a member, which
        // lets the test examine the panel later.
        panel = UI::PropertyContainerBase::Create<LabelPanel>(GetVornZelObject(), nullptr, "Beam", nullptr,
                                                              std::make_shared<UI::DefaultPropertyContainerSerialization>());
        return panel;
    }
    void Rebuild() override {}

    std::shared_ptr<LabelPanel> panel;
};

struct StoreFailure {
    const char* name;
    // Makes the panel's store fail, and only that.
    std::function<void(FileTesting::FaultyOps&)> plant;
};

void PrintTo(const StoreFailure& c, std::ostream* os) { *os << c.name; }

class ToolSaveFailureTest : public PersistenceTest, public testing::WithParamInterface<StoreFailure> {};

TEST_P(ToolSaveFailureTest, ResetStillClosesSavesAndEndsThenReports) {
    SimulatedHost::SetVariable("_QRX_WORKSETNAME", "Site");
    auto schema = Zel::ZelSchema::Create("Structural");
    // The default "B-0" differs from the "B-7" set after the start, so finding "B-7" in the
    // instance file proves that the reset saved the current value.
    schema->CreateClass("Beam")->AddProperty("Label", Zel::ZelValueKind::String, false, std::string("B-0"));
    auto beam = schema->FindClass("Beam")->CreateInstance();
    auto tool = std::make_shared<BeamSetTool>();
    bool ended = false;
    tool->AddOnEndPlacementEvent(Corvane::Olvenor::Interfaces::PlacementEventDelegate::FromCallable(
        [&](System::Object*, Corvane::Olvenor::Interfaces::PlacementEventArgs*) { ended = true; }));
    tool->Start(std::make_shared<Corvane::Olvenor::Interfaces::VornZelInstance>(beam), nullptr);
    // This shared pointer keeps the panel alive for the checks made after the tool has ended.
    auto panel = tool->panel;
    // Without this, the later checks for a closed and detached window would also pass for a panel
    // that was never shown.
    ASSERT_TRUE(panel && panel->IsShown());
    beam->SetValue("Label", std::string("B-7"));

    FileTesting::FaultyOps ops;
    // Planted only after the start, which thus runs with an active model and working file access.
    GetParam().plant(ops);
    {
        // Limited to this block, so that the faulty operations are in place for the reset alone.
        System::IO::ScopedFileOps installed(ops);
        // The error leaves through the reset itself. The checks that follow show that it did not
        // cut short the closing, the saving or the end event.
        EXPECT_ANY_THROW(SimulatedHost::PressReset());
    }
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(SimulatedHost::IsAttached(panel.get()));
    EXPECT_EQ(SimulatedHost::GetActiveTool(), nullptr);
    EXPECT_FALSE(tool->IsInDynamics());
    EXPECT_TRUE(ended);
    // The instance file is complete although the panel file was never created, so one failed store
    // must not prevent the other. With no active model this holds as well.
    EXPECT_NE(ReadBytes(m_directory / "Site.Beam.Placement.Zelvals.xml").find("B-7"), std::string::npos);
    EXPECT_FALSE(fs::exists(PreferenceFile("Beam")));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ToolSaveFailureTest,
    testing::Values(StoreFailure{"NoActiveModel", [](FileTesting::FaultyOps&) { SimulatedHost::ClearActiveModel(); }},
                    // The panel stores first: its first write is the one that fails.
                    StoreFailure{"FullDiskForThePanelFile",
                                 [](FileTesting::FaultyOps& ops) {
                                     // Only one write fails. The instance file, written afterwards
                                     // through the same operations, still has to succeed.
                                     ops.failAt = FileTesting::Step::Write;
                                     ops.error = ENOSPC;
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace PersistenceTesting
