// A close request on every screen and at every awkward moment of a game, through the window's
// close box: what "Save.dat" and "Score.dat" hold afterwards. A game left unfinished is saved
// (also a board without moves), a finished game is never saved and its time is kept. And the
// short result of a cleared board whose time does not make the table: where it shows, where each
// way on leads, and what the files hold after it, however the window is left.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "EndToEndHarness.h"
#include "Game/App/GameLayer_Game.h"
#include "Game/Data/BestTimes.h"
#include "Game/Dialogs/GameResultDlg.h"
#include "Game/Effects/BoardPainter.h"
#include "Game/Screens/GameSceneWnd.h"
#include "Game/Screens/GameSetWnd.h"
#include "MDevice/MDeviceLib/File/Compress.h"

namespace {

using pw::test::EndToEndHarness;

// What "Save.dat" holds: nothing (missing or empty), or a game with its tile count.
struct SaveFile {
    bool bGame = false;
    int nTiles = 0;
    std::vector<uint8_t> data;
};

SaveFile ReadSave()
{
    SaveFile save;
    if (!ReadDataFile(BlockBord::SaveFilePath().c_str(), save.data) || save.data.size() < 16) {
        return save;
    }
    save.bGame = true;
    std::memcpy(&save.nTiles, save.data.data() + 12, 4);
    return save;
}

// The first entry of a layout's table as "Score.dat" holds it ("" and 0 when empty or missing).
std::pair<std::string, int> FirstScore(int nLayout)
{
    std::vector<uint8_t> data;
    const size_t at = static_cast<size_t>(nLayout) * CBestTimes::kTableBytes;
    if (!ReadDataFile(CBestTimes::ScoreFilePath().c_str(), data) || data.size() < at + CBestTimes::kEntryBytes) {
        return {std::string(), 0};
    }
    int seconds = 0;
    std::memcpy(&seconds, data.data() + at + 36, 4);
    return {std::string(reinterpret_cast<const char*>(data.data() + at)), seconds};
}

int ScoreCount(int nLayout)
{
    std::vector<uint8_t> data;
    if (!ReadDataFile(CBestTimes::ScoreFilePath().c_str(), data)) {
        return 0;
    }
    int count = 0;
    for (int i = 0; i < CBestTimes::kEntryCount; ++i) {
        int seconds = 0;
        const size_t at = static_cast<size_t>(nLayout) * CBestTimes::kTableBytes + i * CBestTimes::kEntryBytes + 36;
        if (at + 4 <= data.size()) {
            std::memcpy(&seconds, data.data() + at, 4);
        }
        count += seconds != 0 ? 1 : 0;
    }
    return count;
}

enum class Saved { Nothing, Earlier, Current };

// A player's way through the game up to the moment of the close.
class CloseDriver {
public:
    explicit CloseDriver(EndToEndHarness& harness) : h(harness) {}

    GameLayer_Game& Game() { return *h.Game(); }
    BlockBord& Board() { return Game().GetBoard(); }
    GameSceneWnd& Scene() { return *h.SceneWnd(); }

