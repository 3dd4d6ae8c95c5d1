// KxJoinArcSolver: centre, radius and arc of the tangent arc joining two lines.

#include "linecons/KxJoinArcSolver.h"

#include "geometry/KxLine.h"
#include "linecons/KxCutLines.h"
#include "linecons/KxLineDefReduction.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxjoinarcsolver
{
constexpr double kGonPerRad = 63.66197723;
/// A rough position farther than this from every candidate centre finds nothing (m).
constexpr double kSearchRadius = 1000.0;
/// Radii and offsets that agree within this are equal (m).
constexpr double kRadiusTolerance = 0.001;
constexpr int kMaxPasses = 100;
/// Unit of KxPoint's angles: gon.
constexpr unsigned kGon = 2;

/// The segment of the line nearest to the position with the position's signed offset from it.
struct Referred
{
    KxLine segment;
    double offset = 0.0;
};

std::optional<Referred> ReferTo(const KxLineDefLine& line, double x, double y)
{
    const std::optional<KxLineDefLine::Foot> foot = line.Refer(x, y);
    if (!foot) return std::nullopt;
    const KxLineDefLine::Vertex& a = line.SegmentStart(foot->segment);
    const KxLineDefLine::Vertex& b = line.SegmentEnd(foot->segment);
    return Referred{KxLine(a.x, a.y, b.x, b.y), foot->offset};
}

/// The segment shifted sideways by d (right positive).
KxLine Shifted(const KxLine& segment, double d)
{
    const KxPoint start = segment.CalcPoint(d, 0.0);
    const KxPoint end = segment.CalcPoint(d, segment.Length());
    return KxLine(start, end);
}

/// The foot of the position on the segment's unbounded line and the signed offset.
KxPoint FootOn(const KxLine& segment, const KxPoint& position, double* offset)
{
    const KxPoint frame = segment.OffsetPoint(position, 1);
    *offset = frame.x;
    return segment.CalcPoint(0.0, frame.y);
}

bool FullHeights(const KxLineDefLine& line)
{
    return line.HeightCount() == int(line.Vertices().size());
}
} // namespace kxjoinarcsolver

const QString KxJoinArcSolver::kModule = QStringLiteral("LineDlg");

double KxJoinArcSolver::RadiusNumber() const
{
    return GetDouble(m_radiusText);
}

void KxJoinArcSolver::ClearCentre()
{
    m_centre = KxPoint();
    m_start = KxPoint();
    m_end = KxPoint();
}

int KxJoinArcSolver::FindCentre(double x, double y)
{
    using namespace kxjoinarcsolver;
    if (!m_line1 || !m_line2) return 0;
    const std::optional<Referred> g1 = ReferTo(*m_line1, x, y), g2 = ReferTo(*m_line2, x, y);
    if (!g1 || !g2) return 0;
    const double r = (std::abs(g1->offset) + std::abs(g2->offset)) / 2.0;
    const KxLine p1 = Shifted(g1->segment, g1->offset < 0.0 ? -r : r);
    const KxLine p2 = Shifted(g2->segment, g2->offset < 0.0 ? -r : r);
    const KxPoint q = p1.Intersect(p2, 3u, 3u);
    if (!q.Valid()) return 0;
    double q1 = 0.0, q2 = 0.0;
    const KxPoint f1 = FootOn(g1->segment, q, &q1), f2 = FootOn(g2->segment, q, &q2);
    if (std::abs(std::abs(q1) - std::abs(q2)) >= kRadiusTolerance || f1.DistTo(f2) <= 1e-4) return 0;
    if (q.DistTo(x, y) >= kSearchRadius) return 0;
    m_centre = q;
    m_start = f1;
    m_end = f2;
    return 1;
}

double KxJoinArcSolver::CentreRadius() const
{
    if (!HasCentre() || !m_line1) return 0.0;
    const std::optional<KxLineDefLine::Foot> foot = m_line1->Refer(m_centre.x, m_centre.y);
    return foot ? foot->offset : 0.0;
}

double KxJoinArcSolver::RadiusNear(double x, double y)
{
    return FindCentre(x, y) ? CentreRadius() : 0.0;
}

