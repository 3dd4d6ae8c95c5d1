#pragma once
// KxGpsAntennaCorrection: the corrections of one GNSS baseline for its antennas. A wrong antenna height shifts the
// vector in the height of the project's map system by the change at the reference point minus the change at the
// rover; an antenna set up off its mark shifts it by the reference point's offset minus the rover's (east, north,
// height of the map system). The shift becomes a changed WGS vector through ShiftWgsBaselineLocal at the station's
// WGS position. Against a rover that is a project point with position and height, the corrected vector is compared
// with the vector to that point (lateral and height deviation). Vectors and positions in metres, WGS 84
// geocentric; grid positions x east, y north, z height.

#include "geometry/KxPoint3D.h"
#include "gps/KxGpsStation.h"

class KxDatum;

class KxGpsAntennaCorrection
{
public:
    /// The picture offset (pixels) of an eccentricity: +50 above 1e-6 m, -50 below -1e-6 m, else 0.
    static int PictureOffset(double value);

    /// (newReference - stored reference height) - (newRover - stored rover height) (m).
    static double HeightShift(const KxGpsTarget& stored, double newReference, double newRover);
    /// The stored vector shifted by the height shift of the new antenna heights; false when the datum cannot
    /// convert the baseline into the map system (out is then left as it was).
    static bool CorrectHeights(const KxDatum& datum, const double wgs[3], const KxGpsTarget& stored,
                               double newReference, double newRover, double out[3]);
    /// The stored vector shifted by reference - rover eccentricity (east, north, height each); false as above.
    static bool CorrectEccentricities(const KxDatum& datum, const double wgs[3], const KxGpsTarget& stored,
                                      const double reference[3], const double rover[3], double out[3]);
    /// The antenna heights stored with an eccentricity correction: the reference height minus its height offset,
    /// the rover height plus its height offset.
    static double ReferenceHeightAfter(const KxGpsTarget& stored, double referenceOffset);
    static double RoverHeightAfter(const KxGpsTarget& stored, double roverOffset);

    struct Deviation
    {
        double lateral = 0; ///< horizontal distance between the map components of the two vectors (m)
        double height = 0;  ///< height component of the known vector minus that of the corrected one (m)
    };
    /// The deviation of `vector` (from the station at wgs) from the vector to the rover's grid position; false
    /// when a conversion fails.
    static bool Compare(const KxDatum& datum, const double wgs[3], const double vector[3], const KxPoint3D& rover,
                        Deviation& out);
};
