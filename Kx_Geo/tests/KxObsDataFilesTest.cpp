// KxObsData's load and save commands: the question before loading into a store that holds stations, the refusal
// of other file types and of reduced stations, the round trip of the fixture and the WSH export's notes.

#include "obs/KxObsData.h"
#include "obs/KxObsUndoLog.h"

#include "KxObsTestPoints.h"
#include "KxTestEnv.h"
#include "testsupport/KxRecordingFeedback.h"

#include "utilities/KxServices.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace
{
/// The start of the generator line: the program with the month and year of its module (the program file's date).
QByteArray DataFilesGeneratorStart(const char* mark)
{
    // The date is read from the running test program itself, so the expected month and year follow
    // each new build. The text ends after "am", because what the save writes next is not pinned by
    // the tests.
    const QDateTime module = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    return (QString::fromLatin1(mark) + QStringLiteral(" Folgende Daten wurden von ") + KxServices::Get().GetAppName() +
            module.toString(QStringLiteral(" MM/yy")) + QStringLiteral(" am "))
        .toUtf8();
}

// A file that cannot be opened gives the same empty array as an empty file. A test that expects
// emptiness therefore has to prove in another way that the file exists.
QByteArray DataFilesBytes(const QString& path)
{
    // Opened without the Text flag, so "\r\n" arrives unchanged and the comparisons cover the line
    // ends too.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString DataFilesFixture()
{
    return kxtest::DataPath(QStringLiteral("obs/normal.7"));
}

// The one target carries a distance and no direction, so adding the station does not drop it as a
// lone direction.
KxObsStationRecord DataFilesStation(const char* name)
{
    KxObsTarget t;
    t.name = QStringLiteral("Z");
    t.flags = kxObsDistance;
    t.e = 12.5;
    return {QString::fromLatin1(name), QString(), {t}};
}
} // namespace

TEST(KxObsDataFiles, LoadKeepsTheFixtureAndSavesItByteForByte)
{
    KxObsUndoLog undo;
    KxObsData data(nullptr, &undo);
    KxRecordingFeedback feedback;
    // The store is empty here, so the load goes straight through without a question; 1 means it
    // succeeded.
    ASSERT_EQ(data.LoadObs(DataFilesFixture(), kxObsFileStandard, feedback), 1);
    EXPECT_EQ(data.GetStationCount(), 2);
    EXPECT_EQ(data.CountTargets(false), 9);
    EXPECT_EQ(data.GetFileName(), DataFilesFixture());
    EXPECT_EQ(data.GetFileType(), kxObsFileStandard);
    // Two stations came in and the value is still 1, so it does not count stations.
    EXPECT_EQ(data.GetModified(), 1u);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.7"));
    ASSERT_EQ(data.SaveObs(out, kxObsFileStandard, feedback), 1);
    // S2 has one direction only, which cannot orient it: P9 keeps its zenith angle alone (code 8, no sigma Hz).
    QByteArray expected = DataFilesBytes(DataFilesFixture());
    // Only the code (9 to 8) and the last field (.000300 to .000000) differ. The value 12.34567 is
    // still written although its flag is gone, and the line keeps its length. QByteArray::replace
    // does nothing when the text is not found, so the spacing must match the fixture exactly.
    expected.replace("              P9 9        0.0000      12.34567    101.23456 0.130000.000300",
                     "              P9 8        0.0000      12.34567    101.23456 0.130000.000000");
    EXPECT_EQ(DataFilesBytes(out).toStdString(), expected.toStdString());
}

// The question's buttons: replace all, save first, add, cancel (and a closed box).
TEST(KxObsDataFiles, QuestionBeforeLoadingDecides)
{
    // One row is one press of a button: the answer given, what the save callback returns, what
    // CheckLoad returns, the stations left in the store and how often the callback ran.
    struct Case
    {
        std::int64_t answer;
        bool saved;
        int result;
        qsizetype stationsLeft;
        int saves;
    } cases[] = {
        {1, false, 1, 0, 0},   // replace all
        {-2, true, 1, 0, 1},   // save first, saved
        {-2, false, 0, 1, 1},  // save first, not saved: the load stops
        {-3, false, 1, 1, 0},  // add
        {-4, false, 0, 1, 0},  // cancel
        {2, false, 0, 1, 0},   // box closed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Log, store and recorder are new for each case, so the counts below start from zero every
        // time.
        KxObsUndoLog undo;
        KxObsData data(nullptr, &undo);
        KxRecordingFeedback feedback;
        data.AddStation(DataFilesStation("A"), false, feedback);
        // Adding a station saves no undo record, so an empty one is put in by hand. Without it the
        // check of the count could not tell a cleared log from one that was empty all along.
        undo.Save({});
        // The answer must be queued before CheckLoad runs, since the question is asked inside that
        // call.
        feedback.AnswerNext(c.answer);
        int saves = 0;
        // The comma expression counts the call first and then returns the case's answer. For "save
        // first" with saved false this gives one save and the result 0, and station A stays.
        EXPECT_EQ(data.CheckLoad(false, feedback, [&] { return ++saves, c.saved; }), c.result);
        EXPECT_EQ(data.GetStationCount(), c.stationsLeft);
        EXPECT_EQ(saves, c.saves);
        // The undo log is emptied whenever the load may go ahead, even for "add", where station A
        // stays. A stopped load leaves the one record in place.
        EXPECT_EQ(undo.GetCount(), c.result ? 0u : 1u);
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions()[0].question.textId, 21276u);
        EXPECT_EQ(feedback.Questions()[0].question.Message(),
                  QStringLiteral("Im Projekt gibt es bereits Messwerte auf 1 Standpunkten.\n\nHinzufügen: Jeder neue "
                                 "Standpunkt wird hinzugefügt, sofern kein identischer gefunden wird."));
    }
}

