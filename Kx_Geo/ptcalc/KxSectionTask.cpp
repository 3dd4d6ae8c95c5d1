/*
 * Computes a new point from the bearings observed at two known stations, and its height where the
 * data allow. Compute resolves the names, fills gaps from stored observations, intersects the
 * bearings, repeats the cut with reduced bearings if a datum applies, and only then works out the
 * height from the final position. Report and UserStation read the rows, indices and bearings of
 * that result, so they need a successful Compute first. The mode conversion and the angle-bearing
 * helpers work on the input alone and need no earlier computation.
 */
#include "ptcalc/KxSectionTask.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "points/KxPointArray.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace
{
// Centre 200 asks for a bearing between 0 and 400 gon, centre 0 for a signed angle between -200
// and 200.
double IntoCircleSection(double angle, double centre)
{
    AdaptCyclically(centre, &angle, 400, 0);
    return angle;
}
} // namespace

KxSectionTask::KxSectionTask(KxProject& project, KxGeoFacade* geo, KxFeedback& feedback,
                              const KxPtCalcTolerances& tolerances)
    : KxPointTask(project, geo, feedback, kHelpId, tolerances)
{}

int KxSectionTask::Compute(Input& input, Result& result)
{
    result = Result();
    if (!CheckNewName(input.newName, {input.station[0].name, input.station[1].name})) {
        result.focus = 22941;
        return 0;
    }
    for (int k = 0; k < 2; ++k) {
        result.index[k] = GetRefPoint(input.station[k].name);
        if (result.index[k] < 0) {
            result.focus = 22851 + k;
            return 0;
        }
    }
    // Has to come before the check for empty bearings, since it may supply them.
    if (!FillFromObservations(input, result)) return 0;
    // A bearing neither typed nor stored is no bearing of 0 gon.
    for (int k = 0; k < 2; ++k) {
        if (!input.station[k].bearing) {
            result.focus = 22883 + k;
            return 0;
        }
    }
    const KxPoint l = GetPoint(result.index[0]), r = GetPoint(result.index[1]);
    for (int k = 0; k < 2; ++k)
        result.observed[k] = result.reduced[k] = input.station[k].bearing.value_or(0.0);
    KxPoint n = KxSection::ForwardIntersect(l, r, result.observed[0], result.observed[1], 0.02, &m_feedback);
    if (!n.Valid()) return 0;
    // The reduction needs the distance from each station to the new point, which is why an
    // unreduced cut comes first. Without a datum that cut is the final one.
    if (KxDatum* datum = ReducingDatum(input.reduce)) {
        const KxPoint stations[2] = {l, r};
        for (int k = 0; k < 2; ++k) {
            const double at[3] = {stations[k].x, stations[k].y, GetRefHeight(result.index[k])};
            result.reduced[k] = datum->ReduceBearing(at, result.observed[k], stations[k].DistTo(n), 1);
        }
        n = KxSection::ForwardIntersect(l, r, result.reduced[0], result.reduced[1], 0.02, &m_feedback);
        if (!n.Valid()) return 0;
    }
    result.point = n;
    // The height follows the final point because zenith angles need the distance to it. A missing
    // height does not fail the computation; hasHeight reports it.
    ComputeHeight(input, result);
    return 1;
}

