#include "platform/KxApp.h"

#include "platform/KxClock.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxModalLoop.h"
#include "platform/KxPostedMessageEvent.h"
#include "platform/KxWnd.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

namespace kxw
{
namespace
{
App* g_app = nullptr;

bool IsActivity(QEvent::Type type)
{
    switch (type)
    {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Close:
    case QEvent::WindowActivate:
        return true;
    default:
        return type == PostedMessageEvent::EventType();
    }
}

int MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    int flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= kxm::MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= kxm::MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= kxm::MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= kxm::MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= kxm::MK_CONTROL;
    return flags;
}

LPARAM KeyLParam(int vk, bool keypad, bool alt, bool repeat, bool release)
{
    quint32 l = 1; // repeat count
    l |= quint32(KeyState::ScanCode(vk) & 0xFF) << 16;
    if (KeyState::IsExtendedKey(vk, keypad))
        l |= 1u << 24;
    if (alt)
        l |= 1u << 29;
    if (repeat || release)
        l |= 1u << 30;
    if (release)
        l |= 1u << 31;
    return LPARAM(l);
}
} // namespace

class App::Filter : public QObject
{
public:
    explicit Filter(App* app) : m_app(app) {}

    bool eventFilter(QObject* receiver, QEvent* event) override { return m_app->FilterEvent(receiver, event); }

    App* m_app;
    const QEvent* lastInput = nullptr;
    QPointer<QWidget> lastReceiver;
};

App::App()
{
    if (g_app)
        qWarning("kxw::App: a second application object replaces the first");
    g_app = this;
    MessagePump::Install(this);
    m_filter = new Filter(this);
    if (QCoreApplication* qapp = QCoreApplication::instance())
    {
        qapp->installEventFilter(m_filter);
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(qapp->thread()))
            QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, m_filter, [this]() {
                if (m_idlePending && !m_inIdle)
                    ScheduleIdle();
            });
    }
    else
        qWarning("kxw::App: create the QApplication first");
}

App::~App()
{
    if (QCoreApplication* qapp = QCoreApplication::instance())
        qapp->removeEventFilter(m_filter);
    delete m_filter;
    m_filter = nullptr;
    if (g_app != this)
        return;
    g_app = nullptr;
    MessagePump::Install(nullptr);
}

App* App::Current()
{
    return g_app;
}

Wnd* App::GetMainWnd() const
{
    return Wnd::FromHandle(m_mainWnd);
}

void App::SetMainWnd(Wnd* wnd)
{
    m_mainWnd = wnd ? wnd->GetSafeHwnd() : Handle();
}

// --- PreTranslateMessage --------------------------------------------------------------------------

bool App::WalkPreTranslateTree(Handle stop, Msg& msg)
{
    int depth = 0;
    for (Handle h = msg.hwnd; !h.isNull() && depth < 256; ++depth)
    {
        Wnd* wnd = Wnd::FromHandle(h);
        if (!wnd)
            break;
        // Up through the parents inside one top-level window; a top-level window ends the walk (its
        // owner does not see the keys of an owned dialog).
        const bool topLevel = !wnd->GetWidget() || wnd->GetWidget()->isWindow();
        Wnd* parent = topLevel ? nullptr : wnd->GetParent();
        const Handle next = parent ? parent->GetSafeHwnd() : Handle();
        if (wnd->PreTranslateMessage(msg))
            return true;
        if (h == stop)
            break;
        h = next;
    }
    return false;
}

bool App::PreTranslateMessage(Msg& msg)
{
    Wnd* main = GetMainWnd();
    const Handle mainHandle = main ? main->GetSafeHwnd() : Handle();
    Wnd* target = Wnd::FromHandle(msg.hwnd);
    Wnd* top = target ? target->GetTopLevelParent() : nullptr;
    const bool insideMain = top && top->GetSafeHwnd() == mainHandle;
    if (WalkPreTranslateTree(mainHandle, msg))
        return true;
    // Modeless windows outside the main window: the main window (its accelerators) gets a last
    // chance, unless something modal is open.
    if (!insideMain && ModalLoop::Depth() == 0 && !QApplication::activeModalWidget())
        if (Wnd* m = Wnd::FromHandle(mainHandle))
            return m->PreTranslateMessage(msg);
    return false;
}

