// The planarity list on the slab of the planarity tests: every cell in the grid list, the chord statistics along
// and across the rows with the values beyond the tolerance marked as numpy counts them
// (data/objects3d/planarity_reference.py), a value exactly at the tolerance not marked, an empty cell "not
// measured", the keys those of the program's templates, and a template that cannot be loaded skipped.

#include "objects3d/KxO3DPlanarityReport.h"

#include "KxO3DDialogFixture.h"
#include "KxO3DPlanaritySlab.h"
#include "objects3d/KxO3DPlanarity.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kxo3dplanarityreporttest
{
using kxo3dplanarityslab::Expected;
using kxo3dplanarityslab::Slab;

// The report gets both remarks from its caller through the listing, so the tests can look for
// these exact texts after the REMARK keys.
const QString kNotMeasured = QStringLiteral("Nicht gemessen");
const QString kExceeded = QStringLiteral("Toleranz überschritten");

// A slab already fitted, gridded and assigned, together with the point texts, the listing settings
// and the recorder that Write needs. The order of the members matters: check is initialised from
// slab, so slab must be declared before it.
struct Listed
{
    Slab slab;
    KxO3DPlanarity check;
    std::vector<KxO3DPlanarityPoint> points;
    KxO3DPlanarityListing listing;
    KxRecordingReports reports;

    // check is built from the member slab and not from the argument, because Check() hands over
    // pointers into the slab's vectors and the argument may be a temporary.
    explicit Listed(const Slab& s) : slab(s), check(slab.Check())
    {
        // One text record for each candidate, under the same index as its coordinates, so K8
        // belongs to slab point 8.
        for (std::size_t i = 0; i < slab.x.size(); ++i)
            points.push_back({QStringLiteral("K%1").arg(i), QStringLiteral("0"), QStringLiteral("Punkt"),
                              QStringLiteral("Standard")});
        // 0.004 is the tolerance of the list along the rows, 0.006 that of the list across them,
        // and 1e-9 the margin of the comparison.
        listing = {QStringLiteral("2.000"), QStringLiteral("2.000"), kNotMeasured, kExceeded, 0.004, 0.006, 1e-9};
        KxRecordingFeedback feedback;
        // EXPECT, since googletest's ASSERT macros cannot be used in a constructor. The order is
        // fixed: the grid needs the fitted plane, and the cells need the grid.
        EXPECT_EQ(check.Fit(), 1);
        EXPECT_EQ(check.SetUpGrid(kxo3dplanarityslab::kSlabOrigin, kxo3dplanarityslab::kSlabDirection,
                                  kxo3dplanarityslab::kSlabSpacing, kxo3dplanarityslab::kSlabSpacing, 24800, feedback),
                  1);
        check.AssignCells();
    }
    /// The log lines of the part that loaded the template, up to the next load.
    QStringList Part(const QString& name) const
    {
        // An empty list means that the template was never asked for. A load that fails is logged
        // with the same line, so finding it does not prove that the part was written.
        const qsizetype from = reports.log.indexOf(QStringLiteral("Load %1 0").arg(name));
        if (from < 0) return {};
        // Starting one line further on keeps the search from stopping at the part's own load line,
        // which stays the first line of the result.
        qsizetype to = from + 1;
        while (to < reports.log.size() && !reports.log[to].startsWith(QStringLiteral("Load ")))
            ++to;
        return reports.log.mid(from, to - from);
    }
};

// Counts whole lines only, so "$EXCEED=?" does not count the unmarked "$EXCEED=".
int CountOf(const QStringList& lines, const QString& line)
{
    return int(lines.count(line));
}

TEST(KxO3DPlanarityReport, TheChordListsMarkTheValuesBeyondTheTolerancesAsNumpyCountsThem)
{
    Listed listed{Slab()};
    EXPECT_EQ(KxO3DPlanarityReport::Write(listed.check, listed.points, listed.listing, listed.reports), 3);
    // The label in counts names two expected numbers: first the cells whose chord difference is
    // beyond the tolerance ($EXCEED), then those whose height difference is ($DH12EXC).
    const struct
    {
        const char* name;
        const char* counts;
        double tolerance;
    } parts[] = {{"O3D.CheckPlanarity3", "EXC1", 0.004}, {"O3D.CheckPlanarity4", "EXC2", 0.006}};
    for (const auto& part : parts) {
        const QStringList lines = listed.Part(QString::fromLatin1(part.name));
        const std::vector<double> counts = Expected(QString::fromLatin1(part.counts));
        ASSERT_EQ(counts.size(), 2u) << part.name;
        // The slab has 5 rows of 6 positions, and each of the 30 cells is closed by one "Output
        // 1", marked or not.
        EXPECT_EQ(CountOf(lines, QStringLiteral("Output 1")), 30) << part.name;
        EXPECT_EQ(CountOf(lines, QStringLiteral("$EXCEED=?")), int(counts[0])) << part.name;
        EXPECT_EQ(CountOf(lines, QStringLiteral("$DH12EXC=?")), int(counts[1])) << part.name;
        EXPECT_EQ(CountOf(lines, QStringLiteral("$REMARK=") + kExceeded), int(counts[0])) << part.name;
        EXPECT_EQ(CountOf(lines, QStringLiteral("$DH12REM=") + kExceeded), int(counts[1])) << part.name;
        // 15 significant digits print 0.004 as such; with 17 the binary remainder would show and
        // the line would not match.
        EXPECT_EQ(CountOf(lines, QStringLiteral("TOLERA=%1").arg(part.tolerance, 0, 'g', 15)), 30) << part.name;
        EXPECT_TRUE(lines.contains(QStringLiteral("TOLER=%1").arg(part.tolerance, 0, 'g', 15))) << part.name;
    }
    // Along the rows the middle cell of row 2 lists numpy's values with 8 decimals; across them the rows run inner.
    const std::vector<double> s = Expected(QStringLiteral("S1_2_2"));
    // The values stand in the order dist12, dist1, dist2, ideal, real, diff, dh12, so REAL below
    // is s[4] and IDEAL s[3].
    ASSERT_EQ(s.size(), 7u);
    const QStringList along = listed.Part(QStringLiteral("O3D.CheckPlanarity3"));
    qsizetype at = -1;
    // Labels are one ahead of the indices: row 2 is C and position 2 is 3. The search needs both
    // lines together, since either alone occurs in several cells.
    for (qsizetype i = 0; i + 1 < along.size() && at < 0; ++i)
        if (along[i] == QStringLiteral("$ROW=C") && along[i + 1] == QStringLiteral("$POS=3")) at = i + 1;
    ASSERT_GE(at, 0);
    const QStringList expected = {
        QStringLiteral("REAL=") + FormatDouble(s[4], 8),  QStringLiteral("DIST12=") + FormatDouble(s[0], 8),
        QStringLiteral("DIST1=") + FormatDouble(s[1], 8), QStringLiteral("DIST2=") + FormatDouble(s[2], 8),
        QStringLiteral("IDEAL=") + FormatDouble(s[3], 8), QStringLiteral("DIFF=") + FormatDouble(s[5], 8),
        QStringLiteral("DH12=") + FormatDouble(s[6], 8)};
    // The next output closes this cell, so a value found behind it belongs to another cell and
    // does not count.
    const qsizetype end = along.indexOf(QStringLiteral("Output 1"), at);
    for (const QString& line : expected) {
        const qsizetype found = along.indexOf(line, at);
        EXPECT_TRUE(found > at && found < end) << line.toStdString();
    }
    const QStringList across = listed.Part(QStringLiteral("O3D.CheckPlanarity4"));
    const qsizetype firstRow = across.indexOf(QStringLiteral("$ROW=A")),
                    secondRow = across.indexOf(QStringLiteral("$ROW=B"));
    ASSERT_GE(firstRow, 0);
    EXPECT_EQ(across[firstRow + 1], QStringLiteral("$POS=1"));
    EXPECT_EQ(across[secondRow + 1], QStringLiteral("$POS=1"));
    ExpectKeysInTemplates(listed.reports.log);
}

TEST(KxO3DPlanarityReport, AValueExactlyAtTheToleranceIsNotMarkedAndACellWithoutPairListsOnlyItsDistance)
{
    Listed listed{Slab()};
    KxO3DCellStatistics s;
    ASSERT_EQ(listed.check.CellStatistics(2, 2, 1, &s), 1);
    // The tolerance is set to the cell's own difference, without its sign. With the margin at zero
    // below, the two are exactly equal, and a test with >= instead of > would mark the cell.
    listed.listing.tolerance1 = std::fabs(s.diff);
    listed.listing.comparison = 0.0;
    ASSERT_EQ(KxO3DPlanarityReport::Write(listed.check, listed.points, listed.listing, listed.reports), 3);
    const QStringList along = listed.Part(QStringLiteral("O3D.CheckPlanarity3"));
    const QString diff = QStringLiteral("DIFF=") + FormatDouble(s.diff, 8);
    const qsizetype at = along.indexOf(diff);
    ASSERT_GE(at, 0);
    const qsizetype end = along.indexOf(QStringLiteral("Output 1"), at);
    // Searching from the start and from the end of the cell finds the same mark, or none in both
    // cases, only if there is no mark in between.
    EXPECT_EQ(along.indexOf(QStringLiteral("$EXCEED=?"), at), along.indexOf(QStringLiteral("$EXCEED=?"), end));
    // The first cell of a row has no pair along it: REAL alone, the rest empty and unmarked.
    const qsizetype first = along.indexOf(QStringLiteral("$POS=1"));
    const qsizetype firstEnd = along.indexOf(QStringLiteral("Output 1"), first);
    const QStringList cell = along.mid(first, firstEnd - first);
    // The keys must still be written with nothing behind them, as the lines are compared whole.
    for (const char* key : {"DIST12=", "DIST1=", "DIST2=", "IDEAL=", "DIFF=", "DH12=", "$EXCEED=", "$DH12EXC="})
        EXPECT_TRUE(cell.contains(QString::fromLatin1(key))) << key;
    EXPECT_TRUE(cell.contains(QStringLiteral("REAL=") + FormatDouble(listed.check.Deviation(0), 8)));
}

TEST(KxO3DPlanarityReport, AnEmptyCellIsListedAsNotMeasuredAndAMissingTemplateIsSkipped)
{
    // The tick has to go before Listed is built, because its constructor copies the slab and fits
    // the plane at once.
    Slab slab;
    slab.control[8] = 0; // row 1, position 2
    Listed listed{slab};
    listed.reports.failingTemplates.insert(QStringLiteral("O3D.CheckPlanarity4"));
    // The list whose template fails is not counted, and the other two are still written.
    EXPECT_EQ(KxO3DPlanarityReport::Write(listed.check, listed.points, listed.listing, listed.reports), 2);
    const QStringList cells = listed.Part(QStringLiteral("O3D.CheckPlanarity2"));
    EXPECT_EQ(CountOf(cells, QStringLiteral("Output 1")), 30);
    EXPECT_EQ(CountOf(cells, QStringLiteral("$REMARK=") + kNotMeasured), 1);
    EXPECT_TRUE(cells.contains(QStringLiteral("XDIST=2.000")));
    // The remark is the cell's anchor: ROW, POS and NAME stand 9, 8 and 7 lines before it, so a
    // key added or moved between them changes these distances. Index (1, 2) reads B and 3.
    const qsizetype remark = cells.indexOf(QStringLiteral("$REMARK=") + kNotMeasured);
    EXPECT_EQ(cells[remark - 7], QStringLiteral("$NAME="));
    EXPECT_EQ(cells[remark - 9], QStringLiteral("$ROW=B"));
    EXPECT_EQ(cells[remark - 8], QStringLiteral("$POS=3"));
    // A measured cell lists its point with six decimals and its object type.
    EXPECT_TRUE(cells.contains(QStringLiteral("EAST=") + FormatDouble(slab.x[0], 6)));
    EXPECT_TRUE(cells.contains(QStringLiteral("$LAYER=Standard")));
    // The chord list leaves the empty cell out, 29 instead of 30, while the cell list above keeps
    // it with its remark.
    EXPECT_EQ(CountOf(listed.Part(QStringLiteral("O3D.CheckPlanarity3")), QStringLiteral("Output 1")), 29);
    EXPECT_TRUE(listed.reports.log.contains(QStringLiteral("Load O3D.CheckPlanarity4 0")));
    // As the last line of the log, the failed load shows that nothing was put out after it.
    EXPECT_EQ(listed.reports.log.last(), QStringLiteral("Load O3D.CheckPlanarity4 0"));
}
} // namespace kxo3dplanarityreporttest
