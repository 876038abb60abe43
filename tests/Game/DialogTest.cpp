// The end-of-game and pause dialogs on their own, over the shipped definitions held in memory
// and the fake clock: the completion window's phases (and short or empty words), the best-times
// table (rows, paging, clearing, entry with its blinking row) and the time shown on entry.
#include <gtest/gtest.h>

#include "Game/App/GameServices.h"
#include "Game/Data/BestTimes.h"
#include "Game/Dialogs/CompleteAniPlayer.h"
#include "Game/Dialogs/GameResultDlg.h"
#include "Game/Resource/ResourceSystem.h"
#include "Game/Screens/GameSceneWnd.h"
#include "MDevice/MDeviceLib/Core/Clock.h"
#include "PlayTestSupport.h"
#include "Support/TempDir.h"

namespace {

using pw::play_test::ScopedGameServices;

// Each test gets its own user directory, a fake clock at 50000 ms, in-memory game services and an
// 800×600 root window. The members are built in the order declared, so the clock and services
// exist before the constructor body reads definitions through them.
class DialogTest : public ::testing::Test {
protected:
    DialogTest()
    {
        // The scene and menu definitions go into the in-memory file set before the resource system
        // is initialised with that set.
        services.files.PutData("ini/gui/GameSceneWnd.ini");
        services.files.PutData("ini/gui/MenumWnd.ini");
        CResourceSystem::Instance().Init(&services.files);
        // Pictures are known by title: Letter0 to Letter5 get four frames each and Banner five, so
        // the completion window has frames to step through.
        for (int i = 0; i < 6; ++i) services.graphics.frameCounts["Letter" + std::to_string(i)] = 4;
        services.graphics.frameCounts["Banner"] = 5;
        // One best-times table is loaded per layout the resources define, so the layout indexes
        // used below address existing tables.
        CBestTimes::Instance().Load(CResourceSystem::Instance().GetLayoutCount());
        root.Create(0, 0, 800, 600, nullptr);
    }
    // One frame of the window tree: updates and draws.
    void Frame(CGuiWnd& wnd, int ms = 60)
    {
        // The clock moves before the draw, so every timer sees the time passed during this frame.
        // A frame of 0 ms draws without time passing, which lets a click take effect without
        // moving any timer.
        clock.Advance(ms);
        wnd.Draw(&CGraphicsSystem::Instance());
    }
    void Click(CGuiWnd& top, const CGuiWnd& control)
    {
        // The click aims at the control's centre: a rect from 100 to 200 by 50 to 80 is hit at
        // (150, 65).
        const MRect& rc = control.GetRect();
        const int x = (rc.left + rc.right) / 2;
        const int y = (rc.top + rc.bottom) / 2;
        // Move, press and release are sent in that order, as a real click would send them, so
        // hover handling comes before the press.
        top.DispatchMouse(x, y, kGuiMouseMove);
        top.DispatchMouse(x, y, kGuiMouseLDown);
        top.DispatchMouse(x, y, kGuiMouseLUp);
        Frame(top, 0);
    }

