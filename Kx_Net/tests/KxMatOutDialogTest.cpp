// The matrix output dialogs offscreen on a fresh installation: the defaults of the first use, the record and file
// the wizard takes after OK, the design-matrix columns cleared without the switch, OK as Cancel when nothing is
// chosen, a line of 2000 characters or more refused with its length and the part dialog opened, the right-hand
// column split into check box and decimals and kept in the settings, and the enabling and validation of the part
// dialogs.

#include "adjust/ui/KxMatOutDialog.h"
#include "KxNetRegisterResources.h"
#include "adjust/ui/KxAmatDialog.h"
#include "adjust/ui/KxNmatDialog.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

namespace kxmatoutdialogtest
{
using Main = KxMatOutDialog;
using Part = KxNetEquationDialog;

// Plays scripts into the matrix output dialogs and compares the record and file name they hand
// back. SetUp creates an installation in a temporary folder and a main window; Run then registers
// a script for the main dialog, shows it modally and stores the dialog's options in the fixture's
// params and fileName. Scripts for part dialogs and answers to message boxes are registered before
// Run, because those windows open while the main script is still clicking. A second Run in the
// same test creates a new dialog that starts from the settings saved by the first.
class KxMatOutDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxNetRegisterResources();
        // A fatal failure in SetUp skips the test body but not TearDown, so TearDown has to work
        // even when the main window was never handed to the app.
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        // The current folder belongs to the whole process. It is set back before temp is destroyed
        // and deletes its folder, so that the next test does not start in a folder that is gone.
        QDir::setCurrent(previousFolder);
    }

    /// Runs the main dialog for a network of `unknowns` with the script; the dialog's result.
    std::int64_t Run(std::int64_t unknowns, const kxw::test::ModalDriver::DialogScript& script)
    {
        modal.onModal(Main::kTemplateId, script);
        // The folder and the name are joined without a separator, so folders.work is expected to
        // end with one. The dialog derives its proposal from this name: Net.N becomes Net.TXT.
        KxMatOutDialog dialog(unknowns, folders.work + QStringLiteral("Net.N"), nullptr);
        const std::int64_t result = dialog.DoModal();
        // Called whatever the result was, so a cancelled run assigns fileName too; the tests that
        // end in IDCANCEL look at the result only.
        fileName = dialog.GetOptions(params);
        return result;
    }

    // Taken when the fixture is constructed, which is before SetUp can change the current folder.
    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    // Declared before app and therefore destroyed after it, since app is given the address of this
    // window.
    kxw::Wnd mainWindow;
    KxWinApp app;
    kxtest::DataFolders folders;
    kxw::test::ModalDriver modal;
    MATOUTPARAMS params;
    QString fileName;
};

TEST_F(KxMatOutDialogTest, FirstUseShowsTheDefaultsAndTheProposedFile)
{
    params.nyes = 1; // overwritten by the dialog's record
    EXPECT_EQ(Run(10,
                  [this](kxw::test::UiProbe& ui) {
                      EXPECT_EQ(ui.caption(), QStringLiteral("Netzgleichungen"));
                      EXPECT_EQ(ui.check(Main::kUnknownsId), 1);
                      EXPECT_EQ(ui.check(Main::kDesignId), 1);
                      EXPECT_EQ(ui.check(Main::kNormalsId), 0);
                      EXPECT_EQ(ui.check(Main::kInverseId), 0);
                      EXPECT_EQ(ui.check(Main::kExcelId), 0);
                      EXPECT_EQ(ui.text(Main::kDesignStatusId), QStringLiteral("Matrix als Schema."));
                      EXPECT_EQ(ui.text(Main::kNormalsStatusId), QString());
                      EXPECT_EQ(ui.text(Main::kFileNameId), folders.work + QStringLiteral("Net.TXT"));
                      // A status text appears only for a ticked matrix: the text was empty while
                      // the box was off, and ticking it brings up the schema, the default form.
                      ui.click(Main::kNormalsId);
                      EXPECT_EQ(ui.text(Main::kNormalsStatusId), QStringLiteral("Matrix als Schema."));
                      ui.click(IDOK);
                  }),
              IDOK);
    // Apart from the box ticked in the script, the record must equal a default-constructed one,
    // which ties the defaults of the record to those of the dialog.
    MATOUTPARAMS expected;
    expected.nyes = 1;
    EXPECT_EQ(params, expected);
    EXPECT_EQ(fileName, folders.work + QStringLiteral("Net.TXT"));
}

