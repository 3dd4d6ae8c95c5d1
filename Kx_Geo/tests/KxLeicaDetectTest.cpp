// The GSI kind of a file as the raw and levelling imports detect it.

#include "rawconv/KxLeicaDetect.h"

#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Writes each table row to a temporary file and asks for its GSI kind twice, with the last-but-one
// argument 0 and then 1. The kind must be the same both times, but a row without a kind may be
// reported only in the second call. A path that cannot be opened also gives 0, silently even with
// 1.
TEST(KxLeicaDetect, AHeaderLineBeforeTheFirstWordDoesNotHideTheKind)
{
    const struct
    {
        const char* content;
        // 3 for a word line with a leading star, 4 without one, 0 where no line qualifies. In
        // "*110001+" the star moves the sign from the seventh place to the eighth.
        int type;
    } cases[] = {
        {"Leica Export vom Feldrechner\r\n410001+00000010 42....+0000ST01 \r\n", 4},
        {"\r\n*110001+0000000000001001 81..10+0000000001000000 \r\n", 3},
        {"Kopf\r\n*410001+0000000000000010 \r\n110002+00000002 \r\n", 3},
        {"110001-00000001 \r\n", 4},
        {"410001.00000001 \r\n", 4},
        // Neither "1" nor "4" first, or no sign in the sign place.
        {"210001+00000001 \r\n", 0},
        {"110001 00000001 \r\n", 0},
        {"", 0},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("DETECT.GSI"));
        QFile file(path);
        // The rows share one path, so Truncate clears the previous row.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        KxRecordingFeedback silent;
        EXPECT_EQ(DetectLeicaType(path, 0, silent), c.type) << c.content;
        EXPECT_TRUE(silent.Questions().isEmpty()) << c.content;
        KxRecordingFeedback asked;
        EXPECT_EQ(DetectLeicaType(path, 1, asked), c.type) << c.content;
        ASSERT_EQ(asked.Questions().size(), c.type == 0 ? 1 : 0) << c.content;
        if (c.type == 0) {
            EXPECT_EQ(asked.Messages().front(),
                      QStringLiteral("Die Datei %1 ist offensichtlich nicht im Leica-Format.\n\nIn der HTML-Hilfe finden "
                                     "Sie Beispiele zu GSI-Dateien (F1).")
                          .arg(path));
            EXPECT_EQ(asked.Questions().front().question.module, QStringLiteral("Leica"));
        }
    }
    KxRecordingFeedback missing;
    EXPECT_EQ(DetectLeicaType(dir.filePath(QStringLiteral("NONE.GSI")), 1, missing), 0);
    EXPECT_TRUE(missing.Questions().isEmpty()) << "a file that cannot be opened gives no message";
}