Msg App::MessageFromEvent(QObject* receiver, const QEvent* event)
{
    Msg msg;
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget)
        return msg;
    Wnd* target = Wnd::FromWidgetOrAncestor(widget);
    if (!target)
        return msg;
    msg.hwnd = target->GetSafeHwnd();
    msg.time = Clock::Current().Milliseconds();
    msg.pt = QCursor::pos();
    switch (event->type())
    {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const int vk = KeyState::VirtualKey(key);
        if (vk == 0)
            return Msg();
        const bool alt = key->modifiers() & Qt::AltModifier;
        const bool release = event->type() == QEvent::KeyRelease;
        const bool sys = alt && !(key->modifiers() & Qt::ControlModifier);
        msg.message = release ? (sys ? kxm::WM_SYSKEYUP : kxm::WM_KEYUP) : (sys ? kxm::WM_SYSKEYDOWN : kxm::WM_KEYDOWN);
        msg.wParam = vk;
        msg.lParam = KeyLParam(vk, key->modifiers() & Qt::KeypadModifier, alt, key->isAutoRepeat(), release);
        return msg;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        const QPoint global = mouse->globalPosition().toPoint();
        const QPoint local = target->GetWidget() ? target->GetWidget()->mapFromGlobal(global) : mouse->position().toPoint();
        msg.pt = global;
        msg.lParam = MakeLParam(local.x(), local.y());
        msg.wParam = MouseKeyFlags(mouse->buttons(), mouse->modifiers());
        const Qt::MouseButton button = mouse->button();
        const int index = button == Qt::RightButton ? 1 : button == Qt::MiddleButton ? 2 : 0;
        static const uint down[3] = {kxm::WM_LBUTTONDOWN, kxm::WM_RBUTTONDOWN, kxm::WM_MBUTTONDOWN};
        static const uint up[3] = {kxm::WM_LBUTTONUP, kxm::WM_RBUTTONUP, kxm::WM_MBUTTONUP};
        static const uint dbl[3] = {kxm::WM_LBUTTONDBLCLK, kxm::WM_RBUTTONDBLCLK, kxm::WM_MBUTTONDBLCLK};
        switch (event->type())
        {
        case QEvent::MouseButtonPress:
            msg.message = down[index];
            break;
        case QEvent::MouseButtonRelease:
            msg.message = up[index];
            break;
        case QEvent::MouseButtonDblClick:
            msg.message = dbl[index];
            break;
        default:
            msg.message = kxm::WM_MOUSEMOVE;
            break;
        }
        return msg;
    }
    case QEvent::Wheel:
    {
        const auto* wheel = static_cast<const QWheelEvent*>(event);
        const QPoint global = wheel->globalPosition().toPoint();
        msg.pt = global;
        msg.message = kxm::WM_MOUSEWHEEL;
        msg.wParam = MakeWParam(uint(MouseKeyFlags(wheel->buttons(), wheel->modifiers())), uint(wheel->angleDelta().y()));
        msg.lParam = MakeLParam(global.x(), global.y());
        return msg;
    }
    default:
        return Msg();
    }
}

/// Enter and Escape sent to an open drop-down list or menu are the popup's, also when the popup closed on
/// the key before it arrived: they close the popup and never reach the dialog's buttons, as with the
/// original platform's dropped lists.
bool App::IsPopupsOwnKey(const QWidget* widget, const QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape)
        return false;
    const QWidget* window = widget->window();
    return window && window->windowType() == Qt::Popup;
}

