#pragma once
// KxDtmRunUndoGroup: the one undo group that a click task of the terrain model keeps open for its whole run, so
// that one undo takes back every edge or swap of the run. Close ends it once, whichever way the task ends (its
// end message, its deletion by the host, the end of its project); a run without a change leaves no step.

#include <cstdint>

class KxUndoMemory;

class KxDtmRunUndoGroup
{
public:
    /// Opens the group on the memory (none: nothing is recorded as a group).
    explicit KxDtmRunUndoGroup(KxUndoMemory* memory);
    ~KxDtmRunUndoGroup();
    KxDtmRunUndoGroup(const KxDtmRunUndoGroup&) = delete;
    KxDtmRunUndoGroup& operator=(const KxDtmRunUndoGroup&) = delete;

    /// Closes the group when it is still open; later calls do nothing.
    void Close();
    bool IsOpen() const { return m_memory != nullptr; }

private:
    KxUndoMemory* m_memory = nullptr;
};
