// The BETAN conversion: which files are BEO files, and a station with slope, eccentric and horizontal targets
// converted into the Z-file with the warnings of the record types it does not take. The fixtures come from
// tests/data/rawconv/betan/make_beo.py, which writes them from the record layout.
#include "KxRawTestSupport.h"
#include "KxTestEnv.h"

#include "rawconv/KxRawBetanConverter.h"
#include "rawconv/KxRawReformatDriver.h"

#include "testsupport/KxRecordingFeedback.h"

#include <QFile>

namespace
{
// The working folder dir and the report log reports come from the base class; the feedback member
// serves the calls that need one but are not judged by a message count per file.
class KxRawBetanConverterTest : public KxRawFileTest
{
protected:
    // Copies the fixture into the test's own folder, so that the converter works on the copy and
    // its messages carry that path. QFile::copy does not overwrite, so asking twice for one name
    // within a test fails the expectation. A failed copy is reported here, but the path is still
    // returned.
    QString Fixture(const char* name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/betan/") + QString::fromLatin1(name)), path));
        return path;
    }

    KxRecordingFeedback feedback;
};

TEST_F(KxRawBetanConverterTest, ABeoFileNeedsItsHeaderAStationAndATarget)
{
    // Type 26 stands for an accepted file, 0 for a refused one. ONLY30.BEO is accepted although
    // its targets yield no observation: detection looks at the structure, and the conversion of
    // that file has its own test below.
    const struct
    {
        const char* file;
        int type;
    } cases[] = {{"STATION.BEO", 26}, {"BADHEAD.BEO", 0}, {"ONLY30.BEO", 26}, {"NOSTATION.BEO", 0}};
    for (const auto& c : cases) {
        // A fresh feedback for each file, so that the count of one message for a refusal and none
        // for an acceptance is not mixed with the previous case.
        KxRecordingFeedback asked;
        const QString path = Fixture(c.file);
        EXPECT_EQ(KxRawBetanConverter::DetectBetanType(path, 1, asked), c.type) << c.file;
        ASSERT_EQ(asked.Messages().size(), c.type ? 0u : 1u) << c.file;
        if (!c.type)
            EXPECT_EQ(asked.Messages()[0], QStringLiteral("Die Datei %1 ist keine gültige BETAN BEO-Datei.").arg(path));
    }
    // The path was not created, and the second argument is 0 instead of 1: the result is 0 again,
    // but this time without a message.
    EXPECT_EQ(KxRawBetanConverter::DetectBetanType(dir.filePath(QStringLiteral("NONE.BEO")), 0, feedback), 0);
    EXPECT_TRUE(feedback.Messages().empty());
}

TEST_F(KxRawBetanConverterTest, StationAndTargetsReachTheZFile)
{
    QStringList files{Fixture("STATION.BEO")};
    KxRawReformatDriver driver(feedback, &reports);
    const QString zFile = dir.filePath(QStringLiteral("BETAN.Z"));
    // Asserted, because the rest of the test reads the Z-file this call writes.
    ASSERT_EQ(driver.ReformatBetan(files, {zFile, 4, 0, 0}), 1);
    const std::vector<KxRawRecord> records = kxrawtest::ReadRecords(zFile, feedback, reports);
    // Returns the first record with this code and name, or nullptr. The names are trimmed since
    // they are stored padded. The pointer leads into records, which must therefore stay unchanged
    // while the results are in use.
    const auto find = [&](int code, const char* name) -> const KxRawRecord* {
        for (const KxRawRecord& record : records)
            if (record.code == code && record.name.trimmed() == QString::fromLatin1(name))
                return &record;
        return nullptr;
    };
    // Code and name of all records, printed when an expected one is not found, so that the failure
    // shows what the conversion wrote instead.
    QStringList seen;
    for (const KxRawRecord& record : records)
        seen << QStringLiteral("%1 %2").arg(record.code).arg(record.name.trimmed());
    const KxRawRecord* station = find(10, "S1");
    ASSERT_NE(station, nullptr) << seen.join(u',').toStdString();
    // The field is compared as text, so the leading zeros count: 1.550 m becomes 1550, filled up
    // to seven digits.
    EXPECT_EQ(station->codeField, QStringLiteral("0001550")) << "the instrument height in millimetres";
    const KxRawRecord* slope = find(20, "P1");
    ASSERT_NE(slope, nullptr) << seen.join(u',').toStdString();
    EXPECT_NEAR(slope->values[0], 100.1234, 1e-4);
    EXPECT_NEAR(slope->values[1], 123.4567, 1e-4);
    EXPECT_NEAR(slope->values[2], 99.8765, 1e-4);
    // Type 22: the eccentricity to the left comes before its target; type 51 one in front.
    const KxRawRecord* left = find(12, "P2");
    // P2 leaves two records under the same name: code 12 with the eccentricity and code 20 with
    // the target itself.
    ASSERT_NE(left, nullptr) << seen.join(u',').toStdString();
    EXPECT_EQ(left->codeField, QStringLiteral("0000250")) << "value A 0.250 m in millimetres";
    EXPECT_NE(find(20, "P2"), nullptr) << seen.join(u',').toStdString();
    const KxRawRecord* front = find(11, "P3");
    ASSERT_NE(front, nullptr) << seen.join(u',').toStdString();
    EXPECT_EQ(front->codeField, QStringLiteral("0000100"));
    const KxRawRecord* level = find(50, "P3");
    ASSERT_NE(level, nullptr) << seen.join(u',').toStdString();
    EXPECT_NEAR(level->values[0], 30.0, 1e-4);
    EXPECT_NEAR(level->values[1], 300.0, 1e-4);
    EXPECT_NEAR(level->values[2], -1.25, 1e-4);
    const QString head = QStringLiteral("Error 2 RawFile: Messwertdatei %1, Zeile ").arg(files.front());
    // The filter leaves other reports out of the comparison; comparing whole lists also fixes the
    // order and rules out a further skipped line.
    EXPECT_EQ(reports.log.filter(QStringLiteral("wird nicht verarbeitet")),
              (QStringList{head + QStringLiteral("10: Die Zeile des Typs 40 wird nicht verarbeitet."),
                           head + QStringLiteral("11: Die Zeile des Typs 150 wird nicht verarbeitet.")}));
    EXPECT_EQ(driver.GetWarningCount(), 2);
}

TEST_F(KxRawBetanConverterTest, StationsWithTargetsOfUnknownTypesGiveNoObservation)
{
    QStringList files{Fixture("ONLY30.BEO")};
    KxRawReformatDriver driver(feedback, &reports);
    const QString zFile = dir.filePath(QStringLiteral("ONLY30.Z"));
    driver.ReformatBetan(files, {zFile, 4, 0, 0});
    EXPECT_EQ(reports.log.filter(QStringLiteral("wird nicht verarbeitet")).size(), 2);
    // Codes 20 and 50 are the ones the targets got in the test above. Other records, such as the
    // station's code 10, may be present.
    for (const KxRawRecord& record : kxrawtest::ReadRecords(zFile, feedback, reports))
        EXPECT_TRUE(record.code != 20 && record.code != 50) << record.name.toStdString();
}

TEST_F(KxRawBetanConverterTest, TheDriverTakesTheBetanType)
{
    // 26 is the number DetectBetanType returns for an accepted file, so the two must stay in step
    // for a detected file to find its converter.
    EXPECT_EQ(KxRawReformatDriver::HasConverter(26), 1);
}
} // namespace

