// The checks before the REB 22.013 output of a volume run: long, alphanumeric and repeated point names (each named
// with its project), a shared name 2 mm higher in the later survey, more than 8000 points in all (5000 + 5000
// points sharing 1000 names: 9000), differing borders that keep the file from being written, the pairing written
// to user slot 2 and a stopped pairing.

#include "tasks/KxDtmRebChecks.h"

#include "KxDtmPlaneProjects.h"
#include "KxDtmRegisterResources.h"
#include "points/KxPointArray.h"

#include <gtest/gtest.h>

namespace kxdtmrebcheckstest
{
using Point = KxDtmPlaneProjects::NamedPoint;

class KxDtmRebChecksTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { KxDtmRegisterResources(); }
    // The project's name travels with the model because the warnings quote it, as in "Das DGM Neu
    // enthält ...".
    static KxDtmRebChecks::Survey SurveyOf(KxDtmTargetProject* project)
    {
        return {project->Dtm()->GetDtmBase(), project->name, false};
    }
    /// The findings of the later project against the earlier one (null: the plane).
    KxDtmRebChecks::Findings Check(KxDtmTargetProject* later, KxDtmTargetProject* earlier)
    {
        // Run receives the address of this local, which lives until the call has returned. Without
        // an earlier project the empty Survey is not passed on; the null pointer is what selects
        // the plane.
        const KxDtmRebChecks::Survey before = earlier ? SurveyOf(earlier) : KxDtmRebChecks::Survey{};
        return KxDtmRebChecks::Run(SurveyOf(later), earlier ? &before : nullptr, feedback);
    }
    KxDtmPlaneProjects open;
    KxRecordingFeedback feedback;
};

TEST_F(KxDtmRebChecksTest, NamesAreCheckedForEachModelUnderItsProjectsName)
{
    // The later names hold three faults: "12345678" has eight characters, "P2" contains a letter,
    // and "3" occurs twice. The earlier names hold one, "A8". That makes the four parts expected
    // below.
    KxDtmTargetProject* later = open.AddPoints(QStringLiteral("Neu"), {{QStringLiteral("12345678"), 0, 0, 1},
                                                                       {QStringLiteral("P2"), 10, 0, 1},
                                                                       {QStringLiteral("3"), 0, 10, 1},
                                                                       {QStringLiteral("3"), 10, 10, 1}});
    KxDtmTargetProject* earlier = open.AddPoints(QStringLiteral("Alt"), {{QStringLiteral("7"), 0, 0, 1},
                                                                         {QStringLiteral("A8"), 10, 0, 1},
                                                                         {QStringLiteral("9"), 0, 10, 1},
                                                                         {QStringLiteral("10"), 10, 10, 1}});
    ASSERT_TRUE(later && earlier);
    const KxDtmRebChecks::Findings findings = Check(later, earlier);
    // Three line breaks separate the findings, while two separate a finding from its advice, so
    // the split leaves each text whole. The later model's findings come first, in the order
    // length, letters, repetition.
    const QStringList parts = findings.warning.split(QStringLiteral("\n\n\n"));
    ASSERT_EQ(parts.size(), 4) << findings.warning.toStdString();
    EXPECT_EQ(parts[0], QStringLiteral("Das DGM Neu enthält Punktnamen mit mehr als sieben Zeichen. Die REB-Ausgabe "
                                       "erlaubt aber nur Punktnamen mit höchstens sieben Zeichen.\n\nBitte verkürzen "
                                       "Sie die langen Punktnamen."));
    EXPECT_EQ(parts[1], QStringLiteral("Das DGM Neu enthält alphanumerische Punktnamen. In der REB-Ausgabe dürfen "
                                       "Punktnamen aber nur aus Ziffern bestehen.\n\nBitte nummerieren Sie die Punkte "
                                       "um."));
    EXPECT_EQ(parts[2], QStringLiteral("Das DGM Neu enthält identische Punktnamen. Das ist in der REB-Ausgabe nicht "
                                       "erlaubt.\n\nBitte sorgen Sie für eindeutige Punktnamen."));
    EXPECT_TRUE(parts[3].startsWith(QStringLiteral("Das DGM Alt enthält alphanumerische Punktnamen.")));
    EXPECT_TRUE(findings.bordersIdentical) << "names only warn";
    // 4 + 4 points with no name common to both models. The repeated "3" lies within one model and
    // still counts twice.
    EXPECT_EQ(findings.total, 8);
}

