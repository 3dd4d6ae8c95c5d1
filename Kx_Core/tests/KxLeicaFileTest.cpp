// GSI coordinate files: reading the words of both kinds into points, the read check, writing points byte-exact
// and refusing what the format cannot hold. The read fixtures and their expected points come from
// tests/data/instruments/make_gsi.py, which writes them from the word layout.

#include "instruments/KxLeicaFile.h"

#include "KxTestEnv.h"
#include "KxUniFormatTesting.h"
#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "stdfile/KxObjInfoText.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace
{
// One record in the form the tests compare: LeicaReadAll fills it from Read, with the blanks
// around the name trimmed, so expected names are written as "101" and not padded to 16 places.
struct LeicaReadPoint
{
    QString name;
    // Bit 4 stands for the height: 7 goes with a position and a height, 3 with a position alone.
    std::uint32_t validity;
    double x, y, z;
    QString code;
};

/// Every record that Read hands out after an import.
std::vector<LeicaReadPoint> LeicaReadAll(KxLeicaFile& file)
{
    std::vector<LeicaReadPoint> points;
    char16_t name[16];
    // The values live outside the loop and are not reset, so one that Read leaves alone would
    // still hold the previous record's value. Validity has to be looked at before a coordinate is
    // trusted.
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    tag_OBJINFO info;
    // Lines are asked from 1 upwards and a negative result ends the loop; a result of 0 still
    // counts as a record.
    for (std::int64_t n = 1; file.Read(name, &validity, n, &x, &y, &z, &info, nullptr) >= 0; ++n)
        points.push_back({QString::fromUtf16(name, 16).trimmed(), validity, x, y, z,
                          KxObjectTypes::CodeFromObjInfo(info)});
    return points;
}

/// Opens the file as the type (unshown) and reads every record; the result of Open.
int LeicaReadFile(int type, const QString& path, KxFeedback& feedback, std::vector<LeicaReadPoint>& points)
{
    KxLeicaFile file(type, nullptr, 0);
    // Without this, Open for reading raises the option sheet, which has nobody to answer it here.
    file.SetShowDialog(0);
    file.SetFeedback(&feedback);
    const int opened = file.Open(path, 1);
    // A refused file leaves the caller's vector as it was.
    if (!opened)
        return opened;
    points = LeicaReadAll(file);
    file.Close();
    return opened;
}

QByteArray LeicaReadBytes(const QString& path)
{
    // Opened without QIODevice::Text, so CR LF comes back unchanged and byte comparisons hold. A
    // file that cannot be opened is reported as a failure and gives an empty array; the test goes
    // on.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void LeicaWriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT needs a function returning void. WriteOnly empties an existing file, and the
    // destructor of QFile closes it, so the bytes are written out when the helper returns.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

const char16_t* LeicaName16(const char* text)
{
    // One buffer serves all calls: the pointer is good until the next call, so two names cannot be
    // held at once.
    static char16_t buffer[16];
    // Pads on the left: "123" gets 13 blanks. The count is in UTF-16 units, so a surrogate pair
    // takes two of the 16. A longer name is not cut by rightJustified; the copy below then takes
    // its first 16 units.
    const QString name = QString::fromUtf8(text).rightJustified(16, u' ');
    std::copy(name.utf16(), name.utf16() + 16, buffer);
    return buffer;
}

struct LeicaWritePoint
{
    // Borrowed, not owned: the text has to outlive the point.
    const char* name;
    double x, y, z;
    std::uint32_t validity;
};

/// The file after writing the points unshown with the default settings and `onlyDigits`/`decimals`.
class KxLeicaFileTest : public ::testing::Test
{
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Returns -1 when Open fails, 0 when a point or Close is refused and 1 when the whole save
    // succeeds, so a test can tell a file that did not open from a value that did not fit.
    int Save(int type, const QString& path, const std::vector<LeicaWritePoint>& points, int onlyDigits = 0,
             int decimals = 4)
    {
        KxLeicaFile file(type, nullptr, 0);
        file.SetShowDialog(0);
        file.SetFeedback(&feedback);
        if (!file.Open(path, 4))
            return -1;
        // Takes the place of the option sheet, so it has to come before the first Write, whose
        // words depend on these settings.
        ApplyDefaults(file, onlyDigits, decimals);
        int result = 1;
        // A refused point is remembered but does not end the loop, so the later points are still
        // offered and Close is still reached.
        for (const LeicaWritePoint& p : points)
            if (!file.Write(LeicaName16(p.name), p.x, p.y, p.z, p.validity, nullptr, nullptr))
                result = 0;
        // Close stands on the left of && so that it runs even after a refused point; with the
        // operands swapped, the short circuit would skip it.
        return file.Close(0) && result ? 1 : 0;
    }

    static void ApplyDefaults(KxLeicaFile& file, int onlyDigits, int decimals)
    {
        // Entries left at 0 add no word: with the point entry alone set, the lines hold word 11
        // and the coordinate words only.
        std::array<double, KxLeicaFile::kTableSize> codes{};
        std::array<QString, KxLeicaFile::kTableSize> conditions;
        // The decimals give the first and last place of the name: 08 to 23 are the sixteen data
        // places of a GSI-16 word, 08 to 15 the eight of a GSI-8 word.
        codes[KxLeicaFile::kPointEntry] = file.IsGsi16() ? 11.0823 : 11.0815;
        KxLeicaFile::Options options;
        options.onlyDigits = onlyDigits;
        file.SetLeicaFileOptions(codes, conditions, options, 0.0, 0.0, 0.0, decimals);
    }

    // GoogleTest makes a new fixture for each test, and the directory is removed with it, so tests
    // may use the same file names.
    QTemporaryDir dir;
    KxRecordingFeedback feedback;
};
} // namespace

TEST_F(KxLeicaFileTest, Gsi16FixtureReadsNamesCoordinatesInTheirUnitsAndCodes)
{
    // Deliberately opened as type 19, the GSI-8 kind, although the file holds GSI-16 lines;
    // GetType answers 18 after Open.
    KxLeicaFile file(19, nullptr, 0);
    file.SetShowDialog(0);
    file.SetFeedback(&feedback);
    ASSERT_EQ(file.Open(kxtest::DataPath(QStringLiteral("instruments/READ16.GSI")), 1), 1);
    EXPECT_EQ(file.GetType(), 18) << "the content decides the kind";
    const std::vector<LeicaReadPoint> points = LeicaReadAll(file);
    file.Close();
    // make_gsi.py: a GSI-8 line between them is skipped, 84 to 86 count where no 81 to 83 came first, and the last
    // line without word 11 keeps the name 105 (the project merges points of one name).
    const LeicaReadPoint expected[] = {
        {QStringLiteral("P100"), 7, 1234.5678, 8765.4321, 12.3456, QString()},
        {QStringLiteral("101"), 3, 1000.0, -500.0, 0.0, QStringLiteral("BA")},
        {QStringLiteral("103"), 7, 0.3048006096, 0.6096012192, 0.09144018288, QStringLiteral("BA")},
        {QStringLiteral("104"), 3, 0.3048006096, 0.6096012192, 0.0, QStringLiteral("BA")},
        {QStringLiteral("105"), 3, 1.0, 2.0, 0.0, QStringLiteral("BA")},
        {QStringLiteral("105"), 7, 5.0, 6.0, 7.0, QStringLiteral("BA")},
    };
    // Stops the test on a wrong count, since the loop below indexes expected by the position in
    // points.
    ASSERT_EQ(points.size(), std::size(expected));
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].name, expected[i].name) << i;
        // The mask leaves only the three coordinate bits, so further bits in the validity do not
        // matter to the comparison.
        EXPECT_EQ(points[i].validity & 7, expected[i].validity) << i;
        EXPECT_NEAR(points[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(points[i].y, expected[i].y, 1e-9) << i;
        // The height is compared only where its bit is set; the 0.0 in the other rows is a filler.
        if (expected[i].validity & 4) {
            EXPECT_NEAR(points[i].z, expected[i].z, 1e-9) << i;
        }
        EXPECT_EQ(points[i].code, expected[i].code) << i;
    }
}

