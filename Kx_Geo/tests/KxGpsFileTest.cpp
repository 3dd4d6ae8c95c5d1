// The native GNSS baseline file: fixtures written column by column by data/gps/g1_baselines.py from the layout
// table load and save byte-identical; the older layout, the reader's errors, appending and the line codec.

#include "KxTestEnv.h"
#include "gps/KxGpsData.h"
#include "fieldrep/KxGpsDataFile.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxTime.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace kxgpsfiletest
{
// A file that can't be opened gives an empty array, just as an empty file does, so the tests
// assert that loading or saving succeeded before they compare contents.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds the path without looking whether the file exists; the test of the missing file depends on
// that.
QString Fixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("gps/") + QLatin1String(name));
}

// Searches for a part of a note, so a test can pin the telling words and leave the rest of the
// message free. An empty part would match the first note there is.
bool AnyNoteContains(const KxRecordingFeedback& feedback, const QString& part)
{
    for (const QString& note : feedback.Notes())
        if (note.contains(part)) return true;
    return false;
}

TEST(KxGpsFile, FixtureLoadsAndSavesByteIdentical)
{
    KxGpsData data;
    KxRecordingFeedback feedback;
    ASSERT_TRUE(data.LoadFile(Fixture("g1_baselines.8"), feedback));
    // The collected notes are streamed into the failure text, since the bare condition would not
    // tell which message came up.
    EXPECT_TRUE(feedback.Notes().isEmpty()) << feedback.Notes().join(u'\n').toStdString();
    ASSERT_EQ(data.GetStationCount(), 2);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.8"));
    ASSERT_TRUE(data.SaveFile(out, 0, feedback));
    // No clock is fixed here, so equality with a stored file also shows that the default output
    // carries no time of writing.
    EXPECT_EQ(Bytes(out), Bytes(Fixture("g1_baselines.8")));
}

