// beam_demo: the sample beam add-in, run as one session on the simulated host.
//
//   beam_demo <output-folder> <cell-library-folder>
//   beam_demo --live <output-folder> <cell-library-folder> [--scale N]   (see BeamLive.h)
//
// The output folder is the user's preference folder ("_QRX_HOMEPREFS"); the pictures go there
// too. The cell-library folder is searched for the preview's cell library ("ZV_CELL"). Run it
// twice with the same output folder: the second run starts from the values the first one left.
//
// The story: the element-set tool starts and opens its panel; the user changes the settings
// in the panel's controls and one value in its property pane; reset ends the tool, which stores
// the controls and the instance's values; a new tool then starts with exactly those values.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "examples/beam/BeamDemoHost.h"
#include "examples/beam/BeamLive.h"
#include "examples/beam/BeamSchema.h"
#include "examples/beam/BeamSetTool.h"
#include "platform/forms/Application.h"
#include "platform/forms/ThreadExceptionEventArgs.h"
#include "platform/host/AddIn.h"
#include "platform/host/Element.h"
#include "platform/host/MessageCenter.h"
#include "platform/host/SimulatedHost.h"
#include "platform/host/native/CvFileName.h"
#include "platform/host/native/ZvModel.h"
#include "platform/host/native/ZvWindow.h"
#include "platform/system/Debug.h"
#include "platform/system/Exception.h"
#include "platform/testkit/ScriptedInput.h"
#include "platform/zel/ZelPropertyPane.h"
#include "platform/zel/ZelValueKind.h"
#include "ui/contracts/VornZelInstance.h"
#include "ui/preview/CellLibraryPreviewControl.h"
#include "ui/preview/ElementPreviewControl.h"

namespace {

namespace fs = std::filesystem;
namespace Zel = Corvane::ZelObjects;
using namespace BeamSample;
using Corvane::Olvenor::Interfaces::VornZelInstance;
using Corvane::Olvenor::UI::CellLibraryPreviewControl;
using Corvane::Olvenor::UI::ElementPreviewControl;
using Corvane::QrixPlatformNET::AddIn;
using Corvane::QrixPlatformNET::MessageCenter;
using Corvane::QrixPlatformNET::SimulatedHost;

// Lines the debug channel wrote: what the run was told went wrong on the way.
std::atomic<int> g_debugLines{0};

constexpr int kExitUsage = 2;

// Ends the run with a message and exit status 1.
struct DemoFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The message is built before the condition is tested, so its expression has to be valid when the
// condition holds too.
void Require(bool condition, const std::string& message) {
    if (!condition) throw DemoFailure{message};
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A file that cannot be opened gives an empty string, not an error; callers that need the file
// test for it first. A UTF-8 byte order mark is dropped, so that the text starts with its first
// real character.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    return bytes;
}

// Prints a file's text indented; an XML file written on one line is shown an element a line.
void PrintFile(const std::string& path) {
    const std::string text = ReadFile(path);
    // A single line break at the very end still counts as one line.
    const bool oneLine = text.find('\n') == std::string::npos || text.find('\n') == text.size() - 1;
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        shown += text[i];
        // Breaks only where one tag directly follows another, so an element's text stays on the
        // line of its tag.
        if (oneLine && text[i] == '>' && i + 1 < text.size() && text[i + 1] == '<') shown += '\n';
    }
    std::istringstream lines(shown);
    for (std::string line; std::getline(lines, line);) {
        // Lines that open with "<Value" are set two blanks deeper than the rest, which shows them
        // as children.
        const bool inner = line.rfind("<Value", 0) == 0;
        std::cout << "        " << (inner ? "  " : "") << line << "\n";
    }
}

// --- the beam's values ----------------------------------------------------------------------

// The values the user can change, as text: the instance's and the panel's own.
struct Settings {
    std::map<std::string, std::string> values;  // instance values by access string
    std::string workingUnit;
    std::string lengthText;
    // Compares member by member and as text, so step 4 also demands the same length text and
    // working unit, not just an equal length.
    friend bool operator==(const Settings&, const Settings&) = default;
};

