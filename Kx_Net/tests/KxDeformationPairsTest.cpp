// The pairing of the deformation analysis: same-named points within the tolerances of the comparison mask, the
// pairing by position with its question, the warnings of too few pairs, and the point list with the points of only
// one epoch.

#include "KxDeformationFixture.h"
#include "deformation/KxDeformation.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxdeformationpairstest
{
using kxdeformationtest::NamedPoint;
using kxdeformationtest::PointNet;

// Four corners of a 100 m square and its centre. Neighbours lie at least 70 m apart, so a shift of
// a few decimetres cannot bring a point near one of another name.
const std::vector<NamedPoint> kSquare = {{"A", 0, 0, 100}, {"B", 100, 0, 101}, {"C", 0, 100, 102}, {"D", 100, 100, 103},
                                        {"E", 50, 50, 99}};

// The list comes by value, so the constant square stays as it is and only the returned copy is
// shifted. The index is not checked against the size.
std::vector<NamedPoint> Moved(std::vector<NamedPoint> points, std::size_t which, double dx, double dy, double dz)
{
    points[which].x += dx;
    points[which].y += dy;
    points[which].z += dz;
    return points;
}

// Two networks of the same kind with an analysis over both. The members are initialised in the
// order of their declaration, so the analysis has to stay last: it is built from the first
// project, the reports and the feedback, and goes before them.
struct Analysis
{
    Analysis(unsigned kind, const std::vector<NamedPoint>& one, const std::vector<NamedPoint>& two)
        : first(kind, one), second(kind, two), analysis(&first.project, reports, feedback)
    {
        // The order of the two calls makes the networks epoch 1 and epoch 2.
        analysis.AddNetwork(first.network.get());
        analysis.AddNetwork(second.network.get());
    }
    PointNet first;
    PointNet second;
    KxRecordingReports reports;
    KxRecordingFeedback feedback;
    KxDeformation analysis;
};

struct ToleranceCase
{
    const char* what;
    unsigned kind;
    int mask;
    double dx, dy, dz;
    std::int64_t pairs;
};

TEST(KxDeformationPairs, SameNamedPointsPairOnlyStrictlyWithinTheMasksTolerances)
{
    // The shift goes to point D of epoch 2 alone, so one failed comparison leaves 4 of the 5
    // pairs. The shift (0.3, 0.4) is 0.5 m long although each component is below the limit: the
    // plan tolerance applies to the distance, and a distance equal to it no longer pairs.
    const ToleranceCase cases[] = {
        {"plan 0.49 m", 2, 3, 0.49, 0, 0, 5},
        {"plan 0.50 m", 2, 3, 0.3, 0.4, 0, 4},
        {"plan ignores heights", 2, 3, 0, 0, 7, 5},
        {"height 0.49 m", 1, 4, 0, 0, -0.49, 5},
        {"height 0.50 m", 1, 4, 0, 0, 0.5, 4},
        {"height ignores positions", 1, 4, 30, 40, 0, 5},
        {"spatial: the height counts", 3, 7, 0, 0, 0.5, 4},
        {"spatial: the position counts", 3, 7, 0.5, 0, 0, 4},
    };
    for (const ToleranceCase& c : cases) {
        Analysis run(c.kind, kSquare, Moved(kSquare, 3, c.dx, c.dy, c.dz));
        // With false there is no pairing by position, hence no question either. Four pairs are
        // still enough in each kind of network, so the call returns 1 even where D drops out.
        EXPECT_EQ(run.analysis.FindHomologousPoints(c.mask, false), 1) << c.what;
        EXPECT_EQ(run.analysis.GetPairCount(), c.pairs) << c.what;
        EXPECT_TRUE(run.feedback.Questions().isEmpty()) << c.what;
    }
}

TEST(KxDeformationPairs, TooFewPairsWarnWithTheTolerance)
{
    struct Case
    {
        // One pair in a height network, two in plan and three in space are each just one short of
        // what the analysis needs.
        unsigned kind;
        int mask;
        std::size_t points;
        unsigned textId;
        const char* shown;
    } const cases[] = {
        {1, 4, 1, 28706, "0.500"},
        {2, 3, 2, 28707, "0.500"},
        {3, 7, 3, 28708, "0.500"},
    };
    for (const Case& c : cases) {
        // The first points of the square, unmoved: each of them finds its partner, and only their
        // number is too small.
        const std::vector<NamedPoint> few(kSquare.begin(), kSquare.begin() + static_cast<std::ptrdiff_t>(c.points));
        Analysis run(c.kind, kSquare, few);
        EXPECT_EQ(run.analysis.FindHomologousPoints(c.mask, false), 0) << c.textId;
        ASSERT_EQ(run.feedback.Questions().size(), 1) << c.textId;
        EXPECT_EQ(run.feedback.Questions().front().question.textId, c.textId);
        EXPECT_TRUE(run.feedback.Questions().front().question.Message().contains(QString::fromLatin1(c.shown)))
            << run.feedback.Questions().front().question.Message().toStdString();
        EXPECT_EQ(run.analysis.GetPairCount(), static_cast<std::int64_t>(c.points)) << "the pairs found stay";
        // The dimension stays 0 after the refusal although pairs are there, so a pair count alone
        // does not tell that the analysis can go on.
        EXPECT_EQ(run.analysis.GetDimension(), 0);
    }
    // One more pair and the analysis goes on.
    Analysis two(1, kSquare, {kSquare[0], kSquare[1]});
    EXPECT_EQ(two.analysis.FindHomologousPoints(4, false), 1);
    EXPECT_EQ(two.analysis.GetDimension(), 1);
}

TEST(KxDeformationPairs, PositionPairsAskWithTheLastPairAndYesSortsByName)
{
    // By name B, C, D; by position A (epoch 1) with Z (epoch 2), then E with Y: the question shows the last one.
    const std::vector<NamedPoint> one = {{"A", 50, 50, 0}, {"B", 100, 0, 0}, {"C", 0, 100, 0}, {"D", 100, 100, 0},
                                         {"E", 20, 70, 0}};
    // Z lies about 0.22 m from A and Y about 0.32 m from E, both within the 0.5 m tolerance.
    const std::vector<NamedPoint> two = {{"B", 100, 0, 0}, {"C", 0, 100, 0}, {"D", 100, 100, 0}, {"Y", 20.3, 70.1, 0},
                                         {"Z", 50.2, 50.1, 0}};
    for (const std::int64_t answer : {1, 2}) {
        Analysis run(2, one, two);
        // The answer has to be queued before the call that asks the question.
        run.feedback.AnswerNext(answer);
        EXPECT_EQ(run.analysis.FindHomologousPoints(3, true), answer == 1 ? 1 : 0);
        ASSERT_EQ(run.feedback.Questions().size(), 1);
        const KxQuestion& q = run.feedback.Questions().front().question;
        EXPECT_EQ(q.textId, 28724u);
        EXPECT_TRUE(q.Message().contains(QStringLiteral("epoch1: E, epoch2: Y, name used: E"))) << q.Message().toStdString();
        QStringList names;
        for (std::int64_t i = 0; i < run.analysis.GetPairCount(); ++i)
            names << run.analysis.GetPairName(i).trimmed();
        // Yes sorts the pairs by name. After no the call returns 0 but the pairs stay in the order
        // they were found, the same-named ones first and then A and E by position.
        EXPECT_EQ(names, answer == 1 ? QStringList({"A", "B", "C", "D", "E"}) : QStringList({"B", "C", "D", "A", "E"}));
        // Pair names are kept right-justified to 16 characters, so the search needs the padded
        // name.
        const std::int64_t a = run.analysis.FindPair(QStringLiteral("A").rightJustified(16));
        ASSERT_GE(a, 0);
        // The pair carries the name of epoch 1, but its index in the second network leads to Z.
        EXPECT_EQ(run.second.network->GetNetPointName(run.analysis.GetNetIndexOfPair(a, run.second.network.get()))
                      .trimmed(),
                  QStringLiteral("Z"));
    }
}

TEST(KxDeformationPairs, BadPairIndicesAreRefused)
{
    Analysis run(2, kSquare, kSquare);
    ASSERT_EQ(run.analysis.FindHomologousPoints(3, false), 1);
    // Five pairs have the indices 0 to 4, so 5 is the first one beyond the end.
    EXPECT_THROW(run.analysis.GetPairName(5), std::invalid_argument);
    EXPECT_THROW(run.analysis.GetPairName(-1), std::invalid_argument);
    EXPECT_THROW(run.analysis.GetNetwork(2), std::invalid_argument);
    // An unknown name is an ordinary result, -1, and no exception.
    EXPECT_EQ(run.analysis.FindPair(QStringLiteral("X")), -1);
}

TEST(KxDeformationPairs, PointListShowsThePointsOfOnlyOneEpoch)
{
    const std::vector<NamedPoint> one = {{"A", 0, 0, 0}, {"B", 100, 0, 0}, {"C", 0, 100, 0}, {"OLD", 60, 60, 0}};
    const std::vector<NamedPoint> two = {{"A", 0, 0, 0}, {"B", 100, 0, 0}, {"C", 0, 100, 0}, {"NEW", 30, 30, 0}};
    Analysis run(2, one, two);
    ASSERT_EQ(run.analysis.FindHomologousPoints(3, false), 1);
    ASSERT_EQ(run.analysis.BuildPointList(1), 1);
    QStringList fields;
    // Only the text fields and the running number are kept; coordinates and other numbers do not
    // enter the comparison.
    for (const QString& line : run.reports.log)
        if (line.startsWith(u'$') || line.startsWith(QStringLiteral("NO="))) fields << line;
    const QString blanks(16, u' ');
    auto name = [](const char* n) { return QString::fromLatin1(n).rightJustified(16); };
    // Pairs count from 1, while points without a partner get NO=0 and follow the pairs, epoch 1's
    // before epoch 2's. The notice that stands in for the missing name fills the same 16
    // characters as a name.
    const QStringList expected = {
        "NO=1", "$NAME1=" + name("A"), "$NAME2=" + name("A"), "$NAME3=" + name("A"), "$REMARK=",
        "NO=2", "$NAME1=" + name("B"), "$NAME2=" + name("B"), "$NAME3=" + name("B"), "$REMARK=",
        "NO=3", "$NAME1=" + name("C"), "$NAME2=" + name("C"), "$NAME3=" + name("C"), "$REMARK=",
        "NO=0", "$NAME1=" + name("OLD"), "$NAME2=    Disappeared?", "$NAME3=" + blanks,
        "$REMARK=Non-homologuous point",
        "NO=0", "$NAME1=   Newly marked?", "$NAME2=" + name("NEW"), "$NAME3=" + blanks,
        "$REMARK=Non-homologuous point",
    };
    EXPECT_EQ(fields, expected);
    EXPECT_TRUE(run.reports.log.contains(QStringLiteral("Load Deform.BuildPointList 1")));
    EXPECT_EQ(run.reports.log.back(), QStringLiteral("Output 1"));
}
} // namespace kxdeformationpairstest
