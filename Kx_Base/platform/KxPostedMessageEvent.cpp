#include "platform/KxPostedMessageEvent.h"

#include "platform/KxWnd.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QPointer>

#include <deque>

namespace kxw
{
namespace
{
struct Item
{
    quint64 sequence;
    Handle target;
    uint message;
    WPARAM wParam;
    LPARAM lParam;
};

struct Queue
{
    QMutex mutex;
    std::deque<Item> items;
    quint64 next = 1;
};

Queue& TheQueue()
{
    static Queue queue;
    return queue;
}

bool Deliver(const Item& item)
{
    Wnd* wnd = Wnd::FromHandle(item.target);
    if (!wnd)
        return false; // the window is gone: dropped
    wnd->SendMessage(item.message, item.wParam, item.lParam);
    return true;
}

/// Takes the item with this sequence number out of the queue (false when pumpOne took it already).
bool Take(quint64 sequence, Item& out)
{
    Queue& q = TheQueue();
    QMutexLocker lock(&q.mutex);
    for (auto it = q.items.begin(); it != q.items.end(); ++it)
        if (it->sequence == sequence)
        {
            out = *it;
            q.items.erase(it);
            return true;
        }
    return false;
}

class Dispatcher : public QObject
{
public:
    bool event(QEvent* e) override
    {
        if (e->type() != PostedMessageEvent::EventType())
            return QObject::event(e);
        Item item;
        if (Take(static_cast<PostedMessageEvent*>(e)->sequence(), item))
            Deliver(item);
        return true;
    }
};

QObject* TheDispatcher()
{
    static QPointer<Dispatcher> dispatcher;
    if (!dispatcher)
    {
        dispatcher = new Dispatcher;
        if (QCoreApplication* app = QCoreApplication::instance())
        {
            dispatcher->moveToThread(app->thread());
            // Gone with the application; a later application gets a new dispatcher.
            QObject::connect(app, &QObject::destroyed, dispatcher.data(), &QObject::deleteLater);
        }
    }
    return dispatcher.data();
}
} // namespace

PostedMessageEvent::PostedMessageEvent(quint64 sequence) : QEvent(EventType()), m_sequence(sequence) {}

PostedMessageEvent::~PostedMessageEvent() = default;

QEvent::Type PostedMessageEvent::EventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool PostedMessageEvent::Post(Handle target, uint message, WPARAM wParam, LPARAM lParam)
{
    if (target.isNull())
        return false;
    static QMutex dispatcherMutex;
    QObject* dispatcher;
    {
        QMutexLocker lock(&dispatcherMutex);
        dispatcher = TheDispatcher();
    }
    quint64 sequence;
    {
        Queue& q = TheQueue();
        QMutexLocker lock(&q.mutex);
        sequence = q.next++;
        q.items.push_back(Item{sequence, target, message, wParam, lParam});
    }
    QCoreApplication::postEvent(dispatcher, new PostedMessageEvent(sequence));
    return true;
}

bool PostedMessageEvent::pumpOne()
{
    for (;;)
    {
        Item item;
        {
            Queue& q = TheQueue();
            QMutexLocker lock(&q.mutex);
            if (q.items.empty())
                return false;
            item = q.items.front();
            q.items.pop_front();
        }
        if (Deliver(item))
            return true;
    }
}

int PostedMessageEvent::pumpAll(int limit)
{
    int count = 0;
    while (count < limit && pumpOne())
        ++count;
    return count;
}

bool PostedMessageEvent::hasPending()
{
    return pendingCount() > 0;
}

int PostedMessageEvent::pendingCount(Handle target)
{
    Queue& q = TheQueue();
    QMutexLocker lock(&q.mutex);
    int count = 0;
    for (const Item& item : q.items)
        if ((target.isNull() || item.target == target) && Wnd::FromHandle(item.target))
            ++count;
    return count;
}

void PostedMessageEvent::DropFor(Handle target)
{
    Queue& q = TheQueue();
    QMutexLocker lock(&q.mutex);
    for (auto it = q.items.begin(); it != q.items.end();)
        it = it->target == target ? q.items.erase(it) : it + 1;
}
} // namespace kxw
