/*
 * Computes one new point from a station, a direction and a distance. Compute checks the names,
 * completes missing values from stored observations, forms distance and bearing, applies the
 * datum's reduction if asked, and works out the height last. A failure tied to an entry leaves
 * that field's number in `focus`. UserStation and Report read the same Input and Result
 * afterwards, so both must come from a successful Compute. ConvertDistanceMode stands apart and
 * recalculates the input when the distance mode changes.
 */
#include "ptcalc/KxPolar1Task.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "utilities/KxAngles.h"

#include <cmath>

KxPolar1Task::KxPolar1Task(KxProject& project, KxGeoFacade* geo, KxFeedback& feedback,
                            const KxPtCalcTolerances& tolerances)
    : KxPointTask(project, geo, feedback, kHelpId, tolerances)
{}

int KxPolar1Task::Compute(Input& input, Result& result)
{
    using O = KxPolarPoint::Orientation;
    result = Result();
    // With orientation off an empty name replaces the reference, so text left in that field cannot
    // block the new name.
    if (!CheckNewName(input.newName, {input.station, input.orientationOn ? input.reference : QString()})) {
        result.focus = 22941;
        return 0;
    }
    result.station = GetRefPoint(input.station);
    if (result.station < 0) {
        result.focus = 22851;
        return 0;
    }
    if (input.orientationOn) {
        result.orientation = input.reference.trimmed().isEmpty() ? O::Value : O::Reference;
        if (result.orientation == O::Reference && (result.reference = GetRefPoint(input.reference)) < 0) {
            result.focus = 22852;
            return 0;
        }
    }
    // This has to come before distance and bearing are formed, because it may fill `input` and
    // switch `result.orientation` to None.
    if (!FillFromObservations(input, result)) return 0;
    // The negated comparison that follows also refuses NaN, which a plain "less than" test would
    // let through.
    const double e = input.distanceMode == 1
                         ? KxPolarPoint::HorizontalDistance(input.slope.value_or(0.0), input.zenith.value_or(0.0))
                         : input.horizontal.value_or(0.0);
    // No distance (none typed and none stored) would give the station itself as the new point.
    if (!(e >= 10 * m_tolerances.distance)) {
        result.focus = input.distanceMode == 1 ? 22899 : 22854;
        return 0;
    }
    const KxPoint3D s = GetPoint(result.station);
    const double toReference =
        result.orientation == O::Reference ? s.BearingTo(GetPoint(result.reference), KxAngleGon, 1) : 0.0;
    const double t = KxPolarPoint::Bearing(result.orientation, input.direction.value_or(0.0),
                                           input.orientation.value_or(0.0), toReference);
    KxPoint p = KxPolarPoint::PolarPoint(s, e, t);
    if (!p.Valid()) return 0;
    result.distance = result.reducedDistance = e;
    result.bearing = result.reducedBearing = t;
    // Both reductions start from the unreduced `t` and `e`, which stay in `bearing` and `distance`
    // for the user station, while the point is placed again with the reduced pair. A station
    // without a height is reduced at the site level.
    if (KxDatum* datum = ReducingDatum(input.reduce)) {
        const double at[3] = {s.x, s.y, GetRefHeight(result.station)};
        result.reducedBearing = datum->ReduceBearing(at, t, e, 1);
        result.reducedDistance = datum->ReduceDist(at, e, t, 1);
        p = KxPolarPoint::PolarPoint(s, result.reducedDistance, result.reducedBearing);
        if (!p.Valid()) return 0;
    }
    result.point = p;
    ComputeHeight(input, result);
    return 1;
}

// Completes `input` in place and needs `result.orientation` to be set already. Values found before
// a later lookup fails stay in `input`. With slope and zenith chosen, only a missing direction is
// looked up.
int KxPolar1Task::FillFromObservations(Input& input, Result& result)
{
    if (!HasObservations()) return 1;
    const QString s = input.station.trimmed(), p = input.newName.trimmed();
    // An empty distance counts as 0, and one below ten tolerances is treated as not typed and
    // replaced.
    if (input.distanceMode == 0 && !(input.horizontal.value_or(0.0) >= 10 * m_tolerances.distance)) {
        input.horizontal = StoredHzDist(s, p);
        if (!input.horizontal) {
            KxGeoFacade::NotifyNotFound(3, s, p, m_feedback);
            result.focus = 22854;
            return 0;
        }
    }
    if (!input.direction) {
        const KxObsData* obs = m_geo->GetObsData();
        if (result.orientation == KxPolarPoint::Orientation::Reference) {
            const std::optional<QList<KxObsData::Direction>> readings =
                obs->GetAzimuths(s, {p, input.reference.trimmed()});
            if (!readings || readings->size() != 2) {
                KxGeoFacade::NotifyNotFound(5, s, p, m_feedback);
                result.focus = 22883;
                return 0;
            }
            // Both readings are replaced together, even if a reference reading was typed, because
            // their difference only makes sense within one pair.
            input.direction = readings->at(0).value;
            input.orientation = readings->at(1).value;
        } else {
            const std::optional<KxObsData::Direction> bearing = obs->GetBearing(s, p);
            if (!bearing) {
                KxGeoFacade::NotifyNotFound(5, s, p, m_feedback);
                result.focus = 22883;
                return 0;
            }
            // A stored bearing is oriented already.
            input.direction = bearing->value;
            // An orientation value left in place would turn the stored bearing a second time, so
            // it is cleared and orientation is switched off in both `input` and `result`.
            input.orientation = 0.0;
            input.orientationOn = false;
            result.orientation = KxPolarPoint::Orientation::None;
            result.orientationSwitchedOff = true;
        }
    }
    // A typed height difference near 0 is looked up too; if nothing is stored it stays and the run
    // goes on, since the height is optional.
    if (input.distanceMode == 0 && !(std::abs(input.heightDiff.value_or(0.0)) >= 10 * m_tolerances.height)) {
        if (const std::optional<double> stored = StoredHeight(s, p)) input.heightDiff = stored;
    }
    return 1;
}

