// The control loaders of CResourceSystem: every window, dialog and control reads its rectangle,
// pictures, font and behaviour from its screen definition file when it is created.
#include <string>
#include <vector>

#include "Game/Definitions/IniReader.h"
#include "Game/Definitions/ResourceSystem.h"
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
constexpr int kRequired = 1;
constexpr int kOptional = 0;
// -1: opaque white, what a control draws its text in unless told otherwise.
constexpr int kDefaultColor = -1;
// Read when a control has no MaxCharCount: no limit.
constexpr int kNoCharLimit = -1;
}  // namespace

void CResourceSystem::SelectControl(const char* W, const char* C)
{
    m_Reader.SetIniFileName(ScreenFile(W).c_str());
    m_Reader.SetAppName(C);
}

std::unique_ptr<CToyAniData> CResourceSystem::MakeImage(const std::string& strAniPath, const std::string& strTitle)
{
    auto pToyAniData = std::make_unique<CToyAniData>(strAniPath, strTitle, 0);
    return pToyAniData;
}

void CResourceSystem::LoadCommon(CGuiWnd* pWnd)
{
    const int x = m_Reader.ReadInt("PosX", kOptional, 0);
    const int y = m_Reader.ReadInt("PosY", kOptional, 0);
    const int width = m_Reader.ReadInt("Width", kOptional, 0);
    const int height = m_Reader.ReadInt("Height", kOptional, 0);
    pWnd->SetRect(x, y, x + width, y + height);
    pWnd->SetImageOffset(m_Reader.ReadInt("AniOffsetX", kOptional, 0), m_Reader.ReadInt("AniOffsetY", kOptional, 0));
    pWnd->SetTextColor(static_cast<MColor>(m_Reader.ReadInt("TextColor", kOptional, kDefaultColor)));
    // A loaded control without the key gets a spacing of 0, not the constructor's.
    pWnd->SetFontSize(m_Reader.ReadInt("FontSize", kOptional, 0));
    const std::string fontName = m_Reader.ReadStr("FontName", kOptional, "");
    if (!fontName.empty()) {
        pWnd->SetFontName(fontName);
    }
    const std::string aniPath = m_Reader.ReadStr("AniPath", kOptional, "");
    if (!aniPath.empty()) {
        const std::string title = m_Reader.ReadStr("Title", kOptional, "");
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
    const std::string aniPath = m_Reader.ReadStr("AniPath", kRequired, "");
    static constexpr struct {
        const char* key;
        int state;
    } kStates[] = {
        {"TitleNormal", kButtonNormal},
        {"TitleDown", kButtonDown},
        {"TitleInvalidation", kButtonDisabled},
        {"TitleFocus", kButtonHover},
    };
    for (const auto& entry : kStates) {
        const std::string title = m_Reader.ReadStr(entry.key, kOptional, "");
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
    const std::string aniPath = m_Reader.ReadStr("AniPath", kRequired, "");
    const std::string checkTitle = m_Reader.ReadStr("TitleCheck", kOptional, "");
    if (!checkTitle.empty()) {
        pCheckBox->SetCheckImage(MakeImage(aniPath, checkTitle));
    }
    const std::string unCheckTitle = m_Reader.ReadStr("TitleUnCheck", kOptional, "");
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
    pStatic->SetTextOffset(m_Reader.ReadInt("TextOffsetX", kOptional, 0), m_Reader.ReadInt("TextOffsetY", kOptional, 0));
    const std::string text = m_Reader.ReadStr("Text", kOptional, "");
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
    const std::string aniPath = m_Reader.ReadStr("AniPath", kRequired, "");
    const std::string title = m_Reader.ReadStr("TitleProgress", kOptional, "");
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
    const std::string aniPath = m_Reader.ReadStr("AniPath", kRequired, "");
    pScrollBar->SetOrientation(m_Reader.ReadInt("ScrollBarType", kOptional, kScrollVertical));
    const int rangeMin = m_Reader.ReadInt("ScrollRangeMin", kRequired, 0);
    const int rangeMax = m_Reader.ReadInt("ScrollRangeMax", kRequired, 0);
    pScrollBar->SetRange(rangeMin, rangeMax);
    // Both optional: without them the arrows step by one unit and the bare track does not page.
    pScrollBar->SetStep(m_Reader.ReadInt("ScrollStep", kOptional, 1));
    pScrollBar->SetPage(m_Reader.ReadInt("ScrollPage", kOptional, 0));
    const int trackWidth = m_Reader.ReadInt("TrackWidth", kOptional, 0);
    const int trackHeight = m_Reader.ReadInt("TrackHeight", kOptional, 0);
    if (trackWidth != 0 && trackHeight != 0) {
        const std::string trackTitle = m_Reader.ReadStr("TitleTrack", kRequired, "");
        pScrollBar->SetThumb(trackWidth, trackHeight, MakeImage(aniPath, trackTitle));
    }
    pScrollBar->SetArrowSize(m_Reader.ReadInt("ButtonWidth", kOptional, 0), m_Reader.ReadInt("ButtonHeight", kOptional, 0));
    const std::string firstTitle = m_Reader.ReadStr("TitleButton1", kOptional, "");
    const std::string secondTitle = m_Reader.ReadStr("TitleButton2", kOptional, "");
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
    pEdit->SetTextOffset(m_Reader.ReadInt("TextOffsetX", kOptional, 0), m_Reader.ReadInt("TextOffsetY", kOptional, 0));
    pEdit->SetCursorColor(static_cast<MColor>(m_Reader.ReadInt("CurColor", kOptional, kDefaultColor)));
    pEdit->SetMaxCharCount(m_Reader.ReadInt("MaxCharCount", kOptional, kNoCharLimit));
    const std::string limitChar = m_Reader.ReadStr("LimitChar", kOptional, "");
    if (!limitChar.empty()) {
        pEdit->SetLimitChar(limitChar);
    }
    // The key's spelling is what the definition files carry.
    pEdit->SetPassword(m_Reader.ReadBool("Passowrd", kOptional, 0) != 0);
    pEdit->TakeFocus(m_Reader.ReadBool("Focus", kOptional, 0) != 0);
}

void CResourceSystem::LoadImageList(const char* W, const char* C, std::string& strAniPath,
                                    std::vector<std::string>& vecTitles)
{
    SelectControl(W, C);
    strAniPath = m_Reader.ReadStr("AniPath", kRequired, "");
    const int amount = m_Reader.ReadInt("ImageAmount", kRequired, 0);
    for (int i = 0; i < amount; ++i) {
        const std::string key = pw::Format("%s%d", "TitleCheckImage", i);
        vecTitles.push_back(m_Reader.ReadStr(key.c_str(), kRequired, ""));
    }
}
