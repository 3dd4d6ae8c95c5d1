#pragma once
// KxHzElement: one element of the plan geometry of an alignment (KxAxis): a straight, a circular arc or a
// transition curve between a start and an end station, given by its start point, start direction, start and end
// curvature and its curvature law (type 1..7). From these it computes point, unit tangent and curvature at any
// station, its end, and it is built from partial data (SetLine, SetArc, SetTransition). On top of the evaluation
// (KxHzElementExtent.cpp, KxHzElementIntersect.cpp): the cached extent at an offset, drawing and polylines within a
// chord tolerance, the perpendicular foot of a point, the intersections of two elements at offsets and the
// element's share of an area.
//
// Units and conventions: metres, x east, y north; a direction is a bearing in gon clockwise from north, held with
// its unit tangent (sin φ, cos φ) = (east, north) in a KxPoint; a curvature is 1/radius (1/m), positive for a
// right turn; an offset is positive to the right: the point at offset d is P + d·(t_north, −t_east). Radians
// convert to gon by 63.66197723.
//
// Accuracy: straights, arcs, clothoids and the S-shaped laws come from a power series stopped when the last three
// position terms add up to less than 1e-5 m and the last three tangent terms to less than 1e-9 (directions to
// 1e-6 gon); the Bloss curve from eight terms of the series of its heading (good to 1e-5 m while the element turns
// less than about 0.5 rad); both cubic parabolas from closed forms. The cubic parabola over the abscissa reports
// the curvature of the parabola (1/m) at the abscissa used, signed as it turns, and when laid from its end (the
// larger radius at the start) leaves its start in the start direction.
//
// Results of the evaluation (KxHzResult): 0 on the element, −1 before and −2 after it (extrapolated along the end
// tangents), −3 element shorter than 1 mm or invalid, −4 no convergence. Callers treat anything below −2 as error.
//
// UI thread only: evaluation writes the caches (extent, fitted frame of type 6, powers of the Bloss heading), so one
// element must not be evaluated from two threads at once.

#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class KxAxis;
class KxReports;
namespace kxw
{
class DC;
}

/// Results of the point evaluation (the alignment adds −5 kink and −6 no element).
enum KxHzResult : int
{
    kHzOnElement = 0,
    kHzBefore = -1,
    kHzAfter = -2,
    kHzInvalid = -3,
    kHzNoConvergence = -4,
};

/// Curvature laws (element types).
enum KxHzType : int
{
    kHzNone = 0,
    kHzLinear = 1,        ///< straight, arc or clothoid: k linear in the station
    kHzSShape = 2,        ///< two quadratic halves meeting at a split station
    kHzSFirstHalf = 3,    ///< k1 + (k2 − k1)·u²/L²
    kHzSSecondHalf = 4,   ///< k1 + 2(k2 − k1)·u/L − (k2 − k1)·u²/L²
    kHzBloss = 5,         ///< heading k1·u + (k2 − k1)·u³/L² − (k2 − k1)·u⁴/(2L³)
    kHzCubicArc = 6,      ///< cubic parabola y = a·x³ over the arc length, fitted to k1 and k2
    kHzCubicAbscissa = 7, ///< cubic parabola y = x³/(6A²) over the abscissa along the tangent
};

/// Which values of a KxHzElementParams block are given to SetLine, SetArc and SetTransition.
enum KxHzGiven : unsigned
{
    kHzGivenLength = 0x1,    ///< the length (arc)
    kHzGivenEndPoint = 0x2,  ///< the end point (arc)
    kHzGivenDirection = 0x4, ///< line: the start direction (with the length); arc with end point: the start
                             ///< direction, else the end direction
    kHzGivenStartCurvature = 0x10,
    kHzGivenEndCurvature = 0x20,
};

