// The alignments kind of a site plan at 1 : 1000 on a fake alignment (straight, clothoid A = 100, arc R = 300,
// clothoid, straight) with the layer masks on, so that line, labels, gradient and stations land on their own layers.
//
// References written here: the clothoid from curvature 0 by its Fresnel series x = u - u^5/(40 A^4) + u^9/(3456 A^8),
// y = u^3/(6 A^2) - u^7/(336 A^6) + u^11/(42240 A^10); the arc's bulge tan(theta / 4) with theta = 100 / 300; a
// chord's sag as the largest distance of the curve between its ends; the offset of a parallel as the distance to the
// nearest point of the alignment, found by golden-section search.
// The independent oracle (tests/data/plangen/axis_plan.py) takes the fake's element parameters and draws the true
// curve itself: clothoids by scipy.special.fresnel, the arc as the exact circle, offsets by shapely's distance, the
// bulge tan(theta / 4) and the apex of the vertical curve by numpy.

#include "KxPlanAxesFake.h"
#include "KxPlanTestSupport.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"

#include "plangen/KxPlanAxesBuilder.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace kxplanaxesbuildertest
{
using kxplanaxesfake::AxisData;

struct Line
{
    std::vector<std::array<double, 2>> points;
    std::vector<std::array<double, 3>> bulges;
};
struct Label
{
    double x, y, height, angle;
    QString text;
};

QString LayerOf(const tagDRAWDESC* e)
{
    return e->pLayer ? e->pLayer->GetName() : QString();
}

std::vector<Line> Lines(const KxDrawBase& sheet, const QString& layer)
{
    std::vector<Line> lines;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawPolyline || LayerOf(e) != layer) continue;
        const double* d = KxDrawDesc::Slots(e);
        Line line;
        const std::int64_t v = KxDrawDesc::VertexCount(e);
        for (std::int64_t i = 0; i < v; ++i)
            line.points.push_back({d[4 * i], d[4 * i + 1]});
        const std::int64_t b = KxDrawDesc::BulgeCount(e);
        const std::int64_t at = KxDrawDesc::BulgeCountSlot(e->nType, v) + 1;
        for (std::int64_t i = 0; i < b; ++i)
            line.bulges.push_back({d[at + 3 * i], d[at + 3 * i + 1], d[at + 3 * i + 2]});
        lines.push_back(line);
    }
    return lines;
}

std::vector<Label> Texts(const KxDrawBase& sheet, const QString& layer)
{
    std::vector<Label> texts;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawText || LayerOf(e) != layer) continue;
        const double* d = KxDrawDesc::Slots(e);
        const char16_t* text = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
        texts.push_back({d[0], d[1], d[KxDrawDesc::kTextHeight], d[KxDrawDesc::kTextAngle],
                         QString::fromUtf16(text, KxDrawDesc::TextLength(text))});
    }
    return texts;
}

std::vector<std::array<double, 3>> Symbols(const KxDrawBase& sheet, const QString& layer)
{
    std::vector<std::array<double, 3>> symbols;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext)
        if (e->nType == kDrawSymbol && LayerOf(e) == layer) {
            const double* d = KxDrawDesc::Slots(e);
            symbols.push_back({d[0], d[1], d[3]});
        }
    return symbols;
}

QString Number(double value)
{
    return QString::number(value, 'g', 17);
}

/// An oracle query on plan points: the word followed by their coordinates.
QString Query(const char* word, std::initializer_list<std::array<double, 2>> points)
{
    QString query = QLatin1String(word);
    for (const auto& p : points)
        query += u' ' + Number(p[0]) + u' ' + Number(p[1]);
    return query;
}

/// The numbers of an oracle's answer.
std::vector<double> Numbers(const QString& answer)
{
    std::vector<double> numbers;
    for (const QString& word : answer.split(u' ', Qt::SkipEmptyParts))
        numbers.push_back(word.toDouble());
    return numbers;
}

