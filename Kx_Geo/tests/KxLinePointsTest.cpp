// KxLinePoints: detail points of a measurement line from A (100, 200, height 100) at abscissa 0 to B (150, 200,
// height 101) at abscissa 50, due east at scale 1: relative rows accumulate, the plan positions follow the line
// (a point (a, o) lies at east 100 + a, north 200 - o), storing adds all named rows in one undo group with validity 7
// or, without a height text, 3, stops at a refused name, and the list report writes the line and its points.

#include "linecons/KxLinePoints.h"

#include "KxObsListFiles.h"
#include "api/KxProject.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

namespace kxlinepointstest
{
using Row = KxLinePoints::Row;

// The values stay text, just as a user would type them, and are converted only by the code under
// test. Without a height the text is empty, which leads to validity 3 when the point is stored.
Row MakeRow(const char* name, const char* a, const char* o, const char* height = "")
{
    Row row;
    row.name = QString::fromUtf8(name);
    row.abscissa = QString::fromUtf8(a);
    row.ordinate = QString::fromUtf8(o);
    row.height = QString::fromUtf8(height);
    return row;
}

// Tests the computing, storing and reporting of the rows without any dialog. The line is built
// directly from coordinates, and the points A and B exist in the project so that the report can
// name them.
class KxLinePointsTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        int mode = 0;
        // The points must get the indexes 0 and 1, which also shows that the project starts out
        // empty; the undo test relies on these two being its only points.
        ASSERT_EQ(project->AddTaskPoint(QStringLiteral("A"), KxPoint3D(100, 200, 100), 7, tag_OBJINFO(), &mode,
                                        KxFeedback::Silent()),
                  0);
        ASSERT_EQ(project->AddTaskPoint(QStringLiteral("B"), KxPoint3D(150, 200, 101), 7, tag_OBJINFO(), &mode,
                                        KxFeedback::Silent()),
                  1);
        // The abscissa difference of 50 equals the plan distance 150 - 100, which gives scale 1.
        // The definition can fail, so the result is checked before it is used.
        line = KxRefLine::Define(KxPoint(100, 200), KxPoint(150, 200), 0, 0, 0, 50, 1.0, 1e-4);
        ASSERT_TRUE(line);
        // The heights are not part of the definition and are set afterwards.
        line->SetHeights(100, 101);
    }
    std::int64_t Index(const char* name) const { return project->GetPointIndex(QString::fromUtf8(name), nullptr); }

    KxTestProject project;
    std::optional<KxRefLine> line;
};
} // namespace kxlinepointstest

using namespace kxlinepointstest;

TEST_F(KxLinePointsTest, RelativeRowsAccumulateFromTheLineOriginOverNamedRowsOnly)
{
    // The middle row has no name; its 99 would show up in every later sum if it were counted.
    const std::vector<Row> rows = {MakeRow("1", "10", "2"), MakeRow("", "99", "99"), MakeRow("2", "5", "-1")};
    struct Case
    {
        std::size_t row;
        bool relative;
        double a, o;
    };
    // Row 2 relative is 10 + 5 = 15 and 2 - 1 = 1, across the unnamed row. Not relative, it keeps
    // its own values.
    for (const Case& c : {Case{0, true, 10, 2}, Case{2, true, 15, 1}, Case{2, false, 5, -1}}) {
        SCOPED_TRACE(testing::Message() << c.row << (c.relative ? " relative" : ""));
        double a = 0, o = 0;
        KxLinePoints::Accumulated(rows, c.row, c.relative, &a, &o);
        EXPECT_DOUBLE_EQ(a, c.a);
        EXPECT_DOUBLE_EQ(o, c.o);
    }
    const std::vector<KxLinePoints::Point> points = KxLinePoints::Points(rows, *line, true);
    // The unnamed row yields no point, so index 1 here is the row named 2: east 100 + 15, north
    // 200 - 1.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[1].plan.x, 115.0, 1e-12);
    EXPECT_NEAR(points[1].plan.y, 199.0, 1e-12);
    EXPECT_EQ(KxLinePoints::NamedCount(rows), 2);
}

