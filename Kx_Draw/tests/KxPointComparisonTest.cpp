// The comparison of the points of two projects: the pairing by names and by position (with and without the height
// tolerance), the list of the pairs through the program's template, the difference vectors and the selection, the
// new names of the position method, the difference project and the conversion of its values.

#include "KxCoorTestSupport.h"
#include "KxListFileTestSupport.h"
#include "KxRecordingVectorGeo.h"

#include "ptcompare/KxPointComparison.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kxpointcomparisontest
{
using Options = KxPointComparison::Options;

/// "name>partner" for each point of the current project in store order ("name>" without partner).
QString Pairing(KxCoorBase& current, KxCoorBase& second, int slot)
{
    QStringList pairs;
    for (std::int64_t i = 0; i < current.GetPointCount(); ++i) {
        const auto partner = static_cast<std::int64_t>(current.GetPointArray()->GetUserData(i, slot));
        pairs << current.GetPointName(i, 0) + u'>' + (partner >= 0 ? second.GetPointName(partner, 0) : QString());
    }
    return pairs.join(u' ');
}

class KxPointComparisonTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        UseTemplates(QStringLiteral("../../../data/ORTELA.GON"));
    }
    /// Runs the comparison of current with second under the options; the outcome.
    KxPointComparison::Outcome Run(const Options& options, KxGeo* geo = nullptr)
    {
        KxPointComparison comparison(current, geo, 2);
        const KxPointComparison::Outcome outcome = comparison.Run(second, options, feedback);
        pairs = comparison.GetPairCount();
        changes = comparison.GetChanges().GetCount();
        return outcome;
    }
    void AddSurvey()
    {
        kxcoortest::AddPoints(current, {{QStringLiteral("1"), 100.0, 200.0, 10.0, 7, QStringLiteral("GRENZ"), {}},
                                        {QStringLiteral("2"), 110.0, 200.0, 11.0, 7, {}, {}},
                                        {QStringLiteral("3"), 120.0, 200.0, 12.0, 3, {}, {}},
                                        {QStringLiteral("4"), 130.0, 200.0, 13.0, 7, {}, {}}});
        kxcoortest::AddPoints(second, {{QStringLiteral("1"), 100.010, 200.005, 10.020, 7, QStringLiteral("GRENZ"), {}},
                                       {QStringLiteral("2"), 110.0, 200.030, 11.0, 7, QStringLiteral("BAUM"), {}},
                                       {QStringLiteral("3"), 120.001, 200.001, 12.5, 7, {}, {}},
                                       {QStringLiteral("9"), 300.0, 300.0, 0.0, 3, {}, {}}});
    }
    KxCoorBase current;
    KxCoorBase second;
    KxRecordingFeedback feedback;
    std::int64_t pairs = 0;
    std::int64_t changes = 0;
};

