// Benchmarks of the solver on every shipped layout: the time to decide a freshly dealt full
// board, over a thousand deals each, as its median and 99th percentile; and what each part of
// the search is worth, measured by switching it off.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Board/BlockBord.h"
#include "Game/Board/Random.h"
#include "Game/Board/Solver.h"
#include "Game/Board/WinnableShuffle.h"
#include "Game/Definitions/Layout.h"

namespace {

constexpr int kDeals = 1000;
constexpr int64_t kNodeBudget = 200000;

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The value of "key=" in the game scene definitions, or an empty string.
std::string IniValue(const std::string& ini, const std::string& key)
{
    std::istringstream lines(ini);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(key + "=", 0) != 0) continue;
        std::string value = line.substr(key.size() + 1);
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
        return value;
    }
    return {};
}

// The layouts and the number of pictures the game ships, read from the data folder.
struct ShippedGame {
    ShippedGame()
    {
        const std::string dataDir = std::string(PAIRWICK_SOURCE_DIR) + "/data/";
        const std::string ini = ReadText(dataDir + "ini/GameScene.ini");
        nStyleAmount = std::atoi(IniValue(ini, "BlockStyleAmount").c_str());
        const int amount = std::atoi(IniValue(ini, "BordAmount").c_str());
        for (int n = 0; n < amount; ++n) {
            const std::string file = ReadText(dataDir + IniValue(ini, "BordFile" + std::to_string(n)));
            CLayout layout;
            if (!CLayout::Parse(file.data(), file.size(), layout)) continue;
            layout.strName = IniValue(ini, "BordName" + std::to_string(n));
            layouts.push_back(std::move(layout));
        }
    }
    std::vector<CLayout> layouts;
    int nStyleAmount = 0;
};

const ShippedGame& Shipped()
{
    static const ShippedGame game;
    return game;
}

// A board dealing one layout the way the game does.
struct DealingBoard {
    explicit DealingBoard(const CLayout& layout)
    {
        board.SetTileSets({{"N", "S"}});
        board.SetBlockStyleAmount(Shipped().nStyleAmount);
        layouts.Add(layout);
        board.SetLayouts(&layouts);
    }
    // The board of deal number n: the deal and the shuffle of a new game.
    void Deal(uint32_t n)
    {
        random.SetState(n);
        board.DealLayout(0);
        board.Shuffle();
        tiles.clear();
        for (const auto& row : board.GetRows())
            for (const CBlock* pBlock : row)
                if (pBlock && !pBlock->m_bRemoved) tiles.push_back({{pBlock->m_nCol, pBlock->m_nRow}, pBlock->m_nType});
    }
    CLayoutList layouts;
    CRandom random;
    BlockBord board{random};
    std::vector<SolverTile> tiles;
};

// The calling thread's processor time in microseconds. Beside the wall clock: on a busy machine a
// decision of a few hundred positions can wait several scheduler slices, which the wall clock
// counts and this does not, so the two together tell the solver's cost from the machine's load.
double ThreadMicros()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double Percentile(std::vector<double> values, double share)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
    return values[at];
}

