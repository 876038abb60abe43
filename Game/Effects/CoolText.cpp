// CoolText: series detection, drift and fade of the floating texts.
#include "Game/Effects/CoolText.h"

#include <algorithm>

#include "Game/Definitions/IniReader.h"
#include "Game/Resource/ResourceSystem.h"
#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDevice/MDeviceLib/Core/FormatString.h"
#include "MDevice/MDeviceLib/Graphics/MGraphics.h"

namespace {
constexpr const char* kGameScene = "GameScene";
constexpr const char* kSection = "CoolText";
// The alpha byte is the top 8 bits of a colour, so a per-frame alpha step is shifted up by 24.
constexpr int kAlphaShift = 24;
constexpr int kFullAlpha = 255;
// Enough room for a long series without the list growing during play.
constexpr size_t kReservedItems = 16;
}  // namespace

// Gives the amount taken from a colour each fading frame. With 10 hide frames that is 255 / 10 =
// 25 in the alpha byte. A count of 0 or less gives the whole alpha mask, so such texts fade out in
// one step.
uint32_t CoolText::FadeStepOf(int nHideFrameCount)
{
    if (nHideFrameCount <= 0) {
        return kColorAlphaMask;
    }
    return static_cast<uint32_t>(kFullAlpha / nHideFrameCount) << kAlphaShift;
}

void CoolText::Init(CIniReader& reader)
{
    reader.SetIniFileName(CResourceSystem::GameFile(kGameScene).c_str());
    reader.SetAppName(kSection);
    const std::string strFont = reader.ReadStr("FontName", pw::kIniRequired, "");
    const int nSpacing = reader.ReadInt("FontSize", pw::kIniRequired, 0);
    const MIniPoint step = reader.ReadPoint("MoveStepPt", pw::kIniRequired, 0, 0);
    const int nHide = reader.ReadInt("HideFrameCount", pw::kIniRequired, 0);
    const int nInterval = reader.ReadInt("TimeInterval", pw::kIniRequired, 0);
    const int nCount = reader.ReadInt("TextCount", pw::kIniRequired, 0);
    std::vector<std::string> vecTexts;
    // Texts are read as Text0 up to Text(n-1); their order is the order a series climbs through.
    for (int i = 0; i < nCount; ++i) {
        vecTexts.push_back(reader.ReadStr(pw::Format("Text%d", i).c_str(), pw::kIniRequired, ""));
    }
    const int nNormal = reader.ReadInt("NormalFrameCount", pw::kIniRequired, 0);
    Configure(strFont, nSpacing, {step.x, step.y}, nHide, nNormal, nInterval, std::move(vecTexts));
    const std::string strWarning = reader.ReadStr("WarningText", pw::kIniOptional, "");
    // The warning keys are optional: a missing text disables ShowWarning, and a missing frame
    // count falls back to NormalFrameCount.
    SetWarning(strWarning, reader.ReadInt("WarningFrameCount", pw::kIniOptional, nNormal));
}

void CoolText::SetWarning(const std::string& strText, int nFrames)
{
    m_strWarning = strText;
    m_nWarningFrames = nFrames;
}

// Returns 0 and queues nothing when there is no warning text. Otherwise it returns 1 and centres
// the warning on (x, y).
int CoolText::ShowWarning(int x, int y, MGraphics* pGraphics)
{
    if (m_strWarning.empty()) {
        return 0;
    }
    int size[2] = {0, 0};
    if (pGraphics == nullptr || !pGraphics->MeasureText(m_strWarning.c_str(), m_strFont.c_str(), m_nSpacing, size)) {
        size[0] = size[1] = 0;
    }
    Item item;
    item.nText = kWarningText;
    item.dwColor = kColorUnchanged;
    // Only x is clamped, so the text stays inside the frame width. A text 200 wide asked at x = 50
    // would start at -50 and is moved to 0; the max keeps the upper bound from dropping below 0.
    item.x = std::clamp(x - size[0] / 2, 0, std::max(0, pw::kFrameWidth - size[0]));
    item.y = y - size[1] / 2;
    item.nFrames = 0;
    item.nHold = m_nWarningFrames;
    m_listItems.push_back(item);
    return 1;
}

