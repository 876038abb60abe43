// CoolText: the floating texts that reward removing pairs in quick succession. Each quick
// removal shows the next text of the configured list between the two tiles; the text drifts,
// stays at full strength for a while, then fades out. The same kind of text, held longer, warns
// that a move has left the board impossible to clear.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Game/Board/BoardTypes.h"

class CIniReader;
class MGraphics;

class CoolText {
public:
    struct Item {
        int nText = 0;
        uint32_t dwColor = 0xFFFFFFFFu;
        int x = 0;
        int y = 0;
        int nFrames = 0;
        int nHold = 0;  // frames at full alpha before the fade
    };
    // The text index of the warning.
    static constexpr int kWarningText = -1;

    // Reads section "CoolText" of "ini/GameScene.ini" (every key of the series required; the
    // warning's "WarningText" and "WarningFrameCount" optional: no text, no warning) and starts
    // the series clock now.
    void Init(CIniReader& reader);
    // A pair went; (x1, y1) and (x2, y2) are the first and last points of its link path.
    // pGraphics measures the text (null measures 0 by 0). Returns 1 when a series text
    // appeared (the caller plays the series sound), 0 otherwise.
    int OnRemove(int x1, int y1, int x2, int y2, MGraphics* pGraphics);
    // The warning, centred on (x, y) and kept inside the screen's width; 0 when none is configured.
    int ShowWarning(int x, int y, MGraphics* pGraphics);
    bool IsWarningShown() const;
    void SetWarning(const std::string& strText, int nFrames);
    // Once per frame: drift, hold, fade, and drop the faded items.
    void Update();
    void Draw(MGraphics* pGraphics) const;
    // Drops every floating text (the series continues).
    void Clear() { m_listItems.clear(); }

    // Configuration set directly (tests).
    void Configure(const std::string& strFont, int nSpacing, BoardPoint ptMoveStep, int nHideFrameCount,
                   int nNormalFrames, int nTimeIntervalMs, std::vector<std::string> vecTexts);
    static uint32_t FadeStepOf(int nHideFrameCount);

    const std::vector<Item>& GetItems() const { return m_listItems; }
    const std::vector<std::string>& GetTexts() const { return m_vecTexts; }
    int GetSeriesLevel() const { return m_nSeriesLevel; }
    uint32_t GetFadeStep() const { return m_dwFadeStep; }

private:
    std::string m_strFont;
    int m_nSpacing = 0;
    BoardPoint m_ptMoveStep;
    uint32_t m_dwFadeStep = 0xFF000000u;
    int m_nNormalFrames = 0;
    int m_nTimeInterval = 0;
    std::vector<std::string> m_vecTexts;
    std::string m_strWarning;
    int m_nWarningFrames = 0;
    // Items in creation order; capacity is kept between games so a series does not allocate.
    std::vector<Item> m_listItems;
    int64_t m_nLastRemove = 0;
    int m_nSeriesLevel = 0;
};
