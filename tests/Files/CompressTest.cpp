// The block codec: the reference encoder's choices, the bit format, damaged streams, block
// sequences and data files, checked against an independent implementation of the format.
#include <gtest/gtest.h>

#include <filesystem>

#include "IndependentCodec.h"
#include "MDevice/MDeviceLib/File/Compress.h"
#include "Support/TempDir.h"
#include "TestBytes.h"

using filestest::NoiseBytes;
using filestest::TextBytes;

namespace {

// Runs the library's single-block encoder and keeps only the stream it wrote. A result of zero or
// below comes back as an empty vector. Encode gives that when the stream would not be shorter, and
// when the input is over one block.
std::vector<uint8_t> EncodeWithLibrary(const std::vector<uint8_t>& plain)
{
    Compress encoder;
    // The buffer has pw::kEncodeSlack bytes beyond the plain size, as every Encode call in these
    // tests gives it.
    std::vector<uint8_t> out(plain.size() + pw::kEncodeSlack);
    const int length = encoder.Encode(plain.data(), static_cast<int>(plain.size()), out.data());
    // EncoderMakesTheReferenceMatchersChoices compares against this empty result when the
    // reference matcher returns nothing.
    out.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return out;
}

// Sizes the buffer by PackBlocksBound, then cuts it to the byte count PackBlocks reports.
std::vector<uint8_t> PackWithLibrary(const std::vector<uint8_t>& plain)
{
    std::vector<uint8_t> out(PackBlocksBound(plain.size()));
    out.resize(PackBlocks(plain.data(), plain.size(), out.data()));
    return out;
}

}  // namespace

// At position 1 no pair has been taken in yet, so both 'a's are literals. From then on each copy
// starts at offset 0 and may reach only bytes already produced, so it takes as many as exist. That
// gives 2, 4, 8, 16, 32, 64 for 128 bytes, and the last copy is the remaining 200 - 128 = 72.
TEST(Compress, RunOf200EncodesAsTwoLiteralsThenDoublingCopiesFromOffsetZero)
{
    const std::vector<uint8_t> run(200, 'a');
    const std::vector<uint8_t> stream = EncodeWithLibrary(run);
    ASSERT_FALSE(stream.empty());
    const auto tokens = indep::Tokens(stream.data(), stream.size(), run.size());
    ASSERT_TRUE(tokens);
    // Two literals plus seven copies.
    ASSERT_EQ(tokens->size(), 9u);
    EXPECT_FALSE((*tokens)[0].copy);
    EXPECT_FALSE((*tokens)[1].copy);
    const uint32_t lengths[] = {2, 4, 8, 16, 32, 64, 72};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_TRUE((*tokens)[i + 2].copy);
        EXPECT_EQ((*tokens)[i + 2].value, 0u) << i;
        EXPECT_EQ((*tokens)[i + 2].length, lengths[i]) << i;
    }
    std::vector<uint8_t> back(200);
    // Decode is given the exact plain size and returns 1 on success.
    ASSERT_EQ(Compress::Decode(back.data(), 200, stream.data(), static_cast<int>(stream.size())), 1);
    EXPECT_EQ(back, run);
}

// Each sample's library stream must match the reference matcher's byte for byte. Noise, which does
// not compress, must give no stream from either.
TEST(Compress, EncoderMakesTheReferenceMatchersChoices)
{
    std::vector<std::vector<uint8_t>> samples = {TextBytes(3000), TextBytes(65536), NoiseBytes(4000),
                                                 std::vector<uint8_t>(65536, 'r'), std::vector<uint8_t>(200, 'a')};
    std::vector<uint8_t> pattern;  // runs broken by other bytes: long equal-pair chains
    // Run lengths cycle 1..37 and every third run is 'x', so neighbouring 'e' runs join into
    // longer ones. The loop stops at the first length reaching 20000.
    for (int i = 0; pattern.size() < 20000; ++i)
        pattern.insert(pattern.end(), static_cast<size_t>(1 + i % 37), static_cast<uint8_t>(i % 3 ? 'e' : 'x'));
    samples.push_back(pattern);
    for (const auto& plain : samples) {
        const auto expected = indep::ReferenceEncodeBlock(plain.data(), plain.size());
        EXPECT_EQ(EncodeWithLibrary(plain), expected.value_or(std::vector<uint8_t>())) << plain.size();
    }
}

