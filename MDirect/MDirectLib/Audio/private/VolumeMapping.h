// The mappings from the player's 0-100 volumes to decibels and to linear gain factors.
#pragma once

namespace pw::audio {

// Effect attenuation in hundredths of a decibel: volume * 50 - 5000, and -10000 for volume 0.
// Out-of-range volumes are clamped to 0-100 first.
int EffectCentibels(int volume);
// Music master gain in hundredths of a decibel: volume * 50 - 3000 (clamped to 0-100 first).
int MusicCentibels(int volume);
// Linear amplitude factor of a level in hundredths of a decibel; the silence floor gives 0.
float CentibelsToGain(int centibels);

}  // namespace pw::audio
