// KxCylindOffsetDialog offscreen, opened as the menu opens it: the points listed with their position along the axis,
// u, v, angle and radial distance, and their feet stored on the mantle, as numpy gives them
// (data/objects3d/offsets_reference.py); a point on the axis gets its foot at local (r, 0, w).

#include "objects3d/ui/KxCylindOffsetDialog.h"

#include "KxO3DTaskTestLog.h"
#include "api/KxProject.h"
#include "facade/KxObjects3DFacade.h"
#include "geometry/KxPoint3D.h"
#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "points/KxPointArray.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace kxcylindoffsetdialogtest
{
// Reference values of one point: u, v and w in the cylinder's own system with w along the axis,
// the radial distance as hypot(u, v) minus the radius, and the foot in project coordinates. The
// angle is in gon, counted from the v axis towards u: for A, atan2(-0.471, 0.808) is -33.6, so
// 366.4. A negative angle marks one that is not compared.
struct Expected
{
    const char* name;
    double u, v, w, angle, radial, foot[3];
};
// offsets_reference.py, the cylinder; "Z" lies on the axis 4 m from the origin (its angle is not defined).
const Expected kExpected[] = {
    {"A", -0.47096497518670122, 0.80788344552312941, 3.9211626248597575, 366.39939933044565, -0.56486168434667738,
     {100.64594535791279, 202.93175420705759, 52.934806329996611}},
    {"B", -0.031819469656343968, -0.11935787955319066, -1.9684362366963652, 216.58583331658042, -1.3764735572411924,
     {99.158204098892469, 199.19897645677241, 47.814941153649862}},
    {"Z", 0.0, 0.0, 4.0, -1.0, -1.5, {102.95454377525347, 202.49458475501669, 51.815961998542178}},
};

class KxCylindOffsetDialogTest : public ::testing::Test
{
protected:
    // Puts one cylinder and three points into the project before the dialog is started on them.
    // The feedback and report recorders are attached before any test presses OK.
    void SetUp() override
    {
        m_host.Create(new QWidget);
        m_objects = KxO3Ddialog::GetObjects3D(m_project.get());
        ASSERT_NE(m_objects, nullptr);
        auto cylinder = std::make_unique<KxO3Dcylinder>(QStringLiteral("4|Rohr|100|200|50|30|70|0|1.5|20|"), nullptr);
        double x, y, z;
        // Z is derived from the cylinder's own transformation, so it lies on the axis up to
        // rounding. This has to happen before the next statement moves the cylinder away and
        // leaves the pointer null.
        cylinder->LocalToGlobal(0.0, 0.0, 4.0, &x, &y, &z);
        m_objects->ReplaceObject3D(-1, std::move(cylinder), -1, 0);
        AddPoint("A", 101.0, 203.0, 52.5);
        AddPoint("B", 99.2, 198.5, 49.0);
        AddPoint("Z", x, y, z);
        m_project.CountStorePoints();
        m_dialog.reset(
            kxo3dtasktest::Started<KxCylindOffsetDialog>(*m_objects, "RunOffsetCylindDialog", m_project.base(), &m_host, 0));
        // Stops here if the start gave no dialog, because the next lines use the pointer.
        ASSERT_NE(m_dialog, nullptr);
        m_dialog->SetFeedback(m_feedback);
        m_dialog->SetReports(&m_reports);
    }
    void TearDown() override
    {
        // The dialog is released while host, recorders and project still exist, and events left in
        // the queue are handled before those members go.
        m_dialog.reset();
        QCoreApplication::processEvents();
    }
    void AddPoint(const char* name, double x, double y, double z)
    {
        int mode = 0;
        // Kept in a variable because utf16() points into the string's own buffer, which has to
        // live until AddPoint returns.
        const QString text = QString::fromLatin1(name);
        m_project->GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(text.utf16()), 7, x, y, z, nullptr,
                                             nullptr, -1, &mode, 1);
    }
    // The values reported under one key, in the order in which they were listed.
    QList<double> Listed(const char* key) const { return kxo3dtasktest::Listed(m_reports, QString::fromLatin1(key)); }

    KxTestProject m_project;
    KxTaskEndHost m_host;
    KxRecordingFeedback m_feedback;
    KxRecordingReports m_reports;
    KxObjects3DFacade* m_objects = nullptr;
    std::unique_ptr<KxCylindOffsetDialog> m_dialog;
};

