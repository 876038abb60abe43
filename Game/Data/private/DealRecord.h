// The deal record kept beside the saved game: the deal number of the saved game, whether it was
// dealt with only winnable deals, and a digest of the saved game's plain data that ties the
// record to that one file. "Save.dat" itself cannot carry it: its undo history runs to the end of
// the data, so anything appended would be read as history by every reader of the format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pw::data {

struct DealRecord {
    uint32_t nDealNumber = 0;
    int bWinnableOnly = 0;
    uint64_t nSaveDigest = 0;
};

// The record's layout version; a record of any other version is not read.
inline constexpr int32_t kDealRecordVersion = 1;

// FNV-1a over the bytes: cheap and enough to tell one saved game from another.
uint64_t DigestOf(const uint8_t* data, size_t size);

// Plain data of the record: version, deal number, winnable flag, digest (low word first), all
// little-endian 32-bit.
std::vector<uint8_t> EncodeDealRecord(const DealRecord& record);
// False for anything but exactly one well-formed record of this version.
bool DecodeDealRecord(const uint8_t* data, size_t size, DealRecord& record);

}  // namespace pw::data
