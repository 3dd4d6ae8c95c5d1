// The epoch set of the comparison wizards: epochs in time order (equal times keep the list's order), the matched
// point table over three epochs with equal, missing and partial points, the polylines touching matched points, the
// dimension mask of the current project, the range check with its messages, and the values of a point by epoch.

#include "KxDeformationFixture.h"
#include "deformation/KxDeformation.h"
#include "deformation/KxEpochSet.h"
#include "tests/KxRecordingReports.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxTime.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kxepochsettest
{
using kxdeformationtest::SetProject;

// Seconds are fixed at zero because the time texts of the epoch rows used here carry hours and
// minutes only. The result is what GetTime(0) returns, so it compares directly with the time a
// build writes into a project.
double DayCount(int year, int month, int day, int hour, int minute)
{
    KxTime t;
    t.SetTime(year, month, day, hour, minute, 0);
    return t.GetTime(0);
}

// The pointers are borrowed: the vector of unique_ptr keeps ownership and has to outlive the set,
// whose destructor still unlocks the projects. The order matters twice, since face 0 is the
// current project and row i of BuildEpochs belongs to face i.
std::vector<KxProject*> Faces(std::vector<std::unique_ptr<SetProject>>& projects)
{
    std::vector<KxProject*> faces;
    for (auto& p : projects)
        faces.push_back(p.get());
    return faces;
}

// The names Epoche0, Epoche1 and so on follow the list index, and the range test looks for them in
// the message text.
std::vector<std::unique_ptr<SetProject>> Projects(int count)
{
    std::vector<std::unique_ptr<SetProject>> projects;
    for (int i = 0; i < count; ++i)
        projects.push_back(std::make_unique<SetProject>(QStringLiteral("Epoche%1").arg(i)));
    return projects;
}

// Row i gets day i + 1, so three rows read 01.02.2021 to 03.02.2021 and the list order is also the
// time order: epoch e is then project e. The leading 0 is literal, which keeps the dates valid for
// up to nine rows.
std::vector<KxEpochRow> AllTicked(int count)
{
    std::vector<KxEpochRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({true, QStringLiteral("0%1.02.2021").arg(i + 1), QString()});
    return rows;
}

TEST(KxEpochSet, EpochsAreSortedByTimeAndEqualTimesKeepTheListOrder)
{
    auto projects = Projects(4);
    KxRecordingFeedback feedback;
    KxEpochSet set(Faces(projects), feedback);
    for (std::size_t i = 1; i < projects.size(); ++i)
        EXPECT_EQ(projects[i]->locked, 1) << "the other projects are locked while the set lives";
    EXPECT_EQ(projects[0]->locked, 0);
    const std::vector<KxEpochRow> rows = {
        {true, QStringLiteral("03.01.2020"), QStringLiteral("12:30")},
        {true, QStringLiteral("01.01.2019"), QString()},
        {false, QStringLiteral("01.01.2000"), QString()},
        {true, QStringLiteral("03.01.2020"), QStringLiteral("12:30")},
    };
    ASSERT_EQ(set.BuildEpochs(rows), 1);
    // Row 2 is not ticked and drops out although its date is the earliest, which leaves three
    // epochs from four projects.
    ASSERT_EQ(set.GetCount(1), 3);
    EXPECT_EQ(set.GetProject(0, 1), projects[1].get());
    // Projects 0 and 3 share 03.01.2020 12:30, so only their place in the list decides that 0
    // comes before 3.
    EXPECT_EQ(set.GetProject(1, 1), projects[0].get());
    EXPECT_EQ(set.GetProject(2, 1), projects[3].get());
    // The build also writes each parsed time into its project. An empty time text counts as
    // midnight, as the next check shows.
    EXPECT_DOUBLE_EQ(projects[0]->time, DayCount(2020, 1, 3, 12, 30));
    EXPECT_DOUBLE_EQ(projects[1]->time, DayCount(2019, 1, 1, 0, 0));
    // One ticked epoch with a time of day is enough; project 1 has a date only.
    EXPECT_TRUE(set.HasTimes());
    // Three epochs have the indices 0 to 2, and an index past the end throws instead of giving a
    // null project.
    EXPECT_THROW(set.GetProject(3, 1), std::invalid_argument);
    // Dates only: no time of day, asked again after the next build.
    ASSERT_EQ(set.BuildEpochs({{true, QStringLiteral("03.01.2020"), QString()}, {true, QStringLiteral("04.01.2020"), QString()}}), 1);
    EXPECT_FALSE(set.HasTimes());
    // A project that keeps its duplicate names stops the build.
    projects[1]->uniqueNames = 0;
    // The same rows were accepted above, so the refusal comes from project 1's flag alone.
    EXPECT_EQ(set.BuildEpochs(rows), 0);
}

// Covers the table with and without the all-points switch. F is missing from the last epoch and G
// is in that epoch only, so the switch brings in F but never G.
TEST(KxEpochSet, MatchedTableOfEqualMissingAndPartialPoints)
{
    auto projects = Projects(3);
    projects[0]->AddPoints({{"A", 0, 0, 1}, {"B", 10, 0, 1}, {"C", 0, 10, 1}, {"D", 10, 10, 1}, {"F", 5, 5, 1}});
    projects[1]->AddPoints({{"A", 0, 0, 1}, {"B", 10, 0, 1}, {"C", 0, 10, 1}, {"E", 3, 3, 1}, {"F", 5, 5, 1}});
    projects[2]->AddPoints({{"A", 0, 0, 1}, {"B", 10, 0, 1}, {"D", 10, 10, 1}, {"E", 3, 3, 1}, {"G", 7, 7, 1}});
    // H is in every epoch but without height in epoch 1.
    projects[0]->AddPoints({{"H", 1, 2, 3}});
    // The last argument is the validity mask of the points: 3 marks the plan coordinates as valid
    // and leaves out the height bit 4.
    projects[1]->AddPoints({{"H", 1, 2, 3}}, 3);
    projects[2]->AddPoints({{"H", 1, 2, 3}});
    KxRecordingFeedback feedback;
    KxEpochSet set(Faces(projects), feedback);
    ASSERT_EQ(set.BuildEpochs(AllTicked(3)), 1);
    struct Case
    {
        // False keeps the points that every epoch holds, true also those held by at least two
        // epochs.
        bool all;
        // The coordinates a point must have valid to count as held: 3 for plan, 7 for plan and
        // height. H therefore has a row in all epochs under 3 and is lost under 7 when every epoch
        // is required.
        int mask;
        std::vector<std::pair<const char*, std::array<bool, 3>>> rows; // name, held by epoch 0..2
    } const cases[] = {
        {false, 7, {{"A", {1, 1, 1}}, {"B", {1, 1, 1}}}},
        {false, 3, {{"A", {1, 1, 1}}, {"B", {1, 1, 1}}, {"H", {1, 1, 1}}}},
        // A smaller table after a larger one keeps none of its rows.
        {false, 7, {{"A", {1, 1, 1}}, {"B", {1, 1, 1}}}},
        {true, 7,
         {{"A", {1, 1, 1}}, {"B", {1, 1, 1}}, {"C", {1, 1, 0}}, {"D", {1, 0, 1}}, {"E", {0, 1, 1}}, {"F", {1, 1, 0}},
          {"H", {1, 0, 1}}}},
    };
    // All cases run on one set, so each matching has to replace the table before it. The last
    // case, all points with mask 7, stays in place for the checks after the loop.
    for (const Case& c : cases) {
        set.SetAllPoints(c.all);
        ASSERT_EQ(set.MatchPoints(c.mask), 1) << c.all << c.mask;
        EXPECT_EQ(set.GetRefEpoch(), 0);
        ASSERT_EQ(set.GetRowCount(), static_cast<std::int64_t>(c.rows.size())) << c.all << c.mask;
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            const auto& [name, held] = c.rows[r];
            EXPECT_EQ(set.GetRowName(static_cast<std::int64_t>(r)).trimmed(), QString::fromLatin1(name)) << r;
            for (int e = 0; e < 3; ++e) {
                // An epoch that does not hold the point gives -1. This includes H in epoch 1 under
                // mask 7, where the project has a point of that name but without a valid height.
                const std::int64_t expected = held[static_cast<std::size_t>(e)] ? projects[static_cast<std::size_t>(e)]->Index(name) : -1;
                EXPECT_EQ(set.GetPointIndex(static_cast<std::int64_t>(r), e), expected) << name << ' ' << e;
            }
        }
    }
    // The rows are A, B, C, D, E, F, H, so E has index 4 counted from zero.
    EXPECT_EQ(set.FindRow(QStringLiteral("E")), 4);
    EXPECT_EQ(set.FindRow(QStringLiteral("G")), -1) << "a point of one epoch only";
    // The values by epoch: E is missing in epoch 0, which then gives the first later epoch's value and 0.
    double v = -1;
    // The second argument counts the coordinates from 1: x, y, height. The return value tells
    // whether the asked epoch itself holds the point, so 0 can still come with a substitute in v.
    EXPECT_EQ(set.GetEpochValue(QStringLiteral("E"), 1, 0, v), 0);
    EXPECT_EQ(v, 3.0);
    v = -1;
    // C is in epochs 0 and 1 only. No later epoch can stand in for epoch 2, and an earlier one is
    // not used.
    EXPECT_EQ(set.GetEpochValue(QStringLiteral("C"), 2, 2, v), 0);
    EXPECT_EQ(v, -1.0) << "left unset";
    EXPECT_EQ(set.GetEpochValue(QStringLiteral("C"), 2, 1, v), 1);
    EXPECT_EQ(v, 10.0);
    // The search goes back past gaps: epoch 1 lacks D, so the height comes from epoch 0. As v held
    // 10 before, the 1 must have been written by this call.
    EXPECT_EQ(set.GetPreviousValue(QStringLiteral("D"), 3, 2, v), 1);
    EXPECT_EQ(v, 1.0);
    // Only epoch 0 lies before epoch 1 and it lacks E; the asked epoch does not count as its own
    // predecessor.
    EXPECT_EQ(set.GetPreviousValue(QStringLiteral("E"), 1, 1, v), 0);
}

