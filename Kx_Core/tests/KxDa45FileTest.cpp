// The REB point list "Datenart 045": byte-exact records written from the layout of a 40-column point (columns 1-2
// "45", 3-9 the name, 11-20 and 21-30 east and north in millimetres, 32-40 the height in millimetres; a second
// point in columns 41-80), reading of one- and two-point lines, the refusal of a file without a point, and the
// round trip through the file-type registry.

#include "reb/KxDa45File.h"
#include "KxRebFileTesting.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using Da45TestPoint = kxrebtest::Point;
using kxrebtest::Bytes;
using kxrebtest::ReadAll;
using kxrebtest::WritePoints;
using kxrebtest::WriteText;

class KxDa45FileTest : public kxrebtest::FileTest
{
};
} // namespace

TEST_F(KxDa45FileTest, WritesOneOrTwoPointsALineInTheColumnsOfTheLayout)
{
    // Columns:    1234567890123456789012345678901234567890 (and 41-80 alike)
    const QByteArray first = "45   1001 35120601235805930456     45678";
    const QByteArray second = "45   1002  -12345000   -987654";
    const QByteArray third = "45DEFGHIJ          1         2        -3";
    const std::vector<Da45TestPoint> points = {
        {u"            1001", 3512060.123, 5805930.456, 45.678, 7},
        {u"            1002", -12345.0, -987.654, 99.0, 3}, // no height: columns 31-40 stay blank
        {u"      ABCDEFGHIJ", 0.001, 0.002, -0.003, 7},     // the last seven name characters
    };
    const struct
    {
        int type;
        QByteArray expected;
    } cases[] = {
        {29, first + "\r\n" + second + "\r\n" + third + "\r\n"},
        // The third point waits for a second half; Close writes it as a line of its own.
        {30, first + second + "\r\n" + third + "\r\n"},
    };
    for (const auto& c : cases) {
        KxDa45File file(c.type);
        const QString path = Path("points.d45");
        ASSERT_EQ(WritePoints(file, path, points), 1) << c.type;
        EXPECT_EQ(Bytes(path), c.expected) << c.type;
    }
}

TEST_F(KxDa45FileTest, APointWithoutPositionOrHeightNeverBlanksTheOtherPointOfItsLine)
{
    const std::vector<Da45TestPoint> points = {
        {u"               1", 1.0, 2.0, 0.0, 3},
        {u"               2", 0.0, 0.0, 0.0, 0},
        {u"               3", 3.0, 4.0, 0.0, 3},
    };
    const struct
    {
        int type;
        QByteArray expected;
    } cases[] = {
        {29, "45      1       1000      2000\r\n\r\n45      3       3000      4000\r\n"},
        {30, "45      1       1000      2000          45      3       3000      4000\r\n"},
    };
    for (const auto& c : cases) {
        KxDa45File file(c.type);
        const QString path = Path("skip.d45");
        ASSERT_EQ(WritePoints(file, path, points), 1) << c.type;
        EXPECT_EQ(Bytes(path), c.expected) << c.type;
    }
}

TEST_F(KxDa45FileTest, ReadsBothHalvesOfALineInMetresOrMillimetres)
{
    // Line 1 is of another data type; line 3 has text up to column 50 only (one point), line 4 a second point
    // whose X field holds a decimal point (metres) and no height.
    const QString path = Path("read.d45");
    WriteText(path, "30 keine Punktzeile\r\n"
                    "45   1001 35120601235805930456     45678\r\n"
                    "45P 2        1234567   7654321                 XYZ\r\n"
                    "45   1003    1000000   2000000          45A 1004    1234.567  7654.321\r\n");
    KxDa45File file(29);
    ASSERT_EQ(file.Open(path, 1), 1);
    EXPECT_EQ(file.GetPointCount(), 4);
    const std::vector<kxrebtest::ReadPoint> read = ReadAll(file);
    kxrebtest::ExpectPoints(read,
                            {
                                {u"            1001", 3512060.123, 5805930.456, 45.678, 7},
                                {u"         P 2    ", 1234.567, 7654.321, 0.0, 3},
                                {u"            1003", 1000.0, 2000.0, 0.0, 3},
                                {u"         A 1004 ", 1234.567, 7654.321, 0.0, 3},
                            },
                            false);
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[3].result, 40) << "the second point stands on the line read last";
    file.Close();
}

