// The keyboard through every screen and dialog of the real application: a bot plays a whole
// game from the loading screen to the best-times table with keys alone, each dialog's default
// and cancel buttons answer Enter and Escape, and M mutes all sound.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EndToEndHarness.h"
#include "Game/App/GameLayer_Game.h"
#include "Game/App/GameLayer_Login.h"
#include "Game/Data/BestTimes.h"
#include "Game/Screens/GameSceneWnd.h"
#include "Game/Screens/GameSetWnd.h"
#include "Game/Screens/LoginWnd.h"
#include "Game/Sound/SoundEvents.h"

namespace {

using pw::test::EndToEndHarness;

class KeyboardDialogsEndToEndTest : public ::testing::Test {
protected:
    void Tab(Uint16 mod = KMOD_NONE) { h.TapKey(SDLK_TAB, SDL_SCANCODE_TAB, mod); }
    void Enter() { h.TapKey(SDLK_RETURN, SDL_SCANCODE_RETURN); }
    void Escape() { h.TapKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE); }
    void Right() { h.TapKey(SDLK_RIGHT, SDL_SCANCODE_RIGHT); }
    BlockBord& Board() { return h.Game()->GetBoard(); }
    GameSceneWnd& Scene() { return *h.SceneWnd(); }

    // Clears the board with the cursor keys, shuffling with S when no move is left.
    void ClearBoardWithKeys()
    {
        const int tiles = Board().GetBlockAmount();
        for (int guard = 0; guard < 2 * tiles && !Scene().GetGameCompleteWnd().IsCreated(); ++guard) {
            if (Scene().GetNoMoreDlg().IsCreated()) {
                h.WaitFadedIn(Scene().GetNoMoreDlg());
                h.TapKey(SDLK_s, SDL_SCANCODE_S);
                ASSERT_TRUE(h.WaitFor([&] { return !Scene().GetNoMoreDlg().IsCreated(); }));
                continue;
            }
            CBlock* pFirst = nullptr;
            CBlock* pSecond = nullptr;
            ASSERT_TRUE(h.FindLinkablePair(pFirst, pSecond));
            h.MoveCursorTo(pFirst->m_nCol, pFirst->m_nRow);
            h.TapKey(SDLK_SPACE, SDL_SCANCODE_SPACE);
            h.MoveCursorTo(pSecond->m_nCol, pSecond->m_nRow);
            Enter();
            h.WaitFor([&] { return Board().GetEffects().empty(); });
        }
        ASSERT_EQ(0, Board().GetBlockAmount());
    }

    EndToEndHarness h;
};

TEST_F(KeyboardDialogsEndToEndTest, ABotPlaysAWholeGameFromTheLoadingScreenToTheBestTimesWithKeysAlone)
{
    h.Start();
    h.Frames(2);
    LoginWnd* pLogin = dynamic_cast<LoginWnd*>(h.Login()->GetWnd());
    ASSERT_NE(nullptr, pLogin);
    ASSERT_TRUE(pLogin->GetPlayButton().IsCreated());
    Enter();
    ASSERT_TRUE(h.WaitFor([&] { return h.CurrentLayer() == kLayerSet; }));

    // Setup: the first Tab shows the focus on Start; Tab goes round in reading order to the
    // tile sets, whose arrows choose; Down goes to the layouts, whose arrows choose too.
    GameSetWnd& set = *h.SetWnd();
    EXPECT_FALSE(set.IsKeyFocusShown());
    Tab();
    EXPECT_EQ(&set.GetButton(GameSetWnd::kStart), set.GetKeyFocus());
    for (int i = 0; i < 20 && set.GetKeyFocus() != &set.GetTileRadio(0); ++i) Tab();
    ASSERT_EQ(&set.GetTileRadio(0), set.GetKeyFocus());
    Right();
    Right();
    EXPECT_EQ(&set.GetTileRadio(2), set.GetKeyFocus());
    EXPECT_EQ(2, set.GetSelectedTileSet());
    h.TapKey(SDLK_DOWN, SDL_SCANCODE_DOWN);
    ASSERT_EQ(&set.GetLayoutRadio(2), set.GetKeyFocus());
    h.TapKey(SDLK_LEFT, SDL_SCANCODE_LEFT);
    EXPECT_EQ(1, set.GetSelectedLayout() % GameSetWnd::kPerPage);
    const int layout = set.GetSelectedLayout();

    // Enter on a radio confirms the screen: Start (and the rules, when they show, close with
    // Enter on their Close).
    Enter();
    if (set.GetHelpWnd().IsCreated()) {
        h.WaitFadedIn(set.GetHelpWnd());
        Enter();
    }
    ASSERT_TRUE(h.WaitFor([&] { return h.CurrentLayer() == kLayerGame; }));
    h.WaitDealt();
    ASSERT_TRUE(h.Game()->IsRunning());
    EXPECT_EQ(layout, h.Game()->GetLayoutID());
    EXPECT_EQ(2, Board().GetTileID());

    ClearBoardWithKeys();
    if (HasFatalFailure()) return;
    const int seconds = Board().GetClock().GetSeconds();

    // The name dialog takes the typing at once; Enter confirms it.
    HighScoresDlg& scores = Scene().GetHighScoresDlg();
    CongratulationDlg& congratulation = scores.GetCongratulationDlg();
    ASSERT_TRUE(h.WaitFor([&] { return congratulation.IsCreated(); }, 600));
    h.WaitFadedIn(congratulation);
    h.Type("Key Bot");
    Enter();
    ASSERT_TRUE(h.WaitFor([&] { return !congratulation.IsCreated(); }));
    EXPECT_EQ("Key Bot", CBestTimes::Instance().GetEntry(layout, 0).strName);
    EXPECT_EQ(seconds, CBestTimes::Instance().GetEntry(layout, 0).nSeconds);

    // The best times: Enter is Close, back to the setup screen.
    ASSERT_TRUE(scores.IsVisible());
    h.WaitFadedIn(scores);
    Enter();
    ASSERT_TRUE(h.WaitFor([&] { return h.CurrentLayer() == kLayerSet; }));
}

