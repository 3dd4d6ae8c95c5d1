// The terrain-model lines kind of a site plan, drawn from a terrain model face that hands out fixed chains: each
// kind on its layer with the model heights, a closed border of five segments as one polyline of six points, the
// progress growing by one segment's share, only triangle numbers taking the whole share, a model that cannot hand
// out its lines stopping the kind, and the line marks cleared before and after.

#include "KxPlanTestSupport.h"

#include "api/KxDtm.h"
#include "plangen/KxPlanDtmLinesBuilder.h"

#include <map>

using kxplantest::KxPlanFixture;

namespace kxplandtmlinesbuildertest
{
/// A model face of a pentagon border (points 0 to 4), one hole segment and two other lines.
class KxChainDtm : public KxDtm
{
public:
    std::int64_t CountLines(const int enable[4]) override
    {
        lastEnable = {enable[0], enable[1], enable[2], enable[3]};
        return (enable[0] ? 5 : 0) + (enable[1] ? 1 : 0) + (enable[3] ? 2 + (enable[0] ? 0 : 5) + (enable[1] ? 0 : 1) : 0);
    }
    void ClearLineMarks() override
    {
        ++clears;
        handed.clear();
    }
    int GetDtmLines(int kind, std::vector<std::int64_t>& points) override
    {
        points.clear();
        if (failing) return 0;
        if (handed[kind]++) return 1;
        if (kind == 1) points = {0, 1, 2, 3, 4, 0};
        if (kind == 2) points = {5, 6};
        if (kind == 4) points = {7, 8, 9};
        return 1;
    }
    int GetModelPoint(std::int64_t index, double* x, double* y, double* z) const override
    {
        *x = 1000.0 + 2.0 * double(index);
        *y = 2000.0 + double(index % 3);
        *z = 100.0 + double(index);
        return 1;
    }
    int DrawTriNoInPlan(KxDrawBase&, double textHeight, KxFeedback&, double start, double range, int) override
    {
        numbers.push_back({textHeight, start, range});
        return 1;
    }
    std::array<int, 4> lastEnable{};
    std::map<int, int> handed;
    int clears = 0;
    bool failing = false;
    std::vector<std::array<double, 3>> numbers;
};

class KxPlanDtmLinesBuilderTest : public KxPlanFixture
{
protected:
    /// Layer, vertex count and the first vertex's z of each polyline drawn.
    std::vector<std::tuple<QString, std::int64_t, double>> Lines() const
    {
        std::vector<std::tuple<QString, std::int64_t, double>> lines;
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            if (e->nType == kDrawPolyline)
                lines.emplace_back(e->pLayer ? e->pLayer->GetName() : QString(), KxDrawDesc::VertexCount(e),
                                   KxDrawDesc::Slots(e)[2]);
        return lines;
    }
    int Draw(const KxPlanDtmLineParams& params)
    {
        KxPlanBuild build = Build();
        const int result = KxPlanDtmLinesBuilder(build, dtm, params).Draw(10.0, 20.0);
        sheet->Close();
        return result;
    }
    KxChainDtm dtm;
};
} // namespace kxplandtmlinesbuildertest

using kxplandtmlinesbuildertest::KxPlanDtmLinesBuilderTest;

TEST_F(KxPlanDtmLinesBuilderTest, EachKindGoesToItsLayerAndARingIsOnePolyline)
{
    KxPlanDtmLineParams params;
    params.show = {1, 1, 0, 1, 0};
    ASSERT_EQ(Draw(params), 1);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::make_tuple(QStringLiteral("DGM_GRENZE"), std::int64_t(6), 100.0));
    EXPECT_EQ(lines[1], std::make_tuple(QStringLiteral("DGM_AUSSPARUNGEN"), std::int64_t(2), 105.0));
    EXPECT_EQ(lines[2], std::make_tuple(QStringLiteral("DGM_MASCHENLINIEN"), std::int64_t(3), 107.0));
    EXPECT_EQ(dtm.lastEnable, (std::array<int, 4>{1, 1, 0, 1}));
    EXPECT_EQ(dtm.clears, 2);
    // Eight segments share the 20 % of the kind: the progress reaches its end after the last one.
    ASSERT_FALSE(feedback.Percents().isEmpty());
    EXPECT_NEAR(feedback.Percents().front(), 10.0 + 20.0 / 8.0, 1e-9);
    EXPECT_NEAR(feedback.Percents().back(), 30.0, 1e-9);
    EXPECT_TRUE(dtm.numbers.empty());
}

TEST_F(KxPlanDtmLinesBuilderTest, TriangleNumbersAloneTakeTheWholeShareAndHalfBesideLines)
{
    KxPlanDtmLineParams params;
    params.show = {0, 0, 0, 0, 1};
    params.triangleSize = QStringLiteral("2.5");
    ASSERT_EQ(Draw(params), 1);
    EXPECT_TRUE(Lines().empty());
    ASSERT_EQ(dtm.numbers.size(), 1u);
    EXPECT_EQ(dtm.numbers[0], (std::array<double, 3>{0.25, 10.0, 20.0}));

    params.show = {1, 0, 0, 0, 1};
    dtm.numbers.clear();
    ASSERT_EQ(Draw(params), 1);
    ASSERT_EQ(dtm.numbers.size(), 1u);
    EXPECT_NEAR(dtm.numbers[0][1], 20.0, 1e-9);
    EXPECT_NEAR(dtm.numbers[0][2], 10.0, 1e-9);
}

TEST_F(KxPlanDtmLinesBuilderTest, NothingSwitchedOnDrawsNothingAndAFailingModelStops)
{
    KxPlanDtmLineParams params;
    params.show = {0, 0, 0, 0, 0};
    EXPECT_EQ(Draw(params), 1);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(dtm.clears, 0);

    params.show = {1, 0, 0, 0, 0};
    dtm.failing = true;
    EXPECT_EQ(Draw(params), 0);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(dtm.clears, 2);
}
