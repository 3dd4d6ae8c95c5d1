// KxPointsBesideLine: the points within the band beside a random line are those that shapely's distance and
// project put there (same points, same order, same stations), on either side; points beyond the ends of an open
// line, the line's own vertices and unselected points in the selected-only mode stay out; an arc leg takes the
// points beside the arc, not beside its chord.

#include "KxCoorTestSupport.h"
#include "KxDrawRegisterResources.h"
#include "KxListFileTestSupport.h"
#include "KxPythonOracle.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "points/KxPointArray.h"
#include "polytasks/KxPointsBesideLine.h"

#include <algorithm>
#include <random>
#include <gtest/gtest.h>

namespace kxpointsbesidelinetest
{
/// The oracle's answer for one point.
struct BesideOracleRow
{
    double distance = 0.0;
    // Distance along the line from its start, in the line's own units; the test orders the
    // expected points by it.
    double station = 0.0;
    // Signed distance across the line: positive to the right of its direction, negative to the
    // left, the same sign as the band bounds.
    double offset = 0.0;
};

class KxPointsBesideLineTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        KxDrawRegisterResources();
    }
    // Keeps the order of the hits, so comparing the result with a name list checks the order along
    // the line as well as the set of points. The names are trimmed so that padding cannot spoil
    // the comparison.
    QStringList Names(const std::vector<KxPointsBesideLine::Found>& found)
    {
        QStringList names;
        for (const KxPointsBesideLine::Found& f : found)
            names << project.GetPointArray()->GetName(f.point).trimmed();
        return names;
    }

    // The fixture is built anew for each test, so the project starts empty and the first line
    // added has index 0.
    KxCoorBase project;
};
} // namespace kxpointsbesidelinetest

using namespace kxpointsbesidelinetest;

TEST_F(KxPointsBesideLineTest, RandomPointsBesideARandomLineAreThoseShapelyFindsWithinTheBand)
{
    // The fixed seed repeats the same line and points on every run with the same standard library,
    // so a failure can be reproduced.
    std::mt19937 random(109);
    std::uniform_real_distribution<double> area(0.0, 100.0), share(0.02, 0.98), across(-0.04, 0.04);
    std::vector<kxcoortest::PointSpec> vertices;
    QStringList lineText, vertexNames;
    for (int v = 0; v < 7; ++v) {
        const double x = 1000.0 + area(random), y = 2000.0 + area(random);
        vertices.push_back({QStringLiteral("V%1").arg(v), x, y, 0.0, 3, QString(), QString()});
        // 17 significant digits bring a double back unchanged from text, so the oracle works on
        // the same coordinates as the project.
        lineText << QString::number(x, 'g', 17) << QString::number(y, 'g', 17);
        vertexNames << vertices.back().name;
    }
    kxcoortest::AddPoints(project, vertices);
    std::vector<kxcoortest::PointSpec> points;
    QStringList pointText;
    for (int i = 0; i < 3000; ++i) {
        double x = 1000.0 + area(random), y = 2000.0 + area(random);
        // Two of three points are moved close to the line; the others stay scattered over the 100
        // by 100 square, where hardly any would fall into a band of centimetres.
        if (i % 3 != 0) {
            // Near a random leg: along it at a share, beside it by up to 4 cm.
            const auto leg = std::size_t(random() % 6);
            // Seven vertices make six legs, so leg runs from 0 to 5 and leg + 1 is still a vertex.
            const kxcoortest::PointSpec& a = vertices[leg];
            const kxcoortest::PointSpec& b = vertices[leg + 1];
            const double t = share(random), o = across(random), length = std::hypot(b.x - a.x, b.y - a.y);
            // The offset goes along the right-hand normal. On a leg from (0, 0) to (10, 0) with t
            // = 0.5 and o = 0.01 the point becomes (5, -0.01), to the right of the direction.
            x = a.x + (b.x - a.x) * t + o * (b.y - a.y) / length;
            y = a.y + (b.y - a.y) * t - o * (b.x - a.x) / length;
        }
        points.push_back({QStringLiteral("Q%1").arg(i), x, y, 0.0, 3, QString(), QString()});
        pointText << QString::number(x, 'g', 17) << QString::number(y, 'g', 17);
    }
    kxcoortest::AddPoints(project, points);
    std::vector<QString> names(vertexNames.begin(), vertexNames.end());
    // The vertices are in the point store too but are not among the points sent to the oracle, so
    // a vertex reported as a hit would break the comparison below.
    const std::int64_t lineIndex = kxcoortest::AddLine(project, QStringLiteral("Z"), QString(), names);
    ASSERT_GE(lineIndex, 0);

    QString missing, error;
    const QStringList rows =
        kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("polytasks/points_beside_line_oracle.py")),
                                {lineText.join(u' '), pointText.join(u' ')}, missing, error);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // One row for the line's length, then one per point in the order sent; the loops below pair
    // oracle[i] with points[i] by index alone.
    ASSERT_EQ(rows.size(), qsizetype(points.size() + 1));
    const double length = rows[0].toDouble();
    std::vector<BesideOracleRow> oracle;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QStringList fields = rows[i].split(u' ');
        oracle.push_back({fields.value(0).toDouble(), fields.value(1).toDouble(), fields.value(2).toDouble()});
    }
    // One band over both sides, one from the line to the right, one wholly on the left that leaves
    // out the line itself. The offsets drawn reach 4 cm, so each band also has near points to
    // reject.
    const struct
    {
        double left, right;
    } bands[] = {{-0.02, 0.02}, {0.0, 0.03}, {-0.03, -0.01}};
    for (const auto& band : bands) {
        std::vector<std::pair<double, QString>> expected;
        // The band's bounds are inclusive, the line's ends are not: a point whose projection is
        // clamped to an end has station 0 or the full length and drops out.
        for (std::size_t i = 0; i < oracle.size(); ++i)
            if (oracle[i].offset >= band.left && oracle[i].offset <= band.right && oracle[i].station > 0.0 &&
                oracle[i].station < length)
                expected.emplace_back(oracle[i].station, points[i].name);
        // Pairs sort by station first, which is the order expected from Find; the name decides
        // only between equal stations.
        std::sort(expected.begin(), expected.end());
        // Guards against a comparison that passes because hardly any point lies in the band.
        ASSERT_GT(expected.size(), 100u);
        const std::vector<KxPointsBesideLine::Found> found =
            KxPointsBesideLine(band.left, band.right, false).Find(project, *project.GetLine(lineIndex));
        QStringList expectedNames;
        for (const auto& e : expected)
            expectedNames << e.second;
        // Must stop the test on a difference, since the loop below indexes expected by the
        // positions in found.
        ASSERT_EQ(Names(found), expectedNames) << band.left << " " << band.right;
        for (std::size_t k = 0; k < found.size(); ++k)
            EXPECT_NEAR(found[k].station, expected[k].first, 1e-9);
    }
}

