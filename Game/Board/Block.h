// CBlock: one tile of the board; LineBlock: a pair of tiles (a removal or a movable pair).
#pragma once

#include <cstdint>
#include <string>

class BlockBord;

class CBlock {
public:
    CBlock() = default;

    // Prepares the tile for the board: picture, plain and unselected, and the board's
    // selection colours. The cell is set separately.
    void Init(int nType, BlockBord* pBord);
    void SetCell(int nCol, int nRow);

    // 1 selects (SelectColor), 0 deselects (plain); both stop a running flash.
    void Select(int n);
    // Starts a flash; the board uses mode 2, the hint flash.
    void Flash(int nMode);
    void StopFlash();
    // Once per frame: fades the alpha out and in, twice, then stops.
    void UpdateFlash();

    // NormalTitle of the board's current tile set.
    const std::string& GetTitle() const;
    uint32_t GetLightColor() const { return m_nState == 1 ? m_dwSelLightColor : 0; }

    int m_nType = 0;
    int m_nState = 0;
    int m_nFlashMode = 0;
    int m_bRemoved = 0;
    BlockBord* m_pBord = nullptr;
    int m_nCol = 0;
    int m_nRow = 0;
    int m_bPaired = 0;
    uint32_t m_dwColor = 0xFFFFFFFFu;
    uint32_t m_dwColorStep = 0x11000000u;
    int m_nFlashCount = 0;
    int m_bVisible = 1;
    uint32_t m_dwSelectColor = 0;
    uint32_t m_dwSelLightColor = 0;
};

struct LineBlock {
    CBlock* pBlock1 = nullptr;
    CBlock* pBlock2 = nullptr;
};
