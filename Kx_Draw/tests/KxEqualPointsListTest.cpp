// The report of equal-point groups through the program's own templates: a merged pair as a block of means with
// the standard deviations of the mean (half the differences of two points), the remaining points group by group
// with their deviations and remarks, the head written once, and no list when it is switched off.

#include "KxCoorTestSupport.h"
#include "KxListFileTestSupport.h"

#include "ptnames/KxEqualPoints.h"
#include "ptnames/KxEqualPosDecision.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxequalpointslisttest
{
// Validity is a sum of bits: 1 for east, 2 for north, 4 for height. The default 7 is a full point,
// 3 a position without a height and 1 an east value alone. The two strings at the end of the spec
// stay empty.
kxcoortest::PointSpec P(const char* name, double x, double y, double z, std::uint32_t validity = 7)
{
    return kxcoortest::PointSpec{QString::fromLatin1(name), x, y, z, validity, QString(), QString()};
}

// Each test starts from the five points of SetUp, groups them in a task and then reads back the
// text that the list functions wrote. The merges and renames happen in the task and none of these
// tests commits them, so the project still holds its points as they were added.
class KxEqualPointsListTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        UseTemplates(QStringLiteral("../../../data/ORTELA.GON"));
        // The order fixes the project indices that the tests pass to FindCurrentPoint: the two 7
        // are 0 and 2, the single 8 is 1, the two 9 are 3 and 4. The 9 have no height, so their
        // rows leave the height columns blank.
        kxcoortest::AddPoints(project, {P("7", 100.0, 200.0, 10.0), P("8", 300.0, 400.0, 20.0),
                                        P("7", 100.02, 200.04, 10.06), P("9", 500.0, 500.0, 0.0, 3),
                                        P("9", 500.01, 500.0, 0.0, 3)});
    }
    KxEqualPoints& Names()
    {
        // A new task replaces the one before. The checks here are EXPECT because an ASSERT returns
        // without a value and can't stand in a function that returns a reference. Group 1 is the
        // name 7, group 2 the name 9.
        task = std::make_unique<KxEqualPoints>(project, KxEqualPoints::kNames);
        EXPECT_TRUE(task->BuildFromMultipleNames());
        EXPECT_EQ(task->GroupByName(), 2);
        return *task;
    }

    KxCoorBase project;
    KxRecordingFeedback feedback;
    // Declared after the project, so it is destroyed before the project it was built on.
    std::unique_ptr<KxEqualPoints> task;
};

TEST_F(KxEqualPointsListTest, AMergedPairIsListedWithItsMeanAndTheOthersByGroup)
{
    KxEqualPoints& t = Names();
    ASSERT_GE(t.MergeGroup(1, t.FindCurrentPoint(0), 0, feedback), 0);
    // The deviations are mean minus point: 100.010 - 100.000 gives 0.010 for the first 7 and
    // -0.010 for the second. The position value is the length of both axes, sqrt(0.010² + 0.020²)
    // = 0.022. The merged 7 no longer appear in the part by groups, where only group 2 is left.
    ASSERT_EQ(t.ListEqualPoints(0, feedback), 1);
    // sE = 0.01, sN = 0.02, sH = 0.03: half the differences of the pair.
    const char* expected =
        "  Punkte mit gleichen Namen\n"
        "  Höhe gemittelter Punkte: mittlere Höhe\n"
        "  Punkt             Rechtswert        Hochwert        Höhe        dE [m]    dN [m]    dH [m]    dLage [m] Code\n"
        "  7                        100.000         200.000      10.000     0.010     0.020     0.030     0.022\n"
        "  7                        100.020         200.040      10.060    -0.010    -0.020    -0.030     0.022\n"
        "  Mittel                                                        sE [m]    sN [m]    sH [m]    sLage [m] Bemerkung\n"
        "  7                        100.010         200.020      10.030     0.010     0.020     0.030     0.022  Mittel\n"
        "  Punkt             erster Punkt      Gruppe Nr.   Rechtswert        Hochwert        Höhe        dE [m]    dN [m] "
        "dLage [m]    dH [m]  Bemerkung\n"
        "  9                 9                      2    1         500.000         500.000                 0.005     0.000"
        "     0.005\n"
        "  9                 9                      2    2         500.010         500.000                -0.005     0.000"
        "     0.005\n";
    EXPECT_EQ(ListText().toStdString(), std::string(expected));
}

TEST_F(KxEqualPointsListTest, AnUncheckedFirstPointMarksItsGroupDeletedAndTheHeadStandsOnce)
{
    KxEqualPoints& t = Names();
    // Project index 3 is the first 9, the head of group 2. Only this row is unchecked, yet both
    // rows of the group must carry the deletion mark.
    t.SetChecked(t.FindCurrentPoint(3), false);
    ASSERT_EQ(t.ListEqualPoints(0, feedback), 1);
    const QString text = ListText();
    EXPECT_EQ(text.count(QStringLiteral("Punkte mit gleichen Namen")), 1);
    // The count is case-sensitive, so a word such as "gemittelter" in the head does not disturb
    // it.
    EXPECT_EQ(text.count(QStringLiteral("Mittel")), 0) << "nothing was merged";
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7) << text.toStdString();
    EXPECT_FALSE(lines[3].contains(QStringLiteral("Gelöscht"))) << "group 1 keeps its first point";
    EXPECT_TRUE(lines[5].endsWith(QStringLiteral("Gelöscht"))) << lines[5].toStdString();
    EXPECT_TRUE(lines[6].endsWith(QStringLiteral("Gelöscht"))) << lines[6].toStdString();
}

