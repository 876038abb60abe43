// Bitmap fonts of the graphics system: glyphs are frames of one picture per font, described by
// a section of "Font\Font.ini", drawn with the same frame drawing as every picture.
#include <string>

#include "MDevice/MDeviceLib/Core/Debug.h"
#include "MDevice/MDeviceLib/Device/MDevice.h"
#include "MDevice/MDeviceLib/Font/private/FontText.h"
#include "MDevice/MDeviceLib/Graphics/private/MAniFrame.h"
#include "MDevice/MDeviceLib/Graphics/private/MAniSurface.h"
#include "MDevice/MDeviceLib/Graphics/private/MDrawBuffer.h"
#include "MDevice/MDeviceLib/Graphics/MSimpleGraphics.h"
#include "MDevice/MDeviceLib/Ini/IniValues.h"
#include "MDevice/MDeviceLib/Ini/MIniFile.h"

using pw::graphics::kFontIniFile;

namespace {

// Missing "Image", "Width" or "Height" of a font.
constexpr const char* kMissingFontHead = "%s,%s,%s not Find!!";
// Missing "Text" or "CharPos"+n of a font.
constexpr const char* kMissingFontKey = "%s : %s : %s  not find";

// When the key is missing, ErrorBox reports it and the value read stays 0.
int ReadFontHeadInt(MIniFile* pIniFile, const char* pFontName, const char* pKey)
{
    int value = 0;
    if (!pIniFile->GetInt(kFontIniFile, pFontName, pKey, &value))
        ErrorBox(kMissingFontHead, kFontIniFile, pFontName, pKey);
    return value;
}

}  // namespace

void MSimpleGraphics::DestroyGlyphs(CharacterMap& characters) { characters.clear(); }

int MSimpleGraphics::LoadFont(const char* pFontName, int nPinFlag)
{
    // The old font is looked up by the name as passed, while the new one is entered under the
    // upper-cased key. Its glyphs are destroyed after CatalogueChanging is called.
    if (auto old = m_mapMFontIndexs.find(std::string_view(pFontName)); old != m_mapMFontIndexs.end()) {
        CatalogueChanging();
        DestroyGlyphs(old->second);
        m_mapMFontIndexs.erase(old);
    }
    const std::string key = pw::graphics::MakeUpper(pFontName);
    // The font is entered before the INI is read, so FindFont finds it after calling LoadFont even
    // when reading reports errors.
    CharacterMap& characters = m_mapMFontIndexs.emplace(key, CharacterMap{}).first->second;

    ASSERT(m_pMDevice);
    MIniFile* pIniFile = m_pMDevice->GetIniFile();
    ASSERT(pIniFile);
    // The extra byte leaves room for the terminator, and sizeof passes the whole buffer to GetStr.
    char image[pw::graphics::kMaxIniValueLength + 1] = {};
    if (!pIniFile->GetStr(kFontIniFile, pFontName, "Image", image, sizeof image)) {
        ErrorBox(kMissingFontHead, kFontIniFile, pFontName, "Image");
    }
    MAniSurface* pMAniSurface = LoadSurface(image, nPinFlag);
    ASSERT(pMAniSurface);
    const int nWidth = ReadFontHeadInt(pIniFile, pFontName, "Width");
    const int nHeight = ReadFontHeadInt(pIniFile, pFontName, "Height");
    m_mapMFontWidthInfo.emplace(key, nWidth);  // an existing entry stays
    // Every glyph is a frame cut from this one surface, with the full height nHeight.
    ReadFontGlyphs(pFontName, characters, pMAniSurface, nHeight);
    return 1;
}

void MSimpleGraphics::ReadFontGlyphs(const char* pFontName, CharacterMap& characters, MAniSurface* pPicture,
                                     int nHeight)
{
    MIniFile* pIniFile = m_pMDevice->GetIniFile();
    char text[pw::graphics::kMaxFontTextLength + 1] = {};
    if (!pIniFile->GetStr(kFontIniFile, pFontName, "Text", text, sizeof text)) {
        ErrorBox(kMissingFontKey, kFontIniFile, pFontName, "Text");
    }
    char value[pw::graphics::kMaxIniValueLength + 1] = {};
    const char* cursor = text;
    std::uint16_t code = 0;
    // n counts characters, not bytes. For a one-byte character followed by a two-byte GBK
    // character, the keys are CharPos0 and CharPos1.
    for (int n = 0; pw::font::NextCharacter(cursor, code); ++n) {
        auto pMAniFrame = std::make_unique<MAniFrame>();
        const std::string charKey = "CharPos" + std::to_string(n);
        if (!pIniFile->GetStr(kFontIniFile, pFontName, charKey.c_str(), value, sizeof value)) {
            ErrorBox(kMissingFontKey, kFontIniFile, pFontName, charKey.c_str());
        }
        int left = 0;
        int right = 0;
        // The two values are the glyph's left and right edges in the picture. For example, 10 and
        // 18 with a height of 16 give the rect {10, 0, 18, 16}.
        pw::ParseIniPoint(value, left, right);
        const MRect glyph{left, 0, right, nHeight};
        pMAniFrame->SetRect(pPicture, &glyph);
        Glyph entry;
        const std::string offsetKey = "OffsetPos" + std::to_string(n);
        // OffsetPos is optional. Without it, the entry keeps Glyph's default offsets.
        if (pIniFile->GetStr(kFontIniFile, pFontName, offsetKey.c_str(), value, sizeof value)) {
            pw::ParseIniPoint(value, entry.nOffsetX, entry.nOffsetY);
        }
        entry.frame = std::move(pMAniFrame);
        characters.emplace(code, std::move(entry));  // a character listed twice keeps its first glyph
    }
}

