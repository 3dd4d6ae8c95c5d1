#include "platform/KxModalLoop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

namespace kxw
{
namespace
{
ModalHook* g_hook = nullptr;
QList<ModalSession*> g_sessions;
int g_depth = 0;

/// Counts a modal thing as open for its lifetime (Depth()).
struct DepthGuard
{
    DepthGuard() { ++g_depth; }
    ~DepthGuard() { --g_depth; }
};

/// Keeps a session on the modal stack for its lifetime.
struct StackGuard
{
    explicit StackGuard(ModalSession& s) : session(&s) { g_sessions.append(session); }
    ~StackGuard() { g_sessions.removeOne(session); }
    ModalSession* session;
};
} // namespace

void ModalSession::end(std::int64_t result)
{
    if (m_ended)
        return;
    m_ended = true;
    m_result = result;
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
    if (!answer)
        answer = show ? show() : false;
    record.accepted = *answer;
    return *answer;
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
    return g_sessions;
}

ModalSession* ModalLoop::Current()
{
    return g_sessions.isEmpty() ? nullptr : g_sessions.last();
}

int ModalLoop::Depth()
{
    return g_depth;
}

bool ModalLoop::ProcessUntil(const std::function<bool()>& done, int timeoutMs)
{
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
