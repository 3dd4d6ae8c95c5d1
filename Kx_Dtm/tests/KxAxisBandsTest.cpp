// The bands of a gradient sheet: the zero lines of the band stack by the bands switched on, the gradient band's
// tangent polygon raised by its height with the vertex texts (a vertex without rounding: tangent 0, radius
// "unendlich"), and the curvature band: steps at the element boundaries, a straight's text below the zero line,
// scale 1 over straights only.
//
// The alignment runs east from (0, 0): a straight of 100 m, a right arc of R = 100 m over 50 m, a straight of 50 m
// and a left arc of R = 200 m over 100 m. The sheet maps 0.1 cm per metre of station and 1 cm per metre of
// elevation, station 0 at plan x 0. Its road surface has a right lane of 3.5 m whose crossfall turns from -2.5 % at
// station 0 to +2.5 % at 100 and stays so to 200, and a left lane of 2 % widening from 3 m to 4 m over 200 m.

#include "axis/KxAxisBands.h"

#include "axis/KxAxis.h"
#include "axis/KxAxisSheet.h"
#include "drawing/KxDrawBase.h"
#include "objects/KxLayer.h"
#include "surface/KxLane.h"
#include "surface/KxSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kxaxisbandstest
{
std::unique_ptr<KxAxis> Fixture()
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("Band"));
    const double a1 = 0.5;
    const double x1 = 100.0 + 100.0 * std::sin(a1);
    const double y1 = -100.0 * (1.0 - std::cos(a1));
    EXPECT_EQ(axis->AddLineOrArc(0.0, 0.0, 100.0, 0.0, 0.0, 0.0, 0), 1);
    EXPECT_EQ(axis->AddLineOrArc(100.0, 0.0, x1, y1, 100.0, 100.0, 0), 1);
    const double x2 = x1 + 50.0 * std::cos(a1);
    const double y2 = y1 - 50.0 * std::sin(a1);
    EXPECT_EQ(axis->AddLineOrArc(x1, y1, x2, y2, 150.0, 0.0, 0), 1);
    const double cx = x2 + 200.0 * std::sin(a1);
    const double cy = y2 + 200.0 * std::cos(a1);
    EXPECT_EQ(axis->AddLineOrArc(x2, y2, cx, cy - 200.0, 200.0, -200.0, 0), 1);
    // Vertex at 100 rounded by R = 500, vertex at 200 without rounding.
    EXPECT_EQ(axis->AddVtElement(100.0, 110.0, 0.0, 100.0, 0.0, 1.0 / 500.0), 1);
    EXPECT_EQ(axis->AddVtElement(110.0, 103.6, 100.0, 200.0, 1.0 / 500.0, 0.0), 1);
    EXPECT_EQ(axis->AddVtElement(103.6, 106.6, 200.0, 300.0, 0.0, 0.0), 1);
    return axis;
}

struct Sheet
{
    Sheet()
    {
        const double transform[6] = {0.0, 90.0, 0.1, 0.0, 0.0, 1.0};
        draw.SetTransParams(transform);
        draw.SetLayer(QStringLiteral("BAND"), 0);
    }
    std::vector<const tagDRAWDESC*> Of(std::uint32_t type) const
    {
        std::vector<const tagDRAWDESC*> found;
        for (const tagDRAWDESC* e = draw.GetElements(); e; e = e->pNext)
            if (e->nType == type) found.push_back(e);
        return found;
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (const tagDRAWDESC* e : Of(kDrawText))
            texts << QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots));
        return texts;
    }
    const double* Text(const QString& text) const
    {
        for (const tagDRAWDESC* e : Of(kDrawText))
            if (QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots)) == text) return KxDrawDesc::Slots(e);
        return nullptr;
    }
    KxDrawBase draw;
};

