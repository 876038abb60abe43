// Decodes a ".OGGM" effect (a stated PCM length, then an Ogg Vorbis stream) into the ".WAVM"
// layout that sound buffers are made from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pw::audio {

// The 18-byte wave-format record (16-bit PCM with the stream's channels and rate) followed by
// the decoded samples, little-endian signed. Decoding stops at the stated length, so a stream
// that decodes to more is cut there; a shorter one gives only what it decoded. Empty when the
// stream cannot be opened, the decoder reports an error or its format changes mid-stream.
std::vector<uint8_t> DecodeOggm(const uint8_t* data, size_t size);

}  // namespace pw::audio
