// The REB records "Datenart 001" and the polyline forms of 001 and 030: fixtures written column by column from the
// layout tables (tests/data/reb/make_reb_fixtures.py) read into their records and written back byte for byte, the
// validity marks and the old layout, polylines found from the line numbers and handed out in their order, saved
// polylines numbered, the column assignment from the settings or the dialog's decision, and the refusals.

#include "reb/KxDa1File.h"
#include "KxRebFileTesting.h"
#include "reb/KxDa30File.h"
#include "reb/KxRebColumnsDecision.h"
#include "stdfile/KxStdType.h"
#include "KxTestEnv.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using Da1TestPoint = kxrebtest::Point;
using kxrebtest::Bytes;
using kxrebtest::ReadAll;
using kxrebtest::WritePoints;
using kxrebtest::WriteText;

QString Da1Fixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("reb/") + QString::fromUtf8(name));
}

/// The records of a loaded file in batch mode, or nothing when it was refused.
std::vector<kxrebtest::ReadPoint> Da1Load(KxRebColumnFile& file, const QString& path)
{
    // The dialog must be switched off before Open, which is where the column assignment is asked
    // for.
    file.SetShowDialog(0);
    // A refused file and one without records look alike to the caller, so a test that depends on
    // records must check for them.
    if (!file.Open(path, 1)) return {};
    std::vector<kxrebtest::ReadPoint> read = ReadAll(file);
    file.Close();
    return read;
}

/// The records as "name" for points and "[line number]" for polyline starts.
QStringList Da1Sequence(const std::vector<kxrebtest::ReadPoint>& read)
{
    QStringList sequence;
    // A record with validity 0x20 is no point: it opens a polyline, and its name is the line
    // number. Names come padded with blanks, hence the trimming.
    for (const kxrebtest::ReadPoint& p : read)
        sequence << (p.validity == 0x20 ? u'[' + p.name.trimmed() + u']' : p.name.trimmed());
    return sequence;
}

/// The read records handed to Write in their order.
std::vector<Da1TestPoint> Da1AsPoints(const std::vector<kxrebtest::ReadPoint>& read)
{
    std::vector<Da1TestPoint> points;
    for (const kxrebtest::ReadPoint& p : read)
        points.push_back({p.name.toStdU16String(), p.x, p.y, p.z, p.validity});
    return points;
}

/// A record line put together from texts at their columns (from 1), with CR LF.
QByteArray Da1Columns(std::initializer_list<std::pair<int, const char*>> parts)
{
    // The line starts as 80 blanks and each text overwrites as many bytes as it has, so nothing
    // behind it moves. Trimming also works at the front, so the first text must start in column 1
    // with a character other than a blank, or all columns would shift.
    QByteArray line(80, ' ');
    for (const auto& [column, text] : parts)
        line.replace(column - 1, static_cast<int>(qstrlen(text)), text);
    return line.trimmed() + "\r\n";
}

// 12 and 60 are the point and polyline forms of data type 001, and 31 and 62 those of 030. Any
// other number would end up as a KxDa30File.
std::unique_ptr<KxRebColumnFile> Da1Make(int type)
{
    if (type == 12 || type == 60) return std::make_unique<KxDa1File>(nullptr, type);
    return std::make_unique<KxDa30File>(nullptr, type);
}

// The empty subclass gives these tests a suite name of their own on top of the shared fixture.
class KxDa1FileTest : public kxrebtest::FileTest
{
};
} // namespace