/// The clothoid of parameter a from curvature 0, turning right, in its local frame (x along the start tangent).
void ClothoidSeries(double u, double a, double* x, double* y)
{
    const double a2 = a * a;
    *x = u - std::pow(u, 5) / (40 * a2 * a2) + std::pow(u, 9) / (3456 * std::pow(a, 8));
    *y = -(std::pow(u, 3) / (6 * a2) - std::pow(u, 7) / (336 * std::pow(a, 6)) +
           std::pow(u, 11) / (42240 * std::pow(a, 10)));
}

class KxPlanAxesBuilderTest : public kxplantest::KxPlanFixture
{
protected:
    void SetUp() override
    {
        KxPlanFixture::SetUp();
        geometry = KxPlanGeometry{950.0, 1850.0, 450.0, 200.0, 0.0, 0.001};
        const auto params = geometry.SheetParams();
        sheet = std::make_unique<KxDrawSheet>(params[6], params[7], nullptr, kSheetSitePlan, QStringLiteral("Plan"));
        sheet->SetLayers(KxCoreServices::Get().GetLayers());
        sheet->Start(params.data(), 0, 1, 1);
        settings.useMask[KxPlanSettings::Axis] = 1;
        road = kxplanaxesfake::RoadAxis(QStringLiteral("ROAD"));
        kxplanaxesfake::Installed() = {road};
        KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Axes, kxplanaxesfake::Make);
        ASSERT_NE(project.GetAxes(1), nullptr);
    }
    void TearDown() override
    {
        KxCoorBase::SetFacadeMaker(KxCoorFacadeKind::Axes, nullptr);
        kxplanaxesfake::Installed().clear();
        KxPlanFixture::TearDown();
    }
    int Run(KxDensityMap* density = nullptr)
    {
        KxPlanBuild build = Build(settings);
        return KxPlanAxesBuilder(build, params, options).Draw(10.0, 20.0, density);
    }
    void Describe(const QString& main, const std::vector<double>& stations = {})
    {
        road->infos = {main};
        road->stations = {stations};
    }
    /// The world point of a plan point.
    std::array<double, 2> World(double x, double y) const
    {
        double e = 0.0, n = 0.0;
        sheet->PlanToUtm(x, y, &e, &n);
        return {e, n};
    }
    /// The plan point and unit tangent of the alignment at the station.
    KxPlanAxesBuilder::Foot PlanFoot(double station) const
    {
        kxplanaxesfake::Axis axis(road);
        double p[2], t[2];
        axis.GetPosition(station, 0.0, p, t);
        double x = 0.0, y = 0.0;
        sheet->UtmToPlan(p[0], p[1], &x, &y);
        return {x, y, t[0], t[1]};
    }
    /// The station of the nearest point of the alignment to the world point, and its distance.
    double Nearest(const std::array<double, 2>& w, double* distance) const
    {
        kxplanaxesfake::Axis axis(road);
        auto d = [&](double s) {
            double p[2], t[2];
            axis.GetPosition(s, 0.0, p, t);
            return std::hypot(p[0] - w[0], p[1] - w[1]);
        };
        double best = 0.0;
        for (double s = 0.0; s <= 366.7; s += 0.5)
            if (d(s) < d(best)) best = s;
        double a = std::max(0.0, best - 0.5), b = std::min(366.6666666667, best + 0.5);
        const double r = (std::sqrt(5.0) - 1.0) / 2.0;
        for (int i = 0; i < 100; ++i) {
            const double c = b - r * (b - a), e = a + r * (b - a);
            (d(c) < d(e) ? b : a) = d(c) < d(e) ? e : c;
        }
        *distance = d((a + b) / 2.0);
        return (a + b) / 2.0;
    }

    /// The answers of the python oracle on the true curve of the alignment `road` to the queries, one per query;
    /// `missing` tells why the oracle cannot run.
    QStringList Oracle(const QStringList& queries, QString& missing) const
    {
        QString alignment = Number(road->startX) + u' ' + Number(road->startY) + u' ' + Number(road->startHeading);
        for (const auto& e : road->elements)
            alignment += u' ' + Number(e.s1) + u' ' + Number(e.s2) + u' ' + Number(e.k1) + u' ' + Number(e.k2);
        const QString frame = Number(geometry.x0) + u' ' + Number(geometry.y0) + u' ' + Number(geometry.rotation) +
                              u' ' + Number(1.0 / geometry.scale);
        QString error;
        const QStringList answers = kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("plangen/axis_plan.py")),
                                                            QStringList{frame, alignment} + queries, missing, error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return answers;
    }

    KxPlanSettings settings;
    KxPlanAxesParams params;
    KxPlanAxOptsParams options;
    std::shared_ptr<AxisData> road;
    const double end = 300.0 + 2.0 * 100.0 * 100.0 / 300.0;
};

