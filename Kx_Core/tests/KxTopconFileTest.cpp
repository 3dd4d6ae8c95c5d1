// Topcon coordinate files: the form found from the content (GTS-7 data file or comma file), feet from the units
// line, station and coordinate records joined into points, heights that count, an empty comma field, the column
// ranges of the info field and what is placed there, the written records byte-exact (the fixtures come from
// tests/data/instruments/make_topcon.py, which writes them from the record table), the export question of the
// data file, and the sheet that refuses a range.

#include "instruments/KxTopconFile.h"
#include "instruments/KxTopconSettings.h"
#include "instruments/ui/KxInstrumentSheetDialogs.h"
#include "instruments/ui/KxTopconDialog.h"

#include "KxRecordingReports.h"
#include "KxTestEnv.h"
#include "KxUniFormatTesting.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "stdfile/KxObjInfoText.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <gtest/gtest.h>
#include <utility>

namespace
{
// One record in the form the tests compare. In validity the value 3 marks a position without
// height and 7 a position with height, so 4 is the bit of the height. Several attributes stand in
// one string with a bar between them, as in 12345|z.
struct TopconPoint
{
    QString name;
    std::uint32_t validity;
    double x, y, z;
    QString code;
    QString attributes;
};

// WritePoints puts its result into OUT.TXT and leaves it there, and the round trips read that same
// path back with ReadFile. A second WritePoints in the same test writes over the first result, so
// whatever is still needed must have been read before.
class KxTopconFileTest : public kxunitest::UniFileFixture
{
protected:
    // With these options the writer keeps just the digits of a name (A-12 becomes 12) and the
    // reader takes heights. Tests whose names hold letters or signs must set onlyDigits to 0
    // first.
    static KxTopconFile::Options Defaults() { return KxTopconFile::Options(); }

    /// The points of a file opened for reading in batch use with the table and options.
    std::vector<TopconPoint> ReadPoints(KxTopconFile& file, const QString& path)
    {
        std::vector<TopconPoint> points;
        // A file that does not open gives an empty list, so callers assert the size or that there
        // are points before they index into it.
        if (!file.Open(path, 1))
            return points;
        // Read fills 16 characters and the conversion below names that length, so the name needs
        // no closing zero.
        char16_t name[16];
        TopconPoint point{};
        // The same info goes into each Read. A code that the reader did not reset for a record
        // without one would therefore show up in the next point.
        tag_OBJINFO info;
        // Records count from 1, and a negative result is the end of the file.
        for (std::int64_t n = 1; file.Read(name, &point.validity, n, &point.x, &point.y, &point.z, &info, nullptr) >= 0;
             ++n) {
            // Qt's trimmed also takes away a no-break space, so a test about such names has to
            // call Read itself.
            point.name = QString::fromUtf16(name, 16).trimmed();
            point.code = KxObjectTypes::CodeFromObjInfo(info);
            point.attributes = info.attributes;
            points.push_back(point);
            // Stops a reader that never reports its end; without it a wrong end condition would
            // hang the test run.
            if (n > 1000)
                break;
        }
        file.Close();
        return points;
    }

    // Reads data files and comma files alike: the object starts as type 22, and the content
    // decides the form when the file is opened. The constant is added to x after the unit factor.
    std::vector<TopconPoint> ReadFile(const QString& path, double constantX = 0.0)
    {
        KxTopconFile file(22, nullptr, 0);
        file.SetShowDialog(0);
        // An empty table, the factor 1.0 and zero constants for y and z leave the values as the
        // file and its units line give them.
        file.SetParameters({}, Defaults(), 1.0, constantX, 0.0, 0.0);
        return ReadPoints(file, path);
    }

    /// Writes the points in batch use; the written bytes.
    QByteArray WritePoints(int type, const std::array<int, KxTopconFile::kTableSize>& table,
                           const KxTopconFile::Options& options, const std::vector<TopconPoint>& points)
    {
        // The name is fixed because the callers find the file again by it.
        const QString path = Path(QStringLiteral("OUT.TXT"));
        KxTopconFile file(type, nullptr, 0);
        file.SetShowDialog(0);
        file.SetParameters(table, options, 1.0, 0.0, 0.0, 0.0);
        // Mode 4 opens for writing, mode 1 for reading. The dialog is switched off above, so the
        // data file type asks no export question here.
        EXPECT_EQ(file.Open(path, 4), 1);
        for (const TopconPoint& point : points) {
            tag_OBJINFO info;
            // For an empty code the type stays as the info was constructed, which stands for a
            // point without code.
            if (!point.code.isEmpty())
                info.pObjType = KxObjInfoText::TypeOfCode(point.code);
            info.attributes = point.attributes;
            // Write also returns 1 for a point it leaves out: one with validity 0 gives no line
            // and is no error.
            EXPECT_EQ(file.Write(kxunitest::Name16(point.name.toUtf8().constData()), point.x, point.y, point.z,
                                 point.validity, &info, nullptr),
                      1);
        }
        // The bytes are read after Close, since that call completes the save.
        file.Close();
        QFile written(path);
        EXPECT_TRUE(written.open(QIODevice::ReadOnly));
        return written.readAll();
    }

