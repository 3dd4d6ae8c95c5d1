// The contours, height-steps and shading kinds of a site plan on the small plan project at 1 : 500 (plan cm =
// (world m - origin) x 0.2), drawn from a terrain model face that hands out fixed lines and areas.
//
// Worked by hand: the labels of 125.5, 125 and 125.125; spaced labels along 35 units at 10 give int(3.5 + 0.3) = 3
// labels 11.67 apart from 5.83; the straightest window of a zigzag with a straight run; an equilateral triangle of
// side 6 has an inscribed circle of radius sqrt(3) = 1.732, so its arrow is 3.464 m long about the centroid; a slope
// of sine 0.2873478855 is tan(asin(s)) = 0.3, "-30.00 %".
//
// Python references (data/plangen): the straightest window of random polylines as the search of the single label
// picks it (straightest_window.py), and the arc lengths and segment directions of drawn spaced labels by numpy
// (label_stations.py).

#include "KxPlanTestSupport.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"

#include "api/KxDtm.h"
#include "plangen/KxPlanContoursBuilder.h"
#include "plangen/KxPlanStepsBuilder.h"

#include <cmath>
#include <functional>
#include <random>

using kxplantest::KxPlanFixture;

namespace kxplanterrainbuilderstest
{
/// A model face whose contours and area batches the test sets.
class KxTerrainDtm : public KxDtm
{
public:
    // Hands out the same lines for every level and returns how many there are. Only the recorded
    // level differs between calls, which lets a test check the order in which the builder asks for
    // heights.
    std::int64_t GetContourLines(const double[8], double level, PlanContours& lines, KxFeedback&, double,
                                 double) override
    {
        levels.push_back(level);
        lines = contours;
        return std::int64_t(lines.ends.size());
    }
    std::int64_t GetGradientStepCount() const override { return steps; }
    int GetViewShadingMode() const override { return shadingMode; }
    std::int64_t GetColorGradientAreas(const double[8], const KxRect&, double, PlanAreas& out, int restart, KxFeedback&,
                                       double, double) override
    {
        return NextBatch(out, restart);
    }
    std::int64_t GetTriangleShading(const double[8], const KxRect&, PlanAreas& out, int restart, KxFeedback&, double,
                                    double) override
    {
        return NextBatch(out, restart);
    }
    std::uint32_t GetViewSlopeColor() const override { return 0x0000FFu; }
    // A plane that falls 1 m for every 100 m to the east and does not depend on y, so the height
    // expected at a drawn point follows from its x alone: x = 1000 gives 90.
    int GetElevation(double x, double, double* z) const override
    {
        *z = 100.0 - x / 100.0;
        return 1;
    }
    // Both area queries draw from this one queue. A nonzero restart rewinds it, and 0 means there
    // are no more batches. The return value counts areas, not vertices, so a batch without areas
    // would also read as the end.
    std::int64_t NextBatch(PlanAreas& out, int restart)
    {
        if (restart) handed = 0;
        if (handed >= batches.size()) return 0;
        out = batches[handed++];
        return std::int64_t(out.ends.size());
    }
    PlanContours contours;
    std::vector<double> levels;
    std::vector<PlanAreas> batches;
    std::size_t handed = 0;
    // The default of -1 is the case where the height-steps test expects one numbered layer per
    // class. The individual-steps test sets 5, which keeps everything on one layer, and then 0,
    // which draws nothing.
    std::int64_t steps = -1;
    int shadingMode = 0;
};

/// A batch of square areas (world, 2 m wide) at the lower-left corners, with their classes and colours.
KxDtm::PlanAreas Squares(const std::vector<std::array<double, 2>>& corners, const std::vector<int>& classes,
                         const std::vector<std::int64_t>& colours)
{
    KxDtm::PlanAreas areas;
    for (const auto& c : corners) {
        // The corners run counter-clockwise and the first is not repeated at the end, so each
        // square adds exactly four vertices.
        for (const auto& d : {std::array<double, 2>{0, 0}, {2, 0}, {2, 2}, {0, 2}}) {
            areas.x.push_back(c[0] + d[0]);
            areas.y.push_back(c[1] + d[1]);
            areas.z.push_back(50.0);
        }
        // Ends are running totals over the shared coordinate arrays, one past the last vertex of
        // each area: 4, 8, 12 and so on.
        areas.ends.push_back(std::uint32_t(areas.x.size()));
    }
    // Classes and colours are matched to the squares by position and their lengths are not checked
    // here, so a caller passes one of each per corner.
    areas.classes = classes;
    areas.colors = colours;
    return areas;
}

class KxPlanTerrainBuildersTest : public KxPlanFixture
{
protected:
    // A copy of one sheet element. It holds no pointers into the sheet, so it stays usable after
    // the contents are deleted.
    struct Drawn
    {
        unsigned type;
        QString layer;
        std::uint32_t pen;
        std::vector<double> values;
        QString text;
    };
    std::vector<Drawn> Elements() const
    {
        std::vector<Drawn> drawn;
        // Follows the sheet's own chain, so the result keeps the drawing order. The arrow test
        // relies on this when it picks elements by index.
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext) {
            Drawn d{e->nType, e->pLayer ? e->pLayer->GetName() : QString(), e->dwPen, {}, {}};
            const double* s = KxDrawDesc::Slots(e);
            // Line elements have four slots per vertex, so vertex 1 starts at index 4 and its
            // height is at 6. For other types only the first five slots are copied, so a test must
            // not index further into values for a text or an area.
            const std::size_t n =
                KxDrawDesc::IsLine(e->nType) ? std::size_t(4 * KxDrawDesc::VertexCount(e)) : std::size_t(5);
            d.values.assign(s, s + n);
            if (e->nType == kDrawText)
                d.text = QString::fromUtf16(KxDrawDesc::TextAt(const_cast<tagDRAWDESC*>(e), KxDrawDesc::kTextSlots));
            drawn.push_back(d);
        }
        return drawn;
    }
    KxTerrainDtm dtm;
};
} // namespace kxplanterrainbuilderstest

