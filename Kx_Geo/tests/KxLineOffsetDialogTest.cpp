// KxLineOffsetDialog offscreen, built as the geodetic facade's starter builds it: a project without polylines opens
// on the measurement line with "&Polylinie" disabled and the measurement-line dialog open; a measurement line
// computes and offers the results, a point 70 m left is left out; limits that cannot hold a point are told in
// polyline mode; the selected-points choice falls back to all points when the selection goes; closing ends the
// task; the foot points of a computation go through the foot-point dialog into the project.

#include "linecons/ui/KxLineOffsetDialog.h"

#include "KxObsListFiles.h"
#include "api/KxProject.h"
#include "linecons/KxRefLine.h"
#include "linecons/ui/KxAddNadirDialog.h"
#include "linecons/ui/KxRefLineDialog.h"
#include "objects/KxObjectType.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace kxlineoffsetdialogtest
{
/// With the program's templates: the lists of the task are written through them without a complaint.
class KxLineOffsetDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        a = Add("A", 1000.0, 2000.0, 100.0);
        b = Add("B", 1000.0, 2100.0, 102.0);
        Add("R", 1010.0, 2030.0, 0.0);
        Add("W", 930.0, 2050.0, 0.0);
        view.Create(new QWidget);
    }
    void TearDown() override
    {
        delete dialog;
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    std::int64_t Add(const char* name, double x, double y, double z)
    {
        int mode = 0;
        project->StartUndoGroup(1, 0);
        const std::int64_t index =
            project->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(x, y, z), z != 0.0 ? 7u : 3u, tag_OBJINFO(),
                                  &mode, KxFeedback::Silent());
        project->CloseUndoGroup();
        return index;
    }
    /// As the starter makes it.
    void Open()
    {
        dialog = new KxLineOffsetDialog(&view, project.base());
        dialog->SetFeedback(feedback);
    }
    /// The measurement line A (abscissa 0) - B (abscissa 100) north.
    void DefineLine()
    {
        KxRefLine::Values values;
        values.point1 = a;
        values.point2 = b;
        values.abscissa2 = 100.0;
        std::optional<KxRefLine> line =
            KxRefLine::Define(KxPoint(1000.0, 2000.0), KxPoint(1000.0, 2100.0), 0.0, 0.0, 0.0, 100.0, 1.0, 1e-4);
        ASSERT_TRUE(line);
        line->SetHeights(100.0, 102.0);
        dialog->SetLine(values, *line);
    }
    QStringList Names() const
    {
        QStringList names;
        for (std::int64_t i = 0; i < project->GetPointCount(); ++i)
            names << project->GetPointName(i, 0).trimmed();
        return names;
    }

    KxTestProject project;
    KxTaskEndHost view;
    KxRecordingFeedback feedback;
    KxLineOffsetDialog* dialog = nullptr;
    std::int64_t a = -1, b = -1;
};

using D = KxLineOffsetDialog;

TEST_F(KxLineOffsetDialogTest, WithoutPolylinesItOpensOnTheMeasurementLineAndComputesAlongIt)
{
    Open();
    kxw::test::UiProbe ui(dialog);
    EXPECT_EQ(dialog->GetKind(), 1);
    EXPECT_FALSE(ui.enabled(D::kPolyline));
    EXPECT_EQ(ui.check(D::kRefLineKind), 1);
    ASSERT_TRUE(dialog->GetRefLineDialog()) << "the measurement line is asked for at once";
    EXPECT_FALSE(ui.enabled(D::kResult));
    EXPECT_FALSE(ui.enabled(D::kFeet));

    DefineLine();
    EXPECT_EQ(ui.text(D::kLineLabel), QStringLiteral("A - B, Maßstab = 1.000000"));
    ui.click(IDOK);
    EXPECT_TRUE(dialog->IsComputed());
    EXPECT_TRUE(ui.enabled(D::kResult));
    EXPECT_TRUE(ui.enabled(D::kFeet));
    EXPECT_FALSE(ui.enabled(IDOK));
    // A, B (on the line) and R (10 m right); W lies 70 m left of the corridor of -60 .. +60.
    std::vector<std::int64_t> expected = {a, b, project->GetPointIndex(QStringLiteral("R"), nullptr)};
    EXPECT_EQ(dialog->GetDropped(), expected);
    double start[3], end[3];
    dialog->GetFootRecords(start, end);
    EXPECT_EQ(start[2], 100.0);
    EXPECT_EQ(end[2], 102.0);
}

