// KxRect3PointsReport: the list of the corners of a rectangle through three points and their shifts.

#include "linecons/KxRect3PointsReport.h"

#include "app/KxReports.h"
#include "points/KxPointArray.h"

#include <cmath>

namespace kxrect3pointsreport
{
/// A shift that rounds to zero is written as 0, so that it never shows as "-0.000".
double Shift(double value, int decimals)
{
    const double half = 0.5 * std::pow(10.0, -decimals);
    return std::abs(value) < half ? 0.0 : value;
}

QString East(double value)
{
    return KxPointArray::FormatX(value, KxPointArray::kPosition, 0, u'.', 0);
}

QString North(double value)
{
    return KxPointArray::FormatY(value, KxPointArray::kPosition, 0, u'.', 0);
}
} // namespace kxrect3pointsreport

int KxRect3PointsReport::Write(KxReports& reports, const Row rows[4], const KxRect3Points::Result& result,
                               int positionDecimals)
{
    using namespace kxrect3pointsreport;
    if (reports.LoadTemplate(QStringLiteral("Geo.Rect3P"), 1) != 1) return 0;
    double sumEast = 0.0, sumNorth = 0.0;
    for (int i = 0; i < 4; ++i) {
        const Row& row = rows[i];
        // The fourth corner has no shift line: it stays where it was computed.
        const KxLine* shift = i < 3 ? KxRect3Points::ShiftOf(result, row.typed) : nullptr;
        const KxPoint target = shift ? shift->End() : row.typed;
        const double de = shift ? target.x - row.typed.x : 0.0;
        const double dn = shift ? target.y - row.typed.y : 0.0;
        sumEast += de * de;
        sumNorth += dn * dn;
        reports.SetListValue(QStringLiteral("$NAME"), row.name);
        reports.SetListValue(QStringLiteral("EAST1"), East(row.typed.x));
        reports.SetListValue(QStringLiteral("NORTH1"), North(row.typed.y));
        reports.SetListValue(QStringLiteral("EAST2"), East(target.x));
        reports.SetListValue(QStringLiteral("NORTH2"), North(target.y));
        reports.SetListValue(QStringLiteral("RESIDE"), East(Shift(de, positionDecimals)));
        reports.SetListValue(QStringLiteral("RESIDN"), North(Shift(dn, positionDecimals)));
    }
    const double sigmaEast = std::sqrt(sumEast / 4.0);
    const double sigmaNorth = std::sqrt(sumNorth / 4.0);
    reports.SetListValue(QStringLiteral("SIGMA"), East(std::hypot(sigmaEast, sigmaNorth)));
    reports.SetListValue(QStringLiteral("SIGMAE"), East(sigmaEast));
    reports.SetListValue(QStringLiteral("SIGMAN"), East(sigmaNorth));
    reports.OutputList(1);
    return 1;
}