TEST_F(KxLeicaFileTest, AShortLastWordReadsOnlyItsOwnDigitsAfterALongerLine)
{
    // The reader keeps one line buffer: the digits of a word cut short by the line's end are followed by blanks,
    // not by the digits of the longer line before it (here "123456" under the short word's last places).
    const QString path = Path("SHORT.GSI");
    // The short word has ten digits; the six places after them held "123456" in the line before.
    // With blanks there the height is 5 / 10000 = 0.0005; with the old digits it would be 5123456
    // / 10000 = 512.3456.
    LeicaWriteBytes(path, "*110001+000000000000P100 81..16+0000000012345678 82..16+0000000087654321 "
                          "83..16+0000000000123456 \r\n"
                          "*110002+0000000000000101 81..16+0000000010000000 82..16+0000000020000000 "
                          "83..16+0000000005\r\n");
    KxLeicaFile file(18, nullptr, 0);
    file.SetShowDialog(0);
    file.SetFeedback(&feedback);
    ASSERT_EQ(file.Open(path, 1), 1);
    const std::vector<LeicaReadPoint> points = LeicaReadAll(file);
    file.Close();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].name, QStringLiteral("101"));
    EXPECT_NEAR(points[1].x, 1000.0, 1e-9);
    EXPECT_NEAR(points[1].y, 2000.0, 1e-9);
    EXPECT_NEAR(points[1].z, 0.0005, 1e-12);
}

