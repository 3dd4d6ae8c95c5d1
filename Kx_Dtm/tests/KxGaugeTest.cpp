// The tide gauge: the gauge file read and written against the fixtures in tests/data/tide, and the level at a time.
// Expected levels: tests/data/tide/levels.py (numpy.interp between the readings, the end levels held for 0.01 day,
// -9999.999 outside), run with /usr/bin/python3.
#include "tide/KxGauge.h"

#include "app/KxCoreServices.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxTime.h"

#include "KxTestEnv.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Opened without the Text flag, so the CR LF line ends arrive as they are in the file; the byte
// comparisons depend on that. A file that can't be opened gives an empty array.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Fixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("tide/") + QString::fromUtf8(name));
}

/// The core setting that writes comment blocks into native files, set for one test and restored after it.
class CommentSetting
{
public:
    // The old value is read in the initializer, before the body overwrites it. The destructor puts
    // it back even when a failed ASSERT leaves the test early, so later tests find the setting as
    // it was. SetSetting takes the value first and the index second.
    explicit CommentSetting(int value) : m_old(KxCoreServices::Get().GetSetting(kIndex))
    {
        KxCoreServices::Get().SetSetting(value, kIndex);
    }
    ~CommentSetting() { KxCoreServices::Get().SetSetting(m_old, kIndex); }

private:
    static constexpr unsigned kIndex = 27;
    int m_old;
};

// Gives the time in days with the time of day as the fraction, the unit of the gauge's own times:
// 10:00 is 10 / 24, or .4166666667, and ten minutes are about 0.00694.
double Day(int year, int month, int day, int hour, int minute, int second = 0)
{
    KxTime time;
    time.SetTime(year, month, day, hour, minute, second);
    return time.GetTime(0);
}
} // namespace

TEST(KxGaugeTest, TheStationFileLoadsAndSavesByteIdentical)
{
    // With comments switched on, SaveFile would put a block in front of the readings and the byte
    // comparison below would fail.
    const CommentSetting noComments(0);
    KxRecordingFeedback feedback;
    KxGauge gauge(20);
    ASSERT_EQ(gauge.LoadFile(Fixture("station.T"), feedback), 1);
    EXPECT_EQ(gauge.GetName(), QStringLiteral("Musterhafen"));
    double x = 0, y = 0;
    // The return value tells by bits which coordinates are valid: 3 stands for x and y, and 4 is
    // added when there is a height. Without a position it is 0, and null pointers may be passed
    // for values that aren't wanted.
    EXPECT_EQ(gauge.GetPosition(&x, &y), 3u);
    EXPECT_DOUBLE_EQ(x, 3439691.0);
    EXPECT_DOUBLE_EQ(y, 5946328.0);
    ASSERT_EQ(gauge.GetCount(), 3);
    EXPECT_NEAR(gauge.GetFirstTime(), 27181.4166666667, 1e-9);
    EXPECT_DOUBLE_EQ(gauge.GetValue(2), -0.05);
    EXPECT_EQ(gauge.IsModified(), 0);

    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("copy.T"));
    ASSERT_EQ(gauge.SaveFile(copy, feedback), 1);
    EXPECT_EQ(gauge.GetFileName(), copy);
    EXPECT_EQ(Bytes(copy), Bytes(Fixture("station.T")));
    EXPECT_TRUE(feedback.Notes().isEmpty()) << feedback.Notes().join(u'\n').toStdString();
}

