// Toporail 3 files: the sections of the fixture (names NORDGLEIS_12 and A_1, A_1_01, A_1_02, the description, the
// half track widths, a "W" section left out, lines after an empty line read by no section), six-tab records from
// the running station, a pending gap, "Q" stretches (0 and 0.045 with side -1), the gradient d, c, d rebuilt into the
// intersection points of the numpy circle construction, the check of the first line (18047), the choice of the
// list with a renamed and an unchecked row, and the pavement books and station equations the collection takes over.
// Fixtures from tests/data/axisformats/rail/make_fixtures.py.

#include "axis/formats/KxAxisToporail3File.h"
#include "KxTestEnv.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisTopo3Decision.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace kxaxistoporail3filetest
{
QString Fixture(const QString& name)
{
    return kxtest::DataFolder() + QStringLiteral("/axisformats/rail/toporail3/") + name;
}

TEST(KxAxisToporail3File, SectionsGiveNamesDescriptionsWidthsAndUniqueNames)
{
    const std::vector<KxAxisToporail3File::Section> sections =
        KxAxisToporail3File::ReadSections(Fixture(QStringLiteral("TRACKS.XTR")));
    ASSERT_EQ(sections.size(), 4u);
    EXPECT_EQ(sections[0].name, QStringLiteral("NORDGLEIS_12"));
    EXPECT_EQ(sections[0].description, QStringLiteral("NORDGLEISABSCHNITT_12"));
    EXPECT_EQ(sections[0].superElevations.width, 0.75);
    EXPECT_EQ(sections[0].superElevations.mode, 1u);
    const char* names[] = {"A_1", "A_1_01", "A_1_02"};
    const double widths[] = {0.55, 0.55, 0.55};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sections[i + 1].name, QString::fromLatin1(names[i]));
        EXPECT_EQ(sections[i + 1].axis->GetName(), QString::fromLatin1(names[i]));
        EXPECT_EQ(sections[i + 1].superElevations.width, widths[i]);
    }
    EXPECT_EQ(KxAxisToporail3File::HalfWidth(QStringLiteral("N")), 0.75);
    EXPECT_EQ(KxAxisToporail3File::HalfWidth(QStringLiteral("X")), 0.75);
}

TEST(KxAxisToporail3File, RunningStationsGapsSuperElevationsAndGradient)
{
    const std::vector<KxAxisToporail3File::Section> sections =
        KxAxisToporail3File::ReadSections(Fixture(QStringLiteral("TRACKS.XTR")));
    ASSERT_EQ(sections.size(), 4u);
    const KxAxis& north = *sections[0].axis;
    ASSERT_EQ(north.GetHzElementCount(), 5);
    EXPECT_NEAR(north.GetHzElement(std::int64_t{0})->GetStartStation(), 0.0, 1e-12);
    EXPECT_NEAR(north.GetHzElement(std::int64_t{4})->GetEndStation(), 340.0, 1e-9);
    // "Q" 0 / -45: values 0 and 0.045, side -1; "Q" 30 / 30: side 1.
    const KxAxisLoadExtras::SuperElevations& table = sections[0].superElevations;
    ASSERT_EQ(table.starts.size(), 2u);
    EXPECT_EQ(table.starts[0], 0.0);
    EXPECT_EQ(table.ends[0], 50.0);
    EXPECT_EQ(table.startValues[0], 0.0);
    EXPECT_NEAR(table.endValues[0], 0.045, 1e-15);
    EXPECT_EQ(table.sides[0], -1);
    EXPECT_EQ(table.sides[1], 1);
    EXPECT_NEAR(table.startValues[1], 0.03, 1e-15);
    // d, c, d: the first straight's start, the rounding's vertex, the second straight's end (printed by
    // make_fixtures.py from the numpy circle construction).
    ASSERT_EQ(north.GetVtElementCount(), 2);
    EXPECT_EQ(north.GetGradientArc(), 1);
    double s1 = 0.0, s2 = 0.0;
    north.GetVtElement(std::int64_t{0})->GetStations(&s1, &s2);
    EXPECT_NEAR(s1, 0.0, 1e-6);
    EXPECT_NEAR(s2, 170.0, 1e-6);
    EXPECT_NEAR(north.GetVtElement(std::int64_t{0})->GetEndElevation(), 104.25, 1e-6);
    EXPECT_NEAR(north.GetVtElement(std::int64_t{0})->GetEndCurvature(), 1.0 / 5000.0, 1e-12);
    north.GetVtElement(std::int64_t{1})->GetStations(&s1, &s2);
    EXPECT_NEAR(s2, 340.0, 1e-6);
    EXPECT_NEAR(north.GetVtElement(std::int64_t{1})->GetEndElevation(), 101.0, 1e-6);
    // A gap before a line without station stays pending until the line with station 2000.
    const KxAxisToporail3File::Section& gapped = sections[1];
    ASSERT_EQ(gapped.axis->GetHzElementCount(), 3);
    EXPECT_NEAR(gapped.axis->GetHzElement(std::int64_t{1})->GetStartStation(), 100.0, 1e-9);
    ASSERT_EQ(gapped.gaps.size(), 1u);
    EXPECT_EQ(gapped.gaps[0].x, 1150.0);
    EXPECT_EQ(gapped.gaps[0].station, 2000.0);
}

