/*
 * Gives the desktop tests an X server of their own, ways to drive it from outside, and one session
 * that runs on it. SharedSession starts the display through SharedDisplay, points DISPLAY at it
 * and opens the session, and both are then kept until the program exits. Input, searches and
 * pictures go through xdotool and xwd, started as child processes by RunProgram, while close
 * requests and window sizes use a short X connection of their own. What these send reaches the
 * session only when its events are processed, so tests pump it inside WaitUntil until the effect
 * shows.
 */
#include "tests/desktop/DesktopTestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

// Last: the X headers define macros (None, Bool, Status) that clash with the toolkit's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace DesktopTests {

namespace fs = std::filesystem;

// Works only while a test is running, since there is no current test info otherwise. Parameterized
// tests have slashes in their names, so "Handler/Suite.Test/throws" becomes the single folder
// "Handler_Suite.Test_throws". A second call in the same test empties the folder again. The result
// ends in a slash because callers append file names directly.
std::string FreshFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    const fs::path folder = fs::path(OLV_TEST_OUTPUT_DIR) / "desktop" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string() + "/";
}

// A file that cannot be opened reads as an empty string, the same as an empty file. The stream
// buffer iterators keep white space and line ends as they are.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        // An empty PATH entry conventionally means the current folder, which is not searched here.
        if (folder.empty()) continue;
        const std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

namespace {

// Each variable named in the changes is first dropped and then added back if it has a value, so it
// never appears twice. With {"DISPLAY", ":5"} an inherited DISPLAY=:0 goes and DISPLAY=:5 is
// appended; with std::nullopt it just goes.
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::optional<std::string>>& changes) {
    std::vector<std::string> entries;
    for (char** at = environ; *at; ++at) {
        const std::string entry = *at;
        const std::string name = entry.substr(0, entry.find('='));
        if (!changes.count(name)) entries.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (value) entries.push_back(name + "=" + *value);
    return entries;
}

// Builds the null-terminated array that exec and spawn expect. The pointers lead into the strings
// themselves, so the vector must outlive the result and must not change meanwhile.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Polls a cheap condition until it holds or the patience runs out.
bool Poll(const std::function<bool()>& condition, std::chrono::milliseconds patience) {
    // The condition is tried before the deadline is looked at, so even a patience of zero gives it
    // one try.
    const auto deadline = Clock::now() + patience;
    while (!condition()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

}  // namespace

// --- processes ---------------------------------------------------------------------------------

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::map<std::string, std::optional<std::string>>& environment,
                           const std::string& folder)
    : m_folder(folder) {
    // Copies, because Pointers needs strings it can point into as mutable char and they have to
    // live until the spawn call returns.
    std::vector<std::string> args = argv;
    std::vector<std::string> env = EnvironmentWith(environment);
    auto argp = Pointers(args);
    auto envp = Pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A program that reads its input gets end of file at once instead of waiting on the terminal
    // of the tests.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The names are appended as they stand, so the folder has to end in a slash.
    const std::string out = folder + "stdout.txt", err = folder + "stderr.txt";
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The error comes back as the return value, not in errno, which is why strerror gets this
    // variable below.
    const int failed = posix_spawnp(&m_pid, args.front().c_str(), &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        // With no valid pid, Running, Send and Kill do nothing, so the object can still be used
        // and destroyed after a failed start.
        m_pid = -1;
        ADD_FAILURE() << "cannot start " << args.front() << ": " << std::strerror(failed);
    }
}

ChildProcess::~ChildProcess() { Kill(); }

// Takes a status that waitpid has just collected. The pid is forgotten because the system may now
// give it to another process, which a later Kill or Send would hit.
void ChildProcess::Reap(int status) {
    m_pid = -1;
    if (WIFEXITED(status)) m_exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) m_signal = WTERMSIG(status);
}

