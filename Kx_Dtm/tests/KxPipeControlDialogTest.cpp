// The pipe control task over a project: the alignments in its list, "&DGM" disabled without a terrain model, the
// refusals of a band with left above right and of an alignment without gradient (each keeping the dialog open with
// the focus on the field), "Berechnen" with the seam point's cover and the error line of its offset, a change that
// makes it due again, a click that takes another alignment, and the ends by "Schließen" and by Cancel.

#include "axistasks/ui/KxPipeControlDialog.h"

#include "KxAxisListFixture.h"
#include "KxAxisTaskChainSettings.h"
#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace kxpipecontroldialogtest
{
using D = KxPipeControlDialog;

/// The error lines besides the recorded list values.
class ErrorReports : public axislists::RecordingReports
{
public:
    // Keeps only the text and drops the type and the sender, so the comparisons of this fixture
    // say nothing about those two.
    int WriteError(int, const QString&, const QString& text) override
    {
        errors << text;
        return 1;
    }
    QStringList errors;
};

// One project with two alignments, two terrain lines and one selected seam point, which gives a
// computation exactly one result. The numbers of the tests rest on the stored settings below: band
// -2.0 to +2.0, tolerances 0.20.
class KxPipeControlDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        settings.Reset();
        view.Create(new QWidget);
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        ASSERT_NE(axes, nullptr);
        seam.pObjType = KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("15"), 1, 0);
        terrain.pObjType = KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("4"), 1, 0);
        // The pipe east at 99.5 m, a second alignment north without gradient.
        auto pipe = std::make_unique<KxAxis>(QStringLiteral("Kanal"));
        // The third argument is the direction: 100 runs east and 0, as in the second alignment,
        // runs north. The fifth is the length, so this one ends at x = 100 and the other, from
        // (200, 0), at y = 50.
        pipe->AddHzElement(0.0, 0.0, 100.0, 0.0, 100.0, 0.0, 0.0, 1);
        pipe->AddVtElement(99.5, 99.5, 0.0, 100.0, 0.0, 0.0);
        axes->AddAxis(std::move(pipe), 0);
        auto other = std::make_unique<KxAxis>(QStringLiteral("Ohne"));
        other->AddHzElement(200.0, 0.0, 0.0, 0.0, 50.0, 0.0, 0.0, 1);
        axes->AddAxis(std::move(other), 0);
        int mode = 0;
        std::vector<std::int64_t> ends;
        // The order of the loops matters for the polylines: y = 1.5 comes first with both its
        // ends, so ends[0] and ends[1] are the left line at 101.0, and ends[2] and ends[3] the
        // right line at 102.0. The ends are not selected.
        for (const double y : {1.5, -1.5})
            for (const double x : {0.0, 100.0})
                ends.push_back(project->AddTaskPoint(QStringLiteral("G%1_%2").arg(y).arg(x),
                                                     KxPoint3D(x, y, y > 0 ? 101.0 : 102.0), 7u, tag_OBJINFO(), &mode,
                                                     feedback));
        project->AddNamedTaskPolyline(QStringLiteral("GL"), ends.data(), 2, terrain);
        project->AddNamedTaskPolyline(QStringLiteral("GR"), ends.data() + 2, 2, terrain);
        // y = -0.25 lies 0.25 m right of the pipe, just over the horizontal tolerance of 0.20,
        // while the height 99.5 is exactly that of the gradient. So one mark and one error line
        // are due, not two.
        const std::int64_t n =
            project->AddTaskPoint(QStringLiteral("N1"), KxPoint3D(30.0, -0.25, 99.5), 7u, seam, &mode, feedback);
        project->SetPointSel(n, 1);
    }
    void TearDown() override
    {
        // The dialog goes before Restore, so nothing it might store on its way out can follow the
        // restored settings. The events run last, in several rounds because handling one event can
        // post another, and while the fixture's members still exist.
        dialog.reset();
        settings.Restore();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The fixture keeps the dialog; the returned pointer is good until TearDown or the next Open.
    // SetReports has to come before the first click on IDOK, so that the listing lands in the
    // recorder.
    D* Open(KxAxis* axis)
    {
        dialog = std::make_unique<D>(project.base(), *axes, axis, &view, &feedback);
        dialog->SetReports(&reports);
        return dialog.get();
    }

    axistasksettings::ChainSettings settings{QStringLiteral("PipeControlDialog"),
                                             {{QStringLiteral("LEFT"), QStringLiteral("-2.0")},
                                              {QStringLiteral("RIGHT"), QStringLiteral("+2.0")},
                                              {QStringLiteral("DIAMETER"), QStringLiteral("1.20")},
                                              {QStringLiteral("CJOINT"), QStringLiteral("15")},
                                              {QStringLiteral("TOLHZ"), QStringLiteral("0.20")},
                                              {QStringLiteral("TOLVT"), QStringLiteral("0.20")},
                                              {QStringLiteral("TERRAINMODE"), QStringLiteral("0")},
                                              {QStringLiteral("CTERRAIN"), QStringLiteral("4")},
                                              {QStringLiteral("SOIL"), QStringLiteral("0.25")}}};
    KxTaskEndHost view;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    tag_OBJINFO seam;
    tag_OBJINFO terrain;
    ErrorReports reports;
    // Declared last and so destroyed first, since it holds pointers to the view, the feedback and
    // the reports above.
    std::unique_ptr<D> dialog;
};

