// The points of 3D objects into the project: lines and cylinders give their axis ends, circles and spheres their
// centres, planes nothing; the overview's "P&unkte..." lists them with names counting on, OK adds the ticked rows
// as one undo step, and a row the project refuses keeps the dialog open on it.

#include "objects3d/ui/KxPointsToProjectDialog.h"

#include "KxO3DDialogFixture.h"
#include "api/KxGeoO3Dline.h"
#include "list/ui/KxListCtrl.h"
#include "objects3d/KxO3DObjectPoints.h"
#include "objects3d/KxO3Dcircle.h"
#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/KxO3Dsphere.h"
#include "objects3d/ui/Kx3DshowDialog.h"
#include "platform/KxIds.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <memory>

namespace kxpointstoprojecttest
{
// Checks first the plain functions that derive points and names from objects, then the dialog
// built on them. The dialog tests fill the object list with a line, a sphere and a plane and open
// the overview on it; clicking its points button creates the points dialog, whose list is edited
// before OK writes to the project. Effects are read from the project's point count, and the
// overview returns no points dialog once that one has closed and events have been processed.
TEST(KxO3DObjectPointsTest, AxesGiveTheirEndsCentresTheirCentreAndPlanesNothing)
{
    const QString name = QStringLiteral("L");
    const KxO3Dline line(10.0, 20.0, 5.0, 13.0, 24.0, 17.0, &name, 0, nullptr);
    const auto ends = kxo3dobjectpoints::Of(line);
    ASSERT_EQ(ends.size(), 2u);
    const double expected[2][3] = {{10.0, 20.0, 5.0}, {13.0, 24.0, 17.0}};
    for (int i = 0; i < 2; ++i) {
        // Part 0 is the start of an axis and 1 its end; a centre carries part 2, as the sphere
        // below shows.
        EXPECT_EQ(ends[std::size_t(i)].part, i);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(ends[std::size_t(i)].xyz[c], expected[i][c], 1e-9);
    }
    // A vertical cylinder of length 15 ends 15 m above its start.
    const KxO3Dcylinder cylinder(QStringLiteral("4|Z|50|60|1|0|0|0|0.6|15|"), nullptr);
    const auto axis = kxo3dobjectpoints::Of(cylinder);
    ASSERT_EQ(axis.size(), 2u);
    EXPECT_NEAR(axis[1].xyz[0], 50.0, 1e-9);
    EXPECT_NEAR(axis[1].xyz[1], 60.0, 1e-9);
    // The start height 1 from the record plus the length 15.
    EXPECT_NEAR(axis[1].xyz[2], 16.0, 1e-9);
    const auto centre = kxo3dobjectpoints::Of(KxO3Dsphere(-4.0, 8.0, 2.0, 0.1));
    ASSERT_EQ(centre.size(), 1u);
    EXPECT_EQ(centre[0].part, 2);
    EXPECT_DOUBLE_EQ(centre[0].xyz[2], 2.0);
    EXPECT_TRUE(kxo3dobjectpoints::Of(KxO3Dplane(QStringLiteral("2|P|20|10|5|75|30|0|0|0|0|0|0|0|0|0|0|0|"), nullptr))
                    .empty());
    EXPECT_EQ(kxo3dobjectpoints::Next(QStringLiteral("SP 0")), QStringLiteral("SP 1"));
    // The carry uses up the leading zero, so the number keeps its three digits.
    EXPECT_EQ(kxo3dobjectpoints::Next(QStringLiteral("P099")), QStringLiteral("P100"));
}

class KxPointsToProjectDialogTest : public KxO3DDialogFixture
{
protected:
    void SetUp() override
    {
        KxO3DDialogFixture::SetUp();
        const QString line = QStringLiteral("ACHSE");
        // Index -1 adds a new object instead of replacing one; three such calls give the count of
        // 3 checked later.
        m_objects->ReplaceObject3D(-1, std::make_unique<KxO3Dline>(10.0, 20.0, 5.0, 13.0, 24.0, 17.0, &line, 0, nullptr),
                                   -1, 0);
        m_objects->ReplaceObject3D(-1, std::make_unique<KxO3Dsphere>(-4.0, 8.0, 2.0, 0.1), -1, 0);
        m_objects->ReplaceObject3D(
            -1, std::make_unique<KxO3Dplane>(QStringLiteral("2|WAND|20|10|5|75|30|0|0|0|0|0|0|0|0|0|0|0|"), nullptr), -1, 0);
        m_overview = std::make_unique<Kx3DshowDialog>(*m_objects, &m_host, m_project.base(), -1);
        m_overview->SetFeedback(m_feedback);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // Destroyed here and not with the fixture, so that events still pending are processed
        // while the project and the host it was given exist.
        m_overview.reset();
        QCoreApplication::processEvents();
    }
    // Valid only while the points dialog is open: the pointer is null before the click and after
    // closing, so tests check it first. List() depends on the same condition.
    KxPointsToProjectDialog& Points() const { return *m_overview->GetPointsDialog(); }
    KxListCtrl& List() const { return *Points().GetList(); }

