// The game's INI reader and the game-level definitions: required keys, points, layouts with
// their size check and names, timers, picture sets and text styles.
#include <gtest/gtest.h>

#include "Game/Board/BlockBord.h"
#include "Game/Board/Random.h"
#include "Game/Definitions/IniReader.h"
#include "Game/Resource/ResourceSystem.h"
#include "MDevice/MDeviceLib/File/MFile.h"
#include "Support/FatalCatcher.h"
#include "Support/MemoryFiles.h"

namespace {

using pw::test::MemoryFiles;

// Builds a layout file image: width, then height, each as four bytes with the low byte first, then
// one byte per cell with cells 0, 3, 6 and so on set to 1. For example, LayoutBytes(4, 3, 12)
// gives 8 header bytes and 12 cells, 4 of them set, which is the count the layout test expects.
std::string LayoutBytes(int32_t w, int32_t h, size_t cells)
{
    std::string bytes;
    // Shifting the unsigned form writes a negative size such as -1 as four 0xFF bytes.
    for (int32_t v : {w, h})
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
    for (size_t i = 0; i < cells; ++i) bytes.push_back(i % 3 == 0 ? 1 : 0);
    return bytes;
}

// The scene file served to every test. Several values are there for their edge cases: HintTimer in
// hex (0x10 is 16), a negative UndoTimer, a second layout name longer than 32 characters, a space
// after the comma in Pos, a trailing comma and an upper-case 0X in Points, and only one
// SelectTitle for two tile types.
const char* const kGameScene =
    "[GameSet]\nLinkDelTimer=2\nAutoHintTimer=12\nShuffleTimer=30\nHintTimer=0x10\nUndoTimer=-5\nFindMatchTimer=7\n"
    "[BlockBord]\nBordAmount=2\nBordFile0=data/Layout0.dat\nBordName0=Turtle\n"
    "BordFile1=data/Layout1.dat\nBordName1=A name that is much longer than thirty-two characters\n"
    "[ImageBack]\nAniPath=ani/Back.Ani\nPosX=10\nPosY=-20\nImageAmount=2\nTitleImage0=Sky\nTitleImage1=Sea\n"
    "[Text_Timer]\nPosX=600\nPosY=40\nFont=Digits\nFontSize=2\n"
    "[Text_BlockAmount]\nPosX=700\nPosY=40\nFont=Small\nFontSize=1\n"
    "[Block]\nAniPath=ani/Block.Ani\nPos=40, 30\nOffsetPos=-2,-3\nBlockSize=40,50\nSpaceSize=1,2\n"
    "BlockStyleAmount=36\nTypeAmount=2\nNormalTitle0=Wood\nSelectTitle0=WoodSel\nNormalTitle1=Jade\n"
    "SelectColor=0xFF80C0FF\nSelLightColor=0x202020\n"
    "[Points]\nBoth=120, 45\nOne=120\nTrailing=7,\nHexUpper=0X10\nHex=0xff\n";

class DefinitionsTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so reader exists before resources takes it. The
    // chain set up here is files to store to reader.
    DefinitionsTest() : resources(reader)
    {
        files.Put("ini/GameScene.ini", kGameScene);
        files.Put("data/Layout0.dat", LayoutBytes(4, 3, 12));
        files.Put("data/Layout1.dat", LayoutBytes(2, 2, 4));
        files.Put("ini/gui/GameSetWnd.ini", "[ImageBack]\nAniPath=ani/Set.Ani\nPosX=1\nPosY=2\nTitle=Back\n");
        store.SetMFile(&files);
        reader.SetIniFile(&store);
    }
    MemoryFiles files{MemoryFiles::Match::AnyCase};
    MIniFile store;
    CIniReader reader;
    CResourceSystem resources;
};

// The reader and the store each keep their own file and section, so pointing the store at
// other.ini leaves the reader on the scene's Points section. Other.ini is not among the files, so
// the store's read returns its default. The second argument acts as required (1) or optional (0),
// judging by the fatal and default cases.
TEST_F(DefinitionsTest, ReaderKeepsItsOwnPositionAndReadsValues)
{
    store.SetIniFileName("other.ini");
    store.SetAppName("Other");
    reader.SetIniFileName("ini/GameScene.ini");
    reader.SetAppName("Points");
    EXPECT_EQ(store.ReadStr("Key", 0, "untouched"), std::string("untouched"));
    const MIniPoint both = reader.ReadPoint("Both", 1, -1, -1);
    EXPECT_EQ(both.x, 120);
    EXPECT_EQ(both.y, 45);
    // With only one number given, both coordinates fall back to the defaults. "7," gives x 7 and y
    // 0.
    const MIniPoint one = reader.ReadPoint("One", 1, -1, -2);
    EXPECT_EQ(one.x, -1);
    EXPECT_EQ(one.y, -2);
    const MIniPoint trailing = reader.ReadPoint("Trailing", 1, -1, -2);
    EXPECT_EQ(trailing.x, 7);
    EXPECT_EQ(trailing.y, 0);
    // Parsing stops at the X, so "0X10" reads as 0.
    EXPECT_EQ(reader.ReadInt("HexUpper", 1, 9), 0) << "only a lower-case 0x is hexadecimal";
    EXPECT_EQ(reader.ReadInt("Hex", 1, 9), 255);
    EXPECT_EQ(reader.ReadInt("Missing", 0, 9), 9);
    EXPECT_EQ(reader.ReadStr("Missing", 0, "dflt"), "dflt");
    // The overload that names a section reads GameSet without moving the reader off Points, as the
    // next check shows. Any non-zero value (7 here) reads as 1.
    EXPECT_EQ(reader.ReadBool("GameSet", "FindMatchTimer", 1, 0), 1);
    EXPECT_EQ(reader.GetAppName(), "Points");
}

