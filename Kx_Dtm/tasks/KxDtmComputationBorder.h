#pragma once
// KxDtmComputationBorder: the border within which a volume run or a difference model counts a model - its outer-
// border rings when its survey respects the border and it has one, else the envelope of its points - and the test
// whether two such borders are the same ring on the ground, as a check computation of both surveys demands.
//
// Rings are east and north sequences in metres. The identity test holds each ring open (a closing vertex equal to
// the first goes), drops collinear vertices (closer than 1 mm to the line through their neighbours), turns it
// clockwise (east right, north up) and then compares vertex by vertex from the later ring's vertex that meets the
// earlier ring's first, all within 1 mm in east and north. UI thread only.

#include <QPainterPath>

#include <vector>

class KxDtmBase;

/// One ring of plan positions (m), x east and y north.
struct KxDtmPlanRing
{
    std::vector<double> east;
    std::vector<double> north;
    std::size_t Size() const { return east.size(); }
};

class KxDtmComputationBorder
{
public:
    /// Position tolerance of the identity test and of the open ring (m).
    static constexpr double kTolerance = 0.001;

    /// The computation border of the model: each outer-border ring (each from the first row with the outer-border
    /// bit not yet on a ring), closed, when useBorder is set and the model has one; else its envelope, closed and
    /// clockwise. Empty for a model without lines.
    static std::vector<KxDtmPlanRing> Rings(KxDtmBase& model, bool useBorder);
    /// Whether the two rings are the same border within the tolerance (see above); any vertex order, start vertex,
    /// orientation and extra collinear vertices pass.
    static bool AreIdentical(const KxDtmPlanRing& earlier, const KxDtmPlanRing& later);
    /// The area of the rings (their union), in plan metres as x east and y north.
    static QPainterPath Area(const std::vector<KxDtmPlanRing>& rings);
    /// The area that both computation areas cover.
    static QPainterPath CommonArea(const std::vector<KxDtmPlanRing>& earlier, const std::vector<KxDtmPlanRing>& later);
    /// The ring as the identity test compares it: open, without collinear vertices, clockwise.
    static KxDtmPlanRing Normalized(const KxDtmPlanRing& ring);

private:
    static std::vector<KxDtmPlanRing> BorderRings(KxDtmBase& model);
    static std::vector<KxDtmPlanRing> Envelope(KxDtmBase& model);
    static void HoldOpen(KxDtmPlanRing& ring);
    static void DropCollinear(KxDtmPlanRing& ring);
    static void MakeClockwise(KxDtmPlanRing& ring);
    static bool SameVertex(const KxDtmPlanRing& a, std::size_t i, const KxDtmPlanRing& b, std::size_t j);
};