TEST_F(KxPointComparisonTest, PairsByNameOrByPositionWithinTheTolerances)
{
    // Current: P at the origin (height 10), Q 15 mm east (height 12), R far off. Second: X 3 mm east with
    // height 12.01 - nearer to P, within the height tolerance of Q only; Y 10 mm beside R but 89 m higher.
    kxcoortest::AddPoints(current, {{QStringLiteral("P"), 0.0, 0.0, 10.0, 7, {}, {}},
                                    {QStringLiteral("Q"), 0.015, 0.0, 12.0, 7, {}, {}},
                                    {QStringLiteral("R"), 50.01, 0.0, 10.0, 7, {}, {}},
                                    {QStringLiteral("Y"), 90.0, 0.0, 10.0, 7, {}, {}}});
    kxcoortest::AddPoints(second, {{QStringLiteral("X"), 0.003, 0.0, 12.01, 7, {}, {}},
                                   {QStringLiteral("Y"), 50.0, 0.0, 99.0, 7, {}, {}},
                                   {QStringLiteral("Q"), 70.0, 0.0, 12.0, 7, {}, {}}});
    const struct
    {
        const char* name;
        int method;
        double hz;
        int useHeight;
        const char* pairing;
        std::int64_t pairs;
    } cases[] = {
        {"names", 0, 0.02, 1, "P> Q>Q R> Y>Y", 2},
        {"position, heights tested", 1, 0.02, 1, "P> Q>X R>Y Y>", 2},
        {"position only", 1, 0.02, 0, "P>X Q> R>Y Y>", 2},
        {"tolerance too small", 1, 0.001, 0, "P> Q> R> Y>", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Options options;
        options.method = c.method;
        options.hzTolerance = c.hz;
        options.useHeightTolerance = c.useHeight;
        options.list = 0;
        EXPECT_EQ(Run(options), KxPointComparison::Outcome::Done);
        EXPECT_EQ(Pairing(current, second, 2).toStdString(), std::string(c.pairing));
        EXPECT_EQ(pairs, c.pairs);
    }
    EXPECT_EQ(feedback.Messages().size(), 1) << "the case without a pair says so";
}

TEST_F(KxPointComparisonTest, ListsEveryPairWithItsDifferencesThenThePointsOfOneProjectOnly)
{
    AddSurvey();
    Options options;
    ASSERT_EQ(Run(options), KxPointComparison::Outcome::Done);
    EXPECT_EQ(pairs, 3);
    // Point 3 has no height in the current project: no height difference, no mean height, no spatial distance.
    // The means 200.0025 and 120.0005 lie just below their halves in binary and round down.
    const char* expected =
        "  Vergleich der Punkte zweier Projekte\n"
        "  Projekt 1:\n"
        "  Projekt 2:\n"
        "  Methode  : Zuordnung des identischen Punktnamens\n"
        "     Punkt             Rechtswert [m]    Hochwert [m]    Höhe [m]  Code              gleich\n"
        "  1  1                        100.000         200.000      10.000  GRENZ\n"
        "  2  1                        100.010         200.005      10.020  GRENZ             Ja\n"
        "     Differenz [m]  dR    0.0100  dH    0.0050  Lage    0.0112  Höhe    0.0200  Raum    0.0229\n"
        "     Mittel [m]                100.005         200.002      10.010\n"
        "  1  2                        110.000         200.000      11.000\n"
        "  2  2                        110.000         200.030      11.000  BAUM              Nein\n"
        "     Differenz [m]  dR    0.0000  dH    0.0300  Lage    0.0300  Höhe    0.0000  Raum    0.0300\n"
        "     Mittel [m]                110.000         200.015      11.000\n"
        "  1  3                        120.000         200.000\n"
        "  2  3                        120.001         200.001      12.500                    Ja\n"
        "     Differenz [m]  dR    0.0010  dH    0.0010  Lage    0.0014  Höhe            Raum\n"
        "     Mittel [m]                120.000         200.000\n"
        "  1  4                        130.000         200.000      13.000\n"
        "  2\n"
        "     Differenz [m]  dR            dH            Lage            Höhe            Raum\n"
        "     Mittel [m]\n"
        "  1\n"
        "  2  9                        300.000         300.000\n"
        "     Differenz [m]  dR            dH            Lage            Höhe            Raum\n"
        "     Mittel [m]\n";
    EXPECT_EQ(ListText().toStdString(), std::string(expected));
}

TEST_F(KxPointComparisonTest, PairedOnlyListSkipsTheUnpairedPoints)
{
    AddSurvey();
    Options options;
    options.listPairedOnly = 1;
    ASSERT_EQ(Run(options), KxPointComparison::Outcome::Done);
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("  1  3 "))) << list.toStdString();
    EXPECT_FALSE(list.contains(QStringLiteral("  1  4 "))) << list.toStdString();
    EXPECT_FALSE(list.contains(QStringLiteral("  2  9 "))) << list.toStdString();
}

TEST_F(KxPointComparisonTest, VectorsAndSelectionFollowThePairs)
{
    AddSurvey();
    KxRecordingVectorGeo geo;
    geo.vectors.push_back({99, 0.0, 0.0, 0.0, 0});
    Options options;
    options.list = 0;
    options.vectors = 1;
    options.select = 1;
    ASSERT_EQ(Run(options, &geo), KxPointComparison::Outcome::Done);
    EXPECT_EQ(geo.cleared, 1) << "the vectors of an earlier comparison go";
    // Position vectors with the common validity; point 3 lacks a height in the current project.
    ASSERT_EQ(geo.vectors.size(), 3u);
    EXPECT_EQ(geo.vectors[0].point, 0);
    EXPECT_NEAR(geo.vectors[0].east, 0.010, 1e-9);
    EXPECT_NEAR(geo.vectors[0].north, 0.005, 1e-9);
    EXPECT_NEAR(geo.vectors[0].height, 0.020, 1e-9);
    EXPECT_EQ(geo.vectors[0].flags, 7u);
    EXPECT_EQ(geo.vectors[2].point, 2);
    EXPECT_EQ(geo.vectors[2].flags, 3u);
    EXPECT_EQ(current.IsSelPoint(0) + current.IsSelPoint(1) + current.IsSelPoint(2), 3);
    EXPECT_EQ(current.IsSelPoint(3), 0) << "point 4 has no partner";

    // Height vectors: only where both heights are valid, the height difference as the north part.
    options.heightVectors = 1;
    options.select = 0;
    ASSERT_EQ(Run(options, &geo), KxPointComparison::Outcome::Done);
    ASSERT_EQ(geo.vectors.size(), 2u);
    EXPECT_NEAR(geo.vectors[0].north, 0.020, 1e-9);
    EXPECT_EQ(geo.vectors[0].east, 0.0);
    EXPECT_EQ(geo.vectors[1].flags, 3u);
}

