/*
 * Checks the tree combo and the units combo through their own methods, with no window or input.
 * The tree tests share a fixture that builds a fresh small tree for each test and keeps handles to
 * two of its nodes, so that results are compared by node identity and not by text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/groupcontrols/ComboBoxTree.h"
#include "platform/groupcontrols/WorkingUnitsComboBox.h"
#include "platform/system/Exception.h"

namespace Forms = System::Windows::Forms;
using Corvane::Girdwell::UI::WorkingUnitsComboBox;
using Corvane::UI::Controls::WinForms::ComboBoxTree;

namespace {

class TreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto cells = tree.GetNodes().Add("Cells");
        auto steel = cells->GetNodes().Add("Steel");
        beam = steel->GetNodes().Add("IBeam.cel");
        steel->GetNodes().Add("Channel.cel");
        other = tree.GetNodes().Add("Other");
    }
    ComboBoxTree tree;
    std::shared_ptr<Forms::TreeNode> beam;
    std::shared_ptr<Forms::TreeNode> other;
};

}  // namespace

TEST(GroupControlTypeNames, AreTheNamesFilesRecord) {
    EXPECT_EQ(ComboBoxTree().GetTypeFullName(), "Corvane.UI.Controls.WinForms.ComboBoxTree");
    EXPECT_EQ(WorkingUnitsComboBox().GetTypeFullName(), "Corvane.Girdwell.UI.WorkingUnitsComboBox");
}

// A path starts at a root: Steel alone finds nothing, though a node of that text exists one level
// down. A missing leaf and an empty path give null instead of throwing.
TEST_F(TreeTest, FindsNodesByTheirFullPath) {
    EXPECT_EQ(tree.FindNodeByPath("Cells\\Steel\\IBeam.cel"), beam);
    EXPECT_EQ(tree.FindNodeByPath("Other"), other);
    EXPECT_EQ(tree.FindNodeByPath("Cells\\Steel")->GetText(), "Steel");
    EXPECT_EQ(tree.FindNodeByPath("Cells\\Steel\\Missing.cel"), nullptr);
    EXPECT_EQ(tree.FindNodeByPath("Steel"), nullptr);
    EXPECT_EQ(tree.FindNodeByPath(""), nullptr);
}

TEST_F(TreeTest, SelectingANodeShowsItsPath) {
    int changes = 0;
    tree.AddSelectedNodeChanged(
        Forms::EventHandler::FromCallable([&](System::Object*, const System::EventArgs&) { ++changes; }));
    tree.SetSelectedNode(beam);
    EXPECT_EQ(tree.GetSelectedNode(), beam);
    EXPECT_EQ(tree.GetText(), "Cells\\Steel\\IBeam.cel");
    tree.SetText("Cells\\Steel\\IBeam");  // the text is free; the selection stays
    EXPECT_EQ(tree.GetSelectedNode(), beam);
    tree.SetSelectedNode(nullptr);
    EXPECT_EQ(tree.GetSelectedNode(), nullptr);
    EXPECT_EQ(tree.GetText(), "");
    // One change for choosing the node and one for clearing it; the SetText between them raises
    // none.
    EXPECT_EQ(changes, 2);
}

TEST_F(TreeTest, RefusesANodeOfAnotherTree) {
    tree.SetSelectedNode(other);
    // It has the same text as a root of the tree, so a check by text or path would let it through.
    // The refusal must also leave the earlier selection as it was.
    auto stranger = std::make_shared<Forms::TreeNode>("Other");
    EXPECT_THROW(tree.SetSelectedNode(stranger), System::ArgumentException);
    EXPECT_EQ(tree.GetSelectedNode(), other);
}

TEST(WorkingUnits, OffersTheUsualUnitsAsPlainTexts) {
    WorkingUnitsComboBox units;
    for (const char* unit : {"m", "cm", "mm", "ft", "in"}) EXPECT_TRUE(units.GetItems().ContainsText(unit)) << unit;
    EXPECT_EQ(units.GetSelectedIndex(), -1);
    units.SetText("mm");
    // Setting a text that matches an item moves the index from -1 to that item. Were it still -1,
    // the cast would turn it into a huge index.
    EXPECT_EQ(units.GetItems().GetItemText(static_cast<size_t>(units.GetSelectedIndex())), "mm");
}