using namespace kxplanterrainbuilderstest;

TEST(KxPlanContourLabels, HeightsKeepUpToThreeDecimalsAndSpacingsShareTheLength)
{
    EXPECT_EQ(KxPlanContoursBuilder::Label(125.5), QStringLiteral("125.5"));
    EXPECT_EQ(KxPlanContoursBuilder::Label(125.0), QStringLiteral("125"));
    EXPECT_EQ(KxPlanContoursBuilder::Label(125.125), QStringLiteral("125.125"));
    EXPECT_EQ(KxPlanContoursBuilder::Label(-3.25), QStringLiteral("-3.25"));
    const std::vector<double> stations = KxPlanContoursBuilder::SpacedStations(35.0, 10.0);
    ASSERT_EQ(stations.size(), 3u);
    EXPECT_NEAR(stations[0], 35.0 / 6.0, 1e-12);
    EXPECT_NEAR(stations[1] - stations[0], 35.0 / 3.0, 1e-12);
    // 2 / 10 + 0.3 is 0.5, which truncates to 0, yet one station is expected: a line shorter than
    // the spacing still gets a label.
    EXPECT_EQ(KxPlanContoursBuilder::SpacedStations(2.0, 10.0).size(), 1u);
}

TEST(KxPlanContourLabels, TheStraightestWindowIsTheOneDeviatingLeastFromItsChord)
{
    const std::vector<double> x{0, 1, 2, 3, 4, 5, 6, 7};
    const std::vector<double> y{0, 1, 0, 0, 0, 0, 1, 0};
    std::size_t m = 0;
    std::size_t far = 0;
    // The range 0 to 8 excludes its end, while the window found includes both of its ends. Points
    // 2 to 5 all have y = 0 and span 3, enough for a label of 2.5, so their deviation from the
    // chord is zero.
    ASSERT_TRUE(KxPlanContoursBuilder::StraightestWindow(x, y, 0, 8, 2.5, &m, &far));
    EXPECT_EQ(m, 2u);
    EXPECT_EQ(far, 5u);
    // No window of the polyline is as long as the label.
    EXPECT_FALSE(KxPlanContoursBuilder::StraightestWindow(x, y, 0, 8, 20.0, &m, &far));
}

