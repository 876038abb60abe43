// IMA ADPCM: the step and index tables of the standard coding, applied per channel.
#include "MDirect/MDirectLib/Audio/private/ImaAdpcm.h"

#include <algorithm>

namespace pw::audio {

namespace {

// Indexed by the channel state's index, which Advance keeps between 0 and 88, so every entry in
// this table can be reached.
constexpr std::array<int, 89> kStepTable = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// Indexed by the whole 4-bit code. The two halves are equal, so the sign bit (8) never changes the
// step adjustment; only the three magnitude bits do.
constexpr std::array<int, 16> kIndexTable = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// The difference a code stands for at the given step; encoder and decoder share it, so the
// encoder tracks exactly what will be decoded.
int Difference(int step, uint8_t code)
{
    // The result is step/8 plus step, step/2 and step/4 for bits 4, 2 and 1. For example, step 16
    // with code 5 gives 2 + 16 + 4 = 22, and code 13 gives -22.
    int difference = step >> 3;
    if (code & 4) difference += step;
    if (code & 2) difference += step >> 1;
    if (code & 1) difference += step >> 2;
    return (code & 8) ? -difference : difference;
}

void Advance(AdpcmChannelState& state, uint8_t code)
{
    // Both the predictor and the index are clamped, so a run of large codes saturates at the
    // 16-bit limits and at the table's last step instead of overflowing. The code must be below 16
    // to index kIndexTable.
    state.predictor = std::clamp(state.predictor + Difference(kStepTable[state.index], code), -32768, 32767);
    state.index = std::clamp(state.index + kIndexTable[code], 0, 88);
}

}  // namespace

uint8_t AdpcmEncodeSample(AdpcmChannelState& state, int sample)
{
    const int step = kStepTable[state.index];
    int difference = sample - state.predictor;
    uint8_t code = 0;
    if (difference < 0) {
        code = 8;
        difference = -difference;
    }
    // A greedy subtraction of step, step/2 and step/4 that matches the terms in Difference. For
    // example, with predictor 0, step 16 and sample 22: 22 ≥ 16 sets bit 4 and leaves 6, which is
    // below 8, and 6 ≥ 4 sets bit 1. The code is 5, which decodes to exactly 22.
    if (difference >= step) {
        code |= 4;
        difference -= step;
    }
    if (difference >= step >> 1) {
        code |= 2;
        difference -= step >> 1;
    }
    if (difference >= step >> 2) code |= 1;
    // The encoder's state is advanced by the same rule as the decoder's, so both predictors stay
    // in step.
    Advance(state, code);
    return code;
}

int16_t AdpcmDecodeSample(AdpcmChannelState& state, uint8_t code)
{
    // Only the low nibble is used, which keeps the index into kIndexTable below 16.
    Advance(state, code & 0x0F);
    return static_cast<int16_t>(state.predictor);
}

void AdpcmDecodeStereo(std::array<AdpcmChannelState, 2>& state, const uint8_t* codes, size_t count, int16_t* out)
{
    // The states live in locals over the run, so the compiler keeps them in registers.
    AdpcmChannelState left = state[0];
    AdpcmChannelState right = state[1];
    for (size_t i = 0; i < count; ++i) {
        // Each byte holds one frame, with the left code in the low nibble and the right in the
        // high. The output needs 2 * count values, and the states written back let the next call
        // continue the stream.
        Advance(left, codes[i] & 0x0F);
        Advance(right, codes[i] >> 4);
        out[2 * i] = static_cast<int16_t>(left.predictor);
        out[2 * i + 1] = static_cast<int16_t>(right.predictor);
    }
    state[0] = left;
    state[1] = right;
}

void AdpcmStereoEncoder::Encode(AdpcmBlock& block, int frame, int16_t left, int16_t right)
{
    // At a block's first frame the state is saved as the block's start, so the block can be
    // decoded from that state.
    if (frame == 0) block.start = m_state;
    const uint8_t low = AdpcmEncodeSample(m_state[0], left);
    const uint8_t high = AdpcmEncodeSample(m_state[1], right);
    block.codes[static_cast<size_t>(frame)] = static_cast<uint8_t>(low | (high << 4));
}

}  // namespace pw::audio
