// KxPlaneDtmDialog and KxLineDtmDialog offscreen over a terrain model that answers fixed cuts: the starters open them
// over the project's planes and spatial lines; the options reach the model's cut; storing the plane cuts shares a
// vertex point where lines meet and reuses a project point only within the height tolerance, numbers new points
// "<plane>-**#" from 001 per plane, is one undo step and refuses (24733) before any change a run whose numbers outgrow
// the placeholders; the hits of a line are stored where the line's direction puts them (by hand: base point plus the
// distance along bearing and zenith), under the names and ticks of the hit list. Lists go through the program's report
// writer and its standard templates, which must not complain.

#include "objects3d/ui/KxLineDtmDialog.h"
#include "objects3d/ui/KxPlaneDtmDialog.h"

#include "KxO3DTaskTestLog.h"
#include "KxObsListFiles.h"
#include "api/KxDtm.h"
#include "api/KxGeoO3Dline.h"
#include "api/KxProject.h"
#include "facade/KxObjects3DFacade.h"
#include "geometry/KxPoint3D.h"
#include "list/ui/KxListCtrl.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxArrays.h"

#include <QCoreApplication>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace kxdtmcutdialogtest
{
using Polyline = std::vector<KxPoint3D>;

/// A valid model with an outer border that answers the cuts it is given: per plane name its polylines, per line
/// name its hits (distance, kind); it remembers the options of the last cut. Around (5, 5) lies a hidden line in a
/// hole, around (9, 9) one outside the border.
class ScriptedDtm : public KxDtm
{
public:
    int IsValid() const override { return 1; }
    int HasBorder() const override { return border; }
    std::int64_t IntersectPlane(const double plane[20], KxDoubleArray& x, KxDoubleArray& y, KxDoubleArray& z,
                                KxIntArray& ends, KxIntArray& kinds, double shift, int includeHidden,
                                int bounded) override
    {
        ++planeCuts;
        lastShift = shift;
        lastHidden = includeHidden;
        lastBounded = bounded;
        for (const auto& [base, lines] : planes) {
            if (std::fabs(base.x - plane[0]) > 1e-9 || std::fabs(base.y - plane[1]) > 1e-9) continue;
            for (const Polyline& line : lines) {
                for (const KxPoint3D& p : line) {
                    x.Add(p.x);
                    y.Add(p.y);
                    z.Add(p.z + shift);
                }
                ends.Add(x.GetSize());
                kinds.Add(1);
            }
        }
        return ends.GetSize();
    }
    std::int64_t IntersectLine(double x, double y, double, double, double, KxDoubleArray& distances, KxIntArray& kinds,
                               double shift, int includeHidden) override
    {
        lastShift = shift;
        lastHidden = includeHidden;
        for (const auto& [base, hit] : hits) {
            if (std::fabs(base.x - x) > 1e-9 || std::fabs(base.y - y) > 1e-9) continue;
            for (const auto& [distance, kind] : hit) {
                distances.Add(distance);
                kinds.Add(kind);
            }
        }
        return distances.GetSize();
    }
    std::int64_t GetNearestLine(double x, double y, double tolerance, int, std::int64_t) const override
    {
        if (std::hypot(x - 5.0, y - 5.0) < tolerance) return 0;
        if (std::hypot(x - 9.0, y - 9.0) < tolerance) return 1;
        return -1;
    }
    int IsInvisibleLine(std::int64_t row) const override { return row == 0 ? 2 : 1; }

    /// The plan position of the plane's or line's base point with what the cut gives there.
    std::vector<std::pair<KxPoint, std::vector<Polyline>>> planes;
    std::vector<std::pair<KxPoint, std::vector<std::pair<double, int>>>> hits;
    int border = 1;
    int planeCuts = 0;
    double lastShift = 0.0;
    int lastHidden = -1;
    int lastBounded = -1;
};

class KxDtmCutDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        m_host.Create(new QWidget);
        m_objects = KxO3Ddialog::GetObjects3D(m_project.get());
        ASSERT_NE(m_objects, nullptr);
        auto dtm = std::make_unique<ScriptedDtm>();
        m_dtm = dtm.get();
        m_project.SetFacade(KxCoorFacadeKind::Dtm, std::move(dtm));
    }
    void TearDown() override
    {
        m_plane.reset();
        m_line.reset();
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    void Add(std::unique_ptr<KxObject3D> object) { m_objects->ReplaceObject3D(-1, std::move(object), -1, 0); }
    /// A plane with its base point at (x, y) whose cut gives the polylines.
    void AddPlane(const char* name, double x, double y, std::vector<Polyline> lines)
    {
        Add(std::make_unique<KxO3Dplane>(QStringLiteral("2|%1|%2|%3|100|0|50|0|-5|-5|5|-5|5|5|-5|5|0|0|")
                                             .arg(QString::fromLatin1(name))
                                             .arg(x)
                                             .arg(y),
                                         nullptr));
        m_dtm->planes.push_back({KxPoint(x, y), std::move(lines)});
    }
    void AddPoint(const char* name, double x, double y, double z)
    {
        int mode = 0;
        m_project->GetPointArray()->AddPoint(QString::fromLatin1(name).toStdU16String().c_str(), 7, x, y, z, nullptr,
                                             nullptr, -1, &mode, 1);
        m_project.CountStorePoints();
    }
    KxPlaneDtmDialog& OpenPlanes()
    {
        m_plane.reset(kxo3dtasktest::Started<KxPlaneDtmDialog>(*m_objects, "RunIntersectPlaneDtmDialog",
                                                               m_project.base(), &m_host, -1));
        EXPECT_NE(m_plane, nullptr);
        m_plane->SetFeedback(m_feedback);
        m_plane->SetReports(&Reports());
        return *m_plane;
    }
    std::vector<QString> LineVertexNames(std::int64_t line) const
    {
        std::vector<QString> names;
        for (std::int64_t n = 0; n < m_project->GetLineVertexCount(line); ++n)
            names.push_back(m_project->GetPointName(m_project->GetLineVertex(line, n), 0).trimmed());
        return names;
    }

    KxTestProject m_project;
    KxTaskEndHost m_host;
    KxRecordingFeedback m_feedback;
    KxObjects3DFacade* m_objects = nullptr;
    ScriptedDtm* m_dtm = nullptr;
    std::unique_ptr<KxPlaneDtmDialog> m_plane;
    std::unique_ptr<KxLineDtmDialog> m_line;
};

