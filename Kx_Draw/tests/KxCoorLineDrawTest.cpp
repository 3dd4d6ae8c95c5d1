// KxCoorLine drawing on a recording device context: gaps at the vertex points scaled by their symbol sizes,
// short segments swallowed by their gaps, no gaps for a line whose symbol size is 0, the direction arrows
// and the settings that switch them, and the area fill.
//
// View of every case: sx = sy = 10 pixels per metre, x0 = -5, ytop = 20, so plan (x, y) lies at the device
// point (10 x + 50, 200 - 10 y).

#include "coorbase/KxCoorLine.h"

#include "KxCoorDisplayTestSupport.h"
#include "app/KxCoreServices.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "testsupport/KxRecordingDC.h"

#include <gtest/gtest.h>

#include <QBrush>
#include <QPoint>
#include <QRegion>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using kxcoordisplaytest::KxTestProject;
using Segment = std::pair<QPoint, QPoint>;

/// Points 1 (0, 0), 2 (10, 0), 3 (10, 10) and 4 (1.5, 0); 1, 2 and 4 of code "GAPA" (symbol size 2),
/// 3 of "GAPB" (size 4); lines are of code "GAPL" (size 2 unless a case changes it).
class CoorLineDrawTest : public ::testing::Test
{
protected:
    /// A project view is the active frame: the layer table keeps its view settings for it.
    class ProjectViewServices : public KxCoreServices
    {
    public:
        int GetActiveFrameType() override { return 1; }
    };

    void SetUp() override
    {
        previousServices = KxCoreServices::Install(&services);
        project = std::make_unique<KxTestProject>();
        project->AddPoints({{"1", 0, 0, 1e100, "GAPA"},
                            {"2", 10, 0, 1e100, "GAPA"},
                            {"3", 10, 10, 1e100, "GAPB"},
                            {"4", 1.5, 0, 1e100, "GAPA"}});
        project->SetObjTypeSymbolSize(project->GetObjTypeIndex(QStringLiteral("GAPA")), 2.0);
        project->SetObjTypeSymbolSize(project->GetObjTypeIndex(QStringLiteral("GAPB")), 4.0);
        lineType = services.GetLineTypes()->GetLineType(1, 0);
        ASSERT_NE(lineType, nullptr);
        layers = services.GetLayers();
        layers->SetViewLineDirection(0);
    }
    void TearDown() override
    {
        project.reset();
        KxCoreServices::Install(previousServices);
    }

    KxCoorLine* Line(const std::vector<const char*>& names, double lineSize = 2.0)
    {
        std::vector<std::int64_t> points;
        for (const char* name : names)
            points.push_back(project->PointIndex(name));
        KxCoorLine* line = project->AddLine("L1", "GAPL", points);
        project->SetObjTypeSymbolSize(line->GetObjType(), lineSize);
        return line;
    }
    void Draw(KxCoorLine* line, double gap, int noDecorations = 1, int direction = 0, KxCoorBase* base = nullptr)
    {
        line->Draw(&dc, 10.0, -5.0, 10.0, 20.0, nullptr, gap, lineType, base ? base : project.get(), nullptr,
                   noDecorations, direction, nullptr);
    }
    std::vector<Segment> Segments() const
    {
        std::vector<Segment> result;
        for (const auto& op : dc.OpsOf(kxw::RecordingDC::Op::Line))
            result.emplace_back(op.from, op.to);
        return result;
    }

    ProjectViewServices services;
    KxCoreServices* previousServices = nullptr;
    std::unique_ptr<KxTestProject> project;
    kxw::RecordingDC dc;
    KxLineType* lineType = nullptr;
    KxLayers* layers = nullptr;
};
} // namespace