TEST_F(KxDa1FileTest, ReadsTheRecordsOfTheLayoutWithItsMarksAndTheOldLayout)
{
    const struct
    {
        const char* fixture;
        // The validity is a set of bits: 1 for x, 2 for y and 4 for the height. So 7 is a full
        // point, 3 a position without height and 4 a height without position.
        std::vector<Da1TestPoint> expected;
    } cases[] = {
        {"points.d01",
         {
             {u"            1001", 3512060.123, 5805930.456, 45.678, 7, "GEB"},
             {u"            1002", 1.063, -2.063, 0, 3},   // "3" in column 44: no height
             {u"            1003", 0, 0, 12.5, 4, "MAU"},  // "3" in column 5: no position, x and y 0
             {u"              A7", -0.001, 0.002, -1.063, 7},
         }},
        {"variants.d01",
         {
             {u"            2001", 12.5, 7.25, 1.0, 7},    // "  1" is a 001 record
             {u"            2002", 12.5, 7.25, 1.5, 7},    // decimal commas
             {u"            2003", 100.25, 200.75, 12.345, 7}, // old layout: the height in columns 44-51
             {u"            2004", 100.25, 200.75, 312.345, 7}, // ... where a "3" in column 44 is a digit
             {u"            2005", 5.0, 6.0, 0, 3},        // no digit in columns 45-52: no height
         }},
    };
    for (const auto& c : cases) {
        KxDa1File file(nullptr, 12);
        kxrebtest::ExpectPoints(Da1Load(file, Da1Fixture(c.fixture)), c.expected, true);
    }
}

TEST_F(KxDa1FileTest, PointsReadAreWrittenBackByteForByte)
{
    for (const int type : {12, 31}) {
        const QString fixture = Da1Fixture(type == 12 ? "points.d01" : "points.d30");
        // Reading and writing use separate objects, so the second one can't profit from anything
        // the first has learned about the columns.
        std::unique_ptr<KxRebColumnFile> in = Da1Make(type);
        const std::vector<kxrebtest::ReadPoint> read = Da1Load(*in, fixture);
        // Da1Load answers a refused fixture with an empty list; stopping here gives a clearer
        // failure than the byte comparison at the end.
        ASSERT_FALSE(read.empty()) << type;
        std::unique_ptr<KxRebColumnFile> out = Da1Make(type);
        out->SetShowDialog(0);
        // The target has no extension: the format follows from the type given to the constructor.
        // Mode 4 opens for writing, where Da1Load uses 1 for reading.
        ASSERT_TRUE(out->Open(Path("out"), 4)) << type;
        // The information text goes along with each point; without it the code columns would stay
        // blank and the bytes would differ.
        for (const kxrebtest::ReadPoint& p : read)
            ASSERT_EQ(out->Write(reinterpret_cast<const char16_t*>(p.name.utf16()), p.x, p.y, p.z, p.validity,
                                 &p.info, nullptr),
                      1);
        // Close belongs to the save and has its own result, so the bytes are compared after it has
        // succeeded.
        ASSERT_EQ(out->Close(), 1) << type;
        EXPECT_EQ(Bytes(Path("out")), Bytes(fixture)) << type;
    }
}

TEST_F(KxDa1FileTest, ALineOf70CharactersHasNoHeightAndOneOf71Has)
{
    KxDa30File file(nullptr, 31);
    // P1 ends one character too early and comes back with height 0 and validity 3. P2 has a last
    // digit of 1, which is one millimetre, so a height of 0.001 and validity 7.
    kxrebtest::ExpectPoints(Da1Load(file, Da1Fixture("variants.d30")),
                            {{u"              P1", 1234.567, 7654.321, 0, 3}, {u"              P2", 1.0, 2.0, 0.001, 7}},
                            false);
}

