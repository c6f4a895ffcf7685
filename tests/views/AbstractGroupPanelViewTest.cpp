/*
 * Checks what a group panel view does when its inner control or its outer control is exchanged.
 * The parameterised test wraps a text box in a view, disturbs the content panel as the case asks,
 * calls SetInnerControl and then compares children and parents by pointer. The last test offers
 * SetControl unsuitable values first and a real GroupPanel after them, using titles to tell which
 * panel the view writes to. Each test builds its own view, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Label.h"
#include "platform/forms/Panel.h"
#include "platform/forms/TextBox.h"
#include "platform/system/Exception.h"
#include "ui/views/AbstractGroupPanelView.h"

namespace {

namespace Forms = System::Windows::Forms;
using Corvane::Olvenor::UI::AbstractGroupPanelView;
using Corvane::UI::Controls::WinForms::GroupPanel;

// Adds only the two ways of construction the tests need; all tested behaviour comes from the base.
class View : public AbstractGroupPanelView {
public:
    View() = default;
    View(std::shared_ptr<Forms::Control> inner, const std::string& title) : AbstractGroupPanelView(std::move(inner), title) {}
};

// Returns raw pointers so that tests can compare identity and order in one step. They are valid
// only while the controls live, and the outer control must be a GroupPanel because the cast result
// is used unchecked.
std::vector<Forms::Control*> ContentOf(const AbstractGroupPanelView& view) {
    std::vector<Forms::Control*> children;
    auto* panel = dynamic_cast<GroupPanel*>(view.GetControl().get());
    for (const auto& c : panel->GetContentPanel()->GetControls()) children.push_back(c.get());
    return children;
}

// Swapping the inner control leaves exactly the new one in the content panel, or nothing; the
// old one is let go, and whatever else sat in the content panel goes too.
struct ReplaceCase {
    const char* name;
    bool withReplacement;  // false: replaced by none
    // Needs withReplacement as well, since otherwise a null control would be added to the other
    // panel.
    bool replacementElsewhere;  // the new control sits in another panel first
    bool strayChild;  // something else was added to the content panel by hand
    // Takes precedence over withReplacement: the first control is reused and no new panel is made.
    bool sameAgain;  // the current control is set once more
};
void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class InnerControlReplace : public testing::TestWithParam<ReplaceCase> {};

TEST_P(InnerControlReplace, ContentPanelHoldsExactlyTheNewControl) {
    const auto& c = GetParam();
    auto first = std::make_shared<Forms::TextBox>();
    View view(first, "Settings");
    // Taken before the swap, so the later parent check also shows that the content panel itself
    // was kept.
    auto* content = dynamic_cast<GroupPanel*>(view.GetControl().get())->GetContentPanel().get();
    ASSERT_EQ(ContentOf(view), (std::vector<Forms::Control*>{first.get()}));
    if (c.strayChild) content->GetControls().Add(std::make_shared<Forms::Label>());

    std::shared_ptr<Forms::Control> next;
    if (c.sameAgain) {
        next = first;
    } else if (c.withReplacement) {
        next = std::make_shared<Forms::Panel>();
        // Unusual bounds and a dock style make any layout applied by the view visible in the last
        // checks.
        next->SetBounds({5, 6, 70, 80});
        next->SetDock(Forms::DockStyle::Right);
    }
    // Declared for every case so the count can be checked unconditionally; only a case with
    // replacementElsewhere starts it at one child, which the swap must bring back to zero.
    Forms::Panel elsewhere;
    if (c.replacementElsewhere) elsewhere.GetControls().Add(next);

    view.SetInnerControl(next);
    EXPECT_EQ(view.GetInnerControl(), next);
    if (next) {
        EXPECT_EQ(ContentOf(view), (std::vector<Forms::Control*>{next.get()}));
        EXPECT_EQ(next->GetParent(), content);
    } else {
        EXPECT_TRUE(ContentOf(view).empty());
    }
    // When the same control is set again it is still the inner control and keeps its parent, so
    // this check would fail.
    if (!c.sameAgain) {
        EXPECT_EQ(first->GetParent(), nullptr) << "the old control is let go";
    }
    EXPECT_EQ(elsewhere.GetControls().Count(), 0u);
    if (c.withReplacement && !c.sameAgain) {
        EXPECT_EQ(next->GetDock(), Forms::DockStyle::Right) << "the view sets no layout on it";
        // Docking lets a parent decide the actual bounds, so the requested ones are compared.
        EXPECT_EQ(next->GetRequestedBounds(), (System::Drawing::Rectangle{5, 6, 70, 80}));
    }
}

// The flags follow the field order of ReplaceCase. For StrayChildGoesToo the content goes from
// text box and label to the new panel alone; for NoneClearsAStrayChild it goes from the same two
// to nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, InnerControlReplace,
    testing::Values(ReplaceCase{"SecondControl", true, false, false, false},
                    ReplaceCase{"None", false, false, false, false},
                    ReplaceCase{"ControlTakenFromAnotherPanel", true, true, false, false},
                    ReplaceCase{"StrayChildGoesToo", true, false, true, false},
                    ReplaceCase{"NoneClearsAStrayChild", false, false, true, false},
                    ReplaceCase{"SameControlAgain", true, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AbstractGroupPanelView, OnlyAGroupPanelReplacesTheOuterControl) {
    View view;
    const auto original = view.GetControl();
    // A plain Panel and a null pointer must both be refused, with the same message.
    for (const std::shared_ptr<Forms::Control>& value :
         {std::shared_ptr<Forms::Control>(std::make_shared<Forms::Panel>()), std::shared_ptr<Forms::Control>()}) {
        try {
            view.SetControl(value);
            ADD_FAILURE() << "no error";
        } catch (const System::InvalidOperationException& e) {
            EXPECT_EQ(e.Message(), "Cannot add non- GroupPanel object to AbstractGroupPanelView");
        }
        // A refused value leaves the earlier outer control in place.
        EXPECT_EQ(view.GetControl(), original);
    }
    auto replacement = std::make_shared<GroupPanel>();
    view.SetTitle("Before");
    view.SetControl(replacement);
    EXPECT_EQ(view.GetControl(), replacement);
    view.SetTitle("After");
    EXPECT_EQ(replacement->GetTitle(), "After");
    // The old panel, kept alive by the local pointer, still has the title set before the exchange,
    // so later titles reach only the new one.
    EXPECT_EQ(dynamic_cast<GroupPanel&>(*original).GetTitle(), "Before");
}

}  // namespace
