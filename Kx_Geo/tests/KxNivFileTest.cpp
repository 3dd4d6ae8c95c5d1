// KxNivFile: the native levelling file written value by value against a fixture written from the line layout
// alone (tests/data/nivfile/make-niv-fixtures.py), read back line by line in both name layouts, damaged records
// told and not taken, the context records, and a converter's two passes with the sequence analysis between them.

#include "rawfile/KxNivFile.h"

#include "KxRawTestSupport.h"
#include "KxTestEnv.h"

#include "objects/KxObjectTypes.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>
#include <span>
#include <vector>

namespace
{
// Read hands names back at their full width of 16 characters, so expected names need the same
// blanks on the left.
QString Niv16(const char* name)
{
    return QString::fromLatin1(name).rightJustified(16, u' ');
}

/// One value handed to SaveValue: the source line, the entry, the value and the text.
struct NivValue
{
    // Values with the same number belong to one source line. The number also stands at the start
    // of the written record.
    int64_t line;
    int entry;
    // Used by entries that carry a number; entries that carry text leave it 0 and use the text
    // instead.
    double value;
    const char* text;
};

const NivValue kFixtureValues[] = {
    {1, KxNivFile::kProject, 0, "Nivellement"},
    {2, KxNivFile::kTeam, 0, "XY"},
    {3, KxNivFile::kLineNumber, 0, "L7"},
    {4, KxNivFile::kInstrument, 4711, ""},
    {5, KxNivFile::kDate, 0, "19.12.2026"},
    {6, KxNivFile::kTime, 0, "0815"},
    {7, KxNivFile::kPressure, 1005, ""},
    {8, KxNivFile::kTemperature, 18, ""},
    {9, KxNivFile::kStaffPair, 10011002, ""},
    {10, KxNivFile::kPointName, 0, "BM1"},
    {10, KxNivFile::kDistance, 25.5, ""},
    {10, KxNivFile::kBackSight, 1.2345, ""},
    {11, KxNivFile::kPointName, 0, "BM2"},
    {11, KxNivFile::kDistance, 24, ""},
    {11, KxNivFile::kForeSight, 0.9876, ""},
    {12, KxNivFile::kPointName, 0, "BM2"},
    {12, KxNivFile::kBackSight, 1.1111, ""},
    {13, KxNivFile::kPointName, 0, "Z1"},
    {13, KxNivFile::kSideSight, 1.5, ""},
    {14, KxNivFile::kPointName, 0, "BM3"},
    {14, KxNivFile::kDistance, 20, ""},
    {14, KxNivFile::kForeSight, 1.4, ""},
    {15, KxNivFile::kForeSight2, 1.4002, ""},
    {16, KxNivFile::kStaffNumber, 123, ""},
    {16, KxNivFile::kPointName, 0, "BM3"},
    {16, KxNivFile::kBackSight, 1.3, ""},
    {17, KxNivFile::kPointName, 0, "BM4"},
    {17, KxNivFile::kReverseStaff, 1, ""},
    {17, KxNivFile::kForeSight, 1.0, ""},
};

// Hands the values over in table order, which matters because names, distances and staff numbers
// come before the reading they belong to. Stops at the first value refused. Pass 0 collects kinds
// and names for the analysis, pass 1 writes.
bool SaveAll(KxNivFile& file, std::span<const NivValue> values, int pass = 1, std::vector<int>* kinds = nullptr,
             std::vector<QString>* names = nullptr)
{
    for (const NivValue& v : values)
        if (!file.SaveValue(pass, kinds, names, v.line, v.entry, v.value, QString::fromLatin1(v.text), nullptr, 0))
            return false;
    return true;
}
} // namespace

TEST_F(KxRawFileTest, LevellingValuesMatchTheFixtureByteForByte)
{
    KxRecordingFeedback feedback;
    KxNivFile file(feedback);
    file.SetReports(&reports);
    const QString path = dir.filePath(QStringLiteral("niv.z"));
    ASSERT_EQ(file.Open(path, 4), 1);
    ASSERT_TRUE(SaveAll(file, kFixtureValues));
    ASSERT_EQ(file.FlushData(nullptr), 1);
    ASSERT_EQ(file.Close(1), 1);
    // Compared after Close, when the content has reached the disk. As the comparison is on bytes,
    // blanks and line ends count as well.
    EXPECT_EQ(kxrawtest::Bytes(path), kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("nivfile/written.z"))));
    EXPECT_EQ(file.GetLinesWritten(), 12);
}

