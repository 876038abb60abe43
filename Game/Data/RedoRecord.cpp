// The redo record beside the saved game: encoding and strict decoding.
#include "Game/Data/private/RedoRecord.h"

#include "Game/Data/ByteIo.h"

namespace pw::data {

namespace {
constexpr size_t kHeaderBytes = 12;
constexpr size_t kPairBytes = 4;
constexpr int kWordBits = 32;
}  // namespace

std::vector<uint8_t> EncodeRedoRecord(const RedoRecord& record)
{
    // Reserves the exact encoded size: a 12-byte header, then per entry a 4-byte count and 4 bytes
    // per pair. Two entries of 1 and 3 pairs give 12 + 8 + 16 = 36.
    size_t size = kHeaderBytes;
    for (const auto& entry : record.vecEntries)
        size += 4 + kPairBytes * entry.size();
    std::vector<uint8_t> data;
    data.reserve(size);
    ByteWriter out(data);
    out.Int32(kRedoRecordVersion);
    out.Int32(static_cast<int32_t>(static_cast<uint32_t>(record.nSaveDigest)));
    out.Int32(static_cast<int32_t>(static_cast<uint32_t>(record.nSaveDigest >> kWordBits)));
    for (const auto& entry : record.vecEntries) {
        // The count comes before the entry's pair bytes, so the decoder knows where each entry
        // ends.
        out.Int32(static_cast<int32_t>(entry.size()));
        for (const RedoPair& pair : entry)
            for (uint8_t b : pair)
                out.Byte(b);
    }
    return data;
}

bool DecodeRedoRecord(const uint8_t* data, size_t size, RedoRecord& record)
{
    if (data == nullptr || size < kHeaderBytes)
        return false;
    ByteReader in(data, size);
    int32_t version = 0, low = 0, high = 0;
    if (!in.Int32(version) || !in.Int32(low) || !in.Int32(high) || version != kRedoRecordVersion)
        return false;
    // Decoding goes into a local record, so the caller's record changes only on success.
    RedoRecord decoded;
    decoded.nSaveDigest = static_cast<uint64_t>(static_cast<uint32_t>(high)) << kWordBits | static_cast<uint32_t>(low);
    // Entries run to the end of the data. Trailing bytes too few for a count make the Int32 read
    // fail.
    while (!in.AtEnd()) {
        int32_t count = 0;
        // The count is checked against what remains before anything is reserved for it.
        if (!in.Int32(count) || count <= 0 || static_cast<size_t>(count) > in.Remaining() / kPairBytes)
            return false;
        std::vector<RedoPair> entry(static_cast<size_t>(count));
        for (RedoPair& pair : entry)
            for (uint8_t& b : pair)
                in.Byte(b);
        decoded.vecEntries.push_back(std::move(entry));
    }
    record = std::move(decoded);
    return true;
}

}  // namespace pw::data
