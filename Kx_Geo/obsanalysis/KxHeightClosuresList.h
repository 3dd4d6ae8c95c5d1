#pragma once
// KxHeightClosuresList: the closure list of the height differences before a height network is adjusted - for the
// levelled and for the other differences, as chosen, the repeated observations against their median and the
// loops with their misclosures (KxHeightClosures), closed by the accuracy figures of each kind.
//
// Templates: "Obs.ListClosures1" the list head (a new list, written only when some kind lists anything),
// "Obs.ListClosuresX" the kind's title ($DHTYPE, the part of 21293), "Obs.ListClosures2" above the repeated
// observations, "Obs.ListClosures3" per group of them (the reference without DIFF and SIGMA), "Obs.ListClosures4"
// above the loops, "Obs.ListClosures5" per loop (its legs, LOOP, $LNAME, SUMDIST, DIFF, SIGMA),
// "Obs.ListClosures6" the levelling accuracy (mm per square root of km), "Obs.ListClosures7" the accuracy model of
// the other differences (SIGMA0 mm, SIGMA1 mm/km, SIGMA2 mm/km^2). A template that does not load ends its section.
// With the normal-height reduction its list goes first.
//
// Loops made into polylines are named "        LOOP   1" and so on and added to the project as one undo group.

#include "obs/KxObsOrtho.h"

#include <QList>
#include <optional>

class KxFeedback;
class KxObsData;
class KxObsPoints;
class KxProject;
class KxReports;
struct KxClosedLine;

class KxHeightClosuresList
{
public:
    struct Options
    {
        bool levelled = false;
        bool levelledStatistics = false;
        bool others = false;
        bool othersStatistics = false;
        bool fromLines = false; ///< the loops are the project's closed polylines
        bool makeLines = false; ///< every loop listed becomes a polyline of the project
        /// Levelled differences reduced to normal heights with these parameters (none without a gravity
        /// attribute); the project's means are taken.
        std::optional<KxObsOrtho::Params> ortho;
    };

    /// Writes the list. Returns 1 when a loop was listed (the caller shows the list); 0 otherwise, and when nothing
    /// was listed at all the list is discarded. `project` gives the closed polylines and takes the new ones; the
    /// points bind names to project points (both may be null: then neither is done).
    static int List(const KxObsData& store, const KxObsPoints* points, KxProject* project, const Options& options,
                    KxReports& reports, KxFeedback& feedback);

    /// The project's closed polylines by their vertex names (a last vertex repeating the first is left out).
    static QList<KxClosedLine> ClosedLines(const KxProject& project);
};
