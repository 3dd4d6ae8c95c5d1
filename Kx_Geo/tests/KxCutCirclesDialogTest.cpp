// KxCirclesCutDialog offscreen on a small project, built through the geodetic facade's construction: both circles
// defined in circle definition sub-dialogs (the second opening by itself), the two points of circles 10 m apart with
// radii 6 and 8 named SP 1 and SP 2 and stored in one undo group, the radial parallel of -7 refused with 22593 and the
// circle's definition reopened, and the report against the values of numpy's closed form
// (data/linecons/circles/circles_reference.py).

#include "linecons/ui/KxCircleDefDialog.h"
#include "linecons/ui/KxCirclesCutDialog.h"

#include "KxObsListFiles.h"
#include "api/KxProject.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "points/ui/KxPtListCtrl.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>

namespace kxcutcirclesdialogtest
{
class KxCutCirclesDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        AddPoint(QStringLiteral("M1"), 100.0, 200.0);
        AddPoint(QStringLiteral("M2"), 106.0, 208.0);
        m_project->LockView(0); // the points become visible
        m_project.SetUndoFeedback(&m_feedback);
        m_host.Create(new QWidget);
        // The construction the facade's starter uses.
        m_dialog = new KxCirclesCutDialog(&m_host, m_project.base());
    }
    void TearDown() override
    {
        delete m_dialog;
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    void AddPoint(const QString& name, double x, double y)
    {
        int mode = 0;
        m_project->GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), 3, x, y, 1e100, nullptr,
                                             nullptr, -1, &mode, 1);
    }
    KxCircleDefDialog* Sub() const { return dynamic_cast<KxCircleDefDialog*>(m_dialog->GetSubDialog()); }
    /// Defines the open circle definition by its centre and radius and confirms it.
    void DefineByCentre(const QString& centre, const QString& radius)
    {
        KxCircleDefDialog* sub = Sub();
        ASSERT_NE(sub, nullptr);
        auto* kinds = sub->GetDlgItemAs<kxw::ComboBox>(KxCircleDefDialog::kKind);
        ASSERT_NE(kinds, nullptr);
        // The sub-dialog offers five kinds, without the kind in space.
        EXPECT_EQ(kinds->GetCount(), 5);
        kinds->SetCurSel(4);
        sub->OnModeChanged();
        ASSERT_EQ(sub->GetKind(), KxCircleDef::Kind::CentreRadius);
        sub->SetDlgItemText(KxCircleDefDialog::kRow1, centre);
        sub->SetDlgItemText(KxCircleDefDialog::kRow2, radius);
        sub->OnOK();
    }
    void DefineBoth()
    {
        m_dialog->OpenCircleDefinition(1);
        DefineByCentre(QStringLiteral("M1"), QStringLiteral("6"));
        ASSERT_EQ(m_dialog->Defining(), 2) << "the second definition opens by itself";
        DefineByCentre(QStringLiteral("M2"), QStringLiteral("8"));
        ASSERT_EQ(m_dialog->GetSubDialog(), nullptr);
    }
    QString Cell(int row, int column) const { return m_dialog->GetPointList()->GetItemText(row, column); }

    KxTestProject m_project;
    KxRecordingFeedback m_feedback;
    KxTaskEndHost m_host;
    KxCirclesCutDialog* m_dialog = nullptr;
};

TEST_F(KxCutCirclesDialogTest, TwoCirclesGiveTwoPointsNamedFromCutnameAndStoredInOneUndoGroup)
{
    DefineBoth();
    EXPECT_EQ(m_dialog->GetCircleOf(1).radius, 6.0);
    EXPECT_EQ(m_dialog->GetCircleOf(2).x, 106.0);
    m_dialog->OnOK();
    ASSERT_EQ(m_dialog->ResultCount(), 2u);
    // python3 circles_reference.py, "two circles": right of M1 -> M2 first.
    EXPECT_NEAR(m_dialog->ResultX(0), 106.0, 1e-6);
    EXPECT_NEAR(m_dialog->ResultY(0), 200.0, 1e-6);
    EXPECT_NEAR(m_dialog->ResultX(1), 98.32, 1e-6);
    EXPECT_NEAR(m_dialog->ResultY(1), 205.76, 1e-6);
    EXPECT_EQ(Cell(0, 0).trimmed(), QStringLiteral("SP 1"));
    EXPECT_EQ(Cell(1, 0).trimmed(), QStringLiteral("SP 2"));

    const std::int64_t before = m_project->GetPointCount();
    m_dialog->StorePoints();
    EXPECT_EQ(m_project->GetPointCount(), before + 2);
    const std::int64_t stored = m_project->GetPointIndex(QStringLiteral("SP 2"), nullptr);
    ASSERT_GE(stored, 0);
    EXPECT_NEAR(m_project->GetPoint3D(stored).x, 98.32, 1e-6);
    EXPECT_EQ(m_project->GetPointValidity(stored) & 4u, 0u) << "stored without height";
    EXPECT_EQ(m_dialog->GetCutName().trimmed(), QStringLiteral("SP 2"));

    // The next computation names its rows from SP 3 on.
    m_dialog->OnOK();
    ASSERT_EQ(m_dialog->ResultCount(), 2u);
    EXPECT_EQ(Cell(0, 0).trimmed(), QStringLiteral("SP 3"));

    m_project.Undo();
    EXPECT_EQ(m_project->GetPointCount(), before);
    EXPECT_LT(m_project->GetPointIndex(QStringLiteral("SP 1"), nullptr), 0);
}

TEST_F(KxCutCirclesDialogTest, AParallelOfMinus7OnRadius6Gives22593AndReopensThatCircle)
{
    DefineBoth();
    kxw::test::ModalDriver modal;
    modal.onBoxId(22593, 1);
    m_dialog->SetDlgItemText(KxCirclesCutDialog::kParallel1, QStringLiteral("-7"));
    m_dialog->OnOK();
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes().front().textId, 22593u);
    EXPECT_EQ(m_dialog->ResultCount(), 0u);
    EXPECT_EQ(m_dialog->Defining(), 1);
    EXPECT_NE(Sub(), nullptr);
}

TEST_F(KxCutCirclesDialogTest, CirclesThatDoNotMeetGive22573)
{
    m_dialog->OpenCircleDefinition(1);
    DefineByCentre(QStringLiteral("M1"), QStringLiteral("2"));
    DefineByCentre(QStringLiteral("M2"), QStringLiteral("12"));
    kxw::test::ModalDriver modal;
    modal.onBoxId(22573, 1);
    m_dialog->OnOK();
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes().front().textId, 22573u);
    EXPECT_EQ(m_dialog->ResultCount(), 0u);
}

TEST_F(KxCutCirclesDialogTest, TheReportEqualsTheGoldenList)
{
    DefineBoth();
    m_dialog->OnOK();
    m_dialog->StorePoints();
    // data/linecons/circles/intersect_circles.lst: arcs and tangents as circles_reference.py gives them.
    EXPECT_EQ(ListText().toStdString(), Golden("../linecons/circles/intersect_circles.lst"));
}
} // namespace kxcutcirclesdialogtest
