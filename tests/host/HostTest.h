#pragma once

#include <gtest/gtest.h>

#include "platform/host/SimulatedHost.h"

// Every test starts and ends with an empty host session.
class HostTest : public testing::Test {
protected:
    void SetUp() override { Corvane::QrixPlatformNET::SimulatedHost::Reset(); }
    void TearDown() override { Corvane::QrixPlatformNET::SimulatedHost::Reset(); }
};