TEST(KxGpsFile, TheHeadTellsTheTimeOfTheSuitesClock)
{
    // A generator that must write the same file on every run fixes the suite's clock; the head follows it.
    const kxw::ManualClock clock(1'000, QDateTime(QDate(2023, 3, 7), QTime(8, 5)));
    // The expected time goes through the same KxTime formatting as the searched text below, so the
    // test spells out no date format of its own.
    KxTime expected;
    expected.SetTime(2023, 3, 7, 8, 5, 0);
    KxGpsData data;
    KxRecordingFeedback feedback;
    ASSERT_TRUE(data.LoadFile(Fixture("g1_baselines.8"), feedback));
    // Has to stand before SaveFile: the head naming date and time belongs to the comments, and the
    // fixture test above saves without this call.
    data.SetComments(true);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.8"));
    ASSERT_TRUE(data.SaveFile(out, 0, feedback));
    const QList<QByteArray> lines = Bytes(out).split('\n');
    // Guards the access to lines[1] below; an empty output would split into a single part.
    ASSERT_GT(lines.size(), 1);
    const QString head = QString::fromLatin1(lines[1]);
    EXPECT_TRUE(head.contains(QStringLiteral(" am %1 um %2 ").arg(expected.FormatDate(), expected.FormatTime())))
        << head.toStdString();
}

TEST(KxGpsFile, FieldsAreReadAsTheColumnsGiveThem)
{
    KxGpsData data;
    KxRecordingFeedback feedback;
    ASSERT_TRUE(data.ReadFile(Fixture("g1_baselines.8"), feedback));
    // A reference into data, so data must stay unchanged while known and full are in use.
    const KxGpsStation& known = *data.GetStation(0);
    EXPECT_EQ(known.GetName(), QStringLiteral("1001"));
    EXPECT_TRUE(known.IsKnown());
    EXPECT_EQ(known.GetInfo(), QStringLiteral("TP|Stein"));
    double wgs[3];
    known.GetWgs(wgs);
    EXPECT_DOUBLE_EQ(wgs[2], 4965057.7664);
    ASSERT_EQ(known.GetTargetCount(), 4);

    const KxGpsTarget& full = known.GetTargetPtr(0);
    // Every optional field is present. The value is the union of the three cases below: 0x47 |
    // 0x307 | 0x687 = 0x7C7.
    EXPECT_EQ(full.flags, 0x7C7);
    EXPECT_DOUBLE_EQ(full.d[0], -1308.8589);
    EXPECT_DOUBLE_EQ(full.s[2], 0.00345);
    EXPECT_DOUBLE_EQ(full.ratio, 12.5);
    EXPECT_DOUBLE_EQ(full.duration, 0.0625); // 1 h 30 min
    EXPECT_DOUBLE_EQ(full.heights[1], 1.823);
    EXPECT_EQ(full.objInfo, QStringLiteral("VP|Rohr|2"));
    // 15.03.2026 14:30 on the day base 1.1.1950 = 1.0 (python: (date(2026,3,15) - date(1950,1,1)).days + 1).
    EXPECT_NEAR(full.start, 27833.0 + 14.5 / 24.0, 1e-9);

    // The remaining targets of the first station, each with a part of the optional fields. The
    // flags tell which were filled: 0x40 stands for the sigmas and 0x100 for the start, while
    // 0x200 is common to the two cases that have a duration.
    struct Case
    {
        qsizetype index;
        std::int32_t flags;
        double duration;
    };
    // Index 0 is missing because that target was checked field by field above.
    const Case cases[] = {
        {1, 0x47, 0},             // sigmas only
        {2, 0x307, 5.0 / 1440.0}, // start and 5 minutes
        {3, 0x687, 125.0 / 24.0}, // ratio, 125 h and antenna heights
    };
    for (const Case& c : cases) {
        const KxGpsTarget& t = known.GetTargetPtr(c.index);
        EXPECT_EQ(t.flags, c.flags) << c.index;
        // Durations are fractions of a day, and 5 / 1440 has no exact binary form, hence a
        // tolerance where 0.0625 could be compared directly.
        EXPECT_NEAR(t.duration, c.duration, 1e-12) << c.index;
    }
    const KxGpsStation& unknown = *data.GetStation(1);
    EXPECT_FALSE(unknown.IsKnown());
    EXPECT_EQ(unknown.GetData().flags, 0u);
}

// The infos here are the bare codes TP and VP, without the parts after a bar that the current
// layout gives. The flags are again 0x7C7, so the older layout must deliver the same set of
// fields.
TEST(KxGpsFile, OlderLayoutTakesItsCodeAndTextFromTheirColumns)
{
    KxGpsData data;
    KxRecordingFeedback feedback;
    ASSERT_TRUE(data.ReadFile(Fixture("g1_oldlayout.8"), feedback));
    ASSERT_EQ(data.GetStationCount(), 1);
    EXPECT_EQ(data.GetStation(0)->GetInfo(), QStringLiteral("TP"));
    const KxGpsTarget& t = data.GetStation(0)->GetTargetPtr(0);
    EXPECT_EQ(t.objInfo, QStringLiteral("VP"));
    EXPECT_EQ(t.flags, 0x7C7);
    EXPECT_DOUBLE_EQ(t.s[1], 0.00234);
    EXPECT_DOUBLE_EQ(t.heights[0], 1.5);
}

TEST(KxGpsFile, FaultyLinesAreReportedAndTheRestLoads)
{
    KxGpsData data;
    KxRecordingFeedback feedback;
    // Faulty lines don't make ReadFile fail; the result stays true and the faults show up as
    // notes.
    ASSERT_TRUE(data.ReadFile(Fixture("g1_errors.8"), feedback));
    // 1001 keeps 2004 only; 1003 keeps 2007 (its only complete vector), whose over-long line is cut at 1024.
    ASSERT_EQ(data.GetStationCount(), 2);
    ASSERT_EQ(data.GetStation(0)->GetTargetCount(), 1);
    EXPECT_EQ(data.GetStation(0)->GetTargetPtr(0).name, QStringLiteral("2004"));
    ASSERT_EQ(data.GetStation(1)->GetTargetCount(), 1);
    // The object info begins after 121 characters, so a line cut at 1024 leaves 1024 - 121 = 903
    // of them.
    EXPECT_EQ(data.GetStation(1)->GetTargetPtr(0).objInfo.size(), KxGpsDataFile::kLineLength - 121);
    EXPECT_TRUE(AnyNoteContains(feedback, QStringLiteral("zum Rover 2001 mit Länge 0.0")));
    EXPECT_TRUE(AnyNoteContains(feedback, QStringLiteral("Gleichnamiger Rover auf Referenzpunkt 1001")));
    EXPECT_TRUE(AnyNoteContains(feedback, QStringLiteral("Zeile 5: Fehler im Zahlenformat")));
    // The count is exact, so an additional message, for instance about the cut line, would fail
    // the test.
    EXPECT_EQ(feedback.Notes().size(), 3);
}

TEST(KxGpsFile, LoadingTwiceWithAddAddsNothing)
{
    KxGpsData data;
    KxRecordingFeedback feedback;
    ASSERT_TRUE(data.LoadFile(Fixture("g1_baselines.8"), feedback));
    // Answers are queued ahead, because CheckLoad asks its question and evaluates the answer
    // within the one call.
    feedback.AnswerNext(-3); // "&Hinzufügen"
    ASSERT_TRUE(data.CheckLoad(feedback));
    ASSERT_TRUE(data.LoadFile(Fixture("g1_baselines.8"), feedback));
    // Still the two stations of the first load: equal ones are not taken a second time, although
    // the user chose to add.
    EXPECT_EQ(data.GetStationCount(), 2);
    // The load question, then "nothing done" for a file that added no station.
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions()[1].question.textId, 1004u);

    feedback.AnswerNext(-4); // "Abbrechen"
    EXPECT_FALSE(data.CheckLoad(feedback));
    feedback.AnswerNext(1); // "&Alle ersetzen"
    EXPECT_TRUE(data.CheckLoad(feedback));
    // Replacing empties the data already in CheckLoad, before any new file is read.
    EXPECT_EQ(data.GetStationCount(), 0);
}