TEST_F(KxPointsBesideLineTest, EndsOwnVerticesAndUnselectedPointsStayOut)
{
    kxcoortest::AddPoints(project, {{QStringLiteral("A"), 0.0, 0.0, 0.0, 3, QString(), QString()},
                                    {QStringLiteral("B"), 10.0, 0.0, 0.0, 3, QString(), QString()},
                                    {QStringLiteral("IN"), 4.0, 0.01, 0.0, 3, QString(), QString()},
                                    {QStringLiteral("BEFORE"), -0.01, 0.0, 0.0, 3, QString(), QString()},
                                    {QStringLiteral("BEYOND"), 10.01, 0.005, 0.0, 3, QString(), QString()},
                                    {QStringLiteral("SEL"), 6.0, -0.015, 0.0, 3, QString(), QString()},
                                    {QStringLiteral("FAR"), 5.0, 0.03, 0.0, 3, QString(), QString()}});
    kxcoortest::AddLine(project, QStringLiteral("AB"), QString(), {QStringLiteral("A"), QStringLiteral("B")});
    KxCoorLine& line = *project.GetLine(0);
    EXPECT_EQ(Names(KxPointsBesideLine(-0.02, 0.02, false).Find(project, line)),
              (QStringList{QStringLiteral("IN"), QStringLiteral("SEL")}));
    // Only SEL gets the user value 3, so the selection must hold exactly one point; IN is still in
    // the band but unselected.
    project.GetPointArray()->SetUserData(project.GetPointIndex(QStringLiteral("SEL")), 1, 3);
    ASSERT_EQ(project.SelectUserPoints(3), 1);
    EXPECT_EQ(Names(KxPointsBesideLine(-0.02, 0.02, true).Find(project, line)), (QStringList{QStringLiteral("SEL")}));
    EXPECT_EQ(Names(KxPointsBesideLine(0.015, 0.015, false).Find(project, line)), (QStringList{QStringLiteral("SEL")}))
        << "left = right takes the points at exactly that offset (SEL lies 1.5 cm to the right)";
    // Bounds in the wrong order are an empty band and are not swapped.
    EXPECT_TRUE(KxPointsBesideLine(0.02, -0.02, false).Find(project, line).empty());
}

// TOP is 5.01 from the centre, so 0.01 off the arc. CHORD is the centre itself, on the chord but 5
// away from the arc. SOUTH lies on the full circle, but on the half the leg does not cover.
TEST_F(KxPointsBesideLineTest, AnArcLegTakesThePointsBesideTheArc)
{
    // A half circle of radius 5 about (5, 0), counter-clockwise from (10, 0) over the north to (0, 0).
    kxcoortest::AddPoints(project, {{QStringLiteral("E"), 10.0, 0.0, 0.0, 3, QString(), QString()},
                                    {QStringLiteral("W"), 0.0, 0.0, 0.0, 3, QString(), QString()},
                                    {QStringLiteral("TOP"), 5.0, 5.01, 0.0, 3, QString(), QString()},
                                    {QStringLiteral("CHORD"), 5.0, 0.0, 0.0, 3, QString(), QString()},
                                    {QStringLiteral("SOUTH"), 5.0, -5.0, 0.0, 3, QString(), QString()}});
    kxcoortest::AddLine(project, QStringLiteral("ARC"), QString(), {QStringLiteral("E"), QStringLiteral("W")},
                        {0.0, -5.0});
    const std::vector<KxPointsBesideLine::Found> found =
        KxPointsBesideLine(-0.02, 0.02, false).Find(project, *project.GetLine(0));
    // Stops here unless there is exactly one hit, as found[0] is read next; TOP is a quarter
    // circle from E, so its station is 5 * pi / 2, about 7.854.
    ASSERT_EQ(Names(found), (QStringList{QStringLiteral("TOP")}));
    // The stored half circle within a micrometre.
    EXPECT_NEAR(found[0].station, 5.0 * std::acos(-1.0) / 2.0, 1e-6);
    EXPECT_NEAR(found[0].offset, 0.01, 1e-6) << "outside a counter-clockwise arc is its right";
}
