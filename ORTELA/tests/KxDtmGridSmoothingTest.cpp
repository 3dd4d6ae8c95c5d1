// The smoothing of the grid tasks: "DGM glätten..." opens the project's smoothing sheet beside the button;
// confirmed, its eight values become the grid's smoothing values and the smoothing box is enabled and checked;
// cancelled, the values and the box stay as they were.

#include "KxDtmGridProject.h"
#include "KxDtmRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "api/KxTaskCall.h"
#include "display/ui/KxGridDialog.h"
#include "plangen/ui/KxContourDialog.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "tests/KxTestInstallation.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>

namespace kxdtmgridsmoothingtest
{
// Each test works on a live grid dialog that SetUp starts through the model's RunTask and leaves
// in both host.task and dialog. A test first queues its handler with modal.onModal, then clicks
// the smoothing button; the handler fills in or cancels the sheet while it is open, so the order
// cannot be swapped. After the click the outcome is read back from the dialog itself, through
// Form() and the state of the smoothing box. The grid dialog is never confirmed.
class KxDtmGridSmoothingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        KxDtmRegisterResources();
        host.Create(new QWidget);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        ASSERT_TRUE(p.dtm && p.dtm->IsValid());
        KxTaskCall call;
        call.function = QStringLiteral("RunGridDialog");
        call.project = &p.project;
        call.view = &host;
        host.task = p.dtm->RunTask(call);
        dialog = dynamic_cast<KxGridDialog*>(host.task);
        // A fatal failure here keeps the test body from running, so the tests use dialog without a
        // null check; TearDown still runs.
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override
    {
        kxpointdialogtest::EndDialog(host);
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }
    std::array<double, 8> Form() const { return dialog->Smoothing(); }

    // Initialised at construction, before SetUp installs anything, so it holds the folder TearDown
    // has to return to.
    const QString previousFolder = QDir::currentPath();
    // Declared before app, so the folder is removed only after app and the members below it are
    // destroyed.
    QTemporaryDir temp;
    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxpointdialogtest::TaskHost host;
    kxdtmgridproject::DtmGridProject p;
    kxw::test::ModalDriver modal;
    KxGridDialog* dialog = nullptr;
};

TEST_F(KxDtmGridSmoothingTest, TheConfirmedSheetShapesTheCurvedSurface)
{
    // Filled inside the handler, as the sheet's position can only be read while it is open.
    QPoint corner;
    const QPoint button = dialog->GetDlgItem(KxGridDialog::kSmoothing)->GetWindowRect().topLeft();
    const int top = dialog->GetWindowRect().top();
    modal.onModal(KxContourDialog::kSmoothingTitle, [&](kxw::test::UiProbe& sheet) {
        corner = sheet.window()->GetWindowRect().topLeft();
        // The value fields belong to the parameters page and need a probe of their own, while IDOK
        // is clicked on the sheet.
        kxw::test::UiProbe page(&dynamic_cast<KxContourDialog*>(sheet.dialog())->GetParamsPage());
        page.type(KxContourPage2::kSubTrianglesId, QStringLiteral("12"));
        page.type(KxContourPage2::kSmoothingId, QStringLiteral("0.4"));
        page.type(KxContourPage2::kCurvatureId, QStringLiteral("0.6"));
        page.type(KxContourPage2::kInvisibleId, QStringLiteral("0.1"));
        sheet.click(IDOK);
    });
    kxpointdialogtest::Click(*dialog, KxGridDialog::kSmoothing);
    // The x comes from the button but the y from the dialog's top edge: a button at x 300 in a
    // dialog with top 100 puts the sheet at (302, 115).
    EXPECT_EQ(corner, QPoint(button.x() + 2, top + 15));
    EXPECT_EQ(kxw::test::UiProbe(dialog).check(KxGridDialog::kSmooth), 1) << "switched on";
    // The sheet's breakline box (index 6) opens off: the model has no breaklines.
    const std::array<double, 8> expected{12.0, 0.4, 0.6, 0.1, 0.00001, 0.002, 0.0, 0.0};
    // Compared without tolerance: the first four are the typed values in order, the rest are what
    // the sheet opened with.
    EXPECT_EQ(Form(), expected) << "the sheet's eight values as they are";
    EXPECT_TRUE(dialog->GetDlgItem(KxGridDialog::kSmooth)->IsWindowEnabled());
}

TEST_F(KxDtmGridSmoothingTest, ACancelledSheetLeavesThePlaneSurface)
{
    const std::array<double, 8> before = Form();
    modal.onModal(KxContourDialog::kSmoothingTitle, [](kxw::test::UiProbe& sheet) { sheet.click(IDCANCEL); });
    kxpointdialogtest::Click(*dialog, KxGridDialog::kSmoothing);
    EXPECT_EQ(kxw::test::UiProbe(dialog).check(KxGridDialog::kSmooth), 0);
    EXPECT_EQ(Form(), before);
    // Index 0 is the value the other test types as 12.
    EXPECT_EQ(before[0], 1.0) << "the plane surface";
    EXPECT_FALSE(dialog->GetDlgItem(KxGridDialog::kSmooth)->IsWindowEnabled()) << "the box starts disabled";
}
} // namespace kxdtmgridsmoothingtest
