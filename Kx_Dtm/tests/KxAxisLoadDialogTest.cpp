// The file dialogs of loading alignments and gradients, driven offscreen: each lists its formats in the order of the
// type registry with the preset format of its setting chosen, and hands back the code of the chosen format with the
// chosen paths (several for the alignments); the program's formats open the load dialog for the load command and
// the name choice for a single name.

#include "axis/formats/ui/KxAxisLoadDialog.h"

#include "app/KxCoreServices.h"
#include "app/ui/KxSelectDialog.h"
#include "axis/KxAxesFacade.h"
#include "axis/formats/ui/KxAxisFileChooser.h"
#include "axis/formats/ui/KxAxisVtLoadDialog.h"
#include "files/ui/KxFileDlgList.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "stdfile/KxStdType.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxaxisloaddialogtest
{
// Controls of the file dialog that Choose works with: the box for a typed folder or file name, the
// box of formats and the list of files.
constexpr int kNameBox = 1156;
constexpr int kTypeBox = 1160;
constexpr int kFileList = 1154;
/// The core settings of the preset alignment and gradient load formats.
constexpr unsigned kAxisLoadSetting = 21;
constexpr unsigned kGradientLoadSetting = 22;

/// What a dialog showed when it opened.
struct Shown
{
    QString caption;
    // Starts at -1, so a dialog that never opened is not mistaken for one that opened with its
    // first format chosen.
    int typeRow = -1;
    QStringList types;
};

// Runs the real dialogs with scripted answers: Choose queues a script, the dialog opened
// afterwards consumes it and leaves what it showed in `shown`. The preset formats live in the core
// services, which outlast a test, so they are kept at the start and put back at the end.
class KxAxisLoadDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The installation goes into a temporary folder of its own, so its files do not turn up in
        // the folder whose list the tests select from.
        kxtest::InstallUnder(app, installation.path() + u'/');
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        KxCoreServices& services = KxCoreServices::Get();
        keptAxisSetting = services.GetSetting(kAxisLoadSetting);
        keptGradientSetting = services.GetSetting(kGradientLoadSetting);
    }
    void TearDown() override
    {
        // The value comes first and the setting second. Both are plain integers, so swapped
        // arguments would compile and write another setting.
        KxCoreServices::Get().SetSetting(keptAxisSetting, kAxisLoadSetting);
        KxCoreServices::Get().SetSetting(keptGradientSetting, kGradientLoadSetting);
        // The main window is declared after the app and therefore destroyed before it; clearing
        // the pointer keeps the app from holding a window that is gone.
        app.SetMainWnd(nullptr);
        // A queued script that no dialog consumed fails the test, which catches a dialog that
        // should have opened and did not.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    /// The next file dialog: what it shows is kept, the type row chosen, the files selected in the folder's list
    /// and OK pressed.
    void Choose(int row, const QStringList& names)
    {
        // The script runs later, inside DoModal, when the arguments of Choose are gone. So row and
        // names are captured by value. At least one name is needed, because the first is typed
        // into the box.
        modal.onModal(KxFileDialog::kTemplateId, [this, row, names](kxw::test::UiProbe& ui) {
            // Read before the row is changed, so that typeRow is the preset and not the choice of
            // the script.
            shown = {ui.caption(), ui.comboSel(kTypeBox), ui.comboItems(kTypeBox)};
            ui.select(kTypeBox, row);
            // The first OK with a folder path only moves the dialog into that folder. The names
            // can be selected after that, once its files are listed, and the second OK accepts
            // them.
            ui.type(kNameBox, folder.path());
            ui.click(IDOK);
            ui.type(kNameBox, names.front());
            dynamic_cast<KxFileDlgList*>(ui.ctrl(kFileList))->SelectNames(names);
            ui.click(IDOK);
        });
    }
    // Makes a small file so that the dialog can list and select it; these tests check only the
    // path that comes back, not the content. The open is checked with EXPECT because a fatal
    // assertion cannot be used in a function that returns a value.
    QString Existing(const QString& name)
    {
        const QString path = QDir(folder.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0\r\n");
        return QFileInfo(path).absoluteFilePath();
    }
    // Takes the row from the type registry, so the tests name format codes and need no row
    // numbers. This works only as long as the dialog lists the formats in registry order.
    static int RowOf(unsigned code, unsigned category)
    {
        return KxCoreServices::Get().GetStdType()->GetIndex(code, category, 1, 0);
    }

    QTemporaryDir installation;
    QTemporaryDir folder;
    KxWinApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    Shown shown;
    int keptAxisSetting = 0;
    int keptGradientSetting = 0;
};

// Brings the paths from the dialog into the same absolute form that Existing returns, so that both
// sides can be compared as text.
QStringList Absolute(const QStringList& paths)
{
    QStringList absolute;
    for (const QString& path : paths)
        absolute.append(QFileInfo(path).absoluteFilePath());
    return absolute;
}

TEST_F(KxAxisLoadDialogTest, ListsTheAlignmentFormatsInOrderWithThePresetChosenAndHandsBackEveryPath)
{
    const QStringList expected{
        QStringLiteral("Standard (*.A)"),
        QStringLiteral("CARD/1 (ASCIBAHN) (*.ABA)"),
        QStringLiteral("Datenart 040 (*.D40;*.REB)"),
        QStringLiteral("Datenart 050 (*.D50;*.REB)"),
        QStringLiteral("Trimble GEDO (*.TDT;*.HDT)"),
        QStringLiteral("Geodimeter (*.ARE;*.JOB)"),
        QStringLiteral("GND-Edit / DB AG (*.MDB,*.ACCDB,*.DBB)"),
        QStringLiteral("LandXML (*.XML)"),
        QStringLiteral("Leica GSI-8 (*.GSI)"),
        QStringLiteral("Leica GSI-16 (*.GSI)"),
        QStringLiteral("Novapoint (*.TIT)"),
        QStringLiteral("OKSTRA (*.XML;*.CTE)"),
        QStringLiteral("ProVI (A????.*)"),
        QStringLiteral("Sinning (*.TRA)"),
        QStringLiteral("Toporail 2 (*.ET)"),
        QStringLiteral("Toporail 3 (*.XTR)"),
        QStringLiteral("Trimble DC (*.DC)"),
        QStringLiteral("Verm.esn (*.TRA)"),
        QStringLiteral("VESTRA (*.S40)"),
        QStringLiteral("VMT TUnIS (*.VMT)"),
    };
    // In the first case the preset is also the choice. The second presets 2007 and picks 2002, so
    // a dialog that handed back its preset instead of the chosen row would fail.
    const struct
    {
        unsigned preset;
        unsigned chosen;
        const char* names[2];
    } cases[] = {
        {2000, 2000, {"achsen.a", "mehr.a"}},
        {2007, 2002, {"strasse.d40", "gleis.d40"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset);
        // Set before the dialog is made, as the dialog takes its first format row from this
        // setting.
        KxCoreServices::Get().SetSetting(static_cast<int>(c.preset), kAxisLoadSetting);
        const QStringList paths{Existing(QString::fromLatin1(c.names[0])), Existing(QString::fromLatin1(c.names[1]))};
        Choose(RowOf(c.chosen, KxStdType::kAlignments),
               {QString::fromLatin1(c.names[0]), QString::fromLatin1(c.names[1])});
        KxAxisLoadDialog dialog(QDir(folder.path()).filePath(QStringLiteral("zuletzt.a")));
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shown.caption, QStringLiteral("Achsen laden"));
        // Only the beginning of the list is compared, so formats that follow the expected ones do
        // not break the test.
        EXPECT_EQ(shown.types.mid(0, expected.size()), expected);
        EXPECT_EQ(shown.typeRow, RowOf(c.preset, KxStdType::kAlignments)) << "the preset of setting 21";
        EXPECT_EQ(dialog.GetFormat(), static_cast<int>(c.chosen));
        QStringList chosen = Absolute(dialog.GetPaths());
        // Both sides are sorted because the order in which several selected files come back is not
        // part of the check.
        chosen.sort();
        QStringList wanted = paths;
        wanted.sort();
        EXPECT_EQ(chosen, wanted);
    }
    EXPECT_TRUE(modal.boxes().isEmpty());
}

// Works as for the alignments but with setting 22, the gradient category and a single path. Preset
// 2105 and choice 2101 differ again, so the two cannot be confused.
TEST_F(KxAxisLoadDialogTest, TheGradientDialogListsTheGradientFormatsWithItsPreset)
{
    KxCoreServices::Get().SetSetting(2105, kGradientLoadSetting);
    const QString path = Existing(QStringLiteral("gradiente.d21"));
    Choose(RowOf(2101, KxStdType::kGradients), {QStringLiteral("gradiente.d21")});
    // With braces, since parentheses around QString() would declare a function instead of a
    // dialog.
    KxAxisVtLoadDialog dialog{QString()};
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown.caption, QStringLiteral("Gradiente laden"));
    EXPECT_EQ(shown.typeRow, RowOf(2105, KxStdType::kGradients)) << "the preset of setting 22";
    // Fatal on purpose: at(13) below needs at least 14 entries.
    ASSERT_GE(shown.types.size(), 14);
    EXPECT_EQ(shown.types.front(), QStringLiteral("Standard (*.A)"));
    EXPECT_EQ(shown.types.at(13), QStringLiteral("Verm.esn (*.GRA)"));
    EXPECT_EQ(dialog.GetFormat(), 2101);
    EXPECT_EQ(QFileInfo(dialog.GetPath()).absoluteFilePath(), path);
}

