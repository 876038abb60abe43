// The board's pictures: removal effects (piece layout, timing, drawing), floating series texts
// (series, drift, fade, missing texts) and the board's drawing (tiles, hover, texts, message).
#include <gtest/gtest.h>

#include "Game/Board/BlockBord.h"
#include "Game/Board/Random.h"
#include "Game/Effects/BlockDel.h"
#include "Game/Effects/BoardPainter.h"
#include "Game/Effects/CoolText.h"
#include "Game/Resource/ResourceSystem.h"
#include "MDevice/MDeviceLib/Core/Clock.h"
#include "PlayTestSupport.h"
#include "Support/FatalCatcher.h"

namespace {

using pw::play_test::ScopedGameServices;

// The shipped effect definition: bomb offset (-32,-32), line offsets (0,-6) and (-6,0), no gaps.
class BlockDelTest : public ::testing::Test {
protected:
    // Line pictures are 20 long along their run, so pieces are laid every 20 pixels; the bomb has
    // 12 frames.
    BlockDelTest()
    {
        services.graphics.frameCounts = {{"Bomb", 12}, {"LineH", 4}, {"LineV", 4}};
        services.graphics.sizes = {{"LineH", {20, 12}}, {"LineV", {12, 20}}};
    }
    void Make(const std::vector<BoardPoint>& points)
    {
        // The effect reads its definition from the ini reader and picture sizes from the graphics
        // fake; the random source gives pieces their start frames.
        effect.Init(points, CIniReader::Instance(), &services.graphics, random);
    }
    pw::FakeClock clock;
    ScopedGameServices services;
    CRandom random;
    BlockDel effect;
};

TEST(BlockDelRunTest, PiecesOfAStraightRun)
{
    struct Case {
        int length, step, count, offset;
    };
    const Case cases[] = {
        {36, 36, 1, 0},   // the pitch is one step: one piece, at the start
        {72, 20, 4, -4},  // remainder 12 > 10: an extra piece, overhanging both ends by 4
        {70, 20, 3, 5},   // remainder 10 is not more than half: centred inside
        {0, 20, 0, 0},    // no length, no piece
        {50, 0, 0, 0},    // a zero-sized piece cannot be laid
    };
    for (const Case& c : cases) {
        // LayRun divides the run length by the piece length; a remainder over half a piece adds
        // one piece. The overhang or the spare space is split evenly between the two ends.
        const BlockDel::Run run = BlockDel::LayRun(c.length, c.step);
        EXPECT_EQ(c.count, run.nCount) << c.length << "/" << c.step;
        EXPECT_EQ(c.offset, run.nOffset) << c.length << "/" << c.step;
    }
}

TEST_F(BlockDelTest, NeighboursOnePitchApartGetOnePieceAtTheLeftCentre)
{
    // The points are 20 apart, one piece length: one horizontal piece at the lower x, with one
    // bomb per point in the order given.
    Make({{140, 100}, {120, 100}});
    ASSERT_EQ(1u, effect.GetHorizontalPieces().size());
    EXPECT_EQ(120, effect.GetHorizontalPieces()[0].x);
    EXPECT_EQ(100, effect.GetHorizontalPieces()[0].y);
    EXPECT_TRUE(effect.GetVerticalPieces().empty());
    ASSERT_EQ(2u, effect.GetBombs().size());
    EXPECT_EQ(140, effect.GetBombs()[0].x);
    EXPECT_EQ(120, effect.GetBombs()[1].x);

    services.graphics.Reset();
    effect.Draw(&services.graphics);
    const auto line = services.graphics.AnisOf("LineH");
    ASSERT_EQ(1u, line.size());
    // Line pieces are drawn at their offset (0, -6) and bombs at (-32, -32), in white.
    EXPECT_EQ(120 + 0, line[0].x);
    EXPECT_EQ(100 - 6, line[0].y);
    const auto bombs = services.graphics.AnisOf("Bomb");
    ASSERT_EQ(2u, bombs.size());
    EXPECT_EQ(140 - 32, bombs[0].x);
    EXPECT_EQ(100 - 32, bombs[0].y);
    EXPECT_EQ(0xFFFFFFFFu, bombs[0].color);
}

TEST_F(BlockDelTest, ALongRemainderAddsAPieceStartingBeforeThePoint)
{
    Make({{10, 50}, {82, 50}});
    const auto& pieces = effect.GetHorizontalPieces();
    ASSERT_EQ(4u, pieces.size());
    EXPECT_EQ(10 - 4, pieces.front().x);
    // 72 pixels from 10 to 82 make four pieces: the first starts at 6, and the last ends at 86, 4
    // past the second point.
    EXPECT_EQ(10 - 4 + 3 * 20, pieces.back().x);
    // The row runs past the second point by as much as it starts before the first.
    EXPECT_EQ((pieces.back().x + 20) - 82, 10 - pieces.front().x);
}

TEST_F(BlockDelTest, TwoTurnsGiveThreeSegmentsAndVerticalPiecesUseTheirOwnTitle)
{
    // The path goes up 60, right 100 and down 60: two vertical runs of three pieces and one
    // horizontal run of five.
    Make({{100, 100}, {100, 40}, {200, 40}, {200, 100}});
    EXPECT_EQ(3u + 3u, effect.GetVerticalPieces().size());  // 60 / 20 twice
    EXPECT_EQ(5u, effect.GetHorizontalPieces().size());     // 100 / 20
    for (const BlockDel::Sprite& piece : effect.GetVerticalPieces()) {
        EXPECT_TRUE(piece.x == 100 || piece.x == 200);
        EXPECT_GE(piece.nFrame, 0);
        // Start frames fall between 0 and the line's frame count.
        EXPECT_LE(piece.nFrame, effect.GetLineFrames());
    }
    // The first vertical piece starts at y 40, the upper end, though the path runs from 100 to 40.
    EXPECT_EQ(40, effect.GetVerticalPieces()[0].y);
    services.graphics.Reset();
    effect.Draw(&services.graphics);
    EXPECT_EQ(6u, services.graphics.AnisOf("LineV").size());
    EXPECT_EQ(5u, services.graphics.AnisOf("LineH").size());
    // Vertical pieces take their x offset of -6 across the run.
    EXPECT_EQ(100 - 6, services.graphics.AnisOf("LineV")[0].x);
}

TEST_F(BlockDelTest, LastsAsManyFramesAsTheBombWhateverThePath)
{
    for (const std::vector<BoardPoint>& path :
         {std::vector<BoardPoint>{{0, 0}, {20, 0}}, std::vector<BoardPoint>{{0, 0}, {0, 300}, {500, 300}}}) {
        Make(path);
        // Counting starts at 1 for the call that returns 0, so frames is the number of Update
        // calls: 12, the bomb's frames, for a short path and a long one.
        int frames = 1;
        while (effect.Update() != 0) ++frames;
        EXPECT_EQ(12, frames);
    }
}

TEST_F(BlockDelTest, PiecesKeepCyclingFromTheirStarts)
{
    Make({{0, 0}, {60, 0}});
    std::vector<int> starts;
    for (const auto& piece : effect.GetHorizontalPieces()) starts.push_back(piece.nFrame);
    effect.Update();
    effect.Update();
    // Each piece moves two frames from its own random start after two updates, while the bomb
    // starts at 0.
    for (size_t i = 0; i < starts.size(); ++i) EXPECT_EQ(starts[i] + 2, effect.GetHorizontalPieces()[i].nFrame);
    EXPECT_EQ(2, effect.GetBombs()[0].nFrame);
}

TEST_F(BlockDelTest, FewerThanTwoPointsIsFatal)
{
    // The fatal message carries the failed condition's text, which is what the test looks for.
    const std::string message = pw::test::ExpectFatal([&] { Make({{1, 1}}); });
    EXPECT_NE(std::string::npos, message.find("m_vecPoints.size() >= 2"));
}

// ---------------------------------------------------------------- floating texts

class CoolTextTest : public ::testing::Test {
protected:
    void Configure(int hide, int normal, std::vector<std::string> texts)
    {
        // The arguments are font, character spacing, drift per frame {0, -2}, fading frames,
        // normal frames, a 4000 ms series interval and the texts.
        cool.Configure("Cool", 1, {0, -2}, hide, normal, 4000, std::move(texts));
    }
    int Remove()
    {
        // 500 ms between removals is well inside the 4000 ms interval, so every call continues a
        // series.
        clock.Advance(500);
        // The two tiles are at (100, 200) and (300, 200), so the text is centred on (200, 200).
        return cool.OnRemove(100, 200, 300, 200, &graphics);
    }
    pw::FakeClock clock{10000};
    pw::test::RecordingGraphics graphics;
    CoolText cool;
};

TEST_F(CoolTextTest, ASeriesClimbsThroughTheTextsAndStaysOnTheLast)
{
    Configure(10, 14, {"Nice!", "Great!", "Super!"});
    clock.Advance(5000);  // long after start-up: the first removal starts a series
    // The first removal after a long pause only starts the series and shows nothing.
    EXPECT_EQ(0, cool.OnRemove(100, 200, 300, 200, &graphics));
    std::vector<int> shown;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(1, Remove());
        shown.push_back(cool.GetItems().back().nText);
    }
    // The text index climbs 0, 1, 2 and then stays on the last text, while every removal adds an
    // item.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 2, 2}), shown);
    EXPECT_EQ(5u, cool.GetItems().size());
}

