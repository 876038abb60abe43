// GameLayer_Game: the game flow around the board: frames, input, pause, close and leaving.
#include "Game/App/GameLayer_Game.h"

#include <algorithm>

#include "Game/App/GameFactory.h"
#include "Game/App/GameSettings.h"
#include "Game/App/GameApp.h"
#include "Game/App/LayerManager.h"
#include "Game/Data/GameStats.h"
#include "Game/Definitions/IniReader.h"
#include "Game/Effects/BlockDel.h"
#include "Game/Effects/BoardPainter.h"
#include "Game/Resource/ResourceSystem.h"
#include "Game/Screens/GameSceneWnd.h"
#include "Game/Sound/SoundEvents.h"
#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDevice/MDeviceLib/Core/Debug.h"
#include "MDevice/MDeviceLib/Graphics/GraphicsSystem.h"
#include "MDevice/MDeviceLib/Input/VirtualKeys.h"
#include "MDevice/MDeviceLib/Window/WindowEvent.h"

namespace {
constexpr const char* kGameScene = "GameScene";
constexpr const char* kImageBack = "ImageBack";
constexpr int kPlayOnce = 1;
// Letters act as commands only without these held (Ctrl+Z is the one exception).
constexpr unsigned kCommandModifiers = pw::kKeyModCtrl | pw::kKeyModAlt;
// A winnable deal or shuffle searches at most this long in a frame (real time; under a test's
// fake clock the node bound below ends the slice), in steps of this many positions, and at most
// this many positions in all, so that a frame stays within its 60 ms whatever the search costs.
constexpr int64_t kSearchMsPerFrame = 20;
constexpr int64_t kSearchNodesPerStep = 16;
constexpr int64_t kSearchNodesPerFrame = 1000;
constexpr const char* kDealingCaption = "Dealing a board that can be cleared...";
}  // namespace

GameLayer_Game::GameLayer_Game(const GameServices& services) : GameLayer(kLayerGame, services), m_Board(services.random)
{
}

// The window's dialogs call back into this layer, so the window goes first; the board then
// clears itself without reporting to a layer that is half gone.
GameLayer_Game::~GameLayer_Game()
{
    GameLayer::Release();
    m_Board.SetOwner(nullptr);
}

int GameLayer_Game::Init(CLayerManager* pManager, pw::TextEditModel* pEditWnd)
{
    if (!GameLayer::Init(pManager, pEditWnd)) {
        return 0;
    }
    CResourceSystem& resources = m_Services.resources;
    m_vecBackTitles.clear();
    resources.LoadImageSet(kGameScene, kImageBack, m_ptBack, m_strBackAniPath, m_vecBackTitles);
    m_nBackIndex = 0;
    if (!m_Board.Init(this, resources)) {
        return 0;
    }
    m_CoolText.Init(resources.GetReader());
    m_Board.LoadGame();
    return 1;
}

CGameWnd* GameLayer_Game::MakeWnd()
{
    m_pSceneWnd = GameFactory::CreateSceneWnd(m_Services);
    return m_pSceneWnd;
}

// ---------------------------------------------------------------- frames and input

void GameLayer_Game::DrawBackground()
{
    if (m_strBackAniPath.empty() || m_vecBackTitles.empty()) {
        return;
    }
    const std::string& title = m_vecBackTitles[static_cast<size_t>(m_nBackIndex)];
    m_Services.graphics.DrawAni(m_ptBack.x, m_ptBack.y, m_strBackAniPath.c_str(), title.c_str(), 0, nullptr,
                                kColorUnchanged, 0);
}

void GameLayer_Game::OnFrame()
{
    CGraphicsSystem& graphics = m_Services.graphics;
    DrawBackground();
    // Paused (the menu or a dialog from it up) the clock stands, so the tiles are not shown:
    // the board cannot be studied for free.
    // A deal still searched is not the board the game will show.
    const bool bDealing = m_eSearch == Search::Deal;
    BoardPainter::Draw(m_Board, m_CoolText, graphics.GetGraphics(), &graphics, (m_bRunning && m_bPaused) || bDealing);
    if (m_Demo.IsOn()) {
        BoardPainter::DrawCaption(GetDemoCaption(), graphics);
    } else if (bDealing) {
        BoardPainter::DrawCaption(kDealingCaption, graphics);
    }
    graphics.DrawWnd(m_pWnd);
    if (!m_bPaused && !bDealing) {
        if (m_Demo.IsOn()) {
            m_Demo.Update(m_Board, pw::NowMs());
        }
        m_Board.Update();
        if (m_Demo.IsOn()) {
            // The board resumes its clock when a removal has played; the demo's moves are not
            // the player's time.
            m_Board.GetClock().Stop();
        }
    }
    StepSearch();
    TakeBoardVerdict();
}