    // A range is packed as first column times 1000 plus last column, so 1004 means columns 1 to 4.
    // The entry at kInfoEntry belongs to the code and the ones after it to the attributes; a 0
    // places nothing.
    static std::array<int, KxTopconFile::kTableSize> CodeInColumns(int code)
    {
        std::array<int, KxTopconFile::kTableSize> table{};
        table[KxTopconFile::kInfoEntry] = code;
        return table;
    }
};

// The order of scaling and constant shows in P1: 1000 ft are 304.8 m, and 5.0 added afterwards
// gives 309.8. Adding the constant first would give 1005 ft, which is 306.324 m.
TEST_F(KxTopconFileTest, AUnitsLineInFeetScalesTheStationPointsBeforeTheConstant)
{
    const QString path = InstrumentFixture("FEET.GTS");
    KxTopconFile check(22, nullptr, 0);
    check.SetShowDialog(0);
    // CheckFormat also sets the type and the unit factor that the next two lines ask for, so it
    // has to run before them.
    ASSERT_EQ(check.CheckFormat(path), 1);
    EXPECT_EQ(check.GetType(), 22);
    EXPECT_DOUBLE_EQ(check.GetUnitFactor(), 0.3048);

    const std::vector<TopconPoint> points = ReadFile(path, 5.0);
    ASSERT_EQ(points.size(), 2u) << "a station without coordinates gives no point";
    EXPECT_EQ(points[0].name, QStringLiteral("P1"));
    EXPECT_EQ(points[0].validity, 7u);
    EXPECT_DOUBLE_EQ(points[0].x, 304.8 + 5.0);
    EXPECT_DOUBLE_EQ(points[0].y, 609.6);
    EXPECT_DOUBLE_EQ(points[0].z, 30.48);
    EXPECT_EQ(points[0].code, QStringLiteral("BAUM"));
    EXPECT_EQ(points[1].name, QStringLiteral("P2"));
    // The data file form treats a height this close to zero as missing, so the height bit is not
    // set. The comma form below differs and takes a 0 as a height.
    EXPECT_EQ(points[1].validity, 3u) << "a height of 0.0000001 is none";
    EXPECT_DOUBLE_EQ(points[1].x, -3.048 + 5.0);
    EXPECT_TRUE(points[1].code.isEmpty()) << "the code of the station without coordinates does not carry over";
}

// The object is made as type 22 on purpose: CheckFormat has to switch it to 23 from the content
// alone. With no units line in this form the factor stays 1.0.
TEST_F(KxTopconFileTest, ACommaFileReadsFieldsInOrderAndWarnsOfAnEmptyField)
{
    const QString path = InstrumentFixture("POINTS.XYZ");
    KxTopconFile check(22, nullptr, 0);
    ASSERT_EQ(check.CheckFormat(path), 1);
    EXPECT_EQ(check.GetType(), 23);
    EXPECT_DOUBLE_EQ(check.GetUnitFactor(), 1.0);

    KxTopconFile file(23, nullptr, 0);
    file.SetShowDialog(0);
    // No SetParameters call comes before this, so the options of a newly made object are at work.
    const std::vector<TopconPoint> points = ReadPoints(file, path);
    // The line with the empty field still gives its point; the empty field leads to a warning and
    // not to a lost record.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].name, QStringLiteral("P1"));
    EXPECT_EQ(points[0].validity, 7u);
    EXPECT_DOUBLE_EQ(points[0].z, 50.0);
    EXPECT_EQ(points[1].validity, 7u) << "a comma file's height of 0 is a height";
    EXPECT_DOUBLE_EQ(points[1].y, 202.25);
    EXPECT_EQ(points[1].code, QStringLiteral("MAST"));
    EXPECT_EQ(points[2].name, QStringLiteral("P3"));
    EXPECT_DOUBLE_EQ(points[2].x, 200.0);
    const QStringList warnings = app.reports->log.filter(QStringLiteral("leeres Feld"));
    ASSERT_EQ(warnings.size(), 1) << app.reports->log.join(u'\n').toStdString();
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("Zeile 3 "))) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("POINTS.XYZ"))) << warnings[0].toStdString();
}

