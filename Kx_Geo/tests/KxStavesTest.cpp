// The staff table: STAVES.DAT and the calibration files (both layouts, refusals, byte-exact writing), the lookups
// over several calibrations and scopes, and the staff list keys.

#include "staves/KxStaves.h"

#include "KxObsListFiles.h"
#include "KxTachyTestSupport.h"
#include "KxTestEnv.h"
#include "app/KxReports.h"
#include "utilities/KxArrays.h"
#include "utilities/KxTime.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace
{
// An unopened file gives an empty array instead of an error, so a file that was never written
// shows up as a mismatch with the expected bytes.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is opened without the Text flag, so the \r\n in the test data reaches the disk
// unchanged on each platform. A failed ASSERT leaves just this helper; the calling test runs on.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

double Month(int year, int month)
{
    KxTime time;
    time.SetDate(year, month, 1);
    return time.GetTime(0);
}

/// The questions asked, as "<help id>: <text>".
QStringList AskedTexts(const KxRecordingFeedback& feedback)
{
    QStringList asked;
    for (const auto& entry : feedback.Questions())
        asked << QString::number(entry.question.helpId) + QStringLiteral(": ") + entry.question.Formatted();
    return asked;
}

/// Records list keys and values as "KEY=value"; every template loads.
class ListRecorder : public KxReports
{
public:
    // openFiles goes into the log because it tells the two kinds of staff list apart: 0 for a
    // given set of numbers, 1 for the whole table.
    int LoadTemplate(const QString& name, int openFiles) override
    {
        log << QStringLiteral("template %1 %2").arg(name).arg(openFiles);
        return 1;
    }
    void SetListValue(const QString& name, const QString& text) override { log << name + u'=' + text; }
    void SetListValue(const QString& name, double value) override
    {
        // Five fixed decimals make the log independent of the value's size: 0.5 becomes "0.50000"
        // and -302.5 becomes "-302.50000".
        log << name + u'=' + QString::number(value, 'f', 5);
    }
    // Whole numbers keep their own overload so that a staff number is logged as "STAFF=12" and not
    // as "STAFF=12.00000".
    void SetListValue(const QString& name, std::int64_t value) override { log << name + u'=' + QString::number(value); }
    int OutputList(int output) override
    {
        log << QStringLiteral("output %1").arg(output);
        return 1;
    }
    QStringList log;
};
} // namespace

// Gives the staff tests a global folder (folders.dat) and a local one (folders.settings). Names
// are appended without a separator, so both folder strings have to end with one.
class KxStavesFiles : public KxTachyFiles
{
protected:
    QString Global(const QString& name) const { return folders.dat + name; }
    QString Lokal(const QString& name) const { return folders.settings + name; }
    void Install(const QString& fixture, const QString& folder)
    {
        // QFile::copy does not overwrite, so installing a fixture whose name already exists in the
        // folder fails here.
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("staves/") + fixture), folder + fixture));
    }
    /// A staff of the table whose calibration file is `calibration` (written into the global folder).
    KxStaff& Load(KxStaves& table, const QByteArray& calibration)
    {
        // Both files must be on disk before LoadStaves, which reads the table line and then needs
        // the calibration it names. Callers build the table with 0 as second argument, so that the
        // reading happens here; with 1 the constructor itself loads.
        WriteBytes(Global(QStringLiteral("STAVES.DAT")), "5|Jan-2020|NL0005.DAT\r\n");
        WriteBytes(Global(QStringLiteral("NL0005.DAT")), calibration);
        table.LoadStaves();
        // The reference points into the table and is valid no longer than the table lives.
        return *table.GetStaff(5);
    }
};

TEST(KxStaff, NamesKeysAndDerivedValues)
{
    KxStaff staff;
    // With number 0 and no explicit name there is nothing to derive a file name from, so name and
    // path stay empty and the folder text says that saving is not possible.
    EXPECT_EQ(staff.GetCalibFileName(), QString());
    EXPECT_EQ(staff.GetCalibPath(), QString());
    EXPECT_EQ(staff.GetCalibFolder(), QStringLiteral("Keine Speicherung möglich"));
    staff.SetNumber(12);
    staff.SetDate(Month(2019, 5));
    // The derived name pads the number to four digits: 12 gives NL0012.DAT.
    EXPECT_EQ(staff.GetCalibFileName(), QStringLiteral("NL0012.DAT"));
    // The number is right-aligned to four places and the year stands before the month, so sorting
    // the keys as text orders by number and then by date.
    EXPECT_EQ(staff.GetKey(), QStringLiteral("  12/2019.05"));
    EXPECT_EQ(staff.GetDateText(), QStringLiteral("Mai-2019"));
    // An explicit name takes precedence over the one derived from the number; setting an empty
    // name later returns to the derived one.
    staff.SetFileName(QStringLiteral("KAL.DAT"));
    EXPECT_EQ(staff.GetCalibFileName(), QStringLiteral("KAL.DAT"));
    // Without divisions: the range 0..4 and no constant.
    EXPECT_DOUBLE_EQ(staff.GetLength(), 4.0);
    EXPECT_DOUBLE_EQ(staff.GetStaffConstant(), 0.0);
}

