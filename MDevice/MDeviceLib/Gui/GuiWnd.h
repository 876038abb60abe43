// The base of every control and screen window: the window tree, mouse routing, drawing, focus.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MDevice/MDeviceLib/Graphics/MGraphicsTypes.h"
#include "MDevice/MDeviceLib/Graphics/Painter.h"
#include "MDevice/MDeviceLib/Gui/ToyAniData.h"

namespace pw {
class TextEditModel;
}

struct GuiPoint {
    int x = 0;
    int y = 0;
};

// Type codes set by each class's constructor; only kGuiTypeDialog is ever tested.
enum GuiType : int {
    kGuiTypeWnd = 0,
    kGuiTypeButton = 1,
    kGuiTypeCheckBox = 2,
    kGuiTypeDialog = 4,
    kGuiTypeEdit = 5,
    kGuiTypeProgress = 9,
    kGuiTypeRadio = 10,
    kGuiTypeRadioGroup = 11,
    kGuiTypeStatic = 13,
};

// Kinds accepted by DispatchMouse.
enum GuiMouseKind : int {
    kGuiMouseMove = 0,
    kGuiMouseLDown = 1,
    kGuiMouseLUp = 2,
    kGuiMouseRDown = 3,
    kGuiMouseRUp = 4,
};

// Mouse handlers return this pass flag: kGuiPass lets the event go on to the next sibling.
inline constexpr int kGuiHandled = 0;
inline constexpr int kGuiPass = 1;

// A node of the window tree. Nodes are not owned by the tree: windows hold their controls as
// members and link them with Create; unlinking never deletes a node. Coordinates are absolute
// screen pixels once a node is created.
class CGuiWnd {
public:
    using ChildList = std::list<CGuiWnd*>;

    CGuiWnd();
    CGuiWnd(const CGuiWnd&) = delete;
    CGuiWnd& operator=(const CGuiWnd&) = delete;

    // Virtual operations, kept in this order by every control class.
    virtual ~CGuiWnd();                   // 0
    virtual void OnNotify(int a, int b);  // 1
    virtual void Enable(bool enable);     // 2
    // Updates the node and draws it and its children; a null painter does nothing at all.
    virtual void Draw(CPainter* painter);     // 3
    virtual void Close(int result);           // 4
    virtual int Update();                     // 5
    virtual void MoveBy(int dx, int dy);      // 6
    virtual void Destroy();                   // 7
    virtual bool OnCreate();                  // 8
    virtual int OnRButtonDown(int x, int y);  // 9
    virtual int OnRButtonUp(int x, int y);    // 10
    virtual int OnLButtonDown(int x, int y);  // 11
    virtual int OnLButtonUp(int x, int y);    // 12
    virtual int OnMouseMove(int x, int y);    // 13
    virtual void OnKillFocus();               // 14
    virtual void OnSetFocus();                // 15
    virtual void OnTextChanged();             // 16
    // Whether the keyboard focus can rest on this control (buttons, check boxes, radios and
    // edit boxes that are up and enabled); plain windows and statics cannot hold it.
    virtual bool IsKeyFocusable() const;  // 17
    // The keyboard focus came to (true) or left (false) this control; an edit box takes or
    // gives up the typing focus with it.
    virtual void OnKeyFocus(bool gained);  // 18

    // Links this node under parent (a root when null); the stored rectangle is relative to the
    // parent and becomes absolute here. Does nothing when already created.
    void Create(CGuiWnd* parent);
    void Create(int x, int y, int width, int height, CGuiWnd* parent);

    // Sets the parent-relative rectangle a later Create makes absolute (what a loader reads).
    void SetRect(int left, int top, int right, int bottom);
    void SetVisible(bool visible) { m_bVisible = visible ? 1 : 0; }
    void MoveToRect(int left, int top, int right, int bottom);
    void MoveToPos(int x, int y, int width, int height);
    const MRect& GetRect() const { return m_rcWnd; }
    CGuiWnd* GetParent() const { return m_pParent; }
    bool PtInRect(int x, int y) const;
    void SetImage(std::unique_ptr<CToyAniData> image);
    const CToyAniData* GetImage() const { return m_pImage.get(); }
    void SetImageOffset(int dx, int dy);
    void SetAlpha(std::uint8_t alpha);
    void ClientToScreen(GuiPoint& point) const;
    void ClientToScreen(MRect& rect) const;
    // The entry point of a layer: routes one event of GuiMouseKind to the handler; returns the
    // pass flag (kGuiPass for an unknown kind).
    int DispatchMouse(int x, int y, int kind);
    bool HasDialogChild() const;

