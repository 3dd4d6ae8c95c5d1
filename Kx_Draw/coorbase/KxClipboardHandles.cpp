// KxClipboardHandles: handles of clipboard pointer texts.

#include "coorbase/KxClipboardHandles.h"

#include <QRandomGenerator>

#include <unordered_map>

namespace kxclipboardhandles
{
// Maps objects to clipboard numbers and back through two tables that must change together:
// Register fills both, Unregister empties both, and Find reads only the number side. The tables
// live in one function-local static, so the process id in their base is drawn once, on first use.
// The objects are not owned and never dereferenced here.
struct Entry
{
    const void* object = nullptr;
    int kind = 0;
};

struct Table
{
    std::unordered_map<std::int64_t, Entry> byHandle;
    std::unordered_map<const void*, std::int64_t> byObject;
    /// The per-process id in the upper 31 bits of every handle.
    std::int64_t base = static_cast<std::int64_t>(QRandomGenerator::system()->bounded(1u << 30) + 1) << 32;
    std::int64_t counter = 0;
};

Table& Handles()
{
    static Table table;
    return table;
}
} // namespace kxclipboardhandles

std::int64_t KxClipboardHandles::Register(const void* object, int kind)
{
    kxclipboardhandles::Table& table = kxclipboardhandles::Handles();
    const auto known = table.byObject.find(object);
    if (known != table.byObject.end()) {
        if (table.byHandle[known->second].kind == kind) return known->second;
        // Asking for another kind drops the old handle from both tables, so texts already carrying
        // it find nothing.
        table.byHandle.erase(known->second);
        table.byObject.erase(known);
    }
    // With process id 5 the first handle is 5 * 2^32 + 1 = 21474836481.
    const std::int64_t handle = table.base | (++table.counter & 0xFFFFFFFF);
    table.byHandle[handle] = kxclipboardhandles::Entry{object, kind};
    table.byObject[object] = handle;
    return handle;
}

void KxClipboardHandles::Unregister(const void* object)
{
    kxclipboardhandles::Table& table = kxclipboardhandles::Handles();
    if (table.byObject.empty()) return;
    const auto known = table.byObject.find(object);
    if (known == table.byObject.end()) return;
    table.byHandle.erase(known->second);
    table.byObject.erase(known);
}

const void* KxClipboardHandles::Find(std::int64_t handle, int kind)
{
    const kxclipboardhandles::Table& table = kxclipboardhandles::Handles();
    const auto found = table.byHandle.find(handle);
    if (found == table.byHandle.end() || found->second.kind != kind) return nullptr;
    return found->second.object;
}