// Recomputes the point without messages, because the conversion needs only the distances. A false
// return leaves the input unchanged. A true return means the mode was switched, not that a value
// was converted; the two flags tell that per station.
bool KxSectionTask::ConvertHeightMode(Input& input, int toMode, bool converted[2]) const
{
    converted[0] = converted[1] = false;
    KxPoint stations[2];
    for (int k = 0; k < 2; ++k) {
        const QString name = input.station[k].name.trimmed();
        const std::int64_t index = name.isEmpty() ? -1 : m_project.GetPointIndex(name, nullptr);
        if (index < 0 || (m_project.GetPointValidity(index) & 3u) != 3u || !input.station[k].bearing) return false;
        stations[k] = GetPoint(index);
    }
    const KxPoint n = KxSection::ForwardIntersect(stations[0], stations[1], *input.station[0].bearing,
                                                  *input.station[1].bearing, 0.02, nullptr);
    if (!n.Valid()) return false;
    // Set before the distance check, so the mode changes even when the point lies too close to a
    // station for a conversion.
    input.heightMode = toMode;
    const double distTol = 10 * m_tolerances.distance;
    const double angleTol = 10 * m_tolerances.direction;
    // Over almost no distance a zenith angle says nothing useful about a height difference. A
    // distance tolerance of 0.0005 m puts the limit at 5 mm.
    if (stations[0].DistTo(n) <= distTol || stations[1].DistTo(n) <= distTol) return true;
    for (int k = 0; k < 2; ++k) {
        Station& station = input.station[k];
        const double s = stations[k].DistTo(n);
        // Zenith angles near 0 are left out because their tangent is the divisor.
        if (toMode == 0 && station.zenith && *station.zenith > angleTol) {
            converted[k] = true;
            // The old height difference is dropped first, so without ihth the field ends up empty
            // rather than keeping a value that does not match the zenith angle.
            station.heightDiff.reset();
            if (station.ihth) station.heightDiff = s / std::tan(*station.zenith / kxptcalc::kRho) + *station.ihth;
        } else if (toMode == 1 && station.heightDiff) {
            converted[k] = true;
            if (!station.ihth) station.ihth = 0.0;
            // With a positive s, atan2 covers 0 to 200 gon, so downward sights come out above 100:
            // s = 100, height difference -100 and ihth 0 give 150 gon. Curvature enters neither
            // direction of the conversion.
            station.zenith = std::atan2(s, *station.heightDiff - *station.ihth) * kxptcalc::kRho;
        }
    }
    return true;
}

int KxSectionTask::FillFromObservations(Input& input, Result& result)
{
    if (!HasObservations()) return 1;
    for (int k = 0; k < 2; ++k) {
        Station& station = input.station[k];
        // Each station is looked up on its own and a typed bearing takes precedence, so one typed
        // and one stored bearing can be combined.
        if (station.bearing) continue;
        const std::optional<KxObsData::Direction> stored =
            m_geo->GetObsData()->GetBearing(station.name.trimmed(), input.newName.trimmed());
        if (!stored) {
            KxGeoFacade::NotifyNotFound(5, station.name, input.newName, m_feedback);
            result.focus = 22883 + k;
            return 0;
        }
        // Written into the caller's input, which therefore holds the bearing actually used.
        station.bearing = stored->value;
    }
    for (Station& station : input.station) {
        // Only the height difference mode looks up heights. A missing one raises no message here,
        // since the position can be computed without it.
        if (input.heightMode == 0 && !station.heightDiff)
            station.heightDiff = StoredHeight(station.name.trimmed(), input.newName.trimmed());
    }
    return 1;
}

void KxSectionTask::ComputeHeight(const Input& input, Result& result) const
{
    double refraction = 0, radius = 0;
    GetEarthParams(refraction, radius);
    KxDatum* datum = m_project.GetDatum();
    for (int k = 0; k < 2; ++k) {
        const Station& station = input.station[k];
        KxSection::HeightRow& row = result.rows[k];
        const KxPoint3D at = GetPoint(result.index[k]);
        row.stationHeight = at.z;
        // A station lacking validity bit 4 keeps its row with contributes false, so its
        // stationHeight must not be used without testing that flag.
        if (!(m_project.GetPointValidity(result.index[k]) & 4u)) continue;
        if (input.heightMode == 0) {
            row.contributes = station.heightDiff.has_value();
            row.heightDiff = station.heightDiff.value_or(0.0);
            continue;
        }
        // Both values are needed; an empty ihth is not taken as 0 here, unlike in
        // ConvertHeightMode.
        if (!station.zenith || !station.ihth) continue;
        double s = result.point.DistTo(at);
        if (datum && datum->CanReduce()) {
            // The distance is reduced whenever the datum can do so, independently of input.reduce,
            // which switches the curvature term below.
            const double position[3] = {result.point.x, result.point.y, GetRefHeight(result.index[k])};
            s = datum->ReduceDist(position, s, station.bearing.value_or(0.0), 0);
        }
        row.heightDiff =
            KxSection::HeightDiffFromZenith(s, *station.zenith, *station.ihth, input.reduce, refraction, radius);
        row.contributes = true;
    }
    result.hasHeight =
        KxSection::Height(result.rows[0], result.rows[1], result.height, result.spread, result.reportSigma) == 1;
}

