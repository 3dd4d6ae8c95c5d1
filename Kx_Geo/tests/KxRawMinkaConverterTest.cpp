// The Minka conversion: a hand-written file with a station, plain and eccentric targets, a connection point and
// an unknown code converted byte for byte into its expected Z-file with its warnings; a target before the first
// station is told once.
#include "KxRawTestSupport.h"
#include "KxTestEnv.h"

#include "rawconv/KxRawReformatDriver.h"

#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QRegularExpression>

namespace
{
// Runs ReformatMinka on one source file per test and compares the whole report log, text and order
// included, with the expected list. The first test takes its input and expected output from
// fixtures, the second builds its lines in fixed columns. Both work in the temporary folder,
// because the source path is part of each expected message.
class KxRawMinkaConverterTest : public KxRawFileTest
{
protected:
    KxRecordingFeedback feedback;
};

TEST_F(KxRawMinkaConverterTest, HandWrittenFileGivesItsZFileAndWarnings)
{
    const QString source = dir.filePath(QStringLiteral("TARGETS.MES"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/minka/TARGETS.MES")), source));
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);

    ASSERT_EQ(driver.ReformatMinka(files, {dir.filePath(QStringLiteral("TARGETS.Z")), 4, 0, 0}), 1);

    EXPECT_EQ(kxrawtest::Bytes(dir.filePath(QStringLiteral("TARGETS.Z"))),
              kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/minka/TARGETS.Z"))));
    // Three of the messages share this beginning. The last one says Messdatei instead of
    // Messwertdatei and is therefore written out in full.
    const QString head = QStringLiteral("Error 2 RawFile: Messwertdatei %1, Zeile ").arg(source);
    const QStringList expected{
        head + QStringLiteral("4: Lagemessung (25) wird als Längs-Exzentrum 1 mm interpretiert."),
        head + QStringLiteral("5: Code 13 (Anschlusspunkt) wird wie ein Zielpunkt behandelt."),
        head + QStringLiteral("6: Exzentrizität entweder in Richtung oder quer dazu (quer -> 0)."),
        QStringLiteral("Error 2 RawFile: Messdatei %1, Zeile 7: Code / Label unbekannt.").arg(source)};
    EXPECT_EQ(reports.log, expected);
    EXPECT_EQ(driver.GetWarningCount(), 4);
}

TEST_F(KxRawMinkaConverterTest, TargetsBeforeTheFirstStationAreToldOnceAndConverted)
{
    // Columns count from 0 in a line of 72 blanks. Each text is as long as the range it replaces,
    // such as nine characters at 45, so the later fields keep their columns; a name must have two
    // characters for the same reason.
    const auto target = [](const char* name) {
        QString line(72, u' ');
        line.replace(0, 2, QStringLiteral("20"));
        line.replace(3, 2, QString::fromLatin1(name));
        line.replace(45, 9, QStringLiteral("   10.000"));
        line.replace(55, 8, QStringLiteral("100.0000"));
        line.replace(64, 8, QStringLiteral("100.0000"));
        return line;
    };
    const QString source = kxrawtest::WriteText(dir, QStringLiteral("A.MES"),
                                                {target("P1"), target("P2"), QStringLiteral("10 S1"), target("S1")});
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);
    ASSERT_EQ(driver.ReformatMinka(files, {dir.filePath(QStringLiteral("A.Z")), 4, 0, 0}), 1);
    const QStringList expected{
        QStringLiteral("Error 2 RawFile: Messwertdatei %1, Zeile 1: Es fehlt ein vorangehender Standpunkt.").arg(source),
        QStringLiteral("Error 2 RawFile: Messwertdatei %1, Zeile 4: Zielpunktname ist gleich Standpunktname S1.")
            .arg(source)};
    EXPECT_EQ(reports.log, expected);
    const QStringList lines = kxrawtest::Lines(dir.filePath(QStringLiteral("A.Z")));
    // The pattern wants record number 1 or 2 followed by code 20, so two hits show that both early
    // targets were written in spite of the warning.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^   [12] 20 "))).size(), 2) << lines.join(u'\n').toStdString();
}
} // namespace
