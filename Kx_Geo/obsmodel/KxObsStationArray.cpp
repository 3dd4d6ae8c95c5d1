// The local point array of a KxObsStation - the station at the origin of its instrument's frame and its targets at
// their polar positions (x = E sin Hz, y = E cos Hz, z = dH) - and the plane or height transformation of that frame
// onto the project's points of the same names.

#include "obsmodel/KxObsStation.h"

#include "api/KxDatum.h"
#include "ctrltrans/KxCtrlTransform.h"
#include "obs/KxObsPoints.h"
#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"
#include "utilities/KxAngles.h"

#include <QSet>
#include <algorithm>

namespace kxobsarray
{
constexpr std::int64_t kBlockSize = 1000;
constexpr double kEliminationLimit = 0.1;

// The name goes into a zero-filled buffer one unit longer than kNameLength, so a name cut at
// kNameLength still ends in a zero. IndexOf cuts the same way, which lets it find a long name
// again.
void AddNamed(KxPointArray& array, const QString& name, std::uint32_t validity, double x, double y, double z)
{
    char16_t fixed[KxPointArray::kNameLength + 1] = {};
    std::copy_n(name.utf16(), std::min<qsizetype>(name.size(), KxPointArray::kNameLength), fixed);
    int mode = 0;
    array.AddPoint(fixed, validity, x, y, z, nullptr, nullptr, -1, &mode, 1);
}

std::int64_t IndexOf(KxPointArray& array, const QString& name)
{
    char16_t fixed[KxPointArray::kNameLength + 1] = {};
    std::copy_n(name.utf16(), std::min<qsizetype>(name.size(), KxPointArray::kNameLength), fixed);
    return array.GetIndex(fixed);
}
} // namespace kxobsarray

// Needs m_points with a datum; GetArray tests both before it calls. The plan centre comes from
// PointsCentre, the height is the middle of the extremes and not an average: heights 400, 410 and
// 460 give 430.
bool KxObsStation::ReductionCentre(double centre[3]) const
{
    const KxPoint middle = PointsCentre();
    // The start values are crossed over, so lowest stays above highest until a point with a valid
    // height is met. The last step uses that to fall back on the site level.
    double lowest = 1e100, highest = -1e100;
    for (std::int64_t i = 0; i < m_points->PointCount(); ++i) {
        const KxPoint3D p = m_points->Position(i);
        if (p.ValidZ()) {
            lowest = std::min(lowest, p.z);
            highest = std::max(highest, p.z);
        }
    }
    centre[0] = middle.x;
    centre[1] = middle.y;
    centre[2] = lowest <= highest ? (lowest + highest) / 2 : m_points->Datum()->GetSiteLevel();
    return true;
}

// An observed distance wins over one computed from the reference points. The computed one is
// divided by the scale to match the instrument's measure: 1000.1 at a scale of 1.0001 becomes
// 1000. The result is -1 when neither exists.
double KxObsStation::ArrayDistance(const KxObsTarget& t, const KxObsPoints* reference, double scale,
                                   const double* reduceAt) const
{
    double distance = -1;
    if (t.Has(kxObsDistance)) {
        distance = t.e;
    } else if (reference && scale > 0) {
        const std::int64_t station = reference->FindPoint(m_record.name);
        const std::int64_t target = reference->FindPoint(t.name);
        if (station >= 0 && target >= 0 && reference->Position(station).ValidXY() &&
            reference->Position(target).ValidXY())
            distance = reference->Position(station).DistTo(reference->Position(target)) / scale;
    }
    KxDatum* datum = m_points ? m_points->Datum() : nullptr;
    // The -1 for an unknown distance must not reach ReduceDist, hence the test for a positive
    // value. A null reduceAt leaves the distance as it is.
    if (distance > 0 && reduceAt && datum) distance = datum->ReduceDist(reduceAt, distance, 0, 1);
    return distance;
}

