// GameLayer_Game: the game layer. Owns the board and drives a game: start or resume, the
// frame (background, board, scene window, board update), input to the board, pause,
// deactivation, close with save-or-clear, and leaving to the setup screen. It is also the
// board's owner (sounds, removal effects, floating texts, the Undo and Redo buttons, the end of a
// game).
#pragma once

#include <string>
#include <vector>

#include "Game/App/GameLayer.h"
#include "Game/App/GamePlay.h"
#include "Game/Board/BlockBord.h"
#include "Game/Board/BoardCheck.h"
#include "Game/Board/BoardOwner.h"
#include "Game/Board/DemoPlayer.h"
#include "Game/Effects/CoolText.h"

class CGuiWnd;
class GameSceneWnd;

class GameLayer_Game : public GameLayer, public CGamePlay, public CBoardOwner {
public:
    explicit GameLayer_Game(const GameServices& services);
    ~GameLayer_Game() override;

    // The base Init, the "ImageBack" picture set of "ini/GameScene.ini", the board's
    // configuration and the saved game read once. 1 whether or not a saved game was found.
    int Init(CLayerManager* pManager, pw::TextEditModel* pEditWnd) override;
    // The scene window first; what no control takes goes to the board while a game runs.
    int OnInput(int x, int y, int nEvent) override;
    // Background, board, scene window; the board is updated unless paused.
    void OnFrame() override;
    // Losing activation during an unpaused game opens the pause dialog and pauses.
    void OnActivate(int bActive) override;
    // Pauses, keeps what the player has (the game saved, or a finished game's time recorded)
    // and lets the program close. A demo gives the board back first, so what is kept is the
    // player's game.
    int OnClose() override;
    // Keyboard play: arrows and Home move the board's cursor, Space and Enter click its cell;
    // H, P, S, U (or Ctrl+Z), Ctrl+Y (or Ctrl+Shift+Z) and Escape press the Hint, Pause,
    // Shuffle, Undo, Redo and Menu buttons as the mouse would; Tab moves a focus over those
    // buttons, which Enter and Space then press until the cursor moves. With a dialog up the keys
    // are that dialog's (focus, default and cancel buttons), and besides P presses the pause
    // dialog's Continue and S and U (Ctrl+Z) the no-more-moves dialog's Shuffle and Undo. During
    // a demo a press only stops it.
    void OnKeyPress(int nKey, unsigned nModifiers, bool bRepeat) override;
    CGamePlay* GetPlay() override { return this; }

    // CGamePlay
    int LoadGame() override;
    int GetSavedLayoutID() override;
    int GetSavedSeconds() override;
    void StartGame(int nTileID, int nLayoutID) override;
    void StartDeal(int nTileID, int nLayoutID, uint32_t nDealNumber) override;
    void ResumeGame() override;
    void PauseGame(int bPause) override;
    void LeaveToSetup() override;
    void GiveUpToSetup() override;
    void LeaveWithShortResult(int nLayoutID, int nSeconds) override;
    bool TakeShortResult(int& nLayoutID, int& nSeconds) override;
    int GetLayoutID() override { return m_nLayoutID; }
    int CanRestart() override;
    void RestartGame() override;
    // Watch: the board as it stands is played to its end by the computer while the clock stands
    // still; nothing it does is recorded (no best time, no statistics, no saved game). 0 (and
    // nothing done) while no game runs, the player's last removal is still playing or a shuffle
    // is still searched.
    int StartDemo() override;
    // The player takes over: the board, its history and its time as they were when the demo
    // began, and the game runs on.
    void StopDemo();
    const CDemoPlayer& GetDemo() const { return m_Demo; }
    // What the message line says while a demo runs.
    const char* GetDemoCaption() const;

    void Hint() override;
    void Shuffle() override;
    void Undo() override;
    // Makes the last undone removal again; free, and not counted as a move of the player's own.
    void Redo() override;

    // CBoardOwner
    void EnableUndo(int bAvailable) override;
    void EnableRedo(int bAvailable) override;
    int IsAutoHintOn() override;
    void OnGameComplete(int nSeconds) override;
    void OnBoardDead() override;
    void PlaySound(pw::board::BoardSound sound) override;
    CBoardEffect* CreateRemoveEffect(const std::vector<BoardPoint>& vecPoints) override;
    void OnPairRemoved(BoardPoint ptFirst, BoardPoint ptLast) override;
    void OnPairRedone(BoardPoint ptFirst, BoardPoint ptLast) override;
    void UpdateFloatingTexts() override;
    void ClearFloatingTexts() override;
    int ChooseHint(LineBlock& pair) override;

