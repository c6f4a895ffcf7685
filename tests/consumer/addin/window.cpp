// note_addin_window: the note panel in a desktop window, as an author looks at the panel being
// written. Without a display it says so in one line and exits with 1; with one it shows the panel
// until the window is closed.
#include <iostream>
#include <memory>

#include "NoteTool.h"
#include "platform/desktop/DesktopSession.h"
#include "platform/desktop/DisplayUnavailableException.h"
#include "platform/host/AddIn.h"
#include "platform/host/SimulatedHost.h"
#include "ui/contracts/VornZelInstance.h"

int main() {
    using Corvane::QrixPlatformNET::SimulatedHost;
    namespace Desktop = System::Windows::Forms::Desktop;
    std::unique_ptr<Desktop::DesktopSession> desktop;
    try {
        desktop = std::make_unique<Desktop::DesktopSession>();
    } catch (const Desktop::DisplayUnavailableException& none) {
        std::cout << "note_addin_window: no window: " << none.Message() << "\n";
        return 1;
    }
    SimulatedHost::Reset();
    SimulatedHost::SetActiveModel("Note model", "m");
    auto addIn = std::make_shared<Corvane::QrixPlatformNET::AddIn>("NoteAddIn");
    SimulatedHost::RegisterAddIn(addIn);
    auto schema = NoteAddIn::CreateNoteSchema();
    auto tool = std::make_shared<NoteAddIn::NoteTool>();
    tool->Start(std::make_shared<Corvane::Olvenor::Interfaces::VornZelInstance>(NoteAddIn::NewNote(*schema)), addIn);
    desktop->Show(tool->GetPanel());
    desktop->Run();
    return 0;
}
