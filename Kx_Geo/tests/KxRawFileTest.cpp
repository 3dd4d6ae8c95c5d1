// KxRawFile: the native raw file written from the value slots against a fixture written from the record layout
// alone (tests/data/rawfile/make-raw-fixtures.py), read back record by record, the old 8-character layout and files
// without records refused, damaged records told and not taken, the writer's warnings and the item hand-over of
// device readers.

#include "rawfile/KxNivFile.h"
#include "rawfile/KxRawFile.h"

#include "KxRawTestSupport.h"
#include "KxTestEnv.h"

#include "KxRawSheetTestSupport.h"
#include "app/KxCoreServices.h"
#include "framework/ui/KxDialogFeedback.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxTime.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Point and station names fill a field of 16 characters, right-aligned: "P1" becomes 14 blanks and
// "P1". A longer name is not cut.
QString Name16(const char* name)
{
    return QString::fromLatin1(name).rightJustified(16, u' ');
}

/// Writes one target through SaveValues into a new file at `path` (Z-file name "Z.Z"); the lines written.
QStringList SaveOneTarget(const QString& path, KxReports* reports, KxRawValues& v, const char* station,
                          QString& target, int autoNumber = 0, int secondSetFirst = 0)
{
    KxRecordingFeedback feedback;
    KxRawFile file(feedback);
    file.SetReports(reports);
    // This name appears in the writer's warnings, as in "Speichern auf Messdatei Z.Z", whatever
    // file is really written.
    file.SetZFile(QStringLiteral("Z.Z"));
    if (!file.Open(path, 4))
        return {QStringLiteral("not opened")};
    std::array<int64_t, 6> lines{};
    tag_LINEINFO none;
    const int saved =
        file.SaveValues(v, Name16(station), target, none, none, lines, {}, autoNumber, secondSetFirst, 0, nullptr);
    // Closed before the lines are read back, so that the file on disk is complete.
    file.Close(1);
    // A failed step gives a text of its own in place of the lines, so the comparison in the test
    // names the step. A target dropped with a warning still counts as saved and gives an empty
    // list.
    return saved ? kxrawtest::Lines(path) : QStringList{QStringLiteral("not saved")};
}

/// Writes the targets of the fixture through SaveValues into `path`.
bool WriteFixtureTargets(KxRawFile& file, const QString& path)
{
    if (!file.Open(path, 4))
        return false;
    KxRawValues v;
    // The first two texts end up in record 04 of the fixture, the date and the time in record 05.
    std::array<QString, 4> texts{QStringLiteral("Projekt1"), QStringLiteral("AB"), QStringLiteral("19.12.2026"),
                                 QStringLiteral("1230")};
    std::array<int64_t, 6> lines{0, 11, 12, 13, 14, 15};
    tag_LINEINFO none;
    tag_LINEINFO tree;
    tree.pObjType = KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("BAUM"), 1, 1);
    const QString station = Name16("S1");
    // Slot 11 is set anew for each target, because SaveValues clears it. The name goes in as a
    // copy, as SaveValues may change it.
    auto save = [&](const char* target, const tag_LINEINFO& info, int eccentricityRecords = 0) {
        QString name = Name16(target);
        v.Set(11, 1);
        return file.SaveValues(v, station, name, none, info, lines, texts, 0, 0, eccentricityRecords, nullptr);
    };
    // These slots are just flagged; the contents of the two header records come from texts.
    for (int slot = 0; slot < 4; ++slot)
        v.Set(slot, 0);
    // Slots 4 and 5 share the name field of record 06: 20 and 1013 are written as "00201013".
    v.Set(4, 1013);
    v.Set(5, 20);
    v.Set(7, 1);
    v.Set(8, 1550);
    v.Set(9, 1234567);
    // The station record has room for two digits in front of the height, so the last two of
    // 1234567 remain: with 1550 this gives "6701550".
    v.Set(12, 1300);
    v.Set(13, 3);
    v.Set(30, 123.4567);
    // Height and prism number share the code field of the target: 3 and 1300 give "0301300".
    v.Set(31, 12.34567);
    v.Set(32, 98.7654);
    bool ok = save("P1", tree);
    lines = {0, 0, 0, 0, 0, 0};
    v.Set(30, 50);
    v.Set(31, 100);
    v.Set(32, 100);
    // Slots 33 and 34 add records of their own behind the measurement: P2 gives 20, then 60 with
    // 49.9 and 70 with 0.5.
    v.Set(33, 49.9);
    v.Set(34, 0.5);
    ok = ok && save("P2", none);
    // With slot 31 as the one measured value the record has code 80. It also shows that the
    // measurements of P2 do not carry over: the other two values are 0 in the fixture.
    v.Set(31, 250.5);
    ok = ok && save("P3", none);
    // Turns the measurement into record 22, whose code field holds this 250 where the target
    // height stood before.
    v.Set(15, 250);
    v.Set(30, 10);
    v.Set(31, 20);
    v.Set(32, 100);
    ok = ok && save("P4", none);
    // Together with the eccentricityRecords of 1 passed below, this 120 is written as a record 11
    // of its own ahead of the measurement of P5.
    v.Set(14, 120);
    v.Set(30, 5);
    v.Set(31, 30);
    v.Set(32, 99);
    ok = ok && save("P5", none, 1);
    // Both values are out of range for record 06, where the fixture shows "-9990000": -999 in
    // place of -250 and 0000 in place of 450.
    v.Set(4, 450);
    v.Set(5, -250);
    v.Set(30, 7);
    // Slot 30 alone gives code 30. P7 below sets slot 32 alone and gets code 40.
    ok = ok && save("P6", none);
    // The same weather again writes no second record 06: P7 follows P6 directly in the fixture.
    v.Set(4, 450);
    v.Set(5, -250);
    v.Set(32, 100);
    ok = ok && save("P7", none);
    // Close stands first, so the file is closed even when a save before it failed.
    return file.Close(1) && ok;
}
} // namespace

