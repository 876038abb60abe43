// CompleteAniPlayer: frame stepping with the repeat rule.
#include "Game/Dialogs/CompleteAniPlayer.h"

void CompleteAniPlayer::Init(const std::string& strTitle, int nFrameCount, int nIntervalMs, int nRepeat, int64_t nNow)
{
    m_strTitle = strTitle;
    m_nFrame = 0;
    m_nFrameCount = nFrameCount;
    m_nInterval = nIntervalMs;
    m_nRepeat = nRepeat;
    m_nClock = nNow;
}

int CompleteAniPlayer::Advance(int64_t nNow)
{
    m_nClock = nNow;
    // Steps forward until the last frame, index nFrameCount - 1; with 4 frames, three calls move
    // from frame 0 to frame 3.
    if (m_nFrame < m_nFrameCount - 1) {
        ++m_nFrame;
        return 1;
    }
    if (m_nRepeat == 1) {
        return 0;
    }
    m_nFrame = 0;
    if (m_nRepeat == 0) {
        return 0;
    }
    // Each pass counts down, so nRepeat 3 rewinds twice and the third pass stops on its last
    // frame.
    --m_nRepeat;
    return 1;
}
