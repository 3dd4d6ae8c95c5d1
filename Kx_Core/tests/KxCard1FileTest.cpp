// The CARD/1 point file: the fixtures written from the record's column table (tests/data/card1/make_card1_fixtures.py)
// read with the validity the fields give, a save of what was read written back byte for byte, the header block that
// does not end, codes that are not whole numbers and values too wide for their fields.

#include "card1/KxCard1File.h"

#include "KxRebFileTesting.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxManualClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using kxrebtest::Bytes;
using kxrebtest::WriteText;

// The helpers carry the round trip: Load reads a file into records, Save writes such records
// again, and the tests compare the bytes. Both hand the same recording feedback to the file, so a
// test can check which messages came up, or that there were none.
class KxCard1FileTest : public kxrebtest::FileTest
{
protected:
    std::vector<kxrebtest::ReadPoint> Load(const QString& path, int type = KxCard1File::kPointType)
    {
        KxCard1File file(type);
        // Set before Open, because opening and reading may already have something to report.
        file.SetFeedback(&feedback);
        // Mode 1 opens for reading, mode 4 for writing.
        EXPECT_EQ(file.Open(path, 1), 1) << path.toStdString();
        std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(file);
        file.Close();
        return read;
    }

    /// Writes the records as they were read; Close's result.
    int Save(const QString& path, int type, const std::vector<kxrebtest::ReadPoint>& records)
    {
        KxCard1File file(type);
        file.SetFeedback(&feedback);
        // A failed Open gives the same 0 as a failed Close, so the caller checks one result.
        if (!file.Open(path, 4))
            return 0;
        for (const kxrebtest::ReadPoint& p : records)
            EXPECT_EQ(file.Write(reinterpret_cast<const char16_t*>(p.name.utf16()), p.x, p.y, p.z, p.validity,
                                 &p.info, nullptr),
                      1);
        // The result of Close decides about the save: a value that does not fit is accepted by
        // Write and shows up here.
        return file.Close();
    }

    /// The suite's clock stands at 3 January 2027, 10:00.
    kxw::ManualClock clock{1'000'000, QDateTime(QDate(2027, 1, 3), QTime(10, 0))};
    KxRecordingFeedback feedback;
};

/// The lines of a written file, the program line of the header replaced by the fixture's (it names the running
/// program and its release) after checking its form.
QList<QByteArray> Card1Lines(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    // A file that is too short is returned as it is; the comparison with the fixture then fails
    // instead of an access outside the list.
    if (lines.size() > 2) {
        const QByteArray program = QStringLiteral("  PROGRAMM \"%1\", \"").arg(KxStdFile::GetProgramName()).toUtf8();
        EXPECT_TRUE(lines[2].startsWith(program)) << lines[2].toStdString();
        // Splitting at the line feed leaves the carriage return at the end of each line, so it
        // belongs to the compared text.
        EXPECT_TRUE(lines[2].endsWith("\"\r")) << lines[2].toStdString();
        lines[2] = "  PROGRAMM \"ORTELA\", \"01/27\"\r";
    }
    return lines;
}
/// A vertex line of the polygon file from its columns: name 1-16, a blank code 18-21, the kind 23-26, "0" 28-31,
/// X 44-55 and Y 57-68 (right-aligned), with CR LF.
QByteArray Card1Vertex(const char* name, int kind, const char* x, const char* y)
{
    // Starts as 68 blanks, and each field is put over the same number of characters, so column 23
    // is offset 22. A name or number longer than its field would shift or cover what follows, as
    // the justifying pads but does not cut.
    QByteArray line(68, ' ');
    line.replace(0, static_cast<int>(qstrlen(name)), name);
    line.replace(22, 4, QByteArray::number(kind).rightJustified(4, ' '));
    line.replace(27, 4, "   0");
    line.replace(43, 12, QByteArray(x).rightJustified(12, ' '));
    line.replace(56, 12, QByteArray(y).rightJustified(12, ' '));
    // Trailing blanks are cut, so a vertex with empty X and Y ends with the "0" in column 31.
    while (line.endsWith(' '))
        line.chop(1);
    return line + "\r\n";
}
} // namespace