// The code may come from the fifth field alone. A reader that took the last field of a line would
// turn a coordinate into the code of the points whose lines end early.
TEST_F(KxTopconFileTest, ACommaLineWithoutItsFifthFieldHasNoCode)
{
    KxTopconFile file(23, nullptr, 0);
    file.SetShowDialog(0);
    const std::vector<TopconPoint> points = ReadPoints(file, InstrumentFixture("POINTS.XYZ"));
    ASSERT_EQ(points.size(), 3u);
    EXPECT_TRUE(points[0].code.isEmpty()) << "the northing became the code: " << points[0].code.toStdString();
    EXPECT_TRUE(points[2].code.isEmpty()) << points[2].code.toStdString();
    // The point with a fifth field is the counter-check: the empty codes above do not come from
    // codes being skipped altogether.
    EXPECT_EQ(points[1].code, QStringLiteral("MAST"));
}

TEST_F(KxTopconFileTest, HeightImportOffReadsPositionsOnly)
{
    KxTopconFile file(23, nullptr, 0);
    file.SetShowDialog(0);
    KxTopconFile::Options options;
    // The same fixture gives validity 7 with the default options, so the missing height bit below
    // is the work of this option.
    options.heightImport = 0;
    file.SetParameters({}, options, 1.0, 0.0, 0.0, 0.0);
    const std::vector<TopconPoint> points = ReadPoints(file, InstrumentFixture("POINTS.XYZ"));
    // Without this check the loop would pass on an empty list.
    ASSERT_FALSE(points.empty());
    for (const TopconPoint& point : points)
        EXPECT_EQ(point.validity, 3u) << point.name.toStdString();
}

TEST_F(KxTopconFileTest, LinesWithoutStationAndWithAtMostOneCommaAreNoTopconFile)
{
    const QString path = Path(QStringLiteral("NO.TXT"));
    // Each line misses the form narrowly: one comma is too few for a comma file, STNX is a longer
    // word than the station mark, and in the last line a blank stands before STN.
    WriteFile(path, QStringLiteral("P1,100.0\r\nSTNX    1\r\n STN     2\r\n"));
    KxRecordingFeedback feedback;
    KxTopconFile file(22, nullptr, 0);
    file.SetFeedback(&feedback);
    EXPECT_EQ(file.CheckFormat(path), 0);
    // The messages are counted before Open is called, so a further message from Open cannot
    // disturb the count.
    ASSERT_EQ(feedback.Messages().size(), 1u);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("hat offensichtlich kein Topcon-Format")));
    EXPECT_EQ(file.Open(path, 1), 0);
}

// Both ends are brought into 1 to 256 and the first column is not allowed past the last. So 2-300
// gives 2256, 0-5 gives 1005 and 3-1 gives 1001, all three marked as not valid though a usable
// code comes back. A single number is a range of one column (7 gives 7007), several signs serve as
// separator, and an empty text is valid and means no columns.
TEST_F(KxTopconFileTest, ColumnRangesParseToTheirCodeAndMarkWhatIsNotValid)
{
    const struct
    {
        const char* text;
        int code;
        bool notValid;
    } cases[] = {
        {"", 0, false},       {"1-4", 1004, false},   {" 5 . 20 ", 5020, false}, {"7", 7007, false},
        {"3_9", 3009, false}, {"10=12", 10012, false}, {"1,256", 1256, false},  {"3-1", 1001, true},
        {"0-5", 1005, true},  {"2-300", 2256, true},   {"-5", 1005, true},      {"x", 0, true},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so a parser that leaves the flag untouched
        // fails in both directions.
        bool notValid = !c.notValid;
        EXPECT_EQ(KxTopconFile::ParseTopconColumns(QString::fromLatin1(c.text), &notValid), c.code) << c.text;
        EXPECT_EQ(notValid, c.notValid) << c.text;
    }
}