std::string ValueText(const Zel::IZelInstance& beam, const char* accessString) {
    auto value = beam.FindPropertyValue(accessString);
    // Keeps a missing value printable, and apart from an empty one.
    return value ? Zel::FormatZelValue(value->GetNativeValue()) : std::string("(none)");
}

Settings SettingsOf(const BeamPanel& panel) {
    Settings settings;
    auto beam = panel.GetZelInstance();
    for (const char* accessString : {Access::kLength, Access::kWidth, Access::kMaterial, Access::kMirror})
        settings.values[accessString] = ValueText(*beam, accessString);
    settings.workingUnit = panel.GetSettingsView()->GetWorkingUnit().GetLabel();
    settings.lengthText = panel.GetSettingsView()->GetLengthBox()->GetText();
    return settings;
}

void PrintInstance(const Zel::IZelInstance& beam) {
    const struct {
        const char* accessString;
        const char* note;
    } rows[] = {{Access::kGuid, "this beam's own; never stored"},
                {Access::kLength, "metres"},
                {Access::kWidth, "metres"},
                {Access::kMaterial, ""},
                {Access::kMirror, ""},
                {Access::kSection, "a point: not primitive, so the tool never restores it"}};
    for (const auto& row : rows) {
        std::cout << "      " << std::left << std::setw(12) << row.accessString;
        if (*row.note)
            std::cout << std::setw(38) << ValueText(beam, row.accessString) << "(" << row.note << ")\n";
        else
            std::cout << ValueText(beam, row.accessString) << "\n";
    }
}

void PrintControls(const BeamPanel& panel) {
    // Reads the controls and not the instance, so the output shows whether the two agree.
    const auto& view = *panel.GetSettingsView();
    std::cout << "    controls: cmbMaterial " << Quoted(view.GetMaterialBox()->GetText()) << ", cmbUnits "
              << Quoted(view.GetUnitsBox()->GetText()) << ", txtLength "
              << Quoted(view.GetLengthBox()->GetText()) << ", chkMirror "
              << (view.GetMirrorBox()->GetChecked() ? "checked" : "not checked") << "\n";
}

std::string ApplyState(const BeamPanel& panel) {
    return panel.GetToolbarView()->applyBtn->GetEnabled() ? "enabled" : "disabled";
}

// --- the session ------------------------------------------------------------------------------

struct Paths {
    std::string prefs;  // the output folder, with a trailing "/"
    std::string cells;  // the cell-library folder, with a trailing "/"
    // The "m" is the label of the master unit, which Run sets with SetActiveModel; the two have to
    // change together.
    std::string panelFile() const { return prefs + "Beam.m.pref.xml"; }
    // "Demo" is the value Run gives to "_QRX_WORKSETNAME"; with another name the tool would write
    // a file this path does not find.
    std::string instanceFile() const { return prefs + "Demo.Beam.Placement.Zelvals.xml"; }
    std::string picture(const std::string& name) const { return prefs + name; }
};

std::string WithSlash(std::string folder) {
    // back() needs a text that is not empty, which main makes sure of before it calls this.
    if (folder.back() != '/') folder += '/';
    return folder;
}

std::shared_ptr<BeamSetTool> StartTool(const Zel::ZelSchema& schema, const std::shared_ptr<AddIn>& addIn) {
    auto tool = std::make_shared<BeamSetTool>();
    // Every use of the tool works on a new beam; the tool brings back the values last used.
    tool->Start(std::make_shared<VornZelInstance>(NewBeam(schema)), addIn);
    // The rest of the session dereferences the panel, so a missing one ends the run here.
    Require(tool->GetPanel() != nullptr, "the tool did not open its panel");
    return tool;
}

void SavePicture(BeamPanel& panel, const std::string& path) {
    panel.SavePng(path);
    std::cout << "    picture: " << path << "\n";
}