TEST(KxGaugeTest, CommentsCloseReadingsAndABadTimeLoadAsTheFileGives)
{
    KxRecordingFeedback feedback;
    KxGauge gauge(20);
    ASSERT_EQ(gauge.LoadFile(Fixture("mixed.T"), feedback), 1);
    EXPECT_TRUE(gauge.GetName().isEmpty()) << "the first line is a reading, not a station line";
    EXPECT_EQ(gauge.GetPosition(nullptr, nullptr), 0u);
    // The three 10:00 readings keep the first; the line with month 13 is skipped with its file and line.
    ASSERT_EQ(gauge.GetCount(), 3);
    const double expected[][2] = {
        {Day(2024, 6, 1, 10, 0), 1.50}, {Day(2024, 6, 1, 10, 30), 2.10}, {Day(2024, 6, 1, 11, 0), 1.80}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(gauge.GetTime(i), expected[i][0], 1e-9) << i;
        EXPECT_DOUBLE_EQ(gauge.GetValue(i), expected[i][1]) << i;
    }
    // Loading counts as a change when the gauge no longer holds what the file does, here because
    // readings were left out. The complete load of station.T leaves the flag at 0.
    EXPECT_EQ(gauge.IsModified(), 1);
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_EQ(feedback.Notes().front(), QStringLiteral("Sonar: Datei ") + Fixture("mixed.T") +
                                            QString::fromUtf8(", Zeile 7: Ungültige Zeitangabe."));
}

TEST(KxGaugeTest, ReadingsWithinSixSecondsOfTheOneBeforeAreDropped)
{
    // Each reading is compared with its neighbour as read: of 10:00:00, 10:00:05 and 10:00:10 only the first
    // stays; 10:00:07 after a kept 10:00:00 would stay.
    KxRecordingFeedback feedback;
    // The 2 is no upper limit, as three readings are added and four are held in the end. LoadFile
    // merges the file's readings into those already present instead of replacing them.
    KxGauge gauge(2);
    gauge.AddValue(Day(2024, 6, 1, 10, 0, 5), 7.0);
    gauge.AddValue(Day(2024, 6, 1, 10, 0, 10), 8.0);
    gauge.AddValue(Day(2024, 6, 1, 10, 10, 7), 9.0);
    ASSERT_EQ(gauge.LoadFile(Fixture("station.T"), feedback), 1);
    // Merged in time order there are six readings: 10:00:00, 10:00:05, 10:00:10, 10:10:00,
    // 10:10:07 and 10:20:00. The second and third each follow the one before by five seconds and
    // go, while 10:10:07 follows by seven and stays.
    ASSERT_EQ(gauge.GetCount(), 4);
    EXPECT_DOUBLE_EQ(gauge.GetValue(0), 1.50);
    EXPECT_DOUBLE_EQ(gauge.GetValue(1), 1.62);
    EXPECT_DOUBLE_EQ(gauge.GetValue(2), 9.0);
    EXPECT_DOUBLE_EQ(gauge.GetValue(3), -0.05);
    EXPECT_EQ(gauge.IsModified(), 1);
}

TEST(KxGaugeTest, LevelsAtTimesEqualTheInterpolationWithItsHold)
{
    KxRecordingFeedback feedback;
    KxGauge gauge(20);
    ASSERT_EQ(gauge.LoadFile(Fixture("station.T"), feedback), 1);
    const struct
    {
        const char* label;
        double time;
        double level;
    } cases[] = {
        {"10 min before", 27181.4097222222, 1.5},         {"20 min before", 27181.4027777778, -9999.999},
        {"at a reading", 27181.4236111111, 1.62},         {"halfway", 27181.4201388889, 1.560000000031},
        {"a third on", 27181.4259259259, 1.063333332750}, {"10 min after", 27181.4375000000, -0.05},
        {"20 min after", 27181.4444444444, -9999.999},
    };
    // The hold of 0.01 day is 14.4 minutes, so a time 10 minutes outside the readings still gets
    // the end level and one 20 minutes outside gets none. Between readings the level runs
    // straight: a third of the way from 1.62 to -0.05 is 1.62 - 1.67 / 3 = 1.0633.
    for (const auto& c : cases)
        EXPECT_NEAR(gauge.GetValueAt(c.time), c.level, 1e-6) << c.label;
    EXPECT_DOUBLE_EQ(gauge.GetValueAt(Day(2024, 6, 1, 10, 10)), 1.62);
}