TEST_F(KxLineOffsetDialogTest, TheFootPointsOfAComputationAreStoredThroughTheirDialog)
{
    Open();
    DefineLine();
    dialog->CheckDlgButton(D::kSelectedPoints, 0);
    dialog->CheckDlgButton(D::kAllPoints, 1);
    dialog->OnOK();
    ASSERT_TRUE(dialog->IsComputed());
    kxw::test::ModalDriver modal;
    modal.onModal(KxAddNadirDialog::kTemplate, [](kxw::test::UiProbe& d) {
        d.type(KxAddNadirDialog::kName, QStringLiteral("F1"));
        EXPECT_TRUE(d.enabled(KxAddNadirDialog::kIncrement));
        if (!d.check(KxAddNadirDialog::kIncrement)) d.click(KxAddNadirDialog::kIncrement);
        d.click(KxAddNadirDialog::kFromLine);
        d.click(IDOK);
    });
    dialog->StoreFeet();
    EXPECT_EQ(Names(), (QStringList{"A", "B", "R", "W", "F1", "F2", "F3"}));
    const KxPoint3D foot = project->GetPoint3D(project->GetPointIndex(QStringLiteral("F3"), nullptr));
    EXPECT_NEAR(foot.x, 1000.0, 1e-9);
    EXPECT_NEAR(foot.y, 2030.0, 1e-9);
    EXPECT_NEAR(foot.z, 100.6, 1e-9) << "the line's height at the foot";
}

TEST_F(KxLineOffsetDialogTest, APolylineWithLimitsThatCannotHoldAPointIsRefusedWithItsMessage)
{
    const std::int64_t vertices[2] = {a, b};
    ASSERT_GE(project->AddPolyline(QStringLiteral("L1"), vertices, 2), 0);
    Open();
    kxw::test::UiProbe ui(dialog);
    EXPECT_EQ(dialog->GetKind(), 0);
    EXPECT_TRUE(ui.enabled(D::kPolyline));
    EXPECT_FALSE(dialog->GetRefLineDialog());
    ui.type(D::kLeft, QStringLiteral("10"));
    ui.type(D::kRight, QStringLiteral("-10"));
    ui.click(IDOK);
    EXPECT_FALSE(dialog->IsComputed());
    EXPECT_EQ(feedback.Messages().value(0),
              QStringLiteral("Bitte geben Sie für die Abstände (links/rechts) sinnvolle Werte ein."));
    // Without the alignment library the polyline gives no alignment: nothing is computed, and the user is told.
    ui.type(D::kRight, QStringLiteral("20"));
    ui.click(IDOK);
    EXPECT_FALSE(dialog->IsComputed());
    EXPECT_TRUE(feedback.Messages().value(1).startsWith(QStringLiteral("Die gewünschte(n) Operation(en)")))
        << feedback.Messages().value(1).toStdString();
    EXPECT_FALSE(ui.enabled(D::kFeet));
}

TEST_F(KxLineOffsetDialogTest, ThePreviewDrawsTheLineItsCorridorAndTheFeetWithinIt)
{
    Open();
    DefineLine();
    kxw::test::UiProbe ui(dialog);
    ui.type(D::kLeft, QStringLiteral("-20"));
    ui.type(D::kRight, QStringLiteral("20"));
    kxw::RecordingDC dc;
    // One pixel per metre, the plan's top left at (900, 2200).
    const auto draw = [&] {
        dc.Clear();
        dialog->Draw(&dc, 1.0, 900.0, 1.0, 2200.0, 0x0000FF, 1.0);
        return dc.OpsOf(kxw::RecordingDC::Op::Line);
    };
    dialog->GetRefLineDialog()->OnCancel();
    QCoreApplication::processEvents();
    const QList<kxw::RecordingDC::Op> lines = draw();
    // The line A-B, the corridor borders at -20 and +20.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0].from, QPoint(100, 200));
    EXPECT_EQ(lines[0].to, QPoint(100, 100));
    const auto has = [&](const QList<kxw::RecordingDC::Op>& ops, QPoint from, QPoint to) {
        return std::any_of(ops.begin(), ops.end(), [&](const auto& op) { return op.from == from && op.to == to; });
    };
    EXPECT_TRUE(has(lines, QPoint(80, 200), QPoint(80, 100)));
    EXPECT_TRUE(has(lines, QPoint(120, 200), QPoint(120, 100)));
    EXPECT_FALSE(has(lines, QPoint(110, 170), QPoint(100, 170))) << "no feet without the preview";
    ui.click(D::kPreview);
    const QList<kxw::RecordingDC::Op> preview = draw();
    EXPECT_TRUE(has(preview, QPoint(110, 170), QPoint(100, 170))) << "R to its foot";
    EXPECT_FALSE(has(preview, QPoint(30, 150), QPoint(100, 150))) << "W lies outside the corridor";
}

TEST_F(KxLineOffsetDialogTest, TheSelectedPointsFallBackToAllPointsWhenTheSelectionGoesAndClosingEndsTheTask)
{
    project->SetPointSel(a, 1);
    Open();
    kxw::test::UiProbe ui(dialog);
    EXPECT_EQ(ui.check(D::kSelectedPoints), 1) << "selected points preset while there are some";
    project->SetPointSel(a, 0);
    dialog->SendMessage(kxm::WM_TIMER, D::kTimer, 0);
    EXPECT_EQ(ui.check(D::kSelectedPoints), 0);
    EXPECT_EQ(ui.check(D::kAllPoints), 1);
    EXPECT_FALSE(ui.enabled(D::kSelectedPoints));
    ui.click(IDCANCEL);
    EXPECT_EQ(view.ended, 1);
}
} // namespace kxlineoffsetdialogtest
