// HighScoresDlg: the best-times table of one layout, its paging and clearing, and the entry of
// a new best time.
#include "Game/Dialogs/HighScoresDlg.h"

#include <string_view>

#include "Game/App/SettingsFile.h"
#include "Game/Data/BestTimes.h"
#include "Game/Effects/BoardPainter.h"
#include "Game/Resource/ResourceSystem.h"
#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDevice/MDeviceLib/Core/Settings.h"

namespace {
// The table's place inside the dialog and its look.
constexpr int kRowsLeft = 105;
// Offsets from the dialog's top-left corner: the first row sits kRowsTop below, names start
// kRowsLeft in, times kTimeColumn further right, and each row is kRowHeight lower.
constexpr int kRowsTop = 153;
constexpr int kTimeColumn = 185;
constexpr int kRowHeight = 30;
constexpr const char* kRowFont = "Fixedsys11";
constexpr int kRowSpacing = 2;
constexpr size_t kTimeBuffer = 32;
// The name last entered, for times entered without asking.
constexpr const char* kPlayerNameKey = "PlayerName";
}  // namespace

// The first kButtonCount rows follow ButtonId, which lets OnCreate create the buttons in one loop
// by index.
const ControlRow<HighScoresDlg> HighScoresDlg::kControls[kControlCount] = {
    {"ButtonClear", ControlKind::Button, &HighScoresDlg::OnClear},
    {"ButtonClose", ControlKind::Button, &HighScoresDlg::OnClose},
    {"ButtonLeft", ControlKind::Button, &HighScoresDlg::OnLeft},
    {"ButtonRight", ControlKind::Button, &HighScoresDlg::OnRight},
    {"StaticTypeName", ControlKind::Static},
    {"StaticPlace", ControlKind::Static},
    {kWindowName, ControlKind::Window},
};

// MakeControls builds all four buttons with the sound service; the two sub-dialogs get the same
// services.
HighScoresDlg::HighScoresDlg(const GameServices& services)
    : m_Services(services),
      m_Buttons(MakeControls<CSoundButton, kButtonCount>(services.sounds)),
      m_SureDlg(services),
      m_CongratulationDlg(services)
{
}

// Refreshes the name, the Clear button and the place line for the new layout; it leaves the
// highlight as it is, which the callers reset when the row should stop blinking.
void HighScoresDlg::SelectType(int nLayout)
{
    m_nLayout = nLayout;
    RefreshName();
    RefreshClear();
    RefreshPlace();
}

// Replaces each token in turn; the search resumes after the inserted number, so that number is
// never searched again. "{place}. place" with 2 gives "2. place".
std::string HighScoresDlg::PlaceText(const std::string& strFormat, int nPlace)
{
    static constexpr std::string_view kToken = "{place}";
    const std::string strPlace = std::to_string(nPlace);
    std::string text = strFormat;
    for (size_t at = text.find(kToken); at != std::string::npos; at = text.find(kToken, at + strPlace.size()))
        text.replace(at, kToken.size(), strPlace);
    return text;
}

// The place belongs to the row that blinks: paging away from it, or a table without it, says none.
void HighScoresDlg::RefreshPlace()
{
    // m_nHighlight counts rows from 0, so the place is one more; kNoHighlight (-1) or a row at or
    // past GetEntryCount hides the line.
    const bool bPlaced = m_nHighlight >= 0 && m_nHighlight < m_Services.bestTimes.GetEntryCount();
    m_StaticPlace.SetText(bPlaced ? PlaceText(m_strPlaceFormat, m_nHighlight + 1) : std::string());
    m_StaticPlace.SetVisible(bPlaced);
}

void HighScoresDlg::RefreshClear()
{
    // Nothing to clear in an empty table.
    const CBestTimes& bestTimes = m_Services.bestTimes;
    // Only the first row is checked: 0 seconds there is taken as an empty table, as DrawRows also
    // stops at the first row of 0.
    m_Buttons[kClear].Enable(bestTimes.GetTableCount() > 0 && bestTimes.GetEntry(m_nLayout, 0).nSeconds != 0);
}