// Two lines of "Dach" meet at (2, 0); the second is closed there. The project point A lies on the first vertex at its
// height, B on a vertex of the second but 0.5 m higher, so that vertex gets a new point.
const Polyline kDachFirst{{0, 0, 10}, {1, 0, 10.5}, {2, 0, 11}};
const Polyline kDachSecond{{2, 0, 11}, {2, 1, 11.25}, {3, 1, 11.5}, {2, 0, 11}};
const Polyline kWand{{20, 0, 5}, {21, 0, 5.5}};

TEST_F(KxDtmCutDialogTest, StoringSharesMeetingVerticesNumbersPerPlaneAndIsOneUndoStep)
{
    AddPoint("A", 0, 0, 10);
    AddPoint("B", 3, 1, 12);
    AddPlane("Dach", 100, 100, {kDachFirst, kDachSecond});
    AddPlane("Wand", 200, 100, {kWand});
    const std::int64_t points = m_project->GetPointCount(), lines = m_project->GetLineCount(0);
    KxPlaneDtmDialog& dialog = OpenPlanes();
    ASSERT_EQ(dialog.GetFirstList()->GetItemCount(), 2);
    dialog.OnCompute();
    ASSERT_EQ(dialog.IsComputed(), 1);
    EXPECT_EQ(dialog.GetFirstList()->GetItemText(0, 1), QStringLiteral("2"));
    ASSERT_EQ(dialog.GetSecondList()->GetItemCount(), 2) << "the first plane's lines";
    EXPECT_EQ(dialog.GetSecondList()->GetItemText(1, 0), QStringLiteral("Dach"));
    EXPECT_EQ(dialog.GetSecondList()->GetItemText(1, 1), QStringLiteral("Dach-**#"));
    EXPECT_EQ(dialog.GetSecondList()->GetItemText(1, 2), QStringLiteral("4"));
    EXPECT_EQ(m_dtm->lastBounded, 1) << "only inside the outline by default";
    EXPECT_EQ(m_dtm->lastHidden, 0);

    dialog.OnToProject();
    EXPECT_EQ(m_host.ended, 1);
    EXPECT_EQ(m_feedback.Questions().size(), 0u);
    ASSERT_EQ(m_project->GetLineCount(0), lines + 3);
    EXPECT_EQ(m_project->GetPointCount(), points + 6) << "four new points of Dach, two of Wand";
    const std::vector<std::vector<QString>> expected{
        {"A", "Dach-001", "Dach-002"},
        {"Dach-002", "Dach-003", "Dach-004", "Dach-002"},
        {"Wand-001", "Wand-002"},
    };
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(LineVertexNames(lines + std::int64_t(k)), expected[k]) << "line " << k;
    const KxPoint3D shared = m_project->GetPoint3D(kxo3dtasktest::PointIndex(*m_project, "Dach-004"));
    EXPECT_EQ(shared.z, 11.5) << "B is 0.5 m too high to be reused";
    EXPECT_EQ(m_project->GetLineName(lines + 2).trimmed(), QStringLiteral("Wand"));

    // The list names the points of each plane from 1 against the points that existed before.
    const QString list = ListText();
    for (const char* name : {"Dach-001", "Dach-004", "Wand-002", "Schnittlinie Dach"})
        EXPECT_TRUE(list.contains(QString::fromLatin1(name))) << name << "\n" << list.toStdString();

    m_project.Undo();
    EXPECT_EQ(m_project->GetPointCount(), points);
    EXPECT_EQ(m_project->GetLineCount(0), lines);
}