TEST_F(KxDtmRebChecksTest, ASharedNameTwoMillimetresHigherIsReportedOnce)
{
    // The three planes differ in height alone, so their points share names and positions in plan.
    KxDtmTargetProject* earlier = open.AddPlane(QStringLiteral("Alt"), {100.0});
    KxDtmTargetProject* same = open.AddPlane(QStringLiteral("Gleich"), {100.0});
    KxDtmTargetProject* higher = open.AddPlane(QStringLiteral("Hoeher"), {100.002});
    ASSERT_TRUE(earlier && same && higher);
    const KxDtmRebChecks::Findings clean = Check(same, earlier);
    EXPECT_TRUE(clean.warning.isEmpty()) << clean.warning.toStdString();
    // 121 + 121 points less 121 shared names: a partner pair counts once.
    EXPECT_EQ(clean.total, 121) << "every earlier point has its partner";
    const KxDtmRebChecks::Findings moved = Check(higher, earlier);
    // Comparing the whole text shows that the finding appears a single time, although many shared
    // names are 2 mm off.
    EXPECT_EQ(moved.warning,
              QStringLiteral("Die beiden DGM enthalten identische Punktnamen mit unterschiedlichen Positionen. Das ist "
                             "in der REB-Ausgabe nicht erlaubt.\n\nBitte sorgen Sie in jedem Projekt für eindeutige "
                             "Punktnamen und benennen Sie ggf. die Punkte eines Projektes um."));
    // The height difference does not count for the borders, which are compared by their position
    // in plan.
    EXPECT_TRUE(moved.bordersIdentical);
}

TEST_F(KxDtmRebChecksTest, FiveThousandAndFiveThousandPointsSharingAThousandNamesMakeNineThousand)
{
    // Both on the lattice of 100 x 50 points 1 m apart; the later survey shares the names of its first 1000.
    std::vector<Point> before, after;
    for (int k = 0; k < 5000; ++k) {
        // The integer division k / 100 gives the row and the remainder the column: k = 250 lies at
        // x = 50, y = 2. The rows run from 0 to 49.
        const double x = k % 100, y = k / 100;
        before.push_back({QString::number(k + 1), x, y, 100.0});
        // The first 1000 names, 1 to 1000, repeat those of the earlier survey at the same places.
        // From k = 1000 on the names run from 11001 to 15000, clear of the earlier 1 to 5000, and
        // stay digits of at most five places so that no name warning joins in.
        after.push_back({QString::number(k < 1000 ? k + 1 : 10001 + k), x, y, 100.0});
    }
    KxDtmTargetProject* earlier = open.AddPoints(QStringLiteral("Alt"), before);
    KxDtmTargetProject* later = open.AddPoints(QStringLiteral("Neu"), after);
    ASSERT_TRUE(earlier && later);
    const KxDtmRebChecks::Findings findings = Check(later, earlier);
    // 5000 + 5000 - 1000 shared names = 9000, which is above the limit of 8000.
    EXPECT_EQ(findings.total, 9000);
    EXPECT_EQ(findings.warning, QStringLiteral("Die beiden DGM enthalten zusammen 9000 Punkte. In der REB-Ausgabe "
                                               "sind höchstens 8000 Punkte erlaubt.\n\nBitte zerlegen Sie die DGMs in "
                                               "kleinere Teile."));
    EXPECT_TRUE(findings.bordersIdentical) << "the file is written all the same";
    KxDtmRebChecks::Show(findings, feedback);
    ASSERT_EQ(feedback.Messages().size(), 1);
    // Show adds this closing note when the file is written in spite of a warning; the test with
    // differing borders expects the message without it.
    EXPECT_TRUE(feedback.Messages()[0].endsWith(QStringLiteral("\n\n\nDie REB-Daten werden trotzdem erzeugt. Die "
                                                               "Prüfberechnung wird aber entsprechende Warnungen "
                                                               "ausweisen und fehlschlagen.")));
    // Slot 2 of the later points: the earlier partner's index for the first 1000, none for the others.
    const KxPointArray& store = later->points;
    int partners = 0;
    for (std::int64_t k = 0; k < store.GetCount(); ++k) {
        // The slot holds an index into the earlier project's points. Index 0 is a real partner, so
        // "none" is any negative value, and the cast to a signed type is what lets the comparison
        // see it.
        const auto slot = static_cast<std::int64_t>(store.GetUserData(k, KxDtmRebChecks::kPairSlot));
        if (slot < 0) continue;
        ++partners;
        EXPECT_EQ(earlier->points.GetName(slot).trimmed(), store.GetName(k).trimmed());
    }
    // The loop skips points without a partner, so this count is what proves that the pairing found
    // the shared names at all.
    EXPECT_EQ(partners, 1000);
}

