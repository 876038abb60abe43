// The deal record beside the saved game: encoding, strict decoding and the digest.
#include "Game/Data/private/DealRecord.h"

#include "Game/Data/ByteIo.h"

namespace pw::data {

namespace {
constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;
// Five little-endian 32-bit words: version, deal number, winnable flag, then the digest's low and
// high words.
constexpr size_t kRecordBytes = 20;
constexpr int kWordBits = 32;
}  // namespace

// Starts from the FNV-1a offset and, for each byte, XORs it in and then multiplies by the prime,
// with the product wrapping modulo 2^64. Empty input returns the offset unchanged.
uint64_t DigestOf(const uint8_t* data, size_t size)
{
    uint64_t hash = kFnvOffset;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * kFnvPrime;
    return hash;
}

std::vector<uint8_t> EncodeDealRecord(const DealRecord& record)
{
    std::vector<uint8_t> data;
    data.reserve(kRecordBytes);
    ByteWriter out(data);
    out.Int32(kDealRecordVersion);
    out.Int32(static_cast<int32_t>(record.nDealNumber));
    out.Int32(record.bWinnableOnly ? 1 : 0);
    out.Int32(static_cast<int32_t>(static_cast<uint32_t>(record.nSaveDigest)));
    out.Int32(static_cast<int32_t>(static_cast<uint32_t>(record.nSaveDigest >> kWordBits)));
    return data;
}

bool DecodeDealRecord(const uint8_t* data, size_t size, DealRecord& record)
{
    // Any size but exactly 20 is rejected before reading, so the five reads below cannot run
    // short.
    if (data == nullptr || size != kRecordBytes)
        return false;
    ByteReader in(data, size);
    int32_t version = 0, number = 0, winnable = 0, low = 0, high = 0;
    if (!in.Int32(version) || !in.Int32(number) || !in.Int32(winnable) || !in.Int32(low) || !in.Int32(high))
        return false;
    // Only 0 or 1 is accepted as the flag. The record is written only after every check passes, so
    // a failed decode leaves it as it was.
    if (version != kDealRecordVersion || (winnable != 0 && winnable != 1))
        return false;
    record.nDealNumber = static_cast<uint32_t>(number);
    record.bWinnableOnly = winnable;
    record.nSaveDigest = static_cast<uint64_t>(static_cast<uint32_t>(high)) << kWordBits | static_cast<uint32_t>(low);
    return true;
}

}  // namespace pw::data
