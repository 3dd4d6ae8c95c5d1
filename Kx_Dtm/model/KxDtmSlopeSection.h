#pragma once
// KxDtmSlopeSection: the daylight line of a slope construction over a terrain model. From every vertex of a base
// polyline of project points (the floor outline of a pit, the top of a deposit, the edge of a terrace) a slope runs
// at its gradient until it meets the terrain (or a fixed height); between two vertices further daylight points are
// put where the terrain cuts the slope plane of their base segment (model lines crossing it, and the terrain line
// along the segment itself where the base passes through the terrain).
//
// The slopes lie to the right of the polyline in the order of its vertices; a polyline whose first and last point
// numbers are equal is closed, and its closing vertex is not constructed twice. Gradients are height per horizontal
// length: the first array holds the slope in cut (rising to the terrain), the second the slope on an embankment
// (falling to it). Point numbers are indices of the model's point store. Plan coordinates are metres, x east, y north;
// a daylight point that was not found has x, y and z 1e100. UI thread only.

#include "model/KxDtmSlopeGeometry.h"

#include <cstdint>
#include <vector>

class KxDtmBase;
class KxFeedback;

/// The base polyline and what the slopes off it are given.
struct KxDtmSlopeBase
{
    /// Project point numbers (store indices) of the vertices; closed when the first and last are equal.
    std::vector<std::int64_t> points;
    /// The gradient in cut per vertex, or empty for none.
    std::vector<double> first;
    /// The gradient on an embankment per vertex, or empty for none.
    std::vector<double> second;
    /// The slopes end at this height (m) instead of the terrain when set.
    bool hasFixedHeight = false;
    double fixedHeight = 0.0;
    /// A slope that meets the terrain in a hidden triangle does not count, and hidden model lines are not used.
    int hidden = 0;
};

/// The daylight line computed.
struct KxDtmDaylightLine
{
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> z;
    /// For each base vertex the index of its own daylight point in x, y, z (filled by the segment pass).
    std::vector<unsigned> vertexPoints;
    /// Vertex indices (from 0) at which no slope met the terrain, the slope folds over, or (with a fixed height) the
    /// line crosses itself.
    std::vector<int> failing;
};

class KxDtmSlopeSection
{
public:
    /// What the computation does (GetSlopeSection).
    enum Mode : int
    {
        /// Stops at the first failing vertex, checks the line for crossings and tells the user; 1 on success.
        kBuild = 0,
        /// Stops at the first failing vertex, never reports success.
        kCheck = 1,
        /// Goes on after failures, leaves out the segment pass (a missing embankment point is 1e100).
        kVerticesOnly = 2,
        /// Goes on after failures, puts a substitute point for a failing embankment slope.
        kPreview = 3
    };

    /// Over the model (its point store holds the base points); feedback for the messages to the user.
    KxDtmSlopeSection(KxDtmBase& model, KxFeedback& feedback);

    /// The daylight line of the base (the output is cleared first). 1 only in build mode when the whole line was
    /// built and does not cross itself; 0 otherwise (the failing vertices listed).
    int GetSlopeSection(const KxDtmSlopeBase& base, int mode, KxDtmDaylightLine& line);

    /// The hit of the straight line through (x, y, z) along the bearing (gon, clockwise from north) at the zenith
    /// angle (gon, 0 straight up) with the terrain nearest to the start in either direction; the start is replaced
    /// by the hit. distances and heights receive the terrain profile along the bearing (signed horizontal distance,
    /// height plus shift). 1 for a hit on visible terrain, -2 in a hidden triangle, 0 for none.
    int IntersectRay(double* x, double* y, double* z, double bearing, double zenith, std::vector<double>& distances,
                     std::vector<double>& heights, double shift);

private:
    using Point3 = KxDtmSlopeGeometry::Point3;

    /// The base vertex i (store coordinates).
    Point3 Vertex(const KxDtmSlopeBase& base, std::int64_t i) const;
    /// The daylight point of vertex i with the gradient l towards the target height; false when none counts. far
    /// receives the point where the slope reaches the target height (when it could be found).
    bool VertexPoint(const KxDtmSlopeBase& base, std::int64_t i, const std::vector<double>& gradients, double target,
                     Point3* point, Point3* far, bool* hasFar);
    /// The far point of vertex i at the target height; false when the slope cannot be laid.
    bool FarPoint(const KxDtmSlopeBase& base, std::int64_t i, const std::vector<double>& gradients, double target,
                  Point3* far) const;
    /// The vertex pass: one daylight point per vertex (or a substitute); false when the mode stops.
    bool VertexPass(const KxDtmSlopeBase& base, int mode, KxDtmDaylightLine& line);
    /// The segment pass: extra points between the vertices and the vertex-to-daylight list; false on failure.
    bool SegmentPass(const KxDtmSlopeBase& base, int mode, KxDtmDaylightLine& line);
    /// The extra daylight points of the segment P1 -> P2 whose vertices' daylight points are at o and o + 1. 0 when
    /// the model is not valid or a slope direction cannot be found, 2 when the slope folds over, 1 otherwise.
    int IntersectPlane(const Point3& p1, const Point3& p2, double first, double highest, double second,
                       double lowest, KxDtmDaylightLine& line, std::size_t o, std::int64_t* inserted, int hidden);
    /// Step 3 of IntersectPlane for one gradient; false when no slope direction exists.
    bool CutModelLines(const Point3& p1, const Point3& p2, double g, double target, bool isFirst,
                       KxDtmDaylightLine& line, std::size_t o, std::vector<double>& positions, int hidden,
                       double* rangeLow, double* rangeHigh);
    /// Step 4 of IntersectPlane: the terrain crossing the base segment itself.
    void CutBaseSegment(const Point3& p1, const Point3& p2, double first, double second, const double ranges[4],
                        KxDtmDaylightLine& line, std::size_t o, std::vector<double>& positions, int hidden);
    /// Inserts the point into the sorted positions and the daylight arrays at o plus its place when it lies strictly
    /// inside the positions and passes the distance tests; the kind test (0 none, 1 base not above the point, 2 base
    /// above it) uses the base height. True when inserted.
    bool InsertPoint(const Point3& point, double position, double baseHeight, int kind, KxDtmDaylightLine& line,
                     std::size_t o, std::vector<double>& positions);
    /// The terrain hit of the ray from start towards target; false when none counts (hidden flag).
    bool RayTowards(const Point3& start, const Point3& target, int hidden, Point3* hit);
    /// Whether the interpolation finds a height at (x, y): 0 visible, 1 hidden, else none.
    bool TerrainHeight(double x, double y, double* z);

    KxDtmBase& m_model;
    KxFeedback& m_feedback;
};
