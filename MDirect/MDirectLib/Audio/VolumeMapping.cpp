// The mappings from the player's 0-100 volumes to decibels and to linear gain factors.
#include "MDirect/MDirectLib/Audio/private/VolumeMapping.h"

#include <algorithm>
#include <cmath>

#include "MDirect/MDirectLib/Audio/AudioLimits.h"

namespace pw::audio {

namespace {
int ClampVolume(int volume) { return std::clamp(volume, kMinVolume, kMaxVolume); }
}  // namespace

int EffectCentibels(int volume)
{
    volume = ClampVolume(volume);
    if (volume == 0) return kSilenceCentibels;
    return volume * kEffectCentibelsPerStep + kEffectCentibelsOffset;
}

int MusicCentibels(int volume) { return ClampVolume(volume) * kMusicCentibelsPerStep + kMusicCentibelsOffset; }

float CentibelsToGain(int centibels)
{
    // The platform treats its floor as "off", not as a very quiet sound.
    if (centibels <= kSilenceCentibels) return 0.0f;
    return static_cast<float>(std::pow(10.0, centibels / 2000.0));
}

}  // namespace pw::audio
