// CTipText: the message line's state; the game layer draws GetShownText.
#include "Game/Board/TipText.h"

namespace {
const char* const kTexts[CTipText::kTextCount] = {
    "",
    "Can't connect the tiles!",
    "Tiles are not the same!",
    "Choose 'Rules' from menu for matching rules.",
};
}  // namespace

void CTipText::Show(int n)
{
    // A repeat of the last failure shows the reminder and forgets that failure, so kNotSame three
    // times in a row shows 2, 3, 2.
    if (n != kNone && n == m_nLastFailure) {
        m_nShown = kRulesReminder;
        m_nLastFailure = kNone;
        return;
    }
    m_nShown = n;
    // Showing kNone keeps the last failure, so a failure after a blank line still counts as a
    // repeat.
    if (n != kNone) m_nLastFailure = n;
}

void CTipText::Clear()
{
    m_nShown = kNone;
    m_nLastFailure = kNone;
}

const char* CTipText::GetText(int n) { return n >= 0 && n < kTextCount ? kTexts[n] : kTexts[kNone]; }
