/*
 * Checks the toolbar's embedded images at two levels: as decoded bitmaps with exact magenta
 * standing for transparency, and as raw bytes equal to the PNG files in the source tree. The image
 * tests run once per table entry, while the plain tests cover lookup by set and resource name.
 * They share no mutable state, because each one fetches the set through the same helper and a
 * bitmap changed by one test is its own copy.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <iterator>
#include <vector>

#include "platform/system/Exception.h"
#include "ui/resources/ResourceSet.h"

namespace {

using Corvane::Olvenor::UI::ResourceSet;
using System::Drawing::Color;

constexpr const char* kToolbarSet = "Corvane.Olvenor.UI.PlacementToolbar.resources";

// Throws instead of returning null, so a missing set fails the calling test with a message and the
// callers can use the reference unchecked.
const ResourceSet& Toolbar() {
    const auto* set = ResourceSet::Find(kToolbarSet);
    if (!set) throw std::runtime_error("toolbar resource set missing");
    return *set;
}

struct ImageCase {
    const char* name;
    int size;
};
// GoogleTest finds this overload by argument-dependent lookup; without it a failing case would be
// printed as raw bytes.
void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

const ImageCase kImages[] = {
    {"saveInstanceBtn.Image", 32},
    {"loadInstanceBtn.Image", 16},
    {"apply.Image", 16},
};

class ToolbarImage : public testing::TestWithParam<ImageCase> {};

TEST_P(ToolbarImage, HasItsSizeAndIsMagentaOnlyWhereTransparent) {
    const auto& c = GetParam();
    auto image = Toolbar().GetImage(c.name);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->GetWidth(), c.size);
    ASSERT_EQ(image->GetHeight(), c.size);

    // For a 16 pixel image this is 15, so the corners are (0,0), (15,0), (0,15) and (15,15).
    const int last = c.size - 1;
    for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
        EXPECT_EQ(image->GetPixel(x, y), Color::Magenta()) << "corner " << x << "," << y;
    EXPECT_NE(image->GetPixel(c.size / 2, c.size / 2), Color::Magenta());

    // The toolbar keys out exact magenta: everything must be opaque, and no drawn pixel may be
    // a near-magenta fringe that would show as a pink halo.
    int keyed = 0;
    for (int y = 0; y < c.size; ++y) {
        for (int x = 0; x < c.size; ++x) {
            const Color p = image->GetPixel(x, y);
            ASSERT_EQ(p.A, 255) << x << "," << y;
            if (p == Color::Magenta()) {
                ++keyed;
                continue;
            }
            // Exact magenta has already been skipped above, so a colour such as (230, 40, 230)
            // fails here while (255, 0, 255) does not.
            EXPECT_FALSE(p.R > 200 && p.G < 80 && p.B > 200) << "pinkish pixel at " << x << "," << y;
        }
    }
    EXPECT_GT(keyed, 0);
    EXPECT_LT(keyed, c.size * c.size / 2) << "the picture should fill most of its square";
}

TEST_P(ToolbarImage, EmbeddedBytesAreTheRepositoryFile) {
    // Goes two directories up from the data directory. OLV_TEST_DATA_DIR must not end in a slash,
    // since parent_path() would then strip just the slash.
    const auto path = std::filesystem::path(OLV_TEST_DATA_DIR).parent_path().parent_path() / "ui" /
                      "resources" / "images" / (std::string(GetParam().name) + ".png");
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    const std::vector<unsigned char> file{std::istreambuf_iterator<char>(in), {}};
    const auto bytes = Toolbar().GetBytes(GetParam().name);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.end()), file);
}

INSTANTIATE_TEST_SUITE_P(Images, ToolbarImage, testing::ValuesIn(kImages),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest does not accept a dot in a test name, so "apply.Image"
                             // becomes "applyImage".
                             std::erase(name, '.');
                             return name;
                         });

TEST(ResourceSet, FindsOnlyBundledSets) {
    const auto* set = ResourceSet::Find(kToolbarSet);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetName(), kToolbarSet);
    EXPECT_EQ(ResourceSet::Find(kToolbarSet), set);
    EXPECT_EQ(ResourceSet::Find("Corvane.Olvenor.UI.PlacementToolbar"), nullptr);
    EXPECT_EQ(ResourceSet::Find(""), nullptr);
}

TEST(ResourceSet, ListsTheToolbarImagesInOrder) {
    EXPECT_EQ(Toolbar().GetResourceNames(),
              (std::vector<std::string>{"saveInstanceBtn.Image", "loadInstanceBtn.Image", "apply.Image"}));
    EXPECT_TRUE(Toolbar().Contains("apply.Image"));
    EXPECT_FALSE(Toolbar().Contains("apply"));
}

TEST(ResourceSet, UnknownResourceNameThrowsNamingIt) {
    // An unknown name, an empty one and one differing in case: the lookup is exact.
    for (const char* name : {"applyBtn.Image", "", "APPLY.IMAGE"}) {
        try {
            Toolbar().GetImage(name);
            ADD_FAILURE() << "no exception for \"" << name << "\"";
        } catch (const System::ArgumentException& e) {
            EXPECT_NE(e.Message().find(std::string("\"") + name + "\""), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(kToolbarSet), std::string::npos) << e.Message();
        }
        EXPECT_THROW(Toolbar().GetBytes(name), System::ArgumentException);
    }
}

TEST(ResourceSet, EveryImageCallGivesItsOwnBitmap) {
    auto first = Toolbar().GetImage("apply.Image");
    // (8, 8) is the centre of this 16 by 16 image, which is a drawn pixel and not a keyed one.
    const Color original = first->GetPixel(8, 8);
    first->SetPixel(8, 8, Color::Black());
    auto second = Toolbar().GetImage("apply.Image");
    EXPECT_NE(first, second);
    EXPECT_EQ(second->GetPixel(8, 8), original);
}

}  // namespace
