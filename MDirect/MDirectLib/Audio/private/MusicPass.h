// A piece of music rendered ahead: one pass of it synthesised faster than real time into IMA
// ADPCM blocks, so that playing it (again and again, as the game's theme repeats) costs only
// decoding and mixing instead of running the synthesizer in real time.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fluidsynth.h>

#include "MDirect/MDirectLib/Audio/private/ImaAdpcm.h"

namespace pw::audio {

// The rendered samples hold the synthesizer's output at half of full scale, leaving 6 dB for
// pieces louder than the synthesizer's nominal range before anything would clip.
inline constexpr float kPassScale = 16384.0f;

// The synthesizer's settings, shared by the real-time synthesizer and the one that renders
// ahead so that both sound the same. Null when FluidSynth could not create them.
fluid_settings_t* NewMusicSynthSettings();

// One pass of a piece, rendered into blocks that become readable one by one while the rendering
// goes on: playback may start as soon as the first frames are there and follows the renderer.
// One thread renders; any number may read what has been published.
class MusicPass {
public:
    MusicPass();
    MusicPass(const MusicPass&) = delete;
    MusicPass& operator=(const MusicPass&) = delete;

    // Frames readable so far (all of them once Complete).
    size_t ReadyFrames() const { return m_readyFrames.load(std::memory_order_acquire); }
    bool Complete() const { return m_complete.load(std::memory_order_acquire); }
    // Frames from the start to the piece's end (its last track's end), where a pass ends and a
    // repeat begins; kUnknownEnd until the renderer has got there.
    size_t PieceFrames() const { return m_pieceFrames.load(std::memory_order_acquire); }
    static constexpr size_t kUnknownEnd = SIZE_MAX;
    // Only blocks holding ready frames may be asked for.
    const AdpcmBlock& Block(size_t index) const { return (*m_chunks[index / kChunkBlocks])[index % kChunkBlocks]; }
    size_t MemoryBytes() const;

    // Renders the piece from its beginning with the synthesizer (which this thread then has to
    // itself), as FluidSynth's player plays it after a start, then the release of its last notes.
    // Stops early when cancel is set (checked between blocks of the synthesizer). In every case
    // the pass ends Complete, holding what was rendered. headStartDone, when given, is called
    // once the first kHeadStartFrames are ready: playback that began with the rendering is then
    // at least that far behind it.
    void Render(fluid_synth_t* synth, const std::vector<uint8_t>& midi, const std::atomic<bool>& cancel,
                const std::function<void()>& headStartDone = {});
    static constexpr size_t kHeadStartFrames = 44100 * 5;

private:
    // Blocks live in chunks of fixed size whose slots are allocated up front, so a reader never
    // sees a container move while the renderer adds to it.
    static constexpr size_t kChunkBlocks = 64;
    using Chunk = std::array<AdpcmBlock, kChunkBlocks>;
    void Finish(size_t frames);

    std::unique_ptr<std::unique_ptr<Chunk>[]> m_chunks;
    size_t m_chunkCount = 0;  // renderer only
    std::atomic<size_t> m_readyFrames{0};
    std::atomic<size_t> m_pieceFrames{kUnknownEnd};
    std::atomic<bool> m_complete{false};
};

// A play position in a rendered pass, adding the decoded samples to the mix.
class MusicPassReader {
public:
    // frame must be ready.
    void Start(const MusicPass* pass, size_t frame);
    void Clear() { m_pass = nullptr; }
    // Reading, or waiting for the renderer to publish more.
    bool Active() const { return m_pass && (!m_pass->Complete() || m_frame < m_pass->ReadyFrames()); }
    const MusicPass* Pass() const { return m_pass; }
    size_t Frame() const { return m_frame; }
    // Adds up to frames frames (fewer at the pass's end, or where the renderer has not got to
    // yet) times a gain going linearly from gainFrom to gainTo, in 16-bit sample units; advances
    // by as many.
    void MixInto(float* stereo, int frames, float gainFrom, float gainTo);

private:
    // Frames decoded at a time into a buffer on the stack.
    static constexpr size_t kDecodeRunFrames = 256;
    const MusicPass* m_pass = nullptr;
    size_t m_frame = 0;
    std::array<AdpcmChannelState, 2> m_state{};
};

}  // namespace pw::audio
