// Writing levelling data to a native levelling file: a fieldbook read and written again gives, byte for byte, the
// file written from the line layout alone (tests/data/niv/write/make-write.py) and reads back into equal lines,
// sections and sights; the values handed to the writer by the cases of the writer (no date without a time, no
// weather when unknown, the date formats, change points, the profile offset in the name's place, empty sections);
// the temporary file renamed over the target, and a save that fails keeping the old file.

#include "KxRawTestSupport.h"
#include "KxTestEnv.h"

#include "app/KxCoreServices.h"
#include "niv/KxNivData.h"
#include "niv/KxNivSave.h"
#include "rawfile/KxNivFile.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxTime.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace kxnivwritetest
{
// The name is padded on the left to 16 characters, the width of the name field in the records: "A"
// becomes 15 blanks and an A, an empty name 16 blanks, and a name that already has 16 characters
// stays as it is. Time, pressure, temperature and second reading keep the defaults of NIVSIGHT
// unless a test sets them.
NIVSIGHT WrittenSight(int kind, const char* name, double distance, double reading)
{
    NIVSIGHT s;
    s.kind = kind;
    s.name = QString::fromLatin1(name).rightJustified(16);
    s.distance = distance;
    s.reading = reading;
    return s;
}

/// A line of `sections` editor sections, loaded, with the sights given for section 0.
std::unique_ptr<KxNivLine> EditedLine(const char* name, const QList<NIVSIGHT>& sights, std::int64_t sections = 1)
{
    auto line = std::make_unique<KxNivLine>(QString::fromLatin1(name), sections);
    // The insert position is the number of sights section 0 already has, so each sight goes behind
    // the one before and the records come out in the order of the list.
    for (const NIVSIGHT& s : sights)
        line->InsertSight(line->GetPart(0)->GetSightCount(), s, 0);
    // The instrument is what the writer turns into the record with code 15, so a written line
    // begins with "15 0004711" even when its sights carry neither time nor weather.
    line->AppendInstrument(QStringLiteral("4711"));
    line->SetState(KxNivPart::kLoaded);
    return line;
}

/// The day number of 3 March 2021 14:05:30.
double March3rd()
{
    // The time of day is the fraction of the day number: 14:05:30 is 50730 of 86400 seconds, about
    // 0.58715. The seconds differ from zero so that formats with and without them give different
    // texts.
    KxTime t;
    t.SetTime(2021, 3, 3, 14, 5, 30);
    return t.GetTime(0);
}
} // namespace kxnivwritetest

using kxnivwritetest::EditedLine;
using kxnivwritetest::WrittenSight;

class KxNivWriteTest : public KxRawFileTest
{
protected:
    /// The fieldbook read with lines as long as possible, all loaded.
    bool ReadAll(KxNivData& data, const QString& path)
    {
        // LoadParts runs only when Preload succeeded; either failure makes the result false, which
        // the callers assert on.
        return data.Preload(path, KxNivData::kLongLines, nullptr, nullptr, nullptr) &&
               data.LoadParts(nullptr, 0, 100, nullptr);
    }
    /// The lines of the file written by SaveAs for the data, format 0 unless given.
    QStringList Written(KxNivData& data, int dateFormat = 0, int timeFormat = 0)
    {
        // Repeated calls in one test share this target. Mode 4 replaces the content, unlike mode
        // 5, which appends, so the lines returned are those of the last save alone.
        const QString path = dir.filePath(QStringLiteral("out.z"));
        EXPECT_EQ(data.SaveAs(path, 4, dateFormat, timeFormat, nullptr, 0, 100), 1);
        return kxrawtest::Lines(path);
    }

    KxRecordingFeedback feedback;
};

