/*
 * Turns changed antenna heights or off-mark setups into a corrected WGS vector and measures how
 * far a vector misses a known point. Both corrections reduce to a shift in east, north and height
 * of the map system, which ShiftWgsBaselineLocal applies at the station's WGS position. No state
 * is kept between calls; the stored target is only read.
 */
#include "gps/KxGpsAntennaCorrection.h"

#include "api/KxDatum.h"

#include <algorithm>
#include <cmath>

int KxGpsAntennaCorrection::PictureOffset(double value)
{
    if (value > 1e-6) return 50;
    if (value < -1e-6) return -50;
    return 0;
}

double KxGpsAntennaCorrection::HeightShift(const KxGpsTarget& stored, double newReference, double newRover)
{
    // Stored heights 1.500 and 2.000 with new ones 1.600 and 2.050 give 0.100 - 0.050 = +0.050 m;
    // equal changes at both ends cancel.
    return (newReference - stored.heights[0]) - (newRover - stored.heights[1]);
}

bool KxGpsAntennaCorrection::CorrectHeights(const KxDatum& datum, const double wgs[3], const KxGpsTarget& stored,
                                            double newReference, double newRover, double out[3])
{
    double shifted[3];
    if (!ShiftWgsBaselineLocal(datum, wgs, stored.d, 0, 0, HeightShift(stored, newReference, newRover), shifted))
        return false;
    // Copying only after success keeps out unchanged on failure and lets a caller pass the same
    // array for input and output.
    std::copy_n(shifted, 3, out);
    return true;
}

bool KxGpsAntennaCorrection::CorrectEccentricities(const KxDatum& datum, const double wgs[3], const KxGpsTarget& stored,
                                                   const double reference[3], const double rover[3], double out[3])
{
    double shifted[3];
    if (!ShiftWgsBaselineLocal(datum, wgs, stored.d, reference[0] - rover[0], reference[1] - rover[1],
                               reference[2] - rover[2], shifted))
        return false;
    std::copy_n(shifted, 3, out);
    return true;
}

double KxGpsAntennaCorrection::ReferenceHeightAfter(const KxGpsTarget& stored, double referenceOffset)
{
    return stored.heights[0] - referenceOffset;
}

double KxGpsAntennaCorrection::RoverHeightAfter(const KxGpsTarget& stored, double roverOffset)
{
    return stored.heights[1] + roverOffset;
}

bool KxGpsAntennaCorrection::Compare(const KxDatum& datum, const double wgs[3], const double vector[3],
                                     const KxPoint3D& rover, Deviation& out)
{
    double corrected[3];
    if (!datum.WgsToLocalBaseline(wgs, vector, corrected, 0)) return false;
    double grid[3] = {rover.x, rover.y, rover.z};
    double roverWgs[3];
    if (!datum.TerrestrialToWgs(grid, roverWgs, 1, 0, nullptr)) return false;
    // The known vector starts at the same wgs as the measured one, so both are converted at one
    // place and their components can be subtracted.
    const double known[3] = {roverWgs[0] - wgs[0], roverWgs[1] - wgs[1], roverWgs[2] - wgs[2]};
    double local[3];
    if (!datum.WgsToLocalBaseline(wgs, known, local, 0)) return false;
    // Reached only when all three conversions have succeeded, so a failed comparison leaves out as
    // it was.
    out.lateral = std::hypot(local[0] - corrected[0], local[1] - corrected[1]);
    out.height = local[2] - corrected[2];
    return true;
}
