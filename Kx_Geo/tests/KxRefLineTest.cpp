// KxRefLine: line coordinates to plan and back against a numpy two-point similarity (data/linecons/refline/
// refline_oracle.py, its output refline_oracle.txt: random lines, reversed abscissas, scales and tie ordinates), the
// simple straight of a field book, the derived abscissa 2, the reduction scale and the line height.

#include "linecons/KxRefLine.h"

#include "KxTestEnv.h"
#include "linecons/KxLineDefReduction.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kxreflinetest
{
// The members stand in the column order of the oracle file: plan points 1 and 2, ordinate and
// abscissa of each, the scale, then a line point and its expected plan position. OracleRows fills
// them by position, so a member that moves takes another column's value. The ordinate comes before
// the abscissa for the tie points but after it for the line point.
struct OracleRow
{
    double ae, an, be, bn, o1, a1, o2, a2, s, a, o, east, north;
};

// A file that cannot be opened gives an empty vector and an unsuitable line is skipped without a
// message, so the caller has to check the number of rows.
std::vector<OracleRow> OracleRows()
{
    QFile file(kxtest::DataPath(QStringLiteral("linecons/refline/refline_oracle.txt")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    std::vector<OracleRow> rows;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(u'#') || line.trimmed().isEmpty()) continue;
        // Skipping empty parts lets the columns be padded with several blanks.
        const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
        if (f.size() != 13) continue;
        double v[13];
        for (int i = 0; i < 13; ++i)
            v[i] = f[i].toDouble();
        rows.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12]});
    }
    return rows;
}

/// A reduction that records its calls and answers a fixed scale.
class ScaleReduction : public KxLineDefReduction
{
public:
    // The base gets nullptr because the override below answers without it.
    explicit ScaleReduction(double scale) : KxLineDefReduction(nullptr), m_scale(scale) {}
    // The answer is proportional to the distance, so the quotient of reduced and given distance is
    // the scale whatever length the caller reduces.
    double ReduceDist(const double point[3], double distance, double bearing, int direction) override
    {
        // The three values are copied because the test reads them after the call, when the
        // caller's array may be gone.
        at = {point[0], point[1], point[2]};
        this->bearing = bearing;
        this->direction = direction;
        return distance * m_scale;
    }
    // Empty until ReduceDist runs, so a size of 3 also proves that the call took place.
    std::vector<double> at;
    double bearing = -1.0;
    // Starts at a value the test does not expect, so a call that never came cannot pass for
    // direction 1.
    int direction = -1;

private:
    double m_scale;
};
} // namespace kxreflinetest

using namespace kxreflinetest;

TEST(KxRefLineTest, LineCoordinatesMapAsTheNumpySimilarityAndBackAlsoWithReversedAbscissas)
{
    const std::vector<OracleRow> rows = OracleRows();
    // Without this check an unread file would leave the loop below with nothing to test, and the
    // test would pass.
    ASSERT_EQ(rows.size(), 30u);
    int reversed = 0;
    for (const OracleRow& r : rows) {
        SCOPED_TRACE(testing::Message() << "a " << r.a << " o " << r.o << " a2 " << r.a2);
        const std::optional<KxRefLine> line =
            KxRefLine::Define(KxPoint(r.ae, r.an), KxPoint(r.be, r.bn), r.o1, r.a1, r.o2, r.a2, r.s, 1e-4);
        // An assertion that ends the test, since the lines below dereference the optional, which
        // is undefined when it is empty.
        ASSERT_TRUE(line);
        const KxPoint p = line->LineToPlan(r.a, r.o);
        EXPECT_NEAR(p.x, r.east, 1e-9);
        EXPECT_NEAR(p.y, r.north, 1e-9);
        double a = 0.0, o = 0.0;
        // The way back starts from the oracle's plan position and not from p, so an error in
        // LineToPlan cannot cancel out here.
        line->PlanToLine(KxPoint(r.east, r.north), &a, &o);
        EXPECT_NEAR(a, r.a, 1e-9);
        EXPECT_NEAR(o, r.o, 1e-9);
        // An owner's copy from F1 and F2 maps the same.
        const std::optional<KxRefLine> copy = KxRefLine::FromFeet(line->F1(), line->F2(), r.a1, r.a2, r.s, 1e-4);
        ASSERT_TRUE(copy);
        // FromFeet takes no ordinates: F1 and F2 lie on the line itself, and the ordinates of the
        // tie points already went into their positions.
        const KxPoint q = copy->LineToPlan(r.a, r.o);
        EXPECT_NEAR(q.x, r.east, 1e-9);
        EXPECT_NEAR(q.y, r.north, 1e-9);
        if (r.a2 < r.a1) ++reversed;
    }
    EXPECT_GT(reversed, 0) << "the oracle holds lines whose abscissa 2 is below abscissa 1";
}

