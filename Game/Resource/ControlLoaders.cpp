// The control loaders of CResourceSystem: every window, dialog and control reads its rectangle,
// pictures, font and behaviour from its screen definition file when it is created.
#include <string>
#include <vector>

#include "Game/Definitions/IniReader.h"
#include "Game/Resource/ResourceSystem.h"
#include "MDevice/MDeviceLib/Core/Debug.h"
#include "MDevice/MDeviceLib/Core/FormatString.h"
#include "MDevice/MDeviceLib/Gui/GuiButton.h"
#include "MDevice/MDeviceLib/Gui/GuiCheckBox.h"
#include "MDevice/MDeviceLib/Gui/GuiEdit.h"
#include "MDevice/MDeviceLib/Gui/GuiProgress.h"
#include "MDevice/MDeviceLib/Gui/GuiScrollBar.h"
#include "MDevice/MDeviceLib/Gui/GuiStatic.h"
#include "MDevice/MDeviceLib/Gui/GuiWnd.h"
#include "MDevice/MDeviceLib/Gui/ToyAniData.h"

namespace {
// -1: opaque white, what a control draws its text in unless told otherwise.
constexpr int kDefaultColor = -1;
// Read when a control has no MaxCharCount: no limit.
constexpr int kNoCharLimit = -1;
}  // namespace

// Every loader calls this first because the reader is shared. Both file and section are set again,
// since an earlier read for another control, a layout or the timers may have left the reader
// elsewhere. For example, window "Options" with control "Ok" reads section "Ok" of
// "ini/gui/Options.ini".
void CResourceSystem::SelectControl(const char* W, const char* C)
{
    m_Reader.SetIniFileName(ScreenFile(W).c_str());
    m_Reader.SetAppName(C);
}

// Each picture a loader attaches is made here from the control's AniPath file and a title within
// it. The returned handle is owned by the control it is given to.
std::unique_ptr<CToyAniData> CResourceSystem::MakeImage(const std::string& strAniPath, const std::string& strTitle)
{
    auto pToyAniData = std::make_unique<CToyAniData>(strAniPath, strTitle, 0);
    return pToyAniData;
}

// Reads from whatever section SelectControl last chose, so it must run after it. Missing position
// keys leave an empty rectangle at the origin. The rectangle is built from corners: PosX 10, PosY
// 20, Width 100 and Height 30 give (10, 20, 110, 50).
void CResourceSystem::LoadCommon(CGuiWnd* pWnd)
{
    const int x = m_Reader.ReadInt("PosX", pw::kIniOptional, 0);
    const int y = m_Reader.ReadInt("PosY", pw::kIniOptional, 0);
    const int width = m_Reader.ReadInt("Width", pw::kIniOptional, 0);
    const int height = m_Reader.ReadInt("Height", pw::kIniOptional, 0);
    pWnd->SetRect(x, y, x + width, y + height);
    pWnd->SetImageOffset(m_Reader.ReadInt("AniOffsetX", pw::kIniOptional, 0),
                         m_Reader.ReadInt("AniOffsetY", pw::kIniOptional, 0));
    pWnd->SetTextColor(static_cast<MColor>(m_Reader.ReadInt("TextColor", pw::kIniOptional, kDefaultColor)));
    // A loaded control without the key gets a spacing of 0, not the constructor's.
    pWnd->SetFontSize(m_Reader.ReadInt("FontSize", pw::kIniOptional, 0));
    // An empty or missing FontName leaves the control's font as it was, instead of clearing it.
    const std::string fontName = m_Reader.ReadStr("FontName", pw::kIniOptional, "");
    if (!fontName.empty()) {
        pWnd->SetFontName(fontName);
    }
    // A base picture is set only when both AniPath and Title are present. If either is missing,
    // this step attaches no picture.
    const std::string aniPath = m_Reader.ReadStr("AniPath", pw::kIniOptional, "");
    if (!aniPath.empty()) {
        const std::string title = m_Reader.ReadStr("Title", pw::kIniOptional, "");
        if (!title.empty()) {
            pWnd->SetImage(MakeImage(aniPath, title));
        }
    }
}

void CResourceSystem::LoadWindow(const char* W, CGuiWnd* pWnd)
{
    if (pWnd == nullptr) {
        return;
    }
    // A window's own keys sit in a section named after the window itself, so W serves as both file
    // and section.
    SelectControl(W, W);
    LoadCommon(pWnd);
}