// The station enters at the origin with the full validity asked for, while a target gets just the
// parts its observations support. With validOnly a target without any such part is left out;
// otherwise it stays in the array with validity 0 and zero coordinates.
std::unique_ptr<KxPointArray> KxObsStation::GetArray(unsigned validity, const KxObsPoints* reference, double scale,
                                                     std::int64_t& stationIndex, bool reduce, bool validOnly) const
{
    auto array = std::make_unique<KxPointArray>(kxobsarray::kBlockSize, m_record.targets.size() + 1);
    kxobsarray::AddNamed(*array, m_record.name, validity, 0, 0, 0);
    double centre[3] = {0, 0, 0};
    // The reduction centre is worked out once for the whole array and is used only when a point
    // set and its datum exist; without them the distances stay unreduced.
    const bool reduced = reduce && m_points && m_points->Datum() && ReductionCentre(centre);
    for (const KxObsTarget& t : m_record.targets) {
        std::uint32_t pointValidity = 0;
        double x = 0, y = 0, z = 0;
        const double distance =
            t.Has(kxObsDirection) ? ArrayDistance(t, reference, scale, reduced ? centre : nullptr) : -1;
        if ((validity & kPlan) != 0 && distance > 0) {
            // Polar position about the origin: a distance of 50 at 100 gon gives x = 50, y = 0. It
            // needs both direction and distance, as distance is -1 for a target without a
            // direction.
            const KxPoint local = PolarGon(KxPoint(0, 0), distance, t.hz);
            x = local.x;
            y = local.y;
            pointValidity = kPlan;
        }
        // With a zenith observation dH holds the angle and not a height difference, so such a
        // target gives no level here.
        if ((validity & kLevel) != 0 && t.Has(kxObsHeight) && !t.Has(kxObsZenith)) {
            z = t.dH;
            pointValidity |= kLevel;
        }
        if (pointValidity != 0 || !validOnly) kxobsarray::AddNamed(*array, t.name, pointValidity, x, y, z);
    }
    // The caller needs this index to name the station as the fixed point of a fit.
    stationIndex = kxobsarray::IndexOf(*array, m_record.name);
    return array;
}

// Returns null without project points. Otherwise it collects the matching project points and
// leaves the fit to the overload that takes an array.
std::unique_ptr<KxTransformation> KxObsStation::Transform(unsigned validity, double scale, int review) const
{
    if (!m_points) return nullptr;
    // the project's points of the station's and the targets' names, as the fit pairs them by name
    KxPointArray project(kxobsarray::kBlockSize, m_record.targets.size() + 1);
    QSet<std::int64_t> taken;
    const auto take = [&](const QString& name) {
        const std::int64_t i = m_points->FindPoint(name);
        // Repeated sights to one point, or two names that lead to the same index, must add it just
        // once; otherwise it would stand twice among the points of the fit.
        if (i < 0 || taken.contains(i)) return;
        taken.insert(i);
        const KxPoint3D p = m_points->Position(i);
        // Validity follows the coordinates the project point really has, whatever the caller asked
        // for. A point with neither plan nor height is dropped.
        const std::uint32_t v = (p.ValidXY() ? kPlan : 0u) | (p.ValidZ() ? kLevel : 0u);
        if (v != 0) kxobsarray::AddNamed(project, m_points->PointName(i), v, p.x, p.y, p.z);
    };
    take(m_record.name);
    for (const KxObsTarget& t : m_record.targets)
        take(t.name);
    return Transform(project, validity, scale, review);
}

std::unique_ptr<KxTransformation> KxObsStation::Transform(KxPointArray& onto, unsigned validity, double scale,
                                                          int review) const
{
    std::int64_t station = -1;
    // No reference points are given, so a target without an observed distance gets no plan
    // position. Distances stay unreduced, and targets with nothing usable are left out. The call
    // also fills station, so it must come before the request is built.
    const std::unique_ptr<KxPointArray> local = GetArray(validity, nullptr, 1, station, false, true);
    KxCtrlTransformRequest request;
    request.kind = validity;
    request.scale = scale;
    request.fixedPoint = station;
    request.review = review;
    request.limit = kxobsarray::kEliminationLimit;
    return KxCtrlTransform::Transform(local.get(), &onto, request, nullptr, nullptr);
}

// The station is the origin of its local frame, so the translation of the fit is its position in
// the project and the rotation is its orientation.
void KxObsStation::SetPosition(const KxTransformation& transformation, unsigned mode)
{
    const double values[3] = {transformation.GetParam(KxTransformation::kTx),
                              transformation.GetParam(KxTransformation::kTy),
                              transformation.GetParam(KxTransformation::kTz)};
    const bool plan = (mode & kPlan) != 0;
    // The called overload overwrites the orientation whatever the mode is. A fit in height alone
    // therefore passes the present value back in to keep it.
    SetPosition(values, mode, plan ? transformation.GetAngle(KxAngleGon) : m_orientation);
}