// The user's edits, each moving on from what the panel shows, so that every run changes
// something: the next material, the other working unit, half a metre more length typed in that
// unit, the mirror flipped, and 5 cm more width through the property pane. They are made as a
// person makes them, with the mouse and the keyboard (the scripted input kit), not by setting
// the controls' properties; the open material list is pictured on the way.
void EditAsAUser(BeamPanel& panel, const std::string& openListPicture) {
    auto& view = *panel.GetSettingsView();
    auto beam = panel.GetZelInstance();
    Corvane::Testing::ScriptedInput user(panel);
    using System::Windows::Forms::Keys;

    const auto& materials = BeamMaterials();
    const std::string material = view.GetMaterialBox()->GetText();
    auto at = std::find(materials.begin(), materials.end(), material);
    const int next =
        at == materials.end() ? 0 : static_cast<int>((at - materials.begin() + 1) % materials.size());
    const auto arrow = view.GetMaterialBox()->GetButtonRectangle();
    user.Click(*view.GetMaterialBox(), {arrow.X + arrow.Width / 2, arrow.Y + arrow.Height / 2});
    Require(view.GetMaterialBox()->GetDroppedDown(), "a click on the material arrow did not open its list");
    panel.SavePng(openListPicture);
    user.ChooseItem(*view.GetMaterialBox(), materials[next]);
    std::cout << "    cmbMaterial  opened with a click on its arrow; " << Quoted(materials[next])
              << " clicked in the list (picture: " << openListPicture << ")\n";

    const std::string unit = view.GetWorkingUnit().GetLabel() == "m" ? "cm" : "m";
    user.ChooseItem(*view.GetUnitsBox(), unit);
    std::cout << "    cmbUnits     " << Quoted(unit) << " clicked in its list (the length is now shown in " << unit
              << ")\n";

    const double metres = std::get<double>(beam->GetPropertyValue(Access::kLength)->GetNativeValue()) + 0.5;
    char typed[32];
    const auto scale = Corvane::Olvenor::UI::LengthUnit::Fixed(unit).GetScale();
    std::snprintf(typed, sizeof typed, "%.10g", metres * scale.count / scale.metres);
    user.Click(*view.GetLengthBox());
    user.Press(Keys::Control | Keys::A);
    user.Type(typed);
    std::cout << "    txtLength    clicked, Control+A, " << Quoted(typed) << " typed\n";

    user.Click(*view.GetMirrorBox());
    std::cout << "    chkMirror    clicked: " << (view.GetMirrorBox()->GetChecked() ? "checked" : "unchecked") << "\n";

    const double width = std::get<double>(beam->GetPropertyValue(Access::kWidth)->GetNativeValue());
    const std::string widthText = Zel::FormatZelValue(std::round((width + 0.05) * 1000) / 1000);
    auto pane = panel.GetPropertyPane();
    const auto& rows = pane->GetRows();
    const auto row = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.Name == Access::kWidth; });
    Require(row != rows.end(), "the property pane shows no Width");
    const auto cell = pane->GetValueCellRectangle(static_cast<size_t>(row - rows.begin()));
    user.Click(*pane, {cell.X + 10, cell.Y + cell.Height / 2});
    user.Type(widthText + "\n");
    Require(pane->GetEditError().empty(), "the property pane refused the width: " + pane->GetEditError());
    std::cout << "    Width        its cell clicked in the property pane, " << Quoted(widthText)
              << " typed, Enter\n";
}

// Presses the panel's apply button with the mouse.
void ClickApply(BeamPanel& panel) {
    Corvane::Testing::ScriptedInput user(panel);
    user.Click(*panel.GetToolbarView()->applyBtn);
}

