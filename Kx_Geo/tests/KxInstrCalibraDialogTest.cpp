// The calibration dialog over the baseline fixture (data/calib): loading decides the instrument and lists the
// pillars and the unknowns, a computation enables the result and the take-over, a toggled check box holds them
// back until the next computation, and the take-over shows the calibrated record in the instrument editor (placed
// beside the dialog, number fixed) and stores what the editor confirms; a cancelled editor stores nothing.

#include "calib/ui/KxInstrCalibraDialog.h"
#include "KxCalibTestSupport.h"
#include "calib/KxEdmCalibration.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxWnd.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxRawData.h"
#include "tachy/ui/KxInstrumentDialog.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace
{
// Holds what the dialog works on: the project with the pillars, the raw data and the recorders.
// Each test creates its own dialog over these, changing the project beforehand if it needs to.
class KxInstrCalibraDialogTest : public KxCalibFiles
{
protected:
    void SetUp() override
    {
        KxCalibFiles::SetUp();
        project.points = kxcalibtest::ReadReference().pillars;
        ASSERT_EQ(project.points.size(), 8);
        // Message boxes need the program's main window.
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        // The members are destroyed after TearDown, so the application must let go of mainWindow
        // here or it would keep a pointer to a destroyed window.
        app.SetMainWnd(nullptr);
        KxCalibFiles::TearDown();
    }
    void Prepare(KxInstrCalibraDialog& dialog)
    {
        // Replaces the file selection, so that the load button reads the fixture without opening a
        // file dialog the test would have to answer.
        dialog.SetFileChooser([](kxw::Wnd*) { return kxtest::DataPath(QStringLiteral("calib/baseline.z")); });
    }
    // Gives one text per row: check state, first column, then the second after a bar, as in "1
    // Maßstab (mm/km)|?".
    static QStringList Rows(KxListCtrl& list)
    {
        QStringList rows;
        for (int r = 0; r < list.GetItemCount(); ++r)
            rows << QString::number(list.GetCheck(r)) + u' ' + list.GetItemText(r, 0) + u'|' + list.GetItemText(r, 1);
        return rows;
    }
    // Sends the dialog the message of a left click in column 1 instead of moving a mouse, so the
    // test does not depend on the list's layout on screen.
    static void ClickRow(kxw::test::UiProbe& e, int row)
    {
        e.dialog()->SendMessage(kxm::ListClick, kxw::ListClick{row, 1, kxw::ListClick::Left}.encode(), 0);
    }
    // A control that does not exist counts as not read-only, so the caller has to check separately
    // that it is there and enabled.
    static bool IsReadOnly(kxw::test::UiProbe& e, int id)
    {
        const kxw::Ctrl* edit = e.dialog()->GetDlgItem(id);
        return edit && (edit->GetStyle() & kxw::ws::EsReadOnly) != 0;
    }
    static void Toggle(KxInstrCalibraDialog& dialog, KxListCtrl& list, int row)
    {
        // The check is changed first, because the notification passed to the handler below reads
        // the new state back from the list.
        list.SetCheck(row, list.GetCheck(row) ? 0 : 1);
        dialog.OnListCheck(kxw::ListCheck{row, list.GetCheck(row), 1, false}, reinterpret_cast<kxw::LPARAM>(&list));
    }

    kxw::Wnd mainWindow;
    KxPtCalcTaskProject project;
    KxRecordingReports reports;
    // Takes the address of reports, so it is declared after it: members are built in this order
    // and destroyed in reverse, which keeps reports alive as long as data.
    KxRawData data{feedback, &reports};
};
} // namespace