    void SetFontName(const std::string& name) { m_strFontName = name; }
    void SetFontSize(int size) { m_nFontSize = size; }
    void SetTextColor(MColor color) { m_dwTextColor = color; }

    bool IsVisible() const { return m_bVisible != 0; }
    bool IsEnabled() const { return m_bEnabled != 0; }
    bool IsCreated() const { return m_bCreated != 0; }
    std::uint8_t GetAlpha() const { return m_byAlpha; }
    int GetType() const { return m_nType; }
    GuiPoint GetDrawPos() const { return m_ptDraw; }
    const std::string& GetFontName() const { return m_strFontName; }
    int GetFontSize() const { return m_nFontSize; }
    MColor GetTextColor() const { return m_dwTextColor; }
    const ChildList& GetChildren() const { return m_listChild; }
    size_t GetPendingUnlinkCount() const { return m_vecRemove.size(); }

    // Keyboard focus, one holder for the whole program. The hidden text field is what receives
    // the keystrokes while a control holds the focus.
    static void SetFocus(CGuiWnd* control);
    static CGuiWnd* GetFocus() { return s_pFocus; }
    bool HasFocus() const { return s_pFocus == this; }
    static void SetEditWindow(pw::TextEditModel* editWindow) { s_pEditWnd = editWindow; }
    static pw::TextEditModel* GetEditWindow() { return s_pEditWnd; }
    // Called when the hidden text field reports a change: OnTextChanged of the focus holder.
    static void NotifyTextChanged();

    // Keyboard navigation. Every screen and dialog is a key scope: Tab and Shift+Tab (and the
    // arrows) move a focus between its controls in reading order, Space presses the focused
    // control, Enter a focused button and otherwise the scope's default button, and Escape its
    // cancel button. The focus stays hidden, and the screen looks as it always did,
    // until a navigation key is used in that scope; it is drawn as a gold frame around the
    // control. A press by key is a click at the control's centre through the scope, so the
    // control, its sounds and its window react exactly as to the mouse.
    //
    // The buttons Enter and Escape press in this scope (either may be null). Both must be
    // descendants of this window.
    void SetKeyButtons(CGuiWnd* defaultButton, CGuiWnd* cancelButton)
    {
        m_pKeyDefault = defaultButton;
        m_pKeyCancel = cancelButton;
    }
    CGuiWnd* GetKeyCancel() const { return m_pKeyCancel; }
    // What Enter presses when no control has the focus; a window may choose by its state.
    virtual CGuiWnd* GetKeyDefault();  // 19
    // True while the window fades (a dialog): keys, like clicks, do nothing then.
    virtual bool IsKeyFading() const;  // 20
    // Answered and on its way out (a dialog fading out); a plain window never is.
    virtual bool IsClosing() const;  // 21
    // The radio group that answers for this control; null for anything but a grouped radio.
    virtual const CGuiWnd* GetGroup() const;  // 22
    // The scope keys go to under this root: the frontmost open, visible dialog (a dialog's own
    // dialogs first), or the root itself.
    CGuiWnd* FindKeyScope();
    // Handles a navigation key in this scope (see above); false when the key is not one or
    // there is nothing for it to do, so the caller may use it. While the scope fades every key
    // is taken and ignored, as the mouse's clicks are.
    bool OnNavigationKey(int virtualKey, unsigned modifiers);
    // The control holding this scope's keyboard focus (the edit box being typed in counts);
    // null when there is none or it is no longer up.
    CGuiWnd* GetKeyFocus();
    bool IsKeyFocusShown() const { return m_bKeyFocusShown != 0; }
    // Moves the scope's focus to the control (one of its focusable controls) and shows it.
    void SetKeyFocus(CGuiWnd* control);
    // Hides the focus frame (the keys went elsewhere, say to the board).
    void HideKeyFocus()
    {
        m_bKeyFocusShown = 0;
        m_bKeyFocusClicked = 0;
    }
    // A click at the control's centre through this scope; nothing when it is not focusable.
    void PressByKey(CGuiWnd* control);

protected:
    // Visible and created: what drawing and the subclasses' own content require.
    bool IsShown() const { return m_bVisible != 0 && m_bCreated != 0; }
    // The opening of a mouse handler that has more to do than offer the event to the children:
    // a window that is not up passes the event, and one that is fading (IsKeyFading) takes it,
    // since nothing can be clicked while it fades. Empty: the handler goes on with the event.
    std::optional<int> MousePrologue() const;
    // Offers a mouse event to the children, topmost first, skipping hidden, uncreated and
    // disabled ones; kGuiHandled as soon as one handles it. The child that handles a left press
    // is remembered: the matching release reaches it even when a child in front handles that.
    int OfferToChildren(GuiMouseKind kind, int x, int y);
    void DrawChildren(CPainter& painter);
    void RecomputeDrawPos();
    // Records the child's position for removal at the next Update (a walk may be running).
    void RequestUnlink(CGuiWnd* child);
    // The gold frame around the focused control, when this scope shows one and is on top.
    void DrawKeyFocus(CPainter& painter);

