// Dialogs: fades on the fake clock, modal input, dragging within the parent, the screen mask
// and the close report.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GuiTestSupport.h"
#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/Gui/GuiButton.h"
#include "MDevice/MDeviceLib/Gui/GuiDialog.h"
#include "RecordingPainter.h"

namespace pw::test {
namespace {

// A dialog at (200, 150)-(400, 250) with an OK button at (210, 160)-(250, 180) that ends it
// with result 2.
class TestDialog : public CGuiDialog {
public:
    // The dialog's own picture is titled "dialog", which FrameAfter looks for among the drawn
    // pictures.
    TestDialog() { SetImage(Image("dialog")); }
    bool OnCreate() override
    {
        m_ok.SetStateImage(kButtonNormal, Image("ok"));
        // The button's rectangle is relative to the dialog, giving (210, 160)-(250, 180) on
        // screen, and it moves when the dialog moves.
        m_ok.Create(10, 10, 40, 20, this);
        m_ok.SetClickCallback(MakeGuiCallback(this, &TestDialog::OnOk));
        // The base OnCreate runs after the child exists.
        return CGuiDialog::OnCreate();
    }
    void OnOk(int, int)
    {
        ++m_okClicks;
        // Ends the dialog with result 2, which the close callback then reports.
        EndDialog(2);
    }
    CGuiButton m_ok;
    int m_okClicks = 0;
};

class GuiDialogTest : public testing::Test {
protected:
    // The fade mode and the close callback are set before Create, so the fade-in and the report
    // apply to this opening; mode 1 fades, mode 0 does not.
    void Open(int fadeMode)
    {
        m_dialog.SetFadeMode(fadeMode);
        m_dialog.SetCloseCallback(m_closed.Callback());
        m_dialog.Create(200, 150, 200, 100, &m_root);
    }
    // Draws one frame after `ms` and returns the alpha the dialog's picture was drawn with
    // (-1 when it was not drawn).
    int FrameAfter(int ms)
    {
        m_clock.Advance(ms);
        m_painter.Clear();
        m_root.Draw(&m_painter);
        // Only Ani draws are searched, so a mask rectangle drawn before the dialog is skipped.
        for (const PaintCall& call : m_painter.Draws(PaintOp::Ani)) {
            if (call.title == "dialog") {
                return call.alpha;
            }
        }
        return -1;
    }
    void ClickAt(int x, int y)
    {
        m_root.DispatchMouse(x, y, kGuiMouseLDown);
        m_root.DispatchMouse(x, y, kGuiMouseLUp);
    }

