// The lists of raw stations through the report writer and the program's standard templates, against golden text
// in tests/data/tachy/.

#include "KxObsListFiles.h"
#include "KxTachyTestSupport.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"

namespace
{
class KxRawListsTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        ASSERT_TRUE(kxtachytest::InstallTables(QStringLiteral("tachy"), folders.settings));
    }
    static std::string TachyGolden(const char* name)
    {
        return QString::fromUtf8(Read(kxtest::DataPath(QStringLiteral("tachy/") + QString::fromLatin1(name))))
            .toStdString();
    }
    KxRecordingFeedback feedback;
};
} // namespace

TEST_F(KxRawListsTest, StationListShowsEveryReadingOfTheSetUp)
{
    KxRawData data(feedback, &Reports());
    ASSERT_EQ(data.Preload(kxtest::DataPath(QStringLiteral("tachy/reduction.z")), 0, nullptr, nullptr, nullptr, 1), 1);
    ASSERT_EQ(data.PostLoad(0, 0, 0, 100, nullptr, 1, nullptr), 1);
    ASSERT_EQ(data.GetStation(0)->ListStation(0), 1);
    EXPECT_EQ(ListText().toStdString(), TachyGolden("liststation-S1.txt"));
}

TEST_F(KxRawListsTest, SetListShowsFaceMeansOfTwoCirclePositions)
{
    KxRawData data(feedback, &Reports());
    ASSERT_EQ(data.Preload(kxtest::DataPath(QStringLiteral("tachy/reduction.z")), 0, nullptr, nullptr, nullptr, 1), 1);
    ASSERT_EQ(data.PostLoad(0, 0, 0, 100, nullptr, 1, nullptr), 1);
    KxRawStation* s2 = data.GetStation(1);
    std::vector<int64_t> bounds;
    ASSERT_TRUE(s2->FindSetBounds(bounds));
    // Two sets: the first circle position with the rod, the second turned by 133.3333 gon.
    EXPECT_EQ(bounds, (std::vector<int64_t>{9, 15}));
    ASSERT_EQ(s2->ReportSets(0), 1);
    EXPECT_EQ(ListText().toStdString(), TachyGolden("listsets-S2.txt"));
}

TEST_F(KxRawListsTest, ReductionListOfARunOverThreeStations)
{
    // The heading names the file with its full path: the file is read from the working folder, whose path the
    // comparison writes as "<work>/".
    const QString path = folders.work + QStringLiteral("reduction.z");
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("tachy/reduction.z")), path));
    KxRawData data(feedback, &Reports());
    ASSERT_EQ(data.Preload(path, 0, nullptr, nullptr, nullptr, 1), 1);
    ASSERT_EQ(data.PostLoad(0, 0, 0, 100, nullptr, 1, nullptr), 1);
    // The run heading is written once: each station hands its start flag to the next.
    int startListed = 0;
    for (int64_t i = 0; i < data.GetStationCount(); ++i) {
        KxRawStation* station = data.GetStation(i);
        station->SetStartListed(startListed);
        ASSERT_EQ(station->Reduce(1, 1, 0, 0, 0, 100), 1);
        startListed = station->SetStartListed(0);
    }
    EXPECT_EQ(ListText().replace(folders.work, QStringLiteral("<work>/")).toStdString(),
              TachyGolden("reduction-list.txt"));
}