TEST(KxAxisBands, ZeroLinesStackFromTheBottom)
{
    const struct
    {
        int curvature, crossfall, width;
        double curvatureLine, crossfallLine, widthLine;
    } cases[] = {
        {0, 0, 1, 21.0, 24.0, 8.0}, // the width band: H/2
        {0, 1, 1, 37.0, 24.0, 8.0}, // crossfall over width: 1.5 H
        {1, 1, 1, 37.0, 24.0, 8.0}, // curvature over both: 2 H + Hk/2
        {1, 1, 0, 21.0, 8.0, 8.0},  {1, 0, 0, 5.0, 8.0, 8.0},
    };
    for (const auto& c : cases) {
        KxAxisSheetParams params;
        params.SetValue(2, 70, c.curvature);
        params.SetValue(2, 84, c.crossfall);
        params.SetValue(2, 97, c.width);
        EXPECT_EQ(KxAxisBands::ZeroLine(params, KxAxisBands::kCurvatureBand), c.curvatureLine);
        EXPECT_EQ(KxAxisBands::ZeroLine(params, KxAxisBands::kCrossfallBand), c.crossfallLine);
        EXPECT_EQ(KxAxisBands::ZeroLine(params, KxAxisBands::kWidthBand), c.widthLine);
        if (c.crossfall) {
            Sheet sheet;
            ASSERT_EQ(KxAxisBands(*Fixture()).DrawCrossfallBand(sheet.draw, 0.0, 300.0, params, nullptr), 1);
            const auto lines = sheet.Of(kDrawPolyline);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(KxDrawDesc::Slots(lines[0])[1], c.crossfallLine) << "zero line";
            ASSERT_NE(sheet.Text(QStringLiteral("Querneigung")), nullptr);
            EXPECT_EQ(sheet.Text(QStringLiteral("Querneigung"))[1], c.crossfallLine);
        }
    }
}

TEST(KxAxisBands, GradientBandRaisesThePolygonAndLabelsTheVertices)
{
    const auto axis = Fixture();
    KxAxisSheetParams params;
    Sheet sheet;
    ASSERT_EQ(KxAxisBands(*axis).DrawGradientBand(sheet.draw, 0.0, 300.0, 96.0, params, nullptr), 1);
    const auto lines = sheet.Of(kDrawPolyline);
    ASSERT_GE(lines.size(), 1u);
    ASSERT_EQ(KxDrawDesc::VertexCount(lines[0]), 4);
    const double* v = KxDrawDesc::Slots(lines[0]);
    // Vertex (100, 110) on the sheet at (10, 20), raised by 5 (vertices of x, y, z and gap).
    EXPECT_NEAR(v[4], 10.0, 1e-9);
    EXPECT_NEAR(v[5], 20.0 + 5.0, 1e-9);
    EXPECT_EQ(lines[0]->pLayer->GetName(), QStringLiteral("GRADIENTE"));
    const QStringList texts = sheet.Texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("TS-Höhe = 110.000")));
    EXPECT_TRUE(texts.contains(QStringLiteral("T = 41.000"))) << "R 500 between 10 % and -6.4 %";
    EXPECT_TRUE(texts.contains(QStringLiteral("R = 500.0")));
    EXPECT_TRUE(texts.contains(QStringLiteral("T = 0.000"))) << "the vertex at 200 has no rounding";
    EXPECT_TRUE(texts.contains(QStringLiteral("R = unendlich")));
    EXPECT_TRUE(texts.contains(QStringLiteral("100.000"))) << "element length";
    EXPECT_EQ(texts.count(QStringLiteral("R = 500.0")) + texts.count(QStringLiteral("R = unendlich")), 2)
        << "no radius at the end vertices";
    // Grade text of the first element at its middle, turned by atan(0.1 * 0.01 / 0.001) = 45 degrees.
    const double* grade = sheet.Text(texts.at(0));
    ASSERT_NE(grade, nullptr);
    EXPECT_NEAR(grade[0], 5.0, 1e-9);
    EXPECT_NEAR(grade[1], 15.0 + 5.0 + 0.3, 1e-9);
    EXPECT_NEAR(grade[KxDrawDesc::kTextAngle], 45.0, 1e-6);
}