TEST_F(KxDa45FileTest, TheHeightOfASecondPointIsReadFromItsOwnColumns)
{
    const QString path = Path("height.d45");
    WriteText(path, "45      1       1000      2000          45      2       3000      4000     -1500\r\n");
    KxDa45File file(30);
    ASSERT_EQ(file.Open(path, 1), 1);
    const std::vector<kxrebtest::ReadPoint> read = ReadAll(file);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].validity, 3u);
    EXPECT_EQ(read[1].validity, 7u);
    EXPECT_NEAR(read[1].x, 3.0, 1e-12);
    EXPECT_NEAR(read[1].z, -1.5, 1e-12);
    file.Close();
}

TEST_F(KxDa45FileTest, AFileWithoutAPointLineIsRefusedWithTheMessage)
{
    const QString path = Path("empty.d45");
    WriteText(path, "30 nur andere Datenarten\r\n 45 eingerückt\r\n");
    KxRecordingFeedback feedback;
    KxDa45File file(29);
    file.SetFeedback(&feedback);
    EXPECT_EQ(file.Open(path, 1), 0);
    EXPECT_FALSE(file.IsOpen());
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages().at(0),
              QStringLiteral("In der Datei %1 wurde keine Zeile gefunden, die mit '45' beginnt.").arg(path));
    EXPECT_EQ(feedback.Questions().at(0).question.module, QStringLiteral("Da1File"));
    EXPECT_EQ(feedback.Questions().at(0).question.helpId, 6071u);
}

TEST_F(KxDa45FileTest, InBatchModeAFileWithoutAPointGoesToTheErrorFile)
{
    const QString path = Path("leer.d45");
    WriteText(path, "48     10       1001      1002\r\n");
    const kxrebtest::BatchReports reports;
    KxDa45File file(30);
    kxrebtest::ExpectBatchRefusal(file, path, reports);
}

TEST_F(KxDa45FileTest, TheRegistryMakesBothFormsAndTheyReadBackWhatTheyWrote)
{
    const std::vector<Da45TestPoint> points = {
        {u"            1001", 3512060.123, 5805930.456, 45.678, 7},
        {u"            1002", 3512061.5, 5805931.25, 0, 3},
        {u"            1003", -1.234, -5.678, -9.012, 7},
        {u"             P04", 10.0, 20.0, 30.0, 7},
        {u"         1234567", 0.0, 0.0, 0.0, 3},
    };
    const struct
    {
        unsigned type;
        int lines;
    } cases[] = {{29, 5}, {30, 3}};
    KxStdType registry(nullptr);
    for (const auto& c : cases) {
        const QString path = Path("runde.d45");
        std::unique_ptr<KxStdFile> out = registry.CreateStdFile(path, c.type, nullptr, 0, KxFeedback::Silent());
        ASSERT_NE(dynamic_cast<KxDa45File*>(out.get()), nullptr) << c.type;
        EXPECT_EQ(out->GetType(), static_cast<int>(c.type));
        ASSERT_EQ(WritePoints(*out, path, points), 1) << c.type;
        EXPECT_EQ(Bytes(path).count("\r\n"), c.lines) << c.type;
        std::unique_ptr<KxStdFile> in = registry.CreateStdFile(path, c.type, nullptr, 0, KxFeedback::Silent());
        ASSERT_EQ(in->Open(path, 1), 1) << c.type;
        const std::vector<kxrebtest::ReadPoint> read = ReadAll(*in);
        in->Close();
        SCOPED_TRACE(c.type);
        kxrebtest::ExpectPoints(read, points, false);
    }
}