// More than a query: if the program has ended, this collects its status through Reap. ExitCode and
// Signal therefore keep their defaults, -1 and 0, until Running, WaitForExit or Kill has seen the
// end.
bool ChildProcess::Running() {
    if (m_pid <= 0) return false;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) Reap(status);
    return m_pid > 0;
}

bool ChildProcess::WaitForExit(std::chrono::milliseconds patience) {
    return Poll([this] { return !Running(); }, patience);
}

void ChildProcess::Kill() {
    if (m_pid <= 0) return;
    // SIGKILL cannot be caught, so the wait below can block without a deadline. A program that has
    // ended but was not collected is unaffected by it and still yields its real exit code.
    kill(m_pid, SIGKILL);
    int status = 0;
    if (waitpid(m_pid, &status, 0) == m_pid) Reap(status);
}

void ChildProcess::Send(int signal) {
    // The check matters beyond tidiness: kill with a pid of -1 would signal every process this
    // user may signal.
    if (m_pid > 0) kill(m_pid, signal);
}

RunResult RunProgram(const std::vector<std::string>& argv,
                     const std::map<std::string, std::optional<std::string>>& environment,
                     std::chrono::milliseconds patience) {
    // Together with the pid this keeps runs apart, also between test programs running side by
    // side: the second call in process 4711 uses run-4711-2.
    static int counter = 0;
    const std::string folder = std::string(OLV_TEST_OUTPUT_DIR) + "/desktop/run-" + std::to_string(getpid()) + "-" +
                               std::to_string(++counter) + "/";
    fs::create_directories(folder);
    RunResult result;
    {
        ChildProcess child(argv, environment, folder);
        if (!child.WaitForExit(patience)) ADD_FAILURE() << argv.front() << " did not end within the patience";
        // Does nothing after a normal end. After a timeout it stops the program before its output
        // is read, and the code stays -1.
        child.Kill();
        result.code = child.ExitCode();
        result.out = child.Stdout();
        result.err = child.Stderr();
    }
    // Only now, since Stdout and Stderr read their files from this folder on each call.
    fs::remove_all(folder);
    return result;
}

// --- the virtual display -------------------------------------------------------------------------

VirtualDisplay::VirtualDisplay() {
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) {
        m_problem = "Xvfb is not installed (scripts/setup installs it)";
        return;
    }
    int ready[2];
    // O_CLOEXEC keeps both ends out of the programs started later, which would otherwise hold the
    // pipe open.
    if (pipe2(ready, O_CLOEXEC) != 0) {
        m_problem = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    // The server writes its display number to this descriptor once it takes connections.
    const int serverEnd = dup(ready[1]);
    // With -displayfd the server picks a free number and reports it. Without -noreset it would
    // reset whenever its last client disconnects, and many clients here are short-lived.
    std::vector<std::string> args = {xvfb, "-displayfd", std::to_string(serverEnd), "-screen", "0", "1280x1024x24",
                                      "-nolisten", "tcp", "-noreset"};
    // Prepared before the fork, because the child of a program with several threads may make only
    // async-signal-safe calls until it execs, and allocating memory is not one.
    auto argp = Pointers(args);
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid == 0) {
        // The server ends with the test program, however that ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died between fork and prctl, the death signal will never come. The child
        // then has a different parent and leaves by itself.
        if (getppid() != parent) _exit(1);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        execv(xvfb.c_str(), argp.data());
        // Reached only if execv failed. _exit skips the exit handlers and buffered output copied
        // from the test program.
        _exit(127);
    }
    // Saved at once, because the close calls below may overwrite errno.
    const int failed = m_pid < 0 ? errno : 0;
    // The parent has to give up both write ends. Otherwise a server that dies early would cause no
    // end of file, and the loop below would use up the whole patience.
    close(serverEnd);
    close(ready[1]);
    if (failed) {
        m_pid = -1;
        close(ready[0]);
        m_problem = std::string("cannot start Xvfb: ") + std::strerror(failed);
        return;
    }
    std::string number;
    const auto deadline = Clock::now() + kPatience;
    // The number may arrive in pieces, say "9" and then "9\n", so reading goes on until the line
    // end.
    while (number.find('\n') == std::string::npos && Clock::now() < deadline) {
        pollfd wait{ready[0], POLLIN, 0};
        // Slices of 100 ms let the loop look at its deadline. A timeout and an interrupted call
        // both just go round again.
        if (poll(&wait, 1, 100) <= 0) continue;
        char buffer[32];
        const ssize_t got = read(ready[0], buffer, sizeof buffer);
        // End of file without a line end: the server is gone, so more waiting is pointless.
        if (got <= 0) break;
        number.append(buffer, static_cast<std::size_t>(got));
    }
    close(ready[0]);
    if (number.find('\n') == std::string::npos) {
        m_problem = "Xvfb did not come up";
        // The process may still be running although it gave no number. Stop ends and collects it
        // and resets the pid, so Running answers false.
        Stop();
        return;
    }
    m_name = ":" + number.substr(0, number.find('\n'));
}