TEST_F(KxPipeControlDialogTest, ChecksTheSeamPointAndMakesItDueAgainOnAChange)
{
    D* d = Open(nullptr);
    kxw::test::UiProbe ui(d);
    EXPECT_EQ(ui.caption(), QStringLiteral("Leitungskontrolle (BRESKE)"));
    EXPECT_EQ(d->GetAxis(), axes->GetAxis(QStringLiteral("Kanal"))) << "the first alignment without a given one";
    EXPECT_FALSE(ui.enabled(D::kDtm)) << "no terrain model";
    EXPECT_EQ(ui.check(D::kPolylines), 1);
    EXPECT_TRUE(ui.enabled(D::kTerrainType));
    // There is nothing to show until a computation has run; the click on IDOK below turns both
    // buttons round.
    EXPECT_FALSE(ui.enabled(D::kResult));
    EXPECT_EQ(ui.text(D::kLeft), QStringLiteral("-2.0"));
    EXPECT_EQ(ui.text(D::kRight), QStringLiteral("+2.0"));

    ui.click(IDOK);
    ASSERT_NE(d->Computation(), nullptr);
    ASSERT_EQ(d->Computation()->Results().size(), 1u);
    // Mean of the two terrain heights less the pipe: (101.0 + 102.0) / 2 - 99.5 = 2.0. The point's
    // own offset of 0.25 does not weight the mean.
    EXPECT_NEAR(d->Computation()->Results()[0]->GetCover(), 2.0, 1e-9);
    EXPECT_EQ(reports.Field(QStringLiteral("$REMHZ")), QStringList{QStringLiteral("!!!!!")});
    EXPECT_EQ(reports.errors,
              QStringList{QStringLiteral("Der Nahtpunkt 'N1' ist weiter als 0.200 m von der Achse entfernt.")});
    EXPECT_FALSE(ui.enabled(IDOK));
    EXPECT_TRUE(ui.enabled(D::kResult));

    // 0.30 would accept the offset of 0.25, but typing only makes the computation due; it does not
    // run one by itself.
    ui.type(D::kToleranceHz, QStringLiteral("0.30"));
    EXPECT_TRUE(ui.enabled(IDOK)) << "a changed value makes it due";
    EXPECT_FALSE(ui.enabled(D::kResult));
    // A value out of tolerance goes to the reports as an error line and asks the user nothing.
    EXPECT_TRUE(feedback.Questions().isEmpty());

    ui.click(D::kClose);
    EXPECT_EQ(view.ended, 1);
}

TEST_F(KxPipeControlDialogTest, ABadBandOrAnAlignmentWithoutGradientKeepsTheDialogOpen)
{
    D* d = Open(nullptr);
    kxw::test::UiProbe ui(d);
    ui.type(D::kLeft, QStringLiteral("2.0"));
    ui.type(D::kRight, QStringLiteral("-2.0"));
    ui.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxPipeControl::kBadBandText);
    EXPECT_EQ(ui.focusId(), D::kLeft);
    // The band is put right again so that the next refusal can come only from the missing
    // gradient. The recorded questions add up over the test, hence index 1 further down.
    ui.type(D::kLeft, QStringLiteral("-2.0"));
    ui.type(D::kRight, QStringLiteral("2.0"));

    // A click on the second alignment in the view takes it.
    EXPECT_EQ(d->CatchCoords(200.3, 20.0, 1.0, 1), 1);
    EXPECT_EQ(d->GetAxis(), axes->GetAxis(QStringLiteral("Ohne")));
    ui.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions()[1].question.textId, KxPipeControl::kNoGradientText);
    EXPECT_EQ(ui.focusId(), D::kAxisList);
    EXPECT_EQ(view.ended, 0);
    // Both refusals come before a template is loaded, so a refused click leaves no half-written
    // list behind.
    EXPECT_TRUE(reports.loaded.isEmpty()) << "nothing listed";
    d->Close();
    EXPECT_EQ(view.ended, 1);
}
} // namespace kxpipecontroldialogtest
