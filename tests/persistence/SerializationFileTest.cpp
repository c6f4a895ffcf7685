// The preference file: its name, its bytes, and the values it brings back.
#include <cstdint>
#include <ostream>
#include <sstream>

#include "PersistenceTest.h"
#include "platform/system/Debug.h"
#include "platform/system/Exception.h"

namespace PersistenceTesting {
namespace {

using Corvane::QrixPlatformNET::SimulatedHost;

// The panel of a Beam tool: settingsPanel (cmbSize, chkMirror, txtLabel and an unnamed label)
// and the toolbar's tool strip.
struct BeamPanel {
    std::shared_ptr<Forms::Panel> panel = Named<Forms::Panel>("settingsPanel");
    std::shared_ptr<Forms::ComboBox> size = Named<Forms::ComboBox>("cmbSize");
    std::shared_ptr<Forms::CheckBox> mirror = Named<Forms::CheckBox>("chkMirror");
    std::shared_ptr<Forms::TextBox> label = Named<Forms::TextBox>("txtLabel");
    std::shared_ptr<Forms::Label> caption = std::make_shared<Forms::Label>();
    std::shared_ptr<Forms::ToolStrip> toolStrip = Named<Forms::ToolStrip>("toolStrip");

    BeamPanel() {
        panel->GetControls().Add(size);
        panel->GetControls().Add(mirror);
        panel->GetControls().Add(label);
        panel->GetControls().Add(caption);
    }
    ControlList Controls() const { return {panel, toolStrip}; }
};

std::string Fixture() { return ReadBytes(fs::path(OLV_TEST_DATA_DIR) / "persistence" / "Beam.m.pref.xml"); }

class PreferenceFileTest : public PersistenceTest {};

TEST_F(PreferenceFileTest, WorkedExampleWritesTheCommittedFile) {
    BeamPanel beam;
    for (auto item : {"Small", "Medium", "Large"}) beam.size->GetItems().Add(item);
    beam.size->SetSelectedIndex(1);
    beam.mirror->SetText("Mirror");
    beam.mirror->SetChecked(true);
    beam.label->SetText("A-1");
    beam.caption->SetText("Size");
    beam.toolStrip->SetText("toolStrip");

    EXPECT_EQ(Store(beam.Controls()), Fixture());
    EXPECT_EQ(Files(), std::vector<std::string>{"Beam.m.pref.xml"});
}

TEST_F(PreferenceFileTest, WorkedExampleRestoresFreshControls) {
    WriteBytes(PreferenceFile("Beam"), Fixture());
    BeamPanel beam;
    beam.caption->SetText("Size");

    EXPECT_TRUE(Restore(beam.Controls()));

    EXPECT_EQ(Items(*beam.size), (std::vector<std::string>{"Small", "Medium", "Large"}));
    EXPECT_EQ(beam.size->GetSelectedIndex(), 1);
    EXPECT_EQ(beam.size->GetText(), "Medium");
    EXPECT_EQ(beam.mirror->GetText(), "Mirror");
    EXPECT_TRUE(beam.mirror->GetChecked());
    EXPECT_EQ(beam.label->GetText(), "A-1");
    EXPECT_EQ(beam.toolStrip->GetText(), "toolStrip");
    EXPECT_EQ(beam.caption->GetText(), "Size");
}

TEST_F(PreferenceFileTest, WriterAndReaderVariantsUseTheCallersStreams) {
    BeamPanel beam;
    beam.label->SetText("A-1");
    System::Xml::XmlWriterSettings settings;
    settings.OmitXmlDeclaration = true;
    settings.WriteByteOrderMark = false;
    System::Xml::XmlWriter writer(settings);
    m_serializer.Serialize(writer, beam.Controls());

    EXPECT_FALSE(writer.IsClosed());
    const std::string written = writer.GetString();
    EXPECT_EQ(written,
              "<Controls><Control Name=\"cmbSize\" Type=\"System.Windows.Forms.ComboBox\" Text=\"\" Values=\"\" "
              "SelectedIndex=\"-1\" /><Control Name=\"chkMirror\" Type=\"System.Windows.Forms.CheckBox\" Text=\"\" "
              "Checked=\"False\" /><Control Name=\"txtLabel\" Type=\"System.Windows.Forms.TextBox\" Text=\"A-1\" />"
              "<Control Name=\"toolStrip\" Type=\"System.Windows.Forms.ToolStrip\" Text=\"\" /></Controls>");

    BeamPanel fresh;
    std::istringstream in(written);
    System::Xml::XmlReader reader(in);
    EXPECT_TRUE(m_serializer.Deserialize(reader, fresh.Controls()));
    EXPECT_EQ(fresh.label->GetText(), "A-1");
}

TEST_F(PreferenceFileTest, EmptyListWritesAnEmptyControlsElement) {
    EXPECT_EQ(Store({}), "\xEF\xBB\xBF<Controls />");
    auto text = Named<Forms::TextBox>("txt", "kept");
    EXPECT_TRUE(Restore({text}));
    EXPECT_EQ(text->GetText(), "kept");
}

TEST_F(PreferenceFileTest, NoFileRestoresNothing) {
    auto text = Named<Forms::TextBox>("txt", "kept");
    EXPECT_FALSE(Restore({text}));
    EXPECT_EQ(text->GetText(), "kept");
    EXPECT_TRUE(Files().empty());
}

// The encoding is taken from the byte-order mark, UTF-8 without one; references are expanded in
// every encoding, and a character beyond the first plane comes through whole.
struct EncodingCase {
    const char* label;
    std::string mark;
    int width;  // bytes a unit: 1 (UTF-8), 2 or 4
    bool little;
};

void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.label; }

// The UTF-8 text in the case's encoding, mark first.
std::string Encode(const std::string& utf8, const EncodingCase& encoding) {
    if (encoding.width == 1) return encoding.mark + utf8;
    std::string out = encoding.mark;
    auto unit = [&](std::uint32_t value) {
        for (int k = 0; k < encoding.width; ++k) {
            const int shift = 8 * (encoding.little ? k : encoding.width - 1 - k);
            out += static_cast<char>((value >> shift) & 0xFF);
        }
    };
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        std::uint32_t cp = length == 1 ? c : c & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        if (encoding.width == 2 && cp >= 0x10000) {
            unit(0xD800 + ((cp - 0x10000) >> 10));
            unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            unit(cp);
        }
    }
    return out;
}

