// KxMenuReportWatch: the time limit of one command, watched by a thread of its own.

#include "KxMenuReportWatch.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

// The thread starts inside the initialiser list and at once uses the mutex, the condition variable
// and the flags. That works because m_thread is the last member declared, so the others already
// exist.
KxMenuReportWatch::KxMenuReportWatch(const QString& pendingPath, int limitSeconds)
    : m_pendingPath(pendingPath.toStdString()), m_nLimitSeconds(limitSeconds), m_thread([this] { Watch(); })
{
}

KxMenuReportWatch::~KxMenuReportWatch()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void KxMenuReportWatch::Arm(const QString& crashedLine, const QString& hungLine)
{
    WritePending(m_pendingPath, crashedLine.toStdString());
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_hungLine = hungLine.toStdString();
        m_bRunning = true;
        // Tells two commands apart: if Disarm and Arm both run before the watcher wakes,
        // m_bRunning is true again, and without the count the new command would only get the old
        // one's remaining time.
        ++m_nArmed;
    }
    m_changed.notify_all();
}

void KxMenuReportWatch::Disarm()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bRunning = false;
    }
    m_changed.notify_all();
    std::remove(m_pendingPath.c_str());
}

void KxMenuReportWatch::Watch()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_bStop) {
        if (!m_bRunning) {
            m_changed.wait(lock);
            continue;
        }
        const unsigned armed = m_nArmed;
        const bool came = m_changed.wait_for(lock, std::chrono::seconds(m_nLimitSeconds),
                                             [&] { return m_bStop || !m_bRunning || m_nArmed != armed; });
        if (came) continue;
        // The lock is still held, so a command that returns just now waits in Disarm and cannot
        // delete this line.
        WritePending(m_pendingPath, m_hungLine);
        std::fflush(stdout);
        // Ends the process without destructors, which would wait for the hung thread, and without
        // flushing stdio, hence the fflush before.
        std::_Exit(kStartAgainExitCode);
    }
}

void KxMenuReportWatch::WritePending(const std::string& path, const std::string& line)
{
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fputs(line.c_str(), file);
        std::fputc('\n', file);
        std::fclose(file);
    }
}