// Length L is coded from v = L - 1. L = 5 has v = 4, written as two ones, a zero, then the two
// bits 00. The decoder must then yield the L-byte prefix twice.
TEST(Compress, LengthCodesFollowTheTable)
{
    // Literal 'x', literal 'y', then a copy of length L from offset 0 needs a source of L bytes:
    // build data whose only sensible copies have chosen lengths and read the codes back.
    struct Case {
        uint32_t length;
        std::vector<int> bits;  // length code bits
    };
    const Case cases[] = {{2, {0}}, {3, {1, 0, 0}}, {4, {1, 0, 1}}, {5, {1, 1, 0, 0, 0}}, {9, {1, 1, 1, 0, 0, 0, 0}}};
    for (const Case& c : cases) {
        // A stream by hand: c.length literals 'a'..., then a copy of the whole prefix.
        std::vector<uint8_t> plain;
        for (uint32_t i = 0; i < c.length; ++i) plain.push_back(static_cast<uint8_t>('a' + i));
        // A literal is a 0 flag, then the byte's eight bits, most significant first.
        std::vector<int> bits;
        for (uint8_t b : plain) {
            bits.push_back(0);
            for (int i = 7; i >= 0; --i) bits.push_back((b >> i) & 1);
        }
        // Copy flag, then the length code under test.
        bits.push_back(1);
        bits.insert(bits.end(), c.bits.begin(), c.bits.end());
        // The offset takes the fewest bits w with 2^w at least the bytes produced: L = 2 gives 1
        // bit, L = 5 gives 3, L = 9 gives 4.
        unsigned w = 0;
        while ((1u << w) < c.length) ++w;
        for (unsigned i = 0; i < w; ++i) bits.push_back(0);  // offset 0
        // Bits are packed most significant first. The zero bits padding the last byte go unread
        // because decoding stops after 2L bytes.
        std::vector<uint8_t> stream((bits.size() + 7) / 8);
        for (size_t i = 0; i < bits.size(); ++i)
            if (bits[i]) stream[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
        std::vector<uint8_t> out(2 * c.length);
        ASSERT_EQ(
            Compress::Decode(out.data(), static_cast<int>(out.size()), stream.data(), static_cast<int>(stream.size())),
            1)
            << c.length;
        // The expected output is the prefix followed by itself.
        plain.insert(plain.end(), plain.begin(), plain.end());
        EXPECT_EQ(out, plain) << c.length;
    }
}

// Bytes 0..255 each appear once, so no pair repeats and Encode returns 0. The sequence then stores
// them raw behind a four-byte header. It holds plain length and stored length, both 256
// little-endian; equal lengths are what the independent reader takes as a raw block.
TEST(Compress, DataWithoutRepeatedPairsIsStoredRaw)
{
    std::vector<uint8_t> values(256);
    for (int i = 0; i < 256; ++i) values[i] = static_cast<uint8_t>(i);
    Compress encoder;
    std::vector<uint8_t> out(256 + pw::kEncodeSlack);
    EXPECT_EQ(encoder.Encode(values.data(), 256, out.data()), 0);
    const std::vector<uint8_t> blocks = PackWithLibrary(values);
    ASSERT_EQ(blocks.size(), 260u);
    EXPECT_EQ(blocks[0] | blocks[1] << 8, 256);
    EXPECT_EQ(blocks[2] | blocks[3] << 8, 256);
    EXPECT_TRUE(std::equal(values.begin(), values.end(), blocks.begin() + 4));
}

// Encode handles one block of at most 65536 bytes. One more byte gives -1, while a full block of
// equal bytes compresses to a positive length.
TEST(Compress, EncodeRefusesMoreThanOneBlock)
{
    std::vector<uint8_t> big(65537, 1);
    std::vector<uint8_t> out(big.size() + pw::kEncodeSlack);
    Compress encoder;
    EXPECT_EQ(encoder.Encode(big.data(), 65537, out.data()), -1);
    EXPECT_GT(encoder.Encode(big.data(), 65536, out.data()), 0);
}

// 65536 does not fit in 16 bits, so a full block's length fields hold 0 and read back as 65536.
// Noise stays raw, with both fields 0 and 4 + 65536 bytes. Zeros compress, so only the plain
// length is 0.
TEST(Compress, FullBlockLengthsAreWrittenAsZeroAndReadAs65536)
{
    const std::vector<uint8_t> raw = NoiseBytes(65536);
    const std::vector<uint8_t> rawBlocks = PackWithLibrary(raw);
    ASSERT_EQ(rawBlocks.size(), 65540u);
    EXPECT_EQ(rawBlocks[0] | rawBlocks[1] << 8, 0);
    EXPECT_EQ(rawBlocks[2] | rawBlocks[3] << 8, 0);

    const std::vector<uint8_t> zeros(65536, 0);
    const std::vector<uint8_t> packed = PackWithLibrary(zeros);
    EXPECT_EQ(packed[0] | packed[1] << 8, 0);
    EXPECT_NE(packed[2] | packed[3] << 8, 0);

    // Both must unpack to the original, which shows the 0 is read as a full block.
    for (const auto* plain : {&raw, &zeros}) {
        const std::vector<uint8_t> blocks = PackWithLibrary(*plain);
        std::vector<uint8_t> back(65536);
        ASSERT_EQ(UnpackBlocks(blocks.data(), blocks.size(), back.data(), back.size()), 1);
        EXPECT_EQ(back, *plain);
    }
}

// Sizes straddle the block limit: 65535 and 65536 make one block and 65537 ends in a one-byte
// block. 200000 makes three full blocks and one of 3392. Each size is tried as text, noise and a
// constant byte.
TEST(Compress, BlockSequencesRoundTripAtEveryShape)
{
    for (size_t size : {size_t{1}, size_t{2}, size_t{3}, size_t{255}, size_t{4096}, size_t{65535}, size_t{65536},
                        size_t{65537}, size_t{70000}, size_t{200000}}) {
        for (const auto& plain : {TextBytes(size), NoiseBytes(size), std::vector<uint8_t>(size, 7)}) {
            const std::vector<uint8_t> blocks = PackWithLibrary(plain);
            std::vector<uint8_t> back(size);
            ASSERT_EQ(UnpackBlocks(blocks.data(), blocks.size(), back.data(), size), 1) << size;
            EXPECT_EQ(back, plain) << size;
        }
    }
}

// 70000 = 65536 + 4464. The first block is full, so its plain length reads 0. The second block's
// header starts after the first's four header bytes plus its stored length.
TEST(Compress, SeventyThousandBytesMakeTwoBlocks)
{
    const std::vector<uint8_t> plain = TextBytes(70000);
    const std::vector<uint8_t> blocks = PackWithLibrary(plain);
    EXPECT_EQ(blocks[0] | blocks[1] << 8, 0);
    const size_t second = 4 + (blocks[2] | blocks[3] << 8);
    // The second header must lie wholly inside the sequence before it is read.
    ASSERT_LT(second + 4, blocks.size());
    EXPECT_EQ(blocks[second] | blocks[second + 1] << 8, 4464);
}

// A stream from a string of '0' and '1' (other characters ignored), most significant bit first.
static std::vector<uint8_t> StreamFromBits(const std::string& text)
{
    // Every eighth accepted character opens a new zero byte, so the tail of the last byte is zero
    // padding.
    std::vector<uint8_t> stream;
    size_t bit = 0;
    for (char c : text) {
        if (c != '0' && c != '1') continue;
        if (bit % 8 == 0) stream.push_back(0);
        if (c == '1') stream.back() |= static_cast<uint8_t>(0x80 >> (bit % 8));
        ++bit;
    }
    return stream;
}

TEST(Compress, DecodeRejectsDamagedStreams)
{
    struct Case {
        const char* what;
        std::string bits;
        int n;
    };
    // A literal cut short has 7 bits after its flag, counting padding. The two copy-too-early
    // cases copy 2 after zero and one produced bytes. 'Copy past the block' copies 2 after two
    // bytes into a block of 3. The offset case reads 10 in two bits after three bytes, and 2 + 2
    // passes the 3 produced.
    const Case cases[] = {
        {"empty stream", "", 1},
        {"literal cut short", "0 0110", 1},
        {"copy before any byte", "1 0", 2},
        {"copy reaching bytes not yet produced", "0 01100001  1 0", 3},
        {"copy past the block", "0 01100001  0 01100010  1 0 0", 3},
        {"offset past the produced bytes", "0 01100001  0 01100010  0 01100011  1 0 10", 5},
        {"length code without end", "0 01100001  1 11111111 11111111 11111", 64},
        {"n above a block", "0 01100001", 65537},
        {"negative n", "0 01100001", -1},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> stream = StreamFromBits(c.bits);
        // The buffer holds at least one byte, so data() points at storage even for n of -1.
        std::vector<uint8_t> out(c.n > 0 ? static_cast<size_t>(c.n) : 1);
        EXPECT_EQ(Compress::Decode(out.data(), c.n, stream.data(), static_cast<int>(stream.size())), 0) << c.what;
    }
    // The same streams made valid decode, so the cases above fail for the reason they name.
    const std::vector<uint8_t> good = StreamFromBits("0 01100001  0 01100010  1 0 0");
    std::vector<uint8_t> out(4);
    EXPECT_EQ(Compress::Decode(out.data(), 4, good.data(), static_cast<int>(good.size())), 1);
    EXPECT_EQ(std::string(out.begin(), out.end()), "abab");
}

// A 3000-byte text stream is cut at every length and has bits flipped throughout.
TEST(Compress, TruncatedAndBitFlippedStreamsNeverMisbehave)
{
    const std::vector<uint8_t> plain = TextBytes(3000);
    const std::vector<uint8_t> stream = EncodeWithLibrary(plain);
    ASSERT_FALSE(stream.empty());
    std::vector<uint8_t> out(plain.size());
    // The last byte always holds at least one bit of the last token, so any cut fails.
    for (size_t cut = 0; cut < stream.size(); ++cut)
        EXPECT_EQ(Compress::Decode(out.data(), static_cast<int>(out.size()), stream.data(), static_cast<int>(cut)), 0)
            << cut;
    // Stepping by 3 reaches every bit position within a byte over consecutive bytes.
    for (size_t bit = 0; bit < stream.size() * 8; bit += 3) {
        std::vector<uint8_t> damaged = stream;
        damaged[bit / 8] ^= static_cast<uint8_t>(0x80 >> (bit % 8));
        // Under the sanitizers this proves no access outside the buffers; the result may be 0 or 1.
        const int ok = Compress::Decode(out.data(), static_cast<int>(out.size()), damaged.data(),
                                        static_cast<int>(damaged.size()));
        EXPECT_TRUE(ok == 0 || ok == 1);
    }
}

// UnpackBlocks needs a complete sequence whose plain lengths add up to exactly the output size.
// Every cut, an output one byte short or long, and a stored length raised by one all give 0.
TEST(Compress, UnpackBlocksRejectsDamagedSequences)
{
    const std::vector<uint8_t> plain = TextBytes(1000);
    const std::vector<uint8_t> blocks = PackWithLibrary(plain);
    std::vector<uint8_t> out(plain.size());
    for (size_t cut = 0; cut < blocks.size(); ++cut)
        EXPECT_EQ(UnpackBlocks(blocks.data(), cut, out.data(), out.size()), 0) << cut;
    EXPECT_EQ(UnpackBlocks(blocks.data(), blocks.size(), out.data(), out.size() - 1), 0) << "longer than N";
    std::vector<uint8_t> roomy(plain.size() + 1);
    EXPECT_EQ(UnpackBlocks(blocks.data(), blocks.size(), roomy.data(), roomy.size()), 0) << "shorter than N";
    std::vector<uint8_t> lying = blocks;
    // Byte 2 is the low byte of the first block's stored length, and 1000 bytes fit in one block.
    lying[2] = static_cast<uint8_t>(lying[2] + 1);  // stored length one past the sequence
    EXPECT_EQ(UnpackBlocks(lying.data(), lying.size(), out.data(), out.size()), 0);
}

// Data files from EncodeDataFile must read back through the independent reader. The sizes reach
// 65535, the largest plain size the header holds.
TEST(Compress, LibraryStreamsDecodeWithTheIndependentDecoder)
{
    for (const auto& plain : {TextBytes(3000), std::vector<uint8_t>(200, 'a'), NoiseBytes(3000), TextBytes(65535)}) {
        std::vector<uint8_t> file;
        ASSERT_EQ(EncodeDataFile(plain.data(), plain.size(), file), 1);
        const auto back = indep::ReadDataFile(file);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, plain);
    }
}

