// The frame catalogue of the graphics system: image definition files, load on demand, index
// wrapping, idle budgets and eviction, pinning, unloading, frame pixels and frame lists.
#include <gtest/gtest.h>

#include "GraphicsTestDevice.h"
#include "MDevice/MDeviceLib/Graphics/private/MAniSurface.h"
#include "Support/FatalCatcher.h"

using pw::test::To565;

namespace {

constexpr const char* kAni = "ani/test.Ani";
constexpr const char* kSheet = "ani/sheet.bmp";

// Every pixel of the 16 x 4 sheet (cells of 8 x 2, two per row) tells where it is.
std::uint32_t SheetColor(int x, int y)
{
    // Cells are numbered row-major with two per row; cell number goes in red (times 64), x * 16 in
    // green and y * 64 in blue, so (11, 3) is cell 3 and gives 0xC0B0C0.
    const int cell = (y / 2) * 2 + x / 8;
    return static_cast<std::uint32_t>(cell * 64) << 16 | static_cast<std::uint32_t>(x * 16) << 8 |
           static_cast<std::uint32_t>(y * 64);
}

// Cell n of the sheet starts at ((n % 2) * 8, (n / 2) * 2): Tiles shows cells 0, 3 and 1, Shared
// cell 2. The sections from NoAmount on are malformed for the fatal-message test.
constexpr const char* kDefinitions =
    "[Tiles]\nImage=ani/sheet.bmp\nWidth=8\nHeight=2\nFrameAmount=3\nFrame0=0\nFrame1=3\nFrame2=1\nFrameOffset1=2,1\n"
    "[Shared]\nImage=ani/sheet.bmp\nWidth=8\nHeight=2\nFrameAmount=1\nFrame0=2\n"
    "[Single]\nFrameAmount=2\nFrame0=ani/a.bmp\nFrame1=ani/b.bmp\n"
    "[Pinned]\nFrameAmount=1\nFrame0=ani/pinned.bmp\n"
    "[NoAmount]\nImage=ani/sheet.bmp\nWidth=8\nHeight=2\n"
    "[ZeroAmount]\nFrameAmount=0\n"
    "[NoWidth]\nImage=ani/sheet.bmp\nHeight=2\nFrameAmount=1\nFrame0=0\n"
    "[MissingFrame]\nFrameAmount=2\nFrame0=ani/a.bmp\n"
    "[MissingPicture]\nFrameAmount=1\nFrame0=ani/none.bmp\n";

class Catalogue : public ::testing::Test {
protected:
    Catalogue()
    {
        m_files.WriteBitmap(kSheet, 16, 4, SheetColor);
        m_files.WriteBitmap("ani/a.bmp", 4, 3, [](int, int) { return 0xFF0000u; });
        m_files.WriteBitmap("ani/b.bmp", 5, 2, [](int, int) { return 0x0000FFu; });
        m_files.WriteBitmap("ani/pinned.bmp", 2, 2, [](int, int) { return 0x00FF00u; });
        m_files.WriteText(kAni, kDefinitions);
        m_test = std::make_unique<pw::test::GraphicsUnderTest>();
    }

    MSimpleGraphics& G() { return m_test->Graphics(); }

    // The destination rectangle at (x, y) shows the sheet's pixels from (sx, sy).
    void ExpectSheetAt(int x, int y, int sx, int sy, int width, int height)
    {
        // Each pixel is compared with the 565 form of SheetColor; ASSERT ends this helper at the
        // first mismatch.
        for (int dy = 0; dy < height; ++dy)
            for (int dx = 0; dx < width; ++dx)
                ASSERT_EQ(m_test->PixelAt(x + dx, y + dy), To565(SheetColor(sx + dx, sy + dy)))
                    << "at " << x + dx << "," << y + dy;
    }

