/*
 * Checks KxRefraction, which answers a refraction coefficient either as a constant or from a
 * time-ordered table, depending on its mode. The first tests work in memory on lookup and on the
 * question asked for an unusual constant. The next ones load and save table files in a temporary
 * folder, with RefraReports catching the messages for rejected lines. The last two use the
 * application's settings and check that the path of a saved table reaches a later object only
 * through settings that were handed over.
 */
#include "tachy/KxRefraction.h"

#include "KxTachyTestSupport.h"
#include "app/KxReports.h"
#include "files/KxPersistence.h"
#include "tachy/KxRawData.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxTime.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Gives the time number of a moment in December 2026, so that day 19 matches the "19-12-26" of the
// table files and can be compared with GetTime().
double RefraDay(int day, int hour, int minute, int second)
{
    KxTime time;
    time.SetTime(2026, 12, day, hour, minute, second);
    return time.GetTime(0);
}

/// Records the error-file messages.
class RefraReports : public KxReports
{
public:
    // Keeps the message as "type sender: text" instead of writing it, so a test can count the
    // messages and search their wording.
    int WriteError(int type, const QString& sender, const QString& text) override
    {
        log << QStringLiteral("%1 %2: %3").arg(type).arg(sender, text);
        return 1;
    }
    QStringList log;
};
using KxRefractionFiles = KxTachyFiles;

/// Writes a refraction table "k.R" of the given lines into `dir` and answers its path (empty when not written).
QString WriteRefraTable(const QTemporaryDir& dir, const char* lines)
{
    // The name is fixed, so a second call with the same folder overwrites the first table, and the
    // path is good only while `dir` lives.
    const QString path = dir.filePath(QStringLiteral("k.R"));
    QFile file(path);
    // Opened without the Text flag, so the CR LF of the literals reaches the disk unchanged on
    // every platform.
    if (!file.open(QIODevice::WriteOnly) || file.write(lines) < 0) return QString();
    return path;
}
} // namespace

TEST(KxRefraction, TableInterpolatesAndHoldsItsEnds)
{
    KxRefraction refraction(0.13);
    EXPECT_DOUBLE_EQ(refraction.GetCoefficient(5), 0.13);
    // Until here the constant answered for whatever time was asked; mode 1 turns to the table,
    // which needs two entries before it replaces the constant.
    refraction.SetMode(1);
    refraction.Insert(10.0, 0.10);
    EXPECT_DOUBLE_EQ(refraction.GetCoefficient(10.0), 0.13); // one entry is no table
    EXPECT_EQ(refraction.GetDescription(), QStringLiteral("Aus Wertetabelle"));
    refraction.Insert(12.0, 0.20);
    // 11.0 lies halfway between 10.0 and 12.0, so 0.10 + 0.5 * (0.20 - 0.10) = 0.15; times outside
    // the table take the nearest end value, with no extrapolation.
    EXPECT_NEAR(refraction.GetCoefficient(11.0), 0.15, 1e-15);
    EXPECT_DOUBLE_EQ(refraction.GetCoefficient(9.0), 0.10);
    EXPECT_DOUBLE_EQ(refraction.GetCoefficient(13.0), 0.20);
    // Equal times keep their order of insertion.
    EXPECT_EQ(refraction.Insert(12.0, 0.30), 2);
    EXPECT_DOUBLE_EQ(refraction.GetValue(2), 0.30);
    refraction.SetMode(0);
    EXPECT_EQ(refraction.GetDescription(), QStringLiteral("Konstante 0.13"));
}

TEST(KxRefraction, ConstantOutsideTheUsualRangeIsAsked)
{
    KxRecordingFeedback feedback;
    KxRefraction refraction;
    EXPECT_TRUE(refraction.SetConstant(0.2, feedback));
    EXPECT_TRUE(feedback.Questions().isEmpty());
    // The answer has to be queued before the call that asks the question.
    feedback.AnswerNext(-2);
    EXPECT_FALSE(refraction.SetConstant(2.5, feedback));
    // The value is stored even though SetConstant returned false, so a caller can't take false to
    // mean that the old constant is still there.
    EXPECT_DOUBLE_EQ(refraction.GetConstant(), 2.5);
    ASSERT_EQ(feedback.Questions().size(), 1);
}