    // One pair left: A A.
    void RigLastPair() { h.Rig({{0, 0, 0}, {1, 0, 0}}); }
    // A A over B C / C B: once the A pair goes, no move is left.
    void RigNearlyDead() { h.Rig({{0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {1, 1, 2}, {0, 2, 2}, {1, 2, 1}}); }

    // A game with one pair gone, left through the menu's New Game: the setup screen offers it.
    void LeaveAGameToResume()
    {
        h.ToSetup();
        h.StartGameFromSetup();
        const LineBlock pair = Board().GetMatches().front();
        h.ClickCell(pair.pBlock1->m_nCol, pair.pBlock1->m_nRow);
        h.ClickCell(pair.pBlock2->m_nCol, pair.pBlock2->m_nRow);
        h.Frames(40);
        h.ClickCentre(Scene().GetButton(GameSceneWnd::kMenum));
        h.WaitOpen(Scene().GetMenumWnd());
        h.ClickCentre(Scene().GetMenumWnd().GetButton(MenumWnd::kNewGame));
        h.Frames(2);
        ASSERT_EQ(kLayerSet, h.CurrentLayer());
        earlier = ReadSave();
        ASSERT_TRUE(earlier.bGame);
    }
    void StartGame()
    {
        LeaveAGameToResume();
        h.StartGameFromSetup();
        // Over a second on the clock: a time of 0 is no time.
        h.Frames(20);
    }
    void OpenGameMenu()
    {
        StartGame();
        h.ClickCentre(Scene().GetButton(GameSceneWnd::kMenum));
        h.WaitOpen(Scene().GetMenumWnd());
    }
    // The last pair clicked away; its removal effect is still playing.
    void RemoveLastPair()
    {
        StartGame();
        RigLastPair();
        h.ClickCell(0, 0);
        h.ClickCell(1, 0);
        ASSERT_EQ(0, Board().GetBlockAmount());
        ASSERT_FALSE(Board().GetEffects().empty());
    }
    void ReachCompletion()
    {
        RemoveLastPair();
        ASSERT_TRUE(h.WaitFor([&] { return Board().GetEffects().empty(); }));
        ASSERT_TRUE(Scene().GetGameCompleteWnd().IsCreated());
    }
    void ReachNameDialog()
    {
        ReachCompletion();
        CongratulationDlg& name = Scene().GetHighScoresDlg().GetCongratulationDlg();
        ASSERT_TRUE(h.WaitFor([&] { return name.IsCreated(); }, 600));
        h.WaitOpen(name);
    }
    // A game whose time cannot make the table: ten times of one second hold it.
    void StartGameOutsideTheTable()
    {
        h.StartGameFromSetup();
        h.Frames(20);
        for (int i = 0; i < CBestTimes::kEntryCount; ++i) {
            CBestTimes::Instance().Insert(Game().GetLayoutID(), "Fast", 1);
        }
    }
    // Its last pair clicked away: after the celebration, the setup screen with the short result.
    void ReachShortResult()
    {
        RigLastPair();
        h.ClickCell(0, 0);
        h.ClickCell(1, 0);
        seconds = Board().GetClock().GetSeconds();
        GameResultDlg& result = h.SetWnd()->GetResultDlg();
        ASSERT_TRUE(h.WaitFor([&] { return result.IsCreated(); }, 600));
        ASSERT_EQ(kLayerSet, h.CurrentLayer());
        h.WaitOpen(result);
    }
    void TypeName(const std::string& text)
    {
        CongratulationDlg& name = Scene().GetHighScoresDlg().GetCongratulationDlg();
        h.ClickCentre(name.GetEditName());
        h.Type(text);
        ASSERT_EQ(text, name.GetName());
    }

    EndToEndHarness& h;
    SaveFile earlier;
    // The time of the last board cleared by ReachShortResult.
    int seconds = 0;
};

struct CloseCase {
    const char* name;
    std::function<void(CloseDriver&)> reach;
    bool bWindowCloses;
    Saved saved;
    // The name the game's time is kept under; null: no time is kept.
    const char* scoreName;
    // "Pairwick.ini" before the run.
    const char* settings = "";
};

// Every moment a player can leave at, with what each must keep.
std::vector<CloseCase> EveryMoment()
{
    return {
        {"loading",
         [](CloseDriver& d) {
             d.LeaveAGameToResume();
             d.h.Stop();
             d.h.Start(false);
         },
         true, Saved::Earlier, nullptr},
        {"loading done", [](CloseDriver& d) { d.h.Start(); }, false, Saved::Nothing, nullptr},
        {"setup", [](CloseDriver& d) { d.LeaveAGameToResume(); }, true, Saved::Earlier, nullptr},
        {"setup menu",
         [](CloseDriver& d) {
             d.LeaveAGameToResume();
             d.h.ClickCentre(d.h.SetWnd()->GetButton(GameSetWnd::kMenu));
             ASSERT_TRUE(d.h.WaitOpen(d.h.SetWnd()->GetMenumWnd()));
         },
         true, Saved::Earlier, nullptr},
        {"setup rules",
         [](CloseDriver& d) {
             d.LeaveAGameToResume();
             d.h.ClickCentre(d.h.SetWnd()->GetButton(GameSetWnd::kRules));
             ASSERT_TRUE(d.h.SetWnd()->GetHelpWnd().IsCreated());
         },
         true, Saved::Earlier, nullptr},
        {"game", [](CloseDriver& d) { d.StartGame(); }, true, Saved::Current, nullptr},
        {"pause dialog",
         [](CloseDriver& d) {
             d.StartGame();
             d.h.ClickCentre(d.Scene().GetButton(GameSceneWnd::kPause));
             ASSERT_TRUE(d.Scene().GetPauseGameDlg().IsCreated());
         },
         true, Saved::Current, nullptr},
        {"game menu", [](CloseDriver& d) { d.OpenGameMenu(); }, true, Saved::Current, nullptr},
        {"options from the game menu",
         [](CloseDriver& d) {
             d.OpenGameMenu();
             d.h.ClickCentre(d.Scene().GetMenumWnd().GetButton(MenumWnd::kOption));
             ASSERT_TRUE(d.h.WaitOpen(d.Scene().GetMenumWnd().GetOptionDlg()));
         },
         true, Saved::Current, nullptr},
        {"rules from the game menu",
         [](CloseDriver& d) {
             d.OpenGameMenu();
             d.h.ClickCentre(d.Scene().GetMenumWnd().GetButton(MenumWnd::kRules));
             ASSERT_TRUE(d.h.WaitOpen(d.Scene().GetMenumWnd().GetHelpWnd()));
         },
         true, Saved::Current, nullptr},
        {"best times from the game menu",
         [](CloseDriver& d) {
             d.OpenGameMenu();
             d.h.ClickCentre(d.Scene().GetMenumWnd().GetButton(MenumWnd::kScores));
             ASSERT_TRUE(d.h.WaitOpen(d.Scene().GetMenumWnd().GetHighScoresDlg()));
         },
         true, Saved::Current, nullptr},
        {"no more moves",
         [](CloseDriver& d) {
             d.StartGame();
             d.RigNearlyDead();
             d.h.ClickCell(0, 0);
             d.h.ClickCell(1, 0);
             ASSERT_TRUE(d.h.WaitFor([&] { return d.Scene().GetNoMoreDlg().IsCreated(); }));
         },
         true, Saved::Current, nullptr},
        // A new deal still searched has not begun: the game it replaces is given up, nothing saved.
        {"winnable deal being searched",
         [](CloseDriver& d) {
             d.LeaveAGameToResume();
             d.Board().SetWinnableLimits({1, 20000});
             d.h.ClickCentre(d.h.SetWnd()->GetButton(GameSetWnd::kStart));
             if (d.h.SetWnd()->GetHelpWnd().IsCreated()) {
                 d.h.Frames(1);
                 d.h.ClickCentre(d.h.SetWnd()->GetHelpWnd().GetCloseButton());
             }
             ASSERT_EQ(kLayerGame, d.h.CurrentLayer());
             ASSERT_TRUE(d.Game().IsDealing());
         },
         true, Saved::Nothing, nullptr},
        // A shuffle still searched has not been made: the game is saved as it stands.
        {"winnable shuffle being searched",
         [](CloseDriver& d) {
             d.StartGame();
             d.Board().SetWinnableLimits({1, 20000});
             d.h.ClickCentre(d.Scene().GetButton(GameSceneWnd::kShuffle));
             ASSERT_TRUE(d.Game().IsShuffling());
         },
         true, Saved::Current, nullptr},
        {"last pair's removal effect", [](CloseDriver& d) { d.RemoveLastPair(); }, true, Saved::Nothing, "Player"},
        {"last pair's removal effect, a name used before", [](CloseDriver& d) { d.RemoveLastPair(); }, true,
         Saved::Nothing, "Zed", "[APP]\nPlayerName=Zed\n"},
        {"completion", [](CloseDriver& d) { d.ReachCompletion(); }, true, Saved::Nothing, "Player"},
        {"name dialog, nothing typed", [](CloseDriver& d) { d.ReachNameDialog(); }, true, Saved::Nothing, "Zed",
         "[APP]\nPlayerName=Zed\n"},
        {"name dialog, a name typed",
         [](CloseDriver& d) {
             d.ReachNameDialog();
             d.TypeName("Ann");
         },
         true, Saved::Nothing, "Ann", "[APP]\nPlayerName=Zed\n"},
        {"best times after the name",
         [](CloseDriver& d) {
             d.ReachNameDialog();
             d.TypeName("Bo");
             CongratulationDlg& name = d.Scene().GetHighScoresDlg().GetCongratulationDlg();
             d.h.ClickCentre(name.GetButtonOK());
             ASSERT_TRUE(d.h.WaitFor([&] { return !name.IsCreated(); }));
         },
         true, Saved::Nothing, "Bo"},
    };
}

// Reaches each moment, leaves it as `leave` does, and checks what "Save.dat" and "Score.dat"
// hold once `leave` returns.
void CheckEveryMoment(const std::function<void(const CloseCase&, EndToEndHarness&)>& leave)
{
    for (const CloseCase& c : EveryMoment()) {
        SCOPED_TRACE(c.name);
        EndToEndHarness h(pw::test::EventPath::Sdl);
        h.UserDir().Write("Pairwick.ini", c.settings);
        CloseDriver d(h);
        c.reach(d);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        const int layout = h.App().GetLayers().IsReady() && h.Game() != nullptr ? h.Game()->GetLayoutID() : 0;
        const int tiles =
            h.App().GetLayers().IsReady() && h.Game() != nullptr ? h.Game()->GetBoard().GetBlockAmount() : 0;
        const int seconds =
            h.App().GetLayers().IsReady() && h.Game() != nullptr ? h.Game()->GetBoard().GetClock().GetSeconds() : 0;
        leave(c, h);

        const SaveFile save = ReadSave();
        switch (c.saved) {
        case Saved::Nothing: EXPECT_FALSE(save.bGame); break;
        case Saved::Earlier: EXPECT_EQ(d.earlier.data, save.data); break;
        case Saved::Current:
            EXPECT_TRUE(save.bGame);
            EXPECT_EQ(tiles, save.nTiles);
            break;
        }
        if (c.scoreName == nullptr) {
            EXPECT_EQ(0, ScoreCount(layout));
        } else {
            EXPECT_EQ(1, ScoreCount(layout));
            EXPECT_EQ(std::make_pair(std::string(c.scoreName), seconds), FirstScore(layout));
        }
        h.Stop();
    }
}

TEST(EndToEndCloseTest, CloseRequestAtEveryMomentKeepsWhatThePlayerEarned)
{
    CheckEveryMoment([](const CloseCase& c, EndToEndHarness& h) {
        EXPECT_EQ(c.bWindowCloses, h.RequestClose());
        h.Stop();
    });
}

// The X server gone under the program: the process ends right after the application has kept
// what it keeps, with nothing shut down, so the files must be complete at that moment.
TEST(EndToEndCloseTest, DisplayLostAtEveryMomentKeepsWhatACloseKeeps)
{
    CheckEveryMoment([](const CloseCase&, EndToEndHarness& h) { h.App().OnDisplayLost(); });
}

// Each way on from the short result, one after the other in one run: its time and the layout's
// best with the holder; Play Again deals the layout anew as Start would, Setup stays on the setup
// screen with nothing saved and the table as it was.
TEST(EndToEndResultTest, ShortResultOverSetupPlaysTheLayoutAgainOrStays)
{
    EndToEndHarness h(pw::test::EventPath::Sdl);
    CloseDriver d(h);
    h.ToSetup();
    d.StartGameOutsideTheTable();
    const int layout = d.Game().GetLayoutID();
    struct Way {
        const char* name;
        std::vector<SDL_Keycode> keys;  // none: a click on the button
        bool bPlaysAgain;
    };
    const std::vector<Way> ways = {
        {"Play Again clicked", {}, true},
        {"Enter", {SDLK_RETURN}, true},
        {"Tab round to Play Again, Enter", {SDLK_TAB, SDLK_TAB, SDLK_TAB, SDLK_RETURN}, true},
        {"Setup clicked", {}, false},
        {"Escape", {SDLK_ESCAPE}, false},
        {"Tab to Setup, Enter", {SDLK_TAB, SDLK_TAB, SDLK_RETURN}, false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        d.ReachShortResult();
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        GameResultDlg& result = h.SetWnd()->GetResultDlg();
        char time[16];
        BoardPainter::FormatTime(d.seconds, time, sizeof(time));
        EXPECT_EQ(time, result.GetYourTime().GetText());
        EXPECT_EQ("00:00:01", result.GetBestTime().GetText());
        EXPECT_EQ("Fast", result.GetBestName().GetText());
        EXPECT_FALSE(h.SceneWnd()->GetHighScoresDlg().IsCreated());
        if (way.keys.empty()) {
            h.ClickCentre(way.bPlaysAgain ? result.GetPlayAgainButton() : result.GetSetupButton());
        } else {
            for (const SDL_Keycode key : way.keys) {
                h.PressKey(key, SDL_GetScancodeFromKey(key));
                h.Frames(1);
            }
        }
        ASSERT_FALSE(result.IsCreated());
        EXPECT_FALSE(ReadSave().bGame);
        EXPECT_EQ(CBestTimes::kEntryCount, ScoreCount(layout));
        EXPECT_EQ(std::make_pair(std::string("Fast"), 1), FirstScore(layout));
        EXPECT_EQ(layout, h.Setting("APP", "LayoutID"));
        if (way.bPlaysAgain) {
            GameSetWnd& set = *h.SetWnd();
            if (set.GetHelpWnd().IsCreated()) {
                h.Frames(1);
                h.ClickCentre(set.GetHelpWnd().GetCloseButton());
            }
            ASSERT_EQ(kLayerGame, h.CurrentLayer());
            h.WaitDealt();
            EXPECT_TRUE(d.Game().IsRunning());
            EXPECT_EQ(layout, d.Game().GetLayoutID());
            EXPECT_EQ(0, d.Board().GetClock().GetSeconds()) << "a new deal, its clock from the start";
            h.Frames(20);
        } else {
            EXPECT_EQ(kLayerSet, h.CurrentLayer());
            EXPECT_FALSE(h.SetWnd()->GetButton(GameSetWnd::kLoadGame).IsEnabled());
            EXPECT_EQ(layout, h.SetWnd()->GetSelectedLayout());
            d.StartGameOutsideTheTable();
        }
    }
}

// Only a cleared board outside the table brings it: not a time that made the table (its name and
// the best times come first), not a game or a resumed game left from the menu.
TEST(EndToEndResultTest, OtherWaysToTheSetupScreenShowNoResult)
{
    EndToEndHarness h(pw::test::EventPath::Sdl);
    CloseDriver d(h);
    GameResultDlg& result = [&]() -> GameResultDlg& {
        h.ToSetup();
        return h.SetWnd()->GetResultDlg();
    }();
    const auto leaveByMenu = [&] {
        h.ClickCentre(d.Scene().GetButton(GameSceneWnd::kMenum));
        h.WaitOpen(d.Scene().GetMenumWnd());
        h.ClickCentre(d.Scene().GetMenumWnd().GetButton(MenumWnd::kNewGame));
        h.Frames(2);
        ASSERT_EQ(kLayerSet, h.CurrentLayer());
    };
    h.StartGameFromSetup();
    h.Frames(20);
    leaveByMenu();
    EXPECT_FALSE(result.IsCreated()) << "a game left";
    h.ClickCentre(h.SetWnd()->GetButton(GameSetWnd::kLoadGame));
    ASSERT_EQ(kLayerGame, h.CurrentLayer());
    h.Frames(20);
    leaveByMenu();
    EXPECT_FALSE(result.IsCreated()) << "a resumed game left";

    h.StartGameFromSetup();
    h.Frames(20);
    d.RigLastPair();
    h.ClickCell(0, 0);
    h.ClickCell(1, 0);
    CongratulationDlg& name = d.Scene().GetHighScoresDlg().GetCongratulationDlg();
    ASSERT_TRUE(h.WaitFor([&] { return name.IsCreated(); }, 600));
    h.WaitOpen(name);
    h.ClickCentre(name.GetButtonOK());
    HighScoresDlg& scores = d.Scene().GetHighScoresDlg();
    ASSERT_TRUE(h.WaitFor([&] { return !name.IsCreated() && scores.IsVisible(); }));
    h.WaitOpen(scores);
    h.ClickCentre(scores.GetButton(HighScoresDlg::kClose));
    ASSERT_TRUE(h.WaitFor([&] { return h.CurrentLayer() == kLayerSet; }));
    h.Frames(5);
    EXPECT_FALSE(result.IsCreated()) << "a time that made the table";
}

// Leaving by the close box or by a termination signal while the short result is up: the window
// closes, nothing is saved to resume, the table is as it was, the layout stays chosen.
TEST(EndToEndResultTest, LeavingWhileTheShortResultIsUpKeepsTheFiles)
{
    for (const bool bSignal : {false, true}) {
        SCOPED_TRACE(bSignal ? "SIGTERM" : "close box");
        EndToEndHarness h(pw::test::EventPath::Sdl);
        CloseDriver d(h);
        h.ToSetup();
        d.StartGameOutsideTheTable();
        const int layout = d.Game().GetLayoutID();
        d.ReachShortResult();
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        EXPECT_TRUE(bSignal ? h.RequestTerminate() : h.RequestClose());
        h.Stop();
        EXPECT_FALSE(ReadSave().bGame);
        EXPECT_EQ(CBestTimes::kEntryCount, ScoreCount(layout));
        EXPECT_EQ(std::make_pair(std::string("Fast"), 1), FirstScore(layout));
        EXPECT_EQ(layout, h.Setting("APP", "LayoutID"));
    }
}

// The name dialog offers the name entered last, all of it selected: typing replaces it; what the
// box refuses (a character outside its set, one no font draws, one beyond its length) changes
// nothing and flashes its frame; Backspace clears a selection; Enter confirms.
TEST(EndToEndNameTest, TheLastNameIsOfferedAndRefusedKeysShow)
{
    EndToEndHarness h(pw::test::EventPath::Sdl);
    h.UserDir().Write("Pairwick.ini", "[APP]\nPlayerName=Zed\n");
    CloseDriver d(h);
    d.ReachNameDialog();
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    CongratulationDlg& name = d.Scene().GetHighScoresDlg().GetCongratulationDlg();
    CGuiEdit& edit = name.GetEditName();
    EXPECT_EQ("Zed", name.GetName());
    EXPECT_TRUE(edit.HasFocus());
    const auto settle = [&] {
        h.Frames(10);
        ASSERT_FALSE(edit.IsRefuseFlashing());
    };
    struct Step {
        const char* typed;  // null: Backspace
        const char* name;
        bool bRefused;
    };
    const Step steps[] = {
        {"@", "Zed", true},         // outside the box's characters: selection kept
        {"\xC3\xA9", "Zed", true},  // no font of the game draws it
        {"Bo", "Bo", false},        // replaces the offered name
        {"bby Tables Ltd", "Bobby Tables Ltd", false},
        {"x", "Bobby Tables Ltd", true},  // beyond the box's sixteen
        {nullptr, "Bobby Tables Lt", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed != nullptr ? step.typed : "Backspace");
        settle();
        if (step.typed != nullptr) {
            h.Type(step.typed);
        } else {
            h.PressKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
            h.Frames(1);
        }
        EXPECT_EQ(step.name, name.GetName());
        EXPECT_EQ(step.bRefused, edit.IsRefuseFlashing());
    }
    h.PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
    ASSERT_TRUE(h.WaitFor([&] { return !name.IsCreated(); }));
    EXPECT_EQ("Bobby Tables Lt", CBestTimes::Instance().GetEntry(d.Game().GetLayoutID(), 0).strName);
    EXPECT_EQ("Bobby Tables Lt", HighScoresDlg::LastName());
}

}  // namespace
