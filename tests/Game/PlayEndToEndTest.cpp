// Playing through the real application: a bot clears a whole board by clicking linkable pairs
// and enters its best time; a dead board and each of the no-more-moves choices; hint, shuffle
// and undo penalties in the drawn timer text; pause and deactivation stop the clock; the sound
// events of a game.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <tuple>

#include "EndToEndHarness.h"
#include "Game/App/GameLayer_Game.h"
#include "Game/Data/BestTimes.h"
#include "Game/Effects/BoardPainter.h"
#include "Game/Screens/GameSceneWnd.h"
#include "MDevice/MDeviceLib/Core/AtomicFile.h"
#include "MDevice/MDeviceLib/Input/TextEditModel.h"
#include "PlayTestSupport.h"

namespace {

using pw::test::EndToEndHarness;

// Each test starts in a game already under way, reached from the setup screen. Sound events go to
// a recording sound system, and drawing goes through a recorder that forwards to the real
// graphics. TearDown undoes both swaps before the harness stops.
class PlayEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.ToSetup();
        h.StartGameFromSetup();
        // Sounds and draws are watched from here on; the real graphics still draws everything.
        CSoundEvents::Instance().Init(&sound, CIniReader::Instance());
        // The real graphics is kept so the recorder can forward to it and so TearDown can put it
        // back.
        pReal = CGraphicsSystem::Instance().GetGraphics();
        recorder = std::make_unique<pw::test::RecordingGraphics>(pReal);
        CGraphicsSystem::Instance().SetGraphics(recorder.get());
    }
    void TearDown() override
    {
        // The singletons are pointed away from the recorder and the recording sound system before
        // the harness stops. Both are members destroyed after TearDown, so nothing drawn or played
        // while stopping can reach them.
        CGraphicsSystem::Instance().SetGraphics(pReal);
        CSoundEvents::Instance().Init(nullptr, CIniReader::Instance());
        h.Stop();
    }

    GameLayer_Game& Game() { return *h.Game(); }
    BlockBord& Board() { return Game().GetBoard(); }
    GameSceneWnd& Scene() { return *h.SceneWnd(); }
    // RecordingSoundSys counts sounds by name, so tests turn an event index into its configured
    // name here before counting.
    const std::string& SoundName(int event) { return CSoundEvents::Instance().GetSoundNames()[event]; }

    // Clicks the cell's centre on screen, so the click goes through the application's whole input
    // path rather than straight to the board.
    void ClickCell(const CBlock* pBlock)
    {
        const BoardPoint centre = Board().CellCentre(pBlock->m_nCol, pBlock->m_nRow);
        h.Click(centre.x, centre.y);
    }
    // The timer text drawn in the last frame.
    std::string DrawnTimer()
    {
        // Reset before the frame so TextsAt sees only what this one frame drew. If several texts
        // land on the timer position, the last one drawn is taken. If none does, the result is an
        // empty string.
        recorder->Reset();
        h.Frames(1);
        const BoardTextStyle& style = Board().GetTimerText();
        const auto texts = recorder->TextsAt(style.ptPos.x, style.ptPos.y);
        return texts.empty() ? std::string() : texts.back().text;
    }
    // Uses the painter's own formatting, so comparisons with drawn or edited text match exactly.
    static std::string Format(int seconds)
    {
        char text[32];
        BoardPainter::FormatTime(seconds, text, sizeof(text));
        return text;
    }
    // Replaces the board with A A / B C / C B: once the A pair goes, B and C need three turns.
    void RigNearlyDeadBoard()
    {
        Board().ResetGrid(2, 3);
        for (const auto& [x, y, type] : {std::tuple{0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {1, 1, 2}, {0, 2, 2}, {1, 2, 1}})
            Board().PlaceBlock(x, y, type);
        ASSERT_EQ(6, Board().GetBlockAmount());
        // Exactly one match must exist, so that once the A pair is removed the board has no move
        // left.
        ASSERT_EQ(1, Board().FindMatches());
    }
    void MakeBoardDead()
    {
        RigNearlyDeadBoard();
        // Removes the only pair with two real clicks. WaitEffects is needed because the dialog
        // appears only after the removal effect ends.
        ClickCell(Board().GetBlock(0, 0));
        ClickCell(Board().GetBlock(1, 0));
        h.WaitEffects();
        ASSERT_TRUE(Scene().GetNoMoreDlg().IsCreated());
        ASSERT_FALSE(Board().GetClock().IsRunning());
    }

    EndToEndHarness h;
    pw::play_test::RecordingSoundSys sound;
    MGraphics* pReal = nullptr;
    std::unique_ptr<pw::test::RecordingGraphics> recorder;
};