    std::unique_ptr<Kx3DshowDialog> m_overview;
};

TEST_F(KxPointsToProjectDialogTest, TheRootListsEveryPointWithNamesCountingOnAndOKAddsTheTickedOnes)
{
    ASSERT_TRUE(m_overview->GetDlgItem(Kx3DshowDialog::kPoints)->IsWindowEnabled());
    Click(*m_overview, Kx3DshowDialog::kPoints);
    ASSERT_NE(m_overview->GetPointsDialog(), nullptr);
    // Two ends of the line and one centre of the sphere.
    ASSERT_EQ(List().GetItemCount(), 3) << "the plane gives no row";
    EXPECT_TRUE(List().GetItemText(0, 0).endsWith(QStringLiteral("\\ACHSE\\Anfang")));
    EXPECT_TRUE(List().GetItemText(1, 0).endsWith(QStringLiteral("\\ACHSE\\Ende")));
    EXPECT_TRUE(List().GetItemText(2, 0).endsWith(QStringLiteral("\\Zentrum")));
    // The first name is the dialog's own proposal, so the second is compared with its successor
    // and not with a fixed text.
    const QString first = List().GetItemText(0, 1).trimmed();
    EXPECT_EQ(List().GetItemText(1, 1).trimmed(), kxo3dobjectpoints::Next(first));
    EXPECT_EQ(Points().ObjectOfRow(1), Points().ObjectOfRow(0)) << "the second row belongs to the line";
    // Column 4 holds the height, here 17 for the end of the line. It is read back from the
    // displayed text, hence the wider tolerance.
    EXPECT_NEAR(GetDouble(List().GetItemText(1, 4)), 17.0, 1e-3);
    // With the sphere's centre unticked, two of the three rows remain to be added.
    List().SetCheck(2, 0);
    List().SetItemText(0, 1, QStringLiteral("A1"));
    const std::int64_t before = m_project->GetPointCount();
    Click(Points(), IDOK);
    EXPECT_EQ(m_project->GetPointCount(), before + 2);
    EXPECT_GE(m_project->GetPointIndex(QStringLiteral("A1"), nullptr), 0) << "the edited name is used";
    // Closing is completed through the event loop, so the overview is asked for its dialog only
    // after this.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_overview->GetPointsDialog(), nullptr);
    // A single Undo has to take back both points; with one step per point the count would stay at
    // before + 1.
    m_project.Undo();
    EXPECT_EQ(m_project->GetPointCount(), before) << "one undo step";
    EXPECT_EQ(m_objects->GetCount(), 3) << "the objects stay as they were";
}

TEST_F(KxPointsToProjectDialogTest, ARefusedRowKeepsTheDialogOpenOnItAndAPlaneHasNoPoints)
{
    Click(*m_overview, Kx3DshowDialog::kPoints);
    ASSERT_NE(m_overview->GetPointsDialog(), nullptr);
    // The project refuses this name. Row 1 is chosen so that one good row stands before it and one
    // after it.
    List().SetItemText(1, 1, QStringLiteral("B?"));
    const std::int64_t before = m_project->GetPointCount();
    Click(Points(), IDOK);
    // Adding stops at the refused row: row 0 is in the project, while row 2 is not, although it is
    // ticked.
    EXPECT_EQ(m_project->GetPointCount(), before + 1) << "the point before the refused one stays";
    ASSERT_NE(m_overview->GetPointsDialog(), nullptr) << "the dialog stays open";
    // The selection moves to the refused row, so the user sees which name to change.
    EXPECT_EQ(List().GetCurSel(), 1);
    Click(Points(), IDCANCEL);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_overview->GetPointsDialog(), nullptr);
    // With only the plane selected there is no point to offer, so the button that was enabled for
    // the whole list goes off.
    m_overview->GetTree()->SelectItem(m_overview->GetTree()->FindItem(KxObject3D::kPlane));
    EXPECT_FALSE(m_overview->GetDlgItem(Kx3DshowDialog::kPoints)->IsWindowEnabled());
}
} // namespace kxpointstoprojecttest
