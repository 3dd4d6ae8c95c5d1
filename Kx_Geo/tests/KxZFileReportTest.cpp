// The reformat reports of the raw and the levelling conversion, written by the program's report writer through the
// standard templates "Raw.Reformat" and "Niv.Reformat" of data/ORTELA.GON: the type and the Z-file once, then one
// numbered row per converted source file; a file that gave nothing has no row.
#include "KxObsListFiles.h"
#include "KxRawTestSupport.h"

#include "rawconv/KxNivGeodiConverter.h"
#include "rawconv/KxRawReformatDriver.h"
#include "rawfile/KxNivFile.h"

namespace kxzfilereporttest
{
// Runs the reformat driver on source files copied to a temporary folder and compares the whole
// text of the list it leaves. The fixture sets the application setting 27 to 0 for the length of a
// test and puts the former value back afterwards. Each test builds its own driver on the fixture's
// report writer, so the list holds what that one run wrote. The paths in the expected text are
// those handed to the driver.
class KxZFileReportTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        // Read before it is overwritten: the setting belongs to the application object, and
        // TearDown needs the old value.
        m_comment = app.GetSetting(27);
        app.SetSetting(0, 27);
    }
    void TearDown() override
    {
        app.SetSetting(m_comment, 27);
        KxObsListFiles::TearDown();
    }
    QString Copy(const char* fixture, const QString& name)
    {
        const QString path = temp.filePath(name);
        // QFile::copy does not overwrite, so two copies within one test need different names, as
        // A.MES and C.MES have.
        EXPECT_TRUE(QFile::copy(kxtest::DataPath(QString::fromLatin1(fixture)), path));
        return path;
    }

    KxRecordingFeedback feedback;

private:
    int m_comment = 1;
};

TEST_F(KxZFileReportTest, RawReportNamesTheTypeTheZFileAndEachConvertedFile)
{
    const QString first = Copy("rawconv/minka/TARGETS.MES", QStringLiteral("A.MES"));
    // The file without a usable line stands between two good ones, so the numbering is tested too:
    // C.MES is third in the list but must get row 2.
    const QString empty = kxrawtest::WriteText(temp, QStringLiteral("B.MES"), {QStringLiteral("99 UNKNOWN")});
    const QString second = Copy("rawconv/minka/TARGETS.MES", QStringLiteral("C.MES"));
    const QString zFile = temp.filePath(QStringLiteral("OUT.Z"));
    QStringList files{first, empty, second};
    KxRawReformatDriver driver(feedback, &Reports());
    ASSERT_EQ(driver.ReformatMinka(files, {zFile, 4, 1, 0}), 1);
    EXPECT_EQ(ListText().toStdString(), QStringLiteral("  Umformatieren von Rohmessdaten: Minka\n"
                                                       "  Z-Datei: %1\n"
                                                       "  Nr.  Messwertdatei\n"
                                                       "    1  %2\n"
                                                       "    2  %3\n")
                                            .arg(zFile, first, second)
                                            .toStdString());
}

TEST_F(KxZFileReportTest, LevellingReportNamesTheLevellingTypeAndTheConvertedFile)
{
    const QString source = Copy("rawconv/geodiniv/LINE.JOB", QStringLiteral("LINE.JOB"));
    const QString zFile = temp.filePath(QStringLiteral("NIV.Z"));
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &Reports());
    // The levelling type is set on the driver before the run; the call below does not carry it.
    driver.SetLevellingRun({2, 0, 0, QString()});
    ASSERT_EQ(driver.ReformatNivGeodi(files, KxNivGeodiConverter::DefaultLabels(), KxNivOptions(), {zFile, 4, 1, 0}),
              1);
    EXPECT_EQ(ListText().toStdString(), QStringLiteral("  Umformatieren von Nivellementdaten: Geodimeter\n"
                                                       "  Z-Datei: %1\n"
                                                       "  Nr.  Nivellementdatei\n"
                                                       "    1  %2\n")
                                            .arg(zFile, source)
                                            .toStdString());
}

TEST_F(KxZFileReportTest, NoReportWhenTheSheetSwitchesItOff)
{
    const QString source = Copy("rawconv/minka/TARGETS.MES", QStringLiteral("A.MES"));
    QStringList files{source};
    KxRawReformatDriver driver(feedback, &Reports());
    // The third value in the braces is the report switch: 0 here, 1 in the tests that expect a
    // report.
    ASSERT_EQ(driver.ReformatMinka(files, {temp.filePath(QStringLiteral("OUT.Z")), 4, 0, 0}), 1);
    // A list without a report reads as a single line break, not as an empty string.
    EXPECT_EQ(ListText().toStdString(), "\n");
}
} // namespace kxzfilereporttest
