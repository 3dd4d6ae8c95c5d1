#pragma once
// KxTrimProjectTarget: the trims and extensions carried out on a project through its face: points, polylines with
// their arcs and deletions in the open undo group. A project whose face cannot change a polyline or delete a point
// refuses, and the run undoes what it did.
//
// No UI; the project's thread.

#include "linecons/KxTrimTarget.h"

class KxProject;

class KxTrimProjectTarget : public KxTrimTarget
{
public:
    explicit KxTrimProjectTarget(KxProject& project) : m_project(project) {}

    std::int64_t LineCount() const override;
    std::optional<KxTrimSolution::Line> ReadLine(std::int64_t index) const override;
    std::vector<std::int64_t> LinePoints(std::int64_t index) const override;
    std::int64_t FindPoint(const QString& name) const override;
    std::int64_t NearestPoint(double x, double y, double distance) const override;
    KxPoint3D Point(std::int64_t index) const override;
    QString PointName(std::int64_t index) const override;
    tag_OBJINFO PointInfo(std::int64_t index) const override;
    std::int64_t AddPoint(const QString& name, const KxPoint3D& point, std::uint32_t validity, const tag_OBJINFO& info,
                          int* answer, KxFeedback& feedback) override;
    int ReplaceLine(std::int64_t line, const std::vector<std::int64_t>& entries,
                    const std::vector<double>& radii) override;
    std::int64_t AddLine(const QString& name, const std::vector<std::int64_t>& entries,
                         const std::vector<double>& radii, const tag_OBJINFO& info) override;
    int DeletePoint(std::int64_t index) override;
    int StartGroup() override;
    void CloseGroup() override;
    void UndoGroup() override;
    int LockEdit(int lock) override;

private:
    KxProject& m_project;
};
