// The music back-end: FluidSynth plays Standard MIDI Files from memory through a General MIDI
// soundfont into the effects back-end's mixer. Each piece is rendered ahead, once, by a thread
// of its own at lowered priority, far faster than real time; playback reads that pass (from its
// first frames on, following the renderer), so a repeating theme costs the synthesizer's work
// only once and the mixing thread only decodes.
#include <fluidsynth.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "MDevice/MDeviceLib/Core/Log.h"
#include "MDirect/MDirectLib/Audio/private/AudioBackends.h"
#include "MDirect/MDirectLib/Audio/AudioMixer.h"
#include "MDirect/MDirectLib/Audio/MDMusic.h"
#include "MDirect/MDirectLib/Audio/MDSound.h"
#include "MDirect/MDirectLib/Audio/private/MidiFileCheck.h"
#include "MDirect/MDirectLib/Audio/private/MusicPass.h"
#include "MDirect/MDirectLib/Audio/private/VolumeMapping.h"

namespace pw::audio {

namespace {

// The synthesizer's float output runs over -1..1; the mix works in 16-bit sample units.
constexpr float kSynthToSampleUnits = 32767.0f;
// Volume 60 is unity gain until SetVolume says otherwise.
constexpr int kInitialMusicVolume = 60;
// A repeat or a stop that cuts a pass short fades it over one mixing chunk, about 12 ms: short
// enough to pass unheard, long enough that no step in the waveform clicks.
constexpr int kFadeFrames = kMixChunkFrames;
// Once it has a head start on playback, the renderer yields to the game's own threads (loading,
// drawing): a pass renders some fifty times faster than it plays, so even on a busy machine it
// stays ahead. The head start itself runs at normal priority, so music asked for at once is
// never held up.
constexpr int kRendererNiceness = 10;

class SynthSegment : public MDMusicSegment {
public:
    SynthSegment(const uint8_t* data, size_t size) : m_bytes(data, data + size) {}
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    MusicPass& Pass() { return m_pass; }

private:
    std::vector<uint8_t> m_bytes;
    MusicPass m_pass;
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
    SynthMusic(std::vector<std::string> soundFonts, bool renderInBackground)
        : m_soundFonts(std::move(soundFonts)),
          m_renderInBackground(renderInBackground),
          m_gain(CentibelsToGain(MusicCentibels(kInitialMusicVolume)))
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
        // Once detached the mixing thread no longer reads any pass; once the renderer has
        // stopped nothing uses the synthesizer.
        if (m_mixer) m_mixer->DetachSource(this);
        m_mixer = nullptr;
        m_current = nullptr;
        m_reader.Clear();
        m_fading.Clear();
        StopRenderer();
        {
            std::lock_guard lock(m_renderMutex);
            m_pending.clear();
        }
        if (m_synth) delete_fluid_synth(m_synth);
        if (m_settings) delete_fluid_settings(m_settings);
        m_synth = nullptr;
        m_settings = nullptr;
    }

    void Play(MDMusicSegment* segment) override
    {
        if (!segment || !m_mixer) return;
        auto lock = m_mixer->Lock();
        FadeOutPass();
        m_reader.Start(&static_cast<SynthSegment*>(segment)->Pass(), 0);
        m_current = segment;
    }

    void Stop(MDMusicSegment* segment) override
    {
        if (!segment || !m_mixer) return;
        auto lock = m_mixer->Lock();
        if (segment != m_current) return;
        // A piece stopped while playing falls silent at once; one that already reached its
        // end keeps its last notes' natural release.
        if (SegmentRunning()) FadeOutPass();
        m_current = nullptr;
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
        auto* segment = new SynthSegment(bytes, static_cast<size_t>(size));
        if (m_renderInBackground) {
            QueueRender(segment);
        } else {
            // The offline mix has no real time to keep up with: the pass is rendered at once.
            const std::atomic<bool> neverCancelled{false};
            segment->Pass().Render(m_synth, segment->Bytes(), neverCancelled);
        }
        return segment;
    }

