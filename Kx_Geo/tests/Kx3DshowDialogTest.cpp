// Kx3DshowDialog offscreen on the sample job's four 3D objects: a copy, a deletion, a rename and an edit reach the
// container only on OK, as one undo step; Cancel leaves it as it was, names included; the summary counts each kind.

#include "objects3d/ui/Kx3DshowDialog.h"

#include "KxTestEnv.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "facade/KxObjects3DFacade.h"
#include "objects3d/KxO3Dsphere.h"
#include "objects3d/ui/KxEdit3DsphereDialog.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"

#include <QCoreApplication>
#include <QTreeWidgetItem>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace kx3dshowdialogtest
{
/// The sample job's 3D objects: the wall, the yard and its shaft, the pillar, the target sphere and the axis.
constexpr std::int64_t kSampleObjects = 6;

class Kx3DshowDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_host.Create(new QWidget);
        m_objects = KxO3Ddialog::GetObjects3D(m_project.get());
        ASSERT_NE(m_objects, nullptr);
        const QString sample = kxtest::DataPath(QStringLiteral("../../../data/samples/Musterhausen/Musterhausen.O"));
        ASSERT_EQ(m_objects->LoadFile(sample, m_feedback), 1);
        ASSERT_EQ(m_objects->GetCount(), kSampleObjects);
        Open();
    }
    /// The overview as the menu opens it, with the sphere the project's active 3D object.
    void Open()
    {
        KxTaskCall call;
        call.function = QStringLiteral("RunOverviewDialog");
        call.project = m_project.base();
        call.view = &m_host;
        call.index = m_objects->GetObject3DIndex(QStringLiteral("ZIEL"));
        m_dialog.reset(dynamic_cast<Kx3DshowDialog*>(m_objects->RunTask(call)));
        ASSERT_NE(m_dialog, nullptr);
        m_dialog->SetFeedback(m_feedback);
    }
    void TearDown() override
    {
        m_dialog.reset();
        QCoreApplication::processEvents();
    }
    void Choose(std::int64_t data) { m_dialog->GetTree()->SelectItem(m_dialog->GetTree()->FindItem(data)); }

    KxTestProject m_project;
    KxTaskEndHost m_host;
    KxRecordingFeedback m_feedback;
    KxObjects3DFacade* m_objects = nullptr;
    std::unique_ptr<Kx3DshowDialog> m_dialog;
};

TEST_F(Kx3DshowDialogTest, AnObjectAddedAmongOthersWasRecordedAtAWrongIndexWhenTheListMoved)
{
    m_dialog.reset();
    // Copies sort in among the sample's objects; the list grows and moves, and each is undone from its own place.
    for (std::int64_t k = 0; k < kSampleObjects; ++k) {
        m_project->StartUndoGroup(1, 0);
        m_objects->ReplaceObject3D(-1, m_objects->CopyObject3D(k), -1, 1);
        m_project->CloseUndoGroup();
        ASSERT_EQ(m_objects->GetCount(), kSampleObjects + 1);
        m_project.Undo();
        ASSERT_EQ(m_objects->GetCount(), kSampleObjects);
    }
}

TEST_F(Kx3DshowDialogTest, TheActiveObjectIsChosenAndTheSummaryCountsItsKindOrAll)
{
    EXPECT_EQ(m_dialog->GetTree()->GetSelectedItem()->text(0), QStringLiteral("ZIEL"));
    EXPECT_EQ(m_dialog->Summary(), QStringLiteral("1 Kugeln"));
    Choose(0);
    EXPECT_EQ(m_dialog->Summary(), QStringLiteral("1 Raumgeraden\r\n2 Ebenen\r\n1 3D-Kreise\r\n1 Zylinder\r\n1 Kugeln\r\n"));
}

// A user picks an object in the overview so that the commands of its kind (detail points, cuts, the planarity
// check) take it: OK made nothing active, and those commands stayed greyed.
TEST_F(Kx3DshowDialogTest, OKMakesTheObjectChosenInTheTreeTheProjectsActiveObject)
{
    const std::int64_t wall = m_objects->GetObject3DIndex(QStringLiteral("WAND"));
    ASSERT_GE(wall, 0);
    Choose(Kx3DshowDialog::kEntryData + wall);
    m_dialog->OnOK();
    unsigned kind = 0;
    EXPECT_EQ(m_project->GetActiveItem(&kind), wall);
    EXPECT_EQ(kind, 5u);
}