TEST(KxEpochSet, MatchedTableOverManyBatchesOfNamesHoldsEachRowsOwnPoints)
{
    // More names than one batch of lookups, added against the name order, the later epochs lacking every 7th and
    // every 11th point: each row holds the same-named point of every epoch, and a table built again is the same.
    constexpr int kPoints = 9001;
    auto projects = Projects(3);
    // Keeps the index that Add returned for each name, so the expected values do not depend on a
    // name lookup.
    std::vector<std::map<QString, std::int64_t>> indexOf(3);
    for (int e = 0; e < 3; ++e)
        for (int k = kPoints - 1; k >= 0; --k) {
            // Zero is divisible by both numbers, so P0 is in epoch 0 only.
            if ((e == 1 && k % 7 == 0) || (e == 2 && k % 11 == 0)) continue;
            const QString name = QStringLiteral("P%1").arg(k);
            indexOf[static_cast<std::size_t>(e)][name] = projects[static_cast<std::size_t>(e)]->Add(name, k, -k, 1.0, 7);
        }
    // Of 0 to 9000, 1286 numbers divide by 7, 819 by 11 and 117 by both, which leaves 9001 - 1988
    // = 7013 points in every epoch.
    std::int64_t everywhere = 0;
    for (int k = 0; k < kPoints; ++k)
        if (k % 7 != 0 && k % 11 != 0) ++everywhere;
    KxRecordingFeedback feedback;
    KxEpochSet set(Faces(projects), feedback);
    ASSERT_EQ(set.BuildEpochs(AllTicked(3)), 1);
    for (int build = 0; build < 2; ++build) {
        ASSERT_EQ(set.MatchPoints(7), 1) << build;
        ASSERT_EQ(set.GetRowCount(), everywhere) << build;
        std::set<QString> names;
        for (std::int64_t r = 0; r < everywhere; ++r) {
            const QString name = set.GetRowName(r).trimmed();
            names.insert(name);
            for (int e = 0; e < 3; ++e) {
                const auto& own = indexOf[static_cast<std::size_t>(e)];
                const auto at = own.find(name);
                // Has to stop the test here, because the next line dereferences the iterator.
                ASSERT_NE(at, own.end()) << name.toStdString() << ' ' << e;
                EXPECT_EQ(set.GetPointIndex(r, e), at->second) << name.toStdString() << ' ' << e;
            }
        }
        // A row repeated in place of another would pass every check in the loop; only the count of
        // distinct names shows it.
        EXPECT_EQ(static_cast<std::int64_t>(names.size()), everywhere) << "every row a point of its own";
    }
}

