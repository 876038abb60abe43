// CGameSettings: what screens and dialogs read and change of the player's settings, and the
// "more games" page; the application implements it over the settings file.
#pragma once

class CGameSettings {
public:
    virtual ~CGameSettings() = default;
    // Automatic hints on (1) or off (0).
    virtual int GetAutoHint() = 0;
    // Stores the value and writes it to the settings file at once.
    virtual void SetAutoHint(int v) = 0;
    // Show the rules before each new game.
    virtual int GetShowRules() = 0;
    virtual void SetShowRules(int v) = 0;
    // New deals and shuffles only of boards proven winnable (1) or as they come (0).
    virtual int GetWinnableOnly() = 0;
    virtual void SetWinnableOnly(int v) = 0;
    // Opens the "more games" page in the desktop's browser, when there is an address.
    virtual void OpenMoreGames() = 0;
};
