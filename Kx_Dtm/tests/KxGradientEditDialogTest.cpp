// KxAxisVtEditDialog: the gradient editor on an alignment of a test project. The TS points (0, 100), (200, 104),
// (450, 101), (700, 103) with R 3000 and 2000 give the axis heights of
// tests/data/axistasks/gradient/rounded_heights.py (parabola 103.616 and 101.1, tangents 48 and 20 m; circle
// 103.616034 and 101.099997), shown with four decimals.

#include "axistasks/ui/KxAxisVtEditDialog.h"

#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxVtElement.h"
#include "axistasks/ui/KxStatShiftDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "profile/KxProfilesFacade.h"
#include "surface/KxSurface.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxgradienteditdialogtest
{
using VtDialog = KxAxisVtEditDialog;

// The dynamic_cast narrows the facade the project makes to the axes interface and gives null if
// MakeFacade returns another type.
KxAxesFacade* AxesOf(KxTestProject& project)
{
    return dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
}

/// Adds alignment A1 (a straight of 800 m), with the gradient when asked; its index.
std::int64_t AddAxis(KxAxesFacade& axes, bool withGradient)
{
    // The straight runs to 800 m, so a gradient from 0 to 700 m ends before the alignment does.
    auto axis = std::make_unique<KxAxis>(QStringLiteral("A1"), 0.0, 0.0, 800.0, 0.0, 0.0, 0.0, 0);
    if (withGradient) {
        // The arguments are the heights at start and end, the stations at start and end, then the
        // curvatures 1 / R at both ends. Neighbouring elements repeat the height, station and
        // curvature of the TS point they share; 0.0 stands for an end without rounding. The grades
        // are +2.0, -1.2 and +0.8 percent, so the tangents R * difference / 2 are 3000 * 0.032 / 2
        // = 48 m and 2000 * 0.020 / 2 = 20 m.
        axis->AddVtElement(100.0, 104.0, 0.0, 200.0, 0.0, 1.0 / 3000.0);
        axis->AddVtElement(104.0, 101.0, 200.0, 450.0, 1.0 / 3000.0, 1.0 / 2000.0);
        axis->AddVtElement(101.0, 103.0, 450.0, 700.0, 1.0 / 2000.0, 0.0);
    }
    // The collection takes over the alignment and the local pointer is empty afterwards, so the
    // tests keep the index and fetch the alignment through GetAxis.
    return axes.AddAxis(std::move(axis), 0);
}

// Reads one cell without the blanks around its text, so that the expected values can be written
// bare and an empty cell compares equal to "".
QString Cell(VtDialog& dialog, int row, int column)
{
    return dialog.GetList()->GetItemText(row, column).trimmed();
}

/// Selects the row as a click into it does.
void Click(VtDialog& dialog, int row)
{
    // Both steps belong together: SetCurSel moves the selection in the list, and the message tells
    // the dialog about the click, with row, column 0 and the left button packed into its first
    // parameter.
    dialog.GetList()->SetCurSel(row);
    dialog.SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kxw::ListClick::Left}.encode(), 0);
}

// Collects a column from top to bottom over all rows. The empty row for the next point counts too
// where the list has one, so a test that wants only the points has to cut it off.
QStringList Column(VtDialog& dialog, int column)
{
    QStringList cells;
    for (int row = 0; row < dialog.GetList()->GetItemCount(); ++row)
        cells << Cell(dialog, row, column);
    return cells;
}
} // namespace kxgradienteditdialogtest

