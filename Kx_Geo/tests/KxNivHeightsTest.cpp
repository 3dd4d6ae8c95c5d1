// Heights from levelling lines: the misclosure of lines with two known ends distributed by levelled distance, lines
// with one known end carried on, lines closed in a later round, a line tied to points computed elsewhere, the
// heights taken into the project, and the list of the points reached more than once.
//
// Expected values: tests/data/niv/heights/make-heights.py computes them with numpy from the records of net.z:
//   L1 A (100.000) -> N1 -> B (101.020): misclosure 0.020 m over 1000 m, N1 at 400 m 100.408; S1 100.806,
//      P1 101.011, P2 100.911
//   L2 B -> C (one known end): C 101.220; S1 100.8065
//   L3 C -> E (101.820), closed once C is known: misclosure 0.200 m (beyond 10 times 0.0060894 m), Q 101.820
//   L4 G -> N1 -> H (no known end): G 100.208, H 100.608
//   points reached more than once: B and C twice, N1 four times (all equal), S1 100.806 and 100.8065 with the
//   mean 100.80625 and its standard deviation 0.00025

#include "niv/KxNivData.h"

#include "KxTestEnv.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "geometry/KxPoint3D.h"
#include "points/KxPointArray.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

namespace kxnivheightstest
{
struct Expected
{
    const char* name;
    QList<double> heights;
};

class KxNivHeightsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // P1 lies 0.15 m below its computed height, P2 0.05 m above it.
        const std::pair<const char*, double> known[] = {
            {"A", 100.0}, {"B", 101.02}, {"E", 101.82}, {"P1", 101.011 - 0.15}, {"P2", 100.911 + 0.05}};
        double x = 1000;
        for (const auto& [name, height] : known) {
            int mode = 0;
            ASSERT_GE(project->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(x += 10, 500, height), 7,
                                            tag_OBJINFO(), &mode, KxFeedback::Silent()),
                      0);
        }
        ASSERT_TRUE(data.Preload(kxtest::DataPath(QStringLiteral("niv/heights/net.z")), KxNivData::kLongLines, nullptr,
                                 nullptr, nullptr));
        data.SetReports(&reports);
        ASSERT_TRUE(data.LoadParts(nullptr, 0, 100, nullptr));
        ASSERT_EQ(data.GetLineCount(), 4);
    }

    /// The heights of the name in the computed list, in the list's order.
    static QList<double> HeightsOf(KxPointArray& list, const char* name)
    {
        QList<double> heights;
        for (std::int64_t i = 0; i < list.GetCount(); ++i) {
            double x = 0, y = 0, z = 0;
            if (list.GetName(i).trimmed() == QLatin1String(name) && (list.GetPoint(i, &x, &y, &z) & 4)) heights << z;
        }
        return heights;
    }
    /// The project height of the name; 1e100 without one.
    double ProjectHeight(const char* name) const
    {
        const std::int64_t i = project->GetPointIndex(QString::fromLatin1(name), nullptr);
        return i >= 0 && (project->GetPointValidity(i) & 4) ? project->GetPoint3D(i).z : 1e100;
    }
    QStringList Messages() const
    {
        QStringList messages;
        const QString prefix = QStringLiteral("Error 2 NivData: ");
        for (const QString& line : reports.log)
            if (line.startsWith(prefix)) messages << line.mid(prefix.size());
        return messages;
    }
    QList<double> Values(const QString& field) const
    {
        QList<double> values;
        for (const QString& line : reports.log)
            if (line.startsWith(field + u'=') && line.size() > field.size() + 1)
                values << line.mid(field.size() + 1).toDouble();
        return values;
    }

    KxTestProject project;
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    KxNivData data{project.get(), feedback, KxCoreServices::Get().GetReports(1)};
};
} // namespace kxnivheightstest

using kxnivheightstest::KxNivHeightsTest;

