// The NXO export of raw total-station readings: the file of a Z-file of two stations byte for byte against the
// file that tests/data/fieldrep/make-nxo-fixture.py computes from the record layout, the short-file message and
// the targets that cannot be written.

#include "KxObsListFiles.h"
#include "KxTachyTestSupport.h"
#include "fieldrep/KxNxoExport.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawReading.h"

#include <QDir>
#include <QFile>

namespace kxnxoexporttest
{
class KxNxoExportTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        ASSERT_TRUE(kxtachytest::InstallTables(QStringLiteral("tachy"), folders.settings));
    }
    /// Loads the stations of a Z-file of the test data as the export does (every station, all readings).
    void Load(KxRawData& data, const QString& file)
    {
        ASSERT_EQ(data.Preload(kxtest::DataPath(file), 0, nullptr, nullptr, nullptr, 0), 1);
        ASSERT_EQ(data.PostLoad(0, 0, 0.0, 100.0, nullptr, 0, nullptr), 1);
    }
    QString Target(const QString& name) const { return folders.work + name; }
    QStringList FolderEntries() const { return QDir(folders.work).entryList(QDir::Files | QDir::Hidden); }

    KxRecordingFeedback feedback;
    KxNxoExport exporter{KxNxoSettings(), 6371000.0};
};
} // namespace kxnxoexporttest

using kxnxoexporttest::KxNxoExportTest;

TEST_F(KxNxoExportTest, TwoStationsGiveTheFixtureByteForByte)
{
    KxRawData data(feedback, &Reports());
    Load(data, QStringLiteral("fieldrep/nxo.z"));
    ASSERT_EQ(exporter.WriteNxoFile(data, Target(QStringLiteral("OUT.NXO")), feedback), 1);
    // Station and targets of type "5" start with 70; a second reading of P1 closes the set and repeats the
    // station; the long names keep their last 11 characters; the 1 km sight is lowered by 0.004347 gon.
    EXPECT_EQ(Read(Target(QStringLiteral("OUT.NXO"))).toStdString(),
              Read(kxtest::DataPath(QStringLiteral("fieldrep/nxo-expected.nxo"))).toStdString());
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}

TEST_F(KxNxoExportTest, AFileOfFewerThanEightLinesIsToldAboutAndStillWritten)
{
    QFile z(Target(QStringLiteral("short.z")));
    ASSERT_TRUE(z.open(QIODevice::WriteOnly));
    z.write("   1 10 0101600               S1                                      |\r\n"
            "   2 20 0101500               P1    125.4321    35.12340    98.76540  |\r\n"
            "   3 20 0101500               P2    225.4321   135.12340    98.76540  |\r\n"
            "   4 20 0101500               P3    325.4321   235.12340    98.76540  |\r\n");
    z.close();
    KxRawData data(feedback, &Reports());
    ASSERT_EQ(data.Preload(z.fileName(), 0, nullptr, nullptr, nullptr, 0), 1);
    ASSERT_EQ(data.PostLoad(0, 0, 0.0, 100.0, nullptr, 0, nullptr), 1);
    const QString out = Target(QStringLiteral("SHORT.NXO"));
    ASSERT_EQ(exporter.WriteNxoFile(data, out, feedback), 1);
    EXPECT_EQ(Read(out).count("\r\n"), 5);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().at(0).question.module.toStdString(), "RawDlgs");
    EXPECT_EQ(feedback.Messages().at(0).toStdString(),
              ("Die Ausgabedatei '" + out + "' für NXO-Net muss mindestens 8 Zeilen enthalten!").toStdString());
}

TEST_F(KxNxoExportTest, ATargetThatCannotBeWrittenFailsAndLeavesNothingBehind)
{
    KxRawData data(feedback, &Reports());
    Load(data, QStringLiteral("fieldrep/nxo.z"));
    ASSERT_TRUE(QDir(folders.work).mkdir(QStringLiteral("taken.nxo")));
    const QStringList before = FolderEntries();
    for (const QString& name : {QStringLiteral("missing/OUT.NXO"), QStringLiteral("taken.nxo")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(exporter.WriteNxoFile(data, Target(name), feedback), 0);
        EXPECT_EQ(FolderEntries(), before);
    }
    EXPECT_FALSE(QDir(folders.work).exists(QStringLiteral("missing")));
}

TEST(KxNxoSigmas, DirectionAndDistanceErrorsCombineInMetres)
{
    // Along the north axis (Hz 0) sx is the lateral error alone, sy the distance error alone; at 100 gon the two
    // change places. At S = 0 the lateral error is the centring part 2 mm.
    struct Case
    {
        double dist, hz, sx, sy;
    };
    const double lateral500 = std::hypot(0.3e-3 * 500.0, 2.0 * 0.06366197723) / 63.66197723;
    const double distance500 = std::hypot(1.5e-3, 500.0 * 1e-6);
    const Case cases[] = {{500.0, 0.0, lateral500, distance500},
                          {500.0, 100.0, distance500, lateral500},
                          {0.0, 0.0, 0.002, 0.0015}};
    const KxNxoExport exporter(KxNxoSettings(), 6371000.0);
    for (const Case& c : cases) {
        KxRawReading reading;
        reading.dist = c.dist;
        reading.hz = c.hz;
        double sigmas[3];
        exporter.TargetSigmas(reading, sigmas);
        EXPECT_NEAR(sigmas[0], c.sx, 1e-12) << c.dist << " " << c.hz;
        EXPECT_NEAR(sigmas[1], c.sy, 1e-12) << c.dist << " " << c.hz;
    }
}

TEST_F(KxNxoExportTest, AnExistingFileIsOverwrittenAppendedOrKeptAsTheUserAnswers)
{
    KxRawData data(feedback, &Reports());
    Load(data, QStringLiteral("fieldrep/nxo.z"));
    const QByteArray old = "70 ALT\r\n";
    const QByteArray expected = Read(kxtest::DataPath(QStringLiteral("fieldrep/nxo-expected.nxo")));
    struct Case
    {
        std::int64_t answer; // of the question "overwrite, append or another file"
        int result;
        QByteArray content;
    };
    const Case cases[] = {{1, 1, expected}, {-2, 1, old + expected}, {2, 0, old}};
    const QString out = Target(QStringLiteral("OLD.NXO"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(old);
        file.close();
        KxRecordingFeedback asked;
        asked.AnswerNext(c.answer);
        EXPECT_EQ(exporter.WriteNxoFile(data, out, asked), c.result);
        EXPECT_EQ(Read(out).toStdString(), c.content.toStdString());
    }
}