    // m_files is declared before m_test, so the workspace is built first and destroyed last,
    // outliving the graphics system.
    pw::test::GraphicsWorkspace m_files;
    std::unique_ptr<pw::test::GraphicsUnderTest> m_test;
};

TEST_F(Catalogue, SheetCellsWithOffsetsLoadOnFirstUse)
{
    // Nothing is cached until a title is first asked for; GetFrameSize returns 1 on success.
    EXPECT_EQ(G().GetCachedPictureCount(), 0u);
    EXPECT_EQ(G().GetFrameCount(kAni, "Tiles"), 3);
    int size[2] = {0, 0};
    EXPECT_EQ(G().GetFrameSize(kAni, "Tiles", 1, size), 1);
    EXPECT_EQ(size[0], 8);
    EXPECT_EQ(size[1], 2);

    EXPECT_NE(G().DrawAni(100, 50, kAni, "Tiles", 1, nullptr, kColorUnchanged, 0), 0);
    // Frame 1 is cell 3 at sheet (8, 2), drawn at (100, 50) plus offset (2, 1); pixels just left
    // and right of columns 102 to 109 stay 0.
    ExpectSheetAt(102, 51, 8, 2, 8, 2);  // cell 3, moved by its offset
    EXPECT_EQ(m_test->PixelAt(101, 51), 0);
    EXPECT_EQ(m_test->PixelAt(110, 51), 0);
}

TEST_F(Catalogue, FrameIndexesWrapAsUnsignedValues)
{
    // 3 is frame 0; 4 is frame 1 (cell 3, moved by its offset); -1 is 0xFFFFFFFF, a multiple of 3,
    // so frame 0; -2 is frame 2 (cell 1).
    const struct {
        int index;
        int x, y, sheetX, sheetY;
    } cases[] = {{3, 10, 10, 0, 0}, {4, 12, 11, 8, 2}, {-1, 10, 10, 0, 0}, {-2, 10, 10, 8, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Clearing between cases keeps an earlier draw from passing a later check.
        G().Clear(0);
        G().DrawAni(10, 10, kAni, "Tiles", c.index, nullptr, kColorUnchanged, 0);
        ExpectSheetAt(c.x, c.y, c.sheetX, c.sheetY, 8, 2);
    }
}

TEST_F(Catalogue, NamesAreCaseInsensitiveAndReloadingReplacesATitle)
{
    G().DrawAni(0, 0, kAni, "Tiles", 0, nullptr, kColorUnchanged, 0);
    EXPECT_EQ(G().GetFrameCount("ANI/TEST.ANI", "tiles"), 3);
    EXPECT_EQ(G().GetCachedPictureCount(), 1u);
    EXPECT_NE(G().FindCachedPicture("ANI/SHEET.BMP"), nullptr);
    EXPECT_EQ(G().LoadAni("Ani/Test.ani", "TILES", 1), 1);
    EXPECT_EQ(G().GetFrameCount(kAni, "Tiles"), 3);
    MAniSurface* sheet = G().FindCachedPicture(kSheet);
    ASSERT_NE(sheet, nullptr);
    // Reloading a loaded title keeps the sheet at 3 frames rather than 6: the new frames replace
    // the old.
    EXPECT_EQ(sheet->GetFrameCount(), 3u);  // the old frames left the sheet's frame set
}

TEST_F(Catalogue, SourceRectanglesAreRelativeToTheFrameAndLimitedByThePicture)
{
    // Rectangles read as left, top, right, bottom relative to the frame cell: {0, 1, 4, 2} is 4 x
    // 1 from sheet (8, 3), drawn at the frame's offset (2, 1).
    const MRect inside{0, 1, 4, 2};
    G().DrawAni(0, 0, kAni, "Tiles", 1, &inside, kColorUnchanged, 0);
    ExpectSheetAt(2, 1, 8, 3, 4, 1);
    EXPECT_EQ(m_test->PixelAt(6, 1), 0);

    // Beyond frame 0's cell, into the neighbouring cell of the same picture.
    const MRect beyond{8, 0, 16, 2};
    G().DrawAni(40, 40, kAni, "Tiles", 0, &beyond, kColorUnchanged, 0);
    ExpectSheetAt(40, 40, 8, 0, 8, 2);
}

TEST_F(Catalogue, PictureEvictedAtFrameFPlus500AndReloadedTransparently)
{
    G().DrawAni(0, 0, kAni, "Tiles", 0, nullptr, kColorUnchanged, 0);  // frame f
    m_test->PresentFrames(1);
    // A use sets the budget to 30000 and each presented frame takes 60, so 500 presents bring it
    // to 0 and the next one evicts: 30000 - 499 * 60 = 60.
    EXPECT_EQ(m_test->BudgetOf(kSheet), 29940);
    m_test->PresentFrames(498);
    EXPECT_EQ(m_test->BudgetOf(kSheet), 0 + 60);
    m_test->PresentFrames(1);  // frame f + 499
    EXPECT_EQ(m_test->BudgetOf(kSheet), 0);
    m_test->PresentFrames(1);  // frame f + 500
    EXPECT_EQ(G().FindCachedPicture(kSheet), nullptr);

    G().Clear(0);
    G().DrawAni(30, 30, kAni, "Tiles", 2, nullptr, kColorUnchanged, 0);
    ExpectSheetAt(30, 30, 8, 0, 8, 2);
    // Frame 2 is cell 1 at sheet (8, 0); drawing reloads the sheet and resets its budget to 30000.
    EXPECT_EQ(m_test->BudgetOf(kSheet), 30000);
}

// The cache is looked through only when a budget may have run out: one set lower than all the
// others still runs out at its own frame.
TEST_F(Catalogue, ABudgetSetLowerStillRunsOutAtItsFrame)
{
    G().DrawAni(0, 0, kAni, "Tiles", 0, nullptr, kColorUnchanged, 0);
    m_test->PresentFrames(1);
    // 120 is two frames of 60: two presents bring it to 0 and the third evicts.
    G().FindCachedPicture(kSheet)->SetIdleBudget(120);
    m_test->PresentFrames(2);
    EXPECT_EQ(m_test->BudgetOf(kSheet), 0);
    m_test->PresentFrames(1);
    EXPECT_EQ(G().FindCachedPicture(kSheet), nullptr);
}

TEST_F(Catalogue, OffScreenDrawsStillRaiseTheBudget)
{
    G().GetFrameCount(kAni, "Tiles");
    m_test->PresentFrames(400);
    // Loading through GetFrameCount without drawing still starts the budget: after 400 presents
    // 30000 - 24000 = 6000 remains.
    EXPECT_EQ(m_test->BudgetOf(kSheet), 30000 - 400 * 60);
    G().DrawAni(-5000, -5000, kAni, "Tiles", 0, nullptr, kColorUnchanged, 0);
    EXPECT_EQ(m_test->BudgetOf(kSheet), 30000);
    G().DrawAni(900, 10, kAni, "Tiles", 0, nullptr, 0x00FFFFFF, 0);
    EXPECT_EQ(m_test->BudgetOf(kSheet), 30000);
}

TEST_F(Catalogue, PinnedPicturesStayAndEvictableOnesStayEvictable)
{
    // A last argument of 0 pins the picture with budget 0x0FFFFFFF; Single loaded first with 1
    // keeps its evictable budget when asked again with 0.
    EXPECT_EQ(G().LoadAni(kAni, "Pinned", 0), 1);
    EXPECT_EQ(m_test->BudgetOf("ani/pinned.bmp"), 0x0FFFFFFF);
    EXPECT_EQ(G().LoadAni(kAni, "Single", 1), 1);
    EXPECT_EQ(G().LoadAni(kAni, "Single", 0), 1);  // asked pinned later: already cached, unchanged
    m_test->PresentFrames(501);
    EXPECT_NE(G().FindCachedPicture("ani/pinned.bmp"), nullptr);
    EXPECT_EQ(G().FindCachedPicture("ani/a.bmp"), nullptr);
    EXPECT_EQ(G().FindCachedPicture("ani/b.bmp"), nullptr);
}

TEST_F(Catalogue, UnloadingATitleTakesTheTitlesSharingItsSheet)
{
    G().GetFrameCount(kAni, "Tiles");
    G().GetFrameCount(kAni, "Shared");
    G().GetFrameCount(kAni, "Single");
    // Three pictures: the shared sheet plus a.bmp and b.bmp of Single.
    ASSERT_EQ(G().GetCachedPictureCount(), 3u);

    G().UnloadAniTitle(kAni, "tiles");
    EXPECT_EQ(G().FindCachedPicture(kSheet), nullptr);
    EXPECT_NE(G().FindCachedPicture("ani/a.bmp"), nullptr);
    // "Shared" went too: asking for it loads it again, sheet and all.
    EXPECT_EQ(G().GetFrameCount(kAni, "Shared"), 1);
    EXPECT_NE(G().FindCachedPicture(kSheet), nullptr);
    G().DrawAni(0, 0, kAni, "Shared", 0, nullptr, kColorUnchanged, 0);
    ExpectSheetAt(0, 0, 0, 2, 8, 2);

    // An unknown title and an unknown file change nothing: the count is back to 3 after Shared
    // reloaded the sheet.
    G().UnloadAniTitle(kAni, "NotThere");
    G().UnloadAniTitle("ani/none.Ani", "Tiles");
    EXPECT_EQ(G().GetCachedPictureCount(), 3u);
}

TEST_F(Catalogue, UnloadAniAndReleaseAllFreeEverything)
{
    G().GetFrameCount(kAni, "Tiles");
    G().GetFrameCount(kAni, "Single");
    // Unloading the file by another case drops every picture of it; a second unload of the same
    // file is accepted.
    G().UnloadAni("ANI/test.ani");
    EXPECT_EQ(G().GetCachedPictureCount(), 0u);
    G().UnloadAni(kAni);

    G().DrawAni(0, 0, kAni, "Single", 1, nullptr, kColorUnchanged, 0);
    // Frame 1 of Single is the 5 x 2 blue b.bmp, so (4, 1) is its last column; frame 0 is the 4 x
    // 3 red a.bmp, so (3, 2) is its far corner.
    EXPECT_EQ(m_test->PixelAt(4, 1), To565(0x0000FF));
    G().ReleaseAll();
    EXPECT_EQ(G().GetCachedPictureCount(), 0u);
    G().Clear(0);
    G().DrawAni(0, 0, kAni, "Single", 0, nullptr, kColorUnchanged, 0);
    EXPECT_EQ(m_test->PixelAt(3, 2), To565(0xFF0000));
}

TEST_F(Catalogue, FramePixelsAreAddressedFromTheFrameCorner)
{
    std::uint8_t out[4] = {};
    // Coordinates run from frame 1's cell at sheet (8, 2), so (3, 1) reads sheet (11, 3); the
    // expected bytes come from that 565 pixel by the shifts below.
    ASSERT_EQ(G().GetFramePixel(kAni, "Tiles", 1, 3, 1, out), 1);
    const std::uint16_t p = To565(SheetColor(11, 3));
    EXPECT_EQ(out[0], static_cast<std::uint8_t>(p << 3));
    EXPECT_EQ(out[1], static_cast<std::uint8_t>(p >> 3));
    EXPECT_EQ(out[2], static_cast<std::uint8_t>(p >> 8));
    EXPECT_EQ(out[3], 0);                                           // no mask
    // (-8, 0) reaches sheet (0, 2), inside the 16 x 4 picture; (8, 0) reaches column 16 and (0, 2)
    // row 4, both outside, so both return 0.
    EXPECT_EQ(G().GetFramePixel(kAni, "Tiles", 1, -8, 0, out), 1);  // still inside the picture
    EXPECT_EQ(G().GetFramePixel(kAni, "Tiles", 1, 8, 0, out), 0);
    EXPECT_EQ(G().GetFramePixel(kAni, "Tiles", 1, 0, 2, out), 0);

    EXPECT_EQ(G().SetFramePixel(kAni, "Tiles", 1, 0, 0, 0xFF00FF00), 1);
    G().DrawAni(0, 0, kAni, "Tiles", 1, nullptr, kColorUnchanged, 0);
    // The pixel set at the frame corner, sheet (8, 2), appears at the draw point plus frame 1's
    // offset, (2, 1).
    EXPECT_EQ(m_test->PixelAt(2, 1), To565(0x00FF00));
    EXPECT_EQ(G().SetFramePixel(kAni, "Tiles", 1, 8, 0, 0xFF00FF00), 0);

    // Reading a pixel reloads an evicted picture without keeping it alive.
    m_test->PresentFrames(501);
    ASSERT_EQ(G().FindCachedPicture(kSheet), nullptr);
    EXPECT_EQ(G().GetFramePixel(kAni, "Tiles", 0, 0, 0, out), 1);
    EXPECT_EQ(m_test->BudgetOf(kSheet), 30000);
}

TEST_F(Catalogue, FrameListsDrawTheirActivePartsOnly)
{
    MAniList list;
    list.strAniPath = kAni;
    list.parts = {
        {1, "Tiles", 0, 10, 20, kColorUnchanged},
        {0, "Tiles", 2, 30, 20, kColorUnchanged},
        {1, "Single", 1, 40, 0, 0x00FFFFFF},
        {1, "Single", 0, 60, 0, kColorUnchanged},
    };
    // The list's origin (100, 100) is added to each part's position: the first part lands at (110,
    // 120), the inactive one leaves (130, 120) at 0, (140, 100) also reads 0, and the fourth part
    // paints red at (160, 100).
    G().DrawAniList(&list, 100, 100);
    ExpectSheetAt(110, 120, 0, 0, 8, 2);
    EXPECT_EQ(m_test->PixelAt(130, 120), 0);
    EXPECT_EQ(m_test->PixelAt(140, 100), 0);
    EXPECT_EQ(m_test->PixelAt(160, 100), To565(0xFF0000));
    // A null list is accepted.
    G().DrawAniList(nullptr, 0, 0);
}

TEST_F(Catalogue, BrokenDefinitionsEndTheProgramWithTheirMessages)
{
    const struct {
        const char* title;
        const char* message;
    } cases[] = {
        {"NoAmount", "ani/test.Ani : NoAmount : FrameAmount  not find"},
        {"NoWidth", "ani/test.Ani : NoWidth : Width  not find"},
        {"MissingFrame", "ani/test.Ani : MissingFrame : Frame1  not find"},
        {"MissingPicture", "File: ani/none.bmp Load FAILED!!"},
        {"NoSuchTitle", "ani/test.Ani : NoSuchTitle : FrameAmount  not find"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // ExpectFatal returns the message the load ends with; the double spaces are part of the
        // exact text. An unknown title fails like a missing FrameAmount.
        EXPECT_EQ(pw::test::ExpectFatal([&] { G().LoadAni(kAni, c.title, 1); }), c.message);
    }
    const std::string zero = pw::test::ExpectFatal([&] { G().LoadAni(kAni, "ZeroAmount", 1); });
    // FrameAmount=0 ends in an assertion, so only the expression text is looked for in its
    // message.
    EXPECT_NE(zero.find("ASSERT(nFrameAmount)"), std::string::npos) << zero;
}

}  // namespace
