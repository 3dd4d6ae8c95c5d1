#pragma once
// KxO3DObjectPoints: the characteristic points of a 3D object that become project points: start and end of a line
// and of a cylinder's axis, the centre of a circle and of a sphere; a plane has none. Each names its part by the
// index into "Anfang|Ende|Zentrum".

#include <QString>
#include <vector>

class KxObject3D;

struct KxO3DObjectPoint
{
    int part = 0; ///< 0 start, 1 end, 2 centre
    double xyz[3] = {0.0, 0.0, 0.0};
};

namespace kxo3dobjectpoints
{
/// The object's points in their order.
std::vector<KxO3DObjectPoint> Of(const KxObject3D& object);
/// The name after the given one, counted up in a field of 16 characters ("SP 0" gives "SP 1").
QString Next(const QString& name);
} // namespace kxo3dobjectpoints