TEST_F(CoolTextTest, RemovalsFartherApartThanTheIntervalShowNothing)
{
    Configure(10, 14, {"Nice!"});
    for (int i = 0; i < 4; ++i) {
        // 4001 ms is just past the 4000 ms interval, so no removal joins a series.
        clock.Advance(4001);
        EXPECT_EQ(0, cool.OnRemove(0, 0, 10, 10, &graphics));
    }
    EXPECT_TRUE(cool.GetItems().empty());
    EXPECT_EQ(0, cool.GetSeriesLevel());
}

TEST_F(CoolTextTest, ARemovalSoonAfterStartUpContinuesASeries)
{
    Configure(10, 14, {"Nice!"});
    // Without the long pause, the first removal already shows a text.
    EXPECT_EQ(1, Remove());
}

TEST_F(CoolTextTest, TextIsCentredBetweenTheTilesAndDrifts)
{
    Configure(10, 14, {"Nice!"});
    Remove();
    const CoolText::Item item = cool.GetItems().front();
    EXPECT_EQ(200 - 20, item.x);  // 5 characters measure 40 by 12
    // The text is 12 high, so its top is 6 above the centre.
    EXPECT_EQ(200 - 6, item.y);
    cool.Update();
    // Each Update moves the item by the drift of (0, -2).
    EXPECT_EQ(200 - 6 - 2, cool.GetItems().front().y);
    graphics.Reset();
    cool.Draw(&graphics);
    ASSERT_EQ(1u, graphics.Texts().size());
    EXPECT_EQ("Nice!", graphics.Texts()[0].text);
    EXPECT_EQ("Cool", graphics.Texts()[0].font);
    EXPECT_EQ(1, graphics.Texts()[0].spacing);
}