// Streams the library would not write must still decode. Literal-only and one-byte blocks always
// end up raw, since nine bits per byte never makes a block shorter. 2500 bytes at 700 per block
// give 700, 700, 700 and 400, with the second and fourth raw.
TEST(Compress, IndependentStreamsDecodeWithTheLibrary)
{
    const indep::EncodeChoices choices[] = {
        {},                        // oldest matches, copies of 3 or more
        {65536, 0, true, false},   // literals only
        {65536, 2, false, false},  // newest matches of 2 or more
        {700, 3, true, true},      // many small blocks, every other one raw
        {1, 2, true, false},       // one-byte blocks
    };
    for (const auto& plain : {TextBytes(2500), std::vector<uint8_t>(300, 'z'), NoiseBytes(500)}) {
        for (const auto& choice : choices) {
            const std::vector<uint8_t> file = indep::WriteDataFile(plain, choice);
            std::vector<uint8_t> back;
            ASSERT_EQ(DecodeDataFile(file.data(), file.size(), back), 1) << choice.blockSize << "/" << choice.minCopy;
            EXPECT_EQ(back, plain);
        }
    }
}

// The header is four magic bytes, then E, the block bytes after the header, then N, the plain
// size. E and N are two bytes each, little-endian, so the file is E + 8 bytes.
TEST(DataFile, WritesAndReadsBack)
{
    pw::test::TempDir dir;
    const std::vector<uint8_t> plain = TextBytes(5000);
    ASSERT_EQ(WriteDataFile(dir.File("Save.dat").c_str(), plain.data(), static_cast<int>(plain.size())), 1);
    std::vector<uint8_t> back;
    ASSERT_EQ(ReadDataFile(dir.File("Save.dat").c_str(), back), 1);
    EXPECT_EQ(back, plain);
    const std::string bytes = dir.Read("Save.dat");
    EXPECT_EQ(bytes.substr(0, 4), std::string("qvt\0", 4));
    EXPECT_EQ(static_cast<uint8_t>(bytes[6]) | static_cast<uint8_t>(bytes[7]) << 8, 5000);
    EXPECT_EQ((static_cast<uint8_t>(bytes[4]) | static_cast<uint8_t>(bytes[5]) << 8) + 8u, bytes.size());
}