TEST_F(KxNivWriteTest, AFieldbookWrittenAgainIsTheFileOfTheLayoutAndReadsBackEqual)
{
    KxNivData data(nullptr, feedback, KxCoreServices::Get().GetReports(1));
    data.SetReports(&reports);
    ASSERT_TRUE(ReadAll(data, kxtest::DataPath(QStringLiteral("niv/write/fieldbook-in.z"))));
    ASSERT_EQ(data.GetLineCount(), 2);
    // Raised by hand so that the cleared flag after SaveAs is the work of the save and not just
    // the state left by reading.
    data.SetModified(true);
    const QString path = dir.filePath(QStringLiteral("fieldbook.z"));
    ASSERT_EQ(data.SaveAs(path, 4, 0, 0, nullptr, 0, 100), 1);
    EXPECT_EQ(kxrawtest::Lines(path), kxrawtest::Lines(kxtest::DataPath(QStringLiteral("niv/write/fieldbook-out.z"))));
    EXPECT_EQ(data.GetFileName(), path);
    EXPECT_FALSE(data.IsModified());

    // A second object that shares no line with the first, so what is compared below can only have
    // come through the written file.
    KxNivData again(nullptr, feedback, KxCoreServices::Get().GetReports(1));
    again.SetReports(&reports);
    ASSERT_TRUE(ReadAll(again, path));
    EXPECT_EQ(again.GetProject(), data.GetProject());
    EXPECT_EQ(again.GetCrew(), data.GetCrew());
    ASSERT_EQ(again.GetLineCount(), data.GetLineCount());
    for (std::int64_t l = 0; l < data.GetLineCount(); ++l) {
        const KxNivLine& a = *data.GetLine(l);
        const KxNivLine& b = *again.GetLine(l);
        EXPECT_EQ(b.GetName(), a.GetName()) << l;
        ASSERT_EQ(b.GetPartCount(), a.GetPartCount()) << l;
        EXPECT_TRUE(b.IsEqual(a, KxCoreServices::Get().GetTolerance(4, 0))) << l;
        // Half a second, about 0.0000058 days, absorbs rounding of the day fraction but not a lost
        // minute. Time format 0 writes hours and minutes only, so a fieldbook time with seconds
        // would not pass here.
        for (std::int64_t i = 0; i < a.GetSightCount(); ++i)
            EXPECT_NEAR(b.GetSight(i)->time, a.GetSight(i)->time, 0.5 / 86400) << l << " " << i;
    }
}

