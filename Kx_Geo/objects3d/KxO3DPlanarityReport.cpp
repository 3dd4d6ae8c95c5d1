/*
 * Fills the report writer's list templates from a planarity check, with one row for each grid cell
 * and then one for each cell that has chord statistics. Write adds up three parts: WriteCells goes
 * through the grid and leaves the columns of a cell to SetCellValues, while WriteChords serves
 * both chord directions and leaves the figures and marks to SetChordValues. Each part loads its
 * own template, sets values by key and puts out a row with OutputList once the row's keys are set.
 * The check, the points and the listing are only read, and nothing is kept between calls.
 */
#include "objects3d/KxO3DPlanarityReport.h"

#include "app/KxReports.h"
#include "objects3d/KxO3DPlanarity.h"
#include "points/KxPointCoordTexts.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxo3dplanarityreport
{
constexpr int kCellDecimals = 6;
constexpr int kChordDecimals = 8;
// A dist12 of at most this much counts as no pair: SetChordValues then blanks the values that need
// the pair and marks nothing.
constexpr double kWithoutPair = 0.001;
constexpr unsigned kFull = 7;

// Sets every one of its keys on each call, with an empty text where nothing applies, so that no
// value or mark of an earlier row can stay behind. REAL is written even without a pair.
void SetChordValues(KxReports& reports, const KxO3DCellStatistics& s, double tolerance,
                    const KxO3DPlanarityListing& listing)
{
    const bool pair = s.dist12 > kWithoutPair;
    auto number = [pair](double value) { return pair ? FormatDouble(value, kChordDecimals) : QString(); };
    reports.SetListValue(QStringLiteral("REAL"), FormatDouble(s.real, kChordDecimals));
    reports.SetListValue(QStringLiteral("DIST12"), number(s.dist12));
    reports.SetListValue(QStringLiteral("DIST1"), number(s.dist1));
    reports.SetListValue(QStringLiteral("DIST2"), number(s.dist2));
    reports.SetListValue(QStringLiteral("IDEAL"), number(s.ideal));
    reports.SetListValue(QStringLiteral("DIFF"), number(s.diff));
    reports.SetListValue(QStringLiteral("DH12"), number(s.dh12));
    // Asking for the pair first keeps a row from being marked for values it leaves blank. DIFF and
    // DH12 are judged separately against the same tolerance, so a row can carry one remark, both
    // or none.
    const bool diffExceeds = pair && KxO3DPlanarity::Exceeds(s.diff, tolerance, listing.comparison);
    const bool dhExceeds = pair && KxO3DPlanarity::Exceeds(s.dh12, tolerance, listing.comparison);
    reports.SetListValue(QStringLiteral("$EXCEED"), diffExceeds ? QStringLiteral("?") : QString());
    reports.SetListValue(QStringLiteral("$REMARK"), diffExceeds ? listing.exceeded : QString());
    reports.SetListValue(QStringLiteral("$DH12EXC"), dhExceeds ? QStringLiteral("?") : QString());
    reports.SetListValue(QStringLiteral("$DH12REM"), dhExceeds ? listing.exceeded : QString());
}
} // namespace kxo3dplanarityreport

// Each part answers 1 or 0, so the sum is 3 when all templates load and 2 when one is missing; a
// missing template does not hold back the other parts.
int KxO3DPlanarityReport::Write(const KxO3DPlanarity& check, const std::vector<KxO3DPlanarityPoint>& points,
                                const KxO3DPlanarityListing& listing, KxReports& reports)
{
    return WriteCells(check, points, listing, reports) +
           WriteChords(check, KxO3DPlanarity::kAlongRows, listing, reports) +
           WriteChords(check, KxO3DPlanarity::kAcrossRows, listing, reports);
}

