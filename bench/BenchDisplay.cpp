// Putting the 565 frame into a 32-bit window framebuffer, as the display without a GPU does for
// every changed rectangle: the whole frame at scale 1 (a copy) and scale 2 (squares), and a
// rectangle the size of a setup-screen mark.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDirect/MDirectLib/Display/private/SurfaceScaler.h"

namespace {

void RunScaler(benchmark::State& state, int scale, const MRect& changed)
{
    const int width = pw::kFrameWidth;
    const int height = pw::kFrameHeight;
    std::vector<uint16_t> frame(size_t(width) * size_t(height));
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = uint16_t(i * 2654435761u >> 16);
    std::vector<uint32_t> output(size_t(width * scale) * size_t(height * scale));
    pw::SurfaceScaler scaler;
    pw::PixelLayout32 layout;
    layout.constantBits = 0xFF000000u;
    scaler.Configure(width, height, MRect{0, 0, width * scale, height * scale}, true, layout);
    for (auto _ : state) {
        scaler.Draw(frame.data(), width * 2, changed, output.data(), width * scale * 4);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(changed.right - changed.left) *
                            int64_t(changed.bottom - changed.top));
}

void BM_ScaleFrame_Copy(benchmark::State& state) { RunScaler(state, 1, MRect{0, 0, 800, 600}); }
void BM_ScaleFrame_Squares(benchmark::State& state) { RunScaler(state, 2, MRect{0, 0, 800, 600}); }
void BM_ScaleMark_Copy(benchmark::State& state) { RunScaler(state, 1, MRect{177, 360, 397, 490}); }

}  // namespace

BENCHMARK(BM_ScaleFrame_Copy);
BENCHMARK(BM_ScaleFrame_Squares);
BENCHMARK(BM_ScaleMark_Copy);