TEST_F(KxPointComparisonTest, WithoutListAndVectorsThePairsAreCountedAndSelectedAlone)
{
    // Neither list nor vectors: the pairs are counted and, when asked, selected; the points stay as they were. By
    // name points 1 to 3 pair; by position (2 cm) point 2, 3 cm off, does not.
    AddSurvey();
    const struct
    {
        int method;
        std::int64_t pairs;
        const char* selected;
    } cases[] = {{0, 3, "1110"}, {1, 2, "1010"}};
    for (const auto& c : cases)
        for (int select : {0, 1}) {
            for (std::int64_t i = 0; i < current.GetPointCount(); ++i)
                current.SetPointSel(i, 0);
            Options options;
            options.method = c.method;
            options.list = 0;
            options.select = select;
            ASSERT_EQ(Run(options), KxPointComparison::Outcome::Done);
            EXPECT_EQ(pairs, c.pairs) << c.method;
            QString selected;
            for (std::int64_t i = 0; i < current.GetPointCount(); ++i)
                selected += current.IsSelPoint(i) ? u'1' : u'0';
            EXPECT_EQ(selected.toStdString(), select ? std::string(c.selected) : std::string("0000")) << c.method;
            EXPECT_EQ(current.GetPointName(2, 0).trimmed(), QStringLiteral("3"));
            EXPECT_EQ(changes, 0);
        }
}

TEST_F(KxPointComparisonTest, ThePositionMethodGivesThePairedPointsTheirPartnersNames)
{
    kxcoortest::AddPoints(current, {{QStringLiteral("10"), 100.0, 200.0, 10.0, 7, {}, {}},
                                    {QStringLiteral("20"), 120.0, 200.0, 12.0, 7, {}, {}},
                                    {QStringLiteral("30"), 500.0, 200.0, 12.0, 7, {}, {}}});
    kxcoortest::AddPoints(second, {{QStringLiteral("3"), 120.001, 200.0, 12.0, 7, {}, {}},
                                   {QStringLiteral("1"), 100.01, 200.0, 10.0, 7, {}, {}}});
    Options options;
    options.list = 0;
    options.rename = 1;
    // By names nothing is renamed, whatever the box says.
    ASSERT_EQ(Run(options), KxPointComparison::Outcome::Done);
    EXPECT_EQ(changes, 0);
    options.method = 1;
    ASSERT_EQ(Run(options), KxPointComparison::Outcome::Done);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(current.GetPointName(0, 0) + u' ' + current.GetPointName(1, 0) + u' ' + current.GetPointName(2, 0),
              QStringLiteral("1 3 30"));
    EXPECT_EQ(current.GetPointIndex(QStringLiteral("3")), 1) << "the name order follows the new names";
}