TEST(KxAxisToporail3File, ChoiceRenamesAndLeavesOutUncheckedRows)
{
    KxRecordingFeedback feedback;
    std::vector<KxAxisTopo3Decision::Row> shown;
    feedback.DecideWith([&shown](KxDecision& decision) {
        auto* choice = dynamic_cast<KxAxisTopo3Decision*>(&decision);
        if (!choice) return false;
        shown = choice->rows;
        choice->rows[0].name = QStringLiteral("Nordgleis neu und lang");
        choice->rows[2].take = false;
        return true;
    });
    KxAxisToporail3File file;
    std::vector<std::unique_ptr<KxAxis>> axes;
    ASSERT_EQ(file.Read(Fixture(QStringLiteral("TRACKS.XTR")), nullptr, feedback, axes), 1);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].start, QStringLiteral("0+000.000"));
    EXPECT_EQ(shown[0].length, QStringLiteral("340.000"));
    EXPECT_EQ(shown[0].elements, 5);
    ASSERT_EQ(axes.size(), 3u);
    EXPECT_EQ(axes[0]->GetName(), QStringLiteral("Nordgleis neu un"));
    EXPECT_EQ(axes[0]->GetDescription(), QStringLiteral("NORDGLEISABSCHNITT_12"));
    EXPECT_EQ(axes[1]->GetName(), QStringLiteral("A_1"));
    EXPECT_EQ(axes[2]->GetName(), QStringLiteral("A_1_02"));
    // A cancelled choice takes nothing.
    KxRecordingFeedback cancelled;
    std::vector<std::unique_ptr<KxAxis>> none;
    EXPECT_EQ(KxAxisToporail3File().Read(Fixture(QStringLiteral("TRACKS.XTR")), nullptr, cancelled, none), 0);
    EXPECT_TRUE(none.empty());
}

TEST(KxAxisToporail3File, FileNotBeginningWithXtraIsRefused)
{
    KxRecordingFeedback feedback;
    std::vector<std::unique_ptr<KxAxis>> axes;
    EXPECT_EQ(KxAxisToporail3File().Read(Fixture(QStringLiteral("PLAIN.XTR")), nullptr, feedback, axes), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, 18047u);
    EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("AxisFile"));
    EXPECT_TRUE(feedback.Decisions().isEmpty());
    // An empty file opens the choice with an empty list.
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("E.XTR"));
    QFile(empty).open(QIODevice::WriteOnly);
    KxRecordingFeedback confirming;
    std::size_t rows = 99;
    confirming.DecideWith([&rows](KxDecision& decision) {
        rows = static_cast<KxAxisTopo3Decision&>(decision).rows.size();
        return true;
    });
    EXPECT_EQ(KxAxisToporail3File().Read(empty, nullptr, confirming, axes), 1);
    EXPECT_EQ(rows, 0u);
    EXPECT_TRUE(axes.empty());
}
} // namespace kxaxistoporail3filetest