TEST_F(KxRawFileTest, SavedTargetsMatchTheFixtureByteForByte)
{
    KxRecordingFeedback feedback;
    KxRawFile file(feedback);
    file.SetReports(&reports);
    const QString path = dir.filePath(QStringLiteral("out.z"));
    ASSERT_TRUE(WriteFixtureTargets(file, path));
    // A comparison of raw bytes, so column widths, blanks and line ends count as well.
    EXPECT_EQ(kxrawtest::Bytes(path), kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawfile/written.z"))));
    // The replaced weather values of P6 pass without a warning.
    EXPECT_TRUE(reports.log.isEmpty()) << reports.log.join(u'\n').toStdString();
}

TEST_F(KxRawFileTest, ReadsBackEveryRecordOfTheFixture)
{
    struct Expected
    {
        int code;
        const char* name;
        const char* codeField;
        double v1, v2, v3;
    };
    // One row for each line of the fixture, in file order. Line numbers can simply be counted
    // along from 1, as there are no comment lines between the records.
    const Expected expected[] = {
        {4, "Projekt1", "00000AB", 0, 0, 0},        {5, "19.12.2026", "0001230", 0, 0, 0},
        {6, "00201013", "0000000", 0, 0, 0},        {10, "S1", "6701550", 0, 0, 0},
        {20, "P1", "0301300", 123.4567, 12.34567, 98.7654}, {20, "P2", "0301300", 50, 100, 100},
        {60, "P2", "0300000", 49.9, 0, 0},          {70, "P2", "0301300", 0, 0, 0.5},
        {80, "P3", "0300000", 0, 250.5, 0},         {22, "P4", "0300250", 10, 20, 100},
        {11, "P5", "0000120", 0, 0, 0},             {20, "P5", "0301300", 5, 30, 99},
        {6, "-9990000", "0000000", 0, 0, 0},        {30, "P6", "0301300", 7, 0, 0},
        {40, "P7", "0301300", 0, 0, 100},
    };
    KxRecordingFeedback feedback;
    KxRawFile file(feedback);
    ASSERT_EQ(file.Open(kxtest::DataPath(QStringLiteral("rawfile/written.z")), 1), 1);
    KxRawRecord record;
    uint64_t line = 1;
    for (const Expected& e : expected) {
        SCOPED_TRACE(line);
        // Read takes the line number, counted from 1, and returns the record's code.
        ASSERT_EQ(file.Read(record, line++), e.code);
        EXPECT_EQ(record.name, Name16(e.name));
        EXPECT_EQ(record.codeField, QString::fromLatin1(e.codeField));
        EXPECT_NEAR(record.values[0], e.v1, 1e-9);
        EXPECT_NEAR(record.values[1], e.v2, 1e-9);
        EXPECT_NEAR(record.values[2], e.v3, 1e-9);
    }
    // One line past the end gives -1, which differs from the 0 of a skipped line.
    EXPECT_EQ(file.Read(record, line), -1);
    // The eccentric target keeps its eccentric distance (mm) where a reader of the record takes it.
    file.Read(record, 10);
    EXPECT_EQ(record.codeField.mid(2, 5), QStringLiteral("00250"));
    file.Read(record, 5);
    EXPECT_EQ(KxObjectTypes::CodeFromLineInfo(record.info), QStringLiteral("BAUM"));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxRawFileTest, RefusesTheOld8CharacterLayoutAndFilesWithoutRecords)
{
    // Both fixtures get the same message, unlike the garbage.z files of a later test, which hold
    // lines but none shaped like a record.
    for (const char* fixture : {"rawfile/old8.z", "rawfile/comments.z"}) {
        SCOPED_TRACE(fixture);
        KxRecordingFeedback feedback;
        KxRawFile file(feedback);
        EXPECT_EQ(file.Open(kxtest::DataPath(QString::fromLatin1(fixture)), 1), 0);
        // Stops here when nothing was asked, as the checks below index the first question.
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("RawFile"));
        EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Datei ist im alten Z-Format (8-stellig).")));
        EXPECT_FALSE(file.IsOpen());
    }
}

TEST_F(KxRawFileTest, SkipsCommentsDeletedAndUnreadableLinesWithFileAndLine)
{
    const QString path = kxrawtest::WriteText(
        dir, QStringLiteral("mixed.z"),
        {QStringLiteral("! Kommentar"),
         QStringLiteral("   1 20 0301300               P1     10.0000    20.00000   100.00000* |"),
         QStringLiteral("   2 2x 0301300               P2     10.0000    20.00000   100.00000  |"),
         QStringLiteral("   3 20 0301300               P3     1a.0000    20.00000   100.00000  |"),
         QStringLiteral("   4 20 0301300               P4     11.0000    20.00000   100.00000  |")});
    KxRecordingFeedback feedback;
    KxRawFile file(feedback);
    file.SetReports(&reports);
    ASSERT_EQ(file.Open(path, 1), 1);
    KxRawRecord record;
    // Comment, deleted and damaged lines all return 0; the sixth read is past the end.
    const int codes[] = {0, 0, 0, 0, 20, -1};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(file.Read(record, i + 1), codes[i]) << "line " << i + 1;
    // The read past the end returned -1 and left the name of the last record in place.
    EXPECT_EQ(record.name, Name16("P4"));
    // The comment and the deleted line are passed over silently; the two damaged lines are
    // reported.
    ASSERT_EQ(reports.log.size(), 2);
    EXPECT_EQ(reports.log[0], QStringLiteral("Error 2 RawFile: Messwertdatei ") + path +
                                  QStringLiteral(", Zeile 3: Das Feld Code (Spalten 6-7) fehlt, ist unvollständig "
                                                 "oder ungültig. Der Datensatz wird nicht übernommen."));
    EXPECT_TRUE(reports.log[1].contains(QStringLiteral(", Zeile 4: Das Feld 1. Wert (Spalten 33-44) ")));
    EXPECT_EQ(file.GetWarningCount(), 2);
}

// Lines of blanks and control characters are skipped without a word; a line with a single character far behind
// the blanks is a record and, holding no code, is told as damaged.
TEST_F(KxRawFileTest, BlankLinesAreSkippedAndACharacterFarRightIsARecord)
{
    // Stands before and after the line under test, to show that the reading goes on behind it.
    const QString record = QStringLiteral("   4 20 0301300               P4     11.0000    20.00000   100.00000  |");
    const struct
    {
        QString line;
        int damaged;
    } cases[] = {
        {QString(), 0},
        {QString(40, u' '), 0},
        {QStringLiteral(" \t \t"), 0},
        {QString(200, u' ') + QStringLiteral("x"), 1},
        {QString(75, u' ') + QStringLiteral("|"), 1},
    };
    for (const auto& c : cases) {
        const QString path = kxrawtest::WriteText(dir, QStringLiteral("blank.z"), {record, c.line, record});
        KxRecordingFeedback feedback;
        KxRawFile file(feedback);
        file.SetReports(&reports);
        ASSERT_EQ(file.Open(path, 1), 1);
        KxRawRecord read;
        EXPECT_EQ(file.Read(read, 1), 20);
        // Blank and damaged lines return the same 0. The damaged flag and the warning count are
        // what tells them apart.
        EXPECT_EQ(file.Read(read, 2), 0) << c.line.size() << " characters";
        EXPECT_EQ(read.damaged, c.damaged != 0) << c.line.size() << " characters";
        EXPECT_EQ(file.Read(read, 3), 20);
        EXPECT_EQ(file.GetWarningCount(), c.damaged) << c.line.size() << " characters";
        // The next case writes to the same path, so the file is closed first.
        file.Close(0);
    }
}

