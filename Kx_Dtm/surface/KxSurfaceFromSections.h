#pragma once
// KxSurfaceFromSections: a pavement book derived from the cross sections of its alignment. In each cross section
// the points of one horizon mark the lane edges; a lane is found in every section by a point mask ("1A" the first
// horizon point left of the axis, "A2" the second one right of it). A lane point's width is the distance (m) from
// the lane's inner edge to that point, its crossfall (percent, positive when the outer edge is higher) the one that
// makes the lane reach the point's height from the book's surface at the inner edge over the gradient. The lanes
// are built from the axis outward, so that each inner edge is known. UI thread only.

#include <QString>
#include <QStringList>

#include <vector>

class KxProfile;
class KxSurface;

class KxSurfaceFromSections
{
public:
    /// Widths (m) below this give a point without crossfall: no run to rise over.
    static constexpr double kNoWidth = 0.0001;

    /// The axis masks of the outermost horizon points of the section: the leftmost one's, emptied when it does not
    /// lie left of the axis, and the rightmost one's, emptied when that does not lie right of it (only one of the
    /// two is emptied, the left one first). False when the section has no point of the horizon.
    static bool OuterMasks(KxProfile& section, int horizon, QString& left, QString& right);
    /// The lanes a mask allows: its number ("3A" 3, "A2" 2, empty 0).
    static int LaneCount(const QString& mask);
    /// Adds the point of lane `lane` (negative: left) that the mask finds in the section's horizon to the book
    /// (the lane made when missing); 1, or 0 when the mask finds no point or the alignment gives no height there.
    static int AddLanePoint(KxSurface& book, int lane, const QString& mask, KxProfile& section, int horizon);
    /// The lanes of the masks (left lanes -1, -2, ... and right lanes 1, 2, ... in list order) from every section.
    static void Build(KxSurface& book, const QStringList& leftMasks, const QStringList& rightMasks,
                      const std::vector<KxProfile*>& sections, int horizon);
};
