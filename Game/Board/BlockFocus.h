// CBlockFocus: the hover lift of one tile (model and update; the game layer draws it).
#pragma once

#include <string>

#include "Game/Board/BoardTypes.h"

class CBlock;

class CBlockFocus {
public:
    // Starts lifting the tile from its cell's screen point; the tile stops drawing itself.
    void Init(CBlock* pBlock, int x, int y, const std::string& strAniPath, int w, int h);
    // Turns toward (1) or away from (0) the lifted position.
    void SetActive(int b);
    // Moves one step; 0 once the effect has come back home inactive (it can be deleted).
    int Update();

    CBlock* GetBlock() const { return m_pBlock; }
    const std::string& GetAniPath() const { return m_strAniPath; }
    BoardSize GetSize() const { return m_szBlock; }
    BoardPoint GetPos() const { return m_ptCur; }
    int IsActive() const { return m_bActive; }

private:
    CBlock* m_pBlock = nullptr;
    std::string m_strAniPath;
    BoardSize m_szBlock;
    BoardPoint m_ptHome;
    BoardPoint m_ptCur;
    int m_bActive = 0;
    BoardPoint m_ptStep;
};