// The information after the bar is the line's to its last character, however the line ends: right after it, with
// blanks after it, far to the right, or with no information at all; names, code fields and information of records
// read one after the other are each record's own.
TEST_F(KxRawFileTest, LineInformationAndNamesAreEachLinesOwn)
{
    KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("BAUM"), 1, 1);
    const QString values = QStringLiteral("     11.0000    20.00000   100.00000  |");
    // The two records differ in name, code field and information. Read alternately into one
    // record, anything left over from the line before would show.
    const QString longer = QStringLiteral("   4 20 0301300 ") + Name16("LONGNAME") + values;
    const QString shorter = QStringLiteral("   5 20 0201300 ") + Name16("P4") + values;
    const struct
    {
        QString info;
        const char* code;
    } cases[] = {
        {QStringLiteral("BAUM"), "BAUM"},
        {QStringLiteral("BAUM") + QString(120, u' '), "BAUM"},
        {QString(), ""},
        {QString(181, u' ') + QStringLiteral("BAUM"), "BAUM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info.size());
        const QString path = kxrawtest::WriteText(
            dir, QStringLiteral("info.z"), {longer + c.info, shorter, longer + QStringLiteral("BAUM|7|a"), shorter});
        KxRecordingFeedback feedback;
        KxRawFile file(feedback);
        file.SetReports(&reports);
        ASSERT_EQ(file.Open(path, 1), 1);
        // Deliberately one object for the four reads; a new one for each line would hide
        // leftovers.
        KxRawRecord read;
        ASSERT_EQ(file.Read(read, 1), 20);
        EXPECT_EQ(KxObjectTypes::CodeFromLineInfo(read.info), QString::fromLatin1(c.code));
        EXPECT_EQ(read.name, Name16("LONGNAME"));
        ASSERT_EQ(file.Read(read, 2), 20);
        EXPECT_EQ(KxObjectTypes::CodeFromLineInfo(read.info), QString());
        EXPECT_EQ(read.name, Name16("P4"));
        EXPECT_EQ(read.codeField, QStringLiteral("0201300"));
        ASSERT_EQ(file.Read(read, 3), 20);
        EXPECT_EQ(read.codeField, QStringLiteral("0301300"));
        EXPECT_EQ(KxObjectTypes::CodeFromLineInfo(read.info), QStringLiteral("BAUM"));
        // Bars separate the parts of the information: "BAUM|7|a" gives the object type BAUM, the
        // line code 7 and the attribute a.
        EXPECT_EQ(read.info.lineCode, QStringLiteral("7"));
        EXPECT_EQ(read.info.attributes, QStringLiteral("a"));
        ASSERT_EQ(file.Read(read, 4), 20);
        EXPECT_EQ(KxObjectTypes::CodeFromLineInfo(read.info), QString());
        EXPECT_TRUE(read.info.lineCode.isEmpty());
        EXPECT_TRUE(read.info.attributes.isEmpty());
        EXPECT_EQ(file.GetWarningCount(), 0);
        file.Close(0);
    }
}

// A record broken off inside a value read as if the value ended there: the direction 57.63000 cut after its "5"
// gave 5 gon. Each damaged record of rawfile/damaged.z is not taken, told once with file, line and the field
// (columns from 1) and counted; the records around it read as they stand.
TEST_F(KxRawFileTest, DamagedRecordsAreNotTakenAndToldWithLineAndField)
{
    struct Line
    {
        int code;
        const char* field; ///< the field told, null for a record taken
    };
    const Line lines[] = {
        {10, nullptr},
        {20, nullptr},
        {0, "2. Wert (Spalten 45-56)"},
        {20, nullptr},
        {0, "Punktname (Spalten 17-32)"},
        {20, nullptr},
        {10, nullptr},
        {0, "1. Wert (Spalten 33-44)"},
        {0, "Luftdruck (Spalten 29-32)"},
        {20, nullptr},
    };
    const QString path = kxtest::DataPath(QStringLiteral("rawfile/damaged.z"));
    KxRecordingFeedback feedback;
    KxRawFile file(feedback);
    file.SetReports(&reports);
    ASSERT_EQ(file.Open(path, 1), 1);
    KxRawRecord record;
    // Collects the expected messages in file order and is compared with the whole log, so an
    // additional or repeated message fails too.
    QStringList told;
    for (uint64_t i = 0; i < std::size(lines); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(file.Read(record, i + 1), lines[i].code);
        EXPECT_EQ(record.damaged, lines[i].field != nullptr);
        if (lines[i].field)
            told << QStringLiteral("Error 2 RawFile: Messwertdatei %1, Zeile %2: Das Feld %3 fehlt, ist "
                                   "unvollständig oder ungültig. Der Datensatz wird nicht übernommen.")
                        .arg(path)
                        .arg(i + 1)
                        .arg(QString::fromUtf8(lines[i].field));
    }
    // A second read refuses the record again but does not report it again: the log and the count
    // below stay at four.
    EXPECT_EQ(file.Read(record, 3), 0) << "read again";
    // The record keeps its code although Read returned 0. Code that uses a record has to go by the
    // return value or the damaged flag, not by record.code.
    EXPECT_EQ(record.code, 20) << "the code of a damaged record as it stands";
    file.Read(record, 5);
    EXPECT_EQ(record.code, 10);
    EXPECT_EQ(reports.log, told) << "each told once";
    EXPECT_EQ(file.GetWarningCount(), 4);
    ASSERT_EQ(file.Read(record, 2), 20);
    EXPECT_NEAR(record.values[1], 57.63, 1e-9);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// A file that is no Z-file at all (a letter with a point list) was refused as the old 8-character layout, with the
// advice to convert it; it is refused as what it is, by the raw and by the levelling reader.
TEST_F(KxRawFileTest, AFileWithoutRecordsIsNoZFileRatherThanTheOldLayout)
{
    for (const char* fixture : {"rawfile/garbage.z", "nivfile/garbage.z"}) {
        SCOPED_TRACE(fixture);
        const QString path = kxtest::DataPath(QString::fromLatin1(fixture));
        // Both readers share this feedback and open in this order, so message 0 is from the raw
        // file and message 1 from the levelling file.
        KxRecordingFeedback feedback;
        KxRawFile raw(feedback);
        EXPECT_EQ(raw.Open(path, 1), 0);
        KxNivFile levelling(feedback);
        EXPECT_EQ(levelling.Open(path, 1), 0);
        EXPECT_FALSE(raw.IsOpen() || levelling.IsOpen());
        ASSERT_EQ(feedback.Messages().size(), 2);
        EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("RawFile"));
        EXPECT_EQ(feedback.Messages()[0],
                  QStringLiteral("Die Datei %1 ist keine Z-Datei: Keine ihrer Zeilen hat die Form eines Datensatzes "
                                 "(zweistelliger Code in Spalte 6-7). Sie wird nicht geladen.")
                      .arg(path));
        EXPECT_EQ(feedback.Questions()[1].question.module, QStringLiteral("NivFile"));
        EXPECT_EQ(feedback.Messages()[1],
                  QStringLiteral("Die Datei %1 ist keine Nivellementdatei: Keine ihrer Zeilen hat die Form eines "
                                 "Datensatzes (zweistelliger Code in Spalte 6-7). Sie wird nicht geladen.")
                      .arg(path));
    }
}