VirtualDisplay::~VirtualDisplay() { Stop(); }

// Asks with SIGTERM first, so that the server can remove its socket and lock file, and forces the
// end after ten seconds. The pid is cleared at the end, which makes a second call, such as the one
// from the destructor, do nothing.
void VirtualDisplay::Stop() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    int status = 0;
    if (!Poll([&] { return waitpid(m_pid, &status, WNOHANG) == m_pid; }, 10s)) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
    }
    m_pid = -1;
}

RunResult VirtualDisplay::Run(std::vector<std::string> argv) const {
    // DISPLAY is changed for the child alone, so this works before SharedSession has set it for
    // the whole process.
    return RunProgram(argv, {{"DISPLAY", m_name}});
}

std::string VirtualDisplay::Xdotool(const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const RunResult result = Run(argv);
    std::string command;
    for (const auto& a : arguments) command += " " + a;
    // An expectation, not an assertion, since a fatal assertion cannot be used in a function that
    // returns a value. The test is marked as failed but goes on.
    EXPECT_EQ(result.code, 0) << "xdotool" << command << ": " << result.err;
    return result.out;
}

std::vector<std::uint64_t> VirtualDisplay::FindWindows(const std::string& namePattern) const {
    // Exit code 1 means no window matched.
    const RunResult found = Run({"xdotool", "search", "--onlyvisible", "--name", namePattern});
    // The search prints one decimal id per line. With no match there are no lines and the list
    // stays empty.
    std::vector<std::uint64_t> ids;
    std::istringstream lines(found.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) ids.push_back(std::stoull(line));
    return ids;
}

std::vector<std::uint64_t> VirtualDisplay::WaitForWindow(const std::string& namePattern,
                                                         std::chrono::milliseconds patience) const {
    std::vector<std::uint64_t> ids;
    // The assignment inside the condition keeps the result of the latest search, so after a
    // timeout the list is empty.
    Poll([&] { return !(ids = FindWindows(namePattern)).empty(); }, patience);
    return ids;
}