int GameLayer_Game::OnInput(int x, int y, int nEvent)
{
    if (m_Demo.IsOn()) {
        // The demo has the board and the buttons: a press only hands them back.
        if (nEvent == kLayerLButtonDown || nEvent == kLayerRButtonDown) {
            StopDemo();
        }
        return kGuiHandled;
    }
    const int nPass = GameLayer::OnInput(x, y, nEvent);
    if (nPass == kGuiPass && m_bRunning && !m_bPaused && m_eSearch == Search::None) {
        m_Board.OnMouse(x, y, nEvent);
    }
    return nPass;
}

void GameLayer_Game::OnActivate(int bActive)
{
    if (!bActive) {
        StopDemo();
    }
    if (bActive || !m_bRunning || m_bPaused) {
        return;
    }
    // At the no-more-moves choices the clock stands already and the dialog is the way on; a
    // pause on top would have no dialog of its own to end it.
    if (m_Board.IsDead()) {
        return;
    }
    if (GameSceneWnd* pScene = GetSceneWnd(); pScene != nullptr) {
        pScene->ShowPause();
    }
    PauseGame(1);
}

int GameLayer_Game::OnClose()
{
    StopDemo();
    PauseGame(1);
    KeepOnLeaving();
    return 1;
}

// ---------------------------------------------------------------- keyboard

void GameLayer_Game::PressControl(CGuiWnd& control)
{
    if (!control.IsCreated() || !control.IsVisible() || !control.IsEnabled()) {
        return;
    }
    const MRect& rect = control.GetRect();
    const int x = rect.left + (rect.right - rect.left) / 2;
    const int y = rect.top + (rect.bottom - rect.top) / 2;
    GameLayer::OnInput(x, y, kLayerLButtonDown);
    GameLayer::OnInput(x, y, kLayerLButtonUp);
}

void GameLayer_Game::OnKeyPress(int nKey, unsigned nModifiers, bool bRepeat)
{
    // The demo has the board and the buttons: a new press only hands them back.
    if (m_Demo.IsOn()) {
        if (!bRepeat) {
            StopDemo();
        }
        return;
    }
    GameSceneWnd* pScene = GetSceneWnd();
    if (pScene == nullptr) {
        return;
    }
    if (!pScene->HasDialogChild()) {
        if (m_bRunning) {
            OnBoardKey(nKey, nModifiers, bRepeat);
        } else {
            // No board in play (one is being dealt): only the buttons have keys, Escape the menu.
            GameLayer::OnKeyPress(nKey, nModifiers, bRepeat);
        }
        return;
    }
    // A dialog is up (a won game's too, with the board gone): the keys of the dialog on top.
    CGuiWnd* pTop = pScene->FindKeyScope();
    const bool bPlain = (nModifiers & kCommandModifiers) == 0;
    PauseGameDlg& pause = pScene->GetPauseGameDlg();
    NoMoreDlg& noMore = pScene->GetNoMoreDlg();
    if (!bRepeat && pTop == &pause && nKey == 'P' && bPlain) {
        PressControl(pause.GetButtonContinue());
        return;
    }
    // The no-more-moves dialog offers the two moves that have keys of their own.
    if (!bRepeat && pTop == &noMore) {
        const bool bCtrlZ = nKey == 'Z' && (nModifiers & pw::kKeyModCtrl) != 0 &&
                            (nModifiers & (pw::kKeyModShift | pw::kKeyModAlt)) == 0;
        if (nKey == 'S' && bPlain) {
            PressControl(noMore.GetButton(NoMoreDlg::kShuffle));
            return;
        }
        if ((nKey == 'U' && bPlain) || bCtrlZ) {
            PressControl(noMore.GetButton(NoMoreDlg::kUndo));
            return;
        }
    }
    // Focus, Enter, Space, and Escape for the dialog's cancel (Continue, the menu's Cancel...).
    GameLayer::OnKeyPress(nKey, nModifiers, bRepeat);
}