/// The parameter block of the construction operations: they read the given values, fill in the others and
/// write them back.
struct KxHzElementParams
{
    double x = 0.0;              ///< start east (m)
    double y = 0.0;              ///< start north (m)
    double station = 0.0;        ///< start station (m)
    double length = 0.0;         ///< station length (m)
    double endX = 0.0;           ///< end east (m)
    double endY = 0.0;           ///< end north (m)
    double startDirection = 0.0; ///< gon
    double endDirection = 0.0;   ///< gon
    double startCurvature = 0.0; ///< 1/m
    double endCurvature = 0.0;   ///< 1/m
};

/// The perpendicular foot of a point on an element: its offset (m, right positive) and station (m).
struct KxHzFoot
{
    double offset = 1e20;
    double station = 0.0;
};

/// Running sums of an area walk over elements: moments of the area (m³) and the length of the boundary (m).
struct KxHzAreaSums
{
    double momentX = 0.0;
    double momentY = 0.0;
    double length = 0.0;
};

/// A piece of an element at an offset that turns at most 0.8 rad, as the intersection walks it.
struct KxHzSegment
{
    KxPoint point;                ///< offset point (m)
    KxPoint tangent;              ///< unit tangent (east, north)
    double curvature = 0.0;       ///< curvature of the element (1/m)
    double offsetCurvature = 0.0; ///< curvature of the offset line k/(1 − k·d) (1/m)
    double station = 0.0;         ///< m
    double offset = 0.0;          ///< m
};

class KxHzElement
{
public:
    /// An empty element of type 0, index −1, extent invalid, cached offset 0.
    explicit KxHzElement(KxAxis* owner = nullptr);

    // ---- geometry --------------------------------------------------------------------------------------
    /// Sets start point (m), start direction (gon, normalised to 0..400), stations s1 < s2 (m), curvatures (1/m)
    /// and type, and computes the end. 0 for s1 ≥ s2, a parameter that is not finite or an end that cannot be
    /// evaluated or is not finite (the element then keeps its earlier state); 1 on success.
    int SetParams(double x1, double y1, double phi1, double s1, double s2, double k1, double k2, int type);
    /// Point, unit tangent and curvature at station s (KxHzResult). Before and after the element the point lies on
    /// the extended end tangent and the curvature is 0.
    int GetPoint(double s, KxPoint& point, KxPoint& tangent, double* curvature = nullptr) const;
    /// The point at station s and offset d (right positive); 0 also for extrapolated points, −3/−4 unchanged (the
    /// outputs then not offset). The curvature is the element's, not the offset line's.
    int GetPosition(double s, double d, KxPoint& point, KxPoint& tangent, double* curvature = nullptr) const;
    /// Start point, tangent and k1; answers φ1 (gon).
    double GetStart(KxPoint* point, KxPoint* tangent = nullptr, double* curvature = nullptr) const;
    /// End point, tangent and k2; answers φ2 (gon).
    double GetEnd(KxPoint* point, KxPoint* tangent = nullptr, double* curvature = nullptr) const;
    void GetStations(double* s1, double* s2) const;
    /// Direction at s (gon, 0..400): the stored φ1/φ2 within 1e-5 m of the ends, else from GetPoint.
    double GetDirection(double s, KxPoint* tangent = nullptr) const;
    /// Curvature at s (1/m); 0 when GetPoint answers anything but 0.
    double GetCurvature(double s) const;
    /// The curvature that GetPoint gives at s whatever its result, without the point where the law allows it.
    double GetPointCurvature(double s) const;
    /// Display kind 1..9 (1 straight, 2 arc, 3 clothoid, type + 2 otherwise). With out (three doubles): kind 2
    /// gives the signed radius and the arc centre (x, y), kind 3 the clothoid parameter.
    int GetKind(double* out = nullptr) const;
    /// The kind's display text ("Gerade", "Kreisbogen", "Klothoide", ...); for a clothoid clothoidText receives
    /// "A = ..." with 4 decimals, for the other kinds it is emptied.
    QString GetTypeText(QString* clothoidText = nullptr) const;
    /// The string-table number of a display kind's text (16005, 16009..16016; 0 for an unknown kind).
    static unsigned TypeTextId(int kind);
    int GetType() const { return m_type; }
    /// Changes the type alone (no recomputation).
    void SetType(int type) { m_type = type; }
    std::int64_t GetIndex() const { return m_index; }
    void SetIndex(std::int64_t index) { m_index = index; }
    KxAxis* GetOwner() const { return m_owner; }
    void SetOwner(KxAxis* owner) { m_owner = owner; }
    /// Clothoid parameter A = √(L/|k2 − k1|) (m); 0 when |k2 − k1| < 1e-9 or L < 1e-5; signed: −A when the
    /// curvature decreases in magnitude.
    double GetClothoidParameter(bool isSigned) const;

