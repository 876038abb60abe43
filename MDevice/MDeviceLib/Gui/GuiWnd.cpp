// The window tree: linking, deferred unlinking, mouse routing, drawing and keyboard focus.
#include "MDevice/MDeviceLib/Gui/GuiWnd.h"

#include <algorithm>
#include <utility>

#include "MDevice/MDeviceLib/Gui/private/GuiConstants.h"
#include "MDevice/MDeviceLib/Input/TextEditModel.h"

// There is only one focus holder for all windows. The destructor and Destroy clear it when it
// names the node going away.
CGuiWnd* CGuiWnd::s_pFocus = nullptr;
pw::TextEditModel* CGuiWnd::s_pEditWnd = nullptr;

CGuiWnd::CGuiWnd()
    : m_strFontName(pw::gui::kDefaultFontName),
      m_nFontSize(pw::gui::kDefaultFontSize),
      m_dwTextColor(pw::gui::kDefaultTextColor),
      m_byAlpha(pw::gui::kOpaque)
{
}

CGuiWnd::~CGuiWnd()
{
    // No virtual calls from here: the derived parts are gone. Focus and links are dropped so
    // that nothing keeps pointing at this node.
    if (s_pFocus == this) {
        s_pFocus = nullptr;
        // Nobody holds the focus now, so the hidden text field is told it lost it, as
        // SetFocus(nullptr) would do.
        if (s_pEditWnd != nullptr) {
            s_pEditWnd->SetFocused(false);
        }
    }
    // Children outliving this node get their owner and parent links cleared first. Otherwise their
    // own destruction would unlink them from freed memory.
    ForgetListedChildren();
    m_listChild.clear();
    m_vecRemove.clear();
    // Takes this node's entry out of whatever list still holds it, including a pending one, and
    // bumps that owner's epoch so its running walk stops.
    UnlinkFromListOwner();
}

void CGuiWnd::OnNotify(int, int) {}

void CGuiWnd::Enable(bool enable)
{
    m_bEnabled = enable ? 1 : 0;
    // This recurses: disabling disables every descendant, and enabling re-enables all of them,
    // including children that were disabled individually.
    for (CGuiWnd* child : m_listChild) {
        child->Enable(enable);
    }
}

void CGuiWnd::Draw(CPainter* pPainter)
{
    if (pPainter == nullptr) {
        return;
    }
    CPainter& painter = *pPainter;
    // This runs before the shown test, so pending unlinks are applied and the typing focus is
    // restored on hidden nodes too.
    Update();
    if (!IsShown()) {
        return;
    }
    if (m_pImage) {
        painter.DrawAni(m_ptDraw.x, m_ptDraw.y, m_pImage.get(), nullptr, m_byAlpha, kColorUnchanged);
    }
    // The children draw over this node's image, and the focus frame goes over everything.
    DrawChildren(painter);
    DrawKeyFocus(painter);
}

void CGuiWnd::Close(int)
{
    if (!m_bCreated) {
        return;
    }
    // Close may run inside the parent's walk of its children, so the entry is only marked here and
    // erased at the parent's next Update.
    if (m_pParent != nullptr) {
        m_pParent->RequestUnlink(this);
    }
    Destroy();
}

int CGuiWnd::Update()
{
    // This puts the typing focus back when the text field lost it while this node still holds the
    // focus.
    if (s_pFocus == this && s_pEditWnd != nullptr && !s_pEditWnd->IsFocused()) {
        s_pEditWnd->SetFocused(true);
    }
    if (!m_vecRemove.empty()) {
        // A std::list erase invalidates only the erased element, and RequestUnlink never records
        // one position twice, so every stored iterator is still valid here.
        for (ChildList::iterator position : m_vecRemove) {
            CGuiWnd* child = *position;
            m_listChild.erase(position);
            // The node can be listed twice, for example when it is closed and re-created under the
            // same parent before an Update. Erasing the old entry then leaves it listed, so its
            // owner and press-taker links stay.
            if (std::find(m_listChild.begin(), m_listChild.end(), child) == m_listChild.end()) {
                if (child->m_pListOwner == this) {
                    child->m_pListOwner = nullptr;
                }
                if (m_pPressTaker == child) {
                    m_pPressTaker = nullptr;
                }
            }
        }
        m_vecRemove.clear();
    }
    return 1;
}

