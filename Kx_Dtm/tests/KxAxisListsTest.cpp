// The element lists of an alignment through the program's templates: a straight, an arc of 200 m, a clothoid and a
// straight with a gradient of three grades and two parabolic roundings; the list file is compared with golden text
// (tests/data/axis/lists_alignment.lst), whose numbers tests/data/axis/offset_make_reference.py checks against
// numpy/scipy (plan by closed forms and quad of the clothoid heading, gradient by the parabola formulas). The rows of
// the edge cases are read from recording reports.

#include "axis/KxAxisLists.h"
#include "axis/KxAxis.h"
#include "surface/KxSurface.h"

#include "KxAxisListFixture.h"
#include "KxDtmListFileFixture.h"

#include <gtest/gtest.h>

namespace
{
/// Straight 0..60 from (1000, 2000) at 50 gon, right arc of 200 m 60..120, clothoid to a straight 120..180,
/// straight 180..250.
void ListsTestPlan(KxAxis& axis)
{
    // A fatal assertion in a helper leaves only the helper; the calling test would go on with an
    // incomplete plan.
    ASSERT_EQ(axis.AddHzElement(1000.0, 2000.0, 50.0, 0.0, 60.0, 0.0, 0.0, 1), 1);
    const struct
    {
        // Stations and curvatures at both ends of an element: 0.005 is 1 / 200 m, equal ends make
        // the arc, 0.005 to 0 the clothoid and 0 to 0 the straight.
        double s1, s2, k1, k2;
    } next[] = {{60.0, 120.0, 0.005, 0.005}, {120.0, 180.0, 0.005, 0.0}, {180.0, 250.0, 0.0, 0.0}};
    for (const auto& e : next) {
        KxPoint end, tangent;
        // The end of the last element so far gives the start point and direction of the next, so
        // the joins fit without typed coordinates. The index has to be taken anew in each round,
        // as the count grows.
        const double phi = axis.GetElementEnd(axis.GetHzElementCount() - 1, &end, &tangent, nullptr);
        ASSERT_EQ(axis.AddHzElement(end.x, end.y, phi, e.s1, e.s2, e.k1, e.k2, 1), 1);
    }
}

/// Vertices (0, 100), (80, 104), (160, 100), (250, 103.6); parabolic roundings of 600 m and 800 m.
void ListsTestGradient(KxAxis& axis)
{
    // Heights come first, then stations, then the inverse rounding radii at both ends. A vertex's
    // rounding is given twice, as the end of one element and the start of the next; 0 at the outer
    // ends means none. The grades are +5 %, -5 % and +4 %, so the tangents are 600 * 0.10 / 2 = 30
    // m and 800 * 0.09 / 2 = 36 m, which fit into the 80 m between the vertices.
    ASSERT_EQ(axis.AddVtElement(100.0, 104.0, 0.0, 80.0, 0.0, 1.0 / 600.0), 1);
    ASSERT_EQ(axis.AddVtElement(104.0, 100.0, 80.0, 160.0, 1.0 / 600.0, 1.0 / 800.0), 1);
    ASSERT_EQ(axis.AddVtElement(100.0, 103.6, 160.0, 250.0, 1.0 / 800.0, 0.0), 1);
}

class KxAxisListsTest : public dtmlistfile::Fixture
{
};

// The three lists end up in one file in the order of the calls, so changing that order breaks the
// comparison as much as a changed number does.
TEST_F(KxAxisListsTest, ElementGradientAndJoinListsMatchTheGoldenText)
{
    KxAxis axis(QStringLiteral("A1"));
    axis.SetDescription(QStringLiteral("Ortsumgehung"));
    ListsTestPlan(axis);
    ListsTestGradient(axis);
    KxReports* reports = app.GetReports(1);
    const KxAxisLists lists(axis);
    EXPECT_EQ(lists.ListHzElements(*reports), 1);
    EXPECT_EQ(lists.ListVtElements(*reports, KxSurface::GetLaneDescription(nullptr, 1)), 1);
    EXPECT_EQ(lists.ListHzDifferences(*reports), 1);
    // Compared as std::string, which gtest can print in readable form when the texts differ.
    EXPECT_EQ(Written(QStringLiteral("lists_alignment.lst")).toStdString(),
              Read(kxtest::DataPath(QStringLiteral("axis/lists_alignment.lst"))).toStdString());
}

// Curvature 0 has no finite radius and no centre, so the radii appear as a word and the centre
// fields are blank.
TEST(KxAxisListsRowsTest, OneStraightHasInfiniteRadiiAndNoDifferences)
{
    KxAxis axis(QStringLiteral("G"));
    ASSERT_EQ(axis.AddHzElement(0.0, 0.0, 100.0, 0.0, 50.0, 0.0, 0.0, 1), 1);
    axislists::RecordingReports reports;
    const KxAxisLists lists(axis);
    ASSERT_EQ(lists.ListHzElements(reports), 1);
    EXPECT_EQ(reports.Field(QStringLiteral("RADIUS1")), QStringList{QStringLiteral("unendlich")});
    EXPECT_EQ(reports.Field(QStringLiteral("RADIUS2")), QStringList{QStringLiteral("unendlich")});
    // A list with one empty string means that the field was set once to blank. A field that was
    // never set would give an empty list and fail.
    EXPECT_EQ(reports.Field(QStringLiteral("EASTC")), QStringList{QString()});
    EXPECT_EQ(reports.Field(QStringLiteral("NORTHC")), QStringList{QString()});
    // A fresh recorder, because values pile up by field name over all the lists written to it.
    axislists::RecordingReports joins;
    ASSERT_EQ(lists.ListHzDifferences(joins), 1);
    // The only element has no predecessor to be compared with, yet its row is written with blank
    // differences.
    for (const char* field : {"SDIFF", "EDIFF", "NDIFF", "HZDIFF", "BDIFF", "RDIFF"})
        EXPECT_EQ(joins.Field(QString::fromLatin1(field)), QStringList{QString()}) << field;
    EXPECT_EQ(joins.loaded, QStringList{QStringLiteral("Axis.List3")});
}

TEST(KxAxisListsRowsTest, ExactJoinsShowZeroDifferencesAndStraightsNoRadiusDifference)
{
    KxAxis axis(QStringLiteral("G"));
    ASSERT_EQ(axis.AddHzElement(0.0, 0.0, 100.0, 0.0, 50.0, 0.0, 0.0, 1), 1);
    // Starts where the first straight ends: 50 m at 100 gon from (0, 0) lead to (50, 0) at station
    // 50.
    ASSERT_EQ(axis.AddHzElement(50.0, 0.0, 100.0, 50.0, 80.0, 0.0, 0.0, 1), 1);
    axislists::RecordingReports joins;
    ASSERT_EQ(KxAxisLists(axis).ListHzDifferences(joins), 1);
    // Index 1 is the row of the second element, the first one that has a join. Zero differences
    // are written out, BDIFF with eight decimals and the others with five; RDIFF stays blank
    // because two infinite radii have no difference.
    const struct
    {
        const char* field;
        const char* second;
    } cases[] = {{"SDIFF", "0.00000"},  {"EDIFF", "0.00000"},    {"NDIFF", "0.00000"},
                 {"HZDIFF", "0.00000"}, {"BDIFF", "0.00000000"}, {"RDIFF", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(joins.Field(QString::fromLatin1(c.field)).value(1), QString::fromLatin1(c.second)) << c.field;
}

TEST(KxAxisListsRowsTest, GradientRowsAndTheAlignmentWithoutGradient)
{
    KxAxis axis(QStringLiteral("V"));
    ListsTestPlan(axis);
    const KxAxisLists lists(axis);
    axislists::RecordingReports none;
    EXPECT_EQ(lists.ListVtElements(none, QString()), 0);
    EXPECT_TRUE(none.loaded.isEmpty()) << "no gradient: not even the template";
    EXPECT_TRUE(none.values.isEmpty());

    // The gradient is added after the lists object was made and still appears in the next call, so
    // KxAxisLists reads the alignment when it is called; the axis has to outlive it.
    ListsTestGradient(axis);
    axislists::RecordingReports rows;
    ASSERT_EQ(lists.ListVtElements(rows, QString()), 1);
    EXPECT_EQ(rows.loaded, QStringList{QStringLiteral("Axis.List2")});
    // Rows stand for vertices, not elements: three elements have four vertices.
    EXPECT_EQ(rows.Field(QStringLiteral("POINTNO")).size(), 4);
    // The first and the last vertex carry no rounding. Their fields are still set, to blank, which
    // keeps the number of values equal to the number of rows.
    for (const char* field : {"RADIUS", "$BEND", "STATTA", "HTA", "STATTE", "HTE"}) {
        const QStringList values = rows.Field(QString::fromLatin1(field));
        ASSERT_EQ(values.size(), 4) << field;
        EXPECT_TRUE(values.first().isEmpty()) << field;
        EXPECT_TRUE(values.last().isEmpty()) << field;
        EXPECT_FALSE(values.value(1).isEmpty()) << field;
    }
    // At station 80 the grade turns from +5 % to -5 %, a crest; at 160 from -5 % to +4 %, a sag.
    EXPECT_EQ(rows.Field(QStringLiteral("$BEND")).value(1), QStringLiteral("Kuppe"));
    EXPECT_EQ(rows.Field(QStringLiteral("$BEND")).value(2), QStringLiteral("Wanne"));
    // Set once for the whole list, unlike the fields of the rows.
    EXPECT_EQ(rows.Field(QStringLiteral("$VTYPE")), QStringList{QStringLiteral("Parabel")});
    // No element follows the last vertex, so it has no grade to show.
    EXPECT_EQ(rows.Field(QStringLiteral("GRADIENT")).last(), QString());
}

// Plan and gradient are both there, so the refused template alone makes each list return 0 before
// it sets a field or puts out a row.
TEST(KxAxisListsRowsTest, MissingTemplatesWriteNothing)
{
    KxAxis axis(QStringLiteral("M"));
    ListsTestPlan(axis);
    ListsTestGradient(axis);
    axislists::RecordingReports reports;
    reports.loadable = 0;
    const KxAxisLists lists(axis);
    EXPECT_EQ(lists.ListHzElements(reports), 0);
    EXPECT_EQ(lists.ListVtElements(reports, QString()), 0);
    EXPECT_EQ(lists.ListHzDifferences(reports), 0);
    EXPECT_TRUE(reports.values.isEmpty());
    EXPECT_EQ(reports.outputs, 0);
}
} // namespace