TEST(KxStaff, FileNamesOfTableLinesKeepNoFolder)
{
    // Both slash and backslash count as folder separators, whatever the platform. A remainder of
    // ".." is a folder and not a file, so it becomes an empty name.
    const struct
    {
        const char* line;
        const char* bare;
    } cases[] = {{"NL0012.DAT", "NL0012.DAT"},
                 {"../../etc/passwd", "passwd"},
                 {"/tmp/NL0001.DAT", "NL0001.DAT"},
                 {"C:\\KX\\DAT\\NL0002.DAT", "NL0002.DAT"},
                 {"..", ""},
                 {"sub/..", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(KxStaff::BareFileName(QString::fromUtf8(c.line)), QString::fromUtf8(c.bare)) << c.line;
}

TEST(KxStaff, SortingWarnsOnlyWhenAsked)
{
    KxRecordingFeedback feedback;
    KxStaff staff;
    // The marks come in the order 3.0, 0.0, 1.5, so the first and last entries are not the bottom
    // and top. SetDivision sorts them and reports this through the feedback.
    staff.SetDivision(1, {{3.0, 1.0}, {0.0, 0.0}, {1.5, 0.5}}, feedback);
    const KxStaffDivision sorted = staff.GetDivision(1);
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0].Mark, 0.0);
    EXPECT_EQ(sorted[1].Mark, 1.5);
    EXPECT_EQ(sorted[2].Mark, 3.0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.Formatted(),
              QStringLiteral("Die Teilstriche Unten/Oben wurden auf das Minimum/Maximum begrenzt."));
    // Handing back the sorted marks changes nothing, so the number of questions stays at 1.
    staff.SetDivision(1, sorted, feedback);
    EXPECT_EQ(feedback.Questions().size(), 1);
}

TEST_F(KxStavesFiles, CalibrationFileRoundTripIsByteExact)
{
    Install(QStringLiteral("STAVES.DAT"), folders.dat);
    Install(QStringLiteral("NL0012.DAT"), folders.dat);
    const QByteArray original = ReadBytes(Global(QStringLiteral("NL0012.DAT")));
    const QByteArray table = ReadBytes(Global(QStringLiteral("STAVES.DAT")));
    {
        KxStaves staves(feedback, 1);
        EXPECT_TRUE(feedback.Questions().isEmpty()) << AskedTexts(feedback).join(u'\n').toStdString();
        KxStaff* staff = staves.GetStaff(12);
        ASSERT_NE(staff, nullptr);
        EXPECT_EQ(staff->GetNumber(), 12);
        EXPECT_EQ(staff->GetScales(), 2);
        EXPECT_DOUBLE_EQ(staff->GetFactor(), 0.5);
        EXPECT_DOUBLE_EQ(staff->GetTempCoeff(), 0.001);
        int left = 0, right = 0;
        staff->GetMarkCounts(left, right);
        EXPECT_EQ(left, 3);
        EXPECT_EQ(right, 3);
        // The constant is the left bottom mark minus the right one, times the factor: (0 - 605) *
        // 0.5 = -302.5, the value the staff list shows as NULL.
        EXPECT_DOUBLE_EQ(staff->GetStaffConstant(), (0.0 - 605.0) * 0.5);
        EXPECT_DOUBLE_EQ(staff->GetLength(), 300.0);
        EXPECT_EQ(staff->GetCalibPath(), QFileInfo(Global(QStringLiteral("NL0012.DAT"))).absoluteFilePath());
        // Both files written again from memory: the table line and the calibration as they were.
        QFile::remove(Global(QStringLiteral("NL0012.DAT")));
        // With both files gone, the bytes compared below can come from nothing but the data in
        // memory.
        QFile::remove(Global(QStringLiteral("STAVES.DAT")));
        staff->SetModified(1);
        ASSERT_EQ(staves.SaveData(), 1);
    }
    // The table has been destroyed by now, so the comparison also covers what closing it does to
    // the files.
    EXPECT_EQ(ReadBytes(Global(QStringLiteral("NL0012.DAT"))), original);
    EXPECT_EQ(ReadBytes(Global(QStringLiteral("STAVES.DAT"))), table);
}