// The focus frame's gold as the 16-bit screen holds it.
constexpr uint16_t kGold565 = ((0xF0 >> 3) << 11) | ((0xB0 >> 2) << 5) | (0x30 >> 3);

// Each dialog: how it opens, the button Enter presses, the button Escape presses (none: Escape
// does nothing there), and what the game looks like after each.
struct DialogCase {
    const char* name;
    std::function<CGuiDialog&(KeyboardDialogsEndToEndTest&)> open;
    std::function<CGuiWnd*(CGuiDialog&)> defaultButton;
    std::function<CGuiWnd*(CGuiDialog&)> cancelButton;
};

}  // namespace

class KeyboardDialogTableTest : public KeyboardDialogsEndToEndTest {
public:
    CGuiDialog& OpenFromMenu(int nButton, CGuiDialog& dialog)
    {
        Escape();
        MenumWnd& menu = Scene().GetMenumWnd();
        h.WaitFadedIn(menu);
        // The menu's own keys reach its buttons: Tab until the focus is there, then Enter.
        for (int i = 0; i < 20 && menu.GetKeyFocus() != &menu.GetButton(nButton); ++i) Tab();
        EXPECT_EQ(&menu.GetButton(nButton), menu.GetKeyFocus());
        Enter();
        return dialog;
    }
    GameSceneWnd& SceneOf() { return Scene(); }
    void PressP() { h.TapKey(SDLK_p, SDL_SCANCODE_P); }
    void PressEscape() { Escape(); }
};

