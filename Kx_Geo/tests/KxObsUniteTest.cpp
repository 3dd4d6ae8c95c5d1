// KxObsUnite: two set-ups on one point united by their common targets (the second set turned by its orientation),
// sets without common targets left apart, a station without directions joining unrotated, nothing to unite, the
// report blocks of six stations and one undo step for the whole unite.

#include "obs/KxObsData.h"
#include "obs/KxObsUndoLog.h"
#include "obsanalysis/KxObsUnite.h"

#include "testsupport/KxRecordingFeedback.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
KxObsTarget UniteTarget(const char* name, double hz, std::uint32_t flags = kxObsDistance | kxObsDirection)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = flags;
    t.e = 100;
    t.hz = hz;
    t.sigmaE = 0.003;
    t.sigmaHz = 0.0003;
    return t;
}

void UniteAdd(KxObsData& data, const char* station, QList<KxObsTarget> targets)
{
    KxRecordingFeedback feedback;
    ASSERT_EQ(data.AddStation({QString::fromLatin1(station), QString(), std::move(targets)}, true, feedback), 1);
}

QString UniteTargets(const KxObsStationRecord& station)
{
    QStringList parts;
    for (const KxObsTarget& t : station.targets)
        parts.append(t.Has(kxObsDirection) ? QStringLiteral("%1:%2").arg(t.name).arg(t.hz, 0, 'f', 4) : t.name);
    return parts.join(QLatin1Char(' '));
}
} // namespace

// The second set of S sees A and B 30 gon less than the first: its orientation is 30 gon, and its directions (D
// too) come into the first set's frame. The whole unite is one undo step.
TEST(KxObsUnite, CommonTargetsUniteTheSets)
{
    KxObsUndoLog undo;
    KxObsData data(nullptr, &undo);
    UniteAdd(data, "S", {UniteTarget("A", 10), UniteTarget("B", 110), UniteTarget("C", 210)});
    UniteAdd(data, "S", {UniteTarget("A", 380), UniteTarget("B", 80), UniteTarget("D", 300)});
    UniteAdd(data, "T", {UniteTarget("A", 1), UniteTarget("B", 2)});
    const QList<KxObsStationRecord> before = data.GetStations();
    QList<KxUniteBlock> blocks;
    ASSERT_TRUE(KxObsUnite::Unite(data, &undo, &blocks));
    ASSERT_EQ(data.GetStationCount(), 2);
    EXPECT_EQ(UniteTargets(data.GetStations()[0]).toStdString(),
              "A:10.0000 B:110.0000 C:210.0000 A:10.0000 B:110.0000 D:330.0000");
    EXPECT_EQ(data.GetStations()[1].name, QStringLiteral("T"));
    EXPECT_NEAR(data.GetStations()[0].targets[3].sigmaHz, std::hypot(0.0003, blocks[0].sigmas[1]), 1e-12);

    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks[0].name, QStringLiteral("S"));
    EXPECT_EQ(blocks[0].numbers, QList<int>({1, 2}));
    EXPECT_NEAR(blocks[0].orientations[0], 0, 1e-12);
    EXPECT_NEAR(blocks[0].orientations[1], 30, 1e-9);
    ASSERT_EQ(blocks[0].rows.size(), 2) << "A and B were seen from both stations, C and D from one";
    EXPECT_EQ(blocks[0].rows[1].target, QStringLiteral("B"));
    EXPECT_NEAR(*blocks[0].rows[1].observed[1], 80, 1e-12);
    EXPECT_NEAR(*blocks[0].rows[1].oriented[1], 110, 1e-9);

    while (data.Undo(undo)) {
    }
    EXPECT_EQ(data.GetStations(), before) << "undone as one group";
}

TEST(KxObsUnite, SetsWithoutCommonTargetsStayApart)
{
    KxObsData data;
    UniteAdd(data, "S", {UniteTarget("A", 10), UniteTarget("B", 110)});
    UniteAdd(data, "S", {UniteTarget("X", 10), UniteTarget("Y", 110)});
    QList<KxUniteBlock> blocks;
    EXPECT_EQ(KxObsUnite::UniteStationSets(data, QStringLiteral("S"), nullptr, &blocks), 0);
    EXPECT_FALSE(KxObsUnite::Unite(data, nullptr, &blocks));
    EXPECT_EQ(data.GetStationCount(), 2);
    EXPECT_TRUE(blocks.isEmpty());
}

// A set-up with distances only joins group 0 as it is; an unselected namesake takes no part.
TEST(KxObsUnite, StationWithoutDirectionsJoinsUnrotated)
{
    KxObsData data;
    UniteAdd(data, "S", {UniteTarget("A", 10), UniteTarget("B", 110)});
    UniteAdd(data, "S", {UniteTarget("E", 0, kxObsDistance)});
    UniteAdd(data, "S", {UniteTarget("A", 0), UniteTarget("B", 100)});
    QList<bool> selection = data.GetSelection();
    selection[2] = false;
    data.SetSelection(selection);
    EXPECT_EQ(KxObsUnite::UniteStationSets(data, QStringLiteral("S"), nullptr, nullptr), -1);
    ASSERT_EQ(data.GetStationCount(), 2);
    EXPECT_EQ(UniteTargets(data.GetStations()[0]).toStdString(), "A:10.0000 B:110.0000 E");
    EXPECT_EQ(UniteTargets(data.GetStations()[1]).toStdString(), "A:0.0000 B:100.0000");
}

TEST(KxObsUnite, NothingToUnite)
{
    KxObsData data;
    UniteAdd(data, "S", {UniteTarget("A", 10), UniteTarget("B", 110)});
    UniteAdd(data, "T", {UniteTarget("A", 10), UniteTarget("B", 110)});
    KxObsUndoLog undo;
    QList<KxUniteBlock> blocks;
    EXPECT_FALSE(KxObsUnite::Unite(data, &undo, &blocks));
    EXPECT_EQ(undo.GetCount(), 0u);
    EXPECT_TRUE(blocks.isEmpty());
}

// Eight set-ups turned by 0, 10, ..., 70 gon: one station, reported in blocks of six and two columns.
TEST(KxObsUnite, EightStationsGiveBlocksOfSixAndTwo)
{
    KxObsData data;
    for (int k = 0; k < 8; ++k)
        UniteAdd(data, "S", {UniteTarget("A", 50 - 10 * k + (k > 5 ? 400 : 0)), UniteTarget("B", 150 - 10 * k)});
    QList<KxUniteBlock> blocks;
    EXPECT_EQ(KxObsUnite::UniteStationSets(data, QStringLiteral("S"), nullptr, &blocks), -7);
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[0].numbers, QList<int>({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(blocks[1].numbers, QList<int>({7, 8}));
    ASSERT_EQ(blocks[1].orientations.size(), 2);
    EXPECT_NEAR(blocks[1].orientations[1], 70, 1e-9);
    ASSERT_EQ(blocks[1].rows.size(), 2);
    EXPECT_EQ(blocks[1].rows[0].observed.size(), 2);
    EXPECT_NEAR(*blocks[1].rows[0].oriented[1], 50, 1e-9);
    ASSERT_EQ(data.GetStationCount(), 1);
    EXPECT_EQ(data.GetStations()[0].targets.size(), 16);
}
