// The NXO export dialog driven offscreen: its defaults and proposed file, the run that writes the file and keeps
// the edited values, a Z-file that cannot be loaded and a file that cannot be written.

#include "KxTachyTestSupport.h"
#include "fieldrep/ui/KxRawToNxoDialog.h"
#include "tachy/KxRawData.h"

#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QFile>
#include <QWidget>

namespace kxrawtonxodialogtest
{
// Each test gets its own copy of the Z-file, already loaded into the data object that the dialogs
// take by pointer. A test opens two dialogs in turn over that object to see which values outlive
// the first one.
class KxRawToNxoDialogTest : public KxTachyFiles
{
protected:
    void SetUp() override
    {
        // The base class comes first because the steps below use its folders. A failed ASSERT in
        // SetUp keeps the test body from running.
        KxTachyFiles::SetUp();
        ASSERT_TRUE(kxtachytest::InstallTables(QStringLiteral("tachy"), folders.settings));
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        zFile = folders.work + QStringLiteral("nxo.z");
        // The dialog proposes its output beside the Z-file, so working on a copy sends the NXO
        // file to the work folder and not among the test data.
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("fieldrep/nxo.z")), zFile));
        ASSERT_EQ(data.Preload(zFile, 0, nullptr, nullptr, nullptr, 0), 1);
    }
    void TearDown() override
    {
        // The application holds only the address of the fixture's window, so it is cleared here,
        // before that member is destroyed.
        app.SetMainWnd(nullptr);
        KxTachyFiles::TearDown();
    }

    kxw::Wnd mainWindow;
    QString zFile;
    KxRawData data{feedback, nullptr};
};
} // namespace kxrawtonxodialogtest

using kxrawtonxodialogtest::KxRawToNxoDialogTest;

TEST_F(KxRawToNxoDialogTest, WritesTheFileBesideTheZFileAndKeepsTheEditedValues)
{
    kxw::test::ModalDriver modal;
    // The handler must be registered before DoModal, which returns only when the dialog has ended.
    // The number 22030 names the dialog and also the field with the Z-file's path.
    modal.onModal(22030, [this](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(22030), zFile);
        EXPECT_EQ(d.text(22032), folders.work + QStringLiteral("nxo.NXO"));
        EXPECT_EQ(d.text(22033), QStringLiteral("1.0"));
        EXPECT_EQ(d.text(22042), QStringLiteral("78.0"));
        EXPECT_EQ(d.text(21922), QStringLiteral("0.13"));
        // Of the three equal values in the file line checked below, only the first follows this
        // entry: 3.0 becomes 0.0030, while the other two stay at 0.0010.
        d.type(22033, QStringLiteral("3.0"));
        d.click(IDOK);
    });
    KxRawToNxoDialog dialog(&data, 6371000.0, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    QFile nxo(folders.work + QStringLiteral("nxo.NXO"));
    ASSERT_TRUE(nxo.open(QIODevice::ReadOnly));
    // The station records carry the edited centring error in X.
    EXPECT_EQ(nxo.readLine().toStdString(),
              "70          S1              1000.0000  5000.0000   100.0000 0.0030 0.0010 0.0010\r\n");
    nxo.close();

    // The second dialog is a new object, so the 3.0 it shows in place of the first 1.0 must have
    // been kept outside the dialog by the OK run.
    modal.onModal(22030, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(22033), QStringLiteral("3.0"));
        d.click(IDCANCEL);
    });
    KxRawToNxoDialog again(&data, 6371000.0, nullptr);
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}

TEST_F(KxRawToNxoDialogTest, AFileThatCannotBeWrittenKeepsTheDialogOpen)
{
    // The file layer tells why and offers another file, which the user declines; then the export fails.
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("Fehler bei Datei"), 1);
    modal.onBoxContaining(QStringLiteral("konnte nicht angelegt werden"), 1);
    modal.onModal(1130, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    modal.onBoxContaining(QStringLiteral("NXO-Format ist fehlgeschlagen"), 1);
    modal.onModal(22030, [this](kxw::test::UiProbe& d) {
        // Nothing creates the folder "missing", and opening a file for writing does not create its
        // folder, so the export must fail.
        d.type(22032, folders.work + QStringLiteral("missing/out.nxo"));
        d.click(IDOK);
        EXPECT_TRUE(d.visible(22030)) << "the dialog stays open";
        // The 5.0 is typed after the failed export and then cancelled. The next dialog shows 1.0
        // again, so neither the failed run nor the cancel stores a value.
        d.type(22033, QStringLiteral("5.0"));
        d.click(IDCANCEL);
    });
    KxRawToNxoDialog dialog(&data, 6371000.0, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    modal.onModal(22030, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(22033), QStringLiteral("1.0")) << "nothing was kept";
        d.click(IDCANCEL);
    });
    KxRawToNxoDialog again(&data, 6371000.0, nullptr);
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}

TEST_F(KxRawToNxoDialogTest, LettersInAValueAreRefusedAndNoFileIsWritten)
{
    kxw::test::ModalDriver modal;
    // The loop clicks OK once for each of the two fields, and each click raises one number
    // message, which gives the two boxes counted at the end.
    modal.onBox(kxw::DataExchange::MsgNumber(), 1, 2);
    modal.onModal(22030, [](kxw::test::UiProbe& d) {
        for (const int id : {22033, 21922}) {
            const QString kept = d.text(id);
            d.type(id, QStringLiteral("0.l3"));
            d.click(IDOK);
            EXPECT_TRUE(d.window()->IsWindowVisible()) << id;
            EXPECT_EQ(d.focusId(), id);
            // Putting the old text back leaves only one unreadable field in the next pass, so the
            // focus check tells which field was refused.
            d.type(id, kept);
        }
        d.click(IDCANCEL);
    });
    KxRawToNxoDialog dialog(&data, 6371000.0, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(modal.boxes().size(), 2);
    EXPECT_FALSE(QFile::exists(folders.work + QStringLiteral("nxo.NXO"))) << "no file with a centring error of 0";
}
