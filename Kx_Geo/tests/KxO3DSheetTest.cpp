// The 3D objects drawn onto a drawing sheet: one polyline per edge on the object's own layer or the given one,
// visible edges in line type 1, axes and hidden halves in line type 3, and the progress of the plan per object.

#include "api/KxGeoO3Dline.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "facade/KxObjects3DFacade.h"
#include "geometry/KxRect.h"
#include "objects/KxLayer.h"
#include "objects/KxLineType.h"
#include "objects3d/KxO3Dcircle.h"
#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/KxO3Dsphere.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
/// A drawing that converts points from the start, as the plan's sheets do.
class O3DStartedDrawing : public KxDrawBase
{
public:
    O3DStartedDrawing() { m_bStarted = 1; }
};

/// A sheet of scale 1:100 with the world origin at the sheet's origin.
struct O3DSheet
{
    O3DSheet(double scale = 1.0)
    {
        const double transform[6] = {0.0, 0.0, scale, 0.0, 0.0, scale};
        draw.SetTransParams(transform);
        draw.SetLayer(QStringLiteral("START"), 0);
    }
    /// The polylines: layer name, line type number and vertex count.
    struct Line
    {
        QString layer;
        int lineType;
        std::int64_t vertices;
    };
    std::vector<Line> Lines()
    {
        draw.AddNewPolyLine();
        std::vector<Line> lines;
        for (const tagDRAWDESC* e = draw.GetElements(); e; e = e->pNext) {
            if (e->nType != kDrawPolyline) continue;
            const auto* type = static_cast<const KxLineType*>(e->pResource);
            lines.push_back({e->pLayer ? e->pLayer->GetName() : QString(), type ? type->GetNumber() : 0,
                             KxDrawDesc::VertexCount(e)});
        }
        return lines;
    }
    O3DStartedDrawing draw;
};
} // namespace

TEST(KxO3DSheetTest, EachKindDrawsItsEdgesWithTheirLineTypes)
{
    O3DSheet sheet;
    const KxO3Dline line(QStringLiteral("1|L1|10|20|0|100|100|0|20|"), nullptr);
    ASSERT_EQ(line.Draw(sheet.draw, nullptr), 1);
    const KxO3Dplane plane(QStringLiteral("2|P1|10|20|0|0|0|0|-1|-1|1|-1|1|1|-1|1|0|0|"), nullptr);
    ASSERT_EQ(plane.Draw(sheet.draw, nullptr), 1);
    const QString layer = QStringLiteral("ZYL");
    const KxO3Dcylinder cylinder(QStringLiteral("4|Z1|10|20|0|100|100|0|1|10|"), nullptr);
    ASSERT_EQ(cylinder.Draw(sheet.draw, &layer), 1);
    const std::vector<O3DSheet::Line> lines = sheet.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].layer, QStringLiteral("L1"));
    EXPECT_EQ(lines[0].lineType, 1);
    EXPECT_EQ(lines[0].vertices, 2);
    EXPECT_EQ(lines[1].layer, QStringLiteral("P1"));
    EXPECT_EQ(lines[1].vertices, 5);
    // Cylinder: the axis (3), the start end whole (1), the other end halved (1 then 3), two surface lines (1).
    ASSERT_EQ(lines.size(), 2u + 6u);
    const int types[6] = {3, 1, 1, 3, 1, 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(lines[2 + i].layer, layer);
        EXPECT_EQ(lines[2 + i].lineType, types[i]) << i;
    }
}

TEST(KxO3DSheetTest, CirclesTakeChordsBySheetScale)
{
    struct Case
    {
        double scale;
        double radius;
        std::int64_t atLeast, atMost;
    } const cases[] = {{1.0, 2.0, 100, 400}, {0.1, 2.0, 25, 40}};
    for (const Case& c : cases) {
        O3DSheet sheet(c.scale);
        const KxO3Dcircle circle(QStringLiteral("3|C|0|0|0|0|0|0|%1|").arg(c.radius), nullptr);
        ASSERT_EQ(circle.Draw(sheet.draw, nullptr), 1) << c.scale;
        const auto lines = sheet.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_GE(lines[0].vertices, c.atLeast) << c.scale << " " << c.radius;
        EXPECT_LE(lines[0].vertices, c.atMost) << c.scale << " " << c.radius;
    }
}

TEST(KxO3DSheetTest, DrawingAKindAdvancesTheProgressPerObject)
{
    KxObjects3DFacade objects(nullptr, KxCoreServices::Get());
    for (const char* record : {"3|A|10|10|0|0|0|0|1|", "3|B|5000|5000|0|0|0|0|1|", "3|C|12|10|0|0|0|0|1|"})
        objects.ReplaceObject3D(-1, std::make_unique<KxO3Dcircle>(QString::fromLatin1(record), nullptr), -1, 0);
    objects.ReplaceObject3D(-1, std::make_unique<KxO3Dsphere>(10, 10, 0, 1), -1, 0);
    O3DSheet sheet;
    KxRecordingFeedback feedback;
    const KxRect planRect(0, 0, 100, 100);
    const QString layer = QStringLiteral("KREISE");
    const KxObjects3D::PlanDraw plan{sheet.draw, planRect, 40.0, 30.0, feedback, nullptr, &layer};
    ASSERT_EQ(objects.DrawCircles(plan), 1);
    EXPECT_EQ(feedback.Percents(), QList<double>({50.0, 60.0, 70.0}));
    const auto lines = sheet.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].layer, layer);
    KxRecordingFeedback stopping;
    stopping.StopAtProgress(1);
    const KxObjects3D::PlanDraw stopped{sheet.draw, planRect, 0.0, 30.0, stopping, nullptr, nullptr};
    EXPECT_EQ(objects.DrawCircles(stopped), 0);
}