bool App::FilterEvent(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (IsActivity(type))
        m_idlePending = true;

    switch (type)
    {
    case QEvent::Show:
    case QEvent::WindowActivate:
    {
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (widget && widget->isWindow() && !(type == QEvent::Show && widget->testAttribute(Qt::WA_ShowWithoutActivating)))
            if (Wnd* wnd = Wnd::FromWidget(widget))
                NoteActivated(wnd);
        return false;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        break;
    default:
        return false;
    }

    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget)
        return false; // the QWindow stage; the widget stage follows
    // An ignored event travels on to the parent widgets: offer it once only.
    if (m_filter->lastInput == event && m_filter->lastReceiver && widget != m_filter->lastReceiver &&
        widget->isAncestorOf(m_filter->lastReceiver))
    {
        m_filter->lastReceiver = widget;
        return false;
    }
    m_filter->lastInput = event;
    m_filter->lastReceiver = widget;

    KeyState::Instance().Track(event);
    if (IsPopupsOwnKey(widget, event))
        return false;

    Msg msg = MessageFromEvent(receiver, event);
    if (msg.message != 0 && PreTranslateMessage(msg))
        return true;
    if (type == QEvent::KeyPress)
    {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const QString text = key->text();
        const Handle target = Handle::FromWidgetOrAncestor(widget);
        if (!text.isEmpty() && !target.isNull())
        {
            Msg ch;
            ch.hwnd = target;
            ch.time = Clock::Current().Milliseconds();
            ch.pt = QCursor::pos();
            const bool alt = key->modifiers() & Qt::AltModifier;
            ch.message = alt && !(key->modifiers() & Qt::ControlModifier) ? kxm::WM_SYSCHAR : kxm::WM_CHAR;
            ch.wParam = text.at(0).unicode();
            ch.lParam = msg.lParam;
            if (PreTranslateMessage(ch))
                return true;
        }
    }
    return false;
}

// --- idle -----------------------------------------------------------------------------------------

void App::ScheduleIdle()
{
    if (m_idleScheduled)
        return;
    m_idleScheduled = true;
    QTimer::singleShot(0, m_filter, [this]() {
        m_idleScheduled = false;
        if (m_idlePending)
            KickIdle();
    });
}

void App::KickIdle()
{
    if (m_inIdle)
        return;
    m_inIdle = true;
    m_idlePending = false;
    for (long count = 0; count < 100 && OnIdle(count); ++count)
    {
    }
    m_inIdle = false;
}

bool App::OnIdle(long count)
{
    if (count != 0)
        return false;
    // Visible top-level windows, the main window first.
    QList<Handle> windows;
    if (Wnd* main = GetMainWnd(); main && main->IsWindowVisible())
        windows.append(main->GetSafeHwnd());
    for (Handle h : Handle::LiveHandles())
    {
        Wnd* w = Wnd::FromHandle(h);
        if (w && w->GetWidget() && w->GetWidget()->isWindow() && w->IsWindowVisible() && !windows.contains(h))
            windows.append(h);
    }
    for (Handle h : windows)
        if (Wnd* w = Wnd::FromHandle(h))
            w->SendMessage(kxm::WM_KICKIDLE, kxm::MSGF_DIALOGBOX, LPARAM(count));
    for (Handle h : windows)
    {
        if (Wnd* w = Wnd::FromHandle(h))
            w->SendMessage(kxm::WM_IDLEUPDATECMDUI, 1, 0);
        if (Wnd* w = Wnd::FromHandle(h))
            w->SendMessageToDescendants(kxm::WM_IDLEUPDATECMDUI, 1, 0, true);
    }
    return false;
}

bool App::PumpMessage(int budgetMs)
{
    if (PostedMessageEvent::pumpOne())
        return true;
    QCoreApplication::processEvents(QEventLoop::AllEvents, budgetMs);
    return false;
}

// --- activation -----------------------------------------------------------------------------------

void App::NoteActivated(Wnd* wnd)
{
    if (!wnd)
        return;
    const Handle h = wnd->GetSafeHwnd();
    m_activation.removeAll(h);
    m_activation.append(h);
}

QList<Handle> App::ActivationStack() const
{
    QList<Handle> live;
    for (Handle h : m_activation)
        if (Wnd* w = Wnd::FromHandle(h); w && w->IsWindowVisible())
            live.append(h);
    const_cast<App*>(this)->m_activation = live;
    return live;
}

Wnd* App::GetActiveWindow() const
{
    const QList<Handle> stack = ActivationStack();
    return stack.isEmpty() ? nullptr : Wnd::FromHandle(stack.last());
}
} // namespace kxw