TEST_F(KxInstrCalibraDialogTest, LoadComputeAndTakeOver)
{
    kxw::test::ModalDriver modal;
    KxInstrCalibraDialog dialog(data, project, reports, nullptr);
    Prepare(dialog);
    QPoint calibraCorner, editorCorner;
    bool numberEditable = true;
    // The handlers are registered here but run inside DoModal. What has to be compared after the
    // dialog has closed is therefore kept in the variables captured by reference.
    modal.onModal(KxInstrCalibraDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        // Button states are refreshed when the dialog is idle, so an idle pass precedes the
        // enabled checks; without it they could see the state from before the last click.
        d.kickIdle();
        EXPECT_FALSE(d.enabled(KxInstrCalibraDialog::kCompute));
        EXPECT_FALSE(d.enabled(KxInstrCalibraDialog::kEditInstrument));
        d.click(KxInstrCalibraDialog::kLoad);
        // The state is 0 with nothing loaded, 1 after loading and 3 after a computation.
        EXPECT_EQ(dialog.GetState(), 1);
        EXPECT_EQ(d.text(KxInstrCalibraDialog::kCount), QStringLiteral("56 Schrägstrecken geladen"));
        EXPECT_EQ(d.text(KxInstrCalibraDialog::kInstrument), QStringLiteral("Nr. 3 = EDM3"));
        ASSERT_NE(dialog.GetUnknownsList(), nullptr);
        const QStringList unknowns = Rows(*dialog.GetUnknownsList());
        ASSERT_EQ(unknowns.size(), 7);
        // A leading 1 marks an unknown to be estimated, whose value is "?" until computed. A
        // leading 0 marks a fixed one, shown with the value it is held at.
        EXPECT_EQ(unknowns[0], QStringLiteral("1 Additionskonstante (mm)|?"));
        EXPECT_EQ(unknowns[1], QStringLiteral("1 Maßstab (mm/km)|?"));
        EXPECT_EQ(unknowns[3], QStringLiteral("0 Zykl. Amplitude K11 (mm)|0.00"));
        const QStringList pillars = Rows(*dialog.GetPillarList());
        ASSERT_EQ(pillars.size(), 8);
        EXPECT_EQ(pillars[0], QStringLiteral("0 P1|385210.0000"));
        EXPECT_EQ(dialog.GetPillarList()->GetItemText(1, 2), QString::asprintf("%0.4f", project.points[1].position.y));
        d.kickIdle();
        EXPECT_TRUE(d.enabled(KxInstrCalibraDialog::kCompute));
        EXPECT_FALSE(d.enabled(KxInstrCalibraDialog::kResult));
        EXPECT_FALSE(d.enabled(KxInstrCalibraDialog::kTakeOver));
        d.click(KxInstrCalibraDialog::kCompute);
        EXPECT_EQ(dialog.GetState(), 3);
        d.kickIdle();
        EXPECT_TRUE(d.enabled(KxInstrCalibraDialog::kResult));
        EXPECT_TRUE(d.enabled(KxInstrCalibraDialog::kTakeOver));
        // Estimating K11 as well: the result waits for the next computation.
        Toggle(dialog, *dialog.GetUnknownsList(), 3);
        EXPECT_EQ(dialog.GetUnknownsList()->GetItemText(3, 1), QStringLiteral("?"));
        EXPECT_TRUE(dialog.IsChanged());
        d.kickIdle();
        // State 3 alone is not enough for the take-over: a change since the last computation locks
        // it, so a result cannot be stored that does not match the checked unknowns.
        EXPECT_FALSE(d.enabled(KxInstrCalibraDialog::kTakeOver));
        d.click(KxInstrCalibraDialog::kCompute);
        d.kickIdle();
        EXPECT_TRUE(d.enabled(KxInstrCalibraDialog::kTakeOver));
        // Fixing the scale again shows the computed value.
        Toggle(dialog, *dialog.GetUnknownsList(), 1);
        EXPECT_EQ(dialog.GetUnknownsList()->GetItemText(1, 1),
                  QString::asprintf("%0.2f", dialog.GetCalibration().GetOutput()[KxInstrument::kPpm]));
        // Fixing the scale was a change as well, so it takes another computation before the
        // take-over is available.
        d.click(KxInstrCalibraDialog::kCompute);
        calibraCorner = d.window()->GetWindowRect().topLeft();
        // This click opens the instrument editor as a nested modal dialog, and the handler
        // registered below runs before the click returns. The corner is read beforehand because
        // the dialog closes once the editor is confirmed.
        d.click(KxInstrCalibraDialog::kTakeOver);
    });
    // The calibrated record is shown in the instrument editor first; the value edited there is stored.
    modal.onModal(KxInstrumentDialog::kTemplateId, [&](kxw::test::UiProbe& e) {
        editorCorner = e.window()->GetWindowRect().topLeft();
        // The number counts as editable only if the field is both enabled and not read-only, so
        // either way of locking it satisfies the test.
        numberEditable = e.enabled(KxInstrumentDialog::kNumberId) && !IsReadOnly(e, KxInstrumentDialog::kNumberId);
        // The row must be selected first, since the single value field edits whichever row is
        // current.
        ClickRow(e, 10); // distance sigma (mm)
        e.type(KxInstrumentDialog::kRowValueId, QStringLiteral("2.5"));
        e.click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetState(), 0);
    EXPECT_EQ(editorCorner, calibraCorner + QPoint(20, 20));
    EXPECT_FALSE(numberEditable);
    KxInstruments reread(1);
    const QString key = dialog.GetCalibration().GetInstrument()->GetKey();
    // The record is looked up by its key in a table opened afresh, so a null result means that
    // nothing was stored under that key.
    auto* stored = static_cast<KxInstrument*>(reread.GetData(key, reread.GetDefaultScope(0)));
    ASSERT_NE(stored, nullptr);
    EXPECT_NEAR(stored->GetValue(KxInstrument::kAdd), dialog.GetCalibration().GetOutput()[KxInstrument::kAdd], 0.06);
    EXPECT_DOUBLE_EQ(stored->GetValue(KxInstrument::kSigma1), 2.5);
    EXPECT_DOUBLE_EQ(dialog.GetCalibration().GetInstrument()->GetValue(KxInstrument::kSigma1), 2.5)
        << "the dialog keeps the edited record";
}

