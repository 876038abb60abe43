// Fuzz target: the two effect formats and the music check on arbitrary bytes. Each input is
// taken as a ".WAVM" file, as an ".OGGM" file and as a Standard MIDI File; whatever loads is
// played for a moment through the offline mixer, so the conversion and mixing run on it too.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "MDirect/MDirectLib/Audio/AudioMixer.h"
#include "MDirect/MDirectLib/Audio/MDAudioFactory.h"
#include "MDirect/MDirectLib/Audio/MDSound.h"
#include "MDirect/MDirectLib/Audio/private/MidiFileCheck.h"
#include "MDirect/MDirectLib/Audio/OggmDecoder.h"

namespace {

constexpr int kRenderFrames = 512;

MDSound* OfflineSound()
{
    MDAudioFactory::Instance().SetOutput(AudioOutput::Memory);
    MDSound* sound = MDAudioFactory::Instance().CreateMDSound();
    if (!sound || !sound->Init(nullptr)) std::abort();
    return sound;
}

void PlayBriefly(MDSound* sound, const uint8_t* wave, size_t size)
{
    static std::vector<int16_t> mix(kRenderFrames * 2);
    MDSoundBuffer* buffer = sound->CreateBuffer(wave, static_cast<int>(size));
    if (!buffer) return;
    MDSoundBuffer* copy = nullptr;
    sound->DuplicateBuffer(buffer, &copy);
    buffer->SetVolume(100);
    sound->Play(buffer);
    sound->Play(copy);
    sound->GetMixer()->Render(mix.data(), kRenderFrames);
    sound->Stop(buffer);
    sound->DestroyBuffer(copy);
    sound->DestroyBuffer(buffer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MDSound* sound = OfflineSound();
    PlayBriefly(sound, data, size);
    const std::vector<uint8_t> decoded = pw::audio::DecodeOggm(data, size);
    if (!decoded.empty()) PlayBriefly(sound, decoded.data(), decoded.size());
    (void)pw::audio::IsPlayableMidiFile(data, size);
    return 0;
}
