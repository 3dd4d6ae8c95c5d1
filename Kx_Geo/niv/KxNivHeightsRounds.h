#pragma once
// KxNivHeightsRounds: the rounds in which the heights of the levelling lines are computed. Round A takes every
// marked line with two known ends in name order, pass after pass while a pass computed one; round B the first
// marked line in name order with one known end, then round A again; round C every marked line with no known end
// that can be tied to computed points, then round A again; the rounds end when round C ties none. A known end is a
// point with a height in the project or in the computed list (KxNivData::GetKnownHeight).
//
// The result is that of walking all lines in every pass, reached without doing so: each line's count of known
// ends is kept, and only the lines ending at a name that a computed line has just added to the list are looked
// at again; the lines ready for a round are kept in name order.

#include <QHash>
#include <QString>
#include <cstdint>
#include <set>
#include <vector>

class KxFeedback;
class KxNivData;
class KxNivEvaluateTolerance;
class KxNivLine;
class KxPointArray;

class KxNivHeightsRounds
{
public:
    /// The marked lines of the data (in the order of its sort index) with the computed list; all must outlive the
    /// object.
    KxNivHeightsRounds(KxNivData& data, KxPointArray& list, const KxNivEvaluateTolerance& tolerance);
    /// Runs the rounds; progress from progStart over progRange percent through `dialog` (may be null). False when
    /// the user stopped there.
    bool Run(KxFeedback* dialog, double progStart, double progRange);

private:
    struct Line
    {
        KxNivLine* line = nullptr;
        QString first, last;
        int known = -1; ///< known ends; -1 once the line has heights
    };

    /// The key under which the names that may be equal to `name` meet.
    static QString Key(const QString& name);
    void Refresh(std::int64_t position);
    void Forget(std::int64_t position);
    /// After line `position` got heights: the lines ending at a name the list gained are looked at again.
    void Computed(std::int64_t position, std::int64_t listBefore);
    /// Round A; whether it computed a line.
    void CloseTwoEnded();
    /// Round B; false when no line has one known end.
    bool CarryOneEnded();
    /// Round C; false when no line could be tied.
    bool TieFloating();

    KxNivData& m_data;
    KxPointArray& m_list;
    const KxNivEvaluateTolerance& m_tolerance;
    std::vector<Line> m_lines;
    QHash<QString, std::vector<std::int64_t>> m_byEnd;
    std::set<std::int64_t> m_known[3];
};
