// GameSetWnd: restores the stored choice, pages through the layouts, stores the choice and
// starts (or resumes) a game.
#include "Game/Screens/GameSetWnd.h"

#include <cstdlib>

#include "Game/App/GameApp.h"
#include "Game/App/GameLayer.h"
#include "Game/App/SettingsFile.h"
#include "Game/Data/BestTimes.h"
#include "Game/Resource/ResourceSystem.h"
#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDevice/MDeviceLib/Core/FormatString.h"
#include "MDevice/MDeviceLib/Core/Settings.h"
#include "MDevice/MDeviceLib/Window/WindowSys.h"

namespace {
// Setting keys that RestoreChoice reads and StartGame writes; the layout is stored as its index
// over all pages, page * 3 + radio.
constexpr const char* kTileKey = "TileID";
constexpr const char* kLayoutKey = "LayoutID";
// The tile radio chosen when no tile setting can be read.
constexpr int kDefaultTileSet = 1;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
// The most digits accepted: any ten-digit text fits a uint64_t, so ParseDealNumber's running value
// cannot overflow before its 32-bit range check.
constexpr size_t kMaxDealDigits = 10;
}  // namespace

// The rows are read by ControlId, so their order must match that enum: the buttons in ButtonId
// order, then each numbered run in sequence; the last row, under the window's own name, is
// kBackground.
const ControlRow<GameSetWnd> GameSetWnd::kControls[kControlCount] = {
    {"ButtonStart", ControlKind::Button, &GameSetWnd::OnStart},
    {"ButtonMenu", ControlKind::Button, &GameSetWnd::OnMenu},
    {"ButtonRules", ControlKind::Button, &GameSetWnd::OnRules},
    {"ButtonType_Left", ControlKind::Button, &GameSetWnd::OnTypeLeft},
    {"ButtonType_Right", ControlKind::Button, &GameSetWnd::OnTypeRight},
    {"ButtonExit", ControlKind::Button, &GameSetWnd::OnExit},
    {"ButtonLoadGame", ControlKind::Button, &GameSetWnd::OnLoadGame},
    {"ButtonPlayDeal", ControlKind::Button, &GameSetWnd::OnPlayDeal},
    // The radios report to their groups.
    {"Radio_Title1", ControlKind::CheckBox},
    {"Radio_Title2", ControlKind::CheckBox},
    {"Radio_Title3", ControlKind::CheckBox},
    {"Radio_Type1", ControlKind::CheckBox},
    {"Radio_Type2", ControlKind::CheckBox},
    {"Radio_Type3", ControlKind::CheckBox},
    {"ImageType", ControlKind::ImageList},
    {"Static_Page", ControlKind::Static},
    {"Static_SavedGame", ControlKind::Static},
    {"Static_TypeName1", ControlKind::Static},
    {"Static_TypeName2", ControlKind::Static},
    {"Static_TypeName3", ControlKind::Static},
    {"Static_MaxPlayer1", ControlKind::Static},
    {"Static_MaxPlayer2", ControlKind::Static},
    {"Static_MaxPlayer3", ControlKind::Static},
    {"Static_MaxTimer1", ControlKind::Static},
    {"Static_MaxTimer2", ControlKind::Static},
    {"Static_MaxTimer3", ControlKind::Static},
    {"EditDeal", ControlKind::Edit},
    {kWindowName, ControlKind::TitledImage},
};

GameSetWnd::GameSetWnd(const GameServices& services)
    : m_Services(services),
      m_Buttons(MakeControls<CSoundButton, kButtonCount>(services.sounds)),
      m_LayoutRadios(MakeControls<CSelectRadio, kPerPage>(services.graphics)),
      m_HelpWnd(services),
      m_MenumWnd(services),
      m_ResultDlg(services)
{
}

std::string GameSetWnd::BestTimeText(int nSeconds)
{
    // Zero seconds marks a layout with no best time, so both the text and, in RefreshPage, the
    // name stay empty.
    if (nSeconds == 0) {
        return std::string();
    }
    return pw::Format("Best times %s", ClockText(nSeconds).c_str());
}

std::string GameSetWnd::ClockText(int nSeconds)
{
    // Hours are not wrapped at 24, and %.2d pads to two digits: 3725 seconds gives 01:02:05.
    return pw::Format("%.2d:%.2d:%.2d", nSeconds / kSecondsPerHour, nSeconds % kSecondsPerHour / kSecondsPerMinute,
                      nSeconds % kSecondsPerMinute);
}

