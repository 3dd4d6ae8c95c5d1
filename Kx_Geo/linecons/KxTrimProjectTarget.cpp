// KxTrimProjectTarget: trims and extensions through the project's face.

#include "linecons/KxTrimProjectTarget.h"

#include "api/KxProject.h"
#include "framework/KxUndoMemory.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"

// Hands the reads and edits of a trim run on to the project and returns its results. The project
// reference is the only state, so the project must outlive this object. Lines and points are
// addressed by their project index, and a negative index stands for no point. A run brackets its
// edits with StartGroup and CloseGroup, and calls UndoGroup after closing when an edit has failed.
std::int64_t KxTrimProjectTarget::LineCount() const
{
    return m_project.GetLineCount(0);
}

std::optional<KxTrimSolution::Line> KxTrimProjectTarget::ReadLine(std::int64_t index) const
{
    return KxTrimSolution::ReadLine(m_project, index);
}

std::vector<std::int64_t> KxTrimProjectTarget::LinePoints(std::int64_t index) const
{
    std::vector<std::int64_t> entries, points;
    std::vector<double> radii;
    m_project.GetLineEntries(index, entries, radii);
    // The entry list mixes point indices with negative arc marks, so 5, -1, 6 gives the points 5
    // and 6. The radii are read only because the call delivers them.
    for (const std::int64_t entry : entries)
        if (entry >= 0) points.push_back(entry);
    return points;
}

std::int64_t KxTrimProjectTarget::FindPoint(const QString& name) const
{
    return m_project.GetPointIndex(name, nullptr);
}

std::int64_t KxTrimProjectTarget::NearestPoint(double x, double y, double distance) const
{
    KxPointArray* points = m_project.GetPointArray();
    // A project without a point array answers -1, which the run treats as no point nearby and so
    // adds a new one.
    return points ? points->GetNearestPoint(x, y, distance, true) : -1;
}

KxPoint3D KxTrimProjectTarget::Point(std::int64_t index) const
{
    return m_project.GetPoint3D(index);
}

QString KxTrimProjectTarget::PointName(std::int64_t index) const
{
    return m_project.GetPointName(index, 0);
}

tag_OBJINFO KxTrimProjectTarget::PointInfo(std::int64_t index) const
{
    return m_project.GetPointObjInfo(index);
}

std::int64_t KxTrimProjectTarget::AddPoint(const QString& name, const KxPoint3D& point, std::uint32_t validity,
                                           const tag_OBJINFO& info, int* answer, KxFeedback& feedback)
{
    return m_project.AddTaskPoint(name, point, validity, info, answer, feedback);
}

int KxTrimProjectTarget::ReplaceLine(std::int64_t line, const std::vector<std::int64_t>& entries,
                                     const std::vector<double>& radii)
{
    return m_project.ReplaceTaskPolyline(line, entries, radii);
}

std::int64_t KxTrimProjectTarget::AddLine(const QString& name, const std::vector<std::int64_t>& entries,
                                          const std::vector<double>& radii, const tag_OBJINFO& info)
{
    return m_project.AddTaskPolylineEntries(name, entries, radii, info);
}

int KxTrimProjectTarget::DeletePoint(std::int64_t index)
{
    // Only points that no polyline uses any more are deleted: the project has nothing to ask.
    return m_project.DeleteTaskPoint(index, KxFeedback::Silent());
}

int KxTrimProjectTarget::StartGroup()
{
    return m_project.StartUndoGroup(0, 0);
}

void KxTrimProjectTarget::CloseGroup()
{
    m_project.CloseUndoGroup();
}

void KxTrimProjectTarget::UndoGroup()
{
    // Without an undo memory there is nothing to take back and the call does nothing.
    if (KxUndoMemory* undo = m_project.GetUndoMemory()) undo->Undo();
}

int KxTrimProjectTarget::LockEdit(int lock)
{
    return m_project.LockEdit(lock);
}
