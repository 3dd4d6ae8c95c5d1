#pragma once
// KxRawConstants: the coordinate offsets proposed for an instrument whose coordinate range is limited (export of
// coordinates to total stations): whole multiples of the allowed range's width and height that bring the points'
// extent into it (metres, x east, y north). When the range cannot hold the extent, message 6368 says so once.

class KxFeedback;
class KxPointArray;
class KxRect;

class KxRawConstants
{
public:
    /// Proposes the offsets for the points of `points`; without points the offsets stay untouched. `asked`: 1 once
    /// the message was considered (it is shown only when `quiet` is 0 and `asked` was 0).
    static void ProposeConstants(KxPointArray& points, const KxRect& allowed, double& offsetEast, double& offsetNorth,
                                 int quiet, int* asked, KxFeedback& feedback);
    /// The same for the extent `box` of the points.
    static void ProposeConstantsForBox(const KxRect& box, const KxRect& allowed, double& offsetEast,
                                       double& offsetNorth, int quiet, int* asked, KxFeedback& feedback);
};
