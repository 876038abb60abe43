// Structural check of a Standard MIDI File before it reaches the synthesizer's player, so a
// damaged music file is refused at load time instead of failing half-way through playing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pw::audio {

// True when the bytes are a complete Standard MIDI File the player can read: an "MThd" header
// of format 0 to 2 with metrical timing, then the announced number of "MTrk" chunks (other
// chunks skipped), each holding well-formed events and ending with an end-of-track event.
bool IsPlayableMidiFile(const uint8_t* data, size_t size);

}  // namespace pw::audio