TEST_F(KxNivWriteTest, TheWritersCases)
{
    using K = KxNivPart;
    const double time = kxnivwritetest::March3rd();
    // Each case gives both sights the same time and weather and lists the records expected ahead
    // of them. Time 0, pressure 0 and temperature -999 stand for unknown and give no record.
    // Otherwise code 05 holds time and date, and code 06 the weather: 12 degrees and 1005 become
    // "00121005", four digits each. The leading running number shifts the instrument record from 1
    // to 2 or 3.
    struct Case
    {
        const char* what;
        int dateFormat;
        int timeFormat;
        double time;
        double pressure;
        double temperature;
        QStringList expected;
    } cases[] = {
        {"no date without a time, no weather when unknown",
         0,
         0,
         0,
         0,
         -999,
         {QStringLiteral("   1 15 0004711                L")}},
        {"day-month-year and hour-minute",
         0,
         0,
         time,
         1005,
         12,
         {QStringLiteral("   1 05 0001405         03032021"), QStringLiteral("   2 06 0000000         00121005"),
          QStringLiteral("   3 15 0004711                L")}},
        {"month-day-year and hour-minute-second",
         1,
         1,
         time,
         0,
         -999,
         {QStringLiteral("   1 05 0140530         03032021"), QStringLiteral("   2 15 0004711                L")}},
        {"year-month-day and the hour",
         2,
         2,
         time,
         0,
         -999,
         {QStringLiteral("   1 05 0000014         20210303"), QStringLiteral("   2 15 0004711                L")}},
        {"a low pressure and a wild temperature stay out",
         0,
         0,
         0,
         450,
         99.6,
         {QStringLiteral("   1 15 0004711                L")}},
    };
    for (const Case& c : cases) {
        NIVSIGHT back = WrittenSight(K::kBack, "A", 30, 1.5);
        NIVSIGHT fore = WrittenSight(K::kFore, "B", 20, 0.5);
        // Both sights must agree: the time and weather records are then expected once, before the
        // back sight, and none between the two sights.
        for (NIVSIGHT* s : {&back, &fore}) {
            s->time = c.time;
            s->pressure = c.pressure;
            s->temperature = c.temperature;
        }
        KxNivData data(nullptr, feedback, KxCoreServices::Get().GetReports(1));
        data.SetLine(-1, EditedLine("L", {back, fore}));
        QStringList lines = Written(data, c.dateFormat, c.timeFormat);
        // The two extra lines are the back and the fore sight. The assertion also guards the
        // indexing below, and a wrong count ends the test without running the remaining cases.
        ASSERT_EQ(lines.size(), c.expected.size() + 2) << c.what;
        for (qsizetype i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(lines[i], c.expected[i]) << c.what;
        // Characters 4 to 31 hold the code, the number field and the name. The running number
        // before them is left out because it depends on how many records the case puts in front.
        EXPECT_EQ(lines[c.expected.size()].mid(4, 28), QStringLiteral(" 25 0000000                A")) << c.what;
    }
}

TEST_F(KxNivWriteTest, ChangePointsProfileOffsetsAndEmptySections)
{
    using K = KxNivPart;
    // A profile sight has no point name; its axis is written in that place. The axis is
    // left-justified here but expected right-justified in the file, and the offset -2.5 travels in
    // the second reading, the last column.
    NIVSIGHT profile = WrittenSight(K::kProfile, "", 12.5, 1.5);
    profile.axis = QStringLiteral("ACHSE").leftJustified(16);
    profile.reading2 = -2.5;
    KxNivData data(nullptr, feedback, KxCoreServices::Get().GetReports(1));
    std::unique_ptr<KxNivLine> line =
        EditedLine("L",
                   {WrittenSight(K::kBack, "A", 30, 1.2), WrittenSight(K::kFore, "0000000000000000", 28, 0.9),
                    WrittenSight(K::kBack, "", 25, 1.5), profile, WrittenSight(K::kFore, "B", 26, 1.4)},
                   3);
    // Section 1 of the three stays empty. It must leave no record and no gap in the numbering:
    // record 6 ends section 0 and record 7 is the first sight of section 2.
    line->InsertSight(0, WrittenSight(K::kBack, "B", 20, 1.3), 2);
    line->InsertSight(1, WrittenSight(K::kFore, "C", 21, 1.1), 2);
    data.SetLine(-1, std::move(line));
    const QStringList lines = Written(data);
    ASSERT_EQ(lines.size(), 8);
    // Codes 25, 26 and 28 are back, fore and profile sights. A name of sixteen zeros and a blank
    // name both mark a change point and come out as a single right-justified 0, in records 3 and
    // 4.
    const char* expected[] = {
        "   1 15 0004711                L",
        "   2 25 0000000                A     30.0000     1.20000      0.0000  |",
        "   3 26 0000000                0     28.0000     0.90000      0.0000  |",
        "   4 25 0000000                0     25.0000     1.50000      0.0000  |",
        "   5 28 0000000            ACHSE     12.5000     1.50000     -2.5000  |",
        "   6 26 0000000                B     26.0000     1.40000      0.0000  |",
        "   7 25 0000000                B     20.0000     1.30000      0.0000  |",
        "   8 26 0000000                C     21.0000     1.10000      0.0000  |",
    };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(lines[i], QString::fromLatin1(expected[i])) << i;
}

TEST_F(KxNivWriteTest, NothingToWriteTellsItAndKeepsTheOldFile)
{
    const QString path = dir.filePath(QStringLiteral("old.z"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("niv/write/fieldbook-out.z")), path));
    // First no line at all, then a line with an instrument but no sights: the instrument alone
    // does not count as something to write.
    for (bool withLine : {false, true}) {
        // A new recorder for each pass, so that exactly one message is counted per save.
        KxRecordingFeedback told;
        KxNivData data(nullptr, told, KxCoreServices::Get().GetReports(1));
        if (withLine) data.SetLine(-1, EditedLine("L", {}));
        data.SetModified(true);
        // The save reports success although nothing is written; the data even takes over the file
        // name and counts as unmodified.
        EXPECT_EQ(data.SaveAs(path, 4, 0, 0, nullptr, 0, 100), 1);
        ASSERT_EQ(told.Questions().size(), 1);
        EXPECT_EQ(told.Questions()[0].question.textId, 1004u);
        EXPECT_EQ(told.Questions()[0].question.module, QStringLiteral("NivData"));
        EXPECT_FALSE(data.IsModified());
        EXPECT_EQ(data.GetFileName(), path);
    }
    // Checked after both passes, which used the same target, so neither of them may have touched
    // it.
    EXPECT_EQ(kxrawtest::Bytes(path), kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("niv/write/fieldbook-out.z"))));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.z")});
}