// Solves deals 0 .. kDeals-1 of the layout, timing each decision.
void RunSolve(benchmark::State& state, const CLayout& layout, CSolver::Options options)
{
    DealingBoard dealing(layout);
    CSolver solver;
    solver.SetOptions(options);
    std::vector<double> micros;
    std::vector<double> cpuMicros;
    std::vector<double> nodes;
    int results[4] = {0, 0, 0, 0};
    for (auto _ : state) {
        micros.clear();
        cpuMicros.clear();
        nodes.clear();
        std::fill(std::begin(results), std::end(results), 0);
        for (int n = 0; n < kDeals; ++n) {
            state.PauseTiming();
            dealing.Deal(static_cast<uint32_t>(n));
            state.ResumeTiming();
            const double cpuStart = ThreadMicros();
            const auto start = std::chrono::steady_clock::now();
            const CSolver::Result result = solver.Solve(layout.nWidth, layout.nHeight, dealing.tiles, kNodeBudget);
            const auto end = std::chrono::steady_clock::now();
            cpuMicros.push_back(ThreadMicros() - cpuStart);
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            nodes.push_back(static_cast<double>(solver.GetNodes()));
            ++results[static_cast<int>(result)];
        }
    }
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["max_us"] = Percentile(micros, 1.0);
    state.counters["cpu_median_us"] = Percentile(cpuMicros, 0.5);
    state.counters["cpu_p99_us"] = Percentile(cpuMicros, 0.99);
    state.counters["cpu_max_us"] = Percentile(cpuMicros, 1.0);
    state.counters["p99_nodes"] = Percentile(nodes, 0.99);
    state.counters["max_nodes"] = Percentile(nodes, 1.0);
    state.counters["winnable"] = static_cast<double>(results[static_cast<int>(CSolver::Result::Winnable)]) / kDeals;
    state.counters["unwinnable"] = static_cast<double>(results[static_cast<int>(CSolver::Result::Unwinnable)]) / kDeals;
    state.counters["unknown"] = static_cast<double>(results[static_cast<int>(CSolver::Result::Unknown)]) / kDeals;
}

// Deals 0 .. kDeals-1 of the layout with only winnable deals on, as a new game does: the time of
// each whole deal, the share of deals whose first arrangement was not proven winnable (so that
// another was drawn), and the share whose draws all ran out of budget (the closest was taken).
void RunWinnableDeal(benchmark::State& state, const CLayout& layout)
{
    DealingBoard dealing(layout);
    dealing.board.SetWinnableOnly(1);
    std::vector<double> micros;
    int redrawn = 0;
    int unproven = 0;
    int64_t draws = 0;
    for (auto _ : state) {
        micros.clear();
        redrawn = unproven = 0;
        draws = 0;
        for (int n = 0; n < kDeals; ++n) {
            const auto start = std::chrono::steady_clock::now();
            dealing.Deal(static_cast<uint32_t>(n));
            const auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            const CWinnableShuffle& search = dealing.board.GetShuffleSearch();
            redrawn += search.GetKeptDraw() != 1 ? 1 : 0;
            unproven += search.IsProven() ? 0 : 1;
            draws += search.GetDraws();
        }
    }
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["max_us"] = Percentile(micros, 1.0);
    state.counters["redrawn"] = static_cast<double>(redrawn) / kDeals;
    state.counters["budget_spent"] = static_cast<double>(unproven) / kDeals;
    state.counters["draws_per_deal"] = static_cast<double>(draws) / kDeals;
}

// Registers BM_Solve/<layout name> and BM_WinnableDeal/<layout name> for every shipped layout,
// and BM_SolveWithout/<part> on the first layout for every part of the search that can be
// switched off.
const int kRegistered = [] {
    for (const CLayout& layout : Shipped().layouts) {
        benchmark::RegisterBenchmark(("BM_Solve/" + layout.strName).c_str(),
                                     [&layout](benchmark::State& state) { RunSolve(state, layout, {}); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_WinnableDeal/" + layout.strName).c_str(),
                                     [&layout](benchmark::State& state) { RunWinnableDeal(state, layout); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    if (Shipped().layouts.empty()) return 0;
    struct Part {
        const char* name;
        bool CSolver::Options::*flag;
    };
    const Part parts[] = {
        {"SafeQuads", &CSolver::Options::bSafeQuads},       {"RememberLost", &CSolver::Options::bRememberLost},
        {"RelaxedCheck", &CSolver::Options::bRelaxedCheck}, {"OrderPairings", &CSolver::Options::bOrderPairings},
        {"Restarts", &CSolver::Options::bRestarts},         {"Probing", &CSolver::Options::bProbing}};
    for (const Part& part : parts) {
        CSolver::Options options;
        options.*part.flag = false;
        const CLayout& layout = Shipped().layouts.front();
        benchmark::RegisterBenchmark((std::string("BM_SolveWithout/") + part.name).c_str(),
                                     [&layout, options](benchmark::State& state) { RunSolve(state, layout, options); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}();

}  // namespace