TEST_F(KxDa1FileTest, PolylinesAreRunsOfEqualLineNumbersInDescendingOrder)
{
    const struct
    {
        int type;
        const char* fixture;
        // Points outside polylines come first in the order of the file, followed by the polylines,
        // each with its start and then its records. The records within a polyline keep their file
        // order, while the polylines go from the greater number text to the smaller, so [2] stands
        // before [1].
        QStringList sequence;
    } cases[] = {
        // Record 4 alone with 5 is a point; the two runs of 7 are two polylines "7".
        {60, "runs.d01", {"4", "[7]", "1", "2", "3", "[7]", "5", "6"}},
        // "0012" and "  12" are one polyline (named as written), "12  " another, "0000" and blank none; "12  "
        // comes first, being the greater text.
        {60, "numbers.d01", {"5", "6", "[12]", "3", "4", "[0012]", "1", "2"}},
        {60, "lines.d01", {"1", "2", "[2]", "21", "22", "[1]", "11", "12", "13"}},
        {62, "lines.d30", {"1", "2", "[2]", "21", "22", "[1]", "11", "12", "13"}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<KxRebColumnFile> file = Da1Make(c.type);
        const std::vector<kxrebtest::ReadPoint> read = Da1Load(*file, Da1Fixture(c.fixture));
        EXPECT_EQ(Da1Sequence(read), c.sequence) << c.fixture;
        // The polyline type stays as long as the line number columns are assigned; without them
        // the file turns into type 12, as a later test shows.
        EXPECT_EQ(file->GetType(), c.type) << c.fixture;
    }
}

TEST_F(KxDa1FileTest, APolylineStartCarriesTheCodeOfItsFirstRecordAndRestartsAtRecordOne)
{
    KxDa1File file(nullptr, 60);
    file.SetShowDialog(0);
    ASSERT_EQ(file.Open(Da1Fixture("lines.d01"), 1), 1);
    const std::vector<kxrebtest::ReadPoint> first = ReadAll(file);
    // The second pass runs on the same open file without a new Open, so it fails if the reading
    // position or the polyline order is left over from the first.
    const std::vector<kxrebtest::ReadPoint> again = ReadAll(file);
    // The two polylines are numbered 1 and 2; the points without a number add nothing to the
    // count.
    EXPECT_EQ(file.GetLineTextCount(), 2);
    file.Close();
    EXPECT_EQ(Da1Sequence(again), Da1Sequence(first));
    // Two free points, two starts and 2 + 3 polyline points make 9. The check comes before the
    // indexing below, where [5] is the start of polyline 1 and [6] its first point.
    ASSERT_EQ(first.size(), 9u);
    EXPECT_EQ(first[5].validity, 0x20u);
    EXPECT_EQ(KxObjInfoText::ToString(first[5].info), QStringLiteral("ZAUN"));
    EXPECT_EQ(KxObjInfoText::ToString(first[6].info), QStringLiteral("ZAUN"));
}

TEST_F(KxDa1FileTest, PointsThenTwoPolylinesAreSavedWithoutNumberThenWithOneAndTwo)
{
    // Of the ten entries seven become lines: the two starts just open a polyline, and the radius
    // is skipped. The starts carry a blank name, so the numbers 1 and 2 come from the writer,
    // counted in the order of the starts.
    const std::vector<Da1TestPoint> points = {
        {u"               1", 10, 20, 1, 7},
        {u"               2", 11, 21, 0, 3},
        {u"                ", 0, 0, 0, 0x20, "ZAUN"},
        {u"              11", 100, 200, 5, 7, "ZAUN"},
        {u"              12", 101, 201, 5.5, 7, "ZAUN"},
        {u"                ", 15, 0, 0, 1}, // an arc radius: no record
        {u"              13", 102, 202, 6, 7, "ZAUN"},
        {u"                ", 0, 0, 0, 0x20},
        {u"              21", 300, 400, 0, 3},
        {u"              22", 301, 401, 0, 3},
    };
    for (const int type : {60, 62}) {
        std::unique_ptr<KxRebColumnFile> file = Da1Make(type);
        file->SetShowDialog(0);
        ASSERT_EQ(WritePoints(*file, Path("saved"), points), 1) << type;
        // The expected files are the fixtures of the reading tests. They list polyline 1 before 2,
        // though reading hands them out the other way round.
        EXPECT_EQ(Bytes(Path("saved")), Bytes(Da1Fixture(type == 60 ? "lines.d01" : "lines.d30"))) << type;
    }
}

TEST_F(KxDa1FileTest, ACutCodeKeepsItsLastCharactersAndIsCountedInOneMessage)
{
    const std::vector<Da1TestPoint> points = {
        {u"            1001", 1, 2, 3, 7, "ABCDEF"},
        {u"            1002", 1, 2, 3, 7, "GEB"},
        {u"            1003", 1, 2, 3, 7, "LANGERCODE"},
    };
    KxRecordingFeedback feedback;
    // The dialog isn't switched off here, so the save asks for the columns; returning true accepts
    // the ones it offers.
    feedback.DecideWith([](KxDecision&) { return true; });
    KxDa1File file(nullptr, 12);
    file.SetFeedback(&feedback);
    ASSERT_EQ(WritePoints(file, Path("cut.d01"), points), 1);
    // The code has the four columns 12 to 15, directly before the name at 16. "ABCDEF" therefore
    // loses its first two characters and becomes "CDEF".
    EXPECT_TRUE(Bytes(Path("cut.d01")).startsWith("001        CDEF1001"));
    // "ABCDEF" and "LANGERCODE" are cut and "GEB" fits, so the one message speaks of 2 records,
    // not of one message for each.
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages().at(0).startsWith(QString::fromUtf8("Achtung: Bei 2 Datensätzen wurden")));
    EXPECT_EQ(feedback.Questions().at(0).question.helpId, 6050u);
    EXPECT_EQ(feedback.Decisions(), QStringList{QStringLiteral("6050: Zuweisung der Infos auf DA 001")});
}