TEST_F(PlayEndToEndTest, BotClearsTheBoardAndEntersItsBestTime)
{
    const int layout = Game().GetLayoutID();
    const int tiles = Board().GetBlockAmount();
    ASSERT_GT(tiles, 0);
    int pairs = 0;
    // Each pass either removes a pair or dismisses one shuffle dialog, and the bound stops an
    // endless loop if the game never completes. For example, 144 tiles take 72 removals, which
    // leaves 216 of the 288 passes for shuffles.
    for (int guard = 0; guard < 2 * tiles && !Scene().GetGameCompleteWnd().IsCreated(); ++guard) {
        if (Scene().GetNoMoreDlg().IsCreated()) {
            // It waits for the fade-in because clicks during it are ignored. It continues only
            // after the dialog has gone, so the next pair search sees the shuffled board.
            h.WaitFadedIn(Scene().GetNoMoreDlg());
            h.ClickCentre(Scene().GetNoMoreDlg().GetButton(NoMoreDlg::kShuffle));
            ASSERT_TRUE(h.WaitFor([&] { return !Scene().GetNoMoreDlg().IsCreated(); }));
            continue;
        }
        CBlock* pFirst = nullptr;
        CBlock* pSecond = nullptr;
        ASSERT_TRUE(h.FindLinkablePair(pFirst, pSecond));
        const int before = Board().GetBlockAmount();
        ClickCell(pFirst);
        ClickCell(pSecond);
        ASSERT_EQ(before - 2, Board().GetBlockAmount());  // at the click, before the effect ends
        ++pairs;
        // The next search and click then act on a settled board.
        h.WaitEffects();
    }
    ASSERT_EQ(0, Board().GetBlockAmount());
    // Counts traced per pair: two selecting clicks and one removal each, one win, and no refused
    // click. The series sound must occur at least once, without fixing how many times.
    EXPECT_EQ(tiles / 2, pairs);
    EXPECT_FALSE(Game().IsRunning());
    EXPECT_FALSE(Board().GetClock().IsRunning());
    EXPECT_EQ(1, sound.Count(SoundName(CSoundEvents::kWin)));
    EXPECT_EQ(pairs, sound.Count(SoundName(CSoundEvents::kRemoveBlock)));
    EXPECT_EQ(2 * pairs, sound.Count(SoundName(CSoundEvents::kSelectBlock)));
    EXPECT_GE(sound.Count(SoundName(CSoundEvents::kSeriesRemove)), 1);
    EXPECT_EQ(0, sound.Count(SoundName(CSoundEvents::kNoRemove)));
    // Read after the clock has stopped, so this is the time later shown in the edit box and saved
    // to the table.
    const int seconds = Board().GetClock().GetSeconds();

    // The celebration draws its letters, then its closing animation, then hands over.
    GameCompleteWnd& complete = Scene().GetGameCompleteWnd();
    ASSERT_TRUE(h.WaitFor([&] { return complete.GetShownLetters() == complete.GetLetterCount(); }));
    // All letters must be shown first, then the closing phase begins. One recorded frame checks
    // that the closing title animation is actually drawn.
    ASSERT_TRUE(h.WaitFor([&] { return complete.GetPhase() == GameCompleteWnd::kPhaseClosing; }));
    recorder->Reset();
    h.Frames(1);
    EXPECT_FALSE(recorder->AnisOf(complete.GetClosing().GetTitle()).empty());
    HighScoresDlg& scores = Scene().GetHighScoresDlg();
    CongratulationDlg& congratulation = scores.GetCongratulationDlg();
    ASSERT_TRUE(h.WaitFor([&] { return congratulation.IsCreated(); }, 400));
    // The scores dialog exists but stays hidden behind the congratulation dialog until the name is
    // entered.
    EXPECT_TRUE(scores.IsCreated());
    EXPECT_FALSE(scores.IsVisible());
    EXPECT_EQ(Format(seconds), congratulation.GetEditTimer().GetText());

    h.WaitFadedIn(congratulation);
    // The click focuses the name edit box, so the typed text goes there.
    h.ClickCentre(congratulation.GetEditName());
    h.Type("Robo Bot");
    EXPECT_EQ("Robo Bot", congratulation.GetName());
    h.ClickCentre(congratulation.GetButtonOK());
    ASSERT_TRUE(h.WaitFor([&] { return !congratulation.IsCreated(); }));
    EXPECT_TRUE(scores.IsVisible());
    // The new time is the highlighted top row, index 0.
    EXPECT_EQ(0, scores.GetHighlight());
    EXPECT_EQ("Robo Bot", CBestTimes::Instance().GetEntry(layout, 0).strName);

    // The new row blinks between white and red, 300 ms each.
    std::set<MColor> colours;
    // At 60 ms a frame, as the six-seconds note below implies, 12 frames are 720 ms. That spans
    // more than two 300 ms halves, so both colours must appear and no other.
    for (int i = 0; i < 12; ++i) {
        h.Frames(1);
        colours.insert(scores.GetBlinkColor());
    }
    EXPECT_EQ((std::set<MColor>{HighScoresDlg::kRowColor, HighScoresDlg::kBlinkColor}), colours);

    // The table is on disk: read back from "Score.dat" it still holds the entry.
    EXPECT_TRUE(std::filesystem::exists(CBestTimes::ScoreFilePath()));
    EXPECT_EQ("Score.dat", std::filesystem::path(CBestTimes::ScoreFilePath()).filename());
    const int tables = CBestTimes::Instance().GetTableCount();
    // Reloading from the file means the checks below see what was written to disk, not only what
    // is in memory.
    CBestTimes::Instance().Load(tables);
    EXPECT_EQ("Robo Bot", CBestTimes::Instance().GetEntry(layout, 0).strName);
    EXPECT_EQ(seconds, CBestTimes::Instance().GetEntry(layout, 0).nSeconds);

    h.WaitFadedIn(scores);
    h.ClickCentre(scores.GetButton(HighScoresDlg::kClose));
    // Closing the scores leads back to the setup layer, and the celebration window is gone by
    // then.
    ASSERT_TRUE(h.WaitFor([&] { return h.CurrentLayer() == kLayerSet; }));
    EXPECT_FALSE(complete.IsCreated());
}

