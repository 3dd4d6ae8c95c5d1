// Zeiss recorder coordinate files: the format told by the labels of the first coordinate line, the fields of each
// format at their columns, the code taken where its condition holds, REC-E units converted before the constants,
// the records written byte-exact (the fixtures and the expected exports come from
// tests/data/instruments/make_zeiss.py, which writes them from the record tables), a number too long for its places
// failing the save, the column texts and conditions of the sheet.

#include "instruments/KxZeissFields.h"
#include "instruments/KxZeissFile.h"
#include "instruments/KxZeissSettings.h"
#include "instruments/ui/KxInstrumentSheetDialogs.h"
#include "instruments/ui/KxZeissDialog.h"

#include "KxUniFormatTesting.h"
#include "files/KxPersistence.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{
// Test record shared by both directions: Load fills it and Save writes it. In validity, 3 marks a
// point without height and 7 (3 plus bit 4) one with height, so z counts only when bit 4 is set.
struct ZeissPoint
{
    QString name;
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    QString code;
};

class KxZeissFileTest : public kxunitest::UniFileFixture
{
protected:
    // One character becomes one byte, so an offset in the result is the record column minus one,
    // which the checks with mid() and the byte comparisons rely on.
    QByteArray Bytes(const QString& path) const { return ReadFile(path).toLatin1(); }

    /// The preloaded points of a file opened for reading in batch use.
    std::vector<ZeissPoint> Load(KxZeissFile& file, const QString& path)
    {
        // If Open fails or leaves no preloaded points, the caller gets an empty vector, which is
        // why the tests check the size before indexing.
        std::vector<ZeissPoint> points;
        // Must come before Open: without it Open shows the settings sheet, as the dialog tests
        // further down use on purpose.
        file.SetShowDialog(0);
        if (!file.Open(path, 1) || !file.GetPreloadedPoints())
            return points;
        const KxPointArray& store = *file.GetPreloadedPoints();
        for (std::int64_t i = 0; i < store.GetCount(); ++i) {
            // Sixteen name characters plus one spare. The conversion below takes exactly 16, so
            // leading blanks stay and names compare at full width; trim them where only the text
            // matters.
            char16_t name[17];
            ZeissPoint point;
            tag_OBJINFO info;
            store.GetPoint(i, name, &point.validity, &point.x, &point.y, &point.z, &info);
            point.name = QString::fromUtf16(name, 16);
            point.code = KxObjectTypes::CodeFromObjInfo(info);
            points.push_back(point);
        }
        file.Close();
        return points;
    }

    /// Writes the points in batch use with the file's columns and options.
    int Save(KxZeissFile& file, const QString& path, const std::vector<ZeissPoint>& points)
    {
        file.SetShowDialog(0);
        // Mode 4 opens for writing, where Load uses 1 for reading.
        if (!file.Open(path, 4))
            return 0;
        int result = 1;
        for (const ZeissPoint& point : points) {
            tag_OBJINFO info;
            // A point without a code passes its info as constructed, so no attribute text is set
            // for it.
            if (!point.code.isEmpty())
                KxTachyFile::SetObjInfoField(&info, 0, point.code, 0, static_cast<int>(point.code.size()), 1);
            // The && stops writing at the first failed point, as later points would call Write
            // only while result is still 1. The name is trimmed because points coming from Load
            // carry names padded to 16 characters.
            result = result && file.Write(kxunitest::Name16(point.name.trimmed().toLatin1().constData()), point.x,
                                          point.y, point.z, point.validity, &info, nullptr);
        }
        // Close stands first so that it runs even after a failed Write; with the operands swapped,
        // a result of 0 would skip it and leave the file open.
        return file.Close(0) && result;
    }

    /// The columns of a fresh sheet of the format applied to the file.
    static void Defaults(KxZeissFile& file, bool load, double cx = 0.0, double cy = 0.0, double cz = 0.0)
    {
        // The columns follow the file's current format, so a test that calls DetectFormat has to
        // do so before this. In the REC-E test the file starts as 25, becomes 26, and only then
        // gets the columns of 26.
        KxZeissSettings settings = KxZeissSettings::Defaults(file.GetFormat(), load, nullptr);
        settings.constantX = cx;
        settings.constantY = cy;
        settings.constantZ = cz;
        settings.ApplyTo(file, load);
    }
};

