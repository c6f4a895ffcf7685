/*
 * Gives the cell preview tests their sample data, a way to run the program, picture comparisons
 * and a common fixture. RunProgram calls RunCellPreview in the test's own process and captures
 * both streams, so a test can judge the exit code, the text and the files written. The fixture
 * takes a descriptor count in SetUp and compares it in TearDown, so a derived fixture that
 * overrides either must call the one here.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "examples/cellpreview/CellPreview.h"
#include "platform/forms/Bitmap.h"
#include "platform/host/SimulatedHost.h"
#include "platform/host/native/ZvNative.h"

namespace CellPreviewTesting {

inline const std::string kSampleLibrary = std::string(OLV_EXAMPLES_DATA_DIR) + "/sample.clib";
// The order matters: tests index into this list and expect the browser and the contact sheet to
// follow it.
inline const std::vector<std::string> kSampleCells = {"Box", "IBeam", "Flange", "Column", "Stair", "Pipe"};

struct RunResult {
    int code = -1;
    std::string out;
    std::string err;
};

inline RunResult RunProgram(const std::vector<std::string>& args, const CellPreview::CellPreviewEnvironment& env = {}) {
    std::ostringstream out, err;
    RunResult result;
    result.code = CellPreview::RunCellPreview(args, out, err, env);
    result.out = out.str();
    result.err = err.str();
    return result;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final newline adds no empty line: "a\nb\n" gives two lines, and an empty text gives none.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Pixels whose colour differs from the picture's top-left pixel (the background: the host
// fits drawings inside a margin).
inline int CountNonBackground(const System::Drawing::Bitmap& picture) {
    const auto background = picture.GetPixel(0, 0);
    int count = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            if (!(picture.GetPixel(x, y) == background)) ++count;
    return count;
}

inline bool SamePixels(const System::Drawing::Bitmap& a, const System::Drawing::Bitmap& b) {
    // With the sizes equal, each position read below exists in both pictures.
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return false;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (!(a.GetPixel(x, y) == b.GetPixel(x, y))) return false;
    return true;
}

// Each test runs the program on an empty host and must leave no descriptor chain alive and
// none freed twice. Files go to a directory of the test's own under the test output directory.
class CellPreviewTest : public testing::Test {
protected:
    void SetUp() override {
        Corvane::QrixPlatformNET::SimulatedHost::Reset();
        zevElmdscr_resetCounters();
        // Chains alive before the test are not its own, so TearDown compares with this count
        // instead of zero.
        m_baseline = zevElmdscr_liveCount();
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterized tests have '/' in their names, which would otherwise make nested
        // directories.
        for (char& c : name)
            if (c == '/') c = '_';
        m_dir = std::filesystem::path(OLV_TEST_OUTPUT_DIR) / "cellpreview" / name;
        // Emptied first, so FilesWritten does not list files from an earlier run.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        EXPECT_EQ(zevElmdscr_liveCount(), m_baseline) << "descriptor chains left alive";
        EXPECT_EQ(zevElmdscr_invalidFreeCount(), 0) << "descriptor chains freed twice";
    }

    std::string OutPath(const std::string& file) const { return (m_dir / file).string(); }
    std::string OutDir() const { return m_dir.string() + "/"; }

    std::string WriteFile(const std::string& file, const std::string& text) const {
        const std::string path = OutPath(file);
        // The temporary stream closes at the end of this statement, so the file is complete when
        // the path is returned; binary mode keeps the newlines as given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The files in the test's directory, by name.
    std::vector<std::string> FilesWritten() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        // directory_iterator promises no order, so sorting is what lets tests compare the list.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    int m_baseline = 0;
    std::filesystem::path m_dir;
};

}  // namespace CellPreviewTesting
