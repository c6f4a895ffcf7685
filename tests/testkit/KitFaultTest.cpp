// The kit's own edges: a modifier held twice goes down once, Alt like Control keeps the text
// back, and the repaint check sees a missed change in the window's last column and row.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/Painting.h"
#include "platform/forms/TextBox.h"
#include "platform/system/Exception.h"
#include "platform/testkit/EventLog.h"
#include "platform/testkit/ScriptedInput.h"

namespace {

namespace Forms = System::Windows::Forms;
using Corvane::Testing::EventLog;
using Corvane::Testing::ScriptedInput;
using Forms::Keys;
using Lines = std::vector<std::string>;

TEST(KitModifiers, AModifierHeldAgainGoesDownOnceAndAltKeepsTheTextBack) {
    Forms::Form window;
    window.SetSize({200, 80});
    auto box = std::make_shared<Forms::TextBox>();
    box->SetBounds(10, 10, 120, 22);
    window.GetControls().Add(box);
    window.Show();
    EventLog log;
    log.Watch(*box, "box", {"KeyDown", "KeyPress", "KeyUp"});
    ScriptedInput user(window);
    user.Click(*box);
    user.Hold(Keys::Shift);
    user.Hold(Keys::Shift | Keys::Alt);
    user.Press(Keys::Shift | Keys::Alt | Keys::Q);
    user.Type("x");
    user.LetGo(Keys::Shift | Keys::Alt);
    user.LetGo(Keys::Shift);
    EXPECT_EQ(log.GetLines(), (Lines{"box KeyDown Shift+ShiftKey", "box KeyDown Shift+Alt+Menu", "box KeyDown Shift+Alt+Q",
                                     "box KeyUp Shift+Alt+Q", "box KeyDown Shift+Alt+X", "box KeyUp Shift+Alt+X",
                                     "box KeyUp Shift+Menu", "box KeyUp ShiftKey"}));
    EXPECT_EQ(box->GetText(), "") << "with Alt held only the keys go";
    EXPECT_EQ(user.GetHeldModifiers(), Keys::None);
}

// A strip of colour that can change without saying so (a control that forgets to invalidate).
class Silent : public Forms::Control {
public:
    bool lit = false;

protected:
    void PaintSelf(cairo_t* cr) override {
        Forms::Painting::FillRect(cr, {0, 0, GetWidth(), GetHeight()},
                                  lit ? System::Drawing::Color::FromArgb(200, 0, 0) : GetBackColor());
    }
};

TEST(KitRepaintCheck, AChangeThatDamagedNothingIsFoundToTheLastPixel) {
    const struct {
        const char* name;
        System::Drawing::Rectangle strip;
    } cases[] = {{"LastColumn", {99, 0, 1, 60}}, {"LastRow", {0, 59, 100, 1}}, {"FirstPixel", {0, 0, 1, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Forms::Form window;
        window.SetSize({100, 60});
        auto silent = std::make_shared<Silent>();
        silent->SetBounds(c.strip);
        window.GetControls().Add(silent);
        window.Show();
        ScriptedInput user(window);
        user.SetVerifyRepaint(true);
        user.Repaint();
        user.MoveTo({50, 30});
        silent->lit = true;
        EXPECT_THROW(user.MoveTo({51, 30}), System::InvalidOperationException);
        silent->Invalidate();
        EXPECT_NO_THROW(user.MoveTo({52, 30})) << "damaged, it is repainted";
    }
}

}  // namespace
