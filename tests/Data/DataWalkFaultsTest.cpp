// The walker itself: a copy of the shipped data with one fault planted must be caught, under
// the right kind, naming the place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DataWalker.h"
#include "Support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using pw::datawalk::DataWalker;
using pw::datawalk::Kind;

std::string ReadText(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const fs::path& p, const std::string& text)
{
    // The file is written in binary mode and truncated, so CRLF line ends and single-byte edits
    // come back exactly as planted.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// Replaces the first occurrence of a line start in a data file.
void Edit(const fs::path& root, const std::string& file, const std::string& from, const std::string& to)
{
    std::string text = ReadText(root / file);
    // The match is byte for byte, which is why a pattern that crosses a line, like the first
    // fault's, spells out the file's CRLF.
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << file;
    text.replace(at, from.size(), to);
    WriteText(root / file, text);
}

struct Fault {
    const char* name;
    Kind kind;
    const char* expected;  // text the problem report must contain
    void (*plant)(const fs::path& root);
};

// Each fault is planted in a fresh copy of the data. Only the report for its kind is searched, for
// the expected text as a substring.
const Fault kFaults[] = {
    {"MissingButtonAniPath", Kind::Keys, "ini/gui/PauseGameDlg.ini : ButtonContinue : AniPath",
     [](const fs::path& r) {
         // Deleting the AniPath line of ButtonContinue leaves the control without its picture
         // file.
         Edit(r, "ini/gui/PauseGameDlg.ini", "AniPath=ani/gui/PauseGameDlg.Ani\r\nTitleNormal", "TitleNormal");
     }},
    {"ControlOffScreen", Kind::Screens, "GameSceneWnd.ButtonMenum",
     [](const fs::path& r) { Edit(r, "ini/gui/GameSceneWnd.ini", "PosX=660", "PosX=700"); }},
    {"UnusedFile", Kind::Unused, "STRAY.GIF",
     [](const fs::path& r) { fs::copy_file(r / "ani/Effect/Star.gif", r / "ani/Stray.gif"); }},
    {"FiveLetters", Kind::Animations, "CharAniCount must be 6",
     [](const fs::path& r) { Edit(r, "ini/CompleteAni.ini", "CharAniCount=6", "CharAniCount=5"); }},
    {"OddLayout", Kind::Layouts, "not a multiple of 4",
     [](const fs::path& r) {
         std::string bytes = ReadText(r / "layout/L01.lay");
         bytes[8 + 20 * 4 + 4] = 1;  // one more tile cell
         WriteText(r / "layout/L01.lay", bytes);
     }},
    {"MissingTitle", Kind::Pictures, "FrameAmount",
     [](const fs::path& r) {
         Edit(r, "ini/gui/SureDlg.ini", "TitleNormal=ButtonYesNormal", "TitleNormal=NoSuchTitle");
     }},
    {"UnknownFont", Kind::Fonts, "Nonesuch",
     [](const fs::path& r) { Edit(r, "ini/GameScene.ini", "FontName=Cool", "FontName=Nonesuch"); }},
    {"TruncatedSound", Kind::Sounds, "SelectBlock",
     [](const fs::path& r) { WriteText(r / "sound/SelectBlock.WAVM", "\x01\x00"); }},
};

class DataWalkFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(DataWalkFaults, PlantedFaultIsFound)
{
    pw::test::TempDir dir;
    const fs::path root = fs::path(dir.Path()) / "data";
    // The whole data folder is copied for each case, so a planted fault never reaches the source
    // tree or another case.
    fs::copy(fs::path(PAIRWICK_SOURCE_DIR) / "data", root, fs::copy_options::recursive);
    GetParam().plant(root);
    DataWalker walker(root.string());
    walker.WalkAll();
    // Other kinds may report problems caused by the same fault. Only the named kind is checked.
    EXPECT_NE(walker.Report(GetParam().kind).find(GetParam().expected), std::string::npos)
        << "report was:\n"
        << walker.Report(GetParam().kind);
}

// Test names come from Fault::name, so each case appears under its own name in the results.
INSTANTIATE_TEST_SUITE_P(Data, DataWalkFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace
