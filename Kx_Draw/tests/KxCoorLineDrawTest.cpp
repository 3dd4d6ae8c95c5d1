// KxCoorLine drawing on a recording device context: gaps at the vertex points scaled by their symbol sizes,
// short segments swallowed by their gaps, no gaps for a line whose symbol size is 0, the direction arrows
// and the settings that switch them, the hyperlink mark of lines with links in their attributes, and the area
// fill.
//
// View of every case: sx = sy = 10 pixels per metre, x0 = -5, ytop = 20, so plan (x, y) lies at the device
// point (10 x + 50, 200 - 10 y).

#include "coorbase/KxCoorLine.h"

#include "KxCoorDisplayTestSupport.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxPattern.h"
#include "points/KxPointArray.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingDC.h"

#include <gtest/gtest.h>

#include <QBrush>
#include <QPoint>
#include <QRegion>
#include <cmath>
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

TEST_F(CoorLineDrawTest, HyperlinkMarkOfALineWithALinkInItsFirstAttributes)
{
    KxCoorLine* line = Line({"1", "2"});
    const QString behindArrow = QStringLiteral("Notiz>https://example.org/schacht|x");
    const QString third = QStringLiteral("Notiz|x|/daten/plan.pdf");
    struct Case
    {
        const char* what;
        QString attributes;
        int hyperlinks;     // core setting 56
        int attributeCount; // core setting 55
        int view;           // the layer table's hyperlink view
        unsigned direction; // line-direction setting
        double sx;
        int marked;
        double centreY; // the mark's centre (x 5, the middle of the leg)
    };
    // The leg runs east: the mark lies north of its middle, by 0.5 u + 0.125 u (u = 15 / sx) plus, with a
    // line-direction setting, 0.5 e + 0.125 e for the offset e = 7.5 / sx.
    const Case cases[] = {
        {"link behind >", behindArrow, 1, 1, 1, 0, 10.0, 1, 0.9375},
        {"offset for the arrows", behindArrow, 1, 1, 1, 1, 10.0, 1, 1.40625},
        {"setting 56 off", behindArrow, 0, 8, 1, 0, 10.0, 0, 0.0},
        {"view off", behindArrow, 1, 8, 0, 0, 10.0, 0, 0.0},
        {"third attribute not counted", third, 1, 2, 1, 0, 10.0, 0, 0.0},
        {"third attribute counted", third, 1, 3, 1, 0, 10.0, 1, 0.9375},
        {"shorter than 45 pixels", behindArrow, 1, 1, 1, 0, 4.0, 0, 0.0},
    };
    for (const Case& c : cases) {
        line->GetCode()->attributes = c.attributes;
        services.SetSetting(c.hyperlinks, 56);
        services.SetSetting(c.attributeCount, 55);
        layers->SetViewHyperlink(c.view);
        layers->SetViewLineDirection(c.direction);
        KxPointArray marks(100, 0);
        line->Draw(&dc, c.sx, -5.0, c.sx, 20.0, nullptr, 0.0, nullptr, project.get(), nullptr, 0, 0, &marks);
        ASSERT_EQ(marks.GetCount(), c.marked) << c.what;
        if (!c.marked) continue;
        KxPoint centre;
        double z = 0.0;
        EXPECT_EQ(marks.GetPoint(0, &centre, &z), 3u) << c.what;
        EXPECT_NEAR(centre.x, 5.0, 1e-9) << c.what;
        EXPECT_NEAR(centre.y, c.centreY, 1e-9) << c.what;
        EXPECT_EQ(marks.GetName(0).trimmed(), QStringLiteral("L1")) << c.what;
    }
    // Without the list the mark is drawn all the same; printing (no decorations) has none.
    services.SetSetting(1, 56);
    layers->SetViewHyperlink(1);
    KxPointArray marks(100, 0);
    line->Draw(&dc, 10.0, -5.0, 10.0, 20.0, nullptr, 0.0, nullptr, project.get(), nullptr, 1, 0, &marks);
    EXPECT_EQ(marks.GetCount(), 0);
}

namespace
{
/// The elements of the sheet as text: "line|area x,y,gap ..." and "text TEXT x y angle align".
QStringList CoorLinePlanElements(const KxDrawSheet& sheet)
{
    QStringList rows;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        const double* d = KxDrawDesc::Slots(e);
        if (KxDrawDesc::IsLine(e->nType)) {
            QString row = e->nType == kDrawArea ? QStringLiteral("area") : QStringLiteral("line");
            for (std::int64_t i = 0; i < KxDrawDesc::VertexCount(e); ++i)
                row += QStringLiteral(" %1,%2,%3").arg(d[4 * i]).arg(d[4 * i + 1]).arg(d[4 * i + 3]);
            rows << row;
        } else if (e->nType == kDrawText) {
            const char16_t* text = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
            rows << QStringLiteral("text %1 %2 %3 %4 %5")
                        .arg(QString::fromUtf16(text, KxDrawDesc::TextLength(text)))
                        .arg(d[0], 0, 'f', 4)
                        .arg(d[1], 0, 'f', 4)
                        .arg(d[KxDrawDesc::kTextAngle], 0, 'f', 1)
                        .arg(e->nInfo);
        }
    }
    return rows;
}
} // namespace

TEST_F(CoorLineDrawTest, InPlanLineWithGapsAndItsNameAlongTheFirstLongestSegment)
{
    KxCoorLine* line = Line({"1", "2", "3"});
    std::vector<double> sizes(static_cast<std::size_t>(project->GetObjTypeCount()), 0.0);
    sizes[static_cast<std::size_t>(project->GetObjTypeIndex(QStringLiteral("GAPA")))] = 2.0;
    sizes[static_cast<std::size_t>(project->GetObjTypeIndex(QStringLiteral("GAPB")))] = 4.0;
    struct Case
    {
        const char* what;
        int asArea;
        int gaps;
        double textHeight;
        QStringList expected;
    };
    // Plan = project coordinates. The legs are equally long: the name goes on the first, 0.3 h + 0.05 to
    // its left (north), centred on its base line (12). An open line stays a line with the area flag.
    const Case cases[] = {
        {"gaps", 0, 1, 1.0,
         {QStringLiteral("line 0,0,0.2 10,0,0.2 10,10,0.4"), QStringLiteral("text L1 5.0000 0.3500 0.0 12")}},
        {"open line as area, no gaps", 1, 0, 1.0,
         {QStringLiteral("line 0,0,0 10,0,0 10,10,0"), QStringLiteral("text L1 5.0000 0.3500 0.0 12")}},
        {"text too small", 0, 0, 0.01, {QStringLiteral("line 0,0,0 10,0,0 10,10,0")}},
    };
    for (const Case& c : cases) {
        KxDrawSheet sheet(100.0, 100.0, nullptr, kSheetSitePlan, QStringLiteral("Lageplan"));
        sheet.SetLayers(layers);
        const double params[8] = {0, 0, 1, 0, 0, 1, 100, 100};
        sheet.Start(params, 0, 1, 1);
        EXPECT_EQ(line->DrawInPlan(&sheet, c.asArea, 0, 0, c.gaps, project.get(), sizes, c.textHeight, nullptr, 0),
                  1)
            << c.what;
        sheet.Close();
        EXPECT_EQ(CoorLinePlanElements(sheet), c.expected) << c.what;
    }
}

TEST_F(CoorLineDrawTest, InPlanClosedLineIsAnAreaTurnedByItsLongestSegmentWithTheNameAtTheCentroid)
{
    KxObjectType* type = KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("GAPL"), 1, 1);
    type->SetPattern(QStringLiteral("STANDARD"), 2.0, 10.0);
    KxCoorLine* line = Line({"1", "2", "3", "1"});
    KxDrawSheet sheet(100.0, 100.0, nullptr, kSheetSitePlan, QStringLiteral("Lageplan"));
    sheet.SetLayers(layers);
    // Plan at twice the scale, shifted: the direction of the longest side (3 to 1) stays 225 degrees.
    const double params[8] = {-5, -5, 2, 0, 0, 2, 100, 100};
    sheet.Start(params, 0, 1, 1);
    const std::int64_t style[2] = {0x40FF0000, 0};
    ASSERT_EQ(line->DrawInPlan(&sheet, 1, 1, 0, 0, project.get(), {}, 2.0, style, 0), 1);
    sheet.Close();
    EXPECT_EQ(CoorLinePlanElements(sheet), (QStringList{QStringLiteral("area 10,10,0 30,10,0 30,30,0 10,10,0"),
                                                        QStringLiteral("text L1 23.3333 16.6667 0.0 22")}));
    const tagDRAWDESC* area = sheet.GetElements();
    ASSERT_NE(area, nullptr);
    ASSERT_NE(KxDrawBase::GetAreaPattern(area), nullptr);
    EXPECT_EQ(KxDrawBase::GetAreaPattern(area)->GetName(), QStringLiteral("STANDARD"));
    const double* d = KxDrawDesc::Slots(area);
    const std::int64_t factorSlot = KxDrawDesc::LineFactorSlot(KxDrawDesc::VertexCount(area));
    EXPECT_DOUBLE_EQ(d[factorSlot + 3], 2.0);
    EXPECT_NEAR(d[factorSlot + 4], 235.0, 1e-6);
    EXPECT_EQ(area->dwPen, 0x40FF0000u);

    // Without the align flag the pattern keeps its own angle.
    KxDrawSheet plain(100.0, 100.0, nullptr, kSheetSitePlan, QStringLiteral("Lageplan"));
    plain.SetLayers(layers);
    plain.Start(params, 0, 1, 1);
    ASSERT_EQ(line->DrawInPlan(&plain, 1, 0, 0, 0, project.get(), {}, 0.0, nullptr, 0), 1);
    plain.Close();
    ASSERT_NE(plain.GetElements(), nullptr);
    EXPECT_NEAR(KxDrawDesc::Slots(plain.GetElements())[factorSlot + 4], 10.0, 1e-9);
}

