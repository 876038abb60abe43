// CGamePlay: what the setup screen, the menu and the game screen ask of the game layer.
// GameLayer_Game implements it; the others reach it with CGamePlay::Of(manager), the game
// screen through its layer (GameLayer::GetPlay).
#pragma once

#include <cstdint>

class CLayerManager;

class CGamePlay {
public:
    virtual ~CGamePlay() = default;

    // Reads the saved game into the board; 1 when there is one to resume.
    virtual int LoadGame() = 0;
    // The layout and clock of the game LoadGame read (meaningful after it returned 1).
    virtual int GetSavedLayoutID() = 0;
    virtual int GetSavedSeconds() = 0;
    // Deals a new game with the tile set (0..2) and layout; the caller then switches to the game
    // layer (Switch(2)). With only winnable deals a long search goes on over the next frames, and
    // the game begins when it ends.
    virtual void StartGame(int nTileID, int nLayoutID) = 0;
    // The same with the deal a number names (with the current "only winnable deals" setting).
    virtual void StartDeal(int nTileID, int nLayoutID, uint32_t nDealNumber) = 0;
    // Takes over the board LoadGame read; the caller then switches to the game layer.
    virtual void ResumeGame() = 0;
    // The game's pause operation (1 pause, 0 resume), as the menu's dialogs use it.
    virtual void PauseGame(int bPause) = 0;
    // The menu's "new game": the game is saved (or the save cleared) and the setup screen shown.
    virtual void LeaveToSetup() = 0;
    // A cleared board whose time did not make the layout's best times leaves the game layer with
    // its short result for the setup screen to show; taking it once forgets it. False when the
    // last way to the setup screen was any other.
    virtual bool TakeShortResult(int& nLayoutID, int& nSeconds) = 0;
    // The layout of the game in progress (the menu's best times).
    virtual int GetLayoutID() = 0;
    // Whether the game in progress can start over from its deal (its deal number is known).
    virtual int CanRestart() = 0;
    // The menu's "restart": the same deal from the start, clock at zero, no undo history; the
    // game runs on at once (or once its deal's search has ended, as with StartGame).
    virtual void RestartGame() = 0;
    // The computer plays the game in progress to its end (Watch); any click or key gives the
    // player the board back as it was. 0 when it cannot start now (no game running, the
    // player's last removal still playing, or a shuffle still searched).
    virtual int StartDemo() = 0;

    // The game screen's buttons and the no-more-moves dialog's choices; each does nothing
    // unless a game is running and no shuffle is being searched.
    virtual void Hint() = 0;
    virtual void Shuffle() = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    // The no-more-moves dialog's quit: the game is given up, nothing is kept to resume.
    virtual void GiveUpToSetup() = 0;
    // The celebration's end when the time did not make the table: the setup screen the game
    // leaves for next shows this cleared board's time beside the layout's best.
    virtual void LeaveWithShortResult(int nLayoutID, int nSeconds) = 0;
    // A game is running; a shuffle's search is still going on; no pair on the board can go.
    virtual bool IsRunning() const = 0;
    virtual bool IsShuffling() const = 0;
    virtual bool IsBoardDead() const = 0;

    // The game layer of the manager as this interface; null when it has none.
    static CGamePlay* Of(const CLayerManager* pManager);
};
