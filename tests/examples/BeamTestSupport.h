#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "examples/beam/BeamPanel.h"
#include "examples/beam/BeamPlacementTool.h"
#include "examples/beam/BeamSchema.h"
#include "examples/beam/BeamSetTool.h"
#include "platform/host/AddIn.h"
#include "platform/host/SimulatedHost.h"
#include "platform/zel/ZelPropertyPane.h"
#include "platform/zel/ZelValueKind.h"
#include "ui/contracts/VornZelInstance.h"

namespace BeamTests {

namespace fs = std::filesystem;
namespace Zel = Corvane::ZelObjects;
using namespace BeamSample;
using Corvane::QrixPlatformNET::SimulatedHost;

inline const std::string kCellFolder = std::string(OLV_EXAMPLES_DATA_DIR) + "/";

// A folder of the test's own under the test output directory, empty at the start, so that tests
// running side by side never share preference files.
inline std::string FreshFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    const fs::path folder = fs::path(OLV_TEST_OUTPUT_DIR) / "examples" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string() + "/";
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string ValueText(const Zel::IZelInstance& beam, const char* accessString) {
    auto value = beam.FindPropertyValue(accessString);
    return value ? Zel::FormatZelValue(value->GetNativeValue()) : "(none)";
}

// The user's edits of the demo's story, set through the controls' properties: Concrete, cm,
// 725 typed as the length, the mirror checked, and 0.45 as the width in the property pane.
inline void EditThroughProperties(BeamPanel& panel) {
    auto& view = *panel.GetSettingsView();
    view.GetMaterialBox()->SetSelectedIndex(2);
    view.GetUnitsBox()->SetText("cm");
    view.GetLengthBox()->SetText("725");
    view.GetMirrorBox()->SetChecked(true);
    panel.GetPropertyPane()->EditValue(Access::kWidth, "0.45");
}

// The host set up as the demo sets it up: preference folder, workset "Demo", the sample cell
// library's folder on "ZV_CELL", a model in metres and one add-in.
class BeamHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefs = FreshFolder();
        SetUpHost();
    }
    void TearDown() override {
        // A panel left open keeps its class's Load subscription flag set, and the next test's
        // first panel would then restore nothing: the tool still running is ended as the host
        // ends it. What its end cannot store is no concern of the test that is over.
        try {
            if (SimulatedHost::GetActiveTool()) SimulatedHost::EndActiveTool();
        } catch (const std::exception&) {
        }
        SimulatedHost::Reset();
    }

    // A new host session over the same preference folder, as a second run of a program sees it.
    void SetUpHost() {
        SimulatedHost::Reset();
        SimulatedHost::SetVariable("_QRX_HOMEPREFS", prefs);
        SimulatedHost::SetVariable("_QRX_WORKSETNAME", "Demo");
        SimulatedHost::SetVariable("ZV_CELL", kCellFolder);
        SimulatedHost::SetActiveModel("Test model", "m");
        addIn = std::make_shared<Corvane::QrixPlatformNET::AddIn>("BeamSample");
        SimulatedHost::RegisterAddIn(addIn);
    }

    template <class Tool>
    std::shared_ptr<Tool> Start() {
        auto tool = std::make_shared<Tool>();
        tool->Start(std::make_shared<Corvane::Olvenor::Interfaces::VornZelInstance>(NewBeam(*schema)), addIn);
        return tool;
    }

    std::string PanelFile() const { return prefs + "Beam.m.pref.xml"; }
    std::string InstanceFile() const { return prefs + "Demo.Beam.Placement.Zelvals.xml"; }

    std::string prefs;
    std::shared_ptr<Corvane::QrixPlatformNET::AddIn> addIn;
    std::shared_ptr<Zel::ZelSchema> schema = CreateBeamSchema();
};

}  // namespace BeamTests
