// A bad file or a bad entry never stops a panel from opening and never destroys anything.
#include <cerrno>
#include <cstring>
#include <sstream>

#include "PersistenceTest.h"
#include "platform/system/Debug.h"
#include "platform/system/Exception.h"
#include "platform/system/FileOps.h"
#include "ui/persistence/PreferenceFormatException.h"

namespace PersistenceTesting {
namespace {

using System::Diagnostics::DebugCapture;

bool Mentions(const std::string& line, const std::string& text) { return line.find(text) != std::string::npos; }

// One unreadable file. The label becomes part of the test's name, and the bytes are a std::string
// so that they can hold NULs.
struct MalformedCase {
    const char* label;
    std::string bytes;
};
// GoogleTest finds this overload by argument type and prints the label in place of the raw bytes.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.label; }

// A file whose only fault sits in a text value after some hundreds of plain bytes.
std::string LongValueWith(const std::string& fault) {
    // The 300 bytes before the fault make sure that a check of the first bytes alone would miss
    // it; the 77 after it keep the fault away from the end of the value.
    return "<Controls>\n    <Control Name=\"t\" Text=\"" + std::string(300, 'a') + fault + std::string(77, 'b') +
           "\" />\n</Controls>";
}

// The document in UTF-16 LE, with its byte-order mark, where `unit` stands for the "Z" of the
// text; units of the rest are the ASCII bytes.
std::string Utf16With(const std::string& units) {
    // An ASCII character becomes its own byte followed by a zero, low byte first, so "a" is 61 00.
    // The single Z is replaced by the given bytes as they are: 00 D8 puts the surrogate D800 there
    // without a partner, and an empty string just drops the Z.
    const std::string body = R"(<Controls><Control Name="t" Text="aZb" /></Controls>)";
    std::string bytes = "\xFF\xFE";
    for (char c : body) {
        if (c == 'Z') {
            bytes += units;
        } else {
            bytes += c;
            bytes += '\0';
        }
    }
    return bytes;
}

// Runs each test below once for every malformed file in the list, through both the file and the
// reader form of loading.
class MalformedFileTest : public PersistenceTest, public testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedFileTest, IsMovedAsideUnderANameOfItsOwnAndNothingIsRestored) {
    const auto path = PreferenceFile("Beam");
    const auto older = path.string() + ".corrupt";
    const auto corrupt = path.string() + ".corrupt.2";
    // An older copy already takes the first name, so the bad file has to go to ".corrupt.2".
    WriteBytes(older, "an older bad file");
    WriteBytes(path, GetParam().bytes);
    // Both controls start with a value of their own, so anything restored from the file would show
    // as a change.
    auto text = Named<Forms::TextBox>("t", "kept");
    auto combo = Combo("c", {"A"}, 0);

    // Capturing starts after the set-up, so the single line expected below comes from the restore.
    DebugCapture capture;
    EXPECT_FALSE(Restore({combo, text}));

    EXPECT_EQ(text->GetText(), "kept");
    EXPECT_EQ(Items(*combo), std::vector<std::string>{"A"});
    EXPECT_EQ(combo->GetSelectedIndex(), 0);
    EXPECT_FALSE(fs::exists(path));
    // The moved file must be byte for byte the bad one, so the user's data can still be recovered
    // by hand.
    EXPECT_EQ(ReadBytes(corrupt), GetParam().bytes);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(Mentions(capture.Lines()[0], "\"" + path.string() + "\"")) << capture.Lines()[0];
    EXPECT_TRUE(Mentions(capture.Lines()[0], "\"" + corrupt + "\"")) << capture.Lines()[0];

