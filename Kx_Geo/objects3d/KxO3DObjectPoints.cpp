// KxO3DObjectPoints: start, end and centre points of 3D objects.

#include "objects3d/KxO3DObjectPoints.h"

#include "api/KxGeoO3Dline.h"
#include "files/KxFileName.h"
#include "objects3d/KxO3Dcylinder.h"

namespace
{
constexpr int kObjectPointsNameLength = 16;

// The part is 0 for a start, 1 for an end and 2 for a centre; a, b, c are local coordinates, with
// the object's axis along c.
KxO3DObjectPoint ObjectPointAt(int part, const KxObject3D& object, double a, double b, double c)
{
    KxO3DObjectPoint point;
    point.part = part;
    object.LocalToGlobal(a, b, c, &point.xyz[0], &point.xyz[1], &point.xyz[2]);
    return point;
}
} // namespace

std::vector<KxO3DObjectPoint> kxo3dobjectpoints::Of(const KxObject3D& object)
{
    // The casts rely on GetType matching the object's class; kinds not listed yield an empty list.
    switch (object.GetType()) {
    case KxObject3D::kLine:
        return {ObjectPointAt(0, object, 0.0, 0.0, 0.0),
                ObjectPointAt(1, object, 0.0, 0.0, static_cast<const KxO3Dline&>(object).GetLength())};
    case KxObject3D::kCylinder:
        return {ObjectPointAt(0, object, 0.0, 0.0, 0.0),
                ObjectPointAt(1, object, 0.0, 0.0, static_cast<const KxO3Dcylinder&>(object).GetLength())};
    case KxObject3D::kCircle:
    case KxObject3D::kSphere:
        return {ObjectPointAt(2, object, 0.0, 0.0, 0.0)};
    default:
        return {};
    }
}

QString kxo3dobjectpoints::Next(const QString& name)
{
    // IncrementName gets a field of exactly 16 characters: a shorter name is padded with blanks in
    // front, which are trimmed off again afterwards, and a longer one keeps its last 16, so 18
    // characters lose the first two.
    QString field = name.trimmed().right(kObjectPointsNameLength).rightJustified(kObjectPointsNameLength, u' ');
    IncrementName(field);
    return field.trimmed();
}
