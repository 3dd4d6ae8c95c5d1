// The plan's height-steps and terrain-model lines builders on models the terrain core triangulates. Height steps of
// 5 m on a plane from 12 to 32 m give classes 0 to 4 on HOEHENSTUFE_001 to _005, and each class's area equals the
// one shapely cuts from the model's own triangles at 15, 20, 25 and 30 m (data/plangen/step_areas.py). The border
// and all other lines of a grid model are drawn once each: their summed lengths and counts equal numpy's over the
// model's line table (data/plangen/line_lengths.py), and the border of twenty segments is one closed polyline.

#include "KxDtmPlanSheet.h"
#include "plangen/KxPlanDtmLinesBuilder.h"
#include "plangen/KxPlanStepsBuilder.h"
#include "tests/KxDtmSmallGrid.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kxdtmplanterrainkindstest
{
// Sums the plan distances between successive vertices, heights left out. No closing side is added,
// so a ring gives its full length only when its first vertex is repeated at the end; fewer than
// two vertices give 0.
double Length(const KxDtmPlanSheet::Vertices& line)
{
    double length = 0.0;
    for (std::size_t k = 1; k < line.size(); ++k)
        length += std::hypot(line[k][0] - line[k - 1][0], line[k][1] - line[k - 1][1]);
    return length;
}

// Shoelace formula: the modulo joins the last vertex to the first, and a repeated end vertex adds
// nothing. The absolute value makes the direction of the ring irrelevant; a 10 m square from the
// origin gives twice = 200, so 100.
double Area(const KxDtmPlanSheet::Vertices& ring)
{
    double twice = 0.0;
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const auto& a = ring[k];
        const auto& b = ring[(k + 1) % ring.size()];
        twice += a[0] * b[1] - b[0] * a[1];
    }
    return std::fabs(twice) / 2.0;
}

/// The number in the column of each oracle line.
std::vector<double> Numbers(const QStringList& rows, int column)
{
    std::vector<double> numbers;
    // A row with too few columns yields 0 here, since value() returns an empty string beyond the
    // end, so a malformed row shows up as a failed comparison.
    for (const QString& row : rows)
        numbers.push_back(row.split(u' ', Qt::SkipEmptyParts).value(column).toDouble());
    return numbers;
}
} // namespace kxdtmplanterrainkindstest

using namespace kxdtmplanterrainkindstest;

TEST(KxDtmPlanTerrainKinds, HeightStepAreasPerClassEqualShapelysCutOfTheModelsTriangles)
{
    KxDtmSmallGrid grid(6, 10.0, [](double x, double y) { return 12.0 + 0.3 * x + 0.1 * y; });
    ASSERT_TRUE(grid.built);
    grid.facade.SetGradientViewParams(QStringLiteral("5.000|65535|0|"));
    // The multiples of 5 strictly between the plane's lowest corner, 12 m at (0, 0), and its
    // highest, 12 + 15 + 5 = 32 m at (50, 50).
    const std::vector<double> levels{15.0, 20.0, 25.0, 30.0};
    QStringList arguments;
    for (const double level : levels)
        arguments << QString::number(level);
    QString missing;
    const QStringList rows = KxDtmPlanSheet::Oracle(
        QStringLiteral("step_areas.py"), KxDtmPlanSheet::Triangles(*grid.facade.GetDtmBase()), arguments, missing);
    // Must come before the row count is asserted, because an oracle that cannot run returns no
    // rows.
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    const std::vector<double> expected = Numbers(rows, 0);
    ASSERT_EQ(expected.size(), levels.size() + 1);

    KxDtmPlanSheet plan;
    KxPlanBuild build = plan.Build(grid.feedback);
    KxPlanStepsParams params;
    params.form = {1.0, 0.0, 0.0, 0.0, 0.00001, 0.0, 0.0, 0.0};
    ASSERT_EQ(KxPlanStepsBuilder(build, grid.facade).DrawSteps(params, 0.0, 100.0), 1);
    double total = 0.0;
    std::size_t areas = 0;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        // Classes count from 0 and layers from 1, padded to three digits: k = 4, the class from 30
        // to 32 m, is on HOEHENSTUFE_005.
        const QString layer = QStringLiteral("HOEHENSTUFE_%1").arg(k + 1, 3, 10, QChar(u'0'));
        SCOPED_TRACE(layer.toStdString());
        double area = 0.0;
        for (const auto& ring : plan.Elements(kDrawArea, layer)) {
            area += Area(ring);
            ++areas;
        }
        EXPECT_GT(area, 0.0);
        EXPECT_NEAR(area, expected[k], 1e-6 * expected[k]);
        total += area;
    }
    // The classes together cover the whole 50 m by 50 m grid.
    EXPECT_NEAR(total, 2500.0, 1e-6);
    // Counts areas whatever their layer, so one written outside the five class layers makes the
    // totals differ.
    std::size_t written = 0;
    for (const tagDRAWDESC* e = plan.sheet.GetElements(); e; e = e->pNext)
        written += e->nType == kDrawArea ? 1 : 0;
    EXPECT_EQ(written, areas) << "every area on a class layer";
}

