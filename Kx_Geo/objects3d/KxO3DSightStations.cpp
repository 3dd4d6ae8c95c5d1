// KxO3DSightStations: which stations can cut their sight rays with a plane, and the copies the cut uses.

#include "objects3d/KxO3DSightStations.h"

#include "api/KxGeoO3Dline.h"
#include "api/KxProject.h"
#include "obs/KxObsData.h"
#include "obsmodel/KxObsStation.h"
#include "objects3d/KxO3Dplane.h"

#include <cmath>

namespace
{
/// The gross-error limit of the orientation, in standard deviations.
constexpr double kSightOrientationLimit = 10.0;
/// Validity bits of a point with position and height.
constexpr std::uint32_t kSightPlaced = 7;
/// The observation kind of zenith angles.
constexpr unsigned kSightZenithKind = 8;
/// The length of the ray's line (m); the line is taken unbounded.
constexpr double kSightRayLength = 100.0;
} // namespace

std::vector<std::int64_t> KxO3DSightStations::Find(const KxObsData& obs, const KxObsPoints& points,
                                                   const KxProject& project)
{
    std::vector<std::int64_t> found;
    for (std::int64_t index = 0; index < obs.GetStationCount(); ++index) {
        const std::int64_t point = project.GetPointIndex(obs.GetStation(index)->name.trimmed(), nullptr);
        if (point < 0 || (project.GetPointValidity(point) & kSightPlaced) != kSightPlaced) continue;
        const std::unique_ptr<KxObsStation> station = Oriented(obs, points, index);
        if (station->Orientation() < -999 || !station->HasObsType(kSightZenithKind)) continue;
        found.push_back(index);
    }
    return found;
}

std::unique_ptr<KxObsStation> KxO3DSightStations::Oriented(const KxObsData& obs, const KxObsPoints& points,
                                                           std::int64_t index)
{
    auto station = std::make_unique<KxObsStation>(&points, *obs.GetStation(index));
    station->AssignIndices();
    station->InvalidatePos(true);
    station->GetOrientation(kSightOrientationLimit);
    return station;
}

std::unique_ptr<KxObsStation> KxO3DSightStations::ZenithTargets(const KxObsStation& station)
{
    std::unique_ptr<KxObsStation> copy = station.Copy(false);
    if (KxPoint position; !copy->GetPos(position)) copy->Reposition(KxObsStation::kPlan);
    for (qsizetype i = copy->GetTargetCount() - 1; i >= 0; --i)
        if (!copy->GetTarget(i).Has(kxObsZenith)) copy->RemoveTarget(i);
    return copy;
}

std::unique_ptr<KxObsStation> KxO3DSightStations::Drawing(const KxObsStation& targets, const KxO3Dplane& plane,
                                                          const KxPoint3D& at, double orientation)
{
    std::unique_ptr<KxObsStation> drawing = targets.Copy(false);
    for (qsizetype i = 0; i < drawing->GetTargetCount(); ++i) {
        KxObsTarget t = drawing->GetTarget(i);
        if (!t.Has(kxObsDirection) || !t.Has(kxObsZenith)) continue;
        const double params[5] = {at.x, at.y, at.z + t.ih - t.th, orientation + t.hz, t.dH};
        const KxPoint met = plane.IntersectLine(KxO3Dline(params, kSightRayLength, nullptr, 0, nullptr));
        if (!met.Valid()) continue;
        double p[3];
        plane.LocalToGlobal(met.x, met.y, 0.0, &p[0], &p[1], &p[2]);
        // A polar target of distance, direction and height difference; its refraction coefficient would read as a
        // (levelling) sigma there.
        t.flags = kxObsDistance | kxObsDirection | kxObsHeight;
        t.sigmaE = 0.0;
        t.e = std::hypot(p[0] - at.x, p[1] - at.y);
        t.dH = p[2] - at.z;
        drawing->SetTarget(i, t);
    }
    return drawing;
}
