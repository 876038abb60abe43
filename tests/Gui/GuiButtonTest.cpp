// Buttons, check boxes, radio buttons and radio groups driven by synthetic mouse events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "MDevice/MDeviceLib/Gui/GuiButton.h"
#include "MDevice/MDeviceLib/Gui/GuiCheckBox.h"
#include "MDevice/MDeviceLib/Gui/GuiRadio.h"
#include "MDevice/MDeviceLib/Gui/GuiRadioGroup.h"
#include "RecordingPainter.h"

namespace pw::test {
namespace {

// The button lies at (100, 100)-(200, 140); these points are inside and outside it.
constexpr int kInX = 150;
constexpr int kInY = 120;
constexpr int kOutX = 10;
constexpr int kOutY = 10;

// Mouse events at the two fixed points, plus state changes that are not mouse input; Send returns
// -1 for the latter so they cannot be mistaken for a dispatch result.
enum class Ev { MoveIn, MoveOut, DownIn, DownOut, UpIn, UpOut, Disable, Enable, Recreate };

// Each case builds a fresh fixture, so pressed, hover and disabled state never carries from one
// case into the next.
struct ButtonFixture {
    RootWnd root;
    CGuiButton button;
    Reports clicks;

    ButtonFixture()
    {
        button.SetStateImage(kButtonNormal, Image("normal"));
        button.SetStateImage(kButtonDown, Image("down"));
        button.SetStateImage(kButtonDisabled, Image("disabled"));
        button.SetStateImage(kButtonHover, Image("hover"));
        // The state pictures are set before Create; the rectangle (100, 100) with size 100 by 40
        // gives the (100, 100)-(200, 140) area that kInX/kInY hit and kOutX/kOutY miss.
        button.Create(100, 100, 100, 40, &root);
        button.SetClickCallback(clicks.Callback());
    }

