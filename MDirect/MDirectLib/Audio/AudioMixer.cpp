// Our software mixer: effect voices sharing converted PCM plus streaming sources, summed,
// limited and converted to signed 16-bit stereo.
#include "MDirect/MDirectLib/Audio/AudioMixer.h"

#include <algorithm>
#include <cstdint>

namespace pw::audio {

namespace {

// Voices and sources are few (the cached effects and their duplicates, one synthesizer);
// reserving keeps the common case free of reallocation.
constexpr size_t kExpectedVoices = 64;

// Each value clamped before rounding, so the conversion never overflows (the limiter already
// keeps values below full scale; this is the guarantee), and rounded half away from zero without
// a library call. Written so the compiler converts several values at a time: it does so when the
// clamp reads the array itself, not a copy.
void SaturateInto(const float* from, int16_t* to, size_t count)
{
    constexpr float kLow = INT16_MIN;
    constexpr float kHigh = INT16_MAX;
    for (size_t i = 0; i < count; ++i) {
        const float value = std::clamp(from[i], kLow, kHigh);
        to[i] = static_cast<int16_t>(value + (value >= 0.0f ? 0.5f : -0.5f));
    }
}

}  // namespace

MixerVoice::MixerVoice(std::shared_ptr<const MixPcm> samples) : m_samples(std::move(samples)) {}

AudioMixer::AudioMixer()
{
    m_voices.reserve(kExpectedVoices);
    m_sources.reserve(2);
}

void AudioMixer::Attach(MixerVoice* voice)
{
    if (!voice) return;
    std::lock_guard lock(m_mutex);
    if (std::find(m_voices.begin(), m_voices.end(), voice) == m_voices.end()) m_voices.push_back(voice);
}

void AudioMixer::Detach(MixerVoice* voice)
{
    std::lock_guard lock(m_mutex);
    std::erase(m_voices, voice);
}

void AudioMixer::AttachSource(MixerSource* source)
{
    if (!source) return;
    std::lock_guard lock(m_mutex);
    if (std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end()) m_sources.push_back(source);
}

void AudioMixer::DetachSource(MixerSource* source)
{
    std::lock_guard lock(m_mutex);
    std::erase(m_sources, source);
}

void AudioMixer::Play(MixerVoice* voice)
{
    if (!voice) return;
    std::lock_guard lock(m_mutex);
    if (voice->FrameCount() == 0) return;
    voice->m_playing = true;
}

void AudioMixer::Stop(MixerVoice* voice)
{
    if (!voice) return;
    std::lock_guard lock(m_mutex);
    voice->m_playing = false;
    voice->m_frame = 0;
}

bool AudioMixer::IsPlaying(const MixerVoice* voice) const
{
    if (!voice) return false;
    std::lock_guard lock(m_mutex);
    return voice->m_playing;
}

void AudioMixer::SetGain(MixerVoice* voice, float gain)
{
    if (!voice) return;
    std::lock_guard lock(m_mutex);
    voice->m_gain = gain;
}

float AudioMixer::GetGain(const MixerVoice* voice) const
{
    if (!voice) return 0.0f;
    std::lock_guard lock(m_mutex);
    return voice->m_gain;
}

void AudioMixer::Render(int16_t* out, int frames)
{
    if (!out || frames <= 0) return;
    std::lock_guard lock(m_mutex);
    while (frames > 0) {
        const int chunk = std::min(frames, kMixChunkFrames);
        RenderChunk(out, chunk);
        out += static_cast<size_t>(chunk) * kMixChannels;
        frames -= chunk;
    }
}

void AudioMixer::SetMuted(bool muted)
{
    std::lock_guard lock(m_mutex);
    m_muted = muted;
}

bool AudioMixer::IsMuted() const
{
    std::lock_guard lock(m_mutex);
    return m_muted;
}

void AudioMixer::RenderChunk(int16_t* out, int frames)
{
    const size_t values = static_cast<size_t>(frames) * kMixChannels;
    // The accumulator is cleared only once something is to be added to it.
    bool sounding = false;
    const auto begin = [&] {
        if (!sounding) std::fill_n(m_accumulator.begin(), values, 0.0f);
        sounding = true;
    };
    for (MixerVoice* voice : m_voices) {
        if (!voice->m_playing) continue;
        begin();
        MixVoice(*voice, m_accumulator.data(), frames);
    }
    for (MixerSource* source : m_sources) {
        if (!source->Sounding()) continue;
        begin();
        source->MixInto(m_accumulator.data(), frames);
    }
    // Silence through a limiter at unity gain stays silence and leaves the limiter as it was;
    // a limiter still recovering from an overload recovers over the silence as it would.
    if (m_muted || (!sounding && m_limiter.Gain() == 1.0f)) {
        std::fill_n(out, values, int16_t{0});
        return;
    }
    begin();
    m_limiter.Process(m_accumulator.data(), frames);
    SaturateInto(m_accumulator.data(), out, values);
}

void AudioMixer::MixVoice(MixerVoice& voice, float* accumulator, int frames)
{
    const MixPcm& samples = *voice.m_samples;
    const size_t total = voice.FrameCount();
    const size_t count = std::min<size_t>(static_cast<size_t>(frames), total - voice.m_frame);
    const int16_t* from = samples.data() + voice.m_frame * kMixChannels;
    // A silenced voice still advances, so it ends when it would have ended audibly.
    if (voice.m_gain != 0.0f) {
        for (size_t i = 0; i < count * kMixChannels; ++i) accumulator[i] += from[i] * voice.m_gain;
    }
    voice.m_frame += count;
    if (voice.m_frame >= total) {
        voice.m_playing = false;
        voice.m_frame = 0;
    }
}

}  // namespace pw::audio
