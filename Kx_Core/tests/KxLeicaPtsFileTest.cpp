// Leica point clouds: the count line and the point lines read in one pass, points named after their line, the
// values after the height as attributes; lines written with 4 decimals behind the count, attributes only in
// the counts the scanner software knows, nothing for a save without points, and the old file kept on a cancel.

#include "instruments/KxLeicaPtsFile.h"

#include "KxUniFormatTesting.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <gtest/gtest.h>

namespace
{
// One result of Read. The count line gives a record too, so in the tests index 0 is the count and
// the first point is at index 1.
struct PtsRecord
{
    // Read's own result: the characters of the line without its line end, or a negative value at
    // the end of the file.
    std::int64_t length;
    QString name;
    std::uint32_t validity;
    double x, y, z;
    QString attributes;
};

// A point to be written; its validity decides whether it reaches the file, and its attributes are
// separated by "|".
struct PtsPoint
{
    double x, y, z;
    std::uint32_t validity;
    QString attributes;
};

class KxLeicaPtsFileTest : public kxunitest::UniFileFixture
{
protected:
    /// Every record up to the end of the file, asked with the line numbers 1, 2, ...
    std::vector<PtsRecord> ReadAll(const QString& path)
    {
        KxLeicaPtsFile file;
        EXPECT_EQ(file.Open(path, 1), 1);
        std::vector<PtsRecord> records;
        // The upper limit keeps the loop finite should Read not report the end.
        for (std::int64_t n = 1; n < 100; ++n) {
            char16_t name[16];
            // Filled with a visible character, so a name that Read does not set shows up as "#"
            // and not as random memory.
            std::fill_n(name, 16, u'#');
            PtsRecord record{};
            tag_OBJINFO info;
            record.length = file.Read(name, &record.validity, n, &record.x, &record.y, &record.z, &info, nullptr);
            // Checked before the record is stored, so the end of the file adds no entry.
            if (record.length < 0)
                break;
            record.name = QString::fromUtf16(name, 16);
            record.attributes = info.attributes;
            records.push_back(record);
        }
        file.Close();
        return records;
    }

    /// Opens `path` for replacing, writes the points, closes; Close's result.
    int WritePoints(const QString& path, const std::vector<PtsPoint>& points)
    {
        KxLeicaPtsFile file;
        EXPECT_EQ(file.Open(path, 4), 1);
        for (const PtsPoint& point : points) {
            tag_OBJINFO info;
            info.attributes = point.attributes;
            // Write answers 1 even for a point it leaves out for want of a height or a position,
            // so its result does not tell what the file will hold. The name passed here does not
            // appear in the written lines.
            EXPECT_EQ(file.Write(u"               1", point.x, point.y, point.z, point.validity, &info, nullptr), 1);
        }
        return file.Close();
    }

    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::Files); }
};

TEST_F(KxLeicaPtsFileTest, TheCountLineGivesNoPointAndAPointIsNamedAfterItsLine)
{
    const QString path = Path(QStringLiteral("CLOUD.PTS"));
    WriteFile(path, QStringLiteral("2\r\n100.5 200.25 30.125 -1200 17 250 3\r\n1.5  2.5 3\r\n"));
    const std::vector<PtsRecord> records = ReadAll(path);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].validity, 0u);
    EXPECT_EQ(records[1].name, QStringLiteral("               2"));
    EXPECT_EQ(records[1].validity, 7u);
    EXPECT_DOUBLE_EQ(records[1].x, 100.5);
    EXPECT_DOUBLE_EQ(records[1].y, 200.25);
    EXPECT_DOUBLE_EQ(records[1].z, 30.125);
    EXPECT_EQ(records[1].attributes, QStringLiteral("-1200|17|250|3"));
    // "100.5 200.25 30.125 -1200 17 250 3" has 28 characters in its seven values and six blanks
    // between them.
    EXPECT_EQ(records[1].length, 34);
    // Two blanks in a row leave the second field empty: no point.
    EXPECT_EQ(records[2].validity, 0u);
}

TEST_F(KxLeicaPtsFileTest, AtMostFiveValuesAfterTheHeightBecomeAttributesUpToTheFirstEmptyOne)
{
    const struct
    {
        const char* line;
        // Two neighbouring blanks enclose an empty value: "4  6" therefore ends after the 4, and
        // the blank at the end of "4 5 " adds nothing. Of the seven values 4 to 10 the last two
        // are dropped.
        const char* attributes;
    } cases[] = {
        {"1 2 3", ""},
        {"1 2 3 4 5 6 7 8 9 10", "4|5|6|7|8"},
        {"1 2 3 4  6", "4"},
        {"1 2 3 4 5 ", "4|5"},
    };
    for (const auto& c : cases) {
        const QString path = Path(QStringLiteral("A.PTS"));
        WriteFile(path, QStringLiteral("1\r\n") + QString::fromLatin1(c.line) + QStringLiteral("\r\n"));
        const std::vector<PtsRecord> records = ReadAll(path);
        ASSERT_EQ(records.size(), 2u) << c.line;
        EXPECT_EQ(records[1].validity, 7u) << c.line;
        EXPECT_EQ(records[1].attributes, QString::fromLatin1(c.attributes)) << c.line;
    }
}

