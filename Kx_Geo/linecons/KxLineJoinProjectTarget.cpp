// KxLineJoinProjectTarget: the join's writes through the project's face.

#include "linecons/KxLineJoinProjectTarget.h"

#include "api/KxProject.h"
#include "framework/KxUndoMemory.h"

// Hands each step of a join on to the project under its matching call and returns the project's
// answer unchanged, so the caller must judge success by the codes of the target interface. The
// object holds nothing but a reference to the project, which has to outlive it. The order of steps
// is the caller's duty: open the group, write, close the group, and only then undo it.
std::int64_t KxLineJoinProjectTarget::AddPoint(const QString& name, const KxPoint3D& point, std::uint32_t validity,
                                               const tag_OBJINFO& info, int* answer, KxFeedback& feedback)
{
    return m_project.AddTaskPoint(name, point, validity, info, answer, feedback);
}

int KxLineJoinProjectTarget::SetPointHeight(std::int64_t index, double height, KxFeedback& feedback)
{
    return m_project.SetTaskPointHeight(index, height, feedback);
}

std::int64_t KxLineJoinProjectTarget::AddLine(const QString& name, const std::vector<std::int64_t>& entries,
                                              const std::vector<double>& radii, const tag_OBJINFO& info)
{
    return m_project.AddTaskPolylineEntries(name, entries, radii, info);
}

int KxLineJoinProjectTarget::DeleteLine(std::int64_t line)
{
    return m_project.DeleteTaskPolyline(line);
}

void KxLineJoinProjectTarget::ActivateLine(std::int64_t line)
{
    m_project.ActivateLineAt(line);
}

int KxLineJoinProjectTarget::StartGroup()
{
    return m_project.StartUndoGroup(0, 0);
}

void KxLineJoinProjectTarget::CloseGroup()
{
    m_project.CloseUndoGroup();
}

void KxLineJoinProjectTarget::UndoGroup()
{
    // Undoing goes through the undo memory, not the project itself; when the project returns none,
    // the call changes nothing and reports nothing.
    if (KxUndoMemory* undo = m_project.GetUndoMemory()) undo->Undo();
}

int KxLineJoinProjectTarget::LockEdit(int lock)
{
    return m_project.LockEdit(lock);
}
