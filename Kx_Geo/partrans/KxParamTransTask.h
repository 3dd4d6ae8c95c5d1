#pragma once
// KxParamTransTask: what the given-parameter tasks do with the points of a project, apart from their fields: the
// points of the chosen scope (the active point, the selected points or all points, in name order), the new
// coordinates of a point (the transformation with all its components, plus the residual interpolation a stored set
// brought along when it accepts a preparation), the reports "Trans.ByParameters" and "Trans.MoveXYZ" with one row
// per point the parameters change, and the change of the points in one undo group of the project.
//
// The change goes through the project's face: all points without residual interpolation by the project's own
// transformation of its points (which keeps its polylines and asks about arcs that cannot follow); otherwise the
// points the parameters change are handed over one by one in one undo group.
//
// UI thread only (the project and the report writer are).

#include "geometry/KxPoint3D.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxFeedback;
class KxProject;
class KxReports;
class KxTransformation;

class KxParamTransTask
{
public:
    enum Scope : int
    {
        kActivePoint = 0,
        kSelectedPoints = 1,
        kAllPoints = 2,
    };

    /// The report templates of the tasks.
    static const QString kByParametersReport;
    static const QString kMoveReport;

    explicit KxParamTransTask(KxProject* project);

    /// Where the project's questions go (not owned); none: KxFeedback::Silent().
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    KxFeedback& Feedback() const;
    KxProject* Project() const { return m_project; }

    /// The project's active point, -1 when no point is active.
    std::int64_t ActivePoint() const;
    /// Whether any point of the project is selected.
    bool HasSelection() const;
    /// The points of the scope in name order (the active point alone for scope 0, empty without one).
    std::vector<std::int64_t> ChosenPoints(int scope) const;

    /// 1 when the transformation carries a residual interpolation that accepts its preparation.
    static int HasResiduals(const KxTransformation& trans);
    /// The new east, north and height of (x, y, z): every component transformed, and with `residuals` the
    /// interpolated east and north corrections at the transformed position added.
    static KxPoint3D NewCoordinates(const KxTransformation& trans, double x, double y, double z, bool residuals);

    /// "Trans.ByParameters": the project's name, the set's name and all twelve parameters, then a row for each
    /// chosen point the parameters change (old and new coordinates). Nothing without the template.
    void ReportByParameters(KxReports& reports, const KxTransformation& trans, const std::vector<std::int64_t>& points,
                            bool residuals) const;
    /// "Trans.MoveXYZ": the project's name, the three constants and the three factors, then the rows as above.
    void ReportMove(KxReports& reports, const KxTransformation& trans, const std::vector<std::int64_t>& points) const;

    /// Changes the points (scope 2: all) by the transformation in one undo group of the project; with `residuals`
    /// the interpolated corrections are added. 1 when the project took the change, 0 when it refused (nothing
    /// changed).
    int Apply(const KxTransformation& trans, int scope, const std::vector<std::int64_t>& points, bool residuals);

private:
    /// One row per point the parameters change; the number of rows.
    int WriteRows(KxReports& reports, const KxTransformation& trans, const std::vector<std::int64_t>& points,
                  bool residuals) const;
    std::vector<std::int64_t> InNameOrder(std::vector<std::int64_t> points) const;
    int HandOver(const KxTransformation& trans, const std::vector<std::int64_t>& points, bool residuals);

    KxProject* m_project = nullptr;
    KxFeedback* m_pFeedback = nullptr;
};
