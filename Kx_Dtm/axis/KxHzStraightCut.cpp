// KxHzStraightCut: the steps of KxAxis::IntersectLineAt for a straight element and a segment (the segment's
// element, both chords, their crossing, the Newton steps, the station range), each with the operations the
// alignment and the element use, so that the crossings are theirs bit for bit.

#include "axis/KxHzStraightCut.h"

#include "axis/KxHzCrossing.h"

// The element's chord is its points at the offset at both end stations (KxHzElement::GetStraightChord), which the
// straight gives as the element does.
KxHzStraightCut::KxHzStraightCut(const KxHzElement& element, double offset) : m_offset(offset)
{
    if (!std::isfinite(offset) || !element.IsStraight() || !m_straight.SetFromElement(element)) return;
    KxPoint tangent;
    m_fromStation = m_straight.GetStartStation();
    m_toStation = m_straight.GetEndStation();
    m_straight.GetPosition(m_fromStation, offset, m_from, tangent);
    m_straight.GetPosition(m_toStation, offset, m_to, tangent);
    m_decides = !m_straight.Left();
}

int KxHzStraightCut::Cut(double x1, double y1, double x2, double y2, std::vector<double>& stations,
                         std::vector<double>& distances, double first, double last,
                         KxHzStraight::Directions* directions) const
{
    KxHzStraight segment;
    if (!m_decides || !segment.SetFromSegment(x1, y1, x2, y2, directions)) return kUndecided;
    // The segment's chord from its start to its end, at offset 0.
    KxPoint b0, b1, tangent;
    const double b0Station = segment.GetStartStation(), b1Station = segment.GetEndStation();
    segment.GetPosition(b0Station, 0.0, b0, tangent);
    segment.GetPosition(b1Station, 0.0, b1, tangent);
    // A copy of the straight, so that what this cut evaluates marks no other cut's.
    const KxHzStraight along = m_straight;
    double tp = 0.0, tq = 0.0, sa = 0.0, sb = 0.0;
    const bool crossed = KxHzCrossing::CrossEdges(m_from, m_to, b0, b1, tp, tq) != 0;
    if (crossed) {
        sa = m_fromStation + tp * (m_toStation - m_fromStation);
        sb = b0Station + tq * (b1Station - b0Station);
        KxHzCrossing::Refine(along, m_offset, segment, 0.0, sa, sb,
                             m_toStation - m_fromStation + b1Station - b0Station + 0.01);
    }
    if (along.Left() || segment.Left()) return kUndecided;
    if (!crossed || sa < first || sa > last) return 0;
    stations.push_back(sa);
    distances.push_back(sb);
    return 1;
}