TEST_F(CoorLineDrawTest, ParallelToTheRightJoinsItsLegsAndSmallDistancesDrawTheLine)
{
    KxCoorLine* line = Line({"1", "2", "3"});
    // Right of the east leg is south, of the north leg east: the two meet at (11, -1).
    ASSERT_EQ(line->DrawParallel(&dc, 10.0, -5.0, 10.0, 20.0, 1.0, true), 1);
    EXPECT_EQ(Segments(), (std::vector<Segment>{{{50, 210}, {160, 210}}, {{160, 210}, {160, 100}}}));
    dc.Clear();
    ASSERT_EQ(line->DrawParallel(&dc, 10.0, -5.0, 10.0, 20.0, -1.0, true), 1);
    EXPECT_EQ(Segments(), (std::vector<Segment>{{{50, 190}, {140, 190}}, {{140, 190}, {140, 100}}}));
    dc.Clear();
    ASSERT_EQ(line->DrawParallel(&dc, 10.0, -5.0, 10.0, 20.0, 0.0, true), 1);
    EXPECT_EQ(Segments(), (std::vector<Segment>{{{50, 200}, {150, 200}}, {{150, 200}, {150, 100}}}));
    EXPECT_TRUE(dc.OpsOf(kxw::RecordingDC::Op::Ellipse).isEmpty());
}

TEST_F(CoorLineDrawTest, ParallelOfAnArcIsConcentricAndFailsWhereItShrinksToNothing)
{
    // A half circle counter-clockwise from (0, 0) to (2, 0) around (1, 0), then a straight leg to (4, 0).
    std::vector<tagPOLYVERTEX> vertices(3);
    vertices[0].bulge = 1.0;
    vertices[1].x = 2.0;
    vertices[2].x = 4.0;
    struct Case
    {
        double distance;
        int built;
        std::int64_t problem;
        std::vector<std::vector<double>> result; // x, y, bulge
    };
    const Case cases[] = {
        // Outside (right of a counter-clockwise arc): radius 1.5, cut where it meets the straight leg moved
        // south (inner side of the corner), so its sweep is pi - atan(0.5 / sqrt 2).
        {0.5, 1, -1, {{-0.5, 0, 0.843039}, {1 + std::sqrt(2.0), -0.5, 0}, {4, -0.5, 0}}},
        // Inside: radius 0.5; on the outer side of the corner the offsets only touch, a quarter circle of
        // radius 0.5 around the vertex joins them.
        {-0.5, 1, -1, {{0.5, 0, 1}, {1.5, 0, -(std::sqrt(2.0) - 1)}, {2, 0.5, 0}, {4, 0.5, 0}}},
        {-1.0, 0, 0, {}},
    };
    const auto rounded = [](double value) { return std::round(value * 1e6) / 1e6; };
    for (const Case& c : cases) {
        std::vector<tagPOLYVERTEX> result;
        std::vector<std::int64_t> runs;
        std::int64_t problem = 7;
        EXPECT_EQ(KxDrawSheet::CalcParallel(vertices, c.distance, &result, &runs, &problem), c.built) << c.distance;
        EXPECT_EQ(problem, c.problem) << c.distance;
        EXPECT_EQ(runs, std::vector<std::int64_t>{0}) << c.distance;
        if (!c.built) continue;
        std::vector<std::vector<double>> got, expected;
        for (const tagPOLYVERTEX& v : result) got.push_back({rounded(v.x), rounded(v.y), rounded(v.bulge)});
        for (const std::vector<double>& v : c.result) expected.push_back({rounded(v[0]), rounded(v[1]), rounded(v[2])});
        EXPECT_EQ(got, expected) << c.distance;
    }
    std::vector<tagPOLYVERTEX> result;
    EXPECT_EQ(KxDrawSheet::CalcParallel(std::vector<tagPOLYVERTEX>(2), 1.0, &result, nullptr, nullptr), 0);
}
