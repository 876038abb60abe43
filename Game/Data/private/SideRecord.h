// The records kept beside the saved game: "Deal.dat" with the saved game's deal number and
// whether it was dealt with only winnable deals, "Redo.dat" with the removals the player had
// undone and could still make again. "Save.dat" itself cannot carry them: its undo history runs
// to the end of the data, so anything appended would be read as history by every reader of the
// format, and an older game reading a newer save would take undone pairs for removed ones.
// Each is a data file of its own whose plain data opens with the record's layout version and
// holds a digest of the saved game's plain data, which ties it to that one file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pw::data {

// FNV-1a over the bytes: cheap and enough to tell one saved game from another.
uint64_t DigestOf(const uint8_t* data, size_t size);

struct DealRecord {
    uint32_t nDealNumber = 0;
    int bWinnableOnly = 0;
    uint64_t nSaveDigest = 0;
};

// Column and row of the first tile, then of the second.
using RedoPair = std::array<uint8_t, 4>;

// Newest undone entry last.
struct RedoRecord {
    uint64_t nSaveDigest = 0;
    std::vector<std::vector<RedoPair>> vecEntries;
};

// The records' layout versions; a record of any other version is not read.
inline constexpr int32_t kDealRecordVersion = 1;
inline constexpr int32_t kRedoRecordVersion = 1;

// Plain data of the records, little-endian 32-bit words; a digest is two words, low first.
// Deal: version, deal number, winnable flag, digest.
// Redo: version, digest, then per entry its pair count followed by four bytes per pair, to the
// end of the data.
std::vector<uint8_t> Encode(const DealRecord& record);
std::vector<uint8_t> Encode(const RedoRecord& record);
// False for anything but exactly one well-formed record of its version; a redo record's entries
// must each hold at least one pair and end exactly with the data. Cells are not checked against
// any board here. The record is left alone on failure.
bool Decode(const uint8_t* data, size_t size, DealRecord& record);
bool Decode(const uint8_t* data, size_t size, RedoRecord& record);

// Writes a record's plain data as the data file at path. No data, or more than a data file can
// hold, leaves the file empty, so that no record of an earlier save lingers.
void WriteSideRecord(const std::string& path, const std::vector<uint8_t>& plain);
// Reads the record at path that belongs to the saved game whose plain data has saveDigest. False
// when the file is missing, empty or damaged, the record is malformed or of another version, or
// it belongs to another saved game.
template <class Record>
bool ReadSideRecord(const std::string& path, uint64_t saveDigest, Record& record);

bool ReadSideRecordData(const std::string& path, std::vector<uint8_t>& plain);

template <class Record>
bool ReadSideRecord(const std::string& path, uint64_t saveDigest, Record& record)
{
    std::vector<uint8_t> plain;
    Record read;
    if (!ReadSideRecordData(path, plain) || !Decode(plain.data(), plain.size(), read) || read.nSaveDigest != saveDigest)
        return false;
    record = std::move(read);
    return true;
}

}  // namespace pw::data