TEST(KxGpsFile, AChangedBaselineAddsASecondStationOfTheName)
{
    KxGpsData data;
    KxRecordingFeedback feedback;
    ASSERT_TRUE(data.ReadFile(Fixture("g1_baselines.8"), feedback));
    // A copy by value. The change of 1 mm in the next line must not reach the station held by
    // data, or the two would be equal and the first AddStation would refuse.
    KxGpsStation changed = *data.GetStation(0);
    changed.GetTargetPtr(0).d[0] += 0.001;
    EXPECT_TRUE(data.AddStation(changed));
    // The second attempt meets the changed station that was just added and is refused as its
    // duplicate.
    EXPECT_FALSE(data.AddStation(changed));
    // The two stations differ in a baseline, so it is the common name that counts here.
    EXPECT_TRUE(data.HasEqualStations());
}

TEST(KxGpsFile, StationsWithoutBaselinesAreNotWrittenAndAppendKeepsTheFile)
{
    KxGpsData data;
    KxRecordingFeedback feedback;
    ASSERT_TRUE(data.ReadFile(Fixture("g1_baselines.8"), feedback));
    // The added station has a name but no targets; it must leave no trace in the file written
    // below.
    data.ReplaceStation(-1, KxGpsStation(nullptr, {QStringLiteral("9999"), {}, 0, 0, 0, 0}), -1, false);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.8"));
    ASSERT_TRUE(data.WriteFile(out, 0, feedback));
    EXPECT_EQ(Bytes(out), Bytes(Fixture("g1_baselines.8")));
    // The second argument decides between writing afresh (0) and appending (1). The expected
    // result is the fixture twice in a row, with nothing in between.
    ASSERT_TRUE(data.WriteFile(out, 1, feedback));
    EXPECT_EQ(Bytes(out), Bytes(Fixture("g1_baselines.8")) + Bytes(Fixture("g1_baselines.8")));
}

TEST(KxGpsFile, ValidityDigitsAreReadAsTheLayoutGives)
{
    // The mapping is not the value of the digit: '0' means validity 1, while '1' is no known code
    // and gives 0 like '9' and the blank.
    const std::pair<char, int> cases[] = {{'0', 1}, {'3', 3}, {'4', 4}, {'7', 7}, {'1', 0}, {'9', 0}, {' ', 0}};
    for (const auto& [digit, validity] : cases)
        EXPECT_EQ(KxGpsDataFile::ReadValidity(QLatin1Char(digit)), validity) << digit;
}

