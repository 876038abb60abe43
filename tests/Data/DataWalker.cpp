// Walks the game's data pack the way the game reads it; see DataWalker.h.
#include "DataWalker.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "Game/Definitions/IniReader.h"
#include "Game/Definitions/Layout.h"
#include "Game/Resource/ResourceSystem.h"
#include "Game/Screens/ScreenRegistry.h"
#include "MDevice/MDeviceLib/Animation/private/MGameAnimates.h"
#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDevice/MDeviceLib/File/PackBuilder.h"
#include "MDevice/MDeviceLib/Graphics/private/MPicture.h"
#include "MDevice/MDeviceLib/Ini/IniValues.h"
#include "MDevice/MDeviceLib/Ini/NormalizeName.h"
#include "MDirect/MDirectLib/Audio/private/MidiFileCheck.h"
#include "MDirect/MDirectLib/Audio/OggmDecoder.h"
#include "MDirect/MDirectLib/Audio/private/WaveFormat.h"
#include "Support/FatalCatcher.h"

namespace pw::datawalk {
namespace {

constexpr int kSheetAlign = 4;  // surfaces snap source windows to multiples of 4 pixels
// A layout's BordName longer than this is reported.
constexpr int kMaxLayoutName = 32;
// This is the upper bound on a layout's tile cells. The count must also be a positive multiple of
// 4.
constexpr int kMaxTiles = 144;
constexpr int kLetterCount = 6;        // the game-complete window has six letter slots
constexpr int kSelectRadioFrames = 2;  // CSelectRadio plays two frames
// An image list's ImageAmount must fill whole pages: 3 or 6 pass, while 0 or 4 are reported.
constexpr int kLayoutsPerPage = 3;
constexpr int kBestRows = 10;
// These give the best-times rows a rectangle at (105, 153), 275 wide (185 + 90) and 290 high (30 ×
// 9 + 20), which must fit in the dialog.
constexpr int kBestRowX = 105, kBestRowY = 153, kBestRowStep = 30, kBestTimeX = 185;
const char* const kScene = "ini/GameScene.ini";
// This path is written with backslashes. Key turns them to slashes, so it matches the pack's
// names.
const char* const kSetupAni = "ani\\gui\\GameSetWnd.Ani";
const char* const kScript = "ani/Script/Sparkle.Ani";
const char* const kScriptGroup = "Sparkle";

// m_used and m_checkedAni compare names through Key. As a result, "ani\gui\X.Ani" and
// "ani/gui/X.Ani" name the same entry.
std::string Key(const std::string& name)
{
    std::string s = name;
    std::replace(s.begin(), s.end(), '\\', '/');
    return NormalizeName(s);
}

std::string Join(const std::string& a, const std::string& b, const std::string& c) { return a + " : " + b + " : " + c; }

std::string ScreenFile(const std::string& window) { return "ini/gui/" + window + ".ini"; }

}  // namespace

// The data folder is packed in memory and opened, so every later read goes through the same pack
// code the game uses. A failure is reported under Keys and construction stops there.
DataWalker::DataWalker(const std::string& dataDir)
{
    std::vector<pack::PackInputFile> files;
    std::string error;
    if (!pack::CollectFolder(dataDir, files, error)) {
        Problem(Kind::Keys, "cannot read " + dataDir + ": " + error);
        return;
    }
    std::vector<uint8_t> bytes;
    if (!pack::BuildPack(files, bytes, error)) {
        Problem(Kind::Keys, "cannot pack " + dataDir + ": " + error);
        return;
    }
    // The ini reader is given the pack even when OpenMemory fails.
    if (!m_pack.OpenMemory(std::move(bytes))) Problem(Kind::Keys, "the built pack does not open");
    m_ini.SetMFile(&m_pack);
}

// Each problem of the kind goes on its own indented line. The result is an empty string when there
// are none.
std::string DataWalker::Report(Kind kind)
{
    std::ostringstream out;
    for (const auto& p : m_problems[kind]) out << "  " << p << "\n";
    return out.str();
}

// The data is copied out before the pack's buffer is freed. A file is marked used only when it
// loads.
bool DataWalker::LoadBytes(const std::string& name, std::vector<uint8_t>& out)
{
    unsigned char* data = nullptr;
    int size = 0;
    if (!m_pack.LoadFile(name.c_str(), &data, &size) || !data) return false;
    out.assign(data, data + size);
    m_pack.FreeFileData(1);
    m_used.insert(Key(name));
    return true;
}

// The file counts as used even when the key is absent, so looking a file up is enough to keep it
// off the unused list.
bool DataWalker::Has(const std::string& file, const std::string& section, const std::string& key)
{
    std::string value;
    m_used.insert(Key(file));
    return m_ini.GetValue(file.c_str(), section.c_str(), key.c_str(), value) != 0;
}

// A miss returns an empty string and adds one "not find" problem under the given kind.
std::string DataWalker::Str(const std::string& file, const std::string& section, const std::string& key, Kind kind)
{
    std::string value;
    m_used.insert(Key(file));
    if (!m_ini.GetValue(file.c_str(), section.c_str(), key.c_str(), value))
        Problem(kind, Join(file, section, key) + "  not find");
    return value;
}

// A miss returns 0 and reports "not find" under the given kind.
int DataWalker::Int(const std::string& file, const std::string& section, const std::string& key, Kind kind)
{
    int value = 0;
    m_used.insert(Key(file));
    if (!m_ini.GetInt(file.c_str(), section.c_str(), key.c_str(), &value))
        Problem(kind, Join(file, section, key) + "  not find");
    return value;
}

// A parse failure is reported under Keys, whatever the kind of the caller.
bool DataWalker::Point(const std::string& file, const std::string& section, const std::string& key, int& x, int& y)
{
    std::string text = Str(file, section, key);
    if (!pw::ParseIniPoint(text, x, y)) {
        Problem(Kind::Keys, Join(file, section, key) + " is not a point: \"" + text + "\"");
        return false;
    }
    return true;
}

// FindNextApp takes no file, so m_ini keeps the cursor. No other section walk may run between the
// two calls.
std::vector<std::string> DataWalker::Sections(const std::string& file)
{
    std::vector<std::string> out;
    for (const char* s = m_ini.FindFirstApp(file.c_str()); s; s = m_ini.FindNextApp()) out.emplace_back(s);
    return out;
}

// The order is required. WalkFonts fills m_fontChars for every later font check, WalkLayouts fills
// m_layoutNames for WalkScreens, and WalkUnused must come last because it reads m_used from all
// the others.
void DataWalker::WalkAll()
{
    WalkFonts();
    WalkGameScene();
    WalkLayouts();
    WalkScreens();
    WalkSounds();
    WalkCompleteAni();
    WalkLoading();
    WalkScript();
    WalkUnused();
}

// ---------------------------------------------------------------- pictures

bool DataWalker::CheckPicture(const std::string& name, int& width, int& height, Kind kind)
{
    // The picture is loaded, then decoded by its extension. Its size is returned through width and
    // height, and a picture without alpha also has its mask checked.
    std::vector<uint8_t> bytes;
    if (!LoadBytes(name, bytes)) {
        Problem(kind, "File: " + name + " Load FAILED!!");
        return false;
    }
    MPicture picture;
    if (!picture.DecodeByExtension(name.c_str(), bytes.data(), bytes.size())) {
        Problem(kind, "CreateBit Error! File: " + name);
        return false;
    }
    width = picture.GetWidth();
    height = picture.GetHeight();
    // Only pictures that decode without alpha are looked at for a mask.
    if (!picture.GetAlpha()) MarkMask(name, width, height, kind);
    return true;
}

// For "ani\gui\Btn.bmp", the folder is "ani/gui/" and the stem is "Btn". The candidates are then
// "ani/gui/_Btn.GIF" and "ani/gui/_Btn.bmp".
void DataWalker::MarkMask(const std::string& pictureName, int width, int height, Kind kind)
{
    // The surface loader looks for "_name.GIF", then "_name.ext", beside the picture.
    std::string name = pictureName;
    std::replace(name.begin(), name.end(), '\\', '/');
    size_t slash = name.rfind('/');
    std::string folder = slash == std::string::npos ? "" : name.substr(0, slash + 1);
    std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    size_t dot = file.rfind('.');
    std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
    // The first candidate that exists is the only one checked. A picture with no mask at all is
    // not a problem.
    for (const std::string& candidate : {folder + "_" + stem + ".GIF", folder + "_" + file}) {
        if (!m_pack.IsFileExist(candidate.c_str())) continue;
        std::vector<uint8_t> bytes;
        MPicture mask;
        if (!LoadBytes(candidate, bytes) || !mask.DecodeByExtension(candidate.c_str(), bytes.data(), bytes.size()))
            Problem(kind, "mask " + candidate + " does not decode");
        else if (mask.GetWidth() != width || mask.GetHeight() != height)
            Problem(kind, "mask " + candidate + " is not the size of " + pictureName);
        // LoadBytes has marked the mask as used, so a mask that is found never shows up as unused.
        return;
    }
}

// A title is either a sheet, where an Image key is present and its FrameN values are cell numbers,
// or a list of pictures, one per FrameN. The frame count and cell size are returned through the
// pointers that are not null.
bool DataWalker::CheckTitle(const std::string& aniPath, const std::string& title, int* frames, int* width, int* height)
{
    const std::string& f = aniPath;
    int amount = 0;
    // FrameAmount is read directly, so a missing title is reported as "FrameAmount not find" under
    // Pictures.
    if (!m_ini.GetInt(f.c_str(), title.c_str(), "FrameAmount", &amount)) {
        Problem(Kind::Pictures, Join(f, title, "FrameAmount") + "  not find");
        return false;
    }
    // The file is marked used only once the title's FrameAmount is found.
    m_used.insert(Key(f));
    if (amount <= 0) {
        Problem(Kind::Pictures, Join(f, title, "FrameAmount") + " is not positive");
        return false;
    }
    if (frames) *frames = amount;
    std::string image;
    if (m_ini.GetValue(f.c_str(), title.c_str(), "Image", image)) {
        int cellW = Int(f, title, "Width", Kind::Pictures), cellH = Int(f, title, "Height", Kind::Pictures);
        int picW = 0, picH = 0;
        if (!CheckPicture(image, picW, picH, Kind::Pictures)) return false;
        // The cell must be positive and no larger than the sheet in either direction.
        if (cellW <= 0 || cellH <= 0 || cellW > picW || cellH > picH) {
            Problem(Kind::Pictures, f + " : " + title + ": cell does not fit " + image);
            return false;
        }
        if (cellW % kSheetAlign) Problem(Kind::Pictures, f + " : " + title + ": cell width not a multiple of 4");
        // Cells are counted whole: a 256×128 sheet with 64×32 cells has 4 × 4 = 16 cells, so the
        // valid frames are 0 through 15.
        int cells = (picW / cellW) * (picH / cellH);
        for (int n = 0; n < amount; ++n) {
            int cell = Int(f, title, "Frame" + std::to_string(n), Kind::Pictures);
            if (cell < 0 || cell >= cells)
                Problem(Kind::Pictures, Join(f, title, "Frame" + std::to_string(n)) + " names no cell of " + image);
        }
        if (width) *width = cellW;
        if (height) *height = cellH;
        return true;
    }
    // In the picture-list form, the size comes from frame 0 alone. Frames that fail are reported
    // by CheckPicture but do not make the title fail.
    for (int n = 0; n < amount; ++n) {
        std::string picture = Str(f, title, "Frame" + std::to_string(n), Kind::Pictures);
        int w = 0, h = 0;
        if (!picture.empty() && CheckPicture(picture, w, h, Kind::Pictures) && n == 0) {
            if (width) *width = w;
            if (height) *height = h;
        }
    }
    return true;
}

void DataWalker::CheckAniFile(const std::string& aniPath)
{
    // Each file is checked once, keyed through Key, however many lists name it.
    if (!m_checkedAni.insert(Key(aniPath)).second) return;
    std::vector<std::string> titles = Sections(aniPath);
    // Sections cannot tell a missing file from one with no sections, so one message covers both.
    if (titles.empty()) Problem(Kind::Pictures, aniPath + " has no titles or is missing");
    for (const auto& t : titles) CheckTitle(aniPath, t);
}

// ---------------------------------------------------------------- fonts

void DataWalker::WalkFonts()
{
    // For each font, every CharPosN point gives the left and right pixel columns of the Nth
    // character of Text. These characters become what the font is known to cover.
    const std::string file = "Font/Font.ini";
    std::vector<std::string> fonts = Sections(file);
    if (fonts.empty()) Problem(Kind::Fonts, file + " has no fonts");
    for (const auto& font : fonts) {
        std::string image = Str(file, font, "Image", Kind::Fonts);
        int advance = Int(file, font, "Width", Kind::Fonts);
        int height = Int(file, font, "Height", Kind::Fonts);
        std::string text = Str(file, font, "Text", Kind::Fonts);
        int picW = 0, picH = 0;
        // A font whose picture is missing or fails to decode gets no m_fontChars entry, so later
        // coverage checks report it as not in Font.ini.
        if (image.empty() || !CheckPicture(image, picW, picH, Kind::Fonts)) continue;
        if (advance <= 0 || height <= 0 || height > picH)
            Problem(Kind::Fonts, font + ": Width or Height does not fit " + image);
        // The entry is created here, even if no glyph turns out valid.
        auto& chars = m_fontChars[NormalizeName(font)];
        for (size_t n = 0; n < text.size(); ++n) {
            int left = 0, right = 0;
            // A glyph whose CharPos does not parse is skipped and left out of the covered
            // characters.
            if (!Point(file, font, "CharPos" + std::to_string(n), left, right)) continue;
            if (left % kSheetAlign)
                Problem(Kind::Fonts, font + ": glyph " + std::to_string(n) + " left edge not a multiple of 4");
            // In a 256-wide picture, 8..16 passes. 6..16 is reported for alignment, and 8..300 is
            // reported as outside.
            if (left < 0 || right <= left || right > picW)
                Problem(Kind::Fonts, font + ": glyph " + std::to_string(n) + " outside " + image);
            chars.insert(std::string(1, text[n]));
        }
    }
    // This runs after every font has been read, because it needs the complete character sets.
    CheckFontCovers("Fixedsys11", "Can't connect the tiles! Tiles are not the same! 0123456789:", "message line");
}

// Each character the font lacks is reported on its own. The font is looked up through
// NormalizeName, so the name's spelling in the caller's data does not matter.
void DataWalker::CheckFontCovers(const std::string& fontName, const std::string& text, const std::string& where)
{
    auto it = m_fontChars.find(NormalizeName(fontName));
    if (it == m_fontChars.end()) {
        Problem(Kind::Fonts, where + ": font \"" + fontName + "\" is not in Font/Font.ini");
        return;
    }
    for (char c : text)
        if (!it->second.count(std::string(1, c)))
            Problem(Kind::Fonts, where + ": font " + fontName + " lacks '" + std::string(1, c) + "'");
}

// ---------------------------------------------------------------- game scene

void DataWalker::WalkGameScene()
{
    // Most reads here only need to succeed, because Str and Int report any key that is missing.
    const std::string f = kScene;
    std::string tiles = Str(f, "Block", "AniPath");
    int px = 0, py = 0, bw = 0, bh = 0, sw = 0, sh = 0, ox = 0, oy = 0;
    Point(f, "Block", "Pos", px, py);
    Point(f, "Block", "OffsetPos", ox, oy);
    Point(f, "Block", "BlockSize", bw, bh);
    Point(f, "Block", "SpaceSize", sw, sh);
    int styles = Int(f, "Block", "BlockStyleAmount");
    int types = Int(f, "Block", "TypeAmount");
    // The values are not used. These reads report the keys if they are absent.
    Int(f, "Block", "SelectColor");
    Int(f, "Block", "SelLightColor");
    if (types < 1) Problem(Kind::Keys, "Block: no tile set");
    for (int t = 0; t < types; ++t) {
        std::string title = Str(f, "Block", "NormalTitle" + std::to_string(t));
        int frames = 0, w = 0, h = 0;
        // Each tile set needs at least BlockStyleAmount frames, and cells no smaller than
        // BlockSize.
        if (!tiles.empty() && CheckTitle(tiles, title, &frames, &w, &h)) {
            if (frames < styles)
                Problem(Kind::Pictures, "tile set " + title + " has fewer pictures than BlockStyleAmount");
            if (w < bw || h < bh) Problem(Kind::Pictures, "tile set " + title + " pictures are smaller than BlockSize");
        }
    }
    for (const char* key :
         {"LinkDelTimer", "AutoHintTimer", "ShuffleTimer", "HintTimer", "UndoTimer", "FindMatchTimer"})
        Int(f, "GameSet", key);
    int autoHint = Int(f, "GameSet", "AutoHintTimer");
    // The range is inclusive: 10 and 15 pass, while 9 or 16 are reported.
    if (autoHint < 10 || autoHint > 15) Problem(Kind::Keys, "AutoHintTimer should give a hint every 10 to 15 s");

    std::string back = Str(f, "ImageBack", "AniPath");
    Int(f, "ImageBack", "PosX");
    Int(f, "ImageBack", "PosY");
    int images = Int(f, "ImageBack", "ImageAmount");
    for (int i = 0; i < images; ++i) CheckTitle(back, Str(f, "ImageBack", "TitleImage" + std::to_string(i)));
    for (const char* section : {"Text_Timer", "Text_BlockAmount"}) {
        Int(f, section, "PosX");
        Int(f, section, "PosY");
        Int(f, section, "FontSize");
        // Each counter's font must draw a space, the digits and a colon.
        CheckFontCovers(Str(f, section, "Font"), " 0123456789:", section);
    }
    std::string bombPath = Str(f, "BombAni", "AniPath");
    int bx = 0, by = 0;
    Point(f, "BombAni", "OffsetPos", bx, by);
    CheckTitle(bombPath, Str(f, "BombAni", "AniTitle"));
    std::string linePath = Str(f, "LineAni", "AniPath");
    int lx = 0, ly = 0;
    Point(f, "LineAni", "OffsetPos1", lx, ly);
    // Both offsets go into the same variables. Only their presence and form are checked.
    Point(f, "LineAni", "OffsetPos2", lx, ly);
    Int(f, "LineAni", "WidthSpace");
    Int(f, "LineAni", "HeightSpace");
    int lineFrames1 = 0, lineFrames2 = 0;
    CheckTitle(linePath, Str(f, "LineAni", "AniTitle1"), &lineFrames1);
    CheckTitle(linePath, Str(f, "LineAni", "AniTitle2"), &lineFrames2);
    // Each of the two line pieces needs at least two frames.
    if (lineFrames1 < 2 || lineFrames2 < 2) Problem(Kind::Pictures, "line pieces should cycle through several frames");

    std::string coolFont = Str(f, "CoolText", "FontName");
    Int(f, "CoolText", "FontSize");
    Point(f, "CoolText", "MoveStepPt", lx, ly);
    Int(f, "CoolText", "HideFrameCount");
    Int(f, "CoolText", "TimeInterval");
    Int(f, "CoolText", "NormalFrameCount");
    int texts = Int(f, "CoolText", "TextCount");
    // At least five combo texts are needed, and the font must cover every character of each.
    if (texts < 5) Problem(Kind::Keys, "CoolText: fewer than five combo texts");
    for (int i = 0; i < texts; ++i)
        CheckFontCovers(coolFont, Str(f, "CoolText", "Text" + std::to_string(i)), "CoolText");
}

// The game's own resource system loads the layout list from the pack, so the walk sees the layouts
// as the game does.
void DataWalker::WalkLayouts()
{
    CIniReader reader;
    reader.SetIniFile(&m_ini);
    CResourceSystem resources(reader);
    // A FatalError raised while the catcher is alive is turned into a Layouts problem by the catch
    // below, instead of ending the run.
    pw::test::FatalCatcher catcher;
    try {
        resources.Init(&m_pack);
        const CLayoutList& list = resources.GetLayoutList();
        int styles = 0;
        // This read reports nothing. WalkGameScene has already reported the key if it is missing.
        m_ini.GetInt(kScene, "Block", "BlockStyleAmount", &styles);
        for (int n = 0; n < list.GetCount(); ++n) {
            const CLayout& layout = list.Get(n);
            std::string name = resources.GetLayoutName(n);
            std::string where = "layout " + std::to_string(n) + " \"" + name + "\"";
            // The names are kept for the font checks in WalkScreens, which runs later.
            m_layoutNames.push_back(name);
            std::string file;
            m_ini.GetValue(kScene, "BlockBord", ("BordFile" + std::to_string(n)).c_str(), file);
            // The resource system reads the layout files itself, outside LoadBytes. Without this
            // line, every layout would be reported as unused.
            m_used.insert(Key(file));
            std::string fullName;
            m_ini.GetValue(kScene, "BlockBord", ("BordName" + std::to_string(n)).c_str(), fullName);
            if (fullName.size() > kMaxLayoutName) Problem(Kind::Layouts, where + ": name longer than 32 characters");
            int tiles = layout.CountTileCells();
            // With 36 styles, 144 tiles pass. 142 fails the multiple of 4 and 0 is rejected. With
            // 30 styles the cap is 4 × 30 = 120.
            if (tiles == 0 || tiles % 4 || tiles > kMaxTiles || tiles > 4 * styles)
                Problem(Kind::Layouts, where + ": " + std::to_string(tiles) + " tiles, not a multiple of 4 up to 144");
            // Any tile cell in the first or last row or column is reported, one problem per cell.
            for (int y = 0; y < layout.nHeight; ++y)
                for (int x = 0; x < layout.nWidth; ++x)
                    if ((x == 0 || y == 0 || x == layout.nWidth - 1 || y == layout.nHeight - 1) &&
                        layout.IsTileCell(x, y))
                        Problem(Kind::Layouts,
                                where + ": a tile on the outer ring at " + std::to_string(x) + "," + std::to_string(y));
        }
        int count = list.GetCount();
        // The check runs after the loop, so every layout is still checked when there are too few.
        if (count < 12) Problem(Kind::Layouts, "fewer than 12 layouts");
    } catch (const pw::test::FatalError& e) {
        Problem(Kind::Layouts, std::string("the layout list is fatal: ") + e.what());
    }
}

// ---------------------------------------------------------------- screens

void DataWalker::CheckRect(const std::string& where, const Rect& r, const Rect& inside)
{
    // An empty rectangle is reported, and so is one that overruns any edge. For example, (700, 10,
    // 120 x 30) inside (0, 0, 800 x 600) ends at 820 and is reported.
    if (r.w <= 0 || r.h <= 0 || r.x < inside.x || r.y < inside.y || r.x + r.w > inside.x + inside.w ||
        r.y + r.h > inside.y + inside.h) {
        std::ostringstream out;
        out << where << ": rectangle (" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ") is not inside ("
            << inside.x << ", " << inside.y << ", " << inside.w << " x " << inside.h << ")";
        Problem(Kind::Screens, out.str());
    }
}

// The screens come from the game's registry. Each one reads ini/gui/<window>.ini, takes its origin
// from its own section when it has a Window control, and checks every other control's rectangle,
// titles and fonts.
void DataWalker::WalkScreens()
{
    const Rect screen{0, 0, pw::kFrameWidth, pw::kFrameHeight};
    // The screens and their controls are the game's own tables, so the walk checks what the code loads.
    for (const ScreenInfo& spec : GameScreens()) {
        const std::string window = spec.window;
        const std::string f = ScreenFile(window);
        std::set<std::string> known;
        // Without a Window control, the origin stays at 0,0, so control positions are absolute.
        Rect origin = screen;
        bool hasOwnSection = false;
        for (const ControlInfo& c : spec.controls) {
            // Every control name, the window's own included, counts as a known section.
            known.insert(NormalizeName(c.name));
            hasOwnSection = hasOwnSection || c.kind == ControlKind::Window;
        }
        // The window's own rectangle must lie on the screen, and its picture title is checked only
        // when both AniPath and Title are present.
        if (hasOwnSection) {
            origin = {Int(f, window, "PosX"), Int(f, window, "PosY"), Int(f, window, "Width"),
                      Int(f, window, "Height")};
            CheckRect(window, origin, screen);
            std::string path, title;
            if (m_ini.GetValue(f.c_str(), window.c_str(), "AniPath", path) &&
                m_ini.GetValue(f.c_str(), window.c_str(), "Title", title))
                CheckTitle(path, title);
        }
        // In a dialog, controls must stay inside the window. Other screens still offset by their
        // origin but are bounded by the whole screen.
        const Rect inside = spec.isDialog ? origin : screen;
        for (const ControlInfo& c : spec.controls) {
            if (c.kind == ControlKind::Window) continue;
            const std::string name = c.name;
            const std::string where = window + "." + name;
            std::string path;
            // An empty AniPath counts as absent.
            bool hasPath = m_ini.GetValue(f.c_str(), name.c_str(), "AniPath", path) && !path.empty();
            // A title that is present is checked only when the control has a picture file. A title
            // that is missing but required is reported under Keys.
            auto title = [&](const char* key, bool required) {
                std::string t;
                if (m_ini.GetValue(f.c_str(), name.c_str(), key, t) && !t.empty()) {
                    if (hasPath) CheckTitle(path, t);
                } else if (required) {
                    Problem(Kind::Keys, Join(f, name, key) + "  not find");
                }
            };
            // Image lists and titled images have no Width or Height, so they skip the rectangle
            // check.
            if (c.kind == ControlKind::ImageList) {
                std::string listPath = Str(f, name, "AniPath");
                int amount = Int(f, name, "ImageAmount");
                // 3 and 6 pass, while 4 is reported.
                if (amount < kLayoutsPerPage || amount % kLayoutsPerPage)
                    Problem(Kind::Screens, where + ": ImageAmount should fill pages of three");
                for (int i = 0; i < amount; ++i)
                    CheckTitle(listPath, Str(f, name, "TitleCheckImage" + std::to_string(i)));
                continue;
            }
            if (c.kind == ControlKind::TitledImage) {
                std::string p = Str(f, name, "AniPath");
                Int(f, name, "PosX");
                Int(f, name, "PosY");
                CheckTitle(p, Str(f, name, "Title"));
                continue;
            }
            // The control's position is relative to the window, so the origin is added before the
            // bounds check.
            Rect r{Int(f, name, "PosX"), Int(f, name, "PosY"), Int(f, name, "Width"), Int(f, name, "Height")};
            r.x += origin.x;
            r.y += origin.y;
            CheckRect(where, r, inside);
            if (hasPath) title("Title", false);
            std::string fontName;
            bool hasFont = m_ini.GetValue(f.c_str(), name.c_str(), "FontName", fontName) && !fontName.empty();
            switch (c.kind) {
            case ControlKind::Button:
                if (!hasPath) Problem(Kind::Keys, Join(f, name, "AniPath") + "  not find");
                // A button needs all four state titles.
                for (const char* key : {"TitleNormal", "TitleDown", "TitleInvalidation", "TitleFocus"})
                    title(key, true);
                break;
            case ControlKind::CheckBox:
                if (!hasPath) Problem(Kind::Keys, Join(f, name, "AniPath") + "  not find");
                title("TitleCheck", false);
                title("TitleUnCheck", false);
                break;
            case ControlKind::Progress:
                if (!hasPath) Problem(Kind::Keys, Join(f, name, "AniPath") + "  not find");
                title("TitleProgress", true);
                break;
            case ControlKind::ScrollBar: {
                if (!hasPath) Problem(Kind::Keys, Join(f, name, "AniPath") + "  not find");
                int lo = Int(f, name, "ScrollRangeMin"), hi = Int(f, name, "ScrollRangeMax");
                // The range must be exactly 0 to 100. Both ends are checked.
                if (lo != 0 || hi != 100) Problem(Kind::Screens, where + ": volumes run from 0 to 100");
                // A ScrollBarType of 0, or a missing one, which reads as 0, is reported.
                if (!Int(f, name, "ScrollBarType")) Problem(Kind::Screens, where + ": the volume bars are horizontal");
                int tw = Int(f, name, "TrackWidth"), th = Int(f, name, "TrackHeight");
                int aw = Int(f, name, "ButtonWidth"), ah = Int(f, name, "ButtonHeight");
                title("TitleTrack", true);
                title("TitleButton1", true);
                title("TitleButton2", true);
                // In a 200-wide bar with 20-wide arrows, a 150 track fits (190 < 200). A 160 track
                // reaches 200 and is reported, because the sum must stay below the width.
                if (tw <= 0 || th > r.h || ah > r.h || 2 * aw + tw >= r.w)
                    Problem(Kind::Screens, where + ": thumb and arrows do not fit the bar");
                break;
            }
            case ControlKind::Static:
            case ControlKind::Edit: {
                // A static or edit control without a FontName is reported. Its Text, if any, and
                // the digits and colon are checked against the font.
                if (!hasFont) Problem(Kind::Keys, Join(f, name, "FontName") + "  not find (text would need SimSun)");
                std::string text;
                if (m_ini.GetValue(f.c_str(), name.c_str(), "Text", text)) CheckFontCovers(fontName, text, where);
                if (hasFont) CheckFontCovers(fontName, "0123456789:", where);
                break;
            }
            default: break;
            }
        }
        // A section that names no registered control is reported, and so is the window's own
        // section on a screen without a Window control.
        for (const auto& section : Sections(f))
            if (!known.count(section)) Problem(Kind::Screens, f + ": section " + section + " is read by no screen");
    }
    // The setup screen names, best times and the best-times dialog rows.
    for (const auto& name : m_layoutNames) {
        // Every layout name must be drawable in the setup screen's font and in the best-times
        // dialog's font.
        std::string font;
        m_ini.GetValue(ScreenFile("GameSetWnd").c_str(), "Static_TypeName1", "FontName", font);
        CheckFontCovers(font, name, "layout name");
        m_ini.GetValue(ScreenFile("HighScoresDlg").c_str(), "StaticTypeName", "FontName", font);
        CheckFontCovers(font, name, "best-times layout name");
    }
    std::string timerFont;
    m_ini.GetValue(ScreenFile("GameSetWnd").c_str(), "Static_MaxTimer1", "FontName", timerFont);
    CheckFontCovers(timerFont, "Best times 00:00:00", "setup best time");
    int frames = 0, w = 0, h = 0;
    // The title is checked first. The frame count is compared only when the title is valid.
    if (CheckTitle(kSetupAni, "SelectRadio", &frames, &w, &h) && frames != kSelectRadioFrames)
        Problem(Kind::Pictures, "SelectRadio should have exactly two frames");
    const std::string hs = ScreenFile("HighScoresDlg");
    Rect dlg{0, 0, Int(hs, "HighScoresDlg", "Width"), Int(hs, "HighScoresDlg", "Height")};
    // The dialog must be at least 380 wide (105 + 275) and 443 high (153 + 290) for all ten rows
    // to fit.
    Rect rows{kBestRowX, kBestRowY, kBestTimeX + 90, kBestRowStep * (kBestRows - 1) + 20};
    CheckRect("best-times rows", rows, dlg);
}

// ---------------------------------------------------------------- sounds

void DataWalker::WalkSounds()
{
    // The music must be a playable MIDI file. Each effect must parse as a playable WAVM, after
    // decoding if it is stored as OGGM.
    const std::string f = "ini/Sound.ini";
    std::string music = Str(f, "Sound", "Music", Kind::Sounds);
    std::vector<uint8_t> bytes;
    // A missing music file and an unplayable one are reported separately.
    if (!LoadBytes(music, bytes))
        Problem(Kind::Sounds, "music " + music + " is missing");
    else if (!pw::audio::IsPlayableMidiFile(bytes.data(), bytes.size()))
        Problem(Kind::Sounds, "music " + music + " is not a playable MIDI file");
    for (const char* key :
         {"Win", "RemoveBlock", "SelectBlock", "ButtonDown", "ButtonFocus", "NoRemove", "SeriesRemove"}) {
        std::string name = Str(f, "Sound", key, Kind::Sounds);
        // LoadBytes replaces the contents of bytes, so the buffer can be reused from sound to
        // sound.
        if (!LoadBytes(name, bytes)) {
            Problem(Kind::Sounds, std::string(key) + ": " + name + " is missing");
            continue;
        }
        std::string upper = NormalizeName(name);
        std::vector<uint8_t> wavm = bytes;
        // The test is made on the NormalizeName form of the name, so only names that end in .OGGM
        // in that form are decoded.
        if (upper.size() > 5 && upper.compare(upper.size() - 5, 5, ".OGGM") == 0) {
            // The first four bytes are read as a little-endian length. With a stated length of
            // 1000, the decoded data must be 1018 bytes. A file shorter than four bytes states 0.
            uint32_t stated =
                bytes.size() >= 4 ? (bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24) : 0;
            wavm = pw::audio::DecodeOggm(bytes.data(), bytes.size());
            if (wavm.size() != stated + 18) Problem(Kind::Sounds, name + ": decodes to a length other than stated");
        }
        // The data must parse, use a playable format and hold at least one sample byte.
        auto view = pw::audio::ParseWavm(wavm.data(), wavm.size());
        if (!view || !pw::audio::IsPlayableFormat(view->format) || view->sampleBytes == 0)
            Problem(Kind::Sounds, name + ": not a playable effect");
    }
}

// ---------------------------------------------------------------- animations

void DataWalker::WalkCompleteAni()
{
    // Each letter section and the closing Complete section must have its ShowPos plus OffsetPos,
    // with its frame size, fit on the frame.
    const std::string f = "ini/CompleteAni.ini";
    const std::string main = "CompleteAni";
    std::string path = Str(f, main, "AniPath", Kind::Animations);
    for (const char* key : {"CharInterval", "CompleteInterval", "BeginWaitTimer", "EndWaitTimer"})
        Int(f, main, key, Kind::Animations);
    int ox = 0, oy = 0;
    Point(f, main, "OffsetPos", ox, oy);
    int count = Int(f, main, "CharAniCount", Kind::Animations);
    // The count is still used after the report: with 5, five letter sections and Complete are
    // checked.
    if (count != kLetterCount) Problem(Kind::Animations, "CharAniCount must be 6");
    std::vector<std::string> sections;
    for (int i = 0; i < count; ++i)
        sections.push_back(Str(f, main, "CharAniName" + std::to_string(i), Kind::Animations));
    // Complete is always checked, after the letters.
    sections.push_back("Complete");
    for (const auto& s : sections) {
        int x = 0, y = 0, frames = 0, w = 0, h = 0;
        Point(f, s, "ShowPos", x, y);
        Int(f, s, "FrameSpeed", Kind::Animations);
        if (CheckTitle(path, Str(f, s, "AniTitle", Kind::Animations), &frames, &w, &h))
            CheckRect("CompleteAni " + s, {x + ox, y + oy, w, h}, {0, 0, pw::kFrameWidth, pw::kFrameHeight});
    }
}

// Each listed animation file is checked once through CheckAniFile, however many times it is
// listed.
void DataWalker::WalkLoading()
{
    const std::string f = "ini/Loading.ini";
    int n = Int(f, "LoadAni", "AniAmount");
    for (int i = 0; i < n; ++i) CheckAniFile(Str(f, "LoadAni", "AniPath" + std::to_string(i)));
    // GetAppCount counts the sections of Font.ini, which WalkFonts has already read.
    if (m_ini.GetAppCount("Font/Font.ini") == 0) Problem(Kind::Fonts, "Font/Font.ini lists no fonts to preload");
}

void DataWalker::WalkScript()
{
    // The engine's animation player runs the script on a game clock of our own.
    int now = 0;
    // The player's clock reads `now`, which only the loop below moves, so the run does not depend
    // on real time.
    MGameAnimates group([&now] { return now; });
    pw::test::FatalCatcher catcher;
    try {
        group.Load(
            &m_ini,
            [this](const char* path, const char* title) {
                int frames = 0;
                return CheckTitle(path, title, &frames) ? frames : 1;
            },
            kScript, kScriptGroup);
        // Load reads the script through m_ini and not through the walker's helpers, so it is
        // marked used here.
        m_used.insert(Key(kScript));
        if (group.GetSpriteCount() == 0) Problem(Kind::Animations, "the animation script has no sprites");
        int total = group.GetTotalTime();
        if (total <= 0) Problem(Kind::Animations, "the animation script should end by itself");
        group.Start();
        int frames = 0;
        // The loop runs at most 10000 updates, 60 clock units apart, for 600000 units in all. A
        // script still active after that is reported as never ending.
        while (group.Update() && frames < 10000) {
            now += 60;
            ++frames;
        }
        // Whether the script ended on its own or the update limit stopped it is read from
        // IsActive, not from the loop count.
        if (group.IsActive()) Problem(Kind::Animations, "the animation script never ends");
    } catch (const pw::test::FatalError& e) {
        Problem(Kind::Animations, std::string("the animation script is fatal: ") + e.what());
    }
}

// ---------------------------------------------------------------- unused files

void DataWalker::WalkUnused()
{
    // Every pack file not marked by an earlier walk is reported. A file read outside the helpers
    // has to be marked by hand, as the layouts and the script are.
    for (const MPackFileInfo& info : m_pack.ListFiles()) {
        std::string key = Key(info.path);
        if (key == "CREDITS") continue;  // licences, shipped with the data, read by people
        // m_used holds Key forms, so each pack path is compared through Key as well.
        if (!m_used.count(key)) Problem(Kind::Unused, info.path + " is read by nothing");
    }
}

}  // namespace pw::datawalk