TEST_F(KxLeicaFileTest, CoordinateWordsReadTheirSixteenDigitsExactlyInTenthsOfMillimetres)
{
    // Unit 6: the data in 1/10 mm, read as the integer of its digits with its sign, then divided by 10^4 (the
    // largest integer that a double holds exactly, 2^53, among them); a field with a blank between its digits still
    // reads its digits.
    const struct
    {
        const char* data;
        double integer;
    } cases[] = {{"+0000000012345678", 12345678.0},       {"-0000000087654321", -87654321.0},
                 {"+0000350123456789", 350123456789.0},   {"+9007199254740992", 9007199254740992.0},
                 {"-0000000000000001", -1.0},             {"+0000000000000000", 0.0},
                 {"+00000000 1234567", 1234567.0}};
    QByteArray bytes;
    int number = 0;
    for (const auto& c : cases) {
        const QByteArray name = QByteArray::number(++number);
        // The number appears twice: with four places as the line's running number and with sixteen
        // as the point name. The same data goes into words 81, 82 and 83, so the three coordinates
        // are checked with one text.
        bytes += "*11" + name.rightJustified(4, '0') + "+" + name.rightJustified(16, '0') + " 81..16" + c.data +
                 " 82..16" + c.data + " 83..16" + c.data + " \r\n";
    }
    const QString path = Path("DIGITS.GSI");
    LeicaWriteBytes(path, bytes);
    std::vector<LeicaReadPoint> points;
    ASSERT_EQ(LeicaReadFile(18, path, feedback, points), 1);
    ASSERT_EQ(points.size(), std::size(cases));
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Compared with EXPECT_EQ and not EXPECT_NEAR: both sides divide the same exactly held
        // integer by 10000, which rounds only once. Multiplying by 0.0001 could differ in the last
        // bit.
        const double expected = cases[i].integer / 10000.0;
        EXPECT_EQ(points[i].x, expected) << cases[i].data;
        EXPECT_EQ(points[i].y, expected) << cases[i].data;
        EXPECT_EQ(points[i].z, expected) << cases[i].data;
    }
}

TEST_F(KxLeicaFileTest, Gsi8FixtureReadsAndKeepsTheCodeBlockOutOfThePoints)
{
    KxLeicaFile file(18, nullptr, 0);
    file.SetShowDialog(0);
    ASSERT_EQ(file.Open(kxtest::DataPath(QStringLiteral("instruments/READ8.GSI")), 1), 1);
    // The counterpart of the GSI-16 test: opened as 18, and the eight-digit words turn the type
    // into 19.
    EXPECT_EQ(file.GetType(), 19);
    const std::vector<LeicaReadPoint> points = LeicaReadAll(file);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].name, QStringLiteral("P200"));
    EXPECT_NEAR(points[0].x, 1234.567, 1e-9);
    EXPECT_NEAR(points[0].y, -765.432, 1e-9);
    EXPECT_NEAR(points[0].z, 12.345, 1e-9);
    EXPECT_EQ(points[1].name, QStringLiteral("201"));
    EXPECT_EQ(points[1].validity & 7, 3u);
    EXPECT_EQ(points[1].code, QStringLiteral("KA"));
}

TEST_F(KxLeicaFileTest, ThePointOfTheExampleIsWrittenByteExact)
{
    const QString path = Path("OUT8.GSI");
    // 1000 m is written as 01000000: GSI-8 words count millimetres here even though Save passes 4
    // decimals by default. A blank follows each word, the last one included, before CR LF.
    ASSERT_EQ(Save(19, path, {{"123", 1000.0, 2000.0, 50.0, 7}}), 1);
    EXPECT_EQ(LeicaReadBytes(path), QByteArray("110001+00000123 81..10+01000000 82..10+02000000 83..10+00050000 \r\n"));
}