TEST(KxGpsFile, DurationsBelowTheThresholdCarryNoDurationBit)
{
    KxGpsTarget t;
    t.name = QStringLiteral("R");
    t.flags = 7 | kxGpsDuration;
    // A length other than zero, as a rover at distance 0.0 is reported by the reader.
    t.d[0] = 10;
    // The field holds hours and two digits of minutes, rounded to the minute: 0.0625 days are 1.5
    // hours and give 0130, 30 seconds round up to 0001, 20 seconds fall to 0000. Hours run on past
    // a day, so 25 h 10 min is 2510.
    const struct
    {
        double days;
        const char* field;
        bool read;
    } cases[] = {{0.0625, "  0130", true},
                 {30.0 / 86400.0, "  0001", true},
                 {20.0 / 86400.0, "  0000", false},
                 {(25 + 10.0 / 60) / 24, "  2510", true}};
    for (const auto& c : cases) {
        t.duration = c.days;
        const QString line = KxGpsDataFile::FormatTarget(t);
        EXPECT_EQ(line.mid(101, 6), QLatin1String(c.field)) << c.days;
        const KxGpsDataFile::Line read = KxGpsDataFile::Parse(line);
        // The bit was set in the target written, yet a field of 0000 reads back without it, so a
        // duration under half a minute is lost on the way through the file.
        EXPECT_EQ((read.target.flags & kxGpsDuration) != 0, c.read) << c.days;
    }
}

TEST(KxGpsFile, OverlongObjectInfoIsCutWithAMessage)
{
    KxGpsData data;
    KxGpsStation station(nullptr, {QStringLiteral("1001"), {}, 0, 0, 0, 0});
    KxGpsTarget t;
    t.name = QStringLiteral("2001");
    t.flags = 7;
    t.d[0] = 5;
    // These letters alone exceed the 1024 characters of a line, whatever the columns before them
    // take.
    t.objInfo = QString(1100, QLatin1Char('A'));
    station.InsertTarget(0, t);
    ASSERT_TRUE(data.AddStation(station));
    KxRecordingFeedback feedback;
    const QStringList lines = data.FormatLines(feedback);
    // One line for the station and one for its target; the cut concerns the second.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].size(), KxGpsDataFile::kLineLength);
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes()[0].contains(QStringLiteral("Die Zeile für 2001 ist länger als 1024 Zeichen")));
}

TEST(KxGpsFile, AMissingFileLoadsNothing)
{
    KxGpsData data;
    KxRecordingFeedback feedback;
    EXPECT_FALSE(data.LoadFile(Fixture("does-not-exist.8"), feedback));
    EXPECT_EQ(data.GetStationCount(), 0);
    // A failed load must not leave the name of the missing file behind in the data.
    EXPECT_TRUE(data.GetFileName().isEmpty());
}

} // namespace kxgpsfiletest

namespace kxgpsfiletest
{
TEST(KxGpsFile, StartTimesCountDaysAsTheSuitesTimeDoes)
{
    // Years are given with two digits, on both sides of the turn of the century and around the
    // base year 50, with a leap day and the last minute of a year among them.
    const struct
    {
        int day, month, year, hour, minute;
    } cases[] = {{1, 1, 50, 0, 0},    {31, 12, 99, 23, 59}, {1, 1, 0, 0, 0},
                 {29, 2, 24, 12, 30}, {15, 3, 26, 14, 30},  {1, 3, 49, 0, 1}};
    for (const auto& c : cases) {
        KxGpsTarget t;
        t.name = QStringLiteral("R");
        t.flags = kxGpsVector | kxGpsStart;
        t.d[0] = 10;
        KxTime time;
        ASSERT_EQ(time.SetTime(c.year, c.month, c.day, c.hour, c.minute, 0), 1);
        t.start = time.GetTime(0);
        const QString line = KxGpsDataFile::FormatTarget(t);
        // Twelve characters for blank, date, blank and time: 31.12.99 23:59 becomes " 311299
        // 2359". They end at 101, where the duration begins.
        EXPECT_EQ(line.mid(89, 12), time.Format(QStringLiteral(" %2d%2m%2y %2H%2M"))) << c.day << "." << c.month;
        const KxGpsDataFile::Line read = KxGpsDataFile::Parse(line);
        EXPECT_TRUE(read.target.flags & kxGpsStart);
        // The file keeps two digits of the year, so this comparison shows that Parse chooses the
        // same century as SetTime.
        EXPECT_NEAR(read.target.start, t.start, 1e-9) << c.day << "." << c.month << "." << c.year;
    }
}
} // namespace kxgpsfiletest

