// Throughput and ratio of the block codec against zlib levels 1 and 6, on the game's data files
// (or, while data/ is empty, on a synthetic mix of INI text, picture-like and noisy bytes).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#if __has_include(<zlib.h>)
#include <zlib.h>
// Defined only when zlib's header is found, so the zlib benchmarks below are compiled only then.
#define PAIRWICK_BENCH_ZLIB 1
#endif

#include "MDevice/MDeviceLib/File/Compress.h"

namespace {

using Corpus = std::vector<std::vector<uint8_t>>;

Corpus SyntheticCorpus()
{
    Corpus corpus;
    std::string ini;
    // Appends control sections until the text reaches 200000 characters. For example, i = 1 gives
    // Rect = 7, 13, 80, 24, with CRLF line ends, so the text repeats in shape but not in content.
    for (int i = 0; ini.size() < 200000; ++i)
        ini += "[Control" + std::to_string(i) + "]\r\nRect = " + std::to_string(i * 7 % 800) + ", " +
               std::to_string(i * 13 % 600) + ", 80, 24\r\nImage = ini/gui/Button.Ani\r\nTitle = Button" +
               std::to_string(i % 9) + "\r\n\r\n";
    corpus.emplace_back(ini.begin(), ini.end());
    std::vector<uint8_t> picture;  // 565 gradient with flat areas, like interface art
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // The picture is 256 x 256 pixels, or 131072 bytes. x / 16 fills the top five bits, y
            // / 8 the middle six and (x + y) / 32 the low five, so runs of equal values alternate
            // with steps. Each pixel is stored low byte first.
            const uint16_t pixel = static_cast<uint16_t>(((x / 16) << 11) | ((y / 8) << 5) | ((x + y) / 32));
            picture.push_back(static_cast<uint8_t>(pixel));
            picture.push_back(static_cast<uint8_t>(pixel >> 8));
        }
    corpus.push_back(std::move(picture));
    std::vector<uint8_t> noise(65536);  // already-compressed data such as JPEG or Ogg
    // An xorshift generator with shifts 13, 17 and 5. The seed must be non-zero, because a zero
    // state stays zero and would produce a block of zeros that compresses far better than noise.
    uint32_t x = 99;
    for (auto& b : noise) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<uint8_t>(x);
    }
    corpus.push_back(std::move(noise));
    return corpus;
}

// Set by GameCorpus and read by Report for the label. Every benchmark calls GameCorpus before
// Report, so the flag is set by the time it is read.
bool g_fromData = false;

const Corpus& GameCorpus()
{
    // Loaded once, on the first benchmark's call and outside its timed loop. A missing data
    // directory gives an empty list rather than an exception, which falls through to the synthetic
    // mix; empty files are skipped.
    static const Corpus corpus = [] {
        Corpus files;
        const std::filesystem::path data = std::filesystem::path(PAIRWICK_SOURCE_DIR) / "data";
        std::error_code error;
        if (std::filesystem::is_directory(data, error))
            for (const auto& entry : std::filesystem::recursive_directory_iterator(data, error))
                if (entry.is_regular_file() && entry.file_size() > 0) {
                    std::ifstream in(entry.path(), std::ios::binary);
                    files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                }
        g_fromData = !files.empty();
        return g_fromData ? files : SyntheticCorpus();
    }();
    return corpus;
}

size_t CorpusBytes(const Corpus& corpus)
{
    size_t total = 0;
    for (const auto& file : corpus) total += file.size();
    return total;
}

void Report(benchmark::State& state, size_t plain, size_t packed)
{
    // Throughput is counted in uncompressed bytes in both directions, so encode and decode figures
    // compare directly. The ratio is packed over plain, so smaller is better: 400000 packed from
    // 1000000 gives 0.4.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain));
    state.counters["ratio"] = static_cast<double>(packed) / static_cast<double>(plain);
    state.SetLabel(g_fromData ? "data/" : "synthetic mix");
}

