/*
 * Gives a QWidget the life and messages of a Win32 window. Create ties widget, window object and
 * handle together and installs a Hook, through which HandleWidgetEvent turns Qt events into
 * messages. SendMessage runs WindowProc, which tries OnWndMsg with its command, notify and message
 * map routes and then DefWindowProc. DestroyWindow, the destructor and the loss of the widget all
 * end in DestroySequence. A handler may destroy windows, even the one it runs for, so loops that
 * send messages keep handles and look each one up again when its turn comes.
 */
#include "platform/KxWnd.h"

#include "platform/KxCmdUI.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "platform/KxPostedMessageEvent.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QMetaProperty>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QThread>

#include <algorithm>

namespace kxw
{
namespace
{
/// Widgets whose destruction is running now (a Qt parent deletes its children): their windows are
/// torn down without touching them.
std::vector<const QWidget*>& DyingWidgets()
{
    // A list and not a single pointer, because tearing down one window can start the destruction
    // of another widget.
    static std::vector<const QWidget*> dying;
    return dying;
}

bool InDyingTree(const QWidget* widget)
{
    const auto& dying = DyingWidgets();
    if (dying.empty() || !widget)
        return false;
    // The walk goes up through the parents, so a child of a dying widget counts as dying too.
    for (const QWidget* w = widget; w;)
    {
        if (std::find(dying.begin(), dying.end(), w) != dying.end())
            return true;
        w = w->parentWidget();
    }
    return false;
}

void SetWidgetText(QWidget* widget, const QString& text)
{
    // A child widget shows its text in a property: a push button in "text", a group box in
    // "title", a plain text edit in "plainText". The first writable one is set; a top-level
    // window, or a child with none of them, gets the window title.
    if (!widget->isWindow())
    {
        const QMetaObject* mo = widget->metaObject();
        for (const char* name : {"text", "title", "plainText"})
        {
            const int index = mo->indexOfProperty(name);
            if (index >= 0 && mo->property(index).isWritable())
            {
                widget->setProperty(name, text);
                return;
            }
        }
    }
    widget->setWindowTitle(text);
}

QString WidgetText(const QWidget* widget)
{
    if (!widget->isWindow())
    {
        const QMetaObject* mo = widget->metaObject();
        for (const char* name : {"text", "title", "plainText"})
        {
            const int index = mo->indexOfProperty(name);
            // Reading takes the first property that exists, writable or not.
            if (index >= 0)
                return widget->property(name).toString();
        }
    }
    return widget->windowTitle();
}
} // namespace

// The widget's event filter and the Qt connection context of the window object. Deleted when the
// window is destroyed (also from inside its own eventFilter, which then touches nothing afterwards).
class Wnd::Hook : public QObject
{
public:
    explicit Hook(Wnd* wnd) : m_wnd(wnd) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The pointer is copied first because the window object clears m_wnd and deletes this hook
        // when it is destroyed.
        Wnd* wnd = m_wnd;
        if (!wnd || watched != wnd->m_widget.data())
            return false;
        return wnd->HandleWidgetEvent(event); // may delete this hook and the window object
    }

    Wnd* m_wnd;
};

Wnd::Wnd() = default;

Wnd::~Wnd()
{
    // Tells a HandleWidgetEvent call still on the stack that its object is gone; the flag is a
    // local variable of that call.
    if (m_deletedFlag)
        *m_deletedFlag = true;
    // In a base destructor the overrides of derived classes can no longer be reached, and
    // PostNcDestroy could delete the object a second time, so the sequence is told to skip both
    // hooks.
    if (!m_hWnd.isNull())
        DestroySequence(true);
    delete m_hook;
    m_hook = nullptr;
}

