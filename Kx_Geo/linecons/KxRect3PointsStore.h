#pragma once
// KxRect3PointsStore: writes a completed rectangle into the project in one undo group: the three measured corners
// as new points or as moved project points, the fourth corner as a new point and the closed polyline c1, c2, c3,
// c4, c1 through them, which becomes the active line. When two of the four corners end up as one project point (a
// name that the project's rules for equal names merge), message 22541 is asked ("LineDlg") and the whole group is
// undone; so is every other failure part-way. Questions (equal names, the message) go to the feedback.
//
// No UI; the project's thread.

#include "linecons/KxRect3Points.h"

#include <QString>
#include <cstdint>

class KxFeedback;
class KxProject;
struct tag_OBJINFO;

class KxRect3PointsStore
{
public:
    /// Message when two corners became one project point.
    static constexpr unsigned kSamePointMessage = 22541;

    /// One corner as the task gives it.
    struct Corner
    {
        QString name;             ///< the name text; its first 16 characters are used
        KxPoint typed;            ///< as typed (m); the fourth corner: its computed position
        QString heightText;       ///< a number gives the height (m); empty or no number: none
        std::int64_t picked = -1; ///< the project point that moves ("versch."); -1: a new point
    };

    enum class Outcome
    {
        Stored,    ///< points and polyline written
        SamePoint, ///< two corners became one project point: undone, message asked
        Failed,    ///< a point or the polyline was refused, or the undo group was declined: undone
    };
    struct Stored
    {
        Outcome outcome = Outcome::Failed;
        std::int64_t points[4] = {-1, -1, -1, -1}; ///< the project points of the corners 1 to 4
        std::int64_t line = -1;                    ///< the new polyline
    };

    /// Writes corners 1 to 4 of the rectangle. Corners 1 to 3 go to their target (KxRect3Points::Target), the
    /// fourth stays where it was computed; a new point gets the height validity of its text with the position
    /// bits, a moved point keeps its validity bits and gains the height bit with a height text (an empty height
    /// text keeps its height) and stays untouched when it does not change within the tolerances. `helpId` is the
    /// message's help id.
    static Stored Store(KxProject& project, const Corner corners[4], const KxRect3Points::Result& result,
                        const QString& lineName, const tag_OBJINFO& info, unsigned helpId, KxFeedback& feedback);
};
