// The river alignment task over a project: its rows of the cross sections found, "&Berechnen" with the mean station
// difference, a changed tick that makes it due again (and two unticked of three that are refused), a click that marks
// a cross section, "&Übernehmen" with the station-pair file and the new alignment in one undo step, and a project
// without cross sections, where no task starts.

#include "axistasks/ui/KxAxisRiverDialog.h"

#include "KxAxisListFixture.h"
#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axistasks/KxStationFile.h"
#include "files/ui/KxFileDialog.h"
#include "geometry/KxPoint3D.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectType.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriver.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace kxaxisriverdialogtest
{
using D = KxAxisRiverDialog;

// Plays the river alignment task as a user would and checks control states, result, station file
// and undo. SetUp provides the view and the project's axes facade; a test adds its points before
// D::Run, because Run searches the cross sections and returns null when there are too few. The
// fixture owns the returned dialog, while outcomes are read from the dialog, the recorded
// questions and reports, and view.ended.
class KxAxisRiverDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        view.Create(new QWidget);
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        // The cast gives null for any other kind of facade. A fatal failure in SetUp keeps the
        // test body from running, so the tests may dereference axes unchecked.
        ASSERT_NE(axes, nullptr);
    }
    void TearDown() override
    {
        // The dialog goes before the event rounds, so that events queued by its destruction are
        // still delivered while project, view and feedback exist.
        dialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    void Add(const QString& name, double x, double y)
    {
        int mode = 0;
        // A failed ASSERT leaves only this helper, not the calling test, which goes on without the
        // point.
        ASSERT_GE(project->AddTaskPoint(name, KxPoint3D(x, y, 0.0), 3u, tag_OBJINFO(), &mode, feedback), 0);
    }
    /// Three cross sections of 20 m across a river running north, 100 m apart.
    void AddRiver()
    {
        // The last digit of a name is the bank, 1 left and 2 right, and the digits before it the
        // station. k = 1 gives HM1001 at (-9.5, 100) and HM1002 at (10.5, 100).
        for (int k = 0; k < 3; ++k) {
            const double y = 100.0 * k;
            const QString station = QStringLiteral("HM") + QString::number(100 * k);
            Add(station + u'1', -10.0 + 0.5 * k, y);
            Add(station + u'2', 10.0 + 0.5 * k, y);
        }
    }
    void Tick(int row, int state)
    {
        // The list gets its new state before the message, so the dialog's handler finds the tick
        // already changed when it runs.
        dialog->GetList()->SetCheck(row, state);
        dialog->SendMessage(kxm::ListCheck, kxw::ListCheck{row, state, 1, false}.encode(),
                            dialog->GetList()->GetSafeHwnd().toLParam());
    }

    KxTaskEndHost view;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    axislists::RecordingReports reports;
    // Declared last and so destroyed first, before the reports, project, feedback and view that
    // were handed to it.
    std::unique_ptr<D> dialog;
};

