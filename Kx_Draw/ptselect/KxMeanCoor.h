#pragma once
// KxMeanCoor: the mean of equally named points. Every group of points of one name that agree within a position and
// a height tolerance (m) becomes one point at their mean (KxCoorBase::MergePoints); optionally a second pass gives
// the groups that fail only the height tolerance their mean position while each point keeps its height. Both
// passes form one undo step. With the protocol the passes are written into the list file and then the names that
// still occur more than once are listed ("CoorBase.MergePoints3" heading, "CoorBase.MergePoints4" per name).
//
// UI thread only.

#include <cstdint>

class KxCoorBase;
class KxFeedback;
class KxReports;

class KxMeanCoor
{
public:
    struct Options
    {
        double positionTolerance = 0.02; ///< m
        double heightTolerance = 0.04;   ///< m
        int positionsAnyway = 0;         ///< the second pass over the groups beyond the height tolerance
        int list = 1;                    ///< the protocol and the list of the remaining equal names
    };
    enum class Result
    {
        TooFine, ///< both tolerances below the application's: nothing run, nothing said
        Nothing, ///< nothing merged: "nothing done" was said
        Merged,
    };

    /// reports may be null (no protocol then).
    KxMeanCoor(KxCoorBase& project, KxReports* reports, KxFeedback& feedback);

    /// Runs the passes; the application's position and height tolerances (m) decide whether the run is too fine.
    Result Run(const Options& options, double appPositionTolerance, double appHeightTolerance);
    /// Lists the names that occur more than once, with each point's coordinates; 1 when written.
    int ListRemainingNames();

private:
    KxCoorBase& m_project;
    KxReports* m_pReports;
    KxFeedback& m_feedback;
};
