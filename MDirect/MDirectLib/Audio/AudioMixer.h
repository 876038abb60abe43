// Our software mixer: effect voices sharing converted PCM plus streaming sources (the music
// synthesizer), summed, passed through a peak limiter and converted to signed 16-bit stereo.
// The audio device pulls from it on its own thread; without a device, callers render into
// memory themselves.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "MDirect/MDirectLib/Audio/AudioLimits.h"
#include "MDirect/MDirectLib/Audio/MixLimiter.h"

namespace pw::audio {

// Converted effect samples: interleaved stereo frames at kMixRate.
using MixPcm = std::vector<int16_t>;

// The playback state of one effect buffer. Duplicates are separate voices over the same
// samples, so each has its own position, gain and playing flag.
class MixerVoice {
public:
    explicit MixerVoice(std::shared_ptr<const MixPcm> samples);
    const std::shared_ptr<const MixPcm>& Samples() const { return m_samples; }
    size_t FrameCount() const { return m_samples ? m_samples->size() / kMixChannels : 0; }

private:
    friend class AudioMixer;
    std::shared_ptr<const MixPcm> m_samples;
    size_t m_frame = 0;
    bool m_playing = false;
    float m_gain = 1.0f;
};

// Something that adds its own sound to the mix (the music synthesizer). MixInto runs with the
// mixer's lock held and adds frames * kMixChannels values in 16-bit sample units. Sounding,
// asked under the same lock, says whether MixInto would add or advance anything: a source that
// is not sounding is left alone, so a silent mix costs next to nothing.
class MixerSource {
public:
    virtual ~MixerSource() = default;
    virtual void MixInto(float* stereo, int frames) = 0;
    virtual bool Sounding() const = 0;
};

class AudioMixer {
public:
    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Voices and sources take part in the mix from Attach until Detach; the caller owns them
    // and must detach them before destroying them.
    void Attach(MixerVoice* voice);
    void Detach(MixerVoice* voice);
    void AttachSource(MixerSource* source);
    void DetachSource(MixerSource* source);

    // Starts the voice from its current position (the start, after it ended or was stopped);
    // a voice already playing carries on.
    void Play(MixerVoice* voice);
    // Stops the voice and rewinds it.
    void Stop(MixerVoice* voice);
    bool IsPlaying(const MixerVoice* voice) const;
    void SetGain(MixerVoice* voice, float gain);
    float GetGain(const MixerVoice* voice) const;

    // Mixes the next frames into out (interleaved stereo) and advances every voice and source.
    // While no voice plays and no source sounds, the output is zeros and nothing is touched.
    void Render(int16_t* out, int frames);
    // Muted, the output is silence while every voice and source plays on unheard, so that
    // unmuting finds them where they would have been.
    void SetMuted(bool muted);
    bool IsMuted() const;

    // Serialises a source's own state changes with the mixing thread.
    std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(m_mutex); }

private:
    void RenderChunk(int16_t* out, int frames);
    static void MixVoice(MixerVoice& voice, float* accumulator, int frames);

    mutable std::mutex m_mutex;
    std::vector<MixerVoice*> m_voices;
    std::vector<MixerSource*> m_sources;
    std::array<float, static_cast<size_t>(kMixChunkFrames) * kMixChannels> m_accumulator{};
    MixLimiter m_limiter;
    bool m_muted = false;
};

}  // namespace pw::audio
