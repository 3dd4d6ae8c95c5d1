// The Sokkia SDR reader of the stake-out report: the station and target named by records 08KI and 08NM, the
// stake-out differences of records 13SO with the markers of the ANSI code page before east and north, and a file
// without SDR header refused.

#include "fieldrep/KxFieldReaders.h"
#include "fieldrep/KxRawSokkiaFile.h"
#include "rawconv/KxSokkiaColumns.h"

#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
class KxRawSokkiaFileTest : public ::testing::Test
{
protected:
    /// The lines in the bytes of the ANSI code page (Windows-1252), CR LF.
    QString Write(const char* name, const std::vector<QByteArray>& lines)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            for (const QByteArray& line : lines)
                file.write(line + "\r\n");
        return path;
    }
    static QByteArray Field(const char* text, int width) { return QByteArray(text).leftJustified(width, ' '); }

    QTemporaryDir dir;
    KxRecordingFeedback feedback;
};

TEST_F(KxRawSokkiaFileTest, StakeOutRecordsGiveTheDifferencesOfTheNamedTarget)
{
    const QString path =
        Write("STAKE.SDR", {"00NMSDR33  V04-03.00    21-Nov-27 14:35 211121", "08KI" + QByteArray("S1").rightJustified(16, ' '),
                            "08NM" + QByteArray("P7").rightJustified(16, ' '),
                            "13SO" + Field("-0.012345", 20) + "\xEB" + Field("0.0041", 19) + "\xEB" + Field("-0.0102", 19),
                            "13SO" + Field("0.5", 20)});
    std::unique_ptr<KxRawFile> reader = KxFieldReaders::CreateRawFile(path, 6, feedback);
    ASSERT_NE(dynamic_cast<KxRawSokkiaFile*>(reader.get()), nullptr);
    ASSERT_EQ(reader->Open(path, 1), 1);
    QString name;
    int64_t line = 0;
    ASSERT_EQ(reader->ReadNext(name, nullptr), 10u);
    EXPECT_EQ(name.trimmed(), QStringLiteral("S1"));
    EXPECT_EQ(reader->GetStationItem(10, &line).trimmed(), QStringLiteral("S1"));
    EXPECT_EQ(line, 4);
    reader->ClearStation();

    // A difference that changes starts the next target: the first one is handed over with its three values.
    ASSERT_EQ(reader->ReadNext(name, nullptr), 30u);
    EXPECT_EQ(name.trimmed(), QStringLiteral("P7"));
    EXPECT_EQ(reader->GetTargetItem(61, &line), QStringLiteral("-0.012345"));
    EXPECT_EQ(line, 4);
    EXPECT_EQ(reader->GetTargetItem(59, &line), QStringLiteral("0.00410"));
    EXPECT_EQ(reader->GetTargetItem(60, &line), QStringLiteral("-0.01020"));
    reader->ClearTarget();

    // Without markers only the height difference is read.
    ASSERT_EQ(reader->ReadNext(name, nullptr), 30u);
    EXPECT_EQ(reader->GetTargetItem(61, &line), QStringLiteral("0.500000"));
    EXPECT_EQ(line, 5);
    EXPECT_TRUE(reader->GetTargetItem(59, &line).isEmpty());
    EXPECT_TRUE(reader->GetTargetItem(60, &line).isEmpty());
    reader->ClearTarget();
    EXPECT_EQ(reader->ReadNext(name, nullptr), 0u);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxRawSokkiaFileTest, AFileWithoutHeaderInItsFirstLineIsRefused)
{
    const QString path = Write("NONE.SDR", {"08KI              S1", "00NMSDR33"});
    KxRawSokkiaFile reader(6, feedback);
    EXPECT_EQ(reader.Open(path, 1), 0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().first(), QStringLiteral("Die Datei %1 hat offensichtlich kein Sokkia-Format.").arg(path));
    QString name;
    EXPECT_EQ(reader.ReadNext(name, nullptr), 0u);
}

// Only the first line tells the version, by columns 5 to 8 or 9 whatever its record code; a file that does not open
// is not told.
TEST_F(KxRawSokkiaFileTest, TheFirstLineAloneTellsTheVersion)
{
    const struct
    {
        std::vector<QByteArray> lines;
        int type;
        int questions;
    } cases[] = {
        {{"00NMSDR33  V04-03.00"}, 6, 0},
        {{"00NMSDR20  V04-03.00"}, 5, 0},
        {{"10NMSDR33  V04-03.00"}, 6, 0},
        {{"08KI              S1", "00NMSDR33"}, 0, 1},
        {{"00NMSDR4"}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.front().toStdString());
        KxRecordingFeedback asked;
        EXPECT_EQ(DetectSokkiaType(Write("TYPE.SDR", c.lines), 1, asked), c.type);
        ASSERT_EQ(asked.Questions().size(), c.questions);
        if (c.questions)
            EXPECT_EQ(asked.Questions().front().question.picture, 1090u);
    }
    KxRecordingFeedback asked;
    EXPECT_EQ(DetectSokkiaType(dir.filePath(QStringLiteral("MISSING.SDR")), 1, asked), 0);
    EXPECT_TRUE(asked.Questions().isEmpty()) << "a file that does not open is not told";
}
} // namespace
