// The game's numbered sound events, read from "ini/Sound.ini" and played by the sound system.
#include "Game/Sound/SoundEvents.h"

#include "Game/Definitions/IniReader.h"
#include "MDevice/MDeviceLib/Sound/MSoundSys.h"

namespace {

constexpr const char* kSoundIniFile = "ini/Sound.ini";
constexpr const char* kSoundSection = "Sound";
constexpr const char* kMusicKey = "Music";
// In event-number order.
constexpr const char* kEventKeys[CSoundEvents::kEventCount] = {
    "Win", "RemoveBlock", "SelectBlock", "ButtonDown", "ButtonFocus", "NoRemove", "SeriesRemove",
};
// Passed to PlayMedia as the count, so the music loops without end.
constexpr int kPlayForever = -1;

}  // namespace

CSoundEvents::Event CSoundEvents::ForBoard(pw::board::BoardSound sound)
{
    using pw::board::BoardSound;
    switch (sound) {
    case BoardSound::RemoveBlock: return kRemoveBlock;
    case BoardSound::SelectBlock: return kSelectBlock;
    case BoardSound::NoRemove: return kNoRemove;
    }
    // Any board sound the switch does not name falls back to the select sound.
    return kSelectBlock;
}

CSoundEvents& CSoundEvents::Instance()
{
    // Built on the first call and shared by every caller after it.
    static CSoundEvents events;
    return events;
}

bool CSoundEvents::Init(MSoundSys* soundSys, CIniReader& reader)
{
    m_pSoundSys = soundSys;
    // Without a sound system Init fails, and every other method then does nothing or returns 0 or
    // false.
    if (!m_pSoundSys) return false;
    reader.SetIniFileName(kSoundIniFile);
    reader.SetAppName(kSoundSection);
    m_strMusicName = reader.ReadStr(kMusicKey, pw::kIniRequired, "");
    // Cleared first so a second Init replaces rather than appends; each name lands at the index of
    // its key in kEventKeys, which Play uses as the event number.
    m_vecSoundNames.clear();
    for (const char* key : kEventKeys) m_vecSoundNames.push_back(reader.ReadStr(key, pw::kIniRequired, ""));
    return true;
}

void CSoundEvents::Play(int event, int count)
{
    // Events outside the loaded names, including any before Init, are ignored.
    if (!m_pSoundSys || event < 0 || event >= static_cast<int>(m_vecSoundNames.size())) return;
    // An empty name still goes to the sound system, which simply finds nothing to play.
    m_pSoundSys->PlaySound(m_vecSoundNames[static_cast<size_t>(event)].c_str(), count);
}

void CSoundEvents::PlayMusic()
{
    if (m_pSoundSys) m_pSoundSys->PlayMedia(m_strMusicName.c_str(), kPlayForever);
}

void CSoundEvents::PrepareMusic()
{
    // Only loads the music; PlayMusic starts it.
    if (m_pSoundSys) m_pSoundSys->LoadMedia(m_strMusicName.c_str());
}

void CSoundEvents::SetSoundVolume(int volume)
{
    if (m_pSoundSys) m_pSoundSys->SetSoundVolume(volume);
}

int CSoundEvents::GetSoundVolume() const { return m_pSoundSys ? m_pSoundSys->GetSoundVolume() : 0; }

void CSoundEvents::ToggleMute()
{
    // Flips whatever mute state the sound system reports now.
    if (m_pSoundSys) m_pSoundSys->SetMuted(!m_pSoundSys->IsMuted());
}

bool CSoundEvents::IsMuted() const { return m_pSoundSys ? m_pSoundSys->IsMuted() : false; }

void CSoundEvents::SetMusicVolume(int volume)
{
    if (m_pSoundSys) m_pSoundSys->SetMediaVolume(volume);
}

int CSoundEvents::GetMusicVolume() const { return m_pSoundSys ? m_pSoundSys->GetMediaVolume() : 0; }

void CSoundEvents::SaveVolumes()
{
    // Stores the current volumes; callers choose when a change counts as finished.
    if (m_pSoundSys) m_pSoundSys->SaveVolumes();
}
