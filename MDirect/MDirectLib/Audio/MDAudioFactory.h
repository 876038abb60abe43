// The one factory of the audio back-ends: it decides whether the mix goes to an audio device
// or stays in memory for the caller to render.
#pragma once

#include <string>
#include <vector>

class MDSound;
class MDMusic;

// Where the effects back-end sends its mix.
enum class AudioOutput {
    Device,  // an SDL audio device pulls the mix on its own thread
    Memory,  // no device: the mix is rendered on demand through MDSound::GetMixer()
};

class MDAudioFactory {
public:
    static MDAudioFactory& Instance();
    virtual ~MDAudioFactory() = default;

    // Each returns a new back-end owned by the caller, or null.
    virtual MDSound* CreateMDSound();
    virtual MDMusic* CreateMDMusic();

    // Applies to back-ends created afterwards.
    void SetOutput(AudioOutput output) { m_output = output; }
    AudioOutput GetOutput() const { return m_output; }
    // The General MIDI soundfonts music back-ends created afterwards try, in order.
    void SetSoundFonts(std::vector<std::string> paths) { m_soundFonts = std::move(paths); }
    const std::vector<std::string>& GetSoundFonts() const { return m_soundFonts; }
    // The system's soundfonts (Debian's default-GM alternative first).
    static std::vector<std::string> DefaultSoundFonts();

private:
    AudioOutput m_output = AudioOutput::Device;
    std::vector<std::string> m_soundFonts = DefaultSoundFonts();
};