bool GameSetWnd::OnCreate()
{
    CGameWnd::OnCreate();
    m_MenumWnd.SetSetupView(this);
    CreateButtons();
    CreateRadios();
    // Cleared first so that creating the window again does not append a second set of titles.
    m_vecImageTitles.clear();
    CResourceSystem& resources = m_Services.resources;
    // Fills the image path and one title per layout picture; the title count sets the pages, e.g.
    // 7 pictures give (7 + 2) / 3 = 3 pages.
    LoadImageRow(resources, kControls[kImageList], m_strImagePath, m_vecImageTitles);
    // A partial last page is still a page; with no picture at all there is one empty page.
    m_nPageCount = LayoutPictureCount() > 0 ? (LayoutPictureCount() + kPerPage - 1) / kPerPage : 1;
    m_nPage = 0;
    // The page, name and best-time statics must exist before RestoreChoice and RefreshPage write
    // to them.
    CreateControl(resources, *this, kControls[kPageText], m_PageText);
    CreateControl(resources, *this, kControls[kSavedGameText], m_SavedGameText);
    for (int i = 0; i < kPerPage; ++i) {
        CreateControl(resources, *this, kControls[kTypeName + i], m_TypeNames[i]);
        CreateControl(resources, *this, kControls[kMaxPlayer + i], m_MaxPlayers[i]);
        CreateControl(resources, *this, kControls[kMaxTimer + i], m_MaxTimers[i]);
    }
    // Needs m_nPageCount set above; RefreshPage after it fills page 0 when no stored layout moved
    // the page.
    RestoreChoice();
    RefreshPage();
    CreateControl(resources, *this, kControls[kDealEdit], m_EditDeal);
    // Escape opens the menu, as it does over a game.
    SetKeyButtons(&m_Buttons[kStart], &m_Buttons[kMenu]);
    return true;
}

CGuiWnd* GameSetWnd::GetKeyDefault()
{
    // Enter after a deal number plays that deal.
    if (m_EditDeal.HasFocus()) {
        return &m_Buttons[kPlayDeal];
    }
    return CGameWnd::GetKeyDefault();
}

bool GameSetWnd::ParseDealNumber(const std::string& text, uint32_t& nDealNumber)
{
    // Empty text names no deal; text longer than ten digits is rejected before any digit is read.
    if (text.empty() || text.size() > kMaxDealDigits) {
        return false;
    }
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    // Ten digits can still be too large: "4294967296" is one past UINT32_MAX and is refused.
    if (value > UINT32_MAX) {
        return false;
    }
    nDealNumber = static_cast<uint32_t>(value);
    return true;
}

void GameSetWnd::CreateButtons()
{
    CResourceSystem& resources = m_Services.resources;
    for (int i = 0; i < kButtonCount; ++i) {
        CreateControl(resources, *this, kControls[i], m_Buttons[i]);
    }
}

void GameSetWnd::CreateRadios()
{
    CResourceSystem& resources = m_Services.resources;
    for (int i = 0; i < kTileSetCount; ++i) {
        CreateControl(resources, *this, kControls[kTileRadio + i], m_TileRadios[i]);
        // Each radio joins its group, so checking one clears the others; Select(0) is the default
        // that RestoreChoice may override.
        m_TileGroup.AddRadio(&m_TileRadios[i]);
    }
    m_TileGroup.Select(0);
    for (int i = 0; i < kPerPage; ++i) {
        CreateControl(resources, *this, kControls[kLayoutRadio + i], m_LayoutRadios[i]);
        m_LayoutGroup.AddRadio(&m_LayoutRadios[i]);
    }
    m_LayoutGroup.Select(0);
}

void GameSetWnd::RestoreChoice()
{
    int value = 0;
    // The stored value is reduced to a radio and made non-negative: 5 gives 2, and -4 gives
    // abs(-1) = 1.
    const int nTileSet = ReadSettingInt(pw::kGameSettingsFile, pw::kAppSettingsSection, kTileKey, value)
                             ? std::abs(value % kTileSetCount)
                             : kDefaultTileSet;
    m_TileGroup.Select(nTileSet);
    // Reduced over the pages' slots, then chosen as the player would: a slot of the partial last
    // page has no layout behind it and chooses nothing, which keeps layout 0.
    if (ReadSettingInt(pw::kGameSettingsFile, pw::kAppSettingsSection, kLayoutKey, value)) {
        // With 7 pictures there are 9 slots: a stored 10 becomes 1, while a stored 8 becomes 8,
        // which ChooseLayout refuses.
        ChooseLayout(std::abs(value % (m_nPageCount * kPerPage)));
    }
}