TEST(KxAxisBands, CurvatureBandStepsAtTheElementBoundaries)
{
    const auto axis = Fixture();
    KxAxisSheetParams params;
    params.SetValue(2, 70, 1);
    Sheet sheet;
    ASSERT_EQ(KxAxisBands(*axis).DrawCurvatureBand(sheet.draw, 0.0, 300.0, params), 1);
    const auto lines = sheet.Of(kDrawPolyline);
    ASSERT_GE(lines.size(), 2u);
    const double y0 = 5.0;
    const double* zero = KxDrawDesc::Slots(lines[0]);
    EXPECT_EQ(zero[1], y0);
    // Largest curvature 1/100: scale 0.45 Hk / 0.01, right arc at y0 + 4.5, left arc at y0 - 2.25.
    const double* d = KxDrawDesc::Slots(lines[1]);
    const std::int64_t n = KxDrawDesc::VertexCount(lines[1]);
    std::vector<std::pair<double, double>> points;
    for (std::int64_t k = 0; k < n; ++k)
        points.emplace_back(d[4 * k], d[4 * k + 1]);
    ASSERT_EQ(points.size(), 8u) << "one step per element of constant curvature";
    const std::vector<std::pair<double, double>> expected = {{0, 5},  {10, 5}, {10, 9.5},  {15, 9.5},
                                                             {15, 5}, {20, 5}, {20, 2.75}, {30, 2.75}};
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_NEAR(points[k].first, expected[k].first, 1e-6) << k;
        EXPECT_NEAR(points[k].second, expected[k].second, 1e-6) << k;
    }
    const double* straight = nullptr;
    int straights = 0;
    for (const tagDRAWDESC* e : sheet.Of(kDrawText))
        if (QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots)) == QStringLiteral("Gerade")) {
            straight = KxDrawDesc::Slots(e);
            ++straights;
        }
    EXPECT_EQ(straights, 2);
    ASSERT_NE(straight, nullptr);
    EXPECT_NEAR(straight[1], y0 - 0.2, 1e-9) << "below the zero line";
    EXPECT_TRUE(sheet.Texts().contains(QStringLiteral("Krümmung")));

    // Over the first straight only, the scale is 1 and the diagram lies on the zero line.
    Sheet flat;
    ASSERT_EQ(KxAxisBands(*axis).DrawCurvatureBand(flat.draw, 0.0, 80.0, params), 1);
    const auto flatLines = flat.Of(kDrawPolyline);
    ASSERT_EQ(flatLines.size(), 3u) << "zero line, diagram, caption line";
    const double* f = KxDrawDesc::Slots(flatLines[1]);
    const std::int64_t fn = KxDrawDesc::VertexCount(flatLines[1]);
    for (std::int64_t k = 0; k < fn; ++k)
        EXPECT_EQ(f[4 * k + 1], y0);
}

std::unique_ptr<KxSurface> Lanes()
{
    auto surface = std::make_unique<KxSurface>(nullptr, QStringLiteral("Band"));
    const unsigned both = KxLane::kWidth | KxLane::kCrossfall;
    surface->SetLaneName(1, QStringLiteral("Fahrbahn rechts"), 1, 0, 0);
    surface->SetLaneName(-1, QStringLiteral("Fahrbahn links"), 1, 0, 0);
    EXPECT_GE(surface->AddPoint(1, 3.5, 0.0, -2.5, both, 0.0, 0.0), 0);
    EXPECT_GE(surface->AddPoint(1, 3.5, 100.0, 2.5, both, 0.0, 0.0), 0);
    EXPECT_GE(surface->AddPoint(1, 3.5, 200.0, 2.5, both, 0.0, 0.0), 0);
    EXPECT_GE(surface->AddPoint(-1, 3.0, 0.0, 2.0, both, 0.0, 0.0), 0);
    EXPECT_GE(surface->AddPoint(-1, 4.0, 200.0, 2.0, both, 0.0, 0.0), 0);
    return surface;
}

/// The y values of the polyline's vertices.
std::vector<double> Ys(const tagDRAWDESC* line)
{
    std::vector<double> ys;
    for (std::int64_t k = 0; k < KxDrawDesc::VertexCount(line); ++k)
        ys.push_back(KxDrawDesc::Slots(line)[4 * k + 1]);
    return ys;
}

TEST(KxAxisBands, CrossfallBandDrawsTheSelectedLanes)
{
    const auto axis = Fixture();
    const auto surface = Lanes();
    KxAxisSheetParams params;
    params.SetValue(2, 84, 1);
    Sheet sheet;
    ASSERT_EQ(KxAxisBands(*axis).DrawCrossfallBand(sheet.draw, 0.0, 200.0, params, surface.get()), 1);
    // Zero line at 8, scale 0.45 * 16 / 0.025 = 288: the right lane from 8 - 7.2 up to 8 + 7.2, the left at 13.76.
    const auto lines = sheet.Of(kDrawPolyline);
    ASSERT_EQ(lines.size(), 5u) << "zero line, two legend lines, two diagrams";
    EXPECT_EQ(Ys(lines[0]), (std::vector<double>{8.0, 8.0}));
    EXPECT_EQ(Ys(lines[1]), (std::vector<double>{7.0, 7.0})) << "left legend at y0 - 1";
    EXPECT_EQ(Ys(lines[2]), (std::vector<double>{6.0, 6.0})) << "right legend at y0 - 2";
    const std::vector<double> right = Ys(lines[3]);
    ASSERT_EQ(right.size(), 3u);
    EXPECT_NEAR(right[0], 0.8, 1e-9);
    EXPECT_NEAR(right[1], 15.2, 1e-9);
    EXPECT_NEAR(right[2], 15.2, 1e-9);
    for (double y : Ys(lines[4]))
        EXPECT_NEAR(y, 8.0 + 0.02 * 288.0, 1e-9);
    const QStringList texts = sheet.Texts();
    for (const char* wanted : {"Querneigung", "Fahrbahn rechts", "Fahrbahn links", "0.050 %", "2.500 % rechts",
                               "2.000 % links", "-2.500 %", "50.000"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(wanted))) << wanted;
    // The zero crossing of -2.5 % .. +2.5 % at the middle station, on the zero line.
    const double* crossing = sheet.Text(QStringLiteral("50.000"));
    ASSERT_NE(crossing, nullptr);
    EXPECT_NEAR(crossing[0], 5.0, 1e-9);
    EXPECT_NEAR(crossing[1], 7.8, 1e-9);
}

