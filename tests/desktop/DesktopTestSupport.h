#pragma once

// A virtual X server started by the tests themselves, the programs that drive it (xdotool,
// xwd) and what the tests need around them: processes with a deadline, X's own screenshots,
// a window manager's close request.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/DesktopSession.h"
#include "platform/forms/Bitmap.h"

namespace DesktopTests {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How long a condition may take on a slow, busy machine before a test gives up on it.
constexpr auto kPatience = 20s;

std::string FreshFolder();
std::string ReadFile(const std::string& path);
// The full path of a program on PATH, or "" when there is none.
std::string FindProgram(const std::string& name);

// A program running on its own, its output kept in files.
class ChildProcess {
public:
    // Starts `argv` with the environment of the tests, changed by `environment` (a value of
    // std::nullopt removes the variable). Output goes to `folder` + "stdout.txt" / "stderr.txt".
    ChildProcess(const std::vector<std::string>& argv,
                 const std::map<std::string, std::optional<std::string>>& environment, const std::string& folder);
    ~ChildProcess();  // kills the program if it still runs
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return m_pid; }
    bool Running();
    // Waits for the program to end; false when it still runs at the deadline.
    bool WaitForExit(std::chrono::milliseconds patience = kPatience);
    // The exit code, or -1 for a program ended by a signal (then Signal() says which).
    int ExitCode() const { return m_exitCode; }
    int Signal() const { return m_signal; }
    std::string Stdout() const { return ReadFile(m_folder + "stdout.txt"); }
    std::string Stderr() const { return ReadFile(m_folder + "stderr.txt"); }
    void Kill();
    // Sends the program a signal (SIGINT: Ctrl+C in its terminal).
    void Send(int signal);

private:
    void Reap(int status);

    pid_t m_pid = -1;
    std::string m_folder;
    int m_exitCode = -1;
    int m_signal = 0;
};

// Runs a program to its end (within the patience) and gives its exit code and output.
struct RunResult {
    int code = -1;
    std::string out, err;
};
RunResult RunProgram(const std::vector<std::string>& argv,
                     const std::map<std::string, std::optional<std::string>>& environment = {},
                     std::chrono::milliseconds patience = kPatience);

// Xvfb on a display number it picks itself, so that tests running side by side never meet.
class VirtualDisplay {
public:
    // Starts the server; Name() is empty when Xvfb is not installed or did not come up
    // (Problem() says why).
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& Name() const { return m_name; }
    const std::string& Problem() const { return m_problem; }
    // Ends the server, as when a display goes away.
    void Stop();
    bool Running() const { return m_pid > 0; }

    // Runs an X client program against this display.
    RunResult Run(std::vector<std::string> argv) const;
    // xdotool with these arguments; fails the test when it fails.
    std::string Xdotool(const std::vector<std::string>& arguments) const;
    // The ids of mapped windows whose name matches the pattern (a regular expression).
    std::vector<std::uint64_t> FindWindows(const std::string& namePattern) const;
    // The same, polled until there is one or the patience runs out.
    std::vector<std::uint64_t> WaitForWindow(const std::string& namePattern,
                                             std::chrono::milliseconds patience = kPatience) const;
    // X's own picture of the window's contents (xwd), as a bitmap; null when it fails.
    std::shared_ptr<System::Drawing::Bitmap> Screenshot(std::uint64_t window) const;
    // What a window manager sends when the user presses the window's close button
    // (WM_DELETE_WINDOW); the virtual display has no window manager of its own.
    void RequestClose(std::uint64_t window) const;
    // The window's size as the X server has it.
    std::optional<std::pair<int, int>> WindowSize(std::uint64_t window) const;

private:
    pid_t m_pid = -1;
    std::string m_name;
    std::string m_problem;
};

// An X server takes connections at this display name.
bool DisplayAnswers(const std::string& name);

// The one display of this test program, started at its first use; GTEST_SKIP in the caller
// when it cannot be had.
VirtualDisplay* SharedDisplay();
#define OLV_REQUIRE_DISPLAY(display)                                                            \
    auto* display = ::DesktopTests::SharedDisplay();                                            \
    if (!display->Running()) GTEST_SKIP() << "no virtual display: " << display->Problem()

// The program's desktop session on the shared display, opened at its first use (null, with
// the reason in `problem`, when there is no display or it cannot be opened).
System::Windows::Forms::Desktop::DesktopSession* SharedSession(std::string* problem = nullptr);
#define OLV_REQUIRE_SESSION(display, session)                                                   \
    OLV_REQUIRE_DISPLAY(display);                                                               \
    std::string session##Problem;                                                               \
    auto* session = ::DesktopTests::SharedSession(&session##Problem);                           \
    ASSERT_NE(session, nullptr) << session##Problem

// Handles the session's events for a moment.
void Pump(System::Windows::Forms::Desktop::DesktopSession& session);

// Polls `condition` (running `step` between polls, e.g. the session's event loop) until it
// holds or the patience runs out.
bool WaitUntil(const std::function<bool()>& condition, const std::function<void()>& step,
               std::chrono::milliseconds patience = kPatience);

// The first pixel at which two pictures differ, as text, or "" when they are equal (sizes
// included).
std::string FirstDifference(const System::Drawing::Bitmap& expected, const System::Drawing::Bitmap& actual);
// Each pixel of `picture` as a scale x scale block.
std::shared_ptr<System::Drawing::Bitmap> Enlarged(const System::Drawing::Bitmap& picture, int scale);

}  // namespace DesktopTests
