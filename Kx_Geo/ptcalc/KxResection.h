#pragma once
// KxResection: the plane routines of the resection family (x east, y north, metres; directions and bearings in
// gon, clockwise from north; ρ = 63.66197723): the three-point resection, the cut of a direction-difference circle
// with a distance circle and its special case of a distance measured to one end of the base. The point stack
// computation takes its candidate positions from them as well.

#include "geometry/KxPoint.h"
#include "ptcalc/KxPtCalcTolerances.h"

class KxFeedback;

class KxResection
{
public:
    /// Help id of the messages.
    static constexpr unsigned kHelpId = 22870;

    /// The station that sees A, B and C in the directions rA, rB, rC, whatever the order of the three. The
    /// construction about a middle point needs its directions to the two others to differ by more than
    /// `minTangent` (as a tangent) from 0 and 200 gon; each point is tried as the middle, the given one first.
    /// `minRatio` refuses a station near the circle through the three points (message 22860) and nearly touching
    /// circles. The station, or an invalid point: message 22852 (22860 for the danger circle) through `messages`
    /// when not null. A station on one of the points, or whose orientations to the three points scatter by more
    /// than 0.5 gon (standard deviation of their mean), is refused too.
    static KxPoint Resect(const KxPoint& a, const KxPoint& b, const KxPoint& c, double rA, double rB, double rC,
                          double minTangent, double minRatio, KxFeedback* messages);
    /// The stations that see A and B under the direction difference rB - rA and lie at distance d (metres) from
    /// P. Of the circle through A and B only the arc that sees that difference counts (the other arc sees the
    /// supplementary angle); P at A or B is the case of ResectFromEnd. The solutions go to s1, then s2; returns
    /// their number, 0 to 2. P counts as at A or B within ten distance tolerances (of the application's precision
    /// level unless given). No messages.
    static int ResectCircleDist(const KxPoint& a, const KxPoint& b, const KxPoint& p, double rA, double rB, double d,
                                KxPoint& s1, KxPoint& s2, double minTangent,
                                const KxPtCalcTolerances& tolerances = KxPtCalcTolerances::Standard());
    /// The station that sees A and B in the directions rA, rB and lies at distance d from A (the solution with
    /// the acute angle at B). 1 with `station`, 0 when the distance cannot be seen so.
    static int ResectFromEnd(const KxPoint& a, const KxPoint& b, double rA, double rB, double d, KxPoint& station);
    /// 1 when `station` sees A and B under the direction difference rB - rA (gon) rather than its supplement: the
    /// bearings from the station differ from it by less than 100 gon.
    static int SeesAngle(const KxPoint& station, const KxPoint& a, const KxPoint& b, double rA, double rB);
};