// Starts from an alignment without a gradient, types the four TS points through the input fields
// and checks the committed elements, then takes the whole edit back with one undo.
TEST(KxGradientEditDialog, ANewGradientIsTypedRowByRowAndCommittedWithUndo)
{
    using namespace kxgradienteditdialogtest;
    KxTestProject project;
    KxAxesFacade& axes = *AxesOf(project);
    const std::int64_t index = AddAxis(axes, false);
    KxRecordingFeedback feedback;
    VtDialog dialog(axes, *axes.GetAxis(index));
    dialog.SetFeedback(feedback);
    kxw::test::ModalDriver modal;
    // The handler runs while DoModal is active and has to be registered before it. An ASSERT that
    // fails in the lambda leaves only the lambda, and the closing click after it is then skipped.
    modal.onModal(VtDialog::kTemplateId, [&dialog](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(VtDialog::kReference), QStringLiteral("Bezugsachse: A1 (0+000.000 ... 0+800.000)"));
        // The single row is the empty one that takes the first point; without a point there are no
        // heights to shift, so that button is disabled.
        ASSERT_EQ(dialog.GetList()->GetItemCount(), 1);
        EXPECT_FALSE(d.enabled(VtDialog::kShiftHeights));
        d.type(VtDialog::kStation, QStringLiteral("0"));
        d.type(VtDialog::kHeight, QStringLiteral("100"));
        d.click(VtDialog::kNext);
        // The proposal lies 55 m beyond the last station: 0 gives 0+055.000 here, and 700 gives
        // 0+755.000 further down.
        EXPECT_EQ(d.text(VtDialog::kStation), QStringLiteral("0+055.000"));
        EXPECT_EQ(dialog.GetList()->GetItemCount(), 2);
        EXPECT_TRUE(d.enabled(VtDialog::kShiftHeights));
        // The order 450, 200, 700 makes the second point land between two existing ones. Typing
        // replaces the station proposed after each step, and the last point has an empty rounding
        // because the gradient ends there.
        const QStringList rows[] = {{"450", "101", "2000"}, {"200", "104", "3000"}, {"700", "103", ""}};
        for (const QStringList& row : rows) {
            d.type(VtDialog::kStation, row[0]);
            d.type(VtDialog::kHeight, row[1]);
            d.type(VtDialog::kRounding, row[2]);
            d.click(VtDialog::kNext);
        }
        // The rows follow the stations, whatever order they were typed in.
        std::vector<double> stations;
        // mid(0, 4) drops the empty fifth row, whose text would otherwise become a fifth station
        // of 0.0.
        for (const QString& cell : Column(dialog, 0).mid(0, 4))
            stations.push_back(cell.toDouble());
        EXPECT_EQ(stations, (std::vector<double>{0.0, 200.0, 450.0, 700.0}));
        // A click on a row shows it; a click on the empty last row proposes the next station again.
        ASSERT_EQ(dialog.GetList()->GetItemCount(), 5);
        Click(dialog, 1);
        EXPECT_EQ(d.text(VtDialog::kStation), QStringLiteral("200.0000"));
        EXPECT_EQ(d.text(VtDialog::kRounding), QStringLiteral("3000.0000"));
        Click(dialog, 4);
        EXPECT_EQ(dialog.GetList()->GetItemCount(), 5);
        EXPECT_EQ(dialog.GetList()->GetCurSel(), 4);
        EXPECT_EQ(d.text(VtDialog::kStation), QStringLiteral("0+755.000"));
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const KxAxis* edited = axes.GetAxis(index);
    // Four TS points give three elements, one between each pair of neighbours.
    ASSERT_EQ(edited->GetVtElementCount(), 3);
    double height = 0.0;
    ASSERT_TRUE(edited->GetElevation(200.0, &height));
    // The height at the TS station is that of the rounded curve, not the typed 104: 48 * 48 / (2 *
    // 3000) = 0.384 m below it.
    EXPECT_NEAR(height, 103.616, 1e-6);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    // The alignment is fetched anew after the undo instead of using the pointer taken before it.
    project.Undo();
    EXPECT_EQ(axes.GetAxis(index)->GetVtElementCount(), 0);
}

// Switches heights, arc and rounding definition back and forth on an existing gradient. Each round
// trip has to end at the starting values, because the final OK is expected to find nothing
// changed.
TEST(KxGradientEditDialog, HeightsAndRoundingValuesConvertBothWays)
{
    using namespace kxgradienteditdialogtest;
    KxTestProject project;
    KxAxesFacade& axes = *AxesOf(project);
    const std::int64_t index = AddAxis(axes, true);
    KxRecordingFeedback feedback;
    kxw::RecordingBeep beep;
    VtDialog dialog(axes, *axes.GetAxis(index));
    dialog.SetFeedback(feedback);
    kxw::test::ModalDriver modal;
    modal.onModal(VtDialog::kTemplateId, [&dialog, &beep](kxw::test::UiProbe& d) {
        // A gradient that is already complete fills exactly four rows here, without an empty one
        // at the end.
        EXPECT_EQ(Column(dialog, 1), (QStringList{"100.0000", "104.0000", "101.0000", "103.0000"}));
        EXPECT_EQ(Column(dialog, 2), (QStringList{"", "3000.0000", "2000.0000", ""}));
        d.click(VtDialog::kAxisHeights);
        EXPECT_EQ(Column(dialog, 1), (QStringList{"100.0000", "103.6160", "101.1000", "103.0000"}));
        d.click(VtDialog::kTsHeights);
        EXPECT_EQ(Column(dialog, 1), (QStringList{"100.0000", "104.0000", "101.0000", "103.0000"}));
        // Entry 1 is the circle. Its heights 103.616034 and 101.099997 round to the same four
        // decimals as the parabola's, so the texts expected below are equal for both arcs.
        d.select(VtDialog::kArc, 1);
        d.click(VtDialog::kAxisHeights);
        EXPECT_EQ(Column(dialog, 1), (QStringList{"100.0000", "103.6160", "101.1000", "103.0000"}));
        d.click(VtDialog::kTsHeights);
        EXPECT_EQ(Column(dialog, 1), (QStringList{"100.0000", "104.0000", "101.0000", "103.0000"}));
        // No tangent lengths with circles.
        beep.Clear();
        // The refused choice jumps back to entry 0 with one beep and leaves the radii as they are.
        // The counter was cleared just before, so that the 1 belongs to this choice alone.
        d.select(VtDialog::kDefinition, 1);
        EXPECT_EQ(d.comboSel(VtDialog::kDefinition), 0);
        EXPECT_EQ(beep.Count(), 1);
        EXPECT_EQ(Column(dialog, 2), (QStringList{"", "3000.0000", "2000.0000", ""}));
        d.select(VtDialog::kArc, 0);
        d.select(VtDialog::kDefinition, 1);
        EXPECT_EQ(Column(dialog, 2), (QStringList{"", "48.0000", "20.0000", ""}));
        EXPECT_EQ(d.text(VtDialog::kRoundingLabel), QString::fromUtf8("Tangentenlänge"));
        // With tangent lengths chosen the arc is locked, which keeps the pair of circle and
        // tangent length from being reached from the other side.
        EXPECT_FALSE(d.enabled(VtDialog::kArc));
        d.select(VtDialog::kDefinition, 0);
        EXPECT_EQ(Column(dialog, 2), (QStringList{"", "3000.0000", "2000.0000", ""}));
        EXPECT_TRUE(d.enabled(VtDialog::kArc));
        d.click(IDOK);
    });
    // The same gradient: the dialog ends as cancelled and the alignment stays.
    const KxAxis* before = axes.GetAxis(index);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The same pointer as before shows that the alignment was not replaced by an equal copy.
    EXPECT_EQ(axes.GetAxis(index), before);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// A rounding that does not fit keeps the dialog open, asks once and moves the selection to the row
// at fault.
TEST(KxGradientEditDialog, TooLongTangentsAskWithTheRowSelected)
{
    using namespace kxgradienteditdialogtest;
    KxTestProject project;
    KxAxesFacade& axes = *AxesOf(project);
    const std::int64_t index = AddAxis(axes, true);
    KxRecordingFeedback feedback;
    VtDialog dialog(axes, *axes.GetAxis(index));
    dialog.SetFeedback(feedback);
    kxw::test::ModalDriver modal;
    modal.onModal(VtDialog::kTemplateId, [&dialog, &feedback](kxw::test::UiProbe& d) {
        d.select(VtDialog::kDefinition, 1);
        dialog.GetList()->SetCurSel(2);
        d.type(VtDialog::kStation, QStringLiteral("450.0000"));
        d.type(VtDialog::kHeight, QStringLiteral("101.0000"));
        // The element from 200 to 450 is 250 m long and the first tangent takes 48 m of it, so 240
        // m does not fit into the remaining 202 m.
        d.type(VtDialog::kRounding, QStringLiteral("240"));
        // Selecting row 0 first proves that the selection of row 2 checked below comes from the
        // failed OK and not from the typing.
        dialog.GetList()->SetCurSel(0);
        d.click(IDOK);
        EXPECT_TRUE(d.window()->IsWindowVisible());
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Messages().front(), QString::fromUtf8("Die Tangenten sind länger als das Element erlaubt."));
        EXPECT_EQ(dialog.GetList()->GetCurSel(), 2);
        d.click(IDCANCEL);
    });
    const KxAxis* before = axes.GetAxis(index);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(axes.GetAxis(index), before);
}

TEST(KxGradientEditDialog, ShiftsGoThroughTheShiftDialog)
{
    using namespace kxgradienteditdialogtest;
    KxTestProject project;
    KxAxesFacade& axes = *AxesOf(project);
    const std::int64_t index = AddAxis(axes, true);
    KxRecordingFeedback feedback;
    VtDialog dialog(axes, *axes.GetAxis(index));
    dialog.SetFeedback(feedback);
    kxw::test::ModalDriver modal;
    // The two handlers for the shift dialog are used in the order of their registration: the first
    // serves the height shift, the second the station shift. They are registered before the editor
    // opens, since its handler triggers both.
    modal.onModal(KxStatShiftDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QString::fromUtf8("Höhenverschiebung"));
        // Half a millimetre is too small to count as a shift, so the editor asks and the heights
        // stay unchanged.
        d.type(KxStatShiftDialog::kShift, QStringLiteral("0.0005"));
        d.click(IDOK);
    });
    modal.onModal(KxStatShiftDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Stationsverschiebung"));
        d.type(KxStatShiftDialog::kNewValue, QStringLiteral("12.5"));
        d.click(IDOK);
    });
    modal.onModal(VtDialog::kTemplateId, [&dialog, &feedback](kxw::test::UiProbe& d) {
        d.click(VtDialog::kShiftHeights);
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions().front().question.textId, 1004u);
        EXPECT_EQ(Column(dialog, 1), (QStringList{"100.0000", "104.0000", "101.0000", "103.0000"}));
        // The answer must be queued before the click, because the question comes up while the
        // click is being handled.
        feedback.AnswerNext(1);
        d.click(VtDialog::kShiftStations);
        ASSERT_EQ(feedback.Questions().size(), 2);
        EXPECT_TRUE(feedback.Messages().at(1).startsWith(QStringLiteral("Die Stationsverschiebung wird nur")));
        // The new value 12.5 is meant for the first station, so every station moves by 12.5 - 0 =
        // 12.5 m: 200 becomes 212.5 and 700 becomes 712.5.
        EXPECT_EQ(Column(dialog, 0), (QStringList{"12.5000", "212.5000", "462.5000", "712.5000"}));
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    double s1 = 0.0;
    double s2 = 0.0;
    axes.GetAxis(index)->GetMinMaxStation(&s1, &s2, 0);
    EXPECT_DOUBLE_EQ(s1, 12.5);
    EXPECT_DOUBLE_EQ(s2, 712.5);
}

