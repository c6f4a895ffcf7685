#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/CheckBox.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/SplitContainer.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/ToolStrip.h"
#include "platform/testkit/EventLog.h"
#include "platform/testkit/ScriptedInput.h"

namespace InputTests {

namespace Forms = System::Windows::Forms;
using Corvane::Testing::EventLog;
using Corvane::Testing::ScriptedInput;
using Forms::Keys;
using Forms::MouseButtons;
using Lines = std::vector<std::string>;

// A shown window holding one of each control the tables drive, in tab order:
//   strip  a tool strip at the top: "save" (enabled) and "off" (disabled)
//   txt    a text box holding "alpha beta"
//   chk    a check box
//   cmb    an editable combo box: Steel (selected), Timber, Concrete
//   lst    a list-only combo box of ten units, more than its list shows at once
//   split  a split container, the bar at 100 of 300 pixels
class InputWindow : public ::testing::Test {
public:
    void SetUp() override {
        Forms::Clipboard::Clear();
        window.SetSize({360, 300});
        strip->SetName("strip");
        save->SetName("save");
        off->SetName("off");
        off->SetEnabled(false);
        strip->GetItems().Add(save);
        strip->GetItems().Add(off);
        Place(txt, "txt", {10, 40, 150, 22});
        txt->SetText("alpha beta");
        Place(chk, "chk", {10, 70, 120, 24});
        chk->SetText("Mirror");
        Place(cmb, "cmb", {10, 100, 150, 22});
        for (const char* item : {"Steel", "Timber", "Concrete"}) cmb->GetItems().Add(std::string(item));
        cmb->SetSelectedIndex(0);
        Place(lst, "lst", {180, 100, 100, 22});
        lst->SetDropDownStyle(Forms::ComboBoxStyle::DropDownList);
        for (const char* item : {"m", "cm", "mm", "km", "in", "ft", "yd", "mi", "nm", "um"})
            lst->GetItems().Add(std::string(item));
        Place(split, "split", {10, 140, 300, 120});
        split->SetSplitterDistance(100);
        window.GetControls().Add(strip);
        window.Show();
        user.SetVerifyRepaint(true);
        user.Repaint();
    }

    // What changed, repainted over the last picture, is what a fresh picture of the window shows:
    // every change damaged what it changed.
    void ExpectRepaintMatchesAFreshPicture() {
        user.Repaint();
        const auto fresh = window.RenderToBitmap();
        const auto& painted = user.GetPicture();
        for (int y = 0; y < fresh->GetHeight(); ++y)
            for (int x = 0; x < fresh->GetWidth(); ++x)
                if (painted.GetPixel(x, y) != fresh->GetPixel(x, y)) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " was not repainted";
                    return;
                }
    }

    template <class T>
    void Place(const std::shared_ptr<T>& control, const char* name, System::Drawing::Rectangle bounds) {
        control->SetName(name);
        control->SetBounds(bounds);
        window.GetControls().Add(control);
    }

    // The end of the text box, where a click puts the caret after the text.
    System::Drawing::Point EndOfText() const { return user.PointOf(*txt, {txt->GetWidth() - 6, 11}); }
    void ClickArrow(Forms::ComboBox& combo) {
        const auto arrow = combo.GetButtonRectangle();
        user.Click(combo, {arrow.X + arrow.Width / 2, arrow.Y + arrow.Height / 2});
    }
    System::Drawing::Point Bar() const {
        const auto bar = split->GetSplitterRectangle();
        return user.PointOf(*split, {bar.X + bar.Width / 2, bar.Y + bar.Height / 2});
    }

    Forms::Form window;
    std::shared_ptr<Forms::ToolStrip> strip = std::make_shared<Forms::ToolStrip>();
    std::shared_ptr<Forms::ToolStripButton> save = std::make_shared<Forms::ToolStripButton>("Save");
    std::shared_ptr<Forms::ToolStripButton> off = std::make_shared<Forms::ToolStripButton>("Off");
    std::shared_ptr<Forms::TextBox> txt = std::make_shared<Forms::TextBox>();
    std::shared_ptr<Forms::CheckBox> chk = std::make_shared<Forms::CheckBox>();
    std::shared_ptr<Forms::ComboBox> cmb = std::make_shared<Forms::ComboBox>();
    std::shared_ptr<Forms::ComboBox> lst = std::make_shared<Forms::ComboBox>();
    std::shared_ptr<Forms::SplitContainer> split = std::make_shared<Forms::SplitContainer>();
    EventLog log;
    ScriptedInput user{window};
};

// A case of a table: what the user does, the events that follow, in order, and how the
// controls end up.
template <class State>
struct InputCase {
    const char* name;
    std::function<void(InputWindow&, ScriptedInput&)> script;
    Lines events;
    State state;
    friend void PrintTo(const InputCase& c, std::ostream* out) { *out << c.name; }
};

}  // namespace InputTests
