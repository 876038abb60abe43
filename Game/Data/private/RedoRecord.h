// The redo record kept beside the saved game: the removals the player had undone and could still
// make again, newest undone last, tied by a digest to the one saved game they belong to. "Save.dat"
// cannot carry them: its undo history runs to the end of the data, so anything appended would be
// read as history by every reader of the format, and an older game reading a newer save would
// take the undone pairs for removed ones.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pw::data {

// Column and row of the first tile, then of the second.
using RedoPair = std::array<uint8_t, 4>;

struct RedoRecord {
    uint64_t nSaveDigest = 0;
    std::vector<std::vector<RedoPair>> vecEntries;
};

// The record's layout version; a record of any other version is not read.
inline constexpr int32_t kRedoRecordVersion = 1;

// Plain data of the record, little-endian 32-bit words: version, digest (low word first), then
// per entry its pair count followed by four bytes per pair, to the end of the data.
std::vector<uint8_t> EncodeRedoRecord(const RedoRecord& record);
// False for anything but one well-formed record of this version whose entries each hold at
// least one pair and end exactly with the data. Cells are not checked against any board here.
bool DecodeRedoRecord(const uint8_t* data, size_t size, RedoRecord& record);

}  // namespace pw::data