TEST_F(KxPointComparisonTest, AStopDiscardsTheListAndRenamesNothing)
{
    kxcoortest::AddPoints(current, {{QStringLiteral("10"), 100.0, 200.0, 10.0, 7, {}, {}},
                                    {QStringLiteral("20"), 120.0, 200.0, 12.0, 7, {}, {}}});
    kxcoortest::AddPoints(second, {{QStringLiteral("3"), 120.001, 200.0, 12.0, 7, {}, {}},
                                   {QStringLiteral("1"), 100.01, 200.0, 10.0, 7, {}, {}}});
    // The pairing reports once per point of the second project, the pairs once per point of the current one.
    const struct
    {
        const char* name;
        int stopAt;
        KxPointComparison::Outcome outcome;
        const char* names;
    } cases[] = {
        {"while pairing", 1, KxPointComparison::Outcome::PairingCancelled, "10 20"},
        {"while listing", 3, KxPointComparison::Outcome::Cancelled, "10 20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KxRecordingFeedback stopping;
        stopping.StopAtProgress(c.stopAt);
        Options options;
        options.method = 1;
        options.rename = 1;
        KxPointComparison comparison(current, nullptr, 2);
        EXPECT_EQ(comparison.Run(second, options, stopping), c.outcome);
        EXPECT_EQ(comparison.GetChanges().GetCount(), 0);
        EXPECT_FALSE(comparison.HasList());
        EXPECT_EQ(current.GetPointName(0, 0) + u' ' + current.GetPointName(1, 0), QString::fromLatin1(c.names));
        EXPECT_TRUE(stopping.Messages().isEmpty()) << "a stop is no failure to report";
    }
    EXPECT_EQ(ListText().trimmed().toStdString(), std::string()) << "nothing reaches the list file";
}

TEST_F(KxPointComparisonTest, TheDifferenceProjectCarriesTheChosenDifference)
{
    AddSurvey();
    KxCoorBase target;
    static KxCoorBase* made = nullptr;
    made = &target;
    KxProject::SetEmptyProjectMaker([]() -> KxProject* { return made; });
    current.SetTime(1000.0);
    second.SetTime(1030.0);
    Options options;
    options.list = 0;
    options.differenceProject = 1;
    options.source = 0;
    options.dimension = 1;
    options.lengthUnit = 0;
    options.timeUnit = 5;
    const KxPointComparison::Outcome outcome = Run(options);
    KxProject::SetEmptyProjectMaker(nullptr);
    ASSERT_EQ(outcome, KxPointComparison::Outcome::Done);
    // Points with a common validity: 1, 2 (heights 20 mm and 0 mm in 30 days = one month) and 3 (no common height:
    // 0); point 4 has no partner.
    ASSERT_EQ(target.GetPointCount(), 3);
    const std::int64_t one = target.GetPointIndex(QStringLiteral("1"));
    ASSERT_GE(one, 0);
    EXPECT_NEAR(target.GetPoint3D(one).z, 20.0, 1e-6);
    EXPECT_NEAR(target.GetPoint3D(one).x, 100.0, 1e-9) << "at the current project's position";
    const std::int64_t three = target.GetPointIndex(QStringLiteral("3"));
    ASSERT_GE(three, 0);
    EXPECT_EQ(target.GetPointValidity(three) & 7u, 7u) << "the common position bits and the value as height";
    EXPECT_NEAR(target.GetPoint3D(three).z, 0.0, 1e-12);
    EXPECT_EQ(target.GetPointIndex(QStringLiteral("4")), -1);
    EXPECT_EQ(target.GetShowOfItem(1), 1);
    EXPECT_EQ(target.GetShowOfItem(3), 1);

    // A velocity without survey times refuses with a message and builds nothing.
    second.SetTime(0.0);
    KxCoorBase other;
    made = &other;
    KxProject::SetEmptyProjectMaker([]() -> KxProject* { return made; });
    const KxPointComparison::Outcome refused = Run(options);
    KxProject::SetEmptyProjectMaker(nullptr);
    EXPECT_EQ(refused, KxPointComparison::Outcome::NoSurveyTime);
    EXPECT_EQ(other.GetPointCount(), 0);
    ASSERT_FALSE(feedback.Messages().isEmpty());
    EXPECT_TRUE(feedback.Messages().last().contains(QStringLiteral("Aufnahmezeitpunkt")));
}

TEST(KxPointComparisonValueTest, TheValueFollowsSourceDimensionAndUnits)
{
    const struct
    {
        int source, dimension, length, time;
        double days, expected;
    } cases[] = {
        {0, 1, 0, 5, 30.0, 6.0},               // 6 mm height difference per month
        {0, 0, 1, 5, 30.0, 0.6},               // as length in cm
        {1, 0, 3, 0, 0.0, 0.003},              // dE in m
        {2, 0, 2, 0, 0.0, 0.04},               // dN in dm
        {3, 0, 0, 0, 0.0, 5.0},                // plan distance 5 mm
        {4, 0, 0, 0, 0.0, std::sqrt(61.0)},    // 3D distance in mm
        {5, 0, 3, 0, 0.0, 21.006},             // height sum
        {3, 0, 6, 0, 0.0, 0.005 / 0.3048},     // foot
        {3, 1, 3, 6, 365.25, 0.005},           // m per year
        {3, 1, 0, 0, 0.0, 5.0},                // no time: the length
        {3, 1, 0, 1, 1.0, 5.0 / 1440.0},       // mm per minute
    };
    for (const auto& c : cases) {
        KxPointComparison::Options options;
        options.source = c.source;
        options.dimension = c.dimension;
        options.lengthUnit = c.length;
        options.timeUnit = c.time;
        EXPECT_NEAR(KxPointComparison::DifferenceValue(options, 0.003, 0.004, 0.006, 10.5, 10.506, true, true, c.days),
                    c.expected, 1e-9)
            << c.source << ' ' << c.dimension << ' ' << c.length << ' ' << c.time;
    }
    KxPointComparison::Options options;
    EXPECT_EQ(KxPointComparison::DifferenceValue(options, 0.0, 0.0, 0.5, 1.0, 1.5, true, false, 0.0), 0.0)
        << "no height difference without both heights";
}
} // namespace kxpointcomparisontest
