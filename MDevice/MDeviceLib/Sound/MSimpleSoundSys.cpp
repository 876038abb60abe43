// The sound system: effect and music caches, the playing list, the current piece and the
// volumes in the settings file.
#include "MDevice/MDeviceLib/Sound/MSimpleSoundSys.h"

#include <algorithm>

#include "MDevice/MDeviceLib/Core/Debug.h"
#include "MDevice/MDeviceLib/Core/Settings.h"
#include "MDevice/MDeviceLib/File/MFile.h"
#include "MDevice/MDeviceLib/Ini/NormalizeName.h"
#include "MDirect/MDirectLib/Audio/AudioMixer.h"
#include "MDirect/MDirectLib/Audio/MDAudioFactory.h"
#include "MDirect/MDirectLib/Audio/MDMusic.h"
#include "MDirect/MDirectLib/Audio/MDSound.h"
#include "MDirect/MDirectLib/Audio/OggmDecoder.h"

using namespace pw::sound;

namespace {

// The extension from the last "." of the file part of a normalized name, "" when none.
std::string FileExtension(const std::string& name)
{
    const size_t slash = name.find_last_of("/\\");
    const size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || dot < fileStart) return std::string();
    return name.substr(dot);
}

int ClampVolume(int volume) { return std::clamp(volume, 0, 100); }

}  // namespace

MSimpleSoundSys::~MSimpleSoundSys() { Release(); }

int MSimpleSoundSys::Init(MFile* file, const char* appName)
{
    Release();
    m_pMDSound = MDAudioFactory::Instance().CreateMDSound();
    m_pMDMusic = MDAudioFactory::Instance().CreateMDMusic();

    const bool started = m_pMDSound->Init(nullptr) != 0;
    if (!started) {
        ReleaseBackEnds();
    } else if (!m_pMDMusic->Init(nullptr, m_pMDSound)) {
        // Music is a synthesizer with a soundfont on top of the effects' device; when that
        // part cannot start, the effects still can, so only the music goes (the back-end has
        // logged why).
        ReleaseMusic();
    }
    // A fresh music back-end starts at unity; the volume kept from an earlier run may differ,
    // and SetMediaVolume skips values equal to the current one.
    if (m_pMDMusic) m_pMDMusic->SetVolume(m_nMediaVolume);
    if (m_pMDSound && m_pMDSound->GetMixer()) m_pMDSound->GetMixer()->SetMuted(m_bMuted);

    m_pMFile = file;
    m_strSettingsFile = std::string(appName ? appName : "") + kSettingsExtension;
    // Read even when silent: a later volume change writes both keys, and must not replace the
    // player's stored music volume with the default.
    ReadVolumes();
    return started ? 1 : 0;
}

void MSimpleSoundSys::ReadVolumes()
{
    int sound = kUnsetVolume;
    int media = kUnsetVolume;
    if (!ReadSettingInt(m_strSettingsFile.c_str(), kSettingsSection, kSoundVolumeKey, sound)) sound = kUnsetVolume;
    if (!ReadSettingInt(m_strSettingsFile.c_str(), kSettingsSection, kMediaVolumeKey, media)) media = kUnsetVolume;
    SetSoundVolume(sound == kUnsetVolume ? kDefaultSoundVolume : sound);
    SetMediaVolume(media == kUnsetVolume ? kDefaultMediaVolume : media);
    // The file already holds what was just read; only a stored value out of range, now
    // clamped, is worth writing back. A missing value stays missing until the player sets it.
    m_bVolumesChanged =
        (sound != kUnsetVolume && sound != m_nSoundVolume) || (media != kUnsetVolume && media != m_nMediaVolume);
    SaveVolumes();
}

void MSimpleSoundSys::SaveVolumes()
{
    if (!m_bVolumesChanged || m_strSettingsFile.empty()) return;
    // Kept pending when the write fails, so the next save (at the latest at shutdown) retries.
    if (WriteSettingInts(m_strSettingsFile.c_str(), kSettingsSection,
                         {{kSoundVolumeKey, m_nSoundVolume}, {kMediaVolumeKey, m_nMediaVolume}}))
        m_bVolumesChanged = false;
}

void MSimpleSoundSys::SetMuted(bool muted)
{
    m_bMuted = muted;
    if (m_pMDSound && m_pMDSound->GetMixer()) m_pMDSound->GetMixer()->SetMuted(muted);
}

void MSimpleSoundSys::Release()
{
    SaveVolumes();
    UnloadAllSounds();
    UnloadAllMedia();
    ReleaseBackEnds();
    m_strSavedMediaName.clear();
    m_nSavedMediaCount = 0;
}

void MSimpleSoundSys::ReleaseMusic()
{
    if (m_pMDMusic) m_pMDMusic->Release();
    delete m_pMDMusic;
    m_pMDMusic = nullptr;
}