void CGuiWnd::MoveBy(int dx, int dy)
{
    // Coordinates are absolute, so the whole subtree moves by the same delta.
    m_rcWnd.left += dx;
    m_rcWnd.right += dx;
    m_rcWnd.top += dy;
    m_rcWnd.bottom += dy;
    RecomputeDrawPos();
    for (CGuiWnd* child : m_listChild) {
        child->MoveBy(dx, dy);
    }
}

void CGuiWnd::Destroy()
{
    if (s_pFocus == this) {
        SetFocus(nullptr);
    }
    for (CGuiWnd* child : m_listChild) {
        child->Destroy();
    }
    // ClearChildren bumps the epoch so any walk over this list stops. The children themselves are
    // only unlinked, never deleted.
    m_bCreated = 0;
    ClearChildren();
    m_pParent = nullptr;
}

bool CGuiWnd::OnCreate()
{
    // A subclass that returns false makes Create empty the node's children, and m_bCreated stays
    // 0.
    m_byAlpha = pw::gui::kOpaque;
    return true;
}

int CGuiWnd::OnRButtonDown(int x, int y) { return OfferToChildren(kGuiMouseRDown, x, y); }
int CGuiWnd::OnRButtonUp(int x, int y) { return OfferToChildren(kGuiMouseRUp, x, y); }
int CGuiWnd::OnLButtonDown(int x, int y) { return OfferToChildren(kGuiMouseLDown, x, y); }
int CGuiWnd::OnLButtonUp(int x, int y) { return OfferToChildren(kGuiMouseLUp, x, y); }
int CGuiWnd::OnMouseMove(int x, int y) { return OfferToChildren(kGuiMouseMove, x, y); }

void CGuiWnd::OnKillFocus() {}
void CGuiWnd::OnSetFocus() {}
void CGuiWnd::OnTextChanged() {}

bool CGuiWnd::IsClosing() const { return false; }

const CGuiWnd* CGuiWnd::GetGroup() const { return nullptr; }

void CGuiWnd::Create(CGuiWnd* parent)
{
    if (m_bCreated) {
        return;
    }
    // This drops any children linked during a previous life. The epoch bump stops any walk of
    // them.
    ClearChildren();
    // Closed under another node that has not drawn since, this node is still listed there,
    // pending; a node keeps track of one list only, so that entry goes now (a walk of that list
    // in progress sees the change and stops).
    if (m_pListOwner != nullptr && m_pListOwner != parent) {
        UnlinkFromListOwner();
    }
    m_pParent = parent;
    // Every opening starts as the mouse left it: no focus shown until a key is used.
    m_pKeyFocus = nullptr;
    m_bKeyFocusShown = 0;
    m_bKeyFocusClicked = 0;
    if (parent != nullptr) {
        // push_front makes the newest child the first offered mouse events and the last drawn, so
        // it sits on top.
        parent->m_listChild.push_front(this);
        m_pListOwner = parent;
        // Example: a parent at (100,50) turns a child rectangle (10,20,60,40) into
        // (110,70,160,90).
        m_rcWnd.left += parent->m_rcWnd.left;
        m_rcWnd.right += parent->m_rcWnd.left;
        m_rcWnd.top += parent->m_rcWnd.top;
        m_rcWnd.bottom += parent->m_rcWnd.top;
    }
    RecomputeDrawPos();
    m_bVisible = 1;
    m_bEnabled = 1;
    if (OnCreate()) {
        m_bCreated = 1;
    } else {
        // A failed node stays in the parent's list, but IsOffered and HasDialogChild skip it
        // because m_bCreated is 0.
        ClearChildren();
    }
}

void CGuiWnd::Create(int x, int y, int width, int height, CGuiWnd* parent)
{
    if (m_bCreated) {
        return;
    }
    m_rcWnd = MRect{x, y, x + width, y + height};
    Create(parent);
}

void CGuiWnd::SetRect(int left, int top, int right, int bottom)
{
    m_rcWnd = MRect{left, top, right, bottom};
    RecomputeDrawPos();
}

// Only the new top-left is used; the size is kept, and MoveBy carries the children along.
void CGuiWnd::MoveToRect(int left, int top, int, int) { MoveBy(left - m_rcWnd.left, top - m_rcWnd.top); }