// The text is trimmed, starts at the first column of the range and is cut at its front when it is
// too long: ABCDEF in columns 1 to 4 leaves CDEF. A code without a first column (5), with its end
// before its start (4003) or with an end past column 256 (250257) places nothing and returns 0.
TEST_F(KxTopconFileTest, AFieldIsPlacedInItsColumnsAndKeepsItsLastCharactersWhenTooLong)
{
    const struct
    {
        int code;
        const char* text;
        // With a count above 0 just that many leading characters are taken: 3 of ABCDEF are ABC,
        // which stand in columns 2 to 4 of the range 2 to 8. A 0 takes the whole text.
        int count;
        int placed;
        const char* columns; ///< columns 1 to 8 of the line afterwards
    } cases[] = {
        {1004, "ABCDEF", 0, 1, "CDEF    "}, {1004, "AB", 0, 1, "AB      "},   {3005, "  X  ", 0, 1, "  X     "},
        {2008, "ABCDEF", 3, 1, " ABC    "}, {5, "A", 0, 0, "        "},      {4003, "A", 0, 0, "        "},
        {250257, "A", 0, 0, "        "},
    };
    for (const auto& c : cases) {
        // The line comes in at full length and filled with blanks, because placing overwrites
        // characters and does not append.
        QString line(KxTopconFile::kInfoColumns, u' ');
        EXPECT_EQ(KxTopconFile::PlaceTopconField(c.code, QString::fromLatin1(c.text), line, c.count), c.placed)
            << c.code;
        EXPECT_EQ(line.left(8), QString::fromLatin1(c.columns)) << c.code;
        EXPECT_EQ(line.size(), KxTopconFile::kInfoColumns);
    }
}

// The comparison covers line ends and padding too, so a change in the layout of a station or
// coordinate record shows up here even if the reader would still accept it.
TEST_F(KxTopconFileTest, TheStationExampleIsWrittenByteExact)
{
    QFile expected(kxtest::DataPath(QStringLiteral("instruments/WRITTEN.GTS")));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    KxTopconFile::Options options;
    options.onlyDigits = 0;
    EXPECT_EQ(WritePoints(22, CodeInColumns(1004), options,
                          {{QStringLiteral("1001"), 7, 512.3456, 784.1, 98.76, QStringLiteral("TREE"), QString()}}),
              expected.readAll());
}

TEST_F(KxTopconFileTest, TheCommaFileCarriesTheInfoFieldAndZeroForAMissingHeight)
{
    // The info field is put together from three ranges. ABCDEF keeps CDEF in columns 1 to 4, the
    // first attribute 12345 keeps 345 in columns 6 to 8, and z goes to column 10. Columns 5 and 9
    // belong to no range and stay blank, which gives the text CDEF 345 z.
    std::array<int, KxTopconFile::kTableSize> table = CodeInColumns(1004);
    table[KxTopconFile::kInfoEntry + 1] = 6008;  // attribute 1 in columns 6-8
    table[KxTopconFile::kInfoEntry + 2] = 10010; // attribute 2 in column 10
    // The first point has validity 3, so its z of 3.0 is written as 0.000. The second shows that
    // -0.0004 keeps its sign when rounded and that an empty info field brings neither a comma nor
    // trailing blanks. The third has validity 0 and gives no line.
    EXPECT_EQ(WritePoints(23, table, Defaults(),
                          {
                              {QStringLiteral("A-12"), 3, 1.0, 2.0, 3.0, QStringLiteral("ABCDEF"), QStringLiteral("12345|z")},
                              {QStringLiteral("7"), 7, -0.0004, 1e6, -2.5, QString(), QString()},
                              {QStringLiteral("8"), 0, 1.0, 1.0, 1.0, QString(), QString()},
                          }),
              QByteArray("12,1.000,2.000,0.000,CDEF 345 z\r\n"
                         "7,-0.000,1000000.000,-2.500\r\n"));
}

TEST_F(KxTopconFileTest, AWrittenLineOfAllColumnsReadsBackWhole)
{
    // The code takes columns 1 to 3 and the attribute 4 to 256, which are 253 columns. The
    // attribute has 254 characters, so its first x is dropped and 249 of them stand before ENDE.
    std::array<int, KxTopconFile::kTableSize> table = CodeInColumns(1003);
    table[KxTopconFile::kInfoEntry + 1] = 4256;
    const QString attribute = QString(250, u'x') + QStringLiteral("ENDE");
    KxTopconFile::Options options;
    options.onlyDigits = 0;
    const QByteArray bytes =
        WritePoints(23, table, options, {{QStringLiteral("P9"), 7, 10.0, 20.0, 30.0, QStringLiteral("MST"), attribute}});
    const QByteArray line = bytes.left(bytes.indexOf("\r\n"));
    // 3 columns of code and 253 of attribute fill the info field to exactly 256, with no blank at
    // its end that could be trimmed away.
    EXPECT_EQ(line.size(), QByteArray("P9,10.000,20.000,30.000,").size() + 256);
    EXPECT_TRUE(line.endsWith(QString(249, u'x').toLatin1() + "ENDE"));
    const std::vector<TopconPoint> points = ReadFile(Path(QStringLiteral("OUT.TXT")));
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].name, QStringLiteral("P9"));
    EXPECT_DOUBLE_EQ(points[0].z, 30.0);
    // The whole info field comes back as the code field (its first 256 columns after the comma).
    EXPECT_EQ(points[0].code.size(), 256);
    EXPECT_TRUE(points[0].code.endsWith(QStringLiteral("ENDE")));
}

