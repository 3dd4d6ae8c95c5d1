// The converters of the fixed layouts without an option table (CADdy, CARD/1, DB80, EF800): a hand-written file
// of each converted byte for byte into its expected Z-file with its warnings, and the rules their fixtures do
// not show.
#include "KxRawTestSupport.h"
#include "KxTestEnv.h"

#include "rawconv/KxRawReformatDriver.h"

#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <functional>

namespace
{
using FixedDriver = std::function<int(KxRawReformatDriver&, QStringList&, const KxRawReformatTarget&)>;

class KxRawFixedConvertersTest : public KxRawFileTest
{
protected:
    /// Converts the fixture into `zName` and compares it with the expected Z-file; the source's path.
    QString ConvertFixture(const char* source, const char* zName, const char* expected, const FixedDriver& reformat)
    {
        const QString path = dir.filePath(QLatin1String(source));
        EXPECT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/fixed/") + QLatin1String(source)), path));
        QStringList files{path};
        KxRawReformatDriver driver(feedback, &reports);
        EXPECT_EQ(reformat(driver, files, {dir.filePath(QLatin1String(zName)), 4, 0, 0, true}), 1);
        EXPECT_EQ(kxrawtest::Bytes(dir.filePath(QLatin1String(zName))),
                  kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/fixed/") + QLatin1String(expected))))
            << kxrawtest::Lines(dir.filePath(QLatin1String(zName))).join(u'\n').toStdString();
        return path;
    }

    KxRecordingFeedback feedback;
};

TEST_F(KxRawFixedConvertersTest, CaddyFileGivesItsZFile)
{
    ConvertFixture("ROUTE.DAT", "OUT.Z", "ROUTE.Z", [](KxRawReformatDriver& d, QStringList& f, const KxRawReformatTarget& t) {
        return d.ReformatCaddy(f, false, t);
    });
    EXPECT_TRUE(reports.log.isEmpty()) << reports.log.join(u'\n').toStdString();
}

TEST_F(KxRawFixedConvertersTest, Card1FileGivesItsZFileAndWarning)
{
    const QString source =
        ConvertFixture("STATION.WSH", "OUT.Z", "STATION-WSH.Z", [](KxRawReformatDriver& d, QStringList& f, const KxRawReformatTarget& t) {
            return d.ReformatCard1(f, t);
        });
    EXPECT_EQ(reports.log, QStringList{QStringLiteral("Error 2 RawFile: Messwertdatei %1, Zeile 3: Zielpunktname ist "
                                                      "gleich Standpunktname S1.").arg(source)});
}

TEST_F(KxRawFixedConvertersTest, Db80FileGivesItsZFileAndNote)
{
    const QString source =
        ConvertFixture("STATION.DB", "OUT.Z", "STATION-DB.Z", [](KxRawReformatDriver& d, QStringList& f, const KxRawReformatTarget& t) {
            return d.ReformatDb80(f, t);
        });
    EXPECT_EQ(reports.log, QStringList{QStringLiteral("Error 1 RawFile: Messwertdatei %1, Zeile 4: Unbekannter Code 0.")
                                           .arg(source)});
}

TEST_F(KxRawFixedConvertersTest, Ef800FileGivesItsZFileAndWarning)
{
    const QString source =
        ConvertFixture("POLAR.DAT", "OUT.Z", "POLAR.Z", [](KxRawReformatDriver& d, QStringList& f, const KxRawReformatTarget& t) {
            return d.ReformatEf800(f, t);
        });
    EXPECT_EQ(reports.log, QStringList{QStringLiteral("Error 2 RawFile: Messwertdatei %1, Zeile 5: Unverträgliche "
                                                      "Kombination S -- H").arg(source)});
}

TEST_F(KxRawFixedConvertersTest, CaddyFileBeginningWithATargetGivesNoRecordsAndTheNextFileIsConverted)
{
    const QString target = kxrawtest::WriteText(dir, QStringLiteral("A.DAT"), {QStringLiteral("1001 100 10 100")});
    const QString good = kxrawtest::WriteText(dir, QStringLiteral("B.DAT"),
                                              {QStringLiteral("-S1"), QStringLiteral("1001 100 10 100 0 12345L2")});
    for (bool three : {false, true}) {
        SCOPED_TRACE(three);
        reports.log.clear();
        QStringList files{target, good};
        KxRawReformatDriver driver(feedback, &reports);
        ASSERT_EQ(driver.ReformatCaddy(files, three, {dir.filePath(QStringLiteral("C.Z")), 4, 0, 0, true}), 1);
        EXPECT_EQ(files, QStringList{good});
        EXPECT_EQ(reports.log.first(),
                  QStringLiteral("Error 2 RawFile: Messwertdatei %1, Zeile 1: Es fehlt ein vorangehender Standpunkt.").arg(target));
        const auto records = kxrawtest::ReadRecords(dir.filePath(QStringLiteral("C.Z")), feedback, reports, 20);
        ASSERT_EQ(records.size(), 1u);
        ASSERT_NE(records[0].info.pObjType, nullptr);
        EXPECT_EQ(records[0].info.pObjType->GetCode(), three ? QStringLiteral("123") : QStringLiteral("12"));
    }
}

TEST_F(KxRawFixedConvertersTest, Ef800ObservationWithoutDistanceIsAStation)
{
    const auto line = [](const char* name, const char* distance) {
        QString text(79, u' ');
        text[0] = u'1';
        text[6] = u'S';
        text.replace(8, 8, QString::fromLatin1(name).leftJustified(8));
        text.replace(30, 8, QStringLiteral("100.0000"));
        text.replace(39, 8, QStringLiteral("100.0000"));
        text.replace(48, 8, QString::fromLatin1(distance).rightJustified(8));
        return text;
    };
    QString setUp(79, u' ');
    setUp[0] = u'0';
    setUp[6] = u'S';
    const QString source = kxrawtest::WriteText(
        dir, QStringLiteral("A.DAT"), {QStringLiteral("S       19.12.2026"), setUp, line("S7", "0.000"), line("P1", "10.000")});
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);
    ASSERT_EQ(driver.ReformatEf800(files, {dir.filePath(QStringLiteral("A.Z")), 4, 0, 0, true}), 1);
    const auto records = kxrawtest::ReadRecords(dir.filePath(QStringLiteral("A.Z")), feedback, reports, 10);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].code, 10);
    EXPECT_EQ(records[0].name.trimmed(), QStringLiteral("S7"));
    EXPECT_EQ(records[1].name.trimmed(), QStringLiteral("P1"));
}
} // namespace