    /// Whether the element is a straight (no curvature at either end, so none along it).
    bool IsStraight() const { return m_k1 == 0.0 && m_k2 == 0.0; }
    double GetStartStation() const { return m_s1; }
    double GetEndStation() const { return m_s2; }
    double GetLength() const { return m_s2 - m_s1; }
    double GetStartCurvature() const { return m_k1; }
    double GetEndCurvature() const { return m_k2; }

    // ---- construction from partial data (1 success, 0 refused; see KxHzGiven) --------------------------
    /// A straight from the start point with the start direction and the length (kHzGivenDirection) or to the
    /// end point.
    int SetLine(KxHzElementParams& params, unsigned flags);
    /// An arc: from curvature and length or end point (kHzGivenStartCurvature), from the end point and one
    /// direction (kHzGivenEndPoint), or from both directions and the length.
    int SetArc(KxHzElementParams& params, unsigned flags);
    /// A transition of the type: from both curvatures and the length (0x30), from the start curvature and the end
    /// point (0x10), or from the end point and the end direction (otherwise), solved by Newton steps. An S-shaped
    /// transition is solved first among those whose halves meet in the middle, a curvature that would change sign
    /// held at 0, then among all.
    int SetTransition(KxHzElementParams& params, unsigned flags, int type);

    // ---- copies and comparison ---------------------------------------------------------------------------
    /// Copies the geometry, index and fitted type-6 frame (not the owner nor the extent); invalidates the extent.
    void CopyFrom(const KxHzElement& other);
    /// A new element of the same owner with everything copied (the caller owns it).
    KxHzElement* Clone() const;
    /// 1 when ends, stations (positionTolerance, m), tangent components (tangentTolerance), curvatures (1e-9),
    /// directions (directionTolerance, gon) and types agree; else 0.
    int IsEqual(const KxHzElement& other, double positionTolerance, double directionTolerance,
                double tangentTolerance) const;
    /// Adds delta (m) to both stations; drops the fitted type-6 frame.
    void ShiftStations(double delta);

    // ---- the two cubic parabolas -------------------------------------------------------------------------
    /// The type-6 parabola y = a·x³ at arc length s from its vertex: x, y (m), signed curvature (1/m) and
    /// tangent angle ψ (gon) under the current frame state.
    void EvalCubicParabola(double a, double s, double* x, double* y, double* curvature, double* psi) const;