class EncodingTest : public PersistenceTest, public testing::WithParamInterface<EncodingCase> {};

TEST_P(EncodingTest, FileIsReadInTheEncodingItsMarkNames) {
    // "Träger 𝄞 & Co", with the ampersand and a tab as references.
    WriteBytes(PreferenceFile("Beam"),
               Encode("<Controls>\n    <Control Name=\"txt\" Type=\"System.Windows.Forms.TextBox\" "
                      "Text=\"Tr\xC3\xA4ger \xF0\x9D\x84\x9E &amp;&#x9;Co\" />\n</Controls>",
                      GetParam()));
    auto text = Named<Forms::TextBox>("txt", "before");
    System::Diagnostics::DebugCapture capture;
    EXPECT_TRUE(Restore({text}));
    EXPECT_EQ(text->GetText(), "Tr\xC3\xA4ger \xF0\x9D\x84\x9E &\tCo");
    EXPECT_TRUE(capture.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Marks, EncodingTest,
                         testing::Values(EncodingCase{"Utf8WithMark", "\xEF\xBB\xBF", 1, false},
                                         EncodingCase{"Utf8WithoutMark", "", 1, false},
                                         EncodingCase{"Utf16LittleEndian", "\xFF\xFE", 2, true},
                                         EncodingCase{"Utf16BigEndian", "\xFE\xFF", 2, false},
                                         EncodingCase{"Utf32LittleEndian", std::string("\xFF\xFE\0\0", 4), 4, true},
                                         EncodingCase{"Utf32BigEndian", std::string("\0\0\xFE\xFF", 4), 4, false}),
                         [](const auto& info) { return std::string(info.param.label); });

struct FileNameCase {
    const char* label;
    std::string className;
    std::string unit;
    std::string expected;
};
void PrintTo(const FileNameCase& c, std::ostream* os) { *os << c.label; }

class PreferenceFileNameTest : public PersistenceTest, public testing::WithParamInterface<FileNameCase> {};

// The class name and the unit label are parts of one file name in the preference folder: a
// separator or a NUL in them cannot lead anywhere else.
TEST_P(PreferenceFileNameTest, StaysInThePreferenceFolder) {
    const auto& c = GetParam();
    SimulatedHost::SetActiveModel("Bridge", c.unit);
    EXPECT_TRUE(m_serializer.Serialize({Named<Forms::TextBox>("txt", "v")}, c.className));
    EXPECT_EQ(Files(), std::vector<std::string>{c.expected});

    auto text = Named<Forms::TextBox>("txt");
    EXPECT_TRUE(Restore({text}, c.className));
    EXPECT_EQ(text->GetText(), "v");
}

INSTANTIATE_TEST_SUITE_P(
    Names, PreferenceFileNameTest,
    testing::Values(FileNameCase{"Plain", "Beam", "mm", "Beam.mm.pref.xml"},
                    FileNameCase{"Spaces", "Steel Beam", "ft", "Steel Beam.ft.pref.xml"},
                    FileNameCase{"Utf8", "Tr\xC3\xA4ger", "\xC2\xB5m", "Tr\xC3\xA4ger.\xC2\xB5m.pref.xml"},
                    FileNameCase{"DotsKept", "..", "m", "...m.pref.xml"},
                    FileNameCase{"SlashInClass", "../../etc/Beam", "m", ".._.._etc_Beam.m.pref.xml"},
                    FileNameCase{"BackslashInUnit", "Beam", "ft\\in", "Beam.ft_in.pref.xml"},
                    FileNameCase{"SlashInUnit", "Beam", "m/s", "Beam.m_s.pref.xml"},
                    FileNameCase{"NulInClass", std::string("Be\0am", 5), "m", "Be_am.m.pref.xml"}),
    [](const auto& info) { return info.param.label; });

TEST_F(PreferenceFileTest, PrefixIsUsedWithoutAddingASeparator) {
    SimulatedHost::SetVariable("_QRX_HOMEPREFS", (m_directory / "user-").string());
    EXPECT_TRUE(m_serializer.Serialize({Named<Forms::TextBox>("txt", "v")}, "Beam"));
    EXPECT_EQ(Files(), std::vector<std::string>{"user-Beam.m.pref.xml"});
}

TEST_F(PreferenceFileTest, NameFollowsTheModelActiveAtEachCall) {
    auto text = Named<Forms::TextBox>("txt", "metric");
    Store({text});
    SimulatedHost::SetActiveModel("Bridge", "mm");
    text->SetText("millimetre");
    Store({text});

    SimulatedHost::SetActiveModel("Bridge", "m");
    auto restored = Named<Forms::TextBox>("txt");
    EXPECT_TRUE(Restore({restored}));
    EXPECT_EQ(restored->GetText(), "metric");
    EXPECT_EQ(Files(), (std::vector<std::string>{"Beam.m.pref.xml", "Beam.mm.pref.xml"}));
}

TEST_F(PreferenceFileTest, WithoutActiveModelSavingFailsAndRestoringDoesNothing) {
    SimulatedHost::ClearActiveModel();
    auto text = Named<Forms::TextBox>("txt", "kept");
    try {
        static_cast<void>(m_serializer.Serialize({text}, "Beam"));
        ADD_FAILURE() << "no error";
    } catch (const System::InvalidOperationException& e) {
        EXPECT_EQ(e.Message().rfind("No active model: ", 0), 0u) << e.Message();
    }

    System::Diagnostics::DebugCapture capture;
    EXPECT_FALSE(m_serializer.Deserialize({text}, "Beam"));
    EXPECT_EQ(text->GetText(), "kept");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].rfind("No active model: ", 0), 0u);
    EXPECT_TRUE(Files().empty());
}

}  // namespace
}  // namespace PersistenceTesting
