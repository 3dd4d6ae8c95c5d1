// The Geodimeter conversion: a hand-written label file converted byte for byte into its expected Z-file; a second
// measurement label in one line writes the pending target; the label words and the detector.
#include "KxRawTestSupport.h"
#include "KxTestEnv.h"

#include "rawconv/KxGeodiLabels.h"
#include "rawconv/KxRawGeodiOptions.h"
#include "rawconv/KxRawReformatDriver.h"

#include "testsupport/KxRecordingFeedback.h"

#include <QFile>

namespace
{
/// Station name 2, instrument height 3, target name 5, target height 6.
KxRawGeodiOptions GeodiOptions()
{
    // An index into labels is the role a value plays, the number stored there is the label that
    // carries it in the job file: with labels[11] = 5 the word "5=P1" names the target P1.
    KxRawGeodiOptions options;
    options.labels[7] = 2;
    options.labels[8] = 3;
    options.labels[11] = 5;
    options.labels[12] = 6;
    // Zero gives one record per target; the face test below sets 1 to get one record for each
    // face.
    options.secondSetFirst = 0;
    return options;
}

class KxRawGeodiConverterTest : public KxRawFileTest
{
protected:
    KxRecordingFeedback feedback;
};

TEST_F(KxRawGeodiConverterTest, HandWrittenLabelFileGivesItsZFile)
{
    const QString source = dir.filePath(QStringLiteral("STATIONS.JOB"));
    // Working on a copy in dir keeps the source and the written Z-file apart from the reference
    // files, so the expected bytes are read from a place the conversion does not write to.
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/geodi/STATIONS.JOB")), source));
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);

    ASSERT_EQ(driver.ReformatGeodi(files, GeodiOptions(), {dir.filePath(QStringLiteral("STATIONS.Z")), 4, 0, 0, true}), 1);

    // The comparison is on raw bytes, so spacing and line ends count too; on a mismatch the
    // produced file is printed line by line.
    EXPECT_EQ(kxrawtest::Bytes(dir.filePath(QStringLiteral("STATIONS.Z"))),
              kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/geodi/STATIONS.Z"))))
        << kxrawtest::Lines(dir.filePath(QStringLiteral("STATIONS.Z"))).join(u'\n').toStdString();
    EXPECT_TRUE(reports.log.isEmpty()) << reports.log.join(u'\n').toStdString();
}

TEST_F(KxRawGeodiConverterTest, RepeatedMeasurementLabelWritesThePendingTarget)
{
    // The second direction of line 3 writes P1 first; it has no target name of its own, so nothing is written
    // for it.
    const QString source = kxrawtest::WriteText(dir, QStringLiteral("A.JOB"),
                                                {QStringLiteral("2=S1"), QStringLiteral("5=P1 7=10.0000 8=100.0000"),
                                                 QStringLiteral("7=20.0000 8=100.0000")});
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);
    ASSERT_EQ(driver.ReformatGeodi(files, GeodiOptions(), {dir.filePath(QStringLiteral("A.Z")), 4, 0, 0, true}), 1);
    const auto records = kxrawtest::ReadRecords(dir.filePath(QStringLiteral("A.Z")), feedback, reports, 20);
    // Stops the test before records[0] is read from an empty result.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name.trimmed(), QStringLiteral("P1"));
    // 10.0 comes from the line that names P1. A value of 20.0 would mean that the repeated label 7
    // had overwritten the pending target before it was written.
    EXPECT_NEAR(records[0].values[1], 10.0, 1e-9);
}

