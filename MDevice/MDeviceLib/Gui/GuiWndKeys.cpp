// Keyboard navigation of the window tree: key scopes, the focus in reading order, presses by key
// and the focus frame.
#include <cstdlib>

#include "MDevice/MDeviceLib/Core/Constants.h"
#include "MDevice/MDeviceLib/Gui/private/GuiConstants.h"
#include "MDevice/MDeviceLib/Gui/GuiWnd.h"
#include "MDevice/MDeviceLib/Input/VirtualKeys.h"
#include "MDevice/MDeviceLib/Window/WindowEvent.h"

namespace {

int CentreX(const CGuiWnd& control) { return (control.GetRect().left + control.GetRect().right) / 2; }
int CentreY(const CGuiWnd& control) { return (control.GetRect().top + control.GetRect().bottom) / 2; }

// Two radios that answer to one group: the arrows select along such a run.
bool SameRadioGroup(const CGuiWnd* a, const CGuiWnd* b)
{
    return a != nullptr && b != nullptr && a->GetGroup() != nullptr && a->GetGroup() == b->GetGroup();
}

}  // namespace

bool CGuiWnd::IsKeyFocusable() const { return false; }

void CGuiWnd::OnKeyFocus(bool) {}

CGuiWnd* CGuiWnd::GetKeyDefault() { return m_pKeyDefault; }

bool CGuiWnd::IsKeyFading() const { return false; }

CGuiWnd* CGuiWnd::FindKeyScope()
{
    // Dialogs stack by the tree: the front child is the latest. One that is hidden takes no
    // input (the best times wait hidden under the name dialog), so it is no scope either.
    for (CGuiWnd* child : m_listChild) {
        if (child->m_nType == kGuiTypeDialog && child->m_bCreated != 0 && child->m_bVisible != 0) {
            return child->FindKeyScope();
        }
    }
    return this;
}

void CGuiWnd::CollectKeyControlsUnder(CGuiWnd& node, CGuiWnd** controls, int& count)
{
    // Oldest child first: creation order breaks ties in the reading order.
    for (auto it = node.m_listChild.rbegin(); it != node.m_listChild.rend(); ++it) {
        CGuiWnd* child = *it;
        // A dialog is a scope of its own, and what the mouse cannot reach the keys cannot either.
        if (!IsOffered(*child) || child->m_nType == kGuiTypeDialog) {
            continue;
        }
        if (child->IsKeyFocusable() && count < kMaxKeyControls) {
            controls[count++] = child;
        }
        CollectKeyControlsUnder(*child, controls, count);
    }
}

int CGuiWnd::CollectKeyControls(CGuiWnd** controls, int* rows)
{
    int count = 0;
    CollectKeyControlsUnder(*this, controls, count);
    // Top to bottom by centre (a stable insertion sort: few controls, no allocation)...
    for (int i = 1; i < count; ++i) {
        CGuiWnd* control = controls[i];
        int j = i;
        for (; j > 0 && CentreY(*controls[j - 1]) > CentreY(*control); --j) {
            controls[j] = controls[j - 1];
        }
        controls[j] = control;
    }
    // ...then into rows: controls whose centres lie within a row's tolerance of its first one
    // read as one line (a tall button beside a short one), left to right.
    int row = 0;
    int rowTop = count > 0 ? CentreY(*controls[0]) : 0;
    for (int i = 0; i < count; ++i) {
        if (CentreY(*controls[i]) - rowTop > pw::gui::kKeyRowTolerance) {
            ++row;
            rowTop = CentreY(*controls[i]);
        }
        rows[i] = row;
    }
    for (int i = 1; i < count; ++i) {
        CGuiWnd* control = controls[i];
        const int controlRow = rows[i];
        int j = i;
        for (; j > 0 && rows[j - 1] == controlRow && CentreX(*controls[j - 1]) > CentreX(*control); --j) {
            controls[j] = controls[j - 1];
        }
        controls[j] = control;
    }
    return count;
}

CGuiWnd* CGuiWnd::GetKeyFocus()
{
    CGuiWnd* controls[kMaxKeyControls];
    int count = 0;
    CollectKeyControlsUnder(*this, controls, count);
    CGuiWnd* found = nullptr;
    for (int i = 0; i < count; ++i) {
        // The edit box being typed in has the focus, however it got it.
        if (controls[i] == s_pFocus) {
            return controls[i];
        }
        if (controls[i] == m_pKeyFocus) {
            found = controls[i];
        }
    }
    return found;
}

void CGuiWnd::SetKeyFocus(CGuiWnd* control)
{
    CGuiWnd* previous = GetKeyFocus();
    m_pKeyFocus = control;
    m_bKeyFocusShown = 1;
    m_bKeyFocusClicked = 0;
    if (previous == control) {
        return;
    }
    if (previous != nullptr) {
        previous->OnKeyFocus(false);
    }
    if (control != nullptr) {
        control->OnKeyFocus(true);
    }
}

