// CSelectRadio: the animated mark of the chosen layout and the veil over the others.
#include "Game/Screens/SelectRadio.h"

#include "MDevice/MDeviceLib/Core/Clock.h"
#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDevice/MDeviceLib/Graphics/GraphicsSystem.h"

namespace {
constexpr MColor kBlack = 0x00000000;
}  // namespace

bool CSelectRadio::OnCreate()
{
    CGuiRadio::OnCreate();
    // Each creation restarts the mark at its first frame and its timer at now.
    m_nCurFrame = 0;
    m_nFrameCount = kMarkFrames;
    m_nRepeat = 0;
    m_nInterval = kMarkIntervalMs;
    m_nClock = pw::NowMs();
    return true;
}

int CSelectRadio::Update()
{
    const int result = CGuiRadio::Update();
    const std::int64_t now = pw::NowMs();
    // Frames advance at most once per interval: with 100 ms and two frames the mark swaps every
    // 100 ms.
    if (now - m_nClock < m_nInterval) {
        return result;
    }
    m_nClock = now;
    // At the last frame, repeat 0 wraps forever, above 1 counts down a round and wraps, and 1
    // holds the last frame; repeat 2 plays frames 0,1,0,1 then stays on 1.
    if (m_nCurFrame + 1 < m_nFrameCount) {
        ++m_nCurFrame;
    } else if (m_nRepeat == 0) {
        m_nCurFrame = 0;
    } else if (m_nRepeat > 1) {
        --m_nRepeat;
        m_nCurFrame = 0;
    }
    return result;
}

void CSelectRadio::Draw(CPainter* painter)
{
    if (painter == nullptr) {
        return;
    }
    CGuiRadio::Draw(painter);
    if (!IsShown()) {
        return;
    }
    if (GetCheck()) {
        // Straight to the graphics system: the mark ignores the node's fade.
        m_Graphics.DrawAni(m_rcWnd.left + kMarkOffsetX, m_rcWnd.top + kMarkOffsetY, kMarkAniPath, kMarkTitle,
                           m_nCurFrame, nullptr, kColorUnchanged, 0);
    } else {
        // Unchosen layouts get a black veil over the rectangle shifted by the image offset.
        painter->DrawRect(m_rcWnd.left + m_ptImageOffset.x, m_rcWnd.top + m_ptImageOffset.y,
                          m_rcWnd.right + m_ptImageOffset.x, m_rcWnd.bottom + m_ptImageOffset.y, kBlack, 1, kDimAlpha);
    }
}
