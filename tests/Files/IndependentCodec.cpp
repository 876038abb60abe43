// The second, independent implementation of the data-file format used by the interoperability
// tests.
#include "IndependentCodec.h"

#include <algorithm>

namespace indep {
namespace {

// Appends bits most significant first. used starts at 8, so the first bit opens a byte, and
// unwritten low bits of the last byte stay zero.
struct Bits {
    std::vector<uint8_t> bytes;
    int used = 8;  // bits used in the last byte
    void Put(uint32_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            if (used == 8) {
                bytes.push_back(0);
                used = 0;
            }
            if ((value >> i) & 1) bytes.back() |= static_cast<uint8_t>(0x80 >> used);
            ++used;
        }
    }
};

// Reads count bits most significant first out of bits available, advancing at. It returns false as
// soon as a bit would lie past the end, with value partly read.
struct Reader {
    const uint8_t* p;
    size_t bits;
    size_t at = 0;
    bool Get(int count, uint32_t& value)
    {
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (at >= bits) return false;
            value = (value << 1) | ((p[at / 8] >> (7 - at % 8)) & 1);
            ++at;
        }
        return true;
    }
};

// Bits needed for an offset into produced bytes: the smallest w with 2^w at least produced. That
// is 0 for 0 or 1 bytes, 2 for 3 or 4, and 3 for 5.
int Width(size_t produced)
{
    int w = 0;
    while ((size_t{1} << w) < produced) ++w;
    return w;
}

// Writes v = length - 1 as k ones, a zero, then the k bits below v's top bit, where k is that
// bit's index. Length 6 gives v = 5 (101), k = 2, written 11 0 01, and Tokens rebuilds 4 + 1 + 1.
// Length must be at least 2 so v has a set bit.
void PutLength(Bits& out, uint32_t length)
{
    const uint32_t v = length - 1;
    int k = 31;
    while (!((v >> k) & 1)) --k;
    out.Put((1u << k) - 1, k);  // k ones
    out.Put(0, 1);
    out.Put(v - (1u << k), k);
}

// Two bytes, low first; 65536 is written as 0.
void Put16(std::vector<uint8_t>& out, size_t v)
{
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// Block length fields read 0 as a full 65536-byte block. Header fields pass false and keep 0.
size_t Get16(const uint8_t* p, bool zeroIsFull)
{
    const size_t v = p[0] | (p[1] << 8);
    return (zeroIsFull && v == 0) ? 65536 : v;
}

}  // namespace

// Greedy encoder. At each position it takes the longest earlier match of at least minCopy,
// searching only when minCopy is 2 or more, and otherwise writes a literal. Offsets count from the
// block's start.
std::vector<uint8_t> EncodeBlock(const uint8_t* data, size_t size, const EncodeChoices& choices)
{
    Bits out;
    size_t pos = 0;
    while (pos < size) {
        size_t bestLength = 0;
        size_t bestOffset = 0;
        if (choices.minCopy >= 2) {
            // Brute force over every earlier start: a copy must end at or before pos.
            for (size_t start = 0; start < pos; ++start) {
                size_t length = 0;
                // The match stops before reaching pos, so a copy never reads bytes it is itself
                // writing.
                while (pos + length < size && start + length < pos && data[start + length] == data[pos + length])
                    ++length;
                // Strict > keeps the earliest start among equal lengths; >= moves to the latest.
                const bool better = choices.preferOldest ? length > bestLength : length >= bestLength;
                if (length >= choices.minCopy && better) {
                    bestLength = length;
                    bestOffset = start;
                }
            }
        }
        if (bestLength >= 2) {
            out.Put(1, 1);
            PutLength(out, static_cast<uint32_t>(bestLength));
            // pos bytes are produced, so the offset takes Width(pos) bits.
            out.Put(static_cast<uint32_t>(bestOffset), Width(pos));
            pos += bestLength;
        } else {
            out.Put(0, 1);
            out.Put(data[pos], 8);
            ++pos;
        }
    }
    return out.bytes;
}

