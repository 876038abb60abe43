// The one factory of the audio back-ends.
#include "MDirect/MDirectLib/Audio/MDAudioFactory.h"

#include <iterator>

#include "MDirect/MDirectLib/Audio/private/AudioBackends.h"
#include "MDirect/MDirectLib/Audio/AudioLimits.h"

MDAudioFactory& MDAudioFactory::Instance()
{
    // A function-local static, built on first use; its settings apply to every back-end created
    // afterwards.
    static MDAudioFactory factory;
    return factory;
}

MDSound* MDAudioFactory::CreateMDSound() { return pw::audio::NewMixerSound(m_output); }

MDMusic* MDAudioFactory::CreateMDMusic()
{
    // The music back-end takes the current soundfont list and a flag telling it whether the mix
    // goes to a device.
    return pw::audio::NewSynthMusic(m_soundFonts, m_output == AudioOutput::Device);
}

std::vector<std::string> MDAudioFactory::DefaultSoundFonts()
{
    // The list is copied from kSoundFontPaths in order, so it can be changed without touching the
    // table.
    return std::vector<std::string>(std::begin(pw::audio::kSoundFontPaths), std::end(pw::audio::kSoundFontPaths));
}