bool Wnd::Create(QWidget* widget, Wnd* parent, int id)
{
    if (!widget || !m_hWnd.isNull() || !Handle::FromWidget(widget).isNull())
        return false; // one window object per widget
    Q_ASSERT(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread());
    if (parent && !widget->parentWidget() && parent->GetWidget())
    {
        // A parentless widget has the window type Qt::Window implicitly: it becomes a child. Other
        // window types (a QDialog, a tool window) stay top-level windows owned by parent.
        const Qt::WindowType type = widget->windowType();
        const bool topLevel = type != Qt::Widget && type != Qt::Window;
        widget->setParent(parent->GetWidget(), topLevel ? widget->windowFlags() : Qt::WindowFlags(Qt::Widget));
    }
    m_widget = widget;
    m_id = id;
    m_parent = parent ? parent->m_hWnd : Handle();
    // The handle has to exist before OnCreate runs: SendMessage and SetTimer do nothing while it
    // is null, and the timers need it as their owner.
    m_hWnd = Handle::Allocate(this, widget);
    m_timers.SetOwner(m_hWnd);
    delete m_hook;
    m_hook = new Hook(this);
    widget->installEventFilter(m_hook);
    // The hook is the connection's context, so deleting the hook also cuts this connection. The
    // raw widget pointer is captured because m_widget is already null when the signal comes; it
    // serves for comparison only.
    QObject::connect(widget, &QObject::destroyed, m_hook, [this, widget]() { WidgetGone(widget); });
    // A result of -1 runs the full destruction, PostNcDestroy included. An object that deletes
    // itself there is gone when Create returns false.
    if (OnCreate() == -1)
    {
        DestroyWindow();
        return false;
    }
    return true;
}

bool Wnd::DestroyWindow()
{
    // While the sequence runs, a second call, for instance from OnDestroy, gets false and does not
    // start it again.
    if (m_hWnd.isNull() || m_destroying)
        return false;
    DestroySequence(false);
    return true;
}

void Wnd::WidgetGone(const QWidget* widget)
{
    m_widget = nullptr;
    if (m_hWnd.isNull() || m_destroying)
        return;
    // While the widget is listed, the sequence neither hides nor deletes anything in its tree,
    // since Qt is already taking that tree apart.
    DyingWidgets().push_back(widget);
    DestroySequence(false);
    auto& dying = DyingWidgets();
    // PostNcDestroy may have deleted this object by now, so only the parameter and the static list
    // are used here.
    dying.erase(std::find(dying.begin(), dying.end(), widget));
}

// The one way a window ends. The order matters: OnDestroy still finds the children and a valid
// handle, the children still find their parent, and only then are the handle, the hook and the
// widget given up.
void Wnd::DestroySequence(bool fromDestructor)
{
    m_destroying = true;
    // Kept as a copy because m_hWnd is reset before the sequence ends.
    const Handle self = m_hWnd;

    // 1. Owned top-level windows go first (the Win32 owner rule).
    for (Handle h : Handle::LiveHandles())
    {
        // Each handle is looked up when its turn comes, since destroying one window may have taken
        // others with it.
        Wnd* w = FromHandle(h);
        if (!w || w == this)
            continue;
        // A window is owned if SetOwner named this one, or if this one is its parent and its
        // widget is a top-level window, such as a dialog created with a parent.
        const bool owned = w->m_owner == self ||
                           (w->m_parent == self && w->m_widget && !InDyingTree(w->m_widget) && w->m_widget->isWindow());
        if (owned)
            w->DestroyWindow();
    }

    // 2. The window disappears from the screen.
    QWidget* widget = InDyingTree(m_widget) ? nullptr : m_widget.data();
    if (widget)
        widget->hide();

    // 3. OnDestroy while the children still exist.
    if (!fromDestructor)
        OnDestroy();

    // 4. The child windows.
    for (Handle h : Handle::LiveHandles())
    {
        Wnd* w = FromHandle(h);
        // GetParent finds this window through its handle, which is why the children go before the
        // handle is released.
        if (w && w != this && w->GetParent() == this)
            w->DestroyWindow();
    }

    // 5. Timers, posted messages, handle.
    m_timers.KillAll();
    // Messages still waiting for this handle are removed, so none arrives after the window has
    // ended.
    PostedMessageEvent::DropFor(self);
    Handle::Release(self);
    m_hWnd = Handle();

    // 6. The widget goes later; the hook (event filter and connection context) goes now.
    if (m_hook)
    {
        if (widget)
            widget->removeEventFilter(m_hook);
        // An eventFilter call of this hook may still be on the stack; it uses only its own copy of
        // the pointer. Without the hook, the later deletion of the widget no longer reaches
        // WidgetGone.
        m_hook->m_wnd = nullptr;
        delete m_hook;
        m_hook = nullptr;
    }
    // Asked a second time because OnDestroy and the children's handlers ran in between and may
    // have deleted the widget.
    widget = InDyingTree(m_widget) ? nullptr : m_widget.data();
    m_widget = nullptr;
    if (widget)
    {
        widget->hide();
        // Deletion waits for the event loop, as this may run inside one of the widget's own
        // events.
        widget->deleteLater();
    }
    // Cleared before PostNcDestroy, after which no member may be touched.
    m_destroying = false;

    // 7. Last: PostNcDestroy, which may delete this object.
    if (!fromDestructor)
        PostNcDestroy();
}