TEST_F(KxZeissFileTest, Rec500LinesGivePointsWithTheCodeWhereItsConditionHolds)
{
    const QString path = InstrumentFixture("REC500.DAT");
    KxZeissFile file(25, nullptr, 0);
    // No settings are applied first, so this also checks the columns the file object brings along
    // itself.
    const std::vector<ZeissPoint> points = Load(file, path);
    ASSERT_EQ(points.size(), 4u) << "the observation line is no point";
    EXPECT_EQ(file.GetType(), 25);
    const struct
    {
        const char* name;
        std::uint32_t validity;
        double x, y, z;
        const char* code;
    } expected[] = {{"1001", 7, 32512345.678, 5812345.123, 245.5, "BAUM"},
                    {"7", 7, 32512350.0, 5812350.0, 250.0, "BAUM"},
                    {"#", 3, 32512360.5, 5812360.25, 0.0, "ECKE"},
                    {"1004", 3, 32512370.0, 5812370.0, 0.0, "ECKE"}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(points[i].name, QString::fromLatin1(expected[i].name).rightJustified(16, u' '));
        EXPECT_EQ(points[i].validity, expected[i].validity);
        EXPECT_NEAR(points[i].x, expected[i].x, 1e-6);
        EXPECT_NEAR(points[i].y, expected[i].y, 1e-6);
        // A height is compared only where the validity has bit 4: 7 & 4 is set, 3 & 4 is not, and
        // then z has no meaning.
        if (expected[i].validity & 4) {
            EXPECT_NEAR(points[i].z, expected[i].z, 1e-6);
        }
        EXPECT_EQ(points[i].code, QString::fromLatin1(expected[i].code));
    }
    const QStringList blanks = app.reports->log.filter(QStringLiteral("Leerer Punktname in Zeile 4 der Zeiss-Datei"));
    EXPECT_EQ(blanks.size(), 1) << app.reports->log.join(u'\n').toStdString();
}

// Twenty-one columns have to fit into 16 characters: "ABCDEFGHIJKLMNOPQRSTU" loses its first five
// and keeps F to U, while "P1" followed by blanks moves to the right end.
TEST_F(KxZeissFileTest, ANameIsRightJustifiedFromItsColumnsAndKeepsItsLastSixteenCharacters)
{
    // REC 500 lines whose name columns are 10-30, wider than a name.
    const struct
    {
        const char* columns;
        const char* name;
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTU", "FGHIJKLMNOPQRSTU"},
        {"                  A 7", "             A 7"},
        {"P1                   ", "              P1"},
        {"                 0012", "              12"}, // leading zeros removed
    };
    QString text;
    // The text before the name is nine characters long, so a name of exactly 21 fills columns
    // 10-30 and puts Y at column 37, X at 52 and Z at 68. A shorter or longer test name would
    // shift the labels out of their columns.
    for (const auto& c : cases)
        text += QString::asprintf("   0001 2%s P1   Y     1000.000 X      2000.000 Z    30.000\r\n", c.columns);
    const QString path = Path(QStringLiteral("NAMES.DAT"));
    WriteFile(path, text);
    KxZeissFile file(25, nullptr, 0);
    KxZeissSettings settings = KxZeissSettings::Defaults(25, true, nullptr);
    // The entry has to be changed before ApplyTo, which hands the settings to the file.
    settings.nameEntry = QStringLiteral("10-30");
    settings.ApplyTo(file, true);
    const std::vector<ZeissPoint> points = Load(file, path);
    ASSERT_EQ(points.size(), std::size(cases));
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].name, QString::fromLatin1(cases[i].name)) << i;
        EXPECT_EQ(points[i].validity, 7u) << i;
        EXPECT_NEAR(points[i].x, 1000.0, 1e-9) << i;
    }
}

TEST_F(KxZeissFileTest, RecEFeetAreConvertedBeforeTheConstantsAreAdded)
{
    const QString path = InstrumentFixture("RECE.DAT");
    KxZeissFile file(25, nullptr, 0);
    // Detection turns the file from 25 into 26, and the columns are applied only afterwards, so
    // they are those of REC-E.
    ASSERT_EQ(file.DetectFormat(path), 1);
    EXPECT_EQ(file.GetFormat(), 26);
    Defaults(file, true, 1000.0, 2000.0, 10.0);
    const std::vector<ZeissPoint> points = Load(file, path);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].name.trimmed(), QStringLiteral("5"));
    // 1000 ft give 304.8 m, and the constant 1000 makes 1304.8. Adding the constant before
    // converting would give 2000 ft, or 609.6 m, so the sum shows the order of the two steps.
    EXPECT_NEAR(points[0].x, 304.8 + 1000.0, 1e-9);
    EXPECT_NEAR(points[0].y, 609.6 + 2000.0, 1e-9);
    EXPECT_NEAR(points[0].z, 30.48 + 10.0, 1e-9);
}

