// Mixer benchmarks: our effect mixing against SDL's own mixing routine and memcpy over the same
// device block, and the cost of synthesizing music into the mix.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <vector>

#include "MDirect/MDirectLib/Audio/AudioLimits.h"
#include "MDirect/MDirectLib/Audio/AudioMixer.h"
#include "MDirect/MDirectLib/Audio/MDAudioFactory.h"
#include "MDirect/MDirectLib/Audio/MDMusic.h"
#include "MDirect/MDirectLib/Audio/MDSound.h"

namespace {

using pw::audio::kDeviceBufferFrames;
using pw::audio::kMixChannels;

// Samples in one device block, interleaved across the mix channels; each sample is an int16_t, so
// the byte count used below is twice this.
constexpr size_t kBlockValues = static_cast<size_t>(kDeviceBufferFrames) * kMixChannels;
// Ten seconds at 44100 frames per second, so the tone is far longer than any one block.
constexpr int kEffectFrames = 44100 * 10;

std::shared_ptr<const pw::audio::MixPcm> TestTone()
{
    auto pcm = std::make_shared<pw::audio::MixPcm>(static_cast<size_t>(kEffectFrames) * kMixChannels);
    // A repeating ramp from -2000 to 1999: i = 100 gives 3700 - 2000 = 1700, and the size_t wrap
    // below zero comes back as a negative int16_t; 16 streams of at most 2000 each sum to 32000,
    // inside the int16_t range.
    for (size_t i = 0; i < pcm->size(); ++i) (*pcm)[i] = static_cast<int16_t>((i * 37) % 4000 - 2000);
    return pcm;
}

void BM_MixerEffects(benchmark::State& state)
{
    pw::audio::AudioMixer mixer;
    const auto tone = TestTone();
    std::vector<std::unique_ptr<pw::audio::MixerVoice>> voices;
    // One voice per benchmark argument, all sharing the one tone buffer, each attached at half
    // gain.
    for (int i = 0; i < state.range(0); ++i) {
        voices.push_back(std::make_unique<pw::audio::MixerVoice>(tone));
        mixer.Attach(voices.back().get());
        mixer.SetGain(voices.back().get(), 0.5f);
    }
    std::vector<int16_t> out(kBlockValues);
    for (auto _ : state) {
        // Every voice is started again before each render, so the timed work covers Play as well
        // as the mix.
        for (auto& voice : voices) mixer.Play(voice.get());
        mixer.Render(out.data(), kDeviceBufferFrames);
        benchmark::DoNotOptimize(out.data());
    }
    // The voices are destroyed before the mixer, so they are detached first and the mixer keeps no
    // pointers to freed voices.
    for (auto& voice : voices) mixer.Detach(voice.get());
    // Bytes read from the voices: with 4 voices, each iteration counts four blocks of kBlockValues
    // * 2 bytes.
    state.SetBytesProcessed(state.iterations() * state.range(0) * static_cast<int64_t>(kBlockValues * 2));
}
BENCHMARK(BM_MixerEffects)->Arg(1)->Arg(4)->Arg(16);

// SDL's own mixing of the same number of 16-bit streams into one block, for comparison.
void BM_SdlMixAudioFormat(benchmark::State& state)
{
    const auto tone = TestTone();
    std::vector<int16_t> out(kBlockValues);
    size_t position = 0;
    for (auto _ : state) {
        // SDL_MixAudioFormat adds into the destination, so the block is cleared first, as a mixer
        // starting from silence would be.
        std::memset(out.data(), 0, out.size() * 2);
        for (int i = 0; i < state.range(0); ++i)
            SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data()),
                               reinterpret_cast<const Uint8*>(tone->data() + position), AUDIO_S16SYS,
                               static_cast<Uint32>(kBlockValues * 2), SDL_MIX_MAXVOLUME / 2);
        // Advances one block per iteration; the modulus keeps position + kBlockValues below the
        // tone's size, so every read stays inside it.
        position = (position + kBlockValues) % (tone->size() - kBlockValues);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * static_cast<int64_t>(kBlockValues * 2));
}
BENCHMARK(BM_SdlMixAudioFormat)->Arg(1)->Arg(4)->Arg(16);

void BM_MemcpyBlock(benchmark::State& state)
{
    const auto tone = TestTone();
    std::vector<int16_t> out(kBlockValues);
    for (auto _ : state) {
        // A plain copy of one block, as the lowest cost a render of that size can have.
        std::memcpy(out.data(), tone->data(), kBlockValues * 2);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kBlockValues * 2));
}
BENCHMARK(BM_MemcpyBlock);

// A long organ chord of four notes, so the synthesizer has sustained voices for the whole run.
std::vector<uint8_t> ChordMidi()
{
    std::vector<uint8_t> track{0x00, 0xC0, 0x13, 0x00, 0x90, 60,   100,  0x00, 64, 100,  0x00, 67,   100,
                               0x00, 72,   100,  0x83, 0xFF, 0x7F, 0x80, 60,   0,  0x00, 0xFF, 0x2F, 0x00};
    std::vector<uint8_t> file{'M', 'T',  'h',  'd', 0,   0,   0,   6, 0, 0, 0,
                              1,   0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, static_cast<uint8_t>(track.size())};
    // The header's track length is a single byte, so the track must stay under 256 bytes.
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

void BM_MixerMusic(benchmark::State& state)
{
    // Memory output is chosen only while the sound and music objects are created; the setting is
    // put back so that later objects use the device.
    MDAudioFactory::Instance().SetOutput(AudioOutput::Memory);
    std::unique_ptr<MDSound> sound(MDAudioFactory::Instance().CreateMDSound());
    std::unique_ptr<MDMusic> music(MDAudioFactory::Instance().CreateMDMusic());
    MDAudioFactory::Instance().SetOutput(AudioOutput::Device);
    if (!sound->Init(nullptr) || !music->Init(nullptr, sound.get())) {
        state.SkipWithError("no soundfont");
        return;
    }
    const std::vector<uint8_t> midi = ChordMidi();
    MDMusicSegment* segment = music->CreateSegment(midi.data(), static_cast<int>(midi.size()));
    music->Play(segment);
    std::vector<int16_t> out(kBlockValues);
    for (auto _ : state) {
        // The chord is restarted whenever it ends, so every timed block has sustained voices to
        // synthesize.
        if (!music->IsPlaying(segment)) music->Play(segment);
        sound->GetMixer()->Render(out.data(), kDeviceBufferFrames);
        benchmark::DoNotOptimize(out.data());
    }
    music->DestroySegment(segment);
    music->Release();
    // One block is kDeviceBufferFrames / 44100 s of sound: the real-time factor is that over the
    // time taken.
    state.counters["blocks_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixerMusic);

}  // namespace
