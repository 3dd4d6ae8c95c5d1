#pragma once
// KxGeometryFits: weighted least-squares fits of straight lines, circles, planes, spheres and cylinders to
// points in the plane and in space. Static functions only, no state. Coordinates are metres (x east, y north,
// z height), angles gon, bearings clockwise from north, zenith angles from the upward vertical (0 up, 100
// horizontal); a direction with bearing a and zenith angle b is (sin b·sin a, sin b·cos a, cos b). Each fit takes
// parallel arrays of coordinates and weights with a count; a point takes part only when its weight passes the
// threshold 1e-6 (each function says whether it must exceed it). Results go into arrays the caller provides;
// statistics arrays may be null. A fit that returns 0 for degenerate input (too few points, collinear or coplanar
// points, no usable weights) leaves every output as it was.

#include <cstdint>

class KxGeometryFits
{
public:
    /// Straight line in the plane. Points take part when their weight exceeds 1e-6. result: [0] centroid x,
    /// [1] centroid y, [2] smallest and [3] largest station from the centroid along the line, [4] bearing (gon,
    /// 0 to 400) pointing from the first towards the last array entry. rms (may be null): root mean square of the
    /// perpendicular distances, sqrt(sum w·p² / (m - 2)), 0 for two points. A tolerance of 1e-6 or more removes
    /// points (weight set to 0 in `weights`) one at a time, the one farthest from the line of the others, until
    /// every used point lies within the tolerance. 0 when fewer than two points are used.
    static int BestFitLine2D(const double* x, const double* y, double* weights, std::int64_t count, double* result,
                             double* rms, double tolerance);

    /// Circle in the plane by Gauss-Newton from a start weighted over all point triples (work grows with the cube
    /// of the count). result: [0] centre x, [1] centre y, [2] radius. statistics (may be null): [0] root mean
    /// square of the weighted residuals, [1] standard deviation of centre x, [2] of centre y, [3] of the radius
    /// (free radius only), the deviations only with more than three points. A radius of 1e-6 or more is kept
    /// fixed, below it the radius is estimated. 1 when converged within 100 passes; 0 without usable triple
    /// (collinear points, weights all 1e-6 or less) or when a normal matrix cannot be inverted; after 100 passes
    /// the last values are written and 0 returned.
    static int BestFitCircle(const double* x, const double* y, const double* weights, std::int64_t count,
                             double* result, double* statistics, double radius);

    /// An arc fit that was never finished: writes nothing and always returns 0.
    static int BestFitArc2D(const double* x, const double* y, const double* z, const double* weights, double* result,
                            std::int64_t count, double value1, double* array1, double* array2, double value2);

    /// Straight line in space. Points take part when their weight is not below 1e-6. result: [0] x, [1] y, [2] z
    /// of a point on the line, [3] bearing (0 to 400), [4] zenith angle (0 to 200), [5] smallest and [6] largest
    /// station. statistics (may be null): [0] root mean square distance from the line (unweighted), [1] to [5]
    /// standard deviations of x, y, z, bearing, zenith angle (all 0 with two points). 1 when converged within 100
    /// passes; 0 with fewer than two points or when the stations span less than 1 mm (nothing written).
    static int BestFitLine3D(const double* x, const double* y, const double* z, const double* weights,
                             std::int64_t count, double* result, double* statistics);

    /// Plane through the weighted centroid. Points take part when their weight is not below 1e-6. result: [0] to
    /// [2] the centroid, [3] bearing of the horizontal direction of the upward normal, i.e. the downhill
    /// direction (0 to 400), [4] inclination (-100 to 100). statistics (may be null): [0] root mean square
    /// distance (unweighted), [1] standard deviation of the bearing, [2] of the inclination. 0 with fewer than
    /// three points or when they lie on one line (nothing written), or when the pass limit ends the fit.
    static int BestFitPlane(const double* x, const double* y, const double* z, const double* weights,
                            std::int64_t count, double* result, double* statistics);

    /// Sphere. Points take part when their weight exceeds 1e-6. result: [0] to [2] centre, [3] radius.
    /// statistics (may be null): [0] root mean square of the weighted residuals, [1] to [4] standard deviations
    /// of x, y, z and radius (0 for a fixed radius). A radius above 1e-6 is kept fixed. 1 when converged; 0 with
    /// at most three points, points in one plane or a singular normal matrix (nothing written), or when the pass
    /// limit ends the fit (last values written).
    static int BestFitSphere(const double* x, const double* y, const double* z, const double* weights,
                             std::int32_t count, double* result, double* statistics, double radius);

    /// Cylinder. Points take part when their weight is not below 1e-6. parameters in: [0] to [2] a point on the
    /// axis, [3] bearing, [4] zenith angle of the axis, [7] radius (start values, radius above 0); out: [0] to
    /// [2] point on the axis, [3] bearing, [4] zenith angle, [5] smallest and [6] largest station along the axis,
    /// [7] radius. An axis starting within 5 gon of the vertical is fitted in a frame with y and z exchanged and
    /// handed back in the caller's frame. statistics (may be null): [0] root mean square distance from the
    /// surface (unweighted), [1] to [3] one common accuracy of the axis point, [4] standard deviation of the
    /// bearing, [5] of the zenith angle, [6] of the radius. 1 when converged within 100 passes; 0 with at most
    /// five points, a start radius not above 0 or stations spanning less than 1 mm (nothing written).
    static int BestFitCylinder(const double* x, const double* y, const double* z, const double* weights,
                               std::int64_t count, double* parameters, double* statistics);
};