TEST_F(PlayEndToEndTest, DeadBoardWaitsForTheEffectThenOffersItsChoices)
{
    RigNearlyDeadBoard();
    ClickCell(Board().GetBlock(0, 0));
    ClickCell(Board().GetBlock(1, 0));
    EXPECT_FALSE(Scene().GetNoMoreDlg().IsCreated());  // the effect plays first
    // The pair leaves the board at the click, 6 down to 4, while the dialog waits for the effect.
    EXPECT_EQ(4, Board().GetBlockAmount());
    h.WaitEffects();
    NoMoreDlg& dialog = Scene().GetNoMoreDlg();
    ASSERT_TRUE(dialog.IsCreated());
    EXPECT_FALSE(Board().GetClock().IsRunning());

    // While it fades in, neither its buttons nor the board take clicks.
    ASSERT_NE(kFadeIdle, dialog.GetFadeState());
    h.ClickCentre(dialog.GetButton(NoMoreDlg::kEndGame));
    ClickCell(Board().GetBlock(0, 1));
    EXPECT_TRUE(dialog.IsCreated());
    EXPECT_EQ(nullptr, Board().GetSelBlock());
    // Neither the board selected a tile nor the game left its layer.
    EXPECT_EQ(kLayerGame, h.CurrentLayer());
}

TEST_F(PlayEndToEndTest, NoMoreUndoBringsThePairBackAndRunsTheClock)
{
    MakeBoardDead();
    const int seconds = Board().GetClock().GetSeconds();
    h.WaitFadedIn(Scene().GetNoMoreDlg());
    h.ClickCentre(Scene().GetNoMoreDlg().GetButton(NoMoreDlg::kUndo));
    ASSERT_TRUE(h.WaitFor([&] { return !Scene().GetNoMoreDlg().IsCreated(); }));
    EXPECT_EQ(6, Board().GetBlockAmount());
    EXPECT_FALSE(Board().IsDead());
    EXPECT_TRUE(Board().GetClock().IsRunning());
    // The undone pair is back, 4 up to 6. The clock restarts with exactly the undo penalty added,
    // and the undo button is disabled after its one use.
    EXPECT_EQ(seconds + Board().GetTimers().nUndoTimer, Board().GetClock().GetSeconds());
    EXPECT_FALSE(Scene().GetButton(GameSceneWnd::kUndo).IsEnabled());
}

