// Kx3DtransDialog offscreen: every object starts ticked and OK carries all of them, of every kind, by a conformal 3D
// Helmert transformation as numpy does, with or without its scale, as one undo step; a transformation that is not
// conformal is refused with 24752; with nothing ticked OK says 24751, or ticks the current row and beeps; OK before
// a transformation is loaded beeps and opens the load. The scale, when applied, reaches lengths and radii.
// Expected numbers from data/objects3d/o3d_transform_reference.py.

#include "objects3d/ui/Kx3DtransDialog.h"

#include "api/KxGeoO3Dline.h"
#include "api/KxProject.h"
#include "facade/KxObjects3DFacade.h"
#include "list/ui/KxListCtrl.h"
#include "objects3d/KxO3Dsphere.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "platform/KxIds.h"
#include "transform/ui/KxTransLoadDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace kx3dtransdialogtest
{
// o3d_transform_reference.py, "params".
const double kHelmert[12] = {1000,
                             2000,
                             30,
                             1.4377901098535228,
                             -0.34584418616113943,
                             0.36498569082159399,
                             1.4521462383488637,
                             1.4760731191744318,
                             0.25129942082291873,
                             -0.089759389173107107,
                             -0.22258716383223687,
                             0.14718390315447069};

class Kx3DtransDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_host.Create(new QWidget);
        m_objects = KxO3Ddialog::GetObjects3D(m_project.get());
        ASSERT_NE(m_objects, nullptr);
        Open();
    }
    /// A line and a sphere, and the dialog on them.
    void Open()
    {
        m_objects->ReplaceObject3D(
            -1, std::make_unique<KxO3Dline>(QStringLiteral("1|ACHSE|12.5|-7.25|3|37.5|70|0|40.25|"), nullptr), -1, 0);
        m_objects->ReplaceObject3D(-1, std::make_unique<KxO3Dsphere>(-4.0, 8.0, 2.0, 0.1), -1, 0);
        m_dialog = std::make_unique<Kx3DtransDialog>(*m_objects, &m_host, m_project.base(), -1);
        m_dialog->SetFeedback(m_feedback);
    }
    void TearDown() override
    {
        m_dialog.reset();
        QCoreApplication::processEvents();
    }
    KxTransformation Helmert() const
    {
        KxTransformation helmert;
        helmert.SetParams(kHelmert, 12);
        return helmert;
    }
    const KxO3Dline& Line() const { return *dynamic_cast<const KxO3Dline*>(m_objects->GetObject3D(0)); }

    KxTestProject m_project;
    KxTaskEndHost m_host;
    KxRecordingFeedback m_feedback;
    KxObjects3DFacade* m_objects = nullptr;
    std::unique_ptr<Kx3DtransDialog> m_dialog;
};

