// The block codec: reference LZ77 matcher, bounded decoder, block sequences and data files.
#include "MDevice/MDeviceLib/File/Compress.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "MDevice/MDeviceLib/Core/AtomicFile.h"
#include "MDevice/MDeviceLib/Core/ByteOrder.h"
#include "MDevice/MDeviceLib/File/private/BitStream.h"

namespace {

using pw::kCodecBlockSize;

// The longest length code: k = 15 ones encodes lengths up to 65536; a longer run of ones can
// only describe a copy longer than any block.
constexpr unsigned kMaxLengthPrefix = 16;

// Block lengths store 65536 as 0.
size_t BlockLength(const uint8_t* in)
{
    const uint32_t value = pw::ReadLe16(in);
    return value == 0 ? kCodecBlockSize : value;
}

void WriteLengthCode(pw::BitWriter& out, uint32_t length)
{
    const uint32_t v = length - 1;
    unsigned k = 0;
    while ((v >> (k + 1)) != 0) ++k;
    for (unsigned i = 0; i < k; ++i) out.WriteBit(1);
    out.WriteBit(0);
    out.WriteBits(v - (1u << k), k);
}

bool ReadLengthCode(pw::BitReader& in, uint32_t& length)
{
    unsigned k = 0;
    for (;;) {
        unsigned bit;
        if (!in.ReadBit(bit)) return false;
        if (bit == 0) break;
        if (++k > kMaxLengthPrefix) return false;
    }
    if (k == 0) {
        length = 2;
        return true;
    }
    uint32_t m;
    if (!in.ReadBits(k, m)) return false;
    length = (1u << k) + m + 1;
    return true;
}

}  // namespace

// Pair chains of the reference matcher: head[first * 256 + second] is the newest node of that
// pair; a node covers a run of equal-byte pairs from start to last. Node 0 means none.
struct Compress::Tables {
    struct Node {
        uint16_t start;
        uint16_t last;
        uint16_t next;
    };
    uint16_t head[65536];
    Node nodes[65536];
};

namespace {

// One Encode call over one block: the window is the block's bytes taken in so far.
class Matcher {
public:
    Matcher(Compress::Tables& tables, const uint8_t* src, uint32_t n) : m_t(tables), m_src(src), m_n(n)
    {
        std::memset(m_t.head, 0, sizeof m_t.head);
    }

    void TakeIn()
    {
        ++m_window;
        if (m_window < 2) return;
        const uint32_t p = m_window - 2;
        const uint32_t key = uint32_t{m_src[p]} * 256 + m_src[p + 1];
        const uint16_t head = m_t.head[key];
        if (m_src[p] == m_src[p + 1] && head != 0 && uint32_t{m_t.nodes[head].last} + 1 == p) {
            m_t.nodes[head].last = static_cast<uint16_t>(p);
            return;
        }
        // A block has at most 65535 pairs, so node numbers never wrap.
        const uint16_t node = static_cast<uint16_t>(m_nextFree++);
        m_t.nodes[node] = {static_cast<uint16_t>(p), static_cast<uint16_t>(p), head};
        m_t.head[key] = node;
    }

    // The newest longest earlier occurrence of the bytes at pos; length 0 when there is none.
    void FindCopy(uint32_t pos, uint32_t& offset, uint32_t& length) const
    {
        length = 0;
        if (pos + 1 >= m_n) return;
        uint16_t node = m_t.head[uint32_t{m_src[pos]} * 256 + m_src[pos + 1]];
        const uint32_t remaining = m_n - pos;
        while (node != 0) {
            const uint32_t start = m_t.nodes[node].start;
            const uint32_t limit = std::min(m_window - start, remaining);
            // Only a strictly longer match replaces the best, so a node that cannot reach one
            // byte past it is skipped without comparing the rest (the choices stay the same).
            if (length != 0 && (limit <= length || m_src[start + length] != m_src[pos + length])) {
                node = m_t.nodes[node].next;
                continue;
            }
            uint32_t matched = 2;
            while (matched < limit && m_src[pos + matched] == m_src[start + matched]) ++matched;
            if (matched > length) {
                offset = start;
                length = matched;
                // Nothing after this node can be strictly longer.
                if (length == remaining) return;
            }
            node = m_t.nodes[node].next;
        }
    }

private:
    Compress::Tables& m_t;
    const uint8_t* m_src;
    uint32_t m_n;
    uint32_t m_window = 0;
    uint32_t m_nextFree = 1;
};

}  // namespace

// Left uninitialised on purpose: Encode clears the head table, and a node is always written
// before it can be reached from it.
Compress::Compress() : m_tables(new Tables) {}

Compress::~Compress() = default;

int Compress::Encode(const uint8_t* src, int n, uint8_t* dst)
{
    if (n < 0 || static_cast<size_t>(n) > kCodecBlockSize) return -1;
    const uint32_t count = static_cast<uint32_t>(n);
    Matcher matcher(*m_tables, src, count);
    pw::BitWriter out(dst);
    uint32_t pos = 0;
    while (pos < count) {
        if (out.WholeBytes() >= count) return 0;
        uint32_t offset = 0;
        uint32_t length = 0;
        matcher.FindCopy(pos, offset, length);
        if (length != 0) {
            out.WriteBit(1);
            WriteLengthCode(out, length);
            out.WriteBits(offset, pw::OffsetBits(pos));
            for (uint32_t i = 0; i < length; ++i) matcher.TakeIn();
            pos += length;
        } else {
            out.WriteBit(0);
            out.WriteBits(src[pos], 8);
            matcher.TakeIn();
            ++pos;
        }
    }
    const size_t touched = out.TouchedBytes();
    return touched < count ? static_cast<int>(touched) : 0;
}

