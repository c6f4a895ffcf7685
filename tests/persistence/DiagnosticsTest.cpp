// What restoring tells the debug channel, and where the channel goes with no listener.
#include <cstdlib>

#include "PersistenceTest.h"
#include "platform/host/SimulatedHost.h"
#include "platform/system/Debug.h"

namespace PersistenceTesting {
namespace {

using System::Diagnostics::Debug;
using System::Diagnostics::DebugCapture;

class Diagnostics : public PersistenceTest {
protected:
    void Prepare(const std::string& line) { WriteBytes(PreferenceFile("Beam"), Document({line})); }
};

TEST_F(Diagnostics, ACheckedThatIsNeitherTrueNorFalseIsNamedAndReadAsUnchecked) {
    Prepare(R"(<Control Name="k" Type="System.Windows.Forms.CheckBox" Text="Flip" Checked="maybe" />)");
    auto box = Named<Forms::CheckBox>("k");
    box->SetChecked(true);
    DebugCapture capture;
    EXPECT_TRUE(Restore({box}));
    EXPECT_FALSE(box->GetChecked());
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].find("Checked \"maybe\""), std::string::npos) << capture.Lines()[0];
    EXPECT_EQ(capture.Lines()[0].find("lacks"), std::string::npos) << capture.Lines()[0];
}

TEST_F(Diagnostics, ADropDownListIgnoresARestoredTextThatIsNoneOfItsItems) {
    Prepare(R"(<Control Name="u" Type="System.Windows.Forms.ComboBox" Text="furlong" Values="m;cm;" SelectedIndex="-1" />)");
    auto list = Named<Forms::ComboBox>("u");
    list->SetDropDownStyle(Forms::ComboBoxStyle::DropDownList);
    for (const char* item : {"m", "cm"}) list->GetItems().Add(std::string(item));
    DebugCapture capture;
    EXPECT_TRUE(Restore({list}));
    EXPECT_EQ(list->GetText(), "");
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].find("\"furlong\", which is none of the list's items"), std::string::npos)
        << capture.Lines()[0];
    // Stored back, the invented text is not there.
    EXPECT_EQ(Store({list}), Document({R"(<Control Name="u" Type="System.Windows.Forms.ComboBox" Text="" Values="m;cm;" SelectedIndex="-1" />)"}));
}

TEST_F(Diagnostics, AFolderNamedWithoutItsSeparatorIsToldOnceWhereTheFilesGo) {
    const std::string folder = Folder().string();
    Corvane::QrixPlatformNET::SimulatedHost::SetVariable("_QRX_HOMEPREFS", folder);
    DebugCapture capture;
    auto text = Named<Forms::TextBox>("t", "1");
    Store({text}, "Beam");
    Store({text}, "Column");
    // Beside the folder, as the prefix rule has it.
    EXPECT_TRUE(fs::exists(folder + "Beam.m.pref.xml"));
    fs::remove(folder + "Beam.m.pref.xml");
    fs::remove(folder + "Column.m.pref.xml");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].find("\"" + folder + "\" names a folder"), std::string::npos) << capture.Lines()[0];
    EXPECT_NE(capture.Lines()[0].find("\"" + Folder().parent_path().string() + "\""), std::string::npos)
        << capture.Lines()[0];
    // With the separator nothing is said.
    Corvane::QrixPlatformNET::SimulatedHost::SetVariable("_QRX_HOMEPREFS", folder + "/");
    Store({text}, "Beam");
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST(DebugChannel, WithoutAListenerOlvDebugSendsEachLineToStandardError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("OLV_DEBUG", "1", 1);
            Debug::SetSink({});
            Debug::WriteLine("a line for the terminal");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "a line for the terminal");
    // Without the variable: silent.
    EXPECT_EXIT(
        {
            unsetenv("OLV_DEBUG");
            Debug::SetSink({});
            Debug::WriteLine("never seen");
            std::fputs("done", stderr);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "^done$");
}

}  // namespace
}  // namespace PersistenceTesting