TEST_F(KxDtmCutDialogTest, NumbersBeyondThePlaceholdersAreRefusedBeforeAnyChange)
{
    Polyline eleven;
    for (int k = 0; k < 11; ++k)
        eleven.push_back({double(k), 50.0, 1.0 + k});
    AddPlane("Lang", 300, 100, {eleven});
    const std::int64_t points = m_project->GetPointCount();
    KxPlaneDtmDialog& dialog = OpenPlanes();
    dialog.OnCompute();
    ASSERT_EQ(dialog.GetSecondList()->GetItemCount(), 1);
    // Ten places would do for 001 to 011; one place for eleven points would repeat names.
    dialog.GetSecondList()->SetItemText(0, 1, QStringLiteral("L-#"));
    dialog.OnToProject();
    ASSERT_EQ(m_feedback.Questions().size(), 1u);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, KxO3DDtmCutStore::kNamesTooLong);
    EXPECT_EQ(m_project->GetPointCount(), points);
    EXPECT_EQ(m_project->GetLineCount(0), 0);
    EXPECT_EQ(m_host.ended, 0);

    // A pattern that gives a name the point store refuses stops the store as well.
    dialog.GetSecondList()->SetItemText(0, 1, QStringLiteral("?"));
    dialog.OnToProject();
    ASSERT_EQ(m_feedback.Questions().size(), 2u);
    EXPECT_EQ(m_project->GetPointCount(), points);
    EXPECT_EQ(m_host.ended, 0);

    dialog.GetSecondList()->SetItemText(0, 1, QStringLiteral("L-*#"));
    dialog.OnToProject();
    EXPECT_EQ(m_host.ended, 1);
    ASSERT_EQ(m_project->GetLineCount(0), 1);
    const std::vector<QString> names = LineVertexNames(0);
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names.front(), QStringLiteral("L-01"));
    EXPECT_EQ(names.back(), QStringLiteral("L-11"));
}

TEST_F(KxDtmCutDialogTest, ChangedOptionsForgetTheResultsAndReachTheCut)
{
    AddPlane("Dach", 100, 100, {kDachFirst});
    KxPlaneDtmDialog& dialog = OpenPlanes();
    dialog.OnCompute();
    ASSERT_EQ(m_dtm->planeCuts, 1);
    dialog.OnCompute();
    EXPECT_EQ(m_dtm->planeCuts, 1) << "a plane with results is not cut again";
    dialog.SetDlgItemText(int(KxO3DDtmCutDialog::kShift), QStringLiteral("0,25"));
    EXPECT_EQ(dialog.IsComputed(), 0);
    EXPECT_EQ(dialog.GetRecord(0).ends.GetSize(), 0) << "a new shift forgets the results";
    EXPECT_EQ(dialog.GetSecondList()->GetItemCount(), 0);
    dialog.CheckDlgButton(int(KxO3DDtmCutDialog::kInsideOutline), 0);
    dialog.CheckDlgButton(int(KxO3DDtmCutDialog::kInvisible), 1);
    dialog.OnCompute();
    EXPECT_EQ(m_dtm->planeCuts, 2);
    EXPECT_DOUBLE_EQ(m_dtm->lastShift, 0.25);
    EXPECT_EQ(m_dtm->lastBounded, 0);
    EXPECT_EQ(m_dtm->lastHidden, 1);
}

