#pragma once
// KxParamTransTask: what the given-parameter tasks do with the points of a project, apart from their fields: the
// points of the chosen scope (the active point, the selected points or all points, in name order), the new
// coordinates of a point (the transformation with all its components, plus the residual interpolation a stored set
// brought along when it accepts a preparation), the reports "Trans.ByParameters" and "Trans.MoveXYZ" with one row
// per point the parameters change, and the change of the points in one undo group of the project.
//
// The change goes through the project's own transformation of the chosen points (all points, or the listed ones),
// which keeps the polylines and adapts their arcs, with the residual corrections in the same undo group. The
// question about arcs that cannot follow comes from CheckArcs, before the report is written.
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

    /// The project's question about the arcs of polylines that the change of the points (scope 2: all) by the
    /// transformation cannot keep: 1 when none is lost or the user goes on, 0 when declined.
    int CheckArcs(const KxTransformation& trans, int scope, const std::vector<std::int64_t>& points);
    /// Changes the points (scope 2: all) by the transformation in one undo group of the project, its polylines and
    /// their arcs following; with `residuals` the interpolated corrections are added. arcsAsked: CheckArcs was
    /// answered for the same change; otherwise the arc question comes first here. 1 when the project took the
    /// change (or no point was chosen), 0 when it was declined or refused (nothing changed).
    int Apply(const KxTransformation& trans, int scope, const std::vector<std::int64_t>& points, bool residuals,
              bool arcsAsked);

private:
    /// One row per point the parameters change; the number of rows.
    int WriteRows(KxReports& reports, const KxTransformation& trans, const std::vector<std::int64_t>& points,
                  bool residuals) const;
    std::vector<std::int64_t> InNameOrder(std::vector<std::int64_t> points) const;
    /// The interpolated east and north corrections at the transformed positions of the points (null: every point
    /// in store order); 0 for a point without a position.
    void Corrections(const KxTransformation& trans, const std::vector<std::int64_t>* points, std::vector<double>& east,
                     std::vector<double>& north) const;

    KxProject* m_project = nullptr;
    KxFeedback* m_pFeedback = nullptr;
};
