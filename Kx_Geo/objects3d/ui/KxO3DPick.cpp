/*
 * Searches all 3D objects of a project for the one nearest to a clicked place.
 */
#include "objects3d/ui/KxO3DPick.h"

#include "facade/KxObjects3DFacade.h"

std::int64_t kxo3dpick::Nearest(const KxObjects3DFacade& objects, double x, double y, double tolerance, int type)
{
    std::int64_t nearest = -1;
    double best = tolerance;
    for (std::int64_t i = 0; i < objects.GetCount(); ++i) {
        const KxObject3D* object = objects.GetObject3D(i);
        if (type != 0 && object->GetType() != type) continue;
        const double distance = object->GetNearestPos(x, y, nullptr, nullptr);
        // The first hit may lie exactly at the tolerance; later ones must be strictly nearer, so a
        // tie keeps the lower index.
        if (distance <= best && (nearest < 0 || distance < best)) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}