// The panel's preview, as drawn in the panel (the host's default flags: wireframe), and the
// same cell through the cell-library preview control in smooth mode.
void SavePreviews(BeamPanel& panel, const Paths& paths) {
    auto control =
        std::dynamic_pointer_cast<ElementPreviewControl>(panel.GetPreviewView()->GetInnerControl());
    Require(control != nullptr, "the preview view has no preview control");
    const auto& drawn = control->GetDisplayCalls();
    Require(!drawn.empty() && drawn.back().status == 0, "the preview did not draw the cell " +
                                                            Quoted(BeamPanel::kPreviewCell) + " of " +
                                                            Quoted(BeamPanel::kPreviewLibrary));
    const std::string wireframe = paths.picture("preview.png");
    Require(zevWindow_savePng(control->GetNativeDialog(), wireframe.c_str()) == 0,
            "cannot write " + wireframe + ": " + zevWindow_lastError());
    std::cout << "    " << std::left << std::setw(static_cast<int>(paths.prefs.size()) + 20) << wireframe
              << "wireframe, as the panel shows it\n";

    // The library is attached already: the panel's preview found it along "ZV_CELL".
    CvFileName name;
    const std::u16string library = zevUtf8ToUtf16(BeamPanel::kPreviewLibrary);
    ZVFileP file = nullptr;
    Require(zevFile_find(&name, library.c_str(), u"ZV_CELL", nullptr, 0) == 0 &&
                zevCell_attachLibraryEx(&name, &name, nullptr, 1, 1) == 0 &&
                zevCell_getLibraryObject(&file, name.GetName(), false) == 0,
            "cannot open the cell library " + Quoted(BeamPanel::kPreviewLibrary));
    ZVElementDescr* cell = nullptr;
    const std::u16string cellName = zevUtf8ToUtf16(BeamPanel::kPreviewCell);
    Require(zevCell_getElmDscr(&cell, nullptr, nullptr, nullptr, false, nullptr, nullptr, 0, 0, true,
                               cellName.c_str(), file) == 0,
            "no cell " + Quoted(BeamPanel::kPreviewCell) + " in the cell library");

    auto smooth = std::make_shared<CellLibraryPreviewControl>();
    smooth->SetSize({320, 240});
    smooth->SetRenderMode(CellLibraryPreviewControl::ViewRenderModeEnum::SMOOTH);
    smooth->SetViewRotation(CellLibraryPreviewControl::ViewRotationEnum::ISO);
    smooth->SetElement(std::make_shared<Corvane::VornPlatformNET::Element>(cell));  // the control owns it now
    const std::string shaded = paths.picture("preview-smooth.png");
    const bool written = zevWindow_savePng(smooth->GetNativeDialog(), shaded.c_str()) == 0;
    smooth->Dispose();
    Require(written, "cannot write " + shaded + ": " + zevWindow_lastError());
    std::cout << "    " << std::left << std::setw(static_cast<int>(paths.prefs.size()) + 20) << shaded
              << "smooth shading\n";
}

void PrintLayout(BeamPanel& panel) {
    const auto row = [](const std::string& what, const System::Drawing::Rectangle& r) {
        std::cout << "      " << std::left << std::setw(20) << what << " x " << r.X << ", y " << r.Y << ", "
                  << r.Width << " x " << r.Height << "\n";
    };
    std::cout << "    layout, in window pixels:\n";
    row("toolbar band",
        BeamPanel::BoundsInWindow(*panel.GetToolbarView()->saveInstanceBtn->GetOwner()->GetParent()));
    row(panel.GetSettingsView()->GetTitle(),
        BeamPanel::BoundsInWindow(*panel.GetSettingsView()->GetControl()));
    row(panel.GetPropertyView()->GetTitle(),
        BeamPanel::BoundsInWindow(*panel.GetPropertyView()->GetControl()));
    row(panel.GetPreviewView()->GetTitle(), BeamPanel::BoundsInWindow(*panel.GetPreviewView()->GetControl()));
}