TEST_F(KxPlanAxesBuilderTest, ChordsStayWithinTheSagOnPaperAndTheArcIsOneBulgedSegment)
{
    Describe(QStringLiteral("1|0.000|0.000|%1|0|0||100|1||0|1").arg(end, 0, 'f', 3));
    ASSERT_EQ(Run(), 1);
    const std::vector<Line> lines = Lines(*sheet, QStringLiteral("A_ACHSEN"));
    ASSERT_EQ(lines.size(), 1u) << "joined elements form one line";
    const Line& line = lines[0];
    const auto first = World(line.points.front()[0], line.points.front()[1]);
    const auto last = World(line.points.back()[0], line.points.back()[1]);
    EXPECT_NEAR(first[0], 1000.0, 1e-9);
    EXPECT_NEAR(first[1], 2000.0, 1e-9);
    double p[2], t[2];
    kxplanaxesfake::Axis(road).GetPosition(end, 0.0, p, t);
    EXPECT_NEAR(last[0], p[0], 1e-6);
    EXPECT_NEAR(last[1], p[1], 1e-6);

    ASSERT_EQ(line.bulges.size(), 1u);
    EXPECT_NEAR(line.bulges[0][2], -std::tan(100.0 / 300.0 / 4.0), 1e-9) << "a right turn bulges clockwise";
    const auto arcStart = static_cast<std::size_t>(line.bulges[0][0]);

    // Every vertex of the first clothoid against its series, and the sag of every chord (0.01 mm = 0.001 cm).
    const double limit = 0.001;
    double largest = 0.0;
    int clothoidVertices = 0;
    for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
        double d1 = 0.0, d2 = 0.0;
        const double s1 = Nearest(World(line.points[i][0], line.points[i][1]), &d1);
        const double s2 = Nearest(World(line.points[i + 1][0], line.points[i + 1][1]), &d2);
        EXPECT_LT(d1 * 0.1, limit);
        if (s1 > 100.0 - 1e-6 && s1 < 133.3333 + 1e-6) {
            ++clothoidVertices;
            double x = 0.0, y = 0.0;
            ClothoidSeries(s1 - 100.0, 100.0, &x, &y);
            const auto w = World(line.points[i][0], line.points[i][1]);
            EXPECT_LT(std::hypot(w[0] - 1100.0 - x, w[1] - 2000.0 - y) * 0.1, limit) << "station " << s1;
        }
        if (i == arcStart) continue;
        const auto a = World(line.points[i][0], line.points[i][1]);
        const auto b = World(line.points[i + 1][0], line.points[i + 1][1]);
        const double chord = std::hypot(b[0] - a[0], b[1] - a[1]);
        for (int j = 1; j < 20; ++j) {
            kxplanaxesfake::Axis(road).GetPosition(s1 + (s2 - s1) * j / 20.0, 0.0, p, t);
            const double sag = std::fabs((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])) / chord;
            largest = std::max(largest, sag * 0.1);
        }
    }
    EXPECT_LE(largest, limit);
    EXPECT_GT(largest, 0.3 * limit) << "the chords are not needlessly short";
    EXPECT_GE(clothoidVertices, 5);

    // Against the true curve: every vertex on it within 0.01 mm on paper, every chord within 0.01 mm of it, the arc
    // (its vertices from the bulge's first to its last) from the arc's first to its last station with numpy's bulge.
    QStringList queries{QStringLiteral("bulges")};
    for (const auto& point : line.points)
        queries << Query("near", {point});
    for (std::size_t i = 0; i + 1 < line.points.size(); ++i)
        queries << Query("sag", {line.points[i], line.points[i + 1]});
    QString missing;
    const QStringList answers = Oracle(queries, missing);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_EQ(answers.size(), queries.size());
    const double limitMm = 0.01;
    const std::vector<double> bulges = Numbers(answers[0]);
    ASSERT_EQ(bulges.size(), 1u);
    EXPECT_NEAR(line.bulges[0][2], bulges[0], 1e-12);
    for (qsizetype i = 1; i <= qsizetype(line.points.size()); ++i)
        EXPECT_LT(Numbers(answers[i])[1], limitMm) << "vertex " << i - 1 << " at " << answers[i].toStdString();
    EXPECT_NEAR(Numbers(answers[qsizetype(arcStart) + 1])[0], 100.0 + 100.0 / 3.0, 1e-6);
    EXPECT_NEAR(Numbers(answers[qsizetype(line.bulges[0][1]) + 1])[0], 200.0 + 100.0 / 3.0, 1e-6);
    double trueSag = 0.0;
    for (qsizetype i = qsizetype(line.points.size()) + 1; i < answers.size(); ++i)
        trueSag = std::max(trueSag, Numbers(answers[i])[0]);
    EXPECT_LE(trueSag, limitMm);
    EXPECT_GT(trueSag, 0.3 * limitMm);
}

