// StatisticsDlg: the values of the shown layout's record, refreshed whenever the layout changes
// and each time the dialog opens.
#include "Game/Dialogs/StatisticsDlg.h"

#include <string>

#include "Game/Data/GameStats.h"
#include "Game/Definitions/ResourceSystem.h"
#include "Game/Effects/BoardPainter.h"

namespace {
constexpr const char* kWindowName = "StatisticsDlg";
constexpr const char* kButtonNames[StatisticsDlg::kButtonCount] = {"ButtonClose", "ButtonLeft", "ButtonRight"};
constexpr const char* kValueNames[StatisticsDlg::kValueCount] = {
    "StaticStarted", "StaticFinished", "StaticAbandoned", "StaticBestTime", "StaticAverageTime", "StaticLastTime",
    "StaticStreak",  "StaticBestStreak", "StaticHints",   "StaticShuffles", "StaticUndos"};
constexpr size_t kTimeBuffer = 32;

std::string TimeText(bool bAny, int nSeconds)
{
    if (!bAny) {
        return StatisticsDlg::kNoTime;
    }
    char text[kTimeBuffer];
    BoardPainter::FormatTime(nSeconds, text, sizeof(text));
    return text;
}
}  // namespace

int StatisticsDlg::LayoutCount() const
{
    const int nCount = CResourceSystem::Instance().GetLayoutCount();
    return nCount > 0 ? nCount : 1;
}

void StatisticsDlg::SetLayout(int nLayout)
{
    const int nCount = LayoutCount();
    m_nLayout = ((nLayout % nCount) + nCount) % nCount;
    Refresh();
}

void StatisticsDlg::Refresh()
{
    CResourceSystem& resources = CResourceSystem::Instance();
    if (resources.GetLayoutCount() > 0) {
        m_StaticTypeName.SetText(resources.GetLayoutName(m_nLayout));
    }
    const CGameStats::Record& r = CGameStats::Instance().Get(m_nLayout);
    const bool bAnyFinished = r.nFinished > 0;
    const std::string texts[kValueCount] = {std::to_string(r.nStarted),
                                            std::to_string(r.nFinished),
                                            std::to_string(r.nAbandoned),
                                            TimeText(bAnyFinished, r.nBestSeconds),
                                            TimeText(bAnyFinished, r.AverageSeconds()),
                                            TimeText(bAnyFinished, r.nLastSeconds),
                                            std::to_string(r.nStreak),
                                            std::to_string(r.nBestStreak),
                                            std::to_string(r.nHints),
                                            std::to_string(r.nShuffles),
                                            std::to_string(r.nUndos)};
    for (int i = 0; i < kValueCount; ++i) {
        m_Values[i].SetText(texts[i]);
    }
}

bool StatisticsDlg::OnCreate()
{
    CResourceSystem& resources = CResourceSystem::Instance();
    resources.LoadWindow(kWindowName, this);
    using Handler = void (StatisticsDlg::*)(int, int);
    static constexpr Handler kHandlers[kButtonCount] = {&StatisticsDlg::OnClose, &StatisticsDlg::OnLeft,
                                                        &StatisticsDlg::OnRight};
    for (int i = 0; i < kButtonCount; ++i) {
        resources.LoadButton(kWindowName, kButtonNames[i], &m_Buttons[i]);
        m_Buttons[i].SetClickCallback(MakeGuiCallback(this, kHandlers[i]));
        m_Buttons[i].Create(this);
    }
    resources.LoadStatic(kWindowName, "StaticTypeName", &m_StaticTypeName);
    m_StaticTypeName.Create(this);
    for (int i = 0; i < kValueCount; ++i) {
        resources.LoadStatic(kWindowName, kValueNames[i], &m_Values[i]);
        m_Values[i].Create(this);
    }
    Refresh();
    SetKeyButtons(&m_Buttons[kClose], &m_Buttons[kClose]);
    return CGuiDialog::OnCreate();
}

void StatisticsDlg::OnClose(int, int) { EndDialog(0); }

void StatisticsDlg::OnLeft(int, int) { SetLayout(m_nLayout - 1); }

void StatisticsDlg::OnRight(int, int) { SetLayout(m_nLayout + 1); }
