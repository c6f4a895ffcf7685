#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/ToolStripItem.h"
#include "platform/system/Object.h"

namespace Corvane::Testing {

/// Writes down, in order, the events a test listens to, one line each: "<name> <Event>", with
/// the button for mouse events ("chk MouseDown Left"), the key for key events ("txt KeyDown
/// Shift+A"), the character for KeyPress ("txt KeyPress 'a'", "txt KeyPress U+000D") and the turn
/// for the wheel ("cmb MouseWheel -120"). Its handlers end with the log.
class EventLog : public virtual System::Object {
public:
    /// Listens to the named events of a control: Click, DoubleClick, MouseClick,
    /// MouseDoubleClick, MouseDown, MouseUp, MouseMove, MouseWheel, MouseEnter, MouseLeave,
    /// KeyDown, KeyUp, KeyPress, GotFocus, LostFocus, TextChanged, and, on the controls that have
    /// them, CheckedChanged, SelectedIndexChanged and SplitterMoved. Another name, or an event
    /// the control does not have, throws System::ArgumentException.
    void Watch(System::Windows::Forms::Control& control, const std::string& name,
               std::initializer_list<std::string_view> events);
    /// Listens to a tool strip item's Click.
    void Watch(System::Windows::Forms::ToolStripItem& item, const std::string& name);
    /// A handler that writes `line` each time it is called, for any other event.
    System::Delegate<const System::EventArgs&> Entry(std::string line);

    /// The lines written so far, in order.
    const std::vector<std::string>& GetLines() const { return m_lines; }
    /// Forgets the lines written so far.
    void Clear() { m_lines.clear(); }
    /// Writes a line of the test's own between the events'.
    void Write(std::string line) { m_lines.push_back(std::move(line)); }

private:
    std::vector<std::string> m_lines;
};

}  // namespace Corvane::Testing
