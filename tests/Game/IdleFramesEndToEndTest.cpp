// What an idle screen costs: frames that would draw what is already on screen are neither
// drawn nor presented, and every kind of change still reaches the screen in the frame it
// happens (a hover, the clock's next second, a hint, a dialog opening).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EndToEndHarness.h"
#include "Game/App/GameLayer_Game.h"
#include "Game/Screens/GameSceneWnd.h"
#include "Game/Screens/GameSetWnd.h"
#include "MDevice/MDeviceLib/Graphics/MSimpleGraphics.h"

namespace {

using pw::test::EndToEndHarness;

class IdleFramesEndToEndTest : public ::testing::Test {
protected:
    void TearDown() override { h.Stop(); }

    MSimpleGraphics& Graphics() { return h.Device().GetSimpleGraphics(); }
    long Drawn() { return Graphics().GetDrawnFrameCount(); }

    // Frames until n of them in a row drew nothing (fades and first hovers settle).
    void Settle(int quiet = 5)
    {
        int still = 0;
        for (int i = 0; i < EndToEndHarness::kWaitFrames && still < quiet; ++i) {
            const long before = Drawn();
            h.Frames(1);
            still = Drawn() == before ? still + 1 : 0;
        }
        ASSERT_EQ(quiet, still) << "the screen never stood still";
    }

    // Runs n frames; how many of them were drawn.
    long DrawnOver(int frames)
    {
        const long before = Drawn();
        h.Frames(frames);
        return Drawn() - before;
    }

    EndToEndHarness h;
};

TEST_F(IdleFramesEndToEndTest, TheSetupScreenDrawsOnlyWhenItsMarkTurnsAndAHoverShows)
{
    h.ToSetup();
    h.MoveMouse(5, 595);
    h.Frames(20);
    // The chosen layout's mark turns every 100 ms: at most that many of 100 frames (6 s) draw.
    const long drawn = DrawnOver(100);
    EXPECT_GE(drawn, 1);
    EXPECT_LE(drawn, 100 * 60 / 100);
    // And each of those draws only the place the mark is in.
    const MRect& mark = h.SetWnd()->GetLayoutRadio(0).GetRect();
    EXPECT_LE(Graphics().GetLastDrawnArea(), long(mark.right - mark.left + 40) * (mark.bottom - mark.top + 40));

    const std::vector<uint16_t> before = h.ShownFrame();
    const long beforeDrawn = Drawn();
    const MRect& start = h.SetWnd()->GetButton(GameSetWnd::kStart).GetRect();
    h.MoveMouse((start.left + start.right) / 2, (start.top + start.bottom) / 2);
    EXPECT_GT(Drawn(), beforeDrawn);
    EXPECT_NE(before, h.ShownFrame());
}

TEST_F(IdleFramesEndToEndTest, AStandingGameDrawsOnlyTheClockUntilAHintOrADialogShows)
{
    h.ToSetup();
    h.StartGameFromSetup();
    h.MoveMouse(5, 595);
    h.Frames(40);
    // Three seconds of a game left alone: each second's text is drawn, nothing else is.
    const long drawn = DrawnOver(50);
    EXPECT_GE(drawn, 2);
    EXPECT_LE(drawn, 4);
    EXPECT_LT(Graphics().GetLastDrawnArea(), 800 * 600 / 4);

    using Action = std::function<void()>;
    for (const Action& action : {Action([&] { h.ClickCentre(h.SceneWnd()->GetButton(GameSceneWnd::kHint)); }),
                                 Action([&] { h.ClickCentre(h.SceneWnd()->GetButton(GameSceneWnd::kPause)); })}) {
        const std::vector<uint16_t> before = h.ShownFrame();
        const long beforeDrawn = Drawn();
        action();
        h.Frames(1);
        EXPECT_GT(Drawn(), beforeDrawn);
        EXPECT_NE(before, h.ShownFrame());
    }
}

// Frames drawn in bands show exactly what the same frames drawn whole show: after each frame
// the frame on screen is drawn again whole and the pictures compared.
TEST_F(IdleFramesEndToEndTest, AFrameDrawnInBandsShowsWhatItDrawnWholeShows)
{
    h.ToSetup();
    long banded = 0;
    const auto check = [&](const char* what, int frames) {
        for (int i = 0; i < frames; ++i) {
            const long before = Drawn();
            h.Frames(1);
            if (Drawn() > before && Graphics().GetLastDrawnArea() < 800 * 600) ++banded;
            const std::vector<uint16_t> shown = h.ShownFrame();
            Graphics().RedrawShown();
            ASSERT_EQ(shown, h.ShownFrame()) << what << ", frame " << i;
        }
    };
    check("setup", 12);
    const MRect& start = h.SetWnd()->GetButton(GameSetWnd::kStart).GetRect();
    h.MoveMouse(start.left + 2, start.top + 2);
    check("setup, Start hovered", 4);
    h.MoveMouse(5, 595);
    check("setup, Start left", 4);
    h.StartGameFromSetup();
    check("game", 40);
    h.ClickCentre(h.SceneWnd()->GetButton(GameSceneWnd::kHint));
    check("game, hint", 20);
    h.ClickCentre(h.SceneWnd()->GetButton(GameSceneWnd::kPause));
    check("game, paused", 20);
    EXPECT_GT(banded, 10);
}

}  // namespace