    // The fake clock is declared first, so it exists before the dialog is created and outlives it.
    FakeClock m_clock{1000};
    RootWnd m_root;
    TestDialog m_dialog;
    Reports m_closed;
    RecordingPainter m_painter;
};

// Alpha starts at 0 and rises by 34 each 30 ms frame; the eighth step (238 + 34 = 272) is clamped
// to 255 and ends the fade, and the OK button's alpha follows the dialog's.
TEST_F(GuiDialogTest, FadesInThroughStepsOf34Every30Ms)
{
    Open(1);
    EXPECT_EQ(m_dialog.GetFadeState(), kFadeIn);
    EXPECT_EQ(m_dialog.m_ok.GetAlpha(), 0);
    std::vector<int> alphas{FrameAfter(0)};
    for (int frame = 0; frame < 8; ++frame) {
        alphas.push_back(FrameAfter(30));
    }
    EXPECT_EQ(alphas, (std::vector<int>{0, 34, 68, 102, 136, 170, 204, 238, 255}));
    EXPECT_EQ(m_dialog.GetFadeState(), kFadeIdle);
    EXPECT_EQ(m_dialog.m_ok.GetAlpha(), 255);
    EXPECT_EQ(FrameAfter(30), 255);
}

// 29 ms is short of the interval, one more millisecond completes it, and a 100 ms gap still gives
// only one step.
TEST_F(GuiDialogTest, FadeStepsWaitForTheFullInterval)
{
    Open(1);
    EXPECT_EQ(FrameAfter(29), 0);
    EXPECT_EQ(FrameAfter(1), 34);
    EXPECT_EQ(FrameAfter(100), 68);  // one step per frame however late the frame is
}

TEST_F(GuiDialogTest, FadesOutThenClosesReportsOnceAndIsOpaqueAgain)
{
    Open(1);
    // However long the gap, this frame advances only one step, to 34, so eight more frames finish
    // the fade.
    FrameAfter(300);
    for (int i = 0; i < 8; ++i) {
        FrameAfter(30);
    }
    ASSERT_EQ(m_dialog.GetFadeState(), kFadeIdle);
    // With fade-out on, ending keeps the dialog created and reports nothing until the fade-out
    // ends.
    m_dialog.EndDialog(2);
    EXPECT_TRUE(m_dialog.IsCreated());
    EXPECT_TRUE(m_closed.Calls().empty());
    std::vector<int> alphas;
    for (int frame = 0; frame < 8; ++frame) {
        alphas.push_back(FrameAfter(30));
    }
    // Alpha falls by 34 from 255 down to 17; the next step would go below zero, so the dialog
    // closes and is no longer drawn.
    EXPECT_EQ(alphas, (std::vector<int>{221, 187, 153, 119, 85, 51, 17, -1}));
    EXPECT_FALSE(m_dialog.IsCreated());
    EXPECT_EQ(m_closed.Calls(), (std::vector<std::pair<int, int>>{{2, 0}}));
    // After closing, the dialog and its button are opaque again for the next opening.
    EXPECT_EQ(m_dialog.GetAlpha(), 255);
    EXPECT_EQ(m_dialog.m_ok.GetAlpha(), 255);

    // Re-opened without a fade it is fully opaque at once.
    m_dialog.SetFadeMode(0);
    m_dialog.Create(200, 150, 200, 100, &m_root);
    EXPECT_EQ(FrameAfter(0), 255);
    // A long wait after the reopening adds no second close report.
    FrameAfter(1000);
    EXPECT_EQ(m_closed.Count(), 1u);
}

TEST_F(GuiDialogTest, EndDialogDuringFadeInFadesOutFromTheCurrentAlpha)
{
    Open(1);
    FrameAfter(30);
    // Two steps reach 68; ending now fades out from there: 34, then 0 (still drawn), then closed.
    EXPECT_EQ(FrameAfter(30), 68);
    m_dialog.EndDialog(2);
    EXPECT_EQ(m_dialog.GetFadeState(), kFadeOut);
    std::vector<int> alphas;
    for (int frame = 0; frame < 4; ++frame) {
        alphas.push_back(FrameAfter(30));
    }
    EXPECT_EQ(alphas, (std::vector<int>{34, 0, -1, -1}));
    EXPECT_EQ(m_closed.Calls(), (std::vector<std::pair<int, int>>{{2, 0}}));
}

// A dialog that fades in but is told not to fade out closes at once when ended, also in the
// middle of its fade-in, reports at once, and is opaque again for its next opening.
TEST_F(GuiDialogTest, WithoutFadeOutEndDialogClosesAtOnceAfterFadingIn)
{
    // Fade-out is turned off before opening, so ending the dialog closes it at once even mid
    // fade-in.
    m_dialog.SetFadeOut(false);
    Open(1);
    EXPECT_EQ(FrameAfter(30), 34);
    EXPECT_FALSE(m_dialog.IsClosing());
    m_dialog.EndDialog(3);
    EXPECT_FALSE(m_dialog.IsCreated());
    EXPECT_EQ(m_closed.Calls(), (std::vector<std::pair<int, int>>{{3, 0}}));
    // The closed dialog is left idle and opaque.
    EXPECT_EQ(m_dialog.GetFadeState(), kFadeIdle);
    EXPECT_EQ(m_dialog.GetAlpha(), 255);

    // Fading out again once allowed: closing while the fade runs.
    m_dialog.SetFadeOut(true);
    Open(1);
    FrameAfter(300);
    for (int i = 0; i < 8; ++i) {
        FrameAfter(30);
    }
    m_dialog.EndDialog(4);
    EXPECT_TRUE(m_dialog.IsClosing());
    EXPECT_TRUE(m_dialog.IsCreated());
}

// While fading, the dialog consumes the press and release over its OK button without clicking it.
TEST_F(GuiDialogTest, ClicksAreIgnoredWhileFading)
{
    Open(1);
    FrameAfter(30);
    EXPECT_EQ(m_root.DispatchMouse(220, 170, kGuiMouseLDown), kGuiHandled);
    EXPECT_EQ(m_root.DispatchMouse(220, 170, kGuiMouseLUp), kGuiHandled);
    EXPECT_EQ(m_dialog.m_okClicks, 0);
    // Swallowed even outside and even when not modal.
    m_dialog.SetModal(false);
    // Every mouse kind from move to right release is swallowed, even outside and non-modal.
    for (int kind = kGuiMouseMove; kind <= kGuiMouseRUp; ++kind) {
        EXPECT_EQ(m_root.DispatchMouse(5, 5, kind), kGuiHandled) << kind;
    }
    // Eight more frames complete the fade-in, after which the OK button clicks normally.
    for (int i = 0; i < 8; ++i) {
        FrameAfter(30);
    }
    ClickAt(220, 170);
    EXPECT_EQ(m_dialog.m_okClicks, 1);
}

TEST_F(GuiDialogTest, WithoutFadeEndDialogClosesAtOnceAndReportsAfterDestruction)
{
    // The close callback records whether the dialog still counted as created when called, then
    // opens it again from inside the callback.
    struct Reopener {
        TestDialog* dialog;
        CGuiWnd* parent;
        bool wasCreated = true;
        void OnClosed(int, int)
        {
            wasCreated = dialog->IsCreated();
            dialog->Create(200, 150, 200, 100, parent);  // the callback may open it again
        }
    } reopener{&m_dialog, &m_root};
    m_dialog.SetFadeMode(0);
    m_dialog.SetCloseCallback(MakeGuiCallback(&reopener, &Reopener::OnClosed));
    m_dialog.Create(200, 150, 200, 100, &m_root);
    ClickAt(220, 170);
    // The report came after the dialog was closed, and the reopening from inside it left the
    // dialog in the root's children exactly once.
    EXPECT_FALSE(reopener.wasCreated);
    EXPECT_TRUE(m_dialog.IsCreated());
    EXPECT_EQ(FrameAfter(0), 255);
    const auto& children = m_root.GetChildren();
    EXPECT_EQ(std::count(children.begin(), children.end(), &m_dialog), 1);
}

TEST_F(GuiDialogTest, DialogWithoutCallbackClosesSilentlyAndEndingAClosedOneDoesNothing)
{
    m_dialog.SetFadeMode(0);
    m_dialog.Create(200, 150, 200, 100, &m_root);
    // Without a callback the dialog just closes; ending it again once closed reports nothing even
    // with a callback now set.
    m_dialog.EndDialog(3);
    EXPECT_FALSE(m_dialog.IsCreated());
    m_dialog.SetCloseCallback(m_closed.Callback());
    m_dialog.EndDialog(4);
    EXPECT_TRUE(m_closed.Calls().empty());
}

// Opened without a fade, so only modality decides: a modal dialog consumes every kind anywhere, a
// non-modal one only at (300, 200) on its own background.
TEST_F(GuiDialogTest, ModalDialogSwallowsEverythingAndNonModalOnlyWhatIsInside)
{
    struct Case {
        bool modal;
        int x, y;
        int expected;
    };
    const Case cases[] = {
        {true, 5, 5, kGuiHandled},
        {true, 300, 200, kGuiHandled},
        {false, 5, 5, kGuiPass},
        {false, 300, 200, kGuiHandled},
    };
    Open(0);
    for (const Case& c : cases) {
        m_dialog.SetModal(c.modal);
        for (int kind = kGuiMouseMove; kind <= kGuiMouseRUp; ++kind) {
            EXPECT_EQ(m_root.DispatchMouse(c.x, c.y, kind), c.expected)
                << "modal " << c.modal << " at " << c.x << "," << c.y << " kind " << kind;
        }
    }
}

TEST_F(GuiDialogTest, ModalDialogKeepsClicksFromTheWindowsBelow)
{
    CGuiButton below;
    Reports belowClicks;
    // A full-screen button below the dialog, created before it.
    below.Create(0, 0, 800, 600, &m_root);
    below.SetClickCallback(belowClicks.Callback());
    Open(0);
    ClickAt(5, 5);
    // Both the click outside and the one on the dialog's background stay away from the button
    // below.
    ClickAt(300, 200);
    EXPECT_EQ(belowClicks.Count(), 0u);
    m_dialog.EndDialog(1);
    // Once the dialog has ended, the same click reaches the button.
    ClickAt(5, 5);
    EXPECT_EQ(belowClicks.Count(), 1u);
}

// A press on the background starts a drag; the move's offset from the press is added to the
// rectangle, which is then clamped inside the parent's 800 by 600 area: inside, (350, 220) minus
// (300, 200) gives (250, 170); past the right edge, left stops at 800 - 200 = 600; past the
// bottom, top stops at 600 - 100 = 500.
TEST_F(GuiDialogTest, DraggingIsClampedToTheParent)
{
    struct Case {
        const char* name;
        int toX, toY;
        int left, top;
    };
    const Case cases[] = {
        {"inside", 350, 220, 250, 170},
        {"past the right edge", 2000, 200, 600, 150},
        {"past the left edge", -500, 200, 0, 150},
        {"past the bottom", 300, 5000, 200, 500},
        {"past the top-left corner", -900, -900, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh root and dialog for each case, so each drag starts from (200, 150).
        RootWnd root;
        TestDialog dialog;
        dialog.Create(200, 150, 200, 100, &root);
        root.DispatchMouse(300, 200, kGuiMouseLDown);  // the background, not the button
        EXPECT_TRUE(dialog.IsDragging());
        root.DispatchMouse(c.toX, c.toY, kGuiMouseMove);
        EXPECT_EQ(dialog.GetRect().left, c.left);
        EXPECT_EQ(dialog.GetRect().top, c.top);
        EXPECT_EQ(dialog.GetRect().right - dialog.GetRect().left, 200);
        // The button went along.
        EXPECT_EQ(dialog.m_ok.GetRect().left, c.left + 10);
        root.DispatchMouse(c.toX, c.toY, kGuiMouseLUp);
        EXPECT_FALSE(dialog.IsDragging());
    }
}

// Moves add up from the press point: (330, 215) minus (300, 200) moves the dialog by (30, 15) to
// (230, 165); after the release, moves no longer shift it.
TEST_F(GuiDialogTest, DragStepsFollowTheMouseAndStopOnRelease)
{
    Open(0);
    m_root.DispatchMouse(300, 200, kGuiMouseLDown);
    m_root.DispatchMouse(310, 205, kGuiMouseMove);
    m_root.DispatchMouse(330, 215, kGuiMouseMove);
    EXPECT_EQ(m_dialog.GetRect().left, 230);
    EXPECT_EQ(m_dialog.GetRect().top, 165);
    m_root.DispatchMouse(330, 215, kGuiMouseLUp);
    m_root.DispatchMouse(400, 300, kGuiMouseMove);
    EXPECT_EQ(m_dialog.GetRect().left, 230);
}

TEST_F(GuiDialogTest, AReleaseOverAButtonEndsTheDrag)
{
    Open(0);
    m_root.DispatchMouse(300, 200, kGuiMouseLDown);
    ASSERT_TRUE(m_dialog.IsDragging());
    // The press began on the background, so releasing over the button ends the drag without
    // clicking it.
    m_root.DispatchMouse(220, 170, kGuiMouseLUp);  // over the OK button
    EXPECT_FALSE(m_dialog.IsDragging());
    EXPECT_EQ(m_dialog.m_okClicks, 0);
    m_root.DispatchMouse(400, 300, kGuiMouseMove);
    EXPECT_EQ(m_dialog.GetRect().left, 200);
}

// A hidden dialog passes every kind even when modal, and a press on where its background was does
// not start a drag.
TEST_F(GuiDialogTest, AHiddenDialogPassesEveryEventEvenWhenModal)
{
    Open(0);
    m_dialog.SetVisible(false);
    for (int kind = kGuiMouseMove; kind <= kGuiMouseRUp; ++kind) {
        EXPECT_EQ(m_root.DispatchMouse(300, 200, kind), kGuiPass) << kind;
    }
    EXPECT_FALSE(m_dialog.IsDragging());
}

TEST_F(GuiDialogTest, NonMovableDialogAndButtonPressesDoNotMove)
{
    Open(0);
    // When not movable, a press on the background moves nothing.
    m_dialog.SetMovable(false);
    m_root.DispatchMouse(300, 200, kGuiMouseLDown);
    m_root.DispatchMouse(400, 300, kGuiMouseMove);
    EXPECT_EQ(m_dialog.GetRect().left, 200);
    m_root.DispatchMouse(400, 300, kGuiMouseLUp);

    m_dialog.SetMovable(true);
    // A press on the OK button never starts a drag, even on a movable dialog.
    m_root.DispatchMouse(220, 170, kGuiMouseLDown);  // on the OK button
    EXPECT_FALSE(m_dialog.IsDragging());
    m_root.DispatchMouse(400, 300, kGuiMouseMove);
    EXPECT_EQ(m_dialog.GetRect().left, 200);
}

TEST_F(GuiDialogTest, MaskCoversTheScreenBehindEvenWhenHidden)
{
    // With a mask colour set, the first draw is a filled rectangle over the whole 800 by 600
    // screen in that colour at alpha 255, drawn before the dialog's picture.
    m_dialog.SetMaskColor(0x80000000u);
    Open(0);
    m_root.Draw(&m_painter);
    auto draws = m_painter.Draws();
    ASSERT_GE(draws.size(), 2u);
    const PaintCall& mask = draws[0];
    EXPECT_EQ(mask.op, PaintOp::Rect);
    EXPECT_EQ(mask.x, 0);
    EXPECT_EQ(mask.y, 0);
    EXPECT_EQ(mask.x2, 800);
    EXPECT_EQ(mask.y2, 600);
    EXPECT_EQ(mask.color, 0x80000000u);
    EXPECT_EQ(mask.fill, 1);
    EXPECT_EQ(mask.alpha, 255);
    EXPECT_EQ(draws[1].title, "dialog");

    // Hidden, the dialog still draws its mask and nothing else.
    m_dialog.SetVisible(false);
    m_painter.Clear();
    m_root.Draw(&m_painter);
    draws = m_painter.Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].op, PaintOp::Rect);

