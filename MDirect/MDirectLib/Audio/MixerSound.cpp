// The effects back-end over our mixer, with an optional SDL audio device pulling the mix.
#include <SDL.h>

#include <memory>

#include "MDirect/MDirectLib/Audio/private/AudioBackends.h"
#include "MDirect/MDirectLib/Audio/AudioMixer.h"
#include "MDirect/MDirectLib/Audio/MDSound.h"
#include "MDirect/MDirectLib/Audio/private/VolumeMapping.h"
#include "MDirect/MDirectLib/Audio/private/WaveFormat.h"

namespace pw::audio {

namespace {

// Owns one mixer voice over the buffer's lifetime; the mixer keeps the voice's address from Attach
// to Detach, so a buffer is to be deleted while the mixer it was made with still exists.
class MixerSoundBuffer : public MDSoundBuffer {
public:
    MixerSoundBuffer(AudioMixer& mixer, std::shared_ptr<const MixPcm> samples)
        : m_mixer(mixer), m_voice(std::move(samples))
    {
        m_mixer.Attach(&m_voice);
    }
    ~MixerSoundBuffer() override { m_mixer.Detach(&m_voice); }

    // The volume passes through EffectCentibels and then CentibelsToGain, and the result is stored
    // in the mixer rather than here, which is why DuplicateBuffer reads it back through GetGain.
    void SetVolume(int volume) override { m_mixer.SetGain(&m_voice, CentibelsToGain(EffectCentibels(volume))); }
    MixerVoice& Voice() { return m_voice; }

private:
    AudioMixer& m_mixer;
    MixerVoice m_voice;
};

// The SDL audio device: signed 16-bit stereo at kMixRate, fed from the mixer by SDL's thread.
class SdlAudioDevice {
public:
    explicit SdlAudioDevice(AudioMixer& mixer) : m_mixer(mixer) {}
    ~SdlAudioDevice() { Close(); }

    // On every failure the audio subsystem is quit again, so a false return leaves SDL's audio as
    // it was before the call.
    bool Open()
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        SDL_AudioSpec wanted{};
        wanted.freq = kMixRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = kMixChannels;
        // SDL counts this in sample frames, so it sets how many frames each callback asks for.
        wanted.samples = kDeviceBufferFrames;
        wanted.callback = &SdlAudioDevice::Callback;
        wanted.userdata = this;
        // No allowed changes: SDL converts to whatever the hardware wants.
        m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (m_device == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        // The device opens paused; unpausing starts the callbacks, and from then on SDL's thread
        // calls Render alongside the game's thread.
        SDL_PauseAudioDevice(m_device, 0);
        return true;
    }

    void Close()
    {
        // With no device open nothing is done, so Close after an earlier Close, or from the
        // destructor, does not quit the subsystem a second time.
        if (m_device == 0) return;
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

private:
    // The byte count becomes frames: for 16-bit stereo, 4096 bytes are 4096 / (2 * 2) = 1024
    // frames.
    static void SDLCALL Callback(void* userdata, Uint8* stream, int bytes)
    {
        auto* self = static_cast<SdlAudioDevice*>(userdata);
        self->m_mixer.Render(reinterpret_cast<int16_t*>(stream),
                             bytes / static_cast<int>(sizeof(int16_t) * kMixChannels));
    }

    AudioMixer& m_mixer;
    SDL_AudioDeviceID m_device = 0;
};

class MixerSound : public MDSound {
public:
    explicit MixerSound(AudioOutput output) : m_output(output) {}
    ~MixerSound() override { Release(); }

    // With Memory output no device is opened and Init succeeds at once; m_started is what lets
    // CreateBuffer and DuplicateBuffer make buffers.
    int Init(void* /*window*/) override
    {
        Release();
        if (m_output == AudioOutput::Memory) {
            m_started = true;
            return 1;
        }
        auto device = std::make_unique<SdlAudioDevice>(m_mixer);
        // Release has already cleared m_started, so after a failed open the back-end makes no
        // buffers.
        if (!device->Open()) return 0;
        m_device = std::move(device);
        m_started = true;
        return 1;
    }

    void Release() override
    {
        // Closing the device first stops SDL's callbacks before anything else changes.
        m_device.reset();
        m_started = false;
    }

    void Play(MDSoundBuffer* buffer) override
    {
        if (buffer) m_mixer.Play(&Voice(buffer));
    }
    void Stop(MDSoundBuffer* buffer) override
    {
        if (buffer) m_mixer.Stop(&Voice(buffer));
    }
    // A null buffer counts as not playing.
    int IsPlaying(MDSoundBuffer* buffer) override { return buffer && m_mixer.IsPlaying(&Voice(buffer)) ? 1 : 0; }

    MDSoundBuffer* CreateBuffer(const void* data, int size) override
    {
        if (!m_started || !data || size <= 0) return nullptr;
        const auto wavm = ParseWavm(static_cast<const uint8_t*>(data), static_cast<size_t>(size));
        if (!wavm) return nullptr;
        // The samples are held by a shared pointer so that DuplicateBuffer's copies can share them
        // with the original.
        auto samples = std::make_shared<MixPcm>(ConvertToMixPcm(*wavm));
        // A wave that converts to no samples gives no buffer.
        if (samples->empty()) return nullptr;
        return new MixerSoundBuffer(m_mixer, std::move(samples));
    }

    // Buffers come from new in CreateBuffer and DuplicateBuffer; deleting a null pointer does
    // nothing.
    void DestroyBuffer(MDSoundBuffer* buffer) override { delete buffer; }

    int DuplicateBuffer(MDSoundBuffer* source, MDSoundBuffer** duplicate) override
    {
        // The out-pointer is cleared before the other checks, so every failure leaves it null.
        if (!duplicate) return 0;
        *duplicate = nullptr;
        if (!m_started || !source) return 0;
        // Like the platform's duplicates, the copy starts with the original's volume.
        auto* copy = new MixerSoundBuffer(m_mixer, Voice(source).Samples());
        m_mixer.SetGain(&copy->Voice(), m_mixer.GetGain(&Voice(source)));
        *duplicate = copy;
        return 1;
    }

    AudioMixer* GetMixer() override { return &m_mixer; }

private:
    // Every buffer handed out by this back-end is a MixerSoundBuffer.
    static MixerVoice& Voice(MDSoundBuffer* buffer) { return static_cast<MixerSoundBuffer*>(buffer)->Voice(); }

    // m_device is declared after m_mixer and so is destroyed first: the device closes before the
    // mixer it renders from goes away.
    AudioOutput m_output;
    AudioMixer m_mixer;
    std::unique_ptr<SdlAudioDevice> m_device;
    bool m_started = false;
};

}  // namespace

// The caller owns the returned back-end.
MDSound* NewMixerSound(AudioOutput output) { return new MixerSound(output); }

}  // namespace pw::audio