QWidget* Wnd::GetWidget() const
{
    return m_widget.data();
}

CmdTarget* CmdTargetFromHandleParam(qint64 raw)
{
    return Wnd::FromHandle(Handle(static_cast<quint64>(raw)));
}

Wnd* Wnd::FromHandle(Handle handle)
{
    return Handle::Lookup(handle);
}

Wnd* Wnd::FromWidget(const QWidget* widget)
{
    return Handle::Lookup(Handle::FromWidget(widget));
}

Wnd* Wnd::FromWidgetOrAncestor(const QWidget* widget)
{
    return Handle::Lookup(Handle::FromWidgetOrAncestor(widget));
}

QObject* Wnd::Context() const
{
    return m_hook;
}

int Wnd::OnCreate()
{
    return 0;
}

void Wnd::OnDestroy() {}

void Wnd::PostNcDestroy() {}

// --- relations ------------------------------------------------------------------------------------

Wnd* Wnd::GetParent() const
{
    // A stored parent decides alone: if its window is gone the answer is null, without a look at
    // the widget tree. Only a window without a stored parent is placed by its widget's ancestors,
    // and a top-level one then has none.
    if (!m_parent.isNull())
        return FromHandle(m_parent);
    if (m_widget && !m_widget->isWindow())
        return FromWidgetOrAncestor(m_widget->parentWidget());
    return nullptr;
}

void Wnd::SetParent(Wnd* parent)
{
    // With null only the stored handle is cleared. The widget stays where it is, so GetParent may
    // still find a parent through the widget tree.
    m_parent = parent ? parent->m_hWnd : Handle();
    if (m_widget && parent && parent->m_widget && !m_widget->isWindow())
    {
        // QWidget::setParent hides the widget, so one that was visible is shown again.
        const bool visible = m_widget->isVisible();
        m_widget->setParent(parent->m_widget, m_widget->windowFlags());
        if (visible)
            m_widget->show();
    }
}

Wnd* Wnd::GetOwner() const
{
    // A stored owner comes first; without one the parent counts as the owner.
    if (!m_owner.isNull())
        return FromHandle(m_owner);
    return GetParent();
}

void Wnd::SetOwner(Wnd* owner)
{
    m_owner = owner ? owner->m_hWnd : Handle();
}

Wnd* Wnd::GetTopLevelParent() const
{
    if (!m_widget)
        return nullptr;
    return FromWidgetOrAncestor(m_widget->window());
}

std::vector<Wnd*> Wnd::GetChildren() const
{
    std::vector<Wnd*> children;
    if (m_hWnd.isNull())
        return children;
    for (Handle h : Handle::LiveHandles())
    {
        Wnd* w = FromHandle(h);
        // Only direct children inside this window count. Top-level windows that merely have it as
        // parent, such as dialogs, are left out.
        if (w && w != this && w->GetParent() == this && w->m_widget && !w->m_widget->isWindow())
            children.push_back(w);
    }
    return children;
}

Wnd* Wnd::GetDlgItem(int id) const
{
    // Direct children only; when an id occurs twice, the first one in the handle list is returned.
    for (Wnd* w : GetChildren())
        if (w->m_id == id)
            return w;
    return nullptr;
}

bool Wnd::IsChild(const Wnd* other) const
{
    if (!other || other == this || !m_widget || !other->m_widget)
        return false;
    // Unlike GetChildren this looks at any depth, but Qt stops at window borders, so a dialog is
    // not a child of its parent.
    return m_widget->isAncestorOf(other->m_widget);
}

// --- state and geometry ---------------------------------------------------------------------------