int Run(const Paths& paths) {
    // --- the host ---
    SimulatedHost::Reset();
    SimulatedHost::SetVariable("_QRX_HOMEPREFS", paths.prefs);
    SimulatedHost::SetVariable("_QRX_WORKSETNAME", "Demo");
    SimulatedHost::SetVariable("ZV_CELL", paths.cells);
    SimulatedHost::SetActiveModel("Demo model", "m");
    auto addIn = std::make_shared<AddIn>("BeamSample");
    SimulatedHost::RegisterAddIn(addIn);
    // A preview that fails says so here instead of only in its title.
    std::vector<std::string> reported;
    System::Windows::Forms::Application::AddThreadException(
        System::Delegate<const System::Windows::Forms::ThreadExceptionEventArgs&>::FromCallable(
            [&reported](System::Object*, const System::Windows::Forms::ThreadExceptionEventArgs& e) {
                reported.push_back(e.GetMessage());
            }));

    std::cout << "Beam sample add-in on the simulated host\n"
              << "  _QRX_HOMEPREFS    " << paths.prefs << "\n"
              << "  _QRX_WORKSETNAME  Demo\n"
              << "  ZV_CELL           " << paths.cells << "\n"
              << "  active model      \"Demo model\", master unit m\n"
              << "  add-in            BeamSample\n\n";

    const bool hadPanelFile = fs::exists(paths.panelFile());
    const bool hadInstanceFile = fs::exists(paths.instanceFile());
    const bool previousRun = hadPanelFile && hadInstanceFile;
    std::cout << "Preference files\n"
              << "  panel (controls)  " << paths.panelFile() << (hadPanelFile ? "" : "  (none yet)") << "\n"
              << "  instance (values) " << paths.instanceFile() << (hadInstanceFile ? "" : "  (none yet)")
              << "\n\n";

    auto schema = CreateBeamSchema();

    // --- 1 ---
    std::cout << "1. The element-set tool starts and opens its panel\n";
    const int debugBefore = g_debugLines.load();
    auto tool = StartTool(*schema, addIn);
    auto panel = tool->GetPanel();
    Require(reported.empty(), "the panel reported an error: " + (reported.empty() ? "" : reported.front()));
    // A file that could not be read was set aside: it is gone from its place, and what it held
    // did not come back. What was refused on the way is on the terminal already.
    const bool panelRead = hadPanelFile && fs::exists(paths.panelFile());
    const bool instanceRead = hadInstanceFile && fs::exists(paths.instanceFile());
    const bool told = g_debugLines.load() != debugBefore;
    if (previousRun && panelRead && instanceRead && !told)
        std::cout << "    values restored from the previous run:\n";
    else if (panelRead || instanceRead)
        std::cout << "    values partly restored (" << (!(panelRead && instanceRead)
                                                            ? std::string("only the ") + (panelRead ? "panel" : "instance") +
                                                                  " file was read"
                                                            : std::string("see the lines above"))
                  << "):\n";
    else if (hadPanelFile || hadInstanceFile)
        std::cout << "    nothing restored, the stored files could not be read (see the lines above); the "
                     "class's defaults:\n";
    else
        std::cout << "    first run: the class's defaults (nothing stored yet):\n";
    PrintInstance(*panel->GetZelInstance());
    PrintControls(*panel);
    std::cout << "    apply button " << ApplyState(*panel) << " (nothing to apply yet)\n";
    PrintLayout(*panel);
    SavePicture(*panel, paths.picture("panel-start.png"));

    // --- 2 ---
    std::cout << "\n2. The user edits the settings with the mouse and the keyboard\n";
    EditAsAUser(*panel, paths.picture("panel-list-open.png"));
    const Settings edited = SettingsOf(*panel);
    PrintControls(*panel);
    std::cout << "    apply button " << ApplyState(*panel) << " (the instance changed)\n";
    Require(panel->GetToolbarView()->applyBtn->GetEnabled(), "the edits did not enable the apply button");
    SavePicture(*panel, paths.picture("panel-edited.png"));
    ClickApply(*panel);
    std::cout << "    apply clicked: the status prompt reads "
              << Quoted(MessageCenter::GetInstance().GetStatusPrompt()) << "; apply button "
              << ApplyState(*panel) << "\n";
    const std::string firstGuid = ValueText(*panel->GetZelInstance(), Access::kGuid);
    panel.reset();

    // --- 3 ---
    std::cout << "\n3. Reset: the tool ends, storing the controls and the values\n";
    SimulatedHost::PressReset();
    Require(tool->GetPanel() == nullptr, "reset did not close the panel");
    for (const auto& file : {paths.panelFile(), paths.instanceFile()}) {
        Require(fs::exists(file), "reset did not write " + file);
        std::cout << "    written: " << file << "\n";
        PrintFile(file);
    }
    Require(ReadFile(paths.instanceFile()).find(firstGuid) == std::string::npos,
            "the instance file holds the beam's GUID");
    tool.reset();

    // --- 4 ---
    std::cout << "\n4. A new element-set tool starts on a new beam\n";
    tool = StartTool(*schema, addIn);
    panel = tool->GetPanel();
    PrintInstance(*panel->GetZelInstance());
    PrintControls(*panel);
    const Settings restored = SettingsOf(*panel);
    Require(restored == edited, "the new tool did not come back with the edited values");
    Require(ValueText(*panel->GetZelInstance(), Access::kGuid) != firstGuid,
            "the new beam took over the old GUID");
    std::cout << "    every edited value is back; the GUID is the new beam's own\n";

    // --- 5 ---
    std::cout << "\n5. Preview pictures of " << Quoted(BeamPanel::kPreviewCell) << " from "
              << Quoted(BeamPanel::kPreviewLibrary) << "\n";
    SavePreviews(*panel, paths);
    panel.reset();

    // --- 6 ---
    std::cout << "\n6. Reset again: the values stay stored for the next run\n";
    SimulatedHost::PressReset();
    tool.reset();
    SimulatedHost::Reset();

    std::cout << "\nFiles\n";
    for (const char* picture :
         {"panel-start.png", "panel-list-open.png", "panel-edited.png", "preview.png", "preview-smooth.png"})
        std::cout << "  " << paths.picture(picture) << "\n";
    std::cout << "  " << paths.panelFile() << "\n  " << paths.instanceFile() << "\n";
    std::cout << "Run again with the same output folder to start from these values.\n";
    return 0;
}

