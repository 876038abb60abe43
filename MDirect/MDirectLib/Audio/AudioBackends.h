// The concrete audio back-ends, reached only through MDAudioFactory.
#pragma once

#include "MDirect/MDirectLib/Audio/MDAudioFactory.h"

class MDSound;
class MDMusic;

namespace pw::audio {

// Effects over our mixer; with AudioOutput::Device, Init opens an SDL audio device.
MDSound* NewMixerSound(AudioOutput output);
// Music by FluidSynth with a General MIDI soundfont, rendered into the sound back-end's mixer.
MDMusic* NewSynthMusic();

}  // namespace pw::audio