TEST_F(PlayEndToEndTest, NoMoreShuffleLeavesAMoveAndRunsTheClock)
{
    MakeBoardDead();
    const int seconds = Board().GetClock().GetSeconds();
    h.WaitFadedIn(Scene().GetNoMoreDlg());
    h.ClickCentre(Scene().GetNoMoreDlg().GetButton(NoMoreDlg::kShuffle));
    ASSERT_TRUE(h.WaitFor([&] { return !Scene().GetNoMoreDlg().IsCreated(); }));
    // The shuffle keeps the 4 tiles but leaves a move among them, adding the shuffle penalty.
    EXPECT_EQ(4, Board().GetBlockAmount());
    EXPECT_FALSE(Board().IsDead());
    EXPECT_TRUE(Board().GetClock().IsRunning());
    EXPECT_EQ(seconds + Board().GetTimers().nShuffleTimer, Board().GetClock().GetSeconds());
    EXPECT_TRUE(Game().IsRunning());
}

TEST_F(PlayEndToEndTest, NoMoreEndGameLeavesForSetupAndClearsTheSave)
{
    MakeBoardDead();
    h.WaitFadedIn(Scene().GetNoMoreDlg());
    h.ClickCentre(Scene().GetNoMoreDlg().GetButton(NoMoreDlg::kEndGame));
    ASSERT_TRUE(h.WaitFor([&] { return h.CurrentLayer() == kLayerSet; }));
    EXPECT_FALSE(Game().IsRunning());
    EXPECT_EQ(0, Game().LoadGame());  // a dead board is not kept to resume
}

TEST_F(PlayEndToEndTest, HintShuffleAndUndoPenaltiesShowInTheTimerText)
{
    const GameTimers& timers = Board().GetTimers();
    // Measures the clock around one action, allowing the penalty or one second more. For example,
    // a 10-second hint at 50 s may read 60 or 61. It then checks that the next drawn frame shows
    // the new value.
    auto penalty = [&](auto action, int expected) {
        const int before = Board().GetClock().GetSeconds();
        action();
        const int after = Board().GetClock().GetSeconds();
        // A frame may also count the second that was running.
        EXPECT_GE(after - before, expected);
        EXPECT_LE(after - before, expected + 1);
        EXPECT_EQ(Format(Board().GetClock().GetSeconds()), DrawnTimer());
    };
    penalty([&] { h.ClickCentre(Scene().GetButton(GameSceneWnd::kHint)); }, timers.nHintTimer);
    penalty([&] { h.ClickCentre(Scene().GetButton(GameSceneWnd::kShuffle)); }, timers.nShuffleTimer);

    // Undo stays disabled until a pair has been removed.
    EXPECT_FALSE(Scene().GetButton(GameSceneWnd::kUndo).IsEnabled());
    CBlock* pFirst = nullptr;
    CBlock* pSecond = nullptr;
    ASSERT_TRUE(h.FindLinkablePair(pFirst, pSecond));
    ClickCell(pFirst);
    ClickCell(pSecond);
    EXPECT_TRUE(Scene().GetButton(GameSceneWnd::kUndo).IsEnabled());
    // The removal effect must finish before the undo is clicked.
    h.WaitEffects();
    penalty([&] { h.ClickCentre(Scene().GetButton(GameSceneWnd::kUndo)); }, timers.nUndoTimer);
    EXPECT_FALSE(Scene().GetButton(GameSceneWnd::kUndo).IsEnabled());
    // The undone pair's first tile is back on the board.
    EXPECT_FALSE(pFirst->m_bRemoved);
}

TEST_F(PlayEndToEndTest, PauseStopsTheClockUntilContinue)
{
    h.ClickCentre(Scene().GetButton(GameSceneWnd::kPause));
    EXPECT_TRUE(Game().IsPaused());
    PauseGameDlg& dialog = Scene().GetPauseGameDlg();
    ASSERT_TRUE(dialog.IsCreated());
    const int seconds = Board().GetClock().GetSeconds();
    h.Frames(100);  // six seconds
    EXPECT_EQ(seconds, Board().GetClock().GetSeconds());
    h.WaitFadedIn(dialog);
    h.ClickCentre(dialog.GetButtonContinue());
    ASSERT_TRUE(h.WaitFor([&] { return !dialog.IsCreated(); }));
    EXPECT_FALSE(Game().IsPaused());
    h.Frames(40);
    // 40 frames at 60 ms are 2.4 s, so at least two whole seconds must have been counted once play
    // continues.
    EXPECT_GE(Board().GetClock().GetSeconds(), seconds + 2);
}