TEST_F(CoolTextTest, FadesByItsStepAfterTheNormalFramesAndGoesOnTheTenthFadingFrame)
{
    Configure(10, 2, {"Nice!"});
    // The fade step is 255 / 10 = 25 in the alpha byte, or 0x19000000.
    EXPECT_EQ(0x19000000u, cool.GetFadeStep());
    Remove();
    cool.Update();
    cool.Update();
    // During the two normal frames, alpha stays at 255.
    EXPECT_EQ(0xFFu, cool.GetItems().front().dwColor >> 24);
    for (int fade = 1; fade <= 9; ++fade) {
        cool.Update();
        ASSERT_EQ(1u, cool.GetItems().size());
        // Each fading frame takes 25 from alpha: 230 after the first, 30 after the ninth.
        EXPECT_EQ(255u - 25u * fade, cool.GetItems().front().dwColor >> 24);
    }
    cool.Update();
    EXPECT_TRUE(cool.GetItems().empty());
}

TEST_F(CoolTextTest, HideCountZeroVanishesOnTheFirstFadingFrame)
{
    Configure(0, 1, {"Nice!"});
    // With no fading frames, the step is the whole alpha byte: after the normal frame the item
    // goes at once.
    EXPECT_EQ(0xFF000000u, cool.GetFadeStep());
    Remove();
    cool.Update();
    EXPECT_EQ(1u, cool.GetItems().size());
    cool.Update();
    EXPECT_TRUE(cool.GetItems().empty());
}

