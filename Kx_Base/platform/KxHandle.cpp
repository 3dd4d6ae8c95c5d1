/*
 * Keeps one program-wide table of live windows: each handle number leads to its window object, and
 * two hashes tie the handle to the widget it was allocated with. Allocate fills all of them,
 * Release takes the entries out again, and the lookups only read, so a handle resolves from its
 * Allocate until its Release. The table takes no lock and holds plain pointers that it does not
 * delete.
 */
#include "platform/KxHandle.h"

#include <QHash>
#include <QWidget>

#include <map>

namespace kxw
{
namespace
{
struct LiveMap
{
    std::map<quint64, Wnd*> byHandle; // ordered: creation order
    QHash<const QWidget*, quint64> byWidget;
    // The reverse of byWidget: Release gets only a number and finds the widget's key here without
    // a scan.
    QHash<quint64, const QWidget*> widgetOf;
    // Handles are never reused; they start high so that they do not look like ids or indices.
    quint64 next = 0x10000;
};

LiveMap& Map()
{
    static LiveMap map;
    return map;
}
} // namespace

Handle Handle::Allocate(Wnd* wnd, QWidget* widget)
{
    LiveMap& m = Map();
    const quint64 value = m.next;
    m.next += 4;
    m.byHandle.emplace(value, wnd);
    if (widget)
    {
        m.byWidget.insert(widget, value);
        m.widgetOf.insert(value, widget);
    }
    return Handle(value);
}

void Handle::Release(Handle handle)
{
    LiveMap& m = Map();
    m.byHandle.erase(handle.value());
    const auto it = m.widgetOf.find(handle.value());
    if (it != m.widgetOf.end())
    {
        const auto w = m.byWidget.find(it.value());
        // A widget allocated a second time has its entry overwritten with the newer handle.
        // Releasing the older handle must then leave that entry alone.
        if (w != m.byWidget.end() && w.value() == handle.value())
            m.byWidget.erase(w);
        m.widgetOf.erase(it);
    }
}

Wnd* Handle::Lookup(Handle handle)
{
    if (handle.isNull())
        return nullptr;
    const auto& byHandle = Map().byHandle;
    const auto it = byHandle.find(handle.value());
    return it == byHandle.end() ? nullptr : it->second;
}

Handle Handle::FromWidget(const QWidget* widget)
{
    if (!widget)
        return Handle();
    return Handle(Map().byWidget.value(widget, 0));
}

Handle Handle::FromWidgetOrAncestor(const QWidget* widget)
{
    const LiveMap& m = Map();
    for (const QWidget* w = widget; w; w = w->parentWidget())
    {
        const quint64 value = m.byWidget.value(w, 0);
        if (value)
            return Handle(value);
    }
    return Handle();
}

QList<Handle> Handle::LiveHandles()
{
    const auto& byHandle = Map().byHandle;
    QList<Handle> handles;
    handles.reserve(qsizetype(byHandle.size()));
    for (const auto& [value, wnd] : byHandle)
        handles.append(Handle(value));
    return handles;
}

int Handle::LiveCount()
{
    return int(Map().byHandle.size());
}
} // namespace kxw
