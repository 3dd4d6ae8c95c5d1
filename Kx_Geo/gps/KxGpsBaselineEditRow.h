#pragma once
// KxGpsBaselineEditRow: a GNSS baseline (KxGpsTarget) as a row of the baseline table of one reference station, the
// cells separated by '|':
//   0 rover name, 1-3 dX dY dZ (m, GNSS decimals), 4-6 their standard deviations (m, one decimal more), 7 ratio
//   (2 decimals), 8 start date, 9 start time (the user's date and time formats), 10 duration (hours:minutes),
//   11-12 antenna heights on the reference point and on the rover (m, 3 decimals), 13 object-type code,
//   14... the attribute values.
// An empty cell stands for an absent value. Store rebuilds the baselines of a station from the rows and stops at
// the first row that fails a check, with its message (module "GpsDlgs") and the cell to correct; the station
// then keeps its baselines.

#include "gps/KxGpsStation.h"

#include <QString>
#include <QStringList>

class KxFeedback;

class KxGpsBaselineEditRow
{
public:
    enum Column : int
    {
        kName = 0,
        kDx = 1,
        kDy = 2,
        kDz = 3,
        kSx = 4,
        kSy = 5,
        kSz = 6,
        kRatio = 7,
        kDate = 8,
        kTime = 9,
        kDuration = 10,
        kHeightRef = 11,
        kHeightRover = 12,
        kCode = 13,
    };
    /// The cells before the attribute values.
    static constexpr int kFixedColumns = 14;
    /// The help id of the questions (the baseline dialog's).
    static constexpr unsigned kHelpId = 21540;
    /// Standard deviations at or below this (m) are refused when the three are not all given.
    static constexpr double kLeastSigma = 1e-5;
    /// Durations at or below this (days, 43.2 s) count as not given.
    static constexpr double kLeastDuration = 0.0005;

    /// The row of a baseline with `attributeColumns` attribute cells.
    static QString Format(const KxGpsTarget& target, int attributeColumns);
    /// The baseline of a row: each value with its flag as the row gives it; point index -1.
    static KxGpsTarget Parse(const QString& row);
    /// dX, dY and dZ are all given.
    static bool IsComplete(const QString& row);
    /// The rover name and the object info of the row: the name only, the rest of the row empty.
    static bool IsDroppable(const QString& row) { return Parse(row).flags == 0; }

    /// Where Store stopped: the row (-1 when every row was stored) and the cell to correct.
    struct Failure
    {
        qsizetype row = -1;
        Column cell = kName;
        bool Failed() const { return row >= 0; }
    };
    /// Replaces the station's baselines by those of the rows in their order; rows with nothing but a name, a code
    /// or nothing are dropped. The first row that fails a check stops it with its message to `feedback`; the
    /// station is then unchanged. On success the point indices of the station and its rovers are looked up.
    static Failure Store(KxGpsStation& station, const QStringList& rows, KxFeedback& feedback);

private:
    static QStringList Cells(const QString& row);
    static Failure Check(const KxGpsStation& station, const QStringList& cells, const KxGpsTarget& target,
                         qsizetype row, KxFeedback& feedback);
};