// The bytes of both saves are compared and not the points, because the points may differ: K-7 has
// no height, the comma file writes 0.000 for it, and that reads back as a height of 0. The second
// save writes the same 0.000 again.
TEST_F(KxTopconFileTest, SavedLoadedAndSavedAgainGivesTheSameFile)
{
    KxTopconFile::Options options;
    options.onlyDigits = 0;
    const std::vector<TopconPoint> points = {
        {QStringLiteral("100"), 7, 3512060.125, 5805930.5, 45.25, QStringLiteral("GEB"), QString()},
        {QStringLiteral("K-7"), 3, -12.5, 8.0, 0.0, QStringLiteral("MAST"), QString()},
    };
    for (const int type : {22, 23}) {
        const QByteArray first = WritePoints(type, CodeInColumns(1004), options, points);
        // The points are in memory before the second WritePoints replaces the file they came from.
        const std::vector<TopconPoint> read = ReadFile(Path(QStringLiteral("OUT.TXT")));
        ASSERT_EQ(read.size(), points.size()) << type;
        EXPECT_EQ(WritePoints(type, CodeInColumns(1004), options, read), first) << type;
    }
}

// A zero character in a name was kept by the reader, and the copy's name ended there: two names that differed
// behind it read back from the copy as one name.
TEST_F(KxTopconFileTest, AControlCharacterInANameReadsAsABlankAndTheCopyKeepsEveryPoint)
{
    const QString path = Path(QStringLiteral("CONTROL.XYZ"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The length is given because the text holds zero bytes, at which the constructor would
        // otherwise stop: 21 bytes for the first line and 24 for each of the other two make 69.
        // The literal is split behind \x01 because the B would be read as one more hex digit of
        // the escape.
        file.write(QByteArray("2,1.000,3.000,0.000\r\n2\x00\x00" "X,2.000,3.000,0.000\r\nA\x01" "B\x1f,4.000,5.000,6.000\r\n",
                              69));
    }
    const std::vector<TopconPoint> points = ReadFile(path);
    ASSERT_EQ(points.size(), 3u);
    // Each zero byte becomes one blank, so two blanks stand between 2 and X and the name stays
    // different from that of the first point.
    EXPECT_EQ(points[1].name, QStringLiteral("2  X"));
    // The blank made from \x1f stands at the end of the name and is trimmed off by the reading
    // helper.
    EXPECT_EQ(points[2].name, QStringLiteral("A B"));
    KxTopconFile::Options options;
    options.onlyDigits = 0;
    for (const int type : {22, 23}) {
        WritePoints(type, {}, options, points);
        const std::vector<TopconPoint> back = ReadFile(Path(QStringLiteral("OUT.TXT")));
        ASSERT_EQ(back.size(), points.size()) << type;
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(back[i].name, points[i].name) << type << " " << i;
    }
}

// A no-break space is no blank to the point store, which kept it in a name, but the writer trimmed it off as a
// space, and the copy's name was another.
TEST_F(KxTopconFileTest, ANoBreakSpaceAtTheEndOfANameStaysInTheNameAndInTheCopy)
{
    const QString path = Path(QStringLiteral("CUT.XYZ"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Both name fields are longer than the 16 characters of a name. In the first the no-break
        // space stands at place 2 and survives the cut; in the second it stands at place 17 and
        // falls away with the Y, which leaves P and 15 blanks.
        file.write("2\xA0" + QByteArray(20, ' ') + "X,1.000,3.000,0.000\r\nP" + QByteArray(15, ' ') + "\xA0Y,5.000,3.000,0.000\r\n");
    }
    KxTopconFile file(23, nullptr, 0);
    file.SetShowDialog(0);
    file.SetParameters({}, Defaults(), 1.0, 0.0, 0.0, 0.0);
    ASSERT_EQ(file.Open(path, 1), 1);
    // The name is cut to 16 characters, then freed of plain blanks, then set to the right: 2 with
    // its no-break space gets 14 blanks in front, and P gets 15.
    for (const auto& [line, name] : {std::pair{1, u"              2\u00A0"}, std::pair{2, u"               P"}}) {
        char16_t read[KxStdFile::kNameLength];
        std::uint32_t validity = 0;
        // Read is called directly and with null for the values that are not wanted, since the
        // trimmed name from ReadPoints would have lost the character under test.
        ASSERT_GE(file.Read(read, &validity, line, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(QString::fromUtf16(read, KxStdFile::kNameLength), QString::fromUtf16(name)) << line;
    }
    file.Close();
    KxTopconFile::Options options;
    options.onlyDigits = 0;
    // Written by name: the reading helper trims the names as Qt does.
    EXPECT_EQ(WritePoints(23, {}, options,
                          {{QStringLiteral("2\u00A0"), 3, 1.0, 3.0, 0.0, QString(), QString()},
                           {QStringLiteral("\u00A0P"), 3, 5.0, 3.0, 0.0, QString(), QString()}}),
              QByteArray("2\xA0,1.000,3.000,0.000\r\n\xA0P,5.000,3.000,0.000\r\n"));
}

// A copy is written in the ANSI code page, and one whose first name began with the characters of a byte-order mark's
// bytes read back as UTF-16 or UTF-8: the names and the count of points changed.
TEST_F(KxTopconFileTest, AFirstNameBeginningWithTheCharactersOfAByteOrderMarkReadsBackTheSame)
{
    KxTopconFile::Options options;
    options.onlyDigits = 0;
    // In the ANSI code page ÿþ is FF FE and þÿ is FE FF, the marks of the two UTF-16 byte orders,
    // and ï»¿ is EF BB BF, the mark of UTF-8. The last case is a name made of the two mark
    // characters alone.
    for (const char* first : {"ÿþ1", "þÿ", "ï»¿7", "ÿþ"}) {
        const std::vector<TopconPoint> points = {
            {QString::fromUtf8(first), 7, 3512060.125, 5805930.5, 45.25, QStringLiteral("GEB"), QString()},
            {QString::fromUtf8("Höhe-2"), 3, -12.5, 8.0, 0.0, QString(), QString()},
        };
        for (const int type : {22, 23}) {
            WritePoints(type, CodeInColumns(1004), options, points);
            const std::vector<TopconPoint> back = ReadFile(Path(QStringLiteral("OUT.TXT")));
            ASSERT_EQ(back.size(), points.size()) << first << " " << type;
            for (std::size_t i = 0; i < points.size(); ++i)
                EXPECT_EQ(back[i].name, points[i].name) << first << " " << type << " " << i;
            EXPECT_EQ(back[0].code, QStringLiteral("GEB")) << first << " " << type;
        }
    }
}

// A coordinate of 10^76 m was written with its 77 digits, which pushed the line's second comma past the 80 columns
// the read check looks at: the saved file was no Topcon file. Such a point fails the save and the old file stays.
TEST_F(KxTopconFileTest, ACoordinateTooLongForTheCheckedColumnsFailsTheSaveAndKeepsTheOldFile)
{
    // The limit is tried from both sides. 5e57 has 58 digits and puts the second comma in column
    // 80, 5e58 has one digit more and puts it in column 81. For -1e75 the minus sign takes a
    // column as well: 1 for the name, 1 comma, 1 sign, 76 digits and 4 for the decimals are 83, so
    // the comma would stand in column 84.
    const struct
    {
        const char* name;
        double x;
        double y;
        int saved;
    } cases[] = {
        // 16 characters of name, a comma and 58 digits with their decimals: the second comma in column 80.
        {"ABCDEFGHIJKLMNOP", 5e57, 1.0, 1},
        {"ABCDEFGHIJKLMNOP", 5e58, 1.0, 0},
        {"9", -1e75, 1.0, 0},
        {"9", 1e76, 1.0, 0},
        // The northing stands behind the second comma and may be as long as it takes.
        {"9", 1.0, 1e76, 1},
    };
    const QString path = Path(QStringLiteral("KEEP.XYZ"));
    // The content of the file before the save; a refused save has to leave exactly these bytes.
    const QByteArray old("1,10.000,20.000,30.000\r\n");
    for (const auto& c : cases) {
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        KxRecordingFeedback feedback;
        KxTopconFile::Options options;
        options.onlyDigits = 0;
        KxTopconFile file(23, nullptr, 0);
        file.SetShowDialog(0);
        file.SetFeedback(&feedback);
        file.SetParameters({}, options, 1.0, 0.0, 0.0, 0.0);
        ASSERT_EQ(file.Open(path, 4), 1);
        tag_OBJINFO info;
        const int written = file.Write(kxunitest::Name16("2"), 5.0, 6.0, 7.0, 7, &info, nullptr) &
                            file.Write(kxunitest::Name16(c.name), c.x, c.y, 7.0, 7, &info, nullptr);
        // The bitwise and calls Close even after a Write has returned 0, and a refusal counts
        // whichever of the calls reports it.
        EXPECT_EQ(written & file.Close(), c.saved) << c.name << " " << c.x;
        if (!c.saved) {
            QFile kept(path);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), old) << c.x;
            // One message for the whole save: a refused point is not reported a second time when
            // the file is closed.
            ASSERT_EQ(feedback.Messages().size(), 1u) << c.x;
            EXPECT_EQ(feedback.Messages()[0],
                      QString::fromUtf8("Der Punkt %1 passt nicht in die Zeilen der Topcon-Koordinatendatei (ein Wert "
                                        "hat zu viele Stellen).\n\nDie Datei %2 wird nicht gespeichert und bleibt, wie "
                                        "sie war.")
                          .arg(QString::fromUtf8(c.name), path));
            // A refused save has left no new file, so the read-back below does not apply.
            continue;
        }
        EXPECT_TRUE(feedback.Messages().isEmpty()) << c.x;
        const std::vector<TopconPoint> points = ReadFile(path);
        ASSERT_EQ(points.size(), 2u) << c.x;
        // Index 1, because the plain point named 2 is the first one in the file.
        EXPECT_EQ(points[1].name, QString::fromUtf8(c.name));
        EXPECT_DOUBLE_EQ(points[1].x, c.x);
        EXPECT_DOUBLE_EQ(points[1].y, c.y);
    }
}

// The dialog is not switched off here, so the export of a data file asks first. Answer 1 goes over
// to the comma file and changes the type to 23, -2 stays with type 22, and -3 gives up: Open
// returns 0 and the type is unchanged.
TEST_F(KxTopconFileTest, TheDataFileExportAsksForTheCoordinateFile)
{
    const struct
    {
        std::int64_t answer;
        int opened;
        int type;
    } cases[] = {{1, 1, 23}, {-2, 1, 22}, {-3, 0, 22}};
    for (const auto& c : cases) {
        KxRecordingFeedback feedback;
        // The answer must be queued before Open, which asks the question while it runs.
        feedback.AnswerNext(c.answer);
        KxTopconFile file(22, nullptr, 0);
        file.SetFeedback(&feedback);
        file.SetParameters({}, Defaults(), 1.0, 0.0, 0.0, 0.0);
        EXPECT_EQ(file.Open(Path(QStringLiteral("EXPORT.DAT")), 4), c.opened) << c.answer;
        EXPECT_EQ(file.GetType(), c.type) << c.answer;
        ASSERT_EQ(feedback.Messages().size(), 1u);
        EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("TOPCON Standard Survey transportiert")));
        file.Close();
    }
}

