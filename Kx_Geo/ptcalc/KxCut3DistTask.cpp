/*
 * Computes a 3D arc section from three named project points: Compute resolves and checks the
 * input, then leaves the geometry to KxCut3Dist::Intersect. Report reads the indices and the point
 * of a successful Compute.
 */
#include "ptcalc/KxCut3DistTask.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "ptcalc/KxCut3Dist.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "utilities/KxFeedback.h"

KxCut3DistTask::KxCut3DistTask(KxProject& project, KxGeoFacade* geo, KxFeedback& feedback,
                                const KxPtCalcTolerances& tolerances)
    : KxPointTask(project, geo, feedback, kHelpId, tolerances)
{}

int KxCut3DistTask::Compute(const Input& input, Result& result)
{
    result = Result();
    if (!CheckNewName(input.newName, {input.names[0], input.names[1], input.names[2]})) {
        result.focus = 22941;
        return 0;
    }
    KxPoint3D p[3];
    for (int k = 0; k < 3; ++k) {
        const QString name = input.names[k].trimmed();
        result.index[k] = name.isEmpty() ? -1 : m_project.GetPointIndex(name, nullptr);
        // The three low validity bits must be set together, since the cut needs position and
        // height. An empty name is given index -1 without a search.
        if (result.index[k] < 0 || (m_project.GetPointValidity(result.index[k]) & 7u) != 7u) {
            m_feedback.Ask(kxptcalc::PointModule(), kHelpId, 1050, 1, 22853u, 3);
            return 0;
        }
        p[k] = GetPoint(result.index[k]);
    }
    // Ten times the distance tolerance is the shortest accepted length; the negated comparison
    // below refuses NaN too.
    const double shortest = 10 * m_tolerances.distance;
    for (const double d : input.distance) {
        if (!(d >= shortest)) {
            m_feedback.Ask(kxptcalc::PointModule(), kHelpId, 1050, 1, 22851u);
            return 0;
        }
    }
    if (!KxCut3Dist::Intersect(p[0], p[1], p[2], input.distance[0], input.distance[1], input.distance[2],
                               input.solution, m_tolerances.position, result.point)) {
        m_feedback.Ask(kxptcalc::PointModule(), kHelpId, 1050, 0, 22852u);
        return 0;
    }
    return 1;
}

void KxCut3DistTask::Report(KxReports& reports, const Input& input, const Result& result,
                            const ObjectTexts& texts) const
{
    for (int k = 0; k < 3; ++k) {
        const QString n = QString::number(k + 1);
        ReportReference(reports, n, result.index[k], input.names[k], false);
        reports.SetListValue(QStringLiteral("HEIGHT") + n, GetPoint(result.index[k]).z);
        reports.SetListValue(QStringLiteral("DIST") + n, input.distance[k]);
    }
    // Solutions count from 0 in the input and from 1 in the report.
    reports.SetListValue(QStringLiteral("NO"), input.solution + 1);
    ReportNewPoint(reports, input.newName, result.point);
    reports.SetListValue(QStringLiteral("HEIGHT"), result.point.z);
    ReportObjectTexts(reports, texts);
}
