// The development of the cylinder offset dialog's cylinder into a new project, offscreen as the menu opens it:
// "&Projekt..." once the offsets are listed, the bottom cut, counter-clockwise, inside positive, and the new
// project's points where numpy puts them (data/objects3d/cylinder_development_reference.py), with the plane of the
// developed mantle and the list; an empty name is refused and the dialog stays.

#include "objects3d/ui/KxCylindProjDlg.h"

#include "KxO3DDialogFixture.h"
#include "KxO3DOracle.h"
#include "KxO3DTaskTestLog.h"
#include "geometry/KxPoint3D.h"
#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/ui/KxCylindOffsetDialog.h"
#include "platform/KxIds.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxcylindprojdlgtest
{
// Path of the reference output, handed to kxo3dtest::Oracle, in which the rows are looked up by
// label.
const QString kOracle = QStringLiteral("objects3d/cylinder_development.out");
// Absolute tolerance for each coordinate, so both sides have to agree in the project's own length
// unit and not just relatively.
constexpr double kTight = 1e-9;

// Gives the numbers of the row with this label. The tests index the result directly, so a row has
// to hold as many values as its reader uses: three for X0_k, four for D1_k and one for D1_COUNT.
std::vector<double> Expected(const QString& label)
{
    return kxo3dtest::Oracle(label, 0, kOracle);
}

// SetEmptyProjectMaker gets a plain function, which cannot capture the fixture, so the fixture's
// target project reaches Developed() through this pointer. It has to be set before a development
// is stored, because Developed() dereferences it without a check.
KxTestProject* g_developed = nullptr;
KxProject* Developed()
{
    return g_developed->get();
}

class KxCylindProjDlgTest : public KxO3DDialogFixture
{
protected:
    void SetUp() override
    {
        KxO3DDialogFixture::SetUp();
        m_objects->ReplaceObject3D(
            -1, std::make_unique<KxO3Dcylinder>(QStringLiteral("4|Rohr|100|200|50|30|70|0|1.5|20|"), nullptr), -1, 0);
        // The five measured points P0 to P4 come from the same reference output as the expected
        // development. Their numbers matter later, when a developed point is matched to its source
        // by name.
        for (int k = 0; k < 5; ++k) {
            const std::vector<double> p = Expected(QStringLiteral("X0_%1").arg(k));
            int mode = 0;
            m_project->StartUndoGroup(1, 0);
            m_project->AddTaskPoint(QStringLiteral("P%1").arg(k), KxPoint3D(p[0], p[1], p[2]), 7, tag_OBJINFO(), &mode,
                                    KxFeedback::Silent());
            m_project->CloseUndoGroup();
        }
        m_offsets.reset(kxo3dtasktest::Started<KxCylindOffsetDialog>(*m_objects, "RunOffsetCylindDialog",
                                                                     m_project.base(), &m_host, 0));
        ASSERT_NE(m_offsets, nullptr);
        m_offsets->SetFeedback(m_feedback);
        m_offsets->SetReports(&m_reports);
        // The target is published before the maker is installed, so Developed() finds a project
        // from its first call on.
        g_developed = &m_target;
        KxProject::SetEmptyProjectMaker(&Developed);
    }
    void TearDown() override
    {
        // The dialog goes first and its pending events are delivered while the maker and the
        // target pointer still stand. Only then is the global state taken back, so the next test
        // starts without it.
        m_offsets.reset();
        QCoreApplication::processEvents();
        KxProject::SetEmptyProjectMaker(nullptr);
        g_developed = nullptr;
    }
    /// The offsets listed, then "&Projekt...": the development's controls.
    kxw::test::UiProbe Development()
    {
        kxw::test::UiProbe offsets(m_offsets.get());
        EXPECT_FALSE(offsets.enabled(KxCylindOffsetDialog::kDevelop)) << "nothing listed yet";
        offsets.click(IDOK);
        EXPECT_TRUE(offsets.enabled(KxCylindOffsetDialog::kDevelop));
        offsets.click(KxCylindOffsetDialog::kDevelop);
        // EXPECT and not ASSERT, since a fatal gtest assertion cannot be used in a function that
        // returns a value.
        EXPECT_NE(m_offsets->GetDevelopment(), nullptr);
        return kxw::test::UiProbe(m_offsets->GetDevelopment());
    }

    KxTestProject m_target;
    KxRecordingReports m_reports;
    std::unique_ptr<KxCylindOffsetDialog> m_offsets;
};

TEST_F(KxCylindProjDlgTest, TheBottomCutCounterClockwiseWithInsidePositiveGivesNumpysDevelopment)
{
    kxw::test::UiProbe ui = Development();
    EXPECT_EQ(ui.text(KxCylindProjDlg::kProjectName), QStringLiteral("Rohr"));
    EXPECT_EQ(ui.check(KxCylindProjDlg::kTop), 1);
    EXPECT_FALSE(ui.enabled(KxCylindProjDlg::kAngle));
    ui.click(KxCylindProjDlg::kBottom);
    ui.click(KxCylindProjDlg::kCounterClockwise);
    ui.click(KxCylindProjDlg::kInsidePositive);
    ui.type(KxCylindProjDlg::kProjectName, QStringLiteral("Abwicklung"));
    // Length of the log before OK. Cutting the log here later leaves just the lines the
    // development wrote, without those of the offset list.
    const std::size_t listed = std::size_t(m_reports.log.size());
    ui.click(IDOK);
    EXPECT_EQ(m_host.ended, 1) << "the offset dialog closes with the development";
    // Fatal, because the loop below asks the reference for one D1 row per point and a surplus
    // point would have none.
    ASSERT_EQ(m_target->GetPointCount(), std::int64_t(Expected(QStringLiteral("D1_COUNT")).at(0)));
    for (std::int64_t k = 0; k < m_target->GetPointCount(); ++k) {
        const std::vector<double> e = Expected(QStringLiteral("D1_%1").arg(k));
        const KxPoint3D p = m_target->GetPoint3D(k);
        EXPECT_NEAR(p.x, e[0], kTight) << k;
        EXPECT_NEAR(p.y, e[1], kTight) << k;
        EXPECT_NEAR(p.z, e[2], kTight) << k;
        // The fourth value of a row is the number of the source point, so a 3 expects the name P3.
        // This catches points with the right place but the wrong identity.
        EXPECT_EQ(m_target->GetPointName(k, 0).trimmed(), QStringLiteral("P%1").arg(int(e[3])));
    }
    KxObjects3DFacade* objects = KxO3Ddialog::GetObjects3D(m_target.get());
    ASSERT_NE(objects, nullptr);
    ASSERT_EQ(objects->GetCount(), 1);
    EXPECT_EQ(objects->GetObject3D(0)->GetType(), KxObject3D::kPlane);
    const QStringList list = m_reports.log.mid(qsizetype(listed));
    EXPECT_TRUE(list.contains(QStringLiteral("Load O3D.OffsetCylinder4 1")));
    EXPECT_TRUE(list.contains(QStringLiteral("$VIEWPOINT=Gegen den Uhrzeigersinn")));
    EXPECT_TRUE(list.contains(QStringLiteral("$DISTANCE=Punktabstand (positiv = innerhalb)")));
    EXPECT_TRUE(list.contains(QStringLiteral("ANGLE=200")));
    ExpectKeysInTemplates(list);
}

TEST_F(KxCylindProjDlgTest, AnEmptyNameIsRefusedAndTheDialogStays)
{
    kxw::test::UiProbe ui = Development();
    // Two blanks, not an empty text: a name of blanks alone has to be refused as well.
    ui.type(KxCylindProjDlg::kProjectName, QStringLiteral("  "));
    ui.click(IDOK);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, unsigned(KxCylindProjDlg::kEmptyName));
    EXPECT_EQ(m_target->GetPointCount(), 0);
    // Neither dialog may have ended: the target has no points, the host saw no closing and the
    // development is not marked as stored.
    EXPECT_EQ(m_host.ended, 0);
    EXPECT_EQ(m_offsets->GetDevelopment()->IsStored(), 0);
}
} // namespace kxcylindprojdlgtest