int Compress::Decode(uint8_t* dst, int n, const uint8_t* src, int s)
{
    if (n < 0 || static_cast<size_t>(n) > kCodecBlockSize || s < 0) return 0;
    pw::BitReader in(src, static_cast<size_t>(s));
    const uint32_t count = static_cast<uint32_t>(n);
    uint32_t produced = 0;
    while (produced < count) {
        unsigned isCopy;
        if (!in.ReadBit(isCopy)) return 0;
        if (!isCopy) {
            uint32_t byte;
            if (!in.ReadBits(8, byte)) return 0;
            dst[produced++] = static_cast<uint8_t>(byte);
            continue;
        }
        uint32_t length;
        uint32_t offset;
        if (!ReadLengthCode(in, length) || !in.ReadBits(pw::OffsetBits(produced), offset)) return 0;
        if (length > count - produced || offset > produced || length > produced - offset) return 0;
        std::memcpy(dst + produced, dst + offset, length);
        produced += length;
    }
    return 1;
}

size_t PackBlocksBound(size_t n)
{
    const size_t blocks = (n + kCodecBlockSize - 1) / kCodecBlockSize;
    return n + blocks * pw::kBlockHeaderSize + pw::kEncodeSlack;
}

size_t PackBlocks(const uint8_t* data, size_t n, uint8_t* out)
{
    if (n == 0) return 0;
    Compress encoder;
    return PackBlocks(encoder, data, n, out);
}

size_t PackBlocks(Compress& encoder, const uint8_t* data, size_t n, uint8_t* out)
{
    size_t written = 0;
    for (size_t pos = 0; pos < n;) {
        const size_t plain = std::min(kCodecBlockSize, n - pos);
        uint8_t* header = out + written;
        // A full block of 65536 bytes keeps the low 16 bits, 0, which is how lengths store it.
        pw::WriteLe16(header, static_cast<uint16_t>(plain));
        const int encoded = encoder.Encode(data + pos, static_cast<int>(plain), header + pw::kBlockHeaderSize);
        size_t stored = plain;
        if (encoded > 0)
            stored = static_cast<size_t>(encoded);
        else
            std::memcpy(header + pw::kBlockHeaderSize, data + pos, plain);
        pw::WriteLe16(header + 2, static_cast<uint16_t>(stored));
        written += pw::kBlockHeaderSize + stored;
        pos += plain;
    }
    return written;
}

int UnpackBlocks(const uint8_t* in, size_t e, uint8_t* out, size_t n)
{
    size_t used = 0;
    size_t produced = 0;
    while (used < e) {
        if (e - used < pw::kBlockHeaderSize) return 0;
        const size_t plain = BlockLength(in + used);
        const size_t stored = BlockLength(in + used + 2);
        used += pw::kBlockHeaderSize;
        if (stored > e - used || plain > n - produced) return 0;
        if (stored == plain)
            std::memcpy(out + produced, in + used, plain);
        else if (!Compress::Decode(out + produced, static_cast<int>(plain), in + used, static_cast<int>(stored)))
            return 0;
        used += stored;
        produced += plain;
    }
    return produced == n ? 1 : 0;
}

bool EncodeDataFile(const void* data, size_t n, std::vector<uint8_t>& file)
{
    file.clear();
    if (n > pw::kDataFileMaxPlain) return false;
    if (n == 0) return true;
    if (!data) return false;
    std::vector<uint8_t> blocks(PackBlocksBound(n));
    const size_t e = PackBlocks(static_cast<const uint8_t*>(data), n, blocks.data());
    // A barely compressible block stored raw adds its 4-byte header: E must still fit 16 bits.
    if (e > 0xFFFF) return false;
    file.resize(pw::kDataFileHeaderSize + e);
    std::memcpy(file.data(), pw::kDataFileMagic, sizeof pw::kDataFileMagic);
    pw::WriteLe16(file.data() + 4, static_cast<uint16_t>(e));
    pw::WriteLe16(file.data() + 6, static_cast<uint16_t>(n));
    std::memcpy(file.data() + pw::kDataFileHeaderSize, blocks.data(), e);
    return true;
}

bool DecodeDataFile(const uint8_t* bytes, size_t size, std::vector<uint8_t>& data)
{
    if (!bytes || size < pw::kDataFileHeaderSize) return false;
    if (std::memcmp(bytes, pw::kDataFileMagic, sizeof pw::kDataFileMagic) != 0) return false;
    const size_t e = pw::ReadLe16(bytes + 4);
    const size_t n = pw::ReadLe16(bytes + 6);
    if (n == 0 || e > size - pw::kDataFileHeaderSize) return false;
    std::vector<uint8_t> plain(n);
    if (!UnpackBlocks(bytes + pw::kDataFileHeaderSize, e, plain.data(), n)) return false;
    data.swap(plain);
    return true;
}

int WriteDataFile(const char* path, const void* data, int n)
{
    if (!path || n < 0) return 0;
    std::vector<uint8_t> file;
    if (!EncodeDataFile(data, static_cast<size_t>(n), file)) return 0;
    return pw::WriteFileAtomically(path, file.data(), file.size()) ? 1 : 0;
}

int ReadDataFile(const char* path, std::vector<uint8_t>& data)
{
    if (!path) return 0;
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return 0;
    // The header's lengths are 16-bit: nothing past this can belong to the file.
    std::vector<uint8_t> bytes(pw::kDataFileHeaderSize + 0xFFFF);
    const size_t size = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return 0;
    return DecodeDataFile(bytes.data(), size, data);
}