TEST_F(KxStavesFiles, CalibrationFilesThatAreRefused)
{
    const QByteArray refused[] = {
        "F|0.0|1|1.0|0.5\r\nU|0.0|0.0\r\nU|0.5|0.0\r\nO|3.0|1.5\r\n", // two bottom marks
        "F|0.0|1|1.0|0.5\r\nU|0.0|0.0\r\nT|1.0|0.5\r\n",              // no top mark
    };
    for (const QByteArray& bytes : refused) {
        KxRecordingFeedback local;
        KxStaves table(local, 0);
        KxStaff& staff = Load(table, bytes);
        // Starting at -1 shows that GetMarkCounts really sets the 0 of a refused calibration.
        int left = -1, right = -1;
        staff.GetMarkCounts(left, right);
        EXPECT_EQ(left, 0) << bytes.constData();
        EXPECT_EQ(staff.GetModified(), 1) << bytes.constData();
        const QStringList asked = AskedTexts(local);
        // One question comes from reading the records, the second sums up the damaged files by
        // path. The size is asserted because both entries are indexed next.
        ASSERT_EQ(asked.size(), 2) << asked.join(u'\n').toStdString();
        EXPECT_TRUE(asked[0].contains(QStringLiteral("konnten nicht alle Teilstriche gelesen werden")));
        EXPECT_TRUE(asked[1].contains(QStringLiteral("Folgende Dateien sind beschädigt oder fehlen:\n\n") +
                                      staff.GetCalibPath()));
    }
}

TEST_F(KxStavesFiles, CalibrationLayoutsAndFootCorrection)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        int scales;
        // Constant and length are already multiplied by the factor. In the fixed-column case (0 -
        // 3.015) * 0.5 = -1.5075 and (3 - 0) * 0.5 = 1.5.
        double factor, constant, length;
        int left, right;
        // The correction at the bottom mark after loading, not the one in the file: the foot case
        // has 2.0 in its U record and still expects 0.
        double bottomCorrection;
        bool footMessage;
    };
    // After F, the second field is the number of scales and the third the factor. The T record of
    // the unordered case has decimal commas and must still count as a mark.
    const Case cases[] = {
        {"two scales", "F|0.0|2|1.0|0.5\r\nU|0.0|0.0|3.015|0.0\r\nO|3.0|1.5|6.015|-0.5\r\n", 2, 1.0, -3.015, 3.0, 2,
         2, 0, false},
        // The record order does not matter; comment lines and other kinds are passed over.
        {"unordered", "! Latte\r\nO|3.0|1.5\r\nX|9|9\r\nT|1,5|0,7\r\nU|0.0|0.0\r\nF|0.0|1|1.0|0.5\r\n", 1, 1.0, 0.0,
         3.0, 3, 0, 0, false},
        // One scale: the right entries are ignored.
        {"one scale", "F|0.0|1|1.0|0.5\r\nU|0.0|0.0|3.015|0.0\r\nO|3.0|1.5|6.015|-0.5\r\n", 1, 1.0, 0.0, 3.0, 2, 0,
         0, false},
        // Without factor record: no scales, factor 1, no right division.
        {"no factor", "U|0.0|0.0|3.015|0.0\r\nO|3.0|1.5|6.015|-0.5\r\n", 0, 1.0, 0.0, 3.0, 2, 0, 0, false},
        {"foot corrected", "F|0.0|1|1.0|0.5\r\nU|0.0|2.0\r\nO|3.0|1.5\r\n", 1, 1.0, 0.0, 3.0, 2, 0, 0, true},
        // Fixed columns: F at 2/13/18/29, marks at 2 (10) + 12 (5) and 18 (10) + 28 (5).
        {"fixed columns",
         "F 0.00100000 2    0.50000000 0.50000000\r\n"
         "U 0.0000000 0.00  3.0150000 0.00\r\n"
         "O 3.0000000 1.50  6.0150000 -0.50\r\n",
         2, 0.5, -1.5075, 1.5, 2, 2, 0, false},
    };
    for (const Case& c : cases) {
        // A feedback of its own for each case keeps the question count below free of earlier
        // cases.
        KxRecordingFeedback local;
        KxStaves table(local, 0);
        KxStaff& staff = Load(table, c.bytes);
        EXPECT_EQ(staff.GetScales(), c.scales) << c.name;
        EXPECT_DOUBLE_EQ(staff.GetFactor(), c.factor) << c.name;
        EXPECT_NEAR(staff.GetStaffConstant(), c.constant, 1e-12) << c.name;
        EXPECT_NEAR(staff.GetLength(), c.length, 1e-12) << c.name;
        int left = 0, right = 0;
        staff.GetMarkCounts(left, right);
        EXPECT_EQ(left, c.left) << c.name;
        EXPECT_EQ(right, c.right) << c.name;
        EXPECT_EQ(staff.GetDivisionRange(1).bottomCorrection, c.bottomCorrection) << c.name;
        // Taking out the foot correction does not mark the staff as modified; the user is told by
        // the message alone.
        EXPECT_EQ(staff.GetModified(), 0) << c.name;
        const QStringList asked = AskedTexts(local);
        EXPECT_EQ(asked.size(), c.footMessage ? 1 : 0) << c.name << asked.join(u'\n').toStdString();
        if (c.footMessage && !asked.isEmpty()) {
            EXPECT_TRUE(asked[0].contains(QStringLiteral("Lattenfuß von Latte 5 mit 2 1/100 mm"))) << c.name;
        }
    }
}