void GameSetWnd::RefreshPage()
{
    const CBestTimes& bestTimes = m_Services.bestTimes;
    CResourceSystem& resources = m_Services.resources;
    for (int k = 0; k < kPerPage; ++k) {
        // The layout's index over all pages, which also indexes the picture titles and best times.
        const int nLayout = m_nPage * kPerPage + k;
        CSelectRadio& radio = m_LayoutRadios[k];
        if (nLayout >= LayoutPictureCount()) {
            // The partial last page: no layout behind this radio.
            radio.SetCheckImage(nullptr);
            radio.SetUnCheckImage(nullptr);
            radio.SetVisible(false);
            m_TypeNames[k].SetText(std::string());
            m_MaxTimers[k].SetText(std::string());
            m_MaxPlayers[k].SetText(std::string());
            continue;
        }
        radio.SetVisible(true);
        const std::string& title = m_vecImageTitles[static_cast<size_t>(nLayout)];
        // Checked and unchecked images are both built from the layout's title at 0, each as its
        // own object handed over to the radio.
        radio.SetCheckImage(std::make_unique<CToyAniData>(m_strImagePath, title, 0));
        radio.SetUnCheckImage(std::make_unique<CToyAniData>(m_strImagePath, title, 0));
        m_TypeNames[k].SetText(resources.GetLayoutName(nLayout));
        const CBestTimes::Entry& best = bestTimes.GetEntry(nLayout, 0);
        m_MaxTimers[k].SetText(BestTimeText(best.nSeconds));
        // A name is shown only beside a recorded time.
        m_MaxPlayers[k].SetText(best.nSeconds != 0 ? best.strName : std::string());
    }
    // Pages are shown counting from 1: the second of three reads "2 / 3".
    m_PageText.SetText(pw::Format("%d / %d", m_nPage + 1, m_nPageCount));
}

void GameSetWnd::EnableLoadGame(bool bEnable, int nSavedLayout, int nSavedSeconds)
{
    m_Buttons[kLoadGame].Enable(bEnable);
    m_SavedGameText.SetText(bEnable ? pw::Format("%s, %s", m_Services.resources.GetLayoutName(nSavedLayout).c_str(),
                                                 ClockText(nSavedSeconds).c_str())
                                    : std::string());
    RefreshPage();
}

void GameSetWnd::ShowResult(int nLayout, int nSeconds)
{
    const CBestTimes::Entry& best = m_Services.bestTimes.GetEntry(nLayout, 0);
    // Kept for OnResultClosed, which needs the layout again if the player picks Play Again.
    m_nResultLayout = nLayout;
    m_ResultDlg.SetResult(nSeconds, best.nSeconds, best.strName);
    m_ResultDlg.SetMovable(false);
    m_ResultDlg.SetMaskColor(kMenuMask);
    m_ResultDlg.SetFadeMode(kMenuFade);
    // Either answer hands a screen to the player at once: no fade to swallow the next click.
    m_ResultDlg.SetFadeOut(false);
    m_ResultDlg.SetCloseCallback(MakeGuiCallback(this, &GameSetWnd::OnResultClosed));
    m_ResultDlg.Create(this);
}

void GameSetWnd::OnResultClosed(int nResult, int)
{
    // Any other answer, Setup among them, leaves the player on this screen as it is.
    if (nResult != GameResultDlg::kResultPlayAgain) {
        return;
    }
    // The layout must be chosen before OnStart, because StartGame reads the chosen page and radio;
    // OnStart also clears any pending deal, so a fresh deal is played.
    ChooseLayout(m_nResultLayout);
    OnStart(0, 0);
}

void GameSetWnd::ChooseLayout(int nLayout)
{
    // An index with no picture behind it changes nothing, so the current page and radio remain.
    if (nLayout < 0 || nLayout >= LayoutPictureCount()) {
        return;
    }
    m_nPage = nLayout / kPerPage;
    RefreshPage();
    // The page is refreshed first, then its radio for the layout is checked.
    m_LayoutGroup.Select(nLayout % kPerPage);
}

