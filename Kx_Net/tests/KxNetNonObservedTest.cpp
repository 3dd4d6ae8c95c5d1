// Non-observed distances: the plan and spatial networks of data/adjust adjusted twice, then the distance, its
// standard error s0 * sqrt(g' Qxx g) (the row of the pair's kind, group 0 with its constant and scale) and the relative
// ellipse of horizontal pairs against numpy's error propagation on the same Qxx (make-matrix-fixtures.py,
// nonobserved-*.txt) within 1e-6 relative; the list with its keys, and its end at a refused ellipse.

#include "adjust/KxNetNonObserved.h"
#include "KxNetListFile.h"
#include "KxNetTestNetworks.h"
#include "KxTestEnv.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <cmath>
#include <vector>

namespace kxnetnonobservedtest
{
// Figures numpy computed for one pair. The axes and bearing stay 0 and ellipse stays false unless
// an ellipse line follows the pair in the fixture file, so the flag also says whether the code
// under test must deliver an ellipse.
struct Expected
{
    KxNetDistancePair pair;
    double distance = 0;
    double sigma = 0;
    double qff = 0;
    bool ellipse = false;
    double major = 0, minor = 0, bearing = 0;
};

// Holds one fixture file. level is the confidence level handed to SetConfidence, and factor is the
// ratio by which both ellipse axes must then grow.
struct Fixture
{
    double s0 = 0;
    double level = 0;
    double factor = 0;
    std::vector<Expected> pairs;
};

// Reads the file line by line, choosing the target by the first word of each line. A file that
// can't be opened gives a Fixture without pairs, which the parameterized test turns into a failure
// by requiring pairs before it loops.
Fixture ReadFixture(const QString& name)
{
    Fixture f;
    QFile file(kxtest::DataPath(QStringLiteral("adjust/nonobserved-") + name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return f;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList p = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (p.isEmpty()) continue;
        if (p[0] == u"s0") f.s0 = p[1].toDouble();
        if (p[0] == u"factor") {
            f.level = p[1].toDouble();
            f.factor = p[2].toDouble();
        }
        if (p[0] == u"pair")
            f.pairs.push_back({{p[1].toLongLong(), p[2].toLongLong(), p[3].toUInt()},
                               p[4].toDouble(),
                               p[5].toDouble(),
                               p[6].toDouble()});
        // An ellipse line belongs to the pair read last, so it must stand after its pair line; one
        // ahead of the first pair is skipped. Its words 1 and 2 are passed over and the figures
        // start at word 3.
        if (p[0] == u"ellipse" && !f.pairs.empty()) {
            Expected& e = f.pairs.back();
            e.ellipse = true;
            e.major = p[3].toDouble();
            e.minor = p[4].toDouble();
            e.bearing = p[5].toDouble();
        }
    }
    return f;
}

/// |a - b| within `relative` of |b| (exactly 0 when b is 0).
void ExpectRelative(double a, double b, double relative, const char* what, const KxNetDistancePair& pair)
{
    // The tolerance scales with the expected value: for b = 289.999083 and relative = 1e-6 it is
    // about 0.00029.
    EXPECT_NEAR(a, b, relative * std::fabs(b))
        << what << " of " << pair.first << '-' << pair.second << " kind " << pair.kind;
}

class KxNetNonObservedTest : public ::testing::TestWithParam<const char*>
{
};

TEST_P(KxNetNonObservedTest, DistancesSigmasAndEllipsesAsNumpy)
{
    // The parameter names two files: the network that is adjusted, and with the prefix
    // nonobserved- the fixture holding its expected figures.
    const QString name = QString::fromLatin1(GetParam());
    const Fixture fixture = ReadFixture(name);
    ASSERT_FALSE(fixture.pairs.empty());
    const auto run = kxnettest::AdjustTwice(name);
    ASSERT_EQ(run->second, 1);
    // Two calculators share one adjustment. One keeps its default setting, the other gets the
    // fixture's level, so a setting that leaked from one object into the other would show up in
    // the axes below.
    KxNetNonObserved standard(*run->adjustment);
    KxNetNonObserved confidence(*run->adjustment);
    confidence.SetConfidence(fixture.level, true);
    KxRecordingFeedback feedback;
    for (const Expected& e : fixture.pairs) {
        double distance = 0;
        double sigma = 0;
        // The cofactor of the distance is the return value, while the distance and its standard
        // error come back through the two reference arguments.
        const double qff =
            standard.CalcNonObsDistance(e.pair.first, e.pair.second, e.pair.kind, distance, sigma, feedback);
        ExpectRelative(distance, e.distance, 1e-6, "distance", e.pair);
        ExpectRelative(qff, e.qff, 1e-6, "qff", e.pair);
        ExpectRelative(sigma, e.sigma, 1e-6, "sigma", e.pair);
        const KxNetNonObservedDistance figures = standard.Calc(e.pair, feedback);
        // This has to be a fatal check, because the expected flag decides whether the ellipse
        // fields are read at all.
        ASSERT_EQ(figures.hasEllipse, e.ellipse);
        if (!e.ellipse) continue;
        ExpectRelative(figures.ellipse.major, e.major, 1e-6, "major", e.pair);
        ExpectRelative(figures.ellipse.minor, e.minor, 1e-6, "minor", e.pair);
        ExpectRelative(figures.ellipse.bearing, e.bearing, 1e-6, "bearing", e.pair);
        // Pairs number their points from 1, ellipses from 0: the pair 3-5 must give point 2 and
        // secondPoint 4.
        EXPECT_EQ(figures.ellipse.point, e.pair.first - 1);
        EXPECT_EQ(figures.ellipse.secondPoint, e.pair.second - 1);
        EXPECT_EQ(figures.ellipse.flags, 3u);
        const KxNetNonObservedDistance scaled = confidence.Calc(e.pair, feedback);
        ExpectRelative(scaled.ellipse.major, e.major * fixture.factor, 1e-6, "major at the level", e.pair);
        ExpectRelative(scaled.ellipse.minor, e.minor * fixture.factor, 1e-6, "minor at the level", e.pair);
        // The confidence level stretches the ellipse axes but not the standard error, which is
        // therefore compared without the factor.
        ExpectRelative(scaled.sigma, e.sigma, 1e-6, "sigma at the level", e.pair);
    }
    // One feedback collects the notes of both calculators over the whole loop, so a note raised
    // for a single pair fails the test here.
    EXPECT_TRUE(feedback.Notes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Networks, KxNetNonObservedTest, ::testing::Values("plan.txt", "spatial.txt"));

TEST(KxNetNonObservedList, RowsWithKeysAndAnEllipsePerHorizontalPair)
{
    const auto run = kxnettest::AdjustTwice(QStringLiteral("plan.txt"));
    ASSERT_EQ(run->second, 1);
    const Fixture fixture = ReadFixture(QStringLiteral("plan.txt"));
    KxNetNonObserved nonObserved(*run->adjustment);
    // The third number is the kind. The rows checked below show kind 2 as Lage and kind 4 as
    // D-Ost; the middle pair is there to prove that a kind without an ellipse leaves its fields
    // blank.
    const std::vector<KxNetDistancePair> pairs = {{1, 2, 2}, {4, 6, 4}, {3, 5, 2}};
    kxnettest::ListRecorder reports;
    std::vector<KxNetPointEllipse> ellipses;
    KxRecordingFeedback feedback;
    // The callback receives the ellipses as the list is built and must return true for the list to
    // go on to the next pair.
    ASSERT_EQ(nonObserved.ListNonObsDistances(
                  pairs, reports,
                  [&ellipses](const KxNetPointEllipse& e) {
                      ellipses.push_back(e);
                      return true;
                  },
                  feedback),
              1);
    // The recorder keeps the whole list as one string with the keys repeated for each pair, which
    // is why the checks search for fragments and count occurrences.
    ASSERT_EQ(reports.rows.size(), 1);
    const QString& row = reports.rows[0];
    EXPECT_TRUE(
        row.startsWith(QStringLiteral("Network.ListNonObsDistances: SIGMA0=0.001133 $NAME1=P1 $NAME2=P2 $TYPE=Lage")))
        << row.toStdString();
    EXPECT_TRUE(row.contains(QStringLiteral("$NAME1=P4 $NAME2=P6 $TYPE=D-Ost DIST=289.999083")));
    // Both points of the first pair are fixed: its ellipse and its coordinate cofactors vanish, while the group's
    // constant and scale still give the distance a standard error.
    EXPECT_TRUE(row.contains(QStringLiteral("AXIS1=0.0000000 AXIS2=0.0000000 ANGLE=0.0000000")));
    EXPECT_TRUE(row.contains(QStringLiteral("QX1X1=0.000000 QX1Y1=0.000000")));
    EXPECT_TRUE(row.contains(QStringLiteral("SIGMA=0.001934")));
    // An east difference has no ellipse.
    EXPECT_TRUE(row.contains(QStringLiteral("$TYPE=D-Ost DIST=289.999083 SIGMA=0.001750 AXIS1= AXIS2= ANGLE= ")));
    // A plan network has no height unknowns, yet the height cofactor is written as zero for all
    // three pairs, not left blank.
    EXPECT_EQ(row.count(QStringLiteral("QZ2Z2=0.000000")), 3);
    // Three pairs yield two ellipses because the D-Ost pair hands none to the callback. Index 1 is
    // therefore the third pair, 3-5, whose first point counted from 0 is 2.
    ASSERT_EQ(ellipses.size(), 2u);
    EXPECT_EQ(ellipses[1].point, 2);
    // The index into fixture.pairs follows the order of the fixture file, not that of the pairs
    // listed above; reordering that file would compare a different pair.
    EXPECT_NEAR(ellipses[1].major, fixture.pairs[1].major, 1e-6 * fixture.pairs[1].major);
}

// Through the program's template the standard error of unit weight stands once in the heading: the list is written
// without the report writer's box about a heading value set again in every row.
TEST(KxNetNonObservedList, TheProgramsTemplateWritesTheListWithoutAWarning)
{
    const auto run = kxnettest::AdjustTwice(QStringLiteral("plan.txt"));
    ASSERT_EQ(run->second, 1);
    kxnettest::NetListFile list;
    ASSERT_TRUE(list.installed);
    KxNetNonObserved nonObserved(*run->adjustment);
    const std::vector<KxNetDistancePair> pairs = {{1, 2, 2}, {4, 6, 4}, {3, 5, 2}};
    KxRecordingFeedback feedback;
    // An empty callback is accepted: the list is still written in full and returns 1.
    ASSERT_EQ(nonObserved.ListNonObsDistances(pairs, list.Reports(), {}, feedback), 1);
    const QString text = list.Text();
    // Comparing the joined messages with an empty text, instead of testing for emptiness, makes a
    // failure print the messages themselves.
    EXPECT_EQ(list.writer.Messages().join(u'\n').toStdString(), "");
    EXPECT_TRUE(text.contains(QStringLiteral("(Standardabweichung der Gewichtseinheit  0.001133 m)")))
        << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("D-Ost")), 1) << text.toStdString();
    // The relative ellipse's axes and bearing fill their number fields (their own texts with 7 decimals).
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\n  P3 +P5 +Lage +367\\.9991 +0\\.001679 +"
                                                                "\\d\\.\\d{7} +\\d\\.\\d{7} +\\d+\\.\\d{7}\\n"))))
        << text.toStdString();
}