// Writing no data truncates the file to nothing, and reading an empty file fails like a missing
// one.
TEST(DataFile, EmptyDataLeavesAnEmptyFileThatReadsAsNoFile)
{
    pw::test::TempDir dir;
    dir.Write("Save.dat", "old contents");
    ASSERT_EQ(WriteDataFile(dir.File("Save.dat").c_str(), nullptr, 0), 1);
    EXPECT_EQ(dir.Read("Save.dat"), "");
    std::vector<uint8_t> back;
    EXPECT_EQ(ReadDataFile(dir.File("Save.dat").c_str(), back), 0);
}

// N has 16 bits, so 65536 bytes are refused. Each refusal must leave the earlier file as it was.
TEST(DataFile, RefusesDataTooLargeForTheHeaderAndKeepsTheOldFile)
{
    pw::test::TempDir dir;
    const std::vector<uint8_t> old = TextBytes(100);
    ASSERT_EQ(WriteDataFile(dir.File("Score.dat").c_str(), old.data(), 100), 1);
    const std::string before = dir.Read("Score.dat");
    const std::vector<uint8_t> big = TextBytes(65536);
    EXPECT_EQ(WriteDataFile(dir.File("Score.dat").c_str(), big.data(), 65536), 0);
    // 65535 bytes that do not compress would need E = 65539: also refused.
    const std::vector<uint8_t> noise = NoiseBytes(65535);
    EXPECT_EQ(WriteDataFile(dir.File("Score.dat").c_str(), noise.data(), 65535), 0);
    EXPECT_EQ(dir.Read("Score.dat"), before);
    // The largest that fits.
    const std::vector<uint8_t> text = TextBytes(65535);
    // This text compresses, so its E fits in 16 bits.
    EXPECT_EQ(WriteDataFile(dir.File("Score.dat").c_str(), text.data(), 65535), 1);
    size_t entries = 0;
    // Counting every entry in the folder checks that only Score.dat remains.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary file left behind";
}

