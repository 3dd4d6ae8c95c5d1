// The Leica GSI conversion: a hand-written GSI-16 file converted byte for byte into its expected Z-file, and the
// rules of the converter on small GSI-8 files (orientation, distance constants, height words, user-defined
// heights, deferred code blocks, refused lines).
#include "KxRawTestSupport.h"
#include "KxTestEnv.h"

#include "rawconv/KxRawLeicaOptions.h"
#include "rawconv/KxRawReformatDriver.h"
#include "rawconv/KxRawSheetDecision.h"
#include "rawfile/KxRawFile.h"

#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <vector>

namespace
{
/// A GSI-8 word: index, information "..0", the unit digit, sign and 8 digits, blank.
QString Gsi8Word(int index, char unit, long long number)
{
    return QStringLiteral("%1..0%2%3%4 ")
        .arg(index, 2, 10, QLatin1Char('0'))
        .arg(QLatin1Char(unit))
        .arg(QChar(number < 0 ? u'-' : u'+'))
        .arg(std::llabs(number), 8, 10, QLatin1Char('0'));
}

QString Gsi8Name(int index, const QString& name)
{
    return QStringLiteral("%1..0.+%2 ").arg(index, 2, 10, QLatin1Char('0')).arg(name.rightJustified(8, u'0'));
}

/// Station by word 11 with the coordinate word 84, target by word 11 with a direction word 21 in the line,
/// standard heights 87/88, the measurement words of the sheet; the data columns of GSI-16 (3) or GSI-8.
KxRawLeicaOptions LeicaOptions(int rawType)
{
    const double columns = rawType == 3 ? 0.0823 : 0.0815;
    const double sheetColumns = rawType == 3 ? 0.0723 : 0.0715;
    KxRawLeicaOptions options;
    options.wordCodes[7] = 11 + columns;
    options.conditions[7] = QStringLiteral("[84.01-02]='84'");
    options.wordCodes[8] = 88 + sheetColumns;
    options.wordCodes[11] = 11 + columns;
    options.conditions[11] = QStringLiteral("[21.01-02]='21'");
    options.wordCodes[12] = 87 + sheetColumns;
    options.SetMeasurementWords(rawType);
    return options;
}

KxRawLeicaOptions Gsi8Options()
{
    return LeicaOptions(4);
}

QString StationLine(const QString& name = QStringLiteral("S1"))
{
    return Gsi8Name(11, name) + Gsi8Word(84, '0', 0) + Gsi8Word(88, '0', 1500);
}

class KxRawLeicaConverterTest : public KxRawFileTest
{
protected:
    /// Converts the GSI-8 lines into a new Z-file and reads its records back.
    std::vector<KxRawRecord> Convert(const QStringList& lines, const KxRawLeicaOptions& options)
    {
        QStringList files{kxrawtest::WriteText(dir, QStringLiteral("T.GSI"), lines)};
        KxRawReformatTarget target;
        target.zFile = dir.filePath(QStringLiteral("T.Z"));
        target.report = 0;
        target.overwriteAnswered = true; // the cases of a test write the Z-file anew
        KxRawReformatDriver driver(feedback, &reports);
        EXPECT_EQ(driver.ReformatLeica(files, options, target), 1);
        return kxrawtest::ReadRecords(target.zFile, feedback, reports);
    }

    KxRecordingFeedback feedback;
};

TEST_F(KxRawLeicaConverterTest, HandWrittenGsi16FileGivesItsZFileAndWarnings)
{
    const QString source = dir.filePath(QStringLiteral("STATION.GSI"));
    const QString empty = dir.filePath(QStringLiteral("NODATA.GSI"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/gsi/STATION.GSI")), source));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/gsi/NODATA.GSI")), empty));
    const KxRawLeicaOptions options = LeicaOptions(3);
    KxRawReformatTarget target;
    target.zFile = dir.filePath(QStringLiteral("STATION.Z"));
    target.report = 0;
    QStringList files{source, empty};
    KxRawReformatDriver driver(feedback, &reports);

    ASSERT_EQ(driver.ReformatLeica(files, options, target), 1);

    EXPECT_EQ(kxrawtest::Bytes(target.zFile), kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/gsi/STATION.Z"))));
    EXPECT_EQ(files, QStringList{source}) << "the file without records leaves the list";
    const QStringList expected{
        QStringLiteral("Error 2 RawFile: Messwertdatei %1, Zeile 3: Kein Leica-Format (Zeile leer oder fehlerhaft).")
            .arg(source),
        QStringLiteral("Error 2 RawFile: Messwertdatei %1: Es wurden keine Messdaten gefunden.").arg(empty)};
    EXPECT_EQ(reports.log, expected);
    EXPECT_EQ(driver.GetWarningCount(), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3) << "no temporary file is left";
}