TEST(KxEpochSet, NoRowWhenTheCurrentProjectIsNoEpochAndLinesNeedTwoMatchedVertices)
{
    auto projects = Projects(3);
    for (auto& p : projects)
        p->AddPoints({{"A", 0, 0, 1}, {"B", 10, 0, 1}, {"C", 0, 10, 1}});
    projects[0]->AddPoints({{"X", 4, 4, 1}});
    projects[0]->lines = {{projects[0]->Index("A"), projects[0]->Index("X")},
                          {projects[0]->Index("X"), projects[0]->Index("B"), projects[0]->Index("C")}};
    KxRecordingFeedback feedback;
    KxEpochSet set(Faces(projects), feedback);
    ASSERT_EQ(set.BuildEpochs(AllTicked(3)), 1);
    ASSERT_EQ(set.MatchPoints(7), 1);
    // The result holds indices into the current project's lines, not the lines themselves.
    EXPECT_EQ(set.GetLines(), (std::vector<std::int64_t>{1}));
    // Without the current project the reference is epoch 0.
    ASSERT_EQ(set.BuildEpochs({{false, {}, {}}, {true, QStringLiteral("01.01.2021"), {}}, {true, QStringLiteral("02.01.2021"), {}}}), 1);
    ASSERT_EQ(set.MatchPoints(7), 1);
    // Epoch 0 is now project 1, the earlier of the two ticked ones. A, B and C are in both epochs,
    // so the table has three rows.
    EXPECT_EQ(set.GetRefEpoch(), 0);
    EXPECT_EQ(set.GetRowCount(), 3);
}

