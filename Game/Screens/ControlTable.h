// The table of a screen's controls: each control's section in the screen definition file, the
// loader that reads it, and the window's member that takes its report. A screen's OnCreate loads
// its controls from its table; the screen registry (ScreenRegistry.h) hands every table to the
// data walk and, as a generated list, to the data generator, so a control's name is written once.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "Game/Resource/ResourceSystem.h"
#include "MDevice/MDeviceLib/Core/Debug.h"
#include "MDevice/MDeviceLib/Gui/GuiButton.h"
#include "MDevice/MDeviceLib/Gui/GuiCallback.h"
#include "MDevice/MDeviceLib/Gui/GuiCheckBox.h"
#include "MDevice/MDeviceLib/Gui/GuiEdit.h"
#include "MDevice/MDeviceLib/Gui/GuiProgress.h"
#include "MDevice/MDeviceLib/Gui/GuiScrollBar.h"
#include "MDevice/MDeviceLib/Gui/GuiStatic.h"

// What reads a section of a screen definition file.
enum class ControlKind {
    Window,       // the window's own section (LoadWindow)
    TitledImage,  // a picture the screen's layer draws behind the window (LoadTitledImage)
    ImageList,    // a list of picture titles (LoadImageList)
    Button,
    CheckBox,  // check boxes and radio buttons
    Static,
    Progress,
    ScrollBar,
    Edit,
};

// One row of a screen's table. The handler receives the control's report: a button's click, a
// check box's toggle, a scroll bar's position; rows without one report nothing to the window.
template <class Wnd>
struct ControlRow {
    const char* name;
    ControlKind kind;
    void (Wnd::*handler)(int, int) = nullptr;
};

// A window's array of n controls, each made with the same constructor argument (the sound events
// its buttons play through, the graphics its radios draw with).
template <class Control, std::size_t N, class Arg>
std::array<Control, N> MakeControls(Arg& arg)
{
    const auto make = [&arg](std::size_t) { return Control(arg); };
    return [&make]<std::size_t... I>(std::index_sequence<I...>) { return std::array<Control, N>{make(I)...}; }
    (std::make_index_sequence<N>{});
}

// The loader of each control class and the kind its rows carry; a derived control (a sound
// button, a radio) is loaded as its base.
inline auto LoaderOf(CGuiButton*) { return std::pair{ControlKind::Button, &CResourceSystem::LoadButton}; }
inline auto LoaderOf(CGuiCheckBox*) { return std::pair{ControlKind::CheckBox, &CResourceSystem::LoadCheckBox}; }
inline auto LoaderOf(CGuiStatic*) { return std::pair{ControlKind::Static, &CResourceSystem::LoadStatic}; }
inline auto LoaderOf(CGuiProgress*) { return std::pair{ControlKind::Progress, &CResourceSystem::LoadProgress}; }
inline auto LoaderOf(CGuiScrollBar*) { return std::pair{ControlKind::ScrollBar, &CResourceSystem::LoadScrollBar}; }
inline auto LoaderOf(CGuiEdit*) { return std::pair{ControlKind::Edit, &CResourceSystem::LoadEdit}; }

// Installs the row's handler as the control's report: a button's click, a check box's toggle, a
// scroll bar's position. A row without a handler leaves the control's report as it is.
template <class Wnd, class Control>
void ConnectControl(Wnd& wnd, const ControlRow<Wnd>& row, Control& control)
{
    if constexpr (requires { control.SetClickCallback(nullptr); }) {
        if (row.handler != nullptr) {
            control.SetClickCallback(MakeGuiCallback(&wnd, row.handler));
        }
    } else if constexpr (requires { control.SetCallback(nullptr); }) {
        if (row.handler != nullptr) {
            control.SetCallback(MakeGuiCallback(&wnd, row.handler));
        }
    } else {
        // A handler on a control that reports nothing is a broken table.
        ASSERT(row.handler == nullptr);
    }
}

// Reads the row's section of Wnd's definition file into the control and connects its handler.
// The row's kind must be the control's: a table that names another kind is a broken table.
template <class Wnd, class Control>
void LoadControl(CResourceSystem& resources, Wnd& wnd, const ControlRow<Wnd>& row, Control& control)
{
    const auto [kind, load] = LoaderOf(&control);
    ASSERT(row.kind == kind);
    (resources.*load)(Wnd::kWindowName, row.name, &control);
    ConnectControl(wnd, row, control);
}

// Loads the control as above and creates it under the window.
template <class Wnd, class Control>
void CreateControl(CResourceSystem& resources, Wnd& wnd, const ControlRow<Wnd>& row, Control& control)
{
    LoadControl(resources, wnd, row, control);
    control.Create(&wnd);
}

// The window's own section (a row of kind Window).
template <class Wnd>
void LoadOwnWindow(CResourceSystem& resources, Wnd& wnd, const ControlRow<Wnd>& row)
{
    ASSERT(row.kind == ControlKind::Window);
    resources.LoadWindow(row.name, &wnd);
}

// The picture titles of a row of kind ImageList: its AniPath, then its titles appended to the list.
template <class Wnd>
void LoadImageRow(CResourceSystem& resources, const ControlRow<Wnd>& row, std::string& strAniPath,
                  std::vector<std::string>& vecTitles)
{
    ASSERT(row.kind == ControlKind::ImageList);
    resources.LoadImageList(Wnd::kWindowName, row.name, strAniPath, vecTitles);
}

// The picture of a row of kind TitledImage: AniPath, PosX, PosY and Title.
template <class Wnd>
void LoadTitledImageRow(CResourceSystem& resources, const ControlRow<Wnd>& row, BoardPoint& ptPos,
                        std::string& strAniPath, std::string& strTitle)
{
    ASSERT(row.kind == ControlKind::TitledImage);
    resources.LoadTitledImage(Wnd::kWindowName, row.name, ptPos, strAniPath, strTitle);
}