TEST_F(KxDtmCutDialogTest, TheListNamesHiddenPartsAndVerticesOutsideThePlane)
{
    // The plane's outline spans 5 m around its base point (100, 100): (5, 5) and (9, 9) lie outside it.
    AddPlane("Dach", 100, 100, {{{5, 5, 1}, {9, 9, 2}, {101, 101, 100}}});
    KxPlaneDtmDialog& dialog = OpenPlanes();
    dialog.OnCompute();
    dialog.OnToProject();
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QString::fromUtf8("In Aussparungsfläche"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QString::fromUtf8("Außerhalb Außengrenze"))) << list.toStdString();
    EXPECT_EQ(list.count(QString::fromUtf8("Außerhalb Ebene")), 2) << list.toStdString();
}

TEST_F(KxDtmCutDialogTest, HitsAreStoredAlongTheLineUnderTheNamesAndTicksOfTheHitList)
{
    // Base point (10, 20, 30), bearing 50 gon, zenith 120 gon, length 12 m.
    Add(std::make_unique<KxO3Dline>(QStringLiteral("1|Sicht|10|20|30|50|120|0|12|"), nullptr));
    m_dtm->hits.push_back({KxPoint(10, 20), {{-3.5, 10}, {2.0, 12}, {7.25, 11}}});
    const std::int64_t points = m_project->GetPointCount();
    m_line.reset(
        kxo3dtasktest::Started<KxLineDtmDialog>(*m_objects, "RunIntersectDtmDialog", m_project.base(), &m_host, -1));
    ASSERT_NE(m_line, nullptr);
    m_line->SetFeedback(m_feedback);
    m_line->SetReports(&Reports());
    m_line->CheckDlgButton(int(KxO3DDtmCutDialog::kInvisible), 1);
    m_line->OnCompute();
    ASSERT_EQ(m_line->IsComputed(), 1);
    EXPECT_EQ(m_dtm->lastHidden, 1);
    KxListCtrl& hits = *m_line->GetSecondList();
    ASSERT_EQ(hits.GetItemCount(), 3);
    EXPECT_EQ(hits.GetItemText(0, 0), QStringLiteral("Sicht"));
    hits.SetItemText(0, 0, QStringLiteral("Hinten"));
    hits.SetItemText(2, 0, QStringLiteral("Vorn"));
    hits.SetCheck(1, 0);
    QCoreApplication::processEvents();
    m_line->OnToProject();
    EXPECT_EQ(m_host.ended, 1);
    ASSERT_EQ(m_project->GetPointCount(), points + 2);
    // By hand: x = 10 + d sin(z) sin(t), y = 20 + d sin(z) cos(t), z = 30 + d cos(z), angles in gon; the objects
    // turn gon into radians with the suite's eight-decimal factor, which moves these points by about 1e-9 m.
    const double rho = M_PI / 200.0, t = 50.0 * rho, z = 120.0 * rho;
    for (const auto& [name, d] : {std::pair{"Hinten", -3.5}, std::pair{"Vorn", 7.25}}) {
        const std::int64_t index = kxo3dtasktest::PointIndex(*m_project, name);
        ASSERT_GE(index, 0) << name;
        const KxPoint3D p = m_project->GetPoint3D(index);
        EXPECT_NEAR(p.x, 10 + d * std::sin(z) * std::sin(t), 1e-8) << name;
        EXPECT_NEAR(p.y, 20 + d * std::sin(z) * std::cos(t), 1e-8) << name;
        EXPECT_NEAR(p.z, 30 + d * std::cos(z), 1e-8) << name;
        EXPECT_EQ(m_project->GetPointValidity(index) & 7u, 7u);
    }
    EXPECT_LT(kxo3dtasktest::PointIndex(*m_project, "Sicht"), 0) << "the unticked hit is not stored";
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("Raumgerade Sicht"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QString::fromUtf8("Außerhalb Außengrenze"))) << list.toStdString();
    EXPECT_FALSE(list.contains(QString::fromUtf8("In Aussparungsfläche"))) << "unticked";
    m_project.Undo();
    EXPECT_EQ(m_project->GetPointCount(), points);
}
TEST_F(KxDtmCutDialogTest, TheOptionsAreKeptWhenStoredButNotTheShiftNorOnCancel)
{
    AddPlane("Dach", 100, 100, {kDachFirst});
    {
        KxPlaneDtmDialog& dialog = OpenPlanes();
        EXPECT_EQ(dialog.IsDlgButtonChecked(int(KxO3DDtmCutDialog::kInsideOutline)), 1);
        EXPECT_EQ(dialog.IsDlgButtonChecked(int(KxO3DDtmCutDialog::kInvisible)), 0);
        dialog.CheckDlgButton(int(KxO3DDtmCutDialog::kInsideOutline), 0);
        dialog.CheckDlgButton(int(KxO3DDtmCutDialog::kInvisible), 1);
        dialog.SetDlgItemText(int(KxO3DDtmCutDialog::kShift), QStringLiteral("1.5"));
        dialog.OnCompute();
        dialog.OnToProject();
        ASSERT_EQ(m_host.ended, 1);
    }
    {
        KxPlaneDtmDialog& dialog = OpenPlanes();
        EXPECT_EQ(dialog.IsDlgButtonChecked(int(KxO3DDtmCutDialog::kInsideOutline)), 0);
        EXPECT_EQ(dialog.IsDlgButtonChecked(int(KxO3DDtmCutDialog::kInvisible)), 1);
        EXPECT_EQ(dialog.GetDlgItemText(int(KxO3DDtmCutDialog::kShift)), QStringLiteral("0.000"));
        dialog.CheckDlgButton(int(KxO3DDtmCutDialog::kInvisible), 0);
        dialog.OnCancel();
    }
    KxPlaneDtmDialog& dialog = OpenPlanes();
    EXPECT_EQ(dialog.IsDlgButtonChecked(int(KxO3DDtmCutDialog::kInvisible)), 1) << "a cancel keeps nothing";
}