bool GameLayer_Game::OnBoardKey(int nKey, unsigned nModifiers, bool bRepeat)
{
    GameSceneWnd* pScene = GetSceneWnd();
    const bool bCtrl = (nModifiers & pw::kKeyModCtrl) != 0;
    const bool bPlain = (nModifiers & kCommandModifiers) == 0;
    // Tab moves a focus over the buttons; Enter and Space press the focused one until the board
    // cursor moves again.
    if (nKey == pw::kVkTab || ((nKey == pw::kVkReturn || nKey == pw::kVkSpace) && pScene->IsKeyFocusShown())) {
        if (!bRepeat || nKey == pw::kVkTab) {
            pScene->OnNavigationKey(nKey, nModifiers);
        }
        return true;
    }
    if (nKey == pw::kVkLeft || nKey == pw::kVkRight || nKey == pw::kVkUp || nKey == pw::kVkDown ||
        nKey == pw::kVkHome) {
        pScene->HideKeyFocus();
    }
    // The arrows repeat while held; every other key acts once per press.
    switch (nKey) {
    case pw::kVkLeft: m_Board.MoveCursor(-1, 0); return true;
    case pw::kVkRight: m_Board.MoveCursor(1, 0); return true;
    case pw::kVkUp: m_Board.MoveCursor(0, -1); return true;
    case pw::kVkDown: m_Board.MoveCursor(0, 1); return true;
    default: break;
    }
    if (bRepeat) {
        return false;
    }
    switch (nKey) {
    case pw::kVkHome: m_Board.HomeCursor(); return true;
    case pw::kVkSpace:
    case pw::kVkReturn:
        if (!m_bPaused && m_eSearch == Search::None) {
            m_Board.ClickCursor();
        }
        return true;
    case 'H':
        if (bPlain) PressControl(pScene->GetButton(GameSceneWnd::kHint));
        return bPlain;
    case 'P':
        if (bPlain) PressControl(pScene->GetButton(GameSceneWnd::kPause));
        return bPlain;
    case 'S':
        if (bPlain) PressControl(pScene->GetButton(GameSceneWnd::kShuffle));
        return bPlain;
    case 'U':
        if (bPlain) PressControl(pScene->GetButton(GameSceneWnd::kUndo));
        return bPlain;
    case 'Z': {
        // Ctrl+Z undoes, Ctrl+Shift+Z redoes.
        const bool bAlt = (nModifiers & pw::kKeyModAlt) != 0;
        if (!bCtrl || bAlt) return false;
        const bool bShift = (nModifiers & pw::kKeyModShift) != 0;
        PressControl(pScene->GetButton(bShift ? GameSceneWnd::kRedo : GameSceneWnd::kUndo));
        return true;
    }
    case 'Y': {
        const bool bRedo = bCtrl && (nModifiers & (pw::kKeyModShift | pw::kKeyModAlt)) == 0;
        if (bRedo) PressControl(pScene->GetButton(GameSceneWnd::kRedo));
        return bRedo;
    }
    case pw::kVkEscape: PressControl(pScene->GetButton(GameSceneWnd::kMenum)); return true;
    default: return false;
    }
}

void GameLayer_Game::KeepOnLeaving()
{
    DropSearch();
    GameSceneWnd* pScene = GetSceneWnd();
    if (m_bRunning && m_Board.GetBlockAmount() == 0) {
        // The last pair is gone and only its effect still plays: the game is won.
        m_Board.GetClock().Stop();
        m_bRunning = 0;
        if (pScene != nullptr) {
            pScene->RecordWin(m_nLayoutID, m_Board.GetClock().GetSeconds());
        }
    } else if (!m_bRunning && pScene != nullptr) {
        pScene->RecordUnansweredWin();
    }
    SettleStats(m_Board.SaveOrClear(m_bRunning));
}

// ---------------------------------------------------------------- game operations

int GameLayer_Game::LoadGame() { return m_Board.LoadGame(); }