TEST(KxPlanContourLabels, TheStraightestWindowIsThePythonReferencesOnRandomPolylines)
{
    // The seed is fixed, so a run can be repeated. The expected windows are not stored but
    // computed by the script from the same points, so only the two bounds on found depend on which
    // polylines come up.
    std::mt19937 random(140);
    std::uniform_real_distribution<double> turn(-1.2, 1.2);
    std::uniform_real_distribution<double> step(0.5, 6.0);
    std::vector<std::pair<std::vector<double>, std::vector<double>>> lines;
    std::vector<double> lengths;
    QStringList arguments;
    for (int k = 0; k < 40; ++k) {
        std::vector<double> x{0.0};
        std::vector<double> y{0.0};
        double direction = 0.0;
        const int points = 5 + int(random() % 30);
        for (int i = 1; i < points; ++i) {
            // Every fourth polyline turns a tenth as sharply and stays nearly straight, which
            // makes long chords, and so windows for the longer labels, more likely.
            direction += k % 4 == 0 ? turn(random) / 10.0 : turn(random);
            const double d = step(random);
            x.push_back(x.back() + d * std::cos(direction));
            y.push_back(y.back() + d * std::sin(direction));
        }
        // The label lengths cycle through seven values from 2.0 to 17.0 in steps of 2.5, so short
        // and long labels meet both kinds of polyline.
        lengths.push_back(2.0 + double(k % 7) * 2.5);
        QStringList pairs;
        for (std::size_t i = 0; i < x.size(); ++i)
            pairs << QString::number(x[i], 'g', 17) + u',' + QString::number(y[i], 'g', 17);
        // Seventeen significant digits bring a double back unchanged, so the script searches
        // exactly the points the builder gets. One argument is the label length, a colon, then the
        // x,y pairs separated by semicolons.
        arguments << QString::number(lengths.back(), 'g', 17) + u':' + pairs.join(u';');
        lines.emplace_back(x, y);
    }
    QString missing, error;
    const QStringList rows = kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("plangen/straightest_window.py")),
                                                     arguments, missing, error);
    // Something missing for the script skips the test, while an error from the script fails it.
    // The skip has to come first.
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(rows.size(), qsizetype(lines.size()));
    int found = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const auto& [x, y] = lines[k];
        std::size_t m = 0;
        std::size_t far = 0;
        const bool window = KxPlanContoursBuilder::StraightestWindow(x, y, 0, x.size(), lengths[k], &m, &far);
        EXPECT_EQ(window ? QStringLiteral("%1 %2").arg(m).arg(far) : QStringLiteral("none"), rows[qsizetype(k)])
            << "polyline " << k;
        found += window ? 1 : 0;
    }
    // Both outcomes must occur, otherwise the comparison above could pass without testing either
    // the choice of a window or the refusal.
    EXPECT_GT(found, 20);
    EXPECT_LT(found, 40) << "some polylines have no window as long as the label";
}

