/*
 * Checks a pane that shows the property values of a set of instance lists as rows of name and
 * text. Rows are built when the pane is made, given another set or refreshed; read-only and
 * editing flags and the filters decide which rows appear and whether they can be changed. An edit
 * converts the typed text to the property's kind and stores it in the instance, which then raises
 * its own event. The last tests render the pane to a bitmap and look at single pixels, since
 * drawing leaves no other trace.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/TextRenderer.h"
#include "platform/system/Exception.h"
#include "platform/zel/PropertyManager.h"
#include "platform/zel/ZelPropertyPane.h"
#include "tests/zel/TestSchema.h"

namespace {

using namespace Corvane::ZelObjects;
using Corvane::Properties::IMenuProvider;
using Corvane::Properties::IPropertyFilter;
using Corvane::Properties::MenuProviderList;
using Corvane::Properties::PropertyFilterList;
using Corvane::Properties::PropertyManager;
using ZelTest::TestSchema;

class HideAccess : public IPropertyFilter {
public:
    explicit HideAccess(std::string access) : m_access(std::move(access)) {}
    // Returning false takes the value's row out of the pane.
    bool Accepts(const IZelPropertyValue& value) const override {
        return value.GetAccessString() != m_access;
    }

private:
    std::string m_access;
};

class ResetMenu : public IMenuProvider {
public:
    std::vector<std::string> GetMenuItems(const IZelPropertyValue& value) const override {
        // The text contains the access string, so a test can tell which row's value the provider
        // was given.
        return {"Reset " + value.GetAccessString()};
    }
};

class ZelPropertyPaneTest : public testing::Test {
protected:
    // Puts all instances into a single list. Null entries are added as they are, so tests can
    // check that the pane copes with them.
    std::shared_ptr<ZelInstanceListSet> SetOf(std::vector<std::shared_ptr<IZelInstance>> instances) {
        auto list = std::make_shared<ZelInstanceList>();
        for (auto& instance : instances) list->Add(std::move(instance));
        auto set = std::make_shared<ZelInstanceListSet>();
        set->Add(list);
        return set;
    }

    // The pane gets the fixture's own filter and menu lists, so a test adds to them before calling
    // this. The 200 is the width of the name column, where the paint test expects the column line.
    std::shared_ptr<ZelPropertyPane> MakePane(bool showReadOnly = true, bool allowEditing = true) {
        return std::make_shared<ZelPropertyPane>(SetOf({beam}), filters, menus, "ZelPropertyView",
                                                 showReadOnly, allowEditing, true, std::nullopt, 200);
    }

    static std::vector<std::string> Names(const ZelPropertyPane& pane) {
        std::vector<std::string> names;
        for (const auto& row : pane.GetRows()) names.push_back(row.Name);
        return names;
    }

    void Listen() {
        beam->AddZelPropertyValueChanged(ZelPropertyValueChangedHandler::FromCallable(
            [this](System::Object* sender, const ZelPropertyValueChangedEventArgs& e) {
                senders.push_back(sender);
                changed.push_back(e.GetPropertyValue());
            }));
    }

    // Must stay declared before beam, whose initializer calls it.
    TestSchema model;
    std::shared_ptr<ZelInstance> beam = model.NewBeam();
    std::shared_ptr<PropertyFilterList> filters = std::make_shared<PropertyFilterList>();
    std::shared_ptr<MenuProviderList> menus = std::make_shared<MenuProviderList>();
    std::vector<System::Object*> senders;
    std::vector<std::shared_ptr<IZelPropertyValue>> changed;
};

TEST_F(ZelPropertyPaneTest, RowsShowEveryValueWithItsTextAndFlag) {
    // Set before the pane is made, because the rows take their texts at that moment.
    beam->SetValue("Width", 1.5);
    const auto pane = MakePane();
    EXPECT_EQ(pane->GetName(), "ZelPropertyView");
    // One row per value, in class order. A point is shown with commas and no blanks, a null as
    // empty text.
    const struct {
        const char* name;
        const char* text;
        bool readOnly;
    } expected[] = {{"GUID", "beam-0001", true}, {"Label", "B-1", false},    {"Count", "3", false},
                    {"Width", "1.5", false},     {"Mirror", "False", false}, {"Origin", "1,2,3", false},
                    {"Note", "", false}};
    ASSERT_EQ(pane->GetRows().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(pane->GetRows()[i].Name, expected[i].name);
        EXPECT_EQ(pane->GetRows()[i].ValueText, expected[i].text);
        EXPECT_EQ(pane->GetRows()[i].ReadOnly, expected[i].readOnly);
    }
}

TEST_F(ZelPropertyPaneTest, FlagsAndFiltersChooseTheRows) {
    filters->Add(std::make_shared<HideAccess>("Note"));
    // Hiding read-only values drops GUID and the filter drops Note, which leaves 5 of 7 rows. With
    // editing off, the remaining rows are marked read-only although their properties are writable.
    const auto pane = MakePane(false, false);
    EXPECT_EQ(Names(*pane), (std::vector<std::string>{"Label", "Count", "Width", "Mirror", "Origin"}));
    for (const auto& row : pane->GetRows()) EXPECT_TRUE(row.ReadOnly) << row.Name;
    // Editing is off for the whole pane, which is an InvalidOperationException; a single read-only
    // property in an editable pane gives an ArgumentException instead.
    EXPECT_THROW(pane->EditValue("Count", "4"), System::InvalidOperationException);
    EXPECT_EQ(beam->GetInteger("Count"), 3);
}

TEST_F(ZelPropertyPaneTest, RowsFollowTheSetOnlyWhenRefreshed) {
    const auto pane = MakePane();
    beam->SetValue("Count", 8);
    // Row 2 is Count, after GUID and Label. It still shows the old text because rows hold copies
    // and do not follow changes made directly on the instance.
    EXPECT_EQ(pane->GetRows()[2].ValueText, "3");
    pane->RefreshProperties();
    EXPECT_EQ(pane->GetRows()[2].ValueText, "8");

    auto column = model.column->CreateInstance();
    // A new set rebuilds the rows without a refresh. The null instance yields none, and Column has
    // the single property Height.
    pane->SetInstanceListSet(SetOf({nullptr, column}));
    EXPECT_EQ(Names(*pane), (std::vector<std::string>{"Height"}));
    // Rows of several instances are joined: 1 from the column and 7 from the beam make 8, and the
    // null list added next contributes nothing.
    auto set = SetOf({column, beam});
    set->Add(nullptr);
    pane->SetInstanceListSet(set);
    EXPECT_EQ(pane->GetRows().size(), 8u);
    pane->SetInstanceListSet(nullptr);
    EXPECT_TRUE(pane->GetRows().empty());
}

struct EditCase {
    const char* access;
    const char* text;
    ZelValue expected;
    // The text shown after the edit, formatted from the stored value, so it can differ from what
    // was typed: "true" comes back as "True".
    const char* shown;
};

TEST_F(ZelPropertyPaneTest, EditingSetsTheValueAndRaisesTheInstanceEvent) {
    // All cases edit the same beam in turn, so each value must differ from the one left before it,
    // or no event is raised and the count is wrong. Strings keep their blanks, and "" stays an
    // empty string. Other kinds ignore blanks around the text, so " -12 " gives -12, and for Width
    // blank text alone means null.
    const EditCase cases[] = {
        {"Label", "  spaced ", std::string("  spaced "), "  spaced "},
        {"Label", "", std::string(""), ""},
        {"Count", " -12 ", std::int32_t{-12}, "-12"},
        {"Width", "2.5e-3", 0.0025, "0.0025"},
        {"Mirror", "true", true, "True"},
        {"Origin", "4, 5, 6", ZelPoint{4, 5, 6}, "4,5,6"},
        {"Note", "text", std::string("text"), "text"},
        {"Width", " ", ZelValue{}, ""},
    };
    const auto pane = MakePane();
    Listen();
    for (const EditCase& c : cases) {
        SCOPED_TRACE(std::string(c.access) + " <- '" + c.text + "'");
        const size_t before = changed.size();
        pane->EditValue(c.access, c.text);
        EXPECT_EQ(beam->GetValue(c.access), c.expected);
        ASSERT_EQ(changed.size(), before + 1);
        EXPECT_EQ(changed.back(), beam->GetPropertyValue(c.access));
        EXPECT_EQ(senders.back(), static_cast<System::Object*>(beam.get()));
        // The edited row shows its new text at once, without a call to RefreshProperties.
        for (const auto& row : pane->GetRows()) {
            if (row.Name == c.access) {
                EXPECT_EQ(row.ValueText, c.shown);
            }
        }
    }
}

TEST_F(ZelPropertyPaneTest, RefusedEditsChangeNothing) {
    const auto pane = MakePane();
    Listen();
    const struct {
        const char* access;
        const char* text;
        const char* message;
    } cases[] = {
        {"Count", "many", "'many' is not an integer."},
        {"Origin", "1;2;3", "'1;2;3' is not a point (x,y,z)."},
        {"GUID", "x", "Property 'GUID' is read-only."},
    };
    // The messages are compared in full, so the pane has to pass on the text of the conversion or
    // the property unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.access);
        try {
            pane->EditValue(c.access, c.text);
            ADD_FAILURE() << "edit accepted";
        } catch (const System::ArgumentException& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    EXPECT_THROW(pane->EditValue("Depth", "1"), System::ArgumentException);
    // The size_t selects the overload that takes a row index. Rows run from 0 to 6, so 7 is the
    // first index outside.
    EXPECT_THROW(pane->EditValue(size_t{7}, "1"), System::ArgumentOutOfRangeException);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(beam->GetInteger("Count"), 3);
}

TEST_F(ZelPropertyPaneTest, MenuProvidersOfferEntriesPerRow) {
    // Added before the pane is made; row 1 below is Label.
    menus->Add(std::make_shared<ResetMenu>());
    const auto pane = MakePane();
    EXPECT_EQ(pane->GetMenuItems(1), (std::vector<std::string>{"Reset Label"}));
    EXPECT_THROW(pane->GetMenuItems(99), System::ArgumentOutOfRangeException);
}

TEST_F(ZelPropertyPaneTest, TheManagerListsCanBeHandedToAPane) {
    // One manager serves the whole process, so a filter that another test left in its list could
    // change the 7 rows expected here.
    auto& manager = PropertyManager::GetInstance();
    EXPECT_EQ(&manager, &PropertyManager::GetInstance());
    ASSERT_TRUE(manager.GetPropertyFilters());
    ASSERT_TRUE(manager.GetMenuProviders());
    ZelPropertyPane pane(SetOf({beam}), manager.GetPropertyFilters(), manager.GetMenuProviders(),
                         "ZelPropertyView", true, true, true, std::nullopt, 200);
    EXPECT_EQ(pane.GetRows().size(), 7u);
}

TEST_F(ZelPropertyPaneTest, PaintsATwoColumnGrid) {
    const auto pane = MakePane();
    // The width leaves a value cell from x = 201 to 319 beside the name column, and the height has
    // to reach past the seventh row for the background checks below.
    pane->SetSize({320, 200});
    const auto bitmap = pane->RenderToBitmap();
    using System::Drawing::Color;
    // The column line at the name column's edge, and a row line under the first row.
    EXPECT_EQ(bitmap->GetPixel(200, 5), Color::ControlDark());
    // RowHeight - 1 is the last pixel line of the first row, and x = 250 lies inside the value
    // column.
    EXPECT_EQ(bitmap->GetPixel(250, ZelPropertyPane::RowHeight - 1), Color::ControlDark());
    // Below the seven rows there is only background.
    EXPECT_EQ(bitmap->GetPixel(200, 7 * ZelPropertyPane::RowHeight + 5), Color::Window());
    EXPECT_EQ(bitmap->GetPixel(100, 7 * ZelPropertyPane::RowHeight + 5), Color::Window());
    // Skipping ends the test here, so the grid checks above have already run and count even
    // without a font.
    if (!System::Windows::Forms::TextRenderer::IsFontAvailable()) GTEST_SKIP() << "no font to draw text with";
    // The value "beam-0001" leaves dark pixels in the value cell of the first row.
    bool inked = false;
    // The search starts right of the column line and stops above the row line, so a grid pixel
    // cannot pass for text.
    for (int x = 201; x < 320 && !inked; ++x)
        for (int y = 1; y < ZelPropertyPane::RowHeight - 1 && !inked; ++y)
            inked = bitmap->GetPixel(x, y).R < 200;
    EXPECT_TRUE(inked);
}

TEST_F(ZelPropertyPaneTest, EmptyTextShowsWhenThereAreNoRows) {
    // A missing set, filter list and menu list are all accepted and simply give no rows.
    ZelPropertyPane pane(nullptr, nullptr, nullptr, "p", true, true, true, std::string("No properties"), 100);
    EXPECT_TRUE(pane.GetRows().empty());
    pane.SetSize({200, 60});
    const auto bitmap = pane.RenderToBitmap();
    EXPECT_EQ(bitmap->GetPixel(100, 40), System::Drawing::Color::Window());  // no column line without rows
    // A plain condition instead of a skip, so that the constructor check at the end also runs
    // without a font.
    if (System::Windows::Forms::TextRenderer::IsFontAvailable()) {
        bool inked = false;
        // The full width can be searched here, because without rows there are no grid lines to
        // mistake for text.
        for (int x = 0; x < 200 && !inked; ++x)
            for (int y = 0; y < ZelPropertyPane::RowHeight && !inked; ++y)
                inked = bitmap->GetPixel(x, y).R < 200;
        EXPECT_TRUE(inked);
    }
    // A negative name column width is refused on construction.
    EXPECT_THROW(ZelPropertyPane(nullptr, nullptr, nullptr, "p", true, true, true, std::nullopt, -1),
                 System::ArgumentOutOfRangeException);
}

}  // namespace
