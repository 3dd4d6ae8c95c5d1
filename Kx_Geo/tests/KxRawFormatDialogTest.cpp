// The dialog of the device formats without an option sheet, driven offscreen: the proposed Z-file and input list,
// the write mode that follows the radio buttons, the refusal of a Z-file that is one of the inputs, and the
// three-digit codes of CADdy kept over a restart.
#include "KxRawTestSupport.h"

#include "KxTestEnv.h"

#include "files/KxPersistence.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "rawconv/KxRawPrepare.h"
#include "rawconv/ui/KxRawFormatDialog.h"
#include "rawfile/KxRawType.h"
#include "rawfile/KxZFileChoice.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

namespace
{
constexpr int kRawFormatZFile = 6383, kRawFormatOverwrite = 6384, kRawFormatAppend = 6385, kRawFormatReport = 6386,
              kRawFormatCode3 = 6391;

class KxRawFormatDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        files = QStringList{kxrawtest::WriteText(data, QStringLiteral("A.MES"), {QStringLiteral("10 S1")}),
                            kxrawtest::WriteText(data, QStringLiteral("B.MES"), {QStringLiteral("10 S2")}),
                            kxrawtest::WriteText(data, QStringLiteral("C.MES"), {QStringLiteral("10 S3")})};
    }
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    QTemporaryDir data;
    kxw::Wnd mainWindow;
    KxWinApp app;
    kxtest::DataFolders folders;
    QStringList files;
};

TEST_F(KxRawFormatDialogTest, ProposesTheZFileBesideTheFirstInputAndOverwrites)
{
    kxw::test::ModalDriver modal;
    modal.onModal(6400, [this](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Lade Sonderformat Minka"));
        EXPECT_EQ(d.text(6381), files[0] + QStringLiteral(", B.MES, C.MES"));
        EXPECT_EQ(d.text(kRawFormatZFile), data.filePath(QStringLiteral("A.Z")));
        EXPECT_FALSE(d.enabled(kRawFormatOverwrite)) << "no Z-file yet";
        EXPECT_FALSE(d.enabled(kRawFormatAppend));
        EXPECT_EQ(d.check(kRawFormatReport), 0);
        d.click(kRawFormatReport);
        d.click(IDOK);
    });
    KxRawFormatDialog dialog(15, files, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const KxRawReformatTarget target = dialog.GetTarget();
    EXPECT_EQ(target.zFile, data.filePath(QStringLiteral("A.Z")));
    EXPECT_EQ(target.writeMode, 4);
    EXPECT_EQ(target.report, 1);
}

TEST_F(KxRawFormatDialogTest, AppendingToAnExistingZFileGivesMode5)
{
    const QString existing = kxrawtest::WriteText(data, QStringLiteral("OLD.Z"), {QStringLiteral("! alt")});
    kxw::test::ModalDriver modal;
    modal.onModal(6402, [&](kxw::test::UiProbe& d) {
        d.type(kRawFormatZFile, existing);
        EXPECT_TRUE(d.enabled(kRawFormatAppend));
        EXPECT_EQ(d.check(kRawFormatOverwrite), 1);
        d.click(kRawFormatAppend);
        d.click(IDOK);
    });
    KxRawFormatDialog dialog(19, files, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    QString zFile;
    EXPECT_EQ(dialog.GetZFile(zFile), 5);
    EXPECT_EQ(zFile, existing);
}

TEST_F(KxRawFormatDialogTest, ZFileNamedLikeAnInputIsRefusedAndTheDialogStaysOpen)
{
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("hat denselben Namen wie eine der gegebenen Messwertdateien"), 1);
    modal.onModal(6380, [this](kxw::test::UiProbe& d) {
        d.type(kRawFormatZFile, files[1].toLower());
        d.click(IDOK);
        EXPECT_EQ(d.focusId(), kRawFormatZFile);
        d.type(kRawFormatZFile, data.filePath(QStringLiteral("NEU.Z")));
        d.click(IDOK);
    });
    KxRawFormatDialog dialog(12, files, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(modal.boxes().size(), 1);
    QString zFile;
    dialog.GetZFile(zFile);
    EXPECT_EQ(zFile, data.filePath(QStringLiteral("NEU.Z")));
}

TEST_F(KxRawFormatDialogTest, CaddyKeepsItsThreeDigitCodesOverARestart)
{
    kxw::test::ModalDriver modal;
    modal.onModal(6390, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(kRawFormatCode3), 0);
        d.click(kRawFormatCode3);
        d.click(IDOK);
    });
    {
        KxFormatCaddyDialog dialog(files, nullptr);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(dialog.IsCode3());
    }
    kxw::test::ModalDriver again;
    again.onModal(6390, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(kRawFormatCode3), 1);
        d.close();
    });
    KxFormatCaddyDialog dialog(files, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
} // namespace

namespace
{
// The whole road of a load from the user interface: the format dialog answers the sheet of the conversion.
TEST_F(KxRawFormatDialogTest, LoadingDb80FilesShowsItsFormatDialogAndReadsTheZFileWritten)
{
    const QString source = data.filePath(QStringLiteral("STATION.DB"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/fixed/STATION.DB")), source));
    const QString zFile = data.filePath(QStringLiteral("LOADED.Z"));
    kxw::test::ModalDriver modal;
    modal.onModal(6380, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(6381), source);
        d.type(kRawFormatZFile, zFile);
        d.click(IDOK);
    });
    KxDialogFeedback feedback;
    KxRawFile file(feedback);
    const KxRawType types;
    // The expected file was written without the comment header.
    const int comment = KxCoreServices::Get().GetSetting(27);
    KxCoreServices::Get().SetSetting(0, 27);
    const int prepared = KxRawPrepare(feedback, nullptr).Prepare(file, {types.GetIndex(12) + 1, {source}, 0, {}});
    KxCoreServices::Get().SetSetting(comment, 27);

    ASSERT_EQ(prepared, 1);

    EXPECT_EQ(file.GetFileName(), zFile);
    EXPECT_EQ(kxrawtest::Bytes(zFile), kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/fixed/STATION-DB.Z"))));
}
} // namespace
