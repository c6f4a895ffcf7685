// What a preview allocates grows by a fixed amount an element: a regression to a copy too many, or
// to points kept per element, shows here as a failure and not only as a slower benchmark.
#include <memory>
#include <string>
#include <ostream>
#include <vector>

#include "platform/host/Element.h"
#include "tests/preview/PreviewTestSupport.h"
#include "tests/support/MemoryCounting.h"
#include "ui/preview/CellLibraryPreviewControl.h"

namespace {

using Corvane::Olvenor::UI::CellLibraryPreviewControl;
using Corvane::VornPlatformNET::Element;
using Mode = CellLibraryPreviewControl::ViewRenderModeEnum;
using OlvMemory::AllocationCounter;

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
    std::size_t fromLibrary;  // a first draw of the cell read from a library
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class AllocationBoundTest : public PreviewTesting::PreviewTest, public testing::WithParamInterface<BoundCase> {};

std::shared_ptr<CellLibraryPreviewControl> makeControl(Mode mode) {
    auto control = std::make_shared<CellLibraryPreviewControl>();
    control->SetSize({400, 300});
    control->SetRenderMode(mode);
    return control;
}

// The bytes the control asks for while it takes the element and draws it the first time.
std::size_t countedFirstDraw(CellLibraryPreviewControl& control, const std::shared_ptr<Element>& element) {
    AllocationCounter counter;
    control.SetElement(element);
    return counter.Bytes();
}

// The first draw copies the cell once (about 235 bytes an element with its points, the whole of
// what a wireframe allocates) and, in the modes that paint in depth order, keeps a small record an
// element and the faces' edges (70 to 90 bytes more). A redraw allocates only those records and
// makes no copy.
TEST_P(AllocationBoundTest, FirstDrawAndRedrawAllocateAFixedAmountPerElement) {
    const BoundCase& c = GetParam();
    auto control = makeControl(c.mode);
    auto element = std::make_shared<Element>(mixedCell());
    const std::size_t firstDraw = countedFirstDraw(*control, element);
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

// The same cell read from a library: the control's copy and its turned copy share the library's
// storage, so a first draw allocates what a redraw does (the records of the modes that paint in
// depth order, the faces' edges) and a wireframe next to nothing.
TEST_P(AllocationBoundTest, ACellFromALibraryIsDrawnWithoutACopyOfItsElements) {
    const BoundCase& c = GetParam();
    ZVFileP source = zevFile_create("mixed");
    ZVElementDescr* cell = mixedCell();
    ASSERT_EQ(zevFile_takeCell(source, "MIXED", &cell), ZV_SUCCESS);
    std::string text;
    ASSERT_EQ(zevCellLib_format(&text, source), ZV_SUCCESS);
    zevFile_destroy(source);
    ZVFileP library = nullptr;
    ASSERT_EQ(zevCellLib_parse(&library, text.data(), text.size(), "mixed"), ZV_SUCCESS);
    ZVElementDescr* read = nullptr;
    ASSERT_EQ(zevCell_getElmDscr(&read, nullptr, nullptr, nullptr, false, nullptr, nullptr, 0, 0, true, u"MIXED", library),
              ZV_SUCCESS);

    auto control = makeControl(c.mode);
    auto element = std::make_shared<Element>(read);
    const std::size_t firstDraw = countedFirstDraw(*control, element);
    ASSERT_EQ(control->GetDisplayCalls().size(), 1u);
    EXPECT_EQ(control->GetDisplayCalls().back().status, ZV_SUCCESS);
    EXPECT_LE(firstDraw, kElements * c.fromLibrary) << firstDraw / kElements << " bytes an element";
    EXPECT_EQ(LiveCopies(), 2) << "the element's descriptor and the control's one copy";
    control->Dispose();
    element.reset();
    zevFile_destroy(library);
}

INSTANTIATE_TEST_SUITE_P(Modes, AllocationBoundTest,
                         testing::Values(BoundCase{"Wireframe", Mode::WIREFRAME, 245, 4, 4},
                                         BoundCase{"HiddenLine", Mode::HIDDENLINE, 335, 95, 95},
                                         BoundCase{"Smooth", Mode::SMOOTH, 315, 75, 75},
                                         BoundCase{"Illustration", Mode::ILLUSTRATION, 335, 95, 95}),
                         [](const testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

}  // namespace
