#pragma once
// KxLineJoinProjectTarget: joining two lines by an arc carried out on a project through its face. The face adds
// points, gives them heights and keeps the undo group; it cannot yet add a polyline with an arc or remove a
// polyline, so a run fails there and undoes what it did (the parts that add these override AddLine and DeleteLine).
//
// No UI; the project's thread.

#include "linecons/KxLineJoinTarget.h"

class KxProject;

class KxLineJoinProjectTarget : public KxLineJoinTarget
{
public:
    explicit KxLineJoinProjectTarget(KxProject& project) : m_project(project) {}

    std::int64_t AddPoint(const QString& name, const KxPoint3D& point, std::uint32_t validity, const tag_OBJINFO& info,
                          int* answer, KxFeedback& feedback) override;
    int SetPointHeight(std::int64_t index, double height, KxFeedback& feedback) override;
    std::int64_t AddLine(const QString& name, const std::vector<std::int64_t>& entries,
                         const std::vector<double>& radii, const tag_OBJINFO& info) override;
    int DeleteLine(std::int64_t line) override;
    void ActivateLine(std::int64_t line) override;
    int StartGroup() override;
    void CloseGroup() override;
    void UndoGroup() override;
    int LockEdit(int lock) override;

protected:
    KxProject& Project() const { return m_project; }

private:
    KxProject& m_project;
};