TEST_F(KxNivWriteTest, ASaveGoesThroughATemporaryFileAndAFailedOneKeepsTheOldFile)
{
    using K = KxNivPart;
    const QString path = dir.filePath(QStringLiteral("old.z"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("niv/write/fieldbook-out.z")), path));
    const QByteArray old = kxrawtest::Bytes(path);
    KxNivData data(nullptr, feedback, KxCoreServices::Get().GetReports(1));
    data.SetLine(-1, EditedLine("L", {WrittenSight(K::kBack, "A", 30, 1.5), WrittenSight(K::kFore, "B", 20, 0.5)}));
    // A name different from the target shows below that a stopped save does not take over the new
    // file name.
    data.SetFileName(QStringLiteral("before.z"));

    // Stopped by the user at the second sight: nothing of the new content reaches the file.
    KxRecordingFeedback stop;
    stop.StopAtProgress(2);
    EXPECT_EQ(data.SaveAs(path, 4, 0, 0, &stop, 0, 100), 0);
    EXPECT_EQ(kxrawtest::Bytes(path), old);
    EXPECT_TRUE(data.IsModified());
    EXPECT_EQ(data.GetFileName(), QStringLiteral("before.z"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.z")});

    // Appended: the old records stay in front of the new ones, no temporary file is left.
    ASSERT_EQ(data.SaveAs(path, 5, 0, 0, nullptr, 0, 100), 1);
    const QStringList lines = kxrawtest::Lines(path);
    // Three records are new: the instrument, the back sight A and the fore sight B, which is
    // therefore at index 15.
    ASSERT_EQ(lines.size(), 13 + 3);
    EXPECT_EQ(lines.mid(0, 13), kxrawtest::Lines(kxtest::DataPath(QStringLiteral("niv/write/fieldbook-out.z"))));
    // The comparison starts behind the running number, so it does not settle how appended records
    // are numbered.
    EXPECT_EQ(lines[15].mid(4, 28), QStringLiteral(" 26 0000000                B"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.z")});
    EXPECT_FALSE(data.IsModified());
}

TEST(KxNivSave, DateAndTimeTextsInTheThreeFormats)
{
    const double time = kxnivwritetest::March3rd();
    // On 3 March day and month are equal, so formats 0 and 1 give the same text and only format 2
    // stands out.
    EXPECT_EQ(KxNivSave::DateText(time, 0), QStringLiteral("03032021"));
    EXPECT_EQ(KxNivSave::DateText(time, 1), QStringLiteral("03032021"));
    EXPECT_EQ(KxNivSave::DateText(time, 2), QStringLiteral("20210303"));
    EXPECT_EQ(KxNivSave::TimeText(time, 0), QStringLiteral("1405"));
    EXPECT_EQ(KxNivSave::TimeText(time, 1), QStringLiteral("140530"));
    EXPECT_EQ(KxNivSave::TimeText(time, 2), QStringLiteral("14"));
    // 12 November: day and month change places between the first two formats.
    KxTime t;
    t.SetTime(2021, 11, 12, 9, 7, 0);
    EXPECT_EQ(KxNivSave::DateText(t.GetTime(0), 0), QStringLiteral("12112021"));
    EXPECT_EQ(KxNivSave::DateText(t.GetTime(0), 1), QStringLiteral("11122021"));
    // A one-digit hour keeps its leading zero, so the text always splits into two digits each for
    // hour and minute.
    EXPECT_EQ(KxNivSave::TimeText(t.GetTime(0), 0), QStringLiteral("0907"));
}
