// The station and offset click tool of the project view against an alignment: station, signed offset, foot point,
// bearing to the foot and tangent of the alignment's perpendicular (a straight alignment of the test's own, whose
// answers are plain plane geometry worked out by hand below), the height difference to its gradient, the search
// window of 20 % of the length plus 100 m beyond the ends and 1000 m aside, the remarks and element markers of the
// list, and the right clicks.

#include "KxClickToolTestSupport.h"

#include "clicktools/ui/KxClickToolTexts.h"
#include "clicktools/ui/KxOffsetDialog.h"
#include "stdfile/KxStdFile.h"
#include "tests/KxFacadeFakeAxes.h"

namespace
{
class KxOffsetDialogTest : public kxclicktest::ClickToolTest
{
protected:
    void SetUp() override
    {
        ClickToolTest::SetUp();
        // An eastward straight of 100 m with the gradient 100 m to 110 m: the right side is the south.
        axes = std::make_unique<kxfacadefakeaxes::Installed>(
            std::vector<kxfacadefakeaxes::Straight>{{QStringLiteral("A1"), 1000, 2000, 1100, 2000, 100.0, 110.0}});
        kxcoortest::AddPoints(project, {
                                           {QStringLiteral("P1"), 1030, 1990, 105.0, 7, QString(), QString()},
                                           {QStringLiteral("P2"), 1050, 2005, 0.0, 3, QString(), QString()},
                                           {QStringLiteral("P3"), 1219, 2000, 0.0, 3, QString(), QString()},
                                           {QStringLiteral("P4"), 1221, 2000, 0.0, 3, QString(), QString()},
                                           {QStringLiteral("P5"), 1050, 3001, 0.0, 3, QString(), QString()},
                                           {QStringLiteral("P6"), 1000, 1990, 0.0, 3, QString(), QString()},
                                           {QStringLiteral("H"), 0, 0, 50.0, 4, QString(), QString()},
                                       });
        ASSERT_NE(project.GetAxes(1), nullptr);
        ASSERT_EQ(project.ActivateAxis(0), 1);
        tool = Run(new KxOffsetDialog(&host, &project), 34328);
        ASSERT_NE(tool->GetReference(), nullptr);
    }
    void TearDown() override
    {
        ClickToolTest::TearDown();
        axes.reset();
    }
    static QString Reading(double station, double offset)
    {
        return QStringLiteral("Station: %1, Abstand: %2 m")
            .arg(KxStdFile::FormatDist(station, 1, u'.', 0), KxStdFile::FormatDist(offset, 1, u'.', 0));
    }
    std::unique_ptr<kxfacadefakeaxes::Installed> axes;
    KxOffsetDialog* tool = nullptr;
};
} // namespace

TEST_F(KxOffsetDialogTest, StationOffsetFootBearingAndTangentOfAClickedPoint)
{
    EXPECT_EQ(tool->GetResult(), QStringLiteral("Klicken Sie bitte einen Punkt"));
    EXPECT_EQ(tool->CatchPoint(Point("P1")), 1);
    EXPECT_DOUBLE_EQ(tool->GetStation(), 30.0);
    EXPECT_DOUBLE_EQ(tool->GetOffset(), 10.0) << "right of the direction";
    EXPECT_EQ(tool->GetFoot(), KxPoint(1030, 2000));
    EXPECT_NEAR(tool->GetBearing(), 0.0, 1e-9) << "from the point north to its foot";
    EXPECT_NEAR(tool->GetTangent(), 100.0, 1e-7) << "the straight runs east";
    // Elevation 103 m at station 30: dH 2 m over 10 m.
    EXPECT_EQ(tool->GetResult(), Reading(30.0, 10.0) + QStringLiteral(", dH: ") +
                                     KxStdFile::FormatDeltaH(2.0, 1, u'.', 0) + QStringLiteral(" m, ") +
                                     KxStdFile::FormatDist(20.0, 1, u'.', 0) + QStringLiteral(" %"));
    EXPECT_EQ(tool->CatchPoint(Point("P2")), 1);
    EXPECT_DOUBLE_EQ(tool->GetOffset(), -5.0) << "left of the direction";
    EXPECT_NEAR(tool->GetBearing(), 200.0, 1e-7) << "the suite's gon factor 63.66197723";
    EXPECT_EQ(tool->GetResult(), Reading(50.0, -5.0)) << "no height, no height difference";
    EXPECT_EQ(tool->GetSize(), 2);
}

TEST_F(KxOffsetDialogTest, PointsOutsideTheSearchWindowOrWithoutPositionAreRefused)
{
    const struct
    {
        const char* name;
        bool taken;
    } cases[] = {
        {"P3", true},  // station 219: 20 % of 100 m plus 100 m beyond the end, less 1 m
        {"P4", false}, // station 221
        {"P5", false}, // 1001 m to the left
        {"H", false},  // no position
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        beep.Clear();
        const std::int64_t size = tool->GetSize();
        EXPECT_EQ(tool->CatchPoint(Point(c.name)), 1);
        EXPECT_EQ(tool->GetSize(), size + (c.taken ? 1 : 0));
        EXPECT_EQ(beep.Count(), c.taken ? 0 : 1);
    }
}

TEST_F(KxOffsetDialogTest, TheListMarksProlongationsAndElementEnds)
{
    tool->CatchPoint(Point("P1"));
    tool->CatchPoint(Point("P3"));
    tool->CatchPoint(Point("P6"));
    delete host.task;
    host.task = nullptr;
    const QStringList& rows = app.Reports().rows;
    ASSERT_EQ(rows.size(), 1);
    const QString& row = rows[0];
    EXPECT_TRUE(row.startsWith(QStringLiteral("ToolDlg.CalculateOffset| $LINE=A1; $REDUCE=Keine Korrektion")));
    EXPECT_TRUE(row.contains(QStringLiteral(" $NAME=P1;"))) << row.toStdString();
    EXPECT_TRUE(row.contains(QStringLiteral(" STATION=30.0000; STATIONCOOR=30.0000; DIST=10.0000;")));
    EXPECT_TRUE(row.contains(QStringLiteral(" HAXIS=103.000000; HDIFF=-2.000000;")));
    EXPECT_TRUE(row.contains(QStringLiteral(" STATION=219.0000;")));
    EXPECT_TRUE(row.contains(QStringLiteral(" $REMARK=üS;"))) << "P3 lies on the prolongation";
    EXPECT_TRUE(row.contains(QStringLiteral(" STATION=0.0000;")));
    EXPECT_TRUE(row.contains(QStringLiteral(" $ELEMENT=<---------------;"))) << "P6 at the start of the element";
}

TEST_F(KxOffsetDialogTest, ARightClickReturnsToTheLiveReadingAndASecondOneEndsTheTool)
{
    tool->CatchPoint(Point("P1"));
    const QString shown = tool->GetResult();
    tool->CatchCoords(1060, 1980, 0.5, 0);
    EXPECT_EQ(tool->GetResult(), shown);
    EXPECT_EQ(tool->CatchCoords(1060, 1980, 0.5, 3), 1);
    EXPECT_EQ(host.endMessages, 0);
    tool->CatchCoords(1060, 1980, 0.5, 0);
    EXPECT_EQ(tool->GetResult(), Reading(60.0, 20.0));
    EXPECT_EQ(tool->CatchCoords(1060, 1980, 0.5, 3), 1);
    EXPECT_EQ(host.endMessages, 1);
}