// Page 1 with its third radio gives 1 * 3 + 2 = 5.
int GameSetWnd::GetSelectedLayout() const { return m_nPage * kPerPage + m_LayoutGroup.GetSelected(); }

void GameSetWnd::OnStart(int, int)
{
    // Start always plays a fresh deal, whatever number an earlier Play Deal left pending.
    m_nPendingDeal.reset();
    BeginGame();
}

// Text that names no deal starts nothing; the field keeps it for the player to correct.
void GameSetWnd::OnPlayDeal(int, int)
{
    uint32_t nDealNumber = 0;
    if (!ParseDealNumber(m_EditDeal.GetText(), nDealNumber)) {
        return;
    }
    // Held rather than passed along, since the rules dialog may open first and StartGame runs only
    // when it closes.
    m_nPendingDeal = nDealNumber;
    BeginGame();
}

void GameSetWnd::BeginGame()
{
    GameLayer* pLayer = GetLayer();
    CGameApp* pApp = pLayer != nullptr ? pLayer->GetApp() : nullptr;
    // Without a layer or app the rules are skipped; otherwise their close callback starts the
    // game.
    if (pApp != nullptr && pApp->GetShowRules() != 0) {
        m_HelpWnd.SetCloseCallback(MakeGuiCallback(this, &GameSetWnd::OnRulesClosedStart));
        m_HelpWnd.Create(this);
        return;
    }
    StartGame();
}

void GameSetWnd::OnRulesClosedStart(int, int) { StartGame(); }

void GameSetWnd::StartGame()
{
    const int nTileSet = GetSelectedTileSet();
    const int nLayout = GetSelectedLayout();
    // The choice is saved even when no owner is set, so RestoreChoice finds it next time.
    WriteSettingInt(pw::kGameSettingsFile, pw::kAppSettingsSection, kTileKey, nTileSet);
    WriteSettingInt(pw::kGameSettingsFile, pw::kAppSettingsSection, kLayoutKey, nLayout);
    if (m_pSetupOwner == nullptr) {
        return;
    }
    if (m_nPendingDeal.has_value()) {
        const uint32_t nDealNumber = *m_nPendingDeal;
        // Cleared before handing it over, so a later start does not replay this deal.
        m_nPendingDeal.reset();
        m_pSetupOwner->StartDeal(nTileSet, nLayout, nDealNumber);
    } else {
        m_pSetupOwner->StartGame(nTileSet, nLayout);
    }
}

void GameSetWnd::OnMenu(int, int)
{
    m_MenumWnd.SetMovable(false);
    m_MenumWnd.SetMaskColor(kMenuMask);
    m_MenumWnd.SetFadeMode(kMenuFade);
    m_MenumWnd.Create(this);
}

void GameSetWnd::OnRules(int, int)
{
    // Clears any start callback left by BeginGame, so closing rules opened from the Rules button
    // starts no game.
    m_HelpWnd.SetCloseCallback(nullptr);
    m_HelpWnd.Create(this);
}

void GameSetWnd::OnTypeLeft(int, int)
{
    // Left from the first page wraps to the last.
    m_nPage = m_nPage > 0 ? m_nPage - 1 : m_nPageCount - 1;
    RefreshPage();
    // Paging always chooses the new page's first layout.
    m_LayoutGroup.Select(0);
}

void GameSetWnd::OnTypeRight(int, int)
{
    // Right from the last page wraps to the first.
    m_nPage = m_nPage + 1 < m_nPageCount ? m_nPage + 1 : 0;
    RefreshPage();
    m_LayoutGroup.Select(0);
}

void GameSetWnd::OnExit(int, int)
{
    GameLayer* pLayer = GetLayer();
    CGameApp* pApp = pLayer != nullptr ? pLayer->GetApp() : nullptr;
    // Exit does nothing when there is no layer, app or window system.
    if (pApp != nullptr && pApp->GetWindowSys() != nullptr) {
        pApp->GetWindowSys()->Close();
    }
}

void GameSetWnd::OnLoadGame(int, int)
{
    if (m_pSetupOwner != nullptr) {
        m_pSetupOwner->ResumeGame();
    }
}