TEST_F(KxZeissFileTest, TheFormatIsToldByTheFirstLineWithItsLabels)
{
    // Builds a blank line of 119 characters and overwrites it at 1-based columns. Each mark
    // replaces as many blanks as it is long, so later marks keep their columns.
    const auto line = [](std::initializer_list<std::pair<int, const char*>> marks) {
        QString text(119, u' ');
        for (const auto& [column, mark] : marks)
            text.replace(column - 1, qsizetype(std::strlen(mark)), QString::fromLatin1(mark));
        return text;
    };
    // Format 0 stands for a line that tells no format. Y and X must agree in case, so "Y" with "x"
    // fails, and "N_" at 73 needs its "E_" at 50; a height label at its column is enough alone,
    // such as "|Z" at 58 for format 27.
    const struct
    {
        QString text;
        int format;
    } cases[] = {
        {line({{37, "Y"}, {52, "X"}}), 25}, {line({{37, "y"}, {52, "x"}}), 25}, {line({{50, "Y"}, {73, "X"}}), 26},
        {line({{19, "Y"}, {39, "X"}}), 27}, {line({{28, "y"}, {48, "x"}}), 28}, {line({{50, "E_"}, {73, "N_"}}), 26},
        {line({{96, "Z "}}), 26},           {line({{58, "|Z"}}), 27},           {line({{67, "|Z"}}), 28},
        {line({{68, "Z "}}), 25},           {line({{37, "Y"}, {52, "x"}}), 0},  {line({{73, "N_"}}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QString path = Path(QStringLiteral("DETECT.DAT"));
        // The header line in front carries no coordinate labels at the tested columns, so
        // detection has to read on past it to the second line.
        WriteFile(path, QStringLiteral("For M5|Adr 00000|TI  Projekt\r\n") + c.text + QStringLiteral("\r\n"));
        KxRecordingFeedback feedback;
        // Starting as 28 means that a result of 25, 26 or 27 can come only from the detection and
        // not from the constructor.
        KxZeissFile file(28, nullptr, 0);
        file.SetFeedback(&feedback);
        EXPECT_EQ(file.DetectFormat(path), c.format ? 1 : 0);
        if (c.format) {
            EXPECT_EQ(file.GetFormat(), c.format);
            EXPECT_EQ(file.GetType(), c.format);
            EXPECT_TRUE(feedback.Messages().isEmpty());
        } else {
            // A failed detection reports exactly one message, naming the path, while a successful
            // one stays silent.
            ASSERT_EQ(feedback.Messages().size(), 1);
            EXPECT_TRUE(feedback.Messages().first().startsWith(QStringLiteral("Die Datei %1 hat entweder kein Zeiss-Format").arg(path)));
        }
    }
}

TEST_F(KxZeissFileTest, RecordsAreWrittenIntoThePlacesOfTheEmptyRecord)
{
    // Point 1002 has z 99.0 but validity 3, and 1003 has z 0.0 with validity 7. Whether a height
    // is written must therefore hang on the validity bit and not on the value.
    const std::vector<ZeissPoint> points = {{QStringLiteral("1001"), 7, 512345.678, 812345.123, 245.5, {}},
                                            {QStringLiteral("1002"), 3, -12.5, 0.25, 99.0, {}},
                                            {QStringLiteral("1003"), 7, 10.0, 20.0, 0.0, {}}};
    // Type 26 has no fixture here; it is written only in the save, load and save test below.
    const struct
    {
        int type;
        const char* fixture;
    } cases[] = {{25, "WRITTEN500.DAT"}, {27, "WRITTEN.R4"}, {28, "WRITTEN.R5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const QString path = Path(QStringLiteral("OUT.DAT"));
        KxZeissFile file(c.type, nullptr, 0);
        Defaults(file, false);
        ASSERT_EQ(Save(file, path, points), 1);
        EXPECT_EQ(Bytes(path).toStdString(), Bytes(InstrumentFixture(c.fixture)).toStdString());
    }
}

TEST_F(KxZeissFileTest, RecordNumbersStartAgainAfterTheLastTheirPlacesHold)
{
    const QString path = Path(QStringLiteral("MANY.DAT"));
    KxZeissFile file(28, nullptr, 0);
    Defaults(file, false);
    // 10001 is the smallest count that shows the number run past 9999 and then count on again.
    std::vector<ZeissPoint> points(10001, {QStringLiteral("1"), 3, 1.0, 2.0, 0.0, {}});
    ASSERT_EQ(Save(file, path, points), 1);
    const QList<QByteArray> lines = Bytes(path).split('\n');
    // The piece after the last line feed counts as an entry too, so the list may be longer than
    // the number of records.
    ASSERT_GE(lines.size(), 10001);
    // Index 9998 is record 9999, the last number that fits the four places. Record 10000 is
    // written as 0 and 10001 as 1, padded with blanks and not with zeros.
    EXPECT_EQ(lines[9998].mid(11, 4), QByteArray("9999"));
    EXPECT_EQ(lines[9999].mid(11, 4), QByteArray("   0"));
    EXPECT_EQ(lines[10000].mid(11, 4), QByteArray("   1"));
}

TEST_F(KxZeissFileTest, SavedLoadedAndSavedAgainGivesTheSameFile)
{
    // Three separate file objects are used per format, so nothing kept in the writer can help the
    // reader or the second save. The reader gets no settings and must find the points with its own
    // columns.
    for (const int type : {25, 26, 27, 28}) {
        SCOPED_TRACE(type);
        const QString first = Path(QStringLiteral("FIRST.DAT"));
        const QString again = Path(QStringLiteral("AGAIN.DAT"));
        KxZeissFile writer(type, nullptr, 0);
        Defaults(writer, false);
        ASSERT_EQ(Save(writer, first,
                       {{QStringLiteral("1001"), 7, 512345.678, 812345.123, 245.5, {}},
                        {QStringLiteral("1002"), 3, -12.5, 0.25, 0.0, {}}}),
                  1);
        KxZeissFile reader(type, nullptr, 0);
        std::vector<ZeissPoint> points = Load(reader, first);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_EQ(reader.GetFormat(), type);
        EXPECT_EQ(points[1].validity, 3u) << "the no-height mark reads back as no height";
        // The first save had no codes. Whatever the reader takes from the code columns would go
        // into the second file as an attribute and could make the bytes differ.
        for (ZeissPoint& point : points)
            point.code.clear();
        KxZeissFile second(type, nullptr, 0);
        Defaults(second, false);
        ASSERT_EQ(Save(second, again, points), 1);
        EXPECT_EQ(Bytes(again).toStdString(), Bytes(first).toStdString());
    }
}

TEST_F(KxZeissFileTest, ACoordinateTooLongForItsPlacesFailsTheSaveAndKeepsTheOldFile)
{
    const QString path = Path(QStringLiteral("KEEP.DAT"));
    // The old content is the witness: it must still be there after the failed save, although point
    // 1 fits and is accepted before point 2 fails.
    WriteFile(path, QStringLiteral("alt\r\n"));
    KxRecordingFeedback feedback;
    KxZeissFile file(25, nullptr, 0);
    file.SetFeedback(&feedback);
    Defaults(file, false);
    // With three decimals 1e13 needs 18 characters, more than the 14 of columns 38-51, where this
    // format keeps the east value. The failure makes Save return 0, and the message names the
    // point.
    EXPECT_EQ(Save(file, path, {{QStringLiteral("1"), 3, 1.0, 1.0, 0.0, {}}, {QStringLiteral("2"), 3, 1e13, 1.0, 0.0, {}}}),
              0);
    EXPECT_EQ(Bytes(path), QByteArray("alt\r\n"));
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages().first().startsWith(QStringLiteral("Der Punkt 2 passt nicht in die Spalten des Zeiss-Formats")))
        << feedback.Messages().first().toStdString();
}

TEST_F(KxZeissFileTest, AttributesAreWrittenRightAlignedAndTheTestPageShowsTheFields)
{
    KxZeissFile file(25, nullptr, 0);
    QString record = file.EmptyRecord();
    // 32035 stands for columns 32-35, the first column times 1000 plus the last. The text is
    // longer than the four places, so its end is kept: "HULE".
    EXPECT_EQ(file.PutZeissField(4, 32035, QStringLiteral("  BAUMSCHULE"), record), 1);
    EXPECT_EQ(record.mid(31, 4), QStringLiteral("HULE"));
    EXPECT_EQ(file.PutZeissField(5, 32035, QStringLiteral("AB"), record), 1);
    EXPECT_EQ(record.mid(31, 4), QStringLiteral("HUAB")) << "the other characters of the field stay";
    // A column code of 0 means that the field has no columns; the call returns 0 for it.
    EXPECT_EQ(file.PutZeissField(4, 0, QStringLiteral("X"), record), 0);
    // A character outside the Basic Multilingual Plane takes one place, as the single-byte file holds it.
    EXPECT_EQ(file.PutZeissField(4, 32035, QString::fromUtf8("A\xF0\x9F\x98\x80" "B"), record), 1);
    // The text holds four UTF-16 units but only three characters. It takes the last three places,
    // with the replacement character in the middle, and the H from before stays in the first;
    // counted in units it would have overwritten all four.
    EXPECT_EQ(record.mid(31, 4), QString::fromUtf8("HA\xEF\xBF\xBD" "B"));
    QString text;
    // A name is shown in the width of the columns given: 23-30 are eight places, so "1001" gets
    // four blanks in front.
    EXPECT_EQ(file.GetRecordInfo(text, 0, QStringLiteral("23-30"), QStringLiteral("1001"), 16), QStringLiteral("    1001"));
    EXPECT_EQ(file.GetRecordInfo(text, 1, QString(), 123456.789, 0), QStringLiteral("Y   123456.789"));
    EXPECT_EQ(file.GetRecordInfo(text, 3, QString(), -9999.0, 0), QStringLiteral("Z -9999.000"));
}

// Read as lines, the line coding's columns join the points of one line number into a line.
TEST_F(KxZeissFileTest, ReadAsLinesTheLineNumbersJoinThePoints)
{
    // The indexes are 0-based: the name goes to columns 23-30, the line number to 17-20, Y starts
    // at 37 and X at 52. Each piece is padded to the length it replaces, so the record keeps its
    // 78 characters.
    const auto line = [](const char* name, const char* number, double east) {
        QString text(78, u' ');
        text.replace(22, 8, QString::fromLatin1(name).rightJustified(8, u' '));
        text.replace(16, 4, QString::fromLatin1(number).rightJustified(4, u' '));
        text.replace(36, 14, QStringLiteral("Y ") + QString::number(east, 'f', 3).rightJustified(12, u' '));
        text.replace(51, 15, QStringLiteral("X ") + QStringLiteral("100.000").rightJustified(13, u' '));
        return text;
    };
    const QString path = Path(QStringLiteral("LINES.DAT"));
    // Points 1 and 2 share line number 1, points 3 and 4 share number 2, and point 5 has a blank
    // number. That gives two lines, with point 5 loaded but joined to none.
    WriteFile(path, line("1", "1", 10.0) + QStringLiteral("\r\n") + line("2", "1", 20.0) + QStringLiteral("\r\n") +
                        line("3", "2", 30.0) + QStringLiteral("\r\n") + line("4", "2", 40.0) + QStringLiteral("\r\n") +
                        line("5", "", 50.0) + QStringLiteral("\r\n"));
    KxStdType registry(nullptr);
    // Type 75 is format 25 in line mode. The returned pointer owns the file; the cast pointer
    // below only borrows it and must not outlive it.
    std::unique_ptr<KxStdFile> made = registry.CreateStdFile(path, 75, nullptr, 1, KxFeedback::Silent());
    auto* file = dynamic_cast<KxZeissFile*>(made.get());
    ASSERT_NE(file, nullptr);
    KxZeissSettings settings = KxZeissSettings::Defaults(25, true, nullptr);
    settings.lineMethod = 2;
    // Columns stand before the bar and the condition after it; here the condition is empty, so
    // every record's line number is read.
    settings.lineEntry = QStringLiteral("17-20|");
    settings.ApplyTo(*file, true);
    file->SetShowDialog(0);
    ASSERT_EQ(file->Open(path, 1), 1);
    EXPECT_EQ(file->GetPreloadedPoints()->GetCount(), 5);
    EXPECT_EQ(file->GetPreloadedLineCount(), 2);
    file->Close();
}

TEST(KxZeissFields, ColumnTextsAreClippedToTheTextColumnsAndConditionsNeedBrackets)
{
    // Limits are columns 9 to 35. "5-12" starts too early and becomes 9-12, or 9012; "30-40" ends
    // at 35, giving 30035; "40-50" lies wholly outside and collapses to 35035. Empty text and "x"
    // both give 0, but only "x" is flagged as clipped.
    const struct
    {
        const char* text;
        int code;
        bool clipped;
    } columns[] = {{"", 0, false},         {"x", 0, true},          {"23-30", 23030, false}, {"23 30", 23030, false},
                   {"12", 12012, false},   {"5-12", 9012, true},    {"30-40", 30035, true},  {"40-50", 35035, true}};
    for (const auto& c : columns) {
        // Reset for each case, so that a flag left from the one before cannot pass for this one.
        bool clipped = false;
        EXPECT_EQ(ParseZeissColumns(9, 35, QString::fromLatin1(c.text), &clipped), c.code) << c.text;
        EXPECT_EQ(clipped, c.clipped) << c.text;
    }
    // An empty condition is accepted, meaning none is set; otherwise the columns must stand
    // between both brackets.
    const struct
    {
        const char* text;
        int accepted;
    } conditions[] = {{"", 1}, {"[09-10] = 10", 1}, {"09-10 = 10", 0}, {"[09-10 = 10", 0}, {"[09-09] = 2", 1}};
    for (const auto& c : conditions)
        EXPECT_EQ(CheckZeissCondition(QString::fromLatin1(c.text)), c.accepted) << c.text;
    // Angles come out in gon: 90 degrees are 100. DMS packs minutes behind the point, so 45.3 is
    // 45 degrees 30 minutes, or 45.5 degrees, divided by 0.9. An unknown unit returns 0 and leaves
    // the value as it was.
    const struct
    {
        const char* unit;
        double in, out;
        int known;
    } units[] = {{"ft", 1000.0, 304.8, 1}, {"m", 5.0, 5.0, 1}, {"deg", 90.0, 100.0, 1}, {"DMS", 45.3, 45.5 / 0.9, 1},
                 {"xx", 7.0, 7.0, 0}};
    for (const auto& c : units) {
        double value = c.in;
        EXPECT_EQ(ConvertZeissUnit(QString::fromLatin1(c.unit), value), c.known) << c.unit;
        EXPECT_NEAR(value, c.out, 1e-9) << c.unit;
    }
}

TEST_F(KxZeissFileTest, TheFileTypesMakeTheZeissFileInPointAndLineMode)
{
    KxStdType registry(nullptr);
    // The line types lie 50 above their point types, so 77 must give format 27 with line mode on,
    // and 27 the same format with it off.
    for (const unsigned type : {25u, 26u, 27u, 28u, 75u, 76u, 77u, 78u}) {
        std::unique_ptr<KxStdFile> file =
            registry.CreateStdFile(Path(QStringLiteral("T.DAT")), type, nullptr, type > 70 ? 1 : 0, KxFeedback::Silent());
        auto* zeiss = dynamic_cast<KxZeissFile*>(file.get());
        ASSERT_NE(zeiss, nullptr) << type;
        EXPECT_EQ(zeiss->GetLineMode() != 0, type > 70) << type;
        EXPECT_EQ(zeiss->GetFormat(), int(type > 70 ? type - 50 : type)) << type;
    }
}

class KxZeissDialogTest : public KxZeissFileTest
{
protected:
    KxInstrumentSheetDialogs sheets;

    // The settings chain is the process's: each test starts from, and leaves behind, a fresh sheet's settings.
    void SetUp() override { ResetSettings(); }
    void TearDown() override { ResetSettings(); }
    void ResetSettings()
    {
        // Import and export settings are saved separately, so both directions have to be put back.
        for (const bool load : {true, false})
            KxZeissSettings::Defaults(25, load, nullptr).Save(25, load, *app.GetPersist(), nullptr);
    }
    // Gives the raw entry, columns and condition together, as the chain holds it; EntryPart splits
    // it where only the columns are wanted.
    QString Stored(const char* key)
    {
        QString entry;
        app.GetPersist()->LoadKey(2, QStringLiteral("ZEISS-Tachy (Rec500)"), QString::fromLatin1(key), &entry);
        return entry;
    }
};

// A fresh import sheet shows the format's columns and reads the fixture with them; the stored condition of the
// name entry stays as it was, and attribute 8's column is kept under its key.
TEST_F(KxZeissDialogTest, TheImportSheetShowsTheColumnsAndKeepsTheNameCondition)
{
    // A condition unlike the codes' "= 2": if the import applied it to the names, the points whose
    // column 9 holds no 7 would be affected. Finding all four, and later the same text under the
    // key, shows that it is kept but not used.
    QString nameRow = QStringLiteral("23-30|[09-09] = 7");
    app.GetPersist()->SaveKey(2, QStringLiteral("ZEISS-Tachy (Rec500)"), QStringLiteral("DZ12"), &nameRow);
    const QString path = InstrumentFixture("REC500.DAT");
    KxZeissFile file(25, nullptr, 0);
    // The handler has to be set before Open, because Open runs the sheet modally and returns only
    // after the click at the end of the handler.
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxZeissDialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(d.caption(), QStringLiteral("Zeiss Import"));
        EXPECT_EQ(sheet->m_page2.m_strLabelHeader, QStringLiteral("Wo (von-bis)?"));
        EXPECT_EQ(sheet->m_page3.m_strConditionHeader, QStringLiteral("Bedingung?"));
        EXPECT_EQ(sheet->m_page2.m_strNumberLabel, QStringLiteral("23-30"));
        EXPECT_EQ(sheet->m_page2.m_strEastLabel, QStringLiteral("38-51"));
        EXPECT_EQ(sheet->m_page2.m_strHeightLabel, QStringLiteral("69-78"));
        EXPECT_EQ(sheet->m_page3.m_strWord[0], QStringLiteral("32-35"));
        EXPECT_EQ(sheet->m_page3.m_strCondition[0], QStringLiteral("[09-09] = 2"));
        EXPECT_EQ(sheet->m_page3.m_nUse[0], 1);
        // Changed in the sheet only; the checks after Open look for it under key DZ30 and in the
        // reloaded settings, which shows that OK stores it.
        sheet->m_page3.m_strWord[8] = QStringLiteral("9-12");
        // The Test page reads the file's first point with the page's columns.
        char16_t name[17] = {};
        double x = 0, y = 0, z = 0;
        tag_OBJINFO info;
        // The sample is read while the sheet is still open, before OK has applied anything. The
        // result 7 is the validity: position and height were found.
        EXPECT_EQ(sheet->GetSamplePoint(1, name, &x, &y, &z, &info), 7u);
        EXPECT_EQ(QString::fromUtf16(name, 16).trimmed(), QStringLiteral("1001"));
        EXPECT_NEAR(x, 32512345.678, 1e-6);
        EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(info), QStringLiteral("BAUM"));
        d.click(IDOK);
    });
    ASSERT_EQ(file.Open(path, 1), 1);
    ASSERT_NE(file.GetPreloadedPoints(), nullptr);
    EXPECT_EQ(file.GetPreloadedPoints()->GetCount(), 4) << "the name's stored condition is not used";
    file.Close();
    EXPECT_EQ(Stored("DZ12"), nameRow);
    EXPECT_EQ(KxZeissSettings::EntryPart(Stored("DZ30"), 0), QStringLiteral("9-12"));
    KxZeissSettings back = KxZeissSettings::Load(25, true, app.GetPersist(), nullptr);
    EXPECT_EQ(KxZeissSettings::EntryPart(back.infoEntries[8], 0), QStringLiteral("9-12"));
}