TEST_F(KxDa45FileTest, FivePointsTakeThreeLinesAndTextInColumn51IsASecondPoint)
{
    // Point k: name k in columns 3-9, east k and north 2k metres in millimetres in 11-20 and 21-30, no height.
    const auto half = [](int k) {
        return "45" + QByteArray::number(k).rightJustified(7, ' ') + ' ' +
               QByteArray::number(1000 * k).rightJustified(10, ' ') + QByteArray::number(2000 * k).rightJustified(10, ' ');
    };
    std::vector<Da45TestPoint> points;
    for (int k = 1; k <= 5; ++k)
        points.push_back({QString::number(k).rightJustified(16).toStdU16String(), 1.0 * k, 2.0 * k, 0.0, 3});
    KxDa45File writer(30);
    const QString path = Path("five.d45");
    ASSERT_EQ(WritePoints(writer, path, points), 1);
    const QByteArray gap(10, ' ');
    EXPECT_EQ(Bytes(path), half(1) + gap + half(2) + "\r\n" + half(3) + gap + half(4) + "\r\n" + half(5) + "\r\n");

    // A line of 50 characters is one point; one more character in column 51 begins a second point (5 mm east).
    const struct
    {
        QByteArray line;
        std::size_t points;
    } cases[] = {{half(1).leftJustified(49, ' ') + 'X', 1}, {half(1).leftJustified(50, ' ') + '5', 2}};
    for (const auto& c : cases) {
        WriteText(Path("col51.d45"), c.line + "\r\n");
        KxDa45File reader(29);
        ASSERT_EQ(reader.Open(Path("col51.d45"), 1), 1);
        const std::vector<kxrebtest::ReadPoint> read = ReadAll(reader);
        reader.Close();
        ASSERT_EQ(read.size(), c.points) << c.line.constData();
        EXPECT_NEAR(read[0].x, 1.0, 1e-12);
        if (c.points == 2)
            EXPECT_NEAR(read[1].x, 0.005, 1e-12);
    }
}

// A name holding a character outside the Basic Multilingual Plane is one byte in the single-byte file, while its
// surrogate pair is two units: the name was formatted a column short, and east, north and height moved one
// column to the left, so that the point read back lay kilometres away.
TEST_F(KxDa45FileTest, ANameWithACharacterOutsideTheBasicPlaneLeavesTheCoordinatesInTheirColumns)
{
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, a surrogate pair
    const std::vector<Da45TestPoint> points = {
        {(u'A' + smile + u'B').rightJustified(16).toStdU16String(), 3512060.123, 5805930.456, 45.678, 7},
        {u"            1002", 3512061.5, 5805931.25, 12.5, 7},
    };
    // Columns 1-2 "45", 3-9 the name, 11-20 east, 21-30 north, 32-40 the height, in millimetres.
    const QByteArray first = "45    A#B 35120601235805930456     45678";
    const QByteArray second = "45   1002 35120615005805931250     12500";
    const struct
    {
        int type;
        QByteArray bytes;
    } cases[] = {{29, first + "\r\n" + second + "\r\n"}, {30, first + second + "\r\n"}};
    for (const auto& c : cases) {
        const QString path = Path("stern.d45");
        KxDa45File out(c.type);
        ASSERT_EQ(WritePoints(out, path, points), 1) << c.type;
        EXPECT_EQ(Bytes(path), c.bytes) << c.type;
        KxDa45File in(c.type);
        ASSERT_EQ(in.Open(path, 1), 1) << c.type;
        const std::vector<kxrebtest::ReadPoint> read = ReadAll(in);
        in.Close();
        ASSERT_EQ(read.size(), 2u) << c.type;
        EXPECT_EQ(read[0].name.trimmed(), QStringLiteral("A#B")) << c.type;
        for (std::size_t k = 0; k < read.size(); ++k) {
            EXPECT_NEAR(read[k].x, points[k].x, 5e-4) << c.type << " point " << k;
            EXPECT_NEAR(read[k].y, points[k].y, 5e-4) << c.type << " point " << k;
            EXPECT_NEAR(read[k].z, points[k].z, 5e-4) << c.type << " point " << k;
        }
    }
}
