// KxCircleDefDialog offscreen as a task of its own: the six kinds offered, a circle from its centre and radius
// handed to the alignment sink as a full circle of length 2πr from its northernmost point, the circle in space
// handed over without alignment, the rows kept or emptied when the kind changes, and a radius below the tolerance
// refused with 22617.

#include "linecons/ui/KxCircleDefDialog.h"

#include "KxObsListFiles.h"
#include "api/KxProject.h"
#include "platform/KxCtrl.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>

namespace kxcircledefdialogtest
{
// Each test drives one dialog by calling its handlers directly. SetUp fills the project, installs
// the alignment sink and makes the dialog; the tests then set a kind, fill the rows and call
// OnCompute or OnOK. Results are read from the dialog, from m_alignments or from the list.
class KxCircleDefDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        // C has no height, since 1e100 marks a missing one. A, B and D all lie at height 50, so
        // the plane through them is level.
        AddPoint(QStringLiteral("C"), 500.0, 700.0, 1e100);
        AddPoint(QStringLiteral("A"), 100.0, 200.0, 50.0);
        AddPoint(QStringLiteral("B"), 130.0, 215.0, 50.0);
        AddPoint(QStringLiteral("D"), 112.0, 240.0, 50.0);
        m_project->LockView(0);
        m_host.Create(new QWidget);
        // The sink belongs to the class, not to one dialog, and captures this fixture; TearDown
        // has to take it back before the fixture goes.
        KxCircleDefDialog::SetAlignmentSink([this](KxProject&, const KxCircleDef::Alignment& alignment) {
            m_alignments.push_back(alignment);
            return 1;
        });
        // As the facade's starter makes it: no owner, at the view's corner, every kind, reports, own reduction.
        m_dialog =
            new KxCircleDefDialog(&m_host, nullptr, m_project.base(), QPoint(), true, true, 0, true, nullptr, false);
        m_dialog->SetTaskID(3);
    }
    void TearDown() override
    {
        // The dialog goes first, while the host and project it was built on still exist as
        // members.
        delete m_dialog;
        KxCircleDefDialog::SetAlignmentSink(nullptr);
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    void AddPoint(const QString& name, double x, double y, double z)
    {
        int mode = 0;
        // Mode 3 marks a point with x and y only, 7 one that also has a height.
        m_project->GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), z == 1e100 ? 3 : 7, x, y,
                                             z, nullptr, nullptr, -1, &mode, 1);
    }
    kxw::ComboBox* Kinds() const { return m_dialog->GetDlgItemAs<kxw::ComboBox>(KxCircleDefDialog::kKind); }
    // Choose the kind before filling the rows: the handler may empty a row whose meaning changes.
    void ChooseKind(int kind)
    {
        Kinds()->SetCurSel(kind);
        m_dialog->OnModeChanged();
    }
    QString Text(unsigned id) const { return m_dialog->GetDlgItemText(int(id)); }

    KxTestProject m_project;
    KxTaskEndHost m_host;
    KxCircleDefDialog* m_dialog = nullptr;
    std::vector<KxCircleDef::Alignment> m_alignments;
};

TEST_F(KxCircleDefDialogTest, ACentreAndRadius10BecomeAFullCircleAlignmentOnOK)
{
    ASSERT_EQ(Kinds()->GetCount(), 6);
    ChooseKind(5);
    m_dialog->SetDlgItemText(KxCircleDefDialog::kRow1, QStringLiteral("C"));
    m_dialog->SetDlgItemText(KxCircleDefDialog::kRow2, QStringLiteral("10"));
    // OnOK computes by itself; no OnCompute comes before it.
    m_dialog->OnOK();
    ASSERT_EQ(m_alignments.size(), 1u);
    const KxCircleDef::Alignment& a = m_alignments.front();
    // 2π · 10 = 62.83185306.
    EXPECT_NEAR(a.endStation - a.startStation, 62.83185306, 1e-8);
    EXPECT_DOUBLE_EQ(a.startX, 500.0);
    // The northernmost point lies one radius north of the centre: 700 + 10 = 710.
    EXPECT_DOUBLE_EQ(a.startY, 710.0);
    // 100 gon is east, so the circle is run clockwise from its top, with the positive curvature 1
    // / 10.
    EXPECT_DOUBLE_EQ(a.startBearing, 100.0);
    EXPECT_DOUBLE_EQ(a.startCurvature, 0.1);
    EXPECT_EQ(m_host.ended, 1);
}