// Row 0 is the name, cut to the given count of characters, and row 1 a coordinate with three
// decimals. The rows from 4 on show a text as it fills its range: too long a text keeps its end, a
// short one is padded to the width. 3-6 gives four characters and 0-6 is taken as 1-6 and gives
// six.
TEST_F(KxTopconFileTest, TheTestPageShowsTheTextsOfTheColumns)
{
    KxTopconFile file(23, nullptr, 0);
    QString text;
    EXPECT_EQ(file.GetRecordInfo(text, 0, QString(), QStringLiteral("ABCDEFG"), 4), QStringLiteral("ABCD"));
    EXPECT_EQ(file.GetRecordInfo(text, 1, QString(), 2.0005, 0), QStringLiteral("2.001"));
    EXPECT_EQ(file.GetRecordInfo(text, 4, QStringLiteral("1-4"), QStringLiteral("ABCDEF"), 0), QStringLiteral("CDEF"));
    EXPECT_EQ(file.GetRecordInfo(text, 5, QStringLiteral("3-6"), QStringLiteral("X"), 0), QStringLiteral("X   "));
    EXPECT_EQ(file.GetRecordInfo(text, 6, QStringLiteral("0-6"), QStringLiteral("X"), 0), QStringLiteral("X     "));
}

TEST_F(KxTopconFileTest, TheFileTypesMakeTheTopconFileInPointAndLineMode)
{
    KxStdType registry(nullptr);
    // 73 makes the same class as 22 and 23 but in line mode, which is the one difference checked
    // here.
    for (const unsigned type : {22u, 23u, 73u}) {
        std::unique_ptr<KxStdFile> file =
            registry.CreateStdFile(Path(QStringLiteral("T.DAT")), type, nullptr, 0, KxFeedback::Silent());
        auto* topcon = dynamic_cast<KxTopconFile*>(file.get());
        ASSERT_NE(topcon, nullptr) << type;
        EXPECT_EQ(topcon->GetLineMode() != 0, type == 73) << type;
        EXPECT_EQ(topcon->CheckUniquePointNames(), 1) << type;
    }
}