int KxJoinArcSolver::SetRadius(double wanted, bool warn)
{
    using namespace kxjoinarcsolver;
    if (!HasCentre()) return 0;
    const KxPoint keptCentre = m_centre, keptStart = m_start, keptEnd = m_end;
    double a = RadiusNumber();
    if (m_reduce) {
        wanted = ReduceRadius(wanted, 1);
        a = ReduceRadius(a, 1);
    }
    double b = 1.0;
    int result = 1;
    for (int pass = 0; result == 1;) {
        const double chordX = m_end.x - m_start.x, chordY = m_end.y - m_start.y;
        const double length = std::hypot(chordX, chordY);
        if (length <= kRadiusTolerance || pass >= kMaxPasses) {
            result = 0;
            break;
        }
        const KxPoint right(chordY / length, -chordX / length);
        const KxPoint centre = m_centre;
        if (FindCentre(centre.x + right.x, centre.y + right.y)) {
            const double g = CentreRadius() - a;
            if (std::abs(g) > kRadiusTolerance) {
                b = (wanted - a) / g;
                result = FindCentre(centre.x + b * right.x, centre.y + b * right.y);
            }
        }
        a = CentreRadius();
        ++pass;
        if (std::abs(b) <= 1e-4) break;
    }
    if (result == 1 && std::abs(wanted - a) <= kRadiusTolerance) return 1;
    if (warn) m_feedback->Ask(kModule, kHelpId, 1085, 0, kRadiusNotReached);
    m_centre = keptCentre;
    m_start = keptStart;
    m_end = keptEnd;
    return 0;
}

double KxJoinArcSolver::BearingAlong(const KxPoint& from, const KxLineDefLine::Vertex& towards,
                                     const KxLineDefLine::Vertex& other)
{
    if (from.DistTo(towards.x, towards.y) >= 1e-7)
        return from.BearingTo(towards.x, towards.y, kxjoinarcsolver::kGon, 1);
    // The crossing lies on the vertex itself: the direction towards it is the one away from the segment's other end.
    return std::fmod(from.BearingTo(other.x, other.y, kxjoinarcsolver::kGon, 1) + 200.0, 400.0);
}

double KxJoinArcSolver::GuessCentre()
{
    using namespace kxjoinarcsolver;
    if (!m_line1 || !m_line2) return 0.0;
    const double length1 = m_line1->Length(), length2 = m_line2->Length();
    const std::vector<KxCutLines::Cut> cuts = KxCutLines::Intersect(*m_line1, *m_line2, 0.0);
    if (cuts.empty()) return 0.0;
    const KxCutLines::Cut* nearest = &cuts.front();
    for (const KxCutLines::Cut& cut : cuts)
        if (std::abs(cut.station1 - length1) < std::abs(nearest->station1 - length1)) nearest = &cut;
    const KxPoint p(nearest->x, nearest->y);
    const double d = nearest->station1, e = nearest->station2;
    const std::optional<KxLineDefLine::Foot> on1 = m_line1->Refer(p.x, p.y), on2 = m_line2->Refer(p.x, p.y);
    if (!on1 || !on2) return 0.0;

    const KxLineDefLine::Vertex& s = m_line1->SegmentStart(on1->segment);
    const KxLineDefLine::Vertex& t = m_line1->SegmentEnd(on1->segment);
    double c = d < length1 ? BearingAlong(p, s, t) : BearingAlong(p, t, s);
    if (d < 0.0) c += 200.0;
    AdaptCyclically(200.0, &c, 400.0, 0.0);

    const KxLineDefLine::Vertex& s2 = m_line2->SegmentStart(on2->segment);
    const KxLineDefLine::Vertex& t2 = m_line2->SegmentEnd(on2->segment);
    const std::optional<KxLineDefLine::Foot> fw = m_line1->Refer(s2.x, s2.y), fv = m_line1->Refer(t2.x, t2.y);
    const double w = fw ? fw->offset : 0.0, v = fv ? fv->offset : 0.0;
    const bool towardsStart = ((w < 0.0) != (v < 0.0)) && std::abs(w) > std::abs(v);
    const double bearingB = towardsStart ? BearingAlong(p, s2, t2) : BearingAlong(p, t2, s2);

    double tangent = 10.0;
    if (d - length1 >= 0.0)
        tangent = d - length1;
    else if (e - length2 > 0.0)
        tangent = e - length2;
    else if (e < 0.0)
        tangent = -e;
    const KxPoint touch = p.CalcPolar(tangent, c, kGon);
    double across = tangent * std::tan(std::abs(bearingB - c) / 2.0 / kGonPerRad);
    if (bearingB - c > 0.0) across = -across;
    const KxPoint guess = touch.CalcPolar(across, c - 100.0, kGon);
    // The iteration of a carried radius starts from the arc ends, so the guess is solved first.
    if (!FindCentre(guess.x, guess.y)) return 0.0;
    const double carried = RadiusNumber();
    if (carried != 0.0) {
        m_radiusText = QStringLiteral("0.00");
        SetRadius(carried, false);
    }
    return CentreRadius();
}