TEST_F(KxDtmCutDialogTest, AModelWithoutBorderAndHolesHasNothingHiddenToInclude)
{
    AddPlane("Dach", 100, 100, {kDachFirst});
    EXPECT_TRUE(OpenPlanes().GetDlgItem(int(KxO3DDtmCutDialog::kInvisible))->IsWindowEnabled());
    m_dtm->border = 0;
    EXPECT_FALSE(OpenPlanes().GetDlgItem(int(KxO3DDtmCutDialog::kInvisible))->IsWindowEnabled());
}

TEST_F(KxDtmCutDialogTest, AClickNearACutLineMakesItTheCurrentLineAndAClickNearAPlaneItsRow)
{
    AddPlane("Dach", 100, 100, {kDachFirst, kDachSecond});
    AddPlane("Wand", 200, 100, {kWand});
    KxPlaneDtmDialog& dialog = OpenPlanes();
    dialog.OnCompute();
    ASSERT_EQ(dialog.GetSecondList()->GetCurSel(), 0);
    // Beside the second line's leg from (2, 1) to (3, 1), far from both planes.
    EXPECT_EQ(dialog.CatchCoords(2.5, 1.05, 0.1, 1), 1);
    EXPECT_EQ(dialog.GetSecondList()->GetCurSel(), 1);
    // On the middle of an outline side of "Wand".
    double x = 0.0, y = 0.0, z = 0.0;
    m_objects->GetObject3D(m_objects->GetObject3DIndex(QStringLiteral("Wand")))
        ->LocalToGlobal(5.0, 0.0, 0.0, &x, &y, &z);
    EXPECT_EQ(dialog.CatchCoords(x, y, 0.1, 1), 1);
    EXPECT_EQ(dialog.GetFirstList()->GetCurSel(), 1) << "the plane Wand";
    EXPECT_EQ(dialog.GetSecondList()->GetItemText(0, 0), QStringLiteral("Wand"));
    EXPECT_EQ(dialog.CatchCoords(x, y, 0.1, 2), 0) << "only plain clicks are taken";
}
TEST_F(KxDtmCutDialogTest, AClickNearAHitOfTheNearestLineMakesItTheCurrentHit)
{
    // Bearing 100 gon, level: the hits lie east of the base point at its height.
    Add(std::make_unique<KxO3Dline>(QStringLiteral("1|Ost|10|20|30|100|100|0|12|"), nullptr));
    m_dtm->hits.push_back({KxPoint(10, 20), {{2.0, 10}, {6.0, 10}}});
    m_line.reset(
        kxo3dtasktest::Started<KxLineDtmDialog>(*m_objects, "RunIntersectDtmDialog", m_project.base(), &m_host, -1));
    ASSERT_NE(m_line, nullptr);
    m_line->OnCompute();
    ASSERT_EQ(m_line->GetSecondList()->GetCurSel(), 0);
    EXPECT_EQ(m_line->CatchCoords(15.95, 20.02, 0.1, 1), 1);
    EXPECT_EQ(m_line->GetSecondList()->GetCurSel(), 1) << "the hit 6 m along the line";
    EXPECT_EQ(m_line->CatchCoords(13.0, 20.02, 0.1, 1), 1);
    EXPECT_EQ(m_line->GetSecondList()->GetCurSel(), 1) << "on the line but no hit near";
}