TEST(KxRefraction, TableFileDropsNearDuplicatesAndReportsBadLines)
{
    QTemporaryDir dir;
    // Entries of one minute collapse into the first; an invalid date is reported with its line number.
    const QString path = WriteRefraTable(dir, "! Kommentar\r\n"
                                              "19-12-26   08:00  0.10\r\n"
                                              "19-12-26   08:00  0.11\r\n"
                                              "19-12-26   08:00  0.12\r\n"
                                              "xx-12-26   09:00  0.15\r\n"
                                              "19-12-26   10:00  0.20\r\n");
    ASSERT_FALSE(path.isEmpty());
    KxRefraction refraction;
    RefraReports reports;
    ASSERT_TRUE(refraction.LoadTable(path, &reports));
    // The three 08:00 lines leave one entry with the first value, 0.10, and the "xx" line is
    // skipped without failing the load; with 10:00 that makes two.
    ASSERT_EQ(refraction.GetCount(), 2);
    EXPECT_DOUBLE_EQ(refraction.GetValue(0), 0.10);
    EXPECT_DOUBLE_EQ(refraction.GetValue(1), 0.20);
    ASSERT_EQ(reports.log.size(), 1);
    EXPECT_TRUE(reports.log.at(0).contains(QStringLiteral("Zeile 5: Ungültige Zeitangabe.")));
    EXPECT_FALSE(refraction.LoadTable(dir.filePath(QStringLiteral("missing.R")), &reports));
}

TEST(KxRefraction, TableFileOutOfTimeOrderIsSortedBeforeNearDuplicatesGo)
{
    QTemporaryDir dir;
    // Each line earlier than the one before it in the file must still be taken; the second 08:00 is a near
    // duplicate of the first only once the table is in time order.
    const QString path = WriteRefraTable(dir, "19-12-26   10:00  0.20\r\n"
                                              "19-12-26   08:00  0.10\r\n"
                                              "19-12-26   09:00  0.15\r\n"
                                              "19-12-26   08:00  0.11\r\n");
    ASSERT_FALSE(path.isEmpty());
    KxRefraction refraction;
    RefraReports reports;
    ASSERT_TRUE(refraction.LoadTable(path, &reports));
    EXPECT_TRUE(reports.log.isEmpty());
    // Sorted, the file reads 08:00 0.10, 08:00 0.11, 09:00 0.15, 10:00 0.20. The equal times must
    // keep their file order, or 0.11 would survive instead of 0.10.
    const struct
    {
        int hour;
        double value;
    } expected[] = {{8, 0.10}, {9, 0.15}, {10, 0.20}};
    ASSERT_EQ(refraction.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(refraction.GetTime(i), RefraDay(19, expected[i].hour, 0, 0), 1e-9) << i;
        EXPECT_DOUBLE_EQ(refraction.GetValue(i), expected[i].value) << i;
    }
}

TEST(KxRefraction, SavedTableReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.R"));
    KxRefraction refraction;
    refraction.Insert(RefraDay(19, 8, 15, 0), 0.12);
    // A negative coefficient and times off the full hour must survive the text format as well.
    refraction.Insert(RefraDay(19, 14, 40, 0), -0.05);
    ASSERT_TRUE(refraction.SaveTable(path, 4));
    KxRefraction reread;
    ASSERT_TRUE(reread.LoadTable(path, nullptr));
    EXPECT_TRUE(reread.IsEqual(&refraction));
    EXPECT_EQ(reread.GetFileName(), path);
}

TEST_F(KxRefractionFiles, RefractionRemembersTheLastTableFile)
{
    {
        // The inner block destroys this object before the next one is built, so the name found
        // later can come only from the settings.
        KxRefraction refraction(0.13, app.GetPersist());
        EXPECT_EQ(refraction.GetFileName(), QString());
        refraction.Insert(1.0, 0.1);
        ASSERT_TRUE(refraction.SaveTable(folders.work + QStringLiteral("k.R"), 4));
    }
    app.GetPersist()->ResetChain();
    KxRefraction next(0.13, app.GetPersist());
    EXPECT_EQ(next.GetFileName(), folders.work + QStringLiteral("k.R"));
}

TEST_F(KxRefractionFiles, RawDataRefractionRemembersItsTableOnlyInTheSettingsItIsHanded)
{
    const QString kept = folders.work + QStringLiteral("k.R");
    {
        KxRawData data(feedback, nullptr);
        data.SetSettings(app.GetPersist());
        data.GetRefraction()->Insert(1.0, 0.1);
        ASSERT_TRUE(data.GetRefraction()->SaveTable(kept, 4));
    }
    {
        KxRawData without(feedback, nullptr);
        EXPECT_EQ(without.GetRefraction()->GetFileName(), QString()) << "no settings: nothing is offered";
        without.GetRefraction()->Insert(1.0, 0.2);
        // Saved under another name on purpose: had this object written to the settings, the last
        // check would find other.R instead of k.R.
        ASSERT_TRUE(without.GetRefraction()->SaveTable(folders.work + QStringLiteral("other.R"), 4));
    }
    app.GetPersist()->ResetChain();
    KxRawData next(feedback, nullptr);
    next.SetSettings(app.GetPersist());
    EXPECT_EQ(next.GetRefraction()->GetFileName(), kept) << "the data without settings wrote none";
}
