/*
 * Turns three named reference points and three directions into the station they were observed
 * from. Compute checks the names, resolves them to point indices, completes the directions and
 * runs the plane resection, a second time with reduced directions when a datum applies. Report and
 * UserStation read the indices, directions and point that Compute left in the result, so they
 * belong after a call that returned 1.
 */
#include "ptcalc/KxResectionTask.h"

#include "api/KxDatum.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "ptcalc/KxResection.h"
#include "utilities/KxAngles.h"

KxResectionTask::KxResectionTask(KxProject& project, KxGeoFacade* geo, KxFeedback& feedback,
                                  const KxPtCalcTolerances& tolerances)
    : KxPointTask(project, geo, feedback, kHelpId, tolerances)
{}

int KxResectionTask::Compute(Input& input, Result& result)
{
    // Clears the indices and focus of an earlier run; after a failure the result holds only what
    // was reached before it.
    result = Result();
    if (!CheckNewName(input.newName, {input.names[0], input.names[1], input.names[2]})) {
        result.focus = 22941;
        return 0;
    }
    for (int k = 0; k < 3; ++k) {
        result.index[k] = GetRefPoint(input.names[k]);
        if (result.index[k] < 0) {
            result.focus = 22851 + k;
            return 0;
        }
    }
    // One typed direction is enough to suppress the lookup. With only the first typed, the check
    // further down stops at the second and sets focus 22872.
    if (HasObservations() && !input.direction[0] && !input.direction[1] && !input.direction[2]) {
        const std::optional<QList<KxObsData::Direction>> stored = m_geo->GetObsData()->GetAzimuths(
            input.newName.trimmed(), {input.names[0].trimmed(), input.names[1].trimmed(), input.names[2].trimmed()});
        if (!stored || stored->size() != 3) {
            KxGeoFacade::NotifyNotFound(4, input.newName, input.names[0], m_feedback);
            result.focus = 22871;
            return 0;
        }
        for (int k = 0; k < 3; ++k)
            input.direction[k] = stored->at(k).value;
    }
    // A direction neither typed nor stored is no direction of 0 gon.
    for (int k = 0; k < 3; ++k) {
        if (!input.direction[k]) {
            result.focus = 22871 + k;
            return 0;
        }
    }
    KxPoint p[3];
    for (int k = 0; k < 3; ++k) {
        p[k] = GetPoint(result.index[k]);
        // Reduced values start as copies of the observed ones, so the report shows equal pairs
        // when no reduction takes place.
        result.observed[k] = result.reduced[k] = input.direction[k].value_or(0.0);
    }
    const double* r = result.observed;
    KxPoint n = KxResection::Resect(p[0], p[1], p[2], r[0], r[1], r[2], 0.02, 0.02, &m_feedback);
    // Focus stays 0 here because the geometry failed, not one particular input; Resect has already
    // sent its message.
    if (!n.Valid()) return 0;
    if (KxDatum* datum = ReducingDatum(input.reduce)) {
        // The directions oriented by the first reference point, then each reduced as a bearing at the station.
        const double orientation = n.BearingTo(p[0], KxAngleGon, 1) - r[0];
        // The sum of orientation and direction is passed on without being brought into one circle:
        // a bearing of 350 gon to the first point read as 20 gives orientation 330, and a reading
        // of 100 becomes 430.
        const double at[3] = {n.x, n.y, datum->GetSiteLevel()};
        for (int k = 0; k < 3; ++k)
            result.reduced[k] = datum->ReduceBearing(at, orientation + r[k], n.DistTo(p[k]), 1);
        // The circles in Resect use only direction differences, so replacing readings by oriented
        // bearings does not itself move the station; only unequal corrections do. The reduction is
        // done once, at the approximate station, and is not iterated.
        n = KxResection::Resect(p[0], p[1], p[2], result.reduced[0], result.reduced[1], result.reduced[2], 0.02, 0.02,
                                &m_feedback);
        if (!n.Valid()) return 0;
    }
    result.point = n;
    return 1;
}

KxObsStationRecord KxResectionTask::UserStation(const Input& input, const Result& result, const QString& objInfo)
{
    KxObsStationRecord station{input.newName.trimmed(), objInfo, {}};
    for (int k = 0; k < 3; ++k)
        station.targets.append(UserTarget(input.names[k], kxObsDirection, 0, result.observed[k], 0));
    return station;
}

void KxResectionTask::Report(KxReports& reports, const Input& input, const Result& result,
                             const ObjectTexts& texts) const
{
    for (int k = 0; k < 3; ++k) {
        const QString n = QString::number(k + 1);
        ReportReference(reports, n, result.index[k], input.names[k], false);
        reports.SetListValue(QStringLiteral("AZIM") + n, result.observed[k]);
        reports.SetListValue(QStringLiteral("ARED") + n, result.reduced[k]);
    }
    ReportNewPoint(reports, input.newName, result.point);
    ReportObjectTexts(reports, texts);
}
