// The triangulation without an application object and without a modal driver: a recording feedback
// receives the progress of a build, stops it at a chosen call, records the questions a build or a
// forced line asks (with the texts the message boxes showed) and answers them from its script.

#include "KxTestDtm.h"

#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxServices.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
class KxDtmFeedbackTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(KxServices::IsInstalled()); }

    void AddRandomPoints(int count, unsigned seed)
    {
        std::mt19937_64 random(seed);
        std::uniform_real_distribution<double> coordinate(0.0, 100.0);
        store.InitFastLoad();
        for (int k = 1; k <= count; ++k)
            store.AddPoint(QString::number(k).toStdU16String().c_str(), coordinate(random), coordinate(random), 0.0,
                           0x7u | KxPointArray::kDtmPoint, nullptr, nullptr);
        store.FinishFastLoad(KxFeedback::Default());
    }

    /// A grid of columns x rows points 10 m apart; (10 i, 10 j) has the number rows * i + j + 1.
    void AddGrid(int columns, int rows)
    {
        int number = 0;
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < rows; ++j)
                AddDtmPoint(store, ++number, 10.0 * i, 10.0 * j);
    }

    KxPointArray store{1000, 0};
    KxTestDtm model{&store};
};
} // namespace

TEST_F(KxDtmFeedbackTest, SweepReportsRisingProgressUpToTheEndAndAsksNothing)
{
    AddRandomPoints(60, 3);
    KxRecordingFeedback feedback;
    ASSERT_EQ(model.TriangulateAll(0, feedback, 0.0, 0), 1);
    EXPECT_GT(model.GetLineCount(), 0);
    ASSERT_FALSE(feedback.Percents().isEmpty());
    for (qsizetype k = 1; k < feedback.Percents().size(); ++k)
        EXPECT_LT(feedback.Percents()[k - 1], feedback.Percents()[k]) << k;
    EXPECT_DOUBLE_EQ(feedback.Percents().back(), 100.0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxDtmFeedbackTest, StopAtAProgressCallEndsTheBuildWithoutANet)
{
    // Sweep (tryGrid 0) and grid path (a 5 x 5 grid with one gap): stopping at the first, a middle and
    // the last progress call of the full run leaves no line and the terrain-model subset as it was.
    struct Case
    {
        const char* name;
        int tryGrid;
    };
    for (const Case& c : {Case{"sweep", 0}, Case{"grid", 1}}) {
        SCOPED_TRACE(c.name);
        KxPointArray points(1000, 0);
        KxTestDtm net(&points);
        int number = 0;
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j)
                if (i != 2 || j != 2) AddDtmPoint(points, ++number, 10.0 * i, 10.0 * j);
        KxRecordingFeedback full;
        full.SetDefaultAnswer(1);
        ASSERT_EQ(net.TriangulateAll(0, full, 0.0, c.tryGrid), 1);
        const int calls = static_cast<int>(full.Percents().size());
        ASSERT_GE(calls, 3);
        for (const int stopAt : {1, calls / 2, calls}) {
            KxRecordingFeedback feedback;
            feedback.StopAtProgress(stopAt);
            EXPECT_EQ(net.TriangulateAll(0, feedback, 0.0, c.tryGrid), 0) << stopAt;
            EXPECT_EQ(feedback.Percents().size(), stopAt);
            EXPECT_EQ(net.GetLineCount(), 0) << stopAt;
            EXPECT_EQ(points.DtmSubset().GetCount(), 24) << stopAt;
            EXPECT_TRUE(feedback.Questions().isEmpty()) << stopAt;
        }
    }
}