bool CGuiWnd::MoveKeyFocus(int virtualKey, bool backwards)
{
    CGuiWnd* controls[kMaxKeyControls];
    int rows[kMaxKeyControls];
    const int count = CollectKeyControls(controls, rows);
    if (count == 0) {
        return false;
    }
    CGuiWnd* current = GetKeyFocus();
    int index = -1;
    for (int i = 0; i < count; ++i) {
        if (controls[i] == current) {
            index = i;
        }
    }
    // The first key only shows where the focus stands: on the default button, else on the
    // first control. An edit box being typed in shows its focus already.
    if (index < 0 || (m_bKeyFocusShown == 0 && m_bKeyFocusClicked == 0 && current != s_pFocus)) {
        CGuiWnd* start = controls[0];
        CGuiWnd* preferred = GetKeyDefault();
        for (int i = 0; i < count; ++i) {
            if (controls[i] == preferred) {
                start = preferred;
            }
        }
        SetKeyFocus(start);
        return true;
    }
    int target = index;
    switch (virtualKey) {
    case pw::kVkTab: target = (index + (backwards ? count - 1 : 1)) % count; break;
    case pw::kVkLeft:
        if (index > 0 && rows[index - 1] == rows[index]) target = index - 1;
        break;
    case pw::kVkRight:
        if (index + 1 < count && rows[index + 1] == rows[index]) target = index + 1;
        break;
    case pw::kVkUp:
    case pw::kVkDown: {
        // The nearest control, by its centre, in the row above or below.
        const int wanted = rows[index] + (virtualKey == pw::kVkUp ? -1 : 1);
        int bestDistance = 0;
        for (int i = 0; i < count; ++i) {
            const int distance = std::abs(CentreX(*controls[i]) - CentreX(*controls[index]));
            if (rows[i] == wanted && (target == index || distance < bestDistance)) {
                target = i;
                bestDistance = distance;
            }
        }
        break;
    }
    default: return false;
    }
    CGuiWnd* next = controls[target];
    SetKeyFocus(next);
    // Along a row of radios of one group the arrows choose, as they do in any radio group.
    if ((virtualKey == pw::kVkLeft || virtualKey == pw::kVkRight) && next != current && SameRadioGroup(current, next)) {
        PressByKey(next);
    }
    return true;
}

void CGuiWnd::FollowClick(CGuiWnd* control)
{
    // An edit box keeps its own way (a click gives it the typing focus); containers and
    // statics hold no focus.
    if (!control->IsKeyFocusable() || control->m_nType == kGuiTypeEdit) {
        return;
    }
    CGuiWnd* scope = control->m_pParent;
    while (scope != nullptr && scope->m_nType != kGuiTypeDialog && scope->m_pParent != nullptr) {
        scope = scope->m_pParent;
    }
    if (scope == nullptr) {
        return;
    }
    if (scope->m_bKeyFocusShown != 0) {
        scope->SetKeyFocus(control);
        return;
    }
    scope->m_pKeyFocus = control;
    scope->m_bKeyFocusClicked = 1;
}

void CGuiWnd::PressByKey(CGuiWnd* control)
{
    CGuiWnd* controls[kMaxKeyControls];
    int count = 0;
    CollectKeyControlsUnder(*this, controls, count);
    bool live = false;
    for (int i = 0; i < count; ++i) {
        live = live || controls[i] == control;
    }
    if (!live) {
        return;
    }
    const int x = CentreX(*control);
    const int y = CentreY(*control);
    // Last thing done: the click may close this scope or leave the screen it belongs to.
    DispatchMouse(x, y, kGuiMouseLDown);
    DispatchMouse(x, y, kGuiMouseLUp);
}

bool CGuiWnd::OnNavigationKey(int virtualKey, unsigned modifiers)
{
    const bool shift = (modifiers & pw::kKeyModShift) != 0;
    // Ctrl and Alt combinations are commands of their own, never navigation.
    if ((modifiers & (pw::kKeyModCtrl | pw::kKeyModAlt)) != 0) {
        return false;
    }
    switch (virtualKey) {
    case pw::kVkTab:
    case pw::kVkLeft:
    case pw::kVkRight:
    case pw::kVkUp:
    case pw::kVkDown:
    case pw::kVkReturn:
    case pw::kVkSpace:
    case pw::kVkEscape: break;
    default: return false;
    }
    if (IsKeyFading()) {
        return true;  // nothing can be clicked while fading, by key or by mouse
    }
    switch (virtualKey) {
    case pw::kVkReturn: {
        CGuiWnd* focus = GetKeyFocus();
        // Enter presses a focused button; from anywhere else (an edit box just typed in, a
        // radio or check box just chosen) it confirms the window: its default button. Space
        // is the key that toggles.
        const bool pressFocus = focus != nullptr && focus->m_nType == kGuiTypeButton && m_bKeyFocusShown != 0;
        CGuiWnd* target = pressFocus ? focus : GetKeyDefault();
        if (target == nullptr || !target->IsKeyFocusable()) {
            return false;
        }
        PressByKey(target);
        return true;
    }
    case pw::kVkSpace: {
        CGuiWnd* focus = GetKeyFocus();
        if (m_bKeyFocusShown == 0 || focus == nullptr || focus->m_nType == kGuiTypeEdit) {
            return false;
        }
        PressByKey(focus);
        return true;
    }
    case pw::kVkEscape:
        if (m_pKeyCancel == nullptr || !m_pKeyCancel->IsKeyFocusable()) {
            return false;
        }
        PressByKey(m_pKeyCancel);
        return true;
    default: return MoveKeyFocus(virtualKey, shift);
    }
}

void CGuiWnd::DrawKeyFocus(CPainter& painter)
{
    // A dialog on top owns the keys: the screen under it shows no focus.
    if (m_bKeyFocusShown == 0 || HasDialogChild()) {
        return;
    }
    const CGuiWnd* focus = GetKeyFocus();
    if (focus == nullptr) {
        return;
    }
    const MRect& rect = focus->GetRect();
    // Just outside the control, so its own picture stays exactly as drawn.
    for (int i = 0; i < pw::gui::kKeyFocusThickness; ++i) {
        painter.DrawRect(rect.left - 1 - i, rect.top - 1 - i, rect.right + i, rect.bottom + i, kColorFocus, 0,
                         m_byAlpha);
    }
}
