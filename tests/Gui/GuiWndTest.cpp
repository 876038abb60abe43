// The window tree: linking, deferred unlinking, mouse routing, drawing order, alpha and focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "GuiTestSupport.h"
#include "MDevice/MDeviceLib/Graphics/GraphicsSystem.h"
#include "MDevice/MDeviceLib/Gui/GuiButton.h"
#include "MDevice/MDeviceLib/Gui/GuiDialog.h"
#include "MDevice/MDeviceLib/Gui/GuiStatic.h"
#include "MDevice/MDeviceLib/Gui/GuiWnd.h"
#include "RecordingPainter.h"

namespace pw::test {
namespace {

// Records which handlers ran and answers with a fixed pass flag.
class ProbeWnd : public CGuiWnd {
public:
    // Every mouse handler logs its name and returns the fixed answer, so a test can see which
    // handlers ran and choose whether the walk stops (handled) or goes on (pass). The focus and
    // text hooks only log.
    explicit ProbeWnd(int answer = kGuiPass, bool createOk = true) : m_answer(answer), m_createOk(createOk) {}
    int OnRButtonDown(int, int) override { return Log("rdown"); }
    int OnRButtonUp(int, int) override { return Log("rup"); }
    int OnLButtonDown(int, int) override { return Log("ldown"); }
    int OnLButtonUp(int, int) override { return Log("lup"); }
    int OnMouseMove(int, int) override { return Log("move"); }
    void OnSetFocus() override { m_log.push_back("setfocus"); }
    void OnKillFocus() override { m_log.push_back("killfocus"); }
    void OnTextChanged() override { m_log.push_back("text"); }
    // The base OnCreate runs first and its result is then replaced. With m_createOk false the node
    // stays uncreated, as FailedOnCreateLeavesAnInertChildlessNode shows.
    bool OnCreate() override
    {
        CGuiWnd::OnCreate();
        return m_createOk;
    }
    std::vector<std::string> m_log;

private:
    int Log(const char* what)
    {
        m_log.push_back(what);
        return m_answer;
    }
    int m_answer;
    bool m_createOk;
};

// This is a pointer search of the parent's child list, so a node that is closed but still pending
// unlink counts as present.
bool Contains(const CGuiWnd& parent, const CGuiWnd* child)
{
    const auto& list = parent.GetChildren();
    return std::find(list.begin(), list.end(), child) != list.end();
}

// SetRect takes edges, while the five-argument Create takes a width and height. Create adds the
// parent's top-left corner once: (10, 20, 40, 60) under (100, 50) becomes (110, 70, 140, 110). The
// draw position adds the image offset: 110 + 3 and 70 + 4.
TEST(GuiWnd, CreateTurnsParentRelativeRectanglesAbsoluteOnce)
{
    RootWnd root;
    CGuiWnd panel;
    panel.Create(100, 50, 200, 100, &root);
    CGuiWnd child;
    child.SetRect(10, 20, 40, 60);
    child.SetImageOffset(3, 4);
    child.Create(&panel);

    EXPECT_EQ(panel.GetRect().left, 100);
    EXPECT_EQ(panel.GetRect().bottom, 150);
    const MRect& rect = child.GetRect();
    EXPECT_EQ(rect.left, 110);
    EXPECT_EQ(rect.top, 70);
    EXPECT_EQ(rect.right, 140);
    EXPECT_EQ(rect.bottom, 110);
    EXPECT_EQ(child.GetDrawPos().x, 113);
    EXPECT_EQ(child.GetDrawPos().y, 74);
    EXPECT_EQ(child.GetParent(), &panel);

    // Creating an already created node changes nothing.
    child.Create(&panel);
    // Neither repeated Create offsets the rectangle again or adds a second entry to the parent's
    // list.
    child.Create(1, 1, 1, 1, &panel);
    EXPECT_EQ(child.GetRect().left, 110);
    EXPECT_EQ(panel.GetChildren().size(), 1u);
}

// Close leaves the absolute rectangle in place, so a second Create adds the parent's left edge
// again: 110 + 100 = 210.
TEST(GuiWnd, ReCreatingWithoutReloadingOffsetsTheRectangleAgain)
{
    // Screens reload a control's rectangle before creating it again; this shows why.
    RootWnd root;
    CGuiWnd panel;
    panel.Create(100, 0, 200, 200, &root);
    CGuiWnd child;
    child.Create(10, 10, 5, 5, &panel);
    child.Close(0);
    child.Create(&panel);
    EXPECT_EQ(child.GetRect().left, 210);
}

// (30, 20) lies inside both buttons. Drawing follows creation order, while the walk starts at the
// last child. The second button therefore handles both the press and the release, and the first
// never becomes pressed.
TEST(GuiWnd, LaterSiblingIsDrawnOnTopAndReceivesTheClickFirst)
{
    RootWnd root;
    CGuiButton first;
    CGuiButton second;
    first.SetStateImage(kButtonNormal, Image("first"));
    second.SetStateImage(kButtonNormal, Image("second"));
    first.Create(10, 10, 50, 20, &root);
    second.Create(20, 15, 50, 20, &root);
    Reports firstClicks;
    Reports secondClicks;
    first.SetClickCallback(firstClicks.Callback());
    second.SetClickCallback(secondClicks.Callback());

    RecordingPainter painter;
    root.Draw(&painter);
    EXPECT_EQ(painter.AniTitles(), (std::vector<std::string>{"first", "second"}));

    EXPECT_EQ(root.DispatchMouse(30, 20, kGuiMouseLDown), kGuiHandled);
    EXPECT_EQ(root.DispatchMouse(30, 20, kGuiMouseLUp), kGuiHandled);
    EXPECT_EQ(secondClicks.Count(), 1u);
    EXPECT_EQ(firstClicks.Count(), 0u);
    EXPECT_EQ(first.GetState(), kButtonNormal);
    EXPECT_FALSE(first.IsPressed());
}

// Each case would let `front` handle the press if it were reached. For NotCreated, the node's
// OnCreate fails because createOk is false.
TEST(GuiWnd, HiddenDisabledAndUncreatedChildrenAreSkipped)
{
    enum class Block { Hidden, Disabled, NotCreated };
    for (Block block : {Block::Hidden, Block::Disabled, Block::NotCreated}) {
        SCOPED_TRACE(static_cast<int>(block));
        RootWnd root;
        ProbeWnd below(kGuiHandled);
        ProbeWnd front(kGuiHandled, block != Block::NotCreated);
        below.Create(0, 0, 100, 100, &root);
        front.Create(0, 0, 100, 100, &root);
        if (block == Block::Hidden) {
            front.SetVisible(false);
        } else if (block == Block::Disabled) {
            front.Enable(false);
        }
        EXPECT_EQ(root.DispatchMouse(5, 5, kGuiMouseLDown), kGuiHandled);
        EXPECT_TRUE(front.m_log.empty());
        EXPECT_EQ(below.m_log, (std::vector<std::string>{"ldown"}));
    }
}

// The point (500, 500) is outside all three rectangles, yet front and middle both log the move, so
// the walk does not filter moves by position. Middle's handled answer stops the walk before back.
TEST(GuiWnd, WalkStopsAtTheFirstChildThatHandlesTheEvent)
{
    RootWnd root;
    ProbeWnd back(kGuiHandled);
    ProbeWnd middle(kGuiHandled);
    ProbeWnd front(kGuiPass);
    back.Create(0, 0, 10, 10, &root);
    middle.Create(0, 0, 10, 10, &root);
    front.Create(0, 0, 10, 10, &root);
    EXPECT_EQ(root.DispatchMouse(500, 500, kGuiMouseMove), kGuiHandled);
    EXPECT_EQ(front.m_log.size(), 1u);
    EXPECT_EQ(middle.m_log.size(), 1u);
    EXPECT_TRUE(back.m_log.empty());

    // A single child that passes makes the whole dispatch pass.
    ProbeWnd lonely(kGuiPass);
    RootWnd other;
    lonely.Create(0, 0, 10, 10, &other);
    EXPECT_EQ(other.DispatchMouse(1, 1, kGuiMouseMove), kGuiPass);
}

TEST(GuiWnd, DispatchMouseRoutesEachKindAndIgnoresOthers)
{
    struct Case {
        int kind;
        const char* handler;
    };
    // Kinds 0 to 4 each reach one handler. Any other kind reaches none and returns pass.
    const Case cases[] = {{0, "move"}, {1, "ldown"}, {2, "lup"}, {3, "rdown"}, {4, "rup"}, {5, nullptr}, {-1, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        RootWnd root;
        ProbeWnd probe(kGuiHandled);
        probe.Create(0, 0, 10, 10, &root);
        const int result = root.DispatchMouse(1, 1, c.kind);
        if (c.handler == nullptr) {
            EXPECT_EQ(result, kGuiPass);
            EXPECT_TRUE(probe.m_log.empty());
        } else {
            EXPECT_EQ(result, kGuiHandled);
            EXPECT_EQ(probe.m_log, (std::vector<std::string>{c.handler}));
        }
    }
}

// A dialog whose OK button ends it from inside the mouse walk.
class OkDialog : public CGuiDialog {
public:
    OkDialog() { SetFadeMode(0); }
    // The button is created before the dialog's own OnCreate returns, and its click ends the
    // dialog with 7.
    bool OnCreate() override
    {
        m_ok.Create(10, 10, 40, 20, this);
        m_ok.SetClickCallback(MakeGuiCallback(this, &OkDialog::OnOk));
        return CGuiDialog::OnCreate();
    }
    // This runs inside the button's release handler, in the middle of the root's mouse walk.
    void OnOk(int, int) { EndDialog(7); }
    CGuiButton m_ok;
};

TEST(GuiWnd, ClosingADialogFromItsOwnButtonDuringTheWalk)
{
    RootWnd root;
    ProbeWnd below(kGuiHandled);
    below.Create(0, 0, 800, 600, &root);
    OkDialog dialog;
    Reports closed;
    dialog.SetCloseCallback(closed.Callback());
    // The dialog is created after `below`, so it is in front of it and receives the clicks first.
    dialog.Create(100, 100, 200, 100, &root);

    EXPECT_EQ(root.DispatchMouse(115, 115, kGuiMouseLDown), kGuiHandled);
    EXPECT_EQ(root.DispatchMouse(115, 115, kGuiMouseLUp), kGuiHandled);

    // Destroyed at once and reported, but still listed until the root next draws.
    EXPECT_FALSE(dialog.IsCreated());
    EXPECT_FALSE(dialog.m_ok.IsCreated());
    // The close report carries the EndDialog value 7, with 0 as its second value.
    EXPECT_EQ(closed.Calls(), (std::vector<std::pair<int, int>>{{7, 0}}));
    EXPECT_TRUE(Contains(root, &dialog));
    EXPECT_EQ(root.GetPendingUnlinkCount(), 1u);
    // The dialog handled both events, so nothing reached the full-screen node below it.
    EXPECT_TRUE(below.m_log.empty());

    RecordingPainter painter;
    root.Draw(&painter);
    EXPECT_FALSE(Contains(root, &dialog));
    EXPECT_EQ(root.GetPendingUnlinkCount(), 0u);
    EXPECT_TRUE(Contains(root, &below));

    // The screen below gets input again.
    root.DispatchMouse(115, 115, kGuiMouseLDown);
    EXPECT_EQ(below.m_log, (std::vector<std::string>{"ldown"}));
}

// Close on a node that was never created queues nothing for removal.
TEST(GuiWnd, CloseOfANodeThatIsNotCreatedDoesNothing)
{
    RootWnd root;
    CGuiWnd node;
    node.Close(0);
    EXPECT_EQ(root.GetPendingUnlinkCount(), 0u);
}

// SetAlpha on the dialog is copied to each child. Every draw call carries that alpha, and even at
// 0 all three calls are still made. The dialog's image comes first, then its children in creation
// order.
TEST(GuiWnd, SetAlphaReachesEveryDescendantAndItsText)
{
    RootWnd root;
    CGuiDialog dialog;
    dialog.SetImage(Image("back"));
    dialog.Create(100, 100, 300, 200, &root);
    CGuiStatic label;
    label.SetText("Hello");
    label.Create(10, 10, 100, 20, &dialog);
    CGuiButton button;
    button.SetStateImage(kButtonNormal, Image("button"));
    button.Create(10, 50, 100, 20, &dialog);

    for (int alpha : {0, 255}) {
        SCOPED_TRACE(alpha);
        dialog.SetAlpha(static_cast<std::uint8_t>(alpha));
        EXPECT_EQ(label.GetAlpha(), alpha);
        EXPECT_EQ(button.GetAlpha(), alpha);
        RecordingPainter painter;
        root.Draw(&painter);
        const auto draws = painter.Draws();
        ASSERT_EQ(draws.size(), 3u);
        for (const PaintCall& call : draws) {
            EXPECT_EQ(call.alpha, alpha);
        }
        EXPECT_EQ(draws[0].title, "back");
        EXPECT_EQ(draws[1].text, "Hello");
        EXPECT_EQ(draws[2].title, "button");
        EXPECT_EQ(draws[0].color, kColorUnchanged);
    }
}

// The rectangle covers x 10..40 and y 20..60. The left and top edges are inside; the right edge 40
// and the bottom edge 60 are outside.
TEST(GuiWnd, PtInRectIsHalfOpen)
{
    CGuiWnd node;
    node.Create(10, 20, 30, 40, nullptr);
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{10, 20, true},  {39, 59, true}, {40, 30, false},
                          {20, 60, false}, {9, 30, false}, {20, 19, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(node.PtInRect(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}

// With zeros for the last two arguments, MoveToRect keeps the 50 by 40 size. The child moves with
// the panel, keeping its (5, 5) offset.
TEST(GuiWnd, MovingKeepsChildrenAndDrawPositionsTogether)
{
    RootWnd root;
    CGuiWnd panel;
    panel.SetImageOffset(2, 3);
    panel.Create(100, 100, 50, 40, &root);
    CGuiWnd child;
    child.Create(5, 5, 10, 10, &panel);

    panel.MoveToRect(200, 300, 0, 0);
    EXPECT_EQ(panel.GetRect().left, 200);
    EXPECT_EQ(panel.GetRect().right, 250);
    EXPECT_EQ(panel.GetRect().bottom, 340);
    EXPECT_EQ(panel.GetDrawPos().x, 202);
    EXPECT_EQ(child.GetRect().left, 205);
    EXPECT_EQ(child.GetRect().top, 305);

    // The panel now starts at the origin with right 80 and bottom 90, and the child follows it
    // back to 5.
    panel.MoveToPos(0, 0, 80, 90);
    EXPECT_EQ(panel.GetRect().right, 80);
    EXPECT_EQ(panel.GetRect().bottom, 90);
    EXPECT_EQ(child.GetRect().left, 5);

    GuiPoint point{1, 2};
    // The panel is at the origin, so its client point is unchanged.
    panel.ClientToScreen(point);
    EXPECT_EQ(point.x, 1);
    MRect rect{1, 1, 2, 2};
    // The child's origin is (5, 5), so (1, 1, 2, 2) becomes (6, 6, 7, 7).
    child.ClientToScreen(rect);
    EXPECT_EQ(rect.left, 6);
    EXPECT_EQ(rect.bottom, 7);
}

// A node whose OnCreate fails stays in its parent's list. It neither draws its image nor answers a
// press, even though its handler would handle one.
TEST(GuiWnd, FailedOnCreateLeavesAnInertChildlessNode)
{
    RootWnd root;
    ProbeWnd failing(kGuiHandled, false);
    failing.SetImage(Image("never"));
    failing.Create(0, 0, 100, 100, &root);
    EXPECT_FALSE(failing.IsCreated());
    EXPECT_TRUE(Contains(root, &failing));
    RecordingPainter painter;
    root.Draw(&painter);
    EXPECT_TRUE(painter.Draws().empty());
    EXPECT_EQ(root.DispatchMouse(5, 5, kGuiMouseLDown), kGuiPass);
}

// Enable reaches the button through the panel, and the button's state follows: disabled, then
// normal again.
TEST(GuiWnd, EnableReachesEveryDescendant)
{
    RootWnd root;
    CGuiWnd panel;
    panel.Create(0, 0, 10, 10, &root);
    CGuiButton button;
    button.Create(0, 0, 10, 10, &panel);
    panel.Enable(false);
    EXPECT_FALSE(button.IsEnabled());
    EXPECT_EQ(button.GetState(), kButtonDisabled);
    panel.Enable(true);
    EXPECT_TRUE(button.IsEnabled());
    EXPECT_EQ(button.GetState(), kButtonNormal);
}

// The panel is hidden, but the button's own visible flag stays set. The button is still neither
// drawn nor hit.
TEST(GuiWnd, HiddenAncestorHidesDescendantsWithoutChangingTheirFlags)
{
    RootWnd root;
    CGuiWnd panel;
    panel.Create(0, 0, 100, 100, &root);
    CGuiButton button;
    button.SetStateImage(kButtonNormal, Image("b"));
    button.Create(0, 0, 10, 10, &panel);
    panel.SetVisible(false);
    RecordingPainter painter;
    root.Draw(&painter);
    EXPECT_TRUE(painter.Draws().empty());
    EXPECT_TRUE(button.IsVisible());
    EXPECT_EQ(root.DispatchMouse(1, 1, kGuiMouseLDown), kGuiPass);
}

// EndDialog makes the check false at once, even though the dialog stays listed until the root
// draws.
TEST(GuiWnd, HasDialogChildSeesOnlyOpenDialogs)
{
    RootWnd root;
    CGuiButton button;
    button.Create(0, 0, 10, 10, &root);
    EXPECT_FALSE(root.HasDialogChild());
    CGuiDialog dialog;
    dialog.Create(0, 0, 100, 100, &root);
    EXPECT_TRUE(root.HasDialogChild());
    dialog.EndDialog(1);
    EXPECT_FALSE(root.HasDialogChild());
}

// Deleting a node removes it from its parent's list and from the pending count. This holds both
// for a linked node and for one already closed. Drawing and dispatching then run over an empty
// list.
TEST(GuiWnd, DeletingALinkedNodeLeavesNoEntryBehind)
{
    RootWnd root;
    auto* button = new CGuiButton;
    button->Create(0, 0, 10, 10, &root);
    auto* closed = new CGuiButton;
    closed->Create(0, 0, 10, 10, &root);
    closed->Close(0);  // pending unlink
    delete button;
    delete closed;
    EXPECT_TRUE(root.GetChildren().empty());
    EXPECT_EQ(root.GetPendingUnlinkCount(), 0u);
    RecordingPainter painter;
    root.Draw(&painter);
    EXPECT_EQ(root.DispatchMouse(1, 1, kGuiMouseLDown), kGuiPass);
}

// A dialog closed on one screen and opened on another before the first screen drew again is
// still listed there, pending; deleting it must leave neither screen pointing at it.
TEST(GuiWnd, DeletingANodeClosedUnderOneParentAndCreatedUnderAnother)
{
    // Close leaves a pending entry under `first`, and Create links the button under `second`.
    // Deleting it has to clear both.
    RootWnd first;
    RootWnd second;
    auto* moved = new CGuiButton;
    moved->Create(0, 0, 10, 10, &first);
    moved->Close(0);
    moved->Create(0, 0, 10, 10, &second);
    EXPECT_EQ(moved->GetParent(), &second);
    delete moved;
    for (RootWnd* root : {&first, &second}) {
        EXPECT_TRUE(root->GetChildren().empty());
        EXPECT_EQ(root->GetPendingUnlinkCount(), 0u);
        RecordingPainter painter;
        root->Draw(&painter);
        EXPECT_EQ(root->DispatchMouse(1, 1, kGuiMouseLDown), kGuiPass);
    }
}

// The root goes out of scope first, and the button's parent pointer is cleared rather than left
// pointing at it.
TEST(GuiWnd, DeletingAParentFirstLeavesChildrenUnlinked)
{
    CGuiButton button;
    {
        RootWnd root;
        button.Create(0, 0, 10, 10, &root);
    }
    EXPECT_EQ(button.GetParent(), nullptr);
}

TEST(GuiWnd, SetImageReplacesTheImage)
{
    CGuiWnd node;
    node.SetImage(Image("one"));
    node.SetImage(Image("two"));
    ASSERT_NE(node.GetImage(), nullptr);
    EXPECT_EQ(node.GetImage()->m_strTitle, "two");
}

TEST(GuiWnd, DefaultsOfANewNode)
{
    CGuiWnd node;
    EXPECT_EQ(node.GetFontName(), "\xCB\xCE\xCC\xE5");
    EXPECT_EQ(node.GetFontSize(), 12);
    EXPECT_EQ(node.GetTextColor(), 0xFF000000u);
    EXPECT_EQ(node.GetAlpha(), 255);
    EXPECT_EQ(node.GetType(), 0);
    EXPECT_TRUE(node.IsVisible());
    EXPECT_TRUE(node.IsEnabled());
    EXPECT_FALSE(node.IsCreated());
}

// Destroys the window it lives in from inside a handler, then lets the event go on.
class SelfDestructingWnd : public CGuiWnd {
public:
    // The victim is the parent in these tests. Its destruction happens either in the press
    // handler, which then passes so the walk would go on, or right after this node draws.
    explicit SelfDestructingWnd(CGuiWnd* victim) : m_victim(victim) {}
    int OnLButtonDown(int, int) override
    {
        m_victim->Destroy();
        return kGuiPass;
    }
    void Draw(CPainter* painter) override
    {
        CGuiWnd::Draw(painter);
        if (m_destroyWhileDrawing) {
            m_victim->Destroy();
        }
    }
    bool m_destroyWhileDrawing = false;

private:
    CGuiWnd* m_victim;
};

// The culprit is later in the panel's list, so the walk reaches it before `behind`. The press
// therefore destroys the panel while the walk is still going through its children.
TEST(GuiWnd, AHandlerDestroyingItsParentEndsTheWalkSafely)
{
    RootWnd root;
    CGuiWnd panel;
    panel.Create(0, 0, 100, 100, &root);
    ProbeWnd behind(kGuiHandled);
    behind.Create(0, 0, 10, 10, &panel);
    SelfDestructingWnd culprit(&panel);
    culprit.Create(0, 0, 10, 10, &panel);
    EXPECT_EQ(root.DispatchMouse(1, 1, kGuiMouseLDown), kGuiPass);
    EXPECT_TRUE(behind.m_log.empty());  // its list was gone; the walk stopped
    EXPECT_FALSE(panel.IsCreated());

    // The panel is no longer created after Destroy, so Create builds it afresh.
    panel.Close(0);
    panel.Create(0, 0, 100, 100, &root);
    culprit.Create(0, 0, 10, 10, &panel);
    CGuiWnd after;
    after.SetImage(Image("after"));
    after.Create(0, 0, 10, 10, &panel);
    // From here on, the panel is destroyed during the draw, right after the culprit has drawn.
    culprit.m_destroyWhileDrawing = true;
    RecordingPainter painter;
    root.Draw(&painter);  // the culprit draws first (it is at the back), then the list is gone
    EXPECT_TRUE(painter.Draws().empty());
}

// With a null painter, Draw does nothing at all: the closed button is still pending afterwards.
TEST(GuiWnd, NullPainterDrawsAndUpdatesNothing)
{
    RootWnd root;
    CGuiButton button;
    button.Create(0, 0, 10, 10, &root);
    button.Close(0);
    root.Draw(nullptr);
    EXPECT_EQ(root.GetPendingUnlinkCount(), 1u);
}

// The facade still processes the pending unlink, so the closed button is removed and the count
// drops to 0. A null window is also accepted.
TEST(GuiWnd, TheGraphicsFacadeDrawsAWindowTree)
{
    // Without an engine graphics system the facade draws nothing, but the tree still updates.
    RootWnd root;
    CGuiButton button;
    button.Create(0, 0, 10, 10, &root);
    button.Close(0);
    CGraphicsSystem::Instance().DrawWnd(&root);
    EXPECT_EQ(root.GetPendingUnlinkCount(), 0u);
    CGraphicsSystem::Instance().DrawWnd<CGuiWnd>(nullptr);
}

// SetFocus kills the old holder's focus before setting the new one, and it focuses the hidden
// field. Only the current holder hears NotifyTextChanged.
TEST(GuiFocus, FocusMovesBetweenControlsAndTheHiddenField)
{
    EditWindowScope scope;
    RootWnd root;
    ProbeWnd first;
    ProbeWnd second;
    first.Create(0, 0, 10, 10, &root);
    second.Create(0, 0, 10, 10, &root);

    CGuiWnd::SetFocus(&first);
    EXPECT_TRUE(first.HasFocus());
    EXPECT_TRUE(scope.Field().IsFocused());
    CGuiWnd::SetFocus(&second);
    EXPECT_EQ(first.m_log, (std::vector<std::string>{"setfocus", "killfocus"}));
    EXPECT_EQ(second.m_log, (std::vector<std::string>{"setfocus"}));
    EXPECT_EQ(CGuiWnd::GetFocus(), &second);

    CGuiWnd::NotifyTextChanged();
    EXPECT_EQ(second.m_log.back(), "text");
    EXPECT_EQ(first.m_log.size(), 2u);

    // Something else took the keyboard: the focused control's next update takes it back.
    scope.Field().SetFocused(false);
    // Drawing a control that does not hold focus leaves the field unfocused; only the holder's
    // draw refocuses it.
    RecordingPainter painter;
    first.Draw(&painter);
    EXPECT_FALSE(scope.Field().IsFocused());
    second.Draw(&painter);
    EXPECT_TRUE(scope.Field().IsFocused());

    CGuiWnd::SetFocus(nullptr);
    EXPECT_FALSE(scope.Field().IsFocused());
    CGuiWnd::NotifyTextChanged();  // no holder: nothing happens
    EXPECT_EQ(second.m_log.back(), "killfocus");
}

// Destroying an ancestor of the holder clears focus, sends the holder killfocus and unfocuses the
// hidden field.
TEST(GuiFocus, DestroyingTheFocusHolderReturnsTheKeyboardToTheMainWindow)
{
    EditWindowScope scope;
    RootWnd root;
    CGuiWnd panel;
    panel.Create(0, 0, 100, 100, &root);
    ProbeWnd holder;
    holder.Create(0, 0, 10, 10, &panel);
    CGuiWnd::SetFocus(&holder);
    panel.Destroy();
    EXPECT_EQ(CGuiWnd::GetFocus(), nullptr);
    EXPECT_FALSE(scope.Field().IsFocused());
    EXPECT_EQ(holder.m_log.back(), "killfocus");
}

// The int result of the member is discarded. The two calls add 5 and then 10, giving 15.
TEST(GuiCallback, BindsMemberFunctionsOfAnyReturnType)
{
    struct Owner {
        int Sum(int a, int b)
        {
            total += a + b;
            return total;
        }
        int total = 0;
    } owner;
    const std::unique_ptr<CGuiCallback> callback = MakeGuiCallback(&owner, &Owner::Sum);
    callback->Invoke(2, 3);
    callback->Invoke(10, 0);
    EXPECT_EQ(owner.total, 15);
}

TEST(GuiCallback, KeepsTheMemberFunctionTypedAndDoesNothingWithoutAnOwner)
{
    struct Owner {
        void Record(int a, int b) { seen = {a, b}; }
        std::pair<int, int> seen{0, 0};
    } owner;
    // The owner and return types are deduced from the arguments, which the static_assert checks.
    CGuiMemberCallback bound(&owner, &Owner::Record);
    static_assert(std::is_same_v<decltype(bound), CGuiMemberCallback<Owner, void>>);
    const CGuiCallback& report = bound;
    // Calling through the base reference still reaches the typed member with both arguments.
    report.Invoke(7, -2);
    EXPECT_EQ(owner.seen, (std::pair<int, int>{7, -2}));
    // With a null owner, Invoke does nothing, so `seen` keeps its earlier value.
    CGuiMemberCallback<Owner, void> unbound(nullptr, &Owner::Record);
    unbound.Invoke(1, 1);
    EXPECT_EQ(owner.seen, (std::pair<int, int>{7, -2}));
}

}  // namespace
}  // namespace pw::test
