#pragma once
// KxDtmSections: cross sections and long profiles cut from the terrain model along an alignment. A profile point
// goes wherever the cut crosses a model line of the chosen kinds, so that the section follows the triangulation
// exactly, and at the offsets or stations the caller asks for (heights on the plane triangles there).
//
// Only the lines whose points lie in the x range of the cut are looked at (the model's points are sorted by x and
// its line table by first point), and a bounding-rectangle test rejects the rest before any crossing is computed.
//
// Stations, offsets (positive to the right of the alignment) and heights in metres. Progress goes to the feedback
// between the start and start + span (percent): the first half for the model lines, the second for the given
// offsets or stations; a stop there gives no profile. UI thread only.

#include "axis/KxHzStraightCut.h"
#include "geometry/KxPoint.h"
#include "model/KxDtmLineWalk.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class KxAxes;
class KxAxis;
class KxDtmBase;
class KxFeedback;
class KxProfile;
class KxRect;
struct tag_OBJINFO;

/// Which model lines a section cuts, and how hidden parts count.
struct KxDtmSectionLines
{
    /// Cut outer-border lines, hole lines, breaklines and ordinary lines.
    int kinds[4] = {1, 1, 1, 1};
    /// On: hidden lines stay uncut and positions in hidden parts give no point; off: hidden parts count as terrain.
    int hidden = 0;
};

/// What the sections hand to every point and how they ask the alignment for positions.
struct KxDtmSectionPoints
{
    /// The object information of every point (null: none).
    const tag_OBJINFO* info = nullptr;
    /// Added to every terrain height (m).
    double shift = 0.0;
    /// The alignment's position mode: 0 only on the alignment, otherwise also extrapolated beyond its ends.
    int mode = 0;
};

class KxDtmSections
{
public:
    KxDtmSections(KxDtmBase& model, KxFeedback& feedback, double progressStart, double progressSpan)
        : m_model(model), m_feedback(feedback), m_start(progressStart), m_span(progressSpan)
    {
    }

