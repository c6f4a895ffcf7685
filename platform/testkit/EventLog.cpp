/*
 * Turns events raised by controls and tool strip items into lines of text. Both Watch overloads
 * attach handlers whose fixed part, the given name and the event, is put together at attach time;
 * details such as the button, key or character are added when the event is raised. The handlers
 * all end in Write, which appends to one list, so the lines stand in the order the handlers ran.
 * They capture the log by plain pointer, so it must still exist when they run.
 */
#include "platform/testkit/EventLog.h"

#include <cstdio>

#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/SplitContainer.h"
#include "platform/system/Exception.h"

namespace Corvane::Testing {

namespace Forms = System::Windows::Forms;

namespace {

// Printable ASCII comes back quoted; the rest as a code point of at least four hex digits, so a
// carriage return gives U+000D.
std::string Character(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return "'" + std::string(1, static_cast<char>(c)) + "'";
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

}  // namespace

// The line is captured by value, so the handler writes the same text at each call and ignores
// sender and arguments.
System::Delegate<const System::EventArgs&> EventLog::Entry(std::string line) {
    return System::Delegate<const System::EventArgs&>::FromCallable(
        [this, line](System::Object*, const System::EventArgs&) { Write(line); }, this);
}

void EventLog::Watch(Forms::ToolStripItem& item, const std::string& name) { item.AddClick(Entry(name + " Click")); }

// Handlers are attached name by name, so when a later name throws, those before it stay attached.
void EventLog::Watch(Forms::Control& control, const std::string& name, std::initializer_list<std::string_view> events) {
    const auto mouse = [this, name](const char* event) {
        return Forms::MouseEventHandler::FromCallable(
            [this, line = name + " " + event](System::Object*, const Forms::MouseEventArgs& e) {
                // The choice goes by the arguments, not the event's name: a nonzero delta is
                // written in place of the button.
                if (e.GetDelta() != 0)
                    Write(line + " " + std::to_string(e.GetDelta()));
                else
                    Write(line + " " + Forms::ToString(e.GetButton()));
            },
            this);
    };
    const auto key = [this, name](const char* event) {
        return Forms::KeyEventHandler::FromCallable(
            [this, line = name + " " + event](System::Object*, Forms::KeyEventArgs& e) {
                // The key data carries the modifiers along with the key, which is why a single
                // value is enough here.
                Write(line + " " + Forms::ToString(e.GetKeyData()));
            },
            this);
    };
    for (std::string_view event : events) {
        const std::string line = name + " " + std::string(event);
        // Names must match exactly, case included. The names for mouse and key are spelled out
        // again because those helpers take a C string, which a string_view need not be. The casts
        // come last, and a failed one falls through to the throw.
        if (event == "Click") control.AddClick(Entry(line));
        else if (event == "DoubleClick") control.AddDoubleClick(Entry(line));
        else if (event == "MouseClick") control.AddMouseClick(mouse("MouseClick"));
        else if (event == "MouseDoubleClick") control.AddMouseDoubleClick(mouse("MouseDoubleClick"));
        else if (event == "MouseDown") control.AddMouseDown(mouse("MouseDown"));
        else if (event == "MouseUp") control.AddMouseUp(mouse("MouseUp"));
        else if (event == "MouseMove") control.AddMouseMove(mouse("MouseMove"));
        else if (event == "MouseWheel") control.AddMouseWheel(mouse("MouseWheel"));
        else if (event == "MouseEnter") control.AddMouseEnter(Entry(line));
        else if (event == "MouseLeave") control.AddMouseLeave(Entry(line));
        else if (event == "KeyDown") control.AddKeyDown(key("KeyDown"));
        else if (event == "KeyUp") control.AddKeyUp(key("KeyUp"));
        else if (event == "KeyPress")
            control.AddKeyPress(Forms::KeyPressEventHandler::FromCallable(
                [this, line](System::Object*, Forms::KeyPressEventArgs& e) { Write(line + " " + Character(e.GetKeyChar())); },
                this));
        else if (event == "GotFocus") control.AddGotFocus(Entry(line));
        else if (event == "LostFocus") control.AddLostFocus(Entry(line));
        else if (event == "TextChanged") control.AddTextChanged(Entry(line));
        else if (auto* check = dynamic_cast<Forms::CheckBox*>(&control); check && event == "CheckedChanged")
            check->AddCheckedChanged(Entry(line));
        else if (auto* combo = dynamic_cast<Forms::ComboBox*>(&control); combo && event == "SelectedIndexChanged")
            combo->AddSelectedIndexChanged(Entry(line));
        else if (auto* split = dynamic_cast<Forms::SplitContainer*>(&control); split && event == "SplitterMoved")
            split->AddSplitterMoved(Entry(line));
        else
            throw System::ArgumentException("EventLog cannot listen to " + std::string(event) + " of " +
                                                control.GetTypeFullName() + ".",
                                            "events");
    }
}

}  // namespace Corvane::Testing