TEST(DataFile, AFailedWriteLeavesTheOldFile)
{
    pw::test::TempDir dir;
    // Neither a folder standing in the file's place nor a missing parent folder can be written,
    // and the folder survives.
    std::filesystem::create_directory(dir.File("Save.dat"));  // a folder cannot be replaced by a file
    const std::vector<uint8_t> plain = TextBytes(100);
    EXPECT_EQ(WriteDataFile(dir.File("Save.dat").c_str(), plain.data(), 100), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("Save.dat")));
    EXPECT_EQ(WriteDataFile(dir.File("missing/Save.dat").c_str(), plain.data(), 100), 0);
}

TEST(DataFile, RejectsDamagedFiles)
{
    const std::vector<uint8_t> plain = TextBytes(400);
    std::vector<uint8_t> good;
    ASSERT_EQ(EncodeDataFile(plain.data(), plain.size(), good), 1);
    // Returns a copy of the good file with one byte replaced.
    auto with = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Each case changes one thing in a valid 400-byte file. It breaks the magic or its zero fourth
    // byte, or cuts the header or leaves it without blocks. It sets N to zero or one too large. Or
    // it moves E one off either way, so E no longer matches the blocks that follow.
    const Case cases[] = {
        {"fourth byte not zero", with(3, 'x')},
        {"wrong magic", with(0, 'Q')},
        {"seven bytes", std::vector<uint8_t>(good.begin(), good.begin() + 7)},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
        {"truncated blocks", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"N zero",
         [&] {
             auto b = with(6, 0);
             b[7] = 0;
             return b;
         }()},
        {"N one more", with(6, static_cast<uint8_t>(good[6] + 1))},
        {"E one more", with(4, static_cast<uint8_t>(good[4] + 1))},
        {"E one less", with(4, static_cast<uint8_t>(good[4] - 1))},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> back;
        EXPECT_EQ(DecodeDataFile(c.bytes.data(), c.bytes.size(), back), 0) << c.what;
    }
    pw::test::TempDir dir;
    std::vector<uint8_t> back;
    // A missing file reads as failure too.
    EXPECT_EQ(ReadDataFile(dir.File("absent.dat").c_str(), back), 0);
}