    void DestroySegment(MDMusicSegment* segment) override
    {
        if (!segment) return;
        auto* synthSegment = static_cast<SynthSegment*>(segment);
        Stop(segment);
        ForgetRender(synthSegment);
        if (m_mixer) {
            // The mix may still be reading the pass (a release after the piece's end).
            auto lock = m_mixer->Lock();
            if (m_reader.Pass() == &synthSegment->Pass()) m_reader.Clear();
            if (m_fading.Pass() == &synthSegment->Pass()) m_fading.Clear();
        }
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
        m_settings = NewMusicSynthSettings();
        if (!m_settings) return "FluidSynth settings could not be created";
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

    // The piece ends at its last track's end, as a segment does (FluidSynth's player itself
    // reports the end only after a grace period of a few seconds for release tails, which
    // would leave a long silence between the passes of repeating music). Callers hold the
    // mixer lock.
    bool SegmentRunning() const
    {
        if (!m_current || !m_reader.Pass()) return false;
        return m_reader.Frame() < m_reader.Pass()->PieceFrames();
    }

    // The pass being played stops within one chunk instead of at once.
    void FadeOutPass()
    {
        if (m_reader.Active()) {
            m_fading = m_reader;
            m_fadeFrom = 1.0f;
        }
        m_reader.Clear();
    }

    void MixInto(float* stereo, int frames) override
    {
        const float gain = m_gain * kSynthToSampleUnits / kPassScale;
        if (m_fading.Active()) {
            const float to = std::max(0.0f, m_fadeFrom - static_cast<float>(frames) / kFadeFrames);
            m_fading.MixInto(stereo, frames, m_fadeFrom * gain, to * gain);
            m_fadeFrom = to;
            if (to <= 0.0f) m_fading.Clear();
        }
        m_reader.MixInto(stereo, frames, gain, gain);
    }

    bool Sounding() const override { return m_fading.Active() || m_reader.Active(); }

    // ---- The renderer: one thread at a time owns the synthesizer and renders the pending
    // segments' passes in turn.

    void QueueRender(SynthSegment* segment)
    {
        std::lock_guard lock(m_renderMutex);
        m_pending.push_back(segment);
        if (m_rendererRunning) return;
        // A renderer that ran out of work has returned or is about to.
        if (m_renderer.joinable()) m_renderer.join();
        m_rendererRunning = true;
        m_renderer = std::thread([this] { RenderPending(); });
    }

    void RenderPending()
    {
        // Named, so that what the music's rendering costs can be told apart from the game's
        // own threads (top -H, /proc/PID/task/*/comm).
        pthread_setname_np(pthread_self(), "PairwickMusic");
        const id_t thread = static_cast<id_t>(gettid());
        const int niceness = getpriority(PRIO_PROCESS, thread);
        const auto yieldToTheGame = [thread] { setpriority(PRIO_PROCESS, thread, kRendererNiceness); };
        for (;;) {
            SynthSegment* segment = nullptr;
            {
                std::lock_guard lock(m_renderMutex);
                if (m_pending.empty() || m_cancelRender.load(std::memory_order_relaxed)) {
                    m_rendererRunning = false;
                    m_rendering = nullptr;
                    return;
                }
                segment = m_pending.front();
                m_pending.erase(m_pending.begin());
                m_rendering = segment;
            }
            segment->Pass().Render(m_synth, segment->Bytes(), m_cancelRender, yieldToTheGame);
            // The next piece may be wanted at once; a thread may lower its own priority but
            // not raise it back, so that is tried and may fail.
            setpriority(PRIO_PROCESS, thread, niceness);
        }
    }

    // Stops the renderer (the pass it was rendering ends where it got to).
    void StopRenderer()
    {
        m_cancelRender.store(true, std::memory_order_relaxed);
        if (m_renderer.joinable()) m_renderer.join();
        m_cancelRender.store(false, std::memory_order_relaxed);
        m_rendererRunning = false;
        m_rendering = nullptr;
    }

    // The segment is going: it leaves the queue, and a renderer busy with it stops and goes
    // on with the others.
    void ForgetRender(SynthSegment* segment)
    {
        bool busyWithIt;
        {
            std::lock_guard lock(m_renderMutex);
            std::erase(m_pending, segment);
            busyWithIt = m_rendering == segment;
        }
        if (!busyWithIt) return;
        StopRenderer();
        std::vector<SynthSegment*> rest;
        {
            std::lock_guard lock(m_renderMutex);
            rest.swap(m_pending);
        }
        for (SynthSegment* other : rest) QueueRender(other);
    }

    std::vector<std::string> m_soundFonts;
    const bool m_renderInBackground;
    std::string m_strFailure;
    fluid_settings_t* m_settings = nullptr;
    fluid_synth_t* m_synth = nullptr;
    MDMusicSegment* m_current = nullptr;
    MusicPassReader m_reader;  // the piece playing, or the release after its end
    MusicPassReader m_fading;  // a pass cut short, fading out
    float m_fadeFrom = 0.0f;
    AudioMixer* m_mixer = nullptr;
    float m_gain;

    std::mutex m_renderMutex;  // guards the queue and which segment is being rendered
    std::vector<SynthSegment*> m_pending;
    SynthSegment* m_rendering = nullptr;
    bool m_rendererRunning = false;
    std::atomic<bool> m_cancelRender{false};
    std::thread m_renderer;
};

}  // namespace

MDMusic* NewSynthMusic(std::vector<std::string> soundFonts, bool renderInBackground)
{
    return new SynthMusic(std::move(soundFonts), renderInBackground);
}

}  // namespace pw::audio