TEST_F(KxAxisRiverDialogTest, ComputesTheAlignmentThroughTheTickedCrossSectionsAndStoresIt)
{
    AddRiver();
    dialog.reset(D::Run(project.base(), *axes, &view, &feedback));
    ASSERT_NE(dialog, nullptr);
    dialog->SetReports(&reports);
    kxw::test::UiProbe ui(dialog.get());
    EXPECT_EQ(ui.caption(), QStringLiteral("Flussachse"));
    ASSERT_EQ(dialog->GetList()->GetItemCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(dialog->GetList()->GetCheck(row), 1) << "every cross section ticked at the start";
    EXPECT_EQ(ui.text(D::kCrossing), QStringLiteral("0.0"));
    EXPECT_EQ(ui.text(D::kFileName), QStringLiteral("Flussprofile.DAT"));
    EXPECT_FALSE(ui.enabled(D::kFileButton)) << "until the stations are to be saved";
    EXPECT_FALSE(ui.enabled(IDOK));
    EXPECT_TRUE(ui.enabled(D::kCompute));

    // The distance counts from the left point of the first cross section: 10 m from x = -10 starts
    // the alignment at x = 0, in the middle of the 20 m.
    ui.type(D::kCrossing, QStringLiteral("10"));
    ui.click(D::kCompute);
    ASSERT_NE(dialog->Computation().Result(), nullptr);
    // One element joins each pair of neighbouring cross sections, so three of them give two.
    EXPECT_EQ(dialog->Computation().Result()->GetHzElementCount(), 2);
    EXPECT_TRUE(ui.enabled(IDOK));
    EXPECT_TRUE(ui.enabled(D::kResult));
    EXPECT_FALSE(ui.enabled(D::kCompute));
    EXPECT_EQ(ui.text(D::kMeanDifference), QString::number(dialog->Computation().MeanDifference(), 'f', 3));
    EXPECT_TRUE(reports.loaded.contains(QStringLiteral("Axis.CreateFromCrossLines1")));
    EXPECT_TRUE(feedback.Questions().isEmpty());

    // Two rows unticked: due again, and one cross section is too few.
    Tick(1, 0);
    // Two ticked rows would still be enough; OK is disabled because the result no longer fits the
    // ticks.
    EXPECT_FALSE(ui.enabled(IDOK));
    EXPECT_TRUE(ui.enabled(D::kCompute));
    Tick(2, 0);
    ui.click(D::kCompute);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxAxisRiver::kTooFewText);
    EXPECT_FALSE(ui.enabled(IDOK));

    // Ticking the rows again does not bring the old result back, so Compute is clicked once more
    // before OK.
    Tick(1, 1);
    Tick(2, 1);
    ui.click(D::kSaveStations);
    EXPECT_TRUE(ui.enabled(D::kFileButton));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Fluss.DAT"));
    kxw::test::ModalDriver modal;
    // The script must be registered before the click, which returns only after the modal file
    // dialog has closed.
    modal.onModal(KxFileDialog::kTemplateId, [path](kxw::test::UiProbe& file) {
        file.type(1156, path);
        file.click(IDOK);
        file.click(IDOK);
    });
    ui.click(D::kFileButton);
    EXPECT_EQ(ui.text(D::kFileName), path);
    ui.click(D::kCompute);
    // Kept before OK ends the task, to compare it with the name of the stored alignment.
    const QString proposed = ui.text(D::kName);
    EXPECT_FALSE(proposed.isEmpty()) << "the next free alignment name";
    ui.click(IDOK);
    EXPECT_EQ(view.ended, 1);
    ASSERT_EQ(axes->GetCount(), 1);
    EXPECT_EQ(axes->GetAxis(std::int64_t(0))->GetName(), proposed);
    EXPECT_EQ(axes->GetAxis(std::int64_t(0))->GetHzElementCount(), 2);
    KxStationFileData pairs;
    ASSERT_TRUE(KxStationFile::Read(path, pairs, feedback));
    ASSERT_EQ(pairs.values.size(), 3u) << "two elements, n + 1 lines";
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(pairs.nominal[i], 100.0 * double(i), 1e-9) << "the nominal station beside each";
    project.Undo();
    EXPECT_EQ(axes->GetCount(), 0) << "one undo takes the alignment back";
}

TEST_F(KxAxisRiverDialogTest, AClickOnACrossSectionMarksItsRow)
{
    AddRiver();
    dialog.reset(D::Run(project.base(), *axes, &view, &feedback));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetMarkedRow(), 0);
    EXPECT_EQ(dialog->CatchCoords(0.5, 100.2, 0.5, 1), 1) << "0.2 m beside the second cross section";
    EXPECT_EQ(dialog->GetMarkedRow(), 1);
    EXPECT_EQ(dialog->GetList()->GetCurSel(), 1);
    // This point is 50 m from both neighbours, whereas the one caught above was 0.2 m away.
    EXPECT_EQ(dialog->CatchCoords(0.5, 150.0, 0.5, 1), 0) << "between the cross sections";
    // The point lies exactly on the third cross section, so only the last argument, 0 instead of
    // 1, keeps it from being marked.
    EXPECT_EQ(dialog->CatchCoords(0.5, 200.0, 0.5, 0), 0) << "a move is no click";
    EXPECT_EQ(dialog->GetMarkedRow(), 1);
}

TEST_F(KxAxisRiverDialogTest, WithoutTwoCrossSectionsNoTaskStarts)
{
    Add(QStringLiteral("HM1001"), 0.0, 0.0);
    Add(QStringLiteral("HM1002"), 10.0, 0.0);
    // Station 200 gets no right point, which leaves station 100 as the only whole cross section.
    Add(QStringLiteral("HM2001"), 0.0, 100.0);
    EXPECT_EQ(D::Run(project.base(), *axes, &view, &feedback), nullptr);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxAxisRiver::kTooFewText);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("AxisDlg"));
    EXPECT_EQ(view.ended, 0);
}
} // namespace kxaxisriverdialogtest