void PrintUsage(std::ostream& out) {
    out << "usage: beam_demo <output-folder> <cell-library-folder>\n"
           "       beam_demo --live <output-folder> <cell-library-folder> [--scale N]\n"
           "  output-folder        the preference folder; pictures are written there too\n"
           "                       (created when missing)\n"
           "  cell-library-folder  the folder holding "
        << BeamPanel::kPreviewLibrary << " (examples/data)\n";
}

}  // namespace

int main(int argc, char** argv) {
    // Every file set aside, value refused and entry skipped is one line on the terminal.
    System::Diagnostics::Debug::SetSink([](const std::string& line) {
        if (System::Diagnostics::Debug::IsTrace(line)) return;
        ++g_debugLines;
        std::cerr << "beam_demo: " << line << "\n";
    });
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--live") return BeamSample::LiveMain({args.begin() + 1, args.end()});
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        PrintUsage(std::cout);
        return 0;
    }
    if (args.size() != 2 || args[0].empty() || args[1].empty()) {
        std::cerr << "beam_demo: expected two arguments\n";
        PrintUsage(std::cerr);
        return kExitUsage;
    }
    return BeamSample::RunReportingFailures([&] {
        Paths paths{WithSlash(args[0]), WithSlash(args[1])};
        std::error_code ec;
        fs::create_directories(paths.prefs, ec);
        Require(fs::is_directory(paths.prefs, ec), "cannot create the output folder " + Quoted(args[0]));
        Require(fs::is_regular_file(paths.cells + BeamPanel::kPreviewLibrary, ec),
                "no " + std::string(BeamPanel::kPreviewLibrary) + " in " + Quoted(args[1]) +
                    " (give the folder of the sample cell library, examples/data)");
        return Run(paths);
    });
}
