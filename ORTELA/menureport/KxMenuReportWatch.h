#pragma once
// KxMenuReportWatch: the time limit of one command of the menu report. Before a command runs, its report line
// is written to the pending file with the verdict that stands if the program does not come back (it crashed);
// a command that runs longer than the limit rewrites that line as hanging and ends the program with kStartAgainExitCode,
// after which tools/menu-report takes the pending line into the results and starts the report again after the
// command. A command that ends in time removes the pending file.
//
// Arm and Disarm on the UI thread; the limit is watched by a thread of its own, which touches nothing but the
// pending file.

#include <QString>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class KxMenuReportWatch
{
public:
    /// Exit code of a program that is to be started again after the command in the pending file.
    static constexpr int kStartAgainExitCode = 3;

    /// `pendingPath`: the file of the command that runs; `limitSeconds`: how long a command may take.
    KxMenuReportWatch(const QString& pendingPath, int limitSeconds);
    ~KxMenuReportWatch();
    KxMenuReportWatch(const KxMenuReportWatch&) = delete;
    KxMenuReportWatch& operator=(const KxMenuReportWatch&) = delete;

    /// A command starts: `crashedLine` is its line if the program dies, `hungLine` if it runs too long.
    void Arm(const QString& crashedLine, const QString& hungLine);
    /// The command came back.
    void Disarm();

private:
    void Watch();
    static void WritePending(const std::string& path, const std::string& line);

    const std::string m_pendingPath;
    const int m_nLimitSeconds;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_hungLine;
    unsigned m_nArmed = 0;
    bool m_bRunning = false;
    bool m_bStop = false;
    std::thread m_thread;
};
