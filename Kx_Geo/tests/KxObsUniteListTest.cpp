// The list of uniting stations through the program's real templates: the tolerances, the united station, the
// orientations of its set-ups and its averaged targets against golden text. S is set up twice, the second circle
// turned by 50 gon (orientation 350 gon) and A measured 2 cm longer: united, A averages to 100.01 m at 10 gon and
// B to 110 gon; T, set up once, stays out of the list.

#include "obstasks/KxObsUniteStations.h"

#include "KxObsListFiles.h"
#include "KxObsTestPoints.h"
#include "obs/KxObsData.h"
#include "obs/KxObsUndoLog.h"

namespace obsunitelisttest
{
class KxObsUniteListTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        KxRecordingFeedback feedback;
        const uint32_t both = kxObsDistance | kxObsDirection;
        data.AddStation({QStringLiteral("S"),
                         QStringLiteral("2003"),
                         {ObsTestTarget("A", both, 100.00, 10.0, 0, 0.002),
                          ObsTestTarget("B", kxObsDirection, 0, 110.0, 0, 0)}},
                        true, feedback);
        data.AddStation({QStringLiteral("S"),
                         QString(),
                         {ObsTestTarget("A", both, 100.02, 60.0, 0, 0.002),
                          ObsTestTarget("B", kxObsDirection, 0, 160.0, 0, 0)}},
                        true, feedback);
        data.AddStation({QStringLiteral("T"), QString(), {ObsTestTarget("A", kxObsDistance, 50, 0, 0, 0.002)}},
                        true, feedback);
    }

    KxObsTestPoints points{{{QStringLiteral("A"), -1, 0, 100, 0}}};
    KxObsData data{&points};
    KxObsUndoLog undo;
};

TEST_F(KxObsUniteListTest, UnitedAndAveragedStationAsTheGoldenText)
{
    ASSERT_TRUE(KxObsUniteStations::Unite(data, &points, {0.04, 0.01, -1, -1}, &undo, &Reports()));
    EXPECT_EQ(ListText().toStdString(), Golden("../obstasks/unite.lst"));
}

TEST_F(KxObsUniteListTest, WithoutTolerancesTheHeadSaysSoAndNothingIsAveraged)
{
    ASSERT_TRUE(KxObsUniteStations::Unite(data, &points, {}, &undo, &Reports()));
    const QString text = ListText();
    EXPECT_TRUE(text.contains(QStringLiteral("ohne Mitteln"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Gemittelte"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("350.0000000"))) << text.toStdString();
}

TEST_F(KxObsUniteListTest, NothingUnitedWritesNoList)
{
    data.SelectStations(false, 0);
    EXPECT_FALSE(KxObsUniteStations::Unite(data, &points, {0.04, 0.01, -1, -1}, &undo, &Reports()));
    EXPECT_TRUE(ListText().trimmed().isEmpty());
}
} // namespace obsunitelisttest