TEST_F(KxDtmRebChecksTest, DifferingBordersKeepTheFileFromBeingWritten)
{
    KxDtmTargetProject* earlier = open.AddPlane(QStringLiteral("Alt"), {100.0});
    KxDtmPlaneGround wider{100.0};
    // A side of 110 in 11 cells gives cells of 10. The height stays at 100, so what differs
    // between the surveys is their extent.
    wider.side = 110.0;
    wider.cells = 11;
    KxDtmTargetProject* later = open.AddPlane(QStringLiteral("Neu"), wider);
    ASSERT_TRUE(earlier && later);
    const KxDtmRebChecks::Findings findings = Check(later, earlier);
    EXPECT_FALSE(findings.bordersIdentical);
    // Compares the beginning only, which leaves room for further findings after the border text.
    EXPECT_TRUE(findings.warning.startsWith(QStringLiteral("Die Außengrenzen der beiden DGMs sind nicht lagegleich.")));
    KxDtmRebChecks::Show(findings, feedback);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_FALSE(feedback.Messages()[0].contains(QStringLiteral("trotzdem"))) << "no file, so no such note";
}

TEST_F(KxDtmRebChecksTest, AgainstThePlaneNoPointHasAPartner)
{
    KxDtmTargetProject* later = open.AddPlane(QStringLiteral("Neu"), {100.0});
    ASSERT_NE(later, nullptr);
    // Fills the slot with a value that would read as a partner at index 5. The check below then
    // passes only if the run overwrites it, even when there is no earlier model to pair with.
    for (std::int64_t k = 0; k < later->points.GetCount(); ++k)
        later->points.SetUserData(k, 5, 2);
    const KxDtmRebChecks::Findings findings = Check(later, nullptr);
    EXPECT_TRUE(findings.warning.isEmpty());
    // With the plane as counterpart the later model's own points are the whole total.
    EXPECT_EQ(findings.total, 121);
    for (std::int64_t k = 0; k < later->points.GetCount(); ++k)
        EXPECT_LT(static_cast<std::int64_t>(later->points.GetUserData(k, 2)), 0);
}

TEST_F(KxDtmRebChecksTest, AStoppedPairingStopsTheChecks)
{
    KxDtmTargetProject* earlier = open.AddPlane(QStringLiteral("Alt"), {100.0});
    KxDtmTargetProject* later = open.AddPlane(QStringLiteral("Neu"), {100.0});
    ASSERT_TRUE(earlier && later);
    // Must be set before Check, which hands this same feedback to the run.
    feedback.StopAtProgress(1);
    // The two planes are alike and give no finding of their own, so the unset flag comes from the
    // stop. A caller has to look at it before using the other findings.
    EXPECT_FALSE(Check(later, earlier).paired);
}
} // namespace kxdtmrebcheckstest