// Here no dialog is built by the test: EditGradient has to open the editor itself, and the flag
// proves that it did, since a return of 0 alone would also fit a call that shows nothing.
TEST(KxGradientEditDialog, TheCollectionReachesTheEditorThroughTheInstalledEditor)
{
    using namespace kxgradienteditdialogtest;
    KxTestProject project;
    KxAxesFacade& axes = *AxesOf(project);
    const std::int64_t index = AddAxis(axes, true);
    bool shown = false;
    kxw::test::ModalDriver modal;
    modal.onModal(VtDialog::kTemplateId, [&shown](kxw::test::UiProbe& d) {
        shown = true;
        d.click(IDCANCEL);
    });
    EXPECT_EQ(static_cast<KxAxes&>(axes).EditGradient(index), 0) << "cancelled";
    EXPECT_TRUE(shown);
    // Indexes start at 0, so GetCount() is the first one without an alignment.
    EXPECT_EQ(static_cast<KxAxes&>(axes).EditGradient(axes.GetCount()), 0) << "no such alignment";
}

// The lane is stored in the surface and the gradient in the alignment; both must change together
// on OK and return together with a single undo.
TEST(KxGradientEditDialog, TheLaneOfTheGradientChangesInOneUndoStepWithTheAlignment)
{
    using namespace kxgradienteditdialogtest;
    KxTestProject project;
    KxAxesFacade& axes = *AxesOf(project);
    const std::int64_t index = AddAxis(axes, true);
    auto* profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    ASSERT_TRUE(profiles);
    KxSurface* surface = profiles->GetSurface(profiles->AddSurface(QStringLiteral("A1")));
    // Both lanes start without a link to the gradient; GetVtIndex gives -1 for that.
    surface->SetLaneName(-1, QStringLiteral("Fahrbahn links"), 1, 1, 0);
    surface->SetLaneName(1, QStringLiteral("Fahrbahn rechts"), 1, 0, 0);
    KxRecordingFeedback feedback;
    VtDialog dialog(axes, *axes.GetAxis(index));
    dialog.SetFeedback(feedback);
    kxw::test::ModalDriver modal;
    modal.onModal(VtDialog::kTemplateId, [&dialog, &feedback, surface](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.comboSel(VtDialog::kLane), 0);
        d.select(VtDialog::kLane, 2);
        // A gradient that cannot be built leaves the lane as it was.
        dialog.GetList()->SetCurSel(3);
        // Station 450 is already taken by row 2, so the gradient is refused and row 3, the later
        // of the two, is selected.
        d.type(VtDialog::kStation, QStringLiteral("450"));
        d.click(IDOK);
        EXPECT_TRUE(d.window()->IsWindowVisible());
        EXPECT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(dialog.GetList()->GetCurSel(), 3);
        EXPECT_EQ(surface->GetVtIndex(1), -1);
        dialog.GetList()->SetCurSel(3);
        d.type(VtDialog::kStation, QStringLiteral("700"));
        d.type(VtDialog::kHeight, QStringLiteral("103.5"));
        // The rounding is emptied because row 3 is the last point of the gradient.
        d.type(VtDialog::kRounding, QString());
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const KxAxis* edited = axes.GetAxis(index);
    EXPECT_DOUBLE_EQ(edited->GetVtElement(std::int64_t{2})->GetEndElevation(), 103.5);
    // The surface is reached again through the edited alignment, so the check also covers the link
    // between the two after the commit.
    EXPECT_EQ(edited->GetSurface(*project)->GetVtIndex(1), 1);
    project.Undo();
    EXPECT_DOUBLE_EQ(axes.GetAxis(index)->GetVtElement(std::int64_t{2})->GetEndElevation(), 103.0);
    EXPECT_EQ(axes.GetAxis(index)->GetSurface(*project)->GetVtIndex(1), -1);
}