// A column or a condition that cannot be used keeps the sheet open with its message.
TEST_F(KxZeissDialogTest, UnusableColumnsAndConditionsKeepTheSheetOpen)
{
    // "5-12" begins before column 9, so the message offers the clipped form 9-12. An empty name
    // column gives code 0 and shows as 0-0. In the last case the columns are fine and the
    // condition lacks its brackets.
    const struct
    {
        const char* name;
        const char* condition;
        unsigned message;
        const char* shown;
    } cases[] = {{"5-12", "", 5835, "in der Form 9-12"},
                 {"", "", 5837, "in der Form 0-0"},
                 {"23-30", "09-10 = 10", 5836, "09-10 = 10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        KxZeissFile file(25, nullptr, 0);
        KxZeissDialog sheet(&file, 1);
        bool refused = false;
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            sheet.m_page2.m_strNumberLabel = QString::fromLatin1(c.name);
            sheet.m_page3.m_strCondition[0] = QString::fromLatin1(c.condition);
            // SaveParameters is called directly to catch its refusal. The sheet is still open
            // afterwards, so Cancel is needed to end DoModal.
            refused = !sheet.SaveParameters();
            d.click(IDCANCEL);
        });
        // Registered before DoModal, since the message box appears while the sheet is running.
        modal.onBoxId(c.message, 1);
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_TRUE(refused);
        ASSERT_FALSE(modal.boxes().isEmpty());
        EXPECT_EQ(modal.boxes().back().textId, c.message);
        EXPECT_TRUE(modal.boxes().back().text.contains(QString::fromLatin1(c.shown)))
            << modal.boxes().back().text.toStdString();
    }
}

