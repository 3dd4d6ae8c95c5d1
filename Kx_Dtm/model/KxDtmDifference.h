#pragma once
// KxDtmDifference: the difference model of a cut-and-fill run (KxDtmVolumes) - a model whose points carry the
// height difference between the two surveys (later minus earlier, shifts included) as their height, triangulated so
// that every overlap polygon and every zero line of the run is an edge, its zero lines breaklines, bounded by the
// outer borders and holes of the two surveys when the run respected them, with their breaklines carried over.
//
// Three passes over the run's scratch records, the store filled by the caller's project in between:
// AddPoints puts a point at every overlap vertex (named after the later survey's point there, else the earlier
// survey's, else "DM n") into the target store, MergePoints joins points closer than 1 mm (the one on the line of
// higher priority stays: breakline over border or hole over ordinary), and Shape, on the model triangulated from
// those points, forces the edges and marks borders, holes and breaklines. The working state lives in this object;
// the user slot 3 of the target store holds the priorities between AddPoints and MergePoints only.
//
// Positions in metres, x east and y north. UI thread only; the source models must not change meanwhile.

#include "dtm/KxDtmPoint.h"

#include <cstdint>
#include <memory>
#include <vector>

class KxDtmBase;
class KxDtmCore;
class KxDtmForceBatch;
class KxDtmNearestPoints;
class KxDtmVolumes;
class KxFeedback;
class KxPointArray;

class KxDtmDifference
{
public:
    /// The tolerance (m) within which a position names a model point.
    static constexpr double kPointTolerance = 0.001;
    /// The tolerance (m) of points lying on a path or line.
    static constexpr double kLineTolerance = 5e-4;
    /// Heights of the difference below this (m, absolute) become exactly 0.
    static constexpr double kZeroHeight = 5e-4;

    struct Options
    {
        /// Bound the model by the outer border of the earlier (later) survey.
        bool borderEarlier = false;
        bool borderLater = false;
        /// Keep the holes of the earlier (later) survey as holes.
        bool holesEarlier = false;
        bool holesLater = false;
        /// Points where neither survey has one ("DM n"); without them such vertices are left out.
        bool newPoints = true;
    };

    /// The difference model of the run between the later model and the earlier one (null: a plane).
    KxDtmDifference(KxDtmBase* earlier, KxDtmBase& later, const KxDtmVolumes& run, const Options& options);
    ~KxDtmDifference();

    /// Adds a point of validity 7 for every overlap vertex to the store in one fast load: name and object type of
    /// the later model's point within 1 mm, else of the earlier one's, else "DM n" (n from 1 per vertex, cut to 16
    /// characters; none without new points); height the vertex's difference (0 at the ends of a zero line, and
    /// where it is below 0.5 mm); a survey point met by several overlaps becomes one point, with the highest
    /// priority of the lines it lies on in user slot 3. Progress 0 to 70 by the bytes read. 1, or 0 when the
    /// records cannot be read, a point is refused or the progress was stopped (the points taken so far stay).
    int AddPoints(KxPointArray& target, KxFeedback& feedback);
    /// Joins points closer than 1 mm less the position tolerance (m; the one of higher priority in user slot 3 stays)
    /// and clears slot 3. Progress 70 to 100.
    static void MergePoints(KxPointArray& target, double positionTolerance, KxFeedback& feedback);
    /// On the model triangulated from the points: forces the edges of every overlap and makes every zero line a
    /// breakline (progress 0 to 10; a failed forcing ends this step), hides what lies outside the respected outer
    /// borders and marks the new border (20 to 70), hides the respected holes (70 to 90) and carries the surveys'
    /// breaklines over. A stop ends the shaping with what it has. The number of forcings that failed.
    std::int64_t Shape(KxDtmBase& target, KxFeedback& feedback);

    /// The outer borders of the source model as closed rings on the target: each ring rewritten on the target
    /// (MapRingToModel, 1 mm), and between two consecutive target points the points on their segment inserted and
    /// each step forced into the target. No ring for a source without outer border.
    std::vector<std::vector<KxDtmPoint>> GetBorders(KxDtmBase& source, KxDtmBase& target);

private:
    /// The target's points in a grid of cells, for completing the edge paths (KxDtmDifference.cpp).
    struct PathPoints;

    /// The target's point number within the tolerance of (x, y), 0 when none.
    static std::int64_t PointAt(KxDtmBase& target, double x, double y);
    /// The same on the target's copied points while Shape has them.
    std::int64_t TargetPointAt(double x, double y) const;
    /// Forces the path from a to b, completed through the points on it, into the target through the batch; each
    /// step's line gets the info when it is 0 or more. False when a step could not be forced.
    bool ForcePath(KxDtmForceBatch& lines, std::int64_t a, std::int64_t b, std::int64_t info, KxFeedback& feedback);
    /// The edges and zero lines of the records (Shape's first step); false when the progress was stopped.
    bool ForceEdges(KxDtmBase& target, KxFeedback& feedback);
    /// The outer borders' step; false when the progress was stopped.
    bool HideOutsideBorders(KxDtmBase& target, KxFeedback& feedback);
    /// Every target point's place against the rings into its mark (one per model point): 1 outside all, 0 on a
    /// ring (unless already 1), inside left as it was.
    static void SelectOutsideBorders(const std::vector<std::vector<KxDtmPoint>>& rings, KxDtmBase& target,
                                     std::vector<int>& marks);
    /// Hides the visible target lines outside the rings: one end outside, or one end on a ring and no ring that
    /// holds the line along or inside it.
    static void SetInvisibleOutsideBorders(const std::vector<std::vector<KxDtmPoint>>& rings, KxDtmBase& target,
                                           const std::vector<int>& marks);
    /// The holes' step; false when the progress was stopped.
    bool HideHoles(KxDtmBase& target, KxFeedback& feedback);
    /// The breaklines of the source carried over; false when the progress was stopped.
    bool CarryBreaklines(KxDtmBase& source, KxDtmBase& target, KxFeedback& feedback);
    /// The target's point on the segment (within 1 mm of it, between its ends) nearest to its start (first) or
    /// farthest from it; 0 when none.
    static std::int64_t PointOnSegment(KxDtmBase& target, const KxPoint& from, const KxPoint& to, bool first);

    KxDtmBase* m_pEarlier;
    KxDtmBase& m_later;
    const KxDtmVolumes& m_run;
    Options m_options;
    std::int64_t m_records = 0;
    std::int64_t m_failedForcings = 0;
    /// Made by Shape for the target it shapes; the grid holds the copied points' positions.
    std::unique_ptr<KxDtmNearestPoints> m_pTargetPoints;
    std::unique_ptr<PathPoints> m_pPathPoints;
};
