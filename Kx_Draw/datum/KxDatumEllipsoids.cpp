/*
 * Translates between the text key of an ellipsoid and its two defining numbers, the semi-major
 * axis and the second eccentricity squared. Both directions search one constant table, in its
 * order, and fall back on a key that spells out the axes. A key written by KeyOf can be read again
 * by Find, with free axes rounded to the millimetre.
 */
#include "datum/KxDatumEllipsoids.h"

#include <QStringList>
#include <cmath>

namespace
{
// The number is stored because the numbering has gaps (12, 16 and 17), so the table position
// cannot stand in for it.
struct DatumBuiltInEllipsoid
{
    int number;
    double a;
    double secondEccSq;
    const char* name;
};

constexpr DatumBuiltInEllipsoid kDatumEllipsoids[] = {
    {1, 6377397.155, 0.006719218742, "Bessel 1841"},   {2, 6378206.400, 0.006814785137, "Clarke 1866"},
    {3, 6378249.200, 0.006850092164, "Clarke 1880"},   {4, 6377276.345, 0.006682202063, "Everest 1830"},
    {5, 6377304.063, 0.006682202063, "Everest 1948"},  {6, 6377563.396, 0.006715334669, "Airy 1830"},
    {7, 6378388.000, 0.006768170197, "Hayford International"},
    {8, 6378270.000, 0.006768170197, "Hough 1906"},    {9, 6378245.000, 0.006738525415, "Krassowsky 1940"},
    {10, 6378160.000, 0.006739660796, "Australian National"},
    {11, 6378160.000, 0.006739725157, "IUGG 1967"},    {13, 6378135.000, 0.006739433689, "WGS 1972"},
    {14, 6378137.000, 0.006739496775, "GRS 1980"},     {15, 6378137.000, 0.006739496742, "WGS 1984"},
    {18, 6377492.018, 0.006719219088, "Bessel Norway"}, {19, 6377340.189, 0.006715335207, "Airy modified"},
};

/// The semi-minor axis of a and e'^2.
double DatumMinorAxis(double a, double secondEccSq)
{
    return a / std::sqrt(1.0 + secondEccSq);
}
} // namespace

// On false the outputs are left untouched. A key of three parts is taken by its axes alone and its
// name is ignored; equal axes are allowed and give 0, a sphere.
bool KxDatumEllipsoids::Find(const QString& key, double* a, double* secondEccSq)
{
    const QStringList parts = key.trimmed().split(u';');
    if (parts.size() == 3) {
        bool okA = false, okB = false;
        const double major = parts[1].toDouble(&okA), minor = parts[2].toDouble(&okB);
        if (!okA || !okB || major < 1.0 || minor < 1.0 || minor > major) return false;
        *a = major;
        *secondEccSq = (major * major - minor * minor) / (minor * minor);
        return true;
    }
    bool isNumber = false;
    // A key that is no number is compared with the whole table name, ignoring case: "bessel 1841"
    // matches, "bessel" does not.
    const int number = parts[0].toInt(&isNumber);
    for (const DatumBuiltInEllipsoid& e : kDatumEllipsoids) {
        if (isNumber ? e.number != number : QString::fromUtf8(e.name).compare(parts[0], Qt::CaseInsensitive) != 0)
            continue;
        *a = e.a;
        *secondEccSq = e.secondEccSq;
        return true;
    }
    return false;
}

// The first match within 1 mm on both axes wins. The minor axes of GRS 1980 and WGS 1984 lie about
// 0.1 mm apart, so the axes of either give "14".
QString KxDatumEllipsoids::KeyOf(double a, double secondEccSq)
{
    const double b = DatumMinorAxis(a, secondEccSq);
    for (const DatumBuiltInEllipsoid& e : kDatumEllipsoids)
        if (std::fabs(e.a - a) <= 0.001 && std::fabs(DatumMinorAxis(e.a, e.secondEccSq) - b) < 0.001)
            return QString::number(e.number);
    return QStringLiteral("Ellipsoid;%1;%2").arg(a, 0, 'f', 3).arg(b, 0, 'f', 3);
}