void HighScoresDlg::RefreshName()
{
    CResourceSystem& resources = m_Services.resources;
    // With no layouts the name line keeps its text.
    if (resources.GetLayoutCount() > 0) {
        m_StaticTypeName.SetText(resources.GetLayoutName(m_nLayout));
    }
}

bool HighScoresDlg::OnCreate()
{
    CResourceSystem& resources = m_Services.resources;
    LoadOwnWindow(resources, *this, kControls[kOwnWindow]);
    for (int i = 0; i < kButtonCount; ++i) {
        CreateControl(resources, *this, kControls[i], m_Buttons[i]);
    }
    CreateControl(resources, *this, kControls[kTypeName], m_StaticTypeName);
    LoadControl(resources, *this, kControls[kPlace], m_StaticPlace);
    // The place static's text from its definition is kept as the pattern for PlaceText before
    // RefreshPlace overwrites it.
    m_strPlaceFormat = m_StaticPlace.GetText();
    m_StaticPlace.Create(this);
    m_nBlinkInterval = kBlinkIntervalMs;
    m_nBlinkClock = pw::NowMs();
    // Both sub-dialogs report their closing here; those handlers update the table.
    m_SureDlg.SetCloseCallback(MakeGuiCallback(this, &HighScoresDlg::OnSureClosed));
    m_CongratulationDlg.SetCloseCallback(MakeGuiCallback(this, &HighScoresDlg::OnCongratulationClosed));
    RefreshName();
    RefreshClear();
    RefreshPlace();
    // Enter and Escape both close the dialog.
    SetKeyButtons(&m_Buttons[kClose], &m_Buttons[kClose]);
    return CGuiDialog::OnCreate();
}

bool HighScoresDlg::ShowAfterGame(CGuiWnd* pOwner, int nLayout, int nSeconds)
{
    // A time that does not qualify changes nothing: no entry is pending and no dialog is created.
    if (!m_Services.bestTimes.Qualifies(nLayout, nSeconds)) {
        return false;
    }
    // The entry is only remembered here; it is inserted when the name dialog closes, or by
    // RecordPendingEntry if the game is left first.
    m_nEntryLayout = nLayout;
    m_nEntrySeconds = nSeconds;
    m_bEntryPending = true;
    // No row blinks while the name is asked for; the new row's index comes later from Insert.
    m_nHighlight = kNoHighlight;
    SelectType(nLayout);
    // This dialog is created and then hidden, with the congratulation dialog created under the
    // same owner; OnCongratulationClosed shows it again.
    Create(pOwner);
    m_CongratulationDlg.SetTime(nSeconds);
    m_CongratulationDlg.Create(pOwner);
    SetVisible(false);
    return true;
}

// ---------------------------------------------------------------- buttons and sub-dialogs

void HighScoresDlg::OnClear(int, int) { m_SureDlg.Create(GetParent()); }

void HighScoresDlg::OnClose(int, int) { EndDialog(0); }

void HighScoresDlg::OnLeft(int, int)
{
    const int nCount = m_Services.bestTimes.GetTableCount();
    // Paging ends any blink, since the highlighted row belongs to the layout being left.
    m_nHighlight = kNoHighlight;
    // Paging wraps: with 5 tables, left from layout 0 gives 4.
    SelectType(m_nLayout - 1 < 0 ? nCount - 1 : m_nLayout - 1);
}

void HighScoresDlg::OnRight(int, int)
{
    const int nCount = m_Services.bestTimes.GetTableCount();
    m_nHighlight = kNoHighlight;
    // Right from the last table goes back to 0: with 5 tables, 4 gives 0.
    SelectType(m_nLayout + 1 >= nCount ? 0 : m_nLayout + 1);
}

void HighScoresDlg::OnSureClosed(int nResult, int)
{
    if (nResult == SureDlg::kResultYes) {
        // Only Yes clears; the cleared table then disables Clear and hides the place line.
        m_Services.bestTimes.ClearTable(m_nLayout);
        m_nHighlight = kNoHighlight;
        RefreshClear();
        RefreshPlace();
    }
}

