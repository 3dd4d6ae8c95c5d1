#pragma once
// KxAxisConstruct: fills an alignment (KxAxis) with horizontal elements computed from point data: a best-fit
// straight or full circle through measured points, an elastic-beam curve through a sequence of points, a chain of
// straights and arcs along a tangent polygon with radii at its vertices, and an alignment perpendicular to a series
// of cross-section lines. Each appends its elements (type 1, linear curvature law) with continuous stations from
// the given start station; the elements appended before a failure stay in the alignment.
//
// The best fits minimise orthogonal distances: the straight is the weighted principal axis of the points, the circle
// the weighted geometric least-squares circle (Gauss-Newton from the algebraic circle). Points with a weight of 1e-6
// or less take no part. A tolerance of 1e-6 m or more removes points one at a time, the one farthest from the fit,
// until every point used lies within it (the removed points get weight 0). statistics (may be null): [0] the root
// mean square of the weighted orthogonal distances, sqrt(sum w·d² / (m - u)) over m points and u unknowns (2 for the
// straight, 3 for the circle), 0 without redundancy.
//
// Messages and questions go to the alignment's feedback (KxAxis::SetFeedback) under the module "Axis", only when
// ask is set. Units: metres, directions in gon clockwise from north, curvature positive for a right turn. UI thread.

#include "geometry/KxLine.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxAxis;
class KxProject;
class KxReports;

class KxAxisConstruct
{
public:
    /// Free end direction of CreateSpline: a value at or below it leaves the end direction to the beam.
    static constexpr double kFreeDirection = -999.9;

    /// An angle in gon as the user writes it: (gon, decimals, with the unit).
    using AngleText = QString (*)(double gon, int decimals, int withUnit);
    /// Installs the writer of the angle in the question about a large kink of the beam (null: gon with 4 decimals);
    /// the user interface installs the one of the user's angle unit when it registers.
    static void SetAngleText(AngleText text);
    static AngleText GetAngleText();

    explicit KxAxisConstruct(KxAxis& axis);

    /// One straight fitted to the points from startStation; 1, or 0 with fewer than two usable points.
    int CreateLine(const double* x, const double* y, double* weights, std::int64_t n, double startStation,
                   double* statistics, double tolerance);
    /// One full circle fitted to the points, clockwise from its northernmost point; the alignment takes the name
    /// when it is not empty. 1, or 0 with fewer than three usable points, collinear points or no convergence.
    int CreateCircle(const double* x, const double* y, double* weights, std::int64_t n, double startStation,
                     const QString& name, double* statistics, double tolerance);
    /// The elastic-beam curve through the points; parameters = (start station, start direction in gon or
    /// kFreeDirection or less for a free start, end direction likewise). 1 or 0.
    int CreateSpline(const double* x, const double* y, std::int64_t n, const double parameters[3], int ask);
    /// Straights and arcs along the tangent polygon (|radius| at a vertex, 0 none); the alignment takes the name
    /// when it is not empty. 1, or 0 with failedVertex the vertex whose tangent does not fit.
    int CreateTangentLine(const double* x, const double* y, const double* radii, std::int64_t n, double startStation,
                          const QString& name, std::int64_t* failedVertex);
    /// The alignment perpendicular to the cross lines (each pointing to the right of it) with their given stations,
    /// starting at startDistance along the first line. check (may be null) receives 0, or 1 (centre distance and
    /// station difference disagree) or 2 (both lines' end points left of the line through their centres) for the first
    /// pair that fails; with reports the list "Axis.CreateFromCrossLines1"/"2" is written. Answers the root mean
    /// square difference between the given and the computed stations.
    double CreateFromCrossLines(const std::vector<KxLine>& lines, const std::vector<double>& stations,
                                double startStation, double startDistance, int* check, KxReports* reports);

    /// The alignment along the project's polyline (index line), stationed from 0: a straight per straight segment,
    /// the kinks between straights rounded with kinkRadius (m; 0.005 or less: none), an arc per arc segment;
    /// segments of 1 mm or less are skipped. With withGradient a gradient joins the vertices with a height at their
    /// stations (a rounded kink's vertex at the middle of its arc), rounded with roundingRadius (m; 0.005 or less:
    /// none). 1, or 0 when a vertex has no position or the polyline has fewer than two vertices.
    int CreateFromLine(const KxProject& project, std::int64_t line, int withGradient, double kinkRadius,
                       double roundingRadius);

    /// The weighted principal-axis straight: result = point (x, y), smallest and largest distance along the line
    /// of the projected points, bearing (gon, 0..400) from the first towards the last used point. 0 with fewer
    /// than two usable points or points that do not span a line.
    static int FitLine(const double* x, const double* y, double* weights, std::int64_t n, double result[5],
                       double* statistics, double tolerance);
    /// The weighted geometric least-squares circle: result = centre x, centre y, radius. 0 with fewer than three
    /// usable points, collinear points or no convergence.
    static int FitCircle(const double* x, const double* y, double* weights, std::int64_t n, double result[3],
                         double* statistics, double tolerance);

private:
    /// A horizontal element to be appended: start, direction (gon), length and curvatures.
    struct Piece
    {
        double x = 0.0, y = 0.0, phi = 0.0, length = 0.0, k1 = 0.0, k2 = 0.0;
    };
    /// A computed beam: its pieces, the start direction and the end direction (gon).
    struct Beam
    {
        std::vector<Piece> pieces;
        double startDirection = 0.0;
        double endDirection = 0.0;
    };

    /// The beam for the given end curvatures (the messages of the beam when ask is set); 1 or 0.
    int CreateSpline(const double* x, const double* y, std::int64_t n, double startStation,
                     const double endCurvatures[2], int ask);
    int ComputeBeam(const double* x, const double* y, std::int64_t n, const double endCurvatures[2], int ask,
                    Beam& beam) const;
    int CheckBeamPoints(const double* x, const double* y, std::int64_t n, int ask, std::vector<double>& chords,
                        std::vector<double>& bearings, std::vector<double>& deflections) const;
    /// The end directions of CreateSpline: corrects the end curvatures of the beam; 1 when the beam holds.
    int FitEndDirections(const double* x, const double* y, std::int64_t n, const double parameters[3], int ask,
                         Beam& beam) const;
    /// Appends the pieces with continuous stations from the start station; 1 when all were appended.
    int AppendPieces(const std::vector<Piece>& pieces, double startStation);
    int AppendPiece(const Piece& piece, double* station);
    /// Message 16029 with the step count (0: nothing shown).
    void ReportBeamFailure(int counter) const;
    /// The kink between the pending straight and the next one rounded with the radius: the pending straight
    /// shortened, the arc appended, the next straight moved on; the station of the kink's vertex (the middle of
    /// the arc) or -1 when the kink is not rounded.
    double RoundKink(Piece& pending, Piece& next, double radius, double* station);

    KxAxis& m_axis;
};
