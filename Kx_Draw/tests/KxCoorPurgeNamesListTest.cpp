// The list of equal point names made unique, through the program's own list template: the point that keeps its
// name before the points renamed in its run, the coordinates as the point's validity gives them; no list when the
// user turns it off.

#include "KxCoorTestSupport.h"
#include "KxListFileTestSupport.h"

#include "coorbase/KxPurgeNameDecision.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxcoorpurgenameslisttest
{
class KxCoorPurgeNamesListTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        UseTemplates(QStringLiteral("../../../data/ORTELA.GON"));
        // Three points 7 (a point 7/1 exists already), one 8, two X of which one has no height.
        kxcoortest::AddPoints(project, {{QStringLiteral("7"), 10.0, 20.0, 5.0, 7, {}, {}},
                                        {QStringLiteral("7"), 30.0, 21.5, 6.25, 7, {}, {}},
                                        {QStringLiteral("7/1"), 40.0, 20.0, 0.0, 3, {}, {}},
                                        {QStringLiteral("7"), 50.0, 22.0, 7.0, 7, {}, {}},
                                        {QStringLiteral("8"), 60.0, 20.0, 1.0, 7, {}, {}},
                                        {QStringLiteral("X"), 70.0, 23.0, 0.0, 3, {}, {}},
                                        {QStringLiteral("X"), 80.0, 24.0, 2.0, 7, {}, {}}});
    }
    void Answer(bool report)
    {
        feedback.DecideWith([report](KxDecision& decision) {
            auto* purge = dynamic_cast<KxPurgeNameDecision*>(&decision);
            if (!purge) return false;
            purge->report = report ? 1 : 0;
            return true;
        });
    }
    KxCoorBase project;
    KxRecordingFeedback feedback;
};

TEST_F(KxCoorPurgeNamesListTest, TheKeeperOfARunIsListedBeforeItsRenamedPoints)
{
    Answer(true);
    ASSERT_EQ(project.PurgeEqualNames(1, feedback), 1);
    // 7/1 is taken, so the run of 7 goes on with 7/2; the X without height shows none; 8 and 7/1 are not listed.
    const char* expected = "  Gleichnamige Punkte umbenannt (Punktnamen höchstens 16 Zeichen)\n"
                           "  Name              neuer Name              Rechtswert        Hochwert        Höhe\n"
                           "  7                 7                         10.000          20.000       5.000\n"
                           "  7                 7/2                       30.000          21.500       6.250\n"
                           "  7                 7/3                       50.000          22.000       7.000\n"
                           "  X                 X                         70.000          23.000\n"
                           "  X                 X/1                       80.000          24.000       2.000\n";
    EXPECT_EQ(ListText().toStdString(), std::string(expected));
    EXPECT_EQ(project.GetPointName(3, 0), QStringLiteral("7/3"));
    EXPECT_TRUE(feedback.Messages().isEmpty());
}

TEST_F(KxCoorPurgeNamesListTest, NoListWhenTurnedOff)
{
    Answer(false);
    ASSERT_EQ(project.PurgeEqualNames(1, feedback), 1);
    EXPECT_EQ(ListText().trimmed().toStdString(), std::string());
    EXPECT_EQ(project.GetPointName(6, 0), QStringLiteral("X/1")) << "renamed all the same";
}
} // namespace kxcoorpurgenameslisttest
