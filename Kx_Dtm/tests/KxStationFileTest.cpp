// The station (".STA") and offset (".STO") files of the station and offset lists: reading value lines, nominal
// stations, byte-exact round trips, the comment block and appending.

#include "axistasks/KxStationFile.h"

#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "axis/KxStationList.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxArrays.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace kxstationfiletest
{
/// Core setting COMMENT: the comment block of native files.
constexpr unsigned kCommentSetting = 27;

// Puts a core setting back when it goes out of scope, so a test that leaves early through a failed
// ASSERT does not change the setting for the tests after it. Two of them in one scope undo in
// reverse order: the later one puts back the value set by the earlier one, and the earlier one the
// value from before the test.
class CommentSetting
{
public:
    // The old value is read in the initializer list, before the body overwrites it; read later, it
    // would be the test's own value.
    explicit CommentSetting(int value) : m_kept(KxCoreServices::Get().GetSetting(kCommentSetting))
    {
        // The value comes first and the number of the setting second, while GetSetting takes just
        // the number.
        KxCoreServices::Get().SetSetting(value, kCommentSetting);
    }
    ~CommentSetting() { KxCoreServices::Get().SetSetting(m_kept, kCommentSetting); }

private:
    int m_kept;
};

// Reads without QIODevice::Text, so the "\r\n" line ends stay as they are in the file and the
// comparisons cover them too. A file that cannot be opened gives an empty array, just like an
// empty file.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<double> Values(const KxDoubleArray& array)
{
    return std::vector<double>(array.begin(), array.end());
}

QString Fixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("axistasks/stations/") + QLatin1String(name));
}

TEST(KxStationFile, AStationFileWithNominalStationsSavesByteIdentically)
{
    // With the setting on, a comment block would lead the saved file and the bytes would differ
    // from the fixture.
    const CommentSetting off(0);
    KxRecordingFeedback feedback;
    KxStationFileData data;
    ASSERT_TRUE(KxStationFile::Read(Fixture("nominal.STA"), data, feedback));
    KxDoubleArray stations(1);
    KxDoubleArray nominal;
    ASSERT_TRUE(KxStationFile::Merge(data, KxStationList::Tolerance(3), stations, &nominal));
    EXPECT_EQ(Values(stations), (std::vector<double>{0.0, 20.0, 40.0, 60.0}));
    EXPECT_EQ(Values(nominal), (std::vector<double>{0.0, 25.0, 40.0, 60.5}));
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("saved.STA"));
    ASSERT_TRUE(KxStationFile::WriteStations(saved, KxStationFile::kOverwrite, stations, &nominal, 3, feedback));
    EXPECT_EQ(Bytes(saved), Bytes(Fixture("nominal.STA")));
}

TEST(KxStationFile, AnOffsetFileSavesByteIdentically)
{
    const CommentSetting off(0);
    KxRecordingFeedback feedback;
    KxStationFileData data;
    ASSERT_TRUE(KxStationFile::Read(Fixture("offsets.STO"), data, feedback));
    KxDoubleArray offsets(1);
    // Offsets have no nominal values, hence the null pointer, and they may be negative; the merged
    // list is ascending.
    ASSERT_TRUE(KxStationFile::Merge(data, 0.0005, offsets, nullptr));
    EXPECT_EQ(Values(offsets), (std::vector<double>{-5.0, 0.0, 5.0, 10.0}));
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("saved.STO"));
    ASSERT_TRUE(KxStationFile::WriteOffsets(saved, KxStationFile::kOverwrite, offsets, feedback));
    EXPECT_EQ(Bytes(saved), Bytes(Fixture("offsets.STO")));
}

TEST(KxStationFile, CommentsStationTextsAndSecondTokensAreRead)
{
    KxRecordingFeedback feedback;
    KxStationFileData data;
    ASSERT_TRUE(KxStationFile::Read(Fixture("commented.STA"), data, feedback));
    // Read keeps the order of the file and near duplicates such as 20.0 and 20.0004; sorting and
    // thinning are left to Merge.
    EXPECT_EQ(data.values, (std::vector<double>{20.0, 1040.25, 10.0, 20.0004}));
    // Parallel to the values: a line without a usable second number repeats its station, as
    // 1040.25 does.
    EXPECT_EQ(data.nominal, (std::vector<double>{25.0, 1040.25, 12.0, 20.0004}));
    EXPECT_EQ(data.refused, 1) << "the line without a number";
    // Counts the lines of the file, not just those with values: four values and one refused line
    // could not reach 11.
    EXPECT_EQ(data.firstRefusedLine, 11);

    KxDoubleArray stations(1);
    stations.Add(500.0);
    KxDoubleArray nominal;
    nominal.Add(500.0);
    // Sorting moves each nominal station along with its station. 20.0004 is within the tolerance
    // of 20.0 and goes, together with its own nominal value, so 25.0 stays beside 20.0.
    ASSERT_TRUE(KxStationFile::Merge(data, KxStationList::Tolerance(3), stations, &nominal));
    EXPECT_EQ(Values(stations), (std::vector<double>{10.0, 20.0, 1040.25})) << "the old list is replaced";
    EXPECT_EQ(Values(nominal), (std::vector<double>{12.0, 25.0, 1040.25})) << "nominal stations at the same index";
    KxDoubleArray plain(1);
    ASSERT_TRUE(KxStationFile::Merge(data, KxStationList::Tolerance(3), plain, nullptr));
    EXPECT_EQ(Values(plain), (std::vector<double>{10.0, 20.0, 1040.25})) << "without nominal mode";
}

