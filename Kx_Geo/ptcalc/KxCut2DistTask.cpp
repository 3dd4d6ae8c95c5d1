/*
 * Computes an arc section from named project points, filling in missing distances from the
 * observations and, on request, repeating the cut with reduced distances. Compute checks names,
 * then distances, then geometry, and stops at the first failure. Report and UserStation read the
 * Result of a successful Compute; the measured distances are kept beside the reduced ones for
 * them.
 */
#include "ptcalc/KxCut2DistTask.h"

#include "api/KxDatum.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "ptcalc/KxCut2Dist.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "utilities/KxAngles.h"
#include "utilities/KxFeedback.h"

KxCut2DistTask::KxCut2DistTask(KxProject& project, KxGeoFacade* geo, KxFeedback& feedback,
                                const KxPtCalcTolerances& tolerances)
    : KxPointTask(project, geo, feedback, kHelpId, tolerances)
{}

int KxCut2DistTask::Compute(Input& input, Result& result)
{
    result = Result();
    const QString names[2] = {input.name1, input.name2};
    if (!CheckNewName(input.newName, {names[0], names[1]})) {
        result.focus = 22941;
        return 0;
    }
    for (int k = 0; k < 2; ++k) {
        result.index[k] = GetRefPoint(names[k]);
        if (result.index[k] < 0) {
            result.focus = 22851 + k;
            return 0;
        }
    }
    const double t = KxCut2Dist::DistanceTolerance(m_tolerances);
    for (int k = 0; k < 2; ++k) {
        // Anything below the tolerance counts as an empty field. Without observations nothing is
        // looked up, and the check after the loop refuses the short distance.
        if (!HasObservations() || input.distance[k] >= t) continue;
        const std::optional<double> stored = StoredHzDist(input.newName, names[k]);
        if (!stored) {
            KxGeoFacade::NotifyNotFound(3, input.newName, names[k], m_feedback);
            result.focus = 22854 + k;
            return 0;
        }
        // Written back at once, so the first distance stays filled in even when the lookup of the
        // second fails.
        input.distance[k] = *stored;
    }
    // Covers looked-up values as well, which may themselves be too short; the negated form also
    // refuses NaN.
    if (!(input.distance[0] >= t && input.distance[1] >= t)) {
        m_feedback.Ask(kxptcalc::PointModule(), kHelpId, 1050, 1, 22851u);
        result.focus = input.distance[0] >= t ? 22855 : 22854;
        return 0;
    }
    const KxPoint p[2] = {GetPoint(result.index[0]), GetPoint(result.index[1])};
    KxPoint n = KxCut2Dist::Intersect(p[0], p[1], input.distance[0], input.distance[1], nullptr, 0.01, t, &m_feedback);
    // Intersect has already given its message; `focus` stays 0 because no single field is to
    // blame.
    if (!n.Valid()) return 0;
    // Preset so that `reduced` equals `measured` when no reduction takes place.
    for (int k = 0; k < 2; ++k) {
        result.measured[k] = input.distance[k];
        result.reduced[k] = input.distance[k];
    }
    if (KxDatum* datum = ReducingDatum(input.reduce)) {
        for (int k = 0; k < 2; ++k) {
            // The reduction needs a place, which only the first cut can supply: its position is
            // combined with the height of the reference point. Both distances are reduced at this
            // same approximate point before `n` is replaced.
            const double at[3] = {n.x, n.y, GetRefHeight(result.index[k])};
            result.reduced[k] = datum->ReduceDist(at, result.measured[k], n.BearingTo(p[k], KxAngleGon, 1), 1);
        }
        n = KxCut2Dist::Intersect(p[0], p[1], result.reduced[0], result.reduced[1], nullptr, 0.01, t, &m_feedback);
        if (!n.Valid()) return 0;
    }
    result.point = n;
    return 1;
}

KxObsStationRecord KxCut2DistTask::UserStation(const Input& input, const Result& result, const QString& objInfo)
{
    // Takes the distances from `result`, not from `input`, and leaves out the reduced ones.
    return {input.newName.trimmed(),
            objInfo,
            {UserTarget(input.name1, kxObsDistance, result.measured[0], 0, 0),
             UserTarget(input.name2, kxObsDistance, result.measured[1], 0, 0)}};
}

void KxCut2DistTask::Report(KxReports& reports, const Input& input, const Result& result,
                            const ObjectTexts& texts) const
{
    const QString names[2] = {input.name1, input.name2};
    for (int k = 0; k < 2; ++k) {
        const QString n = QString::number(k + 1);
        ReportReference(reports, n, result.index[k], names[k], true);
        reports.SetListValue(QStringLiteral("DIST") + n, result.measured[k]);
        reports.SetListValue(QStringLiteral("DRED") + n, result.reduced[k]);
    }
    ReportNewPoint(reports, input.newName, result.point);
    ReportObjectTexts(reports, texts);
}