// The message is file, section and key joined by " : ", followed by two spaces and "not find!!".
// The overload with an explicit section reports that section instead of the current one.
TEST_F(DefinitionsTest, MissingRequiredKeyIsFatalNamingFileSectionAndKey)
{
    reader.SetIniFileName("ini/GameScene.ini");
    reader.SetAppName("Points");
    EXPECT_EQ(pw::test::ExpectFatal([&] { reader.ReadInt("Nothing", 1, 0); }),
              "ini/GameScene.ini : Points : Nothing  not find!!");
    EXPECT_EQ(pw::test::ExpectFatal([&] { reader.ReadStr("Nowhere", "AniPath", 1, ""); }),
              "ini/GameScene.ini : Nowhere : AniPath  not find!!");
}

TEST_F(DefinitionsTest, TimersAreReadAtInit)
{
    resources.Init(&files);
    const GameTimers& timers = resources.GetGameTimers();
    EXPECT_EQ(timers.nLinkDelTimer, 2);
    // AutoHintTimer is given in seconds and kept in milliseconds, so 12 becomes 12000.
    EXPECT_EQ(timers.nAutoHintTimerMs, 12000);
    EXPECT_EQ(timers.nShuffleTimer, 30);
    EXPECT_EQ(timers.nHintTimer, 16);
    EXPECT_EQ(timers.nUndoTimer, -5);
    EXPECT_EQ(timers.nFindMatchTimer, 7);
}

// Equal addresses show that an index wraps to the same stored layout. With 2 layouts, 3 gives 1,
// -1 gives 1, -2 gives 0 and -5 gives 1 (-5 + 6). Names are cut to 32 characters.
TEST_F(DefinitionsTest, LayoutsAreReadOnFirstUseAndWrap)
{
    resources.Init(&files);
    EXPECT_EQ(resources.GetLayoutCount(), 2);
    const CLayout& first = resources.GetLayout(0);
    EXPECT_EQ(first.nWidth, 4);
    EXPECT_EQ(first.nHeight, 3);
    EXPECT_EQ(first.CountTileCells(), 4);
    EXPECT_EQ(resources.GetLayoutName(0), "Turtle");
    EXPECT_EQ(&resources.GetLayout(3), &resources.GetLayout(1)) << "BordAmount + 1 gives layout 1";
    EXPECT_EQ(&resources.GetLayout(-1), &resources.GetLayout(1)) << "negative numbers wrap from the end";
    EXPECT_EQ(&resources.GetLayout(-2), &resources.GetLayout(0));
    EXPECT_EQ(&resources.GetLayout(-5), &resources.GetLayout(1));
    EXPECT_EQ(resources.GetLayoutName(1), "A name that is much longer than ");
    EXPECT_EQ(resources.GetLayoutName(1).size(), 32u);
}

// Init has already run before the file is replaced, yet the error appears at GetLayoutCount, so
// the layout files are read then. 2 x 2 needs 4 cells, so 5 fails. A -1 x -1 header fails even
// though its product, 1, matches the single cell.
TEST_F(DefinitionsTest, LayoutFileOfTheWrongSizeIsFatal)
{
    resources.Init(&files);
    files.Put("data/Layout1.dat", LayoutBytes(2, 2, 5));
    EXPECT_EQ(pw::test::ExpectFatal([&] { resources.GetLayoutCount(); }), "Load data/Layout1.dat  error!");
    files.Put("data/Layout1.dat", LayoutBytes(-1, -1, 1));
    EXPECT_EQ(pw::test::ExpectFatal([&] { resources.GetLayoutCount(); }), "Load data/Layout1.dat  error!");
}

TEST_F(DefinitionsTest, MissingLayoutFileIsFatal)
{
    resources.Init(&files);
    files.Remove("data/Layout0.dat");
    EXPECT_EQ(pw::test::ExpectFatal([&] { resources.GetLayoutCount(); }), "data/Layout0.dat not Find");
}

// Here the reader is pointed at a second store whose scene declares zero layouts. Only part of the
// message is checked.
TEST_F(DefinitionsTest, NoLayoutsIsFatal)
{
    MemoryFiles noLayouts{MemoryFiles::Match::AnyCase};
    noLayouts.Put("ini/GameScene.ini", "[BlockBord]\nBordAmount=0\n");
    MIniFile otherStore;
    otherStore.SetMFile(&noLayouts);
    reader.SetIniFile(&otherStore);
    const std::string message = pw::test::ExpectFatal([&] { resources.GetLayoutCount(); });
    EXPECT_NE(message.find("no layout"), std::string::npos) << message;
}

