// The sound system's settings: where the two volumes live in the settings file and their
// defaults.
#pragma once

namespace pw::sound {

inline constexpr const char* kSettingsSection = "Sound";
inline constexpr const char* kSoundVolumeKey = "SoundVolume";
inline constexpr const char* kMediaVolumeKey = "MediaVolume";
inline constexpr const char* kSettingsExtension = ".ini";
// A stored -1 (or no value at all) means "not set".
inline constexpr int kUnsetVolume = -1;
inline constexpr int kDefaultSoundVolume = 85;
inline constexpr int kDefaultMediaVolume = 60;
// The file extension of compressed effects; every other effect file is ".WAVM" data.
inline constexpr const char* kCompressedEffectExtension = ".OGGM";

}  // namespace pw::sound