void CGuiWnd::MoveToPos(int x, int y, int width, int height)
{
    // The size is set before the move, and only this node is resized; the children just shift.
    m_rcWnd.right = m_rcWnd.left + width;
    m_rcWnd.bottom = m_rcWnd.top + height;
    MoveBy(x - m_rcWnd.left, y - m_rcWnd.top);
}

bool CGuiWnd::PtInRect(int x, int y) const
{
    // The test is half-open: a rectangle (0,0,10,10) contains x and y from 0 to 9.
    return x >= m_rcWnd.left && x < m_rcWnd.right && y >= m_rcWnd.top && y < m_rcWnd.bottom;
}

void CGuiWnd::SetImage(std::unique_ptr<CToyAniData> image) { m_pImage = std::move(image); }

void CGuiWnd::SetImageOffset(int dx, int dy)
{
    m_ptImageOffset = GuiPoint{dx, dy};
    RecomputeDrawPos();
}

void CGuiWnd::SetAlpha(std::uint8_t alpha)
{
    m_byAlpha = alpha;
    // Alpha is pushed down to every descendant, overriding any value of their own.
    for (CGuiWnd* child : m_listChild) {
        child->SetAlpha(alpha);
    }
}

void CGuiWnd::ClientToScreen(GuiPoint& point) const
{
    point.x += m_rcWnd.left;
    point.y += m_rcWnd.top;
}

void CGuiWnd::ClientToScreen(MRect& rect) const
{
    rect.left += m_rcWnd.left;
    rect.right += m_rcWnd.left;
    rect.top += m_rcWnd.top;
    rect.bottom += m_rcWnd.top;
}

int CGuiWnd::DispatchMouse(int x, int y, int kind)
{
    switch (kind) {
    case kGuiMouseMove: return OnMouseMove(x, y);
    case kGuiMouseLDown: return OnLButtonDown(x, y);
    case kGuiMouseLUp: return OnLButtonUp(x, y);
    case kGuiMouseRDown: return OnRButtonDown(x, y);
    case kGuiMouseRUp: return OnRButtonUp(x, y);
    default: return kGuiPass;
    }
}

bool CGuiWnd::HasDialogChild() const
{
    // Only live dialogs count: a closed one waiting to be unlinked, or one whose creation
    // failed, must not keep blocking the screen below.
    return std::any_of(m_listChild.begin(), m_listChild.end(),
                       [](const CGuiWnd* child) { return child->m_nType == kGuiTypeDialog && child->m_bCreated != 0; });
}

void CGuiWnd::SetFocus(CGuiWnd* control)
{
    // The old holder gets OnKillFocus even when it is the same control being focused again.
    CGuiWnd* previous = s_pFocus;
    if (previous != nullptr) {
        previous->OnKillFocus();
    }
    s_pFocus = control;
    if (control != nullptr) {
        control->OnSetFocus();
    }
    if (s_pEditWnd != nullptr) {
        s_pEditWnd->SetFocused(control != nullptr);
    }
}

void CGuiWnd::NotifyTextChanged()
{
    if (s_pFocus != nullptr) {
        s_pFocus->OnTextChanged();
    }
}

std::optional<int> CGuiWnd::MousePrologue() const
{
    if (!IsShown()) {
        return kGuiPass;
    }
    if (IsKeyFading()) {
        return kGuiHandled;
    }
    return std::nullopt;
}

int CGuiWnd::OfferToChildren(GuiMouseKind kind, int x, int y)
{
    if (kind == kGuiMouseLUp) {
        return OfferRelease(x, y);
    }
    const bool press = kind == kGuiMouseLDown;
    // Each new press forgets the old taker first, so a press that nobody takes leaves no stale
    // capture.
    if (press) {
        m_pPressTaker = nullptr;
    }
    // If a handler empties or unlinks from this list, the epoch changes and the iterator can no
    // longer be trusted.
    const unsigned epoch = m_nChildEpoch;
    for (ChildList::iterator it = m_listChild.begin(); it != m_listChild.end(); ++it) {
        CGuiWnd* child = *it;
        if (!IsOffered(*child)) {
            continue;
        }
        if (child->DispatchMouse(x, y, kind) == kGuiHandled) {
            // The taker is recorded only when the list survived the handler. Otherwise the pointer
            // could outlive its entry.
            if (press && epoch == m_nChildEpoch) {
                m_pPressTaker = child;
                FollowClick(child);
            }
            return kGuiHandled;
        }
        if (epoch != m_nChildEpoch) {
            return kGuiPass;  // a handler destroyed this node: the list it walked is gone
        }
    }
    return kGuiPass;
}