bool Wnd::ShowWindow(int cmdShow)
{
    if (!m_widget)
        return false;
    // Taken before the change, because the result is the earlier visibility, as in Win32.
    const bool wasVisible = m_widget->isVisible();
    const bool window = m_widget->isWindow();
    switch (cmdShow)
    {
    case kxm::SW_HIDE:
        m_widget->hide();
        break;
    case kxm::SW_SHOWMINIMIZED:
    case kxm::SW_MINIMIZE:
    case kxm::SW_SHOWMINNOACTIVE:
        // Minimizing, maximizing and restoring apply to top-level windows; a child is simply
        // shown.
        window ? m_widget->showMinimized() : m_widget->show();
        break;
    case kxm::SW_SHOWMAXIMIZED:
        window ? m_widget->showMaximized() : m_widget->show();
        break;
    case kxm::SW_SHOWNORMAL:
    case kxm::SW_RESTORE:
        window ? m_widget->showNormal() : m_widget->show();
        break;
    case kxm::SW_SHOWNA:
    case kxm::SW_SHOWNOACTIVATE:
        // The attribute is set only around this one show(), so later calls activate the window as
        // usual.
        m_widget->setAttribute(Qt::WA_ShowWithoutActivating, true);
        m_widget->show();
        m_widget->setAttribute(Qt::WA_ShowWithoutActivating, false);
        break;
    default:
        m_widget->show();
        break;
    }
    return wasVisible;
}

bool Wnd::IsWindowVisible() const
{
    return m_widget && m_widget->isVisible();
}

bool Wnd::EnableWindow(bool enable)
{
    if (!m_widget)
        return false;
    // The result is the earlier state, true if the window was disabled. Qt also reports a widget
    // as disabled while its parent is.
    const bool wasDisabled = !m_widget->isEnabled();
    m_widget->setEnabled(enable);
    return wasDisabled;
}

bool Wnd::IsWindowEnabled() const
{
    return m_widget && m_widget->isEnabled();
}

void Wnd::MoveWindow(int x, int y, int width, int height, bool repaint)
{
    if (!m_widget)
        return;
    if (m_widget->isWindow())
    {
        // The given size includes the frame, but resize() takes it without. If the frame adds 16
        // by 39 pixels, a request for 400 by 300 resizes the widget to 384 by 261. The lower limit
        // of 0 catches requests smaller than the frame.
        const QSize frameExtra = m_widget->frameGeometry().size() - m_widget->size();
        m_widget->move(x, y);
        m_widget->resize(std::max(0, width - frameExtra.width()), std::max(0, height - frameExtra.height()));
    }
    else
        m_widget->setGeometry(x, y, width, height);
    if (repaint)
        m_widget->update();
}

void Wnd::MoveWindow(const QRect& rect, bool repaint)
{
    MoveWindow(rect.x(), rect.y(), rect.width(), rect.height(), repaint);
}

QRect Wnd::GetWindowRect() const
{
    if (!m_widget)
        return QRect();
    // A top-level window is measured with its frame, a child by its own area in screen
    // coordinates.
    if (m_widget->isWindow())
        return m_widget->frameGeometry();
    return QRect(m_widget->mapToGlobal(QPoint(0, 0)), m_widget->size());
}

QRect Wnd::GetClientRect() const
{
    if (!m_widget)
        return QRect();
    return QRect(QPoint(0, 0), m_widget->size());
}

QPoint Wnd::ClientToScreen(QPoint point) const
{
    return m_widget ? m_widget->mapToGlobal(point) : point;
}

QPoint Wnd::ScreenToClient(QPoint point) const
{
    return m_widget ? m_widget->mapFromGlobal(point) : point;
}

QRect Wnd::ClientToScreen(const QRect& rect) const
{
    // Only the corner is mapped; the size is kept as it is.
    return QRect(ClientToScreen(rect.topLeft()), rect.size());
}

QRect Wnd::ScreenToClient(const QRect& rect) const
{
    return QRect(ScreenToClient(rect.topLeft()), rect.size());
}

void Wnd::Invalidate(bool)
{
    if (!m_widget)
        return;
    m_widget->update();
    // A scrolled window (a list view, a view) paints its client area in its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(m_widget))
        area->viewport()->update();
}

void Wnd::UpdateWindow()
{
    // repaint() paints before it returns, while update() in Invalidate only schedules the
    // painting.
    if (m_widget && m_widget->isVisible())
        m_widget->repaint();
}

