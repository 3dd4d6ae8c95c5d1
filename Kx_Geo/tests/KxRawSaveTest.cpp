// Writing the readings of raw stations back to a Z-file: the file read and written again byte for byte, the
// heights of every target through a write and a read, and the old file kept when the save fails or is stopped.

#include "KxTachyTestSupport.h"
#include "KxTestEnv.h"
#include "KxVertexFileRecords.h"
#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "rawfile/KxRawType.h"
#include "rawfile/KxZFileChoice.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxFileSizeLimit.h"
#include "testsupport/KxRecordingTrace.h"
#include "utilities/KxTime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace
{
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class KxRawSaveTest : public KxTachyFiles
{
protected:
    void SetUp() override
    {
        KxTachyFiles::SetUp();
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("tachy/PRISMA.DAT")),
                                folders.settings + QStringLiteral("PRISMA.DAT")));
        comment = KxCoreServices::Get().GetSetting(27);
        KxCoreServices::Get().SetSetting(0, 27);
    }
    void TearDown() override
    {
        KxCoreServices::Get().SetSetting(comment, 27);
        KxTachyFiles::TearDown();
    }
    void Load(KxRawData& data, const QString& path)
    {
        ASSERT_EQ(data.Preload(path, 0, nullptr, nullptr, nullptr, 1), 1);
        ASSERT_EQ(data.PostLoad(0, 0, 0, 100, nullptr, 0, nullptr), 1);
    }
    /// A reading of set-up 1 at 8:15 on 19 December 2026, 12 degrees Celsius and 1013 hPa.
    static KxRawReading Reading(const char* name, int code, double th, double dist, double hz, double v)
    {
        KxRawReading r;
        r.name = QString::fromLatin1(name).rightJustified(16, u' ') + u'0';
        r.code = static_cast<uint32_t>(code);
        r.prism = 1;
        r.th = th;
        r.dist = dist;
        r.hz = hz;
        r.v = v;
        KxTime stamp;
        stamp.SetTime(2026, 12, 19, 8, 15, 0);
        r.time = stamp.GetTime(0);
        r.temp = 12;
        r.press = 1013;
        r.instr = 1;
        r.ih = 1550;
        r.setup = 1;
        // The line information of a record without one, as the reader makes it.
        KxCoreServices::Get().GetObjectTypes()->LineInfoFromString(QString(), &r.lineinfo, -1);
        return r;
    }
    QString WorkFile(const char* name) const { return folders.work + QString::fromLatin1(name); }

    KxRecordingReports reports;
    int comment = 0;
};
} // namespace

TEST_F(KxRawSaveTest, FileReadAndWrittenAgainIsTheSameByteForByte)
{
    // Job, date and weather records, two set-ups of one station, repeated and differing heights, a height not
    // given, a height of 0 mm, an eccentric target with its eccentricity record, a direction and a horizontal
    // distance without a height column, a height difference.
    // The two set-ups once as two stations, once united into one station (whose readings are then written once).
    const QString fixture = kxtest::DataPath(QStringLiteral("tachy/written-back.z"));
    for (const bool united : {false, true}) {
        SCOPED_TRACE(united);
        KxRawData data(feedback, &reports);
        ASSERT_EQ(data.Preload(fixture, 0, nullptr, nullptr, nullptr, 1), 1);
        ASSERT_EQ(data.GetStationCount(), 2);
        if (united)
            data.UniteStations();
        ASSERT_EQ(data.PostLoad(0, 0, 0, 100, nullptr, 0, nullptr), 1);
        const QString out = WorkFile(united ? "united.z" : "out.z");
        ASSERT_EQ(data.SaveFile(out, 4, 0, 0, 0, 100), 1);
        EXPECT_EQ(FileBytes(out).toStdString(), FileBytes(fixture).toStdString());
        EXPECT_EQ(data.GetFileName(), out);
        EXPECT_EQ(data.GetModified(), 0);
    }
    EXPECT_TRUE(reports.log.filter(QStringLiteral("Error")).isEmpty()) << reports.log.join(u'\n').toStdString();
}

