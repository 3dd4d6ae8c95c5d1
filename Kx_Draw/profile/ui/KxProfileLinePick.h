#pragma once
// KxProfileLinePick: what a left click on a profile plan sheet hit - the profile, its line and the point - found
// through the clicked element or the elements under the click, and the mask that names the point most shortly.
// The editing dialogs and the saving of standard cross sections pick lines this way. UI thread only.

#include <QString>

#include <cstdint>

class KxDrawSheet;
class KxProfile;
struct tagDRAWDESC;

class KxProfileLinePick
{
public:
    /// A hit: the profile, its line in the numbering of the dialogs (horizons 0 .. 99 with sub-number -1, Elling
    /// positions negative with their line number) and the identified point (-1: the line alone).
    struct Hit
    {
        KxProfile* profile = nullptr;
        int line = -100;
        int sub = -1;
        std::int64_t point = -1;
    };
    /// A line the click must meet.
    struct Wanted
    {
        const KxProfile* profile = nullptr;
        int line = -100;
        int sub = -1;
    };

    /// The clicked element (selected alone) gives its profile point or line; without one the elements at (x, y)
    /// within the tolerance are walked until one gives a line (the wanted line, when given). A hit that is not the
    /// wanted line counts as none.
    static Hit Identify(KxDrawSheet& sheet, double x, double y, double tolerance, tagDRAWDESC* element,
                        const Wanted* wanted);
    /// The point of the hit's line nearest to the plan position (x, y); -1 when the line has none.
    static std::int64_t NearestPoint(const KxDrawSheet& sheet, const Hit& hit, double x, double y);
    /// The mask with the smallest count among the masks of the hit's point.
    static QString ShortestMask(const Hit& hit);
};