// The two failures come from different calls: a file with comments only is read successfully and
// it is Merge that returns false, whereas a missing file already fails in Read.
TEST(KxStationFile, AFileWithoutValuesOrThatIsMissingLeavesTheListUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("comments.STA"));
    {
        // The inner block destroys the QFile, which flushes and closes it before Read opens the
        // same path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("! only a comment\r\n\r\n");
    }
    KxRecordingFeedback feedback;
    KxStationFileData data;
    ASSERT_TRUE(KxStationFile::Read(path, data, feedback));
    KxDoubleArray stations(1);
    stations.Add(5.0);
    EXPECT_FALSE(KxStationFile::Merge(data, 0.0005, stations, nullptr));
    EXPECT_EQ(Values(stations), (std::vector<double>{5.0}));
    EXPECT_FALSE(KxStationFile::Read(dir.filePath(QStringLiteral("missing.STA")), data, feedback));
}

TEST(KxStationFile, TheNominalStationIsWrittenOnlyBeyondTwoTenthsOfAMillimetre)
{
    struct Case
    {
        double station, nominal;
        int decimals;
        const char* line;
    };
    // The difference of the numbers decides, not that of their texts: 0.0003 m is beyond the
    // limit, so the second row shows "120.000" twice, while 0.00019 m in the first row is not.
    const Case cases[] = {
        {120.0, 120.00019, 3, "120.000"},
        {120.0, 120.0003, 3, "120.000  120.000"},
        {120.0, 125.0, 3, "120.000  125.000"},
        {-12.5, -12.5, 1, "-12.5"},
        {7.0, 9.0, 0, "7  9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxStationFile::StationLine(c.station, &c.nominal, c.decimals), QLatin1String(c.line)) << c.line;
    EXPECT_EQ(KxStationFile::StationLine(120.0, nullptr, 3), QStringLiteral("120.000"));
}

TEST(KxStationFile, TheCommentBlockLeadsAndAnAppendKeepsTheOldLines)
{
    const CommentSetting on(1);
    KxRecordingFeedback feedback;
    KxDoubleArray stations(1);
    stations.Add(120.0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.STA"));
    ASSERT_TRUE(KxStationFile::WriteStations(path, KxStationFile::kOverwrite, stations, nullptr, 3, feedback));
    // Splitting at '\n' leaves the '\r' at the end of each line, which is why the expected lines
    // carry it.
    const QList<QByteArray> lines = Bytes(path).split('\n');
    // Has to be an ASSERT, since the checks below index up to lines[4].
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], "!" + QByteArray(85, '-') + "\r");
    EXPECT_TRUE(lines[1].startsWith("! Folgende Daten wurden von "));
    EXPECT_EQ(lines[2], "! Stationswerte:\r");
    EXPECT_EQ(lines[3], "!" + QByteArray(85, '-') + "\r");
    EXPECT_EQ(lines[4], "120.000\r");

    // Switched off for the append, so that exactly one value line is expected behind the old
    // bytes. The first guard is still alive and puts back the original setting at the end.
    const CommentSetting off(0);
    KxDoubleArray more(1);
    more.Add(140.0);
    const QByteArray before = Bytes(path);
    ASSERT_TRUE(KxStationFile::WriteStations(path, KxStationFile::kAppend, more, nullptr, 3, feedback));
    EXPECT_EQ(Bytes(path), before + "140.000\r\n");
    // Reading the file back shows that the lines of the comment block are passed over and that the
    // old and the appended value both count.
    KxStationFileData data;
    ASSERT_TRUE(KxStationFile::Read(path, data, feedback));
    EXPECT_EQ(data.values, (std::vector<double>{120.0, 140.0}));
}
} // namespace kxstationfiletest