class KxTopconDialogTest : public KxTopconFileTest
{
protected:
    // No test addresses this member; its construction and destruction around each test are what it
    // is there for.
    KxInstrumentSheetDialogs sheets;
};

TEST_F(KxTopconDialogTest, TheImportSheetShowsWhereTheFieldsStandAndReadsWithItsColumns)
{
    const QString path = InstrumentFixture("POINTS.XYZ");
    KxTopconFile file(23, nullptr, 0);
    // The script is registered before Open, because Open runs the sheet modally and returns after
    // the sheet has closed.
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxTopconDialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(d.caption(), QStringLiteral("Topcon Import"));
        // The number in braces is the place of the field in a comma line: the point number comes
        // first and the height fourth.
        EXPECT_EQ(sheet->m_page2.m_strNumberLabel, QStringLiteral("{1}"));
        EXPECT_EQ(sheet->m_page2.m_strHeightLabel, QStringLiteral("{4}"));
        EXPECT_EQ(sheet->m_page3.m_strWordHeader, QStringLiteral("Wo (von-bis)?"));
        EXPECT_EQ(sheet->m_page3.m_strWord[0], QStringLiteral("1-4"));
        EXPECT_EQ(sheet->m_page3.m_nUse[0], 1);
        EXPECT_EQ(sheet->m_page1.m_nImportHeight, 1);
        // The new range is set before OK is clicked, so it must come out in three places: in the
        // table of the file as 2009, in the points loaded with it, and in the stored settings.
        sheet->m_page3.m_strWord[0] = QStringLiteral("2-9");
        d.click(IDOK);
    });
    ASSERT_EQ(file.Open(path, 1), 1);
    EXPECT_EQ(file.GetTable()[KxTopconFile::kInfoEntry], 2009);
    ASSERT_NE(file.GetPreloadedPoints(), nullptr);
    EXPECT_EQ(file.GetPreloadedPoints()->GetCount(), 3);
    file.Close();
    EXPECT_EQ(KxTopconSettings::Load(true, app.GetPersist(), nullptr).words[0], QStringLiteral("2-9"));
}

