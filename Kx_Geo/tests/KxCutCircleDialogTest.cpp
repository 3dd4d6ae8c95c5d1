// KxCircleCutDialog offscreen on a small project, built through the geodetic facade's construction: the active
// polyline as the line, the circle defined in the circle definition sub-dialog, the two points of shapely's and
// numpy's reference (data/linecons/circles/circles_reference.py, "line and circle") stored in one undo group, a line
// missing the circle refused with 22573 and a radial parallel beyond the radius with 22593.

#include "linecons/ui/KxCircleCutDialog.h"
#include "linecons/ui/KxCircleDefDialog.h"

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

namespace kxcutcircledialogtest
{
class KxCutCircleDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        AddPoint(QStringLiteral("A"), 35.0, 44.0);
        AddPoint(QStringLiteral("E"), 70.0, 58.0);
        AddPoint(QStringLiteral("M"), 50.0, 50.0);
        m_project->LockView(0);
        const std::int64_t ends[2] = {0, 1};
        const std::int64_t line = m_project->AddPolyline(QString(), ends, 2);
        ASSERT_GE(line, 0);
        m_project->ActivateLineAt(line);
        m_project.SetUndoFeedback(&m_feedback);
        m_host.Create(new QWidget);
        // The construction the facade's starter uses.
        m_dialog = new KxCircleCutDialog(&m_host, m_project.base());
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
    void DefineCircle(const QString& radius)
    {
        m_dialog->OpenCircleDefinition();
        auto* sub = dynamic_cast<KxCircleDefDialog*>(m_dialog->GetSubDialog());
        ASSERT_NE(sub, nullptr);
        sub->GetDlgItemAs<kxw::ComboBox>(KxCircleDefDialog::kKind)->SetCurSel(4);
        sub->OnModeChanged();
        sub->SetDlgItemText(KxCircleDefDialog::kRow1, QStringLiteral("M"));
        sub->SetDlgItemText(KxCircleDefDialog::kRow2, radius);
        sub->OnOK();
        ASSERT_EQ(m_dialog->GetSubDialog(), nullptr);
    }

    KxTestProject m_project;
    KxRecordingFeedback m_feedback;
    KxTaskEndHost m_host;
    KxCircleCutDialog* m_dialog = nullptr;
};

TEST_F(KxCutCircleDialogTest, TheActivePolylineAndACircleGiveShapelysTwoPointsStoredInOneUndoGroup)
{
    ASSERT_NE(m_dialog->GetWorkingLine(), nullptr);
    DefineCircle(QStringLiteral("10"));
    m_dialog->OnOK();
    ASSERT_EQ(m_dialog->ResultCount(), 2u);
    EXPECT_NEAR(m_dialog->ResultX(0), 40.7152330911, 1e-6);
    EXPECT_NEAR(m_dialog->ResultY(0), 46.2860932365, 1e-6);
    EXPECT_NEAR(m_dialog->ResultX(1), 59.2847669089, 1e-6);
    EXPECT_NEAR(m_dialog->ResultY(1), 53.7139067635, 1e-6);
    EXPECT_EQ(m_dialog->GetPointList()->GetItemText(1, 0).trimmed(), QStringLiteral("SP 2"));

    const std::int64_t before = m_project->GetPointCount();
    m_dialog->StorePoints();
    EXPECT_EQ(m_project->GetPointCount(), before + 2);
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("Schnitt von Linie und Kreis"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("59.285         53.714"))) << list.toStdString();
    m_project.Undo();
    EXPECT_EQ(m_project->GetPointCount(), before);
}

TEST_F(KxCutCircleDialogTest, ALineMissingTheCircleGives22573)
{
    DefineCircle(QStringLiteral("10"));
    // The straight passes through the centre; its parallel 15 m to the right misses the circle.
    m_dialog->SetDlgItemText(KxCircleCutDialog::kParallel1, QStringLiteral("15"));
    kxw::test::ModalDriver modal;
    modal.onBoxId(22573, 1);
    m_dialog->OnOK();
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes().front().textId, 22573u);
    EXPECT_EQ(m_dialog->ResultCount(), 0u);
}

TEST_F(KxCutCircleDialogTest, ARadialParallelBeyondTheRadiusGives22593AndReopensTheCircle)
{
    DefineCircle(QStringLiteral("10"));
    m_dialog->SetDlgItemText(KxCircleCutDialog::kParallel2, QStringLiteral("-10.001"));
    kxw::test::ModalDriver modal;
    modal.onBoxId(22593, 1);
    m_dialog->OnOK();
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes().front().textId, 22593u);
    EXPECT_EQ(m_dialog->Defining(), 2);
    EXPECT_NE(dynamic_cast<KxCircleDefDialog*>(m_dialog->GetSubDialog()), nullptr);
}
} // namespace kxcutcircledialogtest