int GameLayer_Game::GetSavedLayoutID() { return m_Board.GetLayoutID(); }

int GameLayer_Game::GetSavedSeconds() { return m_Board.GetSavedSeconds(); }

void GameLayer_Game::ApplyWinnableSetting()
{
    CGameSettings* pSettings = GetApp();
    m_Board.SetWinnableOnly(pSettings != nullptr ? pSettings->GetWinnableOnly() : 1);
}

void GameLayer_Game::StartGame(int nTileID, int nLayoutID)
{
    PrepareDeal();
    DealOrSearch(m_Board.StartNewGame(nTileID, nLayoutID, m_ShuffleSearch));
}

void GameLayer_Game::PrepareDeal()
{
    DropSearch();
    ApplyWinnableSetting();
    OpenStatsForNewDeal();
    m_bRunning = 0;
    m_bPaused = 0;
}

// Most deals are searched within this first slice and begin at once; the rest go on a slice a
// frame with the board hidden, and the game begins when the search ends.
void GameLayer_Game::DealOrSearch(int bSearch)
{
    ShowDeal();
    if (!bSearch) {
        BeginDealtGame();
        return;
    }
    m_eSearch = Search::Deal;
    StepSearch();
}

void GameLayer_Game::BeginDealtGame()
{
    m_nLayoutID = m_Board.GetLayoutID();
    m_Services.stats.OnStarted(m_nLayoutID);
    m_bStatsOpen = 1;
    m_bRunning = 1;
    m_bPaused = 0;
    ShowDeal();
    CheckBoard(false, true);
}

void GameLayer_Game::OpenStatsForNewDeal()
{
    CGameStats& stats = m_Services.stats;
    if (m_Board.IsSaveLoaded()) {
        // The saved game the player could have resumed is given up for the new deal.
        stats.OnAbandoned(m_Board.GetLayoutID());
    } else if (m_bStatsOpen) {
        stats.OnAbandoned(m_nLayoutID);
    }
    m_bStatsOpen = 0;
}

void GameLayer_Game::StartDeal(int nTileID, int nLayoutID, uint32_t nDealNumber)
{
    PrepareDeal();
    DealOrSearch(m_Board.StartNewGame(nTileID, nLayoutID, nDealNumber, m_ShuffleSearch));
}

// A board whose last pair is already gone is a won game (its time is kept when it is left),
// not one to start over.
int GameLayer_Game::CanRestart()
{
    return m_bRunning && m_Board.HasDealNumber() && m_Board.GetBlockAmount() > 0 ? 1 : 0;
}

void GameLayer_Game::RestartGame()
{
    if (!CanRestart()) {
        return;
    }
    // The game given up for its fresh start counts as abandoned, the fresh start as a new game.
    PrepareDeal();
    DealOrSearch(m_Board.StartRestart(m_ShuffleSearch));
}

void GameLayer_Game::ShowDeal()
{
    if (GameSceneWnd* pScene = GetSceneWnd(); pScene != nullptr) {
        pScene->ShowDeal(m_Board.HasDealNumber() != 0, m_Board.GetDealNumber());
    }
}

void GameLayer_Game::ResumeGame()
{
    DropSearch();
    m_Board.ResumeGame();
    m_nLayoutID = m_Board.GetLayoutID();
    // The same game going on: it was counted when it was dealt.
    m_bStatsOpen = 1;
    m_bRunning = 1;
    m_bPaused = 0;
    ShowDeal();
    CheckBoard(false, true);
}

void GameLayer_Game::PauseGame(int bPause)
{
    m_bPaused = bPause ? 1 : 0;
    // A board still being dealt has no game to pause: its time stands until the game begins.
    if (m_eSearch != Search::Deal) {
        m_Board.Pause(m_bPaused);
    }
}

void GameLayer_Game::LeaveToSetup()
{
    StopDemo();
    KeepOnLeaving();
    m_bRunning = 0;
    m_Check.Cancel();
    if (m_pManager != nullptr) {
        m_pManager->Switch(kLayerSet);
    }
}

void GameLayer_Game::LeaveWithShortResult(int nLayoutID, int nSeconds)
{
    m_nShortResultLayout = nLayoutID;
    m_nShortResultSeconds = nSeconds;
    LeaveToSetup();
}