TEST_F(KxRawFileTest, LevellingLinesReadBackInBothNameLayouts)
{
    struct Expected
    {
        int code;
        const char* name;
        // The seven-character staff field. It is "2000000" on the record with a second fore
        // reading and ends in the staff number once one is set.
        const char* text;
        // third is the second fore reading, 0 where there is none. A distance of 30 appears where
        // the source gave none, as for the back sight on BM2.
        double distance, reading, third;
    };
    const Expected readings[] = {
        {25, "BM1", "0000000", 25.5, 1.2345, 0},   {26, "BM2", "0000000", 24, 0.9876, 0},
        {25, "BM2", "0000000", 30, 1.1111, 0},     {27, "Z1", "0000000", 30, 1.5, 0},
        {26, "BM3", "2000000", 20, 1.4, 1.4002},   {25, "BM3", "0000123", 30, 1.3, 0},
        {36, "BM4", "0000123", 30, 1.0, 0},
    };
    KxRecordingFeedback feedback;
    KxNivFile current(feedback);
    ASSERT_EQ(current.Open(kxtest::DataPath(QStringLiteral("nivfile/written.z")), 1), 1);
    // Open recognises the layout of the names: 1 for the file as it is written now, 0 for the
    // older fixture.
    EXPECT_EQ(current.GetNameFormat(), 1);
    KxNivFile old(feedback);
    ASSERT_EQ(old.Open(kxtest::DataPath(QStringLiteral("nivfile/old8.z")), 1), 1);
    EXPECT_EQ(old.GetNameFormat(), 0);
    KxNivRecord record;
    const int contextCodes[] = {4, 5, 6, 15, 16};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(current.Read(record, i + 1), contextCodes[i]);
    // The old file holds the first five readings, a comment before the fifth, whose code 46 reads as 26.
    const uint64_t oldLines[] = {1, 2, 3, 4, 6};
    for (int i = 0; i < 7; ++i) {
        const Expected& e = readings[i];
        SCOPED_TRACE(i);
        // The older file ends after the fifth reading, so the last two are checked in the current
        // layout alone.
        for (int layout = 0; layout < (i < 5 ? 2 : 1); ++layout) {
            ASSERT_EQ(layout == 0 ? current.Read(record, 6 + i) : old.Read(record, oldLines[i]), e.code);
            EXPECT_EQ(record.name, Niv16(e.name));
            EXPECT_EQ(record.text, QString::fromLatin1(e.text));
            EXPECT_NEAR(record.values[0], e.distance, 1e-9);
            EXPECT_NEAR(record.values[1], e.reading, 1e-9);
            EXPECT_NEAR(record.values[2], e.third, 1e-9);
        }
    }
    // A comment line reads as 0, while a line past the end, here 13 of 12, reads as -1. A caller
    // looping over a file has to tell the two apart.
    EXPECT_EQ(old.Read(record, 5), 0);
    EXPECT_EQ(current.Read(record, 13), -1);
    // The single-staff field "0000" stands for no staff number.
    current.Read(record, 6);
    EXPECT_EQ(KxNivFile::StaffNumberOf(record.text), 0);
    current.Read(record, 11);
    EXPECT_EQ(KxNivFile::StaffNumberOf(record.text), 123);
}

// The levelling records of nivfile/damaged.z: the weather record broken off inside the pressure and the fore sight
// on BM2 inside its staff reading are not taken, each told once with file, line and field and counted.
TEST_F(KxRawFileTest, DamagedLevellingRecordsAreNotTakenAndToldWithLineAndField)
{
    const QString path = kxtest::DataPath(QStringLiteral("nivfile/damaged.z"));
    KxRecordingFeedback feedback;
    KxNivFile file(feedback);
    file.SetReports(&reports);
    ASSERT_EQ(file.Open(path, 1), 1);
    EXPECT_EQ(file.GetNameFormat(), 1);
    const int codes[] = {4, 5, 0, 15, 16, 25, 0, 25, 27, 26, 25, 36, -1};
    KxNivRecord record;
    for (uint64_t i = 0; i < std::size(codes); ++i)
        EXPECT_EQ(file.Read(record, i + 1), codes[i]) << "line " << i + 1;
    // Reading the damaged line again returns 0 once more but adds no second message, as the log
    // and the count below show.
    EXPECT_EQ(file.Read(record, 7), 0);
    // The return value 0 is shared with comment lines; the damaged flag marks the difference, and
    // code still names the kind of record that was refused.
    EXPECT_TRUE(record.damaged);
    EXPECT_EQ(record.code, 26);
    const QString told = QStringLiteral("Error 2 NivFile: Nivellementdatei %1, Zeile %2: Das Feld %3 fehlt, ist "
                                        "unvollständig oder ungültig. Der Datensatz wird nicht übernommen.");
    // The list is compared as a whole, so a further message or another order fails as well. The
    // messages come in the order in which the lines were first read.
    EXPECT_EQ(reports.log, QStringList({told.arg(path).arg(3).arg(QStringLiteral("Luftdruck (Spalten 29-32)")),
                                        told.arg(path).arg(7).arg(QStringLiteral("2. Wert (Spalten 45-56)"))}));
    EXPECT_EQ(file.GetWarningCount(), 2);
}

