// Music rendered ahead: the ADPCM coding, the rendered pass against the real-time synthesizer
// and reading from any position.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "MDirect/MDirectLib/Audio/AudioLimits.h"
#include "MDirect/MDirectLib/Audio/private/ImaAdpcm.h"
#include "MDirect/MDirectLib/Audio/private/MusicPass.h"
#include "SoundTestKit.h"

namespace pw::test {
namespace {

using audio::kMixRate;

double SignalToNoiseDb(const std::vector<float>& reference, const std::vector<float>& decoded)
{
    double signal = 0, noise = 0;
    for (size_t i = 0; i < reference.size(); ++i) {
        signal += static_cast<double>(reference[i]) * reference[i];
        noise += static_cast<double>(reference[i] - decoded[i]) * (reference[i] - decoded[i]);
    }
    return 10.0 * std::log10(signal / std::max(noise, 1e-9));
}

// Decodes a whole pass from its start, in the stored units.
std::vector<float> DecodeAll(const audio::MusicPass& pass, size_t from = 0)
{
    audio::MusicPassReader reader;
    reader.Start(&pass, from);
    std::vector<float> out((pass.ReadyFrames() - from) * 2, 0.0f);
    reader.MixInto(out.data(), static_cast<int>(pass.ReadyFrames() - from), 1.0f, 1.0f);
    return out;
}

struct CodecCase {
    double hertz;
    double amplitude;
    double minSnrDb;
};

// Music-like tones at loud and quiet levels keep their detail; a full-scale square wave (the
// worst case for the step adaptation) is coarse but never wraps round the 16-bit range.
TEST(ImaAdpcm, TonesSurviveTheCodingAtEveryLevel)
{
    for (const CodecCase& c :
         {CodecCase{220, 8000, 30}, CodecCase{1000, 300, 25}, CodecCase{5000, 16000, 18}, CodecCase{50, 32000, 10}}) {
        audio::AdpcmStereoEncoder encoder;
        audio::AdpcmBlock block;
        std::array<audio::AdpcmChannelState, 2> state{};
        std::vector<float> reference, decoded;
        for (int i = 0; i < audio::kAdpcmBlockFrames; ++i) {
            const double phase = 2 * M_PI * c.hertz * i / kMixRate;
            const auto left = static_cast<int16_t>(std::lround(c.amplitude * std::sin(phase)));
            const auto right = static_cast<int16_t>(c.hertz == 50 ? (std::sin(phase) >= 0 ? 32767 : -32768) : -left);
            encoder.Encode(block, i, left, right);
            if (i == 0) state = block.start;
            decoded.push_back(audio::AdpcmDecodeSample(state[0], block.codes[i] & 0x0F));
            decoded.push_back(audio::AdpcmDecodeSample(state[1], block.codes[i] >> 4));
            reference.push_back(left);
            reference.push_back(right);
        }
        // The first few milliseconds are the coder's step finding the level.
        const size_t settled = 2 * 256;
        EXPECT_GE(
            SignalToNoiseDb({reference.begin() + settled, reference.end()}, {decoded.begin() + settled, decoded.end()}),
            c.minSnrDb)
            << c.hertz << " Hz at " << c.amplitude;
    }
}

class MusicPassRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings = audio::NewMusicSynthSettings();
        synth = new_fluid_synth(settings);
        ASSERT_NE(fluid_synth_sfload(synth, SoundFont().c_str(), 1), FLUID_FAILED);
    }
    void TearDown() override
    {
        delete_fluid_synth(synth);
        delete_fluid_settings(settings);
    }
    // The piece as FluidSynth's player plays it in real time on a synthesizer of its own (the
    // player's timing follows the synthesizer's running sample count), in the pass's units.
    std::vector<float> RenderLive(const Bytes& midi, size_t frames)
    {
        fluid_synth_t* liveSynth = new_fluid_synth(settings);
        EXPECT_NE(fluid_synth_sfload(liveSynth, SoundFont().c_str(), 1), FLUID_FAILED);
        fluid_player_t* player = new_fluid_player(liveSynth);
        fluid_player_add_mem(player, midi.data(), midi.size());
        fluid_player_play(player);
        std::vector<float> out(frames * 2);
        for (size_t done = 0; done < frames; done += audio::kMixChunkFrames) {
            const int chunk = static_cast<int>(std::min<size_t>(audio::kMixChunkFrames, frames - done));
            fluid_synth_write_float(liveSynth, chunk, out.data() + 2 * done, 0, 2, out.data() + 2 * done, 1, 2);
        }
        for (float& value : out) value *= audio::kPassScale;
        fluid_player_stop(player);
        delete_fluid_player(player);
        delete_fluid_synth(liveSynth);
        return out;
    }
    static std::string SoundFont()
    {
        for (const std::string& path : MDAudioFactory::DefaultSoundFonts())
            if (fluid_is_soundfont(path.c_str())) return path;
        return {};
    }
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    std::atomic<bool> cancel{false};
};