TEST_F(KxRawLeicaConverterTest, DefaultRowsReadStationCodeBlocksAndTheirTargets)
{
    // Two stations as code blocks 41 = 10 with the name in word 42, their targets by word 11: every station and
    // every observation of the file, nothing else.
    const QString source = dir.filePath(QStringLiteral("DEFAULTS.GSI"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/gsi/DEFAULTS.GSI")), source));
    KxRawReformatTarget target;
    target.zFile = dir.filePath(QStringLiteral("DEFAULTS.Z"));
    target.report = 0;
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);

    ASSERT_EQ(driver.ReformatLeica(files, KxRawLeicaOptions::Defaults(3), target), 1);

    EXPECT_EQ(kxrawtest::Bytes(target.zFile), kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/gsi/DEFAULTS.Z"))));
    EXPECT_TRUE(reports.log.isEmpty()) << reports.log.join(u'\n').toStdString();
}

TEST_F(KxRawLeicaConverterTest, DefaultRowsOfGsi8AreTheirGsi16TwinsWithShorterData)
{
    const KxRawLeicaOptions gsi16 = KxRawLeicaOptions::Defaults(3);
    const KxRawLeicaOptions gsi8 = KxRawLeicaOptions::Defaults(4);
    EXPECT_NEAR(gsi16.wordCodes[7], 42.0823, 1e-9);
    EXPECT_NEAR(gsi8.wordCodes[7], 42.0815, 1e-9);
    EXPECT_EQ(gsi8.conditions[7], QStringLiteral("[41.08-15] = 10"));
    EXPECT_NEAR(gsi8.wordCodes[21], 71.1011, 1e-9) << "the code columns are the same in both";
    EXPECT_EQ(gsi8.conditions[19], QStringLiteral("[71.08-09] = 90"));
    EXPECT_EQ(gsi8.wordCodes[19], 0.0) << "the subtense bar is a condition alone";
    EXPECT_NEAR(gsi8.wordCodes[30], 31.0715, 1e-9);
}

TEST_F(KxRawLeicaConverterTest, OrientationWordTurnsTheFollowingDirections)
{
    // Station line with orientation 100 gon: a direction of 50 gon becomes 350 gon; a note names the word.
    const auto records = Convert({StationLine() + Gsi8Word(25, '2', 10000000),
                                  Gsi8Name(11, QStringLiteral("P1")) + Gsi8Word(21, '2', 5000000) +
                                      Gsi8Word(22, '2', 10000000) + Gsi8Word(31, '0', 10000)},
                                 Gsi8Options());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].code, 20);
    EXPECT_NEAR(records[1].values[1], 350.0, 1e-9);
    EXPECT_TRUE(reports.log.filter(QStringLiteral("Orientierungswinkel (Wort 25)")).size() == 1) << reports.log.join(u'\n').toStdString();
}

TEST_F(KxRawLeicaConverterTest, HeightDifferenceIsReducedByTheStandardHeightWords)
{
    // dH 0.5 m with instrument height 1.5 m (word 88 in the same target's lines) and target height 1.2 m:
    // 0.5 - 1.5 + 1.2.
    const auto records = Convert({StationLine(), Gsi8Word(41, '0', 0) + Gsi8Word(88, '0', 1500),
                                  Gsi8Name(11, QStringLiteral("P1")) + Gsi8Word(21, '2', 1000000) +
                                      Gsi8Word(32, '0', 20000) + Gsi8Word(33, '0', 500) + Gsi8Word(87, '0', 1200)},
                                 Gsi8Options());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].code, 50);
    EXPECT_NEAR(records[1].values[2], 0.2, 1e-9);
}

