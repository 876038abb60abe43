// The button of every game screen and dialog: a push button with press and hover sounds.
#pragma once

#include "MDevice/MDeviceLib/Gui/GuiButton.h"

class CSoundEvents;

// Plays ButtonDown when pressed and ButtonFocus once when the mouse enters it from its normal
// state (not while moving inside it, and not when coming back while held down).
class CSoundButton : public CGuiButton {
public:
    // Plays through the given events (which must outlive the button).
    explicit CSoundButton(CSoundEvents& soundEvents);

    int OnLButtonDown(int x, int y) override;
    int OnMouseMove(int x, int y) override;

private:
    CSoundEvents* m_pSoundEvents;
};
