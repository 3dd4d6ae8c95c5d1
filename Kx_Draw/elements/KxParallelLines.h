#pragma once
// KxParallelLines: the parallels of polylines of a drawing sheet at a horizontal distance in grid units (metres),
// positive to the right of each line's direction, with the heights of a KxHeightSection. The geometry is the
// sheet's (KxSheetParallels::CalcParallel) on the line's vertices in grid coordinates; a parallel that falls
// apart at an inner loop gives several stretches. Lines whose parallel fails are counted; the points where the
// geometry had trouble are kept in plan coordinates. The stretches of all lines go into the sheet as one undo group.
//
// No state; UI thread (Commit changes the sheet).

#include "geometry/KxPoint.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class KxDrawSheet;
class KxFeedback;
class KxHeightSection;
struct tagDRAWDESC;

class KxParallelLines
{
public:
    /// Puts the task's layer, pen and line type on a stretch made from the source line.
    using Attributes = std::function<void(tagDRAWDESC* stretch, const tagDRAWDESC* source)>;
    /// The grid distance for a source line (a reduction may change it); the identity when null.
    using DistanceFor = std::function<double(const tagDRAWDESC* source, double distance)>;

    struct Result
    {
        Result() = default;
        ~Result();
        Result(Result&& other) noexcept;
        Result& operator=(Result&& other) noexcept;
        Result(const Result&) = delete;
        Result& operator=(const Result&) = delete;

        /// The stretches in plan coordinates, owned until Commit takes them.
        std::vector<tagDRAWDESC*> stretches;
        std::vector<KxPoint> troublePoints;
        std::int64_t lines = 0;
        std::int64_t failures = 0;
        /// The text of the status line: "%Id Parallele(n)" and, with failures, " - zu %Id Linie(n)".
        QString StatusText() const;
    };

    /// The polylines among the elements, in their order.
    static std::vector<tagDRAWDESC*> Polylines(const std::vector<tagDRAWDESC*>& elements);
    static Result Compute(const KxDrawSheet& sheet, const std::vector<tagDRAWDESC*>& lines, double distance,
                          const KxHeightSection& heights, const Attributes& attributes, const DistanceFor& distanceFor,
                          KxFeedback& feedback);
    /// The question on OK when some parallels failed ("%Id von %Id Parallele(n) nicht konstruierbar!").
    static QString FailureQuestion(const Result& result);
    /// Appends every stretch after the sheet's last element in one undo group (its question goes to `feedback`);
    /// the sheet takes them. The number written; 0 when there are none or the group could not be started (the
    /// result keeps them).
    static std::int64_t Commit(KxDrawSheet& sheet, Result& result, KxFeedback& feedback);
};