TEST_F(KxPlanAxesBuilderTest, ParallelsLieAtTheirOffsetWithoutLabelsOrSymbols)
{
    Describe(QStringLiteral("0|0.000|0.000|%1|0|3||100|1||0|1").arg(end, 0, 'f', 3));
    for (const char* offset : {"3.5", "-3.5"})
        road->infos.push_back(QStringLiteral("1|%1|0.000|%2|2|0|0|0").arg(QLatin1String(offset)).arg(end, 0, 'f', 3)),
            road->stations.push_back({});
    ASSERT_EQ(Run(), 1);
    const std::vector<Line> lines = Lines(*sheet, QStringLiteral("A_ACHSEN"));
    ASSERT_EQ(lines.size(), 2u);
    for (const Line& line : lines) {
        ASSERT_EQ(line.bulges.size(), 1u);
        EXPECT_NEAR(std::fabs(line.bulges[0][2]), std::tan(100.0 / 300.0 / 4.0), 1e-9);
        for (const auto& point : line.points) {
            double distance = 0.0;
            Nearest(World(point[0], point[1]), &distance);
            EXPECT_NEAR(distance, 3.5, 1e-6);
        }
    }
    EXPECT_TRUE(Texts(*sheet, QStringLiteral("R_ACHSEN")).empty());
    EXPECT_TRUE(Symbols(*sheet, QStringLiteral("A_ACHSEN")).empty());

    // Shapely's distance of every vertex to the true curve, and the arcs turning by numpy's bulge.
    QStringList queries{QStringLiteral("bulges")};
    for (const Line& line : lines)
        for (const auto& point : line.points)
            queries << Query("offset", {point});
    QString missing;
    const QStringList answers = Oracle(queries, missing);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_EQ(answers.size(), queries.size());
    for (const Line& line : lines)
        EXPECT_NEAR(line.bulges[0][2], Numbers(answers[0]).at(0), 1e-12) << "both parallels turn as the arc";
    for (qsizetype i = 1; i < answers.size(); ++i)
        EXPECT_NEAR(answers[i].toDouble(), 3.5, 1e-6) << queries[i].toStdString();
}