TEST_F(KxRawGeodiConverterTest, FaceReadingsReplaceTheMeansWhenBothFacesAreKept)
{
    // Label 7 holds the mean direction 100.0000, labels 24 and 17 the directions of the two faces,
    // 100.0010 and 300.0010. The three values differ, so the result shows which label a record was
    // filled from.
    const QString source = kxrawtest::WriteText(
        dir, QStringLiteral("A.JOB"),
        {QStringLiteral("2=S1"),
         QStringLiteral("5=P1 7=100.0000 8=100.0000 9=10.000 24=100.0010 25=99.9990 17=300.0010 18=300.0010")});
    // Both passes write the same A.Z. The second expects exactly 2 records, so the one record of
    // the first pass must not survive in the file.
    for (int both : {0, 1}) {
        SCOPED_TRACE(both);
        KxRawGeodiOptions options = GeodiOptions();
        options.secondSetFirst = both;
        QStringList files{source};
        KxRawReformatDriver driver(feedback, &reports);
        ASSERT_EQ(driver.ReformatGeodi(files, options, {dir.filePath(QStringLiteral("A.Z")), 4, 0, 0, true}), 1);
        const auto records = kxrawtest::ReadRecords(dir.filePath(QStringLiteral("A.Z")), feedback, reports, 20);
        ASSERT_EQ(records.size(), both ? 2u : 1u);
        EXPECT_NEAR(records[0].values[1], both ? 100.001 : 100.0, 1e-9);
        if (both) {
            EXPECT_NEAR(records[1].values[1], 300.001, 1e-9);
        }
    }
}

TEST_F(KxRawGeodiConverterTest, LabelWordsAndTheirValues)
{
    std::vector<KxGeodiWord> words;
    // A value may contain single blanks, the blanks before the next label do not belong to it, and
    // a label at the end of the line may have no value.
    const QString line = QStringLiteral("62=P 17  21=100.5 C=x y 3=");
    ASSERT_TRUE(ParseGeodiLabels(line, words));
    // The loop below indexes two arrays of four entries by words.size(), so any other count has to
    // end the test here.
    ASSERT_EQ(words.size(), 4u);
    // Some labels are reported under another number than the one written: 62 comes back as 5, 21
    // as 7 and C as 12, while 3 stays 3.
    const int labels[] = {5, 7, 12, 3};
    const char* values[] = {"P 17", "100.5", "x y", ""};
    for (size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(words[i].label, labels[i]);
        // start and end are offsets into the line, with end one past the last character; for "3="
        // they coincide and the value is empty.
        EXPECT_EQ(line.mid(words[i].start, words[i].end - words[i].start), QLatin1String(values[i]));
    }
    QString many;
    // Builds "1=1 2=2 ... 13=13 ", one label above the limit, as arg replaces both places of %1.
    for (int i = 1; i <= 13; ++i)
        many += QStringLiteral("%1=%1 ").arg(i);
    EXPECT_FALSE(ParseGeodiLabels(many, words)) << "more than 12 labels in a line";
    // The vector still held the four words of the first call, so a refused line must clear it as
    // well.
    EXPECT_TRUE(words.empty());
}

TEST_F(KxRawGeodiConverterTest, DetectorTellsLabelFilesFromOthers)
{
    // The empty first line does not count against the file; "2=S1" after it decides.
    const QString job = kxrawtest::WriteText(dir, QStringLiteral("A.JOB"), {QString(), QStringLiteral("2=S1"), QStringLiteral("5=P1 7=1")});
    // The first line with a label decides, whatever stands before it.
    const QString headed = kxrawtest::WriteText(dir, QStringLiteral("C.JOB"), {QStringLiteral("Bericht"), QStringLiteral("123=S1")});
    // An "=" from the 5th character on follows no label.
    const QString text = kxrawtest::WriteText(dir, QStringLiteral("B.JOB"), {QStringLiteral("Bericht"), QStringLiteral("Datum=3.1."), QStringLiteral("    5=S1")});
    EXPECT_EQ(DetectGeodiType(job, 1, feedback), 2);
    EXPECT_EQ(DetectGeodiType(headed, 1, feedback), 2);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(DetectGeodiType(text, 1, feedback), 0);
    EXPECT_EQ(DetectGeodiType(dir.filePath(QStringLiteral("none.JOB")), 1, feedback), 0) << "no message for no file";
    // feedback collects over all calls of this test, so a single message means that only the text
    // file caused one, not the two label files or the absent file.
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().first(),
              QStringLiteral("Die Datei %1 ist offensichtlich nicht im Geodimeter-Format.").arg(text));
}
} // namespace