TEST(KxNetNonObservedList, CofactorKeysAreSymmetricBlocksOfBothPoints)
{
    const auto run = kxnettest::AdjustTwice(QStringLiteral("spatial.txt"));
    ASSERT_EQ(run->second, 1);
    KxNetNonObserved nonObserved(*run->adjustment);
    KxRecordingFeedback feedback;
    const KxNetNonObservedDistance figures = nonObserved.Calc({4, 5, 3}, feedback);
    std::vector<double> column;
    const KxNetUnknowns& unknowns = run->adjustment->Unknowns();
    for (std::size_t a = 0; a < 6; ++a) {
        // Slots count three per point from 1. Indices 0 to 2 stand for point 4 and give slots 10
        // to 12, indices 3 to 5 stand for point 5 and give 13 to 15; a = 4, for instance, gives 3
        // * 4 + 1 + 1 = 14.
        const std::int64_t ua = unknowns.UnknownOfSlot(3 * (a < 3 ? 3 : 4) + static_cast<std::int64_t>(a % 3) + 1);
        ASSERT_GT(ua, 0);
        ASSERT_EQ(run->adjustment->Solution().ComputeCofactorColumn(ua, column, feedback), 1);
        for (std::size_t b = 0; b < 6; ++b) {
            const std::int64_t ub = unknowns.UnknownOfSlot(3 * (b < 3 ? 3 : 4) + static_cast<std::int64_t>(b % 3) + 1);
            // The column is indexed by the unknown's own number, without subtracting 1.
            EXPECT_DOUBLE_EQ(figures.cofactors[a][b], column[static_cast<std::size_t>(ub)]) << a << ' ' << b;
            // The mirrored entries come from two separately computed columns, so they are compared
            // with a small tolerance and not for equality.
            EXPECT_NEAR(figures.cofactors[a][b], figures.cofactors[b][a], 1e-12);
        }
    }
}