TEST_F(KxRawFileTest, LevellingContextRecordsOnlyWhenTheValuesChange)
{
    KxRecordingFeedback feedback;
    KxNivFile file(feedback);
    const QString path = dir.filePath(QStringLiteral("context.z"));
    ASSERT_EQ(file.Open(path, 4), 1);
    // A pressure below 500 hPa is written as 0, a temperature below -200 degrees as -999; a change of 0.4 hPa and
    // an unchanged date write nothing, a changed temperature writes the pending back sight before its record.
    const NivValue values[] = {
        {1, KxNivFile::kDate, 0, "01.02.2026"}, {1, KxNivFile::kPressure, 450, ""},
        {1, KxNivFile::kTemperature, 12, ""},   {2, KxNivFile::kPointName, 0, "A"},
        {2, KxNivFile::kBackSight, 1.0, ""},    {3, KxNivFile::kDate, 0, "01.02.2026"},
        {3, KxNivFile::kPressure, 450.4, ""},   {3, KxNivFile::kTemperature, -250, ""},
        {4, KxNivFile::kPointName, 0, "B"},     {4, KxNivFile::kForeSight, 2.0, ""},
    };
    ASSERT_TRUE(SaveAll(file, values));
    ASSERT_EQ(file.FlushData(nullptr), 1);
    file.Close(1);
    const QStringList lines = kxrawtest::Lines(path);
    // Ten values shrink to five records: the date, two weather records and two readings.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("   1 05 0000000       01.02.2026"));
    // Pressure and temperature arrive as two values but share one record, numbered after their
    // source line.
    EXPECT_EQ(lines[1], QStringLiteral("   1 06 0000000         00120000"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("   2 25 0000000                A     30.0000")));
    EXPECT_EQ(lines[3], QStringLiteral("   3 06 0000000         -9990000"));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("   4 26 0000000                B     30.0000")));
}

TEST_F(KxRawFileTest, LevellingHeaderWithTheSettingOn)
{
    // The setting lives in the shared core services and not in the file object. It is made before
    // Open, and while it is on, a file begins with three extra comment lines.
    KxCoreServices::Get().SetSetting(1, 27);
    KxRecordingFeedback feedback;
    KxNivFile file(feedback);
    const QString path = dir.filePath(QStringLiteral("header.z"));
    ASSERT_EQ(file.Open(path, 4), 1);
    const NivValue values[] = {{1, KxNivFile::kPointName, 0, "A"}, {1, KxNivFile::kSideSight, 1.5, ""}};
    ASSERT_TRUE(SaveAll(file, values));
    // No FlushData here: the side sight reaches the file with Close alone.
    file.Close(1);
    const QStringList lines = kxrawtest::Lines(path);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("!") + QString(85, u'-'));
    // Just the start of the line is compared; the rest is left open.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("! Folgende Daten wurden von ")));
    EXPECT_EQ(lines[2], lines[0]);
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("   1 27")));
}