TEST_F(KxLinePointsTest, StoringAddsAllNamedRowsInOneUndoGroupWithTheirValidity)
{
    // The three heights are a plain number, a number behind "L=" and none at all.
    const std::vector<Row> rows = {MakeRow("N1", "20", "3", "101.25"), MakeRow("N2", "25", "0", "L=100.500"),
                                   MakeRow("N3", "30", "-4"), MakeRow("", "1", "1")};
    KxRecordingFeedback feedback;
    // The false takes each row from the line origin: N2 lies at 100 + 25 = 125 and not at 145, as
    // it would with summed rows.
    const KxLinePoints::Stored stored = KxLinePoints::Store(*project, rows, {}, *line, false, feedback);
    EXPECT_EQ(stored.added, 3u);
    EXPECT_TRUE(stored.complete);
    struct Case
    {
        const char* name;
        double x, y, z;
        std::uint32_t validity;
    };
    for (const Case& c :
         {Case{"N1", 120, 197, 101.25, 7}, Case{"N2", 125, 200, 100.5, 7}, Case{"N3", 130, 204, 0, 3}}) {
        SCOPED_TRACE(c.name);
        const std::int64_t i = Index(c.name);
        ASSERT_GE(i, 0);
        const KxPoint3D p = project->GetPoint3D(i);
        EXPECT_NEAR(p.x, c.x, 1e-9);
        EXPECT_NEAR(p.y, c.y, 1e-9);
        EXPECT_EQ(project->GetPointValidity(i) & 7u, c.validity);
        // Without a height the z of the point means nothing, so it is compared only for validity
        // 7.
        if (c.validity == 7) EXPECT_NEAR(p.z, c.z, 1e-9);
    }
    project.Undo();
    // The two points left are A and B from SetUp.
    EXPECT_EQ(project->GetPointCount(), 2) << "one undo takes all three back";
}

TEST_F(KxLinePointsTest, ARefusedNameEndsTheStoringAndKeepsThePointsBeforeIt)
{
    // The refused name is in the middle, so that one valid row comes before it and one after it.
    const std::vector<Row> rows = {MakeRow("N1", "20", "3"), MakeRow("N*2", "25", "0"), MakeRow("N3", "30", "-4")};
    KxRecordingFeedback feedback;
    const KxLinePoints::Stored stored = KxLinePoints::Store(*project, rows, {}, *line, false, feedback);
    EXPECT_EQ(stored.added, 1u);
    // `added` alone would not show that rows are missing; `complete` tells a broken-off run from a
    // full one.
    EXPECT_FALSE(stored.complete);
    EXPECT_GE(Index("N1"), 0);
    // N3 is valid in itself but is no longer tried.
    EXPECT_LT(Index("N3"), 0);
}

TEST_F(KxLinePointsTest, NothingToStoreWithoutNamedRows)
{
    KxRecordingFeedback feedback;
    // A row without a name does not count even when it has coordinates, neither for storing nor
    // for the report.
    EXPECT_EQ(KxLinePoints::Store(*project, {MakeRow("", "1", "1")}, {}, *line, false, feedback).added, 0u);
    EXPECT_EQ(KxLinePoints::Report(Reports(), *project, KxRefLine::Values(), *line, {MakeRow("", "1", "1")}, {}, false),
              0);
}

TEST_F(KxLinePointsTest, TheReportListsTheLineTheTiePointsAndTheRows)
{
    KxRefLine::Values values;
    values.point1 = Index("A");
    values.point2 = Index("B");
    values.abscissa2 = 50.0;
    const std::vector<Row> rows = {MakeRow("N1", "20", "3", "101.25"), MakeRow("N2", "25", "-2")};
    ASSERT_EQ(KxLinePoints::Report(Reports(), *project, values, *line, rows, {}, false), 1);
    // The list is closed first, so that its whole text can be read.
    Reports().CloseAllTmpLists(1);
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("Kleinpunkte einer Messungslinie"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("  50.0000"))) << list.toStdString();
    const QStringList lines = list.split(u'\n');
    // Finds the first line that begins with the name. The blank after the name keeps N1 from
    // matching a longer name such as N10. Without a match the result is empty and the checks on it
    // fail.
    const auto row = [&lines](const QString& name) {
        for (const QString& l : lines)
            if (l.startsWith(QStringLiteral("  ") + name + u' ') || l.trimmed().startsWith(name + u' ')) return l;
        return QString();
    };
    EXPECT_TRUE(row(QStringLiteral("N1")).contains(QStringLiteral("120.000"))) << list.toStdString();
    EXPECT_TRUE(row(QStringLiteral("N1")).contains(QStringLiteral("197.000")));
    EXPECT_TRUE(row(QStringLiteral("N1")).contains(QStringLiteral("101.250")));
    // The negative ordinate of N2 moves it north: 200 + 2 = 202.
    EXPECT_TRUE(row(QStringLiteral("N2")).contains(QStringLiteral("202.000")));
    EXPECT_TRUE(row(QStringLiteral("B")).contains(QStringLiteral("150.000")));
}