    // The next save writes a fresh file and leaves both bad ones where they were put.
    EXPECT_TRUE(m_serializer.Serialize({text}, "Beam"));
    EXPECT_EQ(ReadBytes(corrupt), GetParam().bytes);
    EXPECT_EQ(ReadBytes(older), "an older bad file");
    EXPECT_EQ(Files(), (std::vector<std::string>{"Beam.m.pref.xml", "Beam.m.pref.xml.corrupt",
                                                 "Beam.m.pref.xml.corrupt.2"}));
}

TEST_P(MalformedFileTest, ReaderVariantThrowsBeforeTouchingAControl) {
    // Loading from a reader has no file to move aside, so the fault reaches the caller as an
    // exception. The control must be unchanged, which means the whole input is checked before any
    // entry is applied.
    std::istringstream in(GetParam().bytes);
    System::Xml::XmlReader reader(in);
    auto text = Named<Forms::TextBox>("t", "kept");
    EXPECT_THROW(m_serializer.Deserialize(reader, ControlList{text}), Corvane::Olvenor::UI::PreferenceFormatException);
    EXPECT_EQ(text->GetText(), "kept");
}

// The label ends up in the test name, so it must be unique and made of letters and digits. Some
// cases need care with bytes: E2 82 is the start of a three-byte sequence that breaks off, EF BF
// BE encodes U+FFFE, and the added "<" leaves half a unit at the end of the UTF-16 text. The
// UTF-32 case holds a mark, "<" and the unit 00 00 11 00, which is 0x110000, one past the last
// code point 10FFFF.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedFileTest,
    testing::Values(MalformedCase{"Empty", ""}, MalformedCase{"OnlyByteOrderMark", "\xEF\xBB\xBF"},
                    MalformedCase{"NotXml", "Size=Medium"},
                    MalformedCase{"Truncated", Document({R"(<Control Name="t" Text="new" />)"}).substr(0, 30)},
                    MalformedCase{"UnclosedElement", R"(<Controls><Control Name="t" Text="new" />)"},
                    MalformedCase{"InvalidUtf8", "<Controls><Control Name=\"t\" Text=\"\xFF\" /></Controls>"},
                    MalformedCase{"TruncatedSequence", "<Controls><Control Name=\"t\" Text=\"\xE2\x82\" /></Controls>"},
                    MalformedCase{"NonCharacter", "<Controls><Control Name=\"t\" Text=\"\xEF\xBF\xBE\" /></Controls>"},
                    MalformedCase{"ControlCharacter", "<Controls><Control Name=\"t\" Text=\"a\x01\" /></Controls>"},
                    MalformedCase{"ControlCharacterReference", R"(<Controls><Control Name="t" Text="&#x1;" /></Controls>)"},
                    MalformedCase{"NulByte", std::string("<Controls><Control Name=\"t\" Text=\"") + '\0' + "\" /></Controls>"},
                    // The same faults past the first blocks of plain text, inside a long value.
                    MalformedCase{"LateInvalidUtf8", LongValueWith("\xFF")},
                    MalformedCase{"LateControlCharacter", LongValueWith("\x01")},
                    MalformedCase{"LateNulByte", LongValueWith(std::string(1, '\0'))},
                    MalformedCase{"LateTruncatedSequence", LongValueWith("\xE2\x82")},
                    // What the parser takes silently, though XML does not allow it.
                    MalformedCase{"NulReference", R"(<Controls><Control Name="t" Text="a&#0;b" /></Controls>)"},
                    MalformedCase{"SurrogateReference", R"(<Controls><Control Name="t" Text="&#xD800;" /></Controls>)"},
                    MalformedCase{"ReferenceBeyondUnicode", R"(<Controls><Control Name="t" Text="&#x110000;" /></Controls>)"},
                    MalformedCase{"UnknownEntity", R"(<Controls><Control Name="t" Text="&nbsp;" /></Controls>)"},
                    MalformedCase{"BareAmpersand", R"(<Controls><Control Name="t" Text="Fish & Chips" /></Controls>)"},
                    MalformedCase{"TwoDocumentElements", R"(<Controls><Control Name="t" Text="x" /></Controls><Controls />)"},
                    MalformedCase{"TextBeforeTheDocumentElement", R"(junk<Controls><Control Name="t" Text="x" /></Controls>)"},
                    MalformedCase{"TextAfterTheDocumentElement", R"(<Controls><Control Name="t" Text="x" /></Controls>junk)"},
                    MalformedCase{"LoneSurrogateInUtf16", Utf16With(std::string("\x00\xD8", 2))},
                    MalformedCase{"ReversedSurrogatesInUtf16", Utf16With(std::string("\x00\xDC\x00\xD8", 4))},
                    MalformedCase{"OddByteCountInUtf16", Utf16With("") + "<"},
                    MalformedCase{"Utf32BeyondUnicode",
                                  std::string("\xFF\xFE\0\0<\0\0\0\0\0\x11\0", 12)}),
    [](const auto& info) { return info.param.label; });

// A file system that refuses every rename.
class NoRenameOps : public System::IO::FileOps {
public:
    int Rename(const char*, const char*) override {
        errno = EACCES;
        return -1;
    }
    // Refused as well, so the move fails whichever of the two renames is used for it.
    int RenameNoReplace(const char*, const char*) override {
        errno = EACCES;
        return -1;
    }
};

TEST_F(PersistenceTest, BadFileThatCannotBeMovedAsideStillRestoresNothing) {
    WriteBytes(PreferenceFile("Beam"), "<broken");
    auto text = Named<Forms::TextBox>("t", "kept");
    NoRenameOps ops;
    // Installed after the bad file was written, and declared after ops so that it is removed
    // before ops goes away.
    System::IO::ScopedFileOps installed(ops);
    DebugCapture capture;
    // Failing to move the file is no reason to throw: the restore reports false, as for other bad
    // files, and the controls and the file stay as they were.
    EXPECT_FALSE(Restore({text}));
    EXPECT_EQ(text->GetText(), "kept");
    EXPECT_EQ(ReadBytes(PreferenceFile("Beam")), "<broken");
    // The bad content and the failed move share one line, which also carries the system's reason.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(Mentions(capture.Lines()[0], "could not be moved aside")) << capture.Lines()[0];
    EXPECT_TRUE(Mentions(capture.Lines()[0], std::strerror(EACCES))) << capture.Lines()[0];
}

// One faulty entry in an otherwise readable file. make builds the control with known old values,
// and check says which of them may have changed after the restore.
struct BadEntryCase {
    const char* label;
    // Holds the attributes that follow Name="x", so a case can leave out or spoil any of them.
    std::string entry;  // the entry of the control named "x"
    // What the control of that kind then shows.
    std::function<std::shared_ptr<Forms::Control>()> make;
    std::function<void(const Forms::Control&)> check;
};
void PrintTo(const BadEntryCase& c, std::ostream* os) { *os << c.label; }

std::shared_ptr<Forms::Control> MakeCombo() { return Combo("x", {"Old"}, 0); }
// Starts out checked, so a "False" applied from a bad entry would be noticed.
std::shared_ptr<Forms::Control> MakeCheckBox() {
    auto box = Named<Forms::CheckBox>("x", "old");
    box->SetChecked(true);
    return box;
}
std::shared_ptr<Forms::Control> MakeText() { return Named<Forms::TextBox>("x", "old"); }

// Index and text are checked separately because a typed text can stand in the box with no item
// selected. The cast to a reference throws if the control is of another kind.
void ComboIs(const Forms::Control& control, std::vector<std::string> items, int index, std::string text) {
    const auto& combo = dynamic_cast<const Forms::ComboBox&>(control);
    EXPECT_EQ(Items(combo), items);
    EXPECT_EQ(combo.GetSelectedIndex(), index);
    EXPECT_EQ(combo.GetText(), text);
}

const char* const kComboType = R"(Type="System.Windows.Forms.ComboBox")";

// Runs one test for every faulty entry; here the file itself is well formed and stays where it is.
class BadEntryTest : public PersistenceTest, public testing::WithParamInterface<BadEntryCase> {};

// What was applied before the bad value stays; one diagnostic line; the next control is still
// restored.
TEST_P(BadEntryTest, IsAppliedAsFarAsItGoes) {
    const auto& c = GetParam();
    WriteBytes(PreferenceFile("Beam"),
               Document({"<Control Name=\"x\" " + c.entry + " />", R"(<Control Name="next" Text="restored" />)"}));
    auto control = c.make();
    auto next = Named<Forms::TextBox>("next");

    DebugCapture capture;
    // The result is true although an entry was bad, since the file as a whole could be read.
    EXPECT_TRUE(Restore({control, next}));

    c.check(*control);
    EXPECT_EQ(next->GetText(), "restored");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(Mentions(capture.Lines()[0], "\"x\"")) << capture.Lines()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Entries, BadEntryTest,
    testing::Values(
        BadEntryCase{"ComboWithoutText", std::string(kComboType) + R"( Values="A;" SelectedIndex="1")", MakeCombo,
                     [](const Forms::Control& c) { ComboIs(c, {"Old"}, 0, "Old"); }},
        BadEntryCase{"ComboWithoutValues", R"(Text="typed" SelectedIndex="0")", MakeCombo,
                     [](const Forms::Control& c) { ComboIs(c, {"Old"}, -1, "typed"); }},
        BadEntryCase{"ComboWithoutIndex", R"(Text="Old" Values="A;")", MakeCombo,
                     [](const Forms::Control& c) { ComboIs(c, {"Old", "A"}, 0, "Old"); }},
        BadEntryCase{"IndexNotANumber", R"(Text="Old" Values="A;" SelectedIndex="one")", MakeCombo,
                     [](const Forms::Control& c) { ComboIs(c, {"Old", "A"}, 0, "Old"); }},
        BadEntryCase{"IndexEmpty", R"(Text="Old" Values="A;" SelectedIndex="")", MakeCombo,
                     [](const Forms::Control& c) { ComboIs(c, {"Old", "A"}, 0, "Old"); }},
        BadEntryCase{"IndexFraction", R"(Text="Old" Values="A;" SelectedIndex="1.0")", MakeCombo,
                     [](const Forms::Control& c) { ComboIs(c, {"Old", "A"}, 0, "Old"); }},
        BadEntryCase{"IndexHex", R"(Text="Old" Values="A;" SelectedIndex="0x1")", MakeCombo,
                     [](const Forms::Control& c) { ComboIs(c, {"Old", "A"}, 0, "Old"); }},
        BadEntryCase{"IndexOverflows", R"(Text="Old" Values="A;" SelectedIndex="4294967297")", MakeCombo,
                     [](const Forms::Control& c) { ComboIs(c, {"Old", "A"}, 0, "Old"); }},
        BadEntryCase{"IndexPastTheList", R"(Text="Old" Values="A;" SelectedIndex="2")", MakeCombo,
                     [](const Forms::Control& c) { ComboIs(c, {"Old", "A"}, 0, "Old"); }},
        BadEntryCase{"IndexBelowMinusOne", R"(Text="Old" Values="A;" SelectedIndex="-2")", MakeCombo,
                     [](const Forms::Control& c) { ComboIs(c, {"Old", "A"}, 0, "Old"); }},
        BadEntryCase{"CheckBoxWithoutChecked", R"(Text="new")", MakeCheckBox,
                     [](const Forms::Control& c) {
                         EXPECT_EQ(c.GetText(), "new");
                         EXPECT_TRUE(dynamic_cast<const Forms::CheckBox&>(c).GetChecked());
                     }},
        BadEntryCase{"CheckBoxWithoutText", R"(Checked="False")", MakeCheckBox,
                     [](const Forms::Control& c) {
                         EXPECT_EQ(c.GetText(), "old");
                         EXPECT_TRUE(dynamic_cast<const Forms::CheckBox&>(c).GetChecked());
                     }},
        BadEntryCase{"PlainWithoutText", R"(Type="System.Windows.Forms.TextBox")", MakeText,
                     [](const Forms::Control& c) { EXPECT_EQ(c.GetText(), "old"); }}),
    [](const auto& info) { return info.param.label; });

// A way to write an index, and the number it must be read as.
struct IndexForm {
    const char* text;
    int index;
};
// The quotes make the blanks in " 1 " visible in a failure message.
void PrintTo(const IndexForm& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class IndexFormTest : public PersistenceTest, public testing::WithParamInterface<IndexForm> {};

// Forms a hand-edited decimal index may take.
TEST_P(IndexFormTest, IsReadAsADecimalInteger) {
    // Three values give room for the indexes 0 to 2. The entry has no Type, which loading does not
    // need here.
    WriteBytes(PreferenceFile("Beam"), Document({std::string(R"(<Control Name="c" Text="" Values="A;B;C;" SelectedIndex=")") +
                                                 GetParam().text + "\" />"}));
    // The combo box starts empty, so the index counts within A, B, C from the file and nothing
    // else.
    auto combo = Named<Forms::ComboBox>("c");
    EXPECT_TRUE(Restore({combo}));
    EXPECT_EQ(combo->GetSelectedIndex(), GetParam().index);
}

// A sign, blanks around the number and leading zeros are accepted, and 002 is 2. No name function
// is given, since these texts could not be used as test names; the cases are numbered.
INSTANTIATE_TEST_SUITE_P(Forms, IndexFormTest,
                         testing::Values(IndexForm{"2", 2}, IndexForm{"-1", -1}, IndexForm{"+1", 1},
                                         IndexForm{" 1 ", 1}, IndexForm{"002", 2}));

TEST_F(PersistenceTest, EntriesThatAreNoneAreSkipped) {
    auto text = Named<Forms::TextBox>("t", "v");
    {
        // The inner scope ends this capture before the one for reading starts, so each counts its
        // own lines.
        DebugCapture capture;
        EXPECT_TRUE(m_serializer.Serialize(ControlList{nullptr, text}, "Beam"));
        // The null entry costs one diagnostic line; the other control is still saved, and the call
        // still succeeds.
        EXPECT_EQ(capture.Lines().size(), 1u);
    }
    EXPECT_EQ(ReadBytes(PreferenceFile("Beam")),
              Document({R"(<Control Name="t" Type="System.Windows.Forms.TextBox" Text="v" />)"}));

    auto restored = Named<Forms::TextBox>("t");
    DebugCapture capture;
    EXPECT_TRUE(Restore(ControlList{nullptr, restored}));
    EXPECT_EQ(restored->GetText(), "v");
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST_F(PersistenceTest, ViewsWithoutInnerControlAreSkipped) {
    auto text = Named<Forms::TextBox>("t", "v");
    // One view without an inner control, one null pointer and one usable view: the first two
    // account for the 2 lines expected in each direction.
    ViewList views{std::make_shared<TestView>(nullptr), nullptr, std::make_shared<TestView>(text)};
    {
        DebugCapture capture;
        EXPECT_TRUE(m_serializer.Serialize(views, "Beam"));
        EXPECT_EQ(capture.Lines().size(), 2u);
    }
    // Changed after saving, so "v" can have come back from the file alone.
    text->SetText("changed");
    DebugCapture capture;
    EXPECT_TRUE(m_serializer.Deserialize(views, "Beam"));
    EXPECT_EQ(text->GetText(), "v");
    EXPECT_EQ(capture.Lines().size(), 2u);
}

// A view that is not a group panel view.
class BareView : public Corvane::Olvenor::Interfaces::IPropertyView {
public:
    // Both accessors return the same valid control, so the view is refused for its type and not
    // for a missing control.
    std::shared_ptr<Forms::Control> GetControl() const override { return m_control; }
    std::shared_ptr<Forms::Control> GetInnerControl() const override { return m_control; }
    std::int32_t GetPriority() const override { return 0; }
    void OnZelInstanceChanged(System::Object*, const Corvane::Olvenor::Interfaces::ZelInstanceChangedEventArgs&) override {}
    void OnZelSchemaChanged(System::Object*, const Corvane::Olvenor::Interfaces::ZelSchemaChangedEventArgs&) override {}
    void OnZelPropertyValueChanged(System::Object*, const Corvane::ZelObjects::ZelPropertyValueChangedEventArgs&) override {}

    std::shared_ptr<Forms::Control> m_control = Named<Forms::TextBox>("bare", "bare text");
};

TEST_F(PersistenceTest, ViewThatIsNoGroupPanelViewIsSkippedOnWritingAndRefusedOnReading) {
    auto text = Named<Forms::TextBox>("t", "v");
    auto bare = std::make_shared<BareView>();
    ViewList views{std::make_shared<TestView>(text), bare};
    EXPECT_TRUE(m_serializer.Serialize(views, "Beam"));
    EXPECT_EQ(ReadBytes(PreferenceFile("Beam")),
              Document({R"(<Control Name="t" Type="System.Windows.Forms.TextBox" Text="v" />)"}));

    text->SetText("changed");
    EXPECT_THROW(static_cast<void>(m_serializer.Deserialize(views, "Beam")), System::InvalidCastException);
    EXPECT_EQ(text->GetText(), "v");
}

// Nine text boxes with a pasted control character once made the file go from eleven entries to
// two; every control keeps its entry, its text without what XML cannot carry.
TEST_F(PersistenceTest, TextsXmlCannotCarryAreStoredWithoutThoseCharacters) {
    ControlList controls;
    std::vector<std::string> expected;
    for (int i = 0; i < 9; ++i) {
        const std::string name = "pasted" + std::to_string(i);
        // Three bytes must go: 01, the escape character 1B and FF, which is not valid UTF-8. For i
        // = 0 the text that remains is "A-0".
        controls.push_back(Named<Forms::TextBox>(name, "A\x01-" + std::to_string(i) + "\x1B\xFF"));
        expected.push_back("<Control Name=\"" + name + "\" Type=\"System.Windows.Forms.TextBox\" Text=\"A-" +
                           std::to_string(i) + "\" />");
    }
    // A control with a plain text among the others; it adds an entry but no diagnostic line.
    controls.push_back(Named<Forms::TextBox>("t", "v"));
    expected.push_back(R"(<Control Name="t" Type="System.Windows.Forms.TextBox" Text="v" />)");
    // The bell character sits in the selected item, so it has to be removed from the text and from
    // the list of values alike.
    controls.push_back(Combo("c", {"bell\x07", "B"}, 0));
    expected.push_back(
        R"(<Control Name="c" Type="System.Windows.Forms.ComboBox" Text="bell" Values="bell;B;" SelectedIndex="0" />)");

    DebugCapture capture;
    EXPECT_TRUE(m_serializer.Serialize(controls, "Beam"));
    EXPECT_EQ(ReadBytes(PreferenceFile("Beam")), Document(expected));
    // Nine text boxes and the combo box give one line each, 10 in all. They come in the order of
    // the controls, which is why index 0 is the first box and 9 the combo box.
    ASSERT_EQ(capture.Lines().size(), 10u);
    EXPECT_TRUE(Mentions(capture.Lines()[0], "\"pasted0\"")) << capture.Lines()[0];
    EXPECT_TRUE(Mentions(capture.Lines()[9], "\"c\"")) << capture.Lines()[9];
    // Two attributes of one control were changed, and a single line names both.
    EXPECT_TRUE(Mentions(capture.Lines()[9], "\"Text\", \"Values\"")) << capture.Lines()[9];
}

}  // namespace
}  // namespace PersistenceTesting
