// One real game frame: the application, its game layer and board with every tile in place and
// removal effects playing, composed through the real graphics system on the memory display.
// The figure to compare with is the 60 ms frame interval.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "Game/App/GameApp.h"
#include "Game/App/GameLayer_Game.h"
#include "Game/App/GameLayer_Login.h"
#include "Game/App/SettingsFile.h"
#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDevice/MDeviceLib/Device/MSimpleDevice.h"

namespace {

constexpr int kLoadTimeoutMs = 120000;

// The program started once for all benchmarks of this file: loaded, on the game screen, with a
// game dealt on the first layout and tile set.
struct RunningGame {
    RunningGame()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        device.UseMemoryDisplay(true);
        bReady = device.Init(nullptr, pw::kGameName, 107, &app, pw::kFrameIntervalMs, 1, 0, 0) == 1 &&
                 app.Init(&device) == 1;
        if (!bReady) return;
        auto* pLogin = dynamic_cast<GameLayer_Login*>(app.GetLayers().GetLayer(kLayerLogin));
        bReady = pLogin != nullptr && pLogin->WaitLoaded(kLoadTimeoutMs);
        if (!bReady) return;
        app.GetLayers().Switch(kLayerSet);
        pGame = dynamic_cast<GameLayer_Game*>(app.GetLayers().GetLayer(kLayerGame));
        bReady = pGame != nullptr;
        if (!bReady) return;
        pGame->StartGame(0, 0);
        app.GetLayers().Switch(kLayerGame);
    }
    ~RunningGame()
    {
        app.Shutdown();
        device.Shutdown();
    }

    // Keeps removal effects playing over a full board: a linkable pair is removed (which starts
    // its effect) and at once taken back, so every tile stays drawn.
    void KeepEffectsRunning()
    {
        BlockBord& board = pGame->GetBoard();
        if (board.GetEffects().size() >= 2) return;
        std::vector<BoardPoint> turns;
        for (const LineBlock& pair : board.GetMatches()) {
            if (pair.pBlock1->m_bRemoved || pair.pBlock2->m_bRemoved) continue;
            if (!board.CanLink(pair.pBlock1, pair.pBlock2, turns)) continue;
            board.RemovePair(pair.pBlock1, pair.pBlock2, turns);
            board.Undo();
            return;
        }
    }

    MSimpleDevice device;
    CGameApp app;
    GameLayer_Game* pGame = nullptr;
    bool bReady = false;
};

RunningGame& Game()
{
    static RunningGame game;
    return game;
}

// Time per frame as a percentage of the frame interval: elapsed / (iterations x 0.06 s / 100).
void ReportShare(benchmark::State& state)
{
    state.counters["percent_of_60ms_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * (pw::kFrameIntervalMs / 1000.0) / 100.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Runs one frame step per iteration with the removal effects kept alive outside the timing.
template <typename FrameStep>
void RunGameFrames(benchmark::State& state, FrameStep step)
{
    RunningGame& game = Game();
    if (!game.bReady) {
        state.SkipWithError("the game could not be started");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        game.KeepEffectsRunning();
        state.ResumeTiming();
        step(game);
    }
    state.counters["tiles"] = game.pGame->GetBoard().GetBlockAmount();
    ReportShare(state);
}

// The composition only: background, board (tiles, effects, texts), scene window, board update.
void BM_GameFrame(benchmark::State& state)
{
    RunGameFrames(state, [](RunningGame& game) { game.app.OnFrame(); });
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond);

// The whole frame the device runs: the composition, Present to the memory display, the key poll
// and the sound update.
void BM_GameFrameWithPresent(benchmark::State& state)
{
    RunGameFrames(state, [](RunningGame& game) { game.device.RunFrame(); });
}
BENCHMARK(BM_GameFrameWithPresent)->Unit(benchmark::kMillisecond);

// The whole frame the device runs while nothing on the board moves (no effects, no selection):
// the frame is written down, found to draw what is on screen, and neither drawn nor presented,
// except when the game's clock shows a new second. Against BM_GameFrameWithPresent, the cost of a
// frame that changes nothing against one drawn whole.
void BM_GameFrameIdle(benchmark::State& state)
{
    RunningGame& game = Game();
    if (!game.bReady) {
        state.SkipWithError("the game could not be started");
        return;
    }
    // The effects earlier benchmarks left play out first.
    BlockBord& board = game.pGame->GetBoard();
    for (int i = 0; i < 1000 && !board.GetEffects().empty(); ++i) game.device.RunFrame();
    for (int i = 0; i < 3; ++i) game.device.RunFrame();
    const MSimpleGraphics& graphics = game.device.GetSimpleGraphics();
    const long drawnBefore = graphics.GetDrawnFrameCount();
    const long skippedBefore = graphics.GetSkippedFrameCount();
    for (auto _ : state) game.device.RunFrame();
    const long drawn = graphics.GetDrawnFrameCount() - drawnBefore;
    const long skipped = graphics.GetSkippedFrameCount() - skippedBefore;
    state.counters["unchanged_percent"] =
        drawn + skipped > 0 ? 100.0 * static_cast<double>(skipped) / static_cast<double>(drawn + skipped) : 0.0;
    ReportShare(state);
}
BENCHMARK(BM_GameFrameIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