// The pass ends where the piece does (its last track's end), keeps the release after it, and
// sounds as the real-time synthesizer does, within the coding's small noise.
TEST_F(MusicPassRender, APassIsThePieceAsTheSynthesizerPlaysIt)
{
    const Bytes midi = MakeMidi(300, 1000);
    const std::vector<float> live = RenderLive(midi, kMixRate * 3);
    audio::MusicPass pass;
    pass.Render(synth, midi, cancel);
    ASSERT_TRUE(pass.Complete());
    EXPECT_NEAR(static_cast<double>(pass.PieceFrames()), kMixRate * 1.0, 256);
    EXPECT_GT(pass.ReadyFrames(), pass.PieceFrames());

    const std::vector<float> decoded = DecodeAll(pass);
    EXPECT_GE(SignalToNoiseDb({live.begin(), live.begin() + static_cast<long>(decoded.size())}, decoded), 30.0);
}

// Reading may begin anywhere and gives exactly what reading from the start gives there.
TEST_F(MusicPassRender, ReadingFromAnyFrameMatchesReadingFromTheStart)
{
    audio::MusicPass pass;
    pass.Render(synth, MakeMidi(300, 600), cancel);
    const std::vector<float> whole = DecodeAll(pass);
    for (size_t from : {size_t{1}, size_t{2047}, size_t{2048}, size_t{10000}, pass.ReadyFrames() - 1}) {
        const std::vector<float> part = DecodeAll(pass, from);
        ASSERT_EQ(part.size(), whole.size() - 2 * from);
        EXPECT_TRUE(std::equal(part.begin(), part.end(), whole.begin() + static_cast<long>(2 * from))) << from;
    }
}

// A read with a changing gain (a fade) is the samples times the gain stepping linearly frame by
// frame, across blocks and from within one.
TEST_F(MusicPassRender, AFadedReadIsTheSamplesTimesTheRamp)
{
    audio::MusicPass pass;
    pass.Render(synth, MakeMidi(300, 600), cancel);
    const std::vector<float> whole = DecodeAll(pass);
    constexpr size_t kFrom = 1000;
    constexpr int kFrames = 5000;
    audio::MusicPassReader reader;
    reader.Start(&pass, kFrom);
    std::vector<float> faded(2 * kFrames, 0.0f);
    reader.MixInto(faded.data(), kFrames, 1.0f, 0.25f);
    const float step = (0.25f - 1.0f) / kFrames;
    float gain = 1.0f;
    for (size_t i = 0; i < kFrames; ++i, gain += step) {
        ASSERT_EQ(faded[2 * i], whole[2 * (kFrom + i)] * gain) << i;
        ASSERT_EQ(faded[2 * i + 1], whole[2 * (kFrom + i) + 1] * gain) << i;
    }
    EXPECT_EQ(reader.Frame(), kFrom + kFrames);
}

// Playback starts at once and follows the renderer: read while it renders, the pass comes out
// the same as read after it has finished.
TEST_F(MusicPassRender, AReaderFollowsTheRenderer)
{
    audio::MusicPass pass;
    audio::MusicPassReader reader;
    reader.Start(&pass, 0);
    std::thread renderer([&] { pass.Render(synth, MakeMidi(300, 2000), cancel); });
    std::vector<float> followed;
    std::array<float, audio::kMixChunkFrames * 2> chunk{};
    while (reader.Active()) {
        chunk.fill(0.0f);
        const size_t before = reader.Frame();
        reader.MixInto(chunk.data(), audio::kMixChunkFrames, 1.0f, 1.0f);
        followed.insert(followed.end(), chunk.begin(),
                        chunk.begin() + static_cast<long>(2 * (reader.Frame() - before)));
        if (reader.Frame() == before) std::this_thread::yield();
    }
    renderer.join();
    EXPECT_EQ(followed, DecodeAll(pass));
}

TEST_F(MusicPassRender, ACancelledRenderEndsAtOnceAndCompletes)
{
    cancel = true;
    audio::MusicPass pass;
    pass.Render(synth, MakeMidi(300, 1000), cancel);
    EXPECT_TRUE(pass.Complete());
    EXPECT_EQ(pass.ReadyFrames(), 0u);
    EXPECT_EQ(pass.PieceFrames(), 0u);
}

// Half a minute of music costs under a megabyte and a half: a quarter of its 16-bit PCM.
TEST_F(MusicPassRender, APassTakesAQuarterOfItsPcm)
{
    audio::MusicPass pass;
    pass.Render(synth, MakeMidi(1000, 30000), cancel);
    const size_t pcmBytes = pass.ReadyFrames() * 2 * sizeof(int16_t);
    EXPECT_LT(pass.MemoryBytes(), pcmBytes * 3 / 10);
}

}  // namespace
}  // namespace pw::test
