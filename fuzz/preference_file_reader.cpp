// Arbitrary bytes as a panel preference file: through the stream variants over controls and over
// views (group panel views whose panels hold more children than a restore looks ahead), and
// through the file itself, as a panel reads it when it opens. The only errors the stream variants
// may raise are PreferenceFormatException and System::IOException; the file variant raises none.
// Whatever is restored is written again, and what is written reads back to the same values. The
// file variant agrees with the stream variant, and the user's bytes are never lost: they stay
// where they were, or a set-aside copy holds them whole.
//
// Only the file variant touches the disk, once per input, in a folder on a memory file system
// where there is one.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/FuzzFolder.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/Panel.h"
#include "platform/forms/TextBox.h"
#include "platform/groupcontrols/ComboBoxTree.h"
#include "platform/groupcontrols/WorkingUnitsComboBox.h"
#include "platform/host/SimulatedHost.h"
#include "platform/system/Exception.h"
#include "platform/system/XmlReader.h"
#include "platform/system/XmlWriter.h"
#include "ui/persistence/DefaultPropertyContainerSerialization.h"
#include "ui/persistence/PreferenceFormatException.h"
#include "ui/views/AbstractGroupPanelView.h"

namespace {

namespace Forms = System::Windows::Forms;
namespace fs = std::filesystem;
using Corvane::Olvenor::UI::DefaultPropertyContainerSerialization;
using ControlList = DefaultPropertyContainerSerialization::ControlList;
using ViewList = DefaultPropertyContainerSerialization::ViewList;

// A preference folder of its own for the run, and a host session pointing at it.
struct PreferenceFolder {
    FuzzFolder folder{"olv-fuzz-prefs"};
    std::string file = folder.Path() + "/Fuzz.m.pref.xml";

    PreferenceFolder() {
        using Corvane::QrixPlatformNET::SimulatedHost;
        SimulatedHost::Reset();
        SimulatedHost::SetVariable("_QRX_HOMEPREFS", folder.Path() + "/");
        SimulatedHost::SetActiveModel("Fuzz", "m");
    }
};

PreferenceFolder& ThePreferenceFolder() {
    static PreferenceFolder folder;
    return folder;
}

template <typename T>
std::shared_ptr<T> Named(const std::string& name) {
    auto control = std::make_shared<T>();
    control->SetName(name);
    return control;
}

// A combo box "c", a working-units combo "u", a check box "k" and a text box "t" in a panel,
// and a tree combo "r" beside it.
struct FixedPanel {
    std::shared_ptr<Forms::Panel> panel = std::make_shared<Forms::Panel>();
    std::shared_ptr<Corvane::UI::Controls::WinForms::ComboBoxTree> tree = MakeTree("r");

    FixedPanel() {
        auto combo = Named<Forms::ComboBox>("c");
        combo->GetItems().Add("A");
        combo->GetItems().Add("B");
        for (const auto& control : {std::shared_ptr<Forms::Control>(combo),
                                    std::shared_ptr<Forms::Control>(Named<Corvane::Girdwell::UI::WorkingUnitsComboBox>("u")),
                                    std::shared_ptr<Forms::Control>(Named<Forms::CheckBox>("k")),
                                    std::shared_ptr<Forms::Control>(Named<Forms::TextBox>("t"))})
            panel->GetControls().Add(control);
    }
    ControlList Controls() const { return {panel, tree}; }

    static std::shared_ptr<Corvane::UI::Controls::WinForms::ComboBoxTree> MakeTree(const std::string& name) {
        auto tree = Named<Corvane::UI::Controls::WinForms::ComboBoxTree>(name);
        auto cells = tree->GetNodes().Add("Cells");
        cells->GetNodes().Add("IBeam.cel");
        cells->GetNodes().Add("Lib.v2")->GetNodes().Add("Part");
        return tree;
    }
};

class FuzzView : public Corvane::Olvenor::UI::AbstractGroupPanelView {
public:
    explicit FuzzView(std::shared_ptr<Forms::Control> inner) : AbstractGroupPanelView(std::move(inner), "Fuzz") {}
};

// Views as a panel holds them: one whose panel holds seven controls of every kind (a nested
// panel and two of one name among them), one whose inner control is a tree combo, one without
// an inner control, and an empty entry.
struct FixedViews {
    ViewList views;