void MSimpleSoundSys::ReleaseBackEnds()
{
    // The music plays through the effects back-end's device, so it goes first.
    ReleaseMusic();
    if (m_pMDSound) m_pMDSound->Release();
    delete m_pMDSound;
    m_pMDSound = nullptr;
}

// ---- Effects ----

void MSimpleSoundSys::PlaySound(const char* name, int count)
{
    if (!m_pMDSound) return;
    const std::string key = NormalizeName(name);
    MDSoundBuffer* buffer = nullptr;
    bool duplicate = false;
    if (const PlayingSound* playing = FindPlaying(key)) {
        // The cached buffer is busy: a duplicate sounds on top of it.
        if (!m_pMDSound->DuplicateBuffer(playing->buffer, &buffer) || !buffer) return;
        buffer->SetVolume(m_nSoundVolume);
        duplicate = true;
    } else {
        buffer = FindOrLoadSound(key);
        if (!buffer) return;
    }
    m_vecPlaying.push_back(PlayingSound{key, duplicate, count, buffer});
    m_pMDSound->Play(buffer);
}

void MSimpleSoundSys::StopSound(const char* name)
{
    if (!m_pMDSound) return;
    const std::string key = NormalizeName(name);
    std::erase_if(m_vecPlaying, [&](const PlayingSound& instance) {
        if (instance.name != key) return false;
        EndInstance(instance, true);
        return true;
    });
}

void MSimpleSoundSys::StopAllSounds()
{
    if (!m_pMDSound) return;
    for (const PlayingSound& instance : m_vecPlaying) EndInstance(instance, true);
    m_vecPlaying.clear();
}

void MSimpleSoundSys::UnloadSound(const char* name)
{
    if (!m_pMDSound) return;
    StopSound(name);
    const auto it = m_mapSoundBuffers.find(NormalizeName(name));
    if (it == m_mapSoundBuffers.end()) return;
    m_pMDSound->DestroyBuffer(it->second);
    m_mapSoundBuffers.erase(it);
}

void MSimpleSoundSys::UnloadAllSounds()
{
    if (!m_pMDSound) return;
    StopAllSounds();
    for (auto& [key, buffer] : m_mapSoundBuffers) m_pMDSound->DestroyBuffer(buffer);
    m_mapSoundBuffers.clear();
}

int MSimpleSoundSys::LoadSound(const char* name)
{
    if (!m_pMDSound) return 0;
    return FindOrLoadSound(NormalizeName(name)) ? 1 : 0;
}

void MSimpleSoundSys::SetSoundVolume(int volume)
{
    if (volume == m_nSoundVolume) return;
    m_nSoundVolume = ClampVolume(volume);
    for (auto& [key, buffer] : m_mapSoundBuffers) buffer->SetVolume(m_nSoundVolume);
    for (const PlayingSound& instance : m_vecPlaying)
        if (instance.duplicate) instance.buffer->SetVolume(m_nSoundVolume);
    m_bVolumesChanged = true;
}

MDSoundBuffer* MSimpleSoundSys::FindOrLoadSound(const std::string& key)
{
    const auto it = m_mapSoundBuffers.find(key);
    if (it != m_mapSoundBuffers.end()) return it->second;
    return LoadSoundBuffer(key);
}

MDSoundBuffer* MSimpleSoundSys::LoadSoundBuffer(const std::string& key)
{
    if (!m_pMFile) return nullptr;
    unsigned char* data = nullptr;
    int size = 0;
    if (!m_pMFile->LoadFile(key.c_str(), &data, &size)) {
        m_pMFile->FreeFileData(1);
        return nullptr;
    }
    MDSoundBuffer* buffer = nullptr;
    if (FileExtension(key) == kCompressedEffectExtension) {
        const std::vector<uint8_t> wave = pw::audio::DecodeOggm(data, static_cast<size_t>(size));
        if (!wave.empty()) buffer = m_pMDSound->CreateBuffer(wave.data(), static_cast<int>(wave.size()));
    } else {
        buffer = m_pMDSound->CreateBuffer(data, size);
    }
    m_pMFile->FreeFileData(1);
    if (!buffer) return nullptr;
    buffer->SetVolume(m_nSoundVolume);
    m_mapSoundBuffers[key] = buffer;
    return buffer;
}

const MSimpleSoundSys::PlayingSound* MSimpleSoundSys::FindPlaying(const std::string& key) const
{
    for (const PlayingSound& instance : m_vecPlaying)
        if (instance.name == key) return &instance;
    return nullptr;
}

int MSimpleSoundSys::GetPlayingCount(const char* name) const
{
    const std::string key = NormalizeName(name);
    return static_cast<int>(std::count_if(m_vecPlaying.begin(), m_vecPlaying.end(),
                                          [&](const PlayingSound& instance) { return instance.name == key; }));
}