TEST_F(KxRawSaveTest, HeightsOfEveryTargetComeBackAsTheyWereWritten)
{
    // "00000" in a height field keeps the target's height, so every reading must hand its own: a height repeated
    // on the next target, a height changed on the same target, 0 mm, not given, and a height carried by a
    // direction, a horizontal distance and an eccentric reading that have no height of their own.
    struct Case
    {
        const char* name;
        int code;
        double th;
        double dist, hz, v;
        double ecc;
    };
    const Case cases[] = {
        {"P1", 20, 1500, 50, 10, 100, 0},      {"P2", 20, 1500, 40, 50, 99, 0},
        {"P3", 20, 1300, 30, 90, 101, 0},      {"P1", 20, 1300, 50, 210, 300, 0},
        {"P2", 20, 0, 40, 250, 301, 0},        {"P2", 40, 0, 0, 0, 99.5, 0},
        {"P4", 20, 99999, 20, 130, 98, 0},     {"P1", 80, 1300, 0, 10.5, 0, 0},
        {"P3", 60, 1300, 29.999, 0, 0, 0},     {"E1", 22, 99999, 25, 250, 100.5, 300},
        {"E1", 22, 1600, 25, 50, 299.5, 300},  {"P5", 20, -200, 10, 170, 100, 0},
        {"P5", 70, -200, 0, 0, -1.2345, 0},
    };
    KxRawData data(feedback, &reports);
    tag_OBJINFO info;
    KxObjectTypes::LineInfoToObjInfo(&info, Reading("S1", 20, 0, 0, 0, 0).lineinfo);
    auto station = std::make_unique<KxRawStation>(QStringLiteral("S1"), info, 1, 1);
    for (const Case& c : cases) {
        KxRawReading r = Reading(c.name, c.code, c.th, c.dist, c.hz, c.v);
        r.ecc = c.ecc;
        station->InsertReading(station->GetReadingCount(), r);
    }
    station->SetState(1);
    data.SetStation(-1, std::move(station));
    const QString out = WorkFile("heights.z");
    ASSERT_EQ(data.SaveFile(out, 4, 0, 0, 0, 100), 1);

    KxRawData back(feedback, &reports);
    Load(back, out);
    ASSERT_EQ(back.GetStationCount(), 1);
    KxRawStation* read = back.GetStation(0);
    ASSERT_EQ(read->GetReadingCount(), static_cast<int64_t>(std::size(cases)));
    for (int64_t i = 0; i < read->GetReadingCount(); ++i) {
        const KxRawReading& r = *read->GetReadingPtr(i);
        const Case& c = cases[i];
        EXPECT_EQ(r.name.trimmed(), QString::fromLatin1(c.name) + u'0') << i;
        EXPECT_EQ(r.code, static_cast<uint32_t>(c.code)) << i;
        EXPECT_EQ(r.th, c.th) << i;
        EXPECT_EQ(r.ecc, c.ecc) << i;
        EXPECT_TRUE(KxRawStation::IsEqualReading(r, *data.GetStation(0)->GetReadingPtr(i))) << i;
    }
    EXPECT_TRUE(read->IsEqual(*data.GetStation(0)));
}

