// Keyboard navigation of screens and dialogs: the focus in reading order, presses by key, the
// default and cancel buttons, radio groups under the arrows, key scopes and the focus frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/Gui/GuiButton.h"
#include "MDevice/MDeviceLib/Gui/GuiCheckBox.h"
#include "MDevice/MDeviceLib/Gui/private/GuiConstants.h"
#include "MDevice/MDeviceLib/Gui/GuiDialog.h"
#include "MDevice/MDeviceLib/Gui/GuiEdit.h"
#include "MDevice/MDeviceLib/Gui/GuiRadio.h"
#include "MDevice/MDeviceLib/Gui/GuiRadioGroup.h"
#include "MDevice/MDeviceLib/Input/VirtualKeys.h"
#include "MDevice/MDeviceLib/Window/WindowEvent.h"
#include "RecordingPainter.h"

namespace pw::test {
namespace {

// A screen laid out as a setup screen is: a row of three radios, a row of a button, a check box
// and a button whose centres differ a little (one tall, two short), then an edit box and a
// disabled button. Created out of reading order on purpose.
class Screen : public CGuiWnd {
public:
    bool OnCreate() override
    {
        m_start.SetStateImage(kButtonNormal, Image("start"));
        m_start.Create(400, 500, 160, 56, this);  // centre y 528: same row as the short ones
        m_exit.Create(40, 510, 100, 40, this);    // centre y 530
        m_check.Create(200, 505, 120, 40, this);  // centre y 525
        for (int i = 0; i < 3; ++i) {
            m_radios[i].Create(100 + 200 * i, 100, 150, 100, this);
            m_group.AddRadio(&m_radios[i]);
        }
        m_group.Select(0);
        m_edit.Create(300, 300, 120, 30, this);
        m_disabled.Create(600, 300, 100, 30, this);
        m_disabled.Enable(false);
        m_start.SetClickCallback(MakeGuiCallback(this, &Screen::OnStart));
        m_exit.SetClickCallback(MakeGuiCallback(this, &Screen::OnExit));
        m_disabled.SetClickCallback(MakeGuiCallback(this, &Screen::OnExit));
        SetKeyButtons(&m_start, &m_exit);
        return true;
    }
    void OnStart(int, int) { m_log.push_back("start"); }
    void OnExit(int, int) { m_log.push_back("exit"); }

    CGuiButton m_start, m_exit, m_disabled;
    CGuiCheckBox m_check;
    CGuiRadio m_radios[3];
    CGuiRadioGroup m_group;
    CGuiEdit m_edit;
    std::vector<std::string> m_log;
};

// A dialog with OK and Cancel in one row; OK is the default, Cancel the cancel.
class Dialog : public CGuiDialog {
public:
    bool OnCreate() override
    {
        m_ok.Create(20, 60, 80, 30, this);
        m_cancel.Create(120, 60, 80, 30, this);
        m_ok.SetClickCallback(MakeGuiCallback(this, &Dialog::OnOk));
        m_cancel.SetClickCallback(MakeGuiCallback(this, &Dialog::OnCancel));
        SetKeyButtons(&m_ok, &m_cancel);
        return CGuiDialog::OnCreate();
    }
    void OnOk(int, int)
    {
        m_log.push_back("ok");
        EndDialog(0);
    }
    void OnCancel(int, int)
    {
        m_log.push_back("cancel");
        EndDialog(1);
    }

    CGuiButton m_ok, m_cancel;
    std::vector<std::string> m_log;
};

class GuiKeyNavTest : public testing::Test {
protected:
    GuiKeyNavTest() { m_screen.Create(0, 0, 800, 600, nullptr); }

    // The key goes where the program sends it: to the scope on top.
    bool Key(int key, unsigned modifiers = kKeyModNone)
    {
        return m_screen.FindKeyScope()->OnNavigationKey(key, modifiers);
    }
    std::vector<PaintCall> Frame()
    {
        m_painter.Clear();
        m_screen.Draw(&m_painter);
        return m_painter.Draws(PaintOp::Rect);
    }

