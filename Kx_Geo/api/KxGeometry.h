#pragma once
// KxGeometry: the static plane and space geometry of the geodetic library that the other libraries call
// directly: Helmert parameters from point pairs, the rectangle through three measured corners, circle
// intersections, the position of a point towards a ring, tangent bearings and tangential arcs. It holds
// no data and is never instantiated.
//
// Conventions of every routine: metres, x east, y north; a coordinate of 1e100 is not set; two valid
// points are equal when closer than 1e-7; angles in gon unless a routine says otherwise, bearings
// clockwise from north; offsets positive to the right of a line's direction. 1 means success, 0 failure,
// unless a routine gives the result another meaning; on failure the outputs stay untouched.

#include "geometry/KxLine.h"
#include "geometry/KxPoint.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxDoubleArray;
class KxFeedback;
class KxIntArray;
class KxPointArray;
class KxTransformation;
struct KxCtrlFitRecord;
struct KxCtrlPairs;

class KxGeometry
{
public:
    KxGeometry() = delete;

    // ---- Helmert parameters ---------------------------------------------------------------------------
    /// Fits east' = X + a·east + b·north, north' = Y - b·east + a·north to the active pairs (weight above
    /// 1e-6) by weighted least squares about the weighted centroids, and writes X, Y, a, b (M11 = M22 = a,
    /// M12 = b, M21 = -b) with SetHzParams; the height part stays. `scale` of 1e-8 or more is kept fixed,
    /// below it the scale is free. Fills the plan centroids (heights untouched) as soon as two pairs take
    /// part, and on success the RMS of the east, north and position residuals (unweighted, slot 2
    /// untouched) and the precision: sigma0 with 2n - 3 (given scale) or 2n - 4 (free) degrees of freedom
    /// (0 without any, so all accuracies are 0 then), sigma0/sqrt(sum w) for the shifts,
    /// sigma0/sqrt(sum w·r²) for the scale and the same in gon for the rotation.
    /// 1 when fitted; 0 with fewer than 2 active pairs, when the spread of the centred source points or
    /// the rotation sum is below a tenth of the distance tolerance, or when the result fails Check - the
    /// transformation then keeps the parameters it had.
    static int CalcHelmertParams(const KxCtrlPairs& pairs, const std::vector<double>& weights, double scale,
                                 KxTransformation& transformation, KxCtrlFitRecord& record);
    /// The same fit over pairs of a source and a target point store: pair i is source point
    /// sourceIndices[i] with target point targetIndices[i] and weight weights[i] (the count of
    /// sourceIndices is the number of pairs). The centroids (x, y, 0) are set to 0 first and hold the
    /// weighted means once two pairs take part; residuals (slots 0, 1, 3, 4) and accuracies (s0, the two
    /// shifts, scale and rotation, the rotation in gon) are written on success only.
    static int CalcHelmertParams(KxPointArray* source, KxPointArray* target, const KxIntArray& sourceIndices,
                                 const KxIntArray& targetIndices, const double* weights, double scale,
                                 KxTransformation* transformation, double sourceCentroid[3], double targetCentroid[3],
                                 double residuals[5], double accuracies[5]);

    // ---- Rectangle from three corners -------------------------------------------------------------------
    /// Completes a rectangle from three measured corners by solution 0 to 6: 0 to 2 on the long side, 3 to
    /// 5 on the short side (0/3 the other side through the measured corner, 1/4 both moved by half, 2/5
    /// through the far point), 6 the best-fit rectangle. c1 to c4 are the corners in order around it;
    /// shifts[0..2] run from a measured point to its adjusted position (unset lines where nothing moves).
    /// 0 with an unset or two equal points, a solution outside 0 to 6 or a failed best fit; the outputs
    /// stay untouched then. The best fit tells the feedback when it stops at its pass limit.
    static int GetRect3P(int solution, const KxPoint& p1, const KxPoint& p2, const KxPoint& p3, KxPoint& c1,
                         KxPoint& c2, KxPoint& c3, KxPoint& c4, KxLine shifts[3], KxFeedback& feedback);
    /// The two sides that three corners span, each starting at the right-angle corner: side1 the longer
    /// with the diagonal's other end far1, side2 the shorter with far2. 0 (outputs untouched) when a point
    /// is unset; equal points are accepted.
    static int DetectRectSides(const KxPoint& p1, const KxPoint& p2, const KxPoint& p3, KxLine& side1, KxPoint& far1,
                               KxLine& side2, KxPoint& far2);

    // ---- Circles, rings and tangents ----------------------------------------------------------------------
    /// The intersections of two circles (radii taken as absolute values); appends each point's x and y
    /// and its arc lengths on circle 1 and circle 2, the first point right of centre 1 -> centre 2 with a
    /// positive arc on circle 1. Returns 0, 1 (touching from outside within 1e-6, arcs 0) or 2; inner
    /// tangency and concentric circles give 0 and append nothing.
    static int IntersectCircles(const KxPoint& centre1, double radius1, const KxPoint& centre2, double radius2,
                                KxDoubleArray& arcs1, KxDoubleArray& arcs2, KxDoubleArray& xs, KxDoubleArray& ys);
    /// 0 when the point lies on the ring within the tolerance, 1 outside, 2 inside. The ring is the
    /// vertices in order, with or without a repeated first vertex at the end; fewer than two vertices: 1.
    static int GetPosToRing(double x, double y, const KxDoubleArray& ringX, const KxDoubleArray& ringY,
                            double tolerance);
    /// The bearing of the tangent at `end` in the direction of travel of the element from `start` with the
    /// signed radius (positive turns right, 0 a straight line) and side flag ("x": the arc longer than a
    /// half circle); unit 0 radians, 1 degrees, otherwise gon, not reduced into one turn. 1e100 when it
    /// cannot be formed.
    static double GetBearingOfTangent(const KxPoint& start, double radius, const QString& side, const KxPoint& end,
                                      unsigned unit);
    /// The arc that continues the element previous -> tangentPoint (radius, side flag) tangentially to
    /// `end`: the radius out is negative when end lies left of the tangent, the side flag out becomes "x"
    /// when end lies behind the tangent point (else it keeps the caller's value); `centre` may be null.
    /// 0 with an unset point, no tangent or no centre (end straight ahead on the tangent).
    static int GetTangentialArc(const KxPoint& previous, double radius, const QString& side,
                                const KxPoint& tangentPoint, const KxPoint& end, double& radiusOut, QString& sideOut,
                                KxPoint* centre);

    // ---- Best fits in the plane and in space (KxGeometryFits gives each its documentation) --------------

    static int BestFitCircle(const double* x, const double* y, const double* weights, std::int64_t count,
                             double* result, double* statistics, double radius);
    static int BestFitLine2D(const double* x, const double* y, double* weights, std::int64_t count, double* result,
                             double* rms, double tolerance);
    /// Answers 0 and writes nothing.
    static int BestFitArc2D(const double* x, const double* y, const double* z, const double* weights, double* result,
                            std::int64_t count, double value1, double* array1, double* array2, double value2);
    static int BestFitLine3D(const double* x, const double* y, const double* z, const double* weights,
                             std::int64_t count, double* result, double* statistics);
    static int BestFitPlane(const double* x, const double* y, const double* z, const double* weights,
                            std::int64_t count, double* result, double* statistics);
    static int BestFitSphere(const double* x, const double* y, const double* z, const double* weights,
                             std::int32_t count, double* result, double* statistics, double radius);
    static int BestFitCylinder(const double* x, const double* y, const double* z, const double* weights,
                               std::int64_t count, double* parameters, double* statistics);
};