bool GameLayer_Game::TakeShortResult(int& nLayoutID, int& nSeconds)
{
    if (m_nShortResultSeconds < 0) {
        return false;
    }
    nLayoutID = m_nShortResultLayout;
    nSeconds = m_nShortResultSeconds;
    m_nShortResultSeconds = -1;
    return true;
}

void GameLayer_Game::GiveUpToSetup()
{
    StopDemo();
    DropSearch();
    m_Board.ClearSave();
    SettleStats(0);
    m_bRunning = 0;
    m_Check.Cancel();
    if (m_pManager != nullptr) {
        m_pManager->Switch(kLayerSet);
    }
}

void GameLayer_Game::SettleStats(int bSaved)
{
    CGameStats& stats = m_Services.stats;
    if (m_bStatsOpen) {
        if (m_Board.GetBlockAmount() == 0) {
            // Left while the last pair's effect played: the board is cleared all the same.
            stats.OnFinished(m_nLayoutID, m_Board.GetClock().GetSeconds());
        } else if (!bSaved) {
            stats.OnAbandoned(m_nLayoutID);
        }
        // A saved game stays open until it is resumed and ended or given up for a new deal.
        m_bStatsOpen = 0;
    }
    // The hints, shuffles and undos of the game go with it.
    stats.Save();
}

int GameLayer_Game::StartDemo()
{
    // While the player's last removal still plays, its end (a cleared board, or one with no move
    // left) is the player's to see: the demo would take it, and giving the board back drops it.
    // Nor while a shuffle is searched: the board the demo would play is not yet there.
    if (!m_bRunning || m_Demo.IsOn() || !m_Board.GetEffects().empty() || m_Board.GetBlockAmount() == 0 ||
        m_eSearch != Search::None) {
        return 0;
    }
    m_Board.Deselect();
    m_nDemoUndoDepth = m_Board.GetUndo().size();
    // The demo's removals forget what the player could redo; it is given back with the board.
    m_vecDemoRedo = m_Board.GetRedo();
    m_nDemoSeconds = m_Board.GetClock().GetSeconds();
    // The clock and the automatic hint stop, but the board updates so that the effects play.
    m_Board.Pause(1);
    m_bPaused = 0;
    m_Demo.Start(m_Board, pw::NowMs());
    return 1;
}

void GameLayer_Game::StopDemo()
{
    if (!m_Demo.IsOn()) {
        return;
    }
    m_Demo.Stop();
    m_Board.RewindTo(m_nDemoUndoDepth, m_nDemoSeconds);
    m_Board.SetRedo(m_vecDemoRedo);
    m_vecDemoRedo.clear();
    // The board is back where the player left it: the check and the hint follow it there.
    CheckBoard(false, false);
    PauseGame(0);
}

const char* GameLayer_Game::GetDemoCaption() const
{
    using State = CDemoPlayer::State;
    if (m_Demo.GetState() == State::Ended) {
        return m_Board.GetBlockAmount() == 0 ? "The computer cleared the board. Click or press a key to play on."
                                             : "No pair left to play. Click or press a key to play on.";
    }
    if (m_Demo.GetState() == State::Playing && !m_Demo.HasLine()) {
        return m_Demo.GetVerdict() == CSolver::Result::Unwinnable
                   ? "This board can't be cleared: playing the hint order. Click to take over."
                   : "No clearing line found in time: playing the hint order. Click to take over.";
    }
    return "The computer plays this deal. Click or press a key to take over.";
}

void GameLayer_Game::Hint()
{
    if (m_bRunning && m_eSearch == Search::None) {
        if (!m_Board.GetMatches().empty()) {
            m_Services.stats.OnHint(m_nLayoutID);
        }
        m_Board.Hint(0);
    }
}

void GameLayer_Game::Shuffle()
{
    if (!m_bRunning || m_eSearch != Search::None) {
        return;
    }
    ApplyWinnableSetting();
    if (!m_Board.IsWinnableOnly()) {
        CountShuffle();
        m_Board.Shuffle();
        CheckBoard(false, true);
        return;
    }
    // The search for a winnable arrangement runs in slices across frames; the board takes no
    // move until it is applied. Most boards are done within this first slice.
    m_Board.StartShuffleSearch(m_ShuffleSearch);
    m_eSearch = Search::Shuffle;
    StepSearch();
}

