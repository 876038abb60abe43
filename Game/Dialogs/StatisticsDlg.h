// StatisticsDlg: the statistics of one layout (games started, finished and abandoned; best,
// average and last time; current and best streak; hints, shuffles and undos used), with paging
// through the layouts as in the best-times dialog.
#pragma once

#include "Game/App/GameServices.h"
#include "Game/Screens/ControlTable.h"
#include "Game/Screens/SoundButton.h"
#include "MDevice/MDeviceLib/Gui/GuiDialog.h"
#include "MDevice/MDeviceLib/Gui/GuiStatic.h"

class StatisticsDlg : public CGuiDialog {
public:
    // The window and its controls work with the program's one-instance objects in the bundle.
    explicit StatisticsDlg(const GameServices& services);

    enum ButtonId { kClose = 0, kLeft, kRight, kButtonCount };
    // The values, each a static of the screen definition.
    enum ValueId {
        kStarted = 0,
        kFinished,
        kAbandoned,
        kBestTime,
        kAverageTime,
        kLastTime,
        kStreak,
        kBestStreak,
        kHints,
        kShuffles,
        kUndos,
        kValueCount
    };
    // The rows of the dialog's table: the buttons by their ids, the layout's name, the values
    // (kValue + a ValueId), the dialog's own section.
    enum ControlId {
        kTypeName = kButtonCount,
        kValue,
        kOwnWindow = kValue + static_cast<int>(kValueCount),
        kControlCount
    };
    static constexpr const char* kWindowName = "StatisticsDlg";
    static const ControlRow<StatisticsDlg> kControls[kControlCount];
    // What a time shows while no game of the layout has been finished.
    static constexpr const char* kNoTime = "--:--:--";

    // Shows that layout (its name and values when the dialog is up).
    void SetLayout(int nLayout);

    bool OnCreate() override;

    int GetLayout() const { return m_nLayout; }
    CSoundButton& GetButton(int n) { return m_Buttons[n]; }
    CGuiStatic& GetStaticTypeName() { return m_StaticTypeName; }
    CGuiStatic& GetValue(int n) { return m_Values[n]; }

private:
    GameServices m_Services;
    void OnClose(int, int);
    void OnLeft(int, int);
    void OnRight(int, int);
    void Refresh();
    int LayoutCount() const;

    std::array<CSoundButton, kButtonCount> m_Buttons;
    CGuiStatic m_StaticTypeName;
    CGuiStatic m_Values[kValueCount];
    int m_nLayout = 0;
};
