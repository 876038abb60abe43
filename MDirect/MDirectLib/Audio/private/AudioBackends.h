// The concrete audio back-ends, reached only through MDAudioFactory.
#pragma once

#include <string>
#include <vector>

#include "MDirect/MDirectLib/Audio/MDAudioFactory.h"

class MDSound;
class MDMusic;

namespace pw::audio {

// Effects over our mixer; with AudioOutput::Device, Init opens an SDL audio device.
MDSound* NewMixerSound(AudioOutput output);
// Music by FluidSynth with the first of the General MIDI soundfonts that loads, rendered into
// the sound back-end's mixer. Each piece is rendered ahead once: on a background thread while
// the real-time synthesizer plays it meanwhile (for a device), or as it is loaded (for the
// offline mix, which need not keep up with real time).
MDMusic* NewSynthMusic(std::vector<std::string> soundFonts, bool renderInBackground);

}  // namespace pw::audio
