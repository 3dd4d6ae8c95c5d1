// The best-fit circle task: a target radius of 0 refused, the fit through selected points, and OK storing the
// circle with its centre point in one undo step.

#include "axistasks/ui/KxAxisCircleDialog.h"

#include "KxAxisTaskChainSettings.h"
#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "geometry/KxPoint3D.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectType.h"
#include "platform/KxIds.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kxaxiscircledialogtest
{
using D = KxAxisCircleDialog;

TEST(KxAxisCircleDialog, TargetRadiusZeroIsRefusedAndTheCircleComesWithItsCentreInOneUndoStep)
{
    KxDtmRegisterResources();
    axistasksettings::ChainSettings settings{QStringLiteral("AxisCircle"),
                                             {{"CENTER", "1"}, {"CPNAME", "Mittelpunkt"}, {"REPORT", "1"}}};
    // The settings outlast the dialog: they are set before it is built and given back only after
    // it is destroyed at the end.
    settings.Reset();
    KxTestProject project;
    KxRecordingFeedback feedback;
    int mode = 0;
    // Six points on the circle about (200, 300) with R 15, and a far point that is not selected.
    for (int i = 0; i < 6; ++i) {
        // Angles of 0 to 5.5 rad stay below a full turn, so the six points are distinct and spread
        // round the whole circle.
        const double a = 1.1 * i;
        const std::int64_t index = project->AddTaskPoint(
            QStringLiteral("K%1").arg(i), KxPoint3D(200.0 + 15.0 * std::sin(a), 300.0 + 15.0 * std::cos(a), 0.0), 3u,
            tag_OBJINFO(), &mode, feedback);
        project->SetPointSel(index, 1);
    }
    // Were this point to enter the fit, both the row count of 6 and the radius of 15 would fail.
    project->AddTaskPoint(QStringLiteral("Weit"), KxPoint3D(900.0, 900.0, 0.0), 3u, tag_OBJINFO(), &mode, feedback);
    KxTaskEndHost view;
    view.Create(new QWidget);
    auto d = std::make_unique<D>(project.base(), &view);
    d->SetFeedback(feedback);
    d->SetReports(nullptr);
    kxw::test::UiProbe ui(d.get());
    EXPECT_EQ(ui.caption(), QStringLiteral("Ausgleichender Kreis (2D)"));
    ASSERT_EQ(d->GetList()->GetItemCount(), 6) << "the selected points only";

    // A click toggles the box, so it is made only when the box is not yet checked; the same holds
    // for the boxes before OK, where kReport is to be off.
    if (!ui.check(D::kTargetOn)) ui.click(D::kTargetOn);
    EXPECT_TRUE(ui.enabled(D::kTarget));
    ui.type(D::kTarget, QStringLiteral("0"));
    ui.click(D::kCompute);
    EXPECT_FALSE(d->Computation().HasResult());
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Questions()[0].question.Formatted().contains(QStringLiteral("Soll-Radius größer Null")));

    // The second click switches the target radius off again while 0 still stands in its field.
    // Only then does Compute fit a free radius.
    ui.click(D::kTargetOn);
    ui.click(D::kCompute);
    ASSERT_TRUE(d->Computation().HasResult());
    EXPECT_NEAR(d->Computation().Radius(), 15.0, 1e-6);
    // The points lie exactly on the circle, so column 2 must read zero in each row, apart from
    // rounding.
    for (int row = 0; row < 6; ++row)
        EXPECT_NEAR(d->GetList()->GetItemText(row, 2).toDouble(), 0.0, 1e-3) << row;
    EXPECT_TRUE(ui.text(D::kRadius).startsWith(QStringLiteral("Radius = 15.0000")));

    if (!ui.check(D::kToProject)) ui.click(D::kToProject);
    if (!ui.check(D::kCentre)) ui.click(D::kCentre);
    if (ui.check(D::kReport)) ui.click(D::kReport);
    ui.type(D::kCentreName, QStringLiteral("M1"));
    ui.type(D::kName, QStringLiteral("Kreis"));
    // The count before OK is also the index at which the centre point is appended, and the number
    // to which one Undo must return.
    const std::int64_t points = project->GetPointCount();
    ui.click(IDOK);
    EXPECT_EQ(view.ended, 1);
    auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    ASSERT_EQ(axes->GetCount(), 1);
    ASSERT_EQ(project->GetPointCount(), points + 1);
    EXPECT_EQ(project->GetPointName(points, 0).trimmed(), QStringLiteral("M1"));
    EXPECT_NEAR(project->GetPoint3D(points).x, 200.0, 1e-6);
    EXPECT_NEAR(project->GetPoint3D(points).y, 300.0, 1e-6);
    project.Undo();
    EXPECT_EQ(axes->GetCount(), 0);
    EXPECT_EQ(project->GetPointCount(), points);
    // The dialog goes first, while the view and project it was given still exist; the event rounds
    // then let posted events run before the settings change back.
    d.reset();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    settings.Restore();
}
} // namespace kxaxiscircledialogtest
