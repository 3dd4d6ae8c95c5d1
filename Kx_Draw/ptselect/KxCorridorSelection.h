#pragma once
// KxCorridorSelection: selects or deselects the project points in a corridor along polylines and alignments: a
// point is taken when a line of the search finds its foot within the line's station window and within the offset
// window [left, right] (m, negative left of the line), and, with the height test on, when the line has a gradient
// at the foot's station and hMin < z - h < hMax holds (both bounds strict). Hidden points (object type switched
// off) and points without a full position are never touched; with the height test points without a height are
// skipped too. The lines are tried in row order; the first that takes a point decides.
//
// Speed: each line is prepared once per search (KxCorridorPath::Prepare) and gives a box; a point outside every
// box costs one comparison and never reaches a foot search. The loop reports progress every 500 points and stops
// when the feedback says so.
//
// Messages (module tag "CoorEdit", picture 1095 unless said, flags 0) through the feedback handed in: 11078 no
// line, 11079 station windows with SMin > SMax (their "\n" type ": " name lines), 11080 left >= right, 11080 with
// picture 1055 for the height test with hMin > hMax; "nothing done" (1004, picture 1050) when no point matched.

#include "api/KxCorridorPath.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxCoorBase;
class KxFeedback;

class KxCorridorSelection
{
public:
    /// Message ids of the corridor selection.
    enum : unsigned
    {
        kNoRowText = 11078,
        kBadStationsText = 11079,
        kBadRangeText = 11080,
        kNothingDoneText = 1004,
    };
    /// The offset and height windows (m).
    struct Options
    {
        double left = -10.0;
        double right = 10.0;
        bool heightTest = false;
        double hMin = -1.0;
        double hMax = 1.0;
    };
    /// One line of the search with its station window (m) and the texts of its row for message 11079.
    struct Row
    {
        KxCorridorPath* path = nullptr;
        double sMin = 0.0;
        double sMax = 0.0;
        QString type;
        QString name;
    };
    /// The outcome of CheckInput: which input failed (the dialog puts the focus there).
    enum Check : int
    {
        kInputOk = 0,
        kNoRow,
        kBadStations,
        kBadOffsets,
        kBadHeights,
    };
    struct Result
    {
        std::int64_t matched = 0;      ///< points taken (also those that already had the state asked)
        std::int64_t changed = 0;      ///< points whose selection mark changed
        std::int64_t footSearches = 0; ///< foot searches made (points inside a line's box)
        bool aborted = false;          ///< the feedback stopped the loop
    };

    /// `helpId` goes with the messages (the dialog's resource number).
    KxCorridorSelection(KxCoorBase& base, KxFeedback& feedback, unsigned helpId = 0);

    void SetOptions(const Options& options) { m_options = options; }
    const Options& GetOptions() const { return m_options; }
    void AddRow(const Row& row) { m_rows.push_back(row); }
    void ClearRows() { m_rows.clear(); }
    const std::vector<Row>& GetRows() const { return m_rows; }

    /// The checks of the input in their order, each failure with its message.
    Check CheckInput();
    /// Selects (select 1) or deselects (0) the points in the corridor; "nothing done" when no point matched and
    /// the loop was not stopped.
    Result Run(int select);

private:
    KxCoorBase& m_base;
    KxFeedback& m_feedback;
    unsigned m_nHelpId;
    Options m_options;
    std::vector<Row> m_rows;
};
