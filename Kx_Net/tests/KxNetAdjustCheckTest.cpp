// The check of the normal equations on a first run (redundancy, participation of the observations in each unknown,
// the intersection of each point's position, deweighted control) and the plausibility of sigma0, with the messages
// and questions through the feedback.

#include "KxNetTestNetworks.h"
#include "adjust/KxNetAdjustment.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxnetadjustchecktest
{
// Feeds small hand-built plan and levelling networks to KxNetAdjustment and compares the result
// with the messages, questions and notes collected by a recording feedback. An input gets its
// coordinates and observations first, then CountKinds, and only then is the adjustment constructed
// from it. Answers are placed in the feedback before the run, since the checks ask their questions
// during the call. Most tests go through Adjust; the one for sigma0 calls the check directly after
// copying the provisional coordinates.
const KxNetObs kFixE1{kxNetFixed, 0, 1, 1, 0, 0};
// In a fixed record the third value is the point, counted from 1, and the fourth the component: 1
// east, 2 north, 3 height. The last is the standard deviation, where 0 holds the coordinate fixed
// and a positive value only weights it.
const KxNetObs kFixN1{kxNetFixed, 0, 1, 2, 0, 0};
const KxNetObs kFixE2{kxNetFixed, 0, 2, 1, 0, 0};
const KxNetObs kFixN2{kxNetFixed, 0, 2, 2, 0, 0};

// P1 and P2 fixed, P3 intersected by distances and directions from both; P4 as the case makes it.
KxNetInput TriangleWith(const std::vector<KxNetObs>& more)
{
    // The distances added below fit these coordinates: P3 lies sqrt(200² + 300²) = 360.5551 from
    // both P1 and P2.
    KxNetInput in = kxnettest::PlanNetwork({{0, 0}, {400, 0}, {200, 300}, {500, 600}});
    in.obs = {kFixE1, kFixN1, kFixE2, kFixN2};
    in.obs.push_back({kxNetDistance, 0, 1, 3, 360.5551, 0.002});
    in.obs.push_back({kxNetDistance, 0, 2, 3, 360.5551, 0.002});
    // Only distances are taken over from `more`; a record of another kind is dropped without
    // notice. They go in ahead of the directions, which keeps the observations of one kind
    // together.
    for (const KxNetObs& o : more)
        if (o.type == kxNetDistance) in.obs.push_back(o);
    in.obs.push_back({kxNetDirection, 0, 1, 2, 0, 0.0003});
    in.obs.push_back({kxNetDirection, 0, 1, 3, 37.4334, 0.0003});
    in.obs.push_back({kxNetDirection, 0, 2, 3, 0, 0.0003});
    in.obs.push_back({kxNetDirection, 0, 2, 1, 362.5666, 0.0003});
    // Splits the four directions into two sets in the order they were added: the first two
    // observed from P1, the last two from P2. The sizes have to add up to the number of
    // directions.
    in.setSizes = {2, 2};
    in.CountKinds();
    return in;
}

// One network with the answer given to its questions and what the run must report. The answer -2
// cancels; the refused case answers 1 and still expects 0, which shows that an undetermined
// coordinate cannot be accepted by answering.
struct CheckCase
{
    const char* what;
    KxNetInput input;
    std::int64_t answer;  // to every question
    int expectedRun;      // the first run's result
    QString firstMessage; // of the first question
    QString note;         // a note the error file receives
};

TEST(KxNetAdjustCheckTest, FindingsAndAnswersPerCase)
{
    // P1 and P2 are under 16 m apart and P3 is about 700 m away, fixed by directions alone. The
    // rays run at 45 and about 45.12 degrees, so they cross at a very small angle.
    KxNetInput collinear = kxnettest::PlanNetwork({{0, 0}, {10, 12}, {500, 500}});
    collinear.obs = {kFixE1, kFixN1, kFixE2, kFixN2};
    collinear.obs.push_back({kxNetDirection, 0, 1, 2, 0, 0.0003});
    collinear.obs.push_back({kxNetDirection, 0, 1, 3, 5, 0.0003});
    collinear.obs.push_back({kxNetDirection, 0, 2, 1, 0, 0.0003});
    collinear.obs.push_back({kxNetDirection, 0, 2, 3, 260, 0.0003});
    collinear.setSizes = {2, 2};
    collinear.CountKinds();
    const QString lowQuestion =
        QStringLiteral("Einige Unbekannte lassen sich nur sehr schwach oder gar nicht bestimmen.");
    const CheckCase cases[] = {
        {"a point on one distance: low determined, cancelled",
         TriangleWith({{kxNetDistance, 0, 3, 4, 424.2641, 0.002}}), -2, 0, lowQuestion,
         QStringLiteral("Schwach bestimmte Unbekannte: Nordwert von P4")},
        {"an unobserved point: refused", TriangleWith({}), 1, 0,
         QStringLiteral("Die Ausgleichung kann einige Koordinaten nicht bestimmen. Diese Koordinaten müssen in der "
                        "N-Datei festgehalten werden (Beobachtungsblock F)."),
         QStringLiteral("Nicht bestimmte Unbekannte: Ostwert von P4")},
        // The condition 0.0021 of the two directions' normal block, computed by hand with numpy.
        {"nearly collinear directions: the bad intersection, cancelled", collinear, -2, 0,
         QStringLiteral("1 Punkte mit schwach bestimmter Lage wurden gefunden (siehe ERR-Datei: schleifender "
                        "Schnitt?). Die kleinste Kondition, 0.0021, hat der Punkt P3 (die beste ist 1). Ursache kann "
                        "eine schlechte Geometrie oder sehr unterschiedliche Gewichte der Beobachtungen sein."),
         QStringLiteral("Die Lage des Punkts P3 ist schwach bestimmt (schleifender Schnitt oder Ähnliches?)")},
    };
    for (const CheckCase& c : cases) {
        // Adjustment and feedback are new for each case, so messages and answers do not carry over
        // to the next.
        KxNetAdjustment adjustment(c.input);
        KxRecordingFeedback feedback;
        feedback.SetDefaultAnswer(c.answer);
        EXPECT_EQ(adjustment.Adjust({}, feedback), c.expectedRun) << c.what;
        ASSERT_FALSE(feedback.Messages().isEmpty()) << c.what;
        // Only the first message is compared, as a case may produce more. The conversion to
        // std::string makes a failure print readable text.
        EXPECT_EQ(feedback.Messages().at(0).toStdString(), c.firstMessage.toStdString()) << c.what;
        EXPECT_TRUE(feedback.Notes().contains(QStringLiteral("Network: ") + c.note))
            << c.what << "\n"
            << feedback.Notes().join(u'\n').toStdString();
        // A refused or cancelled run must not leave a solution that later steps could take for a
        // result.
        EXPECT_FALSE(adjustment.Solution().IsSolved()) << c.what;
    }
}

TEST(KxNetAdjustCheckTest, AdjustingDespiteALowDeterminedPointGoesOn)
{
    // A second distance, sqrt(100² + 600²) = 608.2763 from P2, gives P4 two lines for its two
    // coordinates. It can be computed, but nothing checks it, so the question still comes.
    const KxNetInput in =
        TriangleWith({{kxNetDistance, 0, 3, 4, 424.2641, 0.002}, {kxNetDistance, 0, 2, 4, 608.2763, 0.002}});
    KxNetAdjustment adjustment(in);
    KxRecordingFeedback feedback;
    feedback.AnswerNext(1);
    EXPECT_EQ(adjustment.Adjust({}, feedback), 1);
    // Exactly one message: once the question is answered with 1, the run finishes without another.
    EXPECT_EQ(feedback.Messages().size(), 1) << feedback.Messages().join(u'\n').toStdString();
}

TEST(KxNetAdjustCheckTest, ANegativeRedundancyRefusesTheRun)
{
    KxNetInput in = kxnettest::PlanNetwork({{0, 0}, {100, 0}});
    // Three observations face four coordinates, which gives the redundancy 3 - 4 = -1.
    in.obs = {kFixE1, kFixN1, {kxNetDistance, 0, 1, 2, 100, 0.002}};
    in.CountKinds();
    KxNetAdjustment adjustment(in);
    KxRecordingFeedback feedback;
    EXPECT_EQ(adjustment.Adjust({}, feedback), 0);
    EXPECT_EQ(adjustment.GetRedundancy(), -1);
    EXPECT_EQ(feedback.Messages(), QStringList{QStringLiteral("Weniger Beobachtungen als Unbekannte")});
}

TEST(KxNetAdjustCheckTest, ANetworkWithoutUnknownsSaysSo)
{
    KxNetInput in = kxnettest::PlanNetwork({{0, 0}, {100, 0}});
    // Both points are held in both components. The distance makes the redundancy positive, 5 - 4 =
    // 1, so the run is stopped by the absence of unknowns and not by the redundancy.
    in.obs = {kFixE1, kFixN1, kFixE2, kFixN2, {kxNetDistance, 0, 1, 2, 100, 0.002}};
    in.CountKinds();
    KxNetAdjustment adjustment(in);
    KxRecordingFeedback feedback;
    EXPECT_EQ(adjustment.Adjust({}, feedback), 0);
    EXPECT_EQ(feedback.Messages(), QStringList{QStringLiteral("Keine Unbekannten")});
}

// A levelling line A - B - C with A fixed and C's height weighted; the weight of C can be deweighted.
KxNetInput LevellingWithWeightedEnd(double sigmaOfC)
{
    KxNetInput in;
    in.dimension = 1;
    in.title = QStringLiteral("Line");
    in.names = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    in.east = in.north = {0, 0, 0};
    in.height = {100, 101, 102};
    // The sign of sigmaOfC selects the case: 0.005 weights the height of C, while -0.005 keeps the
    // record in the list but deweights it, so that A is the only control left.
    in.obs = {{kxNetFixed, 0, 1, 3, 0, 0},
              {kxNetFixed, 0, 3, 3, 0, sigmaOfC},
              {kxNetLevelled, 0, 1, 2, 1.001, 0.001},
              {kxNetLevelled, 0, 2, 3, 0.998, 0.001}};
    in.CountKinds();
    return in;
}

TEST(KxNetAdjustCheckTest, DeweightedControlThatWasTheOnlyOneIsReported)
{
    // Answer 1 goes on and 2 stops the run. The note and the message are the same either way,
    // because they are issued before the answer counts.
    for (const std::int64_t answer : {1, 2}) {
        const KxNetInput in = LevellingWithWeightedEnd(-0.005);
        KxNetAdjustment adjustment(in);
        KxRecordingFeedback feedback;
        feedback.AnswerNext(answer);
        EXPECT_EQ(adjustment.Adjust({}, feedback), answer == 1 ? 1 : 0) << answer;
        EXPECT_TRUE(feedback.Notes().contains(QStringLiteral("Network: Nicht mehr kontrolliert: Höhe von Punkt C")));
        EXPECT_EQ(feedback.Messages(),
                  QStringList{QStringLiteral("Für die Stabilität des Netzes wichtige Beobachtungen wurden abgewertet "
                                             "(siehe ERR-Datei: Nicht mehr kontrolliert).")});
    }
    // The counterpart with the same magnitude and a positive sign: C still controls the line and
    // no question is asked.
    const KxNetInput weighted = LevellingWithWeightedEnd(0.005);
    KxNetAdjustment adjustment(weighted);
    KxRecordingFeedback feedback;
    EXPECT_EQ(adjustment.Adjust({}, feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST(KxNetAdjustCheckTest, Sigma0IsQuestionedOnlyWhenItDoesNotFitAndTheControlIsWeak)
{
    // One setting of sigma0, with or without a controlled height, and whether the question is
    // expected. The last two cases share the misfitting 0.05 mm and differ only in the control.
    struct Sigma0Case
    {
        double sigma0;
        bool heightControl;
        bool asked;
    };
    // Standard errors of 1 mm: (s/2)/sigma0 is 0.5 for 1 mm and 10 for 0.05 mm.
    for (const Sigma0Case& c :
         {Sigma0Case{0.001, false, false}, Sigma0Case{0.00005, false, true}, Sigma0Case{0.00005, true, false}}) {
        KxNetInput in;
        in.dimension = 1;
        in.names = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        in.east = in.north = {0, 0, 0};
        in.height = {100, 101, 102};
        in.sigma0 = c.sigma0;
        // A height weighted with 10 mm is already enough control to suppress the question.
        if (c.heightControl) in.obs.push_back({kxNetFixed, 0, 1, 3, 0, 0.01});
        // The lines close a loop, and b - a equals the difference of the heights above, for
        // example 102 - 100 = 2 from A to C. The misclosures are zero, so only the standard errors
        // matter.
        for (const auto& [a, b] : {std::pair{1, 2}, {2, 3}, {1, 3}})
            in.obs.push_back({kxNetLevelled, 0, a, b, 1.0 * (b - a), 0.001});
        in.CountKinds();
        KxNetAdjustment adjustment(in);
        KxRecordingFeedback feedback;
        feedback.SetDefaultAnswer(-2);
        // CheckSigma0 is called without Adjust here, so the coordinates are copied by hand
        // beforehand.
        EXPECT_EQ(adjustment.CopyProvisionalCoordinates(), 1);
        // The default answer -2 cancels, so 0 shows that the question was asked and 1 that the
        // check passed by itself.
        EXPECT_EQ(adjustment.CheckSigma0(feedback), c.asked ? 0 : 1) << c.sigma0 << " " << c.heightControl;
        EXPECT_EQ(feedback.Questions().size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(feedback.Messages().at(0),
                      QStringLiteral(
                          "Die Standardabweichung der Gewichtseinheit ist auf 0.000050 (m) gesetzt; die Genauigkeit "
                          "der Beobachtungen legt aber einen Wert von 0.000500 (m) nahe. Trotzdem fortfahren?"));
        }
    }
}
} // namespace kxnetadjustchecktest

#include "testsupport/KxRecordingTrace.h"

namespace kxnetadjustchecktest
{
TEST(KxNetAdjustCheckTest, TheRunTracesTheRedundancyTheRowsAndTheCheck)
{
    const KxNetInput in = LevellingWithWeightedEnd(0.005);
    KxNetAdjustment adjustment(in);
    KxRecordingFeedback feedback;
    // Has to exist before Adjust is called, as it records the lines written during the run.
    KxRecordingTrace trace;
    ASSERT_EQ(adjustment.Adjust({}, feedback), 1);
    const QStringList redundancy = trace.Lines().filter(QStringLiteral("Network.CalcRedundancy"));
    // FixCount takes in the fixed A and the weighted C. With two levelled differences and three
    // heights the redundancy is 2 + 2 - 3 = 1. Comparing whole lists also pins the order of the
    // lines.
    EXPECT_EQ(redundancy, (QStringList{QStringLiteral("Network.CalcRedundancy: n[DHEIGHT]   = 0"),
                                       QStringLiteral("Network.CalcRedundancy: n[LEVELED]   = 2"),
                                       QStringLiteral("Network.CalcRedundancy: n[22]        = 0"),
                                       QStringLiteral("Network.CalcRedundancy: FixCount     = 2"),
                                       QStringLiteral("Network.CalcRedundancy: n[0]         = 3"),
                                       QStringLiteral("Network.CalcRedundancy: n[ORIENT]    = 0"),
                                       QStringLiteral("Network.CalcRedundancy: Redundancy   = 1")}));
    // Misclosures at the point-store heights 100, 101, 102: 1.001 - 1 and 0.998 - 1.
    EXPECT_EQ(trace.Lines().filter(QStringLiteral("Network.BuildNmatrix")),
              (QStringList{QStringLiteral("Network.BuildNmatrix: L j=0 from=1 to=2 dl=0.001000"),
                           QStringLiteral("Network.BuildNmatrix: L j=1 from=2 to=3 dl=-0.002000")}));
    EXPECT_TRUE(trace.Lines().contains(QStringLiteral("Network.CheckNmatrix err=0 wrn=0")));
}
} // namespace kxnetadjustchecktest
