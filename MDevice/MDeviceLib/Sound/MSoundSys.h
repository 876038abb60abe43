// The sound system's interface: effects by name with repeat counts and overlapping instances,
// one music piece at a time, and the two player volumes kept in the settings file.
#pragma once

class MFile;

// Operations in slot order. A count is the number of plays still to go including the current
// one: 1 plays once, a negative count plays forever, 0 ends the instance at the next Update.
class MSoundSys {
public:
    // Implementations release the back-ends in their destructor.
    virtual ~MSoundSys() = default;

    virtual void PlaySound(const char* name, int count) = 0;
    virtual void StopSound(const char* name) = 0;
    virtual void StopAllSounds() = 0;
    virtual void UnloadSound(const char* name) = 0;
    virtual void UnloadAllSounds() = 0;
    // 0 to 100; stored and applied at once, written to the settings file by SaveVolumes.
    virtual void SetSoundVolume(int volume) = 0;
    virtual int GetSoundVolume() = 0;
    // 1 when the effect is cached afterwards.
    virtual int LoadSound(const char* name) = 0;

    virtual void PlayMedia(const char* name, int count) = 0;
    // Stops the current piece only when its name matches.
    virtual void StopMedia(const char* name) = 0;
    virtual void StopMedia() = 0;
    virtual void UnloadMedia(const char* name) = 0;
    virtual void UnloadAllMedia() = 0;
    // 0 to 100; like SetSoundVolume.
    virtual void SetMediaVolume(int volume) = 0;
    virtual int GetMediaVolume() = 0;
    // 1 when the piece is cached afterwards.
    virtual int LoadMedia(const char* name) = 0;

    // Once per frame: repeats and retires effect instances, repeats or ends the music.
    virtual void Update() = 0;

    // Starts the back-ends; 0 when the effects cannot start, and the system then stays silent
    // while the volumes keep working. When only the music cannot start, effects play without
    // it (and 1 is returned). file is not owned. The settings file is appName + ".ini".
    virtual int Init(MFile* file, const char* appName) = 0;
    // From the window system: deactivation stops the music, activation restarts it.
    virtual void OnActivate(int active) = 0;
    // Unloads everything and releases the back-ends (device shutdown); a volume change not yet
    // written is written first.
    virtual void Release() = 0;
    // Writes both volumes to the settings file when either changed since it was last read or
    // written, in one rewrite. A slider reports every step of a drag, and rewriting the file
    // (flushed to disk) at each one would stall frames; callers save when a change is complete.
    virtual void SaveVolumes() = 0;
    // Silences everything (effects and music) without changing either volume or the settings
    // file; the sounds play on unheard. Kept for the session only.
    virtual void SetMuted(bool muted) = 0;
    virtual bool IsMuted() = 0;
};
