// What the board asks of the game layer that owns it: sounds, removal effects, floating
// texts, the Undo and Redo buttons, the AutoHint setting and the end of a game. The game layer
// implements it over the screens and the sound events; tests fake it.
#pragma once

#include <vector>

#include "Game/Board/Block.h"
#include "Game/Board/BoardTypes.h"

// Only named: the board never draws, its painter hands the graphics to the effects.
class MGraphics;

// A running removal effect (the game's BlockDel), owned by the board once created.
class CBoardEffect {
public:
    virtual ~CBoardEffect() = default;
    // Advances one frame; 0 once the effect has played through (the board then deletes it).
    virtual int Update() = 0;
    // Draws the effect's frame; an effect without a picture draws nothing.
    virtual void Draw(MGraphics* pGraphics) const { (void)pGraphics; }
};

class CBoardOwner {
public:
    virtual ~CBoardOwner() = default;

    // The undo history became non-empty (1) or empty (0).
    virtual void EnableUndo(int bAvailable) = 0;
    // The redo history became non-empty (1) or empty (0).
    virtual void EnableRedo(int bAvailable) { (void)bAvailable; }
    // The player's AutoHint setting, asked when the automatic hint is due.
    virtual int IsAutoHintOn() = 0;
    // The last removal effect has played and the board is empty; nSeconds is the final time.
    virtual void OnGameComplete(int nSeconds) = 0;
    // The last removal effect has played and no pair can be moved.
    virtual void OnBoardDead() = 0;
    // Plays the board's sound once.
    virtual void PlaySound(pw::board::BoardSound sound) = 0;
    // Makes the removal effect along the link path: centre of the first tile, centres of the
    // turn cells, centre of the second tile. The board takes ownership; null is fatal.
    virtual CBoardEffect* CreateRemoveEffect(const std::vector<BoardPoint>& vecPoints) = 0;
    // The floating series texts: a pair went (first and last path point), once per frame,
    // and the board was cleared.
    virtual void OnPairRemoved(BoardPoint ptFirst, BoardPoint ptLast) = 0;
    // An undone pair was removed again by a redo: the board changed as by a removal, but the
    // move is not a new one, so it earns no series text.
    virtual void OnPairRedone(BoardPoint ptFirst, BoardPoint ptLast)
    {
        (void)ptFirst;
        (void)ptLast;
    }
    virtual void UpdateFloatingTexts() = 0;
    virtual void ClearFloatingTexts() = 0;
    // The pair a hint should show, when the game knows a better one than any movable pair: one
    // whose removal keeps the board winnable. 0 leaves the choice to the board.
    virtual int ChooseHint(LineBlock& pair)
    {
        (void)pair;
        return 0;
    }
};