    // ---- extent, drawing, polylines ----------------------------------------------------------------------
    /// Bounding rectangle at the offset (m), the arcs refined to the tolerance (m); cached per offset (1 mm).
    void GetExtent(KxRect& rect, double tolerance, double offset) const;
    /// GetExtent at offset 0 would refine the element anew: the cache holds no extent and no other offset.
    bool ExtentPending() const { return !m_extentValid && m_extentOffset == 0.0; }
    /// The extent GetExtent makes at offset 0 for a pending element, left out of the cache.
    KxRect UncachedExtent(double tolerance) const;
    /// The rectangle of the start, the end and the first `positions` positions GetExtent refines at offset 0
    /// (inflated as it): it lies within UncachedExtent, which adds the other positions to these; `whole` when
    /// those were all, the rectangle then UncachedExtent's.
    KxRect ExtentPart(double tolerance, std::int64_t positions, bool& whole) const;
    /// For an element whose refinement at offset 0 runs out of positions: the rectangle of the start, the end and
    /// the positions UncachedExtent takes after the last one allowed, with the squares that bound the rest of their
    /// pieces (inflated as it). It lies within UncachedExtent and takes a few dozen positions instead of tens of
    /// thousands; `found` false where the refinement does not run out or its walk would need the positions (laws
    /// other than the series laws).
    KxRect ExtentFrame(double tolerance, bool& found) const;
    /// Draws from fromStation to toStation at the offset in pixels (x − originX)·scaleX, (originY − y)·scaleY;
    /// chords within chordTolerance (pixels); markers of markerSize (m, at most 20 pixels) at both ends.
    void Draw(kxw::DC& dc, double scaleX, double originX, double scaleY, double originY, double fromStation,
              double toStation, double markerSize, double chordTolerance, double offset) const;
    /// Appends the offset points within the chord tolerance (tolerance/scale, m); the start point only for the
    /// first element of an alignment. Answers the number of points in the vector.
    std::int64_t GetPolyline(std::vector<KxPoint>& points, double scale, double tolerance, double offset) const;
    /// Adds the stations of a chord approximation between from and to (m) unless one lies within 1 mm; 1.
    int AddDrawStations(std::vector<double>& stations, double from, double to, double tolerance) const;

    // ---- stations of points ------------------------------------------------------------------------------
    /// The perpendicular foot of (x, y) within the station window [sMin, sMax] and the offset window
    /// [dMin, dMax]: 1 on the element, −1 on the extended start or end tangent, 0 none (foot not to be used).
    /// Of several feet the one of smallest |offset|. A foot is where the along distance falls below 1e-5 m; its
    /// station is then corrected by along/(1 − k·d), so that it holds to about 1e-9 m also far inside a curve.
    int GetStationOfPoint(double x, double y, double sMin, double sMax, double dMin, double dMax, KxHzFoot& foot) const;
    /// Whether GetStationOfPoint with these windows may find a foot of (x, y) that lies off the element itself: on
    /// a straight any foot, else one on the extensions of its end tangents.
    bool FootMayLieOff(double x, double y, double sMin, double sMax, double dMin, double dMax) const;
    /// (Q − P(s))·T(s) (m) for Q = (x, y); distance receives |Q − P(s)|, negative when Q lies left.
    double GetAlongDistance(double s, double x, double y, double* distance = nullptr) const;

    // ---- intersections -----------------------------------------------------------------------------------
    /// The intersections of this element at offset (extended by extendBefore/extendAfter m along its end
    /// tangents) with the other at otherOffset: the stations on each are appended pairwise (exact points on
    /// both offset lines). Answers the number of entries in stations.
    std::int64_t Intersect(const KxHzElement& other, double offset, double extendBefore, double extendAfter,
                           double otherOffset, double otherExtendBefore, double otherExtendAfter,
                           std::vector<double>& stations, std::vector<double>& otherStations) const;
    /// The chord of a straight at the offset from s1 to s2, its one piece in an intersection without extensions;
    /// kept for the offset asked for last. False when the element is shorter than 1 mm or cannot be evaluated.
    bool GetStraightChord(double offset, KxHzSegment& from, KxHzSegment& to) const;
    /// The next piece from segStart.station (filled by the caller or a previous call) on the way to
    /// s2 + |extendAfter|: 1 with segEnd filled, 0 at the end, below −2 an evaluation error.
    int NextSegment(double offset, double extendAfter, const KxHzSegment& segStart, KxHzSegment& segEnd) const;
    /// The segment record at station s and offset d (a GetPoint result).
    int MakeSegment(double s, double d, KxHzSegment& segment) const;

    // ---- areas -------------------------------------------------------------------------------------------
    /// Adds this element at the offset to an area walk around reference: the gap triangle from lastPoint, the
    /// element's triangles and segment areas; moments and length to sums; lastPoint becomes the element end.
    /// Answers the signed area share (m², positive for a clockwise figure). With reports the list fields
    /// STATION, EAST, NORTH, $ELEMENT and DISTANCE are set.
    double AddAreaPart(const KxPoint& reference, double offset, KxPoint& lastPoint, KxHzAreaSums& sums,
                       KxReports* reports) const;