namespace {

const DialogCase kDialogCases[] = {
    {"Pause",
     [](KeyboardDialogsEndToEndTest& t) -> CGuiDialog& {
         auto& test = static_cast<KeyboardDialogTableTest&>(t);
         test.PressP();
         return test.SceneOf().GetPauseGameDlg();
     },
     [](CGuiDialog& d) -> CGuiWnd* { return &static_cast<PauseGameDlg&>(d).GetButtonContinue(); },
     [](CGuiDialog& d) -> CGuiWnd* { return &static_cast<PauseGameDlg&>(d).GetButtonContinue(); }},
    {"Menu",
     [](KeyboardDialogsEndToEndTest& t) -> CGuiDialog& {
         auto& test = static_cast<KeyboardDialogTableTest&>(t);
         test.PressEscape();
         return test.SceneOf().GetMenumWnd();
     },
     [](CGuiDialog& d) -> CGuiWnd* { return &static_cast<MenumWnd&>(d).GetButton(MenumWnd::kCancel); },
     [](CGuiDialog& d) -> CGuiWnd* { return &static_cast<MenumWnd&>(d).GetButton(MenumWnd::kCancel); }},
    {"Options",
     [](KeyboardDialogsEndToEndTest& t) -> CGuiDialog& {
         auto& test = static_cast<KeyboardDialogTableTest&>(t);
         return test.OpenFromMenu(MenumWnd::kOption, test.SceneOf().GetMenumWnd().GetOptionDlg());
     },
     [](CGuiDialog& d) -> CGuiWnd* { return &static_cast<OptionDlg&>(d).GetDoneButton(); },
     [](CGuiDialog& d) -> CGuiWnd* { return &static_cast<OptionDlg&>(d).GetDoneButton(); }},
    {"Rules",
     [](KeyboardDialogsEndToEndTest& t) -> CGuiDialog& {
         auto& test = static_cast<KeyboardDialogTableTest&>(t);
         return test.OpenFromMenu(MenumWnd::kRules, test.SceneOf().GetMenumWnd().GetHelpWnd());
     },
     [](CGuiDialog& d) -> CGuiWnd* { return &static_cast<HelpWnd&>(d).GetCloseButton(); },
     [](CGuiDialog& d) -> CGuiWnd* { return &static_cast<HelpWnd&>(d).GetCloseButton(); }},
    {"BestTimes",
     [](KeyboardDialogsEndToEndTest& t) -> CGuiDialog& {
         auto& test = static_cast<KeyboardDialogTableTest&>(t);
         return test.OpenFromMenu(MenumWnd::kScores, test.SceneOf().GetMenumWnd().GetHighScoresDlg());
     },
     [](CGuiDialog& d) -> CGuiWnd* { return &static_cast<HighScoresDlg&>(d).GetButton(HighScoresDlg::kClose); },
     [](CGuiDialog& d) -> CGuiWnd* { return &static_cast<HighScoresDlg&>(d).GetButton(HighScoresDlg::kClose); }},
    {"Statistics",
     [](KeyboardDialogsEndToEndTest& t) -> CGuiDialog& {
         auto& test = static_cast<KeyboardDialogTableTest&>(t);
         return test.OpenFromMenu(MenumWnd::kStatistics, test.SceneOf().GetMenumWnd().GetStatisticsDlg());
     },
     [](CGuiDialog& d) -> CGuiWnd* { return &static_cast<StatisticsDlg&>(d).GetButton(StatisticsDlg::kClose); },
     [](CGuiDialog& d) -> CGuiWnd* { return &static_cast<StatisticsDlg&>(d).GetButton(StatisticsDlg::kClose); }},
    {"NoMoreMoves",
     [](KeyboardDialogsEndToEndTest& t) -> CGuiDialog& {
         auto& test = static_cast<KeyboardDialogTableTest&>(t);
         test.SceneOf().ShowNoMoreDlg();
         return test.SceneOf().GetNoMoreDlg();
     },
     [](CGuiDialog& d) -> CGuiWnd* { return &static_cast<NoMoreDlg&>(d).GetButton(NoMoreDlg::kShuffle); },
     [](CGuiDialog&) -> CGuiWnd* { return nullptr; }},
};

}  // namespace

class KeyboardDialogKeysEndToEndTest : public KeyboardDialogTableTest,
                                       public ::testing::WithParamInterface<DialogCase> {
protected:
    void SetUp() override
    {
        h.ToSetup();
        h.StartGameFromSetup();
    }
    // Opens the dialog and checks that nothing shows a focus until a key is used there.
    CGuiDialog& Open()
    {
        CGuiDialog& dialog = GetParam().open(*this);
        EXPECT_TRUE(h.WaitFor([&] { return dialog.IsCreated(); }));
        h.WaitFadedIn(dialog);
        EXPECT_EQ(&dialog, Scene().FindKeyScope());
        EXPECT_FALSE(dialog.IsKeyFocusShown());
        return dialog;
    }
};

TEST_P(KeyboardDialogKeysEndToEndTest, TabShowsTheFocusOnTheDefaultAndEnterPressesIt)
{
    CGuiDialog& dialog = Open();
    CGuiWnd* pDefault = GetParam().defaultButton(dialog);
    // The picture shows the gold frame just outside the focused button once a key is used.
    const MRect rect = pDefault->GetRect();
    const size_t corner = static_cast<size_t>(rect.top - 1) * 800 + static_cast<size_t>(rect.left - 1);
    EXPECT_NE(kGold565, h.ShownFrame()[corner]);
    Tab();
    EXPECT_TRUE(dialog.IsKeyFocusShown());
    EXPECT_EQ(pDefault, dialog.GetKeyFocus());
    EXPECT_EQ(kGold565, h.ShownFrame()[corner]);
    // Round the dialog and back: Tab and Shift+Tab undo each other.
    Tab();
    Tab(KMOD_LSHIFT);
    EXPECT_EQ(pDefault, dialog.GetKeyFocus());
    Enter();
    EXPECT_TRUE(h.WaitFor([&] { return !dialog.IsCreated(); }));
    EXPECT_TRUE(h.WaitFor([&] { return !Scene().HasDialogChild(); }));
    EXPECT_TRUE(h.Game()->IsRunning());
    EXPECT_FALSE(h.Game()->IsPaused());
}

