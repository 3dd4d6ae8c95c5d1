#pragma once
// KxLaneTable: the lane dialog's table of station points as text, turned into a lane and back. A row holds five
// columns joined by the table's separator: station (as KxAxisTexts writes it), width (m), the rounding of the width,
// crossfall in the entry unit, the rounding of the crossfall (radii, or tangent lengths in tangent mode). A row is a
// point row when it has a station and a width or a crossfall; a full point row has all three. Crossfall entry
// units: 0 percent, 1 a ratio "1 :x" (a text a:b is a rise of a in b; a bare x is 1 : x), 2 the tangent of the
// slope angle (percent / 100), 3 the height difference across the lane in metres (percent / 100 x width). Kept
// apart from the dialog so that the preview's lane, the benchmarks and the tests build it without a window.

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class KxDoubleArray;
class KxLane;

class KxLaneTable
{
public:
    enum Column : int
    {
        kStation = 0,
        kWidth = 1,
        kWidthRounding = 2,
        kCrossfall = 3,
        kCrossfallRounding = 4,
        kColumns = 5,
    };
    /// The entry units of the crossfall.
    enum Unit : int
    {
        kPercent = 0,
        kRatio = 1,
        kTangent = 2,
        kHeight = 3,
    };
    /// The smallest percent value a ratio is written for (a level lane is 1 : 10^10), and the percent of a height
    /// difference across a lane without width.
    static constexpr double kSmallestPercent = 0.00000001;

    /// The crossfall text of unit `from` in unit `to` for the lane width w (m); the text itself when the units are
    /// equal or it is empty; none for a ratio of zero run ("1:0"), which has no slope.
    static std::optional<QString> ConvertCrossfall(const QString& text, int from, int to, double width);
    /// The crossfall text of the unit as percent; none as ConvertCrossfall.
    static std::optional<double> ToPercent(const QString& text, int unit, double width);

    /// The five columns of the row (missing ones empty).
    static QStringList Columns(const QString& row, QChar separator);
    /// Loose: a station and a width or a crossfall; strict: all three.
    static bool IsPointRow(const QStringList& columns, bool strict);
    /// The point flags of the row: 2, plus 1 with a width, plus 4 with a crossfall.
    static unsigned Flags(const QStringList& columns);

    /// A copy of the model lane (name, type, unit, link) whose points are the point rows in station order, the
    /// crossfalls of a normal lane converted from the entry unit to percent (a kerb's stay metres). The rounding
    /// columns go to the tangent lists as well (by point index, 0 for none) when they are given. Null with fewer
    /// than two point rows.
    static std::unique_ptr<KxLane> ReadLane(const KxLane& model, const QStringList& rows, QChar separator,
                                            int entryUnit, KxDoubleArray* widthTangents,
                                            KxDoubleArray* crossfallTangents);

    /// A row with the number of its station (m).
    struct StationRow
    {
        double station = 0.0;
        QString text;
    };
    /// Two rows whose stations lie this near (m) stand for one station.
    static constexpr double kSameStation = 0.0001;
    /// The picked rows (in the order they were picked) merged with the table's rows, in station order: of picked
    /// rows of one station the first is kept, a table row of a kept row's station is replaced by it. `added` the
    /// picked rows kept, `replaced` the table rows replaced. One sort of each, no search through the rows per row.
    static std::vector<StationRow> MergeRows(std::vector<StationRow> picked, std::vector<StationRow> table, int& added,
                                             int& replaced);

private:
    static std::vector<int64_t> StationOrder(const std::vector<StationRow>& rows, std::vector<double>& sorted);
};