TEST_F(KxStavesFiles, UnevenDivisionsAndEmptyStaffReadBack)
{
    KxStaves table(feedback, 1);
    auto* staff = new KxStaff;
    staff->SetNumber(8);
    staff->SetScales(2);
    staff->SetDivision(1, {{0.0, 0.0}, {1.0, 0.4}, {3.0, -0.2}}, feedback);
    staff->SetDivision(0, {{3.02, 0.0}}, feedback);
    ASSERT_TRUE(table.AddStaff(staff));
    ASSERT_TRUE(staff->SaveCalibration(feedback));
    // Marks are paired by position, one record per row. The right division has a single mark,
    // which goes into the U record; the T and O records keep their right fields empty.
    EXPECT_EQ(ReadBytes(staff->GetCalibPath()),
              "F|0.00000000|2|1.00000000|0.50000000\r\n"
              "U|0.00000000|0.00|3.02000000|0.00\r\n"
              "T|1.00000000|0.40||\r\n"
              "O|3.00000000|-0.20||\r\n");
    auto* empty = new KxStaff;
    empty->SetNumber(9);
    ASSERT_TRUE(table.AddStaff(empty));
    ASSERT_TRUE(empty->SaveCalibration(feedback));
    // A staff without divisions is written with its default range 0..4 as bottom and top mark. It
    // has one scale, so the records carry no right fields.
    EXPECT_EQ(ReadBytes(empty->GetCalibPath()),
              "F|0.00000000|1|1.00000000|0.50000000\r\nU|0.00000000|0.00\r\nO|4.00000000|0.00\r\n");

    KxStaff reread;
    staff->Copy(reread);
    // Copy writes into its argument, so the copy starts equal to the staff. Emptying both
    // divisions first means that the equality below has to come from the file.
    reread.SetDivision(1, {}, feedback);
    reread.SetDivision(0, {}, feedback);
    ASSERT_TRUE(reread.LoadCalibration(feedback));
    EXPECT_TRUE(reread.IsEqual(*staff));
    // This copy also brings number 9, from which the name of the next file to load is derived.
    empty->Copy(reread);
    ASSERT_TRUE(reread.LoadCalibration(feedback));
    const KxStaff::Range range = reread.GetDivisionRange(1);
    EXPECT_EQ(range.bottom, 0.0);
    EXPECT_EQ(range.top, 4.0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxStavesFiles, CalibrationThatCannotBeWrittenStaysModified)
{
    KxStaves table(feedback, 1);
    auto* staff = new KxStaff;
    staff->SetNumber(6);
    // The folder "missing" is not created, so opening the file for writing fails.
    staff->SetFileName(folders.work + QStringLiteral("missing/NL0006.DAT"));
    staff->SetModified(1);
    ASSERT_TRUE(table.AddStaff(staff));
    EXPECT_FALSE(staff->SaveCalibration(feedback));
    EXPECT_EQ(staff->GetModified(), 1);
    // Clearing the table's own flag is not enough: GetModified also takes the staves into account,
    // and the failed save left this one at 1.
    table.SetModified(0);
    EXPECT_TRUE(table.GetModified()); // the next close asks to save again
    staff->SetFileName(QString());
    EXPECT_TRUE(staff->SaveCalibration(feedback));
    EXPECT_EQ(staff->GetModified(), 0);
}

TEST_F(KxStavesFiles, LookupsOverCalibrationsAndScopes)
{
    // The bytes are Latin-1, hence \xe4 for the umlaut. The last line uses blanks as separators, a
    // numeric month and a path whose folders are dropped.
    WriteBytes(Global(QStringLiteral("STAVES.DAT")),
               "! Kommentar\r\n"
               "12|M\xe4r-2021|NL0012.DAT\r\n"
               "12|Mai-2019|NL0012.DAT\r\n"
               "0|Mai-2019|NL0000.DAT\r\n"      // number outside 1..9999
               "10000|Mai-2019|NL10000.DAT\r\n" // likewise
               "  14 05.2018  ../../KAL14.DAT   \r\n");
    // Same number and month as a global line, so this one replaces it. LOKAL12.DAT is deliberately
    // not written, which causes the one question expected below.
    WriteBytes(Lokal(QStringLiteral("STAVES.DAT")), "12|Mai-2019|LOKAL12.DAT\r\n");
    for (const char* name : {"NL0012.DAT", "KAL14.DAT"})
        WriteBytes(Global(QString::fromLatin1(name)), "F|0.0|1|1.0|0.5\r\nU|0.0|0.0\r\nO|3.0|1.5\r\n");
    KxStaves table(feedback, 1);
    // The local calibration of May 2019 hides the global one; its file is missing.
    const QStringList asked = AskedTexts(feedback);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QFileInfo(Lokal(QStringLiteral("LOKAL12.DAT"))).absoluteFilePath()));
    // Without a date the lookup returns the calibration with the lowest key, here 2019.05 and not
    // 2021.03.
    KxStaff* twelve = table.GetStaff(12);
    ASSERT_NE(twelve, nullptr);
    EXPECT_EQ(twelve->GetKey(), QStringLiteral("  12/2019.05"));
    EXPECT_EQ(twelve->GetFileName(), QStringLiteral("LOKAL12.DAT"));
    EXPECT_EQ(twelve->GetDataSet()->GetScope(), 3);
    EXPECT_EQ(twelve->GetModified(), 1);
    KxStaff* fourteen = table.GetStaff(14);
    ASSERT_NE(fourteen, nullptr);
    EXPECT_EQ(fourteen->GetNumber(), 14);
    EXPECT_EQ(fourteen->GetFileName(), QStringLiteral("KAL14.DAT"));
    EXPECT_EQ(fourteen->GetDateText(), QStringLiteral("Mai-2018"));
    EXPECT_EQ(fourteen->GetScales(), 1);
    // An unknown number yields the undefined staff 0 and not a null pointer; HasStaff is the way
    // to tell them apart. Staff 0 exists although the table line with number 0 was refused.
    EXPECT_EQ(table.GetStaff(7)->GetNumber(), 0);
    EXPECT_FALSE(table.HasStaff(7));
    EXPECT_TRUE(table.HasStaff(0));
    EXPECT_TRUE(table.HasStaff(14));
    EXPECT_EQ(table.GetMaxNumber(), 14);
    EXPECT_EQ(table.GetCount(1), 4); // 0, 12 of 2019 and 2021, 14
    EXPECT_TRUE(table.GetModified()); // through the modified staff
}

