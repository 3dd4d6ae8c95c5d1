// KxSamplePavement: the pavement book of the village street (see the header).

#include "KxSamplePavement.h"

#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "coorbase/KxCoorBase.h"
#include "profile/KxProfilesFacade.h"
#include "surface/KxLane.h"
#include "surface/KxSurface.h"

namespace
{
/// A point of the book that sets width and crossfall.
constexpr unsigned kSamplePavementPoint = KxLane::kWidth | KxLane::kStation | KxLane::kCrossfall;
} // namespace

// The end stations come from the alignment itself, so the book follows A1 if its length changes.
bool KxSamplePavement::Build(KxCoorBase& project)
{
    auto* axes = dynamic_cast<KxAxesFacade*>(project.GetAxes(0));
    auto* profiles = dynamic_cast<KxProfilesFacade*>(project.GetProfiles(1));
    const KxAxis* street = axes ? axes->GetAxis(QStringLiteral("A1")) : nullptr;
    if (!profiles || !street) return false;
    double first = 0.0, last = 0.0;
    street->GetMinMaxStation(&first, &last, 1);
    KxSurface* book = profiles->GetSurface(street->GetName(), 1);
    if (!book) return false;
    // The sign of the lane number gives the side: 1 and 2 are lane and kerb on the right, -1 and
    // -2 on the left.
    for (const int side : {1, -1}) {
        book->SetLaneName(side, side > 0 ? QStringLiteral("Fahrbahn rechts") : QStringLiteral("Fahrbahn links"), 1, 0,
                          KxLane::kNormal);
        book->SetLaneName(2 * side, QStringLiteral("Hochbord"), 0, 0, KxLane::kKerb);
        for (const double station : {first, last}) {
            // The kerb passes its height in metres where the lane passes its crossfall in percent.
            // The lane edge lies 3.00 × -2.5 % = -0.075 m below the axis, so the kerb's top is at
            // -0.075 + 0.12 = +0.045 m. A negative result ends the build, leaving the points added
            // so far.
            if (book->AddPoint(side, kLaneWidth, station, kLaneCrossfall, kSamplePavementPoint, 0.0, 0.0) < 0 ||
                book->AddPoint(2 * side, kKerbWidth, station, kKerbHeight, kSamplePavementPoint, 0.0, 0.0) < 0)
                return false;
        }
        book->FinishLane(side);
        book->FinishLane(2 * side);
    }
    return true;
}