// The export sheet offers no reading options and no conditions, and for R4 the constants that bring the project's
// points into the recorder's five integer places; confirmed, it writes the project's points with them.
TEST_F(KxZeissDialogTest, TheExportSheetWritesTheProjectsPoints)
{
    // Declared before the file, which holds its address, so that the points are destroyed after
    // it.
    KxPointArray project(1000, 0);
    kxunitest::OnePointProject(project, "1001", 512345.678, 812345.123, 245.5);
    KxZeissFile file(27, &project, 0);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxZeissDialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(d.caption(), QStringLiteral("Zeiss Export"));
        EXPECT_EQ(sheet->m_page1.m_nVisibleOptions, 0);
        EXPECT_TRUE(sheet->m_page3.m_strConditionHeader.isEmpty());
        EXPECT_EQ(sheet->m_page2.m_strNumberLabel, QStringLiteral("14-17"));
        EXPECT_EQ(sheet->m_page2.m_strEastLabel, QStringLiteral("20-38"));
        // The constants cut the values down to five integer places: 512345.678 less 500000 leaves
        // 12345.678, and 812345.123 less 800000 leaves 12345.123.
        EXPECT_EQ(sheet->m_page2.m_strConstantX, QStringLiteral("500000.000"));
        EXPECT_EQ(sheet->m_page2.m_strConstantY, QStringLiteral("800000.000"));
        d.click(IDOK);
    });
    const QString path = Path(QStringLiteral("EXPORT.R4"));
    ASSERT_EQ(file.Open(path, 4), 1);
    char16_t name[17] = {};
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    ASSERT_TRUE(project.GetPoint(0, name, &validity, &x, &y, &z, nullptr));
    EXPECT_EQ(file.Write(name, x, y, z, validity, nullptr, nullptr), 1);
    ASSERT_EQ(file.Close(0), 1);
    EXPECT_EQ(Bytes(path).toStdString(), Bytes(InstrumentFixture("PROPOSED.R4")).toStdString());
}

