// Rendering a piece ahead into ADPCM blocks and reading it back into the mix.
#include "MDirect/MDirectLib/Audio/private/MusicPass.h"

#include <algorithm>
#include <cmath>

#include "MDirect/MDirectLib/Audio/AudioLimits.h"

namespace pw::audio {

namespace {

// The synthesizer's own master gain. FluidSynth's default of 0.2 leaves a General MIDI piece
// some 15 dB under the game's effects; at 0.8 the music at its default volume sits about 3 dB
// under them, heard beneath the effects without being lost.
constexpr double kSynthGain = 0.8;

// FluidSynth renders in blocks of 64 frames; stepping by one block finds the piece's end to
// within a block, as precisely as the real-time synthesizer's position can be known.
constexpr int kRenderStepFrames = 64;
// After the last voice has ended the reverb still rings faintly; a quarter of a second of it
// is kept, so the release fades rather than stops.
constexpr size_t kReverbTailFrames = kMixRate / 4;
// A piece whose notes never end (a damaged or endlessly sustained file) is cut after this much
// release.
constexpr size_t kMaxReleaseFrames = static_cast<size_t>(kMixRate) * 10;

// A pass longer than half an hour is no piece of game music; the renderer stops there.
constexpr size_t kMaxPassFrames = static_cast<size_t>(kMixRate) * 60 * 30;

int16_t ToStored(float value)
{
    const float scaled = std::clamp(value * kPassScale, -32768.0f, 32767.0f);
    return static_cast<int16_t>(std::lround(scaled));
}

}  // namespace

fluid_settings_t* NewMusicSynthSettings()
{
    fluid_settings_t* settings = new_fluid_settings();
    if (!settings) return nullptr;
    fluid_settings_setnum(settings, "synth.sample-rate", kMixRate);
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    fluid_settings_setnum(settings, "synth.gain", kSynthGain);
    // The player advances with the rendered samples, so an offline mix plays the same music
    // as a device would, and a pass rendered ahead the same as one played in real time.
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_settings_setint(settings, "player.reset-synth", 1);
    return settings;
}

MusicPass::MusicPass()
    : m_chunks(std::make_unique<std::unique_ptr<Chunk>[]>(kMaxPassFrames / (kAdpcmBlockFrames * kChunkBlocks) + 1))
{
}

size_t MusicPass::MemoryBytes() const { return m_chunkCount * sizeof(Chunk); }

void MusicPass::Finish(size_t frames)
{
    size_t unknown = kUnknownEnd;
    m_pieceFrames.compare_exchange_strong(unknown, frames, std::memory_order_release);
    m_readyFrames.store(frames, std::memory_order_release);
    m_complete.store(true, std::memory_order_release);
}

void MusicPass::Render(fluid_synth_t* synth, const std::vector<uint8_t>& midi, const std::atomic<bool>& cancel,
                       const std::function<void()>& headStartDone)
{
    fluid_player_t* player = synth ? new_fluid_player(synth) : nullptr;
    if (!player || fluid_player_add_mem(player, midi.data(), midi.size()) != FLUID_OK ||
        fluid_player_play(player) != FLUID_OK) {
        if (player) delete_fluid_player(player);
        Finish(0);
        return;
    }
    AdpcmStereoEncoder encoder;
    std::array<float, static_cast<size_t>(kRenderStepFrames) * 2> samples{};
    size_t frames = 0;
    size_t pieceFrames = kUnknownEnd;
    size_t silentFrames = 0;  // rendered after the last voice ended
    int totalTicks = 0;
    while (!cancel.load(std::memory_order_relaxed) && frames + kRenderStepFrames <= kMaxPassFrames) {
        if (pieceFrames == kUnknownEnd) {
            const bool playing = fluid_player_get_status(player) == FLUID_PLAYER_PLAYING;
            // The length walks every track's events, so it is asked only until the player has
            // read the file (zero before its first block); it does not change afterwards.
            if (totalTicks <= 0) totalTicks = fluid_player_get_total_ticks(player);
            if (!playing || (totalTicks > 0 && fluid_player_get_current_tick(player) >= totalTicks)) {
                pieceFrames = frames;
                m_pieceFrames.store(frames, std::memory_order_release);
            }
        } else {
            if (fluid_synth_get_active_voice_count(synth) == 0) silentFrames += kRenderStepFrames;
            if (silentFrames >= kReverbTailFrames || frames - pieceFrames >= kMaxReleaseFrames) break;
        }
        fluid_synth_write_float(synth, kRenderStepFrames, samples.data(), 0, 2, samples.data(), 1, 2);
        for (int i = 0; i < kRenderStepFrames; ++i, ++frames) {
            const size_t block = frames / kAdpcmBlockFrames;
            const int inBlock = static_cast<int>(frames % kAdpcmBlockFrames);
            if (inBlock == 0 && block % kChunkBlocks == 0) {
                m_chunks[block / kChunkBlocks] = std::make_unique<Chunk>();
                ++m_chunkCount;
            }
            encoder.Encode((*m_chunks[block / kChunkBlocks])[block % kChunkBlocks], inBlock, ToStored(samples[2 * i]),
                           ToStored(samples[2 * i + 1]));
        }
        m_readyFrames.store(frames, std::memory_order_release);
        if (headStartDone && frames >= kHeadStartFrames && frames - kRenderStepFrames < kHeadStartFrames)
            headStartDone();
    }
    fluid_player_stop(player);
    delete_fluid_player(player);
    // What still sounds belongs to this pass only; the next piece starts from silence.
    fluid_synth_all_sounds_off(synth, -1);
    Finish(frames);
}

void MusicPassReader::Start(const MusicPass* pass, size_t frame)
{
    m_pass = pass;
    if (!pass) return;
    m_frame = std::min(frame, pass->ReadyFrames());
    // Decoding resumes from the state stored at the block's start up to the frame (at a
    // block's start, MixInto takes the state from the block, which may not be ready yet).
    if (m_frame % kAdpcmBlockFrames == 0) return;
    const AdpcmBlock& codes = pass->Block(m_frame / kAdpcmBlockFrames);
    m_state = codes.start;
    for (size_t i = 0; i < m_frame % kAdpcmBlockFrames; ++i) {
        AdpcmDecodeSample(m_state[0], codes.codes[i] & 0x0F);
        AdpcmDecodeSample(m_state[1], codes.codes[i] >> 4);
    }
}

void MusicPassReader::MixInto(float* stereo, int frames, float gainFrom, float gainTo)
{
    if (!m_pass || frames <= 0) return;
    const size_t count = std::min(static_cast<size_t>(frames), m_pass->ReadyFrames() - m_frame);
    const float step = (gainTo - gainFrom) / static_cast<float>(frames);
    float gain = gainFrom;
    // A run at a time within one block: the block is found once per run and the decoder's
    // state stays in registers; the samples and the gain's steps are those of frame by frame.
    std::array<int16_t, kDecodeRunFrames * 2> decoded;
    for (size_t done = 0; done < count;) {
        const size_t inBlock = m_frame % kAdpcmBlockFrames;
        const AdpcmBlock& block = m_pass->Block(m_frame / kAdpcmBlockFrames);
        if (inBlock == 0) m_state = block.start;
        const size_t run = std::min({count - done, static_cast<size_t>(kAdpcmBlockFrames) - inBlock, kDecodeRunFrames});
        AdpcmDecodeStereo(m_state, block.codes.data() + inBlock, run, decoded.data());
        if (step == 0.0f) {
            // A steady gain, as while a piece plays: a loop the compiler can vectorise.
            for (size_t i = 0; i < 2 * run; ++i) stereo[i] += decoded[i] * gain;
        } else {
            for (size_t i = 0; i < run; ++i) {
                stereo[2 * i] += decoded[2 * i] * gain;
                stereo[2 * i + 1] += decoded[2 * i + 1] * gain;
                gain += step;
            }
        }
        stereo += 2 * run;
        m_frame += run;
        done += run;
    }
}

}  // namespace pw::audio