TEST_F(KxDa1FileTest, AFileWithoutARecordOfItsDataTypeIsRefusedWithItsMessage)
{
    const QString path = Path("fremd.txt");
    // One line starts with 30, the other with 010, which has the digits of 001 in another order;
    // neither may pass as a 001 record.
    WriteText(path, "30              1001                                    1000      2000\r\n010 kein Satz\r\n");
    KxRecordingFeedback feedback;
    KxDa1File file(nullptr, 60);
    file.SetFeedback(&feedback);
    // The search for a matching line comes before the dialog, so a foreign file is turned down
    // without asking the user for columns.
    EXPECT_EQ(file.Open(path, 1), 0);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(feedback.Messages(),
              QStringList{QStringLiteral("In der Datei %1 wurde keine Zeile gefunden, die mit '001' beginnt.").arg(path)});
    EXPECT_EQ(feedback.Questions().at(0).question.module, QStringLiteral("Da1File"));
    EXPECT_TRUE(feedback.Decisions().isEmpty()) << "no dialog for a refused file";
}

TEST_F(KxDa1FileTest, InBatchModeAFileWithoutARecordGoesToTheErrorFile)
{
    const QString path = Path("leer.d01");
    WriteText(path, "45   1001 35120601235805930456     45678\r\n");
    for (const int type : {12, 60}) {
        // The reports are set up before the file is opened, once for each type, so that they are
        // in place when the refusal is written.
        const kxrebtest::BatchReports reports;
        KxDa1File file(nullptr, type);
        kxrebtest::ExpectBatchRefusal(file, path, reports);
    }
}