TEST_F(KxNivHeightsTest, TheRoundsDistributeCarryAndTieTheLinesAsNumpy)
{
    const std::unique_ptr<KxPointArray> list = data.ComputeHeights(false, &feedback, 0, 100);
    ASSERT_TRUE(list);
    const kxnivheightstest::Expected expected[] = {
        {"A", {100.0}},
        {"N1", {100.408, 100.408, 100.408, 100.408}},
        {"S1", {100.806, 100.8065}},
        {"P1", {101.011}},
        {"P2", {100.911}},
        {"B", {101.02, 101.02}},
        {"C", {101.22, 101.22}},
        {"Q", {101.82}},
        {"E", {101.82}},
        {"G", {100.208}},
        {"H", {100.608}},
    };
    std::int64_t count = 0;
    for (const kxnivheightstest::Expected& e : expected) {
        const QList<double> heights = HeightsOf(*list, e.name);
        count += heights.size();
        ASSERT_EQ(heights.size(), e.heights.size()) << e.name;
        for (qsizetype i = 0; i < heights.size(); ++i)
            EXPECT_NEAR(heights[i], e.heights[i], 1e-9) << e.name << " " << i;
    }
    EXPECT_EQ(list->GetCount(), count) << "no change point gets a height";

    // N1 takes 0.008 m of the 0.020 m misclosure at 400 m of 1000 m; L2 carries B on; L3 starts at the computed C.
    const KxNivPart& first = *data.GetLine(0)->GetPart(0);
    EXPECT_NEAR(first.GetEndHeight() - (first.GetStartHeight() + first.GetHeightDifference()), 0.008, 1e-9);
    EXPECT_EQ(first.GetStartLevel(), KxNivPart::kProject);
    EXPECT_EQ(first.GetEndLevel(), KxNivPart::kComputed);
    EXPECT_NEAR(data.GetLine(0)->GetPart(1)->GetShift(), 0.008, 1e-9);
    EXPECT_EQ(data.GetLine(1)->GetPart(0)->GetEndLevel(), KxNivPart::kComputed);
    EXPECT_EQ(data.GetLine(2)->GetPart(0)->GetStartLevel(), KxNivPart::kComputed);
    EXPECT_EQ(data.GetLine(2)->GetPart(0)->GetEndLevel(), KxNivPart::kProject);
    for (std::int64_t l = 0; l < data.GetLineCount(); ++l)
        EXPECT_FALSE(data.GetLine(l)->IsMarked()) << "line " << l << " got its heights";

    // L3 misses by 0.2 m, beyond ten times its tolerance, and is distributed all the same (Q above).
    EXPECT_EQ(Messages(),
              QStringList{QStringLiteral("Die Nivellement-Linie C -> E weist einen Abschlussfehler von 0.200 m auf.")});
    EXPECT_EQ(ProjectHeight("N1"), 1e100) << "nothing stored without being asked";

    // The points reached more than once, with the running mean and its standard deviation from the second on.
    reports.log.clear();
    data.ListElevations(*list, list->GetMultipleNames(nullptr));
    EXPECT_TRUE(reports.log.contains(QStringLiteral("Load Niv.ListElevations1 0")));
    const QList<double> means = Values(QStringLiteral("MEAN"));
    const QList<double> expectedMeans = {101.02, 101.22, 100.408, 100.408, 100.408, 100.80625};
    ASSERT_EQ(means.size(), expectedMeans.size());
    for (qsizetype i = 0; i < means.size(); ++i)
        EXPECT_NEAR(means[i], expectedMeans[i], 1e-9) << i;
    const QList<double> sigmas = Values(QStringLiteral("SIGMA"));
    ASSERT_EQ(sigmas.size(), 6);
    EXPECT_NEAR(sigmas.back(), 0.00025, 1e-12);
    EXPECT_NEAR(sigmas.front(), 0, 1e-12);
    EXPECT_EQ(reports.log.count(QStringLiteral("Load Niv.ListElevations2 0")), 4) << "B, C, N1 and S1";
}