std::string HighScoresDlg::NameWithoutAnswer(const std::string& strTyped)
{
    if (!strTyped.empty()) {
        return strTyped;
    }
    std::string strLast = LastName();
    return strLast.empty() ? std::string(kDefaultName) : strLast;
}

std::string HighScoresDlg::LastName()
{
    std::string strLast;
    // A failed read counts as no name, whatever ReadSettingString left in strLast.
    const bool bRead = ReadSettingString(pw::kGameSettingsFile, pw::kAppSettingsSection, kPlayerNameKey, strLast);
    return bRead ? strLast : std::string();
}

void HighScoresDlg::RecordPendingEntry()
{
    if (!m_bEntryPending) {
        return;
    }
    // Cleared before inserting, so the name dialog's later closing does not insert the same time
    // again.
    m_bEntryPending = false;
    m_Services.bestTimes.Insert(m_nEntryLayout, NameWithoutAnswer(m_CongratulationDlg.GetName()), m_nEntrySeconds);
}

void HighScoresDlg::OnCongratulationClosed(int, int)
{
    CBestTimes& bestTimes = m_Services.bestTimes;
    const std::string& strName = m_CongratulationDlg.GetName();
    // Entered already when the game was left while the name dialog was still up.
    if (m_bEntryPending) {
        m_bEntryPending = false;
        // Insert's result becomes the blinking row and the place shown; the typed name is inserted
        // as it is, even when empty, and only a non-empty one is saved as the last name.
        m_nHighlight = bestTimes.Insert(m_nEntryLayout, strName, m_nEntrySeconds);
        if (!strName.empty()) {
            WriteSettingString(pw::kGameSettingsFile, pw::kAppSettingsSection, kPlayerNameKey, strName);
        }
    }
    // The blink starts from the row colour with a fresh clock, so the first change comes a full
    // interval after the dialog appears.
    m_dwBlinkColor = kRowColor;
    m_nBlinkClock = pw::NowMs();
    RefreshClear();
    RefreshPlace();
    // Shown again whether or not the entry was made in this call.
    SetVisible(true);
}

// ---------------------------------------------------------------- frames

int HighScoresDlg::Update()
{
    const int nResult = CGuiDialog::Update();
    // Every kBlinkIntervalMs the highlighted row swaps between kRowColor and kBlinkColor; without
    // a highlight the colour stays as it is.
    if (m_nHighlight != kNoHighlight) {
        const int64_t now = pw::NowMs();
        if (now - m_nBlinkClock >= m_nBlinkInterval) {
            m_nBlinkClock = now;
            m_dwBlinkColor = m_dwBlinkColor == kRowColor ? kBlinkColor : kRowColor;
        }
    }
    return nResult;
}

void HighScoresDlg::Draw(CPainter* painter)
{
    CGuiDialog::Draw(painter);
    if (painter != nullptr && IsShown()) {
        DrawRows(*painter);
    }
}

void HighScoresDlg::DrawRows(CPainter& painter)
{
    const CBestTimes& bestTimes = m_Services.bestTimes;
    // With no tables nothing is drawn and GetEntry is never called.
    if (bestTimes.GetTableCount() == 0) {
        return;
    }
    const MRect& rc = GetRect();
    int y = rc.top + kRowsTop;
    const int x = rc.left + kRowsLeft;
    char time[kTimeBuffer];
    for (int row = 0; row < bestTimes.GetEntryCount(); ++row) {
        const CBestTimes::Entry& entry = bestTimes.GetEntry(m_nLayout, row);
        // Rows stop at the first time of 0, so only filled rows are drawn.
        if (entry.nSeconds == 0) {
            break;
        }
        // Only the highlighted row takes the blink colour; its name and time share it, and every
        // row uses the dialog's alpha.
        const MColor color = row == m_nHighlight ? m_dwBlinkColor : kRowColor;
        BoardPainter::FormatTime(entry.nSeconds, time, sizeof(time));
        painter.DrawText(x, y, color, entry.strName.c_str(), kRowFont, kRowSpacing, GetAlpha());
        painter.DrawText(x + kTimeColumn, y, color, time, kRowFont, kRowSpacing, GetAlpha());
        y += kRowHeight;
    }
}