void Wnd::SetFocus()
{
    if (!m_widget)
        return;
    // Keyboard focus takes effect only in the active window, so a top-level window is activated
    // first.
    if (m_widget->isWindow())
        m_widget->activateWindow();
    m_widget->setFocus(Qt::OtherFocusReason);
}

Wnd* Wnd::GetFocus()
{
    return FromWidgetOrAncestor(QApplication::focusWidget());
}

void Wnd::SetForegroundWindow()
{
    if (!m_widget)
        return;
    QWidget* window = m_widget->window();
    window->raise();
    window->activateWindow();
}

// --- text and font --------------------------------------------------------------------------------

void Wnd::SetWindowText(const QString& text)
{
    // The message carries the address of the string, which holds only because SendMessage returns
    // after handling it; such a message must not be posted. Sending it lets a message map entry
    // replace the default.
    SendMessage(kxm::WM_SETTEXT, 0, reinterpret_cast<LPARAM>(&text));
}

QString Wnd::GetWindowText() const
{
    QString text;
    const_cast<Wnd*>(this)->SendMessage(kxm::WM_GETTEXT, 0, reinterpret_cast<LPARAM>(&text));
    return text;
}

int Wnd::GetWindowTextLength() const
{
    return int(const_cast<Wnd*>(this)->SendMessage(kxm::WM_GETTEXTLENGTH));
}

void Wnd::SetFont(const QFont& font, bool redraw)
{
    SendMessage(kxm::WM_SETFONT, redraw ? 1 : 0, reinterpret_cast<LPARAM>(&font));
}

QFont Wnd::GetFont() const
{
    return m_widget ? m_widget->font() : QFont();
}

// --- messages -------------------------------------------------------------------------------------

LRESULT Wnd::SendMessage(uint message, WPARAM wParam, LPARAM lParam)
{
    Q_ASSERT_X(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread(),
               "kxw::Wnd::SendMessage", "SendMessage is for the UI thread; use PostMessage from other threads");
    // A window not yet created or already destroyed answers 0, and no handler runs.
    if (m_hWnd.isNull())
        return 0;
    return WindowProc(message, wParam, lParam); // may delete this object
}

bool Wnd::PostMessage(uint message, WPARAM wParam, LPARAM lParam)
{
    // Only the handle goes along, not a pointer to this object.
    return PostedMessageEvent::Post(m_hWnd, message, wParam, lParam);
}

void Wnd::SendMessageToDescendants(uint message, WPARAM wParam, LPARAM lParam, bool deep)
{
    // Handles are collected first, because a handler may destroy any of the siblings.
    std::vector<Handle> children;
    for (Wnd* w : GetChildren())
        children.push_back(w->m_hWnd);
    for (Handle h : children)
    {
        Wnd* w = FromHandle(h);
        if (!w)
            continue;
        w->SendMessage(message, wParam, lParam);
        // Looked up again, as the message just sent may have destroyed this very child.
        if (deep && (w = FromHandle(h)) != nullptr)
            w->SendMessageToDescendants(message, wParam, lParam, true);
    }
}

bool Wnd::PreTranslateMessage(Msg&)
{
    return false;
}

LRESULT Wnd::WindowProc(uint message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result; // nothing here touches the object after a handler ran
}

bool Wnd::OnWndMsg(uint message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Commands and notifications have their own routes and do not reach FindMessage below. False
    // means unhandled and sends the message on to DefWindowProc; the result is written only when a
    // handler ran.
    if (message == kxm::WM_COMMAND)
    {
        if (!OnCommand(wParam, lParam))
            return false;
        *result = 0;
        return true;
    }
    if (message == kxm::WM_NOTIFY)
    {
        LRESULT r = 0;
        if (!OnNotify(wParam, lParam, &r))
            return false;
        *result = r;
        return true;
    }
    const MessageMap* map = GetMessageMap();
    const MessageMap::Entry* entry = map ? map->FindMessage(message) : nullptr;
    if (!entry)
        return false;
    *result = entry->onMessage(this, wParam, lParam);
    return true;
}