TEST_F(KxNivHeightsTest, StoredHeightsKeepTheProjectsOwnAndGoInOneUndoGroup)
{
    const std::unique_ptr<KxPointArray> list = data.ComputeHeights(true, &feedback, 0, 100);
    ASSERT_TRUE(list);
    const std::pair<const char*, double> stored[] = {{"N1", 100.408}, {"S1", 100.80625}, {"C", 101.22},
                                                     {"Q", 101.82},   {"G", 100.208},    {"H", 100.608}};
    for (const auto& [name, height] : stored)
        EXPECT_NEAR(ProjectHeight(name), height, 1e-9) << name;
    // P1 is 0.15 m off: told and left; P2 0.05 m off: left silently; the known ends stay as they were.
    EXPECT_NEAR(ProjectHeight("P1"), 100.861, 1e-9);
    EXPECT_NEAR(ProjectHeight("P2"), 100.961, 1e-9);
    EXPECT_NEAR(ProjectHeight("B"), 101.02, 1e-9);
    const QStringList messages = Messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1],
              QStringLiteral("Im Punkt P1 weicht die berechnete Höhe 101.011 von der bereits vorhandenen Höhe 100.861 "
                             "stark ab."));
    project.Undo();
    for (const auto& [name, height] : stored)
        EXPECT_EQ(project->GetPointIndex(QString::fromLatin1(name), nullptr), -1) << name << " undone with the rest";
    EXPECT_NEAR(ProjectHeight("A"), 100.0, 1e-9);
}

TEST_F(KxNivHeightsTest, WithoutAnyKnownHeightNoLineGetsHeights)
{
    KxRecordingFeedback silent;
    KxNivData alone(nullptr, silent, KxCoreServices::Get().GetReports(1));
    ASSERT_TRUE(alone.Preload(kxtest::DataPath(QStringLiteral("niv/heights/net.z")), KxNivData::kLongLines, nullptr,
                              nullptr, nullptr));
    ASSERT_TRUE(alone.LoadParts(nullptr, 0, 100, nullptr));
    const std::unique_ptr<KxPointArray> list = alone.ComputeHeights(false, nullptr, 0, 100);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetCount(), 0);
    for (std::int64_t l = 0; l < alone.GetLineCount(); ++l)
        EXPECT_TRUE(alone.GetLine(l)->IsMarked()) << l;
    EXPECT_EQ(KxNivData(nullptr, silent, KxCoreServices::Get().GetReports(1)).ComputeHeights(false, nullptr, 0, 100),
              nullptr)
        << "no lines, no list";
}

TEST_F(KxNivHeightsTest, TheEvaluationListsTheHeightsBeforeAndAfterTheCorrection)
{
    NIVPARAMS params;
    std::int64_t warnings = 0;
    ASSERT_EQ(data.Evaluate(params, 1, 1, 1, 0, 0, &warnings, false, nullptr, &feedback), 1);
    EXPECT_EQ(reports.log.count(QStringLiteral("Load Niv.StartEvaluation 1")), 1) << "one header for the four lines";
    EXPECT_EQ(reports.log.count(QStringLiteral("Load Niv.EvaluateLine1 0")), 4);
    // Every named point of the rows in file order; a back sight only at the start of its line.
    const QList<double> expected = {100.0,  100.806, 100.408, 101.011, 100.911, 101.02,  101.02, 100.8065,
                                    101.22, 101.22,  101.82,  101.82,  100.208, 100.408, 100.608};
    const QList<double> heights = Values(QStringLiteral("HEIGHT2"));
    ASSERT_EQ(heights.size(), expected.size());
    for (qsizetype i = 0; i < heights.size(); ++i)
        EXPECT_NEAR(heights[i], expected[i], 1e-9) << i;
    // N1 before the correction: 100.000 + 0.4; the correction there 0.008.
    EXPECT_NEAR(Values(QStringLiteral("HEIGHT1"))[2], 100.4, 1e-9);
    EXPECT_NEAR(Values(QStringLiteral("SHIFT"))[2], 0.008, 1e-9);
    // The lines' known ends against their levelled rise: L1 0.02, L3 0.2; L2 and L4 carried, no residual.
    const QList<double> residuals = Values(QStringLiteral("RESID"));
    const QList<double> expectedResiduals = {0.02, 0, 0.2, 0};
    ASSERT_EQ(residuals.size(), expectedResiduals.size());
    for (qsizetype i = 0; i < residuals.size(); ++i)
        EXPECT_NEAR(residuals[i], expectedResiduals[i], 1e-9) << i;
}

