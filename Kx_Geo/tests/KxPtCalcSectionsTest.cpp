// The plane intersections and the 3D arc section against numpy and scipy: "ptcalc/sections.txt" holds random
// well-conditioned configurations and the hand cases, solved by make-section-fixtures.py beside it (circle and line
// cuts through numpy.linalg.solve, the rest through scipy least_squares and brentq), to 0.01 mm.

#include "KxTestEnv.h"
#include "ptcalc/KxCut2Dist.h"
#include "ptcalc/KxCut3Dist.h"
#include "ptcalc/KxResection.h"
#include "ptcalc/KxSection.h"
#include "ptcalc/KxStationFromTwoTargets.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace
{
// Limits the straight distance between two points, in metres, not the difference of single
// coordinates.
constexpr double kOracleTol = 1e-5; // 0.01 mm

// One parsed line of the fixture file. The numbers stay in file order; which index is a coordinate
// and which a measured value is known only to the test that reads the kind.
struct SectionCase
{
    // Counts from 1 and includes the lines of other kinds, so a failure message names the line as
    // an editor shows it.
    int line = 0;
    std::vector<double> input;
    // For kinds with two coordinates z is 0, and ExpectSameSolutions looks at x and y only.
    std::vector<KxPoint3D> solutions;
};

/// The cases of one kind; each line is "kind input... count solutions..." with `inputs` numbers of input and
/// `dimension` coordinates per solution.
std::vector<SectionCase> LoadSectionCases(const QString& kind, int inputs, int dimension)
{
    std::vector<SectionCase> cases;
    QFile file(kxtest::DataPath(QStringLiteral("ptcalc/sections.txt")));
    // An unreadable file gives an empty list and no failure of its own. The tests therefore assert
    // a minimum number of cases before they loop; without that they would pass with nothing
    // checked.
    if (!file.open(QIODevice::ReadOnly)) return cases;
    int number = 0;
    while (!file.atEnd()) {
        ++number;
        const QStringList fields = QString::fromUtf8(file.readLine()).split(u' ', Qt::SkipEmptyParts);
        if (fields.isEmpty() || fields[0] != kind) continue;
        SectionCase c;
        c.line = number;
        for (int i = 0; i < inputs; ++i)
            c.input.push_back(fields[1 + i].toDouble());
        // Worked example for inputs = 9 and dimension = 2: the count is fields[10], the first
        // solution fields[11] and [12], the second starts at 2 + 9 + 1 · 2 = 13. Both arguments
        // must fit the kind, since a wrong one shifts the fields read after it. A count of 0 is a
        // case that must give no solution.
        const int count = fields[1 + inputs].toInt();
        for (int s = 0; s < count; ++s) {
            const int at = 2 + inputs + s * dimension;
            c.solutions.emplace_back(fields[at].toDouble(), fields[at + 1].toDouble(),
                                     dimension == 3 ? fields[at + 2].toDouble() : 0.0);
        }
        cases.push_back(c);
    }
    return cases;
}

// Here i is an index into the numbers, not the number of a point: SectionAt(c, 2) takes input[2]
// and input[3].
KxPoint SectionAt(const SectionCase& c, int i)
{
    return KxPoint(c.input[i], c.input[i + 1]);
}

/// The computed points equal the oracle's as sets.
void ExpectSameSolutions(const SectionCase& c, const std::vector<KxPoint>& computed)
{
    // The loop below only seeks a partner for each expected point, so a surplus computed point
    // would go unnoticed without this check. The assertion leaves just this helper; the calling
    // test goes on with its next case.
    ASSERT_EQ(computed.size(), c.solutions.size()) << "line " << c.line;
    for (const KxPoint3D& expected : c.solutions) {
        // Taking the nearest point makes the comparison independent of the order in which the
        // calculation returns two cuts.
        double nearest = 1e100;
        for (const KxPoint& p : computed)
            nearest = std::min(nearest, p.DistTo(expected.x, expected.y));
        EXPECT_LT(nearest, kOracleTol) << "line " << c.line << ": " << expected.x << " " << expected.y;
    }
}

// Passes on only as many points as the calculation reported, so an s1 or s2 beyond the count is
// never compared.
std::vector<KxPoint> SectionSolutions(int count, const KxPoint& s1, const KxPoint& s2)
{
    std::vector<KxPoint> points;
    if (count >= 1) points.push_back(s1);
    if (count >= 2) points.push_back(s2);
    return points;
}
} // namespace

TEST(KxPtCalcOracle, ArcSectionTakesTheCutRightOfTheBase)
{
    const std::vector<SectionCase> cases = LoadSectionCases(QStringLiteral("cut2"), 6, 2);
    ASSERT_GE(cases.size(), 12u);
    for (const SectionCase& c : cases) {
        // Two circles in general cut twice, mirrored at the line through their centres. One point
        // comes back here, so the order of the two base points in the fixture decides which cut is
        // expected.
        const KxPoint n = KxCut2Dist::Intersect(SectionAt(c, 0), SectionAt(c, 2), c.input[4], c.input[5], nullptr, 0.01,
                                                KxCut2Dist::DistanceTolerance(), nullptr);
        ASSERT_TRUE(n.Valid()) << "line " << c.line;
        ExpectSameSolutions(c, {n});
    }
}

