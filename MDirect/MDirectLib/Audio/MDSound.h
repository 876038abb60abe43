// The effects back-end: sound buffers made from ".WAVM" data, played, stopped, duplicated and
// attenuated. Implementations live behind MDAudioFactory.
#pragma once

namespace pw::audio {
class AudioMixer;
}

// One effect's sound buffer. Created and destroyed only through its MDSound.
class MDSoundBuffer {
public:
    virtual ~MDSoundBuffer() = default;
    // Volume 0 to 100: attenuation volume * 50 - 5000 hundredths of a decibel, 0 is silence.
    virtual void SetVolume(int volume) = 0;
};

class MDSound {
public:
    // Implementations release in their destructor.
    virtual ~MDSound() = default;
    // Releases first, then opens the audio output; 1 on success. The window handle is unused
    // on Linux and kept for the shape of the call.
    virtual int Init(void* window) = 0;
    virtual void Release() = 0;
    // Starts the buffer once from its current position (its start after it ended or was
    // stopped); nothing for null.
    virtual void Play(MDSoundBuffer* buffer) = 0;
    // Stops the buffer and rewinds it.
    virtual void Stop(MDSoundBuffer* buffer) = 0;
    // 1 while the buffer is playing; 0 otherwise and for null.
    virtual int IsPlaying(MDSoundBuffer* buffer) = 0;
    // A buffer from data in ".WAVM" layout, or null when the data is not a playable wave.
    virtual MDSoundBuffer* CreateBuffer(const void* data, int size) = 0;
    virtual void DestroyBuffer(MDSoundBuffer* buffer) = 0;
    // A second buffer over the same samples that plays independently; 1 on success.
    virtual int DuplicateBuffer(MDSoundBuffer* source, MDSoundBuffer** duplicate) = 0;
    // The mixer every buffer and the music play through; it outlives Init and Release.
    virtual pw::audio::AudioMixer* GetMixer() = 0;
};