namespace {

// The bytes 00 00 01 02 give 258. The cast through unsigned char keeps values from 0x80 up from
// being sign-extended into the higher bytes. The caller has to make sure that four bytes exist at
// this offset.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
    const auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

// Counts the zero bits below the mask: 0x00ff0000 gives 16. A mask of zero gives 0, where the loop
// would otherwise never end.
int Shift(std::uint32_t mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// An X window dump: a header of 32-bit big-endian fields, the window's name, the colour map,
// then the pixels, here 32 bits each for a TrueColor visual.
std::shared_ptr<System::Drawing::Bitmap> ParseXwd(const std::string& bytes) {
    // The last field read below, number 19, ends at byte 80, so this check covers all the header
    // reads.
    if (bytes.size() < 100) return nullptr;
    const auto field = [&](int index) { return BigEndian32(bytes, static_cast<std::size_t>(index) * 4); };
    const std::uint32_t headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7),
                        bitsPerPixel = field(11), bytesPerLine = field(12), redMask = field(14),
                        greenMask = field(15), blueMask = field(16), colours = field(19);
    if (field(1) != 7 || bitsPerPixel != 32 || width == 0 || height == 0 || width > 10000 || height > 10000)
        return nullptr;
    // The header size includes the window's name, and a colour map entry takes 12 bytes. A header
    // of 160 bytes with 256 colours puts the first pixel at 160 + 3072 = 3232.
    const std::size_t start = headerSize + static_cast<std::size_t>(colours) * 12;
    if (bytes.size() < start + static_cast<std::size_t>(bytesPerLine) * height) return nullptr;
    auto picture = std::make_shared<System::Drawing::Bitmap>(static_cast<int>(width), static_cast<int>(height));
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // Rows are bytesPerLine apart, not width * 4, because a row may end in padding.
            const std::size_t at = start + static_cast<std::size_t>(y) * bytesPerLine + x * 4;
            const auto b = [&](std::size_t i) {
                return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
            };
            // With byte order 0 the lowest byte comes first: 33 22 11 00 reads as 0x00112233. A
            // red mask of 0x00ff0000 then leaves 0x00110000, which shifted by 16 is 0x11.
            const std::uint32_t value = byteOrder == 0 ? (b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0))
                                                       : (b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3));
            const auto channel = [&](std::uint32_t mask) {
                return static_cast<int>((value & mask) >> Shift(mask));
            };
            picture->SetPixel(static_cast<int>(x), static_cast<int>(y),
                              System::Drawing::Color::FromArgb(channel(redMask), channel(greenMask), channel(blueMask)));
        }
    }
    return picture;
}

}  // namespace

std::shared_ptr<System::Drawing::Bitmap> VirtualDisplay::Screenshot(std::uint64_t window) const {
    static int counter = 0;
    const std::string file = std::string(OLV_TEST_OUTPUT_DIR) + "/desktop/shot-" + std::to_string(getpid()) + "-" +
                             std::to_string(++counter) + ".xwd";
    fs::create_directories(fs::path(file).parent_path());
    const RunResult result = Run({"xwd", "-silent", "-id", std::to_string(window), "-out", file});
    EXPECT_EQ(result.code, 0) << "xwd: " << result.err;
    // If xwd wrote no file, ReadFile gives an empty string and ParseXwd null. Both checks then
    // fail without ending the test, so a caller still has to expect null.
    auto picture = ParseXwd(ReadFile(file));
    EXPECT_NE(picture, nullptr) << "xwd wrote no picture we can read";
    fs::remove(file);
    return picture;
}

void VirtualDisplay::RequestClose(std::uint64_t window) const {
    Display* display = XOpenDisplay(m_name.c_str());
    ASSERT_NE(display, nullptr) << "cannot connect to " << m_name;
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(window);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 means the data is read as longs, also where a long has 64 bits.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the event to the client that created the window,
    // here the session under test.
    XSendEvent(display, static_cast<Window>(window), False, NoEventMask, &event);
    // Waits until the server has handled the request. The session has not necessarily seen it yet,
    // so callers pump its events afterwards.
    XSync(display, False);
    XCloseDisplay(display);
}

std::optional<std::pair<int, int>> VirtualDisplay::WindowSize(std::uint64_t window) const {
    Display* display = XOpenDisplay(m_name.c_str());
    if (!display) return std::nullopt;
    XWindowAttributes attributes;
    std::optional<std::pair<int, int>> size;
    // The call returns zero on failure; the attributes are then not used and the result stays
    // empty.
    if (XGetWindowAttributes(display, static_cast<Window>(window), &attributes))
        size = std::make_pair(attributes.width, attributes.height);
    XCloseDisplay(display);
    return size;
}