bool Wnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    LRESULT reflected = 0;
    // A non-zero lParam means the command comes from a control, which gets the first chance to
    // handle it itself.
    if (lParam && ReflectChildNotify(kxm::WM_COMMAND, wParam, lParam, &reflected))
        return true;
    const Command command = Command::decode(wParam);
    int code = int(command.code);
    if (lParam == 0)
    {
        // A menu or accelerator command: code CN_COMMAND, and dropped when its update handler
        // disables it (as MFC's CWnd::OnCommand).
        code = CN_COMMAND;
        TestCmdUI test;
        test.m_nID = command.id;
        // The update handler is asked at the moment of the command, so one that is disabled by now
        // does not run even if its menu still shows it enabled. True marks it as dealt with.
        OnCmdMsg(command.id, CN_UPDATE_COMMAND_UI, &test, nullptr);
        if (!test.enabled)
            return true;
    }
    return OnCmdMsg(command.id, code, nullptr, nullptr);
}

bool Wnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return false;
    // The sending child is asked first; the parent's own entry, found by the sender's id and code,
    // runs only if the child did not take it.
    if (ReflectChildNotify(kxm::WM_NOTIFY, wParam, lParam, result))
        return true;
    const MessageMap* map = GetMessageMap();
    const MessageMap::Entry* entry = map ? map->FindNotify(uint(header->idFrom), header->code) : nullptr;
    if (!entry)
        return false;
    return entry->onNotify(this, uint(header->idFrom), header, result);
}

bool Wnd::ReflectChildNotify(uint message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    Wnd* child = nullptr;
    if (message == kxm::WM_COMMAND)
        child = FromLParam(lParam);
    else if (message == kxm::WM_NOTIFY && lParam)
        child = FromHandle(reinterpret_cast<const NMHDR*>(lParam)->hwndFrom);
    // The test against this keeps a window that notifies itself from getting its own message as a
    // reflected one.
    return child && child != this && child->OnChildNotify(message, wParam, lParam, result);
}

bool Wnd::OnChildNotify(uint message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const MessageMap* map = GetMessageMap();
    // Reflected messages are stored under a shifted number, so an entry for a message sent to the
    // window itself is not mistaken for one sent back by its parent.
    const MessageMap::Entry* entry = map ? map->FindMessage(WM_REFLECT_BASE + message) : nullptr;
    if (!entry)
        return false;
    const LRESULT r = entry->onMessage(this, wParam, lParam);
    if (result)
        *result = r;
    // A handler that answers 0 has seen the notification but leaves it to the parent.
    return r != 0;
}

LRESULT Wnd::DefWindowProc(uint message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case kxm::WM_CLOSE:
        DestroyWindow();
        return 0;
    case kxm::WM_SYSCOMMAND:
        // Windows uses the low four bits of this parameter itself, so they are masked off before
        // the comparison.
        if ((wParam & 0xFFF0) == kxm::SC_CLOSE)
            SendMessage(kxm::WM_CLOSE);
        return 0;
    case kxm::WM_SETTEXT:
        if (m_widget && lParam)
            SetWidgetText(m_widget, *reinterpret_cast<const QString*>(lParam));
        return 1;
    case kxm::WM_GETTEXT:
    {
        const QString text = m_widget ? WidgetText(m_widget) : QString();
        if (lParam)
            *reinterpret_cast<QString*>(lParam) = text;
        // The length is returned even when the caller passed no string to fill.
        return text.size();
    }
    case kxm::WM_GETTEXTLENGTH:
        return m_widget ? WidgetText(m_widget).size() : 0;
    case kxm::WM_SETFONT:
        if (m_widget && lParam)
        {
            m_widget->setFont(*reinterpret_cast<const QFont*>(lParam));
            if (wParam)
                m_widget->update();
        }
        return 0;
    case kxm::WM_INITMENUPOPUP:
        if (Menu* menu = reinterpret_cast<Menu*>(wParam))
            menu->UpdateCmdUI(this, false);
        return 0;
    case kxm::BM_GETCHECK:
        if (auto* button = qobject_cast<QAbstractButton*>(m_widget.data()))
        {
            // Tested first, because isChecked() is also true for a partially checked box.
            if (auto* check = qobject_cast<QCheckBox*>(button); check && check->checkState() == Qt::PartiallyChecked)
                return kxm::BST_INDETERMINATE;
            return button->isChecked() ? kxm::BST_CHECKED : kxm::BST_UNCHECKED;
        }
        return 0;
    case kxm::BM_SETCHECK:
        if (auto* button = qobject_cast<QAbstractButton*>(m_widget.data()))
        {
            // Only a QCheckBox has the third state. Other checkable buttons take the branch below,
            // where each value except BST_CHECKED means unchecked.
            if (auto* check = qobject_cast<QCheckBox*>(button); check && wParam == kxm::BST_INDETERMINATE)
            {
                check->setTristate(true);
                check->setCheckState(Qt::PartiallyChecked);
            }
            else if (button->isCheckable())
                button->setChecked(wParam == kxm::BST_CHECKED);
        }
        return 0;
    case kxm::BM_CLICK:
        // Acts like a click by the user: the button's signals are sent, and a disabled button does
        // nothing.
        if (auto* button = qobject_cast<QAbstractButton*>(m_widget.data()))
            button->click();
        return 0;
    default:
        return 0;
    }
}

