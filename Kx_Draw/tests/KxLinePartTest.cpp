// The part of a line the line part selection hands over: vertex rows in both directions (an arc moves to the other
// end of its leg and turns the other way), the marks in user slot 2 and the marked run, and radii shown in the
// measurement horizon.

#include "KxCoorTestSupport.h"
#include "KxDatumTestSupport.h"
#include "api/KxDatum.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "points/KxPointArray.h"
#include "polytasks/KxLinePart.h"

#include <gtest/gtest.h>
#include <memory>

namespace kxlineparttest
{
class KxLinePartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kxcoortest::AddPoints(project, {{QStringLiteral("A"), 0.0, 0.0, 10.0, 7, QString(), QString()},
                                        {QStringLiteral("B"), 10.0, 0.0, 12.0, 7, QString(), QString()},
                                        {QStringLiteral("C"), 20.0, 0.0, 0.0, 3, QString(), QString()},
                                        {QStringLiteral("D"), 30.0, 0.0, 0.0, 3, QString(), QString()}});
        // The leg B -> C is a clockwise arc of 8 m, the long one.
        const std::int64_t index = kxcoortest::AddLine(
            project, QStringLiteral("K"), QString(),
            {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}, {0.0, 0.0, 8.0, 0.0});
        ASSERT_GE(index, 0);
        line = project.GetLine(index);
        line->SetArcTypeOfVertex(1, 1);
        points = project.GetPointArray();
    }
    std::int64_t P(const char* name) { return project.GetPointIndex(QString::fromLatin1(name)); }
    std::vector<std::int64_t> PointsOf(const std::vector<KxLinePart::Row>& rows)
    {
        std::vector<std::int64_t> indices;
        for (const KxLinePart::Row& row : rows)
            indices.push_back(row.point);
        return indices;
    }

    KxCoorBase project;
    KxCoorLine* line = nullptr;
    KxPointArray* points = nullptr;
};
} // namespace kxlineparttest

using namespace kxlineparttest;

TEST_F(KxLinePartTest, RowsInBothDirectionsCarryTheArcOfTheirLeg)
{
    const std::vector<KxLinePart::Row> own = KxLinePart::Rows(*line, 0);
    EXPECT_EQ(PointsOf(own), (std::vector<std::int64_t>{P("A"), P("B"), P("C"), P("D")}));
    EXPECT_EQ(own[1].radius, 8.0);
    EXPECT_EQ(own[1].arcType, 1u);
    EXPECT_EQ(own[0].radius, 0.0);
    EXPECT_EQ(own[2].radius, 0.0);

    const std::vector<KxLinePart::Row> back = KxLinePart::Rows(*line, 1);
    EXPECT_EQ(PointsOf(back), (std::vector<std::int64_t>{P("D"), P("C"), P("B"), P("A")}));
    // Backwards the leg C -> B starts at C and turns counter-clockwise.
    EXPECT_EQ(back[1].radius, -8.0);
    EXPECT_EQ(back[1].arcType, 1u);
    EXPECT_EQ(back[2].radius, 0.0);
    EXPECT_EQ(back[0].radius, 0.0);
}

TEST_F(KxLinePartTest, TheMarkedRunKeepsOnlyArcsOfWholeLegs)
{
    KxLinePart::MarkAll(*line, *points);
    const std::vector<KxLinePart::Row> own = KxLinePart::Rows(*line, 0);
    EXPECT_EQ(KxLinePart::MarkedCount(own, *points), 4);
    points->SetUserData(P("A"), 0, KxLinePart::kMarkSlot);
    std::vector<KxLinePart::Row> run = KxLinePart::MarkedRun(own, *points);
    EXPECT_EQ(PointsOf(run), (std::vector<std::int64_t>{P("B"), P("C"), P("D")}));
    EXPECT_EQ(run[0].radius, 8.0) << "B and C both taken";

    points->SetUserData(P("C"), 0, KxLinePart::kMarkSlot);
    run = KxLinePart::MarkedRun(KxLinePart::Rows(*line, 1), *points);
    EXPECT_EQ(PointsOf(run), (std::vector<std::int64_t>{P("D"), P("B")}));
    EXPECT_EQ(run[0].radius, 0.0) << "the arc lost its end C";
    EXPECT_EQ(run[1].radius, 0.0);
    EXPECT_EQ(KxLinePart::MarkedCount(own, *points), 2);
}

// The radius of the leg B -> C is reduced at the middle (15, 0) at the one height there is (B's 12 m); the line's own
// radius stays.
TEST_F(KxLinePartTest, ReducedRadiusTakesTheMiddleAndTheHeightsOfTheArcsEnds)
{
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
    const KxPoint3D from(32600000.0, 5500000.0, 12.0);
    const KxPoint3D to(32600010.0, 5500000.0, 1e100);
    const double at[3] = {32600005.0, 5500000.0, 12.0};
    EXPECT_NEAR(KxLinePart::ReducedRadius(-8.0, from, to, utm), -utm.ReduceDist(at, 8.0, 0.0, 0), 1e-12);
    const KxPoint3D high(32600010.0, 5500000.0, 20.0);
    const double mean[3] = {32600005.0, 5500000.0, 16.0};
    EXPECT_NEAR(KxLinePart::ReducedRadius(8.0, from, high, utm), utm.ReduceDist(mean, 8.0, 0.0, 0), 1e-12);
    EXPECT_NE(utm.ReduceDist(at, 8.0, 0.0, 0), 8.0);
}

// Reading backwards gives the rows that the line turned by KxCoorLine::Reverse gives read forwards.
TEST_F(KxLinePartTest, BackwardsRowsAreTheRowsOfTheReversedLine)
{
    std::unique_ptr<KxCoorLine> turned(line->CopyLine(0, 0, 0));
    ASSERT_NE(turned, nullptr);
    turned->Reverse();
    const std::vector<KxLinePart::Row> expected = KxLinePart::Rows(*turned, 0);
    const std::vector<KxLinePart::Row> back = KxLinePart::Rows(*line, 1);
    ASSERT_EQ(back.size(), expected.size());
    for (std::size_t k = 0; k < back.size(); ++k) {
        EXPECT_EQ(back[k].point, expected[k].point) << k;
        EXPECT_EQ(back[k].radius, expected[k].radius) << k;
        EXPECT_EQ(back[k].arcType, expected[k].arcType) << k;
    }
}
