// KxOkstraReport and KxOkstraProgress: the lines of the library's list file, the titles of the two directions
// and the percentages through the feedback, and the cancel that becomes an exception.

#include "okstra/KxOkstraProgress.h"
#include "okstra/KxOkstraReport.h"

#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
// Reads the whole list as UTF-8 and splits it into lines. A file that can't be opened gives an
// empty list, so the size check in the caller fails before any line is indexed.
QStringList OkstraReportLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromUtf8(file.readAll());
    // A byte order mark left in the text would become part of the first line and break its prefix
    // comparison.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // Text that ends in a line break splits into one empty element too many: "a\nb\n" gives "a",
    // "b" and "". Only that one goes, so a further blank line would still count.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

TEST(KxOkstraReportTest, EveryMessageIsOneLineWithNumberAndTypeRightAligned)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Oklabi.lst"));
    {
        // Two old lines make appending visible: the list would then hold five lines instead of
        // three.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("eine alte Zeile\nund noch eine\n");
    }
    {
        // The block destroys the report before the list is read back.
        KxOkstraReport report;
        report.Open(path);
        EXPECT_EQ(report.Path(), path);
        report.WriteMessage(7, QStringLiteral("Objekt gelesen"), 1);
        report.WriteMessage(123456, QStringLiteral("Schema fehlt"), 12);
    }
    const QStringList lines = OkstraReportLines(path);
    ASSERT_EQ(lines.size(), 3) << "the list starts anew";
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Start Oklabi Protokollant: "))) << lines[0].toStdString();
    // The type is padded to two places, so 1 lines up with the 12 below.
    EXPECT_EQ(lines[1], QStringLiteral("ID     7 - Type  1 - Objekt gelesen"));
    EXPECT_EQ(lines[2], QStringLiteral("ID 123456 - Type 12 - Schema fehlt"));
}

TEST(KxOkstraReportTest, AListThatCannotBeOpenedTakesNoLines)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The subfolder is never created, so the file has no directory to be created in.
    const QString path = folder.filePath(QStringLiteral("fehlt/Oklabi.lst"));
    KxOkstraReport report;
    report.Open(path);
    report.WriteMessage(1, QStringLiteral("x"), 0);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(KxOkstraProgressTest, ModesTitleTheWorkAndPercentagesReachTheFeedback)
{
    KxRecordingFeedback feedback;
    KxOkstraProgress progress(feedback);
    EXPECT_EQ(progress.ClassNameText(), QStringLiteral("KxOkstraProgress"));
    progress.SetMode(0);
    progress.SetMode(1);
    EXPECT_EQ(feedback.Texts(), (QStringList{QStringLiteral("Lese OKSTRA-Daten"), QStringLiteral("Schreibe OKSTRA-Daten")}));
    EXPECT_NE(progress.Melde(50), 0);
    EXPECT_EQ(feedback.Percents(), QList<double>{50.0});

    progress.Show(false);
    // Hiding is no cancel: the answer stays nonzero, and the one recorded percentage is still the
    // 50.
    EXPECT_NE(progress.Melde(60), 0);
    EXPECT_EQ(feedback.Percents().size(), 1) << "hidden, nothing is shown";
}

TEST(KxOkstraProgressTest, ACancelThrowsNowAndOnEveryLaterReport)
{
    KxRecordingFeedback feedback;
    // The first report, 10, passes; the second, 20, meets the stop.
    feedback.StopAtProgress(2);
    KxOkstraProgress progress(feedback);
    EXPECT_NE(progress.Melde(10), 0);
    for (int percent : {20, 30}) {
        try {
            progress.Melde(percent);
            ADD_FAILURE() << "no exception at " << percent;
        } catch (const std::runtime_error& failure) {
            EXPECT_STREQ(failure.what(), "KxOkstraProgress::Melde() canceled");
        }
    }
    // Hidden progress doesn't reach the feedback, so this exception has to come from the cancel
    // remembered in the progress object.
    progress.Show(false);
    EXPECT_THROW(progress.Melde(40), std::runtime_error) << "a cancel stays";
}
} // namespace