TEST_F(KxStavesFiles, LookupsInsideAWalkOfTheTableLeaveTheWalkWhereItIs)
{
    WriteBytes(Global(QStringLiteral("STAVES.DAT")),
               "12|M\xe4r-2021|NL0012.DAT\r\n"
               "12|Mai-2019|NL0012.DAT\r\n"
               "14|Mai-2018|NL0014.DAT\r\n");
    for (const char* name : {"NL0012.DAT", "NL0014.DAT"})
        WriteBytes(Global(QString::fromLatin1(name)), "F|0.0|1|1.0|0.5\r\nU|0.0|0.0\r\nO|3.0|1.5\r\n");
    KxStaves table(feedback, 1);
    ASSERT_EQ(table.GetCount(1), 4);
    // Each step looks up a staff of two calibrations, one of one and an undefined one, as a reduction does.
    QStringList walked;
    // A first argument of 1 starts the walk and 0 continues it. The position is kept in the table,
    // so a lookup that moved it would disturb the loop.
    KxDataSet* set = table.GetNextDataSet(1, -1);
    // Eight steps are more than the four entries need. If a lookup restarted the walk, the limit
    // would end the loop with set still non-null, which the check after it reports.
    for (int step = 0; set && step < 8; ++step, set = table.GetNextDataSet(0, -1)) {
        const auto* staff = static_cast<const KxStaff*>(set->GetData());
        walked << (staff->GetNumber() ? QStringLiteral("%1 %2").arg(staff->GetNumber()).arg(staff->GetDateText())
                                      : QStringLiteral("0"));
        EXPECT_EQ(table.GetStaff(12)->GetDateText(), QStringLiteral("Mai-2019"));
        EXPECT_TRUE(table.HasStaff(14));
        EXPECT_FALSE(table.HasStaff(7));
    }
    EXPECT_EQ(set, nullptr) << "the walk did not end";
    EXPECT_EQ(walked, (QStringList{QStringLiteral("0"), QStringLiteral("12 Mai-2019"),
                                   QStringLiteral("12 M\u00e4r-2021"), QStringLiteral("14 Mai-2018")}));
}