TEST(KxPtCalcOracle, ForwardIntersectMeetsBothRays)
{
    const std::vector<SectionCase> cases = LoadSectionCases(QStringLiteral("forward"), 6, 2);
    ASSERT_GE(cases.size(), 12u);
    // The single result is wrapped in a list of one, so the fixture lines of this kind must have a
    // count of 1.
    for (const SectionCase& c : cases)
        ExpectSameSolutions(
            c, {KxSection::ForwardIntersect(SectionAt(c, 0), SectionAt(c, 2), c.input[4], c.input[5], 0.02, nullptr)});
}

TEST(KxPtCalcOracle, ResectFindsTheStationOfThreeDirections)
{
    const std::vector<SectionCase> cases = LoadSectionCases(QStringLiteral("resect"), 9, 2);
    ASSERT_GE(cases.size(), 12u);
    // Inputs 0 to 5 are the three targets and 6 to 8 the directions, in the same order.
    for (const SectionCase& c : cases)
        ExpectSameSolutions(c, {KxResection::Resect(SectionAt(c, 0), SectionAt(c, 2), SectionAt(c, 4), c.input[6],
                                                    c.input[7], c.input[8], 0.02, 0.02, nullptr)});
}

TEST(KxPtCalcOracle, ResectCircleDistKeepsTheArcThatSeesTheMeasuredAngle)
{
    const std::vector<SectionCase> cases = LoadSectionCases(QStringLiteral("circledist"), 9, 2);
    ASSERT_GE(cases.size(), 10u);
    for (const SectionCase& c : cases) {
        KxPoint s1, s2;
        // The number of cuts varies with the case, so the returned count is compared as well as
        // the points.
        const int count = KxResection::ResectCircleDist(SectionAt(c, 0), SectionAt(c, 2), SectionAt(c, 4), c.input[6],
                                                        c.input[7], c.input[8], s1, s2, 0.02);
        ExpectSameSolutions(c, SectionSolutions(count, s1, s2));
    }
}

TEST(KxPtCalcOracle, IntersectBearingCircleKeepsTheCutsAheadOnTheSeeingArc)
{
    const std::vector<SectionCase> cases = LoadSectionCases(QStringLiteral("bearingcircle"), 9, 2);
    ASSERT_GE(cases.size(), 8u);
    for (const SectionCase& c : cases) {
        KxPoint s1, s2;
        const int count = KxSection::IntersectBearingCircle(SectionAt(c, 0), SectionAt(c, 2), SectionAt(c, 4),
                                                            c.input[6], c.input[7], c.input[8], s1, s2, 0.02);
        ExpectSameSolutions(c, SectionSolutions(count, s1, s2));
    }
}

TEST(KxPtCalcOracle, IntersectBearingDistKeepsTheCutsAlongTheBearing)
{
    const std::vector<SectionCase> cases = LoadSectionCases(QStringLiteral("bearingdist"), 6, 2);
    ASSERT_GE(cases.size(), 11u);
    for (const SectionCase& c : cases) {
        KxPoint s1, s2;
        const int count =
            KxSection::IntersectBearingDist(SectionAt(c, 0), SectionAt(c, 2), c.input[4], c.input[5], s1, s2, 0.02);
        ExpectSameSolutions(c, SectionSolutions(count, s1, s2));
    }
}

TEST(KxPtCalcOracle, StationFromTwoTargetsOnTheSideOfTheDirections)
{
    const std::vector<SectionCase> cases = LoadSectionCases(QStringLiteral("station2"), 8, 2);
    ASSERT_GE(cases.size(), 10u);
    for (const SectionCase& c : cases) {
        KxPoint result;
        double scale = 0;
        // The station is delivered twice, as return value and through `result`, and the test
        // requires both to be equal. The scale is a third output.
        const KxPoint station = StationFromTwoTargets(result, SectionAt(c, 0), SectionAt(c, 2), c.input[4], c.input[5],
                                                      c.input[6], c.input[7], scale, 0.001, 0.04);
        ExpectSameSolutions(c, {station});
        // The fixture's measurements agree with the target coordinates, so the scale must come out
        // as 1.
        EXPECT_NEAR(scale, 1.0, 1e-8) << "line " << c.line;
        EXPECT_EQ(result, station);
    }
}

TEST(KxPtCalcOracle, Cut3DistGivesBothMirrorSolutions)
{
    const std::vector<SectionCase> cases = LoadSectionCases(QStringLiteral("cut3"), 12, 3);
    ASSERT_GE(cases.size(), 8u);
    for (const SectionCase& c : cases) {
        ASSERT_EQ(c.solutions.size(), 2u);
        const KxPoint3D p1(c.input[0], c.input[1], c.input[2]), p2(c.input[3], c.input[4], c.input[5]),
            p3(c.input[6], c.input[7], c.input[8]);
        // Unlike the plane tests this one depends on order: index 0 must give the first solution
        // of the fixture line and index 1 the second. The calculation must return 1 for both.
        for (int solution = 0; solution < 2; ++solution) {
            KxPoint3D result;
            ASSERT_EQ(KxCut3Dist::Intersect(p1, p2, p3, c.input[9], c.input[10], c.input[11], solution, 5e-5, result),
                      1)
                << "line " << c.line;
            EXPECT_LT(result.Dist3DTo(c.solutions[solution]), kOracleTol) << "line " << c.line << " " << solution;
        }
    }
}
