// note_addin_session: the note add-in used twice on the simulated host.
//
//   note_addin_session <preference-folder>
//
// The first use types a note into the panel and ends the tool with reset, which stores the panel's
// controls in the preference folder; the second use must open its panel with the note restored.
// Prints what happened and exits with 0 when every step did what it should, 1 otherwise.
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <variant>

#include "NoteTool.h"
#include "platform/host/AddIn.h"
#include "platform/host/SimulatedHost.h"
#include "ui/contracts/VornZelInstance.h"
#include "ui/resources/ResourceSet.h"

namespace {

using Corvane::QrixPlatformNET::SimulatedHost;

struct Failure {
    std::string what;
};

void Require(bool condition, const std::string& what) {
    if (!condition) throw Failure{what};
}

std::shared_ptr<NoteAddIn::NoteTool> StartTool(const Corvane::ZelObjects::ZelSchema& schema,
                                               const std::shared_ptr<Corvane::QrixPlatformNET::AddIn>& addIn) {
    auto tool = std::make_shared<NoteAddIn::NoteTool>();
    tool->Start(std::make_shared<Corvane::Olvenor::Interfaces::VornZelInstance>(NoteAddIn::NewNote(schema)), addIn);
    Require(tool->GetPanel() != nullptr, "the tool did not open its panel");
    return tool;
}

void Run(const std::string& prefs) {
    SimulatedHost::Reset();
    SimulatedHost::SetVariable("_QRX_HOMEPREFS", prefs);
    SimulatedHost::SetActiveModel("Note model", "m");
    auto addIn = std::make_shared<Corvane::QrixPlatformNET::AddIn>("NoteAddIn");
    SimulatedHost::RegisterAddIn(addIn);
    auto schema = NoteAddIn::CreateNoteSchema();

    const std::string note = "kept between uses";
    auto tool = StartTool(*schema, addIn);
    tool->GetPanel()->GetNoteView()->GetNoteBox()->SetText(note);
    SimulatedHost::PressReset();
    Require(tool->GetPanel() == nullptr, "reset did not close the panel");
    const std::string file = prefs + "Note.m.pref.xml";
    Require(std::filesystem::exists(file), "reset did not store the panel in " + file);
    std::cout << "first use: typed \"" << note << "\", stored in " << file << "\n";

    tool = StartTool(*schema, addIn);
    const std::string restored = tool->GetPanel()->GetNoteView()->GetNoteBox()->GetText();
    Require(restored == note, "the second use restored \"" + restored + "\"");
    const auto noteValue = tool->GetPanel()->GetZelInstance()->GetPropertyValue("Text")->GetNativeValue();
    Require(std::get<std::string>(noteValue) == note, "the restored text did not reach the note");
    std::cout << "second use: the panel shows \"" << restored << "\" again, and the note holds it\n";
    SimulatedHost::PressReset();
    tool.reset();
    SimulatedHost::Reset();

    // The toolbar pictures are compiled into the library; they must have come with it.
    const auto* images = Corvane::Olvenor::UI::ResourceSet::Find("Corvane.Olvenor.UI.PlacementToolbar.resources");
    Require(images != nullptr, "the library holds no toolbar images");
    for (const char* name : {"saveInstanceBtn.Image", "loadInstanceBtn.Image", "apply.Image"}) {
        auto image = images->GetImage(name);
        Require(image && image->GetWidth() > 0 && image->GetHeight() > 0, std::string("no picture ") + name);
    }
    std::cout << "toolbar images: found in the library\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0') {
        std::cerr << "usage: note_addin_session <preference-folder>\n";
        return 2;
    }
    std::string prefs = argv[1];
    if (prefs.back() != '/') prefs += '/';
    try {
        std::filesystem::create_directories(prefs);
        Run(prefs);
    } catch (const Failure& failure) {
        std::cerr << "note_addin_session: " << failure.what << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "note_addin_session: " << error.what() << "\n";
        return 1;
    }
    std::cout << "note add-in: every step passed\n";
    return 0;
}
