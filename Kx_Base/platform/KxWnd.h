#pragma once
// kxw::Wnd: a window object (the CWnd role). The C++ object owns a QWidget through a QPointer and
// outlives it: DestroyWindow() destroys owned windows, runs OnDestroy, destroys the child windows,
// kills the timers, drops the posted messages, releases the Handle, hides the widget and
// deleteLater()s it, and calls PostNcDestroy last (which may `delete this`). The object may also be
// deleted inside one of its own handlers: its window is destroyed, its Qt connections are cut and
// the widget goes later.
//
// Messages: SendMessage calls WindowProc synchronously (UI thread only); WindowProc looks up the
// class's MessageMap (WM_COMMAND -> OnCommand -> OnCmdMsg, WM_NOTIFY -> OnNotify, others by number)
// and falls back to DefWindowProc. PostMessage queues (kxw::PostedMessageEvent).
//
// Reflection (ON_CONTROL_REFLECT / ON_NOTIFY_REFLECT): every window, dialog, view or frame, offers a child
// window's WM_COMMAND or WM_NOTIFY to that child's OnChildNotify before its own map sees it; a child that
// keeps it there keeps it from the parent. So any window can host controls as a dialog does.
//
// Qt events reach the map as: close request -> WM_CLOSE (default: DestroyWindow), resize -> WM_SIZE,
// move -> WM_MOVE, focus in/out -> WM_SETFOCUS/WM_KILLFOCUS. Keyboard and mouse input is offered to
// PreTranslateMessage (kxw::App's walk) but otherwise handled by the Qt widgets themselves.
//
// Derived classes that connect Qt signals should use Context() as the connection context object
// (it exists from Create to the destruction of the window), so that the connections die with the
// window and with the Wnd object.

#include "platform/KxCmdTarget.h"
#include "platform/KxHandle.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMsg.h"
#include "platform/KxTimerSet.h"

#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

namespace kxw
{
class Menu;

/// WM_REFLECT_BASE of MFC: a window's map may take reflected messages as WM_REFLECT_BASE + message.
inline constexpr uint WM_REFLECT_BASE = 0xBC00;

class Wnd : public CmdTarget
{
public:
    Wnd();
    ~Wnd() override;

    // --- window life ---------------------------------------------------------------------------
    /// Makes widget this object's window: allocates the Handle, records parent (for a top-level
    /// widget: the owner) and id, and calls OnCreate. A parentless widget is put into the parent's
    /// widget: a plain widget as a child, a QDialog or tool window as a top-level window owned by
    /// parent (window flags kept). Returns false (and destroys the window) when OnCreate
    /// returns -1, when the object already has a window or the widget already has a window object.
    bool Create(QWidget* widget, Wnd* parent = nullptr, int id = 0);
    /// Destroys the window (see above). Returns false when there was none.
    virtual bool DestroyWindow();
    /// The window's widget; null before Create and after DestroyWindow.
    QWidget* GetWidget() const;
    /// The handle (HWND role); null when there is no window.
    Handle GetSafeHwnd() const { return m_hWnd; }
    bool IsWindow() const { return !m_hWnd.isNull() && m_widget; }

    static Wnd* FromHandle(Handle handle);
    static Wnd* FromLParam(LPARAM lParam) { return FromHandle(Handle::fromLParam(lParam)); }
    /// The window object of exactly this widget, or null.
    static Wnd* FromWidget(const QWidget* widget);
    /// The window object of this widget or its nearest ancestor that has one, or null.
    static Wnd* FromWidgetOrAncestor(const QWidget* widget);

    // --- identity and relations ----------------------------------------------------------------
    int GetDlgCtrlID() const { return m_id; }
    void SetDlgCtrlID(int id) { m_id = id; }
    /// The parent (for a top-level window: its owner), when it is still alive.
    Wnd* GetParent() const;
    void SetParent(Wnd* parent);
    Wnd* GetOwner() const;
    void SetOwner(Wnd* owner);
    /// The top-level window that contains this one (itself when top-level).
    Wnd* GetTopLevelParent() const;
    /// Direct child windows (windows whose parent is this one and that are not top-level), in
    /// creation order.
    std::vector<Wnd*> GetChildren() const;
    /// The first direct child window with this id, or null.
    Wnd* GetDlgItem(int id) const;
    bool IsChild(const Wnd* other) const;

