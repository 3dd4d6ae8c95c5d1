// KxPointStackBestQueue against the facade's choice (KxBestPoint::Choose): random surveys with many equal scores,
// where the queue follows validity changes and removed candidates step by step, and the fixture's table of cases
// with its polar points held back.

#include "ptstack/KxPointStackBestQueue.h"

#include "KxPointStackFixture.h"
#include "obs/KxObsData.h"
#include "obsanalysis/KxBestPoint.h"
#include "points/KxPointArray.h"
#include "ptstack/KxPointStackCalc.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
// Names P0 to P39 serve as stations, targets and changing points alike, so a point is often
// measured from several stations.
constexpr int kQueueNames = 40;

QString QueueName(int i)
{
    return QStringLiteral("P%1").arg(i);
}

// Replaces the entry of a name: the old one is deleted first, so a name has at most one entry, and
// validity 0 leaves the name out altogether. The coordinates are the same for every point, so only
// the validity tells one state from another.
void QueueSetValidity(KxPointArray& points, const QString& name, std::uint32_t validity)
{
    const std::int64_t old = points.GetIndex(reinterpret_cast<const char16_t*>(name.utf16()));
    if (old >= 0) points.DeletePoint(old);
    if (validity == 0) return;
    int mode = 0;
    points.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), validity, 100.0, 200.0, 10.0, nullptr, nullptr, -1,
                    &mode, 1);
}

/// A random survey of 40 names: 15 stations with 2 to 8 targets each, every target with a random set of
/// distance, direction, height difference and zenith angle; random validities 0, 1, 3, 4 and 7.
struct QueueRandomSurvey
{
    // One generator feeds the stations first and then the validities, so a draw added or moved
    // here changes everything that follows for the same seed.
    explicit QueueRandomSurvey(unsigned seed) : random(seed)
    {
        for (int i = 0; i < kQueueNames; ++i)
            names << QueueName(i);
        // This name gets index 40 and appears in no station, no target and no point, so candidate
        // 40 is a valid number without any measurement.
        names << QStringLiteral("NOTMEASURED");
        for (int s = 0; s < 15; ++s) {
            KxObsStationRecord station{QueueName(Pick(kQueueNames)), QString(), {}};
            const int targets = 2 + Pick(7);
            for (int k = 0; k < targets; ++k) {
                KxObsTarget t;
                t.name = QueueName(Pick(kQueueNames));
                t.flags = std::uint32_t(1 + Pick(15)) & (kxObsDistance | kxObsDirection | kxObsHeight | kxObsZenith);
                // A target that repeats its station or has no flag left is dropped after it was
                // drawn, so a station can end with fewer than the two to eight targets drawn for
                // it.
                if (t.name == station.name || t.flags == 0) continue;
                t.e = 100;
                t.hz = 50;
                t.dH = 1;
                station.targets.append(t);
            }
            data.AddStation(station, true, KxFeedback::Silent());
        }
        for (int i = 0; i < kQueueNames; ++i)
            QueueSetValidity(working, QueueName(i), RandomValidity());
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    std::uint32_t RandomValidity()
    {
        // Three of the seven entries are 0, so about three points in seven start without
        // coordinates and need computing.
        static const std::uint32_t kinds[] = {0, 0, 0, 1, 3, 4, 7};
        return kinds[Pick(7)];
    }

    std::mt19937 random;
    KxObsData data;
    KxPointArray working{1000, 0};
    QStringList names;
};

/// The queue and the facade's choice agree while points change and chosen candidates leave, for every mask and
/// with or without a candidate list (duplicates and numbers outside the names included).
TEST(KxPointStackBestQueueTest, FollowsTheChoiceThroughRandomRuns)
{
    // The two counters guard against a run that passes without testing anything; they are checked
    // after the loops.
    int compared = 0;
    int chosen = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        for (const unsigned asked : {3u, 4u, 7u}) {
            for (const bool withCandidates : {true, false}) {
                // The seed does not depend on withCandidates, so both settings run on the same
                // survey. Seed 2 with mask 4 gives 66, and no other pair gives that number.
                QueueRandomSurvey survey(seed * 31 + asked);
                KxIntArray candidates;
                // Pick(43) - 1 gives -1 to 41, while the names run from 0 to 40, so -1 and 41 lie
                // outside. The numbers are drawn even when no list is handed over, which keeps the
                // later draws the same in both settings.
                for (int k = 0; k < 30; ++k)
                    candidates.Add(survey.Pick(kQueueNames + 3) - 1);
                // The queue is built once for each run and then only told of changes, while Choose
                // works from the current data at every step.
                KxPointStackBestQueue queue(&survey.data, nullptr, survey.names, survey.working, asked,
                                            withCandidates ? &candidates : nullptr);
                for (int step = 0; step < 40; ++step) {
                    const std::int64_t expected =
                        KxBestPoint::Choose(survey.data, nullptr, survey.working, survey.names, asked,
                                            withCandidates ? &candidates : nullptr);
                    // The assertion ends the test at the first difference, since later steps build
                    // on the candidate chosen here.
                    ASSERT_EQ(queue.Best(), expected) << "seed " << seed << " mask " << asked << " step " << step;
                    ++compared;
                    chosen += expected >= 0 ? 1 : 0;
                    if (withCandidates && expected >= 0 && step % 2 == 0) {
                        for (std::int64_t k = 0; k < candidates.GetSize(); ++k) {
                            if (candidates.GetAt(k) == expected) {
                                candidates.RemoveAt(k);
                                // Only the first occurrence goes. A duplicate further on stays a
                                // candidate, and the queue must still offer it after its own
                                // Remove.
                                break;
                            }
                        }
                        EXPECT_TRUE(queue.Remove(expected));
                    }
                    const QString name = survey.names[survey.Pick(kQueueNames)];
                    // The points change first and the queue is told afterwards, so the next
                    // comparison shows whether PointChanged was enough. The new validity may equal
                    // the old one.
                    QueueSetValidity(survey.working, name, survey.RandomValidity());
                    queue.PointChanged(name);
                }
            }
        }
    }
    EXPECT_EQ(compared, 12 * 3 * 2 * 40);
    // Without this, runs in which both sides answer -1 would pass; more than 1440 of the 2880
    // comparisons must name a real candidate.
    EXPECT_GT(chosen, compared / 2);
}

