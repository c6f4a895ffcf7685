// What a preview allocates grows by a fixed amount an element: a regression to a copy too many, or
// to points kept per element, shows here as a failure and not only as a slower benchmark.
#include <memory>
#include <ostream>
#include <vector>

#include "platform/host/Element.h"
#include "tests/preview/AllocationCounter.h"
#include "tests/preview/PreviewTestSupport.h"
#include "ui/preview/CellLibraryPreviewControl.h"

namespace {

using Corvane::Olvenor::UI::CellLibraryPreviewControl;
using Corvane::VornPlatformNET::Element;
using Mode = CellLibraryPreviewControl::ViewRenderModeEnum;
using PreviewTesting::AllocationCounter;

constexpr std::size_t kElements = 100000;

// Lines, circles, quadrilateral faces and short line strings in equal numbers, scattered.
ZVElementDescr* mixedCell() {
    std::vector<ZVElementDescr*> parts;
    parts.reserve(kElements);
    for (std::size_t i = 0; i < kElements; ++i) {
        const long long k = static_cast<long long>(i);
        const double x = double(k * 7919 % 1000), y = double(k * 104729 % 1000), z = double(k * 31 % 50);
        switch (i % 4) {
            case 0: parts.push_back(zevElmdscr_createLine({x, y, z}, {x + 2, y + 1, z})); break;
            case 1: parts.push_back(zevElmdscr_createCircle({x, y, z}, 1.5)); break;
            case 2: parts.push_back(zevElmdscr_createShape({{x, y, z}, {x + 2, y, z}, {x + 2, y + 2, z + 1}, {x, y + 2, z + 1}})); break;
            default:
                parts.push_back(zevElmdscr_createLineString({{x, y, z}, {x + 1, y + 2, z}, {x + 2, y, z}, {x + 3, y + 2, z}}));
        }
    }
    return zevElmdscr_createCell("MIXED", parts);
}

struct BoundCase {
    const char* name;
    Mode mode;
    std::size_t firstDraw;  // bytes an element, at most
    std::size_t redraw;
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class AllocationBoundTest : public PreviewTesting::PreviewTest, public testing::WithParamInterface<BoundCase> {};

// The first draw copies the cell once (about 235 bytes an element with its points, the whole of
// what a wireframe allocates) and, in the modes that paint in depth order, keeps a small record an
// element and the faces' edges (90 to 130 bytes more). A redraw allocates only those records and
// makes no copy.
TEST_P(AllocationBoundTest, FirstDrawAndRedrawAllocateAFixedAmountPerElement) {
    const BoundCase& c = GetParam();
    auto control = std::make_shared<CellLibraryPreviewControl>();
    control->SetSize({400, 300});
    control->SetRenderMode(c.mode);
    auto element = std::make_shared<Element>(mixedCell());
    std::size_t firstDraw = 0;
    {
        AllocationCounter counter;
        control->SetElement(element);
        firstDraw = counter.Bytes();
    }
    ASSERT_EQ(control->GetDisplayCalls().size(), 1u);
    EXPECT_EQ(control->GetDisplayCalls().back().status, ZV_SUCCESS);
    EXPECT_LE(firstDraw, kElements * c.firstDraw) << firstDraw / kElements << " bytes an element";
    EXPECT_EQ(LiveCopies(), 2) << "the element's descriptor and the control's one copy";

    std::size_t redraw = 0;
    {
        AllocationCounter counter;
        control->SendMessage(0x0047);  // WM_WINDOWPOSCHANGED: one draw of the cached copy
        redraw = counter.Bytes();
    }
    EXPECT_EQ(control->GetDisplayCalls().size(), 2u);
    EXPECT_LE(redraw, kElements * c.redraw) << redraw / kElements << " bytes an element";
    EXPECT_EQ(LiveCopies(), 2);
    control->Dispose();
}

INSTANTIATE_TEST_SUITE_P(Modes, AllocationBoundTest,
                         testing::Values(BoundCase{"Wireframe", Mode::WIREFRAME, 245, 8},
                                         BoundCase{"HiddenLine", Mode::HIDDENLINE, 375, 135},
                                         BoundCase{"Smooth", Mode::SMOOTH, 335, 95},
                                         BoundCase{"Illustration", Mode::ILLUSTRATION, 375, 135}),
                         [](const testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

}  // namespace