TEST_F(CoolTextTest, WithoutTextsASeriesShowsNothing)
{
    Configure(10, 14, {});
    // With no texts, removals never report a text, at any series level.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(0, Remove());
    EXPECT_TRUE(cool.GetItems().empty());
    cool.Update();
    cool.Draw(&graphics);
    EXPECT_TRUE(graphics.Texts().empty());
}

TEST_F(CoolTextTest, ReadsItsDefinition)
{
    ScopedGameServices services;
    services.Put("ini/GameScene.ini",
                 "[CoolText]\nFontName=Big\nFontSize=3\nMoveStepPt=1,-1\nHideFrameCount=5\nTimeInterval=900\n"
                 "TextCount=2\nText0=One\nText1=Two\nNormalFrameCount=3\n");
    cool.Init(CIniReader::Instance());
    EXPECT_EQ((std::vector<std::string>{"One", "Two"}), cool.GetTexts());
    // Five fading frames give a step of 255 / 5 = 51.
    EXPECT_EQ(51u << 24, cool.GetFadeStep());
    services.Put("ini/GameScene.ini", "[CoolText]\nFontName=Big\nFontSize=3\n");
    // The cut-down definition lacks the keys read after the font, and Init stops with a "not find"
    // message.
    const std::string message = pw::test::ExpectFatal([&] { cool.Init(CIniReader::Instance()); });
    EXPECT_NE(std::string::npos, message.find("not find"));
}

// ---------------------------------------------------------------- the board's picture

class BoardPainterTest : public ::testing::Test {
protected:
    // The board is 3 columns by 2 rows, with row 0 filled and each tile's picture frame equal to
    // its column.
    BoardPainterTest() : resources(CIniReader::Instance())
    {
        resources.Init(&services.files);
        board.Init(nullptr, resources);
        board.ResetGrid(3, 2);
        for (int x = 0; x < 3; ++x) board.PlaceBlock(x, 0, x);
    }
    pw::FakeClock clock;
    ScopedGameServices services;
    CResourceSystem resources;
    CRandom random;
    BlockBord board{random};
    CoolText cool;
};

TEST(BoardTextTest, TimeAndTileCountFormats)
{
    char text[32];
    const std::pair<int, const char*> times[] = {
        {3725, "01:02:05"}, {0, "00:00:00"}, {59, "00:00:59"}, {360000, "100:00:00"}};
    // 360000 s is 100 hours, so the hour field widens past two digits.
    for (const auto& [seconds, expected] : times) {
        BoardPainter::FormatTime(seconds, text, sizeof(text));
        EXPECT_STREQ(expected, text);
    }
    // Amounts are right-aligned in three characters.
    const std::pair<int, const char*> amounts[] = {{7, "  7"}, {42, " 42"}, {120, "120"}, {0, "  0"}};
    for (const auto& [amount, expected] : amounts) {
        BoardPainter::FormatAmount(amount, text, sizeof(text));
        EXPECT_STREQ(expected, text);
    }
}

TEST_F(BoardPainterTest, TilesRightToLeftRemovedOnesSkipped)
{
    // With tile 1 removed, two tiles are drawn from right to left: frame 2, then frame 0.
    board.GetBlock(1, 0)->m_bRemoved = 1;
    services.graphics.Reset();
    BoardPainter::DrawTiles(board, services.graphics);
    ASSERT_EQ(2u, services.graphics.Anis().size());
    EXPECT_EQ(2, services.graphics.Anis()[0].frame);
    EXPECT_EQ(0, services.graphics.Anis()[1].frame);
    const BoardPoint pt = board.CellToScreen(2, 0);
    // Screen x is the cell's position plus the board's offset.
    EXPECT_EQ(pt.x + board.GetOffsetPos().x, services.graphics.Anis()[0].x);
    EXPECT_EQ(board.GetAniPath(), services.graphics.Anis()[0].path);
    EXPECT_EQ(board.GetTileTitle(), services.graphics.Anis()[0].title);
}