bool CoolText::IsWarningShown() const
{
    // Stays true until Update drops the warning item once it has faded out.
    return std::any_of(m_listItems.begin(), m_listItems.end(),
                       [](const Item& item) { return item.nText == kWarningText; });
}

void CoolText::Configure(const std::string& strFont, int nSpacing, BoardPoint ptMoveStep, int nHideFrameCount,
                         int nNormalFrames, int nTimeIntervalMs, std::vector<std::string> vecTexts)
{
    m_strFont = strFont;
    m_nSpacing = nSpacing;
    m_ptMoveStep = ptMoveStep;
    m_dwFadeStep = FadeStepOf(nHideFrameCount);
    m_nNormalFrames = nNormalFrames;
    m_nTimeInterval = nTimeIntervalMs;
    m_vecTexts = std::move(vecTexts);
    m_listItems.clear();
    m_listItems.reserve(kReservedItems);
    m_nSeriesLevel = 0;
    // The clock starts at Configure, so a removal within the interval after configuring already
    // counts as continuing a series.
    m_nLastRemove = pw::NowMs();
}

int CoolText::OnRemove(int x1, int y1, int x2, int y2, MGraphics* pGraphics)
{
    const int64_t now = pw::NowMs();
    const int64_t elapsed = now - m_nLastRemove;
    m_nLastRemove = now;
    // A gap longer than the interval resets the series and shows nothing. With texts A, B and C
    // and removals 500 ms apart under a 1000 ms interval, they show A, B, C, C; a 1500 ms pause
    // shows nothing, and the next quick removal shows A again.
    if (elapsed > m_nTimeInterval) {
        m_nSeriesLevel = 0;
        return 0;
    }
    // Without configured texts a series has nothing to show (and nothing to announce).
    if (m_vecTexts.empty()) {
        return 0;
    }
    int size[2] = {0, 0};
    const std::string& strText = m_vecTexts[m_nSeriesLevel];
    if (pGraphics == nullptr || !pGraphics->MeasureText(strText.c_str(), m_strFont.c_str(), m_nSpacing, size)) {
        size[0] = size[1] = 0;
    }
    Item item;
    item.nText = m_nSeriesLevel;
    item.dwColor = kColorUnchanged;
    // Centred on the midpoint between the two removed tiles' points, less half the measured size;
    // an unmeasured text counts as size 0.
    item.x = x1 + (x2 - x1) / 2 - size[0] / 2;
    item.y = y1 + (y2 - y1) / 2 - size[1] / 2;
    item.nFrames = 0;
    item.nHold = m_nNormalFrames;
    m_listItems.push_back(item);
    // The level stops at the last text, so a long series keeps repeating it and the index never
    // passes the end of m_vecTexts.
    if (m_nSeriesLevel < static_cast<int>(m_vecTexts.size()) - 1) {
        ++m_nSeriesLevel;
    }
    return 1;
}

void CoolText::Update()
{
    // Surviving items are compacted in place, keeping their order and the reserved storage. Each
    // item drifts by the move step every frame, is held for nHold frames, then loses one fade step
    // per frame.
    size_t kept = 0;
    for (size_t i = 0; i < m_listItems.size(); ++i) {
        Item item = m_listItems[i];
        item.x += m_ptMoveStep.x;
        item.y += m_ptMoveStep.y;
        if (item.nFrames < item.nHold) {
            ++item.nFrames;
        } else {
            item.dwColor -= m_dwFadeStep;
        }
        // A colour whose alpha fell below one step is gone: one more step would wrap it.
        if ((item.dwColor & kColorAlphaMask) < m_dwFadeStep) {
            continue;
        }
        m_listItems[kept++] = item;
    }
    m_listItems.resize(kept);
}

void CoolText::Draw(MGraphics* pGraphics) const
{
    if (pGraphics == nullptr) {
        return;
    }
    for (const Item& item : m_listItems) {
        // A warning item is marked by kWarningText, while every other item indexes the configured
        // texts by its series level.
        const std::string& text = item.nText == kWarningText ? m_strWarning : m_vecTexts[item.nText];
        pGraphics->DrawText(item.x, item.y, text.c_str(), m_strFont.c_str(), m_nSpacing, item.dwColor, 0);
    }
}