TEST_P(KeyboardDialogKeysEndToEndTest, EscapePressesTheCancel)
{
    CGuiDialog& dialog = Open();
    CGuiWnd* pCancel = GetParam().cancelButton(dialog);
    Escape();
    h.Frames(1);
    if (pCancel == nullptr) {
        // No way back to take: the dialog stays.
        EXPECT_TRUE(dialog.IsCreated());
        EXPECT_FALSE(dialog.IsClosing());
        return;
    }
    EXPECT_TRUE(h.WaitFor([&] { return !dialog.IsCreated(); }));
    EXPECT_TRUE(h.WaitFor([&] { return !Scene().HasDialogChild(); }));
    EXPECT_FALSE(h.Game()->IsPaused());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, KeyboardDialogKeysEndToEndTest, ::testing::ValuesIn(kDialogCases),
                         [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

TEST_F(KeyboardDialogsEndToEndTest, MMutesAndUnmutesAllSoundAndLeavesTheVolumesAlone)
{
    h.ToSetup();
    const int sound = CSoundEvents::Instance().GetSoundVolume();
    const int music = CSoundEvents::Instance().GetMusicVolume();
    EXPECT_FALSE(CSoundEvents::Instance().IsMuted());
    h.TapKey(SDLK_m, SDL_SCANCODE_M);
    EXPECT_TRUE(CSoundEvents::Instance().IsMuted());
    h.StartGameFromSetup();
    h.TapKey(SDLK_m, SDL_SCANCODE_M, KMOD_LCTRL);  // not with Ctrl
    EXPECT_TRUE(CSoundEvents::Instance().IsMuted());
    h.TapKey(SDLK_m, SDL_SCANCODE_M);
    EXPECT_FALSE(CSoundEvents::Instance().IsMuted());
    EXPECT_EQ(sound, CSoundEvents::Instance().GetSoundVolume());
    EXPECT_EQ(music, CSoundEvents::Instance().GetMusicVolume());
}

// The deal field: reached with Tab, typed in, and Enter plays that deal.
TEST_F(KeyboardDialogsEndToEndTest, EnterInTheDealFieldPlaysTheTypedDeal)
{
    h.ToSetup();
    GameSetWnd& set = *h.SetWnd();
    for (int i = 0; i < 20 && set.GetKeyFocus() != &set.GetDealEdit(); ++i) Tab();
    ASSERT_TRUE(set.GetDealEdit().HasFocus());
    h.Type("4242");
    Enter();
    if (set.GetHelpWnd().IsCreated()) {
        h.WaitFadedIn(set.GetHelpWnd());
        Enter();
    }
    ASSERT_TRUE(h.WaitFor([&] { return h.CurrentLayer() == kLayerGame && h.Game()->IsRunning(); }, 600));
    EXPECT_TRUE(Board().HasDealNumber() != 0);
    EXPECT_EQ(4242u, Board().GetDealNumber());
}

// On the game screen Tab shows a focus on the buttons for Enter and Space; the cursor keys give
// Enter and Space back to the board.
TEST_F(KeyboardDialogsEndToEndTest, TabOnTheGameScreenFocusesItsButtonsUntilTheCursorMoves)
{
    h.ToSetup();
    h.StartGameFromSetup();
    GameSceneWnd& scene = Scene();
    Tab();
    ASSERT_TRUE(scene.IsKeyFocusShown());
    for (int i = 0; i < 10 && scene.GetKeyFocus() != &scene.GetButton(GameSceneWnd::kPause); ++i) Tab();
    ASSERT_EQ(&scene.GetButton(GameSceneWnd::kPause), scene.GetKeyFocus());
    Enter();
    EXPECT_TRUE(h.Game()->IsPaused());
    ASSERT_TRUE(scene.GetPauseGameDlg().IsCreated());
    h.WaitFadedIn(scene.GetPauseGameDlg());
    Enter();
    ASSERT_TRUE(h.WaitFor([&] { return !scene.HasDialogChild(); }));
    EXPECT_FALSE(h.Game()->IsPaused());
    // An arrow hides the focus: Enter clicks the cell under the cursor again.
    h.TapKey(SDLK_HOME, SDL_SCANCODE_HOME);
    EXPECT_FALSE(scene.IsKeyFocusShown());
    Enter();
    EXPECT_FALSE(h.Game()->IsPaused());
    EXPECT_FALSE(scene.HasDialogChild());
}

// While a long winnable deal is searched the board takes no keys, but the screen's do: Escape
// opens the menu as a click on Menu would.
TEST_F(KeyboardDialogsEndToEndTest, EscapeOpensTheMenuWhileTheBoardIsBeingDealt)
{
    h.ToSetup();
    h.StartGameFromSetup();
    Board().SetWinnableLimits({1, 20000});
    h.Game()->StartDeal(Board().GetTileID(), h.Game()->GetLayoutID(), 4242);
    ASSERT_TRUE(h.Game()->IsDealing());
    Escape();
    EXPECT_TRUE(Scene().GetMenumWnd().IsCreated());
}