TEST_F(KxEqualPointsListTest, NothingIsWrittenWithTheListSwitchedOff)
{
    KxEqualPoints& t = Names();
    t.list = 0;
    // Switching the list off is not a failure: the call still returns 1.
    EXPECT_EQ(t.ListEqualPoints(0, feedback), 1);
    EXPECT_EQ(ListText().trimmed().toStdString(), std::string());
}

TEST_F(KxEqualPointsListTest, TheListCommandsOfTheProjectWriteTheirGroups)
{
    ASSERT_EQ(project.ListEqualNames(feedback), 1);
    const QString names = ListText();
    EXPECT_TRUE(names.startsWith(QStringLiteral("  Punkte mit gleichen Namen\n"))) << names.toStdString();
    // The line break and the two blanks tie the match to the name at the start of a row, so digits
    // within coordinates are not counted.
    EXPECT_EQ(names.count(QStringLiteral("\n  7 ")), 2);
    EXPECT_EQ(names.count(QStringLiteral("\n  9 ")), 2);
    EXPECT_FALSE(names.contains(QStringLiteral("\n  8 ")));

    // Stands in for the tolerance dialog. Another kind of decision fails the cast and is declined.
    // With 0.03 m the two 9, 0.01 m apart, form a group, while the two 7 are sqrt(0.02² + 0.04²) =
    // 0.045 m apart and do not.
    feedback.DecideWith([](KxDecision& decision) {
        auto* tolerance = dynamic_cast<KxEqualPosDecision*>(&decision);
        if (!tolerance) return false;
        tolerance->hzTolerance = 0.03;
        return true;
    });
    ASSERT_EQ(project.ListEqualPos(feedback), 1);
    const QString positions = ListText();
    EXPECT_TRUE(positions.contains(QStringLiteral("  Lagegleiche Punkte\n")));
    EXPECT_FALSE(positions.contains(QStringLiteral("Punkte mit gleichen Namen"))) << "a list of its own";
    EXPECT_EQ(positions.count(QStringLiteral("\n  9 ")), 2);
    EXPECT_EQ(positions.count(QStringLiteral("\n  7 ")), 0) << "the 7 are 4.5 cm apart";
}
} // namespace kxequalpointslisttest

namespace kxequalpointslisttest
{
TEST_F(KxEqualPointsListTest, ARenamedPointKeepsItsOldNameInTheListOfTheGroups)
{
    KxEqualPoints& t = Names();
    // Index 4 is the second 9. The new name exists only in the working store, and the groups are
    // not formed again before the list is written.
    ASSERT_GE(t.RenamePoint(t.FindCurrentPoint(4), QStringLiteral("9a"), feedback), 0);
    ASSERT_EQ(t.ListEqualPoints(0, feedback), 1);
    const QString text = ListText();
    EXPECT_FALSE(text.contains(QStringLiteral("9a"))) << "the list names the points as the project has them";
    EXPECT_EQ(text.count(QStringLiteral("\n  9 ")), 2) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Mittel  "))) << "a rename forms no mean";
}

TEST_F(KxEqualPointsListTest, PartialPositionsGiveTheSameMeanInBothParts)
{
    // The same pair twice, with east values only: P merged (its block of means), Q only grouped (the groups).
    project.DeleteContents();
    kxcoortest::AddPoints(project, {P("P", 10.0, 20.0, 0.0, 1), P("P", 10.4, 20.0, 0.0, 1), P("Q", 1.0, 20.0, 0.0, 1),
                                    P("Q", 1.4, 20.0, 0.0, 1)});
    task = std::make_unique<KxEqualPoints>(project, KxEqualPoints::kNames);
    ASSERT_TRUE(task->BuildFromMultipleNames());
    ASSERT_EQ(task->GroupByName(), 2);
    const std::int64_t merged = task->MergeGroup(1, task->FindCurrentPoint(0), 0, feedback);
    ASSERT_GE(merged, 0);
    tagPTITEM mean;
    task->GetWorkStore()->GetPoint(merged, &mean);
    EXPECT_NEAR(mean.x, 10.2, 1e-12);
    // The mean of partial positions is stored in the coordinates, but no validity bit is set for
    // it. Code that looks at the bits alone would take the point as having no position.
    EXPECT_EQ(mean.validity, 0u);
    ASSERT_EQ(task->ListEqualPoints(0, feedback), 1);
    const QStringList lines = ListText().split(u'\n', Qt::SkipEmptyParts);
    const QStringList block = lines.filter(QStringLiteral("  P "));
    // Two members and their mean. A fourth row would mean that the merged pair is listed among the
    // remaining groups as well.
    ASSERT_EQ(block.size(), 3) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(block[0].contains(QStringLiteral("     0.200"))) << block[0].toStdString();
    EXPECT_TRUE(block[1].contains(QStringLiteral("    -0.200"))) << block[1].toStdString();
    // Partial positions show in brackets with one decimal.
    const QStringList grouped = lines.filter(QStringLiteral("  Q "));
    ASSERT_EQ(grouped.size(), 2);
    // The mean of 1.0 and 1.4 is 1.2, which gives 0.2 and -0.2, the same deviations as in the
    // merged pair above.
    EXPECT_TRUE(grouped[0].contains(QStringLiteral("(0.2)"))) << grouped[0].toStdString();
    EXPECT_TRUE(grouped[1].contains(QStringLiteral("(-0.2)"))) << grouped[1].toStdString();
}
} // namespace kxequalpointslisttest
