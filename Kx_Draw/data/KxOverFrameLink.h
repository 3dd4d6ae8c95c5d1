#pragma once
// KxOverFrameLink: what the project database, the drawing settings and the plan views need of the program's main
// frame - being told which task command starts and ends, and the Return key that carries on the task bar's running
// task. The main frame installs itself while it lives; without one the notifications go nowhere.
//
// UI thread only.

class KxOverFrameLink
{
public:
    KxOverFrameLink() = default;
    virtual ~KxOverFrameLink() = default;
    KxOverFrameLink(const KxOverFrameLink&) = delete;
    KxOverFrameLink& operator=(const KxOverFrameLink&) = delete;

    virtual void StartTask(unsigned commandId) = 0;
    virtual void CloseTask(unsigned commandId) = 0;
    /// Carries on the running task of the task bar; a frame without a task bar does nothing.
    virtual void ExecuteTask() {}
    /// While locked (1) the task bar takes no marks of started and ended tasks (a dialog with a drawing control
    /// is open).
    virtual void LockTaskBar(int /*lock*/) {}

    /// The installed main frame, or null.
    static KxOverFrameLink* Get();
    /// Installs the frame (null: none); the previous one.
    static KxOverFrameLink* Install(KxOverFrameLink* frame);
};