    BlockBord& GetBoard() { return m_Board; }
    CoolText& GetCoolText() { return m_CoolText; }
    CBoardCheck& GetBoardCheck() { return m_Check; }
    // What the background check last said of the board as it stands: Running while it has not
    // answered yet.
    CSolver::Result GetBoardVerdict() const { return m_Verdict; }
    // The game screen this layer made; null while it has none.
    GameSceneWnd* GetSceneWnd() const { return m_pWnd != nullptr ? m_pSceneWnd : nullptr; }
    bool IsRunning() const override { return m_bRunning != 0; }
    bool IsPaused() const { return m_bPaused != 0; }
    // A winnable deal (new game, typed deal number, Restart) or shuffle whose search is still
    // running across frames.
    bool IsDealing() const { return m_eSearch == Search::Deal; }
    bool IsShuffling() const override { return m_eSearch == Search::Shuffle; }
    bool IsBoardDead() const override { return m_Board.IsDead() != 0; }
    // The search of the last winnable deal or shuffle made here.
    const CWinnableShuffle& GetShuffleSearch() const { return m_ShuffleSearch; }
    const std::string& GetBackAniPath() const { return m_strBackAniPath; }
    const std::vector<std::string>& GetBackTitles() const { return m_vecBackTitles; }

protected:
    CGameWnd* MakeWnd() override;

private:
    GameSceneWnd* m_pSceneWnd = nullptr;
    void DrawBackground();
    // A click at the control's centre through the window tree, exactly as the mouse makes one:
    // whatever would take the mouse's click takes this one. Nothing for a control that is not
    // up or not enabled.
    void PressControl(CGuiWnd& control);
    // The command keys that act while no dialog is up; true when the key was one.
    bool OnBoardKey(int nKey, unsigned nModifiers, bool bRepeat);
    // The statistics of a game being left: bSaved tells whether it can be resumed.
    void SettleStats(int bSaved);
    // The statistics of the game a new deal (or a restart) replaces: abandoned, whether it was
    // on the board or waiting in the saved game.
    void OpenStatsForNewDeal();
    // What follows a fresh deal, whichever way the board was dealt: counted, running, shown, checked.
    void BeginDealtGame();
    // The board deals and shuffles as the "only winnable deals" setting says.
    void ApplyWinnableSetting();
    // The scene shows the board's deal number (or none).
    void ShowDeal();
    // The board has changed: the background check is asked about it as it now stands.
    // bAfterRemoval: a removal changed it (only such a change can earn the warning). bFresh: a
    // new deal, a restart, a resumed game or a shuffle, after which nothing is known of it.
    void CheckBoard(bool bAfterRemoval, bool bFresh);
    // Once a frame: takes the check's answer; shows the warning when a removal has just left
    // the board impossible to clear.
    void TakeBoardVerdict();
    // Whenever the game screen is left: a game in progress is saved; a game already won (its
    // last pair still vanishing, or its time not yet entered) has its time recorded at once.
    void KeepOnLeaving();
    // The common start of a new game (its statistics, no pause), and its begin once the board
    // is dealt, or the search of the deal's shuffle to run first.
    void PrepareDeal();
    void DealOrSearch(int bSearch);
    // A winnable deal or shuffle in progress: one frame's slice of its search, and its end
    // (the board given the arrangement found, and then checked).
    void StepSearch();
    void FinishSearch();
    // Leaving while a search runs: what was not yet applied never happened.
    void DropSearch();
    void CountShuffle();

    CoolText m_CoolText;
    BlockBord m_Board;
    BoardPoint m_ptBack;
    std::string m_strBackAniPath;
    std::vector<std::string> m_vecBackTitles;
    int m_nBackIndex = 0;
    int m_bRunning = 0;
    int m_bPaused = 0;
    int m_nLayoutID = 0;
    // The game on the board has been counted as started and has not yet been counted as
    // finished, abandoned or left saved (see CGameStats).
    int m_bStatsOpen = 0;
    // The time of the cleared board the setup screen is to show (LeaveWithShortResult); -1: none.
    int m_nShortResultSeconds = -1;
    int m_nShortResultLayout = 0;

    CBoardCheck m_Check;
    // The search of a winnable deal or shuffle runs a slice a frame; until it is applied the
    // board takes no move (a deal's board is not shown and its game has not begun).
    enum class Search { None, Deal, Shuffle };
    CWinnableShuffle m_ShuffleSearch;
    Search m_eSearch = Search::None;
    // Names the board as it stands; the check's answers carry it.
    uint64_t m_nPosition = 0;
    bool m_bAfterRemoval = false;
    // A position earlier in this line of play was proven lost, so a loss is not news.
    bool m_bKnownLost = false;
    CSolver::Result m_Verdict = CSolver::Result::Unknown;
    // The check's answer for the board as it stands, and the answer just taken (swapped in
    // when it is for this position); both keep their storage, so frames allocate nothing.
    CBoardCheck::Answer m_Line;
    CBoardCheck::Answer m_Taken;
    std::vector<SolverTile> m_vecCheckTiles;
    BoardPoint m_ptLastRemoval;
    std::vector<BoardPoint> m_vecHintTurns;
    CDemoPlayer m_Demo;
    // Where the player's game stood when the demo began.
    size_t m_nDemoUndoDepth = 0;
    RedoHistory m_vecDemoRedo;
    int m_nDemoSeconds = 0;
};