TEST_F(Kx3DshowDialogTest, CancelMakesTheObjectActiveAgainThatWasActiveWhenTheOverviewOpened)
{
    m_dialog.reset();
    const std::int64_t sphere = m_objects->GetObject3DIndex(QStringLiteral("ZIEL"));
    ASSERT_EQ(m_project->ActivateObject3D(sphere), sphere);
    Open();
    unsigned kind = 0;
    EXPECT_EQ(m_project->GetActiveItem(&kind), -1) << "the activation waits for the end of the task";
    Choose(Kx3DshowDialog::kEntryData + m_objects->GetObject3DIndex(QStringLiteral("WAND")));
    m_dialog->OnCancel();
    EXPECT_EQ(m_project->GetActiveItem(&kind), sphere);
    EXPECT_EQ(kind, 5u);
}

TEST_F(Kx3DshowDialogTest, ACopyReachesTheContainerOnOKAsOneUndoStep)
{
    m_dialog->OnCopy();
    EXPECT_EQ(m_objects->GetCount(), kSampleObjects);
    m_dialog->OnOK();
    EXPECT_EQ(m_host.ended, 1);
    ASSERT_EQ(m_objects->GetCount(), kSampleObjects + 1);
    int named = 0;
    for (std::int64_t i = 0; i < kSampleObjects + 1; ++i)
        named += m_objects->GetName(i) == QStringLiteral("ZIEL") ? 1 : 0;
    EXPECT_EQ(named, 2);
    m_project.Undo();
    EXPECT_EQ(m_objects->GetCount(), kSampleObjects);
}

TEST_F(Kx3DshowDialogTest, DeletingTheRootAndOKEmptiesTheContainerWhileCancelKeepsIt)
{
    Choose(0);
    m_dialog->OnDelete();
    EXPECT_EQ(m_dialog->GetTree()->GetCount(), 1);
    m_dialog->OnCancel();
    EXPECT_EQ(m_objects->GetCount(), kSampleObjects);
    Open();
    Choose(0);
    m_dialog->OnDelete();
    m_dialog->OnOK();
    EXPECT_EQ(m_objects->GetCount(), 0);
    m_project.Undo();
    EXPECT_EQ(m_objects->GetCount(), kSampleObjects);
}

TEST_F(Kx3DshowDialogTest, ARenameWaitsForOKAndCancelKeepsTheOldName)
{
    m_dialog->Rename(QStringLiteral("ZIEL|2"));
    EXPECT_EQ(m_dialog->GetTree()->GetSelectedItem()->text(0), QStringLiteral("ZIEL!2"));
    EXPECT_GE(m_objects->GetObject3DIndex(QStringLiteral("ZIEL")), 0);
    m_dialog->OnCancel();
    EXPECT_GE(m_objects->GetObject3DIndex(QStringLiteral("ZIEL")), 0);
    EXPECT_LT(m_objects->GetObject3DIndex(QStringLiteral("ZIEL!2")), 0);
    Open();
    m_dialog->Rename(QStringLiteral("KUGEL"));
    m_dialog->OnOK();
    EXPECT_LT(m_objects->GetObject3DIndex(QStringLiteral("ZIEL")), 0);
    EXPECT_GE(m_objects->GetObject3DIndex(QStringLiteral("KUGEL")), 0);
    EXPECT_EQ(m_objects->GetCount(), kSampleObjects);
}

TEST_F(Kx3DshowDialogTest, AnEditedCopyReplacesTheTreesObjectAndReachesTheContainerOnOK)
{
    m_dialog->OnEdit();
    KxO3Ddialog* child = m_dialog->GetEditDialog();
    ASSERT_NE(dynamic_cast<KxEdit3DsphereDialog*>(child), nullptr);
    child->SetDlgItemText(KxEdit3DsphereDialog::kRadius, QStringLiteral("0.125"));
    // While the child is open the overview waits.
    m_dialog->OnOK();
    EXPECT_EQ(m_host.ended, 0);
    child->OnOK();
    EXPECT_EQ(m_dialog->GetEditDialog(), nullptr);
    const auto index = m_objects->GetObject3DIndex(QStringLiteral("ZIEL"));
    EXPECT_DOUBLE_EQ(dynamic_cast<const KxO3Dsphere*>(m_objects->GetObject3D(index))->GetRadius(), 0.1);
    m_dialog->OnOK();
    EXPECT_EQ(m_host.ended, 1);
    ASSERT_EQ(m_objects->GetCount(), kSampleObjects);
    const auto stored = m_objects->GetObject3DIndex(QStringLiteral("ZIEL"));
    EXPECT_DOUBLE_EQ(dynamic_cast<const KxO3Dsphere*>(m_objects->GetObject3D(stored))->GetRadius(), 0.125);
    m_project.Undo();
    EXPECT_DOUBLE_EQ(
        dynamic_cast<const KxO3Dsphere*>(m_objects->GetObject3D(m_objects->GetObject3DIndex(QStringLiteral("ZIEL"))))
            ->GetRadius(),
        0.1);
}
} // namespace kx3dshowdialogtest
