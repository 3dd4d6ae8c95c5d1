#pragma once
// KxOverFrameLink: what the project database needs of the program's main frame - being told which task command
// starts and ends. The main frame installs itself while it lives; without one the notifications go nowhere.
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

    /// The installed main frame, or null.
    static KxOverFrameLink* Get();
    /// Installs the frame (null: none); the previous one.
    static KxOverFrameLink* Install(KxOverFrameLink* frame);
};