// The masks of the points are not combined: a plan point beside a height point gives 3, not 7, and
// 7 needs one point that has all three coordinates. No points give 0. The mask is available
// without a build.
TEST(KxEpochSet, DimensionMaskOfTheCurrentProject)
{
    struct Case
    {
        std::vector<std::uint32_t> validities;
        int mask;
    } const cases[] = {{{3, 4}, 3}, {{3, 7, 4}, 7}, {{4}, 4}, {{}, 0}};
    for (const Case& c : cases) {
        auto projects = Projects(1);
        for (std::size_t i = 0; i < c.validities.size(); ++i)
            projects[0]->Add(QStringLiteral("P%1").arg(i), 1, 2, 3, c.validities[i]);
        KxRecordingFeedback feedback;
        KxEpochSet set(Faces(projects), feedback);
        EXPECT_EQ(set.GetDimension(), c.mask) << c.mask;
    }
}

TEST(KxEpochSet, RangesThatDoNotOverlapAreReportedByProject)
{
    struct Case
    {
        const char* what;
        // The shift dx moves the second project in x, while dz enters its heights doubled.
        double dx, dz;
        int mask;
        unsigned textId; // 0: accepted
    } const cases[] = {
        {"same place", 0, 0, 7, 0},
        {"plan boxes touching", 10, 0, 3, 0},
        {"plan boxes apart", 10.5, 0, 3, 29164},
        {"apart, spatial", 10.5, 0, 7, 29165},
        {"heights apart", 0, 5, 4, 29163},
        {"heights apart, plan only", 0, 5, 3, 0},
    };
    for (const Case& c : cases) {
        auto projects = Projects(2);
        projects[0]->AddPoints({{"A", 0, 0, 100}, {"B", 10, 10, 101}});
        // With dx 10 the second box runs from x 10 to 20 and shares an edge with the first, which
        // is accepted; with 10.5 it starts beyond it. With dz 5 its heights are 110 to 111 against
        // 100 to 101.
        projects[1]->AddPoints({{"A", c.dx, 0, 100 + 2 * c.dz}, {"B", 10 + c.dx, 10, 101 + 2 * c.dz}});
        KxRecordingFeedback feedback;
        KxEpochSet set(Faces(projects), feedback);
        ASSERT_EQ(set.BuildEpochs(AllTicked(2)), 1);
        EXPECT_EQ(set.CheckRanges(c.mask), c.textId == 0 ? 1 : 0) << c.what;
        if (c.textId == 0) {
            EXPECT_TRUE(feedback.Questions().isEmpty()) << c.what;
            continue;
        }
        // Asserted, because front() below needs a question in the list.
        ASSERT_EQ(feedback.Questions().size(), 1) << c.what;
        const KxQuestion& q = feedback.Questions().front().question;
        EXPECT_EQ(q.textId, c.textId) << c.what;
        EXPECT_EQ(q.module, QStringLiteral("CompEpo"));
        // The message lists the project out of range on a line of its own and names the first
        // project as the reference.
        EXPECT_TRUE(q.Message().contains(QStringLiteral("\n\nEpoche1\n"))) << q.Message().toStdString();
        EXPECT_TRUE(q.Message().contains(QStringLiteral("first project Epoche0"))) << q.Message().toStdString();
    }
    // One epoch on one spot is its own reference.
    auto single = Projects(1);
    single[0]->AddPoints({{"A", 5, 5, 5}});
    KxRecordingFeedback feedback;
    KxEpochSet set(Faces(single), feedback);
    ASSERT_EQ(set.BuildEpochs(AllTicked(1)), 1);
    // The box of a single point has no extent, yet it overlaps itself and is accepted without a
    // second epoch.
    EXPECT_EQ(set.CheckRanges(7), 1);
}

