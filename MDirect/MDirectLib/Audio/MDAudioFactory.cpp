// The one factory of the audio back-ends.
#include "MDirect/MDirectLib/Audio/MDAudioFactory.h"

#include "MDirect/MDirectLib/Audio/AudioBackends.h"

MDAudioFactory& MDAudioFactory::Instance()
{
    static MDAudioFactory factory;
    return factory;
}

MDSound* MDAudioFactory::CreateMDSound() { return pw::audio::NewMixerSound(m_output); }

MDMusic* MDAudioFactory::CreateMDMusic() { return pw::audio::NewSynthMusic(); }