// Loading R5 into a project proposes the constants of the project's points as well, without a message.
TEST_F(KxZeissDialogTest, AnR5ImportProposesTheProjectsConstantsQuietly)
{
    KxPointArray project(1000, 0);
    kxunitest::OnePointProject(project, "1", 32512345.678, 5812345.123, 100.0);
    const QString path = InstrumentFixture("WRITTEN.R5");
    KxZeissFile file(28, &project, 0);
    // Copied out by the handler, because the sheet's pages are not to be read once Open has
    // returned.
    QString x, y;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxZeissDialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        x = sheet->m_page2.m_strConstantX;
        y = sheet->m_page2.m_strConstantY;
        d.click(IDCANCEL);
    });
    EXPECT_EQ(file.Open(path, 1), 0) << "cancelled";
    // The proposal rounds down to a full 100000: 32512345.678 gives 32500000 and 5812345.123 gives
    // 5800000.
    EXPECT_EQ(x, QStringLiteral("32500000.000"));
    EXPECT_EQ(y, QStringLiteral("5800000.000"));
    EXPECT_TRUE(modal.boxes().isEmpty());
}
} // namespace

// A file of CR LF lines may hold a lone LF inside a line; read into a code and written again it ended the copy's
// line there, and the copy read back as no Zeiss file or with other points.
TEST_F(KxZeissFileTest, ALineFeedInsideACodeReadsAsABlankAndTheCopyReadsBack)
{
    // Both ways the code in columns 32-35 of a record whose column 9 holds "2", as Rec500 reads it.
    KxZeissSettings settings = KxZeissSettings::Defaults(25, true, nullptr);
    settings.infoUsed[0] = 1;
    // The same settings serve reading and writing, so the code goes back into the columns it came
    // from. The file is returned by pointer, and the temporary in the calls below lives until Load
    // or Save has returned.
    const auto make = [&settings](bool load) {
        auto file = std::make_unique<KxZeissFile>(25, nullptr, 0);
        settings.ApplyTo(*file, load);
        return file;
    };
    const QString path = Path(QStringLiteral("LF.DAT"));
    // The lone line feed fills column 33 between A and B, so Y still stands at column 37. Ending
    // the line there would tear the second record apart and lose its coordinates.
    WriteFile(path, QStringLiteral("      1 2                 1001 BAUM Y   512345.678 X    812345.123 Z   245.500\r\n"
                                   "      2 2                 1002 A\nB  Y   512350.000 X    812350.000 Z   246.000\r\n"));
    const std::vector<ZeissPoint> points = Load(*make(true), path);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].code, QStringLiteral("A B"));
    const QString copy = Path(QStringLiteral("COPY.DAT"));
    ASSERT_EQ(Save(*make(false), copy, points), 1);
    const std::vector<ZeissPoint> again = Load(*make(true), copy);
    EXPECT_EQ(again.size(), 2u) << Bytes(copy).toStdString();
    // The code stands in the second line; its condition is the importer's, which the written records do not meet.
    EXPECT_EQ(Bytes(copy).count('\n'), 2) << Bytes(copy).toStdString();
    // Right-aligned in its four places the code is a blank and "A B", and the blank of column 36
    // follows.
    EXPECT_TRUE(Bytes(copy).contains(" A B ")) << Bytes(copy).toStdString();
}
