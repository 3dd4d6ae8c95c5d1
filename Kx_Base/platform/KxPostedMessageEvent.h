#pragma once
// kxw::PostedMessageEvent: PostMessage. A message posted to a window is queued (FIFO) and
// delivered later from the event loop, through the target's Handle: after the handler that posted
// it has returned, and after a window created and shown in the same handler is shown (1033 posted
// in OnInitDialog arrives after the dialog shows). A message to a window destroyed before delivery
// is dropped. PostMessage may be called from any thread; delivery happens on the UI thread.
// pumpOne()/hasPending() let ContinueProcess-like loops and tests deliver one message at a time.

#include "platform/KxMsg.h"

#include <QEvent>

namespace kxw
{
class PostedMessageEvent : public QEvent
{
public:
    PostedMessageEvent(quint64 sequence);
    ~PostedMessageEvent() override;

    static QEvent::Type EventType();
    quint64 sequence() const { return m_sequence; }

    /// Queues msg for target; false when target is null.
    static bool Post(Handle target, uint message, WPARAM wParam = 0, LPARAM lParam = 0);

    /// Delivers the oldest pending message now (dropping messages whose target is gone on the way).
    /// Returns true when a message was delivered.
    static bool pumpOne();
    /// Delivers pending messages until none is left (also those posted meanwhile, at most limit).
    /// Returns the number delivered.
    static int pumpAll(int limit = 10000);
    /// Whether a message waits for a live window.
    static bool hasPending();
    /// Number of waiting messages for a live window (optionally only for one target).
    static int pendingCount(Handle target = Handle());
    /// Drops every message queued for target (called when its window is destroyed).
    static void DropFor(Handle target);

private:
    quint64 m_sequence;
};
} // namespace kxw
