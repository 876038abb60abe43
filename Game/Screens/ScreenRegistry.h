// The registry of every screen the game loads from a screen definition file, each with its
// control table: what the data walk checks the shipped definitions against, and what the data
// generator reads (as the generated control list) to write them, so neither can drift from the code.
#pragma once

#include <string>
#include <vector>

#include "Game/Screens/ControlTable.h"

struct ControlInfo {
    const char* name;
    ControlKind kind;
};

struct ScreenInfo {
    // The window's name, which names its definition file ("ini/gui/<window>.ini").
    const char* window;
    // A dialog: its controls are placed relative to it and must lie inside it.
    bool isDialog;
    // The rows of its table, in the table's order.
    std::vector<ControlInfo> controls;
};

// The kind as the generated control list spells it ("Button", "CheckBox", ...).
const char* ControlKindName(ControlKind kind);

// Every screen, in the order the game first shows them.
std::vector<ScreenInfo> GameScreens();

// The registry as the data generator reads it: a first line saying what made it, then one line a
// control, "<window> <control> <kind>".
std::string ControlListText();