TEST_F(BoardPainterTest, AHoveredTileIsDrawnOnceAtItsLiftedPlace)
{
    const BoardPoint centre = board.CellCentre(0, 0);
    // Hovering on tile 0 for three updates lifts it: the grid tile is hidden and its focus copy is
    // drawn at the lifted place.
    board.OnMouse(centre.x, centre.y, 0);
    for (int i = 0; i < 3; ++i) board.Update();
    const CBlock* pTile = board.GetBlock(0, 0);
    ASSERT_EQ(0, pTile->m_bVisible);
    const BoardPoint lifted = board.GetBlockFocus().at(const_cast<CBlock*>(pTile))->GetPos();
    services.graphics.Reset();
    BoardPainter::DrawTiles(board, services.graphics);
    int drawnTile0 = 0;
    for (const auto& call : services.graphics.Anis()) {
        if (call.frame == 0) {
            ++drawnTile0;
            EXPECT_EQ(lifted.x + board.GetOffsetPos().x, call.x);
            EXPECT_EQ(lifted.y + board.GetOffsetPos().y, call.y);
        }
    }
    // Tile 0 is drawn exactly once, at the lifted place and not at its cell.
    EXPECT_EQ(1, drawnTile0);
    EXPECT_NE(board.CellToScreen(0, 0), lifted);
}

TEST_F(BoardPainterTest, SelectedTileCarriesItsColourAndLight)
{
    // The selected tile is the rightmost, drawn first; unselected tiles carry no light.
    board.GetBlock(2, 0)->Select(1);
    services.graphics.Reset();
    BoardPainter::DrawTiles(board, services.graphics);
    EXPECT_EQ(board.GetSelectColor(), services.graphics.Anis()[0].color);
    EXPECT_EQ(board.GetSelLightColor(), services.graphics.Anis()[0].light);
    EXPECT_EQ(0u, services.graphics.Anis()[1].light);
}

TEST_F(BoardPainterTest, TimerAndCountTextsAtTheirPlaces)
{
    board.GetClock().Start(3725);
    services.graphics.Reset();
    BoardPainter::Draw(board, cool, &services.graphics, nullptr);
    const BoardTextStyle& timer = board.GetTimerText();
    const auto times = services.graphics.TextsAt(timer.ptPos.x, timer.ptPos.y);
    ASSERT_EQ(1u, times.size());
    EXPECT_EQ("01:02:05", times[0].text);
    EXPECT_EQ(timer.strFont, times[0].font);
    EXPECT_EQ(0xFFFFFFFFu, times[0].color);
    const BoardTextStyle& amount = board.GetAmountText();
    const auto counts = services.graphics.TextsAt(amount.ptPos.x, amount.ptPos.y);
    ASSERT_EQ(1u, counts.size());
    // The tile count is padded to three characters; two spaces fit a single digit.
    EXPECT_EQ("  " + std::to_string(board.GetBlockAmount()), counts[0].text);
}

TEST_F(BoardPainterTest, MessageLineIsCentredWhateverItsLength)
{
    for (int n : {CTipText::kCannotConnect, CTipText::kNotSame}) {
        board.GetTipText().Clear();
        board.GetTipText().Show(n);
        services.graphics.Reset();
        BoardPainter::DrawTipText(board, CGraphicsSystem::Instance());
        ASSERT_EQ(1u, services.graphics.Texts().size());
        const auto call = services.graphics.Texts()[0];
        EXPECT_EQ(CTipText::GetText(n), call.text);
        // The text is centred on 800 pixels at 8 per character: 20 characters start at x 320.
        EXPECT_EQ((800 - 8 * static_cast<int>(call.text.size())) / 2, call.x);
        EXPECT_EQ(533, call.y);
        EXPECT_EQ("Fixedsys11", call.font);
        EXPECT_EQ(0xFFADDBFFu, call.color);
    }
    // With the message cleared, nothing is drawn.
    board.GetTipText().Clear();
    services.graphics.Reset();
    BoardPainter::DrawTipText(board, CGraphicsSystem::Instance());
    EXPECT_TRUE(services.graphics.Texts().empty());
}

}  // namespace