TEST_F(KxPlanAxesBuilderTest, StationMarksStandAtTheirOffsetsAndAngles)
{
    std::vector<double> stations;
    for (double s = 0.0; s <= end; s += 20.0)
        stations.push_back(s);
    // No line, marks on the right of the direction.
    Describe(QStringLiteral("0|0.000|0.000|%1|0|0|+||1||0|1").arg(end, 0, 'f', 3), stations);
    ASSERT_EQ(Run(), 1);
    const QString layer = QStringLiteral("ST_ACHSEN");
    EXPECT_EQ(Symbols(*sheet, layer).size(), stations.size());
    EXPECT_EQ(Lines(*sheet, layer).size(), stations.size());
    EXPECT_TRUE(Lines(*sheet, QStringLiteral("A_ACHSEN")).empty());
    const std::vector<Label> texts = Texts(*sheet, layer);
    ASSERT_EQ(texts.size(), stations.size());
    const auto foot = PlanFoot(120.0);
    const Label* label = nullptr;
    for (const Label& t : texts)
        if (t.text == QStringLiteral("0+120.000")) label = &t;
    ASSERT_NE(label, nullptr);
    // STDV 50 mm on paper = 5 cm to the right of the direction; STTS 1.8 mm; the axis angle minus 90 degrees.
    EXPECT_NEAR(label->x, foot.x + 5.0 * foot.ty, 1e-9);
    EXPECT_NEAR(label->y, foot.y - 5.0 * foot.tx, 1e-9);
    EXPECT_NEAR(label->height, 0.18, 1e-12);
    EXPECT_NEAR(label->angle, std::atan2(foot.ty, foot.tx) * 180.0 / std::numbers::pi - 90.0, 1e-9);
    bool indexLine = false;
    for (const Line& line : Lines(*sheet, layer)) {
        // STLD 25 mm from the axis over a further STLV 25 mm.
        if (std::hypot(line.points[0][0] - (foot.x + 2.5 * foot.ty), line.points[0][1] - (foot.y - 2.5 * foot.tx)) <
                1e-9 &&
            std::hypot(line.points[1][0] - (foot.x + 5.0 * foot.ty), line.points[1][1] - (foot.y - 5.0 * foot.tx)) <
                1e-9)
            indexLine = true;
    }
    EXPECT_TRUE(indexLine);
}

TEST_F(KxPlanAxesBuilderTest, BothSidedLabelsOfAnSCurveStandOnOppositeSides)
{
    auto s = std::make_shared<AxisData>();
    s->name = QStringLiteral("S");
    s->Add(100.0, 1.0 / 300.0, 1.0 / 300.0, KxPlanAxis::kArc);
    s->Add(100.0, -1.0 / 300.0, -1.0 / 300.0, KxPlanAxis::kArc);
    s->infos = {QStringLiteral("1|0.000|0.000|200.000|0|2||100|1||0|1")};
    s->stations = {{}};
    road = s;
    kxplanaxesfake::Installed() = {s};
    ASSERT_EQ(Run(), 1);
    int right = 0, left = 0;
    for (const Label& t : Texts(*sheet, QStringLiteral("R_ACHSEN"))) {
        double distance = 0.0;
        kxplanaxesfake::Axis axis(s);
        const auto w = World(t.x, t.y);
        // The side of the label: the cross product with the tangent at the nearest station (within the arcs).
        double best = 0.0, bestDistance = 1e300;
        for (double st = 0.0; st <= 200.0; st += 0.25) {
            double p[2], tg[2];
            axis.GetPosition(st, 0.0, p, tg);
            distance = std::hypot(p[0] - w[0], p[1] - w[1]);
            if (distance < bestDistance) bestDistance = distance, best = st;
        }
        double p[2], tg[2];
        axis.GetPosition(best, 0.0, p, tg);
        const double cross = tg[0] * (w[1] - p[1]) - tg[1] * (w[0] - p[0]);
        if (t.text == QStringLiteral("R = 300.000")) right += cross < 0.0;
        if (t.text == QStringLiteral("R = -300.000")) left += cross > 0.0;
    }
    EXPECT_EQ(right, 2) << "the right arc labels both of its ends on the right";
    EXPECT_EQ(left, 2) << "the left arc labels both of its ends on the left";
}