// Parses tokens until exactly size bytes are produced, ignoring any padding after. Nothing comes
// back for a short read, a length prefix over 16 ones, or a copy reaching beyond the produced
// bytes or the block.
std::optional<std::vector<Token>> Tokens(const uint8_t* stream, size_t streamSize, size_t size)
{
    Reader in{stream, streamSize * 8};
    std::vector<Token> tokens;
    size_t produced = 0;
    while (produced < size) {
        uint32_t flag;
        if (!in.Get(1, flag)) return std::nullopt;
        if (!flag) {
            uint32_t byte;
            if (!in.Get(8, byte)) return std::nullopt;
            tokens.push_back({false, byte, 1});
            ++produced;
            continue;
        }
        int k = 0;
        uint32_t bit;
        while (true) {
            if (!in.Get(1, bit)) return std::nullopt;
            if (!bit) break;
            if (++k > 16) return std::nullopt;
        }
        uint32_t m = 0;
        if (k > 0 && !in.Get(k, m)) return std::nullopt;
        // No ones gives length 2; otherwise it is 2^k + m + 1, so k = 1, m = 1 gives 4. 64 bits
        // keep the checks below from wrapping.
        const uint64_t length = k == 0 ? 2 : (uint64_t{1} << k) + m + 1;
        uint32_t offset;
        if (!in.Get(Width(produced), offset)) return std::nullopt;
        // offset + length <= produced keeps each copy's source inside bytes already written.
        if (offset + length > produced || produced + length > size) return std::nullopt;
        tokens.push_back({true, offset, static_cast<uint32_t>(length)});
        produced += length;
    }
    return tokens;
}

std::optional<std::vector<uint8_t>> DecodeBlock(const uint8_t* stream, size_t streamSize, size_t size)
{
    const auto tokens = Tokens(stream, streamSize, size);
    if (!tokens) return std::nullopt;
    std::vector<uint8_t> out;
    // Tokens has already bounded every copy's source within out, so out[t.value + i] always
    // exists.
    for (const Token& t : *tokens) {
        if (!t.copy)
            out.push_back(static_cast<uint8_t>(t.value));
        else
            for (uint32_t i = 0; i < t.length; ++i) out.push_back(out[t.value + i]);
    }
    return out;
}

// Splits plain into blockSize chunks, each behind its plain length and stored length. Then it puts
// the magic, E (total block bytes) and N (plain size) in front.
std::vector<uint8_t> WriteDataFile(const std::vector<uint8_t>& plain, const EncodeChoices& choices)
{
    std::vector<uint8_t> blocks;
    size_t index = 0;
    for (size_t pos = 0; pos < plain.size(); pos += choices.blockSize, ++index) {
        const size_t n = std::min(choices.blockSize, plain.size() - pos);
        std::vector<uint8_t> coded = EncodeBlock(plain.data() + pos, n, choices);
        // A coded block must be strictly shorter, since equal lengths mark a raw block to the
        // reader.
        const bool raw = coded.size() >= n || (choices.rawEveryOther && index % 2 == 1);
        Put16(blocks, n);
        Put16(blocks, raw ? n : coded.size());
        if (raw)
            blocks.insert(blocks.end(), plain.begin() + static_cast<long>(pos),
                          plain.begin() + static_cast<long>(pos + n));
        else
            blocks.insert(blocks.end(), coded.begin(), coded.end());
    }
    std::vector<uint8_t> file = {'q', 'v', 't', 0};
    Put16(file, blocks.size());
    Put16(file, plain.size());
    file.insert(file.end(), blocks.begin(), blocks.end());
    return file;
}

