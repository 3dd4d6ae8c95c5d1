#include "fieldrep/KxNominalPoint.h"

#include "api/KxProject.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

namespace kxnominalpoint
{
QString Difference(bool has, double nominal, const QString& measured)
{
    return has && !measured.isEmpty() ? FormatDouble(nominal - GetDouble(measured), 7) : QString();
}
} // namespace kxnominalpoint

KxNominalPoint KxNominalPoint::Find(const KxProject* project, const QString& name, int use)
{
    KxNominalPoint nominal;
    if (!use || !project)
        return nominal;
    const int64_t index = project->GetPointIndex(name, nullptr);
    if (index < 0)
        return nominal;
    const KxPoint3D point = project->GetPoint3D(index);
    nominal.validity = project->GetPointValidity(index);
    nominal.x = point.x;
    nominal.y = point.y;
    nominal.z = point.z;
    nominal.east = KxPointArray::FormatX(point.x, nominal.validity, 0, u'.', 0);
    nominal.north = KxPointArray::FormatY(point.y, nominal.validity, 0, u'.', 0);
    nominal.height = KxPointArray::FormatZ(point.z, nominal.validity, 0, u'.', 0);
    return nominal;
}

QString KxNominalPoint::EastDifference(const QString& measured) const
{
    return kxnominalpoint::Difference(validity & KxPointArray::kPosition, x, measured);
}

QString KxNominalPoint::NorthDifference(const QString& measured) const
{
    return kxnominalpoint::Difference(validity & KxPointArray::kPosition, y, measured);
}

QString KxNominalPoint::HeightDifference(const QString& measured) const
{
    return kxnominalpoint::Difference(validity & KxPointArray::kHeight, z, measured);
}