TEST(KxGaugeTest, SingleAndRepeatedReadingsGiveTheirLevels)
{
    KxGauge single(20);
    EXPECT_EQ(single.GetValueAt(100.0), KxGauge::kNoLevel) << "no readings";
    single.AddValue(100.0, 0.75);
    // One reading is too few to interpolate, but its level still holds for 0.01 day: 100.009 gives
    // 0.75 and 100.011 gives none.
    EXPECT_EQ(single.CanInterpolate(), 0);
    EXPECT_DOUBLE_EQ(single.GetValueAt(100.0), 0.75);
    EXPECT_DOUBLE_EQ(single.GetValueAt(100.009), 0.75);
    EXPECT_EQ(single.GetValueAt(100.011), KxGauge::kNoLevel);

    // Equal times keep their order of arrival, the newest last, and the level at that time is the newest.
    KxGauge repeated(1);
    // AddValue returns the index where the reading went. 101 lands at 0, then 100 goes before it
    // at 0 as well, and the second 101 goes behind its equal at 2.
    EXPECT_EQ(repeated.AddValue(101.0, 2.0), 0);
    EXPECT_EQ(repeated.AddValue(100.0, 1.0), 0);
    EXPECT_EQ(repeated.AddValue(101.0, 3.0), 2);
    EXPECT_DOUBLE_EQ(repeated.GetValue(1), 2.0);
    EXPECT_DOUBLE_EQ(repeated.GetValueAt(101.0), 3.0);
    // Coming from earlier times, the interpolation runs towards the first of the equal readings:
    // (1 + 2) / 2 = 1.5. With the newest it would be 2. Only the time 101 itself gives the newest
    // level, 3.
    EXPECT_DOUBLE_EQ(repeated.GetValueAt(100.5), 1.5);
    double low = 0, high = 0;
    repeated.GetMinMaxValue(&low, &high);
    EXPECT_DOUBLE_EQ(low, 1.0);
    EXPECT_DOUBLE_EQ(high, 3.0);
}

TEST(KxGaugeTest, ReadingLinesKeepTheLevelOutOfTheTimeField)
{
    const double time = Day(2024, 6, 1, 9, 5);
    const struct
    {
        double level;
        const char* line;
    } cases[] = {
        {1.5, "01-06-24   09:05  1.50"},          {-0.05, "01-06-24   09:05 -0.05"},
        {123.456, "01-06-24   09:05123.46"},      {12345.6, "01-06-24   09:0512346."},
        {1234567.25, "01-06-24   09:051234567."},
    };
    // The time takes 16 characters and the level is set right-aligned in the next six, with two
    // decimals if they fit. 123.46 fills the field, while 12345.6 loses its decimals and becomes
    // "12346." with the point kept. A longer number runs over to the right and never into the
    // time.
    for (const auto& c : cases)
        EXPECT_EQ(KxGauge::FormatReading(time, c.level), QString::fromUtf8(c.line)) << c.level;
}

TEST(KxGaugeTest, AGaugeWithoutPositionIsWrittenWithoutStationLine)
{
    const CommentSetting noComments(0);
    KxRecordingFeedback feedback;
    KxGauge gauge(20);
    gauge.SetName(QStringLiteral("Ohne Lage"));
    gauge.AddValue(Day(2024, 6, 1, 10, 0), 1.5);
    gauge.AddValue(Day(2024, 6, 1, 10, 10), 1.25);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bare.T"));
    ASSERT_EQ(gauge.SaveFile(path, feedback), 1);
    EXPECT_EQ(gauge.IsModified(), 0);
    // The name is missing from the file because it is written only with the station line, which
    // needs a position.
    EXPECT_EQ(Bytes(path), QByteArray("01-06-24   10:00  1.50\r\n01-06-24   10:10  1.25\r\n"));

    KxGauge back(20);
    ASSERT_EQ(back.LoadFile(path, feedback), 1);
    EXPECT_TRUE(back.GetName().isEmpty());
    // IsEqual doesn't look at the name: the gauge read back has none, the original is called "Ohne
    // Lage", and they still count as equal. A null gauge is never equal.
    EXPECT_EQ(back.IsEqual(&gauge), 1);
    EXPECT_EQ(back.IsEqual(nullptr), 0);
    EXPECT_TRUE(feedback.Notes().isEmpty());
}

