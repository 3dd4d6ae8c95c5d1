#pragma once
// KxOrientRows: the list of orientation targets that the station orientation dialog and the traverse connection
// pages share - rows "target|direction|bearing|residual|offset (m)" with tick boxes - and the orientation computed
// over its ticked rows (KxStationOrientation), written back into the result columns.

#include <QString>
#include <cstdint>

class KxListCtrl;
class KxProject;

class KxOrientRows
{
public:
    struct Result
    {
        double orientation; ///< gon, KxStationOrientation::kNone when none was formed
        double sigma = 0;   ///< gon
        int unticked = 0;   ///< rows switched off by the outlier test (the last one is selected)
    };

    /// Inserts "target|direction" at `row` (ticked, results empty) unless that row holds the same text, and drops the
    /// row after it when it names the same target (a changed direction replaces its row); true when inserted.
    static bool Insert(KxListCtrl& list, int row, const QString& text);
    /// Orients the station over the ticked rows whose targets are project points (rows naming none are unticked);
    /// with factor above 1 the outlier test of KxStationOrientation. The bearing, residual and lateral offset of every
    /// used row go into its result columns.
    static Result Compute(KxListCtrl& list, KxProject& project, std::int64_t station, double factor);
    /// The direction column of a row as gon.
    static double Direction(KxListCtrl& list, int row);
    /// An angle (gon) as a text in the user's unit with the program's angle decimals.
    static QString AngleText(double gon);
};
