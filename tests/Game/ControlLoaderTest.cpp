// The control loaders: every key of each control kind with its default, the window's own
// section and the keys that must be there.
#include <gtest/gtest.h>

#include <string>

#include "Game/Definitions/IniReader.h"
#include "Game/Resource/ResourceSystem.h"
#include "MDevice/MDeviceLib/Gui/GuiButton.h"
#include "MDevice/MDeviceLib/Gui/GuiCheckBox.h"
#include "MDevice/MDeviceLib/Gui/GuiEdit.h"
#include "MDevice/MDeviceLib/Gui/GuiProgress.h"
#include "MDevice/MDeviceLib/Gui/GuiScrollBar.h"
#include "MDevice/MDeviceLib/Gui/GuiStatic.h"
#include "MDevice/MDeviceLib/Ini/MIniFile.h"
#include "Support/FatalCatcher.h"
#include "Support/MemoryFiles.h"

namespace {

using pw::test::MemoryFiles;

// Loaders read from ini files held in memory through MIniFile and CIniReader. resources is
// declared after reader because it is built with a reference to it; the constructor then links the
// store to the files and the reader to the store.
class ControlLoaderTest : public ::testing::Test {
protected:
    ControlLoaderTest() : resources(reader)
    {
        store.SetMFile(&files);
        reader.SetIniFile(&store);
    }
    // Screen fills ini/gui/W.ini, the file the loaders open for window name "W". The error
    // messages quote that same path.
    void Screen(const std::string& text) { files.Put("ini/gui/W.ini", text); }

