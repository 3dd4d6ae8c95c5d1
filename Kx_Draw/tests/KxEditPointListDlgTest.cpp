// The point directory as the user meets it: opened by its class name through the project's dialog family, a row
// per point that shows what the store holds, a cell edited in place and applied with OK as one undo step, a
// refused row that keeps the dialog open with its edits, Ctrl+click in the plan toggling a row's tick, the ticks
// becoming the project's selection, and "Protokoll..." listing the changed rows.

#include "KxCoorTestSupport.h"
#include "KxDrawRegisterResources.h"
#include "KxListFileTestSupport.h"
#include "KxPointTaskHost.h"
#include "api/KxTaskCall.h"
#include "framework/ui/KxMiniDialog.h"
#include "coorbase/KxCoorBase.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "points/ui/KxPtListCtrl.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "ptedit/ui/KxEditPointListDlg.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxeditpointlistdlgtest
{
// Gives each test the small project with seven points, a host for the task and a driver that
// answers modal boxes. The list file support of the base class lets a test read back what a report
// printed.
class KxEditPointListDlgTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        UseTemplates(QStringLiteral("../../../data/ORTELA.GON"));
        // The resources are registered before a test calls Open, which builds the dialog from its
        // class name.
        KxDrawRegisterResources();
        host.Create(new QWidget);
        kxcoortest::BuildSmallProject(project);
    }
    void TearDown() override
    {
        // The task goes before the base class clears up and before the project is destroyed. After
        // a successful OK the pointer is already null and the delete does nothing.
        delete host.task;
        host.task = nullptr;
        QCoreApplication::processEvents();
        KxListFileTest::TearDown();
    }
    KxEditPointListDlg* Open(KxCoorBase& base)
    {
        // The call names the dialog as a string and carries the project and the view, the way the
        // dialog family is asked for a task. If the result is null or another class, the cast
        // gives null, so the tests check the pointer first.
        KxTaskCall call;
        call.function = QStringLiteral("KxEditPointListDlg");
        call.project = &base;
        call.view = &host;
        host.task = KxProjectDialogFamily::Instance().RunTask(call);
        EXPECT_TRUE(call.available);
        return dynamic_cast<KxEditPointListDlg*>(host.task);
    }
    int RowOf(KxEditPointListDlg* dialog, const QString& name)
    {
        // A row's key is the index of its point in the project, so a test finds the row by name
        // whatever the sort order. The name is looked up in the fixture's own project.
        return dialog->GetList()->SeekIndexOfKey(std::uint64_t(project.GetPointIndex(name)));
    }

    KxPointTaskHost host;
    KxCoorBase project;
    kxw::test::ModalDriver modal;
};
} // namespace kxeditpointlistdlgtest

using namespace kxeditpointlistdlgtest;

TEST_F(KxEditPointListDlgTest, OpensWithARowPerPointInNameOrder)
{
    KxEditPointListDlg* dialog = Open(project);
    ASSERT_NE(dialog, nullptr);
    KxPtListCtrl* list = dialog->GetList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 7);
    QStringList names;
    for (int row = 0; row < list->GetItemCount(); ++row)
        names << list->GetItemText(row, 0);
    EXPECT_EQ(names, (QStringList{"1", "2", "3", "4", "5", "6", "A7"}));
    const int a7 = RowOf(dialog, QStringLiteral("A7"));
    // A missing height shows as a single blank and not as an empty text or a zero.
    EXPECT_EQ(list->GetItemText(a7, KxPointDirectory::kHeightColumn), QStringLiteral(" ")) << "no height";
    EXPECT_EQ(list->GetItemText(RowOf(dialog, QStringLiteral("1")), KxPointDirectory::kCodeColumn),
              QStringLiteral("BAUM"));
    EXPECT_GE(list->GetColumnCount(), KxPointDirectory::kFirstAttributeColumn + 2);
}

TEST_F(KxEditPointListDlgTest, AnEditedCellIsWrittenOnOkAsOneUndoStep)
{
    KxEditPointListDlg* dialog = Open(project);
    ASSERT_NE(dialog, nullptr);
    const int row = RowOf(dialog, QStringLiteral("4"));
    // EditCell changes only the directory's row. The project still has the old northing of 2010
    // until OK is sent, as the two checks below show.
    dialog->EditCell(row, KxPointDirectory::kNorthColumn, QStringLiteral("2011.250"));
    EXPECT_EQ(dialog->GetList()->GetItemText(row, KxPointDirectory::kNorthColumn), QStringLiteral("2011.250"));
    EXPECT_DOUBLE_EQ(project.GetPoint3D(project.GetPointIndex(QStringLiteral("4"))).y, 2010.0) << "not before OK";
    dialog->GetList()->SetCheck(RowOf(dialog, QStringLiteral("6")), 1);

    dialog->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    // The host has let go of the task, so `dialog` is not used any more; the checks that follow
    // read the project.
    EXPECT_EQ(host.task, nullptr) << "the task ended";
    EXPECT_DOUBLE_EQ(project.GetPoint3D(project.GetPointIndex(QStringLiteral("4"))).y, 2011.25);
    EXPECT_TRUE(project.IsSelPoint(project.GetPointIndex(QStringLiteral("6")))) << "the tick became the selection";
    // The count shows that only the ticked point 6 is selected; editing a row does not select its
    // point.
    EXPECT_EQ(project.GetSelPointCount(), 1);
    project.Undo();
    EXPECT_DOUBLE_EQ(project.GetPoint3D(project.GetPointIndex(QStringLiteral("4"))).y, 2010.0);
}