TEST_F(KxPlanAxesBuilderTest, GradientPointersTurnTowardsTheGradeAndTheHighPointSitsAtTheApex)
{
    // +2 % to 150, -1 % to 300, +1 % to the end; roundings R = 3000 (crest, T = 45) and R = 3000 (sag, T = 30).
    // Crest apex by hand: 150 - 45 + 3000 * 0.02 = 165, elevation 100 + 0.02 * 105 + 0.02 * 60 - 60^2 / 6000.
    road->gradient = {{0.0, 100.0, 0.0, 0.0, 0.0, 2.0, 150.0},
                      {150.0, 103.0, -3000.0, 45.0, -0.3375, -1.0, 150.0},
                      {300.0, 101.5, 3000.0, 30.0, 0.15, 1.0, end - 300.0},
                      {end, 101.5 + (end - 300.0) / 100.0, 0.0, 0.0, 0.0, 1.0, end - 300.0}};
    const double apex = 165.0;
    const double apexHeight = 100.0 + 0.02 * 105.0 + 0.02 * 60.0 - 3600.0 / 6000.0;
    road->apexes = {{0, 0, 0}, {1, apex, apexHeight}, {0, 0, 0}, {0, 0, 0}};
    Describe(QStringLiteral("0|0.000|0.000|%1|0|0|||0|+|1|1").arg(end, 0, 'f', 3));
    ASSERT_EQ(Run(), 1);
    const QString layer = QStringLiteral("G_ACHSEN");

    int roofs = 0;
    for (const Line& line : Lines(*sheet, layer)) {
        ASSERT_EQ(line.points.size(), 2u);
        double distance = 0.0;
        const double station = Nearest(World(line.points[0][0], line.points[0][1]), &distance);
        const auto foot = PlanFoot(station);
        const double dx = line.points[1][0] - line.points[0][0], dy = line.points[1][1] - line.points[0][1];
        const double along = std::fabs(dx * foot.tx + dy * foot.ty) / std::hypot(dx, dy);
        if (along < 1e-6) continue; // the vertical line of a pointer
        ++roofs;
        EXPECT_NEAR(std::acos(std::min(1.0, along)) * 180.0 / std::numbers::pi, 7.0, 1e-6) << "at " << station;
    }
    EXPECT_EQ(roofs, 6) << "forward pointers at the first three vertices, backward ones at the last three";

    bool curve = false;
    for (const Label& t : Texts(*sheet, layer))
        curve |=
            t.text == QStringLiteral("f = -0.338\r\nT = 45.000\r\nH = -3000.000\r\nTS = 103.000\r\nkm = 0+150.000");
    EXPECT_TRUE(curve);

    const auto foot = PlanFoot(apex);
    int atApex = 0;
    for (const auto& symbol : Symbols(*sheet, layer))
        atApex += std::hypot(symbol[0] - foot.x, symbol[1] - foot.y) < 1e-9;
    EXPECT_EQ(atApex, 1);
    bool apexText = false;
    for (const Label& t : Texts(*sheet, layer))
        apexText |= t.text == QStringLiteral("0+165.000 / ") + FormatDouble(apexHeight, 3);
    EXPECT_TRUE(apexText);

    // numpy's apex of the crest's rounding and its plan point on the true curve.
    const auto& vertex = road->gradient[1];
    const QString query = QStringLiteral("apex %1 %2 %3 %4 %5")
                              .arg(Number(vertex[0]), Number(vertex[1]), Number(road->gradient[0][5]),
                                   Number(vertex[5]), Number(vertex[2]));
    QString missing;
    const QStringList answers = Oracle({query}, missing);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_EQ(answers.size(), 1);
    const std::vector<double> numpy = Numbers(answers[0]);
    ASSERT_EQ(numpy.size(), 4u) << answers[0].toStdString();
    EXPECT_NEAR(numpy[0], apex, 1e-9);
    EXPECT_NEAR(numpy[1], apexHeight, 1e-9);
    int atNumpysApex = 0;
    for (const auto& symbol : Symbols(*sheet, layer))
        atNumpysApex += std::hypot(symbol[0] - numpy[2], symbol[1] - numpy[3]) < 1e-6;
    EXPECT_EQ(atNumpysApex, 1) << "within 1e-5 mm on paper";
}

