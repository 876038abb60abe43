// The sound system: effect buffers and music segments cached by normalized name, the list of
// sounding effect instances, the current music piece and the volumes in the settings file.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "MDevice/MDeviceLib/Sound/MSoundSys.h"
#include "MDevice/MDeviceLib/Sound/SoundSettings.h"

class MDSound;
class MDSoundBuffer;
class MDMusic;
class MDMusicSegment;

class MSimpleSoundSys : public MSoundSys {
public:
    MSimpleSoundSys() = default;
    ~MSimpleSoundSys() override;
    MSimpleSoundSys(const MSimpleSoundSys&) = delete;
    MSimpleSoundSys& operator=(const MSimpleSoundSys&) = delete;

    void PlaySound(const char* name, int count) override;
    void StopSound(const char* name) override;
    void StopAllSounds() override;
    void UnloadSound(const char* name) override;
    void UnloadAllSounds() override;
    void SetSoundVolume(int volume) override;
    int GetSoundVolume() override { return m_nSoundVolume; }
    int LoadSound(const char* name) override;

    void PlayMedia(const char* name, int count) override;
    void StopMedia(const char* name) override;
    void StopMedia() override;
    void UnloadMedia(const char* name) override;
    void UnloadAllMedia() override;
    void SetMediaVolume(int volume) override;
    int GetMediaVolume() override { return m_nMediaVolume; }
    int LoadMedia(const char* name) override;

    void Update() override;

    int Init(MFile* file, const char* appName) override;
    void OnActivate(int active) override;
    void Release() override;
    void SaveVolumes() override;
    void SetMuted(bool muted) override;
    bool IsMuted() override { return m_bMuted; }

    // For the device's diagnostics and for tests that listen to the mix.
    MDSound* GetMDSound() const { return m_pMDSound; }
    MDMusic* GetMDMusic() const { return m_pMDMusic; }
    // Instances of the effect in the playing list (sounding or waiting to repeat).
    int GetPlayingCount(const char* name) const;
    // The normalized name of the current music piece, empty when none.
    const std::string& GetMediaName() const { return m_strMediaName; }
    int GetMediaCount() const { return m_nMediaCount; }

private:
    struct PlayingSound {
        std::string name;
        bool duplicate;
        int count;
        MDSoundBuffer* buffer;
    };

    MDSoundBuffer* FindOrLoadSound(const std::string& key);
    MDSoundBuffer* LoadSoundBuffer(const std::string& key);
    MDMusicSegment* FindOrLoadMedia(const std::string& key);
    MDMusicSegment* LoadMediaSegment(const std::string& key);
    const PlayingSound* FindPlaying(const std::string& key) const;
    // Stops the instance's buffer and destroys it when it is a duplicate.
    void EndInstance(const PlayingSound& instance, bool stop);
    void UpdateSounds();
    void UpdateMedia();
    void ReadVolumes();
    void ReleaseMusic();
    void ReleaseBackEnds();

    MDMusic* m_pMDMusic = nullptr;
    MDSound* m_pMDSound = nullptr;
    MFile* m_pMFile = nullptr;
    std::map<std::string, MDSoundBuffer*> m_mapSoundBuffers;
    std::map<std::string, MDMusicSegment*> m_mapMediaBuffers;
    std::vector<PlayingSound> m_vecPlaying;

    std::string m_strMediaName;
    MDMusicSegment* m_pMedia = nullptr;
    int m_nMediaCount = 0;

    int m_nSoundVolume = pw::sound::kDefaultSoundVolume;
    int m_nMediaVolume = pw::sound::kDefaultMediaVolume;
    std::string m_strSettingsFile;
    // A volume differs from what the settings file holds.
    bool m_bVolumesChanged = false;
    // Kept here too, so a mute set while silent (no device) still reads back and survives a
    // restart of the back-ends.
    bool m_bMuted = false;

    // The piece deactivation interrupted, restarted by the next activation. Kept by name: the
    // segment may be unloaded meanwhile and PlayMedia finds (or loads) it again.
    std::string m_strSavedMediaName;
    int m_nSavedMediaCount = 0;
};
