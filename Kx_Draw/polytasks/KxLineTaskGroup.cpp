// KxLineTaskGroup: edit lock and undo group around one run, rolled back when not closed.

#include "polytasks/KxLineTaskGroup.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorUndo.h"
#include "platform/KxTrace.h"

KxLineTaskGroup::KxLineTaskGroup(KxCoorBase& project) : m_project(project)
{
    // The value returned here is what Close or the destructor later hands back to LockEdit.
    m_locked = m_project.LockEdit(0);
    if (KxCoorUndo* undo = m_project.GetUndo()) undo->StartGroup(0, 0);
}

KxLineTaskGroup::~KxLineTaskGroup()
{
    if (!m_open) return;
    KxCoorUndo* undo = m_project.GetUndo();
    // The undo runs only when the group closes with a non-zero result, and before the edit lock is
    // set again.
    if (undo && undo->CloseGroup()) m_project.Undo();
    m_project.LockEdit(m_locked);
    kxw::Trace(QStringLiteral("KxLineTaskGroup: run not finished, undo group rolled back"));
}

void KxLineTaskGroup::Close()
{
    if (!m_open) return;
    // Cleared first, so that neither a second Close nor the destructor touches the group again.
    m_open = false;
    if (KxCoorUndo* undo = m_project.GetUndo()) undo->CloseGroup();
    m_project.LockEdit(m_locked);
}
