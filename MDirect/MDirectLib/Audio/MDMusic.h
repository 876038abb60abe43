// The music back-end: Standard MIDI Files from memory played by a synthesizer into the effects
// back-end's mixer. Implementations live behind MDAudioFactory.
#pragma once

class MDSound;

// One loaded piece of music. Created and destroyed only through its MDMusic.
class MDMusicSegment {
public:
    virtual ~MDMusicSegment() = default;
};

class MDMusic {
public:
    // Implementations release in their destructor.
    virtual ~MDMusic() = default;
    // Starts the synthesizer and joins the sound back-end's mix; 1 when everything started.
    // The window handle is unused on Linux.
    virtual int Init(void* window, MDSound* sound) = 0;
    // Stops everything and leaves the mix; must run before the MDSound it plays through goes.
    virtual void Release() = 0;
    // Plays the segment at once from its beginning, replacing whatever piece was playing.
    virtual void Play(MDMusicSegment* segment) = 0;
    virtual void Stop(MDMusicSegment* segment) = 0;
    // 1 while the segment is the piece playing and has not reached its end.
    virtual int IsPlaying(MDMusicSegment* segment) = 0;
    // A segment from Standard MIDI File bytes, or null when they are not a playable file.
    virtual MDMusicSegment* CreateSegment(const void* data, int size) = 0;
    virtual void DestroySegment(MDMusicSegment* segment) = 0;
    // Volume 0 to 100: master gain volume * 50 - 3000 hundredths of a decibel.
    virtual void SetVolume(int volume) = 0;
};
