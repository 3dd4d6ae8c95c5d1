// KxObsLevelLoad: levelled stations added after the held ones and alone selected; the same levelling loaded again
// adds nothing, names each refused station and ends with 21295.

#include "obs/KxObsData.h"
#include "obs/KxObsUndoLog.h"
#include "obsanalysis/KxObsLevelLoad.h"

#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
// Gives a selected station with two targets that differ only in name, `target` and `target` + "X".
// The negative sigma E marks the levelled kind; the other kind gets a dH too, but without the
// height flag.
KxObsStationRecord LevelLoadStation(const char* name, const char* target, double dH, bool levelled)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(target);
    t.flags = levelled ? kxObsDistance | kxObsHeight : kxObsDistance | kxObsDirection;
    t.e = 40;
    t.hz = 100;
    t.dH = dH;
    t.sigmaE = levelled ? -1 : 0.003;
    KxObsTarget second = t;
    second.name += QLatin1Char('X');
    return {QString::fromLatin1(name), QString(), {t, second}, true};
}
} // namespace

TEST(KxObsLevelLoad, LevelledStationsAddedOnceAndSelected)
{
    KxObsUndoLog undo;
    KxObsData data(nullptr, &undo);
    KxRecordingFeedback feedback;
    KxObsLevelLoad::Steps steps;
    ASSERT_EQ(data.AddStation(LevelLoadStation("T1", "A", 0, false), true, feedback), 1);
    // N2 stands before N1, so the sorted order checked below cannot come from the order of input.
    const QList<KxObsStationRecord> parts{LevelLoadStation("N2", "B", 0.5, true),
                                          LevelLoadStation("N1", "A", 1.25, true)};
    ASSERT_EQ(KxObsLevelLoad::AddLevelStations(data, parts, false, steps, feedback), 1);
    ASSERT_EQ(data.GetStationCount(), 3);
    EXPECT_EQ(data.GetStations()[0].name, QStringLiteral("N1")) << "sorted";
    // T1 was stored as selected, so the last false shows that the load clears the selection of
    // stations held before.
    EXPECT_EQ(data.GetSelection(), QList<bool>({true, true, false})) << "only the levelled stations";
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(data.GetModified(), 1u);

    KxRecordingFeedback again;
    // The result is 1 although both stations are refused, so only the station count and the
    // messages tell the two runs apart. The fresh feedback keeps the counts below to this run.
    ASSERT_EQ(KxObsLevelLoad::AddLevelStations(data, parts, false, steps, again), 1);
    EXPECT_EQ(data.GetStationCount(), 3) << "nothing added the second time";
    EXPECT_EQ(again.Notes().size(), 2) << "each refused station is named";
    ASSERT_EQ(again.Questions().size(), 1);
    EXPECT_EQ(again.Questions().first().question.textId, 21295u);

    // Without any station to add the result is 0, unlike the refused load above.
    EXPECT_EQ(KxObsLevelLoad::AddLevelStations(data, {}, false, steps, again), 0);
}
