#pragma once
// kxw::App: the application object of the platform layer (the CWinApp/CWinThread role), beside
// the QApplication that exists already. It
// - is the current application (App::Current(), AfxGetApp);
// - watches every input event (an application-wide event filter): feeds kxw::KeyState, and offers
//   key and mouse input as a kxw::Msg to PreTranslateMessage (target window -> its parents up to
//   its top-level window; for a window outside the main window, the main window last, unless
//   something modal is open); a true answer eats the event. Key presses are WM_KEYDOWN (WM_SYSKEYDOWN with Alt) and then, when
//   they carry text, WM_CHAR (WM_SYSCHAR);
// - runs idle processing when the event queue has drained after something happened (input,
//   posted messages, window changes): OnIdle(0) sends WM_KICKIDLE to each visible top-level window
//   and WM_IDLEUPDATECMDUI to it and its descendants, so update handlers run. Tests call KickIdle();
// - keeps the activation stack (GetActiveWindow/GetForegroundWindow, the "top window" role);
// - is a CmdTarget: the last target of command routing (KXW_MAP(MyApp, kxw::App)).
// Create it after the QApplication; one at a time.

#include "platform/KxCmdTarget.h"
#include "platform/KxHandle.h"
#include "platform/KxMessagePump.h"
#include "platform/KxMsg.h"

#include <QList>

class QObject;
class QEvent;

namespace kxw
{
class Wnd;

class App : public CmdTarget, public MessagePump
{
public:
    App();
    ~App() override;

    /// The application object, or null.
    static App* Current();

    Wnd* GetMainWnd() const;
    void SetMainWnd(Wnd* wnd);

    /// Offered every key and mouse message before it is dispatched; true eats it. The default
    /// walks the window tree (WalkPreTranslateTree up to the main window).
    virtual bool PreTranslateMessage(Msg& msg);
    /// Offers msg to msg.hwnd's PreTranslateMessage, then its parents' up to the top-level window,
    /// stopping after stop. True when one took it.
    static bool WalkPreTranslateTree(Handle stop, Msg& msg);

    /// Idle work; count 0 runs the update-UI pass. Return true to be called again with count + 1.
    virtual bool OnIdle(long count);
    /// Runs the idle passes now (OnIdle(0), OnIdle(1), ... while they ask for more).
    void KickIdle();
    /// Whether something happened since the last idle pass.
    bool IsIdlePending() const { return m_idlePending; }

    /// Dispatches at most one waiting message (ContinueProcess role): one posted message if any,
    /// else Qt's events for up to budgetMs. Returns true when something was waiting.
    bool PumpMessage(int budgetMs = 5) override;

    /// The most recently activated live visible top-level window, or null.
    Wnd* GetActiveWindow() const;
    Wnd* GetForegroundWindow() const { return GetActiveWindow(); }
    /// Live top-level windows in activation order, the most recent last.
    QList<Handle> ActivationStack() const;
    /// Records an activation (done automatically on show and activation events).
    void NoteActivated(Wnd* wnd);

    /// Builds the message for a Qt input event delivered to receiver (message 0 when none).
    static Msg MessageFromEvent(QObject* receiver, const QEvent* event);

private:
    class Filter;
    friend class Filter;
    bool FilterEvent(QObject* receiver, QEvent* event);
    static bool IsPopupsOwnKey(const QWidget* widget, const QEvent* event);
    void ScheduleIdle();

    Filter* m_filter = nullptr;
    Handle m_mainWnd;
    QList<Handle> m_activation;
    bool m_idlePending = false;
    bool m_idleScheduled = false;
    bool m_inIdle = false;
};
} // namespace kxw