TEST(KxEpochSet, DestructorUnlocksEveryProject)
{
    auto projects = Projects(3);
    // The constructor leaves the current project unlocked, so its lock is set by hand to show that
    // the destructor clears this one too.
    projects[0]->locked = 1;
    {
        // The block ends the set while the projects live on. The feedback is declared first and so
        // outlives the set that uses it.
        KxRecordingFeedback feedback;
        KxEpochSet set(Faces(projects), feedback);
        EXPECT_EQ(projects[2]->locked, 1);
    }
    for (auto& p : projects)
        EXPECT_EQ(p->locked, 0);
}

// The deformation wizard's epoch set: its epochs become the analysis' networks in time order, the second matching
// follows the analysis' pairs, and its rows of displaced points can be labelled.
TEST(KxEpochSetDeformation, EpochsBecomeTheAnalysisNetworksAndTheTableFollowsItsPairs)
{
    using kxdeformationtest::NamedPoint;
    using kxdeformationtest::PointNet;
    // N exists only in the later net and O only in the earlier one, so A, B and C are the three
    // possible pairs.
    const std::vector<NamedPoint> later = {{"A", 0, 0, 0}, {"B", 100, 0, 0}, {"C", 0, 100, 0}, {"N", 30, 30, 0}};
    const std::vector<NamedPoint> earlier = {{"A", 0, 0, 0}, {"B", 100, 0, 0}, {"C", 0, 100, 0}, {"O", 60, 60, 0}};
    PointNet own(2, later); // the current project is the later epoch
    PointNet other(2, earlier);
    KxRecordingReports reports;
    KxRecordingFeedback feedback;
    KxDeformation analysis(&own.project, reports, feedback);
    // The current project stands first in the list although it is the later epoch, so list order
    // and time order differ throughout this test.
    KxEpochSet set({&own.project, &other.project}, feedback);
    // The lookup gives the network of a project, or null for a project it does not know. It
    // captures the nets by reference, so they have to outlive its use.
    set.SetDeformation(&analysis, [&](KxProject* p) {
        return p == &own.project ? own.network.get() : p == &other.project ? other.network.get() : nullptr;
    });
    EXPECT_EQ(set.GetDimension(), 3) << "the plan network's mask";
    EXPECT_EQ(set.MatchDeformationPairs(), 0) << "no pairs yet";
    EXPECT_EQ(feedback.Questions().back().question.textId, 28752u);
    // The steps depend on each other: the build hands the networks to the analysis, the analysis
    // then finds its pairs, and only then can the set take its rows from them.
    ASSERT_EQ(set.BuildEpochs({{true, QStringLiteral("02.01.2021"), {}}, {true, QStringLiteral("01.01.2021"), {}}}), 1);
    ASSERT_EQ(analysis.GetNetworkCount(), 2);
    EXPECT_EQ(analysis.GetNetwork(0), other.network.get()) << "the earlier epoch first";
    EXPECT_EQ(analysis.GetNetwork(1), own.network.get());
    ASSERT_EQ(analysis.FindHomologousPoints(3, false), 1);
    ASSERT_EQ(set.MatchDeformationPairs(), 1);
    ASSERT_EQ(set.GetRowCount(), 3);
    for (std::int64_t row = 0; row < 3; ++row) {
        const QString name = analysis.GetPairName(row);
        // Epoch 0 is the other project after sorting. The name leads to an index in the network,
        // which is then turned into the project's point index that the table stores.
        EXPECT_EQ(set.GetPointIndex(row, 0), other.network->GetPointIndex(other.network->GetNetIndex(name)));
        EXPECT_EQ(set.GetPointIndex(row, 1), own.network->GetPointIndex(own.network->GetNetIndex(name)));
    }
    set.SetLabelSignificant(true);
    EXPECT_EQ(set.GetRowLabel(QStringLiteral("A"), 0), QStringLiteral("A")) << "nothing found displaced";
}
} // namespace kxepochsettest
