// The records beside the saved game: the digest, encoding, strict decoding, and the files.
#include "Game/Data/private/SideRecord.h"

#include "Game/Data/ByteIo.h"
#include "MDevice/MDeviceLib/File/Compress.h"

namespace pw::data {

namespace {

constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;
constexpr size_t kDealRecordBytes = 20;
constexpr size_t kRedoHeaderBytes = 12;
constexpr size_t kPairBytes = 4;
constexpr int kWordBits = 32;
// The most plain data a data file holds (its header keeps 16-bit lengths).
constexpr size_t kMaxPlainBytes = 65535;

// The digest as two 32-bit words, low first. GetDigest reads them back in the same order.
void PutDigest(ByteWriter& out, uint64_t digest)
{
    out.Int32(static_cast<int32_t>(static_cast<uint32_t>(digest)));
    out.Int32(static_cast<int32_t>(static_cast<uint32_t>(digest >> kWordBits)));
}

bool GetDigest(ByteReader& in, uint64_t& digest)
{
    int32_t low = 0, high = 0;
    if (!in.Int32(low) || !in.Int32(high)) return false;
    // Both halves are widened as unsigned so that the low word's sign bit cannot reach the high
    // word.
    digest = static_cast<uint64_t>(static_cast<uint32_t>(high)) << kWordBits | static_cast<uint32_t>(low);
    return true;
}

// Fails both when the word is missing and when it holds any other version.
bool GetVersion(ByteReader& in, int32_t expected)
{
    int32_t version = 0;
    return in.Int32(version) && version == expected;
}

}  // namespace

uint64_t DigestOf(const uint8_t* data, size_t size)
{
    uint64_t hash = kFnvOffset;
    // FNV-1a: each byte is XORed in, then the value is multiplied by the prime, wrapping modulo
    // 2^64. No bytes gives the offset itself.
    for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * kFnvPrime;
    return hash;
}

std::vector<uint8_t> Encode(const DealRecord& record)
{
    std::vector<uint8_t> data;
    data.reserve(kDealRecordBytes);
    ByteWriter out(data);
    out.Int32(kDealRecordVersion);
    out.Int32(static_cast<int32_t>(record.nDealNumber));
    out.Int32(record.bWinnableOnly ? 1 : 0);
    // This makes the 20 bytes that the deal Decode requires exactly.
    PutDigest(out, record.nSaveDigest);
    return data;
}

std::vector<uint8_t> Encode(const RedoRecord& record)
{
    size_t size = kRedoHeaderBytes;
    // The exact encoded length: the header, then per entry a 4-byte count plus 4 bytes per pair.
    for (const auto& entry : record.vecEntries) size += 4 + kPairBytes * entry.size();
    std::vector<uint8_t> data;
    data.reserve(size);
    ByteWriter out(data);
    out.Int32(kRedoRecordVersion);
    PutDigest(out, record.nSaveDigest);
    for (const auto& entry : record.vecEntries) {
        out.Int32(static_cast<int32_t>(entry.size()));
        for (const RedoPair& pair : entry)
            for (uint8_t b : pair) out.Byte(b);
    }
    return data;
}

bool Decode(const uint8_t* data, size_t size, DealRecord& record)
{
    // Only exactly 20 bytes are accepted, so no trailing data passes.
    if (data == nullptr || size != kDealRecordBytes) return false;
    ByteReader in(data, size);
    int32_t number = 0, winnable = 0;
    // Filled apart and copied out only after every check, so the caller's record survives a
    // failure.
    DealRecord decoded;
    if (!GetVersion(in, kDealRecordVersion) || !in.Int32(number) || !in.Int32(winnable) ||
        !GetDigest(in, decoded.nSaveDigest) || (winnable != 0 && winnable != 1))
        return false;
    decoded.nDealNumber = static_cast<uint32_t>(number);
    decoded.bWinnableOnly = winnable;
    record = decoded;
    return true;
}

bool Decode(const uint8_t* data, size_t size, RedoRecord& record)
{
    if (data == nullptr || size < kRedoHeaderBytes) return false;
    ByteReader in(data, size);
    RedoRecord decoded;
    if (!GetVersion(in, kRedoRecordVersion) || !GetDigest(in, decoded.nSaveDigest)) return false;
    while (!in.AtEnd()) {
        int32_t count = 0;
        // The count is checked against what remains before anything is reserved for it.
        if (!in.Int32(count) || count <= 0 || static_cast<size_t>(count) > in.Remaining() / kPairBytes) return false;
        std::vector<RedoPair> entry(static_cast<size_t>(count));
        for (RedoPair& pair : entry)
            for (uint8_t& b : pair) in.Byte(b);
        decoded.vecEntries.push_back(std::move(entry));
    }
    // The caller's record is replaced only once the data has been read to its end.
    record = std::move(decoded);
    return true;
}

void WriteSideRecord(const std::string& path, const std::vector<uint8_t>& plain)
{
    // Empty plain data fails both Decode overloads' size checks, so writing nothing cannot later
    // be read as a record.
    if (plain.empty() || plain.size() > kMaxPlainBytes) {
        WriteDataFile(path.c_str(), nullptr, 0);
        return;
    }
    WriteDataFile(path.c_str(), plain.data(), static_cast<int>(plain.size()));
}

bool ReadSideRecordData(const std::string& path, std::vector<uint8_t>& plain)
{
    // ReadDataFile's nonzero result counts as success. The plain data's contents are judged by
    // Decode afterwards.
    return ReadDataFile(path.c_str(), plain) != 0;
}

}  // namespace pw::data
