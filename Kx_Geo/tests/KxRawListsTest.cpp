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
    /// Reduces the stations of the measurement file as one run: the run heading is written once, each station
    /// handing its start flag to the next.
    void ReduceRun(const QString& path)
    {
        KxRawData data(feedback, &Reports());
        ASSERT_EQ(data.Preload(path, 0, nullptr, nullptr, nullptr, 1), 1);
        ASSERT_EQ(data.PostLoad(0, 0, 0, 100, nullptr, 1, nullptr), 1);
        int startListed = 0;
        for (int64_t i = 0; i < data.GetStationCount(); ++i) {
            KxRawStation* station = data.GetStation(i);
            station->SetStartListed(startListed);
            ASSERT_EQ(station->Reduce(1, 1, 0, 0, 0, 100), 1);
            startListed = station->SetStartListed(0);
        }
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
    ReduceRun(path);
    EXPECT_EQ(ListTextInWork().toStdString(), TachyGolden("reduction-list.txt"));
}

// The measurement file in a folder whose path is longer than the heading's line: the heading names it whole, the
// path going on in the next line.
TEST_F(KxRawListsTest, AFileOfALongPathIsListedWithItsWholePath)
{
    const QString folder = QString(80, u'r') + u'/';
    ASSERT_TRUE(QDir(folders.work).mkpath(folder));
    const QString path = folders.work + folder + QStringLiteral("reduction.z");
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("tachy/reduction.z")), path));
    ReduceRun(path);
    const QString list = ListTextInWork();
    EXPECT_TRUE(list.contains(QStringLiteral("Pfad: <work>/") + folder + QStringLiteral("reduction.z\n")))
        << list.toStdString();
}
