/*
 * Exercises the combo box, the check box and the tree node through their public calls. The combo
 * box tests share a fixture that is built afresh for each test with three items, a plain text, an
 * object and another plain text, and with a handler that counts selection changes. The index range
 * test runs on the same fixture once per index, while the check box and tree tests build their own
 * objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/TreeNode.h"
#include "platform/system/Exception.h"

namespace Forms = System::Windows::Forms;
using Forms::ComboBox;

namespace {

class Named : public System::Object {
public:
    explicit Named(std::string text) : m_text(std::move(text)) {}
    std::string ToString() const override { return m_text; }

private:
    std::string m_text;
};

class ComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        combo.GetItems().Add("Small");
        combo.GetItems().Add(std::make_shared<Named>("Medium"));
        combo.GetItems().Add("Large");
        // Subscribed after the items are added, so the counter holds only what a test itself
        // causes.
        combo.AddSelectedIndexChanged(Forms::EventHandler::FromCallable(
            [this](System::Object*, const System::EventArgs&) { ++changes; }));
    }
    ComboBox combo;
    int changes = 0;
};

}  // namespace

TEST_F(ComboBoxTest, ItemsReportTheirTextAndKind) {
    ASSERT_EQ(combo.GetItems().Count(), 3u);
    EXPECT_EQ(combo.GetItems().GetItemText(1), "Medium");
    EXPECT_TRUE(combo.GetItems().IsTextItem(0));
    EXPECT_FALSE(combo.GetItems().IsTextItem(1));
    EXPECT_TRUE(combo.GetItems().ContainsText("Large"));
    EXPECT_FALSE(combo.GetItems().ContainsText("Medium"));  // an object item is not a text
    EXPECT_THROW(combo.GetItems().GetItemText(3), System::ArgumentOutOfRangeException);
}

struct IndexCase {
    int index;
    bool valid;
    const char* text;
};

// "IndexMinus2", "Index1", ...: the index is what tells the cases apart.
std::string IndexName(const IndexCase& c) {
    // GoogleTest takes only letters, digits and underscores in these names, so a negative index is
    // negated and its sign spelled as a word.
    return "Index" + std::string(c.index < 0 ? "Minus" : "") + std::to_string(c.index < 0 ? -c.index : c.index);
}
// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// IndexCase.
void PrintTo(const IndexCase& c, std::ostream* os) { *os << IndexName(c); }

class ComboBoxIndexRange : public ComboBoxTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(ComboBoxIndexRange, AcceptsMinusOneToCountMinusOne) {
    const IndexCase& c = GetParam();
    // A known starting point: each accepted case is then a real move, and a refused one has a
    // selection to keep.
    combo.SetSelectedIndex(0);
    if (!c.valid) {
        try {
            combo.SetSelectedIndex(c.index);
            // FAIL returns from the test, so the checks after the catch block run only when the
            // exception came.
            FAIL() << "index " << c.index << " was accepted";
        } catch (const System::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "SelectedIndex");
        }
        EXPECT_EQ(combo.GetSelectedIndex(), 0);
        EXPECT_EQ(combo.GetText(), "Small");
        return;
    }
    combo.SetSelectedIndex(c.index);
    EXPECT_EQ(combo.GetSelectedIndex(), c.index);
    EXPECT_EQ(combo.GetText(), c.text);
}

// With three items the valid range is -1 to 2, so -2 and 3 are the nearest values outside it.
INSTANTIATE_TEST_SUITE_P(Indexes, ComboBoxIndexRange,
                         ::testing::Values(IndexCase{-2, false, ""}, IndexCase{-1, true, ""},
                                           IndexCase{1, true, "Medium"}, IndexCase{2, true, "Large"},
                                           IndexCase{3, false, ""}),
                         [](const auto& info) { return IndexName(info.param); });

TEST_F(ComboBoxTest, TextSelectsTheFirstEqualPlainItemOrClearsTheSelection) {
    combo.SetText("Large");
    EXPECT_EQ(combo.GetSelectedIndex(), 2);
    EXPECT_EQ(changes, 1);
    combo.SetText("Medium");  // only an object item shows this text
    // The selection drops from 2 to -1, which is the second change, while the typed text stays.
    EXPECT_EQ(combo.GetSelectedIndex(), -1);
    EXPECT_EQ(combo.GetText(), "Medium");
    EXPECT_EQ(changes, 2);
}

TEST_F(ComboBoxTest, RemovingItemsKeepsTheSelectionOnItsItem) {
    combo.SetSelectedIndex(2);
    // "Large" slides from index 2 to 1 and stays selected; removing index 1 next takes the
    // selected item itself.
    combo.GetItems().RemoveAt(0);
    EXPECT_EQ(combo.GetSelectedIndex(), 1);
    EXPECT_EQ(combo.GetText(), "Large");
    combo.GetItems().RemoveAt(1);
    EXPECT_EQ(combo.GetSelectedIndex(), -1);
    combo.GetItems().Clear();
    EXPECT_EQ(combo.GetItems().Count(), 0u);
    EXPECT_THROW(combo.SetSelectedIndex(0), System::ArgumentOutOfRangeException);
}

TEST(CheckBoxTest, RaisesCheckedChangedOnlyOnChange) {
    Forms::CheckBox box;
    int changes = 0;
    box.AddCheckedChanged(
        Forms::EventHandler::FromCallable([&](System::Object*, const System::EventArgs&) { ++changes; }));
    box.SetChecked(true);
    box.SetChecked(true);
    EXPECT_TRUE(box.GetChecked());
    box.SetChecked(false);
    // Three calls but two changes, since the second one sets the value the box already has.
    EXPECT_EQ(changes, 2);
}

TEST(TreeNodeTest, FullPathJoinsTextsFromTheRoot) {
    auto root = std::make_shared<Forms::TreeNode>("Cells");
    auto steel = root->GetNodes().Add("Steel");
    auto beam = steel->GetNodes().Add("IBeam.cel");
    EXPECT_EQ(beam->GetFullPath(), "Cells\\Steel\\IBeam.cel");
    // Levels count from 0 at the root: "Cells" is 0, "Steel" 1 and the beam 2.
    EXPECT_EQ(beam->GetLevel(), 2);
    EXPECT_EQ(beam->GetParent(), steel.get());
    EXPECT_EQ(root->GetFullPath(), "Cells");
}

TEST(TreeNodeTest, MovingANodeTakesItFromItsFormerParent) {
    auto a = std::make_shared<Forms::TreeNode>("a");
    auto b = std::make_shared<Forms::TreeNode>("b");
    auto child = a->GetNodes().Add("x");
    b->GetNodes().Add(child);
    EXPECT_EQ(a->GetNodes().Count(), 0u);
    EXPECT_EQ(child->GetFullPath(), "b\\x");
    // By now b is the parent of child, so adding it below child would close a loop, as would
    // adding child to itself.
    EXPECT_THROW(child->GetNodes().Add(b), System::ArgumentException);
    EXPECT_THROW(child->GetNodes().Add(child), System::ArgumentException);
    // The local shared pointer keeps the node alive after its removal, so it can still be asked
    // for its parent and path.
    b->GetNodes().Remove(child.get());
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(child->GetFullPath(), "x");
}