TEST_F(KxDtmCutDialogTest, AHitNameTheStoreRefusesStopsTheStoreBeforeAnyChange)
{
    Add(std::make_unique<KxO3Dline>(QStringLiteral("1|Ost|10|20|30|100|100|0|12|"), nullptr));
    m_dtm->hits.push_back({KxPoint(10, 20), {{2.0, 10}, {6.0, 10}}});
    const std::int64_t points = m_project->GetPointCount();
    m_line.reset(
        kxo3dtasktest::Started<KxLineDtmDialog>(*m_objects, "RunIntersectDtmDialog", m_project.base(), &m_host, -1));
    ASSERT_NE(m_line, nullptr);
    m_line->SetFeedback(m_feedback);
    m_line->OnCompute();
    m_line->GetSecondList()->SetItemText(0, 0, QStringLiteral("Gut"));
    m_line->GetSecondList()->SetItemText(1, 0, QStringLiteral("?"));
    m_line->OnToProject();
    EXPECT_EQ(m_project->GetPointCount(), points);
    EXPECT_EQ(m_host.ended, 0);
    ASSERT_EQ(m_feedback.Questions().size(), 1u);
    EXPECT_EQ(m_line->GetSecondList()->GetCurSel(), 1) << "the refused hit is shown";
    m_line->GetSecondList()->SetItemText(1, 0, QStringLiteral("Auch"));
    m_line->OnToProject();
    EXPECT_EQ(m_host.ended, 1);
    EXPECT_EQ(m_project->GetPointCount(), points + 2);
}

/// The labels with the text among what the preview drew.
int DrawnLabels(const kxw::RecordingDC& dc, const QString& text)
{
    int count = 0;
    for (const kxw::RecordingDC::Op& op : dc.OpsOf(kxw::RecordingDC::Op::Text))
        count += op.text == text ? 1 : 0;
    return count;
}

TEST_F(KxDtmCutDialogTest, ThePreviewShowsTheTickedCutLinesLabelledWhenTheFontIsLargeEnough)
{
    AddPlane("Dach", 100, 100, {kDachFirst, kDachSecond});
    KxPlaneDtmDialog& dialog = OpenPlanes();
    dialog.OnCompute();
    KxListCtrl& lines = *dialog.GetSecondList();
    lines.SetItemText(0, 0, QStringLiteral("Erste"));
    lines.SetItemText(1, 0, QStringLiteral("Zweite"));
    dialog.SendMessage(kxm::ListChanged, 0, lines.GetSafeHwnd().toLParam());
    kxw::RecordingDC dc;
    dialog.Draw(&dc, 10.0, 0.0, 10.0, 100.0, 0, 1.0);
    EXPECT_EQ(DrawnLabels(dc, QStringLiteral("Erste")), 1);
    EXPECT_EQ(DrawnLabels(dc, QStringLiteral("Zweite")), 1);

    lines.SetCheck(1, 0);
    dialog.SendMessage(kxm::ListCheck, kxw::WPARAM(1 * 100 + 0 * 10 + 1), lines.GetSafeHwnd().toLParam());
    dc.Clear();
    dialog.Draw(&dc, 10.0, 0.0, 10.0, 100.0, 0, 1.0);
    EXPECT_EQ(DrawnLabels(dc, QStringLiteral("Erste")), 1);
    EXPECT_EQ(DrawnLabels(dc, QStringLiteral("Zweite")), 0) << "an unticked line is not drawn";

    // At a tenth of the text size the labels would be one pixel high.
    dc.Clear();
    dialog.Draw(&dc, 10.0, 0.0, 10.0, 100.0, 0, 0.1);
    EXPECT_EQ(DrawnLabels(dc, QStringLiteral("Erste")), 0);
}
} // namespace kxdtmcutdialogtest
