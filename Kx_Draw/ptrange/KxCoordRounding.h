#pragma once
// KxCoordRounding: rounds the positions and heights of a range of points to a number of decimals, by DIN rounding
// (a tie goes away from zero) or by geodetic rounding (a tie goes to the even digit), and applies the changes as
// x, y and z corrections in one undo group of the project.
//
// A value is rounded once, as a decimal number: the value written with 15 significant digits ("%.15g") is cut at
// the decimal place, and the digits after it decide; a tie is a 5 followed only by zeros. So 1.23449 gives 1.234
// and 1.23451 gives 1.235 to 3 decimals under both kinds, 1.2345 gives 1.235 (DIN) and 1.234 (geodetic), and the
// result is the double nearest to the rounded decimal number.
//
// A change within the tolerance (m) leaves the value exactly as it was; when only y changes by more than the
// position tolerance, x is corrected as well (and the other way round). Coordinates in metres.

#include <cstdint>
#include <vector>

class KxCoorBase;

class KxCoordRounding
{
public:
    enum Kind : int
    {
        kDin = 0,      ///< a tie goes away from zero
        kGeodetic = 1, ///< a tie goes to the even neighbour of the last kept digit
    };
    struct Options
    {
        bool positions = true; ///< round x and y of points with a position bit (1 or 2)
        bool heights = false;  ///< round z of points with the height bit (4)
        int positionDecimals = 3;
        int heightDecimals = 3;
        Kind kind = kGeodetic;
        double positionTolerance = 0.0; ///< m: a change of at most this stays undone
        double heightTolerance = 0.0;   ///< m
    };
    /// The corrections found for the points: per axis the point indices and the values to add (m).
    struct Corrections
    {
        std::vector<std::int64_t> xyPoints;
        std::vector<double> dx;
        std::vector<double> dy;
        std::vector<std::int64_t> zPoints;
        std::vector<double> dz;
        bool Empty() const { return xyPoints.empty() && zPoints.empty(); }
    };

    /// The value rounded to `decimals` (0 to 15) decimals. A value whose 15 significant digits all lie within the
    /// kept places comes back as those digits; a value that is not finite, or other decimals, as it is.
    static double Round(double value, int decimals, Kind kind);

    /// The corrections that rounding gives the points (null with count 0: every point of the project).
    static Corrections Collect(KxCoorBase& project, const std::int64_t* points, std::int64_t count,
                               const Options& options);
    /// Adds the corrections to the project as one undo group (x, y and z records); false when the project has
    /// no undo memory (nothing changed then). Nothing to correct is true and changes nothing.
    static bool Apply(KxCoorBase& project, const Corrections& corrections);
};