TEST_F(KxLeicaFileTest, WordsFollowTheKindDecimalsAndNameOptions)
{
    const struct
    {
        int type;
        // With 1 the name is reduced to its digits, so "A-12/3" becomes 00000123 and its "-" does
        // not reach the sign.
        int onlyDigits;
        // Matters to GSI-16 only in these cases: 1.5 m is 1500 with 3 decimals and the word mark
        // 81..10, but 15000 with 4 decimals and 81..16.
        int decimals;
        LeicaWritePoint point;
        // The whole file is compared. In the GSI-8 cases the values are rounded to millimetres:
        // 12.3456 m gives 00012346 and 0.0004 m gives 00000000.
        const char* line;
    } cases[] = {
        {18, 0, 3, {"P7", 1.5, -2.25, 0.0, 7},
         "*110001+00000000000000P7 81..10+0000000000001500 82..10-0000000000002250 83..10+0000000000000000 \r\n"},
        {18, 0, 4, {"P7", 1.5, -2.25, 0.0, 7},
         "*110001+00000000000000P7 81..16+0000000000015000 82..16-0000000000022500 83..16+0000000000000000 \r\n"},
        // Only digits: the name's digits as a number; no height, no word 83.
        {19, 1, 4, {"A-12/3", 12.3456, 0.0004, 0.0, 3}, "110001+00000123 81..10+00012346 82..10+00000000 \r\n"},
        // A name wider than the word keeps its last characters; a leading "-" goes to the sign.
        {19, 0, 4, {"ABCDEFGHIJ", 1.0, 1.0, 0.0, 3}, "110001+CDEFGHIJ 81..10+00001000 82..10+00001000 \r\n"},
        {19, 0, 4, {"-5", 1.0, 1.0, 0.0, 3}, "110001-00000005 81..10+00001000 82..10+00001000 \r\n"},
        // A character outside the Basic Multilingual Plane is one byte of the file and one place of the word.
        {19, 0, 4, {"1\xF0\x9F\x98\x80" "2", 1.0, 1.0, 0.0, 3}, "110001+000001#2 81..10+00001000 82..10+00001000 \r\n"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Gives each case its own file, CASE1.GSI, CASE2.GSI and so on, so no case replaces the
        // output of another.
        const QString path = Path("CASE.GSI").replace(u'.', QString::number(++n) + u'.');
        ASSERT_EQ(Save(c.type, path, {c.point}, c.onlyDigits, c.decimals), 1) << c.line;
        EXPECT_EQ(LeicaReadBytes(path), QByteArray(c.line)) << c.line;
    }
}

// A remark holding a character outside the Basic Multilingual Plane was a place short in the single-byte file,
// and every later word of the line moved by one.
TEST_F(KxLeicaFileTest, ARemarkWithASurrogatePairKeepsEveryWordItsSixteenPlaces)
{
    const QString path = Path("REMARK.GSI");
    KxLeicaFile file(19, nullptr, 0);
    file.SetShowDialog(0);
    ASSERT_EQ(file.Open(path, 4), 1);
    std::array<double, KxLeicaFile::kTableSize> codes{};
    codes[KxLeicaFile::kPointEntry] = 11.0815;
    codes[KxLeicaFile::kCodeEntry + 1] = 71.0815; // the first attribute as remark 1
    file.SetLeicaFileOptions(codes, {}, KxLeicaFile::Options(), 0.0, 0.0, 0.0, 4);
    tag_OBJINFO info;
    // The literal is split before the "5" because a hex escape takes in every hex digit that
    // follows; unsplit, "\x805" would be one escape. The same holds for the name with "2" in the
    // test above.
    KxObjInfoText::FromString(QString::fromUtf8("C|R\xF0\x9F\x98\x80" "5|"), &info, 0);
    ASSERT_EQ(file.Write(LeicaName16("7"), 1.0, 2.0, 0.0, 3, &info, nullptr), 1);
    ASSERT_EQ(file.Close(0), 1);
    // trimmed removes the last word's blank and the CR LF; otherwise split would give one item
    // more. Words 11, 71, 81 and 82 remain, with no 83 because validity 3 has no height.
    const QByteArray line = LeicaReadBytes(path).trimmed();
    const QList<QByteArray> words = line.split(' ');
    ASSERT_EQ(words.size(), 4) << line.toStdString();
    // Fifteen characters are six for the word mark, one for the sign and eight for the data; the
    // blank that split removed is the sixteenth place.
    for (const QByteArray& word : words)
        EXPECT_EQ(word.size(), 15) << line.toStdString();
    // The surrogate pair comes out as a single "#", so "R#5" takes three places although the text
    // has four UTF-16 units.
    EXPECT_TRUE(words[1].startsWith("71") && words[1].endsWith("R#5")) << line.toStdString();
}

TEST_F(KxLeicaFileTest, SaveLoadSaveGivesTheSameBytes)
{
    const QString first = Path("FIRST.GSI");
    // The values sit at the edges of the format: 0.0001 m is a single unit of the last digit with
    // 4 decimals. The third point has validity 0; it is left out without making the save fail.
    ASSERT_EQ(Save(18, first,
                   {{"1001", 3512060.1234, 5805930.5678, 45.6789, 7},
                    {"1002", -12.5, 0.0001, 0.0, 3},
                    {"NO XY", 0.0, 0.0, 0.0, 0}}),
              1);
    KxLeicaFile reader(18, nullptr, 0);
    reader.SetShowDialog(0);
    ASSERT_EQ(reader.Open(first, 1), 1);
    const std::vector<LeicaReadPoint> points = LeicaReadAll(reader);
    reader.Close();
    ASSERT_EQ(points.size(), 2u) << "a point without position and height is not written";
    std::vector<LeicaWritePoint> again;
    // Owns the texts that the points in again refer to. The separate loop fills it completely
    // first, so the vector does not grow any more once pointers into its elements are taken, and
    // it has to live until the second Save is done.
    std::vector<QByteArray> names;
    for (const LeicaReadPoint& p : points)
        names.push_back(p.name.toUtf8());
    for (std::size_t i = 0; i < points.size(); ++i)
        again.push_back({names[i].constData(), points[i].x, points[i].y, points[i].z, points[i].validity});
    const QString second = Path("SECOND.GSI");
    ASSERT_EQ(Save(18, second, again), 1);
    EXPECT_EQ(LeicaReadBytes(second), LeicaReadBytes(first));
}

TEST_F(KxLeicaFileTest, AValueTooWideForItsWordFailsTheSaveAndKeepsTheOldFile)
{
    const QString path = Path("KEEP.GSI");
    const QByteArray old("110001+00000001 81..10+00001000 82..10+00001000 \r\n");
    LeicaWriteBytes(path, old);
    // GSI-8 holds 99999.999 m at most.
    EXPECT_EQ(Save(19, path, {{"1", 1.0, 1.0, 0.0, 3}, {"2", 100000.0, 1.0, 0.0, 3}}), 0);
    // Point 1 was accepted before point 2 failed: 100000 m is 100000000 mm, nine digits for eight
    // places. Even so nothing of the new content reaches the target.
    EXPECT_EQ(LeicaReadBytes(path), old);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().front().startsWith(QStringLiteral("Der Punkt 2 passt nicht"))) 
        << feedback.Messages().front().toStdString();
}

