// What the board reads from the game's definitions when it starts, as the resource system hands it over.
#pragma once

#include <string>

#include "Game/Board/BoardTypes.h"
#include "Game/Definitions/GameTimers.h"

class CIniReader;
class CLayoutList;

// The resource system (CResourceSystem, in the game library above the rules) implements it, so
// the board reads its definitions through the one resource system without the rules library
// depending on the game's.
class CBoardResources {
public:
    // The reader the board reads its own section with.
    virtual CIniReader& GetReader() = 0;
    // The path of the game-level definition file of name ("ini/<name>.ini").
    virtual std::string GetGameFile(const char* name) const = 0;
    // From the game-level file of N, section C: PosX, PosY, Font and FontSize (the spacing).
    virtual void LoadTextStyle(const char* N, const char* C, BoardPoint& ptPos, std::string& strFont,
                               int& nSpacing) = 0;
    virtual const GameTimers& GetGameTimers() const = 0;
    // The layout list, read on first use.
    virtual const CLayoutList& GetLayoutList() = 0;

protected:
    ~CBoardResources() = default;
};
