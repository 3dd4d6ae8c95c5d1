// The LSS conversion: a hand-written file with a remark, parameters, a station, plain and station-named targets
// with line marks converted byte for byte into its expected Z-file with its warning; the line codes of marked
// points; targets before the first station.
#include "KxRawTestSupport.h"
#include "KxTestEnv.h"

#include "rawconv/KxLssLines.h"
#include "rawconv/KxRawReformatDriver.h"

#include "objects/KxObjectType.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>

namespace
{
class KxRawLssConverterTest : public KxRawFileTest
{
protected:
    KxRecordingFeedback feedback;
};

TEST_F(KxRawLssConverterTest, HandWrittenFileGivesItsZFileAndWarning)
{
    const QString source = dir.filePath(QStringLiteral("TARGETS.001"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/lss/TARGETS.001")), source));
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);

    ASSERT_EQ(driver.ReformatLss(files, {dir.filePath(QStringLiteral("TARGETS.Z")), 4, 0, 0}), 1);

    EXPECT_EQ(kxrawtest::Bytes(dir.filePath(QStringLiteral("TARGETS.Z"))),
              kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/lss/TARGETS.Z"))))
        << kxrawtest::Lines(dir.filePath(QStringLiteral("TARGETS.Z"))).join(u'\n').toStdString();
    EXPECT_EQ(reports.log, QStringList{QStringLiteral("Error 2 RawFile: Messwertdatei %1, Zeile 7: Ungültiger "
                                                      "LSS-Parameter XYZ.").arg(source)});
}

TEST_F(KxRawLssConverterTest, LineMarksOpenAndCloseTheLinesOfACode)
{
    struct Case
    {
        const char* text;
        const char* lineCode;
        const char* objectType;
    };
    // One station: an opening mark, a plain point inside the open line, a closing mark, a plain point after it;
    // an at sign with a blank opens a line of 7; marks and blanks alone give nothing.
    const Case cases[] = {{".A12", "-A12", "A12"}, {"A12", "-A12", "A12"}, {"A12.", "A12", "A12"},
                          {"A12", "A12", "A12"},   {"@ 7", "-7", "7"},     {" . @ ", "", ""}};
    KxLssLines lines;
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        tag_LINEINFO info;
        info.lineCode = QStringLiteral("old");
        lines.GetLineInfo(QString::fromLatin1(c.text), info, types);
        EXPECT_EQ(info.lineCode, QLatin1String(c.lineCode));
        EXPECT_EQ(info.pObjType ? info.pObjType->GetCode() : QString(), QLatin1String(c.objectType));
    }
    tag_LINEINFO info;
    lines.GetLineInfo(QStringLiteral(".B"), info, types);
    lines.ResetLines();
    lines.GetLineInfo(QStringLiteral("B"), info, types);
    EXPECT_EQ(info.lineCode, QStringLiteral("B")) << "a new station closes every line";
}

TEST_F(KxRawLssConverterTest, TargetsBeforeTheFirstStationAreDropped)
{
    const QString source = kxrawtest::WriteText(dir, QStringLiteral("A.001"),
                                                {QStringLiteral("4,,1000000,1000000,10,1,P1"), QStringLiteral("3,S1,,,1"),
                                                 QStringLiteral("4,,1000000,1000000,10,1,S1")});
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &reports);
    ASSERT_EQ(driver.ReformatLss(files, {dir.filePath(QStringLiteral("A.Z")), 4, 0, 0}), 1);
    const QStringList expected{
        QStringLiteral("Error 2 RawFile: Messwertdatei %1, Zeile 1: Es fehlt ein vorangehender Standpunkt.").arg(source),
        QStringLiteral("Error 2 RawFile: Messwertdatei %1, Zeile 3: Zielpunktname ist gleich Standpunktname S1.")
            .arg(source)};
    EXPECT_EQ(reports.log, expected);
    const auto records = kxrawtest::ReadRecords(dir.filePath(QStringLiteral("A.Z")), feedback, reports, 20);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name.trimmed(), QStringLiteral("S1"));
}
} // namespace