TEST_F(KxRawFileTest, ConverterPassesWriteChangePointsAsZeroAndStruckReadingsAsComments)
{
    // Back A, fore 1 twice (a repeated set-up), back 1, fore B: the analysis strikes the first set-up and names
    // the change point "0".
    const NivValue values[] = {
        {1, KxNivFile::kPointName, 0, "A"}, {1, KxNivFile::kBackSight, 1.0, ""},
        {2, KxNivFile::kPointName, 0, "1"}, {2, KxNivFile::kForeSight, 2.0, ""},
        {3, KxNivFile::kPointName, 0, "A"}, {3, KxNivFile::kBackSight, 1.1, ""},
        {4, KxNivFile::kPointName, 0, "1"}, {4, KxNivFile::kForeSight, 2.1, ""},
        {5, KxNivFile::kPointName, 0, "1"}, {5, KxNivFile::kBackSight, 1.2, ""},
        {6, KxNivFile::kPointName, 0, "B"}, {6, KxNivFile::kForeSight, 2.2, ""},
    };
    KxRecordingFeedback feedback;
    KxNivFile file(feedback);
    file.SetReports(&reports);
    const QString path = dir.filePath(QStringLiteral("passes.z"));
    ASSERT_EQ(file.Open(path, 4), 1);
    // One element per source line, so line n is found at index n - 1. The size must cover the
    // highest line number in the values.
    std::vector<int> kinds(6, 0);
    std::vector<QString> names(6);
    // Pass 0 records 1 for a back sight and 2 for a fore sight. It leaves no lines in the file,
    // which in the end holds just the six of the second pass.
    ASSERT_TRUE(SaveAll(file, values, 0, &kinds, &names));
    EXPECT_EQ(kinds, (std::vector<int>{1, 2, 1, 2, 1, 2}));
    KxNivOptions options;
    options.strikeRepeated = 1;
    file.InterpreteData(options, kinds, names, QStringLiteral("dev.dat"));
    // A negative kind marks a struck reading. The kinds with 10 added belong to A and B, which
    // keep their names, while the plain 1 and 2 belong to the change point written as "0". Thus
    // -11 is the struck back sight on A and 12 the closing fore sight on B.
    EXPECT_EQ(kinds, (std::vector<int>{-11, -2, 11, 2, 1, 12}));
    file.Reset();
    ASSERT_TRUE(SaveAll(file, values, 1, &kinds, &names));
    ASSERT_EQ(file.FlushData(nullptr), 1);
    file.Close(1);
    const QStringList lines = kxrawtest::Lines(path);
    ASSERT_EQ(lines.size(), 6);
    // A struck reading keeps its number, code and name and gets a "!" in the first column, so
    // reading the file back skips it as a comment.
    const char* expected[] = {"!  1 25 0000000                A", "!  2 26 0000000                0",
                              "   3 25 0000000                A", "   4 26 0000000                0",
                              "   5 25 0000000                0", "   6 26 0000000                B"};
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(lines[i].startsWith(QString::fromLatin1(expected[i]))) << lines[i].toStdString();
    // The message names the source given to InterpreteData, not the file being written. The struck
    // set-up is told once, with the line of its back sight, although two records are struck.
    EXPECT_EQ(reports.log,
              QStringList{QStringLiteral("Error 2 NivFile: Nivellementdatei dev.dat, Zeile 1: Standpunkt gestrichen")});
}

TEST_F(KxRawFileTest, ProfileSightsCarryTheCentreLineStationAndOffset)
{
    KxRecordingFeedback feedback;
    KxNivFile file(feedback);
    const QString path = dir.filePath(QStringLiteral("profile.z"));
    ASSERT_EQ(file.Open(path, 4), 1);
    const NivValue values[] = {
        {1, KxNivFile::kCenterLineName, 0, "  ACHSE1"}, {1, KxNivFile::kProfilesOn, 12.5, ""},
        {2, KxNivFile::kCenterLineOffset, 3.25, ""},    {2, KxNivFile::kSideSight, 1.5, ""},
        {3, KxNivFile::kProfilesOff, 1, ""},            {4, KxNivFile::kPointName, 0, "P9"},
        {4, KxNivFile::kPointCode, 0, "BAUM"},          {4, KxNivFile::kAttribute1, 0, "H=3"},
        {4, KxNivFile::kSideSight, 1.25, ""},
    };
    ASSERT_TRUE(SaveAll(file, values));
    file.Close(1);
    const QStringList lines = kxrawtest::Lines(path);
    // Switching profiles on or off writes no record of its own; just the two side sights appear.
    ASSERT_EQ(lines.size(), 2);
    // The centre line's name stands in the name field, the station 12.5 where the distance would
    // be, and the offset 3.25 in the third value. The code is 28 instead of 27.
    EXPECT_EQ(lines[0], QStringLiteral("   2 28 0000000           ACHSE1     12.5000     1.50000      3.2500  |"));
    // With profiles off the distance is back at 30 and the offset at 0. The point code and the
    // attribute follow behind bars.
    EXPECT_EQ(lines[1], QStringLiteral("   4 27 0000000               P9     30.0000     1.25000      0.0000  |BAUM|H=3"));
    KxNivFile reader(feedback);
    ASSERT_EQ(reader.Open(path, 1), 1);
    KxNivRecord record;
    ASSERT_EQ(reader.Read(record, 2), 27);
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(record.info), QStringLiteral("BAUM"));
    EXPECT_EQ(record.info.attributes, QStringLiteral("H=3"));
}
