/*
 * Formulas for a polar point, without project or state: angles come in gon and are divided by kRho
 * for the trigonometric functions.
 */
#include "ptcalc/KxPolarPoint.h"

#include "ptcalc/KxPtCalcTexts.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <cmath>

KxPoint KxPolarPoint::PolarPoint(const KxPoint& station, double distance, double bearing)
{
    // An unset or non-finite value yields an invalid point, which callers detect with Valid().
    if (!station.Valid() || !std::isfinite(distance) || !std::isfinite(bearing) || distance == kxUnset ||
        bearing == kxUnset)
        return KxPoint();
    return KxPoint(station.x + distance * std::sin(bearing / kxptcalc::kRho),
                   station.y + distance * std::cos(bearing / kxptcalc::kRho));
}

double KxPolarPoint::Bearing(Orientation mode, double reading, double orientation, double referenceBearing)
{
    double t = reading;
    // Reading 350, reference bearing 120 and reference reading 20 give 450, which the wrap below
    // brings to 50.
    if (mode == Orientation::Reference)
        t = reading + referenceBearing - orientation;
    else if (mode == Orientation::Value)
        t = reading + orientation;
    AdaptCyclically(200, &t, 400, 0);
    return t;
}

double KxPolarPoint::HorizontalDistance(double slope, double zenith)
{
    return std::sin(zenith / kxptcalc::kRho) * slope;
}

double KxPolarPoint::HeightDiff(double slope, double zenith, double ihth, bool curvature, double k, double radius)
{
    double dh = std::cos(zenith / kxptcalc::kRho) * slope + ihth;
    // Curvature and refraction grow with the horizontal distance, as in the forward section.
    if (curvature && radius > 0) {
        // For E = 1000 m, k = 0.13 and R = 6371000 m the correction adds about 0.068 m.
        const double e = HorizontalDistance(slope, zenith);
        dh += (1 - k) * e * e / (2 * radius);
    }
    return dh;
}

void KxPolarPoint::SlopeAndZenith(double horizontal, double heightDiff, double ihth, double& slope, double& zenith)
{
    // Taking off the instrument minus target height leaves the rise of the line of sight itself,
    // which undoes the sum in HeightDiff without curvature.
    const double rise = heightDiff - ihth;
    slope = std::sqrt(rise * rise + horizontal * horizontal);
    zenith = ArcTan(horizontal, rise, KxAngleGon, 1);
}