// A shuffle is counted when it is made: one dropped unmade (the game left while it was
// searched) cost the player nothing.
void GameLayer_Game::CountShuffle()
{
    if (m_Board.GetBlockAmount() > 0) {
        m_Services.stats.OnShuffle(m_nLayoutID);
    }
}

void GameLayer_Game::StepSearch()
{
    // Paused (the menu or a dialog from it up), the search waits with the game.
    if (m_eSearch == Search::None || m_bPaused) {
        return;
    }
    const int64_t start = pw::NowMs();
    bool bDone = false;
    for (int64_t left = kSearchNodesPerFrame; !bDone && left > 0; left -= kSearchNodesPerStep) {
        bDone = m_ShuffleSearch.Step(std::min(left, kSearchNodesPerStep));
        if (pw::NowMs() - start >= kSearchMsPerFrame) {
            break;
        }
    }
    if (bDone) {
        FinishSearch();
    }
}

void GameLayer_Game::FinishSearch()
{
    const Search eDone = m_eSearch;
    m_eSearch = Search::None;
    if (eDone == Search::Deal) {
        m_Board.FinishNewGame(m_ShuffleSearch);
        BeginDealtGame();
    } else if (eDone == Search::Shuffle) {
        CountShuffle();
        m_Board.FinishShuffle(m_ShuffleSearch);
        CheckBoard(false, true);
        // A shuffle that could not give the board a move (no picture with two tiles left)
        // offers the no-more-moves choices again, as it does when made at once.
        GameSceneWnd* pScene = GetSceneWnd();
        if (m_bRunning && m_Board.IsDead() && pScene != nullptr && !pScene->HasDialogChild()) {
            pScene->ShowNoMoreDlg();
        }
    }
}

void GameLayer_Game::DropSearch() { m_eSearch = Search::None; }

void GameLayer_Game::Undo()
{
    if (!m_bRunning || m_eSearch != Search::None) {
        return;
    }
    if (!m_Board.GetUndo().empty()) {
        m_Services.stats.OnUndo(m_nLayoutID);
    }
    m_Board.Undo();
    // The restored pair can always move again: refresh the movable pairs so hints and the
    // dead-board test see it at once rather than after the next removal.
    m_Board.FindMatches();
    CheckBoard(false, false);
}

void GameLayer_Game::Redo()
{
    // While a deal or a shuffle is being searched the board takes no move: the search holds it.
    if (!m_bRunning || m_eSearch != Search::None) {
        return;
    }
    // The board checks itself and the hint's line through OnPairRedone.
    m_Board.Redo();
}

// ---------------------------------------------------------------- the board's owner

void GameLayer_Game::EnableUndo(int bAvailable)
{
    if (GameSceneWnd* pScene = GetSceneWnd(); pScene != nullptr) {
        pScene->EnableUndo(bAvailable != 0);
    }
}

void GameLayer_Game::EnableRedo(int bAvailable)
{
    if (GameSceneWnd* pScene = GetSceneWnd(); pScene != nullptr) {
        pScene->EnableRedo(bAvailable != 0);
    }
}

int GameLayer_Game::IsAutoHintOn()
{
    if (m_Demo.IsOn()) {
        return 0;
    }
    CGameSettings* pSettings = GetApp();
    return pSettings != nullptr ? pSettings->GetAutoHint() : 1;
}

void GameLayer_Game::OnGameComplete(int nSeconds)
{
    if (m_Demo.IsOn()) {
        // The demo's end: no celebration, no best time, no statistics; the game is the player's.
        m_Demo.OnBoardEnded();
        return;
    }
    m_bRunning = 0;
    if (m_bStatsOpen) {
        m_Services.stats.OnFinished(m_nLayoutID, nSeconds);
        m_bStatsOpen = 0;
    }
    m_Check.Cancel();
    if (GameSceneWnd* pScene = GetSceneWnd(); pScene != nullptr) {
        pScene->ShowGameComplete(m_nLayoutID, nSeconds);
    }
}