TEST_F(KxDa1FileTest, TheDialogsAnswerSetsTheColumnsAndItsCancelLeavesTheOldFile)
{
    const QString path = Path("alt.d01");
    const std::vector<Da1TestPoint> points = {{u"        ABCDEFGH", 1, 2, 3, 7, "GEB"}};
    const struct
    {
        // The dialog changes the same columns in both rounds, so the difference in the result
        // comes from its answer alone.
        bool confirm;
        int result;
        QByteArray bytes;
    } cases[] = {
        // The dialog moves the name to columns 6-11 and takes the code away.
        {true, 1, Da1Columns({{1, "001"}, {6, "CDEFGH"}, {20, "       1.000"}, {32, "       2.000"}, {45, "   3.000"}})},
        {false, 0, "alter Inhalt\r\n"},
    };
    for (const auto& c : cases) {
        // The old content is restored for each round, because the confirmed save replaces it.
        WriteText(path, "alter Inhalt\r\n");
        KxRecordingFeedback feedback;
        feedback.DecideWith([&](KxDecision& decision) {
            // The cast to a reference throws when the decision is of another class, so a wrong
            // dialog fails the test instead of going unnoticed.
            auto& columns = dynamic_cast<KxRebColumnsDecision&>(decision);
            EXPECT_FALSE(columns.IsLoading());
            EXPECT_EQ(columns.ranges.name, QStringLiteral("16-19")) << "the data type's default is shown";
            columns.ranges.name = QStringLiteral("6-11");
            columns.ranges.fields[0].clear();
            return c.confirm;
        });
        KxDa1File file(nullptr, 12);
        file.SetFeedback(&feedback);
        // Cancelling makes the whole save return 0, and the old bytes must still be there.
        EXPECT_EQ(WritePoints(file, path, points), c.result) << c.confirm;
        EXPECT_EQ(Bytes(path), c.bytes) << c.confirm;
    }
}

TEST_F(KxDa1FileTest, InBatchModeTheStoredColumnsApplyAndAnUnusableOneLeavesTheFilesOwn)
{
    kxrebtest::Settings settings;
    KxPersistence& persist = settings.persist;
    const QString section = QStringLiteral("Da1FileDialog");
    // The bar separates the code from the first further info: "GEB" goes to the code columns and
    // "A1" to those stored as INFO1.
    const std::vector<Da1TestPoint> points = {{u"            1234", 1, 2, 3, 7, "GEB|A1"}};
    const struct
    {
        const char* name;
        const char* info1;
        QByteArray bytes;
    } cases[] = {
        {"6-9", "60-62",
         Da1Columns({{1, "001"}, {6, "1234"}, {13, "GEB"}, {20, "       1.000"}, {32, "       2.000"},
                     {45, "   3.000"}, {61, "A1"}})},
        // A range beyond column 80: nothing stored applies, the file writes with its own columns.
        {"6-9", "79-81", Da1Columns({{1, "001"}, {16, "1234"}, {20, "       1.000"}, {32, "       2.000"},
                                     {45, "   3.000"}})},
    };
    for (const auto& c : cases) {
        QString name = QString::fromUtf8(c.name);
        QString info1 = QString::fromUtf8(c.info1);
        // Both keys are stored anew in each round and before the file is opened, since the save
        // takes its columns from there when no dialog is shown.
        persist.SaveKey(2, section, QStringLiteral("NAME"), &name);
        persist.SaveKey(2, section, QStringLiteral("INFO1"), &info1);
        KxRecordingFeedback feedback;
        KxDa1File file(nullptr, 12);
        file.SetFeedback(&feedback);
        file.SetShowDialog(0);
        file.SetPersist(&persist);
        ASSERT_EQ(WritePoints(file, Path("batch.d01"), points), 1) << c.info1;
        EXPECT_EQ(Bytes(Path("batch.d01")), c.bytes) << c.info1;
        // An unusable stored range is passed over silently: neither a message nor a dialog
        // appears, and the save still succeeds.
        EXPECT_TRUE(feedback.Questions().isEmpty());
        EXPECT_TRUE(feedback.Decisions().isEmpty());
    }
}

TEST_F(KxDa1FileTest, APolylineFormWithoutLineNumberColumnsReadsPoints)
{
    KxRecordingFeedback feedback;
    feedback.DecideWith([](KxDecision& decision) {
        // Clearing the range stands for a user who leaves the line number columns empty in the
        // dialog.
        dynamic_cast<KxRebColumnsDecision&>(decision).ranges.line.clear();
        return true;
    });
    KxDa1File file(nullptr, 60);
    file.SetFeedback(&feedback);
    ASSERT_EQ(file.Open(Da1Fixture("runs.d01"), 1), 1);
    // The type follows the columns actually assigned: opened as 60, the file reports 12, the point
    // form. The records then come in file order and without starts, though runs.d01 holds two
    // polylines.
    EXPECT_EQ(file.GetType(), 12);
    EXPECT_EQ(Da1Sequence(ReadAll(file)), (QStringList{"1", "2", "3", "4", "5", "6"}));
    file.Close();
}