TEST_F(KxLeicaPtsFileTest, ReadingFollowsTheFileWhateverLineIsAskedAndLineOneStartsAgain)
{
    const QString path = Path(QStringLiteral("SEQ.PTS"));
    WriteFile(path, QStringLiteral("2\r\n1 1 1\r\n2 2 2\r\n"));
    KxLeicaPtsFile file;
    ASSERT_EQ(file.Open(path, 0), 1);
    double x = 0;
    std::uint32_t validity = 0;
    char16_t name[16];
    EXPECT_GE(file.Read(name, &validity, 1, &x, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_GE(file.Read(name, &validity, 7, &x, nullptr, nullptr, nullptr, nullptr), 0);
    // The null pointers for y and z keep their bits out of the validity, which leaves bit 1 for x.
    EXPECT_EQ(validity, 1u) << "only the easting was asked";
    EXPECT_DOUBLE_EQ(x, 1.0);
    EXPECT_GE(file.Read(name, &validity, 7, &x, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_DOUBLE_EQ(x, 2.0);
    // The count and both points are used up, so the same request now reports the end.
    EXPECT_LT(file.Read(name, &validity, 7, &x, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_GE(file.Read(name, &validity, 1, &x, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_GE(file.Read(name, &validity, 2, &x, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_DOUBLE_EQ(x, 1.0);
    file.Close();
}

TEST_F(KxLeicaPtsFileTest, PointsWithPositionAndHeightAreWrittenBehindTheirCount)
{
    const QString path = Path(QStringLiteral("OUT.PTS"));
    // Bit 4, the height, is needed together with at least one of the bits 1 and 2: 7, 6 and 5 are
    // written, 3 and 4 are left out. Four of the six points remain, which is the count in the
    // first line.
    ASSERT_EQ(WritePoints(path,
                          {
                              {1234.56789, -0.5, 7.0, 7, QStringLiteral("9")},
                              {1.0, 2.0, 3.0, 3, QString()},                    // no height
                              {1.0, 2.0, 3.0, 4, QString()},                    // no position
                              {10.0, 20.0, 30.0, 6, QStringLiteral("a|b|c")},   // three: none written
                              {10.0, 20.0, 30.0, 5, QStringLiteral("a|b|c|d")}, // four: all written
                              {10.0, 20.0, 30.0, 7, QStringLiteral("1|2|3|4|5")},
                          }),
              1);
    // Of the attribute counts tried here, one and four are written, three and five leave the line
    // with its coordinates only. 1234.56789 is rounded to 1234.5679.
    EXPECT_EQ(ReadFile(path), QStringLiteral("4\r\n"
                                             "1234.5679 -0.5000 7.0000 9\r\n"
                                             "10.0000 20.0000 30.0000\r\n"
                                             "10.0000 20.0000 30.0000 a b c d\r\n"
                                             "10.0000 20.0000 30.0000\r\n"));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("OUT.PTS")}) << "no temporary file stays";
}

TEST_F(KxLeicaPtsFileTest, WrittenPointsReadBackWithTheirValues)
{
    const QString path = Path(QStringLiteral("BACK.XYZ"));
    ASSERT_EQ(WritePoints(path, {{512.3456, 784.1, 98.76, 7, QStringLiteral("12|200|100|50")},
                                 {-3.25, 4.5, -1.0, 7, QString()}}),
              1);
    const std::vector<PtsRecord> records = ReadAll(path);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].name.trimmed(), QStringLiteral("2"));
    // The values written have at most four decimals, so nothing is lost in the file and they come
    // back as the same doubles.
    EXPECT_DOUBLE_EQ(records[1].x, 512.3456);
    EXPECT_DOUBLE_EQ(records[1].y, 784.1);
    EXPECT_DOUBLE_EQ(records[1].z, 98.76);
    EXPECT_EQ(records[1].attributes, QStringLiteral("12|200|100|50"));
    EXPECT_EQ(records[2].name.trimmed(), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(records[2].x, -3.25);
    EXPECT_DOUBLE_EQ(records[2].z, -1.0);
}

TEST_F(KxLeicaPtsFileTest, ASaveWithoutPointsWritesNothingAndKeepsAnOldFile)
{
    const QString fresh = Path(QStringLiteral("NEW.PTS"));
    // The point lacks a height and is left out, so the save has nothing to write: Close still
    // reports 1, but no file appears.
    EXPECT_EQ(WritePoints(fresh, {{1.0, 2.0, 3.0, 3, QString()}}), 1);
    EXPECT_FALSE(QFile::exists(fresh));

    const QString old = Path(QStringLiteral("OLD.PTS"));
    WriteFile(old, QStringLiteral("1\r\n1 2 3\r\n"));
    EXPECT_EQ(WritePoints(old, {}), 1);
    EXPECT_EQ(ReadFile(old), QStringLiteral("1\r\n1 2 3\r\n"));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("OLD.PTS")});
}

TEST_F(KxLeicaPtsFileTest, ACancelLeavesTheOldFileAndNoTruncatedOne)
{
    const QString old = QStringLiteral("1\r\n1 2 3\r\n");
    // Enough points for the progress to show (5 % of the assumed size), so that the stop is asked.
    constexpr int kPoints = 4000;
    // The stop comes at two places. With the dialog on while writing, Write itself returns 0. With
    // it off, the 4000 points go through, and the stop is met only in Close.
    for (const bool whileWriting : {true, false}) {
        const QString path = Path(QStringLiteral("KEEP.PTS"));
        // Restored in each round, so that the second one also starts with an old file to keep.
        WriteFile(path, old);
        KxRecordingFeedback feedback;
        feedback.StopAtProgress(1);
        KxLeicaPtsFile file;
        file.SetFeedback(&feedback);
        file.SetShowDialog(whileWriting ? 1 : 0);
        ASSERT_EQ(file.Open(path, 4), 1);
        int stopped = 0;
        // Ends at the first refused point; stopped stays 0 when the whole loop runs through.
        for (int k = 0; k < kPoints && !stopped; ++k)
            stopped = file.Write(nullptr, 1000.0 + k, 2000.0, 3.0, 7, nullptr, nullptr) == 0;
        EXPECT_EQ(stopped != 0, whileWriting);
        // Needed for the second round: the dialog was off while writing, and Close asks for the
        // stop only once it is on again.
        file.SetShowDialog(1);
        EXPECT_EQ(file.Close(), 0) << whileWriting;
        EXPECT_EQ(ReadFile(path), old) << whileWriting;
        // The directory holds the old file alone, so the cancelled save has also removed what it
        // had written so far.
        EXPECT_EQ(Entries(), QStringList{QStringLiteral("KEEP.PTS")}) << whileWriting;
    }
}

TEST_F(KxLeicaPtsFileTest, TheFileTypesMakeThePointCloudFile)
{
    KxStdType registry(nullptr);
    std::unique_ptr<KxStdFile> file =
        registry.CreateStdFile(Path(QStringLiteral("C.PTS")), 54, nullptr, 0, KxFeedback::Silent());
    auto* cloud = dynamic_cast<KxLeicaPtsFile*>(file.get());
    // The pointer is only borrowed from file, which keeps the ownership; a null here means the
    // registry made another class for type 54.
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->GetType(), 54);
    EXPECT_EQ(cloud->CanBatch(), 3);
    EXPECT_EQ(cloud->HasLoadDialog(), 0);
}
} // namespace

// In a file of LF lines a CR is no line end; written into the copy's CR LF lines it ended the line there, and what
// followed it read back as a point of its own.
TEST_F(KxLeicaPtsFileTest, ACarriageReturnInsideAnLfLineSeparatesValuesAndAddsNoPointToTheCopy)
{
    const QString path = Path(QStringLiteral("LF.PTS"));
    // LF alone ends the lines here, so the CR between 4 and 5 lies inside the point's line.
    WriteFile(path, QStringLiteral("1\n1 2 3 4\r5\n"));
    const std::vector<PtsRecord> read = ReadAll(path);
    ASSERT_EQ(read.size(), 2u);
    const PtsRecord& point = read.back();
    // The CR separates the values as a blank does: "4\r5" gives two attributes, and the CR itself
    // is not kept in the text passed on to the copy.
    EXPECT_EQ(point.attributes, QStringLiteral("4|5"));
    const QString copy = Path(QStringLiteral("COPY.PTS"));
    ASSERT_EQ(WritePoints(copy, {{point.x, point.y, point.z, point.validity, point.attributes}}), 1);
    // Two values are no count the scanner software knows: the copy holds the point without them, on one line.
    EXPECT_EQ(ReadFile(copy), QStringLiteral("1\r\n1.0000 2.0000 3.0000\r\n"));
}