TEST_F(KxCircleDefDialogTest, ThreePointsOnALevelPlaneInSpaceGiveState7AndNoAlignment)
{
    ChooseKind(0);
    m_dialog->SetDlgItemText(KxCircleDefDialog::kRow1, QStringLiteral("A"));
    m_dialog->SetDlgItemText(KxCircleDefDialog::kRow2, QStringLiteral("B"));
    m_dialog->SetDlgItemText(KxCircleDefDialog::kRow3, QStringLiteral("D"));
    m_dialog->OnCompute();
    double x = 0.0, y = 0.0, z = 0.0;
    EXPECT_EQ(m_dialog->GetCircle(&x, &y, &z), 7);
    // The centre is equally far from A, B and D; from A the offsets are 9.235 and 19.029, which
    // gives the radius 21.152.
    EXPECT_NEAR(x, 109.2352941176, 1e-6); // circles_reference.py, "three points in space"
    EXPECT_NEAR(z, 50.0, 1e-9);
    EXPECT_NEAR(m_dialog->GetResult().azimuth, 100.0, 1e-7);
    EXPECT_NEAR(m_dialog->GetResult().zenith, 0.0, 1e-9);
    EXPECT_EQ(Text(KxCircleDefDialog::kRadius), QStringLiteral("21.152"));
    m_dialog->OnOK();
    // OK goes through, but a circle in space has no alignment to hand over.
    EXPECT_TRUE(m_alignments.empty());
}

TEST_F(KxCircleDefDialogTest, ChangingTheKindKeepsOnlyRowsThatMeanTheSame)
{
    ChooseKind(2);
    m_dialog->SetDlgItemText(KxCircleDefDialog::kRow1, QStringLiteral("A"));
    m_dialog->SetDlgItemText(KxCircleDefDialog::kRow2, QStringLiteral("B"));
    m_dialog->SetDlgItemText(KxCircleDefDialog::kRow3, QStringLiteral("25"));
    // Kind 2 takes a typed radius, which is reduced; a kind whose radius comes from the
    // coordinates shows the correction label instead.
    EXPECT_EQ(Text(KxCircleDefDialog::kReduce), QStringLiteral("Reduktion"));
    ChooseKind(4); // the radius stays in row 3, the point of row 2 goes
    EXPECT_EQ(Text(KxCircleDefDialog::kRow1), QStringLiteral("A"));
    EXPECT_EQ(Text(KxCircleDefDialog::kRow2), QString());
    EXPECT_EQ(Text(KxCircleDefDialog::kRow3), QStringLiteral("25"));
    ChooseKind(1); // a point in row 3 now: the radius goes
    EXPECT_EQ(Text(KxCircleDefDialog::kRow3), QString());
    EXPECT_EQ(Text(KxCircleDefDialog::kReduce), QStringLiteral("Korrektion"));
}

TEST_F(KxCircleDefDialogTest, ARadiusBelowTheToleranceIsRefusedWith22617)
{
    ChooseKind(5);
    m_dialog->SetDlgItemText(KxCircleDefDialog::kRow1, QStringLiteral("C"));
    m_dialog->SetDlgItemText(KxCircleDefDialog::kRow2, QStringLiteral("0"));
    kxw::test::ModalDriver modal;
    // The answer must be set before OnCompute, which raises the box while it runs.
    modal.onBoxId(22617, 1);
    m_dialog->OnCompute();
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes().front().textId, 22617u);
    // State 0 means no circle; the coordinates may be passed as null when only the state is
    // wanted.
    EXPECT_EQ(m_dialog->GetCircle(nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(m_alignments.empty());
}
TEST_F(KxCircleDefDialogTest, WithTheReportTickedTwoPointsAndARadiusAreListed)
{
    ChooseKind(2);
    m_dialog->CheckDlgButton(KxCircleDefDialog::kReport, 1);
    m_dialog->SetDlgItemText(KxCircleDefDialog::kRow1, QStringLiteral("A"));
    m_dialog->SetDlgItemText(KxCircleDefDialog::kRow2, QStringLiteral("B"));
    m_dialog->SetDlgItemText(KxCircleDefDialog::kRow3, QStringLiteral("25"));
    // The report is written on computing, without OK.
    m_dialog->OnCompute();
    ASSERT_EQ(m_dialog->GetCircle(nullptr, nullptr, nullptr), 3);
    const QString list = ListText();
    // circles_reference.py, "report of two points and radius 25"
    EXPECT_TRUE(list.contains(QStringLiteral("Kreis durch 2 Punkte mit Radius"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Keine Korrektion (alle Strecken direkt aus Koordinaten)")));
    // Half the chord AB is 16.771, so the centre lies √(25² − 16.771²) = 18.540 from its middle
    // (115, 207.5), to the right of A to B: 115 + 8.292 = 123.292 and 207.5 − 16.583 = 190.917.
    EXPECT_TRUE(list.contains(QStringLiteral("123.292         190.917"))) << list.toStdString();
    // These are the bearings in gon of the clockwise tangents at A and B. The direction from the
    // centre to B is 17.2948, and a right angle more gives 117.2948.
    EXPECT_TRUE(list.contains(QStringLiteral("23.6717  117.2948"))) << list.toStdString();
}
} // namespace kxcircledefdialogtest