TEST_F(KxInstrCalibraDialogTest, ACancelledEditorStoresNothingAndKeepsTheDialogOpen)
{
    kxw::test::ModalDriver modal;
    KxInstrCalibraDialog dialog(data, project, reports, nullptr);
    Prepare(dialog);
    // Starts at a value that is no dialog state, so the comparison below also fails if the handler
    // never ran.
    int stateAfter = -1;
    modal.onModal(KxInstrCalibraDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        d.click(KxInstrCalibraDialog::kLoad);
        d.click(KxInstrCalibraDialog::kCompute);
        d.click(KxInstrCalibraDialog::kTakeOver);
        stateAfter = dialog.GetState();
        // The dialog is still open after the cancelled editor and has to be closed here, or
        // DoModal would not return.
        d.click(IDCANCEL);
    });
    modal.onModal(KxInstrumentDialog::kTemplateId, [](kxw::test::UiProbe& e) { e.close(); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(stateAfter, 3);
    KxInstruments reread(1);
    // The key is absent from the table as long as nothing is stored, so null here shows that the
    // cancelled editor wrote no record.
    EXPECT_EQ(reread.GetData(dialog.GetCalibration().GetInstrument()->GetKey(), reread.GetDefaultScope(0)), nullptr);
}

TEST_F(KxInstrCalibraDialogTest, AMissingPillarLeavesNothingLoaded)
{
    // Removed before the dialog exists, while the baseline file still contains sights that need
    // this pillar.
    project.points.removeAt(6); // P7
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("Es fehlen folgende Pfeiler bzw. haben keine 3D-Koordinaten:\nP7\n"), 1);
    KxInstrCalibraDialog dialog(data, project, reports, nullptr);
    Prepare(dialog);
    modal.onModal(KxInstrCalibraDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        d.click(KxInstrCalibraDialog::kLoad);
        // One missing pillar rejects the whole file: the state stays 0, both lists and the count
        // stay empty, and there is no partial load with the remaining seven.
        EXPECT_EQ(dialog.GetState(), 0);
        EXPECT_EQ(dialog.GetPillarList()->GetItemCount(), 0);
        EXPECT_EQ(dialog.GetUnknownsList()->GetItemCount(), 0);
        EXPECT_EQ(d.text(KxInstrCalibraDialog::kCount), QString());
        d.kickIdle();
        EXPECT_FALSE(d.enabled(KxInstrCalibraDialog::kCompute));
        d.click(IDCANCEL);
    });
    dialog.DoModal();
    // Exactly one box may appear during the whole run, so a second message for the same failed
    // load would be noticed.
    EXPECT_EQ(modal.boxes().size(), 1);
}