TEST_F(KxCylindOffsetDialogTest, PointsAreListedWithAxisPositionAngleAndRadialDistanceAsNumpyGives)
{
    EXPECT_EQ(m_dialog->GetDlgItemText(int(KxPlaneOffsetDialog::kObjectText)), QStringLiteral("Rohr"));
    m_dialog->OnOK();
    ASSERT_EQ(m_dialog->IsListed(), 1);
    EXPECT_EQ(m_reports.log.first(), QStringLiteral("Load O3D.OffsetCylinder1 1"));
    // LAM carries the position w along the axis, NUE the v and MUE the u coordinate, as the
    // comparisons below pair them.
    const QList<double> lam = Listed("LAM"), nue = Listed("NUE"), mue = Listed("MUE"), angle = Listed("ANGLE"),
                        dist = Listed("DIST");
    ASSERT_EQ(lam.size(), 3);
    ASSERT_EQ(dist.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Row i is compared with entry i, so the points must be listed in the order SetUp added
        // them: A, B, Z.
        const Expected& e = kExpected[i];
        EXPECT_NEAR(mue[i], e.u, 1e-9) << e.name;
        EXPECT_NEAR(nue[i], e.v, 1e-9) << e.name;
        EXPECT_NEAR(lam[i], e.w, 1e-9) << e.name;
        EXPECT_NEAR(dist[i], e.radial, 1e-9) << e.name;
        // Z has u = v = 0 and therefore no direction from the axis; its entry of -1.0 skips the
        // comparison.
        if (e.angle >= 0.0) EXPECT_NEAR(angle[i], e.angle, 1e-8) << e.name;
    }
}

TEST_F(KxCylindOffsetDialogTest, TheFeetAreStoredOnTheMantleAndAPointOnTheAxisAtLocalRadiusZeroW)
{
    m_dialog->OnOK();
    const std::int64_t before = m_project->GetPointCount();
    // The star is replaced by the name of each point, so A, B and Z get the feet FA, FB and FZ.
    ASSERT_EQ(m_dialog->StoreFootPoints(QStringLiteral("F*")), 1);
    ASSERT_EQ(m_project->GetPointCount(), before + 3);
    for (const Expected& e : kExpected) {
        const std::int64_t index = kxo3dtasktest::PointIndex(*m_project, (std::string("F") + e.name).c_str());
        ASSERT_GE(index, 0) << e.name;
        const KxPoint3D p = m_project->GetPoint3D(index);
        EXPECT_NEAR(p.x, e.foot[0], 1e-9) << e.name;
        EXPECT_NEAR(p.y, e.foot[1], 1e-9) << e.name;
        EXPECT_NEAR(p.z, e.foot[2], 1e-9) << e.name;
    }
    const QList<double> mueFoot = Listed("MUEP"), nueFoot = Listed("NUEP");
    ASSERT_EQ(mueFoot.size(), 3);
    // The foot keeps the direction of the point and changes just its distance from the axis: A at
    // 0.935 is scaled by 1.5 / 0.935, which takes u from -0.471 to about -0.755 and v from 0.808
    // to about 1.296.
    EXPECT_NEAR(std::hypot(mueFoot[0], nueFoot[0]), 1.5, 1e-9) << "on the mantle";
    // Z offers no direction to scale, so its foot is set along u, at local (1.5, 0, 4).
    EXPECT_NEAR(mueFoot[2], 1.5, 1e-9) << "the axis point's foot at u = r";
    EXPECT_NEAR(nueFoot[2], 0.0, 1e-9);
    // One undo removes all three feet, so they must have been stored in a single group.
    m_project.Undo();
    EXPECT_EQ(m_project->GetPointCount(), before);
}
} // namespace kxcylindoffsetdialogtest