TEST(KxPointStackBestQueueTest, NoStoreOrNothingAskedGivesNone)
{
    KxPointArray working(1000, 0);
    const QStringList names{QStringLiteral("A")};
    EXPECT_EQ(KxPointStackBestQueue(nullptr, nullptr, names, working, 3, nullptr).Best(), -1);
    KxObsData data;
    data.AddStation({QStringLiteral("A"), QString(), {KxPointStackFixture::Target(QStringLiteral("B"), "d", 10, 0, 0)}},
                    true, KxFeedback::Silent());
    // Here the store holds an observation and A has no coordinates, so the mask 0 is what leaves
    // nothing to choose.
    EXPECT_EQ(KxPointStackBestQueue(&data, nullptr, names, working, 0, nullptr).Best(), -1);
}

/// The fixture's categories: N1 scores highest in position (12), N2 in height (18) and in both (27); among equal
/// scores the earlier candidate wins; the polar points P1 and P2 score only when nothing else competes.
TEST(KxPointStackBestQueueTest, FixtureCasesMatchTheFacade)
{
    KxPointStackFixture f;
    const std::unique_ptr<KxPointStackCalc> calc = f.MakeCalc();
    const KxPointCategories& categories = f.geo.GetCategories();
    const QStringList& names = categories.GetNames().GetNames();
    // indexOf gives -1 for an unknown name, the same value as no choice, so the names in the table
    // must be spelled as in the fixture.
    const auto key = [&](const char* name) { return std::int64_t(names.indexOf(QString::fromLatin1(name))); };
    struct Case
    {
        int mode;
        QList<const char*> candidates; ///< empty: none handed (every name lacking what is asked)
        // With nullptr only the agreement with the facade is checked, not a name.
        const char* expected;
    };
    // The order of the candidates matters: T1, N2, T2 gives T1, but N2, T1, T2 gives N2, because
    // the two tie in position. P2, P1, T2 gives T2 although it comes last, as the polar points are
    // held back.
    const Case cases[] = {
        {KxPointStackCalc::kModePosition, {"N1", "N2", "T1", "T2", "P1", "P2"}, "N1"},
        {KxPointStackCalc::kModePosition, {"T1", "N2", "T2"}, "T1"},
        {KxPointStackCalc::kModePosition, {"N2", "T1", "T2"}, "N2"},
        {KxPointStackCalc::kModePosition, {"P1", "P2"}, "P1"},
        {KxPointStackCalc::kModePosition, {"P2", "P1"}, "P2"},
        {KxPointStackCalc::kModePosition, {"P2", "P1", "T2"}, "T2"},
        {KxPointStackCalc::kModePosition, {"A", "B"}, nullptr},
        {KxPointStackCalc::kModePosition, {}, "N1"},
        {KxPointStackCalc::kModeHeight, {"N1", "N2", "T1", "T2", "P1", "P2", "L1"}, "N2"},
        {KxPointStackCalc::kModeHeight, {"L1", "T1"}, "L1"},
        {KxPointStackCalc::kModeHeight, {}, "N2"},
        {KxPointStackCalc::kModeBoth, {"N1", "N2", "T1", "T2", "P1", "P2", "L1"}, "N2"},
        {KxPointStackCalc::kModeBoth, {"T1", "N1", "L1"}, "N1"},
        {KxPointStackCalc::kModeBoth, {}, "N2"},
    };
    for (const Case& c : cases) {
        calc->mode = c.mode;
        // One calc serves all cases, so the merge mode has to be brought in line with the new mode
        // before MergeMode() is read below.
        calc->UpdateMergeMode();
        KxIntArray candidates;
        for (const char* name : c.candidates)
            candidates.Add(key(name));
        // A null pointer means that every name may compete; an empty list would mean that no
        // candidate was handed over.
        const KxIntArray* handed = c.candidates.isEmpty() ? nullptr : &candidates;
        KxPointStackBestQueue queue(f.geo.GetObsData(), &categories, names, calc->Working(), calc->MergeMode(), handed);
        const std::int64_t facade = f.geo.GetBestPoint(calc->Working(), calc->MergeMode(), handed);
        EXPECT_EQ(queue.Best(), facade) << "mode " << c.mode;
        if (c.expected) {
            EXPECT_EQ(queue.Best(), key(c.expected)) << "mode " << c.mode << " " << c.expected;
        }
    }
}
} // namespace