// Loads the same file twice and answers "add" the second time, so both of its stations meet an
// identical one.
TEST(KxObsDataFiles, AddingLoadsOnlyWhatIsNotThereYet)
{
    KxObsData data;
    KxRecordingFeedback feedback;
    ASSERT_EQ(data.LoadObsFile(DataFilesFixture(), feedback), 1);
    feedback.AnswerNext(-3);
    // The second load still returns 1: finding nothing new to add is not a failure.
    ASSERT_EQ(data.LoadObs(DataFilesFixture(), kxObsFileStandard, feedback), 1);
    EXPECT_EQ(data.GetStationCount(), 2);
    // Both stations were there with identical values: two notes, then nothing was added at all.
    EXPECT_EQ(feedback.Notes().size(), 2);
    // Index 0 is the question before loading; index 1 is the message that nothing was added. The
    // first load asked nothing, since the store was empty.
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions()[1].question.textId, 1004u);
}

// One recorder serves all the refusals, so its list of questions grows from step to step and the
// indices below depend on the order of the loads.
TEST(KxObsDataFiles, RefusedLoads)
{
    KxRecordingFeedback feedback;
    KxObsTestPoints points({{"A", -1, 0, 0, 0}, {"A", -1, 0, 0, 0}});
    // Two points share the name A, and the list reports its names as not unique. The load then
    // ends with 0 and records no question.
    points.unique = false;
    KxObsData clash(&points);
    EXPECT_EQ(clash.LoadObs(DataFilesFixture(), kxObsFileStandard, feedback), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty());

    KxObsData data;
    // The file is in the standard format but is announced as WSH, which is refused with a message
    // of its own.
    EXPECT_EQ(data.LoadObs(DataFilesFixture(), kxObsFileWsh, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 21284u);

    QTemporaryDir dir;
    const QString reduced = dir.filePath(QStringLiteral("reduced.7"));
    QFile file(reduced);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The point in place of the space after S2-1 is what makes the station count as reduced. One
    // character replaces one, so the columns behind it stay where they were.
    file.write(DataFilesBytes(DataFilesFixture()).replace("              S2-1 ", "              S2-1."));
    // Closing writes out the buffered bytes; without it the load could read an incomplete file.
    file.close();
    EXPECT_EQ(data.LoadObsFile(reduced, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions()[1].question.textId, 21274u);
    // The space after 10 belongs to the searched text, so a line number such as 100 would not
    // match.
    EXPECT_TRUE(feedback.Questions()[1].question.Message().contains(QStringLiteral("reduced.7, Zeile 10 ")))
        << feedback.Questions()[1].question.Message().toStdString();
    EXPECT_EQ(data.GetStationCount(), 0);
    EXPECT_EQ(data.LoadObsFile(dir.filePath(QStringLiteral("missing.7")), feedback), 0);
    // 5 is not a file type that can be saved, so the result is 0 as for the missing file above.
    EXPECT_EQ(data.SaveObsFile(dir.filePath(QStringLiteral("x.dat")), 5, feedback), 0);
}

TEST(KxObsDataFiles, EmptyStoreSavesAFileWithoutStations)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.7"));
    // The target starts out with the fixture's content, so an empty result shows that the save
    // replaced the old file and did not just skip an empty store.
    ASSERT_TRUE(QFile::copy(DataFilesFixture(), path));
    KxObsData data;
    KxRecordingFeedback feedback;
    ASSERT_EQ(data.SaveObsFile(path, kxObsFileStandard, feedback), 1);
    // This alone would also hold for a missing file. The load below closes that gap, since loading
    // a missing file returns 0.
    EXPECT_TRUE(DataFilesBytes(path).isEmpty());
    ASSERT_EQ(data.LoadObsFile(path, feedback), 1);
    EXPECT_EQ(data.GetStationCount(), 0);
}

TEST(KxObsDataFiles, WshExportNamesWhatItLeavesOut)
{
    KxObsData data;
    KxRecordingFeedback feedback;
    ASSERT_EQ(data.LoadObsFile(DataFilesFixture(), feedback), 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.wsh"));
    // The export returns 1 even though it leaves measurements out; the loss is told through notes
    // only.
    ASSERT_EQ(data.SaveObsFile(path, kxObsFileWsh, feedback), 1);
    // Saving also switches the store's file type, from the standard type of the load to the one
    // just written.
    EXPECT_EQ(data.GetFileType(), kxObsFileWsh);
    const QList<QByteArray> lines = DataFilesBytes(path).split('\n');
    ASSERT_GT(lines.size(), 4);
    EXPECT_TRUE(lines[1].startsWith(DataFilesGeneratorStart("#"))) << lines[1].toStdString();
    ASSERT_FALSE(feedback.Notes().isEmpty());
    // The summary comes after the notes on single measurements, so it is looked up as the last
    // one, while the note on S1 and P5 may stand anywhere before it.
    EXPECT_EQ(feedback.Notes().last(),
              QStringLiteral("ObsData: Die Speicherung auf WSH-Datei konnte nur unvollständig durchgeführt werden."));
    EXPECT_TRUE(feedback.Notes().contains(QStringLiteral(
        "ObsData: Die polare Messung von Standpunkt S1 nach Zielpunkt P5 kann nicht auf WSH-Datei gespeichert "
        "werden.")));
}

TEST(KxObsDataFiles, CommentLinesOpenTheFileAndAreSkippedOnReading)
{
    KxObsData data;
    KxRecordingFeedback feedback;
    ASSERT_EQ(data.LoadObsFile(DataFilesFixture(), feedback), 1);
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.7"));
    const QString commented = dir.filePath(QStringLiteral("commented.7"));
    // The plain file has to be saved before SetComments, which changes the saves that follow it.
    ASSERT_EQ(data.SaveObsFile(plain, kxObsFileStandard, feedback), 1);
    data.SetComments(true);
    ASSERT_EQ(data.SaveObsFile(commented, kxObsFileStandard, feedback), 1);
    EXPECT_FALSE(DataFilesBytes(plain).contains('!'));
    const QList<QByteArray> lines = DataFilesBytes(commented).split('\n');
    ASSERT_GT(lines.size(), 8);
    // The lines were split at "\n" only, so each still ends with "\r". The rule is the mark and 85
    // dashes, 86 characters before the line end.
    const QByteArray rule = "!" + QByteArray(85, '-') + "\r";
    EXPECT_EQ(lines[0], rule);
    EXPECT_TRUE(lines[1].startsWith(DataFilesGeneratorStart("!"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(" erzeugt.\r")) << lines[1].toStdString();
    EXPECT_EQ(lines[2], "! Die Reduktion der folgenden Messwerte bezieht sich auf den Beobachtungshorizont.\r");
    EXPECT_EQ(lines[3], rule);
    EXPECT_TRUE(lines[4].startsWith("! Standpunktname-1 "));
    EXPECT_TRUE(lines[5].startsWith("!  Zielpunktname W    1.Wert (E)"));
    EXPECT_EQ(lines[6], rule);
    // The comment block is purely put in front: everything after it equals the file saved without
    // comments, byte for byte.
    EXPECT_TRUE(DataFilesBytes(commented).endsWith(DataFilesBytes(plain)));
    KxObsData fromComments;
    KxObsData fromPlain;
    ASSERT_EQ(fromComments.LoadObsFile(commented, feedback), 1);
    ASSERT_EQ(fromPlain.LoadObsFile(plain, feedback), 1);
    EXPECT_EQ(fromComments.GetStationCount(), 2);
    // Both saved files must read back to equal stations, which shows that the lines with "!" leave
    // no trace in the store.
    EXPECT_EQ(fromComments.GetStations(), fromPlain.GetStations());
}

// Reading the fixture reports up to 50 percent, adding its two stations 75 and 100. A stop while reading loads
// nothing; a stop after the first station keeps that one; either ends with 0 and the progress closed.
TEST(KxObsDataFiles, LoadReportsProgressAndStops)
{
    // A run without a stop comes first, because its number of progress calls decides where the
    // stops below are placed.
    KxObsData whole;
    KxRecordingFeedback full;
    ASSERT_EQ(whole.LoadObsFile(DataFilesFixture(), full), 1);
    const QList<double>& percents = full.Percents();
    ASSERT_GE(percents.size(), 3);
    EXPECT_TRUE(std::is_sorted(percents.cbegin(), percents.cend()));
    EXPECT_EQ(percents.mid(percents.size() - 2), (QList<double>{75, 100}));
    EXPECT_EQ(percents[percents.size() - 3], 50);
    EXPECT_EQ(full.EndProgressCalls(), 1);
    // The last two calls belong to the two stations, all earlier ones to reading. With five calls
    // in all, reading would have three and the stops would fall on calls 1, 3 and 4.
    const int readingCalls = static_cast<int>(percents.size()) - 2;
    struct Case
    {
        int stopAt;
        std::int64_t stations;
    };
    // Call readingCalls + 1 is the one that reports 75 percent. It comes after the first station
    // was added, so that stop leaves one station, while a stop at the last reading call (50
    // percent) leaves none.
    for (const Case& c : {Case{1, 0}, Case{readingCalls, 0}, Case{readingCalls + 1, 1}}) {
        SCOPED_TRACE(c.stopAt);
        KxObsData data;
        KxRecordingFeedback feedback;
        feedback.StopAtProgress(c.stopAt);
        EXPECT_EQ(data.LoadObsFile(DataFilesFixture(), feedback), 0);
        EXPECT_EQ(data.GetStationCount(), c.stations);
        EXPECT_EQ(feedback.EndProgressCalls(), 1);
        EXPECT_TRUE(feedback.Questions().isEmpty());
    }
}

// Saving reports the stations written (two: 50 and 100 percent); a stop writes nothing and keeps the old file.
TEST(KxObsDataFiles, SaveReportsProgressAndAStopKeepsTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.7"));
    KxObsData data;
    KxRecordingFeedback feedback;
    ASSERT_EQ(data.LoadObsFile(DataFilesFixture(), feedback), 1);
    {
        // The inner block closes the file at its end, so the old content is on disk before the
        // save starts.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt\r\n");
    }
    KxRecordingFeedback stop;
    // The second call is the one at 100 percent, when both stations have been reported. Even this
    // late stop must leave the old file alone, so the file may be replaced only after the last
    // report.
    stop.StopAtProgress(2);
    EXPECT_EQ(data.SaveObsFile(path, kxObsFileStandard, stop), 0);
    EXPECT_EQ(DataFilesBytes(path), QByteArray("alt\r\n"));
    EXPECT_EQ(stop.EndProgressCalls(), 1);
    KxRecordingFeedback saving;
    ASSERT_EQ(data.SaveObsFile(path, kxObsFileStandard, saving), 1);
    EXPECT_EQ(saving.Percents(), (QList<double>{50, 100}));
    EXPECT_EQ(saving.EndProgressCalls(), 1);
    KxObsData again;
    ASSERT_EQ(again.LoadObsFile(path, feedback), 1);
    EXPECT_EQ(again.GetStationCount(), 2);
}