TEST_F(KxMatOutDialogTest, FileDialogTitledOutputFileKeepsTheNameWhenCancelled)
{
    // The file dialog opens inside the click in the main script and is closed again when that
    // click returns, so the name can be checked on the very next line.
    modal.onModal(1130, [](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.caption(), QStringLiteral("Ausgabedatei"));
        ui.click(IDCANCEL);
    });
    EXPECT_EQ(Run(10,
                  [this](kxw::test::UiProbe& ui) {
                      ui.click(Main::kFileButtonId);
                      EXPECT_EQ(ui.text(Main::kFileNameId), folders.work + QStringLiteral("Net.TXT"));
                      ui.click(IDOK);
                  }),
              IDOK);
    EXPECT_EQ(fileName, folders.work + QStringLiteral("Net.TXT"));
}

TEST_F(KxMatOutDialogTest, WithoutTheDesignMatrixItsColumnsAreCleared)
{
    EXPECT_EQ(Run(10,
                  [](kxw::test::UiProbe& ui) {
                      ui.click(Main::kDesignId);
                      EXPECT_EQ(ui.text(Main::kDesignStatusId), QString());
                      ui.click(IDOK);
                  }),
              IDOK);
    EXPECT_EQ(params.yes1, 1);
    EXPECT_EQ(params.yes3, 0);
    EXPECT_EQ(params.yes8, 0);
    EXPECT_FALSE(params.AnyDesignColumn());
}

TEST_F(KxMatOutDialogTest, NothingChosenEndsAsCancel)
{
    EXPECT_EQ(Run(10,
                  [](kxw::test::UiProbe& ui) {
                      // These two boxes are the ones ticked on first use; a click toggles them,
                      // which leaves no output chosen.
                      ui.click(Main::kUnknownsId);
                      ui.click(Main::kDesignId);
                      ui.click(IDOK);
                  }),
              IDCANCEL);
}

TEST_F(KxMatOutDialogTest, TooLongDesignRowsAreRefusedWithTheirLength)
{
    modal.onModal(KxAmatDialog::kTemplateId, [](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.focusId(), IDOK);
        ui.click(KxAmatDialog::kTableId);
        ui.click(IDOK);
    });
    // The whole text is matched, so a change in the row layout that alters the length of 4051 for
    // 500 unknowns shows up here.
    modal.onBox(QStringLiteral("Die Ausgabezeile wäre 4051 Zeichen lang und überschreitet das zulässige Maximum von "
                               "2000.\n\nBitte die Ausgabeoptionen prüfen."),
                1);
    EXPECT_EQ(Run(500,
                  [](kxw::test::UiProbe& ui) {
                      ui.click(Main::kDesignOptionsId);
                      // Refused design rows switch the design matrix off altogether, whereas
                      // refused normal rows stay selected and return to the schema.
                      EXPECT_EQ(ui.check(Main::kDesignId), 0);
                      EXPECT_EQ(ui.text(Main::kDesignStatusId), QString());
                      ui.click(IDOK);
                  }),
              IDOK);
    // The OK that follows must not raise a second box, as no design rows are left to measure.
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_FALSE(params.AnyDesignColumn());
    EXPECT_EQ(params.yes1, 1);
}

TEST_F(KxMatOutDialogTest, TooLongNormalRowsFallBackToTheSchema)
{
    modal.onModal(KxNmatDialog::kTemplateId, [](kxw::test::UiProbe& ui) {
        ui.click(Part::kTableId);
        ui.click(IDOK);
    });
    modal.onBoxContaining(QStringLiteral("überschreitet das zulässige Maximum von 2000"), 1);
    EXPECT_EQ(Run(300,
                  [](kxw::test::UiProbe& ui) {
                      ui.click(Main::kNormalsId);
                      ui.click(Main::kNormalsOptionsId);
                      EXPECT_EQ(ui.text(Main::kNormalsStatusId), QStringLiteral("Matrix als Schema."));
                      ui.click(IDOK);
                  }),
              IDOK);
    // The table is dropped while the normal matrix itself stays selected, hence nval 0 beside nyes
    // 1.
    EXPECT_EQ(params.nval, 0);
    EXPECT_EQ(params.nyes, 1);
}