// Checks the magic and its zero fourth byte, needs N above 0 and E bytes present, then reads
// blocks until E is used up. Each block must fit before the end and keep the total within N. A
// block whose stored length equals its plain length is copied raw. The total must equal N at the
// end.
std::optional<std::vector<uint8_t>> ReadDataFile(const std::vector<uint8_t>& file)
{
    if (file.size() < 8 || file[0] != 'q' || file[1] != 'v' || file[2] != 't' || file[3] != 0) return std::nullopt;
    const size_t e = Get16(&file[4], false);
    const size_t n = Get16(&file[6], false);
    if (n == 0 || file.size() - 8 < e) return std::nullopt;
    std::vector<uint8_t> out;
    size_t at = 8;
    const size_t end = 8 + e;
    while (at < end) {
        if (end - at < 4) return std::nullopt;
        const size_t plain = Get16(&file[at], true);
        const size_t stored = Get16(&file[at + 2], true);
        at += 4;
        if (stored > end - at || out.size() + plain > n) return std::nullopt;
        if (stored == plain) {
            out.insert(out.end(), file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at + plain));
        } else {
            const auto block = DecodeBlock(&file[at], stored, plain);
            if (!block) return std::nullopt;
            out.insert(out.end(), block->begin(), block->end());
        }
        at += stored;
    }
    if (out.size() != n) return std::nullopt;
    return out;
}

}  // namespace indep

namespace indep {

// head maps each two-byte pair to its newest chain node, and nodes link to older ones. takeIn runs
// once per consumed byte and adds the pair ending at that byte. A repeated-byte pair that
// continues the newest node's run only extends last. So a run stays one node starting where the
// run starts, as with 200 'a's, whose single node at 0 serves every copy.
std::optional<std::vector<uint8_t>> ReferenceEncodeBlock(const uint8_t* data, size_t size)
{
    struct Node {
        size_t start, last;
        int next;
    };
    std::vector<int> head(65536, -1);
    std::vector<Node> nodes;
    size_t window = 0;
    auto takeIn = [&] {
        ++window;
        if (window < 2) return;
        const size_t p = window - 2;
        const int key = data[p] * 256 + data[p + 1];
        if (data[p] == data[p + 1] && head[key] >= 0 && nodes[head[key]].last + 1 == p) {
            nodes[head[key]].last = p;
            return;
        }
        nodes.push_back({p, p, head[key]});
        head[key] = static_cast<int>(nodes.size() - 1);
    };
    Bits out;
    size_t pos = 0;
    while (pos < size) {
        // Counts only full bytes. Once they reach size the stream cannot end shorter, so encoding
        // stops early.
        if (out.bytes.size() - (out.used == 8 ? 0 : 1) >= size) return std::nullopt;
        size_t bestStart = 0, bestLength = 0;
        // Candidates come newest first, each already matching two bytes by its key. Extension is
        // capped at window - c, and window equals pos here, so the source stays in produced bytes.
        // Strict > keeps the first of equal lengths.
        if (pos + 1 < size) {
            for (int n = head[data[pos] * 256 + data[pos + 1]]; n >= 0; n = nodes[n].next) {
                const size_t c = nodes[n].start;
                const size_t limit = std::min(window - c, size - pos);
                size_t i = 2;
                while (i < limit && data[pos + i] == data[c + i]) ++i;
                if (i > bestLength) {
                    bestLength = i;
                    bestStart = c;
                }
            }
        }
        if (bestLength > 0) {
            out.Put(1, 1);
            PutLength(out, static_cast<uint32_t>(bestLength));
            out.Put(static_cast<uint32_t>(bestStart), Width(pos));
            for (size_t i = 0; i < bestLength; ++i) takeIn();
            pos += bestLength;
        } else {
            out.Put(0, 1);
            out.Put(data[pos], 8);
            takeIn();
            ++pos;
        }
    }
    // The stream must be strictly shorter than the block, just as Encode gives 0 for streams that
    // are not.
    if (out.bytes.size() >= size) return std::nullopt;
    return out.bytes;
}

}  // namespace indep