TEST_F(KxLeicaFileTest, ALineExportIsRefused)
{
    KxLeicaFile file(70, nullptr, 1);
    file.SetFeedback(&feedback);
    // The refusal comes from Open, before any point is offered, with one message and the result 0.
    EXPECT_EQ(file.Open(Path("LINES.GSI"), 4), 0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().front(), QStringLiteral("Eine Tachymeterdatei für Absteckzwecke muss als Punktdatei "
                                                          "(nicht als Liniendatei) exportiert werden."));
}

TEST_F(KxLeicaFileTest, TheReadCheckRefusesOtherFilesAndAsksAboutWordSeparators)
{
    const struct
    {
        const char* content;
        // Given to the question the check asks. The second and third cases have the same content
        // and differ only here: 1 makes the check fail, -2 lets the file through.
        int answer;
        int result;
        // "%1" stands for the path, and an empty text means that no question may be asked. Column
        // 32 in the second case: word 1 and its blank fill columns 1 to 16, the short word 2 fills
        // 17 to 30, its blank is column 31, and so the "8" of the next word falls on column 32,
        // where a blank belongs.
        const char* message;
    } cases[] = {
        {"PUNKT 1 100.0 200.0\r\n", 0, 0, "Die Datei %1 ist offensichtlich nicht im Leica-Format."},
        // The first word qualifies; the second line's word 2 is one character short.
        {"110001+00000001 81..10+00001000 \r\n110002+00000002 81..10+0001000 82..10+00001000 \r\n", 1, 0,
         "Fehler in Zeile 2 der Leica-GSI-Datei.\n\nSpalte 32 ist nicht leer"},
        {"110001+00000001 81..10+00001000 \r\n110002+00000002 81..10+0001000 82..10+00001000 \r\n", -2, 1,
         "Fehler in Zeile 2 der Leica-GSI-Datei."},
        // A code block beginning with 40 is not checked.
        {"410001+00000001 42....+000000AB \r\n400002+00000002 ABCDEFGHIJKLMNOPQRSTUVWX\r\n", 0, 1, ""},
    };
    for (const auto& c : cases) {
        const QString path = Path("CHECK.GSI");
        LeicaWriteBytes(path, QByteArray(c.content));
        // A fresh recorder for each case, so neither an unused answer nor an earlier question is
        // carried over.
        KxRecordingFeedback asked;
        asked.AnswerNext(c.answer);
        KxLeicaFile file(19, nullptr, 0);
        file.SetFeedback(&asked);
        EXPECT_EQ(file.CheckLeicaFile(path), c.result) << c.content;
        if (*c.message == 0) {
            EXPECT_TRUE(asked.Questions().isEmpty()) << c.content;
            continue;
        }
        ASSERT_EQ(asked.Questions().size(), 1) << c.content;
        // Only the beginning is compared, after the path is filled in; what the message says after
        // that is left open.
        EXPECT_TRUE(asked.Messages().front().startsWith(QString::fromUtf8(c.message).replace(QStringLiteral("%1"), path)))
            << asked.Messages().front().toStdString();
        EXPECT_EQ(asked.Questions().front().question.module, QStringLiteral("Leica"));
    }
}