bool KxPolar1Task::ConvertDistanceMode(Input& input, int toMode, const KxPtCalcTolerances& tolerances)
{
    input.distanceMode = toMode;
    const double distTol = 10 * tolerances.distance;
    const double angleTol = 10 * tolerances.direction;
    const std::optional<double> i = InstrumentMinusTarget(input);
    if (toMode == 0) {
        if (!input.slope || !input.zenith || *input.slope <= distTol || *input.zenith <= angleTol) return false;
        const double z = *input.zenith / kxptcalc::kRho;
        input.horizontal = std::sin(z) * *input.slope;
        input.heightDiff.reset();
        if (i) input.heightDiff = std::cos(z) * *input.slope + *i;
        return true;
    }
    if (!input.horizontal || !input.heightDiff || *input.horizontal <= distTol) return false;
    // With E = 4, dH = 4.5 and i = 1.5 the rise is 3, giving a slope distance of 5 and a zenith
    // angle of about 59.03 gon; the branch above turns these back into 4 and 4.5.
    const double rise = *input.heightDiff - i.value_or(0.0);
    input.slope = std::hypot(rise, *input.horizontal);
    input.zenith = std::atan2(*input.horizontal, rise) * kxptcalc::kRho;
    return true;
}

std::optional<double> KxPolar1Task::InstrumentMinusTarget(const Input& input)
{
    if (input.heightsMode == 0) return input.ihth;
    if (!input.ih || !input.th) return std::nullopt;
    return *input.ih - *input.th;
}

void KxPolar1Task::ComputeHeight(const Input& input, Result& result) const
{
    // The station needs a height of its own: the site level that serves the reduction is not used
    // here, and `hasHeight` stays false.
    if (!(m_project.GetPointValidity(result.station) & 4u)) return;
    if (input.distanceMode == 1) {
        const std::optional<double> i = InstrumentMinusTarget(input);
        if (!i) return;
        double refraction = 0, radius = 0;
        GetEarthParams(refraction, radius);
        result.heightDiff = KxPolarPoint::HeightDiff(input.slope.value_or(0.0), input.zenith.value_or(0.0), *i,
                                                     input.reduce, refraction, radius);
    } else {
        if (!input.heightDiff) return;
        result.heightDiff = *input.heightDiff;
    }
    result.hasHeight = true;
    result.height = GetPoint(result.station).z + result.heightDiff;
}

std::optional<KxObsStationRecord> KxPolar1Task::UserStation(const Input& input, const Result& result,
                                                            const QString& objInfo) const
{
    if (result.orientation != KxPolarPoint::Orientation::Reference) return std::nullopt;
    const KxPoint3D s = GetPoint(result.station);
    const std::uint32_t flags = kxObsDistance | kxObsDirection | (result.hasHeight ? kxObsHeight : 0u);
    // Both targets carry bearings, one from coordinates and one from the measurement, so they
    // share north as their zero. The distance and bearing stored are the unreduced ones.
    return KxObsStationRecord{
        input.station.trimmed(),
        objInfo,
        {UserTarget(input.reference, kxObsDirection, 0, s.BearingTo(GetPoint(result.reference), KxAngleGon, 1), 0),
         UserTarget(input.newName, flags, result.distance, result.bearing, result.hasHeight ? result.heightDiff : 0)}};
}

void KxPolar1Task::Report(KxReports& reports, const Input& input, const Result& result, const ObjectTexts& texts) const
{
    ReportReference(reports, QStringLiteral("S"), result.station, input.station, true);
    reports.SetListValue(QStringLiteral("DIST"), result.distance);
    reports.SetListValue(QStringLiteral("BEAR"), result.bearing);
    reports.SetListValue(QStringLiteral("DRED"), result.reducedDistance);
    reports.SetListValue(QStringLiteral("BRED"), result.reducedBearing);
    ReportNewPoint(reports, input.newName, result.point);
    ReportObjectTexts(reports, texts);
    // The heights go out as text so that a missing one is empty; a number would show 0.
    const auto seven = [&result](double value) {
        return result.hasHeight ? QString::number(value, 'f', 7) : QString();
    };
    reports.SetListValue(QStringLiteral("HDIFF"), seven(result.heightDiff));
    reports.SetListValue(QStringLiteral("HEIGHT"), seven(result.height));
}
