// KxDtmNativeFile: the ".G" bytes read and written. The fixtures in tests/data/native/ are written from the record
// layout by make-native-fixtures.py (python3 make-native-fixtures.py in that folder), not by our writer.

#include "model/KxDtmNativeFile.h"

#include "KxTestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{
// Checks the reader and writer of the native format against fixture files and against content
// built in memory. Intact fixtures are read and compared with known points and rows, and two of
// them are written again and compared byte for byte. Broken ones must be refused with the expected
// part, record and reason. A fixture that can't be opened comes back as an empty array, the same
// as an empty file.
QByteArray NativeFixture(const char* name)
{
    QFile file(kxtest::DataFolder() + QStringLiteral("/native/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class KxDtmNativeRoundTrip : public ::testing::TestWithParam<const char*>
{
};

TEST_P(KxDtmNativeRoundTrip, ReadAndWrittenAgainByteForByte)
{
    const QByteArray bytes = NativeFixture(GetParam());
    // Stops on a missing fixture here, so that it isn't reported as a format defect by Read.
    ASSERT_FALSE(bytes.isEmpty());
    KxDtmFileContent content;
    KxDtmFileDefect defect;
    ASSERT_TRUE(KxDtmNativeFile::Read(bytes, content, defect)) << defect.reason.toStdString();
    EXPECT_EQ(KxDtmNativeFile::Write(content), bytes);
}

// square-old.G can't join these two: its content is written under the tag DTM+, so its bytes would
// not come back the same.
INSTANTIATE_TEST_SUITE_P(BothTags, KxDtmNativeRoundTrip, ::testing::Values("square-ansi.G", "square-unicode.G"));

TEST(KxDtmNativeFile, SquareGivesItsPointsAndRows)
{
    for (const char* name : {"square-ansi.G", "square-unicode.G"}) {
        KxDtmFileContent content;
        KxDtmFileDefect defect;
        ASSERT_TRUE(KxDtmNativeFile::Read(NativeFixture(name), content, defect)) << name;
        ASSERT_EQ(content.points.size(), 4u);
        EXPECT_EQ(content.points[0].name, QStringLiteral("1"));
        // The umlaut is the same character from both files only if the names are decoded according
        // to the file's tag.
        EXPECT_EQ(content.points[1].name, QStringLiteral("M\u00fchle")) << name;
        EXPECT_DOUBLE_EQ(content.points[1].y, 10.0);
        EXPECT_DOUBLE_EQ(content.points[2].z, 99.75);
        ASSERT_EQ(content.rows.size(), 5u);
        // Two end points, the third points of the adjoining triangles and the information word.
        // Point numbers count from 1, so 4 is the last of the four points.
        EXPECT_EQ(content.rows[2], (std::array<std::int64_t, 5>{1, 4, 2, 3, 0x02}));
        EXPECT_EQ(content.rows[4][4], 0x30) << "stored as -33";
    }
}

TEST(KxDtmNativeFile, HiddenWordIsStoredAsFifteenMinusTheWord)
{
    KxDtmFileContent content;
    KxDtmFileDefect defect;
    ASSERT_TRUE(KxDtmNativeFile::Read(NativeFixture("square-ansi.G"), content, defect));
    // Read as a little-endian signed 32-bit number, df ff ff ff is 0xFFFFFFDF, which is -33, or 15
    // - 0x30.
    const QByteArray bytes = KxDtmNativeFile::Write(content);
    // The last record's information word: the last four bytes.
    EXPECT_EQ(bytes.right(4), QByteArray::fromHex("dfffffff")) << "-33";
    // 0 and 15 are stored unchanged, the larger words as 15 minus the word: 0x28 is 40 and gives
    // -25. The negative sign lets loading tell the two forms apart.
    const std::pair<std::int64_t, std::int32_t> cases[] = {{0, 0}, {0x0F, 15}, {0x10, -1}, {0x28, -25}, {0x30, -33}};
    for (const auto& [info, stored] : cases) {
        EXPECT_EQ(KxDtmNativeFile::StoredInfo(info), stored) << info;
        EXPECT_EQ(KxDtmNativeFile::LoadedInfo(stored), info) << stored;
    }
}

TEST(KxDtmNativeFile, OldTagPutsItsEightCharactersBehindEightBlanks)
{
    KxDtmFileContent content;
    KxDtmFileDefect defect;
    ASSERT_TRUE(KxDtmNativeFile::Read(NativeFixture("square-old.G"), content, defect));
    ASSERT_EQ(content.points.size(), 4u);
    // The blanks belong to the name, so comparing it untrimmed with "1234" fails.
    EXPECT_EQ(content.points[0].name, QString(8, u' ') + QStringLiteral("1234"));
    EXPECT_EQ(content.names, KxDtmFileContent::Names::ShortAnsi);
    EXPECT_TRUE(KxDtmNativeFile::Write(content).startsWith("DTM+")) << "the old tag is read only";
}

struct MalformedCase
{
    const char* file;
    const char* part;
    // Header defects belong to no record and carry 0.
    std::int64_t record;
    const char* reason;
};

class KxDtmNativeMalformed : public ::testing::TestWithParam<MalformedCase>
{
};

// Part, record and reason are all compared, so a file refused for some other defect than the
// intended one still fails the test.
TEST_P(KxDtmNativeMalformed, RefusedWithRecordAndReason)
{
    const MalformedCase& c = GetParam();
    const QByteArray bytes = NativeFixture(c.file);
    ASSERT_FALSE(bytes.isEmpty());
    KxDtmFileContent content;
    KxDtmFileDefect defect;
    EXPECT_FALSE(KxDtmNativeFile::Read(bytes, content, defect));
    EXPECT_EQ(defect.part, QString::fromLatin1(c.part));
    EXPECT_EQ(defect.record, c.record);
    EXPECT_EQ(defect.reason, QString::fromLatin1(c.reason));
    EXPECT_TRUE(content.points.empty() && content.rows.empty()) << "nothing half-read is handed out";
}

// The row cases pin the order of the line table: first point below the second, rows ascending,
// none repeated. A repeated row has its own reason, distinct from wrong order.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, KxDtmNativeMalformed,
    ::testing::Values(MalformedCase{"fewer-lines.G", "header", 0, "fewer lines than points"},
                      MalformedCase{"unknown-tag.G", "header", 0, "unknown tag"},
                      MalformedCase{"counts-too-large.G", "point", 7, "record cut short"},
                      MalformedCase{"truncated-line.G", "line", 5, "record cut short"},
                      MalformedCase{"truncated-point.G", "point", 3, "record cut short"},
                      MalformedCase{"index-beyond.G", "line", 5, "point number outside the points"},
                      MalformedCase{"third-beyond.G", "line", 5, "point number outside the points"},
                      MalformedCase{"duplicate-row.G", "line", 4, "line given twice"},
                      MalformedCase{"unordered-rows.G", "line", 2, "lines not in ascending order"},
                      MalformedCase{"reversed-row.G", "line", 5, "first point not below the second"},
                      MalformedCase{"nan-point.G", "point", 2, "a coordinate is no number or lies beyond 10^9 m"},
                      MalformedCase{"far-point.G", "point", 3, "a coordinate is no number or lies beyond 10^9 m"}));

TEST(KxDtmNativeFile, ShortHeaderIsRefused)
{
    KxDtmFileContent content;
    KxDtmFileDefect defect;
    EXPECT_FALSE(KxDtmNativeFile::Read(NativeFixture("square-ansi.G").left(30), content, defect));
    EXPECT_EQ(defect.reason, QStringLiteral("file shorter than its header"));
    // Two bytes can't hold even the tag, so the length has to be the reason given, not an unknown
    // tag.
    EXPECT_FALSE(KxDtmNativeFile::Read(QByteArray("DT"), content, defect));
    EXPECT_EQ(defect.reason, QStringLiteral("file shorter than its header"));
}

TEST(KxDtmNativeFile, WriterCutsNamesAndReplacesWhatAnsiLacks)
{
    KxDtmFileContent content;
    content.names = KxDtmFileContent::Names::Ansi;
    // Nineteen letters come back as the first sixteen, A to P. The Greek omega has no ANSI
    // character here and becomes a question mark, and an empty name stays empty.
    content.points = {{QStringLiteral("ABCDEFGHIJKLMNOPQRS"), 1.0, 2.0, 3.0},
                      {QStringLiteral("\u03a9"), 4.0, 5.0, 6.0},
                      {QString(), 7.0, 8.0, 9.0}};
    // The three sides of one triangle, each naming the opposite corner as third point and 0 where
    // no second triangle adjoins. They are ascending with the lower point first, as Read would
    // otherwise refuse them.
    content.rows = {{1, 2, 3, 0, 0}, {1, 3, 2, 0, 0}, {2, 3, 1, 0, 0}};
    KxDtmFileContent back;
    KxDtmFileDefect defect;
    ASSERT_TRUE(KxDtmNativeFile::Read(KxDtmNativeFile::Write(content), back, defect)) << defect.reason.toStdString();
    EXPECT_EQ(back.points[0].name, QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(back.points[1].name, QStringLiteral("?"));
    EXPECT_EQ(back.points[2].name, QString());
    EXPECT_EQ(back.rows, content.rows);
}
} // namespace
