// The music back-end: FluidSynth plays Standard MIDI Files from memory through a General MIDI
// soundfont and renders into the effects back-end's mixer.
#include <fluidsynth.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "MDevice/MDeviceLib/Core/Log.h"
#include "MDirect/MDirectLib/Audio/private/AudioBackends.h"
#include "MDirect/MDirectLib/Audio/AudioMixer.h"
#include "MDirect/MDirectLib/Audio/MDMusic.h"
#include "MDirect/MDirectLib/Audio/MDSound.h"
#include "MDirect/MDirectLib/Audio/private/MidiFileCheck.h"
#include "MDirect/MDirectLib/Audio/private/VolumeMapping.h"

namespace pw::audio {

namespace {

// The synthesizer's float output runs over -1..1; the mix works in 16-bit sample units.
constexpr float kSynthToSampleUnits = 32767.0f;
// The synthesizer's own master gain. FluidSynth's default of 0.2 leaves a General MIDI piece
// some 15 dB under the game's effects; at 0.8 the music at its default volume sits about 3 dB
// under them, heard beneath the effects without being lost.
constexpr double kSynthGain = 0.8;
// Volume 60 is unity gain until SetVolume says otherwise.
constexpr int kInitialMusicVolume = 60;

class SynthSegment : public MDMusicSegment {
public:
    SynthSegment(const uint8_t* data, size_t size) : m_bytes(data, data + size) {}
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// The synthesizer's diagnostics go to the debug channel rather than straight to stderr.
void ForwardSynthLog(int /*level*/, const char* message, void* /*data*/)
{
    pw::DebugOutput((std::string("FluidSynth: ") + (message ? message : "") + "\n").c_str());
}

void RouteSynthLogs()
{
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, &ForwardSynthLog, nullptr);
}

class SynthMusic : public MDMusic, private MixerSource {
public:
    explicit SynthMusic(std::vector<std::string> soundFonts)
        : m_soundFonts(std::move(soundFonts)), m_gain(CentibelsToGain(MusicCentibels(kInitialMusicVolume)))
    {
    }
    ~SynthMusic() override { Release(); }

    int Init(void* /*window*/, MDSound* sound) override
    {
        Release();
        if (!sound || !sound->GetMixer()) return 0;
        RouteSynthLogs();
        if (const char* reason = StartSynth()) {
            // Without this line a player (or a packager who left out the soundfont) has no way
            // to learn why the game has no music. Init runs once per start, so this is logged once.
            LogError("music is off: %s", reason);
            Release();
            return 0;
        }
        m_mixer = sound->GetMixer();
        m_mixer->AttachSource(this);
        return 1;
    }

    void Release() override
    {
        // Once detached the mixing thread no longer touches the synthesizer.
        if (m_mixer) m_mixer->DetachSource(this);
        m_mixer = nullptr;
        DeletePlayer();
        if (m_synth) delete_fluid_synth(m_synth);
        if (m_settings) delete_fluid_settings(m_settings);
        m_synth = nullptr;
        m_settings = nullptr;
    }

    void Play(MDMusicSegment* segment) override
    {
        if (!segment || !m_mixer) return;
        auto lock = m_mixer->Lock();
        DeletePlayer();
        const auto& bytes = static_cast<SynthSegment*>(segment)->Bytes();
        m_player = new_fluid_player(m_synth);
        if (!m_player) return;
        if (fluid_player_add_mem(m_player, bytes.data(), bytes.size()) != FLUID_OK ||
            fluid_player_play(m_player) != FLUID_OK) {
            DeletePlayer();
            return;
        }
        m_current = segment;
    }

    void Stop(MDMusicSegment* segment) override
    {
        if (!segment || !m_mixer) return;
        auto lock = m_mixer->Lock();
        if (segment != m_current) return;
        // A piece stopped while playing falls silent at once; one that already reached its
        // end keeps its last notes' natural release.
        const bool cutShort = SegmentRunning();
        DeletePlayer();
        if (cutShort) fluid_synth_all_sounds_off(m_synth, -1);
    }

    int IsPlaying(MDMusicSegment* segment) override
    {
        if (!segment || !m_mixer) return 0;
        auto lock = m_mixer->Lock();
        return segment == m_current && SegmentRunning() ? 1 : 0;
    }

