// Benchmarks of the rules that run at every removal and every shuffle attempt: the link search
// in its worst cases and the rebuild of the movable-pair list.
#include <benchmark/benchmark.h>

#include <vector>

#include "Game/Board/BlockBord.h"
#include "Game/Board/Random.h"
#include "Game/Definitions/Layout.h"

namespace {

CLayout FullLayout(int w, int h, int border)
{
    CLayout layout;
    layout.nWidth = w;
    layout.nHeight = h;
    layout.vecCells.assign(static_cast<size_t>(w) * h, 0);
    for (int y = border; y < h - border; ++y)
        for (int x = border; x < w - border; ++x) layout.vecCells[static_cast<size_t>(y) * w + x] = 1;
    return layout;
}

struct BenchBoard {
    BenchBoard()
    {
        board.SetGeometry({0, 0}, {40, 50}, {2, 2}, {0, 0});
        board.SetTileSets({{"N", "S"}});
        board.SetBlockStyleAmount(36);
        board.SetLayouts(&layouts);
    }
    CLayoutList layouts;
    CRandom random;
    BlockBord board{random};
};

// Times the link search between two tiles of picture 1 on an otherwise empty 20 x 10 board,
// the target in the far corner; walled puts two tiles of other pictures against the target.
void RunCanLinkToFarCorner(benchmark::State& state, int fromX, int fromY, bool walled)
{
    BenchBoard b;
    b.board.ResetGrid(20, 10);
    CBlock* from = b.board.PlaceBlock(fromX, fromY, 1);
    CBlock* to = b.board.PlaceBlock(19, 9, 1);
    if (walled) {
        b.board.PlaceBlock(18, 9, 2);
        b.board.PlaceBlock(19, 8, 3);
    }
    std::vector<BoardPoint> turns;
    turns.reserve(2);
    for (auto _ : state) benchmark::DoNotOptimize(b.board.CanLink(from, to, turns));
}

// Two equal tiles on an otherwise empty 20 x 10 board, the target walled in by two tiles of
// other pictures: the search walks every path of up to two turns before refusing.
void BM_CanLinkRefusedOnEmptyBoard(benchmark::State& state) { RunCanLinkToFarCorner(state, 0, 0, true); }
BENCHMARK(BM_CanLinkRefusedOnEmptyBoard);

// The same board with a tile in the middle of it: searches start in every direction.
void BM_CanLinkRefusedFromTheCentre(benchmark::State& state) { RunCanLinkToFarCorner(state, 10, 5, true); }
BENCHMARK(BM_CanLinkRefusedFromTheCentre);

// Opposite corners of an empty board: found along the first edge tried.
void BM_CanLinkAcrossEmptyBoard(benchmark::State& state) { RunCanLinkToFarCorner(state, 0, 0, false); }
BENCHMARK(BM_CanLinkAcrossEmptyBoard);

// A freshly dealt game: 144 tiles in an 18 x 8 block inside a one-cell empty border.
void BM_FindMatchesFullBoard(benchmark::State& state)
{
    BenchBoard b;
    b.layouts.Add(FullLayout(20, 10, 1));
    b.board.DealLayout(0);
    b.board.Shuffle();
    for (auto _ : state) benchmark::DoNotOptimize(b.board.FindMatches());
    state.counters["pairs"] = static_cast<double>(b.board.GetMatches().size());
}
BENCHMARK(BM_FindMatchesFullBoard);

// 144 tiles packed into 12 x 12 with no picture next to its like: no pair links anywhere.
void BM_FindMatchesNoPairLinks(benchmark::State& state)
{
    BenchBoard b;
    b.board.ResetGrid(12, 12);
    for (int i = 0; i < 144; ++i) b.board.PlaceBlock(i % 12, i / 12, i % 36);
    for (auto _ : state) benchmark::DoNotOptimize(b.board.FindMatches());
    state.counters["pairs"] = static_cast<double>(b.board.GetMatches().size());
}
BENCHMARK(BM_FindMatchesNoPairLinks);

// A game half played: every other movable pair removed, so paths are long and many.
void BM_FindMatchesHalfCleared(benchmark::State& state)
{
    BenchBoard b;
    b.layouts.Add(FullLayout(20, 10, 1));
    b.board.DealLayout(0);
    for (int round = 0; round < 4 && b.board.FindMatches(); ++round) {
        const std::vector<LineBlock> pairs = b.board.GetMatches();
        for (size_t i = 0; i < pairs.size(); i += 2) {
            pairs[i].pBlock1->m_bRemoved = 1;
            pairs[i].pBlock2->m_bRemoved = 1;
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(b.board.FindMatches());
    state.counters["pairs"] = static_cast<double>(b.board.GetMatches().size());
}
BENCHMARK(BM_FindMatchesHalfCleared);

// One shuffle of a full board, including the pair-list rebuild that ends it.
void BM_ShuffleFullBoard(benchmark::State& state)
{
    BenchBoard b;
    b.layouts.Add(FullLayout(20, 10, 1));
    b.board.DealLayout(0);
    for (auto _ : state) benchmark::DoNotOptimize(b.board.Shuffle());
}
BENCHMARK(BM_ShuffleFullBoard);

}  // namespace