TEST(KxNetNonObservedList, EndsAtARefusedEllipseAndWithoutPairsWritesNothing)
{
    const auto run = kxnettest::AdjustTwice(QStringLiteral("plan.txt"));
    ASSERT_EQ(run->second, 1);
    KxNetNonObserved nonObserved(*run->adjustment);
    KxRecordingFeedback feedback;
    kxnettest::ListRecorder reports;
    // The order carries the test: D-Nord offers no ellipse and is listed, Lage offers the first
    // one and is refused, and D-Ost would be listed if the loop went on.
    const std::vector<KxNetDistancePair> pairs = {{4, 6, 5}, {3, 5, 2}, {4, 6, 4}};
    ASSERT_EQ(nonObserved.ListNonObsDistances(
                  pairs, reports, [](const KxNetPointEllipse&) { return false; }, feedback),
              1);
    // A refusal is not an error: the result is still 1 and the part gathered before it is written.
    ASSERT_EQ(reports.rows.size(), 1);
    EXPECT_TRUE(reports.rows[0].contains(QStringLiteral("$TYPE=D-Nord")));
    // The refused pair loses its own entry too, so the ellipse must be offered before the pair is
    // added to the list.
    EXPECT_FALSE(reports.rows[0].contains(QStringLiteral("$TYPE=Lage")));
    EXPECT_FALSE(reports.rows[0].contains(QStringLiteral("$TYPE=D-Ost")));

    kxnettest::ListRecorder none;
    // Without pairs the result is 0, which sets this case apart from a list ended early, and no
    // template is written.
    EXPECT_EQ(nonObserved.ListNonObsDistances({}, none, {}, feedback), 0);
    EXPECT_TRUE(none.rows.isEmpty());
}
} // namespace kxnetnonobservedtest
