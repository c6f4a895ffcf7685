// Which controls are stored, what is written for each kind, and how it comes back.
#include "PersistenceTest.h"
#include "platform/groupcontrols/WorkingUnitsComboBox.h"
#include "platform/system/Debug.h"

namespace PersistenceTesting {

// Outside the anonymous namespace so that its full type name is predictable.
class DerivedComboBox : public Forms::ComboBox {};

namespace {

class StoredControlsTest : public PersistenceTest {};

// A control with children yields entries for what lies inside it and none for itself, so "deep" is
// found two levels down while "outer" and "inner" leave no trace. A panel without children counts
// as a leaf: "emptyPanel" is written with its text like any plain control.
TEST_F(StoredControlsTest, ContainersAreDescendedIntoAndNeverStored) {
    auto outer = Named<Forms::Panel>("outer");
    auto inner = Named<Forms::Panel>("inner");
    auto deep = Named<Forms::TextBox>("deep", "1");
    // This box gets a text but no name. If nameless controls were written, "never" would turn up
    // in the document and break the full comparison below.
    auto unnamed = std::make_shared<Forms::TextBox>();
    unnamed->SetText("never");
    inner->GetControls().Add(deep);
    outer->GetControls().Add(inner);
    outer->GetControls().Add(unnamed);
    auto emptyPanel = Named<Forms::Panel>("emptyPanel", "leaf");

    EXPECT_EQ(Store({outer, emptyPanel}),
              Document({R"(<Control Name="deep" Type="System.Windows.Forms.TextBox" Text="1" />)",
                        R"(<Control Name="emptyPanel" Type="System.Windows.Forms.Panel" Text="leaf" />)"}));
}

TEST_F(StoredControlsTest, TreeComboIsOneControlWhateverItsChildren) {
    auto tree = CellTree("cells");
    // A panel holding this box would be replaced by an entry for "hidden". The tree combo has to
    // be recognised before its children are looked at, or its own entry would be lost.
    tree->GetControls().Add(Named<Forms::TextBox>("hidden", "x"));
    tree->SetSelectedNode(tree->FindNodeByPath("Cells\\Steel\\IBeam.cel"));
    // With no node selected the entry is still written, with an empty Text. On restore such an
    // empty path changes nothing, so storing it does no harm to a selection.
    auto unselected = CellTree("other");

    EXPECT_EQ(Store({tree, unselected}),
              Document({R"(<Control Name="cells" Type="Corvane.UI.Controls.WinForms.ComboBoxTree" Text="Cells\Steel\IBeam.cel" />)",
                        R"(<Control Name="other" Type="Corvane.UI.Controls.WinForms.ComboBoxTree" Text="" />)"}));
}

struct KindCase {
    const char* label;
    // A factory rather than a finished control, so the control is created inside the running test
    // and not while the test cases are being registered.
    std::function<std::shared_ptr<Forms::Control>()> make;
    // The complete element as text. Attribute order and spacing are part of the comparison, so a
    // change in either fails the case.
    std::string line;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing case would be shown as a dump of raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.label; }

class WrittenKindTest : public PersistenceTest, public testing::WithParamInterface<KindCase> {};

TEST_P(WrittenKindTest, WritesTheAttributesOfItsKind) {
    EXPECT_EQ(Store({GetParam().make()}), Document({GetParam().line}));
}

// Each non-empty item is followed by a semicolon, while the index counts the full list. Items "A",
// "" and "B" with the third selected give Values="A;B;" and SelectedIndex="2", although B is only
// the second text written. The restore test for a left-out item builds on exactly this pair.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WrittenKindTest,
    testing::Values(
        KindCase{"ComboLeavesOutEmptyItemsButCountsThem",
                 [] { return Combo("c", {"A", "", "B"}, 2); },
                 R"(<Control Name="c" Type="System.Windows.Forms.ComboBox" Text="B" Values="A;B;" SelectedIndex="2" />)"},
        KindCase{"ComboWithoutSelection",
                 [] {
                     // Without a third argument the combo has no selection, so the text is
                     // independent of the items and goes out beside index -1.
                     auto c = Combo("c", {"A"});
                     c->SetText("typed");
                     return c;
                 },
                 R"(<Control Name="c" Type="System.Windows.Forms.ComboBox" Text="typed" Values="A;" SelectedIndex="-1" />)"},
        KindCase{"SemicolonInItemWrittenUnchanged", [] { return Combo("c", {"x;y"}, 0); },
                 R"(<Control Name="c" Type="System.Windows.Forms.ComboBox" Text="x;y" Values="x;y;" SelectedIndex="0" />)"},
        KindCase{"WorkingUnitsComboIsACombo",
                 [] {
                     // The test adds no items: the eight units come from the class itself, and
                     // index 2 is the third of them, "mm". This type does get Values and
                     // SelectedIndex, unlike the derived combo in the next case.
                     auto c = std::make_shared<Corvane::Girdwell::UI::WorkingUnitsComboBox>();
                     c->SetName("units");
                     c->SetSelectedIndex(2);
                     return c;
                 },
                 R"(<Control Name="units" Type="Corvane.Girdwell.UI.WorkingUnitsComboBox" Text="mm" Values="m;cm;mm;km;in;ft;yd;mi;" SelectedIndex="2" />)"},
        KindCase{"DerivedComboIsPlain",
                 [] {
                     // Deriving from ComboBox is not enough to be written as a combo. The item and
                     // the selection are both there, yet the entry carries only the text "A".
                     auto c = std::make_shared<DerivedComboBox>();
                     c->SetName("d");
                     c->GetItems().Add("A");
                     c->SetSelectedIndex(0);
                     return c;
                 },
                 R"(<Control Name="d" Type="PersistenceTesting.DerivedComboBox" Text="A" />)"},
        KindCase{"UncheckedCheckBox", [] { return Named<Forms::CheckBox>("k", "Flip"); },
                 R"(<Control Name="k" Type="System.Windows.Forms.CheckBox" Text="Flip" Checked="False" />)"},
        KindCase{"ValuesEscaped", [] { return Named<Forms::TextBox>("it's \"q\"", "a<b & c>\td\ne"); },
                 R"(<Control Name="it's &quot;q&quot;" Type="System.Windows.Forms.TextBox" Text="a&lt;b &amp; c&gt;&#x9;d&#xA;e" />)"}),
    [](const auto& info) { return info.param.label; });

class RestoreTest : public PersistenceTest {
protected:
    // Writes the document straight to the file that Restore reads, bypassing the serializer, so
    // that a test can pose entries that a save would not produce.
    void Prepare(const std::vector<std::string>& lines) { WriteBytes(PreferenceFile("Beam"), Document(lines)); }
};

// The stored entry has Values="A;B;" and SelectedIndex="2". The rebuilt list has only positions 0
// and 1, so the selection fails, but the text of the same combo and the control after it must
// still be restored.
TEST_F(RestoreTest, IndexCountingALeftOutItemFailsOnlyThatSelection) {
    auto written = Combo("c", {"A", "", "B"}, 2);
    auto text = Named<Forms::TextBox>("t", "after");
    Store({written, text});

    auto combo = Named<Forms::ComboBox>("c");
    auto restored = Named<Forms::TextBox>("t");
    // Has to exist before Restore runs, because the failed selection shows up only as a debug
    // line; the return value stays true.
    System::Diagnostics::DebugCapture capture;
    EXPECT_TRUE(Restore({combo, restored}));
    EXPECT_EQ(Items(*combo), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(combo->GetSelectedIndex(), -1);
    EXPECT_EQ(combo->GetText(), "B");
    EXPECT_EQ(restored->GetText(), "after");
    // An assertion that stops the test, since the next line reads element 0 and would run past the
    // end of an empty list.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].find("\"c\""), std::string::npos) << capture.Lines()[0];
}

struct MergeCase {
    const char* label;
    std::vector<std::string> before;
    std::string values;
    // Used twice, as the stored SelectedIndex and as the index expected afterwards. It must
    // therefore be -1 or a valid position in the merged list.
    int index;
    std::vector<std::string> after;
};
void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.label; }

class MergeTest : public RestoreTest, public testing::WithParamInterface<MergeCase> {};

TEST_P(MergeTest, AppendsMissingTextsAndSelectsInTheMergedList) {
    const auto& c = GetParam();
    // The values are pasted into the attribute unescaped, so a case must not use quotes,
    // ampersands or angle brackets in them.
    Prepare({R"(<Control Name="c" Type="System.Windows.Forms.ComboBox" Text="" Values=")" + c.values +
             R"(" SelectedIndex=")" + std::to_string(c.index) + R"(" />)"});
    auto combo = Combo("c", c.before);
    EXPECT_TRUE(Restore({combo}));
    EXPECT_EQ(Items(*combo), c.after);
    EXPECT_EQ(combo->GetSelectedIndex(), c.index);
}

// Existing items keep their places and missing texts go to the end: a combo holding B that reads
// "A;B;C;" becomes B, A, C, and index 2 selects C. A text counts only when a semicolon closes it,
// so "A;B" yields just A. An item "x;y" is stored as "x;y;" and is read back as two items.
INSTANTIATE_TEST_SUITE_P(
    Merges, MergeTest,
    testing::Values(MergeCase{"KeepsExistingItemsInPlace", {"B"}, "A;B;C;", 2, {"B", "A", "C"}},
                    MergeCase{"DropsTextAfterTheLastSemicolon", {}, "A;B", 0, {"A"}},
                    MergeCase{"SkipsEmptyTexts", {}, ";;A;;", 0, {"A"}},
                    MergeCase{"AddsARepeatedTextOnce", {}, "A;A;", 0, {"A"}},
                    MergeCase{"SemicolonItemComesBackAsTwo", {}, "x;y;", 1, {"x", "y"}},
                    MergeCase{"NoSelection", {"A"}, "", -1, {"A"}}),
    [](const auto& info) { return info.param.label; });

// No item is selected that could supply the text, so it comes from the Text attribute alone.
// Restoring index -1 must not blank it.
TEST_F(RestoreTest, TypedTextWithoutSelectionSurvives) {
    auto written = Combo("c", {"A"});
    written->SetText("typed");
    Store({written});
    auto combo = Named<Forms::ComboBox>("c");
    EXPECT_TRUE(Restore({combo}));
    EXPECT_EQ(Items(*combo), std::vector<std::string>{"A"});
    EXPECT_EQ(combo->GetSelectedIndex(), -1);
    EXPECT_EQ(combo->GetText(), "typed");
}

TEST_F(RestoreTest, ObjectItemNeverMatchesAStoredText) {
    Prepare({R"(<Control Name="c" Type="System.Windows.Forms.ComboBox" Text="" Values="TreeNode: A;" SelectedIndex="1" />)"});
    auto combo = Named<Forms::ComboBox>("c");
    // The node is listed as "TreeNode: A", the same characters as the stored text, but it is an
    // object and not a text item. The merge compares with text items only, so the stored text is
    // appended at position 1, which is where the stored index points.
    combo->GetItems().Add(std::make_shared<Forms::TreeNode>("A"));
    EXPECT_TRUE(Restore({combo}));
    EXPECT_EQ(Items(*combo), (std::vector<std::string>{"TreeNode: A", "TreeNode: A"}));
    EXPECT_TRUE(combo->GetItems().IsTextItem(1));
    EXPECT_EQ(combo->GetSelectedIndex(), 1);
}

// The live control decides what is read. The entry claims to be a plain combo and offers two
// values and an index, but a derived combo takes only "Z" from it.
TEST_F(RestoreTest, DerivedComboRestoresOnlyItsText) {
    Prepare({R"(<Control Name="d" Type="System.Windows.Forms.ComboBox" Text="Z" Values="A;B;" SelectedIndex="1" />)"});
    auto derived = std::make_shared<DerivedComboBox>();
    derived->SetName("d");
    EXPECT_TRUE(Restore({derived}));
    EXPECT_EQ(derived->GetItems().Count(), 0u);
    EXPECT_EQ(derived->GetText(), "Z");
}

struct CheckedForm {
    const char* text;
    bool checked;
};
// The quotes make the leading space of " True" and the empty text visible in the test output.
void PrintTo(const CheckedForm& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class CheckedTest : public RestoreTest, public testing::WithParamInterface<CheckedForm> {};

TEST_P(CheckedTest, ChecksOnlyForExactlyTrue) {
    Prepare({std::string(R"(<Control Name="k" Type="System.Windows.Forms.CheckBox" Text="Flip" Checked=")") +
             GetParam().text + "\" />"});
    auto box = Named<Forms::CheckBox>("k");
    // Starts from the opposite of the expected state, so that Restore has to change the box in
    // every case. Texts such as "true" or "" must actively clear a checked box, not merely leave
    // it alone.
    box->SetChecked(!GetParam().checked);
    EXPECT_TRUE(Restore({box}));
    EXPECT_EQ(box->GetChecked(), GetParam().checked);
    EXPECT_EQ(box->GetText(), "Flip");
}

// No name function is passed here, so the cases are numbered. Their texts could not serve as test
// names, which may be neither empty nor contain spaces.
INSTANTIATE_TEST_SUITE_P(Values, CheckedTest,
                         testing::Values(CheckedForm{"True", true}, CheckedForm{"False", false},
                                         CheckedForm{"true", false}, CheckedForm{"TRUE", false},
                                         CheckedForm{" True", false}, CheckedForm{"", false}));

struct TreeCase {
    const char* label;
    std::string stored;
    std::string selectedPath;  // "" when the selection stays as it was (none)
    std::string text;
};
void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.label; }

class TreeComboTest : public RestoreTest, public testing::WithParamInterface<TreeCase> {};

TEST_P(TreeComboTest, SelectsTheStoredNodeAndShowsItsPathWithoutExtension) {
    const auto& c = GetParam();
    Prepare({R"(<Control Name="tree" Type="Corvane.UI.Controls.WinForms.ComboBoxTree" Text=")" + c.stored + R"(" />)"});
    auto tree = CellTree("tree");
    // A dot in a folder name. Searching the whole path for its last dot would take ".v2\Part" for
    // the extension and cut the shown text down to "Lib".
    auto odd = tree->GetNodes().Add("Lib.v2");
    odd->GetNodes().Add("Part");
    tree->GetNodes().Add("Trailing.");
    // The extension is ".cel", and it is removed wherever it occurs: "x.cel.cel" is shown as "x",
    // not as "x.cel".
    tree->GetNodes().Add("x.cel.cel");
    // A marker that tells an untouched text from one that was restored as empty.
    tree->SetText("before");

    EXPECT_TRUE(Restore({tree}));
    const auto& selected = tree->GetSelectedNode();
    // No selection is mapped to "", the way the cases express it, which also avoids following a
    // null node.
    EXPECT_EQ(selected ? selected->GetFullPath() : std::string(), c.selectedPath);
    EXPECT_EQ(tree->GetText(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, TreeComboTest,
    testing::Values(TreeCase{"ExtensionRemoved", "Cells\\Steel\\IBeam.cel", "Cells\\Steel\\IBeam.cel", "Cells\\Steel\\IBeam"},
                    TreeCase{"NoExtension", "Cells\\Wood", "Cells\\Wood", "Cells\\Wood"},
                    TreeCase{"DotInAFolderIsNoExtensionOfThePath", "Lib.v2\\Part", "Lib.v2\\Part", "Lib.v2\\Part"},
                    TreeCase{"TrailingDotIsNoExtension", "Trailing.", "Trailing.", "Trailing."},
                    TreeCase{"EveryOccurrenceRemoved", "x.cel.cel", "x.cel.cel", "x"},
                    TreeCase{"MissingPathChangesNothing", "Cells\\Stone", "", "before"},
                    TreeCase{"EmptyPathChangesNothing", "", "", "before"}),
    [](const auto& info) { return info.param.label; });

TEST_F(RestoreTest, MissingTreePathKeepsTheCurrentSelection) {
    Prepare({R"(<Control Name="tree" Type="Corvane.UI.Controls.WinForms.ComboBoxTree" Text="Gone\Away.cel" />)"});
    auto tree = CellTree("tree");
    tree->SetSelectedNode(tree->FindNodeByPath("Cells\\Wood"));
    // Read back from the control instead of spelled out, because this test is about the text
    // staying the same, whatever the tree shows for a selected node.
    const std::string text = tree->GetText();
    EXPECT_TRUE(Restore({tree}));
    EXPECT_EQ(tree->GetSelectedNode()->GetFullPath(), "Cells\\Wood");
    EXPECT_EQ(tree->GetText(), text);
}

struct LookupCase {
    const char* label;
    // The whole file and not just entry lines, because the cases also vary the root element and
    // the nesting.
    std::string document;
    std::string name;
    std::string text;  // "unchanged" when no entry is found
};
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.label; }

class LookupTest : public RestoreTest, public testing::WithParamInterface<LookupCase> {};

// The first "Control" element carrying the name, at any depth, in document order; the name is
// compared as it is, quotes included.
TEST_P(LookupTest, FindsTheFirstEntryWithTheName) {
    WriteBytes(PreferenceFile("Beam"), GetParam().document);
    auto control = Named<Forms::TextBox>(GetParam().name, "unchanged");
    EXPECT_TRUE(Restore({control}));
    EXPECT_EQ(control->GetText(), GetParam().text);
}

// Names are compared as plain strings, so one holding both kinds of quotes needs no special form.
// An element without a Name differs from one with an empty Name, and only the latter matches "". A
// control with an empty name is thus looked up on restore, although storing leaves nameless
// controls out.
INSTANTIATE_TEST_SUITE_P(
    Entries, LookupTest,
    testing::Values(
        LookupCase{"Apostrophe", R"(<Controls><Control Name="it's" Text="found" /></Controls>)", "it's", "found"},
        LookupCase{"DoubleQuote", R"(<Controls><Control Name="say &quot;hi&quot;" Text="found" /></Controls>)",
                   "say \"hi\"", "found"},
        LookupCase{"BothQuotes", R"(<Controls><Control Name="'&quot;" Text="found" /></Controls>)", "'\"", "found"},
        LookupCase{"XPathLookalike", R"(<Controls><Control Name="a' or '1'='1" Text="x" /><Control Name="a" Text="found" /></Controls>)",
                   "a", "found"},
        LookupCase{"FirstInDocumentOrderAtAnyDepth",
                   R"(<Root><Group><Control Name="a" Text="deep" /></Group><Control Name="a" Text="later" /></Root>)",
                   "a", "deep"},
        LookupCase{"OnlyControlElements", R"(<Controls><Other Name="a" Text="no" /><Control Name="a" Text="yes" /></Controls>)",
                   "a", "yes"},
        LookupCase{"NameIsCaseSensitive", R"(<Controls><Control Name="A" Text="no" /></Controls>)", "a", "unchanged"},
        LookupCase{"EmptyNameMatchesEmptyName", R"(<Controls><Control Text="no" /><Control Name="" Text="yes" /></Controls>)",
                   "", "yes"},
        LookupCase{"ReorderedAttributesReadByName",
                   R"(<Controls><Control Text="found" Type="System.Windows.Forms.TextBox" Name="a" /></Controls>)", "a",
                   "found"}),
    [](const auto& info) { return info.param.label; });

TEST_F(RestoreTest, ReorderedComboAndCheckBoxAttributesReadByName) {
    // SelectedIndex stands before Values here. Applying attributes in the order they appear would
    // select position 2 in a list that is still empty, so the items have to be merged first.
    WriteBytes(PreferenceFile("Beam"),
               "<Controls>"
               R"(<Control SelectedIndex="2" Values="Small;Medium;Large;" Type="System.Windows.Forms.ComboBox" Name="cmb" Text="Large" />)"
               R"(<Control Checked="True" Name="chk" Text="Mirror" />)"
               "</Controls>");
    auto combo = Named<Forms::ComboBox>("cmb");
    auto box = Named<Forms::CheckBox>("chk");
    EXPECT_TRUE(Restore({combo, box}));
    EXPECT_EQ(Items(*combo), (std::vector<std::string>{"Small", "Medium", "Large"}));
    EXPECT_EQ(combo->GetSelectedIndex(), 2);
    EXPECT_EQ(combo->GetText(), "Large");
    EXPECT_TRUE(box->GetChecked());
    EXPECT_EQ(box->GetText(), "Mirror");
}

// Storing does not merge equal names, so both entries are in the file. Each lookup starts again
// from the top, and the text "second" is therefore never read back.
TEST_F(RestoreTest, DuplicateNamesAreBothWrittenAndBothTakeTheFirst) {
    Store({Named<Forms::TextBox>("dup", "first"), Named<Forms::TextBox>("dup", "second")});
    EXPECT_EQ(ReadBytes(PreferenceFile("Beam")),
              Document({R"(<Control Name="dup" Type="System.Windows.Forms.TextBox" Text="first" />)",
                        R"(<Control Name="dup" Type="System.Windows.Forms.TextBox" Text="second" />)"}));
    auto a = Named<Forms::TextBox>("dup");
    auto b = Named<Forms::TextBox>("dup");
    EXPECT_TRUE(Restore({a, b}));
    EXPECT_EQ(a->GetText(), "first");
    EXPECT_EQ(b->GetText(), "first");
}

TEST_F(RestoreTest, TypeAttributeIsNeverConsulted) {
    // The two types are swapped on purpose. The combo still takes its items and index from an
    // entry marked as a text box, and the text box ignores the Values and SelectedIndex it is
    // offered.
    Prepare({R"(<Control Name="c" Type="System.Windows.Forms.TextBox" Text="B" Values="A;B;" SelectedIndex="1" />)",
             R"(<Control Name="t" Type="System.Windows.Forms.ComboBox" Text="plain" Values="X;" SelectedIndex="0" />)"});
    auto combo = Named<Forms::ComboBox>("c");
    auto text = Named<Forms::TextBox>("t");
    EXPECT_TRUE(Restore({combo, text}));
    EXPECT_EQ(combo->GetSelectedIndex(), 1);
    EXPECT_EQ(text->GetText(), "plain");
}

TEST_F(RestoreTest, TextsWithMarkupCharactersRoundTrip) {
    // Mixes markup characters, both quotes, a tab, a CR LF pair and UTF-8 sequences of two, three
    // and four bytes. An XML parser turns literal tabs and line breaks in attributes into spaces,
    // so they survive only as character references. There is no semicolon, as that would split the
    // item.
    const std::string tricky = "a<b & \"c\" 'd'\te\r\nf\xC3\xA9\xE2\x82\xAC\xF0\x9F\x94\xA9";
    auto combo = Combo("c", {tricky, "x"}, 0);
    Store({combo});
    auto restored = Named<Forms::ComboBox>("c");
    EXPECT_TRUE(Restore({restored}));
    EXPECT_EQ(Items(*restored), (std::vector<std::string>{tricky, "x"}));
    EXPECT_EQ(restored->GetText(), tricky);
}

TEST_F(RestoreTest, ControlsWithoutEntryAreLeftAlone) {
    Prepare({R"(<Control Name="other" Text="x" />)"});
    auto combo = Combo("c", {"A"}, 0);
    auto box = Named<Forms::CheckBox>("k", "Flip");
    // Unchecked is the initial state, so only a checked box can show that a missing entry differs
    // from an empty Checked value, which would clear it.
    box->SetChecked(true);
    EXPECT_TRUE(Restore({combo, box}));
    EXPECT_EQ(combo->GetSelectedIndex(), 0);
    EXPECT_TRUE(box->GetChecked());
    EXPECT_EQ(box->GetText(), "Flip");
}

TEST_F(RestoreTest, ViewsContributeTheirInnerControls) {
    auto panel = Named<Forms::Panel>("panel");
    panel->GetControls().Add(Named<Forms::TextBox>("t", "v"));
    // The control of each view goes through the same descent as a control passed directly: the
    // panel gives way to its text box, and both views end up in one document, in view order.
    ViewList views{std::make_shared<TestView>(panel), std::make_shared<TestView>(Named<Forms::CheckBox>("k", "K"))};
    EXPECT_TRUE(m_serializer.Serialize(views, "Beam"));
    EXPECT_EQ(ReadBytes(PreferenceFile("Beam")),
              Document({R"(<Control Name="t" Type="System.Windows.Forms.TextBox" Text="v" />)",
                        R"(<Control Name="k" Type="System.Windows.Forms.CheckBox" Text="K" Checked="False" />)"}));

    auto text = Named<Forms::TextBox>("t");
    EXPECT_TRUE(m_serializer.Deserialize(ViewList{std::make_shared<TestView>(text)}, "Beam"));
    EXPECT_EQ(text->GetText(), "v");
}

}  // namespace
}  // namespace PersistenceTesting