// Leading zeros go only when the 16-character field itself begins with "0": a name or a text right-aligned behind
// blanks keeps them (a date, the weather of record 06), and the levelling file reads by the same rule.
TEST_F(KxRawFileTest, LeadingZerosGoOnlyWhenTheFieldBeginsWithZero)
{
    const QString path = kxrawtest::WriteText(
        dir, QStringLiteral("zeros.z"),
        {QStringLiteral("   1 05 0000815       01.02.2023"), QStringLiteral("   2 06 0000000         00181005"),
         QStringLiteral("   3 20 0301300 0000000000000012     10.0000    20.00000   100.00000  |"),
         QStringLiteral("   4 20 0301300             0012     10.0000    20.00000   100.00000  |")});
    KxRecordingFeedback feedback;
    KxRawFile file(feedback);
    ASSERT_EQ(file.Open(path, 1), 1);
    const char* names[] = {"01.02.2023", "00181005", "12", "0012"};
    KxRawRecord record;
    for (int i = 0; i < 4; ++i) {
        // The codes differ (05, 06 and 20), so the test just asks for a record that was taken.
        ASSERT_GT(file.Read(record, i + 1), 0) << i;
        EXPECT_EQ(record.name, Name16(names[i])) << i;
    }
    // A short name is seen as right-aligned in its field, which then begins with a blank: "0012"
    // keeps its zeros. The 16-character form below begins with "0" and loses them.
    EXPECT_EQ(file.PrepareName(QStringLiteral("0012"), nullptr), Name16("0012"));
    EXPECT_EQ(file.PrepareName(QStringLiteral("0000000000000012"), nullptr), Name16("12"));
    KxNivFile levelling(feedback);
    ASSERT_EQ(levelling.Open(kxtest::DataPath(QStringLiteral("nivfile/written.z")), 1), 1);
    KxNivRecord niv;
    ASSERT_EQ(levelling.Read(niv, 3), 6);
    EXPECT_EQ(niv.name, Name16("00181005"));
}

TEST(KxZFileBlock, SignFromAnyMinusInTheBlock)
{
    struct Case
    {
        const char* text;
        double expected;
    };
    // Blocks of eight characters with the minus behind the number, apart from it, or directly
    // before it. A block without a number gives 0.
    const Case cases[] = {{"  12.50-", -12.5}, {"- 3.25  ", -3.25}, {"  -7    ", -7}, {"   abc  ", 0}, {" 42.125 ", 42.125}};
    for (const Case& c : cases) {
        int error = 0;
        EXPECT_DOUBLE_EQ(KxZFile::GetDoubleOfBlock(QString::fromLatin1(c.text), 0, 8, 0, &error), c.expected)
            << c.text;
    }
}

// Blocks of digits only (a prism number, a height in millimetres) read as the integer they spell, a zero unsigned; a
// block with a minus, a blank or another character anywhere reads as before, "-0000" as a signed zero.
TEST(KxZFileBlock, DigitBlocksReadAsTheirIntegerAndOthersAsBefore)
{
    struct Case
    {
        const char* text;
        int start;
        int length;
        double expected;
        bool negative;
        int error;
    };
    // Start and length cut the block out of the text: from position 2, five characters of
    // "0101550" are "01550", so 1550. A letter gives error 2 but the value is still read. A text
    // that ends early is read as far as it goes, "12" from position 1 giving 2 without error,
    // while a start behind the text gives 0 with error 1.
    const Case cases[] = {{"0101550", 0, 2, 1, false, 0},
                          {"0101550", 2, 5, 1550, false, 0},
                          {"0100000", 2, 5, 0, false, 0},
                          {"01-0000", 2, 5, 0, true, 0},
                          {"0101550", 0, 7, 101550, false, 0},
                          {"999999999999999", 0, 15, 999999999999999.0, false, 0},
                          {"01 1550", 2, 5, 1550, false, 0},
                          {"01a1550", 2, 5, 1550, false, 2},
                          {"12", 1, 5, 2, false, 0},
                          {"0101550", 7, 2, 0, false, 1}};
    for (const Case& c : cases) {
        // Starts at -1, a value that no case expects, so the function has to set the error itself,
        // also to 0.
        int error = -1;
        const double value = KxZFile::GetDoubleOfBlock(QString::fromLatin1(c.text), c.start, c.length, 0, &error);
        // Exact comparison is possible: the values are whole numbers, and even the one with 15
        // digits is held exactly by a double.
        EXPECT_EQ(value, c.expected) << c.text << " from " << c.start;
        // A plain comparison takes -0.0 and 0.0 as equal, so the sign is checked by itself.
        EXPECT_EQ(std::signbit(value), c.negative) << c.text << " from " << c.start;
        EXPECT_EQ(error, c.error) << c.text << " from " << c.start;
    }
}

