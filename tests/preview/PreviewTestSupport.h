#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/host/DPoint3d.h"
#include "platform/host/ElementPreview.h"
#include "platform/host/SimulatedHost.h"
#include "platform/host/native/ZvNative.h"
#include "platform/system/Debug.h"
#include "platform/system/Exception.h"

namespace PreviewTesting {

// A closed box of six faces from (0, 0, 0) to (dx, dy, dz), as a cell.
inline ZVElementDescr* MakeBox(double dx, double dy, double dz) {
    const DPoint3d p[8] = {{0, 0, 0}, {dx, 0, 0}, {dx, dy, 0}, {0, dy, 0},
                           {0, 0, dz}, {dx, 0, dz}, {dx, dy, dz}, {0, dy, dz}};
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    std::vector<ZVElementDescr*> children;
    for (const auto& f : faces) children.push_back(zevElmdscr_createShape({p[f[0]], p[f[1]], p[f[2]], p[f[3]]}));
    return zevElmdscr_createCell("BOX", children);
}

// Every test starts from an empty host and must leave no descriptor chain alive and none freed
// twice.
class PreviewTest : public testing::Test {
protected:
    void SetUp() override {
        Corvane::QrixPlatformNET::SimulatedHost::Reset();
        zevCell_detachAll();
        zevWindow_clearDisplayLog();
        zevElmdscr_resetCounters();
        m_baseline = zevElmdscr_liveCount();
    }
    void TearDown() override {
        EXPECT_EQ(zevElmdscr_liveCount(), m_baseline) << "descriptor chains left alive";
        EXPECT_EQ(zevElmdscr_invalidFreeCount(), 0) << "descriptor chains freed twice";
        zevCell_detachAll();
        Corvane::QrixPlatformNET::SimulatedHost::Reset();
    }
    // Chains alive beyond those alive when the test started.
    int LiveCopies() const { return zevElmdscr_liveCount() - m_baseline; }

private:
    int m_baseline = 0;
};

// Collects what reaches Application::OnThreadException while it lives.
class ReportedErrors {
public:
    ReportedErrors()
        : m_handler(System::Windows::Forms::ThreadExceptionEventHandler::FromCallable(
              [this](System::Object*, const System::Windows::Forms::ThreadExceptionEventArgs& e) {
                  m_messages.push_back(e.GetMessage());
              },
              nullptr)) {
        System::Windows::Forms::Application::AddThreadException(m_handler);
    }
    ~ReportedErrors() { System::Windows::Forms::Application::RemoveThreadException(m_handler); }
    ReportedErrors(const ReportedErrors&) = delete;
    ReportedErrors& operator=(const ReportedErrors&) = delete;

    const std::vector<std::string>& Messages() const { return m_messages; }

private:
    std::vector<std::string> m_messages;
    System::Windows::Forms::ThreadExceptionEventHandler m_handler;
};

// A debug channel that fails on one trace line: a way to make a drawing or a notification throw
// from inside the library.
class FailingTrace {
public:
    explicit FailingTrace(std::string trigger)
        : m_previous(System::Diagnostics::Debug::SetSink([trigger = std::move(trigger)](const std::string& line) {
              if (line == trigger) throw System::InvalidOperationException("trace channel failed");
          })) {}
    ~FailingTrace() { System::Diagnostics::Debug::SetSink(std::move(m_previous)); }
    FailingTrace(const FailingTrace&) = delete;
    FailingTrace& operator=(const FailingTrace&) = delete;

private:
    System::Diagnostics::Debug::Sink m_previous;
};

// A fresh, empty directory for one test's files.
inline std::filesystem::path OutputDir(const std::string& name) {
    const auto dir = std::filesystem::path(OLV_TEST_OUTPUT_DIR) / "preview" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Writes a cell library holding the given cells (each chain stays the caller's).
inline void WriteLibrary(const std::filesystem::path& path,
                         const std::vector<std::pair<std::string, const ZVElementDescr*>>& cells) {
    ZVFileP file = zevFile_create(path.filename().string());
    for (const auto& [name, chain] : cells) ASSERT_EQ(zevFile_addCell(file, name, chain), ZV_SUCCESS);
    const StatusInt status = zevCellLib_write(path.string().c_str(), file);
    zevFile_destroy(file);
    ASSERT_EQ(status, ZV_SUCCESS) << zevCellLib_lastError();
}

// Runs in another working directory for its lifetime.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& dir) : m_previous(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~WorkingDirectory() { std::filesystem::current_path(m_previous); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path m_previous;
};

inline void ExpectPoint(const Corvane::GeometryNET::DPoint3d& actual, const Corvane::GeometryNET::DPoint3d& expected,
                        const std::string& what) {
    EXPECT_NEAR(actual.X, expected.X, 1e-9) << what;
    EXPECT_NEAR(actual.Y, expected.Y, 1e-9) << what;
    EXPECT_NEAR(actual.Z, expected.Z, 1e-9) << what;
}

// A preview control of 100 x 50 pixels in a fresh session, and the display calls it made.
template <class ControlT>
class PreviewControlTest : public PreviewTest {
protected:
    void SetUp() override {
        PreviewTest::SetUp();
        m_control = std::make_shared<ControlT>();
        m_control->SetSize({100, 50});
    }
    void TearDown() override {
        m_control.reset();
        PreviewTest::TearDown();
    }
    int Draws() const { return static_cast<int>(m_control->GetDisplayCalls().size()); }
    const Corvane::VornPlatformNET::ElementPreview::DisplayCall& LastDraw() const {
        return m_control->GetDisplayCalls().back();
    }

    std::shared_ptr<ControlT> m_control;
};

}  // namespace PreviewTesting
