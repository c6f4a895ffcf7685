#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "platform/host/native/ZvGeometry.h"
#include "ui/preview/MatrixFromView.h"

using Corvane::Olvenor::UI::matrixFromView;
using View = Corvane::Olvenor::UI::CellLibraryPreviewControl::ViewRotationEnum;

namespace {

using M3 = double[3][3];
const double h = std::sqrt(0.5);

// The matrices each orientation must give. The host composes a turn after the rotation the
// matrix holds (out = R * in, R rotating column vectors); written out by hand from that rule:
//   isometric Rx(-pi/4) Rz(pi/4), front Rx(-pi/2), right Rz(-pi/2) Ry(-pi/2),
//   back Rz(-pi) Rx(pi/2), left Rz(pi/2) Ry(pi/2), bottom Rx(pi).
const M3 kIdentity = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const M3 kIso = {{h, -h, 0}, {0.5, 0.5, h}, {-0.5, -0.5, h}};
const M3 kFront = {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
const M3 kRight = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
const M3 kBack = {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
const M3 kLeft = {{0, -1, 0}, {0, 0, 1}, {-1, 0, 0}};
const M3 kBottom = {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}};

struct Orientation {
    std::string name;
    std::optional<int> viewNumber;   // the code in the view-number coding, if it has one
    std::optional<int> enumValue;    // the code in the control's coding, if it has one
    const M3* expected;
};

const Orientation kOrientations[] = {
    {"top", 0, 0, &kIdentity},       {"isometric", 1, 3, &kIso},  {"front", 2, 1, &kFront},
    {"right", 3, 2, &kRight},        {"back", 6, 5, &kBack},      {"left", 7, 6, &kLeft},
    {"bottom", std::nullopt, 4, &kBottom},
    {"undefined", std::nullopt, 7, &kIdentity},
    // Codes with no orientation in their coding.
    {"number 4", 4, std::nullopt, &kIdentity},   {"number 5", 5, std::nullopt, &kIdentity},
    {"number 8", 8, std::nullopt, &kIdentity},   {"number -1", -1, std::nullopt, &kIdentity},
    {"number max", INT_MAX, std::nullopt, &kIdentity}, {"number min", INT_MIN, std::nullopt, &kIdentity},
    {"value 8", std::nullopt, 8, &kIdentity},    {"value -1", std::nullopt, -1, &kIdentity},
    {"value max", std::nullopt, INT_MAX, &kIdentity},
};

// A matrix that held something before it is filled.
RotMatrix Garbage() {
    RotMatrix m;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m.form3d[r][c] = 17.5 * (r + 1) - c;
    return m;
}

void ExpectNear(const RotMatrix& actual, const M3& expected, const std::string& what) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(actual.form3d[r][c], expected[r][c], 1e-15) << what << " [" << r << "][" << c << "]";
}

}  // namespace

TEST(MatrixFromView, EveryCodeGivesItsOrientation) {
    for (const auto& o : kOrientations) {
        if (o.viewNumber) {
            RotMatrix fresh;
            zevRMatrix_getIdentity(&fresh);
            matrixFromView(&fresh, *o.viewNumber);
            ExpectNear(fresh, *o.expected, o.name + " by view number");
            RotMatrix reused = Garbage();
            matrixFromView(&reused, *o.viewNumber);
            EXPECT_EQ(std::memcmp(&fresh, &reused, sizeof fresh), 0) << o.name << ": depends on the old contents";
        }
        if (o.enumValue) {
            RotMatrix fresh;
            zevRMatrix_getIdentity(&fresh);
            matrixFromView(&fresh, static_cast<View>(*o.enumValue));
            ExpectNear(fresh, *o.expected, o.name + " by enumeration");
            RotMatrix reused = Garbage();
            matrixFromView(&reused, static_cast<View>(*o.enumValue));
            EXPECT_EQ(std::memcmp(&fresh, &reused, sizeof fresh), 0) << o.name << ": depends on the old contents";
        }
    }
}

TEST(MatrixFromView, BothCodingsAgreeBitForBit) {
    for (const auto& o : kOrientations) {
        if (!o.viewNumber || !o.enumValue) continue;
        RotMatrix byNumber = Garbage();
        RotMatrix byEnum = Garbage();
        matrixFromView(&byNumber, *o.viewNumber);
        matrixFromView(&byEnum, static_cast<View>(*o.enumValue));
        EXPECT_EQ(std::memcmp(&byNumber, &byEnum, sizeof byNumber), 0) << o.name;
    }
}

TEST(MatrixFromView, EqualCodeValuesMeanDifferentViewsInTheTwoCodings) {
    RotMatrix numberSeven, valueSeven, numberOne, valueOne;
    matrixFromView(&numberSeven, 7);
    matrixFromView(&valueSeven, View::UNDEFINED);
    matrixFromView(&numberOne, 1);
    matrixFromView(&valueOne, View::FRONT);
    ExpectNear(numberSeven, kLeft, "view number 7");
    ExpectNear(valueSeven, kIdentity, "UNDEFINED");
    ExpectNear(numberOne, kIso, "view number 1");
    ExpectNear(valueOne, kFront, "FRONT");
}