// The columns the message proposes are the ones ParseTopconColumns clamps to: 3-1 becomes 1-1 and
// 0-5 becomes 1-5.
TEST_F(KxTopconDialogTest, ARangeThatIsNotValidKeepsTheSheetOpenWithItsClampedColumns)
{
    const struct
    {
        const char* text;
        const char* shown;
    } cases[] = {{"3-1", "1-1"}, {"0-5", "1-5"}};
    for (const auto& c : cases) {
        KxTopconFile file(23, nullptr, 0);
        KxTopconDialog sheet(&file, 0);
        bool refused = false;
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
            // The row must be in use along with its wrong range.
            sheet.m_page3.m_nUse[2] = 1;
            sheet.m_page3.m_strWord[2] = QString::fromLatin1(c.text);
            // SaveParameters is called directly to get at its result. The sheet is still open
            // after the refusal and is then left with Cancel, which is the value DoModal has to
            // return.
            refused = !sheet.SaveParameters();
            d.click(IDCANCEL);
        });
        // The message box opens inside SaveParameters, so its answer has to be registered before
        // DoModal starts.
        modal.onBoxId(5904, 1);
        EXPECT_EQ(sheet.DoModal(), IDCANCEL) << c.text;
        EXPECT_TRUE(refused) << c.text;
        ASSERT_FALSE(modal.boxes().isEmpty()) << c.text;
        EXPECT_EQ(modal.boxes().back().textId, 5904u);
        const QString text = modal.boxes().back().text;
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.text) + QStringLiteral(" wurde nicht erkannt"))) << c.text;
        EXPECT_TRUE(text.contains(QStringLiteral("in der Form ") + QString::fromLatin1(c.shown))) << text.toStdString();
    }
}
} // namespace
