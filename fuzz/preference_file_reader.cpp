// Arbitrary bytes as a panel preference file, read into a fixed panel through a stream and
// through the file itself. The only error the serializer may raise is the stream reader's
// PreferenceFormatException; whatever it restores must be savable again.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Panel.h"
#include "platform/forms/TextBox.h"
#include "platform/groupcontrols/ComboBoxTree.h"
#include "platform/groupcontrols/WorkingUnitsComboBox.h"
#include "platform/host/SimulatedHost.h"
#include "ui/persistence/DefaultPropertyContainerSerialization.h"
#include "ui/persistence/FileOps.h"
#include "ui/persistence/PreferenceFormatException.h"

namespace {

namespace Forms = System::Windows::Forms;
using Corvane::Olvenor::UI::DefaultPropertyContainerSerialization;

// Flushing to disk is not what is being tested, and it would make every run slow.
class NoFlushOps : public Corvane::Olvenor::UI::FileOps {
public:
    int Fsync(int) override { return 0; }
};

// A preference folder of its own for the run, and a host session pointing at it.
struct PreferenceFolder {
    std::string directory;
    std::string file;
    NoFlushOps ops;
    Corvane::Olvenor::UI::ScopedFileOps installed{ops};

    PreferenceFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "olv-fuzz-prefs-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) ::abort();
        directory = pattern;
        using Corvane::QrixPlatformNET::SimulatedHost;
        SimulatedHost::Reset();
        SimulatedHost::SetVariable("_QRX_HOMEPREFS", directory + "/");
        SimulatedHost::SetActiveModel("Fuzz", "m");
        file = directory + "/Fuzz.m.pref.xml";
    }
    ~PreferenceFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
};

PreferenceFolder& ThePreferenceFolder() {
    static PreferenceFolder folder;
    return folder;
}

// A combo box "c", a working-units combo "u", a check box "k" and a text box "t" in a panel,
// and a tree combo "r" beside it.
struct FixedPanel {
    std::shared_ptr<Forms::Panel> panel = std::make_shared<Forms::Panel>();
    std::shared_ptr<Corvane::UI::Controls::WinForms::ComboBoxTree> tree =
        std::make_shared<Corvane::UI::Controls::WinForms::ComboBoxTree>();

    FixedPanel() {
        auto combo = std::make_shared<Forms::ComboBox>();
        combo->SetName("c");
        combo->GetItems().Add("A");
        combo->GetItems().Add("B");
        auto units = std::make_shared<Corvane::Girdwell::UI::WorkingUnitsComboBox>();
        units->SetName("u");
        auto box = std::make_shared<Forms::CheckBox>();
        box->SetName("k");
        auto text = std::make_shared<Forms::TextBox>();
        text->SetName("t");
        for (const auto& control : {std::shared_ptr<Forms::Control>(combo), std::shared_ptr<Forms::Control>(units),
                                    std::shared_ptr<Forms::Control>(box), std::shared_ptr<Forms::Control>(text)})
            panel->GetControls().Add(control);
        tree->SetName("r");
        auto cells = tree->GetNodes().Add("Cells");
        cells->GetNodes().Add("IBeam.cel");
        cells->GetNodes().Add("Lib.v2")->GetNodes().Add("Part");
    }
    DefaultPropertyContainerSerialization::ControlList Controls() const { return {panel, tree}; }
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PreferenceFolder& folder = ThePreferenceFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    DefaultPropertyContainerSerialization serializer;

    {
        FixedPanel fixed;
        std::istringstream in(bytes);
        System::Xml::XmlReader reader(in);
        try {
            serializer.Deserialize(reader, fixed.Controls());
        } catch (const Corvane::Olvenor::UI::PreferenceFormatException&) {
        }
        System::Xml::XmlWriter writer;
        serializer.Serialize(writer, fixed.Controls());
    }
    {
        {
            std::ofstream out(folder.file, std::ios::binary | std::ios::trunc);
            out << bytes;
        }
        FixedPanel fixed;
        serializer.Deserialize(fixed.Controls(), "Fuzz");
        serializer.Serialize(fixed.Controls(), "Fuzz");
        // What was just written reads back without complaint, into the same values.
        const std::string written = ReadFile(folder.file);
        FixedPanel again;
        if (!serializer.Deserialize(again.Controls(), "Fuzz")) ::abort();
        serializer.Serialize(again.Controls(), "Fuzz");
        if (ReadFile(folder.file) != written) ::abort();
    }
    return 0;
}
