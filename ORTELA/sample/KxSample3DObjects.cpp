// KxSample3DObjects: the wall, the pillar, the target and the pillar's axis as 3D objects (see the header).
#include "KxSample3DObjects.h"
#include "KxSample3DPoints.h"
#include "api/KxGeoO3Dline.h"
#include "coorbase/KxCoorBase.h"
#include "geometry/KxPoint.h"
#include "facade/KxObjects3DFacade.h"
#include "objects3d/KxO3Dcircle.h"
#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/KxO3Dsphere.h"
#include "utilities/KxFeedback.h"

#include <QString>
#include <utility>

namespace
{
// First numbers of the measured series; they have to match the names under which KxSample3DPoints
// stores its points, because the fits find their points by number alone.
constexpr int kSample3DObjectsWallFirst = 7001;
constexpr int kSample3DObjectsPillarFirst = 7101;
constexpr int kSample3DObjectsTargetFirst = 7201;
/// The storage yard's corners.
constexpr int kSample3DObjectsYardFirst = 6001;
/// The offset iteration of the cylinder fit ends below this change (m).
constexpr double kSample3DObjectsTolerance = 1e-5;
} // namespace

// Works in two passes, first making all objects and then storing them. The measured points and the
// yard's corners must already be in the project.
bool KxSample3DObjects::Add(KxCoorBase& project)
{
    auto* objects = dynamic_cast<KxObjects3DFacade*>(project.GetObjects3D(1));
    if (!objects)
        return false;
    std::vector<std::pair<QString, std::unique_ptr<KxObject3D>>> made;
    made.emplace_back(QStringLiteral("WAND"), Wall(project));
    made.emplace_back(QStringLiteral("PFEILER"), Pillar(project));
    made.emplace_back(QStringLiteral("ZIEL"), Target(project));
    made.emplace_back(QStringLiteral("ACHSE"), Axis());
    // The yard has to be the latest entry when the cover is made, since the cover takes its plane
    // from made.back().
    made.emplace_back(QStringLiteral("HOF"), Yard(project));
    // The cover lies in the yard's plane around the plane's origin, the yard's centre.
    if (made.back().second)
        made.emplace_back(QStringLiteral("SCHACHT"),
                          std::make_unique<KxO3Dcircle>(*made.back().second, KxPoint(0.0, 0.0), kCoverRadius));
    // Checked before anything is stored, so one failed fit leaves the container without any of the
    // six. A yard that is null skips the cover above but is still caught here.
    for (const auto& [name, object] : made)
        if (!object || !object->IsValid())
            return false;
    for (auto& [name, object] : made) {
        // Named before the move, after which the entry's pointer is null.
        object->SetName(name, &KxFeedback::Silent());
        objects->ReplaceObject3D(-1, std::move(object), -1, 0);
    }
    return true;
}

// Both ends are included: 7001 to 7012 asks for 12 points. A number the project does not know is
// skipped, so the arrays can be shorter than the range, or empty, but all four keep the same
// length. Callers therefore pass p.x.size() and not a fixed count.
KxSample3DObjects::Points KxSample3DObjects::Measured(const KxCoorBase& project, int first, int last)
{
    Points points;
    for (int number = first; number <= last; ++number) {
        const std::int64_t index = project.GetPointIndex(QString::number(number));
        if (index < 0)
            continue;
        const KxPoint3D p = project.GetPoint3D(index);
        points.x.push_back(p.x);
        points.y.push_back(p.y);
        points.z.push_back(p.z);
        // Equal weights: no point counts more than another in a fit.
        points.weights.push_back(1.0);
    }
    return points;
}

std::unique_ptr<KxObject3D> KxSample3DObjects::Wall(const KxCoorBase& project)
{
    const Points p = Measured(project, kSample3DObjectsWallFirst, kSample3DObjectsWallFirst + 11);
    return std::make_unique<KxO3Dplane>(p.x.data(), p.y.data(), p.z.data(), p.weights.data(),
                                        std::int64_t(p.x.size()));
}

std::unique_ptr<KxObject3D> KxSample3DObjects::Pillar(const KxCoorBase& project)
{
    const Points p = Measured(project, kSample3DObjectsPillarFirst, kSample3DObjectsPillarFirst + 11);
    // One zero per point actually found, so that this array is as long as the coordinates even
    // when points are missing.
    const std::vector<double> offsets(p.x.size(), 0.0);
    // Nobody is asked for the start values: the fit takes its own proposal.
    return std::make_unique<KxO3Dcylinder>(p.x.data(), p.y.data(), p.z.data(), offsets.data(), p.weights.data(),
                                           std::int64_t(p.x.size()), kSample3DObjectsTolerance, KxFeedback::Silent());
}

std::unique_ptr<KxObject3D> KxSample3DObjects::Target(const KxCoorBase& project)
{
    // Ten points, 7201 to 7210, where the wall and the pillar have twelve. The radius is the
    // constant the points were computed with.
    const Points p = Measured(project, kSample3DObjectsTargetFirst, kSample3DObjectsTargetFirst + 9);
    return std::make_unique<KxO3Dsphere>(p.x.data(), p.y.data(), p.z.data(), p.weights.data(), int(p.x.size()),
                                         KxSample3DPoints::kSphereRadius);
}

// Needs no measured points: the line is built from the true foot, so it runs exactly vertical from
// height 114.8 to 117.3 and can be compared with the fitted cylinder.
std::unique_ptr<KxObject3D> KxSample3DObjects::Axis()
{
    const double* foot = KxSample3DPoints::kPillarFoot;
    return std::make_unique<KxO3Dline>(foot[0], foot[1], foot[2], foot[0], foot[1], foot[2] + kAxisLength, nullptr, 0,
                                       &KxFeedback::Silent());
}

std::unique_ptr<KxObject3D> KxSample3DObjects::Yard(const KxCoorBase& project)
{
    const Points p = Measured(project, kSample3DObjectsYardFirst, kSample3DObjectsYardFirst + 3);
    return std::make_unique<KxO3Dplane>(p.x.data(), p.y.data(), p.z.data(), p.weights.data(),
                                        std::int64_t(p.x.size()));
}
