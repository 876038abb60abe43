// StatisticsDlg: the values of the shown layout's record, refreshed whenever the layout changes
// and each time the dialog opens.
#include "Game/Dialogs/StatisticsDlg.h"

#include <string>

#include "Game/Data/GameStats.h"
#include "Game/Effects/BoardPainter.h"
#include "Game/Resource/ResourceSystem.h"

namespace {
// FormatTime writes through snprintf bounded by this size.
constexpr size_t kTimeBuffer = 32;

// Times are shown only once a game of the layout has been finished. Otherwise the seconds go
// through BoardPainter::FormatTime, so 3725 seconds show as "01:02:05".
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

// Rows are indexed by ButtonId, then kTypeName, then kValue plus a ValueId, with the window last.
// The statics must stay in ValueId order because OnCreate creates m_Values[i] from row kValue + i.
const ControlRow<StatisticsDlg> StatisticsDlg::kControls[kControlCount] = {
    {"ButtonClose", ControlKind::Button, &StatisticsDlg::OnClose},
    {"ButtonLeft", ControlKind::Button, &StatisticsDlg::OnLeft},
    {"ButtonRight", ControlKind::Button, &StatisticsDlg::OnRight},
    {"StaticTypeName", ControlKind::Static},
    {"StaticStarted", ControlKind::Static},
    {"StaticFinished", ControlKind::Static},
    {"StaticAbandoned", ControlKind::Static},
    {"StaticBestTime", ControlKind::Static},
    {"StaticAverageTime", ControlKind::Static},
    {"StaticLastTime", ControlKind::Static},
    {"StaticStreak", ControlKind::Static},
    {"StaticBestStreak", ControlKind::Static},
    {"StaticHints", ControlKind::Static},
    {"StaticShuffles", ControlKind::Static},
    {"StaticUndos", ControlKind::Static},
    {kWindowName, ControlKind::Window},
};

StatisticsDlg::StatisticsDlg(const GameServices& services)
    : m_Services(services), m_Buttons(MakeControls<CSoundButton, kButtonCount>(services.sounds))
{
}

int StatisticsDlg::LayoutCount() const
{
    // A count of 0 is raised to 1, so SetLayout's modulo never divides by zero when no layouts are
    // loaded.
    const int nCount = m_Services.resources.GetLayoutCount();
    return nCount > 0 ? nCount : 1;
}

void StatisticsDlg::SetLayout(int nLayout)
{
    const int nCount = LayoutCount();
    // Wraps any index into [0, nCount) in both directions. With 5 layouts, -1 becomes ((-1 % 5) +
    // 5) % 5 = 4 and 5 becomes 0, so Left and Right page round past either end.
    m_nLayout = ((nLayout % nCount) + nCount) % nCount;
    Refresh();
}

void StatisticsDlg::Refresh()
{
    CResourceSystem& resources = m_Services.resources;
    // Without layouts there is no name to fetch, so the name static keeps its previous text; the
    // record of index 0 is still read and shown.
    if (resources.GetLayoutCount() > 0) {
        m_StaticTypeName.SetText(resources.GetLayoutName(m_nLayout));
    }
    const CGameStats::Record& r = m_Services.stats.Get(m_nLayout);
    // Best, average and last time all hang on this one test, so a layout with no finished game
    // shows kNoTime for all three.
    const bool bAnyFinished = r.nFinished > 0;
    // The entries must stay in ValueId order, since entry i is written to m_Values[i].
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
    CResourceSystem& resources = m_Services.resources;
    LoadOwnWindow(resources, *this, kControls[kOwnWindow]);
    for (int i = 0; i < kButtonCount; ++i) {
        CreateControl(resources, *this, kControls[i], m_Buttons[i]);
    }
    CreateControl(resources, *this, kControls[kTypeName], m_StaticTypeName);
    for (int i = 0; i < kValueCount; ++i) {
        CreateControl(resources, *this, kControls[kValue + i], m_Values[i]);
    }
    // Runs after every static exists, so each opening shows the record as it stands at that
    // moment.
    Refresh();
    SetKeyButtons(&m_Buttons[kClose], &m_Buttons[kClose]);
    return CGuiDialog::OnCreate();
}

void StatisticsDlg::OnClose(int, int) { EndDialog(0); }

// Left and Right step the index by one; SetLayout wraps it and refreshes the texts.
void StatisticsDlg::OnLeft(int, int) { SetLayout(m_nLayout - 1); }

void StatisticsDlg::OnRight(int, int) { SetLayout(m_nLayout + 1); }
