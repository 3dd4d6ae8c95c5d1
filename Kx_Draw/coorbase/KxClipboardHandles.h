#pragma once
// KxClipboardHandles: the numbers that pointer texts on the clipboard carry in place of object addresses. A
// handle is made of an id drawn once per process and a counter, so a text from another process or another run
// names nothing here; an object keeps its handle while it lives and loses it when it is unregistered (its
// destructor). A handle is found again only for the kind it was made for, and the caller still checks the object
// against the live tables of its owner before using it. UI thread only.
//
//     const std::int64_t handle = KxClipboardHandles::Register(line, KxClipboardHandles::kLine);
//     auto* same = static_cast<const KxCoorLine*>(KxClipboardHandles::Find(handle, KxClipboardHandles::kLine));

#include <cstdint>

class KxClipboardHandles
{
public:
    /// Kinds of objects: the project database, then the item kinds of pointer texts.
    enum Kind : int
    {
        kDatabase = 0,
        kLine = 1,
        kAxis = 3,
        kProfile = 4,
        kObject3D = 5,
    };

    /// The handle of the object (the same one on every call while it is registered); always positive.
    static std::int64_t Register(const void* object, int kind);
    /// Forgets the object; nothing when it has no handle.
    static void Unregister(const void* object);
    /// The object of the handle when it was made for the kind; null otherwise.
    static const void* Find(std::int64_t handle, int kind);
};
