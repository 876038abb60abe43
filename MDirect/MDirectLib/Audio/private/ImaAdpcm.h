// IMA ADPCM for stereo 16-bit audio in independent blocks: four bits a sample, a quarter of
// the PCM's size. Music rendered ahead is kept this way, so a whole pass of it fits in a few
// megabytes; each block starts with both channels' decoder state, so playback can begin at any
// block and two readers can decode the same blocks at once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pw::audio {

inline constexpr int kAdpcmBlockFrames = 2048;

struct AdpcmChannelState {
    int predictor = 0;  // the last decoded sample
    int index = 0;      // into the step table, 0..88
};

// One block: the decoder state at its first frame, then a byte a frame (left channel in the
// low nibble, right in the high one).
struct AdpcmBlock {
    std::array<AdpcmChannelState, 2> start{};
    std::array<uint8_t, kAdpcmBlockFrames> codes{};
};

// Turns one sample into its 4-bit code and advances the state as the decoder will.
uint8_t AdpcmEncodeSample(AdpcmChannelState& state, int sample);
// The sample a code stands for, advancing the state.
int16_t AdpcmDecodeSample(AdpcmChannelState& state, uint8_t code);
// Decodes count frames of stereo codes (left channel in the low nibble) into interleaved
// samples, advancing both states: the same samples as AdpcmDecodeSample gives one by one, for
// readers that play a block's run at a time.
void AdpcmDecodeStereo(std::array<AdpcmChannelState, 2>& state, const uint8_t* codes, size_t count, int16_t* out);

// Encodes interleaved stereo frames into consecutive blocks; the caller supplies each block to
// fill (Begin) and gets told when it is full.
class AdpcmStereoEncoder {
public:
    // Encodes the frame into block at frame index `frame` (0..kAdpcmBlockFrames-1); at index 0
    // the block's start state is recorded first.
    void Encode(AdpcmBlock& block, int frame, int16_t left, int16_t right);

private:
    std::array<AdpcmChannelState, 2> m_state{};
};

}  // namespace pw::audio