void MSimpleSoundSys::EndInstance(const PlayingSound& instance, bool stop)
{
    if (instance.duplicate) {
        m_pMDSound->DestroyBuffer(instance.buffer);
        return;
    }
    if (stop) m_pMDSound->Stop(instance.buffer);
}

// ---- Music ----

void MSimpleSoundSys::PlayMedia(const char* name, int count)
{
    if (!m_pMDMusic) return;
    const std::string key = NormalizeName(name);
    StopMedia();
    MDMusicSegment* segment = FindOrLoadMedia(key);
    if (!segment) return;
    m_strMediaName = key;
    m_pMedia = segment;
    m_nMediaCount = count;
    m_pMDMusic->Play(segment);
}

void MSimpleSoundSys::StopMedia(const char* name)
{
    if (!m_pMDMusic) return;
    if (m_pMedia && NormalizeName(name) == m_strMediaName) StopMedia();
}

void MSimpleSoundSys::StopMedia()
{
    if (!m_pMDMusic) return;
    if (m_pMedia) m_pMDMusic->Stop(m_pMedia);
    m_strMediaName.clear();
    m_pMedia = nullptr;
    m_nMediaCount = 0;
}

void MSimpleSoundSys::UnloadMedia(const char* name)
{
    if (!m_pMDMusic) return;
    StopMedia(name);
    const auto it = m_mapMediaBuffers.find(NormalizeName(name));
    if (it == m_mapMediaBuffers.end()) return;
    m_pMDMusic->DestroySegment(it->second);
    m_mapMediaBuffers.erase(it);
}

void MSimpleSoundSys::UnloadAllMedia()
{
    if (!m_pMDMusic) return;
    StopMedia();
    for (auto& [key, segment] : m_mapMediaBuffers) m_pMDMusic->DestroySegment(segment);
    m_mapMediaBuffers.clear();
}

int MSimpleSoundSys::LoadMedia(const char* name)
{
    if (!m_pMDMusic) return 0;
    return FindOrLoadMedia(NormalizeName(name)) ? 1 : 0;
}

void MSimpleSoundSys::SetMediaVolume(int volume)
{
    if (volume == m_nMediaVolume) return;
    m_nMediaVolume = ClampVolume(volume);
    if (m_pMDMusic) m_pMDMusic->SetVolume(m_nMediaVolume);
    m_bVolumesChanged = true;
}

MDMusicSegment* MSimpleSoundSys::FindOrLoadMedia(const std::string& key)
{
    const auto it = m_mapMediaBuffers.find(key);
    if (it != m_mapMediaBuffers.end()) return it->second;
    return LoadMediaSegment(key);
}

MDMusicSegment* MSimpleSoundSys::LoadMediaSegment(const std::string& key)
{
    if (!m_pMFile) return nullptr;
    unsigned char* data = nullptr;
    int size = 0;
    if (!m_pMFile->LoadFile(key.c_str(), &data, &size)) {
        m_pMFile->FreeFileData(1);
        return nullptr;
    }
    MDMusicSegment* segment = m_pMDMusic->CreateSegment(data, size);
    m_pMFile->FreeFileData(1);
    if (!segment) return nullptr;
    m_mapMediaBuffers[key] = segment;
    return segment;
}

// ---- Per frame and activation ----

void MSimpleSoundSys::Update()
{
    if (m_pMDSound) UpdateSounds();
    if (m_pMDMusic) UpdateMedia();
}

void MSimpleSoundSys::UpdateSounds()
{
    std::erase_if(m_vecPlaying, [&](PlayingSound& instance) {
        bool ended;
        if (m_pMDSound->IsPlaying(instance.buffer)) {
            ended = instance.count == 0;
        } else {
            if (instance.count > 0) --instance.count;
            ended = instance.count == 0;
            if (!ended) m_pMDSound->Play(instance.buffer);
        }
        if (ended) EndInstance(instance, false);
        return ended;
    });
}

void MSimpleSoundSys::UpdateMedia()
{
    if (!m_pMedia || m_pMDMusic->IsPlaying(m_pMedia)) return;
    if (m_nMediaCount > 0) --m_nMediaCount;
    if (m_nMediaCount != 0)
        m_pMDMusic->Play(m_pMedia);
    else
        StopMedia();
}

void MSimpleSoundSys::OnActivate(int active)
{
    if (!active) {
        // Only a piece that is playing is remembered, so a second deactivation in a row does
        // not forget the music the first one interrupted.
        if (m_pMedia) {
            m_strSavedMediaName = m_strMediaName;
            m_nSavedMediaCount = m_nMediaCount;
        }
        StopMedia();
        return;
    }
    if (!m_strSavedMediaName.empty()) PlayMedia(m_strSavedMediaName.c_str(), m_nSavedMediaCount);
    m_strSavedMediaName.clear();
    m_nSavedMediaCount = 0;
}