TEST_F(KxLeicaFileTest, TheRegistryMakesGsiFilesForItsFourTypes)
{
    KxStdType& registry = *KxCoreServices::Get().GetStdType();
    KxPointArray store(10, 0);
    // 18 and 69 make the GSI-16 kind, reported as 18; 19 and 70 make the GSI-8 kind, reported as
    // 19. 69 and 70 differ from the first two by the line mode 1.
    for (unsigned type : {18u, 19u, 69u, 70u}) {
        std::unique_ptr<KxStdFile> file = registry.CreateStdFile(Path("ANY.GSI"), type, &store, 0, feedback);
        auto* leica = dynamic_cast<KxLeicaFile*>(file.get());
        ASSERT_NE(leica, nullptr) << type;
        EXPECT_EQ(leica->GetType(), type == 18 || type == 69 ? 18 : 19) << type;
        EXPECT_EQ(leica->GetLineMode(), type >= 69 ? 1 : 0) << type;
        EXPECT_EQ(leica->HasLoadDialog(), 1);
        EXPECT_EQ(leica->CheckUniquePointNames(), 1);
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

namespace
{
// Built on UniFileFixture and not on KxLeicaFileTest because the test reads the report log through
// app.reports.
class KxLeicaBatchTest : public kxunitest::UniFileFixture
{
};
} // namespace

TEST_F(KxLeicaBatchTest, InBatchUseAFileTheCheckRefusesGoesToTheErrorFile)
{
    const char* contents[] = {
        "PUNKT 1 100.0 200.0\r\n",
        "110001+00000001 81..10+00001000 \r\n110002+00000002 81..10+0001000 82..10+00001000 \r\n",
    };
    for (const char* content : contents) {
        const QString path = Path(QStringLiteral("BATCH.GSI"));
        WriteFile(path, QString::fromLatin1(content));
        // Cleared in each round, so the count of one error belongs to the current file alone.
        app.reports->log.clear();
        KxRecordingFeedback feedback;
        KxLeicaFile file(19, nullptr, 0);
        // Turning the dialog off is what makes this batch use: the same two contents that raise a
        // question in the read check test are now refused with a log entry and no question.
        file.SetShowDialog(0);
        file.SetFeedback(&feedback);
        EXPECT_EQ(file.Open(path, 1), 0) << content;
        EXPECT_TRUE(feedback.Questions().isEmpty()) << content;
        const QStringList errors = app.reports->log.filter(QStringLiteral("Error "));
        ASSERT_EQ(errors.size(), 1) << content;
        EXPECT_TRUE(errors.front().contains(QStringLiteral("BATCH.GSI"))) << errors.front().toStdString();
        EXPECT_TRUE(errors.front().contains(QStringLiteral("im Stapelbetrieb"))) << errors.front().toStdString();
    }
}