TEST_F(KxRawLeicaConverterTest, UserDefinedInstrumentHeightTakesMetresWithADecimalPoint)
{
    struct Case
    {
        const char* digits;
        const char* codeField;
    };
    // The instrument height read from columns 8-15 of word 41: with a decimal point metres, else millimetres.
    const Case cases[] = {{"00001.56", "0001560"}, {"00001560", "0001560"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        KxRawLeicaOptions options = Gsi8Options();
        options.wordCodes[8] = 41.0815;
        const QString heightWord = QStringLiteral("41..00+%1 ").arg(QLatin1String(c.digits));
        const auto records = Convert({StationLine() + heightWord,
                                      Gsi8Name(11, QStringLiteral("P1")) + Gsi8Word(21, '2', 1000000) +
                                          Gsi8Word(31, '0', 10000)},
                                     options);
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records[0].code, 10);
        EXPECT_EQ(records[0].codeField, QLatin1String(c.codeField));
    }
}

TEST_F(KxRawLeicaConverterTest, DistanceConstantsOfWord51AreReadAndTheirRangeNoted)
{
    KxRawLeicaOptions options = Gsi8Options();
    options.showConstants = 1;
    const auto target = [](const char* name, const QString& constants) {
        return Gsi8Name(11, QString::fromLatin1(name)) + Gsi8Word(21, '2', 1000000) + Gsi8Word(31, '0', 10000) +
               constants;
    };
    // ppm +12 directly followed by -35 mm; then ppm 25 and an addition constant of 350 (0.1 mm: 35 mm); then 30.
    const auto records = Convert({StationLine(), target("P1", QStringLiteral("51..1.+0012-035 ")),
                                  target("P2", QStringLiteral("51..1.+0025+350 ")),
                                  target("P3", QStringLiteral("51..1.+0030+350 "))},
                                 options);
    EXPECT_EQ(records.size(), 4u) << kxrawtest::Lines(dir.filePath(QStringLiteral("T.Z"))).join(u'\n').toStdString();
    const QStringList ppm = reports.log.filter(QStringLiteral("ppm-Wert"));
    ASSERT_EQ(ppm.size(), 1);
    EXPECT_TRUE(ppm[0].contains(QStringLiteral("Minimum von 25.0 wurde in der Zeile 3"))) << ppm[0].toStdString();
    EXPECT_TRUE(ppm[0].contains(QStringLiteral("Maximum von 30.0 wurde in Zeile 4"))) << ppm[0].toStdString();
    const QStringList addition = reports.log.filter(QStringLiteral("Additionskonstante"));
    ASSERT_EQ(addition.size(), 1);
    EXPECT_TRUE(addition[0].contains(QStringLiteral("Minimum von -35.0 wurde in der Zeile 2"))) << addition[0].toStdString();
    EXPECT_TRUE(addition[0].contains(QStringLiteral("Maximum von 35.0 wurde in Zeile 3"))) << addition[0].toStdString();
    // The changes stand in the Z-file as remarks ahead of the next record.
    const QStringList lines = kxrawtest::Lines(dir.filePath(QStringLiteral("T.Z")));
    EXPECT_EQ(lines.filter(QStringLiteral("Leica-Streckenmaßstab (ppm) 0.00 -> 12.00")).size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("Leica-Additionskonstante (mm) -35.00 -> 35.00")).size(), 1);
}

