/*
 * Looks up a staked point in the project and compares its coordinates with the measured ones for
 * the field reports. Find fills the texts and the numbers from one project point; the difference
 * methods use the numbers and the validity bits, so a missing position or height gives empty texts
 * rather than zeros. SetDifferences puts the results beside the differences recorded in the file.
 */
#include "fieldrep/KxNominalPoint.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

namespace kxnominalpoint
{
// A positive result means that the measured value falls short of the nominal one: 100.000 less a
// measured 99.985 gives 0.015.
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

QString KxNominalPoint::SetDifferences(KxReports& reports, const QString (&measured)[3],
                                       const QString (&recorded)[3]) const
{
    const QString computed[3] = {EastDifference(measured[0]), NorthDifference(measured[1]),
                                 HeightDifference(measured[2])};
    const char axes[3] = {'E', 'N', 'H'};
    for (int i = 0; i < 3; ++i)
        reports.SetListValue(QStringLiteral("DIFF") + QChar::fromLatin1(axes[i]) + u'1', recorded[i]);
    for (int i = 0; i < 3; ++i)
        reports.SetListValue(QStringLiteral("DIFF") + QChar::fromLatin1(axes[i]) + u'2', computed[i]);
    // A recorded difference wins over the computed one: 0.012 recorded and 0.015 computed show
    // 0.012. The loop must end with the height, because `shown` is returned with the value of the
    // last axis.
    QString shown;
    for (int i = 0; i < 3; ++i) {
        shown = recorded[i].isEmpty() ? computed[i] : recorded[i];
        reports.SetListValue(QStringLiteral("DIFF") + QChar::fromLatin1(axes[i]), shown);
    }
    return shown;
}