TEST_F(PlayEndToEndTest, LosingActivationPausesWithTheDialogOnce)
{
    // Losing activation pauses the game and opens the pause dialog.
    h.App().OnActivate(0);
    EXPECT_TRUE(Game().IsPaused());
    EXPECT_TRUE(Scene().GetPauseGameDlg().IsCreated());
    EXPECT_FALSE(Board().GetClock().IsRunning());
    h.App().OnActivate(1);
    // Regaining and losing activation again must not stack a second dialog, so dialog-type
    // children of the scene are counted.
    h.App().OnActivate(0);
    int dialogs = 0;
    for (const CGuiWnd* pChild : Scene().GetChildren()) dialogs += pChild->GetType() == kGuiTypeDialog ? 1 : 0;
    EXPECT_EQ(1, dialogs);
}

TEST_F(PlayEndToEndTest, MenuPausesAndOpensOverTheBoard)
{
    h.ClickCentre(Scene().GetButton(GameSceneWnd::kMenum));
    EXPECT_TRUE(Game().IsPaused());
    EXPECT_TRUE(Scene().GetMenumWnd().IsCreated());
    // The open menu takes every pointer event: a tile click does nothing.
    CBlock* pFirst = nullptr;
    CBlock* pSecond = nullptr;
    // A real linkable tile is clicked, so the lack of a selection comes from the menu taking the
    // click.
    ASSERT_TRUE(h.FindLinkablePair(pFirst, pSecond));
    ClickCell(pFirst);
    EXPECT_EQ(nullptr, Board().GetSelBlock());
}

TEST_F(PlayEndToEndTest, ClicksSelectRefuseAndExplain)
{
    // A pair of the same picture that cannot link, and two different pictures, side by side.
    Board().ResetGrid(3, 3);
    // Row 1 reads 0 1 0, with type-2 tiles above and below the middle one. Left and middle differ
    // in picture.
    for (const auto& [x, y, type] : {std::tuple{0, 1, 0}, {1, 1, 1}, {2, 1, 0}, {1, 0, 2}, {1, 2, 2}})
        Board().PlaceBlock(x, y, type);
    Board().FindMatches();
    CBlock* pLeft = Board().GetBlock(0, 1);
    CBlock* pMiddle = Board().GetBlock(1, 1);
    ClickCell(pLeft);
    EXPECT_EQ(pLeft, Board().GetSelBlock());
    EXPECT_EQ(1, sound.Count(SoundName(CSoundEvents::kSelectBlock)));
    // An empty cell changes nothing and plays nothing.
    const BoardPoint empty = Board().CellCentre(0, 0);
    h.Click(empty.x, empty.y);
    EXPECT_EQ(pLeft, Board().GetSelBlock());
    // Only the select sound of the first click has been recorded.
    EXPECT_EQ(1u, sound.sounds.size());

    ClickCell(pMiddle);
    EXPECT_EQ(nullptr, Board().GetSelBlock());
    EXPECT_EQ(CTipText::kNotSame, Board().GetTipText().GetShown());
    EXPECT_EQ(1, sound.Count(SoundName(CSoundEvents::kNoRemove)));
    recorder->Reset();
    h.Frames(1);
    // The tip is centred on the 800-pixel-wide screen: x is (800 minus the measured width of the
    // text in that font) divided by 2, at row 533. Exactly one text must be drawn there.
    EXPECT_EQ(1u, recorder
                      ->TextsAt((800 -
                                 [&] {
                                     int size[2] = {0, 0};
                                     CGraphicsSystem::Instance().MeasureText("Tiles are not the same!", "Fixedsys11", 1,
                                                                             size);
                                     return size[0];
                                 }()) /
                                    2,
                                533)
                      .size());

    // The same failure again shows the rules reminder; the selected tile clicked again clears.
    ClickCell(pLeft);
    // A second failure in a row shows the reminder.
    ClickCell(pMiddle);
    EXPECT_EQ(CTipText::kRulesReminder, Board().GetTipText().GetShown());
    ClickCell(pLeft);
    ClickCell(pLeft);
    EXPECT_EQ(CTipText::kNone, Board().GetTipText().GetShown());
    EXPECT_EQ(nullptr, Board().GetSelBlock());
    // Three refusals are counted: the two failed pairs, plus the second click on the already
    // selected tile, which clears the selection and also plays the refusal sound.
    EXPECT_EQ(3, sound.Count(SoundName(CSoundEvents::kNoRemove)));
}

}  // namespace
