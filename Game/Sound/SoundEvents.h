// The game's numbered sound events: each number plays the sound named for it in "ini/Sound.ini";
// the same file names the background music. Game code never names a sound file itself.
#pragma once

#include <string>
#include <vector>

#include "Game/Board/BoardTypes.h"

class MSoundSys;
class CIniReader;

class CSoundEvents {
public:
    // The numbers callers pass to Play, in the order of their keys in "ini/Sound.ini".
    enum Event {
        kWin = 0,
        kRemoveBlock = 1,
        kSelectBlock = 2,
        kButtonDown = 3,
        kButtonFocus = 4,
        kNoRemove = 5,
        kSeriesRemove = 6,
        kEventCount = 7,
    };

    // The event that plays each of the board's sounds: the one place the two meet.
    static Event ForBoard(pw::board::BoardSound sound);

    // The program's one instance, created on first use.
    static CSoundEvents& Instance();

    // Keeps the sound system (not owned) and reads every name from "ini/Sound.ini", section
    // "Sound", through the reader. False when soundSys is null. Every key is required: a
    // missing one ends the program; an empty value leaves an empty name in its slot.
    bool Init(MSoundSys* soundSys, CIniReader& reader);

    // Plays the event's sound with the count (callers pass 1); unknown numbers do nothing.
    void Play(int event, int count);
    // The music, repeated forever.
    void PlayMusic();
    // Loads the music ahead of PlayMusic: the sound system synthesises a piece once as it loads
    // it, in the background, and that work is better done while the loading screen is up than
    // once the game is on screen.
    void PrepareMusic();

    // Straight to the sound system's volumes (0 to 100); 0 from the getters before Init.
    void SetSoundVolume(int volume);
    int GetSoundVolume() const;
    void SetMusicVolume(int volume);
    int GetMusicVolume() const;
    // Writes the volumes to the settings file if they changed since the last save.
    void SaveVolumes();
    // All sound off or back on, the volumes untouched; false before Init.
    void ToggleMute();
    bool IsMuted() const;

    const std::string& GetMusicName() const { return m_strMusicName; }
    const std::vector<std::string>& GetSoundNames() const { return m_vecSoundNames; }

private:
    MSoundSys* m_pSoundSys = nullptr;
    std::vector<std::string> m_vecSoundNames;
    std::string m_strMusicName;
};