    FakeClock m_clock{1000};
    EditWindowScope m_edits;
    Screen m_screen;
    RecordingPainter m_painter;
};

TEST_F(GuiKeyNavTest, NothingChangesOnScreenUntilAKeyIsUsed)
{
    EXPECT_TRUE(Frame().empty());
    EXPECT_FALSE(m_screen.IsKeyFocusShown());
    // The mouse alone never shows the focus either.
    m_screen.DispatchMouse(50, 520, kGuiMouseLDown);
    m_screen.DispatchMouse(50, 520, kGuiMouseLUp);
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(m_screen.m_log, std::vector<std::string>{"exit"});
}

TEST_F(GuiKeyNavTest, TheFirstKeyShowsTheFocusOnTheDefaultThenTabReadsRowByRow)
{
    EXPECT_TRUE(Key(kVkTab));
    EXPECT_EQ(m_screen.GetKeyFocus(), &m_screen.m_start);
    // The gold frame lies just outside the button, two pixels wide, in the frame's own alpha.
    const std::vector<PaintCall> rects = Frame();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ((std::vector<int>{rects[0].x, rects[0].y, rects[0].x2, rects[0].y2, rects[0].fill}),
              (std::vector<int>{399, 499, 560, 556, 0}));
    EXPECT_EQ((std::vector<int>{rects[1].x, rects[1].y, rects[1].x2, rects[1].y2}),
              (std::vector<int>{398, 498, 561, 557}));
    EXPECT_EQ(rects[0].color, kColorFocus);

    // Reading order: radios, the edit box (the disabled button is skipped), then exit, check,
    // start in one row although their centres differ; Tab wraps, Shift+Tab goes back.
    const std::vector<const CGuiWnd*> order = {&m_screen.m_radios[0], &m_screen.m_radios[1], &m_screen.m_radios[2],
                                               &m_screen.m_edit,      &m_screen.m_exit,      &m_screen.m_check,
                                               &m_screen.m_start};
    for (const CGuiWnd* expected : order) {
        Key(kVkTab);
        EXPECT_EQ(m_screen.GetKeyFocus(), expected);
    }
    Key(kVkTab, kKeyModShift);
    EXPECT_EQ(m_screen.GetKeyFocus(), &m_screen.m_check);
    // Tab only moves: nothing was pressed on the way.
    EXPECT_TRUE(m_screen.m_log.empty());
    EXPECT_EQ(m_screen.m_group.GetSelected(), 0);
}

// A click on a button, radio or check box puts the keyboard focus there, still hidden (the mouse
// alone shows nothing): the next Tab goes on from the control clicked, Shift+Tab back from it.
// While the frame shows, a click takes the frame along.
TEST_F(GuiKeyNavTest, AClickMovesTheFocusAndTabGoesOnFromThere)
{
    struct Case {
        const char* name;
        const CGuiWnd* clicked;
        bool backwards;
        const CGuiWnd* expected;
    };
    const Case cases[] = {
        {"radio", &m_screen.m_radios[1], false, &m_screen.m_radios[2]},
        {"check box", &m_screen.m_check, false, &m_screen.m_start},
        {"button, back", &m_screen.m_exit, true, &m_screen.m_edit},
        {"last button, round", &m_screen.m_start, false, &m_screen.m_radios[0]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_screen.HideKeyFocus();
        const int x = (c.clicked->GetRect().left + c.clicked->GetRect().right) / 2;
        const int y = (c.clicked->GetRect().top + c.clicked->GetRect().bottom) / 2;
        m_screen.DispatchMouse(x, y, kGuiMouseLDown);
        m_screen.DispatchMouse(x, y, kGuiMouseLUp);
        EXPECT_TRUE(Frame().empty());
        Key(kVkTab, c.backwards ? kKeyModShift : kKeyModNone);
        EXPECT_EQ(m_screen.GetKeyFocus(), c.expected);
        EXPECT_EQ(Frame().size(), 2u);
    }
    m_screen.DispatchMouse(200, 120, kGuiMouseLDown);
    m_screen.DispatchMouse(200, 120, kGuiMouseLUp);
    EXPECT_EQ(m_screen.GetKeyFocus(), &m_screen.m_radios[0]);
    const std::vector<PaintCall> rects = Frame();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].x, 99);
    // A click that no control takes leaves the focus where it was.
    m_screen.DispatchMouse(750, 50, kGuiMouseLDown);
    m_screen.DispatchMouse(750, 50, kGuiMouseLUp);
    EXPECT_EQ(m_screen.GetKeyFocus(), &m_screen.m_radios[0]);
}

TEST_F(GuiKeyNavTest, TabIntoAnEditBoxTypesThereAndTabOutGivesTheTypingUp)
{
    Key(kVkTab);
    m_screen.SetKeyFocus(&m_screen.m_radios[2]);
    Key(kVkTab);
    EXPECT_TRUE(m_screen.m_edit.HasFocus());
    EXPECT_TRUE(m_edits.Field().IsFocused());
    Key(kVkTab);
    EXPECT_FALSE(m_screen.m_edit.HasFocus());
    EXPECT_EQ(m_screen.GetKeyFocus(), &m_screen.m_exit);
    // An edit box clicked with the mouse holds the focus: Tab goes on from it.
    m_screen.DispatchMouse(310, 310, kGuiMouseLDown);
    m_screen.DispatchMouse(310, 310, kGuiMouseLUp);
    EXPECT_EQ(m_screen.GetKeyFocus(), &m_screen.m_edit);
    Key(kVkTab);
    EXPECT_EQ(m_screen.GetKeyFocus(), &m_screen.m_exit);
    // Enter in the edit box presses the default button.
    m_screen.SetKeyFocus(&m_screen.m_edit);
    Key(kVkReturn);
    EXPECT_EQ(m_screen.m_log, std::vector<std::string>{"start"});
}

// What each key presses, from a fresh screen after the keys before it.
struct PressCase {
    const char* name;
    std::vector<std::pair<int, unsigned>> keys;
    std::vector<std::string> log;
    bool checked;
    int selected;
};

class GuiKeyPressTest : public GuiKeyNavTest, public testing::WithParamInterface<PressCase> {};

TEST_P(GuiKeyPressTest, Presses)
{
    const PressCase& c = GetParam();
    for (const auto& [key, modifiers] : c.keys) {
        Key(key, modifiers);
    }
    EXPECT_EQ(m_screen.m_log, c.log);
    EXPECT_EQ(m_screen.m_check.GetCheck(), c.checked);
    EXPECT_EQ(m_screen.m_group.GetSelected(), c.selected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GuiKeyPressTest,
    testing::Values(
        PressCase{"EnterWithNothingFocusedPressesTheDefault", {{kVkReturn, 0}}, {"start"}, false, 0},
        PressCase{"EscapePressesTheCancel", {{kVkEscape, 0}}, {"exit"}, false, 0},
        PressCase{"SpaceWithNothingFocusedDoesNothing", {{kVkSpace, 0}}, {}, false, 0},
        PressCase{"SpaceTogglesTheFocusedCheckBox", {{kVkTab, 0}, {kVkLeft, 0}, {kVkSpace, 0}}, {}, true, 0},
        PressCase{"EnterPressesTheFocusedButton",
                  {{kVkTab, 0}, {kVkLeft, 0}, {kVkLeft, 0}, {kVkReturn, 0}},
                  {"exit"},
                  false,
                  0},
        PressCase{
            "EnterOnACheckBoxPressesTheDefault", {{kVkTab, 0}, {kVkLeft, 0}, {kVkReturn, 0}}, {"start"}, false, 0},
        PressCase{"LeftStopsAtTheRowsEnd",
                  {{kVkTab, 0}, {kVkLeft, 0}, {kVkLeft, 0}, {kVkLeft, 0}, {kVkSpace, 0}},
                  {"exit"},
                  false,
                  0},
        PressCase{"UpGoesToTheNearestControlOfTheRowAbove",
                  {{kVkTab, 0}, {kVkUp, 0}, {kVkUp, 0}, {kVkSpace, 0}},
                  {},
                  false,
                  1},
        PressCase{"ArrowsAlongARadioGroupChoose", {{kVkTab, 0}, {kVkUp, 0}, {kVkUp, 0}, {kVkRight, 0}}, {}, false, 2},
        PressCase{"ArrowsOutOfTheGroupDoNot", {{kVkTab, 0}, {kVkUp, 0}, {kVkDown, 0}, {kVkDown, 0}}, {}, false, 0},
        PressCase{"CtrlAndAltKeysAreNotNavigation", {{kVkReturn, kKeyModCtrl}, {kVkEscape, kKeyModAlt}}, {}, false, 0}),
    [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST_F(GuiKeyNavTest, ADialogOnTopTakesTheKeysAndTheScreenShowsNoFocusUnderIt)
{
    Key(kVkTab);
    Dialog dialog;
    dialog.SetFadeMode(1);
    dialog.Create(300, 200, 220, 100, &m_screen);
    EXPECT_EQ(m_screen.FindKeyScope(), &dialog);
    // While it fades in the keys are taken and do nothing, as clicks are.
    EXPECT_TRUE(Key(kVkReturn));
    EXPECT_TRUE(dialog.m_log.empty());
    for (int i = 0; i < 10; ++i) {
        m_clock.Advance(30);
        Frame();
    }
    // The screen's frame is not drawn while the dialog is up; the dialog's own is.
    EXPECT_TRUE(Frame().empty());
    Key(kVkRight);
    EXPECT_EQ(dialog.GetKeyFocus(), &dialog.m_ok);
    EXPECT_EQ(Frame().size(), 2u);
    Key(kVkRight);
    EXPECT_EQ(dialog.GetKeyFocus(), &dialog.m_cancel);
    Key(kVkReturn);
    EXPECT_EQ(dialog.m_log, std::vector<std::string>{"cancel"});
    EXPECT_TRUE(m_screen.m_log.empty());
    // Fading out it still owns the keys; once gone the screen has them back, focus and all.
    EXPECT_TRUE(Key(kVkEscape));
    for (int i = 0; i < 10; ++i) {
        m_clock.Advance(30);
        Frame();
    }
    EXPECT_EQ(m_screen.FindKeyScope(), &m_screen);
    EXPECT_EQ(Frame().size(), 2u);
    Key(kVkReturn);
    EXPECT_EQ(m_screen.m_log, std::vector<std::string>{"start"});
}

TEST_F(GuiKeyNavTest, ReopeningADialogStartsWithTheFocusHidden)
{
    Dialog dialog;
    dialog.Create(300, 200, 220, 100, &m_screen);
    Key(kVkTab);
    Key(kVkTab);
    EXPECT_EQ(dialog.GetKeyFocus(), &dialog.m_cancel);
    Key(kVkReturn);
    Frame();
    dialog.Create(300, 200, 220, 100, &m_screen);
    EXPECT_FALSE(dialog.IsKeyFocusShown());
    Key(kVkReturn);
    EXPECT_EQ(dialog.m_log, (std::vector<std::string>{"cancel", "ok"}));
}

}  // namespace
}  // namespace pw::test