void CResourceSystem::LoadButton(const char* W, const char* C, CGuiButton* pButton)
{
    if (pButton == nullptr) {
        return;
    }
    SelectControl(W, C);
    LoadCommon(pButton);
    // AniPath is read again, now as required. Every state picture below comes from this one file,
    // so a button without AniPath ends the program, although LoadCommon accepted its absence.
    const std::string aniPath = m_Reader.ReadStr("AniPath", pw::kIniRequired, "");
    static constexpr struct {
        const char* key;
        int state;
    } kStates[] = {
        {"TitleNormal", kButtonNormal},
        {"TitleDown", kButtonDown},
        {"TitleInvalidation", kButtonDisabled},
        {"TitleFocus", kButtonHover},
    };
    // Each state picture is optional and independent. For example, a section with only TitleDown
    // gets a picture for kButtonDown alone, and the other states get nothing from here.
    for (const auto& entry : kStates) {
        const std::string title = m_Reader.ReadStr(entry.key, pw::kIniOptional, "");
        if (!title.empty()) {
            pButton->SetStateImage(entry.state, MakeImage(aniPath, title));
        }
    }
}

void CResourceSystem::LoadCheckBox(const char* W, const char* C, CGuiCheckBox* pCheckBox)
{
    if (pCheckBox == nullptr) {
        return;
    }
    SelectControl(W, C);
    LoadCommon(pCheckBox);
    // The checked and unchecked pictures share this required file. Either title may be left out,
    // and that state then gets no picture.
    const std::string aniPath = m_Reader.ReadStr("AniPath", pw::kIniRequired, "");
    const std::string checkTitle = m_Reader.ReadStr("TitleCheck", pw::kIniOptional, "");
    if (!checkTitle.empty()) {
        pCheckBox->SetCheckImage(MakeImage(aniPath, checkTitle));
    }
    const std::string unCheckTitle = m_Reader.ReadStr("TitleUnCheck", pw::kIniOptional, "");
    if (!unCheckTitle.empty()) {
        pCheckBox->SetUnCheckImage(MakeImage(aniPath, unCheckTitle));
    }
}

void CResourceSystem::LoadStatic(const char* W, const char* C, CGuiStatic* pStatic)
{
    if (pStatic == nullptr) {
        return;
    }
    SelectControl(W, C);
    LoadCommon(pStatic);
    pStatic->SetTextOffset(m_Reader.ReadInt("TextOffsetX", pw::kIniOptional, 0),
                           m_Reader.ReadInt("TextOffsetY", pw::kIniOptional, 0));
    // An empty Text key leaves the control's current text untouched rather than blanking it.
    const std::string text = m_Reader.ReadStr("Text", pw::kIniOptional, "");
    if (!text.empty()) {
        pStatic->SetText(text);
    }
}

void CResourceSystem::LoadProgress(const char* W, const char* C, CGuiProgress* pProgress)
{
    if (pProgress == nullptr) {
        return;
    }
    SelectControl(W, C);
    LoadCommon(pProgress);
    // The bar picture is optional, but its file is required even when no TitleProgress is given.
    const std::string aniPath = m_Reader.ReadStr("AniPath", pw::kIniRequired, "");
    const std::string title = m_Reader.ReadStr("TitleProgress", pw::kIniOptional, "");
    if (!title.empty()) {
        pProgress->SetBarImage(MakeImage(aniPath, title));
    }
}