    // Declared first, so it is built before and destroyed after everything else in the fixture.
    pw::test::ScopedUserDir userDir;
    // The clock starts at 50000 rather than 0, so tests measure durations from a reading they
    // take, not from zero.
    pw::FakeClock clock{50000};
    ScopedGameServices services;
    CGuiWnd root;
};

// Tracing the calls: three frames 10 ms apart with one play report 1 at 10 and 20 ms, then 0 at 30
// ms while holding frame 2. With a count of 0, two frames wrap to frame 0 at 20 ms and report 0.
// With a count of 2, the first wrap reports 1 and the second reports 0.
TEST(CompleteAniPlayerTest, RepeatRules)
{
    CompleteAniPlayer once;
    once.Init("T", 3, 10, 1, 0);
    EXPECT_EQ(1, once.Advance(10));
    EXPECT_EQ(1, once.Advance(20));
    EXPECT_EQ(0, once.Advance(30));
    EXPECT_EQ(2, once.GetFrame());  // stays on the last frame
    CompleteAniPlayer loop;
    loop.Init("T", 2, 10, 0, 0);
    loop.Advance(10);
    EXPECT_EQ(0, loop.Advance(20));
    EXPECT_EQ(0, loop.GetFrame());
    CompleteAniPlayer twice;
    twice.Init("T", 2, 10, 2, 0);
    twice.Advance(10);
    EXPECT_EQ(1, twice.Advance(20));  // back to 0, one repeat left
    twice.Advance(30);
    EXPECT_EQ(0, twice.Advance(40));
}

TEST_F(DialogTest, CompletionPlaysItsPhasesThenTellsTheScene)
{
    GameSceneWnd scene{GameServices::FromInstances()};
    scene.Create(0, 0, 800, 600, nullptr);
    // The opening time is read before the window opens, so every phase time below is in ms since
    // the opening.
    const int64_t opened = pw::NowMs();
    scene.ShowGameComplete(2, 321);
    GameCompleteWnd& complete = scene.GetGameCompleteWnd();
    ASSERT_TRUE(complete.IsCreated());
    // The win sound is played exactly once when the window opens.
    EXPECT_EQ(1, services.sound.Count(CSoundEvents::Instance().GetSoundNames()[CSoundEvents::kWin]));
    EXPECT_EQ(6, complete.GetLetterCount());

    // Nothing is drawn while the 400 ms begin wait runs.
    services.graphics.Reset();
    // 399 ms is one short of the 400 ms begin wait, so no letter is drawn yet.
    Frame(scene, 399);
    EXPECT_TRUE(complete.IsBeginWaiting());
    EXPECT_TRUE(services.graphics.AnisOf("Letter0").empty());

    // -1 means not yet seen; each value is set once, at the first 20 ms frame whose state matches,
    // in ms since the opening.
    int64_t lettersDone = -1, closing = -1, endWait = -1, told = -1;
    int shown = complete.GetShownLetters();
    // At most 400 frames of 20 ms (8 s), stopping at the frame where the window reports it is
    // done.
    for (int i = 0; i < 400 && told < 0; ++i) {
        services.graphics.Reset();
        Frame(scene, 20);
        const int64_t now = pw::NowMs() - opened;
        EXPECT_LE(complete.GetShownLetters(), shown + 1);  // one letter at a time
        shown = complete.GetShownLetters();
        if (lettersDone < 0 && shown == 6) lettersDone = now;
        if (closing < 0 && complete.GetPhase() == GameCompleteWnd::kPhaseClosing) {
            closing = now;
            // Once closing begins, the letters are no longer drawn.
            EXPECT_TRUE(services.graphics.AnisOf("Letter5").empty());
        }
        if (endWait < 0 && complete.GetPhase() == GameCompleteWnd::kPhaseEndWait) endWait = now;
        // While letters are still appearing, exactly as many Letter pictures are drawn as letters
        // shown.
        if (complete.GetPhase() == GameCompleteWnd::kPhaseLetters && !complete.IsBeginWaiting()) {
            size_t letterDraws = 0;
            // rfind with a start of 0 is a prefix test: it matches Letter0 to Letter5 only.
            for (const auto& call : services.graphics.Anis()) letterDraws += call.title.rfind("Letter", 0) == 0 ? 1 : 0;
            EXPECT_EQ(static_cast<size_t>(shown), letterDraws);
        }
        if (complete.IsDone()) told = now;
    }
    ASSERT_GE(told, 0);
    // The letter timer runs from the opening, so the second letter follows the first at once
    // when the wait is longer than one letter interval; then one every 150 ms.
    EXPECT_GE(lettersDone, 400 + 4 * 150);
    // 400 + 4 × 150 = 1000 ms at the earliest; the bound of 1100 allows five frames of 20 ms
    // lateness.
    EXPECT_LT(lettersDone, 400 + 4 * 150 + 5 * 20);
    EXPECT_GE(closing, lettersDone + 600);
    // The end wait starts at least 240 ms (4 × 60) after closing begins.
    EXPECT_GE(endWait, closing + 4 * 60);
    EXPECT_GE(told, endWait + 1800);
    // The 40 ms bound is two 20 ms frames past the 1800 ms end wait.
    EXPECT_LT(told, endWait + 1800 + 40);
    // The time qualifies for the empty table: the name entry opens on top of the hidden table.
    EXPECT_TRUE(scene.GetHighScoresDlg().IsCreated());
    // The table stays hidden while the name entry is open over it.
    EXPECT_FALSE(scene.GetHighScoresDlg().IsVisible());
    EXPECT_TRUE(scene.GetHighScoresDlg().GetCongratulationDlg().IsCreated());
    EXPECT_EQ(321, scene.GetHighScoresDlg().GetCongratulationDlg().GetTime());
}

TEST_F(DialogTest, ShortOrEmptyOrLongWordsStillFinish)
{
    // Timings match the values the first test measured; OffsetPos moves every letter by (5, 7).
    const std::string head =
        "[CompleteAni]\nAniPath=ani/Complete.Ani\nCharInterval=150\nCompleteInterval=600\nBeginWaitTimer=400\n"
        "EndWaitTimer=1800\nOffsetPos=5,7\n";
    std::string letters;
    for (int i = 0; i < 6; ++i)
        letters += "[Char" + std::to_string(i) + "]\nShowPos=" + std::to_string(100 * i) + ",230\nAniTitle=Letter" +
                   std::to_string(i) + "\nFrameSpeed=50\n";
    const std::string closing = "[Complete]\nShowPos=200,220\nAniTitle=Banner\nFrameSpeed=60\n";
    struct Case {
        int count;
        int expected;
    };
    // Each case is {declared count, expected letters}. Counts of 3, 0 and 1 are kept; 9 is capped
    // at the six Char sections written.
    for (const Case c : {Case{3, 3}, Case{0, 0}, Case{9, 6}, Case{1, 1}}) {
        std::string names;
        // Only min(count, 6) names are written, so a count of 9 declares six names.
        for (int i = 0; i < std::min(c.count, 6); ++i)
            names += "CharAniName" + std::to_string(i) + "=Char" + std::to_string(i) + "\n";
        // The definition is replaced before each window is built, so every case reads its own
        // count.
        services.Put("ini/CompleteAni.ini",
                     head + "CharAniCount=" + std::to_string(c.count) + "\n" + names + letters + closing);
        GameCompleteWnd complete{GameServices::FromInstances()};
        complete.Create(&root);
        EXPECT_EQ(c.expected, complete.GetLetterCount()) << c.count;
        if (c.expected > 0) {
            // Char0's ShowPos x of 0 plus the OffsetPos x of 5 gives 5.
            EXPECT_EQ(5, complete.GetLetter(0).m_ptPos.x);
        }
        // 200 frames of 60 ms (12 s) bound the wait, so even an empty word has to finish.
        for (int i = 0; i < 200 && !complete.IsDone(); ++i) Frame(root);
        EXPECT_TRUE(complete.IsDone()) << c.count;
        EXPECT_EQ(GameCompleteWnd::kPhaseEndWait, complete.GetPhase());
        // The window is closed and a frame run while the local still exists, before the next case
        // builds its own.
        complete.Close(0);
        Frame(root, 0);
    }
}

TEST_F(DialogTest, TableShowsItsEntriesAndNothingBelow)
{
    CBestTimes& times = CBestTimes::Instance();
    // The times are inserted out of order; the rows come back shortest first, so 100 s (P100)
    // leads.
    for (int s : {300, 100, 3725, 200}) times.Insert(2, "P" + std::to_string(s), s);
    HighScoresDlg dialog{GameServices::FromInstances()};
    dialog.SelectType(2);
    dialog.Create(&root);
    services.graphics.Reset();
    Frame(root, 0);
    std::vector<pw::test::DrawCall> rows;
    for (const auto& call : services.graphics.Texts())
        if (call.font == "Fixedsys11") rows.push_back(call);
    // Four entries, each drawn as a name and a time in Fixedsys11, give eight texts.
    ASSERT_EQ(8u, rows.size());
    const MRect& rc = dialog.GetRect();
    EXPECT_EQ("P100", rows[0].text);
    // Names start 105 right of and 153 below the dialog's corner; times sit 185 further right;
    // rows are 30 apart, so the fourth row is at +90.
    EXPECT_EQ(rc.left + 105, rows[0].x);
    EXPECT_EQ(rc.top + 153, rows[0].y);
    // 100 s formats as 00:01:40, and 3725 s in the last row as 01:02:05.
    EXPECT_EQ("00:01:40", rows[1].text);
    EXPECT_EQ(rc.left + 105 + 185, rows[1].x);
    EXPECT_EQ("01:02:05", rows[7].text);
    EXPECT_EQ(rc.top + 153 + 3 * 30, rows[7].y);
    EXPECT_EQ(2, rows[0].spacing);
    // The header names the layout chosen with SelectType.
    EXPECT_EQ(CResourceSystem::Instance().GetLayoutName(2), dialog.GetStaticTypeName().GetText());
}

TEST(HighScoresPlace, TextSaysThePlaceWhereverItIsAsked)
{
    // Every {place} is replaced; a tag without its closing brace is left as it is.
    EXPECT_EQ("3rd? 3!", HighScoresDlg::PlaceText("{place}rd? {place}!", 3));
    EXPECT_EQ("10", HighScoresDlg::PlaceText("{place}", 10));
    EXPECT_EQ("{plac", HighScoresDlg::PlaceText("{plac", 1));
}

TEST_F(DialogTest, PagingWrapsAndDropsTheHighlight)
{
    const int count = CBestTimes::Instance().GetTableCount();
    HighScoresDlg dialog{GameServices::FromInstances()};
    dialog.SelectType(0);
    // The highlight is set before Create, so the opened table starts with row 3 marked.
    dialog.SetHighlight(3);
    dialog.Create(&root);
    // Left from layout 0 wraps to the last layout, clears the highlight and empties the place
    // text.
    Click(root, dialog.GetButton(HighScoresDlg::kLeft));
    EXPECT_EQ(count - 1, dialog.GetLayout());
    EXPECT_EQ(HighScoresDlg::kNoHighlight, dialog.GetHighlight());
    EXPECT_EQ(CResourceSystem::Instance().GetLayoutName(count - 1), dialog.GetStaticTypeName().GetText());
    EXPECT_TRUE(dialog.GetStaticPlace().GetText().empty());
    // Right from the last layout wraps back to 0.
    Click(root, dialog.GetButton(HighScoresDlg::kRight));
    EXPECT_EQ(0, dialog.GetLayout());
}

TEST_F(DialogTest, ClearingAsksFirstAndNoKeepsTheTable)
{
    CBestTimes& times = CBestTimes::Instance();
    times.Insert(0, "Kept", 42);
    HighScoresDlg dialog{GameServices::FromInstances()};
    dialog.SelectType(0);
    dialog.Create(&root);
    // Clear asks first: the entry is kept until the confirmation is answered.
    Click(root, dialog.GetButton(HighScoresDlg::kClear));
    ASSERT_TRUE(dialog.GetSureDlg().IsCreated());
    Click(root, dialog.GetSureDlg().GetButtonNo());
    // A further frame runs before checking that the confirmation is gone.
    Frame(root);
    EXPECT_FALSE(dialog.GetSureDlg().IsCreated());
    EXPECT_EQ("Kept", times.GetEntry(0, 0).strName);
    Click(root, dialog.GetButton(HighScoresDlg::kClear));
    Click(root, dialog.GetSureDlg().GetButtonYes());
    Frame(root);
    // After Yes the first row holds 0 seconds, the value seen for an empty row.
    EXPECT_EQ(0, times.GetEntry(0, 0).nSeconds);
}

TEST_F(DialogTest, ABestTimeIsEnteredAndItsRowBlinks)
{
    CBestTimes& times = CBestTimes::Instance();
    // Layout 1 holds one 10 s entry, so 3725 s takes the second row: index 1, said as place 2.
    times.Insert(1, "Fast", 10);
    HighScoresDlg dialog{GameServices::FromInstances()};
    ASSERT_TRUE(dialog.ShowAfterGame(&root, 1, 3725));
    CongratulationDlg& entry = dialog.GetCongratulationDlg();
    ASSERT_TRUE(entry.IsCreated());
    // The time on entry is formatted like the table (01:02:05) and cannot be edited.
    EXPECT_EQ("01:02:05", entry.GetEditTimer().GetText());
    EXPECT_FALSE(entry.GetEditTimer().IsEnabled());
    EXPECT_FALSE(dialog.IsVisible());
    entry.GetEditName().SetText("Slow Poke");
    Click(root, entry.GetButtonOK());
    Frame(root, 0);
    EXPECT_FALSE(entry.IsCreated());
    EXPECT_TRUE(dialog.IsVisible());
    EXPECT_EQ(1, dialog.GetHighlight());
    EXPECT_EQ("Slow Poke", times.GetEntry(1, 1).strName);
    EXPECT_EQ("Your time took place 2.", dialog.GetStaticPlace().GetText()) << "the place is said under the rows";
    const MColor first = dialog.GetBlinkColor();
    // The blink colour holds through 299 ms and changes at 300 ms.
    Frame(root, 299);
    EXPECT_EQ(first, dialog.GetBlinkColor());
    Frame(root, 1);
    EXPECT_NE(first, dialog.GetBlinkColor());
    services.graphics.Reset();
    Frame(root, 0);
    bool blinkingRow = false;
    for (const auto& call : services.graphics.Texts())
        blinkingRow |= call.text == "Slow Poke" && call.color == dialog.GetBlinkColor();
    EXPECT_TRUE(blinkingRow);
}

TEST_F(DialogTest, ATimeOutsideTheTableOpensNothing)
{
    CBestTimes& times = CBestTimes::Instance();
    // Ten entries of 5 to 14 s are inserted into layout 4's table before a 500 s time is offered.
    for (int i = 0; i < 10; ++i) times.Insert(4, "Quick", 5 + i);
    HighScoresDlg dialog{GameServices::FromInstances()};
    // A time that places nowhere opens neither the table nor the entry dialog and returns false.
    EXPECT_FALSE(dialog.ShowAfterGame(&root, 4, 500));
    EXPECT_FALSE(dialog.IsCreated());
    EXPECT_FALSE(dialog.GetCongratulationDlg().IsCreated());
}

TEST_F(DialogTest, PauseAndNoMoreResultsNameTheButton)
{
    PauseGameDlg pause{GameServices::FromInstances()};
    pause.Create(&root);
    Click(root, pause.GetButtonContinue());
    Frame(root);
    EXPECT_FALSE(pause.IsCreated());
    EXPECT_EQ(PauseGameDlg::kResultContinue, pause.GetResult());
    // A fresh dialog is built for each button, and the result is the index of the button clicked.
    for (int n = 0; n < NoMoreDlg::kButtonCount; ++n) {
        NoMoreDlg noMore{GameServices::FromInstances()};
        noMore.Create(&root);
        Click(root, noMore.GetButton(n));
        Frame(root);
        EXPECT_FALSE(noMore.IsCreated());
        EXPECT_EQ(n, noMore.GetResult());
    }
}

// The no-more-moves dialog says what its two ways on cost, in the seconds the game adds.
TEST_F(DialogTest, NoMoreSaysWhatUndoAndShuffleCost)
{
    // Undo adds 7 s and Shuffle 25 s; the resources are initialised again so the new definition is
    // read.
    services.Put("ini/GameScene.ini",
                 "[GameSet]\nLinkDelTimer=1\nAutoHintTimer=12\nShuffleTimer=25\nHintTimer=15\n"
                 "UndoTimer=7\nFindMatchTimer=10\n");
    CResourceSystem::Instance().Init(&services.files);
    NoMoreDlg noMore{GameServices::FromInstances()};
    noMore.Create(&root);
    EXPECT_EQ("Undo costs 7 s, Shuffle costs 25 s.", noMore.GetCostText().GetText());
    EXPECT_TRUE(noMore.GetCostText().IsCreated());
    noMore.Close(0);

    struct Case {
        const char* format;
        const char* text;
    };
    // Each tag is replaced wherever it occurs; an unclosed tag and printf-style markers stay
    // literal; an empty format gives an empty text.
    const Case kCases[] = {{"{undo}/{shuffle}", "7/25"},
                           {"{shuffle} {shuffle}", "25 25"},
                           {"{undo", "{undo"},
                           {"%s %d {}", "%s %d {}"},
                           {"", ""}};
    for (const Case& c : kCases) EXPECT_EQ(c.text, NoMoreDlg::CostText(c.format, 7, 25)) << c.format;
}

// A cleared board whose time is not among the best: both times, the best's holder, and the two
// ways on.
TEST_F(DialogTest, ResultShowsBothTimesAndNamesTheChoice)
{
    services.files.PutData("ini/gui/GameResultDlg.ini");
    struct Case {
        int best;
        const char* shownTime;
        const char* shownName;
    };
    // A best of 207 s shows 00:03:27 with its holder; a best of 0 shows dashes and no name, even
    // though a name is passed.
    for (const Case& c : {Case{207, "00:03:27", "Ada"}, Case{0, "--:--:--", ""}}) {
        for (int choice : {GameResultDlg::kResultPlayAgain, GameResultDlg::kResultSetup}) {
            GameResultDlg result{GameServices::FromInstances()};
            // Arguments are your time in seconds, the best time and the best time's holder.
            result.SetResult(3725, c.best, "Ada");
            result.Create(&root);
            EXPECT_EQ("01:02:05", result.GetYourTime().GetText());
            EXPECT_EQ(c.shownTime, result.GetBestTime().GetText());
            EXPECT_EQ(c.shownName, result.GetBestName().GetText());
            Click(root,
                  choice == GameResultDlg::kResultPlayAgain ? result.GetPlayAgainButton() : result.GetSetupButton());
            Frame(root);
            EXPECT_FALSE(result.IsCreated());
            EXPECT_EQ(choice, result.GetResult());
        }
    }
}

}  // namespace