TEST(KxRefLineTest, AFieldBookStraightPutsAPointAlongAndToTheRight)
{
    // A at abscissa 0, B at 50 m due east: (20, 3) lies 20 m towards B and 3 m right (south) of the direction.
    const std::optional<KxRefLine> line =
        KxRefLine::Define(KxPoint(100, 200), KxPoint(150, 200), 0.0, 0.0, 0.0, 50.0, 1.0, 1e-4);
    ASSERT_TRUE(line);
    const KxPoint p = line->LineToPlan(20.0, 3.0);
    EXPECT_NEAR(p.x, 120.0, 1e-12);
    EXPECT_NEAR(p.y, 197.0, 1e-12);
    // Due east is a quarter circle, 100 gon. The rounded rho shifts the result by about 1e-8, so
    // the tolerance is wider than the 1e-12 used for the coordinates.
    EXPECT_NEAR(line->Bearing(), 100.0, 1e-7) << "gon with the suite's rho 63.66197723";
    EXPECT_NEAR(line->PlanLength(), 50.0, 1e-12);
}

TEST(KxRefLineTest, AnOrdinateAtPointOnePutsTheLineStartToTheLeft)
{
    // Point 1 at ordinate 2 (right of the line): the line's foot F1 lies 2 m left of point 1 looking from 1 to 2.
    const std::optional<KxRefLine> line =
        KxRefLine::Define(KxPoint(0, 0), KxPoint(0, 50), 2.0, 0.0, 2.0, 50.0, 1.0, 1e-4);
    ASSERT_TRUE(line);
    // The line runs north, so right is east: point 1 at x = 0 with ordinate 2 puts the line at x =
    // -2. Both ordinates are equal, hence F2 has the same x.
    EXPECT_NEAR(line->F1().x, -2.0, 1e-12);
    EXPECT_NEAR(line->F1().y, 0.0, 1e-12);
    EXPECT_NEAR(line->F2().x, -2.0, 1e-12);
    EXPECT_NEAR(line->F2().y, 50.0, 1e-12);
}