    // Opened without a fade, ending closes the dialog at once, and the mask goes with it.
    m_dialog.EndDialog(0);
    m_painter.Clear();
    m_root.Draw(&m_painter);
    EXPECT_TRUE(m_painter.Draws().empty());
}

TEST_F(GuiDialogTest, NoMaskWithoutAMaskColour)
{
    // Without a mask colour no rectangle is drawn.
    Open(0);
    m_root.Draw(&m_painter);
    EXPECT_TRUE(m_painter.Draws(PaintOp::Rect).empty());
}

// While its panel is hidden the dialog's fade does not advance, even after 300 ms; shown again,
// the next frame takes one step to 34 without further waiting.
TEST_F(GuiDialogTest, HiddenAncestorStopsTheFade)
{
    CGuiWnd panel;
    panel.Create(0, 0, 800, 600, &m_root);
    m_dialog.SetFadeMode(1);
    m_dialog.Create(200, 150, 200, 100, &panel);
    panel.SetVisible(false);
    FrameAfter(300);
    EXPECT_EQ(m_dialog.GetAlpha(), 0);
    panel.SetVisible(true);
    FrameAfter(0);
    EXPECT_EQ(m_dialog.GetAlpha(), 34);
}

TEST_F(GuiDialogTest, ADialogDestroyedMidFadeStartsAfresh)
{
    Open(1);
    FrameAfter(30);
    // Destroyed in the middle of a fade-out and re-created without a fade, the dialog is idle, so
    // its button takes a click at once.
    m_dialog.EndDialog(2);
    m_dialog.Destroy();  // its owner went away in the middle of the fade-out
    m_dialog.SetFadeMode(0);
    m_dialog.Create(200, 150, 200, 100, &m_root);
    EXPECT_EQ(m_dialog.GetFadeState(), kFadeIdle);
    ClickAt(220, 170);
    EXPECT_EQ(m_dialog.m_okClicks, 1);
}

TEST_F(GuiDialogTest, TypeCodeIsDialog) { EXPECT_EQ(m_dialog.GetType(), kGuiTypeDialog); }

}  // namespace
}  // namespace pw::test
