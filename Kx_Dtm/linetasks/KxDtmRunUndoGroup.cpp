/*
 * Keeps a started undo group open until Close or destruction, and forgets the memory before
 * closing, so it closes only once.
 */
#include "linetasks/KxDtmRunUndoGroup.h"

#include "framework/KxUndoMemory.h"

KxDtmRunUndoGroup::KxDtmRunUndoGroup(KxUndoMemory* memory)
{
    if (memory && memory->StartGroup(0, 0)) m_memory = memory;
}

KxDtmRunUndoGroup::~KxDtmRunUndoGroup()
{
    Close();
}

void KxDtmRunUndoGroup::Close()
{
    if (!m_memory) return;
    KxUndoMemory* memory = m_memory;
    m_memory = nullptr;
    memory->CloseGroup();
}