TEST_F(KxRawFileTest, WriterWarningsReplaceOrKeepValuesAndNameTheFile)
{
    struct Case
    {
        const char* what;
        std::function<void(KxRawValues&)> fill;
        const char* station;
        const char* message;
        const char* record; ///< the measurement record written, empty when none
    };
    // A height of 150000 mm is replaced by 99990, the prism number 120 keeps its last two digits
    // as "20", and of two eccentricities the 200 of slot 17 is written and the 100 of slot 14 is
    // not. A target without any measurement writes nothing, not even its station. A station named
    // "?" is reported, yet its records are written.
    const Case cases[] = {
        {"target height", [](KxRawValues& v) { v.Set(12, 150000); v.Set(30, 10); }, "S1",
         "Error 2 RawFile: Speichern auf Messdatei Z.Z: Ungültige Zielhöhe 150.000m auf Standpunkt S1 zum Zielpunkt "
         "P1. Der Wert 99.990m wird als neue Zielhöhe gesetzt.",
         "   2 30 0099990               P1     10.0000           0           0  |"},
        {"no observation", [](KxRawValues& v) { v.Set(12, 1000); }, "S1",
         "Error 2 RawFile: Messwertdatei , Zeile 0: Zielung ohne Beobachtung.", ""},
        {"prism number", [](KxRawValues& v) { v.Set(13, 120); v.Set(30, 10); }, "S1",
         "Error 2 RawFile: Speichern auf Messdatei Z.Z: Ungültige Prismennummer 120.",
         "   2 30 2000000               P1     10.0000           0           0  |"},
        {"station without name", [](KxRawValues& v) { v.Set(30, 10); }, "?",
         "Error 2 RawFile: Speichern auf Messdatei Z.Z: Zielpunkt P1 ohne Standpunkt.",
         "   2 30 0000000               P1     10.0000           0           0  |"},
        {"two eccentricities", [](KxRawValues& v) { v.Set(14, 100); v.Set(17, 200); v.Set(30, 10); }, "S1",
         "Error 2 RawFile: Zum Zielpunkt P1 wurden mehrere Exzentrizitäten gemessen. Es kann jedoch nur eine "
         "ausgewertet werden.",
         "   2 34 0000200               P1     10.0000           0           0  |"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log belongs to the fixture and would otherwise carry the messages of the case
        // before.
        reports.log.clear();
        KxRawValues v;
        // Slot 7 brings the station record and slot 11 the target. They are set before fill, which
        // adds what is special to the case.
        v.Set(7, 1);
        v.Set(11, 1);
        c.fill(v);
        QString target = Name16("P1");
        const QStringList written =
            SaveOneTarget(dir.filePath(QString::fromLatin1(c.what) + QStringLiteral(".z")), &reports, v, c.station,
                          target);
        EXPECT_TRUE(reports.log.contains(QString::fromUtf8(c.message))) << reports.log.join(u'\n').toStdString();
        // An empty text marks the case that must leave the file without any line.
        if (*c.record == 0) {
            EXPECT_TRUE(written.isEmpty());
            continue;
        }
        // The station record comes first, which is why the expected measurements carry the number
        // 2.
        ASSERT_EQ(written.size(), 2);
        EXPECT_EQ(written[1], QString::fromLatin1(c.record));
    }
}

TEST_F(KxRawFileTest, StationWithoutObservationWaitsForTheNextTarget)
{
    KxRecordingFeedback feedback;
    KxRawFile file(feedback);
    file.SetReports(&reports);
    const QString path = dir.filePath(QStringLiteral("wait.z"));
    ASSERT_TRUE(file.Open(path, 4));
    KxRawValues v;
    v.Set(7, 1);
    QString target = Name16("P1");
    std::array<int64_t, 6> lines{};
    tag_LINEINFO none;
    // Slot 11 is not set, so there is a station but no target. The call succeeds and holds the
    // station back.
    ASSERT_EQ(file.SaveValues(v, Name16("S9"), target, none, none, lines, {}, 0, 0, 0, nullptr), 1);
    // Success without a line written: a caller cannot tell from the return value whether something
    // is in the file yet.
    EXPECT_EQ(file.GetLinesWritten(), 0);
    v.Set(11, 1);
    v.Set(31, 50);
    // This call writes two lines, the waiting station and then the target. The measurement in slot
    // 31 alone gives code 80.
    ASSERT_EQ(file.SaveValues(v, Name16("S9"), target, none, none, lines, {}, 0, 0, 0, nullptr), 1);
    file.Close(1);
    const QStringList written = kxrawtest::Lines(path);
    ASSERT_EQ(written.size(), 2);
    EXPECT_TRUE(written[0].startsWith(QStringLiteral("   1 10 0000000               S9")));
    EXPECT_TRUE(written[1].startsWith(QStringLiteral("   2 80 0000000               P1")));
}

TEST_F(KxRawFileTest, TargetHeightChangesBecomeRemarksAndTheHeaderComesFirst)
{
    // With this setting the writer puts its comment header before the records. Tests that leave it
    // alone expect records only.
    KxCoreServices::Get().SetSetting(1, 27);
    KxRecordingFeedback feedback;
    KxRawFile file(feedback);
    file.SetReports(&reports);
    // Has to be switched on for the remarks about changed heights to be written.
    file.SetCheckTargetHeight(1);
    const QString path = dir.filePath(QStringLiteral("remarks.z"));
    ASSERT_TRUE(file.Open(path, 4));
    KxRawValues v;
    tag_LINEINFO none;
    std::array<int64_t, 6> lines{};
    // The first height has nothing before it to differ from and the second is equal, so the third
    // alone causes a remark.
    for (double height : {1300.0, 1300.0, 1500.0}) {
        QString target = Name16("P1");
        // Set in each round, because SaveValues clears slot 11.
        v.Set(11, 1);
        v.Set(12, height);
        v.Set(30, 10);
        ASSERT_EQ(file.SaveValues(v, Name16("S1"), target, none, none, lines, {}, 0, 0, 0, nullptr), 1);
    }
    file.Close(1);
    const QStringList written = kxrawtest::Lines(path);
    // Five header lines, then three records and one remark. There is no station record, as slot 7
    // is not set.
    ASSERT_EQ(written.size(), 5 + 4);
    EXPECT_EQ(written[0], QStringLiteral("!") + QString(85, u'-'));
    EXPECT_TRUE(written[1].startsWith(QStringLiteral("! Folgende Daten wurden von ")));
    EXPECT_EQ(written[3], QStringLiteral("!    Co IP Höhe Punktbezeichnung  1.Wert (D) 2.Wert (Hz)  3.Wert (V)  "
                                         "|Objektart|Liniencode|Attr..."));
    EXPECT_TRUE(written[5].startsWith(QStringLiteral("   1 30")));
    EXPECT_TRUE(written[6].startsWith(QStringLiteral("   2 30")));
    EXPECT_EQ(written[7], QStringLiteral("! Zielhöhe 1.300 m -> 1.500 m."));
    // The remark takes up number 3 without showing it, so this record is number 4. The header
    // lines are not counted: the first record has number 1.
    EXPECT_TRUE(written[8].startsWith(QStringLiteral("   4 30 0001500")));
}

TEST_F(KxRawFileTest, TheHeadersTellTheTimeOfTheSuitesClock)
{
    // A generator that must write the same file on every run fixes the suite's clock; the headers follow it.
    KxCoreServices::Get().SetSetting(1, 27);
    // Governs the time as long as it is in scope, so it is made before the files are opened.
    const kxw::ManualClock clock(1'000, QDateTime(QDate(2023, 3, 7), QTime(8, 5)));
    // The expected text goes through the same formatting functions, so the test does not fix a
    // date format of its own.
    KxTime expected;
    expected.SetTime(2023, 3, 7, 8, 5, 0);
    const QString stamp = QStringLiteral(" am %1 um %2 ").arg(expected.FormatDate(), expected.FormatTime());
    KxRecordingFeedback feedback;
    {
        // The block ends the life of the file object before its lines are read below.
        KxRawFile raw(feedback);
        raw.SetReports(&reports);
        ASSERT_TRUE(raw.Open(dir.filePath(QStringLiteral("clock.z")), 4));
        KxRawValues v;
        v.Set(11, 1);
        v.Set(30, 10);
        QString target = Name16("P1");
        std::array<int64_t, 6> lines{};
        tag_LINEINFO none;
        ASSERT_EQ(raw.SaveValues(v, Name16("S1"), target, none, none, lines, {}, 0, 0, 0, nullptr), 1);
        raw.Close(1);
    }
    {
        KxNivFile niv(feedback);
        niv.SetReports(&reports);
        ASSERT_EQ(niv.Open(dir.filePath(QStringLiteral("clock-niv.z")), 4), 1);
        // The levelling file collects single values: the point name, then its back sight.
        // FlushData then passes on what has been collected, before Close.
        ASSERT_EQ(niv.SaveValue(1, nullptr, nullptr, 1, KxNivFile::kPointName, 0, QStringLiteral("BM1"), nullptr, 0), 1);
        ASSERT_EQ(niv.SaveValue(1, nullptr, nullptr, 1, KxNivFile::kBackSight, 1.2, QString(), nullptr, 0), 1);
        ASSERT_EQ(niv.FlushData(nullptr), 1);
        niv.Close(1);
    }
    for (const char* name : {"clock.z", "clock-niv.z"}) {
        const QStringList written = kxrawtest::Lines(dir.filePath(QString::fromLatin1(name)));
        // Makes sure that the second line, the one with the time, exists before it is indexed.
        ASSERT_GT(written.size(), 1) << name;
        EXPECT_TRUE(written[1].contains(stamp)) << name << ": " << written[1].toStdString();
    }
}

TEST_F(KxRawFileTest, AppendKeepsTheOldRecordsOverwriteReplacesThem)
{
    const QString path = dir.filePath(QStringLiteral("modes.z"));
    // Writes one target with a new file object, so nothing but the file on disk links the calls.
    // An ASSERT in here leaves just the lambda, and the test itself goes on.
    auto writeOne = [&](int mode, const char* target) {
        KxRecordingFeedback feedback;
        KxRawFile file(feedback);
        ASSERT_TRUE(file.Open(path, mode));
        KxRawValues v;
        v.Set(11, 1);
        v.Set(30, 10);
        QString name = Name16(target);
        std::array<int64_t, 6> lines{};
        tag_LINEINFO none;
        ASSERT_EQ(file.SaveValues(v, Name16("S1"), name, none, none, lines, {}, 0, 0, 0, nullptr), 1);
        ASSERT_TRUE(file.Close(1));
    };
    // Mode 4 starts the file anew and mode 5 adds to it.
    writeOne(4, "P1");
    writeOne(5, "P2");
    QStringList written = kxrawtest::Lines(path);
    // One line for each call: no header and, without slot 7, no station record.
    ASSERT_EQ(written.size(), 2);
    EXPECT_TRUE(written[0].contains(QStringLiteral(" P1 ")));
    EXPECT_TRUE(written[1].contains(QStringLiteral(" P2 ")));
    writeOne(4, "P3");
    written = kxrawtest::Lines(path);
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written[0].contains(QStringLiteral(" P3 ")));
    // An overwrite that writes nothing leaves no old records behind to be read as new.
    KxRecordingFeedback feedback;
    KxRawFile empty(feedback);
    // Opened for overwriting and closed without a save: the close succeeds, and the record of P3
    // is gone.
    ASSERT_TRUE(empty.Open(path, 4));
    ASSERT_TRUE(empty.Close(1));
    EXPECT_TRUE(kxrawtest::Bytes(path).isEmpty());
}

TEST(KxRawFileItems, DeviceReaderHandOverDropsEarlyTargetsNamesNamelessOnesAndDerivesTheFace)
{
    KxRecordingFeedback feedback;
    KxRawFile file(feedback);
    QString name;
    int64_t line = 0;
    // A target line before any station is never handed over.
    file.SetCurrentLine(1);
    file.setTempText(30, QStringLiteral("T0"));
    EXPECT_EQ(file.TryTempToData(30, name, &line), 0u);
    file.SetCurrentLine(2);
    file.setTempText(10, QStringLiteral("S1"));
    // A station is not handed over by its own name. It waits for the target line that completes
    // it.
    EXPECT_EQ(file.TryTempToData(10, name, &line), 0u);
    // The first target line completes the station.
    file.SetCurrentLine(3);
    // Slot 42 holds the zenith angle. This target line has no name, which is what the "?" below
    // goes back to.
    file.setTempText(42, 200.0);
    // The caller asks with 30, the target name, and gets 10 back: the station comes first and the
    // target stays pending.
    EXPECT_EQ(file.TryTempToData(30, name, &line), 10u);
    EXPECT_EQ(name, Name16("S1"));
    // The caller clears what it has taken; after this the pending target is next.
    file.ClearStation();
    // A target name hands over the target before it: without a name it is "?", its zenith angle of exactly
    // 200 gon gives face "2".
    file.SetCurrentLine(4);
    file.setTempText(30, QStringLiteral("T2"));
    // This angle arrives together with the name T2 and belongs to T2, not to the target handed
    // over next.
    file.setTempText(42, 99.0);
    EXPECT_EQ(file.TryTempToData(30, name, &line), 30u);
    EXPECT_EQ(name, Name16("?"));
    EXPECT_EQ(line, 4);
    // The face follows from the zenith angle: 200 gives "2" here, and the 99 of T2 gives "1"
    // below.
    EXPECT_EQ(file.GetTargetItem(48, nullptr), QStringLiteral("2"));
    file.ClearTarget();
    // The next reading starts with the values kept for it.
    file.TempToData();
    file.SetCurrentLine(5);
    file.setTempText(30, QStringLiteral("T3"));
    // As before, the new name T3 releases the target in front of it, T2.
    EXPECT_EQ(file.TryTempToData(30, name, &line), 30u);
    EXPECT_EQ(name, Name16("T2"));
    EXPECT_EQ(file.GetTargetItem(48, nullptr), QStringLiteral("1"));
    // S1 alone counts; the early T0 did not create a station.
    EXPECT_EQ(file.GetStationCount(), 1);
}

TEST_F(KxRawFileTest, EachNativeReaderRefusesTheOtherNativeFile)
{
    KxRecordingFeedback feedback;
    KxRawFile raw(feedback);
    const QString levelling = kxtest::DataPath(QStringLiteral("nivfile/written.z"));
    // Both files share the Z-file form of a two-digit code in its columns, so each reader has to
    // recognise the other kind and say so.
    EXPECT_EQ(raw.Open(levelling, 1), 0);
    EXPECT_FALSE(raw.IsOpen());
    KxNivFile niv(feedback);
    const QString total = kxtest::DataPath(QStringLiteral("rawfile/written.z"));
    EXPECT_EQ(niv.Open(total, 1), 0);
    EXPECT_FALSE(niv.IsOpen());
    // The raw reader opened first, so its refusal of the levelling file is the first message.
    EXPECT_EQ(feedback.Messages(),
              (QStringList{QStringLiteral("Die Datei ") + levelling +
                               QStringLiteral(" ist keine Z-Datei tachymetrischer Rohdaten, sondern eine "
                                              "Nivellementdatei. Sie wird nicht geladen."),
                           QStringLiteral("Die Datei ") + total +
                               QStringLiteral(" ist keine Nivellementdatei, sondern eine Z-Datei tachymetrischer "
                                              "Rohdaten. Sie wird nicht geladen.")}));
}

TEST_F(KxRawFileTest, ReformatReportRowNamesTheTypeTheZFileAndTheSource)
{
    KxRecordingFeedback feedback;
    KxRawFile file(feedback);
    file.SetReports(&reports);
    file.SetZFile(QStringLiteral("/tmp/out.z"));
    // The report row shows the name of the device type at this index, here "Leica GSI-16".
    file.SetTypeIndex(9);
    KxRawFile source(feedback);
    // The source has to be open, as the row takes its file name from it.
    ASSERT_EQ(source.Open(kxtest::DataPath(QStringLiteral("rawfile/written.z")), 1), 1);
    // Nothing is written as long as SetReport(1) has not been called.
    file.Report(source);
    EXPECT_TRUE(reports.log.isEmpty());
    file.SetReport(1);
    file.Report(source);
    // The row has the number 1 although Report was called twice: the silent call did not count.
    EXPECT_EQ(reports.log, (QStringList{QStringLiteral("$TYPE=Leica GSI-16"), QStringLiteral("$ZFILE=/tmp/out.z"),
                                        QStringLiteral("NO=1"), QStringLiteral("$FILE=") + source.GetName()}));
}

TEST_F(KxRawFileTest, PrepareMakesTheFirstOfSeveralNativeFilesReadyAfterTheQuestion)
{
    const QString raw = kxtest::DataPath(QStringLiteral("rawfile/written.z"));
    const QString niv = kxtest::DataPath(QStringLiteral("nivfile/written.z"));
    const QString old = kxtest::DataPath(QStringLiteral("rawfile/old8.z"));
    struct Case
    {
        const char* what;
        // The dialog's answer: the position of the file type, the chosen paths, the PKU method and
        // the path of the PKU table.
        KxZFileChoice choice;
        // Given to whatever question comes up in the case.
        std::int64_t answer;
        int rawResult;
        int nivResult;
        // The questions of both readers together, since they share one feedback.
        int questions;
    };
    const QString table = dir.filePath(QStringLiteral("PKU.DAT"));
    kxrawtest::WriteText(dir, QStringLiteral("PKU.DAT"), {QStringLiteral("A B")});
    // The counts add up as follows. One raw file: the raw reader asks nothing and the levelling
    // reader refuses, 1. Several files: both ask first and the levelling reader then refuses, 3;
    // declined, both stop after asking, 2. A device format or the old layout is refused by both,
    // 2. Without a path neither says anything.
    const Case cases[] = {
        {"one file", {1, {raw}, 0, {}}, 1, 1, 0, 1},
        {"several files, the first loaded", {1, {raw, niv}, 0, {}}, 1, 1, 0, 3},
        {"several files, declined", {1, {raw, niv}, 2, {}}, 2, 0, 0, 2},
        {"a device format", {4, {raw}, 0, {}}, 1, 0, 0, 2},
        {"the old layout", {1, {old}, 0, {}}, 1, 0, 0, 2},
        {"no file", {1, {}, 0, {}}, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxRecordingFeedback feedback;
        feedback.SetDefaultAnswer(c.answer);
        KxRawFile rawFile(feedback);
        EXPECT_EQ(rawFile.Prepare(c.choice), c.rawResult);
        // Prepare checks the file and remembers its name but does not leave it open, so a caller
        // still has to open it.
        EXPECT_FALSE(rawFile.IsOpen());
        if (c.rawResult) {
            EXPECT_EQ(rawFile.GetFileName(), c.choice.paths.first());
        }
        // The levelling reader refuses a raw file as a whole.
        KxNivFile nivFile(feedback);
        EXPECT_EQ(nivFile.Prepare(c.choice), c.nivResult);
        EXPECT_EQ(feedback.Questions().size(), c.questions);
    }
    KxRecordingFeedback feedback;
    KxRawFile file(feedback);
    // Method 1 needs an existing table. PKU.DAT was written above, so the method and its path are
    // kept.
    ASSERT_EQ(file.Prepare({1, {raw}, 1, table}), 1);
    QString pku;
    EXPECT_EQ(file.GetPkuMethod(pku), 1);
    EXPECT_EQ(pku, table);
    // A missing table does not make Prepare fail. The method goes back to 0, and as the last check
    // shows, no question is raised.
    ASSERT_EQ(file.Prepare({1, {raw}, 1, dir.filePath(QStringLiteral("missing.dat"))}), 1);
    EXPECT_EQ(file.GetPkuMethod(pku), 0);
    KxNivFile levelling(feedback);
    // Unlike the raw reader, the levelling reader also accepts its file in the old layout.
    for (const char* fixture : {"nivfile/written.z", "nivfile/old8.z"})
        EXPECT_EQ(levelling.Prepare({1, {kxtest::DataPath(QString::fromLatin1(fixture))}, 0, {}}), 1) << fixture;
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxRawFileTest, ControlBaseStaffFaceAndAutoNumberSlotsGiveTheirRecords)
{
    struct Case
    {
        const char* what;
        std::function<void(KxRawValues&)> fill;
        int autoNumber;
        int secondSetFirst;
        QStringList records;
        const char* nameAfter;
    };
    // Slot 18 gives code 85 and slot 19 code 90, both with neither the target height nor, for the
    // base staff, the distance of 10. Slots 35 and 36 stand in for direction and zenith angle of
    // face I, and 37 and 38 hold face II, which is written when secondSetFirst is 1. With
    // automatic numbers P1 is counted up to P2 for the record, and P3 is handed back for the next
    // target.
    const Case cases[] = {
        {"control direction", [](KxRawValues& v) { v.Set(18, 1); v.Set(31, 100); v.Set(32, 100); }, 0, 0,
         {QStringLiteral("   1 85 0000000               P1           0   100.00000   100.00000  |")}, "P1"},
        {"base staff", [](KxRawValues& v) { v.Set(19, 1); v.Set(30, 10); v.Set(31, 50); v.Set(32, 100); }, 0, 0,
         {QStringLiteral("   1 90 0000000               P1      0.0000    50.00000   100.00000  |")}, "P1"},
        {"face I stands in", [](KxRawValues& v) { v.Set(30, 10); v.Set(35, 120); v.Set(36, 95); }, 0, 0,
         {QStringLiteral("   1 20 0001300               P1     10.0000   120.00000    95.00000  |")}, "P1"},
        {"face II dropped without the second set first",
         [](KxRawValues& v) { v.Set(30, 10); v.Set(31, 20); v.Set(32, 95); v.Set(37, 220); v.Set(38, 305); }, 0, 0,
         {QStringLiteral("   1 20 0001300               P1     10.0000    20.00000    95.00000  |")}, "P1"},
        {"second set first: face I, then face II",
         [](KxRawValues& v) {
             // Slots 31 and 32 are filled as well, to show that 35 and 36 win: the first record
             // has 21 and 96, not 20 and 95. The distance goes with face I, and the record of face
             // II has 0 in its place.
             v.Set(30, 10);
             v.Set(31, 20);
             v.Set(32, 95);
             v.Set(35, 21);
             v.Set(36, 96);
             v.Set(37, 221);
             v.Set(38, 304);
         },
         0, 1,
         {QStringLiteral("   1 20 0001300               P1     10.0000    21.00000    96.00000  |"),
          QStringLiteral("   2 20 0001300               P1           0   221.00000   304.00000  |")},
         "P1"},
        {"automatic numbers", [](KxRawValues& v) { v.flag[11] = 0; v.Set(31, 20); }, 1, 0,
         {QStringLiteral("   1 80 0000000               P2           0    20.00000           0  |")}, "P3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxRawValues v;
        v.Set(11, 1);
        v.Set(12, 1300);
        // Runs after the defaults so that a case can take one back, as the automatic numbers do
        // with the flag of slot 11.
        c.fill(v);
        QString target = Name16("P1");
        EXPECT_EQ(SaveOneTarget(dir.filePath(QString::fromLatin1(c.what) + QStringLiteral(".z")), &reports, v, "S1",
                                target, c.autoNumber, c.secondSetFirst),
                  c.records);
        // The name is passed by reference and may come back changed, which is how the next
        // automatic number reaches the caller.
        EXPECT_EQ(target, Name16(c.nameAfter));
        // Slots 11 and 14 to 18 never outlast the call; the target height stays for the next.
        EXPECT_EQ(v.flag[11] + v.flag[14] + v.flag[15] + v.flag[16] + v.flag[17] + v.flag[18], 0);
        EXPECT_EQ(v.flag[12], 1);
    }
    EXPECT_TRUE(reports.log.isEmpty()) << reports.log.join(u'\n').toStdString();
}

// Point information in the old fixed-column layout: its line coding is asked once for the file ("Migration der
// Liniencodierung"); every record then takes its code from the old columns. A cancelled question reads no record's
// information, stores nothing and asks again at the next record.
TEST_F(KxRawFileTest, OldLayoutInformationAsksOnceForItsLineCoding)
{
    // No bar follows the values. The "12" stands in a fixed column behind them, which makes this
    // the old layout.
    const QString record =
        QStringLiteral("  15 20 0301300               P%1    123.4567    12.34567    98.76540    12");
    const QString path = kxrawtest::WriteText(dir, QStringLiteral("OLD.Z"), {record.arg(1), record.arg(2)});
    KxLinkMethodGuard guard;
    // A feedback that opens real dialogs, so the question is answered through the modal driver and
    // not recorded.
    KxDialogFeedback feedback;
    kxw::test::ModalDriver modal;
    const auto read = [&](bool answered) {
        QList<int> codes;
        KxRawFile file(feedback);
        EXPECT_EQ(file.Open(path, 1), 1);
        // Forgets an earlier answer before the first record is read, so both runs of the lambda
        // start with the question open.
        guard.types->ResetOldLineInfo();
        KxRawRecord raw;
        for (std::uint64_t line = 1; line <= 2; ++line)
            codes << file.Read(raw, line);
        if (answered) EXPECT_EQ(KxObjectTypes::CodeFromLineInfo(raw.info), QStringLiteral("12"));
        file.Close(0);
        return codes;
    };
    // Registered for a single showing, so the two records have to manage with one question. The
    // cancelled run below expects two.
    modal.onModal(7070, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.comboItems(7041).value(0), QStringLiteral("Objektart"));
        d.select(7071, 2);
        d.click(IDOK);
    });
    EXPECT_EQ(read(true), (QList<int>{20, 20}));
    EXPECT_EQ(guard.types->GetOldLineInfo(), 0) << "the object type's column";
    // The second selection made in the dialog is stored as well, as the link method.
    EXPECT_EQ(guard.types->GetLinkMethod(nullptr, nullptr, nullptr), 2);

    modal.onModal(
        7070, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); }, 2);
    const QList<int> cancelled = read(false);
    // The value returned for a cancelled record is left open; it just must not be the 20 of a
    // record taken.
    EXPECT_NE(cancelled.value(0), 20);
    EXPECT_NE(cancelled.value(1), 20);
    EXPECT_EQ(guard.types->GetOldLineInfo(), -1) << "nothing stored";
    // The object types are shared through the core services, so the state is put back for the
    // tests that follow.
    guard.types->ResetOldLineInfo();
}

