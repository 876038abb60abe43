// HighScoresDlg: the best-times table of one layout, with paging through the layouts, clearing
// (after confirmation) and the entry of a new best time with its row blinking afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "Game/App/GameServices.h"
#include "Game/Dialogs/CongratulationDlg.h"
#include "Game/Dialogs/SureDlg.h"
#include "Game/Screens/ControlTable.h"
#include "Game/Screens/SoundButton.h"
#include "MDevice/MDeviceLib/Gui/GuiDialog.h"
#include "MDevice/MDeviceLib/Gui/GuiStatic.h"

class HighScoresDlg : public CGuiDialog {
public:
    // The window and its controls work with the program's one-instance objects in the bundle.
    explicit HighScoresDlg(const GameServices& services);

    enum ButtonId { kClear = 0, kClose, kLeft, kRight, kButtonCount };
    // The rows of the dialog's table: the buttons by their ids, then the rest.
    enum ControlId { kTypeName = kButtonCount, kPlace, kOwnWindow, kControlCount };
    static constexpr const char* kWindowName = "HighScoresDlg";
    static const ControlRow<HighScoresDlg> kControls[kControlCount];
    static constexpr int kNoHighlight = -1;
    static constexpr int kBlinkIntervalMs = 300;
    static constexpr MColor kRowColor = 0xFFFFFFFFu;
    static constexpr MColor kBlinkColor = 0xFFFF5555u;

    // Shows that layout (its name when the dialog is up).
    void SelectType(int nLayout);
    // The menu's name for SelectType.
    void SetLayout(int nLayout) { SelectType(nLayout); }
    // The best-time entry after a won game: false (and nothing else) when the time does not
    // make the table; otherwise this dialog is created hidden under pOwner with the
    // congratulation dialog on top of it, and true is returned.
    bool ShowAfterGame(CGuiWnd* pOwner, int nLayout, int nSeconds);
    void SetHighlight(int nRow) { m_nHighlight = nRow; }
    // While the best-time entry waits for its name, enters it at once (the game is being
    // left) with the name typed so far, or else NameWithoutAnswer's name.
    void RecordPendingEntry();

    // The name a time is entered under when the player gives none: the name typed, else the
    // name last entered in the name dialog (kept in the settings file), else kDefaultName.
    static constexpr const char* kDefaultName = "Player";
    static std::string NameWithoutAnswer(const std::string& strTyped);
    // The name last entered in the name dialog; empty when none was.
    static std::string LastName();

    bool OnCreate() override;
    void Draw(CPainter* painter) override;
    int Update() override;

    int GetLayout() const { return m_nLayout; }
    int GetHighlight() const { return m_nHighlight; }
    MColor GetBlinkColor() const { return m_dwBlinkColor; }
    CSoundButton& GetButton(int n) { return m_Buttons[n]; }
    CGuiStatic& GetStaticTypeName() { return m_StaticTypeName; }
    // Under the rows after a new best time: which place it took; empty otherwise.
    CGuiStatic& GetStaticPlace() { return m_StaticPlace; }
    // The definition's text with every "{place}" replaced by the place (1 for the best).
    static std::string PlaceText(const std::string& strFormat, int nPlace);
    SureDlg& GetSureDlg() { return m_SureDlg; }
    CongratulationDlg& GetCongratulationDlg() { return m_CongratulationDlg; }

private:
    GameServices m_Services;
    void OnClear(int, int);
    void OnClose(int, int);
    void OnLeft(int, int);
    void OnRight(int, int);
    void OnSureClosed(int nResult, int);
    void OnCongratulationClosed(int, int);
    void RefreshName();
    // Clear is offered only while the shown table holds a time.
    void RefreshClear();
    void RefreshPlace();
    void DrawRows(CPainter& painter);

    std::array<CSoundButton, kButtonCount> m_Buttons;
    CGuiStatic m_StaticTypeName;
    CGuiStatic m_StaticPlace;
    std::string m_strPlaceFormat;
    SureDlg m_SureDlg;
    CongratulationDlg m_CongratulationDlg;
    int m_nLayout = 0;
    int m_nHighlight = kNoHighlight;
    int m_nBlinkInterval = kBlinkIntervalMs;
    int64_t m_nBlinkClock = 0;
    MColor m_dwBlinkColor = kRowColor;
    int m_nEntryLayout = 0;
    int m_nEntrySeconds = 0;
    bool m_bEntryPending = false;
};