    /// The cross section (type 3, at the profile station, not linked) perpendicular to the alignment at the
    /// station: points where it crosses the chosen lines (within the given offsets' first and last, or, with the
    /// hidden switch on and no offsets, within the outer border part nearest to the alignment) and at the given
    /// offsets (ascending). None when the alignment cannot place the station, a point is refused, the run is stopped
    /// or at most one point results.
    std::unique_ptr<KxProfile> CrossSection(KxAxes* axes, const KxAxis& axis, double station, double profileStation,
                                            const std::vector<double>& offsets, const KxDtmSectionLines& lines,
                                            const KxDtmSectionPoints& points);
    /// The long profile (type 2, at the offset, linked) along the parallel at the offset: points where it crosses
    /// the chosen lines between the first and last given station (all of it with fewer than two) and at the given
    /// stations; a place that has a point within the tolerance (m) in station and offset gets none. success
    /// receives 0 when a point is refused or the run is stopped and 1 when a profile is returned (untouched when at
    /// most one point results and none is returned).
    std::unique_ptr<KxProfile> LongProfile(KxAxes* axes, const KxAxis& axis, const std::vector<double>& stations,
                                           double offset, const KxDtmSectionLines& lines,
                                           const KxDtmSectionPoints& points, double tolerance, int* success);

private:
    /// Whether the 1-based line's information word is one the section cuts.
    static bool IsChosen(std::int64_t info, const KxDtmSectionLines& lines);
    /// The offset range of a cross section through (x0, y0) across the bearing (sine, cosine).
    void CrossSectionRange(double x0, double y0, double sinB, double cosB, const std::vector<double>& offsets,
                           int hidden, double range[2]) const;
    /// How a scan of the model lines ended.
    enum ScanEnd
    {
        kScanFailed = -1,   ///< the visit failed
        kScanEnded = 0,     ///< the visit ended the scan
        kScanDone = 1,      ///< every line was visited
        kScanStopped = 2    ///< the progress was stopped
    };
    /// Calls the visit (first and second point's x, y, z and the step; kScanDone to go on, else the end it gives) for
    /// every chosen line that may meet the rectangle: in table order up to the first line whose first point lies
    /// beyond the rectangle's point range, skipping those whose second point lies before it and those whose bounding
    /// rectangle misses it (every point on the rectangle's left or right edge counts as in the range, so that a cut
    /// along a column of model points keeps them all).
    /// With rows (0-based, in any order) only these rows of the table are looked at, in the same way (a row beyond
    /// the point range is skipped); the step is the place in rows (in the table without them).
    template <class Visit>
    ScanEnd ForChosenLines(const KxRect& rect, const KxDtmSectionLines& lines, Visit visit,
                           const std::vector<std::int64_t>* rows = nullptr);
    /// The rows of the lines that may cross the alignment's line at the offset, found by walks through the net
    /// around each element; false when a walk cannot find them all (the table is then scanned).
    bool RowsAlong(const KxAxis& axis, double offset, std::vector<std::int64_t>& rows) const;
    /// What the walks along the straights of an alignment found.
    struct Walked
    {
        /// A straight walked along: its stations, the ends of its parallel, its triangles in spans, its element
        /// (0-based) and the cut of lines with it.
        struct Straight
        {
            double s1 = 0.0;
            double s2 = 0.0;
            KxPoint a;
            KxPoint b;
            std::size_t firstSpan = 0;
            std::size_t endSpan = 0;
            std::int64_t element = 0;
            KxHzStraightCut cut;
        };
        /// The pairs (row, straight) of the lines that may cross a straight's element and of that straight (its
        /// place in straights, which follow the elements' order), in the order of the walks, each once.
        std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
        /// The rows of one walk, sorted (room for AddPairs).
        std::vector<std::int64_t> sorted;
        /// A given station's height as the walk along its straight (place in straights) took it: the model's
        /// InterpolateElevation result and height.
        struct Height
        {
            bool known = false;
            int found = 0;
            double z = 0.0;
            std::size_t straight = 0;
        };
        /// Per given station (those the walks took).
        std::vector<Height> heights;
        /// Whether the straights' start stations ascend, as the search for a station's straight takes them.
        bool ascending = false;
        std::vector<Straight> straights;
        std::vector<KxDtmLineWalk::Span> spans;
    };
    /// The given stations of a long profile as the walks take their heights on the way, the next one in order.
    struct StationWalk
    {
        const std::vector<double>& stations;
        const KxAxis& axis;
        double offset;
        /// KxDtmSectionPoints::mode
        int mode;
        double axisFirst;
        double axisLast;
        std::size_t next = 0;
        /// The alignment's position mode for the station: beyond the alignment's ends always extrapolated.
        int Mode(double station) const
        {
            const bool outside = station < axisFirst || station > axisLast;
            return mode == 0 && outside ? 1 : mode;
        }
    };
    /// Walks through the net along the parallels of the elements at the offset that reach between the stations,
    /// taking the heights of the given stations on each straight as it goes; false when one of them is no straight
    /// or a walk cannot find all lines it may cross.
    bool WalkedAlong(KxDtmLineWalk& walk, const KxAxis& axis, double offset, double first, double last,
                     StationWalk& stations, Walked& walked);
    /// Takes the heights of the next given stations that lie on the straight walked last (from its start station up
    /// to its end station), where the walk holds the position clear of its triangle's sides.
    void HeightsOnLast(const KxDtmLineWalk& walk, StationWalk& stations, Walked& walked);
    /// The height the walks took for the k-th given station, where it is the one the station loop would take.
    static const Walked::Height* KnownHeight(const Walked& walked, std::size_t k, double station);
    /// Appends the pairs of the rows of the straight's walk (0-based place in straights), each row once.
    static void AddPairs(const std::vector<std::int64_t>& rows, std::int64_t straight, Walked& walked);
    /// The rank of the pair's line: ascending as the rows, and for one row as the straights.
    static std::uint64_t PairRank(const std::pair<std::int64_t, std::int64_t>& pair);
    /// The triangle that one of the walks ran through at the position (the station's) when it holds the position
    /// clear of its sides; false otherwise.
    static bool TriangleAlong(const KxDtmLineWalk& walk, const Walked& walked, double station, const KxPoint& p,
                              std::int64_t tri[3]);
    /// TriangleAlong on the straight at the place in straights.
    static bool TriangleOnStraight(const KxDtmLineWalk& walk, const Walked& walked, std::size_t place, double station,
                                   const KxPoint& p, std::int64_t tri[3]);
    /// The height at (x, y) when it counts under the hidden switch.
    bool HeightAt(double x, double y, int hidden, double* z);
    /// HeightAt for a position along the walk: on the triangle the walk finds it in, where that is the triangle the
    /// model's search would find.
    bool HeightAlong(const KxDtmLineWalk& walk, const Walked& walked, double station, double x, double y, int hidden,
                     double* z);
    /// Progress at the fraction (0..1) of the half (0 lines, 1 given places); false when stopped.
    bool Progress(int half, double fraction);

    KxDtmBase& m_model;
    KxFeedback& m_feedback;
    double m_start;
    double m_span;
};
