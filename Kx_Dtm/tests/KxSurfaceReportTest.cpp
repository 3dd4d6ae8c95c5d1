// The pavement-book list: its parts in order, the lanes left to right with the gradient lane marked, value tables of
// nine columns, and the entered values at the lanes' points.

#include "surface/KxSurface.h"

#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "KxSurfaceListFixture.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxArrays.h"

#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace kxsurfacereporttest
{
/// The values the log sets for the key, in order.
QStringList Values(const KxRecordingReports& reports, const QString& key)
{
    // The key is compared whole, so $LANE does not pick up $LANE1. The value is everything after
    // the first equals sign, and a line without one, such as a Load line, matches no key used
    // here. An unknown key gives an empty list, on which an index or last() must not be used.
    QStringList values;
    for (const QString& line : reports.log)
        if (line.section(u'=', 0, 0) == key) values << line.section(u'=', 1);
    return values;
}

TEST(KxSurfaceReport, FiveLanesASideGiveTwoValueTables)
{
    KxAxesFacade axes(nullptr);
    auto axis = std::make_unique<KxAxis>(QStringLiteral("A1"), 0.0, 0.0, 100.0, 0.0, 0.0, 0.0, 0);
    axis->AddVtElement(100.0, 101.0, 0.0, 100.0, 0.0, 0.0);
    axes.AddAxis(std::move(axis), 0);
    KxSurface book(&axes, QStringLiteral("A1"));
    for (int k = 1; k <= 5; ++k)
        for (const double station : {0.0, 100.0}) {
            book.AddPoint(k, 3.0, station, -2.0, 7, 0.0, 0.0);
            book.AddPoint(-k, 3.0, station, -2.0, 7, 0.0, 0.0);
        }
    // This makes a sixth right lane without any point, which the list has to pass over.
    book.GetLane(6, 1);
    KxRecordingReports reports;
    KxDoubleArray stations;
    // With a single station each value table has one row, so the lists of column values below have
    // one entry for each table.
    stations.Add(50.0);
    ASSERT_EQ(book.Report(reports, &stations), 1);
    QStringList loads;
    for (const QString& line : reports.log)
        if (line.startsWith(QStringLiteral("Load "))) loads << line;
    // Ten lanes and the alignment make 11 columns. Nine go into the first table, L5 to L1, the
    // alignment and R1 to R3; R4 and R5 are left for a second, hence ListSurface5 twice.
    EXPECT_EQ(loads, (QStringList{"Load Profile.ListSurface1 1", "Load Profile.ListSurface2 0",
                                  "Load Profile.ListSurface3 0", "Load Profile.ListSurface4 0",
                                  "Load Profile.ListSurface5 0", "Load Profile.ListSurface5 0"}));
    EXPECT_EQ(Values(reports, QStringLiteral("$LANE")),
              (QStringList{"L5  ", "L4  ", "L3  ", "L2  ", "L1  ", "R1  ", "R2  ", "R3  ", "R4  ", "R5  "}))
        << "left lanes from the outermost, right ones outward; the lane without points is not listed";
    // The lanes are numbered through from left to right, and the alignment takes no number.
    EXPECT_EQ(Values(reports, QStringLiteral("NO")).last(), QStringLiteral("10"));
    EXPECT_EQ(Values(reports, QStringLiteral("$VTALIGN")).count(QStringLiteral("mit Gradiente")), 1)
        << "the alignment row: no lane carries the gradient";
    EXPECT_EQ(Values(reports, QStringLiteral("$LANE1")), (QStringList{"L  5", "R  4"}));
    // Columns the second table doesn't need are set to empty text, not skipped, so there is still
    // an entry for each table.
    EXPECT_EQ(Values(reports, QStringLiteral("$LANE6")), (QStringList{"Achse", ""}));
    EXPECT_EQ(Values(reports, QStringLiteral("$LANE9")), (QStringList{"R  3", ""}));
    EXPECT_EQ(Values(reports, QStringLiteral("WIDTH6")), (QStringList{"0.0", ""})) << "the alignment's column";
    // Offsets are sums of the 3 m widths, without a sign: 5 lanes give 15 for L5, 4 lanes give 12
    // for R4.
    EXPECT_EQ(Values(reports, QStringLiteral("OFFSET1")), (QStringList{"15.00000", "12.00000"}));
    EXPECT_EQ(Values(reports, QStringLiteral("CFALL3")), (QStringList{"-2.000000", ""})) << "the second table ends";
    // The gradient rises from 100 to 101 over 100 m, so it is at 100.5 at station 50.
    EXPECT_EQ(Values(reports, QStringLiteral("HEIGHT6"))[0], QStringLiteral("100.500000"));
}

TEST(KxSurfaceReport, WithoutStationsTheEnteredValuesAtThePoints)
{
    KxSurface book(nullptr, QStringLiteral("A1"));
    book.AddPoint(1, 3.5, 0.0, -2.5, 7, 0.0, 0.0);
    // Flags 6 mark a crossfall without a width, so the 0.0 given as width is no value of the lane.
    // The 500 comes back below as the radius.
    book.AddPoint(1, 0.0, 40.0, 1.0, 6, 0.0, 500.0);
    book.AddPoint(1, 4.0, 100.0, -2.5, 7, 0.0, 0.0);
    KxRecordingReports reports;
    ASSERT_EQ(book.ReportLanes(reports, {book.GetRlane(0), nullptr}, nullptr), 1);
    EXPECT_EQ(Values(reports, QStringLiteral("STAT")), (QStringList{"0", "40", "100"}));
    // The difference is the one to the next station: 40 - 0, then 100 - 40, and nothing after the
    // last.
    EXPECT_EQ(Values(reports, QStringLiteral("SDIFF")), (QStringList{"40.0000", "60.0000", ""}));
    EXPECT_EQ(Values(reports, QStringLiteral("WIDTH1")), (QStringList{"3.50000", "", "4.00000"}))
        << "a crossfall point has no width";
    EXPECT_EQ(Values(reports, QStringLiteral("CFALL1")), (QStringList{"-2.500000", "1.000000", "-2.500000"}));
    EXPECT_EQ(Values(reports, QStringLiteral("CRAD1")), (QStringList{"", "500.000", ""}));
    // The width at 40 is interpolated between 3.5 at 0 and 4.0 at 100: 3.5 + 0.5 * 0.4 = 3.7.
    EXPECT_EQ(Values(reports, QStringLiteral("OFFSET1"))[1], QStringLiteral("3.70000")) << "but its offset";
    KxRecordingReports none;
    EXPECT_EQ(KxSurface(nullptr, QStringLiteral("A1")).Report(none, nullptr), 0) << "no lane with points";
    // The failing template is the value table, and the lane is the one that was listed above, so
    // the 0 below is not for want of points.
    none.failingTemplates.insert(QStringLiteral("Profile.ListSurface5"));
    EXPECT_EQ(book.ReportLanes(none, {book.GetRlane(0)}, nullptr), 0);
}
// The empty class gives these tests a suite name of their own, since TEST_F takes it from the
// class.
class KxSurfaceReportListTest : public KxSurfaceListFixture
{
};

// The program's own templates (data/ORTELA.GON) take every value of the pavement-book list.
TEST_F(KxSurfaceReportListTest, ProgramTemplatesTakeTheList)
{
    KxReports* reports = ProgramReports();
    KxSurface book(nullptr, QStringLiteral("A1"));
    // Lane 1 is named and given the gradient before it has a point, so SetLaneName has to make the
    // lane itself.
    book.SetLaneName(1, QStringLiteral("Fahrbahn"), 1, 1, 0);
    for (const double station : {0.0, 100.0}) {
        book.AddPoint(1, 3.5, station, -2.5, 7, 0.0, 0.0);
        book.AddPoint(-1, 3.0, station, -2.0, 7, 0.0, 0.0);
    }
    // Without stations the rows stand at the entered points, 0 and 100.
    EXPECT_EQ(book.Report(*reports, nullptr), 1);
    const QString list = ListWithoutNotes(reports);
    for (const char* text : {"Deckenbuch zur Achse A1", "R1    Fahrbahn", "mit Gradiente", "-2.500000"})
        EXPECT_TRUE(list.contains(QString::fromUtf8(text))) << text << "\n" << list.toStdString();
}
} // namespace kxsurfacereporttest
