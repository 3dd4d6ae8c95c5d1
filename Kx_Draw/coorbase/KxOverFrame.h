#pragma once
// KxOverFrame: what the project database needs of the program's main frame - being told which task command
// starts and ends. The main frame installs itself while it lives; without one the notifications go nowhere.
//
// UI thread only.

class KxOverFrame
{
public:
    KxOverFrame() = default;
    virtual ~KxOverFrame() = default;
    KxOverFrame(const KxOverFrame&) = delete;
    KxOverFrame& operator=(const KxOverFrame&) = delete;

    virtual void StartTask(unsigned commandId) = 0;
    virtual void CloseTask(unsigned commandId) = 0;

    /// The installed main frame, or null.
    static KxOverFrame* Get();
    /// Installs the frame (null: none); the previous one.
    static KxOverFrame* Install(KxOverFrame* frame);
};
