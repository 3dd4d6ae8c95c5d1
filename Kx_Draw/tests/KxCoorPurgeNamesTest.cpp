// Equal point names made unique: of each run of a name the first point keeps it and the others get a separator
// and the next sub-number that no point bears, undone in one step; the tasks that need unique names offer it.

#include "KxCoorTestSupport.h"

#include "coorbase/KxPurgeNameDecision.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
/// Running core services, so that the point store reads the name length (MAX8) a case sets.
class KxPurgeNamesTest : public ::testing::Test
{
protected:
    // Install hands back the services that were in place before. TearDown puts them back, so that
    // a MAX8 set by one case does not reach tests that run later.
    void SetUp() override { m_previous = KxCoreServices::Install(&m_services); }
    void TearDown() override { KxCoreServices::Install(m_previous); }

    /// A recording feedback that confirms the separator of the index.
    static void ConfirmSeparator(KxRecordingFeedback& feedback, int separator)
    {
        // The handler outlives this call, so it captures the separator by value. Returning false
        // for a decision of another type leaves that decision undecided.
        feedback.DecideWith([separator](KxDecision& decision) {
            auto* purge = dynamic_cast<KxPurgeNameDecision*>(&decision);
            if (!purge) return false;
            purge->separator = separator;
            return true;
        });
    }

    /// The shown names of all points, sorted.
    static QStringList SortedNames(const KxCoorBase& project)
    {
        QStringList names;
        for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
            names << project.GetPointName(i, 0);
        std::sort(names.begin(), names.end());
        return names;
    }

    // The x grows by 10 before each use, so the points lie at 10, 20, 30 and so on: equal names,
    // but no equal positions.
    static void AddNamed(KxCoorBase& project, const QStringList& names)
    {
        std::vector<kxcoortest::PointSpec> points;
        double x = 0.0;
        for (const QString& name : names)
            points.push_back({name, x += 10.0, 20.0, 5.0, 7, QString(), QString()});
        kxcoortest::AddPoints(project, points);
    }

    KxCoreServices m_services;

private:
    KxCoreServices* m_previous = nullptr;
};

TEST_F(KxPurgeNamesTest, RunsOfEqualNamesGetTheNextFreeSubNumbers)
{
    struct Case
    {
        const char* what;
        QStringList names;
        int separator;
        int max8;
        QStringList expected;
    };
    // The separator is an index: 0 gives "/", 2 gives "_", and a later test uses 1 for ".". With
    // MAX8 on, "ABCDEFGH" plus "/1" has ten characters and loses its first two, which leaves
    // "CDEFGH/1".
    const Case cases[] = {
        {"three points 7 with /", {"7", "7", "7"}, 0, 0, {"7", "7/1", "7/2"}},
        {"7/1 exists: the numbers skip it", {"7", "7/1", "7", "7"}, 0, 0, {"7", "7/1", "7/2", "7/3"}},
        {"two runs, the separator _", {"A", "B", "A", "B"}, 2, 0, {"A", "A_1", "B", "B_1"}},
        {"MAX8 keeps the last eight characters", {"ABCDEFGH", "ABCDEFGH"}, 0, 1, {"ABCDEFGH", "CDEFGH/1"}},
    };
    for (const Case& c : cases) {
        // Set before the project gets its points, and also for the cases with 0, because the cases
        // share one services object.
        m_services.SetSetting(c.max8, KxCoreServices::kMax8);
        KxCoorBase project;
        AddNamed(project, c.names);
        KxRecordingFeedback feedback;
        ConfirmSeparator(feedback, c.separator);
        ASSERT_EQ(project.PurgeEqualNames(1, feedback), 1) << c.what;
        EXPECT_EQ(SortedNames(project), c.expected) << c.what;
        // No name may be left on more than one point, which the sorted list alone shows less
        // directly.
        EXPECT_EQ(project.GetMultiPointCount(), 0) << c.what;
    }
}

TEST_F(KxPurgeNamesTest, UndoRestoresTheOldNamesInOneStep)
{
    KxCoorBase project;
    AddNamed(project, {"7", "8", "7", "7"});
    KxRecordingFeedback feedback;
    ConfirmSeparator(feedback, 0);
    ASSERT_EQ(project.PurgeEqualNames(1, feedback), 1);
    // Kept so that Redo can be compared with the exact names that the purge gave.
    const QStringList purged = SortedNames(project);
    EXPECT_EQ(project.Undo(), 1);
    EXPECT_EQ(SortedNames(project), (QStringList{"7", "7", "7", "8"}));
    project.Redo();
    EXPECT_EQ(SortedNames(project), purged);
}

TEST_F(KxPurgeNamesTest, NothingIsRenamedWithoutEqualNamesOrWhenNobodyDecides)
{
    KxRecordingFeedback feedback;
    ConfirmSeparator(feedback, 0);
    KxCoorBase unique;
    AddNamed(unique, {"1", "2"});
    EXPECT_EQ(unique.PurgeEqualNames(1, feedback), 0);
    EXPECT_TRUE(feedback.Decisions().isEmpty()) << "no dialog without equal names";
    KxCoorBase single;
    AddNamed(single, {"1"});
    EXPECT_EQ(single.PurgeEqualNames(1, feedback), 0);

    KxCoorBase equal;
    AddNamed(equal, {"1", "1"});
    // Without a handler the decision is recorded but not taken: the purge returns 0, the names
    // stay and no undo step is left behind.
    KxRecordingFeedback nobody;
    EXPECT_EQ(equal.PurgeEqualNames(1, nobody), 0);
    EXPECT_EQ(nobody.Decisions().size(), 1);
    EXPECT_EQ(SortedNames(equal), (QStringList{"1", "1"}));
    EXPECT_EQ(equal.CanUndo(), 0);
}

TEST_F(KxPurgeNamesTest, ATaskThatNeedsUniqueNamesRenamesOnYesAndThenRuns)
{
    KxCoorBase project;
    AddNamed(project, {"1", "1", "2"});
    KxRecordingFeedback feedback;
    ConfirmSeparator(feedback, 1);
    // The question takes this one queued answer. The second call further down finds unique names
    // and returns 1 without needing another.
    feedback.AnswerNext(1);
    EXPECT_EQ(project.NeedUniquePointNames(feedback), 1);
    EXPECT_EQ(SortedNames(project), (QStringList{"1", "1.1", "2"}));
    EXPECT_EQ(project.NeedUniquePointNames(feedback), 1);
    EXPECT_EQ(feedback.Questions().size(), 1) << "unique names ask nothing the next time";

    KxCoorBase declined;
    AddNamed(declined, {"1", "1"});
    // The separator handler is still set on this feedback, so it is the answer -2 alone that stops
    // the renaming and makes the task's check return 0.
    feedback.AnswerNext(-2);
    EXPECT_EQ(declined.NeedUniquePointNames(feedback), 0);
    EXPECT_EQ(SortedNames(declined), (QStringList{"1", "1"}));
}
} // namespace