TEST_F(KxPlanAxesBuilderTest, ElementsOutsideThePlanAreNeitherLabelledNorDrawnOnTheLayerOfTheirName)
{
    auto straight = std::make_shared<AxisData>();
    straight->name = QStringLiteral("GERADE");
    for (int i = 0; i < 5; ++i)
        straight->Add(100.0, 0.0, 0.0, KxPlanAxis::kStraight);
    straight->infos = {QStringLiteral("1|0.000|0.000|500.000|2|2||100|1||0|1")};
    straight->stations = {{}};
    kxplanaxesfake::Installed() = {straight};
    settings.distinguish[KxPlanSettings::Axis] = 1;
    // The plan covers x 1150 .. 1350: elements 1 (1100 .. 1200), 2 and 3 (1300 .. 1400) meet it.
    geometry = KxPlanGeometry{1150.0, 1950.0, 200.0, 100.0, 0.0, 0.001};
    const auto sheetParams = geometry.SheetParams();
    sheet =
        std::make_unique<KxDrawSheet>(sheetParams[6], sheetParams[7], nullptr, kSheetSitePlan, QStringLiteral("Plan"));
    sheet->SetLayers(KxCoreServices::Get().GetLayers());
    sheet->Start(sheetParams.data(), 0, 1, 1);
    ASSERT_EQ(Run(), 1);
    const std::vector<Line> lines = Lines(*sheet, QStringLiteral("A_GERADE"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(World(lines[0].points.front()[0], lines[0].points.front()[1])[0], 1100.0, 1e-9);
    EXPECT_NEAR(World(lines[0].points.back()[0], lines[0].points.back()[1])[0], 1400.0, 1e-9);
    QStringList stations;
    for (const Label& t : Texts(*sheet, QStringLiteral("R_GERADE")))
        if (t.text.contains(QLatin1Char('+'))) stations << t.text;
    stations.sort();
    EXPECT_EQ(stations, (QStringList{QStringLiteral("0+100.000"), QStringLiteral("0+200.000"),
                                     QStringLiteral("0+300.000"), QStringLiteral("0+400.000")}));
}

TEST_F(KxPlanAxesBuilderTest, AnUntickedAlignmentIsSkippedAndAStopEndsTheBuilder)
{
    Describe(QStringLiteral("1|0.000|0.000|%1|0|2||100|1||0|0").arg(end, 0, 'f', 3));
    ASSERT_EQ(Run(), 1);
    EXPECT_TRUE(kxplantest::ElementRows(*sheet).isEmpty());
    Describe(QStringLiteral("1|0.000|0.000|%1|0|2||100|1||0|1").arg(end, 0, 'f', 3));
    feedback.StopAtProgress(1);
    EXPECT_EQ(Run(), 0);
}
} // namespace kxplanaxesbuildertest