TEST_F(KxCard1FileTest, TheFixturesReadWithTheValidityTheirFieldsGive)
{
    // The validity adds up bits: 3 stands for the position and 4 for the height. 1001 has both and
    // gets 7, 1002 has no height and gets 3, 1003 has a height alone and gets 4 with its position
    // at 0. The last text is the code, followed by the attributes after "|".
    const std::vector<kxrebtest::ReadPoint> points = Load(kxtest::DataPath(QStringLiteral("card1/points.asc")));
    kxrebtest::ExpectPoints(points,
                            {
                                {u"            1001", 3512060.123, 5805930.25, 45.5, 7, "12|NOTE|A2|A3|A44"},
                                {u"            1002", 3512060.68, 5805931.456, 0.0, 3, "7"},
                                {u"            1003", 0.0, 0.0, -1.25, 4, "0"},
                            },
                            true);
    // Without header block every line is looked at: "NK" is a point record too, a decimal comma in X leaves no
    // position, and a line of another kind is no point.
    const std::vector<kxrebtest::ReadPoint> variants = Load(kxtest::DataPath(QStringLiteral("card1/variants.asc")));
    kxrebtest::ExpectPoints(variants,
                            {
                                {u"            2001", 100.5, 200.25, 3.125, 7, "5"},
                                {u"            2002", 0.0, 0.0, -1.25, 4, "0"},
                                {u"            2003", 1.0, 2.0, 0.0, 3, "0"},
                            },
                            true);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxCard1FileTest, WhatWasReadIsWrittenBackByteForByte)
{
    const QString fixture = kxtest::DataPath(QStringLiteral("card1/points.asc"));
    const std::vector<kxrebtest::ReadPoint> points = Load(fixture);
    ASSERT_EQ(points.size(), 3u);
    const QString path = Path("SAVED.ASC");
    ASSERT_EQ(Save(path, KxCard1File::kPointType, points), 1);
    // The saved side alone goes through Card1Lines; the fixture already has the fixed program
    // line. All other lines must agree to the byte.
    EXPECT_EQ(Card1Lines(Bytes(path)), Bytes(fixture).split('\n'));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxCard1FileTest, AHeaderBlockThatDoesNotEndRefusesTheFile)
{
    const QString path = Path("OPEN.ASC");
    WriteText(path, "DATEIHEADER-ANFANG\r\n  VERSION \"3\"\r\nHS 1   1   0 1.0000 2.0000\r\n");
    KxCard1File file;
    file.SetFeedback(&feedback);
    // The block is opened but has no end line, so the point line after it does not count as a
    // point. The file is refused by the result alone, without a message.
    EXPECT_EQ(file.Open(path, 1), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// Each code is reduced to its digits: "A12" gives 12, and "B" has none and gives 0. The message
// lists the codes concerned without regard to case, so "a12" is not named beside "A12", and the
// whole number 40 is not named at all.
TEST_F(KxCard1FileTest, CodesThatAreNoWholeNumbersAreWrittenAsTheirDigitsAndNamedOnce)
{
    const QString path = Path("CODES.ASC");
    KxCard1File file;
    file.SetFeedback(&feedback);
    ASSERT_EQ(kxrebtest::WritePoints(file, path,
                                     {
                                         {u"               1", 1.0, 2.0, 0.0, 3, "A12"},
                                         {u"               2", 1.0, 2.0, 0.0, 3, "B"},
                                         {u"               3", 1.0, 2.0, 0.0, 3, "a12"},
                                         {u"               4", 1.0, 2.0, 0.0, 3, "40"},
                                     }),
              1);
    const QList<QByteArray> lines = Bytes(path).split('\n');
    // Eight header lines, four points and the empty piece behind the last line end.
    ASSERT_EQ(lines.size(), 8 + 4 + 1);
    const char* codes[] = {"  12", "   0", "  12", "  40"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(lines[8 + k].mid(112, 4), QByteArray(codes[k])) << k;
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, KxCard1File::kAlphaCodesText);
    EXPECT_TRUE(feedback.Questions().front().question.Message().contains(QStringLiteral("\nA12, B\n")))
        << feedback.Questions().front().question.Message().toStdString();
}

TEST_F(KxCard1FileTest, AValueTooWideForItsFieldFailsTheSaveAndKeepsTheOldFile)
{
    const QString path = Path("WIDE.ASC");
    // An existing file under the same name shows whether a failed save touches it.
    WriteText(path, "old content\r\n");
    KxCard1File file;
    file.SetFeedback(&feedback);
    ASSERT_EQ(file.Open(path, 4), 1);
    const tag_OBJINFO info = kxrebtest::Info("");
    EXPECT_EQ(file.Write(u"              P1", 1.0, 2.0, 0.0, 3, &info, nullptr), 1);
    // 1.0e13 has 14 digits before the point. Write still returns 1, so a caller who checks Write
    // alone would miss the failure.
    EXPECT_EQ(file.Write(u"              P2", 1.0e13, 2.0, 0.0, 3, &info, nullptr), 1);
    EXPECT_EQ(file.Close(), 0);
    // The old content is still there, so the target is not overwritten until the save has
    // succeeded.
    EXPECT_EQ(Bytes(path), QByteArray("old content\r\n"));
    ASSERT_EQ(feedback.Questions().size(), 1);
    // The message names the point whose value did not fit.
    EXPECT_TRUE(feedback.Questions().front().question.Message().contains(QStringLiteral("P2")));
}

TEST_F(KxCard1FileTest, TheRegistryMakesThePointAndThePolygonFile)
{
    KxStdType& registry = *KxCoreServices::Get().GetStdType();
    KxPointArray store(10, 0);
    for (const int type : {KxCard1File::kPointType, KxCard1File::kPolygonType}) {
        // The file need not exist: the registry makes the object from the type number and opens
        // nothing here.
        std::unique_ptr<KxStdFile> file =
            registry.CreateStdFile(Path("ANY.ASC"), static_cast<unsigned>(type), &store, 0, feedback);
        auto* card1 = dynamic_cast<KxCard1File*>(file.get());
        ASSERT_NE(card1, nullptr) << type;
        EXPECT_EQ(card1->GetType(), type);
        EXPECT_EQ(card1->HasLoadDialog(), 0) << type;
        EXPECT_EQ(card1->HasSaveDialog(), 0) << type;
        EXPECT_EQ(card1->CanBatch(), 3) << type;
        EXPECT_EQ(card1->CanHandleArcsInLines(), 1) << type;
        // The one property checked here in which the two types differ: the polygon file asks for
        // unique point names, the point file does not.
        EXPECT_EQ(card1->CheckUniquePointNames(), type == KxCard1File::kPolygonType ? 1 : 0) << type;
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// The reading gives one flat sequence. A record with validity 0x20 starts a polyline, and a record
// without name between two points is an arc, with the radius in x and the arc type in y. P1 is
// used by both polylines and comes with the same coordinates and height each time.
TEST_F(KxCard1FileTest, APolygonFileReadsItsPolylinesWithArcsAndThePointsOfItsPointFile)
{
    const std::vector<kxrebtest::ReadPoint> read =
        Load(kxtest::DataPath(QStringLiteral("card1/lines.pol")), KxCard1File::kPolygonType);
    // make_card1_fixtures.py: kind 3 is an arc of negative radius and arc type 1, kind 4 one of positive radius and
    // arc type 0; the start record's attribute 1 is the first character of the polyline line as a digit.
    kxrebtest::ExpectPoints(read,
                            {
                                {u"        L-000001", 0.0, 0.0, 0.0, 0x20, "12|1"},
                                {u"              P1", 100.0, 200.0, 10.0, 7, "12"},
                                {u"                ", -25.0, 1.0, 0.0, 1, ""},
                                {u"              P2", 125.0, 225.0, 11.0, 7, "12"},
                                {u"              X1", 130.0, 250.0, 12.0, 7, "12"},
                                {u"        L-000002", 0.0, 0.0, 0.0, 0x20, "|0"},
                                {u"              P3", 150.0, 200.0, 0.0, 3, "7"},
                                {u"                ", 30.0, 0.0, 0.0, 1, ""},
                                {u"              P1", 100.0, 200.0, 10.0, 7, "12"},
                            },
                            true);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxCard1FileTest, APolygonFileReadIsWrittenBackByteForByte)
{
    const QString fixture = kxtest::DataPath(QStringLiteral("card1/lines.pol"));
    const std::vector<kxrebtest::ReadPoint> read = Load(fixture, KxCard1File::kPolygonType);
    // Two start records, two arcs and five vertices.
    ASSERT_EQ(read.size(), 9u);
    const QString path = Path("lines.pol");
    ASSERT_EQ(Save(path, KxCard1File::kPolygonType, read), 1);
    EXPECT_EQ(Card1Lines(Bytes(path)), Bytes(fixture).split('\n'));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxCard1FileTest, VerticesWithoutPointsSplinesAndAMissingPointFileAreReported)
{
    // No point file beside it: 5770. A vertex of a name without coordinates is dropped (5771), kinds 6 and 8 are a
    // spline and a curve (5772), and a vertex without name becomes a point of its own.
    const QString path = Path("alone.pol");
    WriteText(path, "5,1\r\n" + Card1Vertex("P9", 1, "", "") + Card1Vertex("", 6, "1.0000", "2.0000") +
                        Card1Vertex("Q1", 8, "3.0000", "4.0000"));
    const std::vector<kxrebtest::ReadPoint> read = Load(path, KxCard1File::kPolygonType);
    kxrebtest::ExpectPoints(read,
                            {
                                {u"        L-000001", 0.0, 0.0, 0.0, 0x20, "5|5"},
                                {u"    Unknown-0001", 1.0, 2.0, 0.0, 3, "5"},
                                {u"              Q1", 3.0, 4.0, 0.0, 3, "5"},
                            },
                            true);
    QList<unsigned> texts;
    for (const KxRecordingFeedback::Asked& asked : feedback.Questions())
        texts.append(asked.question.textId);
    // The order counts as well: the point file is missed first, then the coordinates, then the
    // splines and curves.
    EXPECT_EQ(texts, (QList<unsigned>{KxCard1File::kNoPointFileText, KxCard1File::kNoCoordinatesText,
                                      KxCard1File::kSplinesText}));
    // Asserted before the entries are taken by index.
    ASSERT_EQ(feedback.Questions().size(), 3);
    EXPECT_TRUE(feedback.Questions()[0].question.Message().contains(QStringLiteral("alone.asc")));
    EXPECT_TRUE(feedback.Questions()[1].question.Message().contains(QStringLiteral("P9")));
    EXPECT_TRUE(feedback.Questions()[2].question.Message().contains(QStringLiteral("1 Splines und 1 Kurven")))
        << feedback.Questions()[2].question.Message().toStdString();
}

TEST_F(KxCard1FileTest, AVertexWithoutNameIsThePointOfThePointFileAtItsPlace)
{
    // The point file is found by its name, which is that of the polygon file with another ending.
    WriteText(Path("near.asc"), "HS P7               1   0     500.0000     600.0000\r\n");
    const QString path = Path("near.pol");
    // The vertex has the coordinates of P7 and no name, so it is matched by its place and takes
    // the name from the point file instead of becoming an unknown point.
    WriteText(path, "1,1\r\n" + Card1Vertex("", 1, "500.0000", "600.0000"));
    const std::vector<kxrebtest::ReadPoint> read = Load(path, KxCard1File::kPolygonType);
    ASSERT_EQ(read.size(), 2u);
    // Names are filled with blanks on the left to their full width, so they are trimmed before
    // comparing.
    EXPECT_EQ(read[1].name.trimmed(), QStringLiteral("P7"));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxCard1FileTest, EveryVertexWithoutCoordinatesIsNamedInOneReport)
{
    // P7 stands in the point file beside the polygon file; P8 and P9 stand nowhere, in two polylines.
    WriteText(Path("some.asc"), "HS P7               1   0     500.0000     600.0000\r\n");
    const QString path = Path("some.pol");
    // The blank line ends the first polyline and "2,1" starts the second. P7 has no coordinates
    // here either, but the point file supplies them.
    WriteText(path, "1,1\r\n" + Card1Vertex("P8", 1, "", "") + Card1Vertex("P7", 1, "", "") + "\r\n2,1\r\n" +
                        Card1Vertex("P9", 1, "", ""));
    const std::vector<kxrebtest::ReadPoint> read = Load(path, KxCard1File::kPolygonType);
    QStringList names;
    for (const kxrebtest::ReadPoint& p : read)
        if (p.validity != 0x20)
            names << p.name.trimmed();
    EXPECT_EQ(names, QStringList{QStringLiteral("P7")});
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxCard1File::kNoCoordinatesText);
    // The names are gathered over both polylines in the order they are met and reported together.
    EXPECT_EQ(feedback.Questions()[0].question.Message(),
              QStringLiteral("Zu Punkt P8, P9 wurden keine Koordinaten gefunden!"));
}