    MemoryFiles files{MemoryFiles::Match::AnyCase};
    MIniFile store;
    CIniReader reader;
    CResourceSystem resources;
};

TEST_F(ControlLoaderTest, CommonKeysAndTheirDefaults)
{
    Screen(
        "[Full]\nPosX=10\nPosY=20\nWidth=30\nHeight=40\nAniOffsetX=-2\nAniOffsetY=3\nTextColor=0x80FF0000\n"
        "FontSize=2\nFontName=Normal\nAniPath=ani/a.Ani\nTitle=Back\n"
        "[Bare]\n[TitleOnly]\nTitle=Back\n[PathOnly]\nAniPath=ani/a.Ani\n[White]\nTextColor=-1\n");
    CGuiStatic full;
    // The rect is position plus size: PosX 10 and Width 30 give right 40, PosY 20 and Height 40
    // give bottom 60. The draw position adds the ani offsets: 10-2=8 and 20+3=23.
    resources.LoadStatic("W", "Full", &full);
    EXPECT_EQ(10, full.GetRect().left);
    EXPECT_EQ(20, full.GetRect().top);
    EXPECT_EQ(40, full.GetRect().right);
    EXPECT_EQ(60, full.GetRect().bottom);
    EXPECT_EQ(8, full.GetDrawPos().x);
    EXPECT_EQ(23, full.GetDrawPos().y);
    EXPECT_EQ(0x80FF0000u, full.GetTextColor());
    EXPECT_EQ(2, full.GetFontSize());
    EXPECT_EQ("Normal", full.GetFontName());
    ASSERT_NE(nullptr, full.GetImage());
    EXPECT_EQ("ani/a.Ani", full.GetImage()->m_strAniPath);
    EXPECT_EQ("Back", full.GetImage()->m_strTitle);

    CGuiStatic bare;
    bare.SetFontName("Kept");
    // With no keys at all, size and font size are set to 0 and the colour to 0xFFFFFFFF. A missing
    // FontName, by contrast, keeps the name already set.
    resources.LoadStatic("W", "Bare", &bare);
    EXPECT_EQ(0, bare.GetRect().right);
    EXPECT_EQ(0, bare.GetFontSize());  // not the constructor's 12
    EXPECT_EQ("Kept", bare.GetFontName());
    EXPECT_EQ(0xFFFFFFFFu, bare.GetTextColor());
    EXPECT_EQ(nullptr, bare.GetImage());
    // An image is made only when both AniPath and Title are present; either one alone gives none.
    for (const char* section : {"TitleOnly", "PathOnly"}) {
        CGuiStatic control;
        resources.LoadStatic("W", section, &control);
        EXPECT_EQ(nullptr, control.GetImage()) << section;
    }
    CGuiStatic white;
    resources.LoadStatic("W", "White", &white);
    // TextColor=-1 reads as all bits set, the same value as the default.
    EXPECT_EQ(0xFFFFFFFFu, white.GetTextColor());
    // A null control is left alone.
    resources.LoadStatic("W", "Full", nullptr);
    // LoadWindow also accepts a null window.
    resources.LoadWindow("W", nullptr);
}

TEST_F(ControlLoaderTest, WindowReadsItsOwnSection)
{
    Screen("[W]\nPosX=200\nPosY=104\nWidth=400\nHeight=392\nAniPath=ani/p.Ani\nTitle=Panel\n");
    CGuiWnd wnd;
    // A window reads the section that has its own name, [W]. Its bottom is 104+392=496.
    resources.LoadWindow("W", &wnd);
    EXPECT_EQ(200, wnd.GetRect().left);
    EXPECT_EQ(496, wnd.GetRect().bottom);
    ASSERT_NE(nullptr, wnd.GetImage());
    EXPECT_EQ("Panel", wnd.GetImage()->m_strTitle);
}

TEST_F(ControlLoaderTest, ButtonStatesAndItsRequiredAniPath)
{
    Screen("[B]\nAniPath=ani/b.Ani\nTitleNormal=N\nTitleDown=D\nTitleFocus=F\n[NoPath]\nTitleNormal=N\n");
    CGuiButton button;
    resources.LoadButton("W", "B", &button);
    // TitleNormal, TitleDown and TitleFocus fill the Normal, Down and Hover states.
    EXPECT_EQ("N", button.GetStateImage(kButtonNormal)->m_strTitle);
    EXPECT_EQ("D", button.GetStateImage(kButtonDown)->m_strTitle);
    EXPECT_EQ("F", button.GetStateImage(kButtonHover)->m_strTitle);
    // An empty title leaves the slot empty.
    EXPECT_EQ(nullptr, button.GetStateImage(kButtonDisabled));
    // Every state image takes the section's single AniPath.
    EXPECT_EQ("ani/b.Ani", button.GetStateImage(kButtonDown)->m_strAniPath);
    // Without AniPath, a button load is fatal. The message reads file : section : key followed by
    // "not find!!", with two spaces before it.
    const std::string message = pw::test::ExpectFatal([&] { resources.LoadButton("W", "NoPath", &button); });
    EXPECT_EQ("ini/gui/W.ini : NoPath : AniPath  not find!!", message);
}

TEST_F(ControlLoaderTest, CheckBoxProgressAndStatic)
{
    Screen(
        "[C]\nAniPath=ani/c.Ani\nTitleCheck=On\nTitleUnCheck=Off\n[P]\nAniPath=ani/c.Ani\nTitleProgress=Bar\n"
        "[S]\nTextOffsetX=4\nTextOffsetY=5\nText=Hello\n[NoPath]\nTitleCheck=On\n");
    CGuiCheckBox check;
    resources.LoadCheckBox("W", "C", &check);
    CGuiProgress progress;
    resources.LoadProgress("W", "P", &progress);
    CGuiStatic text;
    resources.LoadStatic("W", "S", &text);
    // A static needs no AniPath and takes its text from Text. A check box and a progress bar, like
    // a button, are fatal without AniPath.
    EXPECT_EQ("Hello", text.GetText());
    EXPECT_EQ("ini/gui/W.ini : NoPath : AniPath  not find!!",
              pw::test::ExpectFatal([&] { resources.LoadCheckBox("W", "NoPath", &check); }));
    EXPECT_EQ("ini/gui/W.ini : NoPath : AniPath  not find!!",
              pw::test::ExpectFatal([&] { resources.LoadProgress("W", "NoPath", &progress); }));
}

TEST_F(ControlLoaderTest, ScrollBarRangeThumbAndArrows)
{
    Screen(
        "[S]\nAniPath=ani/s.Ani\nScrollBarType=1\nScrollRangeMin=5\nScrollRangeMax=50\nTrackWidth=20\n"
        "TrackHeight=24\nTitleTrack=Thumb\nButtonWidth=24\nButtonHeight=22\nTitleButton1=L\nTitleButton2=R\n"
        "[NoTrack]\nAniPath=ani/s.Ani\nScrollRangeMin=0\nScrollRangeMax=9\nTrackWidth=0\nTrackHeight=24\n"
        "[NoRange]\nAniPath=ani/s.Ani\nScrollRangeMin=0\n");
    CGuiScrollBar bar;
    // The range comes from ScrollRangeMin and ScrollRangeMax. The thumb image comes from
    // TitleTrack, and the two arrows from TitleButton1 and TitleButton2.
    resources.LoadScrollBar("W", "S", &bar);
    EXPECT_EQ(5, bar.GetMin());
    EXPECT_EQ(50, bar.GetMax());
    EXPECT_EQ("Thumb", bar.Thumb().GetImage()->m_strTitle);
    EXPECT_EQ("L", bar.FirstArrow().GetImage()->m_strTitle);
    EXPECT_EQ("R", bar.SecondArrow().GetImage()->m_strTitle);
    // TrackWidth 0: no thumb, and TitleTrack is not even asked for.
    CGuiScrollBar plain;
    resources.LoadScrollBar("W", "NoTrack", &plain);
    EXPECT_EQ(nullptr, plain.Thumb().GetImage());
    EXPECT_EQ(9, plain.GetMax());
    // A missing ScrollRangeMax is fatal, even though ScrollRangeMin is present.
    EXPECT_EQ("ini/gui/W.ini : NoRange : ScrollRangeMax  not find!!",
              pw::test::ExpectFatal([&] { resources.LoadScrollBar("W", "NoRange", &plain); }));
}

TEST_F(ControlLoaderTest, EditKeysAndImageList)
{
    Screen(
        "[E]\nMaxCharCount=8\nLimitChar=0123456789\nPassowrd=1\n"
        "[L]\nAniPath=ani/l.Ani\nImageAmount=3\nTitleCheckImage0=A\nTitleCheckImage1=B\nTitleCheckImage2=C\n"
        "TitleCheckImage3=NotRead\n[Short]\nAniPath=ani/l.Ani\nImageAmount=2\nTitleCheckImage0=A\n");
    CGuiEdit edit;
    resources.LoadEdit("W", "E", &edit);
    edit.SetText("12345678901");
    EXPECT_EQ("12345678901", edit.GetText());  // limits apply to typing, not to SetText
    std::string path;
    std::vector<std::string> titles{"Earlier"};
    // The path is overwritten with AniPath. ImageAmount 3 reads TitleCheckImage0 to 2 and appends
    // them after the entries already in the vector, so TitleCheckImage3 is ignored.
    resources.LoadImageList("W", "L", path, titles);
    EXPECT_EQ("ani/l.Ani", path);
    EXPECT_EQ((std::vector<std::string>{"Earlier", "A", "B", "C"}), titles);
    // With ImageAmount 2 but only TitleCheckImage0 present, the load is fatal on the first missing
    // index, TitleCheckImage1.
    EXPECT_EQ("ini/gui/W.ini : Short : TitleCheckImage1  not find!!",
              pw::test::ExpectFatal([&] { resources.LoadImageList("W", "Short", path, titles); }));
}

}  // namespace