    // --- state and geometry --------------------------------------------------------------------
    /// SW_* (kxm); returns whether the window was visible before.
    bool ShowWindow(int cmdShow);
    bool IsWindowVisible() const;
    /// Returns whether the window was disabled before (as Windows).
    bool EnableWindow(bool enable = true);
    bool IsWindowEnabled() const;
    /// Child windows: rectangle in the parent's client coordinates; top-level: screen coordinates.
    void MoveWindow(int x, int y, int width, int height, bool repaint = true);
    void MoveWindow(const QRect& rect, bool repaint = true);
    /// Window rectangle in screen coordinates (frame included for top-level windows).
    QRect GetWindowRect() const;
    /// Client rectangle: (0, 0, width, height).
    QRect GetClientRect() const;
    QPoint ClientToScreen(QPoint point) const;
    QPoint ScreenToClient(QPoint point) const;
    QRect ClientToScreen(const QRect& rect) const;
    QRect ScreenToClient(const QRect& rect) const;
    void Invalidate(bool erase = true);
    void UpdateWindow();
    void SetFocus();
    /// The window object that has the keyboard focus (or whose descendant widget has it).
    static Wnd* GetFocus();
    /// Brings the window to the front and activates it.
    void SetForegroundWindow();

    // --- text and font (through WM_SETTEXT / WM_GETTEXT / WM_SETFONT, so controls may override) --
    void SetWindowText(const QString& text);
    QString GetWindowText() const;
    int GetWindowTextLength() const;
    void SetFont(const QFont& font, bool redraw = true);
    QFont GetFont() const;

    // --- messages ------------------------------------------------------------------------------
    /// Synchronous call of WindowProc (UI thread only); 0 when there is no window.
    LRESULT SendMessage(uint message, WPARAM wParam = 0, LPARAM lParam = 0);
    /// Queues the message (any thread); false when there is no window.
    bool PostMessage(uint message, WPARAM wParam = 0, LPARAM lParam = 0);
    /// Sends to every descendant window (deep) or to direct children only.
    void SendMessageToDescendants(uint message, WPARAM wParam = 0, LPARAM lParam = 0, bool deep = true);

    virtual bool PreTranslateMessage(Msg& msg);
    virtual LRESULT WindowProc(uint message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(uint message, WPARAM wParam, LPARAM lParam);
    /// The map dispatch of WindowProc; true when a handler took the message.
    virtual bool OnWndMsg(uint message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    /// WM_COMMAND: a control's notification goes to the control first (ReflectChildNotify); a menu or
    /// accelerator command (lParam 0) that an update handler disables is dropped; otherwise
    /// OnCmdMsg(id, code).
    virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
    /// WM_NOTIFY: the sending child first (ReflectChildNotify), then the map's onNotify entries for
    /// (idFrom, code).
    virtual bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    /// Offers a WM_COMMAND (the child's handle in lParam) or WM_NOTIFY (NMHDR::hwndFrom) to the child window
    /// that sent it; true when the child kept it. A window's notification to itself is not reflected.
    bool ReflectChildNotify(uint message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    /// The reflection entry of a child: its parent offers the child's WM_COMMAND/WM_NOTIFY here first.
    /// Return true to keep it from the parent. Default: the map's entry for WM_REFLECT_BASE + message;
    /// a handler answering 0 lets the parent see the notification too (ON_..._REFLECT_EX returning FALSE).
    virtual bool OnChildNotify(uint message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    /// Runs update-UI for each child control with an id (CWnd::UpdateDialogControls): CmdUI with
    /// m_pOther = the control, routed to target.
    void UpdateDialogControls(CmdTarget* target, bool disableIfNoHandler);

    // --- timers --------------------------------------------------------------------------------
    /// Starts or replaces timer id (WM_TIMER(id) through the map); 0 when there is no window.
    uint SetTimer(uint id, uint elapseMs);
    bool KillTimer(uint id);
    const TimerSet& Timers() const { return m_timers; }

    /// Qt connection context living exactly as long as this object (see the header comment).
    QObject* Context() const;

    /// True between the start of DestroyWindow and its end.
    bool IsBeingDestroyed() const { return m_destroying; }

protected:
    /// After the window is attached: return -1 to refuse the window.
    virtual int OnCreate();
    /// First step of the window's destruction while its children still exist.
    virtual void OnDestroy();
    /// Last step of the window's destruction; the widget is already on its way. May `delete this`.
    virtual void PostNcDestroy();

private:
    class Hook;
    friend class Hook;
    void DestroySequence(bool fromDestructor);
    void WidgetGone(const QWidget* widget);
    bool HandleWidgetEvent(QEvent* event);

    Handle m_hWnd;
    QPointer<QWidget> m_widget;
    Hook* m_hook = nullptr;
    Handle m_parent;
    Handle m_owner;
    int m_id = 0;
    bool m_destroying = false;
    bool m_inClose = false;
    bool* m_deletedFlag = nullptr; // set to true by ~Wnd while a dispatch on the stack watches
    TimerSet m_timers;
};
} // namespace kxw
