// The conversion of a raw Z-file to polar observations: the three set-ups of data/tachy/reduction.z end in the
// observation store with the reduced targets of data/tachy/make-reduction-fixture.py (scipy/numpy reference);
// a Z-file changed after the pre-read, an empty selection and a stopped run load nothing.

#include "KxTachyTestSupport.h"
#include "obs/KxObsData.h"
#include "obs/KxObsUndoLog.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"
#include "tachy/KxZtoPolarRun.h"
#include "tests/KxRecordingReports.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace
{
class KxZtoPolarRunTest : public KxTachyFiles
{
protected:
    void SetUp() override
    {
        KxTachyFiles::SetUp();
        ASSERT_TRUE(kxtachytest::InstallTables(QStringLiteral("tachy"), folders.settings));
        path = temp.filePath(QStringLiteral("reduction.z"));
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("tachy/reduction.z")), path));
    }

    static KxZtoPolarOptions AllTicked()
    {
        KxZtoPolarOptions options;
        options.ticked.assign(3, true);
        return options;
    }

    static bool NothingLoaded(const KxRawData& data)
    {
        for (int64_t i = 0; i < data.GetStationCount(); ++i)
            if (data.GetStation(i)->GetState() != 0)
                return false;
        return true;
    }

    QString path;
    KxRecordingReports reports;
};
} // namespace

TEST_F(KxZtoPolarRunTest, AllStationsTickedGiveTheReferenceStations)
{
    KxRawData data(feedback, &reports);
    KxZtoPolarRun run(data, feedback, &reports);
    ASSERT_TRUE(run.Preload(path));
    ASSERT_EQ(run.Run(AllTicked()), KxZtoPolarRun::kDone);
    KxObsData store;
    ASSERT_EQ(run.TakeOver(store, nullptr), 3);
    ASSERT_EQ(store.GetStationCount(), 3);
    int64_t targets = 0;
    for (const KxObsStationRecord& s : store.GetStations())
        targets += s.targets.size();
    EXPECT_EQ(targets, 11);
    kxtachytest::ExpectReferenceTargets(store);
}

TEST_F(KxZtoPolarRunTest, TheTakeOverIsUndoneAsOne)
{
    KxRawData data(feedback, &reports);
    KxZtoPolarRun run(data, feedback, &reports);
    ASSERT_TRUE(run.Preload(path));
    ASSERT_EQ(run.Run(AllTicked()), KxZtoPolarRun::kDone);
    KxObsUndoLog undo;
    KxObsData store(nullptr, &undo);
    ASSERT_EQ(run.TakeOver(store, &undo), 3);
    ASSERT_TRUE(store.Undo(undo));
    EXPECT_EQ(store.GetStationCount(), 0);
    EXPECT_FALSE(store.Undo(undo));
}

TEST_F(KxZtoPolarRunTest, AZFileChangedAfterThePreloadIsRefused)
{
    // Each change keeps the station names: only the stamp (size, time, content) shows it.
    const std::function<void(const QString&)> changes[] = {
        [](const QString& file) { // one digit of a distance, same size and time
            const QDateTime time = QFileInfo(file).lastModified();
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            const qsizetype at = bytes.indexOf("85.4731");
            ASSERT_GT(at, 0);
            bytes[at + 6] = '2';
            f.seek(0);
            f.write(bytes);
            f.close();
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
        },
        [](const QString& file) { // a comment line appended
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write("! nachgetragen\r\n");
        },
        [](const QString& file) { // only touched
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(QFileInfo(file).lastModified().addSecs(60), QFileDevice::FileModificationTime));
        },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("tachy/reduction.z")), path));
        KxRawData data(feedback, &reports);
        KxZtoPolarRun run(data, feedback, &reports);
        ASSERT_TRUE(run.Preload(path));
        changes[i](path);
        EXPECT_EQ(run.Run(AllTicked()), KxZtoPolarRun::kChanged);
        EXPECT_TRUE(NothingLoaded(data));
        KxObsData store;
        EXPECT_EQ(run.TakeOver(store, nullptr), 0);
        // Pre-read again, the run goes through.
        ASSERT_TRUE(run.Preload(path));
        EXPECT_EQ(run.Run(AllTicked()), KxZtoPolarRun::kDone);
    }
}

TEST_F(KxZtoPolarRunTest, NoTickedStationLoadsNothing)
{
    KxRawData data(feedback, &reports);
    KxZtoPolarRun run(data, feedback, &reports);
    ASSERT_TRUE(run.Preload(path));
    KxZtoPolarOptions options;
    options.ticked.assign(3, false);
    EXPECT_EQ(run.Run(options), KxZtoPolarRun::kNoStation);
    EXPECT_TRUE(NothingLoaded(data));
}

TEST_F(KxZtoPolarRunTest, OneTickedStationIsTheOnlyOneTakenOver)
{
    KxRawData data(feedback, &reports);
    KxZtoPolarRun run(data, feedback, &reports);
    ASSERT_TRUE(run.Preload(path));
    const std::vector<QString> names = run.SortedNames();
    ASSERT_EQ(names.size(), 3u);
    KxZtoPolarOptions options;
    options.ticked = {false, true, false};
    ASSERT_EQ(run.Run(options), KxZtoPolarRun::kDone);
    KxObsData store;
    ASSERT_EQ(run.TakeOver(store, nullptr), 1);
    EXPECT_EQ(store.GetStation(0)->name, names[1].trimmed());
}

TEST_F(KxZtoPolarRunTest, AStoppedRunTakesNothingOver)
{
    KxRawData data(feedback, &reports);
    KxZtoPolarRun run(data, feedback, &reports);
    ASSERT_TRUE(run.Preload(path));
    feedback.StopAtProgress(1);
    EXPECT_NE(run.Run(AllTicked()), KxZtoPolarRun::kDone);
    KxObsData store;
    EXPECT_EQ(run.TakeOver(store, nullptr), 0);
    EXPECT_EQ(store.GetStationCount(), 0);
}

TEST_F(KxZtoPolarRunTest, RunWithoutPreloadIsRefused)
{
    KxRawData data(feedback, &reports);
    KxZtoPolarRun run(data, feedback, &reports);
    EXPECT_FALSE(run.Preload(temp.filePath(QStringLiteral("missing.z"))));
    EXPECT_EQ(run.Run(AllTicked()), KxZtoPolarRun::kNoPreload);
}