TEST_F(KxEditPointListDlgTest, ADoubleClickEditsTheCellInPlace)
{
    KxEditPointListDlg* dialog = Open(project);
    ASSERT_NE(dialog, nullptr);
    const int row = RowOf(dialog, QStringLiteral("2"));
    // The answer is registered before the double click is sent, because SendMessage does not
    // return until the modal box has been closed.
    modal.onModal(KxMiniDialog::kTemplateId, [](kxw::test::UiProbe& box) {
        box.type(KxMiniBaseDialog::kEditId, QStringLiteral("GEB"));
        box.click(IDOK);
    });
    // Row, column and kind of click travel packed into one message parameter, as the list itself
    // reports them.
    dialog->SendMessage(kxm::ListClick, kxw::ListClick{row, KxPointDirectory::kCodeColumn, kxw::ListClick::DoubleClick}.encode(),
                        0);
    EXPECT_EQ(dialog->GetList()->GetItemText(row, KxPointDirectory::kCodeColumn), QStringLiteral("GEB"));
    // The description was not typed. It follows from the new code, so changing one cell updates a
    // second one in the row.
    EXPECT_EQ(dialog->GetList()->GetItemText(row, KxPointDirectory::kDescriptionColumn), QStringLiteral("Objektart GEB"));
    dialog->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    EXPECT_EQ(project.GetPointCode(project.GetPointIndex(QStringLiteral("2"))), QStringLiteral("GEB"));
}

TEST_F(KxEditPointListDlgTest, ARefusedRowKeepsTheDialogOpenOnThatRow)
{
    KxEditPointListDlg* dialog = Open(project);
    ASSERT_NE(dialog, nullptr);
    const int moved = RowOf(dialog, QStringLiteral("2"));
    const int refused = RowOf(dialog, QStringLiteral("5"));
    // One acceptable and one impossible easting are entered. The refusal of point 5 must also hold
    // back the move of point 2, so its x stays 1010 in the project while the list keeps 1011.
    dialog->EditCell(moved, KxPointDirectory::kEastColumn, QStringLiteral("1011.000"));
    dialog->EditCell(refused, KxPointDirectory::kEastColumn, QStringLiteral("99999999999.0"));
    modal.onAnyBox(2);
    dialog->SendMessage(kxm::WM_COMMAND, IDOK, 0);
    ASSERT_EQ(host.task, dialog) << "the dialog stays open";
    // The selection moves to the refused row, so the user sees which entry to correct.
    EXPECT_EQ(dialog->GetList()->GetCurSel(), refused);
    EXPECT_DOUBLE_EQ(project.GetPoint3D(project.GetPointIndex(QStringLiteral("2"))).x, 1010.0);
    EXPECT_EQ(dialog->GetList()->GetItemText(moved, KxPointDirectory::kEastColumn), QStringLiteral("1011.000"))
        << "the edits stay";
}

TEST_F(KxEditPointListDlgTest, CtrlClickInThePlanTogglesTheTickAPlainClickOnlySelects)
{
    KxEditPointListDlg* dialog = Open(project);
    ASSERT_NE(dialog, nullptr);
    const std::int64_t three = project.GetPointIndex(QStringLiteral("3"));
    const int row = RowOf(dialog, QStringLiteral("3"));
    // A plain click returns 1 and selects the row, but leaves its tick alone.
    EXPECT_EQ(dialog->CatchPoint(three), 1);
    EXPECT_EQ(dialog->GetList()->GetCurSel(), row);
    EXPECT_EQ(dialog->GetList()->GetCheck(row), 0);
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, true);
    dialog->CatchPoint(three);
    EXPECT_EQ(dialog->GetList()->GetCheck(row), 1);
    // The tick is kept in the list control and in the directory behind it, and both have to agree.
    EXPECT_TRUE(dialog->Directory().IsTicked(three));
    dialog->CatchPoint(three);
    // The key state is one shared object, so the key is released again or later tests would still
    // see Ctrl pressed.
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, false);
    EXPECT_EQ(dialog->GetList()->GetCheck(row), 0);
    // An index of -1 means that no point was hit, and the dialog reports the click as not taken.
    EXPECT_EQ(dialog->CatchPoint(-1), 0);
}

TEST_F(KxEditPointListDlgTest, TheReportButtonListsTheChangedRows)
{
    KxEditPointListDlg* dialog = Open(project);
    ASSERT_NE(dialog, nullptr);
    // The row is changed but OK is never sent, so the report has to come from the directory's
    // edits and not from the project.
    dialog->EditCell(RowOf(dialog, QStringLiteral("6")), KxPointDirectory::kHeightColumn, QStringLiteral("106.000"));
    modal.onBoxContaining(QStringLiteral("Welche Punkte sollen im Protokoll erscheinen?"), -3);
    // The reports are connected before the button's command, which writes the list at once.
    dialog->SetReports(app.GetReports(1));
    dialog->SendMessage(kxm::WM_COMMAND, KxEditPointListDlg::kReportId, 0);
    ASSERT_EQ(modal.boxes().size(), 1);
    const QStringList lines = ListText().split(u'\n', Qt::SkipEmptyParts);
    // Two lines come before the single point row. The six unchanged points of the seven are left
    // out with this answer to the question.
    ASSERT_EQ(lines.size(), 3) << ListText().toStdString();
    // simplified() reduces the blanks between the columns to one each, so the check does not
    // depend on column widths. The row ends with the remark that names the change.
    EXPECT_EQ(lines[2].simplified(), QString::fromUtf8("6 1020.000 2020.000 106.000 GEB Objektart GEB Höhe geändert")) << ListText().toStdString();
}