void GameLayer_Game::OnBoardDead()
{
    if (m_Demo.IsOn()) {
        m_Demo.OnBoardEnded();
        return;
    }
    if (GameSceneWnd* pScene = GetSceneWnd(); pScene != nullptr) {
        pScene->ShowNoMoreDlg();
    }
}

void GameLayer_Game::PlaySound(pw::board::BoardSound sound)
{
    m_Services.sounds.Play(CSoundEvents::ForBoard(sound), kPlayOnce);
}

CBoardEffect* GameLayer_Game::CreateRemoveEffect(const std::vector<BoardPoint>& vecPoints)
{
    auto* pBlockDel = new BlockDel();
    pBlockDel->Init(vecPoints, m_Services.ini, m_Services.graphics.GetGraphics(), m_Services.random);
    return pBlockDel;
}

void GameLayer_Game::OnPairRemoved(BoardPoint ptFirst, BoardPoint ptLast)
{
    m_ptLastRemoval = {ptFirst.x + (ptLast.x - ptFirst.x) / 2, ptFirst.y + (ptLast.y - ptFirst.y) / 2};
    CheckBoard(true, false);
    if (m_CoolText.OnRemove(ptFirst.x, ptFirst.y, ptLast.x, ptLast.y, m_Services.graphics.GetGraphics())) {
        m_Services.sounds.Play(CSoundEvents::kSeriesRemove, kPlayOnce);
    }
}

void GameLayer_Game::OnPairRedone(BoardPoint ptFirst, BoardPoint ptLast)
{
    m_ptLastRemoval = {ptFirst.x + (ptLast.x - ptFirst.x) / 2, ptFirst.y + (ptLast.y - ptFirst.y) / 2};
    CheckBoard(true, false);
}

void GameLayer_Game::UpdateFloatingTexts() { m_CoolText.Update(); }

void GameLayer_Game::ClearFloatingTexts() { m_CoolText.Clear(); }

// ---------------------------------------------------------------- the background check

void GameLayer_Game::CheckBoard(bool bAfterRemoval, bool bFresh)
{
    if (bFresh) {
        m_bKnownLost = false;
    }
    ++m_nPosition;
    m_bAfterRemoval = bAfterRemoval;
    m_Verdict = CSolver::Result::Running;
    m_Board.CollectSolverTiles(m_vecCheckTiles);
    const BoardSize size = m_Board.GetBoardSize();
    m_Check.Request(size.w, size.h, m_vecCheckTiles, m_nPosition);
}

void GameLayer_Game::TakeBoardVerdict()
{
    if (!m_Check.TakeAnswer(m_Taken) || m_Taken.nPosition != m_nPosition) {
        return;
    }
    std::swap(m_Line, m_Taken);
    m_Verdict = m_Line.result;
    if (m_Verdict == CSolver::Result::Winnable) {
        m_bKnownLost = false;
    } else if (m_Verdict == CSolver::Result::Unwinnable) {
        // Silent: the game's sounds keep the meanings they have.
        if (m_bAfterRemoval && !m_bKnownLost && m_bRunning && !m_Demo.IsOn() && m_Board.GetBlockAmount() > 0) {
            m_CoolText.ShowWarning(m_ptLastRemoval.x, m_ptLastRemoval.y, m_Services.graphics.GetGraphics());
        }
        m_bKnownLost = true;
    }
}

// The first removal of a line that clears the board links now, and whatever else is removed
// first, the rest of the line still links: so that pair keeps the board winnable.
int GameLayer_Game::ChooseHint(LineBlock& pair)
{
    if (m_Verdict != CSolver::Result::Winnable || m_Line.nPosition != m_nPosition || m_Line.vecMoves.empty()) {
        return 0;
    }
    const SolverMove& move = m_Line.vecMoves.front();
    CBlock* pFirst = m_Board.GetBlock(move.first.x, move.first.y);
    CBlock* pSecond = m_Board.GetBlock(move.second.x, move.second.y);
    if (pFirst == nullptr || pSecond == nullptr || pFirst->m_bRemoved || pSecond->m_bRemoved ||
        !m_Board.CanLink(pFirst, pSecond, m_vecHintTurns)) {
        return 0;
    }
    pair = {pFirst, pSecond};
    return 1;
}