TEST_F(KxPlanTerrainBuildersTest, SpacedLabelsSitAtNumpysArcLengthsTurnedAlongTheirSegments)
{
    // 175 m in four segments, 35 cm on paper at 1 : 500; a spacing of 10 cm gives int(3.5 + 0.3) = 3 labels.
    const std::vector<std::array<double, 2>> corners{
        {1000, 2000}, {1050, 2000}, {1050, 2040}, {1020, 2080}, {1055, 2080}};
    for (const auto& c : corners) {
        dtm.contours.x.push_back(c[0]);
        dtm.contours.y.push_back(c[1]);
    }
    dtm.contours.ends.push_back(std::uint32_t(corners.size()));
    KxPlanContourParams params;
    // Sizes and spacings are indexed by category. The only height drawn has category 0, so just
    // the first entries matter.
    params.sizes = {0.2, 0.0, 0.0};
    params.spacings = {10.0, 0.0, 0.0};
    KxPlanBuild build = Build();
    ASSERT_EQ(KxPlanContoursBuilder(build, dtm, params).Draw({126.5}, {0}, 0.0, 30.0), 1);
    sheet->Close();
    QStringList pairs;
    // The test converts world metres to plan centimetres itself, with the fixture's origin (990,
    // 1990) and 0.2 cm per metre, so the reference line does not come from the builder.
    for (const auto& c : corners)
        pairs << QStringLiteral("%1,%2").arg((c[0] - 990.0) * 0.2, 0, 'g', 17).arg((c[1] - 1990.0) * 0.2, 0, 'g', 17);
    // The line is the first argument and the drawn labels follow in drawing order. The comparison
    // below relies on that order when it matches row k with angle k.
    QStringList arguments{pairs.join(u';')};
    std::vector<double> angles;
    for (const Drawn& d : Elements()) {
        if (d.type != kDrawText) continue;
        EXPECT_EQ(d.text, QStringLiteral("126.5"));
        arguments << QStringLiteral("%1,%2").arg(d.values[0], 0, 'g', 17).arg(d.values[1], 0, 'g', 17);
        angles.push_back(d.values[KxDrawDesc::kTextAngle]);
    }
    // Checked before the script runs, because the loop at the end indexes three angles.
    ASSERT_EQ(angles.size(), 3u);
    QString missing, error;
    const QStringList rows = kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("plangen/label_stations.py")),
                                                     arguments, missing, error);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(rows.size(), 3);
    for (std::size_t k = 0; k < 3; ++k) {
        const QStringList row = rows[qsizetype(k)].split(u' ');
        // The segments end at 10, 18, 28 and 35 cm and the labels sit at 5.83, 17.5 and 29.17.
        // They fall on the first, second and fourth segments, so a turned segment is covered as
        // well as level ones.
        EXPECT_NEAR(row[0].toDouble(), 35.0 / 6.0 + double(k) * 35.0 / 3.0, 1e-9) << "label " << k;
        EXPECT_NEAR(angles[k], row[1].toDouble(), 1e-9) << "label " << k;
    }
}

