#pragma once
// KxEditUndoGroup: the undo group of one run of an editor tool, opened for the records it expects and closed on
// every way out, so that the whole run is one undo step. A group the user refused (the question before a very
// large step) is not open, and the tool then changes nothing.
//
// UI thread only.

#include "editor/KxEditBase.h"

#include <cstdint>

class KxEditUndoGroup
{
public:
    KxEditUndoGroup(KxEditBase& base, std::int64_t records) : m_base(base), m_open(base.StartUndoGroup(records) != 0)
    {
    }
    ~KxEditUndoGroup()
    {
        if (m_open) m_base.CloseUndoGroup();
    }
    KxEditUndoGroup(const KxEditUndoGroup&) = delete;
    KxEditUndoGroup& operator=(const KxEditUndoGroup&) = delete;
    bool IsOpen() const { return m_open; }

private:
    KxEditBase& m_base;
    bool m_open;
};
