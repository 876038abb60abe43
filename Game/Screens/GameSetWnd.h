// GameSetWnd: the setup screen: tile set, paged layouts with names and best times, and Start,
// Load Game, Menu, Rules, Exit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Game/App/GameServices.h"
#include "Game/App/GameWnd.h"
#include "Game/Dialogs/GameResultDlg.h"
#include "Game/Screens/ControlTable.h"
#include "Game/Screens/HelpWnd.h"
#include "Game/Screens/MenumWnd.h"
#include "Game/Screens/SelectRadio.h"
#include "Game/Screens/SoundButton.h"
#include "MDevice/MDeviceLib/Gui/GuiEdit.h"
#include "MDevice/MDeviceLib/Gui/GuiRadio.h"
#include "MDevice/MDeviceLib/Gui/GuiRadioGroup.h"
#include "MDevice/MDeviceLib/Gui/GuiStatic.h"

// What the setup screen asks of its layer: a new game (or the deal a number names) with the
// chosen tile set and layout, or the saved game resumed. GameLayer_Set implements it and hands
// itself to the screen it makes; a screen without one starts nothing.
class CSetupOwner {
public:
    virtual void StartGame(int nTileID, int nLayoutID) = 0;
    virtual void StartDeal(int nTileID, int nLayoutID, uint32_t nDealNumber) = 0;
    virtual void ResumeGame() = 0;

protected:
    ~CSetupOwner() = default;
};

class GameSetWnd : public CGameWnd, public CMenuSetupView {
public:
    // The window and its controls work with the program's one-instance objects in the bundle.
    explicit GameSetWnd(const GameServices& services);

    static constexpr int kPerPage = 3;
    static constexpr int kTileSetCount = 3;
    // Where the menu opens from this screen: fixed, fading, over a dark veil.
    static constexpr MColor kMenuMask = 0x60000000;
    static constexpr int kMenuFade = 1;

    enum ButtonId { kStart = 0, kMenu, kRules, kTypeLeft, kTypeRight, kExit, kLoadGame, kPlayDeal, kButtonCount };
    // The rows of the screen's table: the buttons by their ids, then the rest; the rows of the
    // numbered controls follow each other (kTileRadio + n is Radio_Title n + 1).
    enum ControlId {
        kTileRadio = kButtonCount,
        kLayoutRadio = kTileRadio + kTileSetCount,
        kImageList = kLayoutRadio + kPerPage,
        kPageText,
        kSavedGameText,
        kTypeName,
        kMaxPlayer = kTypeName + kPerPage,
        kMaxTimer = kMaxPlayer + kPerPage,
        kDealEdit = kMaxTimer + kPerPage,
        // The screen's picture, which the setup layer draws behind the window.
        kBackground,
        kControlCount
    };
    static constexpr const char* kWindowName = "GameSetWnd";
    static const ControlRow<GameSetWnd> kControls[kControlCount];

    bool OnCreate() override;
    CGuiWnd* GetKeyDefault() override;
    void SetSetupOwner(CSetupOwner* pOwner) { m_pSetupOwner = pOwner; }

    // Load Game on or off, with the layout and clock of the saved game beside it, then the
    // layout page again (its best times may have changed).
    void EnableLoadGame(bool bEnable, int nSavedLayout = 0, int nSavedSeconds = 0);
    // A cleared board whose time did not make the table: its time beside the layout's best, with
    // Play Again (a new deal of that layout, as Start with it chosen) and Setup (stay here).
    void ShowResult(int nLayout, int nSeconds);
    // The page's best times again (a table was cleared from the menu).
    void RefreshBestTimes() override { RefreshPage(); }
    // page * 3 + the layout radio chosen: paging chooses the new page's first layout.
    int GetSelectedLayout() const override;
    int GetSelectedTileSet() const { return m_TileGroup.GetSelected(); }
    int GetPage() const { return m_nPage; }
    int GetPageCount() const { return m_nPageCount; }

    CSoundButton& GetButton(int n) { return m_Buttons[n]; }
    CGuiRadio& GetTileRadio(int n) { return m_TileRadios[n]; }
    CSelectRadio& GetLayoutRadio(int n) { return m_LayoutRadios[n]; }
    CGuiStatic& GetTypeName(int n) { return m_TypeNames[n]; }
    CGuiStatic& GetMaxPlayer(int n) { return m_MaxPlayers[n]; }
    CGuiStatic& GetMaxTimer(int n) { return m_MaxTimers[n]; }
    CGuiStatic& GetPageText() { return m_PageText; }
    CGuiStatic& GetSavedGameText() { return m_SavedGameText; }
    HelpWnd& GetHelpWnd() { return m_HelpWnd; }
    CGuiEdit& GetDealEdit() { return m_EditDeal; }
    MenumWnd& GetMenumWnd() { return m_MenumWnd; }
    GameResultDlg& GetResultDlg() { return m_ResultDlg; }

    // "Best times %s" with hh:mm:ss, or empty for 0 seconds (no entry).
    static std::string BestTimeText(int nSeconds);
    // hh:mm:ss.
    static std::string ClockText(int nSeconds);
    // A deal number as typed: one to ten digits naming a value that fits 32 bits.
    static bool ParseDealNumber(const std::string& text, uint32_t& nDealNumber);

private:
    GameServices m_Services;
    void CreateButtons();
    void CreateRadios();
    void RestoreChoice();
    void RefreshPage();
    // The number of layout pictures (the partial last page counts as a page).
    int LayoutPictureCount() const { return static_cast<int>(m_vecImageTitles.size()); }

    void OnStart(int, int);
    void OnMenu(int, int);
    void OnRules(int, int);
    void OnTypeLeft(int, int);
    void OnTypeRight(int, int);
    void OnExit(int, int);
    void OnLoadGame(int, int);
    void OnPlayDeal(int, int);
    // The close report of the rules opened by Start.
    void OnRulesClosedStart(int, int);
    void OnResultClosed(int nResult, int);
    // The layout's page and radio, as the player would choose them.
    void ChooseLayout(int nLayout);
    void StartGame();
    // Start, or Play Deal: the rules first when the player wants them, then the game.
    void BeginGame();

    std::array<CSoundButton, kButtonCount> m_Buttons;
    CGuiRadio m_TileRadios[kTileSetCount];
    CGuiRadioGroup m_TileGroup;
    std::array<CSelectRadio, kPerPage> m_LayoutRadios;
    CGuiRadioGroup m_LayoutGroup;
    std::string m_strImagePath;
    std::vector<std::string> m_vecImageTitles;
    int m_nPageCount = 0;
    int m_nPage = 0;
    CGuiStatic m_TypeNames[kPerPage];
    CGuiStatic m_MaxPlayers[kPerPage];
    CGuiStatic m_MaxTimers[kPerPage];
    CGuiStatic m_PageText;
    CGuiStatic m_SavedGameText;
    HelpWnd m_HelpWnd;
    MenumWnd m_MenumWnd;
    CGuiEdit m_EditDeal;
    GameResultDlg m_ResultDlg;
    // The layout of the game the open result dialog tells of.
    int m_nResultLayout = 0;
    // The deal the game about to start plays; none for a fresh deal.
    std::optional<uint32_t> m_nPendingDeal;
    CSetupOwner* m_pSetupOwner = nullptr;
};