TEST_F(CoorLineDrawTest, GapsScaleWithTheSymbolSizesOfTheVertexPoints)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> names;
        double lineSize;
        std::vector<Segment> expected;
    };
    const std::vector<Case> cases = {
        // Gap 2 with line size 2: half the gap (1 m) at points of size 2, 2 m at point 3 of size 4.
        {"two legs", {"1", "2", "3"}, 2.0, {{{60, 200}, {140, 200}}, {{150, 190}, {150, 120}}}},
        // Leg 1-4 (1.5 m) is shorter than its gaps (2 m): skipped; the next leg starts from point 1.
        {"short leg", {"1", "4", "2"}, 2.0, {{{60, 200}, {140, 200}}}},
        // A presentation entry of symbol size 0 leaves no gaps (instead of dividing by 0).
        {"line size 0", {"1", "2", "3"}, 0.0, {{{50, 200}, {150, 200}}, {{150, 200}, {150, 100}}}},
    };
    for (const Case& c : cases) {
        dc.Clear();
        Draw(Line(c.names, c.lineSize), 2.0);
        EXPECT_EQ(Segments(), c.expected) << c.what;
    }
}

TEST_F(CoorLineDrawTest, LegShorterThanTheGapDrawsNothingAndNoGapDrawsTheWholeLine)
{
    KxCoorLine* line = Line({"1", "4"});
    Draw(line, 2.0);
    EXPECT_TRUE(Segments().empty());
    Draw(line, 0.0);
    EXPECT_EQ(Segments(), (std::vector<Segment>{{{50, 200}, {65, 200}}}));
}

TEST_F(CoorLineDrawTest, ArrowSitsInTheMiddleOfTheLegAndFollowsTheSettings)
{
    KxCoorLine* line = Line({"1", "2"});
    layers->SetViewLineDirection(2);
    Draw(line, 0.0, 0);
    const auto arrows = dc.OpsOf(kxw::RecordingDC::Op::Polygon);
    ASSERT_EQ(arrows.size(), 1);
    const QPolygon triangle = arrows.first().points;
    ASSERT_EQ(triangle.size(), 3);
    // Tip ahead of the leg's middle (device x 100) by half the arrow size, the base behind it by as much,
    // the base corners 0.3 arrow sizes to either side of the leg.
    const int arrow = triangle[0].x() - triangle[1].x();
    EXPECT_GT(arrow, 5);
    EXPECT_NEAR(triangle[0].x() + triangle[1].x(), 200, 1);
    EXPECT_EQ(triangle[0].y(), 200);
    EXPECT_EQ(triangle[1].x(), triangle[2].x());
    EXPECT_NEAR(triangle[2].y() - triangle[1].y(), 0.6 * arrow, 1.5);

    struct Case
    {
        unsigned setting;
        int noDecorations;
        int direction;
        int arrows;
    };
    for (const Case& c : {Case{1, 0, 0, 0}, Case{1, 0, 1, 1}, Case{2, 1, 1, 0}, Case{0, 0, 1, 0}}) {
        dc.Clear();
        layers->SetViewLineDirection(c.setting);
        Draw(line, 0.0, c.noDecorations, c.direction);
        EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Polygon).size(), c.arrows)
            << c.setting << " " << c.noDecorations << " " << c.direction;
    }
}

TEST_F(CoorLineDrawTest, LegShorterThanTwoArrowSizesHasNoArrow)
{
    KxCoorLine* line = Line({"1", "4"});
    layers->SetViewLineDirection(2);
    // 1.5 m at 10 pixels per metre is 15 pixels, less than two arrows of at least 8 pixels.
    Draw(line, 0.0, 0);
    EXPECT_TRUE(dc.OpsOf(kxw::RecordingDC::Op::Polygon).empty());
    EXPECT_EQ(Segments().size(), 1u);
}

TEST_F(CoorLineDrawTest, FillClosesAnOpenLineAndNeedsABrush)
{
    KxCoorLine* line = Line({"1", "2", "3"});
    line->DrawFill(&dc, 10.0, -5.0, 10.0, 20.0, nullptr);
    EXPECT_TRUE(dc.Ops().isEmpty());
    const QBrush brush(Qt::red);
    line->DrawFill(&dc, 10.0, -5.0, 10.0, 20.0, &brush);
    const auto polygons = dc.OpsOf(kxw::RecordingDC::Op::Polygon);
    ASSERT_EQ(polygons.size(), 1);
    EXPECT_EQ(polygons.first().points, QPolygon({{50, 200}, {150, 200}, {150, 100}, {50, 200}}));
    EXPECT_EQ(polygons.first().brushColor, QColor(Qt::red));
}