    FixedViews() {
        auto panel = std::make_shared<Forms::Panel>();
        auto nested = std::make_shared<Forms::Panel>();
        nested->GetControls().Add(Named<Forms::Label>("l"));
        nested->GetControls().Add(Named<Forms::Label>(""));
        const std::vector<std::shared_ptr<Forms::Control>> children = {
            Named<Forms::ComboBox>("c"), Named<Forms::TextBox>("t"), Named<Forms::CheckBox>("k"),
            Named<Corvane::Girdwell::UI::WorkingUnitsComboBox>("u"), nested, FixedPanel::MakeTree("r2"),
            Named<Forms::TextBox>("t")};
        // Laid out once, not once per child: building the views is a large part of each run.
        panel->SuspendLayout();
        for (const auto& child : children) panel->GetControls().Add(child);
        panel->ResumeLayout(false);
        views = {std::make_shared<FuzzView>(panel), std::make_shared<FuzzView>(FixedPanel::MakeTree("r")),
                 std::make_shared<FuzzView>(nullptr), nullptr};
    }
};

template <typename List>
bool ReadStream(DefaultPropertyContainerSerialization& serializer, const std::string& bytes, const List& list) {
    std::istringstream in(bytes);
    System::Xml::XmlReader reader(in);
    try {
        return serializer.Deserialize(reader, list);
    } catch (const Corvane::Olvenor::UI::PreferenceFormatException&) {
        return false;
    } catch (const System::IOException&) {
        return false;
    }
}

template <typename List>
std::string WriteStream(DefaultPropertyContainerSerialization& serializer, const List& list) {
    System::Xml::XmlWriter writer(System::Xml::XmlWriterSettings{
        .Indent = true, .IndentChars = "    ", .NewLineChars = "\n", .OmitXmlDeclaration = true});
    serializer.Serialize(writer, list);
    writer.Close();
    return writer.GetString();
}

// Restores `list` from the bytes, writes it, and checks that what was written reads back into
// fresh controls that write the same again. The first writing, or "" when the bytes were refused.
template <typename Fixture, typename Get>
std::string RoundTrip(DefaultPropertyContainerSerialization& serializer, const std::string& bytes, Get get) {
    Fixture first;
    const bool read = ReadStream(serializer, bytes, get(first));
    const std::string written = WriteStream(serializer, get(first));
    Fixture again;
    if (!ReadStream(serializer, written, get(again))) ::abort();
    if (WriteStream(serializer, get(again)) != written) ::abort();
    return read ? written : std::string();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PreferenceFolder& folder = ThePreferenceFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    DefaultPropertyContainerSerialization serializer;

    const std::string fromStream =
        RoundTrip<FixedPanel>(serializer, bytes, [](const FixedPanel& p) { return p.Controls(); });
    RoundTrip<FixedViews>(serializer, bytes, [](const FixedViews& v) { return v.views; });

    // The file, as a panel reads it: restored as the stream was, or set aside whole.
    {
        std::ofstream out(folder.file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    FixedPanel fromFile;
    const bool restored = serializer.Deserialize(fromFile.Controls(), "Fuzz");
    const std::string corrupt = folder.file + ".corrupt";
    if (restored) {
        if (fromStream.empty() || WriteStream(serializer, fromFile.Controls()) != fromStream) ::abort();
        if (ReadFile(folder.file) != bytes) ::abort();
    } else {
        if (!fromStream.empty() || fs::exists(folder.file) || ReadFile(corrupt) != bytes) ::abort();
        fs::remove(corrupt);
    }
    return 0;
}