TEST(KxGaugeTest, TheDateCommentLeadsTheFileAndReadsBackAsComments)
{
    const CommentSetting comments(1);
    KxRecordingFeedback feedback;
    KxGauge gauge(20);
    ASSERT_EQ(gauge.LoadFile(Fixture("station.T"), feedback), 1);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("commented.T"));
    ASSERT_EQ(gauge.SaveFile(path, feedback), 1);
    const QByteArray bytes = Bytes(path);
    EXPECT_TRUE(bytes.startsWith("!")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("! Das Datum in der folgenden Tidetabelle wird in der Form TT-MM-JJ notiert.\r\n"));
    // The comment block only goes in front; what follows must match the fixture byte for byte,
    // station line included.
    EXPECT_TRUE(bytes.endsWith(Bytes(Fixture("station.T")))) << bytes.toStdString();

    KxGauge back(20);
    ASSERT_EQ(back.LoadFile(path, feedback), 1);
    EXPECT_EQ(back.GetName(), QStringLiteral("Musterhafen"));
    EXPECT_EQ(back.IsEqual(&gauge), 1);
    EXPECT_TRUE(feedback.Notes().isEmpty()) << feedback.Notes().join(u'\n').toStdString();
}

TEST(KxGaugeTest, NameAndPositionMarkTheGaugeModifiedOnlyWhenTheyChange)
{
    KxGauge gauge(20);
    gauge.SetName(QString());
    EXPECT_EQ(gauge.IsModified(), 0);
    gauge.SetName(QStringLiteral("Pegel Nord mit langem Namen"));
    // Names are cut to 16 characters.
    EXPECT_EQ(gauge.GetName(), QStringLiteral("Pegel Nord mit l"));
    gauge.SetModified(0);
    // Setting a position compares it with the present one first. The validity bits are the same 0
    // and both coordinates differ by less than 1e-4, so the gauge stays unmodified.
    gauge.SetPosition(0.00005, -0.00005, 0, 0);
    EXPECT_EQ(gauge.IsModified(), 0) << "same validity, within 1e-4";
    gauge.SetPosition(10.0, 20.0, 5.0, 3);
    EXPECT_EQ(gauge.IsModified(), 1);
    // Starts at -1 so that the 0.0 below shows that GetPosition wrote it. With bits 3 the height
    // of 5 is dropped; with 7, which includes the height's bit 4, it is kept.
    double z = -1;
    gauge.GetPosition(nullptr, nullptr, &z);
    EXPECT_EQ(z, 0.0) << "a height is only taken with its bit";
    gauge.SetPosition(10.0, 20.0, 5.0, 7);
    gauge.GetPosition(nullptr, nullptr, &z);
    EXPECT_EQ(z, 5.0);
}

TEST(KxGaugeTest, AFileThatCannotBeOpenedLeavesTheGaugeUnchanged)
{
    KxRecordingFeedback feedback;
    KxGauge gauge(20);
    gauge.AddValue(5.0, 1.0);
    QTemporaryDir folder;
    EXPECT_EQ(gauge.LoadFile(folder.filePath(QStringLiteral("missing.T")), feedback), 0);
    // The reading added before the failed load is still there, and the file name stays empty, so a
    // load that fails at opening changes nothing.
    EXPECT_EQ(gauge.GetCount(), 1);
    EXPECT_TRUE(gauge.GetFileName().isEmpty());
    EXPECT_EQ(gauge.SaveFile(folder.filePath(QStringLiteral("no/such/folder/x.T")), feedback), 0);
    EXPECT_FALSE(feedback.Messages().isEmpty() && feedback.Notes().isEmpty()) << "the failure reaches the user";
}