TEST_F(Kx3DtransDialogTest, OKCarriesEveryObjectAsNumpyDoesInOneUndoStep)
{
    struct Case
    {
        int scale;
        double end[3];
        double length, radius; // the 40.25 m line and the 0.1 m sphere, times the set's scale 1.5 or not
    };
    // o3d_transform_reference.py, "end-scaled" and "end-unscaled".
    for (const Case c : {Case{1, {1044.160076558244, 2042.698484094791, 57.505211153600}, 60.375, 0.15},
                         Case{0, {1036.517932700598, 2026.387316976434, 48.529739606317}, 40.25, 0.1}}) {
        if (!m_dialog) Open();
        // The list shows the lines; the sphere is ticked too.
        EXPECT_EQ(m_dialog->GetShownKind(), 1);
        ASSERT_EQ(m_dialog->GetList()->GetItemCount(), 1);
        m_dialog->TakeTransformation(Helmert());
        EXPECT_TRUE(m_dialog->GetDlgItem(int(Kx3DtransDialog::kApplyScale))->IsWindowEnabled());
        EXPECT_EQ(m_dialog->IsDlgButtonChecked(Kx3DtransDialog::kApplyScale), 1);
        m_dialog->CheckDlgButton(Kx3DtransDialog::kApplyScale, c.scale);
        m_dialog->OnOK();
        EXPECT_EQ(m_host.ended, 1);
        double start[3], end[3];
        Line().GetStartingPoint(start);
        Line().GetEndPoint(end);
        // o3d_transform_reference.py, "start".
        EXPECT_NEAR(start[0], 1021.233644985306, 1e-9);
        EXPECT_NEAR(start[1], 1993.764982739721, 1e-9);
        EXPECT_NEAR(start[2], 30.578796511750, 1e-9);
        // The line's frame turns with the suite's ten-digit pi: its far end 40 m away agrees to 1e-8 m.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(end[i], c.end[i], 1e-8) << c.scale << " " << i;
        EXPECT_NEAR(Line().GetLength(), c.length, 1e-9) << c.scale;
        const auto* sphere = dynamic_cast<const KxO3Dsphere*>(m_objects->GetObject3D(1));
        double centre[3];
        sphere->GetCenter(centre);
        EXPECT_NEAR(centre[0], 991.984684912943, 1e-9);
        EXPECT_NEAR(centre[2], 35.019966118914, 1e-9);
        EXPECT_NEAR(sphere->GetRadius(), c.radius, 1e-12) << c.scale;
        m_project.Undo();
        Line().GetStartingPoint(start);
        EXPECT_DOUBLE_EQ(start[0], 12.5);
        m_dialog.reset();
        m_objects->DeleteContents();
        m_host.ended = 0;
    }
}

TEST_F(Kx3DtransDialogTest, ATransformationThatIsNotConformalIsRefusedWith24752)
{
    double affine[12];
    std::copy(kHelmert, kHelmert + 12, affine);
    affine[KxTransformation::kA12] += 0.01;
    KxTransformation skew;
    skew.SetParams(affine, 12);
    m_dialog->TakeTransformation(skew);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions().front().question.textId, 24752u);
    EXPECT_EQ(m_feedback.Questions().front().question.picture, 1090u);
    EXPECT_FALSE(m_dialog->GetDlgItem(int(Kx3DtransDialog::kApplyScale))->IsWindowEnabled());
}

TEST_F(Kx3DtransDialogTest, WithNothingTickedOKTicksTheCurrentRowOrSays24751)
{
    kxw::RecordingBeep beeps;
    m_dialog->TakeTransformation(Helmert());
    m_dialog->OnUnselectAll();
    m_dialog->OnOK();
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions().front().question.textId, 24751u);
    EXPECT_EQ(m_host.ended, 0);
    // A click on the line makes it current: OK then ticks it and beeps, and the next OK carries it alone.
    EXPECT_EQ(m_dialog->CatchObj3D(0), 1);
    m_dialog->OnOK();
    EXPECT_EQ(beeps.Count(), 1);
    EXPECT_EQ(m_dialog->GetList()->GetCheck(0), 1);
    EXPECT_EQ(m_objects->GetObject3D(0)->IsSelected(), 1);
    EXPECT_EQ(m_host.ended, 0);
    m_dialog->OnOK();
    EXPECT_EQ(m_host.ended, 1);
    double centre[3];
    dynamic_cast<const KxO3Dsphere*>(m_objects->GetObject3D(1))->GetCenter(centre);
    EXPECT_DOUBLE_EQ(centre[0], -4.0);
}
TEST_F(Kx3DtransDialogTest, OKBeforeATransformationIsLoadedBeepsAndOpensTheLoadInstead)
{
    kxw::RecordingBeep beeps;
    kxw::test::ModalDriver modal;
    modal.onModal(KxTransLoadDialog::kTemplateId, [](kxw::test::UiProbe& load) { load.close(); });
    m_dialog->OnOK();
    EXPECT_EQ(beeps.Count(), 1);
    EXPECT_EQ(modal.dialogs(), QList<unsigned>{KxTransLoadDialog::kTemplateId});
    EXPECT_EQ(m_host.ended, 0) << "a cancelled load leaves the dialog open";
    double start[3];
    Line().GetStartingPoint(start);
    EXPECT_DOUBLE_EQ(start[0], 12.5);
}
} // namespace kx3dtransdialogtest