// passes.z: M2 (W 50.000 -> X -> V 50.300) gives X 50.1946667; M1 (X -> Y 50.500), first in name order, is closed
// in the second pass of the first round with its misclosure 0.1053333 told.
TEST(KxNivHeightsRounds, ALineReadyOnlyAfterALaterOneIsClosedInTheNextPass)
{
    KxTestProject project;
    double x = 0;
    for (const auto& [name, height] : {std::pair{"W", 50.0}, std::pair{"V", 50.3}, std::pair{"Y", 50.5}}) {
        int mode = 0;
        ASSERT_GE(project->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(x += 10, 0, height), 7, tag_OBJINFO(),
                                        &mode, KxFeedback::Silent()),
                  0);
    }
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    KxNivData data(project.get(), feedback, KxCoreServices::Get().GetReports(1));
    ASSERT_TRUE(data.Preload(kxtest::DataPath(QStringLiteral("niv/heights/passes.z")), KxNivData::kLongLines, nullptr,
                             nullptr, nullptr));
    data.SetReports(&reports);
    ASSERT_TRUE(data.LoadParts(nullptr, 0, 100, nullptr));
    ASSERT_EQ(data.GetLineCount(), 2);
    const std::unique_ptr<KxPointArray> list = data.ComputeHeights(false, nullptr, 0, 100);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->GetCount(), 6);
    const KxNivPart& m1 = *data.GetLine(0)->GetPart(0);
    EXPECT_EQ(m1.GetStartLevel(), KxNivPart::kComputed);
    EXPECT_NEAR(m1.GetStartHeight(), 50.1946667, 1e-7);
    EXPECT_NEAR(m1.GetEndHeight(), 50.5, 1e-9);
    ASSERT_EQ(reports.log.size(), 1);
    EXPECT_EQ(reports.log[0], QStringLiteral("Error 2 NivData: Die Nivellement-Linie X -> Y weist einen "
                                             "Abschlussfehler von 0.105 m auf."));
}

/// The new points of height only are placed in a grid beside the located points by the check after the load, in the group
/// of the stored heights, and so is a point of height only that the project held; one undo takes back the new
/// points and gives the old one its place at 0/0 again.
TEST_F(KxNivHeightsTest, TheCheckAfterStoringPlacesHeightPointsInsideTheGroup)
{
    int mode = 0;
    ASSERT_GE(project->AddTaskPoint(QStringLiteral("OLD"), KxPoint3D(0, 0, 90.0), KxPointArray::kHeight, tag_OBJINFO(),
                                    &mode, KxFeedback::Silent()),
              0);
    ASSERT_TRUE(data.ComputeHeights(true, &feedback, 0, 100));
    for (const char* name : {"S1", "C", "Q", "G", "H", "OLD"}) {
        const std::int64_t i = project->GetPointIndex(QString::fromLatin1(name), nullptr);
        ASSERT_GE(i, 0) << name;
        tagPTITEM item;
        project->GetPointArray()->GetPoint(i, &item);
        EXPECT_EQ(item.validity & 7, KxPointArray::kHeight) << name;
        EXPECT_GT(item.x, 900.0) << name << " placed in the grid beside the located points";
        EXPECT_LT(item.x, 1100.0) << name;
        EXPECT_GT(item.y, 400.0) << name;
        EXPECT_LT(item.y, 600.0) << name;
    }
    project.Undo();
    const std::int64_t old = project->GetPointIndex(QStringLiteral("OLD"), nullptr);
    ASSERT_GE(old, 0);
    tagPTITEM item;
    project->GetPointArray()->GetPoint(old, &item);
    EXPECT_EQ(item.x, 0.0);
    EXPECT_EQ(item.y, 0.0);
    EXPECT_EQ(item.z, 90.0);
    EXPECT_EQ(project->GetPointIndex(QStringLiteral("S1"), nullptr), -1);
}