MSimpleGraphics::CharacterMap& MSimpleGraphics::FindFont(const char* pFontName, int& nMissingWidth)
{
    // Fonts are loaded on first use, with pin flag 1.
    auto MFontIndexIter = m_mapMFontIndexs.find(std::string_view(pFontName));
    if (MFontIndexIter == m_mapMFontIndexs.end()) {
        // LoadFont enters the font before reading it (or ends the program), so the look-up finds it.
        LoadFont(pFontName, 1);
        MFontIndexIter = m_mapMFontIndexs.find(std::string_view(pFontName));
    }
    // The font's Width is the advance given to characters that have no glyph.
    const auto Iter = m_mapMFontWidthInfo.find(std::string_view(pFontName));
    ASSERT(Iter != m_mapMFontWidthInfo.end());
    nMissingWidth = Iter->second;
    return MFontIndexIter->second;
}

int MSimpleGraphics::DrawText(int x, int y, const char* pText, const char* pFontName, int nSpacing, MColor color,
                              MColor light)
{
    if (pText == nullptr) return 0;
    // While a draw list is being written, named-font text is queued in the current list and drawn
    // later.
    if (pFontName != nullptr && Writing()) {
        m_drawLists[m_nWriting].AddText(x, y, pText, pFontName, nSpacing, color, light);
        return 1;
    }
    return DrawTextNow(m_pMDrawBuffer.get(), x, y, pText, pFontName, nSpacing, color, light);
}

int MSimpleGraphics::DrawTextNow(MSurfaceBase* pTarget, int x, int y, const char* pText, const char* pFontName,
                                 int nSpacing, MColor color, MColor light)
{
    class Draw final : public GlyphVisitor {
    public:
        Draw(MSimpleGraphics& graphics, MSurfaceBase* pTarget, MColor color, MColor light)
            : m_graphics(graphics), m_pTarget(pTarget), m_color(color), m_light(light)
        {
        }
        void Visit(MAniFrame* pGlyph, int x, int y) override
        {
            // The glyph's surface is made ready before each draw.
            m_graphics.EnsureSurface(pGlyph);
            pGlyph->Draw(m_pTarget, x, y, nullptr, m_color, m_light);
        }

    private:
        MSimpleGraphics& m_graphics;
        MSurfaceBase* m_pTarget;
        MColor m_color;
        MColor m_light;
    } draw(*this, pTarget, color, light);
    return VisitGlyphs(x, y, pText, pFontName, nSpacing, draw);
}

int MSimpleGraphics::VisitGlyphs(int x, int y, const char* pText, const char* pFontName, int nSpacing,
                                 GlyphVisitor& visitor)
{
    if (pText == nullptr) return 0;
    int nMissingWidth = 0;
    CharacterMap& characters = FindFont(pFontName, nMissingWidth);
    // For example, a Width of 8 and a spacing of 1 move the pen 9 for each missing character.
    const int nMissingAdvance = nMissingWidth + nSpacing;
    int pen = x;
    std::uint16_t code = 0;
    for (const char* cursor = pText; pw::font::NextCharacter(cursor, code);) {
        const auto found = characters.find(code);
        if (found == characters.end()) {
            pen += nMissingAdvance;
            continue;
        }
        const Glyph& glyph = found->second;
        visitor.Visit(glyph.frame.get(), pen + glyph.nOffsetX, y + glyph.nOffsetY);
        // The X offset both shifts the glyph and lengthens its advance. For example, width 7,
        // offset 1 and spacing 2 move the pen 10.
        pen += glyph.frame->GetWidth() + glyph.nOffsetX + nSpacing;
    }
    return 1;
}

int MSimpleGraphics::MeasureText(const char* pText, const char* pFontName, int nSpacing, int size[2])
{
    if (pText == nullptr) return 0;
    int nMissingWidth = 0;
    const CharacterMap& characters = FindFont(pFontName, nMissingWidth);
    // The glyph with the smallest code carries the font's height; a font without glyphs has none.
    size[1] = characters.empty() ? 0 : characters.begin()->second.frame->GetHeight();
    int width = 0;
    std::uint16_t code = 0;
    for (const char* cursor = pText; pw::font::NextCharacter(cursor, code);) {
        const auto found = characters.find(code);
        if (found == characters.end()) {
            width += nMissingWidth + nSpacing;
            continue;
        }
        const Glyph& glyph = found->second;
        width += glyph.frame->GetWidth() + glyph.nOffsetX;
        // Unlike VisitGlyphs, spacing is not added after the last glyph. For example, "AB" with
        // widths 7 and 7, offsets 0 and spacing 2 measures 16. A missing character still adds its
        // spacing even at the end.
        if (*cursor != '\0') width += nSpacing;
    }
    size[0] = width;
    return 1;
}

void MSimpleGraphics::ReleaseFonts()
{
    CatalogueChanging();
    for (auto& [name, characters] : m_mapMFontIndexs) DestroyGlyphs(characters);
    m_mapMFontIndexs.clear();
    // The widths are cleared as well, so the next LoadFont of a name stores a fresh Width.
    m_mapMFontWidthInfo.clear();
}