#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "rawconv/KxRawPrepare.h"
#include "rawconv/ui/KxRawBetanDialog.h"
#include "rawfile/KxRawType.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QWidget>

namespace
{
// Runs the import through the application object, with data folders in a temporary directory and a
// main window in place. The members are destroyed from the last to the first, so the application
// goes before the window and the temporary folders it was set up with.
class KxRawBetanDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        // The application lets go of the window while both still exist. The working directory is
        // put back before the temporary folders are deleted along with the fixture.
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }

    // Taken when the fixture is constructed, thus before SetUp installs anything.
    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    QTemporaryDir data;
    kxw::Wnd mainWindow;
    KxWinApp app;
    kxtest::DataFolders folders;
};

TEST_F(KxRawBetanDialogTest, LoadingABeoFileShowsTheBetanSheetAndReadsTheZFileWritten)
{
    constexpr int kBetanZFile = 5714;
    const QString source = data.filePath(QStringLiteral("STATION.BEO"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/betan/STATION.BEO")), source));
    const QString zFile = data.filePath(QStringLiteral("LOADED.Z"));
    kxw::test::ModalDriver modal;
    bool shown = false;
    // The handler has to be registered before Prepare, which opens the sheet and returns after it
    // is closed. A failing ASSERT_NE leaves just this lambda; shown then stays false and is caught
    // by the check after Prepare.
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxRawBetanDialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        shown = true;
        EXPECT_EQ(d.caption(), QStringLiteral("BETAN/BEO Import"));
        kxw::test::UiProbe page(&sheet->m_page1);
        page.type(kBetanZFile, zFile);
        d.click(IDOK);
    });
    KxDialogFeedback feedback;
    KxRawFile file(feedback);
    const KxRawType types;
    // The type is passed as its index in the list plus one, not as the number 26 itself.
    EXPECT_EQ(KxRawPrepare(feedback, nullptr).Prepare(file, {types.GetIndex(26) + 1, {source}, 0, {}}), 1);
    EXPECT_TRUE(shown);
    // The raw file ends up on the Z-file typed into the sheet, not on the BEO source it was asked
    // to load.
    EXPECT_EQ(file.GetFileName(), zFile);
    EXPECT_TRUE(kxrawtest::Lines(zFile).filter(QStringLiteral("P1")).size() >= 1);
}
} // namespace