void Wnd::UpdateDialogControls(CmdTarget* target, bool disableIfNoHandler)
{
    // Handles again, since an update handler may destroy controls during the loop.
    std::vector<Handle> controls;
    for (Wnd* w : GetChildren())
        controls.push_back(w->m_hWnd);
    for (Handle h : controls)
    {
        Wnd* control = FromHandle(h);
        if (!control)
            continue;
        const int id = control->GetDlgCtrlID();
        // These ids name no command; 0xFFFF is -1 cut to 16 bits.
        if (id == 0 || id == -1 || id == 0xFFFF)
            continue;
        ItemCmdUI ui;
        ui.m_nID = uint(id);
        ui.m_pOther = control;
        ui.DoUpdate(target, disableIfNoHandler);
    }
}

// --- timers ---------------------------------------------------------------------------------------

uint Wnd::SetTimer(uint id, uint elapseMs)
{
    // Expiries are sent to the handle, so without one there would be nobody to receive them.
    if (m_hWnd.isNull())
        return 0;
    return m_timers.SetTimer(id, elapseMs);
}

bool Wnd::KillTimer(uint id)
{
    return m_timers.KillTimer(id);
}

// --- Qt events ------------------------------------------------------------------------------------

bool Wnd::HandleWidgetEvent(QEvent* event)
{
    // Each branch ends right after its SendMessage: the handler may have deleted this object.
    switch (event->type())
    {
    case QEvent::Close:
    {
        // A close request becomes WM_CLOSE (default: DestroyWindow; dialogs: OnCancel). A close()
        // made while WM_CLOSE is handled is Qt's own and passes.
        if (m_destroying || m_inClose)
            return false;
        // Qt must not close the widget by itself; whether the window goes is up to the WM_CLOSE
        // handler.
        event->ignore();
        bool deleted = false;
        // An outer call may be waiting on a flag of its own. The destructor sets only the
        // innermost one, so it is saved here and the news is passed on below.
        bool* outer = m_deletedFlag;
        m_deletedFlag = &deleted;
        m_inClose = true;
        SendMessage(kxm::WM_CLOSE);
        if (deleted)
        {
            if (outer)
                *outer = true;
            return true;
        }
        // Reached only when the object survived, for instance when a handler refused to close.
        // Clearing the mark lets the next close request through.
        m_inClose = false;
        m_deletedFlag = outer;
        return true;
    }
    case QEvent::Resize:
    {
        // The size comes from the event, the kind from the widget's present state.
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        const int kind = m_widget->isMinimized() ? kxm::SIZE_MINIMIZED
                         : m_widget->isMaximized() ? kxm::SIZE_MAXIMIZED
                                                   : kxm::SIZE_RESTORED;
        SendMessage(kxm::WM_SIZE, kind, MakeLParam(size.width(), size.height()));
        // False lets the widget process the event as well. It still exists even if the handler
        // destroyed the window, because DestroySequence deletes it later.
        return false;
    }
    case QEvent::Move:
    {
        // For a top-level window pos() would include the frame; geometry() gives the corner of the
        // client area, which WM_MOVE reports.
        const QPoint pos = m_widget->isWindow() ? m_widget->geometry().topLeft() : m_widget->pos();
        SendMessage(kxm::WM_MOVE, 0, MakeLParam(pos.x(), pos.y()));
        return false;
    }
    case QEvent::FocusIn:
        SendMessage(kxm::WM_SETFOCUS);
        return false;
    case QEvent::FocusOut:
        SendMessage(kxm::WM_KILLFOCUS);
        return false;
    default:
        return false;
    }
}
} // namespace kxw