TEST_F(KxRawFileTest, TheHeaderNamesTheProgramOfTheFilesReportWriter)
{
    KxCoreServices::Get().SetSetting(1, 27);
    struct Case
    {
        const char* what;
        bool withReports;
        QString program;
    };
    // The name is set on the report writer alone, so the case without a writer cannot see it and
    // falls back to Qt's application name.
    reports.SetAppName(QStringLiteral("ORTELA 12/26"));
    for (const Case& c : {Case{"the writer's program", true, QStringLiteral("ORTELA 12/26")},
                          Case{"no writer: the name Qt knows", false, QCoreApplication::applicationName()}}) {
        KxRecordingFeedback feedback;
        KxRawFile file(feedback);
        file.SetReports(c.withReports ? &reports : nullptr);
        // Both cases write to the same path. Mode 4 replaces the file, so the second header is not
        // read from the first run.
        const QString path = dir.filePath(QStringLiteral("header.z"));
        ASSERT_TRUE(file.Open(path, 4)) << c.what;
        KxRawValues v;
        v.Set(11, 1);
        v.Set(12, 1300);
        v.Set(30, 10);
        QString target = Name16("P1");
        tag_LINEINFO none;
        std::array<int64_t, 6> lines{};
        ASSERT_EQ(file.SaveValues(v, Name16("S1"), target, none, none, lines, {}, 0, 0, 0, nullptr), 1) << c.what;
        file.Close(1);
        const QStringList written = kxrawtest::Lines(path);
        ASSERT_GE(written.size(), 2) << c.what;
        // The blank behind the name makes sure that the whole name is compared and not just its
        // beginning.
        EXPECT_TRUE(written[1].startsWith(QStringLiteral("! Folgende Daten wurden von ") + c.program + u' '))
            << c.what << ": " << written[1].toStdString();
    }
}
