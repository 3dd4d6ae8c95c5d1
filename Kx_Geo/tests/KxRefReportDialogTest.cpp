// The report dialog of the reference systems driven offscreen: the preset direction, and a report whose templates
// the program's template file lacks keeps the dialog open (the test installs such a file: the standard one has them).

#include "refsys/ui/KxRefReportDialog.h"

#include "KxTestEnv.h"
#include "app/ui/KxCoreApp.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "refsys/KxRefSystems.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

TEST(KxRefReportDialog, TheInversePresetChecksItsRadioAndAMissingTemplateKeepsTheDialogOpen)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    KxCoreApp app;
    kxw::Wnd mainWindow;
    mainWindow.Create(new QWidget);
    app.SetMainWnd(&mainWindow);
    const kxtest::DataFolders folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
    ASSERT_FALSE(folders.work.isEmpty());
    for (const char* name : {"ORTELA.GON", "ORTELA.DEG"}) {
        QFile file(folders.program + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Project.Open]=Projekt \xc3\xb6" "ffnen\nA  Projekt <<<<<<<<<<<<<<<< <$NAME>\n");
    }
    KxRefSystems table;
    table.Load();
    kxw::test::ModalDriver modal;
    modal.onAnyBox(1);
    bool stayed = false;
    modal.onModal(KxRefReportDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(KxRefReportDialog::kInverse), 1);
        EXPECT_EQ(d.check(KxRefReportDialog::kStandard), 0);
        d.click(IDOK);
        stayed = d.window()->IsWindowVisible();
        d.click(IDCANCEL);
    });
    KxRefReportDialog dialog(table, 1, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayed);
    app.SetMainWnd(nullptr);
}
