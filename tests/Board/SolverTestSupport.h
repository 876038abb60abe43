// Helpers of the solver tests: the live tiles of a board as the solver takes them, a plain
// exhaustive search through the board's own rules, and a check that a line of removals clears
// a board under those rules.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Game/Board/BlockBord.h"
#include "Game/Board/Solver.h"

namespace pw::test {

inline std::vector<SolverTile> LiveTiles(const BlockBord& board)
{
    std::vector<SolverTile> tiles;
    board.CollectSolverTiles(tiles);
    return tiles;
}

// The plain exhaustive search: every legal removal in every position, through the board's own
// link rule, each position visited once (a set of live tiles is lost or not however it was
// reached). Boards of up to 16 tiles.
class ExhaustiveSearch {
public:
    explicit ExhaustiveSearch(BlockBord& board) : m_board(board)
    {
        for (const auto& row : board.GetRows())
            for (CBlock* pBlock : row)
                if (pBlock && !pBlock->m_bRemoved) m_tiles.push_back(pBlock);
        m_seen.assign(size_t{1} << m_tiles.size(), 0);
    }
    bool Clears() { return Search((uint32_t{1} << m_tiles.size()) - 1); }

private:
    bool Search(uint32_t live)
    {
        if (live == 0) return true;
        if (m_seen[live]) return false;
        m_seen[live] = 1;
        for (size_t i = 0; i < m_tiles.size(); ++i)
            for (size_t j = i + 1; j < m_tiles.size(); ++j) {
                if (!(live >> i & 1u) || !(live >> j & 1u) || !m_board.CanLink(m_tiles[i], m_tiles[j], m_turns))
                    continue;
                m_tiles[i]->m_bRemoved = m_tiles[j]->m_bRemoved = 1;
                const bool clears = Search(live & ~(1u << i) & ~(1u << j));
                m_tiles[i]->m_bRemoved = m_tiles[j]->m_bRemoved = 0;
                if (clears) return true;
            }
        return false;
    }

    BlockBord& m_board;
    std::vector<CBlock*> m_tiles;
    std::vector<uint8_t> m_seen;
    std::vector<BoardPoint> m_turns;
};

// Plays the removals on the board with the game's link rule and removal; true when every one
// links and the board ends empty.
inline ::testing::AssertionResult MovesClear(BlockBord& board, const std::vector<SolverMove>& moves)
{
    std::vector<BoardPoint> turns;
    for (size_t i = 0; i < moves.size(); ++i) {
        CBlock* a = board.GetBlock(moves[i].first.x, moves[i].first.y);
        CBlock* b = board.GetBlock(moves[i].second.x, moves[i].second.y);
        if (!board.CanLink(a, b, turns)) return ::testing::AssertionFailure() << "removal " << i << " does not link";
        board.RemovePair(a, b, turns);
    }
    if (board.GetBlockAmount() != 0) return ::testing::AssertionFailure() << board.GetBlockAmount() << " tiles left";
    return ::testing::AssertionSuccess();
}

}  // namespace pw::test
