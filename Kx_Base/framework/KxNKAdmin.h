#pragma once
// KxNKAdmin: the companion program NKADMIN, which runs file operations on behalf of the directory
// views in a process of its own, addressed by instance numbers 1 to 32.
//
// Callers take a number (GetNKAdminID), start that instance (RunNKAdmin) and, when it started, hand it
// a command (SendToNKAdmin). Instance n is the program "NKADMIN" of the program folder started with n
// as its only argument; it listens as "NKADMIN<n>" (kxw::LocalChannel: the user's private runtime
// folder, the peer's user id checked). The receiver of the instance's answer and a failed hand-over
// release the number again (UpdateNKAdminStatus). One object per process.
//
// UI thread only.

#include "utilities/KxFeedback.h"

#include <QString>
#include <cstdint>

class KxNKAdmin
{
public:
    static constexpr int kMaxInstances = 32;
    static constexpr int kWaitMs = 5000;  ///< how long the companion's channel is looked for

    /// The process's object.
    static KxNKAdmin& Instance();

    /// The lowest free instance number, 1 to 32; 33 when all are in use.
    int GetNKAdminID() const;
    /// Toggles the in-use bit of instance id (1 to 32); other numbers change nothing.
    void UpdateNKAdminStatus(int id);
    std::uint32_t GetStatus() const { return m_dwNKAdminStatus; }

    /// Starts instance id; marks it in use and answers 1, else (message 1028 through `feedback` when
    /// `report`) 0.
    int RunNKAdmin(int id, int report, KxFeedback& feedback);
    /// Hands the command to instance id. 1 when it took it; else message 1029 through `feedback` and the
    /// number is free.
    int SendToNKAdmin(int id, const QString& command, KxFeedback& feedback);

    /// The program file (default: "NKADMIN" in the program folder) and the wait for its channel.
    void SetProgram(const QString& program) { m_program = program; }
    void SetWaitMs(int waitMs) { m_waitMs = waitMs; }

private:
    QString Program() const;

    std::uint32_t m_dwNKAdminStatus = 0;
    QString m_program;
    int m_waitMs = kWaitMs;
};