TEST_F(KxMatOutDialogTest, RightColumnOffIsKeptAsNegativeDecimals)
{
    modal.onModal(KxNmatDialog::kTemplateId, [](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.check(Part::kRightId), 1);
        EXPECT_EQ(ui.text(Part::kRightDecimalsId), QStringLiteral("6"));
        ui.click(Part::kTableId);
        ui.type(Part::kDecimalsId, QStringLiteral("5"));
        ui.click(Part::kRightId);
        ui.click(IDOK);
    });
    EXPECT_EQ(Run(10,
                  [](kxw::test::UiProbe& ui) {
                      ui.click(Main::kNormalsId);
                      ui.click(Main::kNormalsOptionsId);
                      EXPECT_EQ(ui.text(Main::kNormalsStatusId), QStringLiteral("Zahlenmatrix (5 Nachkommastellen)."));
                      ui.click(IDOK);
                  }),
              IDOK);
    // One number carries both controls: the sign says whether the column is on, the magnitude
    // keeps the decimals. Box off with 6 in the field gives -6, and the next opening splits it
    // into 0 and "6" again.
    EXPECT_EQ(params.nrdec, -6);
    EXPECT_EQ(params.nval, 1);
    EXPECT_EQ(params.ndec, 5);
    // The next opening reads the stored choice back.
    modal.onModal(KxNmatDialog::kTemplateId, [](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.check(Part::kRightId), 0);
        EXPECT_EQ(ui.text(Part::kRightDecimalsId), QStringLiteral("6"));
        EXPECT_EQ(ui.check(Part::kTableId), 1);
        ui.click(IDCANCEL);
    });
    EXPECT_EQ(Run(10,
                  [](kxw::test::UiProbe& ui) {
                      // On first use this box is off; it is ticked here because the OK of the
                      // first run saved the choice.
                      EXPECT_EQ(ui.check(Main::kNormalsId), 1);
                      ui.click(Main::kNormalsOptionsId);
                      ui.click(IDCANCEL);
                  }),
              IDCANCEL);
}

TEST_F(KxMatOutDialogTest, PartDialogsEnableTheirFieldsAndRefuseDecimalsAboveTwelve)
{
    // Answers whatever box the refusal of 13 decimals raises; its wording is not checked here.
    modal.onAnyBox(1);
    modal.onModal(KxAmatDialog::kTemplateId, [](kxw::test::UiProbe& ui) {
        // Fields are enabled and disabled during idle processing, so a click has to be followed by
        // kickIdle before enabled() is read.
        ui.kickIdle();
        EXPECT_TRUE(ui.enabled(KxAmatDialog::kSchemaId));
        EXPECT_FALSE(ui.enabled(KxAmatDialog::kDecimalsId));
        ui.click(KxAmatDialog::kTableId);
        ui.kickIdle();
        EXPECT_TRUE(ui.enabled(KxAmatDialog::kDecimalsId));
        ui.click(KxAmatDialog::kMatrixId);
        ui.kickIdle();
        EXPECT_FALSE(ui.enabled(KxAmatDialog::kSchemaId));
        EXPECT_FALSE(ui.enabled(KxAmatDialog::kDecimalsSpinId));
        // Ticks the matrix again, so that the decimals field can be used for the range check.
        ui.click(KxAmatDialog::kMatrixId);
        ui.kickIdle();
        ui.type(KxAmatDialog::kDecimalsId, QStringLiteral("13"));
        ui.click(IDOK);
        // A refused OK leaves the dialog open, and the same script goes on to enter 12, the
        // largest value accepted.
        EXPECT_TRUE(ui.dialog()->IsWindowVisible()) << "13 decimals are refused";
        ui.type(KxAmatDialog::kDecimalsId, QStringLiteral("12"));
        ui.click(IDOK);
    });
    MATOUTPARAMS record;
    KxAmatDialog dialog(record, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    dialog.GetOptions(record);
    EXPECT_EQ(record.val, 1);
    EXPECT_EQ(record.deci, 12);
}
} // namespace kxmatoutdialogtest
