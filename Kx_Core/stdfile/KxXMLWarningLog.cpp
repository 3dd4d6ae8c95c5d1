/*
 * Chains the logs alive on one thread into a stack: the thread-local head points to the innermost
 * log and m_outer to the one around it. Write reports a warning and then walks this chain. Replay
 * goes through Write, so replayed warnings are recorded too.
 */
#include "stdfile/KxXMLWarningLog.h"

#include "app/KxReports.h"

#include <utility>

namespace
{
constexpr int kXmlWarningType = 2;

KxXMLWarningLog*& InnermostXmlWarningLog()
{
    thread_local KxXMLWarningLog* innermost = nullptr;
    return innermost;
}
} // namespace

KxXMLWarningLog::KxXMLWarningLog() : m_outer(InnermostXmlWarningLog())
{
    InnermostXmlWarningLog() = this;
}

KxXMLWarningLog::~KxXMLWarningLog()
{
    // Logs must go in the reverse order of their creation, on the thread that made them.
    InnermostXmlWarningLog() = m_outer;
}

std::vector<KxXMLWarningLog::Entry> KxXMLWarningLog::Take()
{
    return std::exchange(m_entries, {});
}

void KxXMLWarningLog::Write(KxReports* reports, const QString& text)
{
    if (!reports)
        return;
    reports->WriteError(kXmlWarningType, QStringLiteral("XMLRead"), text);
    for (KxXMLWarningLog* log = InnermostXmlWarningLog(); log; log = log->m_outer)
        log->m_entries.push_back({reports, text});
}

void KxXMLWarningLog::Replay(const std::vector<Entry>& warnings)
{
    for (const Entry& warning : warnings)
        Write(warning.reports, warning.text);
}