TEST_F(KxDtmFeedbackTest, GridThatFallsBackToTheSweepRecommendsTheBorderThroughTheFeedback)
{
    // Two blocks of 2 x 2 nodes of a 10 m grid, a row apart: no cell joins them, the sweep builds the net.
    int number = 0;
    for (const double x : {0.0, 10.0})
        for (const double y : {0.0, 10.0, 30.0, 40.0})
            AddDtmPoint(store, ++number, x, y);
    KxRecordingFeedback feedback;
    ASSERT_EQ(model.TriangulateAll(0, feedback, 0.0, 1), 1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& question = feedback.Questions()[0].question;
    EXPECT_EQ(question.module, QStringLiteral("DtmCore"));
    EXPECT_EQ(question.helpId, 7150u);
    EXPECT_EQ(question.picture, 1050u);
    EXPECT_EQ(question.flags, 0u);
    EXPECT_EQ(question.Formatted(), QStringLiteral("Alle DGM-Punkte sind in einem gleichmäßigen Gitter angeordnet.\n\n"
                                                   "Empfehlung: Mit der Funktion 'DGM/Außengrenze/Randdreiecke...' "
                                                   "(Dreieck-Seiten länger als 20.00 m) können Sie die dazu passende "
                                                   "Außengrenze festlegen."));
}

TEST_F(KxDtmFeedbackTest, CollinearInputAsksTheInternalErrorOnce)
{
    for (int k = 1; k <= 5; ++k)
        AddDtmPoint(store, k, 10.0 * k, 5.0 * k);
    KxRecordingFeedback feedback;
    EXPECT_EQ(model.TriangulateAll(0, feedback, 0.0, 0), 0);
    EXPECT_EQ(model.GetLineCount(), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& question = feedback.Questions()[0].question;
    EXPECT_EQ(question.picture, 1095u);
    EXPECT_EQ(question.flags, 1u);
    EXPECT_FALSE(question.Message().isEmpty());
    EXPECT_FALSE(question.Formatted().contains(u'|')) << "no buttons without withButtons";
}

TEST_F(KxDtmFeedbackTest, UnbuildableLineAsksToGoOnAndHonoursTheAnswer)
{
    // (0,0) to (0,20) runs along the hull through (0,10): the line cannot be built. The answer decides
    // the result; the net stays as it was either way.
    struct Case
    {
        std::int64_t answer;
        int result;
    };
    for (const Case& c : {Case{1, 1}, Case{-2, 0}, Case{2, 0}}) {
        SCOPED_TRACE(c.answer);
        KxPointArray points(1000, 0);
        KxTestDtm net(&points);
        int number = 0;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                AddDtmPoint(points, ++number, 10.0 * i, 10.0 * j);
        KxRecordingFeedback build;
        ASSERT_EQ(net.TriangulateAll(0, build, 0.0, 0), 1);
        const std::int64_t lines = net.GetLineCount();
        KxRecordingFeedback feedback;
        feedback.AnswerNext(c.answer);
        EXPECT_EQ(net.TriangulateLine(1, 3, nullptr, 1, nullptr, feedback), c.result);
        ASSERT_EQ(feedback.Questions().size(), 1);
        const KxQuestion& question = feedback.Questions()[0].question;
        EXPECT_EQ(question.picture, 1095u);
        EXPECT_EQ(question.flags, 10u);
        EXPECT_EQ(question.Formatted(),
                  QStringLiteral("Die Linie von Punkt 1 nach Punkt 3 kann nicht eingebaut werden.\n\n"
                                 "Empfehlung: Ändern Sie die Linienführung in diesem Bereich oder entfernen "
                                 "Sie Punkte aus dem DGM. Wollen Sie trotzdem fortfahren?|&Ja|&Nein"));
        EXPECT_EQ(net.GetLineCount(), lines);
    }
}

TEST_F(KxDtmFeedbackTest, NonInteractiveUnbuildableLineAsksNothing)
{
    AddGrid(3, 3);
    KxRecordingFeedback build;
    ASSERT_EQ(model.TriangulateAll(0, build, 0.0, 0), 1);
    KxRecordingFeedback feedback;
    EXPECT_EQ(model.TriangulateLine(1, 3, nullptr, 0, nullptr, feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
