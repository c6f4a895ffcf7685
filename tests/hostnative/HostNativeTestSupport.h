#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/native/ZvNative.h"

namespace hostnative_test {

inline std::filesystem::path dataDir() { return std::filesystem::path(OLV_TEST_DATA_DIR) / "hostnative"; }

inline std::filesystem::path sampleLibrary() { return dataDir() / "sample.clib"; }

// A fresh, empty scratch directory for one test.
inline std::filesystem::path scratchDir(const std::string& name) {
    const auto dir = std::filesystem::path(OLV_TEST_OUTPUT_DIR) / "hostnative" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::filesystem::path pictureDir() {
    const auto dir = std::filesystem::path(OLV_TEST_OUTPUT_DIR) / "hostnative" / "pictures";
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::u16string u16(const std::string& s) { return zevUtf8ToUtf16(s); }

inline ZVElementDescr* makeQuad(double x0, double y0, double z0, const DPoint3d& a, const DPoint3d& b) {
    return zevElmdscr_createShape({{x0, y0, z0},
                                   {x0 + a.x, y0 + a.y, z0 + a.z},
                                   {x0 + a.x + b.x, y0 + a.y + b.y, z0 + a.z + b.z},
                                   {x0 + b.x, y0 + b.y, z0 + b.z}});
}

// Axis-aligned box from (0,0,0) to (sx,sy,sz) as a cell of six faces.
inline ZVElementDescr* makeBox(double sx, double sy, double sz) {
    return zevElmdscr_createCell(
        "BOX", {makeQuad(0, 0, 0, {0, sy, 0}, {sx, 0, 0}), makeQuad(0, 0, sz, {sx, 0, 0}, {0, sy, 0}),
                makeQuad(0, 0, 0, {sx, 0, 0}, {0, 0, sz}), makeQuad(sx, 0, 0, {0, sy, 0}, {0, 0, sz}),
                makeQuad(0, sy, 0, {0, 0, sz}, {sx, 0, 0}), makeQuad(0, 0, 0, {0, 0, sz}, {0, sy, 0})});
}

// The isometric orientation as the previews build it: +45 degrees about z, then -45 about x.
inline RotMatrix isoMatrix() {
    RotMatrix m;
    zevRMatrix_getIdentity(&m);
    zevRMatrix_rotate(&m, &m, 0, 0, 0.7853981633974483);
    zevRMatrix_rotate(&m, &m, -0.7853981633974483, 0, 0);
    return m;
}

// Every live chain a test makes must be freed by its end.
class LiveChainCheck : public ::testing::Test {
protected:
    void SetUp() override {
        m_live = zevElmdscr_liveCount();
        zevElmdscr_resetCounters();
    }
    void TearDown() override { EXPECT_EQ(zevElmdscr_liveCount(), m_live) << "a chain was leaked"; }

private:
    int m_live = 0;
};

}  // namespace hostnative_test
