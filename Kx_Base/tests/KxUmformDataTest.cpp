// The recipes file "EdiUmf.DAT" read line by line: a line longer than the store takes is refused with its file,
// line and length and left out, and the recipes before and after it are read whole, a shorter line after the
// long one included (the line buffer is reused from line to line).
#include "editor/CUmformung.h"
#include "editor/KxUmformData.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// Two recipes in the field form as the store writes them (each with its closing empty partial).
const QByteArray kUmformDataLong = "\x7F" "LANG\x7F" "0|\x7F" "1-3\x7F" "ABC\x7F" "0\x7F" "0|\x7F" "0-0\x7F\x7F" "0\x7F";
const QByteArray kUmformDataShort = "\x7F" "KURZ\x7F" "0|\x7F" "1-2\x7F" "XY\x7F" "0\x7F" "0|\x7F" "0-0\x7F\x7F" "0\x7F";

TEST(KxUmformDataFile, AnOverlongLineIsRefusedAndTheRecipesAroundItAreReadWhole)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("EdiUmf.DAT"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("! Umformungen\r\n" + kUmformDataLong + "\r\n"
                   + QByteArray(KxUmformData::kMaxLineChars + 1, 'x') + "\r\n" + kUmformDataShort + "\r\n");
    }
    KxRecordingFeedback feedback;
    KxUmformData definitions{false};
    definitions.SetFeedback(&feedback);
    definitions.SetFileNames(QString(), path, QString(), QString(), 0);
    definitions.LoadData(0);

    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages().front().contains(QStringLiteral("65536"))) << feedback.Messages().front().toStdString();
    EXPECT_TRUE(feedback.Messages().front().contains(QStringLiteral("3"))) << feedback.Messages().front().toStdString();
    const CUmformung* before = definitions.FindUmformung(QStringLiteral("LANG"));
    const CUmformung* after = definitions.FindUmformung(QStringLiteral("KURZ"));
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(before->FormatLine(), QString::fromLatin1(kUmformDataLong));
    EXPECT_EQ(after->FormatLine(), QString::fromLatin1(kUmformDataShort));
}
} // namespace
