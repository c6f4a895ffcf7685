// A panel remembers what the user entered: through a real container, its load and its close.
#include <gtest/gtest.h>

#include "platform/forms/CheckBox.h"
#include "platform/forms/Panel.h"
#include "platform/forms/TextBox.h"
#include "platform/host/SimulatedHost.h"
#include "platform/zel/ZelClass.h"
#include "platform/zel/ZelInstance.h"
#include "platform/zel/ZelSchema.h"
#include "tests/persistence/PersistenceTest.h"
#include "ui/containers/AbstractPropertyContainer.h"
#include "ui/contracts/VornZelInstance.h"
#include "ui/persistence/DefaultPropertyContainerSerialization.h"

namespace PersistenceTesting {
namespace {

namespace UI = Corvane::Olvenor::UI;
namespace Zel = Corvane::ZelObjects;
using Corvane::QrixPlatformNET::SimulatedHost;

// A beam panel: one group panel view holding a settings panel of three named controls.
class BeamSettingsPanel : public UI::AbstractPropertyContainer {
public:
    using AbstractPropertyContainer::AbstractPropertyContainer;

    void CreatePropertyViews(UI::PropertyViewList& views) override {
        auto settings = Named<Forms::Panel>("settingsPanel");
        size = Combo("cmbSize", {"Small", "Medium", "Large"}, 0);
        mirror = Named<Forms::CheckBox>("chkMirror", "Mirror");
        label = Named<Forms::TextBox>("txtLabel", "B-0");
        settings->GetControls().Add(size);
        settings->GetControls().Add(mirror);
        settings->GetControls().Add(label);
        views.push_back(std::make_shared<TestView>(settings));
    }

    std::shared_ptr<Forms::ComboBox> size;
    std::shared_ptr<Forms::CheckBox> mirror;
    std::shared_ptr<Forms::TextBox> label;
};

class ContainerRoundTrip : public PersistenceTest {
protected:
    std::shared_ptr<BeamSettingsPanel> Open() {
        auto panel = UI::PropertyContainerBase::Create<BeamSettingsPanel>(
            vorn, nullptr, "Beam", nullptr, std::make_shared<UI::DefaultPropertyContainerSerialization>());
        panel->ShowTool();
        return panel;
    }

    std::shared_ptr<Zel::ZelSchema> schema = [] {
        auto s = Zel::ZelSchema::Create("Structures");
        s->CreateClass("Beam")->AddProperty("Length", Zel::ZelValueKind::Double);
        return s;
    }();
    std::shared_ptr<Corvane::Olvenor::Interfaces::VornZelInstance> vorn =
        std::make_shared<Corvane::Olvenor::Interfaces::VornZelInstance>(schema->FindClass("Beam")->CreateInstance());
};

TEST_F(ContainerRoundTrip, ValuesEnteredBeforeCloseComeBackInTheNextPanel) {
    {
        auto first = Open();
        EXPECT_EQ(first->size->GetSelectedIndex(), 0) << "nothing stored yet";
        first->size->SetSelectedIndex(2);
        first->mirror->SetChecked(true);
        first->label->SetText("B-12");
        first->CloseTool();
    }
    EXPECT_EQ(Files(), (std::vector<std::string>{"Beam.m.pref.xml"}));

    auto second = Open();
    EXPECT_EQ(second->size->GetSelectedIndex(), 2);
    EXPECT_EQ(second->size->GetText(), "Large");
    EXPECT_TRUE(second->mirror->GetChecked());
    EXPECT_EQ(second->label->GetText(), "B-12");
    second->CloseTool();
}

TEST_F(ContainerRoundTrip, AnotherMasterUnitReadsAndWritesAnotherFile) {
    {
        auto metres = Open();
        metres->label->SetText("in metres");
        metres->CloseTool();
    }
    SimulatedHost::SetActiveModel("Detail", "mm");
    {
        auto millimetres = Open();
        EXPECT_EQ(millimetres->label->GetText(), "B-0") << "the mm panel has no stored values yet";
        millimetres->label->SetText("in millimetres");
        millimetres->CloseTool();
    }
    EXPECT_TRUE(fs::exists(PreferenceFile("Beam", "mm")));
    SimulatedHost::SetActiveModel("Bridge", "m");
    auto again = Open();
    EXPECT_EQ(again->label->GetText(), "in metres");
    again->CloseTool();
}

}  // namespace
}  // namespace PersistenceTesting