TEST(KxRefLineTest, DegenerateInputGivesNoLine)
{
    struct Case
    {
        const char* name;
        KxPoint a, b;
        double o1, a1, o2, a2, s;
    };
    // Each case removes one thing the similarity needs: a direction in plan, a distance between
    // the two line points (both at ordinate 1, abscissa 4), a known point, or a scale that can be
    // inverted.
    const Case cases[] = {
        {"plan points coincide", KxPoint(5, 5), KxPoint(5, 5), 0, 0, 0, 10, 1},
        {"line points coincide", KxPoint(0, 0), KxPoint(10, 0), 1, 4, 1, 4, 1},
        {"point not set", KxPoint(1e100, 1e100), KxPoint(10, 0), 0, 0, 0, 10, 1},
        {"scale zero", KxPoint(0, 0), KxPoint(10, 0), 0, 0, 0, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(KxRefLine::Define(c.a, c.b, c.o1, c.a1, c.o2, c.a2, c.s, 1e-4));
    }
    // FromFeet has its own checks: coinciding feet are refused here, equal abscissas in the line
    // below.
    EXPECT_FALSE(KxRefLine::FromFeet(KxPoint(0, 0), KxPoint(0, 0), 0, 10, 1, 1e-4));
    EXPECT_FALSE(KxRefLine::FromFeet(KxPoint(0, 0), KxPoint(0, 10), 3, 3, 1, 1e-4));
}

TEST(KxRefLineTest, DerivedAbscissaTwoFollowsThePlanDistanceAndTheScale)
{
    // The arguments are plan distance, ordinate 1, abscissa 1, ordinate 2 and scale.
    EXPECT_NEAR(*KxRefLine::DerivedAbscissa2(50.0, 0.0, 0.0, 0.0, 1.0), 50.0, 1e-12);
    // The scale leads from line to plan, so the plan distance is divided by it.
    EXPECT_NEAR(*KxRefLine::DerivedAbscissa2(50.0, 0.0, 0.0, 0.0, 1.0002), 50.0 / 1.0002, 1e-12);
    // Abscissa 2 is abscissa 1 plus the other leg of a right triangle: 10 + sqrt(5^2 - (4 - 1)^2)
    // = 14. The positive root is taken, so abscissa 2 lies above abscissa 1.
    EXPECT_NEAR(*KxRefLine::DerivedAbscissa2(5.0, 1.0, 10.0, 4.0, 1.0), 14.0, 1e-12);
    // With a scale and an ordinate difference, tie point 2 still maps onto the plan distance: (10 / 2)^2 = 3^2 + 4^2.
    EXPECT_NEAR(*KxRefLine::DerivedAbscissa2(10.0, 0.0, 1.0, 3.0, 2.0), 5.0, 1e-12);
    // Takes the abscissa 5 derived above. The line distance is sqrt(4^2 + 3^2) = 5, which times
    // scale 2 is the plan distance 10, so tie point 2 must land on B.
    const std::optional<KxRefLine> line =
        KxRefLine::Define(KxPoint(0, 0), KxPoint(10, 0), 0.0, 1.0, 3.0, 5.0, 2.0, 1e-4);
    ASSERT_TRUE(line);
    const KxPoint b = line->LineToPlan(5.0, 3.0);
    EXPECT_NEAR(b.x, 10.0, 1e-12);
    EXPECT_NEAR(b.y, 0.0, 1e-12);
    EXPECT_FALSE(KxRefLine::DerivedAbscissa2(3.0, 0.0, 0.0, 3.0, 1.0)) << "g^2 - do^2 = 0";
    EXPECT_FALSE(KxRefLine::DerivedAbscissa2(3.0, 0.0, 0.0, 4.0, 1.0));
}

TEST(KxRefLineTest, TheReductionScaleIsTakenAtTheMidpointAndTheHeightsThePointsHave)
{
    struct Case
    {
        const char* name;
        double za, zb, height;
    };
    // Two heights are averaged, (100 + 110) / 2 = 105; a single one is used alone, so that 1e100
    // never enters the mean; with none the height is 0.
    const Case cases[] = {
        {"both heights", 100.0, 110.0, 105.0},
        {"only point 2", 1e100, 110.0, 110.0},
        {"none: site level", 1e100, 1e100, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so the recorded point cannot stem from the case before.
        ScaleReduction reduction(0.9996);
        EXPECT_DOUBLE_EQ(KxRefLine::ReductionScale(reduction, KxPoint(0, 0), c.za, KxPoint(40, 20), c.zb), 0.9996);
        ASSERT_EQ(reduction.at.size(), 3u);
        EXPECT_DOUBLE_EQ(reduction.at[0], 20.0);
        EXPECT_DOUBLE_EQ(reduction.at[1], 10.0);
        EXPECT_DOUBLE_EQ(reduction.at[2], c.height);
        EXPECT_EQ(reduction.direction, 1);
    }
    // The base class built with nullptr leaves distances as they are, so the scale is exactly 1.
    KxLineDefReduction none(nullptr);
    EXPECT_DOUBLE_EQ(KxRefLine::ReductionScale(none, KxPoint(0, 0), 1e100, KxPoint(1, 1), 1e100), 1.0);
}

TEST(KxRefLineTest, TheLineHeightReachesZTwoAtTiePointTwoWhateverTheScale)
{
    // The plan length is 50 or 62.5 while the abscissas run from 0 to 50 both times. Interpolating
    // over the plan length would give 100 + 50 / 62.5 = 100.8 at tie point 2 for scale 1.25, not
    // 101.
    for (const double scale : {1.0, 1.25}) {
        SCOPED_TRACE(scale);
        std::optional<KxRefLine> line =
            KxRefLine::Define(KxPoint(0, 0), KxPoint(0, 50 * scale), 0.0, 0.0, 0.0, 50.0, scale, 1e-4);
        ASSERT_TRUE(line);
        // Until SetHeights is called the answer is the marker kNotSet, which a caller has to test
        // for before calculating with it.
        EXPECT_EQ(line->LineHeight(25.0), KxRefLine::kNotSet) << "no heights yet";
        line->SetHeights(100.0, 101.0);
        EXPECT_NEAR(line->LineHeight(25.0), 100.5, 1e-12);
        EXPECT_NEAR(line->LineHeight(50.0), 101.0, 1e-12);
        // The slope goes on beyond the tie points: 100 + (-50 / 50) x 1 = 99.
        EXPECT_NEAR(line->LineHeight(-50.0), 99.0, 1e-12);
    }
}