TEST(KxDtmPlanTerrainKinds, TheBorderAndAllOtherLinesAreDrawnOnceEachAsNumpySumsTheLineTable)
{
    KxDtmSmallGrid grid(6, 10.0, [](double x, double y) { return 100.0 - std::hypot(x - 25.0, y - 25.0); });
    ASSERT_TRUE(grid.built);
    KxDtmBase& model = *grid.facade.GetDtmBase();
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    QByteArray lines;
    QTextStream out(&lines);
    out.setRealNumberPrecision(17);
    for (std::int64_t r = 0; r < count; ++r) {
        // Five values a line: the first two are point numbers counted from 1, hence the - 1 for
        // GetPoint, and a 0 in the third or fourth marks a line of the hull. SetLineInfo also
        // counts from 1.
        const std::int64_t* row = table + 5 * r;
        // The or keeps the flags the line already has. Marking comes before row[4] is written out
        // for the oracle below.
        if (row[2] == 0 || row[3] == 0) model.SetLineInfo(r + 1, row[4] | KxDtmCore::kOuterBorder);
        double x[2], y[2], z[2];
        for (int end = 0; end < 2; ++end)
            model.GetPoint(row[end] - 1, &x[end], &y[end], &z[end], nullptr, nullptr);
        out << x[0] << ' ' << y[0] << ' ' << x[1] << ' ' << y[1] << ' ' << row[4] << '\n';
    }
    // The stream buffers its text; unflushed, the table could reach the oracle incomplete.
    out.flush();
    QString missing;
    const QStringList rows = KxDtmPlanSheet::Oracle(QStringLiteral("line_lengths.py"), lines, {}, missing);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_EQ(rows.size(), 2);
    // The first oracle row is the border, the second all other lines; column 0 holds the summed
    // length, column 1 the number of segments.
    const std::vector<double> lengths = Numbers(rows, 0);
    const std::vector<double> segments = Numbers(rows, 1);
    ASSERT_EQ(segments[0], 20.0) << "the grid's hull";

    KxDtmPlanSheet plan;
    KxPlanBuild build = plan.Build(grid.feedback);
    KxPlanDtmLineParams params;
    params.show = {1, 0, 0, 1, 0};
    ASSERT_EQ(KxPlanDtmLinesBuilder(build, grid.facade, params).Draw(0.0, 100.0), 1);
    plan.sheet.AddNewPolyLine();
    const auto border = plan.Elements(kDrawPolyline, params.layers[0]);
    ASSERT_EQ(border.size(), 1u) << "one ring";
    // Twenty segments need 21 vertices because the closing one repeats the first.
    ASSERT_EQ(border[0].size(), 21u);
    EXPECT_EQ(border[0].front(), border[0].back());
    EXPECT_NEAR(Length(border[0]), lengths[0], 1e-9 * lengths[0]);
    double others = 0.0;
    double drawnSegments = 0.0;
    for (const auto& line : plan.Elements(kDrawPolyline, params.layers[3])) {
        others += Length(line);
        // A polyline may chain several model lines, so segments are counted, not elements: n
        // vertices make n - 1.
        drawnSegments += double(line.size()) - 1.0;
    }
    EXPECT_NEAR(others, lengths[1], 1e-9 * lengths[1]);
    EXPECT_EQ(drawnSegments, segments[1]) << "each line once";
}