TEST_F(KxDa1FileTest, TheRegistryMakesBothFormsOfBothDataTypes)
{
    KxStdType registry(nullptr);
    for (const int type : {12, 60, 31, 62}) {
        std::unique_ptr<KxStdFile> file = registry.CreateStdFile(Path("x"), type, nullptr, 0, KxFeedback::Silent());
        // The pointer is a view of the object that file owns. It is null if the registry made some
        // other class, which the assertion catches before the first use.
        auto* columns = dynamic_cast<KxRebColumnFile*>(file.get());
        ASSERT_NE(columns, nullptr) << type;
        EXPECT_EQ(columns->GetType(), type);
        EXPECT_EQ(columns->GetDataType(), type == 12 || type == 60 ? 1 : 30);
        EXPECT_EQ(columns->HasLoadDialog() + columns->HasSaveDialog() + columns->CanHandleArcsInLines(), 2);
    }
}

TEST_F(KxDa1FileTest, AValueTooWideForItsColumnsFailsTheSaveNamingThePointAndKeepsTheOldFile)
{
    const struct
    {
        int type;
        double x;
        double z;
    } cases[] = {
        {12, 1e12, 0.0},  // 13 digits in the 12 columns of x
        {12, 1.0, 1e8},   // the height's 8 columns
        {31, 1e7, 0.0},   // 10^10 mm in 10 columns
        {31, 1.0, 1e100}, // a height not set but marked valid
    };
    for (const auto& c : cases) {
        const QString path = Path("alt");
        WriteText(path, "alter Inhalt\r\n");
        KxRecordingFeedback feedback;
        std::unique_ptr<KxRebColumnFile> file = Da1Make(c.type);
        file->SetFeedback(&feedback);
        file->SetShowDialog(0);
        const std::vector<Da1TestPoint> points = {{u"               1", 1, 2, 3, 7}, {u"            4711", c.x, 2, c.z, 7}};
        ASSERT_EQ(file->Open(path, 4), 1);
        // The first point fits and is accepted, so the failure comes in the middle of a save that
        // has already begun.
        EXPECT_EQ(file->Write(points[0].name.c_str(), 1, 2, 3, 7, nullptr, nullptr), 1);
        EXPECT_EQ(file->Write(points[1].name.c_str(), c.x, 2, c.z, 7, nullptr, nullptr), 0) << c.type;
        // The failed Write is remembered: Close returns 0 as well and the target is not replaced,
        // so a file with just the first point can't take the place of the old one.
        EXPECT_EQ(file->Close(), 0) << c.type;
        EXPECT_EQ(Bytes(path), QByteArray("alter Inhalt\r\n")) << c.type;
        // With the dialog switched off the message goes to the notes instead of being asked.
        ASSERT_EQ(feedback.Notes().size(), 1) << c.type;
        EXPECT_TRUE(feedback.Notes().first().contains(QStringLiteral("Der Punkt 4711 kann nicht gespeichert werden")));
    }
}

