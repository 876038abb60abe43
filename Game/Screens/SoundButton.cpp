// Press and hover sounds of the game's buttons.
#include "Game/Screens/SoundButton.h"

#include "Game/Sound/SoundEvents.h"

namespace {

constexpr int kPlayOnce = 1;

}  // namespace

CSoundButton::CSoundButton(CSoundEvents& soundEvents) : m_pSoundEvents(&soundEvents) {}

int CSoundButton::OnLButtonDown(int x, int y)
{
    const int result = CGuiButton::OnLButtonDown(x, y);
    // Silent when the base call did not leave the button down.
    if (m_nState == kButtonDown) {
        m_pSoundEvents->Play(CSoundEvents::kButtonDown, kPlayOnce);
    }
    return result;
}

int CSoundButton::OnMouseMove(int x, int y)
{
    // The state is taken before the base call, so only the change from normal to hover plays, once
    // per entry.
    const int before = m_nState;
    const int result = CGuiButton::OnMouseMove(x, y);
    if (before == kButtonNormal && m_nState == kButtonHover) {
        m_pSoundEvents->Play(CSoundEvents::kButtonFocus, kPlayOnce);
    }
    return result;
}