    // Mouse events go through the root's dispatch, and the returned kGuiPass or kGuiHandled is
    // passed back so tests can check whether the button consumed them.
    int Send(Ev ev)
    {
        switch (ev) {
        case Ev::MoveIn: return root.DispatchMouse(kInX, kInY, kGuiMouseMove);
        case Ev::MoveOut: return root.DispatchMouse(kOutX, kOutY, kGuiMouseMove);
        case Ev::DownIn: return root.DispatchMouse(kInX, kInY, kGuiMouseLDown);
        case Ev::DownOut: return root.DispatchMouse(kOutX, kOutY, kGuiMouseLDown);
        case Ev::UpIn: return root.DispatchMouse(kInX, kInY, kGuiMouseLUp);
        case Ev::UpOut: return root.DispatchMouse(kOutX, kOutY, kGuiMouseLUp);
        case Ev::Disable: button.Enable(false); return -1;
        case Ev::Enable: button.Enable(true); return -1;
        // Closing and creating again shows whether creation resets the pressed flag; the zero
        // rectangle is enough because only the state and the flag are checked afterwards.
        case Ev::Recreate:
            button.Close(0);
            button.Create(0, 0, 0, 0, &root);  // rectangle irrelevant here
            return -1;
        }
        return -1;
    }
    // Replays a sequence in order and drops each result, for setting up the state that precedes
    // the event under test.
    void Send(const std::vector<Ev>& events)
    {
        for (Ev ev : events) {
            Send(ev);
        }
    }
};

// Each row replays `before` on a fresh button, sends one event, then checks the drawn state, the
// pressed flag and the click count; rows five and six show the pressed flag outliving a drag
// outside, so returning inside shows the down state again.
TEST(GuiButton, TransitionTable)
{
    struct Row {
        const char* name;
        std::vector<Ev> before;
        Ev event;
        int state;
        bool pressed;
        size_t clicks;
    };
    const Row rows[] = {
        {"normal, move inside -> hover", {}, Ev::MoveIn, kButtonHover, false, 0},
        {"hover, move outside -> normal", {Ev::MoveIn}, Ev::MoveOut, kButtonNormal, false, 0},
        {"normal, down inside -> down", {}, Ev::DownIn, kButtonDown, true, 0},
        {"hover, down inside -> down", {Ev::MoveIn}, Ev::DownIn, kButtonDown, true, 0},
        {"down, move outside -> normal still pressed", {Ev::DownIn}, Ev::MoveOut, kButtonNormal, true, 0},
        {"normal pressed, move inside -> down", {Ev::DownIn, Ev::MoveOut}, Ev::MoveIn, kButtonDown, true, 0},
        {"down, up inside -> normal and click", {Ev::DownIn}, Ev::UpIn, kButtonNormal, false, 1},
        {"down, up outside -> normal, no click", {Ev::DownIn}, Ev::UpOut, kButtonNormal, false, 0},
        {"dragged out, up outside -> no click", {Ev::DownIn, Ev::MoveOut}, Ev::UpOut, kButtonNormal, false, 0},
        {"down, disable -> disabled", {Ev::DownIn}, Ev::Disable, kButtonDisabled, false, 0},
        {"hover, disable -> disabled", {Ev::MoveIn}, Ev::Disable, kButtonDisabled, false, 0},
        {"disabled, enable -> normal", {Ev::Disable}, Ev::Enable, kButtonNormal, false, 0},
        {"down, re-create -> normal not pressed", {Ev::DownIn}, Ev::Recreate, kButtonNormal, false, 0},
    };
    for (const Row& row : rows) {
        // Labels any failing expectation with the row's name, since all rows share the same three
        // checks.
        SCOPED_TRACE(row.name);
        ButtonFixture f;
        f.Send(row.before);
        f.Send(row.event);
        EXPECT_EQ(f.button.GetState(), row.state);
        EXPECT_EQ(f.button.IsPressed(), row.pressed);
        EXPECT_EQ(f.clicks.Count(), row.clicks);
    }
}

// A click needs the release inside while the press that started inside is still held; a release
// outside clears the press, so a later release inside gives nothing.
TEST(GuiButton, ClickCases)
{
    struct Case {
        const char* name;
        std::vector<Ev> events;
        size_t clicks;
    };
    const Case cases[] = {
        {"press and release inside", {Ev::DownIn, Ev::UpIn}, 1},
        {"press inside, out, back in, release", {Ev::DownIn, Ev::MoveOut, Ev::MoveIn, Ev::UpIn}, 1},
        {"press inside, out, release outside", {Ev::DownIn, Ev::MoveOut, Ev::UpOut}, 0},
        {"press outside, move in, release inside", {Ev::DownOut, Ev::MoveIn, Ev::UpIn}, 0},
        {"release outside cancels the next release inside", {Ev::DownIn, Ev::UpOut, Ev::UpIn}, 0},
        {"two clicks", {Ev::DownIn, Ev::UpIn, Ev::DownIn, Ev::UpIn}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonFixture f;
        f.Send(c.events);
        EXPECT_EQ(f.clicks.Count(), c.clicks);
        if (c.clicks > 0) {
            // The click callback reports the pair (0, 0).
            EXPECT_EQ(f.clicks.Calls().back(), std::make_pair(0, 0));
        }
        // Every sequence here ends with a release, so no case may leave the button pressed.
        EXPECT_FALSE(f.button.IsPressed());
    }
}

// Only presses and releases inside are consumed; moves pass even inside, so windows beneath still
// receive them.
TEST(GuiButton, HandlersAnswerPassFlagsByPosition)
{
    ButtonFixture f;
    EXPECT_EQ(f.Send(Ev::MoveIn), kGuiPass);  // moves are never consumed
    EXPECT_EQ(f.Send(Ev::DownOut), kGuiPass);
    EXPECT_EQ(f.Send(Ev::DownIn), kGuiHandled);
    EXPECT_EQ(f.Send(Ev::UpOut), kGuiPass);
    EXPECT_EQ(f.Send(Ev::UpIn), kGuiHandled);
}

// Each state draws exactly one Ani picture at the button's top-left, with the colour left
// unchanged and no source rectangle.
TEST(GuiButton, DrawsThePictureOfItsState)
{
    struct Case {
        std::vector<Ev> events;
        const char* title;
    };
    const Case cases[] = {
        {{}, "normal"},
        {{Ev::MoveIn}, "hover"},
        {{Ev::DownIn}, "down"},
        {{Ev::Disable}, "disabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ButtonFixture fixture;
        fixture.Send(c.events);
        RecordingPainter painter;
        fixture.root.Draw(&painter);
        // ASSERT rather than EXPECT, because the next line reads Draws()[0] and would go out of
        // range on an empty list.
        ASSERT_EQ(painter.AniTitles(), std::vector<std::string>{c.title});
        const PaintCall call = painter.Draws()[0];
        EXPECT_EQ(call.x, 100);
        EXPECT_EQ(call.y, 100);
        EXPECT_EQ(call.color, kColorUnchanged);
        EXPECT_FALSE(call.hasSource);
    }
}

// With no hover picture the hover state draws the normal one, and the picture set by SetImage is
// drawn after the state picture, so it lies on top.
TEST(GuiButton, MissingStatePictureFallsBackToNormalAndBaseImageGoesOnTop)
{
    RootWnd root;
    CGuiButton button;
    button.SetStateImage(kButtonNormal, Image("normal"));
    button.SetImage(Image("base"));
    button.Create(0, 0, 10, 10, &root);
    root.DispatchMouse(5, 5, kGuiMouseMove);
    ASSERT_EQ(button.GetState(), kButtonHover);
    RecordingPainter painter;
    root.Draw(&painter);
    EXPECT_EQ(painter.AniTitles(), (std::vector<std::string>{"normal", "base"}));

    CGuiButton bare;
    bare.Create(0, 0, 10, 10, &root);
    RecordingPainter barePainter;
    // Drawn directly rather than through the root, so only this image-less button's own output is
    // recorded, and it draws nothing at all.
    bare.Draw(&barePainter);
    EXPECT_TRUE(barePainter.Draws().empty());
}

TEST(GuiButton, DisabledButtonIsDeafAndShowsItsPicture)
{
    ButtonFixture f;
    // Disabled and offered events through the root, and then directly, the button keeps its
    // disabled state.
    f.Send(Ev::Disable);
    // The walk skips disabled children altogether...
    EXPECT_EQ(f.Send(Ev::DownIn), kGuiPass);
    EXPECT_EQ(f.Send(Ev::UpIn), kGuiPass);
    f.Send(Ev::MoveIn);
    EXPECT_EQ(f.button.GetState(), kButtonDisabled);
    EXPECT_EQ(f.clicks.Count(), 0u);
    // ...and a disabled button offered events directly still ignores them.
    EXPECT_EQ(f.button.OnLButtonDown(kInX, kInY), kGuiHandled);
    EXPECT_FALSE(f.button.IsPressed());
    EXPECT_EQ(f.button.OnLButtonUp(kInX, kInY), kGuiHandled);
    EXPECT_EQ(f.button.OnMouseMove(kInX, kInY), kGuiPass);
    EXPECT_EQ(f.button.GetState(), kButtonDisabled);
    EXPECT_EQ(f.clicks.Count(), 0u);
    RecordingPainter painter;
    f.root.Draw(&painter);
    // The disabled picture stays on screen.
    EXPECT_EQ(painter.AniTitles(), std::vector<std::string>{"disabled"});
}

TEST(GuiButton, HiddenButtonNeitherDrawsNorHandles)
{
    // A hidden button passes even events inside its own rectangle and draws nothing.
    ButtonFixture f;
    f.button.SetVisible(false);
    EXPECT_EQ(f.button.OnLButtonDown(kInX, kInY), kGuiPass);
    EXPECT_EQ(f.button.OnLButtonUp(kInX, kInY), kGuiPass);
    EXPECT_EQ(f.button.OnMouseMove(kInX, kInY), kGuiPass);
    RecordingPainter painter;
    f.button.Draw(&painter);
    EXPECT_TRUE(painter.Draws().empty());
}

// A 20 by 20 box at (100, 100); Click sends a press and a release at one point through the root.
struct CheckBoxFixture {
    RootWnd root;
    CGuiCheckBox box;
    Reports toggles;
    CheckBoxFixture()
    {
        box.SetCheckImage(Image("check"));
        box.SetUnCheckImage(Image("uncheck"));
        box.Create(100, 100, 20, 20, &root);
        box.SetCallback(toggles.Callback());
    }
    void Click(int x, int y)
    {
        root.DispatchMouse(x, y, kGuiMouseLDown);
        root.DispatchMouse(x, y, kGuiMouseLUp);
    }
};

// Each click toggles the check and reports the new state as the first value, so two clicks report
// {1, 0} then {0, 0}.
TEST(GuiCheckBox, ClickTogglesAndReportsTheNewState)
{
    CheckBoxFixture f;
    f.Click(105, 105);
    EXPECT_TRUE(f.box.GetCheck());
    f.Click(105, 105);
    EXPECT_FALSE(f.box.GetCheck());
    EXPECT_EQ(f.toggles.Calls(), (std::vector<std::pair<int, int>>{{1, 0}, {0, 0}}));
    // Setting the check from code does not report, so the count stays at the two clicks.
    f.box.SetCheck(true);  // programmatic: silent
    EXPECT_EQ(f.toggles.Count(), 2u);
}

// Draw order is the base image first, then the checked or unchecked picture; the painter is not
// cleared between the two frames, so their titles add up to four entries.
TEST(GuiCheckBox, DrawsTheCheckedOrUncheckedPictureOverItsBaseImage)
{
    CheckBoxFixture f;
    f.box.SetImage(Image("base"));
    RecordingPainter painter;
    f.root.Draw(&painter);
    f.box.SetCheck(true);
    f.root.Draw(&painter);
    EXPECT_EQ(painter.AniTitles(), (std::vector<std::string>{"base", "uncheck", "base", "check"}));
    f.box.SetVisible(false);
    painter.Clear();
    f.box.Draw(&painter);
    EXPECT_TRUE(painter.Draws().empty());
}

// After a click the box is still pressed, so a later release inside toggles it again even when the
// press before it fell outside; a release outside or re-creation clears that flag first.
TEST(GuiCheckBox, PressedFlagSurvivesAReleaseInside)
{
    struct Case {
        const char* name;
        bool releaseOutsideFirst;
        bool recreateFirst;
        bool toggles;
    };
    const Case cases[] = {
        {"after a click, press outside and release inside toggles again", false, false, true},
        {"a release outside clears the flag", true, false, false},
        {"re-creating clears the flag", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckBoxFixture f;
        f.Click(105, 105);
        ASSERT_TRUE(f.box.GetCheck());
        EXPECT_TRUE(f.box.IsPressed());
        if (c.releaseOutsideFirst) {
            f.root.DispatchMouse(5, 5, kGuiMouseLUp);
        }
        if (c.recreateFirst) {
            f.box.Close(0);
            f.box.Create(100, 100, 20, 20, &f.root);
        }
        // The press at (5, 5) misses the box, so only a flag left from the earlier click can make
        // the release toggle.
        f.root.DispatchMouse(5, 5, kGuiMouseLDown);
        // The release inside is consumed in every case; only whether it toggles differs.
        EXPECT_EQ(f.root.DispatchMouse(105, 105, kGuiMouseLUp), kGuiHandled);
        // The first click left the box checked, so a toggle here leaves it unchecked.
        EXPECT_EQ(f.box.GetCheck(), !c.toggles);
    }
}

TEST(GuiCheckBox, PassFlags)
{
    CheckBoxFixture f;
    // Called directly: outside passes, inside is handled, for both presses and releases.
    EXPECT_EQ(f.box.OnLButtonDown(5, 5), kGuiPass);
    EXPECT_EQ(f.box.OnLButtonDown(105, 105), kGuiHandled);
    EXPECT_EQ(f.box.OnLButtonUp(5, 5), kGuiPass);
    EXPECT_EQ(f.box.OnLButtonUp(105, 105), kGuiHandled);
    EXPECT_FALSE(f.box.GetCheck());  // the release outside had cleared the press
}

// Three 20 by 20 radios stacked 30 pixels apart at x 0, all in one group; Select(0) makes the
// first one checked without reporting.
struct RadioFixture {
    RootWnd root;
    CGuiRadio radios[3];
    CGuiRadioGroup group;
    Reports changes;
    RadioFixture()
    {
        for (int i = 0; i < 3; ++i) {
            radios[i].Create(0, i * 30, 20, 20, &root);
            group.AddRadio(&radios[i]);
        }
        group.SetCallback(changes.Callback());
        group.Select(0);
    }
    // Hits the middle of a radio: index 2 gives (5, 65), inside the third radio's rows 60 to 80.
    void Click(int index)
    {
        root.DispatchMouse(5, index * 30 + 5, kGuiMouseLDown);
        root.DispatchMouse(5, index * 30 + 5, kGuiMouseLUp);
    }
    std::vector<bool> Checks() const { return {radios[0].GetCheck(), radios[1].GetCheck(), radios[2].GetCheck()}; }
};

// AddRadio numbers the radios 0, 1 and 2 in the order they were added.
TEST(GuiRadioGroup, AddRadioNumbersTheRadios)
{
    RadioFixture f;
    EXPECT_EQ(f.radios[0].GetType(), kGuiTypeRadio);
    EXPECT_EQ(f.group.GetType(), kGuiTypeRadioGroup);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.radios[i].GetIndex(), i);
    }
    EXPECT_EQ(f.group.GetRadioCount(), 3);
}

TEST(GuiRadioGroup, ClickingAnotherRadioSelectsItAndReportsOnce)
{
    RadioFixture f;
    EXPECT_TRUE(f.changes.Calls().empty());  // Select does not report
    f.Click(2);
    EXPECT_EQ(f.Checks(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(f.group.GetSelected(), 2);
    // The group reports the newly selected index once, as (2, 0).
    EXPECT_EQ(f.changes.Calls(), (std::vector<std::pair<int, int>>{{2, 0}}));
}

// Clicking the radio already selected keeps it checked and reports nothing.
TEST(GuiRadioGroup, ClickingTheSelectedRadioKeepsItCheckedSilently)
{
    RadioFixture f;
    f.Click(0);
    EXPECT_EQ(f.Checks(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(f.changes.Calls().empty());
}

TEST(GuiRadioGroup, SelectOutsideTheGroupChangesNothing)
{
    RadioFixture f;
    // 3 is one past the last radio and -1 is below the first; each is ignored, while a valid
    // Select(1) moves the check silently.
    for (int index : {5, 3, -1}) {
        f.group.Select(index);
        EXPECT_EQ(f.group.GetSelected(), 0);
        EXPECT_EQ(f.Checks(), (std::vector<bool>{true, false, false}));
    }
    f.group.Select(1);
    EXPECT_EQ(f.Checks(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(f.changes.Calls().empty());
}

TEST(GuiRadioGroup, DestroyForgetsTheRadiosButKeepsTheSelection)
{
    RadioFixture f;
    f.group.Select(1);
    // Destroy empties the group's list of radios, yet GetSelected still returns 1.
    f.group.Destroy();
    EXPECT_EQ(f.group.GetRadioCount(), 0);
    EXPECT_EQ(f.group.GetSelected(), 1);
}

}  // namespace
}  // namespace pw::test
