#pragma once

#include <functional>
#include <string>
#include <vector>

namespace System::Diagnostics {

/// The debug output channel: what an attached debugger would show. Silent unless a sink is set,
/// or, with no sink, the environment asks for it: OLV_DEBUG=1 writes each line to standard error.
class Debug {
public:
    /// Where the lines go: a function that takes each line.
    using Sink = std::function<void(const std::string&)>;

    /// Writes one line to the sink, or with no sink to standard error when OLV_DEBUG=1; otherwise
    /// it is dropped. A sink that throws passes the error to the caller.
    static void WriteLine(const std::string& line);
    /// Installs a sink and returns the one it replaces (empty: silent).
    static Sink SetSink(Sink sink);
    /// A trace of the controls' notifications ("> OnResize -- ", "Inside ScaleAndDraw ()"), as
    /// opposed to a line that tells of something skipped, refused or set aside: a program's
    /// listener on the terminal shows the latter only.
    static bool IsTrace(const std::string& line);
};

/// Collects every line written while it lives; restores the previous sink afterwards.
class DebugCapture {
public:
    DebugCapture();
    ~DebugCapture();
    DebugCapture(const DebugCapture&) = delete;
    DebugCapture& operator=(const DebugCapture&) = delete;

    /// The lines collected so far, oldest first; Clear forgets them.
    ///@{
    const std::vector<std::string>& Lines() const noexcept { return m_lines; }
    void Clear() { m_lines.clear(); }
    ///@}

private:
    std::vector<std::string> m_lines;
    Debug::Sink m_previous;
};

}  // namespace System::Diagnostics