void BM_CodecEncode(benchmark::State& state)
{
    const Corpus& corpus = GameCorpus();
    Compress encoder;
    std::vector<uint8_t> out;
    size_t packed = 0;
    for (auto _ : state) {
        // Reset each pass, so packed holds one pass's total rather than a sum over iterations.
        packed = 0;
        for (const auto& file : corpus) {
            // PackBlocksBound gives room for the worst case; only the size PackBlocks returns is
            // counted.
            out.resize(PackBlocksBound(file.size()));
            packed += PackBlocks(encoder, file.data(), file.size(), out.data());
        }
        benchmark::DoNotOptimize(out.data());
    }
    Report(state, CorpusBytes(corpus), packed);
}
BENCHMARK(BM_CodecEncode)->Unit(benchmark::kMillisecond);

void BM_CodecDecode(benchmark::State& state)
{
    const Corpus& corpus = GameCorpus();
    Compress encoder;
    Corpus packed;
    size_t packedBytes = 0;
    // The corpus is packed once, before timing. Each buffer is trimmed to the size PackBlocks
    // returned, so UnpackBlocks sees exactly the packed bytes.
    for (const auto& file : corpus) {
        std::vector<uint8_t> out(PackBlocksBound(file.size()));
        out.resize(PackBlocks(encoder, file.data(), file.size(), out.data()));
        packedBytes += out.size();
        packed.push_back(std::move(out));
    }
    std::vector<uint8_t> plain;
    for (auto _ : state) {
        for (size_t i = 0; i < corpus.size(); ++i) {
            // The output is sized to the original file, the exact length UnpackBlocks must fill.
            plain.resize(corpus[i].size());
            if (!UnpackBlocks(packed[i].data(), packed[i].size(), plain.data(), plain.size()))
                state.SkipWithError("decode failed");
        }
        benchmark::DoNotOptimize(plain.data());
    }
    Report(state, CorpusBytes(corpus), packedBytes);
}
BENCHMARK(BM_CodecDecode)->Unit(benchmark::kMillisecond);

#ifdef PAIRWICK_BENCH_ZLIB
void BM_ZlibEncode(benchmark::State& state)
{
    const Corpus& corpus = GameCorpus();
    // The level comes from the registered Args, 1 and 6.
    const int level = static_cast<int>(state.range(0));
    std::vector<uint8_t> out;
    size_t packed = 0;
    for (auto _ : state) {
        packed = 0;
        for (const auto& file : corpus) {
            // compressBound gives the worst-case size; compress2 then replaces length with the
            // number of bytes it wrote.
            uLongf length = compressBound(file.size());
            out.resize(length);
            compress2(out.data(), &length, file.data(), file.size(), level);
            packed += length;
        }
        benchmark::DoNotOptimize(out.data());
    }
    Report(state, CorpusBytes(corpus), packed);
}
BENCHMARK(BM_ZlibEncode)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

void BM_ZlibDecode(benchmark::State& state)
{
    const Corpus& corpus = GameCorpus();
    const int level = static_cast<int>(state.range(0));
    Corpus packed;
    size_t packedBytes = 0;
    for (const auto& file : corpus) {
        uLongf length = compressBound(file.size());
        std::vector<uint8_t> out(length);
        compress2(out.data(), &length, file.data(), file.size(), level);
        out.resize(length);
        packedBytes += length;
        packed.push_back(std::move(out));
    }
    std::vector<uint8_t> plain;
    for (auto _ : state) {
        for (size_t i = 0; i < corpus.size(); ++i) {
            plain.resize(corpus[i].size());
            // On input, length is the room in plain; on return, it is the number of bytes
            // inflated.
            uLongf length = plain.size();
            if (uncompress(plain.data(), &length, packed[i].data(), packed[i].size()) != Z_OK)
                state.SkipWithError("inflate failed");
        }
        benchmark::DoNotOptimize(plain.data());
    }
    Report(state, CorpusBytes(corpus), packedBytes);
}
BENCHMARK(BM_ZlibDecode)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