TEST(KxAxisBands, CrossfallRoundingGetsItsTangents)
{
    auto surface = std::make_unique<KxSurface>(nullptr, QStringLiteral("Band"));
    const unsigned both = KxLane::kWidth | KxLane::kCrossfall;
    ASSERT_GE(surface->AddPoint(1, 3.5, 0.0, -2.5, both, 0.0, 0.0), 0);
    ASSERT_GE(surface->AddPoint(1, 3.5, 100.0, 2.5, both, 0.0, 1000.0), 0);
    ASSERT_GE(surface->AddPoint(1, 3.5, 200.0, 2.5, both, 0.0, 0.0), 0);
    KxAxisSheetParams params;
    params.SetValue(2, 84, 1);
    Sheet sheet;
    ASSERT_EQ(KxAxisBands(*Fixture()).DrawCrossfallBand(sheet.draw, 0.0, 200.0, params, surface.get()), 1);
    const auto lines = sheet.Of(kDrawPolyline);
    ASSERT_EQ(lines.size(), 5u) << "zero line, legend, diagram, two tangents";
    const std::vector<double> diagram = Ys(lines[2]);
    EXPECT_GT(diagram.size(), 4u) << "the rounding is sampled";
    for (double y : diagram)
        EXPECT_LE(y, 15.2 + 1e-9) << "a sag rounding stays below the vertex";
    // Both tangents meet at the vertex (station 100, +2.5 %) on the sheet: (10, 15.2).
    const double* in = KxDrawDesc::Slots(lines[3]);
    const double* out = KxDrawDesc::Slots(lines[4]);
    EXPECT_NEAR(in[4], 10.0, 1e-9);
    EXPECT_NEAR(in[5], 15.2, 1e-9);
    EXPECT_NEAR(out[0], 10.0, 1e-9);
    EXPECT_NEAR(out[1], 15.2, 1e-9);
    EXPECT_LT(in[0], 10.0);
    EXPECT_GT(out[4], 10.0);
    EXPECT_TRUE(sheet.Texts().contains(QStringLiteral("R=1000.00")));
}

TEST(KxAxisBands, WidthBandPutsTheRightLaneBelowAndTheLeftAbove)
{
    const auto axis = Fixture();
    const auto surface = Lanes();
    KxAxisSheetParams params;
    params.SetValue(2, 97, 1);
    Sheet sheet;
    ASSERT_EQ(KxAxisBands(*axis).DrawWidthBand(sheet.draw, 0.0, 200.0, params, surface.get()), 1);
    // Zero line at H/2 = 8, scale 0.45 * 16 / 4 = 1.8.
    const auto lines = sheet.Of(kDrawPolyline);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(Ys(lines[0]), (std::vector<double>{8.0, 8.0}));
    for (double y : Ys(lines[3]))
        EXPECT_NEAR(y, 8.0 - 3.5 * 1.8, 1e-9);
    const std::vector<double> left = Ys(lines[4]);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_NEAR(left[0], 8.0 + 3.0 * 1.8, 1e-9);
    EXPECT_NEAR(left[1], 8.0 + 4.0 * 1.8, 1e-9);
    const QStringList texts = sheet.Texts();
    for (const char* wanted : {"Breitenband", "3.500 m rechts", "0.500 %", "3.000 m", "4.000 m"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(wanted))) << wanted;

    params.SetValue(2, 97, 0);
    Sheet off;
    ASSERT_EQ(KxAxisBands(*axis).DrawWidthBand(off.draw, 0.0, 200.0, params, surface.get()), 1);
    EXPECT_EQ(off.draw.GetElements(), nullptr) << "band off";
}
} // namespace kxaxisbandstest