TEST_F(KxDa1FileTest, A030PointWithoutPositionIsLeftOutAndCountedInOneMessage)
{
    // Points 2 and 3 have validity 4, a height alone. The 001 layout can hold such a point, as
    // points.d01 shows with 1003, but here it is left out.
    const std::vector<Da1TestPoint> points = {
        {u"               1", 1, 2, 3, 7},
        {u"               2", 0, 0, 5, 4}, // a height without position
        {u"               3", 0, 0, 6, 4},
        {u"               4", 4, 5, 0, 3},
    };
    KxRecordingFeedback feedback;
    feedback.DecideWith([](KxDecision&) { return true; });
    KxDa30File file(nullptr, 31);
    file.SetFeedback(&feedback);
    // Leaving points out isn't a failure: the save still returns 1, and the message alone tells of
    // it.
    ASSERT_EQ(WritePoints(file, Path("ohne.d30"), points), 1);
    const QList<QByteArray> lines = Bytes(Path("ohne.d30")).split('\n');
    // Two records and the empty rest behind the last line end make three parts.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("30                 1"));
    EXPECT_TRUE(lines[1].startsWith("30                 4"));
    EXPECT_EQ(feedback.Messages(), QStringList{QString::fromUtf8("Achtung: 2 Punkte ohne gültige Lage wurden nicht gespeichert.")});
}

TEST_F(KxDa1FileTest, ANameIsRightJustifiedFromItsColumnsAndKeepsItsLastSixteenCharacters)
{
    // The name in columns 57-76 (wider than a name), the same line number on every record: one polyline whose
    // records are read from the line table, and the same records read as points.
    const char* names[] = {"ABCDEFGHIJKLMNOPQR", "  A7", "A 7", "P1"};
    // "ABCDEFGHIJKLMNOPQR" has 18 characters and loses the first two. Blanks around a name don't
    // count, so "  A7" is padded anew to 16, but the one inside "A 7" is part of the name.
    const QStringList expected = {"CDEFGHIJKLMNOPQR", "              A7", "             A 7", "              P1"};
    QByteArray text;
    for (const char* name : names)
        text += Da1Columns({{1, "001"}, {20, "       1.000"}, {32, "       2.000"}, {45, "   3.000"}, {53, "   5"},
                            {57, name}});
    const QString path = Path("names.d01");
    WriteText(path, text);
    // Both types must give the same names, although points are read directly and polyline records
    // by way of the line table.
    for (const int type : {12, 60}) {
        KxRecordingFeedback feedback;
        feedback.DecideWith([](KxDecision& decision) {
            dynamic_cast<KxRebColumnsDecision&>(decision).ranges.name = QStringLiteral("57-76");
            return true;
        });
        KxDa1File file(nullptr, type);
        file.SetFeedback(&feedback);
        ASSERT_EQ(file.Open(path, 1), 1) << type;
        QStringList read;
        // Type 60 also hands out the start of the polyline, whose name is the line number; it is
        // left out so that both types compare with one list. The names stay untrimmed because
        // their padding is what is tested.
        for (const kxrebtest::ReadPoint& p : ReadAll(file))
            if (p.validity != 0x20) read << p.name;
        file.Close();
        EXPECT_EQ(read, expected) << type;
    }
}

TEST_F(KxDa1FileTest, APolylineRecordWithCharactersBeyondAsciiIsReadAsWritten)
{
    // Windows-1252: 0xDC is "Ü", 0x80 the euro sign.
    const QByteArray text = Da1Columns({{1, "001"}, {12, "M\xDCLL"}, {16, "  11"}, {20, "       1.000"},
                                        {32, "       2.000"}, {45, "   3.000"}, {53, "   7"}}) +
                            Da1Columns({{1, "001"}, {12, "\x80" "12"}, {16, "  12"}, {20, "       4.000"},
                                        {32, "       5.000"}, {45, "   6.000"}, {53, "   7"}});
    const QString path = Path("ansi.d01");
    WriteText(path, text);
    KxDa1File file(nullptr, 60);
    const std::vector<kxrebtest::ReadPoint> read = Da1Load(file, path);
    // The equal line number 7 joins the two records into one polyline, so its start comes first
    // and the records are at 1 and 2.
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].validity, 0x20u);
    // The euro sign tells the code pages apart: in Latin-1 the byte 0x80 is a control character,
    // while Ü is the same in both.
    kxrebtest::ExpectPoints({read[1], read[2]},
                            {{u"              11", 1, 2, 3, 7, "MÜLL"}, {u"              12", 4, 5, 6, 7, "€12"}}, true);
}