TEST_F(KxAxisLoadDialogTest, TheLoadCommandOfTheProgramOpensTheDialogAndReadsTheChosenFile)
{
    KxCoreServices::Get().SetSetting(2000, kAxisLoadSetting);
    const QString path = QDir(folder.path()).filePath(QStringLiteral("achsen.a"));
    {
        // The block closes the file, so the line is written out before the facade reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Achse 1          31    1000.0000     2000.0000    0.0000000      0.000000    0.0000000000    "
                   "0.0000000000   100.0000\r\n");
    }
    KxAxisFileChooser formats;
    // The formats are installed for the whole class, not for one facade, and only by pointer.
    KxAxesFacade::SetFormats(&formats);
    KxAxesFacade axes(nullptr);
    Choose(RowOf(2000, KxStdType::kAlignments), {QStringLiteral("achsen.a")});
    KxRecordingFeedback feedback;
    EXPECT_EQ(axes.Load(feedback), 1);
    // Taken out before the fatal assertion that follows. If that one ended the test first, the
    // facade class would keep a pointer to a local object that no longer exists.
    KxAxesFacade::SetFormats(nullptr);
    ASSERT_EQ(axes.GetCount(), 1);
    EXPECT_EQ(axes.GetName(0), QStringLiteral("Achse 1"));
    EXPECT_EQ(QFileInfo(axes.GetFileName()).absoluteFilePath(), QFileInfo(path).absoluteFilePath());
}