TEST_F(KxRawLeicaConverterTest, BadLinesAreRefusedUnlessTheirFirstWordIs40)
{
    QString joined = Gsi8Word(41, '0', 1) + Gsi8Word(42, '0', 2);
    joined[15] = u'x'; // the separator of the first word
    QString forty = Gsi8Word(40, '0', 1) + Gsi8Word(42, '0', 2);
    forty[15] = u'x';
    Convert({StationLine(), joined, forty, QString(), Gsi8Name(11, QStringLiteral("P1")) + Gsi8Word(21, '2', 100000)},
            Gsi8Options());
    const QStringList refused = reports.log.filter(QStringLiteral("Kein Leica-Format"));
    ASSERT_EQ(refused.size(), 2) << reports.log.join(u'\n').toStdString();
    EXPECT_TRUE(refused[0].contains(QStringLiteral("Zeile 2:")));
    EXPECT_TRUE(refused[1].contains(QStringLiteral("Zeile 4:")));
}

TEST_F(KxRawLeicaConverterTest, ATruncatedValueIsReportedWithItsLine)
{
    // The direction word of a target cut inside its digits: the line is named in the error file and gives no
    // observation. A last word without its separating blank, or blanks after it, is whole.
    const QString target = Gsi8Name(11, QStringLiteral("P1")) + Gsi8Word(21, '2', 10000000);
    const struct
    {
        const char* what;
        QString line;
        bool damaged;
    } cases[] = {{"cut in the digits", target.left(target.size() - 5), true},
                 {"only the unit digit left", target.left(target.size() - 11), true},
                 {"no separating blank", target.left(target.size() - 1), false},
                 {"blanks after the last word", target + QStringLiteral("   "), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reports.log.clear();
        const QString next = Gsi8Name(11, QStringLiteral("P2")) + Gsi8Word(21, '2', 20000000);
        const auto records = Convert({StationLine(), c.line, next}, Gsi8Options());
        const QStringList named = reports.log.filter(QStringLiteral("Zeile 2: Kein Leica-Format"));
        EXPECT_EQ(named.size(), c.damaged ? 1 : 0) << reports.log.join(u'\n').toStdString();
        ASSERT_EQ(records.size(), c.damaged ? 2u : 3u);
        EXPECT_NEAR(records.back().values[1], 200.0, 1e-9) << "the next target is read";
        if (!c.damaged) {
            EXPECT_NEAR(records[1].values[1], 100.0, 1e-9);
        }
    }
}

TEST_F(KxRawLeicaConverterTest, ObservationInTheStationLineIsDropped)
{
    const auto records =
        Convert({StationLine() + Gsi8Word(21, '2', 1000000), Gsi8Name(11, QStringLiteral("P1")) + Gsi8Word(21, '2', 2000000)},
                Gsi8Options());
    EXPECT_EQ(reports.log.filter(QStringLiteral("Beobachtung in Standpunktzeile?")).size(), 1) << reports.log.join(u'\n').toStdString();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].code, 80);
    EXPECT_NEAR(records[1].values[1], 20.0, 1e-9);
}

TEST_F(KxRawLeicaConverterTest, CodeBlockAfterTheMeasurementBelongsToThatTarget)
{
    KxRawLeicaOptions options = Gsi8Options();
    options.codeBlockAfter = 1;
    options.wordCodes[21] = 71.0815;
    const QString code = QStringLiteral("71....+%1 ");
    const auto records = Convert({StationLine(),
                                  Gsi8Name(11, QStringLiteral("P1")) + Gsi8Word(21, '2', 1000000) + Gsi8Word(31, '0', 10000),
                                  code.arg(QStringLiteral("0000BAUM")),
                                  Gsi8Name(11, QStringLiteral("P2")) + Gsi8Word(21, '2', 2000000) + Gsi8Word(31, '0', 20000),
                                  code.arg(QStringLiteral("00000GEB"))},
                                 options);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].name.trimmed(), QStringLiteral("P1"));
    EXPECT_EQ(records[1].info.pObjType ? records[1].info.pObjType->GetCode() : QString(), QStringLiteral("BAUM"));
    EXPECT_EQ(records[2].name.trimmed(), QStringLiteral("P2")) << "the last target is saved at the end";
    EXPECT_EQ(records[2].info.pObjType ? records[2].info.pObjType->GetCode() : QString(), QStringLiteral("GEB"));
}
} // namespace