TEST_F(KxPlanTerrainBuildersTest, ContoursGoByCategoryWithSingleOrSpacedLabelsAndShortOnesLeftOut)
{
    // Line 1: a straight run of six points along y 2010 (world), 25 m long; line 2: four points of a 15 m ring.
    for (int i = 0; i < 6; ++i) {
        dtm.contours.x.push_back(995.0 + 5.0 * i);
        dtm.contours.y.push_back(2010.0);
    }
    dtm.contours.ends.push_back(6);
    for (const auto& p : {std::array<double, 2>{1000, 2000}, {1005, 2000}, {1005, 2002.5}, {1000, 2000}}) {
        dtm.contours.x.push_back(p[0]);
        dtm.contours.y.push_back(p[1]);
    }
    dtm.contours.ends.push_back(10);
    KxPlanContourParams params;
    // A label size of 0 switches the labels of a category off. With a size set, a spacing of 0
    // asks for a single label and a positive one for spaced labels.
    params.sizes = {0.2, 0.2, 0.0};
    params.spacings = {0.0, 1.0, 0.0};
    KxPlanBuild build = Build();
    const std::vector<double> heights{125.5, 126.0, 127.0};
    // Categories are matched to heights by position. They are deliberately not ascending, so that
    // the order of drawing can be told from the order of input.
    const std::vector<std::uint32_t> categories{1, 0, 2};
    ASSERT_EQ(KxPlanContoursBuilder(build, dtm, params).Draw(heights, categories, 0.0, 30.0), 1);
    sheet->Close();
    // The builder works through the categories in ascending order, not through the heights as
    // given: 126 has category 0, 125.5 has 1 and 127 has 2.
    EXPECT_EQ(dtm.levels, (std::vector<double>{126.0, 125.5, 127.0}));
    std::vector<QString> lineLayers;
    std::vector<QString> labels;
    for (const Drawn& d : Elements()) {
        if (d.type == kDrawPolyline) lineLayers.push_back(d.layer);
        if (d.type == kDrawText) labels.push_back(d.layer + u' ' + d.text);
    }
    // The number in the layer name is the category plus one. Each layer appears twice because the
    // model returns the same two lines for every level.
    EXPECT_EQ(lineLayers, (std::vector<QString>{QStringLiteral("HOEHENLINIEN1"), QStringLiteral("HOEHENLINIEN1"),
                                                QStringLiteral("HOEHENLINIEN2"), QStringLiteral("HOEHENLINIEN2"),
                                                QStringLiteral("HOEHENLINIEN3"), QStringLiteral("HOEHENLINIEN3")}));
    // Category 0 (126): one label on the straight line, none on the ring of four points. Category 1 (125.5): a
    // spacing of 1 cm is 5 m, 25 m give int(5 + 0.3) = 5 labels, the 11.25 m ring int(2.25 + 0.3) = 2.
    // Category 2 draws no labels.
    const auto count = [&](const QString& label) { return std::count(labels.begin(), labels.end(), label); };
    EXPECT_EQ(count(QStringLiteral("HOEHENLINIEN1 126")), 1);
    EXPECT_EQ(count(QStringLiteral("HOEHENLINIEN2 125.5")), 7);
    // 1 + 7 accounts for all eight, so category 2 cannot have added a label.
    EXPECT_EQ(labels.size(), 8u);

    // The shortest contour drawn: 20 m leaves the ring out.
    sheet->DeleteContents(1);
    // The straight line measures 25 m and passes. The ring's sides of 5, 2.5 and about 5.59 m add
    // up to some 13.1 m, below the limit.
    params.form[7] = 20.0;
    KxPlanBuild again = Build();
    ASSERT_EQ(KxPlanContoursBuilder(again, dtm, params).Draw({126.0}, {0}, 0.0, 30.0), 1);
    sheet->Close();
    int lines = 0;
    for (const Drawn& d : Elements())
        lines += d.type == kDrawPolyline ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST_F(KxPlanTerrainBuildersTest, HeightStepsPutEachClassOnItsLayerInTheLayersColour)
{
    // Classes are out of order and class 2 belongs only to the last square. As that one is not
    // drawn, PLSTUFE_003 is absent from the expected layers.
    dtm.batches = {Squares({{1000, 2000}, {1010, 2000}, {1020, 2010}, {1030, 2020}, {1200, 2000}}, {0, 1, 3, 4, 2},
                           {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0x123456})};
    KxPlanStepsParams params;
    // The number at the end of the name is where counting starts: class 0 goes to 001 and class 3
    // to 004.
    params.layer = QStringLiteral("PLSTUFE_001");
    KxPlanBuild build = Build();
    ASSERT_EQ(KxPlanStepsBuilder(build, dtm).DrawSteps(params, 0.0, 10.0), 1);
    std::vector<QString> layers;
    for (const Drawn& d : Elements()) {
        ASSERT_EQ(d.type, unsigned(kDrawArea));
        layers.push_back(d.layer);
    }
    // The square at east 1200 lies outside the plan.
    EXPECT_EQ(layers, (std::vector<QString>{QStringLiteral("PLSTUFE_001"), QStringLiteral("PLSTUFE_002"),
                                            QStringLiteral("PLSTUFE_004"), QStringLiteral("PLSTUFE_005")}));
    KxLayers* table = KxCoreServices::Get().GetLayers();
    // The colour given for the class 3 square has become the colour of its layer.
    EXPECT_EQ(table->GetLayer(QStringLiteral("PLSTUFE_004"), 1)->GetColor(), 0xFF0000u);
    EXPECT_EQ(table->GetLayer(QStringLiteral("PLSTUFE_002"), 1)->GetColor(), 0x00FF00u);
}

TEST_F(KxPlanTerrainBuildersTest, IndividualStepsDrawOnlyTheInnerClassesWithAColour)
{
    dtm.steps = 5;
    dtm.batches = {Squares({{1000, 2000}, {1010, 2000}, {1020, 2010}, {1030, 2020}}, {0, 1, 4, 2},
                           {0x0000FF, 0x00FF00, 0xFF0000, -1})};
    KxPlanStepsParams params;
    params.layer = QStringLiteral("PLEINZEL");
    KxPlanBuild build = Build();
    ASSERT_EQ(KxPlanStepsBuilder(build, dtm).DrawSteps(params, 0.0, 10.0), 1);
    const auto drawn = Elements();
    // Four squares go in and two come out. The colour -1 marks a class without a colour, here
    // class 2. Unlike the numbered run, the layer name is used as it stands.
    ASSERT_EQ(drawn.size(), 2u);
    for (const Drawn& d : drawn)
        EXPECT_EQ(d.layer, QStringLiteral("PLEINZEL"));
    // Nothing to colour: nothing drawn, the run goes on.
    dtm.steps = 0;
    sheet->DeleteContents(1);
    EXPECT_EQ(KxPlanStepsBuilder(build, dtm).DrawSteps(params, 0.0, 10.0), 1);
    EXPECT_TRUE(Elements().empty());
}

TEST_F(KxPlanTerrainBuildersTest, AnEquilateralTriangleGetsAnArrowOfItsInscribedDiameterWithItsSlope)
{
    KxDtm::PlanAreas batch = Squares({{1000, 2000}}, {0}, {0x808080});
    const double h = 6.0 * std::sqrt(3.0) / 2.0;
    const double corners[6] = {1010.0, 2010.0, 1016.0, 2010.0, 1013.0, 2010.0 + h};
    const double sine = 0.2873478855663454;
    // The triangle belongs to the batch, not to one area: three x, y corners, then the sine of the
    // slope, then two direction values. With 0 and 1 there, the arrow is expected to point towards
    // increasing x.
    std::copy(corners, corners + 6, batch.triangle);
    batch.triangle[6] = sine;
    batch.triangle[7] = 0.0;
    batch.triangle[8] = 1.0;
    dtm.batches = {batch};
    KxPlanShadingParams params;
    params.flow = 1;
    params.labelSize = 2.0;
    params.arrowLayer = QStringLiteral("PLPFEILE");
    params.layer = QStringLiteral("PLSCHATTEN_001");
    KxPlanBuild build = Build();
    ASSERT_EQ(KxPlanStepsBuilder(build, dtm).DrawShading(params, 0.0, 10.0), 1);
    sheet->Close();
    const auto drawn = Elements();
    // Four elements in a fixed order: the shaded area, the shaft, the arrow head as an area, and
    // the slope text.
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].layer, QStringLiteral("PLSCHATTEN_001"));
    const Drawn& shaft = drawn[1];
    ASSERT_EQ(shaft.type, unsigned(kDrawPolyline));
    EXPECT_EQ(shaft.layer, QStringLiteral("PLPFEILE"));
    // Centroid (1013, 2010 + sqrt(3)) at plan ((1013 - 990) 0.2, (2010 + sqrt(3) - 1990) 0.2); arrow 2 sqrt(3) m.
    const double cx = (1013.0 - 990.0) * 0.2;
    const double cy = (20.0 + std::sqrt(3.0)) * 0.2;
    EXPECT_NEAR((shaft.values[0] + shaft.values[4]) / 2.0, cx, 1e-9);
    EXPECT_NEAR((shaft.values[1] + shaft.values[5]) / 2.0, cy, 1e-9);
    // The whole length shows up in the x difference because the shaft runs along x: 3.464 m times
    // 0.2 is about 0.693 cm.
    EXPECT_NEAR(shaft.values[4] - shaft.values[0], 2.0 * std::sqrt(3.0) * 0.2, 1e-9);
    // The far end of the shaft carries the terrain height at its own x, not at the centroid: x =
    // 1014.732 gives 89.853.
    EXPECT_NEAR(shaft.values[6], 100.0 - (1013.0 + std::sqrt(3.0)) / 100.0, 1e-9);
    EXPECT_EQ(drawn[2].type, unsigned(kDrawArea));
    EXPECT_EQ(drawn[3].text, QStringLiteral("-30.00 %"));
    // The arrow layer takes the model's slope colour, not the grey of the shaded area.
    EXPECT_EQ(KxCoreServices::Get().GetLayers()->GetLayer(QStringLiteral("PLPFEILE"), 1)->GetColor(), 0x0000FFu);

    // Without flow arrows only the areas are written.
    sheet->DeleteContents(1);
    params.flow = 0;
    // The first run used up the only batch, so the single area counted below also shows that a new
    // run restarts the queue.
    ASSERT_EQ(KxPlanStepsBuilder(build, dtm).DrawShading(params, 0.0, 10.0), 1);
    EXPECT_EQ(Elements().size(), 1u);
}
