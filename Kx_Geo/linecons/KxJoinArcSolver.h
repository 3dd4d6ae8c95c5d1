#pragma once
// KxJoinArcSolver: the circular arc that joins the end of line 1 to line 2 touching both. Its centre lies at the
// same distance (the radius) from both lines and its ends are the centre's feet on them. The solver finds the exact
// centre near a rough position, moves it until a wanted radius is reached (a Newton iteration at right angles to the
// chord), makes a first guess from the crossing of the two lines nearest to the end of line 1, converts radii
// between the coordinates and the observation horizon, and gives the arc from its start to its end.
//
// Conventions: metres, x east, y north, bearings in gon clockwise from north; offsets positive to the right of a
// line's direction; a radius is signed as the centre's offset from line 1 (positive: the centre lies right of line
// 1, the arc turns clockwise); 1e100 is a position not set. A leg of a line that is an arc (SetArcs) is measured as
// the arc: the joining arc touches it at the centre's radial foot, and its parallel is the concentric arc. The first
// guess starts from the crossing of the segments' chords; the centre it gives is then solved on the arcs.
// The radius text is the radius as the user sees it (three decimals, in the observation horizon with the reduction);
// its number is the current radius.
//
// No UI; one thread at a time. Messages go to the feedback handed in.

#include "geometry/KxPoint.h"
#include "linecons/KxLineDefLine.h"

#include <QString>
#include <optional>
#include <vector>

class KxFeedback;
class KxLineDefReduction;
class KxProject;

class KxJoinArcSolver
{
public:
    /// The joining arc from its start (on line 1) to its end (on line 2).
    struct Arc
    {
        KxPoint start;
        KxPoint end;
        double radius = 0.0;  ///< signed: positive turns clockwise (to the right)
        bool longArc = false; ///< the longer of the two arcs between the ends
    };
    /// The message of a radius that cannot be reached, and its module tag.
    static constexpr unsigned kRadiusNotReached = 22553;
    static const QString kModule;
    /// The help id of the questions (the join dialog's).
    static constexpr unsigned kHelpId = 22550;

    /// feedback: where the warning of SetRadius goes (not owned).
    explicit KxJoinArcSolver(KxFeedback& feedback) : m_feedback(&feedback) {}
    void SetFeedback(KxFeedback& feedback) { m_feedback = &feedback; }

    /// The arc of a line's segment (from its start vertex to its end vertex); radius 0 for a straight segment.
    struct LegArc
    {
        double radius = 0.0;  ///< signed, positive clockwise
        bool longArc = false; ///< more than a half circle
    };

    /// A new line drops the arcs of the line it replaces.
    void SetLine1(std::optional<KxLineDefLine> line)
    {
        m_line1 = std::move(line);
        m_arcs1.clear();
    }
    void SetLine2(std::optional<KxLineDefLine> line)
    {
        m_line2 = std::move(line);
        m_arcs2.clear();
    }
    /// The arcs of the segments of line 1 or 2 (by segment; missing ones straight).
    void SetArcs(int line, std::vector<LegArc> arcs) { (line == 1 ? m_arcs1 : m_arcs2) = std::move(arcs); }
    /// The arcs of the segments of the defined line as the project polyline holds them (matched by the segments'
    /// points); all straight for a line that is no polyline.
    static std::vector<LegArc> ArcsOf(const KxProject& project, std::int64_t polyline, const KxLineDefLine& line);
    const KxLineDefLine* Line1() const { return m_line1 ? &*m_line1 : nullptr; }
    const KxLineDefLine* Line2() const { return m_line2 ? &*m_line2 : nullptr; }
    /// reduction: the reference system's reductions (not owned; null: none); reduce: the box "&Reduktion".
    void SetReduction(KxLineDefReduction* reduction) { m_reduction = reduction; }
    void SetReduce(bool reduce) { m_reduce = reduce; }
    bool Reduce() const { return m_reduce; }
    /// The box "&Umkehren": the arc runs the other way about the same centre.
    void SetReverse(bool reverse) { m_reverse = reverse; }
    bool Reverse() const { return m_reverse; }
    const QString& RadiusText() const { return m_radiusText; }
    void SetRadiusText(const QString& text) { m_radiusText = text; }
    /// The number of the radius text.
    double RadiusNumber() const;

    const KxPoint& Centre() const { return m_centre; }
    const KxPoint& ArcStart() const { return m_start; }
    const KxPoint& ArcEnd() const { return m_end; }
    bool HasCentre() const { return m_centre.Valid() != 0; }
    /// Centre, arc start and arc end unset.
    void ClearCentre();

    /// The centre near the rough position (east, north) that lies equally far from the segments of both lines
    /// nearest to it, within 1000 m of it; 1 when found (centre, arc start and arc end set), else 0 (nothing changed).
    int FindCentre(double x, double y);
    /// The signed offset of the centre from line 1; 0 without a centre.
    double CentreRadius() const;
    /// FindCentre, then CentreRadius; 0 when no centre was found.
    double RadiusNear(double x, double y);
    /// Moves the centre until the radius is `wanted` (as typed: in the observation horizon with the reduction);
    /// 1 when reached within 1 mm. Otherwise, with warn, message 22553 and the state as it was; 0.
    int SetRadius(double wanted, bool warn);
    /// The first guess after line 2 was chosen: the circle touching both lines at equal distances from their
    /// crossing nearest to the end of line 1; a radius in the text is carried over. The radius to show (in the
    /// coordinates; 0 when no centre could be found).
    double GuessCentre();
    /// The radius text for the radius x (coordinates; below 1e-8: the radius at the centre, solved again). Empty
    /// below 1e-4, then the text is left as it was; else three decimals (in the observation horizon with the
    /// reduction) and the radius text becomes it.
    QString ShowRadius(double x);
    /// The distance converted at the centre at the height of the lines (direction 0 coordinates -> horizon, 1 back);
    /// the sign kept. Unchanged without reduction object.
    double ReduceRadius(double x, int direction) const;
    /// The arc of the current state; none without a centre or with coinciding ends.
    std::optional<Arc> BuildArc() const;
    /// Positions along the arc about the centre from its start to its end in its sense of turning (start and end
    /// included; at most one per 2 gon of the sweep, at least two).
    static std::vector<KxPoint> ArcPoints(const Arc& arc, const KxPoint& centre);

private:
    /// The bearing (gon) from `from` towards the vertex, or away from the other vertex of its segment when `from`
    /// lies on the vertex.
    static double BearingAlong(const KxPoint& from, const KxLineDefLine::Vertex& towards,
                               const KxLineDefLine::Vertex& other);
    double HeightAtCentre() const;

    KxFeedback* m_feedback;
    std::optional<KxLineDefLine> m_line1;
    std::optional<KxLineDefLine> m_line2;
    std::vector<LegArc> m_arcs1;
    std::vector<LegArc> m_arcs2;
    KxLineDefReduction* m_reduction = nullptr;
    bool m_reduce = false;
    bool m_reverse = false;
    QString m_radiusText;
    KxPoint m_centre;
    KxPoint m_start;
    KxPoint m_end;
};
