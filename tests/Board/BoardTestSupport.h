// Shared helpers of the board tests: a recording fake of the game layer, layouts drawn as
// text, and a board configured without any INI file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Game/Board/BlockBord.h"
#include "Game/Board/Random.h"
#include "Game/Definitions/Layout.h"

namespace pw::test {

// An effect that ends after a set number of frames.
class FakeEffect : public CBoardEffect {
public:
    explicit FakeEffect(int frames) : m_frames(frames) {}
    int Update() override { return --m_frames > 0 ? 1 : 0; }

private:
    int m_frames;
};

// Records every call the board makes on its game layer.
class FakeOwner : public CBoardOwner {
public:
    void EnableUndo(int b) override { undoCalls.push_back(b); }
    void EnableRedo(int b) override { redoCalls.push_back(b); }
    int IsAutoHintOn() override
    {
        ++autoHintAsked;
        return autoHint;
    }
    void OnGameComplete(int nSeconds) override { completedSeconds.push_back(nSeconds); }
    void OnBoardDead() override { ++deadCalls; }
    void PlaySound(pw::board::BoardSound sound) override { sounds.push_back(sound); }
    CBoardEffect* CreateRemoveEffect(const std::vector<BoardPoint>& vecPoints) override
    {
        effectPaths.push_back(vecPoints);
        return new FakeEffect(effectFrames);
    }
    void OnPairRemoved(BoardPoint first, BoardPoint last) override { removals.push_back({first, last}); }
    void OnPairRedone(BoardPoint first, BoardPoint last) override { redone.push_back({first, last}); }
    void UpdateFloatingTexts() override { ++floatingUpdates; }
    void ClearFloatingTexts() override { ++floatingClears; }

    int LastUndo() const { return undoCalls.empty() ? -1 : undoCalls.back(); }

    int autoHint = 1;
    int autoHintAsked = 0;
    int effectFrames = 3;
    std::vector<int> undoCalls;
    std::vector<int> redoCalls;
    std::vector<int> completedSeconds;
    int deadCalls = 0;
    std::vector<pw::board::BoardSound> sounds;
    std::vector<std::vector<BoardPoint>> effectPaths;
    std::vector<std::pair<BoardPoint, BoardPoint>> removals;
    std::vector<std::pair<BoardPoint, BoardPoint>> redone;
    int floatingUpdates = 0;
    int floatingClears = 0;
};

// A layout from rows of text: '#' marks a tile cell, anything else an empty cell.
inline CLayout LayoutFromRows(const std::vector<std::string>& rows, const std::string& name = "Test")
{
    CLayout layout;
    layout.nHeight = static_cast<int>(rows.size());
    layout.nWidth = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    for (const std::string& row : rows)
        for (char c : row) layout.vecCells.push_back(c == '#' ? 1 : 0);
    layout.strName = name;
    return layout;
}

// A full W x H layout of tile cells, with 'count' of them (in reading order) marked.
inline CLayout FullLayout(int w, int h, int count)
{
    CLayout layout;
    layout.nWidth = w;
    layout.nHeight = h;
    layout.vecCells.assign(static_cast<size_t>(w) * h, 0);
    for (int i = 0; i < count && i < w * h; ++i) layout.vecCells[static_cast<size_t>(i)] = 1;
    layout.strName = "Full";
    return layout;
}

inline GameTimers TestTimers()
{
    GameTimers timers;
    timers.nLinkDelTimer = 1;
    timers.nAutoHintTimerMs = 10000;
    timers.nShuffleTimer = 30;
    timers.nHintTimer = 15;
    timers.nUndoTimer = 5;
    timers.nFindMatchTimer = 1;
    return timers;
}

// A board as the game configures it, with its own generator and a fake game layer.
struct TestBoard {
    TestBoard()
    {
        board.SetGeometry({100, 50}, {40, 50}, {2, 3}, {0, 0});
        board.SetAniPath("ani/Block.Ani");
        board.SetTileSets({{"Normal0", "Select0"}, {"Normal1", ""}});
        board.SetBlockStyleAmount(36);
        board.SetSelectColors(0xFF80C0FFu, 0x00202020u);
        board.SetTimers(TestTimers());
        board.SetLayouts(&layouts);
        board.SetOwner(&owner);
    }
    // A board of W x H empty cells; tiles are placed by the test.
    void Grid(int w, int h) { board.ResetGrid(w, h); }
    CBlock* Put(int x, int y, int type) { return board.PlaceBlock(x, y, type); }

    CLayoutList layouts;
    CRandom random;
    FakeOwner owner;
    BlockBord board{random};
};

}  // namespace pw::test
