#pragma once
// KxLineJoin: joins the selected project lines end to end, as the task "Linien zusammenführen" does. Lines are taken
// in project order: the first line is joined with the first later line that docks at one of its ends (identical
// end points when the position tolerance is below the point tolerance, otherwise the nearest of the four end
// pairs within the position tolerance and, with heights at both points, the height tolerance), the joined line
// replaces the first (its name, object type and information) and the second is removed; the search goes on with
// the joined line before it moves to the next line. The result is the one the scan of all pairs in that order
// gives, but the later lines near an end are found through a grid of the end points, so that a run over many
// lines costs about the number of lines, not its square.
//
// Everything runs in one undo group; progress goes to the feedback every 1000 tested pairs, and a false answer
// stops the run, keeping the joins made so far. With a report writer the list "CoorBase.JoinLines" is written.
// At the end no line is selected. Tolerances in metres. UI thread only.

#include <cstdint>

class KxCoorBase;
class KxFeedback;
class KxReports;

class KxLineJoin
{
public:
    struct Options
    {
        /// Position tolerance (m); below the point tolerance only identical end points join.
        double position = 0.0;
        /// Height tolerance (m); below the height tolerance of the points heights are not compared.
        double height = 0.0;
        /// Only lines of equal object information join.
        bool sameType = false;
    };

    KxLineJoin(KxCoorBase& project, Options options);

    /// Joins the selected lines; the number of joins. reports may be null (no list).
    std::int64_t Run(KxReports* reports, KxFeedback& feedback);

private:
    KxCoorBase& m_project;
    Options m_options;
};