void KxO3DPlanarityReport::SetCellValues(const KxO3DPlanarity& check, std::int64_t candidate,
                                         const std::vector<KxO3DPlanarityPoint>& points,
                                         const KxO3DPlanarityListing& listing, KxReports& reports)
{
    using namespace kxo3dplanarityreport;
    // Keys and values below are matched by position: a further column needs the same place in both
    // arrays and a higher loop count.
    const char* const keys[] = {"$NAME", "EAST", "NORTH", "HEIGHT", "$INFO", "$TEXT", "$LAYER"};
    // A negative candidate stands for an empty cell. Its columns are blanked one by one so that
    // the point of the cell before does not show again.
    if (candidate < 0) {
        for (const char* key : keys)
            reports.SetListValue(QString::fromLatin1(key), QString());
        reports.SetListValue(QStringLiteral("$REMARK"), listing.notMeasured);
        return;
    }
    // The candidate indexes the points and the coordinates of the check alike, so the caller must
    // pass the points in the candidates' order and without gaps.
    const KxO3DPlanarityPoint& point = points[std::size_t(candidate)];
    const QString values[] = {point.name,
                              FormatDouble(check.X(candidate), kCellDecimals),
                              FormatDouble(check.Y(candidate), kCellDecimals),
                              FormatDouble(check.Z(candidate), kCellDecimals),
                              point.code,
                              point.description,
                              point.layer};
    for (int k = 0; k < 7; ++k)
        reports.SetListValue(QString::fromLatin1(keys[k]), values[k]);
    reports.SetListValue(QStringLiteral("$REMARK"), QString());
}

int KxO3DPlanarityReport::WriteCells(const KxO3DPlanarity& check, const std::vector<KxO3DPlanarityPoint>& points,
                                     const KxO3DPlanarityListing& listing, KxReports& reports)
{
    using namespace kxo3dplanarityreport;
    if (reports.LoadTemplate(QStringLiteral("O3D.CheckPlanarity2"), 0) != 1) return 0;
    reports.SetListValue(QStringLiteral("XDIST"), listing.distance1Text);
    reports.SetListValue(QStringLiteral("YDIST"), listing.distance2Text);
    for (std::int64_t row = 0; row < check.Rows(); ++row) {
        for (std::int64_t position = 0; position < check.Positions(); ++position) {
            // The labels are set here and not in SetCellValues, so an empty cell is still named by
            // its row and position.
            reports.SetListValue(QStringLiteral("$ROW"), KxO3DPlanarity::RowLabel(row));
            reports.SetListValue(QStringLiteral("$POS"), KxO3DPlanarity::PositionLabel(position));
            SetCellValues(check, check.Cell(row, position), points, listing, reports);
            reports.OutputList(1);
        }
    }
    return 1;
}

// One loop serves both directions by exchanging the outer and the inner index; the mode also picks
// the template and the tolerance.
int KxO3DPlanarityReport::WriteChords(const KxO3DPlanarity& check, int mode, const KxO3DPlanarityListing& listing,
                                      KxReports& reports)
{
    using namespace kxo3dplanarityreport;
    const bool along = mode == KxO3DPlanarity::kAlongRows;
    const QString name = along ? QStringLiteral("O3D.CheckPlanarity3") : QStringLiteral("O3D.CheckPlanarity4");
    if (reports.LoadTemplate(name, 0) != 1) return 0;
    const double tolerance = along ? listing.tolerance1 : listing.tolerance2;
    reports.SetListValue(QStringLiteral("TOLER"), tolerance);
    const std::int64_t outer = along ? check.Rows() : check.Positions();
    const std::int64_t inner = along ? check.Positions() : check.Rows();
    for (std::int64_t a = 0; a < outer; ++a) {
        for (std::int64_t b = 0; b < inner; ++b) {
            // With 3 rows and 5 positions, a = 1 and b = 2 mean row 1, position 2 along the rows,
            // but row 2, position 1 across them.
            const std::int64_t row = along ? a : b, position = along ? b : a;
            KxO3DCellStatistics s;
            // A cell without statistics gets no row at all, unlike in WriteCells, where it is
            // listed with a remark.
            if (check.CellStatistics(row, position, mode, &s) < 0) continue;
            // The index goes straight to X, Y and Z, so the statistics must have turned away empty
            // cells by now.
            const std::int64_t k = check.Cell(row, position);
            reports.SetListValue(QStringLiteral("$ROW"), KxO3DPlanarity::RowLabel(row));
            reports.SetListValue(QStringLiteral("$POS"), KxO3DPlanarity::PositionLabel(position));
            reports.SetListValue(QStringLiteral("EAST"), KxPointCoordTexts::FormatX(check.X(k), kFull, 0, u'.', 0));
            reports.SetListValue(QStringLiteral("NORTH"), KxPointCoordTexts::FormatY(check.Y(k), kFull, 0, u'.', 0));
            reports.SetListValue(QStringLiteral("HEIGHT"), KxPointCoordTexts::FormatZ(check.Z(k), kFull, 0, u'.', 0));
            reports.SetListValue(QStringLiteral("TOLERA"), tolerance);
            SetChordValues(reports, s, tolerance, listing);
            reports.OutputList(1);
        }
    }
    return 1;
}