double KxSectionTask::LeftBearingOfAngle(double b, double angle)
{
    // The angle counts counter-clockwise from b: b = 50 and angle 80 give -30, brought to 370 gon.
    // LeftAngleOfBearing turns 370 back into 80.
    return IntoCircleSection(b - angle, 200);
}

double KxSectionTask::LeftAngleOfBearing(double b, double bearing)
{
    return IntoCircleSection(b - bearing, 0);
}

double KxSectionTask::RightBearingOfAngle(double b, double angle)
{
    // Here the angle counts clockwise from the reverse of b: b = 50 and angle 80 give 330 gon.
    // RightAngleOfBearing gets 480 from that and brings it to 80.
    return IntoCircleSection(b + 200 + angle, 200);
}

double KxSectionTask::RightAngleOfBearing(double b, double bearing)
{
    return IntoCircleSection(bearing - b + 200, 0);
}

KxObsStationRecord KxSectionTask::UserStation(int k, const Input& input, const Result& result,
                                              const QString& objInfo) const
{
    const int other = 1 - k;
    const KxPoint3D from = GetPoint(result.index[k]), to = GetPoint(result.index[other]);
    const KxSection::HeightRow& row = result.rows[k];
    // The height flag is set only for a contributing row, which distinguishes a real height
    // difference of 0 from the 0 stored as a filler.
    const std::uint32_t flags = row.contributes ? kxObsDirection | kxObsHeight : kxObsDirection;
    // The bearing to the other station is calculated from coordinates, while the one to the new
    // point is the observed value before reduction.
    return {input.station[k].name.trimmed(),
            objInfo,
            {UserTarget(input.station[other].name, kxObsDirection, 0, from.BearingTo(to, KxAngleGon, 1), 0),
             UserTarget(input.newName, flags, 0, result.observed[k], row.contributes ? row.heightDiff : 0)}};
}

void KxSectionTask::Report(KxReports& reports, const Input& input, const Result& result, const ObjectTexts& texts) const
{
    for (int k = 0; k < 2; ++k) {
        const QString n = QString::number(k + 1);
        ReportReference(reports, n, result.index[k], input.station[k].name, true);
        reports.SetListValue(QStringLiteral("BEAR") + n, result.observed[k]);
        reports.SetListValue(QStringLiteral("BRED") + n, result.reduced[k]);
        reports.SetListValue(QStringLiteral("HDIFF") + n,
                             HeightText(result.rows[k].heightDiff, result.rows[k].contributes));
    }
    ReportNewPoint(reports, input.newName, result.point);
    reports.SetListValue(QStringLiteral("HEIGHT"), HeightText(result.height, result.hasHeight));
    const bool both = result.rows[0].contributes && result.rows[1].contributes;
    // A single contributing station still yields a height but nothing to compare it with, so the
    // field stays empty instead of showing a deviation of 0.
    reports.SetListValue(QStringLiteral("HSIGMA"),
                         both ? KxPointArray::FormatZ(result.reportSigma, 4, 0, u'.', 0) : QString());
    ReportObjectTexts(reports, texts);
}