void CResourceSystem::LoadScrollBar(const char* W, const char* C, CGuiScrollBar* pScrollBar)
{
    if (pScrollBar == nullptr) {
        return;
    }
    SelectControl(W, C);
    LoadCommon(pScrollBar);
    const std::string aniPath = m_Reader.ReadStr("AniPath", pw::kIniRequired, "");
    // A missing ScrollBarType gives a vertical bar.
    pScrollBar->SetOrientation(m_Reader.ReadInt("ScrollBarType", pw::kIniOptional, kScrollVertical));
    // Both ends of the range are required, and they go to SetRange as read, with no ordering check
    // here.
    const int rangeMin = m_Reader.ReadInt("ScrollRangeMin", pw::kIniRequired, 0);
    const int rangeMax = m_Reader.ReadInt("ScrollRangeMax", pw::kIniRequired, 0);
    pScrollBar->SetRange(rangeMin, rangeMax);
    // Both optional: without them the arrows step by one unit and the bare track does not page.
    pScrollBar->SetStep(m_Reader.ReadInt("ScrollStep", pw::kIniOptional, 1));
    pScrollBar->SetPage(m_Reader.ReadInt("ScrollPage", pw::kIniOptional, 0));
    const int trackWidth = m_Reader.ReadInt("TrackWidth", pw::kIniOptional, 0);
    const int trackHeight = m_Reader.ReadInt("TrackHeight", pw::kIniOptional, 0);
    // The thumb is set only when both of its sizes are non-zero, and only then is TitleTrack read
    // and required. With TrackWidth 12 and TrackHeight 0, no thumb is set and TitleTrack is never
    // read.
    if (trackWidth != 0 && trackHeight != 0) {
        const std::string trackTitle = m_Reader.ReadStr("TitleTrack", pw::kIniRequired, "");
        pScrollBar->SetThumb(trackWidth, trackHeight, MakeImage(aniPath, trackTitle));
    }
    // Arrow sizes are applied even when zero, while each arrow picture is set only when its title
    // is non-empty.
    pScrollBar->SetArrowSize(m_Reader.ReadInt("ButtonWidth", pw::kIniOptional, 0),
                             m_Reader.ReadInt("ButtonHeight", pw::kIniOptional, 0));
    const std::string firstTitle = m_Reader.ReadStr("TitleButton1", pw::kIniOptional, "");
    const std::string secondTitle = m_Reader.ReadStr("TitleButton2", pw::kIniOptional, "");
    if (!firstTitle.empty()) {
        pScrollBar->FirstArrow().SetImage(MakeImage(aniPath, firstTitle));
    }
    if (!secondTitle.empty()) {
        pScrollBar->SecondArrow().SetImage(MakeImage(aniPath, secondTitle));
    }
}

void CResourceSystem::LoadEdit(const char* W, const char* C, CGuiEdit* pEdit)
{
    if (pEdit == nullptr) {
        return;
    }
    SelectControl(W, C);
    LoadCommon(pEdit);
    pEdit->SetTextOffset(m_Reader.ReadInt("TextOffsetX", pw::kIniOptional, 0),
                         m_Reader.ReadInt("TextOffsetY", pw::kIniOptional, 0));
    // The cursor colour falls back to the same opaque white as the text colour.
    pEdit->SetCursorColor(static_cast<MColor>(m_Reader.ReadInt("CurColor", pw::kIniOptional, kDefaultColor)));
    // A missing MaxCharCount passes -1 through.
    pEdit->SetMaxCharCount(m_Reader.ReadInt("MaxCharCount", pw::kIniOptional, kNoCharLimit));
    const std::string limitChar = m_Reader.ReadStr("LimitChar", pw::kIniOptional, "");
    if (!limitChar.empty()) {
        pEdit->SetLimitChar(limitChar);
    }
    // The key's spelling is what the definition files carry.
    pEdit->SetPassword(m_Reader.ReadBool("Passowrd", pw::kIniOptional, 0) != 0);
    // Any non-zero Focus value makes the edit take focus as it is loaded.
    pEdit->TakeFocus(m_Reader.ReadBool("Focus", pw::kIniOptional, 0) != 0);
}

// Unlike the other loaders, this fills no control and skips LoadCommon. Titles are appended, never
// cleared, so a caller wanting a fresh list passes an empty one. ImageAmount 3 reads
// TitleCheckImage0, TitleCheckImage1 and TitleCheckImage2; an amount of 0 or less reads none, and
// any title it names is required.
void CResourceSystem::LoadImageList(const char* W, const char* C, std::string& strAniPath,
                                    std::vector<std::string>& vecTitles)
{
    SelectControl(W, C);
    strAniPath = m_Reader.ReadStr("AniPath", pw::kIniRequired, "");
    const int amount = m_Reader.ReadInt("ImageAmount", pw::kIniRequired, 0);
    for (int i = 0; i < amount; ++i) {
        const std::string key = pw::Format("%s%d", "TitleCheckImage", i);
        vecTitles.push_back(m_Reader.ReadStr(key.c_str(), pw::kIniRequired, ""));
    }
}
