// A sound system that records what the game asks of it, for tests of the sound events, the
// buttons and the game flow.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "MDevice/MDeviceLib/Sound/MSoundSys.h"

namespace pw::test {

class RecordingSoundSys : public MSoundSys {
public:
    std::vector<std::pair<std::string, int>> sounds;  // name and count of every effect played
    std::vector<std::pair<std::string, int>> media;
    std::vector<std::string> loadedMedia;  // every LoadMedia, by name
    int soundVolume = 85;
    int mediaVolume = 60;
    // Every value handed to the volume setters, in order.
    std::vector<int> soundVolumeSets;
    std::vector<int> mediaVolumeSets;

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& sound : sounds) names.push_back(sound.first);
        return names;
    }
    int Count(const std::string& name) const
    {
        int n = 0;
        for (const auto& sound : sounds) n += sound.first == name ? 1 : 0;
        return n;
    }

    void PlaySound(const char* name, int count) override { sounds.emplace_back(name, count); }
    void StopSound(const char*) override {}
    void StopAllSounds() override {}
    void UnloadSound(const char*) override {}
    void UnloadAllSounds() override {}
    void SetSoundVolume(int volume) override
    {
        soundVolume = volume;
        soundVolumeSets.push_back(volume);
    }
    int GetSoundVolume() override { return soundVolume; }
    int LoadSound(const char*) override { return 0; }
    void PlayMedia(const char* name, int count) override { media.emplace_back(name, count); }
    void StopMedia(const char*) override {}
    void StopMedia() override {}
    void UnloadMedia(const char*) override {}
    void UnloadAllMedia() override {}
    void SetMediaVolume(int volume) override
    {
        mediaVolume = volume;
        mediaVolumeSets.push_back(volume);
    }
    int GetMediaVolume() override { return mediaVolume; }
    int LoadMedia(const char* name) override
    {
        loadedMedia.emplace_back(name);
        return 0;
    }
    void SetMuted(bool value) override { muted = value; }
    bool IsMuted() override { return muted; }
    bool muted = false;
    void Update() override {}
    int Init(MFile*, const char*) override { return 1; }
    void OnActivate(int) override {}
    void Release() override {}
    void SaveVolumes() override { ++saves; }

    int saves = 0;  // SaveVolumes calls
};

}  // namespace pw::test