// A conversion whose sheet decision is taken without the sheet (batch use) reads the file with the default words
// of the sheet, not with an empty table that would give stations without names and no observation.
TEST_F(KxRawLeicaConverterTest, ADecisionTakenWithoutTheSheetReadsWithTheDefaultWords)
{
    const QString source = dir.filePath(QStringLiteral("DEFAULTS.GSI"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/gsi/DEFAULTS.GSI")), source));
    const QString zFile = dir.filePath(QStringLiteral("BATCH.Z"));
    feedback.DecideWith([&](KxDecision& decision) {
        auto* sheet = dynamic_cast<KxRawSheetDecision*>(&decision);
        if (!sheet)
            return false;
        sheet->target.zFile = zFile;
        sheet->target.report = 0;
        return true;
    });
    QStringList files{source};
    QString written;
    KxRawReformatDriver driver(feedback, &reports);
    ASSERT_EQ(driver.Reformat(files, 3, written), 1);
    EXPECT_EQ(written, zFile);
    EXPECT_EQ(kxrawtest::Bytes(zFile), kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/gsi/DEFAULTS.Z"))));
}

TEST_F(KxRawLeicaConverterTest, AFieldBookOfTwoSetUpsConvertsAsItsWordsReadWithTheSheetsDefaults)
{
    // data/rawconv/gsi/make-gsi-fieldbook.py writes the field book in GSI-16 and GSI-8 and reads the words with
    // numpy into the stations and observations listed in FIELD.txt: every station under its name with its
    // instrument number and height, every target with its height, slope distance, direction and zenith angle.
    QFile listed(kxtest::DataPath(QStringLiteral("rawconv/gsi/FIELD.txt")));
    ASSERT_TRUE(listed.open(QIODevice::ReadOnly));
    const QStringList expected = QString::fromLatin1(listed.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(expected.size(), 8);
    const struct
    {
        const char* file;
        int rawType;
    } kinds[] = {{"FIELD16.GSI", 3}, {"FIELD8.GSI", 4}};
    for (const auto& kind : kinds) {
        const QString source = dir.filePath(QLatin1String(kind.file));
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/gsi/") + QLatin1String(kind.file)), source));
        KxRawReformatTarget target;
        target.zFile = dir.filePath(QStringLiteral("FIELD%1.Z").arg(kind.rawType));
        target.report = 0;
        QStringList files{source};
        KxRawReformatDriver driver(feedback, &reports);
        ASSERT_EQ(driver.ReformatLeica(files, KxRawLeicaOptions::Defaults(kind.rawType), target), 1) << kind.file;
        EXPECT_TRUE(reports.log.isEmpty()) << reports.log.join(u'\n').toStdString();
        const std::vector<KxRawRecord> records = kxrawtest::ReadRecords(target.zFile, feedback, reports);
        ASSERT_EQ(records.size(), static_cast<std::size_t>(expected.size())) << kind.file;
        for (std::size_t k = 0; k < records.size(); ++k) {
            const QStringList fields = expected[static_cast<qsizetype>(k)].split(u' ');
            const KxRawRecord& record = records[k];
            const bool station = fields[0] == QStringLiteral("10");
            EXPECT_EQ(record.code, fields[0].toInt()) << kind.file << ' ' << k;
            EXPECT_EQ(record.name.trimmed(), fields[1]) << kind.file << ' ' << k;
            const QString codeField = station ? QStringLiteral("%1%2").arg(fields[2].toInt(), 2, 10, QLatin1Char('0'))
                                                    .arg(fields[3].toInt(), 5, 10, QLatin1Char('0'))
                                              : QStringLiteral("00%1").arg(fields[2].toInt(), 5, 10, QLatin1Char('0'));
            EXPECT_EQ(record.codeField, codeField) << kind.file << ' ' << k;
            if (station) continue;
            for (int v = 0; v < 3; ++v)
                EXPECT_NEAR(record.values[static_cast<std::size_t>(v)], fields[3 + v].toDouble(), 1e-9)
                    << kind.file << ' ' << k << ' ' << v;
        }
    }
}