int CGuiWnd::OfferRelease(int x, int y)
{
    // The taker is taken out first, so the capture ends with this release whatever the handlers
    // do.
    CGuiWnd* taker = std::exchange(m_pPressTaker, nullptr);
    const unsigned epoch = m_nChildEpoch;
    for (ChildList::iterator it = m_listChild.begin(); it != m_listChild.end(); ++it) {
        CGuiWnd* child = *it;
        if (!IsOffered(*child)) {
            continue;
        }
        // Once the walk reaches the taker, it receives the release in its normal turn and must not
        // get a second one.
        if (child == taker) {
            taker = nullptr;
        }
        if (child->OnLButtonUp(x, y) == kGuiHandled) {
            // A control in front took the release: the one holding the press still gets it, or
            // it would stay pressed (an arrow would keep stepping whenever hovered).
            if (taker != nullptr && epoch == m_nChildEpoch && IsOffered(*taker)) {
                taker->OnLButtonUp(x, y);
            }
            return kGuiHandled;
        }
        if (epoch != m_nChildEpoch) {
            return kGuiPass;
        }
    }
    return kGuiPass;
}

bool CGuiWnd::IsOffered(const CGuiWnd& child)
{
    return child.m_bVisible != 0 && child.m_bCreated != 0 && child.m_bEnabled != 0;
}

void CGuiWnd::DrawChildren(CPainter& painter)
{
    const unsigned epoch = m_nChildEpoch;
    // The walk runs back to front: the last-listed, oldest child is drawn first and the front one
    // last, on top.
    for (ChildList::reverse_iterator it = m_listChild.rbegin(); it != m_listChild.rend(); ++it) {
        (*it)->Draw(&painter);
        if (epoch != m_nChildEpoch) {
            return;
        }
    }
}

void CGuiWnd::RecomputeDrawPos()
{
    m_ptDraw = GuiPoint{m_rcWnd.left + m_ptImageOffset.x, m_rcWnd.top + m_ptImageOffset.y};
}

void CGuiWnd::RequestUnlink(CGuiWnd* child)
{
    for (ChildList::iterator it = m_listChild.begin(); it != m_listChild.end(); ++it) {
        // A child already marked is not recorded again, so Update never erases the same iterator
        // twice.
        if (*it == child && std::find(m_vecRemove.begin(), m_vecRemove.end(), it) == m_vecRemove.end()) {
            m_vecRemove.push_back(it);
            return;
        }
    }
}

void CGuiWnd::ClearChildren()
{
    ForgetListedChildren();
    m_listChild.clear();
    m_vecRemove.clear();
    // The capture goes with the list, since the taker is no longer a child.
    m_pPressTaker = nullptr;
    ++m_nChildEpoch;
}

void CGuiWnd::ForgetListedChildren()
{
    for (CGuiWnd* child : m_listChild) {
        if (child->m_pListOwner == this) {
            child->m_pListOwner = nullptr;
        }
        if (child->m_pParent == this) {
            child->m_pParent = nullptr;
        }
    }
}

void CGuiWnd::UnlinkFromListOwner()
{
    CGuiWnd* owner = m_pListOwner;
    if (owner == nullptr) {
        return;
    }
    m_pListOwner = nullptr;
    // Pending iterators to this node are dropped before the erase, because they would dangle
    // afterwards.
    std::erase_if(owner->m_vecRemove, [this](ChildList::iterator it) { return *it == this; });
    // remove deletes every entry equal to this node, covering a node listed twice.
    owner->m_listChild.remove(this);
    if (owner->m_pPressTaker == this) {
        owner->m_pPressTaker = nullptr;
    }
    // The bump makes any walk of the owner's list that is running stop instead of using a freed
    // position.
    ++owner->m_nChildEpoch;
}