    std::unique_ptr<CToyAniData> m_pImage;
    GuiPoint m_ptDraw;
    int m_bVisible = 1;
    int m_bEnabled = 1;
    int m_bCreated = 0;
    MRect m_rcWnd;
    GuiPoint m_ptImageOffset;
    ChildList m_listChild;
    std::vector<ChildList::iterator> m_vecRemove;
    CGuiWnd* m_pParent = nullptr;
    std::string m_strFontName;
    int m_nFontSize;
    MColor m_dwTextColor;
    std::uint8_t m_byAlpha;
    int m_nType = kGuiTypeWnd;

private:
    void ClearChildren();
    void ForgetListedChildren();
    void UnlinkFromListOwner();
    int OfferRelease(int x, int y);
    // Visible, created and enabled: what a child must be to be offered a mouse event.
    static bool IsOffered(const CGuiWnd& child);

    // This scope's focusable controls in reading order (rows top to bottom, left to right in a
    // row), at most kMaxKeyControls of them; returns how many. rows receives each one's row.
    static constexpr int kMaxKeyControls = 64;
    int CollectKeyControls(CGuiWnd** controls, int* rows);
    void CollectKeyControlsUnder(CGuiWnd& node, CGuiWnd** controls, int& count);
    // Moves the focus for Tab (step +1 or -1) or an arrow; the focus is shown first where it
    // stands (the default button, else the first control) when it was hidden.
    bool MoveKeyFocus(int virtualKey, bool backwards);
    // A click took the control (a button, radio or check box): its key scope's focus goes there,
    // so the keys go on from where the player clicked. A hidden focus stays hidden.
    static void FollowClick(CGuiWnd* control);

    // The node whose child list holds an entry for this one (it can outlive a Close until that
    // node's next Update), so a node deleted early never leaves a dangling entry behind.
    CGuiWnd* m_pListOwner = nullptr;
    // Bumped whenever the child list is emptied, so a walk in progress notices and stops.
    unsigned m_nChildEpoch = 0;
    // The child that handled the last left press, until the release (cleared when it leaves the
    // list): release capture belongs to the control that took the press.
    CGuiWnd* m_pPressTaker = nullptr;
    // Keyboard navigation of this window as a key scope. The pointers name controls the
    // window owns, and are only used after a walk of its live controls has found them.
    CGuiWnd* m_pKeyFocus = nullptr;
    CGuiWnd* m_pKeyDefault = nullptr;
    CGuiWnd* m_pKeyCancel = nullptr;
    int m_bKeyFocusShown = 0;
    // The hidden focus was put on a control by a click: the next key moves on from it instead of
    // first showing where the focus stands.
    int m_bKeyFocusClicked = 0;

    static CGuiWnd* s_pFocus;
    static pw::TextEditModel* s_pEditWnd;
};
