/*
 * Routes dialogs, message boxes, popup menus and file dialogs through static functions that ask an
 * installed hook first. Without its answer, the caller's show function runs, or for dialogs a
 * nested event loop. Run keeps the session on a shared stack until end() sets its flag, and nested
 * dialogs stack up in order. The hook, depth, watchdog and query function are process-wide and
 * unlocked, so calls belong on the UI thread.
 */
#include "platform/KxModalLoop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace kxw
{
namespace
{
// Plain pointers and ints are constant-initialised; the rest lives in function-local statics, so that
// static initialisers of other files (test glue) may use ModalLoop safely.
ModalHook* g_hook = nullptr;
int g_depth = 0;
int g_watchdogMs = 0;

ModalLoop::QueryFunction& QueryFn()
{
    static ModalLoop::QueryFunction f;
    return f;
}

std::function<void(const QString&)>& WatchdogFn()
{
    static std::function<void(const QString&)> f;
    return f;
}

QList<ModalSession*>& SessionStack()
{
    static QList<ModalSession*> s;
    return s;
}

/// Counts a modal thing as open for its lifetime (Depth()).
struct DepthGuard
{
    // A message box whose show() calls Run counts twice while it is open.
    DepthGuard() { ++g_depth; }
    ~DepthGuard() { --g_depth; }
};

/// Keeps a session on the modal stack for its lifetime.
struct StackGuard
{
    explicit StackGuard(ModalSession& s) : session(&s) { SessionStack().append(session); }
    ~StackGuard() { SessionStack().removeOne(session); }
    ModalSession* session;
};
} // namespace

void ModalSession::end(std::int64_t result)
{
    if (m_ended)
        return;
    m_ended = true;
    m_result = result;
    // Null under a hook, where the flag alone ends the session. Quitting an outer loop takes
    // effect only once the loops nested in it have returned.
    if (m_loop)
        m_loop->quit();
}

std::int64_t ModalLoop::Run(ModalSession& session)
{
    if (session.ended())
        return session.result();
    DepthGuard depth;
    StackGuard stack(session);
    if (g_hook) {
        g_hook->runDialog(session);
        if (!session.ended())
            session.end(2); // IDCANCEL: a hook that did not end the dialog never leaves it hanging
        return session.result();
    }
    QEventLoop loop;
    session.m_loop = &loop;
    QTimer watchdog;
    if (g_watchdogMs > 0) {
        watchdog.setSingleShot(true);
        // The timer dies with this call, so the captured session is alive whenever it fires. The
        // report precedes end(2), so the callback still finds the session open.
        QObject::connect(&watchdog, &QTimer::timeout, &loop, [&session]() {
            if (session.ended())
                return;
            if (WatchdogFn())
                WatchdogFn()(QStringLiteral("modal dialog %1 \"%2\" still open after %3 ms without a ModalDriver")
                                 .arg(session.templateId)
                                 .arg(session.caption)
                                 .arg(g_watchdogMs));
            session.end(2);
        });
        watchdog.start(g_watchdogMs);
    }
    // The flag decides, not the return of exec(): a quit() from elsewhere re-enters the loop. A
    // session ended before this point skips exec(), since quit() has no effect on a loop that is
    // not running.
    while (!session.ended())
        loop.exec(QEventLoop::DialogExec);
    session.m_loop = nullptr;
    return session.result();
}

std::int64_t ModalLoop::MessageBox(MessageBoxRecord& record, const std::function<std::int64_t()>& show)
{
    DepthGuard depth;
    std::optional<std::int64_t> answer;
    if (g_hook)
        answer = g_hook->messageBox(record);
    if (!answer)
        answer = show ? show() : std::int64_t(2);
    record.result = *answer;
    if (g_hook)
        g_hook->messageBoxAnswered(record);
    return *answer;
}

int ModalLoop::PopupMenu(PopupMenuRecord& record, const std::function<int()>& show)
{
    DepthGuard depth;
    std::optional<int> answer;
    if (g_hook)
        answer = g_hook->popupMenu(record);
    if (!answer)
        answer = show ? show() : 0;
    record.result = *answer;
    return *answer;
}

bool ModalLoop::FileDialog(FileDialogRecord& record, const std::function<bool()>& show)
{
    DepthGuard depth;
    std::optional<bool> answer;
    if (g_hook)
        answer = g_hook->fileDialog(record);
    // Tests for a missing answer, not for false: a hook that returns false has cancelled the
    // dialog, and show() stays uncalled.
    if (!answer)
        answer = show ? show() : false;
    record.accepted = *answer;
    return *answer;
}

void ModalLoop::SetQueryFunction(QueryFunction query)
{
    QueryFn() = std::move(query);
}

void ModalLoop::SetWatchdog(int ms, std::function<void(const QString&)> onOverrun)
{
    g_watchdogMs = ms;
    WatchdogFn() = std::move(onOverrun);
}

MessageBoxRecord ModalLoop::MakeRecord(const QString& tag, unsigned helpId, unsigned picture, unsigned flags,
                                       const QString& text)
{
    MessageBoxRecord r;
    r.tag = tag;
    r.helpId = helpId;
    r.picture = picture;
    r.flags = flags;
    r.format = text;
    const qsizetype bar = text.indexOf(u'|');
    // Without a bar the whole text is the message; a leading bar leaves it empty.
    // "Save?|&Ja|&Nein" splits at 5 into "Save?" and "|&Ja|&Nein", whose two bars make the caption
    // a question.
    const qsizetype m = bar <= 0 ? (bar == 0 ? 0 : text.size()) : bar;
    r.text = text.left(m);
    const QString rest = text.mid(m);
    const bool question = rest.count(u'|') > 1 && bar != 0;
    r.caption = QString(question ? QStringLiteral("Frage von %1") : QStringLiteral("Meldung von %1")).arg(tag);
    if (rest.isEmpty())
        r.labels << QStringLiteral(" OK ");
    else {
        const QStringList parts = rest.mid(1).split(u'|');
        QString previous = QStringLiteral(" OK ");
        for (const QString& p : parts) {
            // A blank part repeats the label before it, or " OK " when it comes first:
            // "|&Ja||&Nein" gives &Ja, &Ja, &Nein.
            previous = p.trimmed().isEmpty() ? previous : p;
            r.labels << previous;
        }
    }
    // Flags 12 give default button 1, the second one, and a beep because the units digit is not
    // zero. Only then does the picture number choose the beep type: 1090 gives 0x30.
    r.defaultButton = int(flags / 10 % 10);
    if (flags % 10)
        r.beep = picture >= 1105 && picture <= 1115 ? 0x10 : picture >= 1085 && picture <= 1100 ? 0x30 : 0x40;
    return r;
}

std::int64_t ModalLoop::Query(const QString& tag, unsigned helpId, unsigned picture, unsigned flags,
                              const QString& text)
{
    // A registered function takes over completely: no record is built here, and the hook is
    // reached only if that function asks it.
    if (QueryFn())
        return QueryFn()(tag, helpId, picture, flags, text);
    MessageBoxRecord r = MakeRecord(tag, helpId, picture, flags, text);
    return MessageBox(r, [&r]() -> std::int64_t {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return 2;
        QMessageBox box;
        box.setWindowTitle(r.caption);
        box.setText(r.text);
        QList<QAbstractButton*> buttons;
        for (const QString& label : r.labels)
            buttons << box.addButton(label, QMessageBox::AcceptRole);
        if (r.defaultButton < buttons.size())
            box.setDefaultButton(static_cast<QPushButton*>(buttons[r.defaultButton]));
        box.exec();
        const int i = int(buttons.indexOf(box.clickedButton()));
        // The second button has index 1 and yields -2; no matching clicked button yields 2.
        return i < 0 ? 2 : MessageBoxRecord::ResultOfButton(i);
    });
}

ModalHook* ModalLoop::SetHook(ModalHook* hook)
{
    ModalHook* previous = g_hook;
    g_hook = hook;
    return previous;
}

ModalHook* ModalLoop::Hook()
{
    return g_hook;
}

const QList<ModalSession*>& ModalLoop::Sessions()
{
    return SessionStack();
}

ModalSession* ModalLoop::Current()
{
    return SessionStack().isEmpty() ? nullptr : SessionStack().last();
}

int ModalLoop::Depth()
{
    return g_depth;
}

bool ModalLoop::ProcessUntil(const std::function<bool()>& done, int timeoutMs)
{
    // A timeout of 0 processes no events, and -1 never expires. After expiry done() is asked once
    // more, so a condition met at the last moment still counts.
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
} // namespace kxw