TEST_F(KxStavesFiles, ListOfUsedAndOfAllStaves)
{
    Install(QStringLiteral("STAVES.DAT"), folders.dat);
    Install(QStringLiteral("NL0012.DAT"), folders.dat);
    KxStaves table(feedback, 1);
    ListRecorder used;
    KxIntArray numbers;
    numbers.Add(12);
    // Number 7 is not in the table. It is still listed under the number asked for, with the values
    // of an undefined staff: scale 1, factor 1 and no file name.
    numbers.Add(7);
    table.ListStaves(used, &numbers);
    EXPECT_EQ(used.log, (QStringList{QStringLiteral("template Niv.ListStaves 0"), QStringLiteral("STAFF=12"),
                                     QStringLiteral("SCALE=2"), QStringLiteral("FACT=0.50000"),
                                     QStringLiteral("TEMP=0.00100"), QStringLiteral("NULL=-302.50000"),
                                     QStringLiteral("$FILE=NL0012.DAT"), QStringLiteral("STAFF=7"),
                                     QStringLiteral("SCALE=1"), QStringLiteral("FACT=1.00000"),
                                     QStringLiteral("TEMP=0.00000"), QStringLiteral("NULL=0.00000"),
                                     QStringLiteral("$FILE="), QStringLiteral("output 1")}));
    ListRecorder all;
    // A null pointer lists the whole table, including the undefined staff 0.
    table.ListStaves(all, nullptr);
    EXPECT_EQ(all.log.first(), QStringLiteral("template Niv.ListStaves 1"));
    EXPECT_EQ(all.log.filter(QStringLiteral("STAFF=")), (QStringList{QStringLiteral("STAFF=0"), QStringLiteral("STAFF=12")}));
    EXPECT_EQ(all.log.last(), QStringLiteral("output 1"));
}

namespace
{
using KxStavesListTest = KxObsListFiles;
} // namespace

TEST_F(KxStavesListTest, UsedAndUndefinedStavesThroughTheTemplate)
{
    for (const char* name : {"STAVES.DAT", "NL0012.DAT"})
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("staves/") + QString::fromLatin1(name)),
                                folders.dat + QString::fromLatin1(name)));
    KxRecordingFeedback feedback;
    KxStaves table(feedback, 1);
    // ListStaves with given numbers loads its template with 0, so a station list is loaded with 1
    // and output first. The golden text is compared with the whole list.
    ASSERT_TRUE(Reports().LoadTemplate(QStringLiteral("Raw.ReduceStation"), 1));
    Reports().SetListValue(QStringLiteral("$NAME"), QStringLiteral("S1"));
    Reports().OutputList(1);
    KxIntArray numbers;
    numbers.Add(12);
    numbers.Add(7);
    table.ListStaves(Reports(), &numbers);
    const QString golden = QString::fromUtf8(Read(kxtest::DataPath(QStringLiteral("staves/liststaves.txt"))));
    // Converting to std::string lets a mismatch print as readable text.
    EXPECT_EQ(ListText().toStdString(), golden.toStdString());
}