bool DisplayAnswers(const std::string& name) {
    Display* display = XOpenDisplay(name.c_str());
    if (display) XCloseDisplay(display);
    return display != nullptr;
}

VirtualDisplay* SharedDisplay() {
    // Started once for the whole program, ended at its exit.
    static VirtualDisplay display;
    return &display;
}

System::Windows::Forms::Desktop::DesktopSession* SharedSession(std::string* problem) {
    using System::Windows::Forms::Desktop::DesktopSession;
    // The display first, so that it ends after the session at the program's exit.
    VirtualDisplay* display = SharedDisplay();
    static std::unique_ptr<DesktopSession> session;
    static std::string failure;
    // A failure is remembered, so later calls give the same reason at once instead of trying
    // again. A session that is already open is returned without another look at the display.
    if (!session && failure.empty()) {
        if (!display->Running()) {
            failure = "no virtual display: " + display->Problem();
        } else {
            // Both variables have to be settled before the session opens. A leftover
            // WAYLAND_DISPLAY could draw a toolkit to the developer's real desktop. The change
            // lasts for the rest of the process.
            setenv("DISPLAY", display->Name().c_str(), 1);
            unsetenv("WAYLAND_DISPLAY");
            try {
                session = std::make_unique<DesktopSession>();
            } catch (const std::exception& error) {
                failure = error.what();
            }
        }
    }
    if (problem) *problem = failure;
    return session.get();
}

// The 20 ms also set the pace of WaitUntil, which does not sleep by itself.
void Pump(System::Windows::Forms::Desktop::DesktopSession& session) { session.ProcessEvents(20ms); }

// --- waiting and pictures ------------------------------------------------------------------------

bool WaitUntil(const std::function<bool()>& condition, const std::function<void()>& step,
               std::chrono::milliseconds patience) {
    const auto deadline = Clock::now() + patience;
    // Unlike Poll, the loop leaves the waiting to the step; one that returns at once would make it
    // spin.
    while (!condition()) {
        if (Clock::now() > deadline) return false;
        step();
    }
    return true;
}

std::string FirstDifference(const System::Drawing::Bitmap& expected, const System::Drawing::Bitmap& actual) {
    // Sizes are compared first because the loops below use the expected size for both pictures.
    if (expected.GetSize() != actual.GetSize())
        return "size " + std::to_string(actual.GetWidth()) + " x " + std::to_string(actual.GetHeight()) +
               ", expected " + std::to_string(expected.GetWidth()) + " x " + std::to_string(expected.GetHeight());
    int count = 0;
    std::string first;
    for (int y = 0; y < expected.GetHeight(); ++y)
        for (int x = 0; x < expected.GetWidth(); ++x) {
            const auto e = expected.GetPixel(x, y), a = actual.GetPixel(x, y);
            if (e == a) continue;
            // Only the first difference is put into words, the rest are just counted: "at (3, 0):
            // ff0000, expected 00ff00 (12 pixels differ)".
            if (count++ == 0) {
                char text[128];
                std::snprintf(text, sizeof text, "at (%d, %d): %02x%02x%02x, expected %02x%02x%02x", x, y, a.R, a.G,
                              a.B, e.R, e.G, e.B);
                first = text;
            }
        }
    return count ? first + " (" + std::to_string(count) + " pixels differ)" : "";
}

// Integer division maps each target pixel back to its source: at scale 2, columns 0 and 1 read
// column 0, and 2 and 3 read column 1. The scale has to be at least 1.
std::shared_ptr<System::Drawing::Bitmap> Enlarged(const System::Drawing::Bitmap& picture, int scale) {
    auto large = std::make_shared<System::Drawing::Bitmap>(picture.GetWidth() * scale, picture.GetHeight() * scale);
    for (int y = 0; y < large->GetHeight(); ++y)
        for (int x = 0; x < large->GetWidth(); ++x) large->SetPixel(x, y, picture.GetPixel(x / scale, y / scale));
    return large;
}

}  // namespace DesktopTests