QString KxJoinArcSolver::ShowRadius(double x)
{
    if (std::abs(x) < 1e-8) x = HasCentre() ? RadiusNear(m_centre.x, m_centre.y) : 0.0;
    if (std::abs(x) < 1e-4) return QString();
    if (m_reduce) x = ReduceRadius(x, 0);
    m_radiusText = FormatDouble(x, 3);
    return m_radiusText;
}

double KxJoinArcSolver::HeightAtCentre() const
{
    std::optional<double> h1, h2;
    if (m_line1 && kxjoinarcsolver::FullHeights(*m_line1) && HasCentre())
        if (const std::optional<KxLineDefLine::Foot> foot = m_line1->Refer(m_centre.x, m_centre.y))
            h1 = KxCutLines::InterpolateHeight(*m_line1, foot->station);
    if (m_line2 && kxjoinarcsolver::FullHeights(*m_line2) && HasCentre())
        if (const std::optional<KxLineDefLine::Foot> foot = m_line2->Refer(m_centre.x, m_centre.y))
            h2 = KxCutLines::InterpolateHeight(*m_line2, foot->station);
    if (h1 && h2) return (*h1 + *h2) / 2.0;
    if (h1 || h2) return h1 ? *h1 : *h2;
    return m_reduction ? m_reduction->HeightOr(std::nullopt) : 0.0;
}

double KxJoinArcSolver::ReduceRadius(double x, int direction) const
{
    if (!m_reduction) return x;
    const double point[3] = {m_centre.x, m_centre.y, HeightAtCentre()};
    const double reduced = m_reduction->ReduceDist(point, std::abs(x), 0.0, direction);
    return x < 0.0 ? -reduced : reduced;
}

std::optional<KxJoinArcSolver::Arc> KxJoinArcSolver::BuildArc() const
{
    if (!HasCentre() || !m_start.Valid() || !m_end.Valid() || m_start.DistTo(m_end) < 1e-7) return std::nullopt;
    const KxLine chord(m_start, m_end);
    const double w = chord.OffsetPoint(m_centre, 1).x;
    double r = RadiusNumber();
    if (m_reduce) r = ReduceRadius(r, 1);
    Arc arc;
    arc.start = m_start;
    arc.end = m_end;
    if (!m_reverse) {
        arc.radius = r;
        arc.longArc = (r > 0.0 && w < 0.0) || (r <= 0.0 && w > 0.0);
    } else {
        arc.radius = -r;
        arc.longArc = (r > 0.0 && w >= 0.0) || (r <= 0.0 && w < 0.0);
    }
    return arc;
}

std::vector<KxPoint> KxJoinArcSolver::ArcPoints(const Arc& arc, const KxPoint& centre)
{
    constexpr double kTwoPi = 6.283185307179586;
    const double a0 = std::atan2(arc.start.y - centre.y, arc.start.x - centre.x);
    const double a1 = std::atan2(arc.end.y - centre.y, arc.end.x - centre.x);
    // A clockwise arc (positive radius) runs towards smaller mathematical angles.
    double sweep = arc.radius > 0.0 ? a0 - a1 : a1 - a0;
    sweep = std::fmod(sweep + 2.0 * kTwoPi, kTwoPi);
    const double sign = arc.radius > 0.0 ? -1.0 : 1.0;
    const double r = arc.start.DistTo(centre);
    const int steps = std::max(1, int(std::ceil(sweep / (kTwoPi / 200.0))));
    std::vector<KxPoint> points;
    points.push_back(arc.start);
    for (int i = 1; i < steps; ++i) {
        const double a = a0 + sign * sweep * i / steps;
        points.emplace_back(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
    }
    points.push_back(arc.end);
    return points;
}
