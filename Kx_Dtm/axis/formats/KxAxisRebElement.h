#pragma once
// KxAxisRebElement: the element between two main points of a main-point file (REB data type 040, VESTRA S40).
// A main point gives station, radius, the clothoid parameter A of the element that starts there (negative when the
// curvature falls in magnitude along it), direction and position; the next main point closes the element with its
// station and radius. Lines and arcs (|A| < 1e-4) keep the curvature of the start radius; a clothoid runs from the
// start to the end curvature, and where A and its length give another end curvature than the end radius, the one
// of A and the length holds (with the sign of the start radius; of the end radius where the start radius is 0, else
// of A). A start "radius" below 1.5 mm is taken as a curvature that A and the length complete.
//
// Units: metres, gon, radius signed (positive: curving to the right), curvature 1/m.

#include <QString>

class KxAxis;

/// One main point as read.
struct KxAxisRebMainPoint
{
    double station = 0.0;
    double radius = 0.0;
    double a = 0.0;
    double direction = 0.0;
    double x = 0.0;
    double y = 0.0;
};

class KxAxisRebElement
{
public:
    /// The limits of a file kind: below `zero` a curvature counts as none; with zeroSmall a curvature from a radius
    /// that is smaller in magnitude than `zero` becomes 0.
    struct Limits
    {
        double zero = 1e-9;
        bool zeroSmall = true;
    };
    static Limits Reb040() { return Limits{1e-9, true}; }
    static Limits S40() { return Limits{1e-10, false}; }

    /// The start and end curvature (1/m) of the element from `from` to the station s1 with the end radius r1.
    static void Curvatures(const KxAxisRebMainPoint& from, double s1, double r1, const Limits& limits, double* k1,
                           double* k2);
    /// Appends the element of type `type` to the axis; 1 when KxHzElement::SetParams accepted it, else 0 (nothing
    /// appended: e.g. the zero-length element between an end record and its closing record).
    static int Add(KxAxis& axis, const KxAxisRebMainPoint& from, double s1, double r1, int type, const Limits& limits);
};
