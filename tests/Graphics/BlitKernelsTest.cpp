// The blit kernels: the blend formula's exact endpoints and worked examples, and every vector
// kernel set against the per-pixel reference over widths, alignments and pixel/mask tables.
#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <vector>

#include "MDevice/MDeviceLib/Graphics/Blit/private/BlitKernels.h"
#include "MDevice/MDeviceLib/Graphics/private/Pixel565.h"

namespace {

using pw::BlitKernelSet;

// Every set of the kernel table this processor runs, the reference included.
std::vector<const BlitKernelSet*> SetsThatRunHere()
{
    // Pointers are kept in table order, so the first entry is the first row RunsHere accepts;
    // FastSetIsTheFirstRowThisProcessorRuns depends on that order.
    std::vector<const BlitKernelSet*> sets;
    for (const BlitKernelSet& set : pw::BlitKernelTable())
        if (pw::RunsHere(set)) sets.push_back(&set);
    return sets;
}

// The last row is the reference, marked BlitCpu::Any, so SetsThatRunHere never returns an empty
// list and always ends with it.
TEST(BlitKernelTable, EndsWithTheReferenceWhichRunsEverywhere)
{
    const std::span<const BlitKernelSet> table = pw::BlitKernelTable();
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(&table.back(), &pw::ReferenceBlitKernels());
    EXPECT_EQ(table.back().cpu, pw::BlitCpu::Any);
    EXPECT_STREQ(table.back().name, "reference");
    EXPECT_TRUE(pw::RunsHere(table.back()));
}

TEST(BlitKernelTable, FastSetIsTheFirstRowThisProcessorRuns)
{
    const std::vector<const BlitKernelSet*> runnable = SetsThatRunHere();
    ASSERT_FALSE(runnable.empty());
    // FastBlitKernels must be the first runnable row: on an x86-64 build with AVX2 that is "avx2",
    // otherwise "sse2" or "reference".
    EXPECT_EQ(&pw::FastBlitKernels(), runnable.front());
}

TEST(BlitKernelTable, VectorSetsAreBuiltExactlyForX86_64)
{
    std::vector<std::string> names;
    for (const BlitKernelSet& set : pw::BlitKernelTable()) names.emplace_back(set.name);
#if defined(__x86_64__) && !defined(PAIRWICK_REFERENCE_KERNELS)
    EXPECT_EQ(names, (std::vector<std::string>{"avx2", "sse2", "reference"}));
    // Index 1 is "sse2" by the name list just checked.
    EXPECT_TRUE(pw::RunsHere(pw::BlitKernelTable()[1]));  // SSE2 is the x86-64 baseline
#else
    EXPECT_EQ(names, std::vector<std::string>{"reference"});
#endif
}

TEST(Blend565, OpacityEndpointsAreExactForEveryPixelPair)
{
    // Every source value against a spread of destinations, and every destination against a
    // spread of sources: 255 gives the source, 0 the destination.
    for (std::uint32_t s = 0; s < 65536; ++s) {
        // Each source meets four fixed destinations plus its bitwise complement and a
        // pseudo-random partner; the second assertion swaps the roles, so s is the destination at
        // opacity 0. ASSERT stops at the first of the 786432 checks that fails.
        for (std::uint32_t d : {0u, 0xFFFFu, 0x8410u, 0x7BEFu, s ^ 0xFFFFu, (s * 40503u) & 0xFFFFu}) {
            ASSERT_EQ(pw::Blend565(static_cast<std::uint16_t>(s), static_cast<std::uint16_t>(d), 255), s);
            ASSERT_EQ(pw::Blend565(static_cast<std::uint16_t>(d), static_cast<std::uint16_t>(s), 0), s);
        }
    }
}

TEST(Blend565, PackTruncatesChannels)
{
    // Pack565 keeps the top 5, 6 and 5 bits: 7 >> 3 = 0 and 3 >> 2 = 0 give 0x0000, while 8 >> 3 =
    // 1 and 4 >> 2 = 1 give 1 << 11 | 1 << 5 | 1 = 0x0821. ColorTo565 ignores the top byte 0x12,
    // so pure red gives 0xF800.
    EXPECT_EQ(pw::Pack565(255, 255, 255), 0xFFFF);
    EXPECT_EQ(pw::Pack565(7, 3, 7), 0x0000);
    EXPECT_EQ(pw::Pack565(8, 4, 8), 0x0821);
    EXPECT_EQ(pw::ColorTo565(0x12FF0000u), 0xF800);
}

TEST(Blend565, FadedOpacityTopsOutAt247)
{
    EXPECT_EQ(pw::FadedOpacity(255, 255), 247u);
    // a6 = 61 and a5 = 30: white over black keeps a trace of black.
    const std::uint16_t faded = pw::Blend565(0xFFFF, 0x0000, pw::FadedOpacity(255, 255));
    EXPECT_NE(faded, 0xFFFF);
    // Traced for red: 30 * 31 + 16 = 946, 946 >> 5 = 29, (946 + 29) >> 5 = 30, one short of full
    // red 31.
    EXPECT_EQ(faded >> 11, (30u * 31 + 16 + ((30u * 31 + 16) >> 5)) >> 5);
}

TEST(Blend565, TintFactorOf254ScalesBy31Over16AndClamps)
{
    // Full tint with full light gives factor 31 in every channel; Tint565 multiplies a channel by
    // its factor, shifts right by 4 and clamps to the channel's maximum.
    const pw::TintScale bright = pw::MakeTintScale(0xFFFFFFFFu, 0x00FFFFFFu);
    EXPECT_EQ(bright.red, 31);
    EXPECT_EQ(bright.green, 31);
    EXPECT_EQ(bright.blue, 31);
    // Red 10 -> 310 >> 4 = 19; green 63 clamps; blue 31 clamps.
    const std::uint16_t s = static_cast<std::uint16_t>(10 << 11 | 63 << 5 | 31);
    EXPECT_EQ(pw::Tint565(s, bright), static_cast<std::uint16_t>(19 << 11 | 63 << 5 | 31));
    // A plain white tint without light darkens by 1/16: factor 15.
    const pw::TintScale plain = pw::MakeTintScale(0x80FFFFFFu, 0);
    EXPECT_EQ(plain.red, 15);
    // Red 16 * 15 = 240, and 240 >> 4 = 15.
    EXPECT_EQ(pw::Tint565(static_cast<std::uint16_t>(16 << 11), plain), static_cast<std::uint16_t>(15 << 11));
    // Factor 16 is the identity, c * 16 >> 4 = c, so any pixel passes through unchanged.
    const pw::TintScale neutral{16, 16, 16};
    EXPECT_EQ(pw::Tint565(0xBEEF, neutral), 0xBEEF);
}

// Pixels and mask bytes for one comparison: random values mixed with the edge values the
// group shortcuts and the formula's ends depend on.
struct RowFixture {
    // Each vector holds n + 64 entries, so rows started up to 3 pixels in stay in bounds, and
    // because whole vectors are compared, a write past the row's end shows as a mismatch.
    std::vector<std::uint16_t> src, dst;
    std::vector<std::uint8_t> mask;
};

// One value in four of src and dst is drawn from edgePixels; maskKind picks the mask pattern: 0
// random bytes, 1 each pixel 255 or 0, 2 runs of eight, 3 a repeating 255, 255, 255, 0.
RowFixture MakeRows(std::mt19937& rng, int n, int maskKind)
{
    RowFixture f;
    f.src.resize(n + 64);
    f.dst.resize(n + 64);
    f.mask.resize(n + 64);
    const std::uint16_t edgePixels[] = {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x0821, 0xF7DE};
    for (int i = 0; i < n + 64; ++i) {
        f.src[i] = rng() % 4 == 0 ? edgePixels[rng() % 7] : static_cast<std::uint16_t>(rng());
        f.dst[i] = rng() % 4 == 0 ? edgePixels[rng() % 7] : static_cast<std::uint16_t>(rng());
        switch (maskKind) {
        case 0: f.mask[i] = static_cast<std::uint8_t>(rng()); break;
        case 1: f.mask[i] = (rng() % 2) ? 255 : 0; break;  // whole groups copy or skip
        // Runs of eight pixels cycle through all 255, all 0 and random: pixels 0 to 7 opaque, 8 to
        // 15 clear, 16 to 23 random, then again.
        case 2: f.mask[i] = static_cast<std::uint8_t>((i / 8) % 3 == 0 ? 255 : (i / 8) % 3 == 1 ? 0 : rng()); break;
        default: f.mask[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 0 : 255); break;  // 255, 255, 255, 0
        }
    }
    return f;
}

enum class Kernel { Copy, Mask, Faded, Tinted, Fill };

// Each kernel takes only its own arguments: copy uses src and dst alone, fill uses dst, alpha and
// the fill pixel, and only the tinted kernel reads tint.
void RunRow(const pw::BlitRowKernels& k, Kernel kernel, const std::uint16_t* src, const std::uint8_t* mask,
            std::uint16_t* dst, int n, int alpha, pw::TintScale tint, std::uint16_t fill)
{
    switch (kernel) {
    case Kernel::Copy: k.copyRow(src, dst, n); break;
    case Kernel::Mask: k.maskBlendRow(src, mask, dst, n); break;
    case Kernel::Faded: k.fadedBlendRow(src, mask, dst, n, alpha); break;
    case Kernel::Tinted: k.tintedBlendRow(src, mask, dst, n, alpha, tint); break;
    case Kernel::Fill: k.fillRow(dst, n, alpha, fill); break;
    }
}

struct KernelCase {
    Kernel kernel;
    const char* name;
};

class VectorKernelTest : public ::testing::TestWithParam<KernelCase> {};

// Every runnable set, the reference included, is checked against the reference. Widths 1 to 40
// reach every tail length, and 63, 64, 65, 799 and 800 cross group boundaries and long rows; src
// and mask shift together by 0 to 3 pixels, dst by 0, 1 or 3.
TEST_P(VectorKernelTest, MatchesReferenceOverWidthsAlignmentsAndValues)
{
    const Kernel kernel = GetParam().kernel;
    std::mt19937 rng(1234);
    const int widths[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,  22, 23,
                          24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 63, 64, 65, 799, 800};
    const int alphas[] = {0, 1, 7, 8, 127, 128, 200, 247, 254, 255};
    const pw::TintScale tints[] = {{16, 16, 16}, {31, 31, 31}, {15, 15, 15}, {0, 31, 7}, {24, 2, 30}};
    for (const BlitKernelSet* fast : SetsThatRunHere()) {
        for (int n : widths) {
            for (int srcOffset = 0; srcOffset < 4; ++srcOffset) {
                for (int dstOffset : {0, 1, 3}) {
                    // Mask kind, alpha and tint follow from the loop values instead of more nested
                    // loops: width 5, src offset 2 and dst offset 3 give mask kind 2, alphas[7] =
                    // 247 and tints[3] = {0, 31, 7}.
                    const int maskKind = (n + srcOffset + dstOffset) % 4;
                    const RowFixture f = MakeRows(rng, n, maskKind);
                    const int alpha = alphas[(n + srcOffset) % 10];
                    const pw::TintScale tint = tints[(n + dstOffset) % 5];
                    // The generator is seeded with 1234 and drawn in a fixed order, so a failing
                    // case repeats with the same data.
                    const std::uint16_t fill = static_cast<std::uint16_t>(rng());
                    // Both runs start from one copy of the destination, offset prefix and padding
                    // included, so any stray write differs.
                    std::vector<std::uint16_t> expected = f.dst;
                    std::vector<std::uint16_t> actual = f.dst;
                    RunRow(pw::ReferenceBlitKernels().rows, kernel, f.src.data() + srcOffset, f.mask.data() + srcOffset,
                           expected.data() + dstOffset, n, alpha, tint, fill);
                    RunRow(fast->rows, kernel, f.src.data() + srcOffset, f.mask.data() + srcOffset,
                           actual.data() + dstOffset, n, alpha, tint, fill);
                    ASSERT_EQ(expected, actual) << fast->name << " width " << n << " src offset " << srcOffset
                                                << " dst offset " << dstOffset << " alpha " << alpha;
                }
            }
        }
    }
}

TEST_P(VectorKernelTest, EveryPixelValueAtOpacity0And255)
{
    const Kernel kernel = GetParam().kernel;
    std::vector<std::uint16_t> src(65536), dst(65536);
    for (int i = 0; i < 65536; ++i) {
        src[i] = static_cast<std::uint16_t>(i);
        dst[i] = static_cast<std::uint16_t>(65535 - i);
    }
    for (std::uint8_t maskValue : {std::uint8_t{0}, std::uint8_t{255}}) {
        const std::vector<std::uint8_t> mask(65536, maskValue);
        // The mask value also serves as alpha, so the 0 pass and the 255 pass set both of them to
        // the same endpoint.
        const int alpha = maskValue;
        for (const BlitKernelSet* k : SetsThatRunHere()) {
            std::vector<std::uint16_t> out = dst;
            // Tint 16 is neutral and the fill pixel is 0, so the expected results below need no
            // tint arithmetic.
            RunRow(k->rows, kernel, src.data(), mask.data(), out.data(), 65536, alpha, pw::TintScale{16, 16, 16}, 0);
            if (kernel == Kernel::Fill) {
                // Fill: every destination value blended with the constant pixel 0.
                for (int i = 0; i < 65536; ++i) ASSERT_EQ(out[i], maskValue ? 0 : dst[i]) << k->name << " pixel " << i;
            } else if (kernel == Kernel::Copy) {
                // Copy ignores mask and alpha, so both passes must return the source.
                ASSERT_EQ(out, src) << k->name;
            } else if (maskValue == 0) {
                // At mask and alpha 0 the blending kernels must leave every destination pixel as
                // it was.
                ASSERT_EQ(out, dst) << k->name;
            } else if (kernel == Kernel::Mask) {
                // The mask kernel at 255 must copy each source pixel unchanged.
                ASSERT_EQ(out, src) << k->name;
            } else {
                // The faded and tinted kernels top out at 247: compare with the formula instead.
                for (int i = 0; i < 65536; ++i)
                    ASSERT_EQ(out[i], pw::Blend565(src[i], dst[i], 247)) << k->name << " pixel " << i;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, VectorKernelTest,
                         ::testing::Values(KernelCase{Kernel::Copy, "Copy"}, KernelCase{Kernel::Mask, "Mask"},
                                           KernelCase{Kernel::Faded, "Faded"}, KernelCase{Kernel::Tinted, "Tinted"},
                                           KernelCase{Kernel::Fill, "Fill"}),
                         [](const ::testing::TestParamInfo<KernelCase>& info) { return info.param.name; });

TEST(BlitRect, GroupOfThreeOpaqueAndOneClearBlendsLikeThePerPixelFormula)
{
    // One group of four pixels: the three at 255 must come out exactly as the source and the clear
    // fourth keeps its destination.
    const std::uint16_t src[4] = {0x1234, 0xFFFF, 0x8000, 0x0001};
    const std::uint8_t mask[4] = {255, 255, 255, 0};
    std::uint16_t dst[4] = {0x0F0F, 0xF0F0, 0x5555, 0xAAAA};
    pw::FastBlitKernels().rows.maskBlendRow(src, mask, dst, 4);
    EXPECT_EQ(dst[0], 0x1234);
    EXPECT_EQ(dst[1], 0xFFFF);
    EXPECT_EQ(dst[2], 0x8000);
    EXPECT_EQ(dst[3], 0xAAAA);
}

TEST(BlitRect, RectangleKernelsAddressRowsByPitchAndStayInsideTheWindow)
{
    // A 12 x 6 destination with a 32-byte pitch; draw a 5 x 3 window at (4, 2) from (8, 1).
    std::vector<std::uint16_t> source(16 * 4, 0);
    // Each source pixel holds its index plus one, so every copied value shows where it was read
    // and none equals 0xEEEE.
    for (int i = 0; i < 64; ++i) source[i] = static_cast<std::uint16_t>(i + 1);
    std::vector<std::uint8_t> mask(16 * 4, 255);
    std::vector<std::uint16_t> dest(16 * 6, 0xEEEE);
    // Pitches are in bytes: 32 bytes is 16 pixels per row, the mask pitch 16 bytes is one byte per
    // pixel.
    const pw::BlitSource src{reinterpret_cast<std::uint8_t*>(source.data()), 32, mask.data(), 16, 8, 1};
    const pw::BlitTarget dst{reinterpret_cast<std::uint8_t*>(dest.data()), 32, 4, 2};
    pw::BlitMaskBlend(src, dst, 5, 3);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= 4 && x < 9 && y >= 2 && y < 5;
            const std::uint16_t expected =
                inside ? static_cast<std::uint16_t>((y - 2 + 1) * 16 + (x - 4 + 8) + 1) : 0xEEEE;
            ASSERT_EQ(dest[y * 16 + x], expected) << x << "," << y;
        }
}

TEST(BlitRect, EverySetsWindowsMatchTheReferenceOnPitchedWindows)
{
    // Sets with window kernels run them; the others loop over their row kernels.
    // Windows of several widths inside padded rows, at odd source and target positions.
    std::mt19937 rng(99);
    // Rows are 96 pixels wide: the widest window, 80 at target column 5 and source column 4, ends
    // at 85 and 84, and 11 rows from rows 2 and 3 end at 13 and 14 of 24, so padding around each
    // window is compared too.
    constexpr int kPitchPixels = 96;
    std::vector<std::uint16_t> source(kPitchPixels * 24), target(kPitchPixels * 24);
    std::vector<std::uint8_t> mask(kPitchPixels * 24);
    for (auto& p : source) p = static_cast<std::uint16_t>(rng());
    for (auto& p : target) p = static_cast<std::uint16_t>(rng());
    // The mask mixes 255, 0 and random bytes so both group shortcuts and the blend formula are
    // reached.
    for (auto& m : mask) m = static_cast<std::uint8_t>(rng() % 3 == 0 ? 255 : rng() % 3 == 0 ? 0 : rng());
    for (const BlitKernelSet* set : SetsThatRunHere())
        for (int width : {1, 7, 16, 17, 44, 63, 80}) {
            const pw::BlitSource src{
                reinterpret_cast<std::uint8_t*>(source.data()), kPitchPixels * 2, mask.data(), kPitchPixels, 4, 3};
            const int x = 5, y = 2, height = 11;
            for (int kernel = 0; kernel < 3; ++kernel) {
                // Each kernel starts from a fresh copy of the target so earlier results don't
                // carry over.
                std::vector<std::uint16_t> expected = target, actual = target;
                const pw::BlitTarget refDst{reinterpret_cast<std::uint8_t*>(expected.data()), kPitchPixels * 2, x, y};
                const pw::BlitTarget fastDst{reinterpret_cast<std::uint8_t*>(actual.data()), kPitchPixels * 2, x, y};
                const pw::TintScale tint{31, 9, 20};
                switch (kernel) {
                case 0:
                    pw::BlitMaskBlend(src, refDst, width, height, pw::ReferenceBlitKernels());
                    pw::BlitMaskBlend(src, fastDst, width, height, *set);
                    break;
                case 1:
                    pw::BlitFadedMaskBlend(src, refDst, width, height, 200, pw::ReferenceBlitKernels());
                    pw::BlitFadedMaskBlend(src, fastDst, width, height, 200, *set);
                    break;
                default:
                    pw::BlitTintedBlend(src, refDst, width, height, 150, tint, pw::ReferenceBlitKernels());
                    pw::BlitTintedBlend(src, fastDst, width, height, 150, tint, *set);
                    break;
                }
                ASSERT_EQ(expected, actual) << set->name << " kernel " << kernel << " width " << width;
            }
        }
}

TEST(BlitRect, FillWithZeroSizeOrAlphaWritesNothing)
{
    std::vector<std::uint16_t> dest(64, 0x1234);
    // A 16-byte pitch is 8 pixels per row, so the 64 pixels form 8 rows.
    const pw::BlitTarget dst{reinterpret_cast<std::uint8_t*>(dest.data()), 16, 0, 0};
    pw::BlitColorFill(dst, 0, 4, 255, 255, 255, 255);
    pw::BlitColorFill(dst, 8, 0, 255, 255, 255, 255);
    // Zero width, zero height or alpha 0 must leave all 64 pixels untouched.
    pw::BlitColorFill(dst, 8, 8, 0, 255, 255, 255);
    EXPECT_EQ(dest, std::vector<std::uint16_t>(64, 0x1234));
    // A 3 x 2 red fill covers pixels 0 to 2 of row 0 and 8 to 10 of row 1; pixel 3 and row 2's
    // first pixel, index 16, keep 0x1234.
    pw::BlitColorFill(dst, 3, 2, 255, 255, 0, 0);
    EXPECT_EQ(dest[0], 0xF800);
    EXPECT_EQ(dest[2], 0xF800);
    EXPECT_EQ(dest[3], 0x1234);
    EXPECT_EQ(dest[8 + 2], 0xF800);
    EXPECT_EQ(dest[16], 0x1234);
}

}  // namespace