namespace kxgpsfiletest
{
TEST(KxGpsFile, NamesAndInfosBeyondAsciiComeBackInBothEncodings)
{
    for (int encoding : {0, 1}) {
        KxGpsData data;
        data.SetEncoding(encoding);
        // In UTF-8 the umlauts and ß take two bytes each, so names and infos come back whole only
        // if writer and reader count the columns alike.
        KxGpsStation station(nullptr, {QStringLiteral("Mühle"), QStringLiteral("TP|Öse"), 0, 0, 0, 0});
        KxGpsTarget t;
        t.name = QStringLiteral("Straße");
        t.flags = kxGpsVector | kxGpsSigmas;
        t.d[0] = 12.3456;
        t.s[0] = t.s[1] = t.s[2] = 0.002;
        t.objInfo = QStringLiteral("VP|Schäfer");
        station.InsertTarget(0, t);
        ASSERT_TRUE(data.AddStation(station));
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out.8"));
        KxRecordingFeedback feedback;
        ASSERT_TRUE(data.WriteFile(out, 0, feedback));
        EXPECT_EQ(Bytes(out).startsWith("\xEF\xBB\xBF"), encoding == 1);
        KxGpsData back;
        // The second object is not told the encoding; it has to recognise it from the file in both
        // passes.
        ASSERT_TRUE(back.ReadFile(out, feedback));
        ASSERT_EQ(back.GetStationCount(), 1) << encoding;
        EXPECT_TRUE(back.GetStation(0)->IsEqual(data.GetStation(0), true)) << encoding;
        EXPECT_EQ(back.GetStation(0)->GetTargetPtr(0).name, QStringLiteral("Straße"));
        EXPECT_EQ(back.GetStation(0)->GetTargetPtr(0).s[2], 0.002);
    }
}
} // namespace kxgpsfiletest

namespace kxgpsfiletest
{
TEST(KxGpsFile, NumbersReadExactlyAsStrtodReadsThem)
{
    // A fixed seed makes the numbers the same on each run, so a failure can be repeated. The
    // unsigned product wraps at 64 bits, which the language defines.
    std::uint64_t state = 12345;
    for (int k = 0; k < 3000; ++k) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The shift leaves 53 bits, the precision of a double; divided by 2^53 they lie in [0, 1),
        // and the result lies between -1e7 and 1e7.
        const double value = (static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5) * 2e7;
        char field[32];
        // Four decimals, one and none take turns, so numbers without a decimal point are covered
        // too.
        std::snprintf(field, sizeof field, k % 3 == 0 ? "%13.4f" : k % 3 == 1 ? "%13.1f" : "%13.0f", value);
        QString line = QStringLiteral("            2001 7") + QString::fromLatin1(field);
        const KxGpsDataFile::Line read = KxGpsDataFile::Parse(line);
        ASSERT_FALSE(read.numberError) << field;
        // Compared without tolerance: a parser that is off in the last bit would fail.
        EXPECT_EQ(read.target.d[0], std::strtod(field, nullptr)) << field;
    }
    // Each is wrong in its own way: a second point, an exponent without digits, a doubled sign, a
    // decimal comma. strtod would accept the beginning of three of them, so the whole field has to
    // be checked.
    const char* bad[] = {"   1.2.3", "  12e", "   --4", "  1,5"};
    for (const char* b : bad) {
        const QString line = QStringLiteral("            2001 7") + QString::fromLatin1(b);
        EXPECT_TRUE(KxGpsDataFile::Parse(line).numberError) << b;
    }
}
} // namespace kxgpsfiletest
