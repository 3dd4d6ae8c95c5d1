// The project's levelling command through the geodetic part: the native levelling file chosen in the levelling
// file dialog brings its sections (tests/data/nivfile/written.z: BM1, BM2 and BM3 as stations of levelled height
// differences) into the observations, selected; a closed dialog loads nothing. The NXO export writes the sections
// beside the chosen levelling file with the dialog's accuracy rule and says when the file is too short for NXO-Net.

#include "KxPtCalcTaskProject.h"
#include "KxTachyTestSupport.h"

#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "files/ui/KxFileDialog.h"
#include "niv/ui/KxNivToNxoDialog.h"
#include "obs/KxObsData.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace kxnivdatacommandtest
{
class KxNivDataCommandTest : public KxTachyReductionFiles
{
protected:
    int Run(const char* function = "LoadNivData")
    {
        call.function = QString::fromLatin1(function);
        EXPECT_EQ(geo.RunTask(call), nullptr);
        EXPECT_TRUE(call.available);
        return call.result;
    }

    /// "LEVEL.Z" in the working folder, chosen in the file dialog that the command opens.
    void ChooseLevellingFile()
    {
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("nivfile/written.z")),
                                QDir(folders.work).absoluteFilePath(QStringLiteral("LEVEL.Z"))));
        modal.onModal(KxFileDialog::kTemplateId, [](kxw::test::UiProbe& d) {
            dynamic_cast<KxFileDlgList*>(d.dialog()->GetDlgItem(1154))->SelectNames({QStringLiteral("LEVEL.Z")});
            d.click(IDOK);
        });
    }

    KxPtCalcTaskProject project;
    KxGeoFacade geo{project};
    KxTaskCall call;
    kxw::test::ModalDriver modal;
};
} // namespace kxnivdatacommandtest

using kxnivdatacommandtest::KxNivDataCommandTest;

TEST_F(KxNivDataCommandTest, TheLevellingFileGivesStationsOfLevelledHeightDifferences)
{
    // The dialog opens in the working folder.
    ChooseLevellingFile();
    // The conversion to heights evaluates the chosen file with its settings as they stand and lists it.
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("../../../data/ORTELA.GON")),
                            folders.program + QStringLiteral("ORTELA.GON")));
    KxCoreServices services;
    KxCoreServices* const previous = KxCoreServices::Install(&services);
    services.GetReports(1)->SetAppName(QStringLiteral("ORTELA"));
    modal.onModal(22100, [](kxw::test::UiProbe& d) { d.click(IDOK); });
    modal.onBoxContaining(QStringLiteral("Nivellierlatten wurden noch nicht definiert"), 1);
    modal.onBoxContaining(QStringLiteral("Die Nivellementauswertung erfolgte ohne erkenntliche Fehler"), 1);
    ASSERT_EQ(Run(), 1);
    const KxObsData* store = geo.GetObsData();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->GetStationCount(), 3);
    const char* names[] = {"BM1", "BM2", "BM3"};
    const qsizetype targets[] = {1, 2, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store->GetStation(i)->name, QString::fromLatin1(names[i]));
        ASSERT_EQ(store->GetStation(i)->targets.size(), targets[i]) << names[i];
        EXPECT_TRUE(store->GetStation(i)->targets[0].IsLevelled()) << names[i];
    }
    // BM3 to BM4 on an inverted staff: 1.3 m back, -1.0 m fore.
    EXPECT_NEAR(store->GetStation(2)->targets[0].dH, 2.3, 1e-9);
    EXPECT_EQ(store->GetSelection(), QList<bool>({true, true, true})) << "the levelled stations selected";
    EXPECT_FALSE(geo.GetUndo().TakeLast().has_value()) << "a load starts the observations' undo anew";
    KxCoreServices::Install(previous);
}

TEST_F(KxNivDataCommandTest, AClosedDialogLoadsNothing)
{
    bool shown = false;
    modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        shown = true;
        d.close();
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(shown);
    const KxObsData* store = geo.GetObsData();
    EXPECT_TRUE(!store || store->GetStationCount() == 0);
    EXPECT_FALSE(geo.GetUndo().TakeLast().has_value());
}

TEST_F(KxNivDataCommandTest, TheCommandWritesBesideTheChosenLevellingFile)
{
    ChooseLevellingFile();
    QString shown;
    modal.onModal(KxNivToNxoDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        shown = d.text(KxNivToNxoDialog::kLevellingFile);
        d.type(KxNivToNxoDialog::kSigmaConstant, QStringLiteral("3"));
        d.type(KxNivToNxoDialog::kSigmaLength, QStringLiteral("2"));
        d.click(IDOK);
    });
    // Three sections are fewer records than NXO-Net takes: the file is written and the user told so.
    modal.onBoxId(22283, 1);
    ASSERT_EQ(Run("SaveNivDataToNxo"), 1);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].textId, 22283u);
    EXPECT_EQ(QFileInfo(shown).fileName(), QStringLiteral("LEVEL.Z"));
    QFile out(QDir(folders.work).absoluteFilePath(QStringLiteral("LEVEL.NXO")));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(out.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    // BM1-BM2 over 49.5 m: root(9e-6 + 4e-6 * 0.0495) = 0.0030327 m.
    EXPECT_EQ(lines[0].mid(60, 6), QStringLiteral("0.0030"));
}

TEST_F(KxNivDataCommandTest, LettersInASigmaAreRefusedBeforeTheFileIsWritten)
{
    ChooseLevellingFile();
    kxw::Wnd mainWindow;
    mainWindow.Create(new QWidget);
    app.SetMainWnd(&mainWindow); // the message boxes need a main window
    modal.onBox(kxw::DataExchange::MsgNumber(), 1);
    modal.onBoxId(22283, 1);
    const QString out = QDir(folders.work).absoluteFilePath(QStringLiteral("LEVEL.NXO"));
    bool written = true;
    modal.onModal(KxNivToNxoDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        d.type(KxNivToNxoDialog::kSigmaConstant, QStringLiteral("3mm"));
        d.click(IDOK);
        written = QFile::exists(out);
        EXPECT_EQ(d.focusId(), int(KxNivToNxoDialog::kSigmaConstant));
        d.type(KxNivToNxoDialog::kSigmaConstant, QStringLiteral("3"));
        d.type(KxNivToNxoDialog::kSigmaLength, QStringLiteral("2"));
        d.click(IDOK);
    });
    ASSERT_EQ(Run("SaveNivDataToNxo"), 1);
    app.SetMainWnd(nullptr);
    EXPECT_FALSE(written) << "not written with the letters";
    ASSERT_EQ(modal.boxes().size(), 2) << "the refused number, then the short file";
    EXPECT_EQ(modal.boxes()[1].textId, 22283u);
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(file.readAll()).split(u'\n', Qt::SkipEmptyParts).value(0).mid(60, 6),
              QStringLiteral("0.0030"));
}

TEST_F(KxNivDataCommandTest, TheExportWithTheDialogClosedWritesNothing)
{
    modal.onModal(KxFileDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.close(); });
    EXPECT_EQ(Run("SaveNivDataToNxo"), 0);
}