TEST_F(KxRawSaveTest, FailedOrStoppedSaveKeepsTheOldFile)
{
    const QString fixture = kxtest::DataPath(QStringLiteral("tachy/written-back.z"));
    const QString out = WorkFile("keep.z");
    const QByteArray old("old content\r\n");
    {
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    KxRawData data(feedback, &reports);
    Load(data, fixture);
    const QStringList before = QDir(folders.work).entryList(QDir::Files);

    KxRecordingFeedback stopping;
    KxRawData stopped(stopping, &reports);
    Load(stopped, fixture);
    stopping.StopAtProgress(static_cast<int>(stopping.Percents().size()) + 5);
    EXPECT_EQ(stopped.SaveFile(out, 4, 0, 0, 0, 100), 0);
    EXPECT_EQ(FileBytes(out), old);
    EXPECT_EQ(QDir(folders.work).entryList(QDir::Files), before);
    EXPECT_NE(stopped.GetFileName(), out);

    // A folder that does not exist, and a target that a folder stands in the way of: told, nothing left behind.
    EXPECT_EQ(data.SaveFile(folders.work + QStringLiteral("missing/out.z"), 4, 0, 0, 0, 100), 0);
    ASSERT_TRUE(QDir(folders.work).mkdir(QStringLiteral("taken.z")));
    EXPECT_EQ(data.SaveFile(WorkFile("taken.z"), 4, 0, 0, 0, 100), 0);
    EXPECT_EQ(QDir(folders.work).entryList(QDir::Files), before);
    ASSERT_EQ(feedback.Questions().size(), 2);
    for (const KxRecordingFeedback::Asked& a : feedback.Questions())
        EXPECT_TRUE(a.question.text.startsWith(QStringLiteral("Die Datei %s konnte nicht gespeichert werden")));
}

// A disk that fills half way through the save: the write error is told with the question whether to try again,
// which is answered "Abbrechen"; then that the file could not be saved. The old file stays and nothing is left
// beside it.
TEST_F(KxRawSaveTest, FullDiskWhileSavingIsToldAndKeepsTheOldFile)
{
    const QString fixture = kxtest::DataPath(QStringLiteral("tachy/written-back.z"));
    const QString out = WorkFile("full.z");
    const QByteArray old("old content\r\n");
    {
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    KxRawData data(feedback, &reports);
    Load(data, fixture);
    const QStringList before = QDir(folders.work).entryList(QDir::Files);
    feedback.AnswerNext(1); // the platform's report
    feedback.AnswerNext(2); // "&Abbrechen"
    {
        KxFileSizeLimit limit(600);
        EXPECT_EQ(data.SaveFile(out, 4, 0, 0, 0, 100), 0);
    }
    EXPECT_EQ(FileBytes(out), old);
    EXPECT_EQ(QDir(folders.work).entryList(QDir::Files), before);
    QStringList texts;
    for (const KxRecordingFeedback::Asked& a : feedback.Questions())
        texts << a.question.text;
    EXPECT_EQ(texts, (QStringList{
                         QStringLiteral("Fehler bei Datei %s: %s"),
                         QStringLiteral("Fehler beim Schreiben der Datei %s (Laufwerk voll?) |&Wiederholen|&Abbrechen"),
                         QString::fromUtf8("Die Datei %s konnte nicht gespeichert werden (%s).\n\nIhr bisheriger Inhalt "
                                           "bleibt unverändert erhalten.")}));
}

TEST_F(KxRawSaveTest, AppendKeepsTheOldRecordsInFront)
{
    const QString fixture = kxtest::DataPath(QStringLiteral("tachy/written-back.z"));
    const QString out = WorkFile("append.z");
    ASSERT_TRUE(QFile::copy(fixture, out));
    KxRawData data(feedback, &reports);
    Load(data, fixture);
    ASSERT_EQ(data.SaveFile(out, 5, 0, 0, 0, 100), 1);
    const QByteArray bytes = FileBytes(out);
    EXPECT_TRUE(bytes.startsWith(FileBytes(fixture)));
    KxRawData back(feedback, &reports);
    Load(back, out);
    EXPECT_EQ(back.GetStationCount(), 4); // two set-ups of S1 in each copy
}

TEST_F(KxRawSaveTest, NothingToSaveIsToldAndWritesNoFile)
{
    KxRawData data(feedback, &reports);
    const QString out = WorkFile("empty.z");
    EXPECT_EQ(data.SaveFile(out, 4, 0, 0, 0, 100), 1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 1004u);
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(KxRawSaveTest, MostAttributesUsedByTheReadings)
{
    struct Case
    {
        std::vector<const char*> attributes;
        int expected;
    };
    const Case cases[] = {{{}, 0}, {{""}, 0}, {{"a|b", "", "|||x"}, 4}, {{"|||x|  ", "a"}, 4}};
    for (const Case& c : cases) {
        KxRawStation station(QStringLiteral("S1"), tag_OBJINFO(), 1, 1);
        for (const char* text : c.attributes) {
            KxRawReading r = Reading("P1", 20, 1500, 10, 10, 100);
            r.lineinfo.attributes = QString::fromLatin1(text);
            station.InsertReading(station.GetReadingCount(), r);
        }
        EXPECT_EQ(station.GetMaxUsedAttribs(), c.expected) << c.attributes.size();
    }
}

TEST_F(KxRawSaveTest, ImportTakesTheChosenZFileOnly)
{
    const QString fixture = kxtest::DataPath(QStringLiteral("tachy/written-back.z"));
    const QString noStation = WorkFile("nostation.z");
    {
        QFile file(noStation);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("   1 20 0101500               P1     50.0000    10.00000   100.00000  |\r\n");
    }
    struct Case
    {
        const char* what;
        KxZFileChoice choice;
        std::int64_t answer; ///< of the question whether only the first of several files is taken
        int result;
        int64_t stations;
        std::vector<unsigned> asked; ///< the string ids of the questions, 0 for a text formatted by the file
    };
    const Case cases[] = {
        {"one Z-file", {1, {fixture}, 0, QString()}, 0, 1, 2, {}},
        {"several files, the first taken", {1, {fixture, noStation}, 0, QString()}, 1, 1, 2, {0}},
        {"several files, cancelled", {1, {fixture, noStation}, 0, QString()}, -2, 0, 0, {0}},
        // A device format whose converter refuses the file: it is no JobXML field book.
        {"a device format", {KxRawType().GetIndex(22) + 1, {fixture}, 0, QString()}, 0, 0, 0, {7551}},
        {"readings without a station", {1, {noStation}, 0, QString()}, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxRecordingFeedback asking;
        asking.AnswerNext(c.answer);
        KxRawData data(asking, &reports);
        int hasTime = -1;
        EXPECT_EQ(data.ImportRawFile(c.choice, 0, &hasTime, nullptr, nullptr), c.result);
        EXPECT_EQ(data.GetStationCount(), c.stations);
        std::vector<unsigned> asked;
        for (const KxRecordingFeedback::Asked& a : asking.Questions())
            asked.push_back(a.question.textId);
        EXPECT_EQ(asked, c.asked);
        if (c.result == 1) {
            EXPECT_EQ(data.GetFileName(), fixture);
            EXPECT_EQ(hasTime, 1);
        }
    }
}

TEST_F(KxRawSaveTest, LoadingTracesTheFileAndEveryStationLoaded)
{
    KxRecordingTrace trace;
    KxRawData data(feedback, &reports);
    const QString fixture = kxtest::DataPath(QStringLiteral("tachy/written-back.z"));
    Load(data, fixture);
    const QStringList& lines = trace.Lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("RawData.Preload: FileName=") + fixture));
    EXPECT_TRUE(lines.contains(QStringLiteral("KxRawData.PostLoad: Stations= 2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("KxRawData.PostLoad: Len= 50.000 StCount= 2")));
    EXPECT_EQ(lines.filter(QStringLiteral("KxRawData.PostLoad: GetStation= ")).size(), 2);
    EXPECT_EQ(lines.filter(QStringLiteral("KxRawData.PostLoad: After LoadFile: Station= S1")).size(), 2);
    EXPECT_EQ(lines.filter(QStringLiteral("KxRawData.PostLoad: SetRefraction(): m_pRefra=")).size(), 2);
}

TEST_F(KxRawSaveTest, LinesFromTheLineCodesOfTheReadings)
{
    struct Case
    {
        const char* what;
        int method;
        std::vector<std::pair<const char*, const char*>> readings; ///< target and line code
        QStringList records;                                      ///< name and kind of each vertex file record
        int told;                                                 ///< questions that no line came out
    };
    const Case cases[] = {
        {"line numbers", 2, {{"P1", "1"}, {"P2", "1"}, {"P3", "2"}, {"P4", "1"}, {"P5", "2"}, {"P6", ""}},
         {"L-000001 32", "P1 4", "P2 4", "P4 4", "L-000002 32", "P3 4", "P5 4"}, 0},
        {"point to point", 1, {{"P1", ""}, {"P2", "P1"}, {"P3", "-"}, {"P4", "X9"}},
         {"L-000001 32", "P1 4", "P2 4", "P3 4"}, 0},
        {"no line code at all", 2, {{"P1", ""}, {"P2", ""}}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxRecordingFeedback asking;
        KxRawData data(asking, &reports);
        auto station = std::make_unique<KxRawStation>(QStringLiteral("S1"), tag_OBJINFO(), 1, 1);
        for (const auto& [name, code] : c.readings) {
            KxRawReading r = Reading(name, 20, 1500, 10, 10, 100);
            r.lineinfo.lineCode = QString::fromLatin1(code);
            station->InsertReading(station->GetReadingCount(), r);
        }
        station->SetState(1);
        data.SetStation(-1, std::move(station));
        const QString out = WorkFile("lines.v");
        QFile::remove(out);
        ASSERT_EQ(data.MakeLines(c.method, 0, 0, out, 4, {}, KxCoreServices::Get()), 1);
        EXPECT_EQ(asking.Questions().size(), static_cast<qsizetype>(c.told));

        if (c.records.isEmpty()) {
            EXPECT_FALSE(QFile::exists(out) && QFileInfo(out).size() > 0);
            continue;
        }
        EXPECT_EQ(kxvertexfiletest::VertexRecords(out, asking), c.records);
    }

    // Stopped while the readings are gathered: the old file stays.
    KxRecordingFeedback stopping;
    stopping.StopAtProgress(1);
    KxRawData data(stopping, &reports);
    auto station = std::make_unique<KxRawStation>(QStringLiteral("S1"), tag_OBJINFO(), 1, 1);
    station->InsertReading(0, Reading("P1", 20, 1500, 10, 10, 100));
    data.SetStation(-1, std::move(station));
    const QString out = WorkFile("kept.v");
    const QByteArray old("old lines\r\n");
    {
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    EXPECT_EQ(data.MakeLines(2, 0, 0, out, 4, {}, KxCoreServices::Get()), 0);
    EXPECT_EQ(FileBytes(out), old);
}

// Line numbers take the readings in their order, whatever the order of their names, and two readings of one
// target are two vertices.
TEST_F(KxRawSaveTest, LineNumbersKeepTheOrderOfTheReadingsNotOfTheirNames)
{
    KxRecordingFeedback asking;
    KxRawData data(asking, &reports);
    auto station = std::make_unique<KxRawStation>(QStringLiteral("S1"), tag_OBJINFO(), 1, 1);
    const std::pair<const char*, const char*> readings[] = {{"Z9", "7"},  {"B2", "3"}, {"M5", "7"}, {"A1", "3"},
                                                            {"Z9", "7"},  {"10", "-3"}, {"9", "3"}, {"C3", "3"}};
    for (const auto& [name, code] : readings) {
        KxRawReading r = Reading(name, 20, 1500, 10, 10, 100);
        r.lineinfo.lineCode = QString::fromLatin1(code);
        station->InsertReading(station->GetReadingCount(), r);
    }
    station->SetState(1);
    data.SetStation(-1, std::move(station));
    const QString out = WorkFile("order.v");
    QFile::remove(out);
    ASSERT_EQ(data.MakeLines(2, 0, 0, out, 4, {}, KxCoreServices::Get()), 1);
    EXPECT_TRUE(asking.Questions().isEmpty());
    // Number 7 first used before 3; "-3" ends the line of 3, the readings after it begin another.
    EXPECT_EQ(kxvertexfiletest::VertexRecords(out, asking),
              (QStringList{"L-000001 32", "Z9 4", "M5 4", "Z9 4", "L-000002 32", "B2 4", "A1 4", "10 4",
                           "L-000003 32", "9 4", "C3 4"}));
}

// The vertex file reaches the disk in blocks: a disk that fills while the lines are written shows at the end of the
// writing, is told with the question whether to try again ("Abbrechen"), and the old file stays as it was.
TEST_F(KxRawSaveTest, LinesThatCannotBeWrittenKeepTheOldVertexFile)
{
    KxRawData data(feedback, &reports);
    auto station = std::make_unique<KxRawStation>(QStringLiteral("S1"), tag_OBJINFO(), 1, 1);
    for (int i = 0; i < 40; ++i) {
        KxRawReading r = Reading(QStringLiteral("P%1").arg(i).toLatin1().constData(), 20, 1500, 10, 10, 100);
        r.lineinfo.lineCode = QStringLiteral("1");
        station->InsertReading(station->GetReadingCount(), r);
    }
    station->SetState(1);
    data.SetStation(-1, std::move(station));
    const QString out = WorkFile("full.v");
    const QByteArray old("old lines\r\n");
    {
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    const QStringList before = QDir(folders.work).entryList(QDir::Files);
    feedback.AnswerNext(1); // the platform's report
    feedback.AnswerNext(2); // "&Abbrechen"
    {
        KxFileSizeLimit limit(300); // the 41 records of the line take more
        EXPECT_EQ(data.MakeLines(2, 0, 0, out, 4, {}, KxCoreServices::Get()), 0);
    }
    EXPECT_EQ(FileBytes(out), old);
    EXPECT_EQ(QDir(folders.work).entryList(QDir::Files), before);
    QStringList texts;
    for (const KxRecordingFeedback::Asked& a : feedback.Questions())
        texts << a.question.text;
    EXPECT_TRUE(texts.contains(
        QStringLiteral("Fehler beim Schreiben der Datei %s (Laufwerk voll?) |&Wiederholen|&Abbrechen")))
        << texts.join(u'\n').toStdString();
}

TEST_F(KxRawSaveTest, TimesAndFrostComeBackInEachDateAndTimeOrder)
{
    // 5 December, so that day and month cannot stand for each other; the hour-only order keeps the hour. The
    // weather record carries -5 degrees Celsius.
    struct Case
    {
        int fDate, fTime;
        const char* date; ///< the date record's text as written
        const char* time;
        int minute, second;
    };
    const Case cases[] = {{0, 0, "05122026", "0815", 15, 0},
                          {1, 1, "12052026", "081542", 15, 42},
                          {2, 2, "20261205", "08", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fDate);
        KxRawData data(feedback, &reports);
        auto station = std::make_unique<KxRawStation>(QStringLiteral("S1"), tag_OBJINFO(), 1, 1);
        KxRawReading r = Reading("P1", 20, 1500, 10, 10, 100);
        KxTime stamp;
        stamp.SetTime(2026, 12, 5, 8, 15, 42);
        r.time = stamp.GetTime(0);
        r.temp = -5;
        station->InsertReading(0, r);
        station->SetState(1);
        data.SetStation(-1, std::move(station));
        const QString out = WorkFile("times.z");
        ASSERT_EQ(data.SaveFile(out, 4, c.fDate, c.fTime, 0, 100), 1);
        const QString text = QString::fromLatin1(FileBytes(out));
        EXPECT_TRUE(text.contains(QStringLiteral("05 %1 %2").arg(QString::fromLatin1(c.time), 7, u'0')
                                      .arg(QString::fromLatin1(c.date), 16)))
            << text.toStdString();

        KxRawData back(feedback, &reports);
        ASSERT_EQ(back.Preload(out, 0, nullptr, nullptr, nullptr, 1), 1);
        ASSERT_EQ(back.PostLoad(c.fDate, c.fTime, 0, 100, nullptr, 0, nullptr), 1);
        KxTime expected;
        expected.SetTime(2026, 12, 5, 8, c.minute, c.second);
        ASSERT_EQ(back.GetStation(0)->GetReadingCount(), 1);
        EXPECT_NEAR(back.GetStation(0)->GetReadingPtr(0)->time, expected.GetTime(0), 1e-7);
        EXPECT_EQ(back.GetStation(0)->GetReadingPtr(0)->temp, -5.0);
    }
}

TEST_F(KxRawSaveTest, DistancesMadeByTheSubtenseBarAreNotWritten)
{
    // A horizontal distance that the reduction made from subtense-bar directions is no observation of the file.
    KxRawData data(feedback, &reports);
    auto station = std::make_unique<KxRawStation>(QStringLiteral("S1"), tag_OBJINFO(), 1, 1);
    station->InsertReading(0, Reading("P1", 20, 1500, 10, 10, 100));
    station->InsertReading(1, Reading("B1", 11, 99999, 25.0123, 0, 0));
    station->InsertReading(2, Reading("P2", 20, 1500, 20, 30, 100));
    station->SetState(1);
    data.SetStation(-1, std::move(station));
    const QString out = WorkFile("bar.z");
    ASSERT_EQ(data.SaveFile(out, 4, 0, 0, 0, 100), 1);
    KxRawData back(feedback, &reports);
    Load(back, out);
    ASSERT_EQ(back.GetStation(0)->GetReadingCount(), 2);
    EXPECT_EQ(back.GetStation(0)->GetReadingPtr(1)->name.trimmed(), QStringLiteral("P20"));
    EXPECT_TRUE(reports.log.filter(QStringLiteral("Error")).isEmpty()) << reports.log.join(u'\n').toStdString();
}

TEST_F(KxRawSaveTest, JobSetForTheFileComesBackFromItsFirstRecord)
{
    KxRawData data(feedback, &reports);
    data.SetJobName(QStringLiteral("   Baustelle Nordring 2026"));
    data.SetJobText(QStringLiteral(" Trupp 12 B"));
    EXPECT_EQ(data.GetJobName(), QStringLiteral("Baustelle Nordri"));
    EXPECT_EQ(data.GetJobText(), QStringLiteral("Trupp 1"));
    auto station = std::make_unique<KxRawStation>(QStringLiteral("S1"), tag_OBJINFO(), 1, 1);
    station->InsertReading(0, Reading("P1", 20, 1500, 10, 10, 100));
    station->SetState(1);
    data.SetStation(-1, std::move(station));
    EXPECT_EQ(data.GetModified(), 1);
    const QString out = WorkFile("job.z");
    ASSERT_EQ(data.SaveFile(out, 4, 0, 0, 0, 100), 1);
    EXPECT_EQ(data.GetModified(), 0);
    KxRawData back(feedback, &reports);
    Load(back, out);
    EXPECT_EQ(back.GetJobName(), data.GetJobName());
    EXPECT_EQ(back.GetJobText(), data.GetJobText());
}
