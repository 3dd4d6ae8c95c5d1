#pragma once
// KxHzStraightCut: the crossings of many segments with one straight element of an alignment at an offset, as
// KxAxis::IntersectLineAt gives them for that element, bit for bit, at a fraction of its cost: the element's
// straight and its chord are taken once (the chord from the straight, as the element gives it), each segment is set
// up as a KxHzStraight instead of a whole element, and the crossing of the two chords is refined by the same Newton
// steps (KxHzCrossing). A segment or an evaluation outside the form that KxHzStraight repeats is left undecided, for
// the caller to cut by IntersectLineAt.
//
// Stations, distances, offsets and coordinates in metres.

#include "axis/KxHzElement.h"
#include "axis/KxHzStraight.h"

#include <vector>

class KxHzStraightCut
{
public:
    /// What Cut answers when the segment is to be cut by the alignment itself.
    static constexpr int kUndecided = -2;

    /// A cut that decides nothing.
    KxHzStraightCut() = default;
    /// The cut of segments with the element's line at the offset (positive to the right); it decides nothing when
    /// the element is no straight of the form KxHzStraight repeats or has no chord at the offset.
    KxHzStraightCut(const KxHzElement& element, double offset);

    /// The crossing of the segment (x1, y1) - (x2, y2) with the element's line: its station and its plan distance
    /// from (x1, y1) appended to the lists when the station lies within [first, last]; the number appended (0 or
    /// 1), or kUndecided. The segments' directions go through the memo when one is given.
    int Cut(double x1, double y1, double x2, double y2, std::vector<double>& stations, std::vector<double>& distances,
            double first, double last, KxHzStraight::Directions* directions = nullptr) const;

    /// Whether the cut decides (else every segment is left undecided).
    bool Decides() const { return m_decides; }
    /// The ends of the element's line at the offset, as KxHzElement::GetPosition gives them (m), when it decides.
    const KxPoint& GetFrom() const { return m_from; }
    const KxPoint& GetTo() const { return m_to; }

private:
    KxHzStraight m_straight;
    KxPoint m_from{0.0, 0.0};
    KxPoint m_to{0.0, 0.0};
    double m_fromStation = 0.0;
    double m_toStation = 0.0;
    double m_offset = 0.0;
    bool m_decides = false;
};