    MDMusicSegment* CreateSegment(const void* data, int size) override
    {
        if (!m_synth || !data || size <= 0) return nullptr;
        const auto* bytes = static_cast<const uint8_t*>(data);
        if (!IsPlayableMidiFile(bytes, static_cast<size_t>(size))) return nullptr;
        return new SynthSegment(bytes, static_cast<size_t>(size));
    }

    void DestroySegment(MDMusicSegment* segment) override
    {
        if (!segment) return;
        Stop(segment);
        delete segment;
    }

    void SetVolume(int volume) override
    {
        const float gain = CentibelsToGain(MusicCentibels(volume));
        if (!m_mixer) {
            m_gain = gain;
            return;
        }
        auto lock = m_mixer->Lock();
        m_gain = gain;
    }

private:
    // Null when the synthesizer runs with a soundfont loaded, otherwise why it does not.
    const char* StartSynth()
    {
        m_settings = new_fluid_settings();
        if (!m_settings) return "FluidSynth settings could not be created";
        fluid_settings_setnum(m_settings, "synth.sample-rate", kMixRate);
        fluid_settings_setint(m_settings, "synth.lock-memory", 0);
        fluid_settings_setnum(m_settings, "synth.gain", kSynthGain);
        // The player advances with the rendered samples, so an offline mix plays the same
        // music as a device would.
        fluid_settings_setstr(m_settings, "player.timing-source", "sample");
        fluid_settings_setint(m_settings, "player.reset-synth", 1);
        m_synth = new_fluid_synth(m_settings);
        if (!m_synth) return "the FluidSynth synthesizer could not be created";
        for (const std::string& path : m_soundFonts)
            if (fluid_is_soundfont(path.c_str()) && fluid_synth_sfload(m_synth, path.c_str(), 1) != FLUID_FAILED)
                return nullptr;
        m_strFailure = "no General MIDI soundfont could be loaded (tried:";
        for (const std::string& path : m_soundFonts) m_strFailure += " " + path;
        m_strFailure += ")";
        return m_strFailure.c_str();
    }

    bool PlayerRunning() const
    {
        return m_player && fluid_player_get_status(m_player) == FLUID_PLAYER_PLAYING;
    }

    // The piece ends at its last track's end, as a segment does. The player itself reports
    // the end only after a grace period of a few seconds for release tails, which would leave
    // a long silence between the passes of repeating music.
    bool SegmentRunning() const
    {
        if (!PlayerRunning()) return false;
        // Zero until the player has read the file on its first rendered block.
        const int total = fluid_player_get_total_ticks(m_player);
        return total <= 0 || fluid_player_get_current_tick(m_player) < total;
    }

    // Callers hold the mixer lock (or have left the mix).
    void DeletePlayer()
    {
        if (m_player) {
            fluid_player_stop(m_player);
            delete_fluid_player(m_player);
        }
        m_player = nullptr;
        m_current = nullptr;
    }

    void MixInto(float* stereo, int frames) override
    {
        // An idle synthesizer would only render silence (and its reverb's idle work).
        if (!PlayerRunning() && fluid_synth_get_active_voice_count(m_synth) == 0) return;
        fluid_synth_write_float(m_synth, frames, m_scratch.data(), 0, kMixChannels, m_scratch.data(), 1,
                                kMixChannels);
        const float scale = m_gain * kSynthToSampleUnits;
        const int values = frames * kMixChannels;
        for (int i = 0; i < values; ++i) stereo[i] += m_scratch[i] * scale;
    }

    std::vector<std::string> m_soundFonts;
    std::string m_strFailure;
    fluid_settings_t* m_settings = nullptr;
    fluid_synth_t* m_synth = nullptr;
    fluid_player_t* m_player = nullptr;
    MDMusicSegment* m_current = nullptr;
    AudioMixer* m_mixer = nullptr;
    float m_gain;
    std::array<float, static_cast<size_t>(kMixChunkFrames) * kMixChannels> m_scratch{};
};

}  // namespace

MDMusic* NewSynthMusic(std::vector<std::string> soundFonts) { return new SynthMusic(std::move(soundFonts)); }

}  // namespace pw::audio
