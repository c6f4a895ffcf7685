#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Control.h"
#include "platform/forms/Label.h"
#include "platform/forms/Panel.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/ToolStrip.h"
#include "platform/groupcontrols/ComboBoxTree.h"
#include "platform/host/SimulatedHost.h"
#include "ui/persistence/DefaultPropertyContainerSerialization.h"
#include "tests/system/FileTestSupport.h"
#include "ui/views/AbstractGroupPanelView.h"

namespace PersistenceTesting {

namespace fs = std::filesystem;
namespace Forms = System::Windows::Forms;
using Corvane::Olvenor::UI::DefaultPropertyContainerSerialization;
using ControlList = DefaultPropertyContainerSerialization::ControlList;
using ViewList = DefaultPropertyContainerSerialization::ViewList;
using ComboBoxTree = Corvane::UI::Controls::WinForms::ComboBoxTree;

using FileTesting::ReadBytes;
using FileTesting::WriteBytes;

// A preference document as the serializer writes it, from the given "Control" lines.
inline std::string Document(const std::vector<std::string>& controls) {
    if (controls.empty()) return "\xEF\xBB\xBF<Controls />";
    std::string text = "\xEF\xBB\xBF<Controls>\n";
    for (const auto& line : controls) text += "    " + line + "\n";
    return text + "</Controls>";
}

template <typename T>
std::shared_ptr<T> Named(const std::string& name, const std::string& text = "") {
    auto control = std::make_shared<T>();
    control->SetName(name);
    if (!text.empty()) control->SetText(text);
    return control;
}

inline std::shared_ptr<Forms::ComboBox> Combo(const std::string& name, const std::vector<std::string>& items,
                                              int selected = -1) {
    auto combo = Named<Forms::ComboBox>(name);
    for (const auto& item : items) combo->GetItems().Add(item);
    if (selected >= -1) combo->SetSelectedIndex(selected);
    return combo;
}

inline std::vector<std::string> Items(const Forms::ComboBox& combo) {
    std::vector<std::string> items;
    for (size_t i = 0; i < combo.GetItems().Count(); ++i) items.push_back(combo.GetItems().GetItemText(i));
    return items;
}

// A tree combo holding Cells\Steel\IBeam.cel, Cells\Steel\Channel.cel and Cells\Wood.
inline std::shared_ptr<ComboBoxTree> CellTree(const std::string& name) {
    auto tree = Named<ComboBoxTree>(name);
    auto cells = tree->GetNodes().Add("Cells");
    auto steel = cells->GetNodes().Add("Steel");
    steel->GetNodes().Add("IBeam.cel");
    steel->GetNodes().Add("Channel.cel");
    cells->GetNodes().Add("Wood");
    return tree;
}

// A view whose inner control is the given one.
class TestView : public Corvane::Olvenor::UI::AbstractGroupPanelView {
public:
    explicit TestView(std::shared_ptr<Forms::Control> inner) : AbstractGroupPanelView(std::move(inner), "Test") {}
};

// Every test runs in an empty host session with the preference folder in a fresh directory of
// its own and an active model whose master unit is labelled "m".
class PersistenceTest : public testing::Test {
public:
    const fs::path& Folder() const { return m_directory; }

protected:
    void SetUp() override {
        using Corvane::QrixPlatformNET::SimulatedHost;
        SimulatedHost::Reset();
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string leaf = std::string(info->test_suite_name()) + "." + info->name();
        for (auto& c : leaf)
            if (c == '/') c = '_';
        m_directory = fs::path(OLV_TEST_OUTPUT_DIR) / "persistence" / leaf;
        fs::remove_all(m_directory);
        fs::create_directories(m_directory);
        SimulatedHost::SetVariable("_QRX_HOMEPREFS", m_directory.string() + "/");
        SimulatedHost::SetActiveModel("Bridge", "m");
    }
    void TearDown() override { Corvane::QrixPlatformNET::SimulatedHost::Reset(); }

    fs::path PreferenceFile(const std::string& className, const std::string& unit = "m") const {
        return m_directory / (className + "." + unit + ".pref.xml");
    }
    // The names of the files in the preference folder.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_directory)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Writes the controls through the serializer and returns the file's bytes.
    std::string Store(const ControlList& controls, const std::string& className = "Beam") {
        EXPECT_TRUE(m_serializer.Serialize(controls, className));
        return ReadBytes(PreferenceFile(className));
    }
    bool Restore(const ControlList& controls, const std::string& className = "Beam") {
        return m_serializer.Deserialize(controls, className);
    }

    fs::path m_directory;
    DefaultPropertyContainerSerialization m_serializer;
};

}  // namespace PersistenceTesting