// LoadImageSet appends titles after what the vector already holds. FontSize comes back as the
// spacing value. The GameSetWnd name is served from ini/gui.
TEST_F(DefinitionsTest, ImageSetTextStyleAndTitledImage)
{
    BoardPoint pos;
    std::string path;
    std::vector<std::string> titles{"Kept"};
    resources.LoadImageSet("GameScene", "ImageBack", pos, path, titles);
    EXPECT_EQ(path, "ani/Back.Ani");
    EXPECT_EQ(pos, (BoardPoint{10, -20}));
    EXPECT_EQ(titles, (std::vector<std::string>{"Kept", "Sky", "Sea"}));

    std::string font;
    int spacing = -1;
    resources.LoadTextStyle("GameScene", "Text_Timer", pos, font, spacing);
    EXPECT_EQ(pos, (BoardPoint{600, 40}));
    EXPECT_EQ(font, "Digits");
    EXPECT_EQ(spacing, 2);

    std::string title;
    resources.LoadTitledImage("GameSetWnd", "ImageBack", pos, path, title);
    EXPECT_EQ(path, "ani/Set.Ani");
    EXPECT_EQ(pos, (BoardPoint{1, 2}));
    EXPECT_EQ(title, "Back");

    // A missing section fails on its first key, PosX.
    EXPECT_EQ(pw::test::ExpectFatal([&] { resources.LoadTextStyle("GameScene", "Nowhere", pos, font, spacing); }),
              "ini/GameScene.ini : Nowhere : PosX  not find!!");
}

// Tile set 1 has no SelectTitle1, so its select name is empty. In NewGame the second argument is
// the layout, and 3 wraps to the 2 x 2 layout 1.
TEST_F(DefinitionsTest, BoardIsConfiguredFromTheGameScene)
{
    resources.Init(&files);
    CRandom random;
    BlockBord board(random);
    EXPECT_EQ(board.Init(nullptr, resources), 1);
    EXPECT_EQ(board.GetAniPath(), "ani/Block.Ani");
    EXPECT_EQ(board.GetPos(), (BoardPoint{40, 30}));
    EXPECT_EQ(board.GetOffsetPos(), (BoardPoint{-2, -3}));
    EXPECT_EQ(board.GetBlockSize(), (BoardSize{40, 50}));
    EXPECT_EQ(board.GetSpaceSize(), (BoardSize{1, 2}));
    EXPECT_EQ(board.GetBlockStyleAmount(), 36);
    ASSERT_EQ(board.GetTileSets().size(), 2u);
    EXPECT_EQ(board.GetTileSets()[0].strSelect, "WoodSel");
    EXPECT_EQ(board.GetTileSets()[1].strNormal, "Jade");
    EXPECT_EQ(board.GetTileSets()[1].strSelect, "");
    EXPECT_EQ(board.GetSelectColor(), 0xFF80C0FFu);
    EXPECT_EQ(board.GetSelLightColor(), 0x202020u);
    EXPECT_EQ(board.GetTimerText().ptPos, (BoardPoint{600, 40}));
    EXPECT_EQ(board.GetAmountText().strFont, "Small");
    EXPECT_EQ(board.GetTimers().nShuffleTimer, 30);
    board.NewGame(1, 3);
    EXPECT_EQ(board.GetBoardSize(), (BoardSize{2, 2})) << "layout 3 wraps to layout 1";
}

// Init is never called on resources here. The replaced scene has only AniPath under Block, so Pos
// is the first key found missing.
TEST_F(DefinitionsTest, BoardWithoutARequiredKeyIsFatal)
{
    files.Put("ini/GameScene.ini", "[Block]\nAniPath=x\n");
    CRandom random;
    BlockBord board(random);
    EXPECT_EQ(pw::test::ExpectFatal([&] { board.Init(nullptr, resources); }),
              "ini/GameScene.ini : Block : Pos  not find!!");
}

// Parse accepts only exactly 8 header bytes plus width x height cells. For 3 x 2 that is 14, so 15
// and 13 fail, and 7 does not even cover the header. A width of 257 fails because saves store
// columns in one byte.
TEST(LayoutFile, SizeMustBeExact)
{
    const std::string exact = LayoutBytes(3, 2, 6);
    CLayout layout;
    EXPECT_TRUE(CLayout::Parse(exact.data(), exact.size(), layout));
    EXPECT_EQ(layout.vecCells.size(), 6u);
    const std::string longer = LayoutBytes(3, 2, 7);
    EXPECT_FALSE(CLayout::Parse(longer.data(), longer.size(), layout));
    const std::string shorter = LayoutBytes(3, 2, 5);
    EXPECT_FALSE(CLayout::Parse(shorter.data(), shorter.size(), layout));
    EXPECT_FALSE(CLayout::Parse(exact.data(), 7, layout));
    const std::string wide = LayoutBytes(257, 1, 257);
    EXPECT_FALSE(CLayout::Parse(wide.data(), wide.size(), layout)) << "columns are single bytes in saves";
}

}  // namespace