TEST_F(KxAxisLoadDialogTest, ANameIsChosenInTheSelectionDialog)
{
    KxAxisFileChooser formats;
    KxAxesFacade::SetFormats(&formats);
    QString caption;
    int rows = 0;
    // Captures by reference, unlike Choose, because the script runs while this test's locals are
    // still alive.
    modal.onModal(KxSelectDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        caption = ui.caption();
        auto& select = *dynamic_cast<KxSelectDialog*>(ui.dialog());
        rows = select.GetItemCount();
        select.GetCheckListCtrl()->SetCurSel(1);
        ui.click(IDOK);
    });
    // Two scripts for the same dialog are used up in the order they were queued: this one answers
    // the second SelectAxisName.
    modal.onModal(KxSelectDialog::kTemplateId, [](kxw::test::UiProbe& ui) { ui.click(IDCANCEL); });
    const QStringList names{QStringLiteral("ANr 01"), QStringLiteral("ANr 02"), QStringLiteral("ANr 03")};
    const long long chosen = KxAxisFileFormats::SelectAxisName(names, 18054);
    const long long cancelled = KxAxisFileFormats::SelectAxisName(names, 18054);
    KxAxesFacade::SetFormats(nullptr);
    EXPECT_EQ(caption, QStringLiteral("Achse auswählen"));
    EXPECT_EQ(rows, 3);
    // The result is the index of the name, here 1 for "ANr 02". A cancel gives -1, because 0 is
    // already the first name.
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(cancelled, -1);
}
} // namespace kxaxisloaddialogtest