    /// The unit tangent (east, north) of the bearing (gon) as an element set from it starts: (sin φ, cos φ).
    static KxPoint TangentOfBearing(double bearing);

    /// Signed area of the triangle (positive clockwise, m²).
    static double TriangleArea(const KxPoint& a, const KxPoint& b, const KxPoint& c);
    /// 1 when p lies in the triangle (edges inside).
    static int IsInTriangle(const KxPoint& p, const KxPoint& a, const KxPoint& b, const KxPoint& c);

private:
    int EvaluateOnElement(double s, KxPoint& point, KxPoint& tangent, double& curvature) const;
    /// The curvature EvaluateOnElement gives, without the point where the law allows it.
    double CurvatureOnElement(double s) const;
    int EvaluateSShape(double s, KxPoint& point, KxPoint& tangent, double& curvature) const;
    int EvaluateBloss(double s, KxPoint& point, KxPoint& tangent, double& curvature) const;
    /// The powers 1 to 8 of the Bloss heading k1·u + d·u³ + e·u⁴, 33 coefficients each, kept while k1, d, e stay.
    const double* BlossPowers(double d, double e) const;
    int EvaluateCubicArc(double s, KxPoint& point, KxPoint& tangent, double& curvature) const;
    int EvaluateCubicAbscissa(double s, KxPoint& point, KxPoint& tangent, double& curvature) const;
    int FitCubicArcFrame() const;
    /// Whether both end curvatures are below 1e-9 /m: the foot search takes the chord from start to end.
    bool IsStraightLaw() const;
    /// GetStationOfPoint on a straight: the foot on the chord from start to end.
    int StraightFoot(double x, double y, double sMin, double sMax, double dMin, double dMax, KxHzFoot& foot) const;
    /// RefineExtent (counted down), not inflated.
    KxRect RefinedExtent(double tolerance, std::int64_t& budget, bool boundRest) const;
    /// Adds the positions of [sa, sb] that the tolerance asks for; `budget` counts the positions still allowed.
    /// When it runs out the rest of each piece is bounded by half its length around its middle, or with `boundRest`
    /// false left out.
    void RefineExtent(KxRect& rect, double sa, double ka, double sb, double kb, double tolerance, double offset,
                      std::int64_t& budget, bool boundRest = true) const;
    double ChordStep(double chordTolerance, double curvature) const;

    KxAxis* m_owner = nullptr;
    std::int64_t m_index = -1;
    KxPoint m_start{0.0, 0.0};
    KxPoint m_startTangent{0.0, 1.0};
    double m_phi1 = 0.0;
    double m_s1 = 0.0;
    double m_s2 = 0.0;
    double m_k1 = 0.0;
    double m_k2 = 0.0;
    int m_type = kHzNone;
    KxPoint m_end{0.0, 0.0};
    KxPoint m_endTangent{0.0, 1.0};
    double m_phi2 = 0.0;

    // Caches written during evaluation.
    mutable bool m_extentValid = false;
    mutable KxRect m_extent;
    mutable double m_extentOffset = 0.0;
    /// Fitted type-6 frame: 0 not fitted, +1 sharper end at the end, −1 at the start.
    mutable int m_frameState = 0;
    mutable double m_frameVertex = 0.0; ///< vertex station h (m)
    mutable double m_frameA = 0.0;      ///< coefficient a (1/m²)
    mutable KxPoint m_frameOrigin{0.0, 0.0};
    mutable double m_frameTheta = 0.0; ///< frame direction θ (gon)
    mutable int m_chordState = 0;      ///< GetStraightChord: 0 not asked, 1 kept, -1 none
    mutable double m_chordOffset = 0.0;
    mutable KxHzSegment m_chord[2];
    mutable std::vector<double> m_blossPowers;         ///< BlossPowers, empty until asked
    mutable std::array<std::uint64_t, 3> m_blossKey{}; ///< the bits of k1, d, e they were made of
};
