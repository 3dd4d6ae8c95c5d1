// KxFacadeDialog offscreen, built as the geodetic facade's starter builds it (new KxFacadeDialog(view, project,
// geo)): two oriented stations observe four facade targets with directions and zenith angles; the facade points
// equal the numpy and shapely values of data/linecons/facade/facade_dialog_oracle.py (facade_dialog_oracle.out),
// heights within 0.1 mm of H0 + i - t + D cot V + (1 - k) D^2 / (2R); a target computed again is replaced; the
// messages reach the user; "Übernehmen" stores the points in one undo group after the orientation list. With the
// project's alignments (straights standing in for the alignment model, KxFacadeFakeAxes.h) an alignment along the
// eaves is a facade like the eaves polyline, with the same oracle values.

#include "linecons/ui/KxFacadeDialog.h"

#include "KxFacadeFakeAxes.h"
#include "KxObsListFiles.h"
#include "KxSightTargets.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "facade/KxGeoFacade.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectType.h"
#include "obs/KxObsData.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace kxfacadedialogtest
{
/// A facade point of the oracle.
struct Expected
{
    const char* name;
    // The test holds the computed height to 1e-6 of height and to 1e-4 of closedForm, the value of
    // the curvature and refraction formula.
    double x, y, height, closedForm;
};
// facade_dialog_oracle.out, parallel 0 and 2 m right of the facade "Haus"
const Expected kOnFacade[] = {
    {"F1", 1072.654253, 2100.0, 251.692814, 251.692814},
    {"F2", 1050.952545, 2100.0, 254.410492, 254.410492},
    {"F3", 1032.491970, 2100.0, 249.750755, 249.750755},
    {"G1", 1100.0, 2150.0, 255.943309, 255.943309},
};
// Same order of names as kOnFacade, since tests index both arrays by position. G1 stays last
// because tests on the eaves alone take just the first three. Right of the facade is south on the
// first leg (y = 2098) but east on the second, so G1 moves to x = 1102.
const Expected kOnParallel[] = {
    {"F1", 1071.201168, 2098.0, 251.653937, 251.653937},
    {"F2", 1049.933494, 2098.0, 254.322265, 254.322265},
    {"F3", 1031.842130, 2098.0, 249.750725, 249.750725},
    {"G1", 1102.0, 2150.0, 255.880430, 255.880430},
};

using kxsighttargets::Direction;
using kxsighttargets::Zenith;

/// The pixels of the colour in a picture of the dialog's drawing: east 900 .. 1400, north 1900 .. 2400 at one pixel
/// per metre.
int Pixels(KxFacadeDialog& dialog, QRgb colour)
{
    QImage image(500, 500, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before drawing; otherwise leftover memory
    // could count as the colour.
    image.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&image);
        kxw::DC dc(&painter);
        // The colour 0x0000ff carries red in its low byte, as Windows colour values do, which is
        // why callers count qRgb(255, 0, 0). East 900 and north 2400 are the upper left corner: S1
        // at (1000, 2000) falls on pixel (100, 400).
        dialog.Draw(&dc, 1.0, 900.0, 1.0, 2400.0, 0x0000ff, 1.0);
    }
    int count = 0;
    // Only exact matches count; a pixel blended with the background is left out.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}
} // namespace kxfacadedialogtest

// Fixture with a project of two stations, two orientation marks and three polylines, plus the
// observations of both stations. Tests open the dialog with Start, drive it through its controls
// and public methods, and read the outcome from the new points, the target list, the recorded
// questions and the project.
class KxFacadeDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        host.Create(new QWidget);
        // The last argument tells which coordinates are valid: 7 for the stations, which have a
        // height, and 3 for points whose height of 0 is only a filler.
        Add("S1", 1000.0, 2000.0, 250.0, 7);
        Add("S2", 1200.0, 2150.0, 252.5, 7);
        Add("R1", 1000.0, 2300.0, 0.0, 3);
        Add("R2", 1300.0, 2000.0, 0.0, 3);
        Add("A", 990.0, 2100.0, 0.0, 3);
        Add("B", 1100.0, 2100.0, 0.0, 3);
        Add("C", 1100.0, 2300.0, 0.0, 3);
        Add("X1", 5000.0, 5000.0, 0.0, 3);
        Add("X2", 5010.0, 5000.0, 0.0, 3);
        const std::int64_t haus[3] = {Point("A"), Point("B"), Point("C")};
        const std::int64_t fern[2] = {Point("X1"), Point("X2")};
        // "Haus" follows A, B, C. "Fern" lies some 4 km off, out of reach of the rays even with
        // its 500 m extension. "Traufe" below uses just the first two points of the same array and
        // so is the leg A-B alone.
        m_haus = project->AddPolyline(QStringLiteral("Haus"), haus, 3);
        m_fern = project->AddPolyline(QStringLiteral("Fern"), fern, 2);
        ASSERT_GE(m_haus, 0);
        ASSERT_GE(m_fern, 0);
        m_eaves = project->AddPolyline(QStringLiteral("Traufe"), haus, 2);
        ASSERT_GE(m_eaves, 0);
        // The dialog takes the active polyline as its facade on opening, so this has to happen
        // before Start.
        project->ActivateLineAt(m_haus);
        using namespace kxfacadedialogtest;
        KxObsData* obs = geo.GetObsData(1);
        ASSERT_NE(obs, nullptr);
        // Both stations carry two directions to known marks for the orientation, which comes to 15
        // gon for S1 and 0 for S2. The zenith sights are the facade targets; their last two
        // numbers are instrument and target height, so F1 has 1.55 - 1.80 = -0.25 m and F2 has 0.
        Station(*obs, "S1",
                {Direction("R1", 385.0), Direction("R2", 85.0), Zenith("F1", 25.0, 99.0, 1.55, 1.80),
                 Zenith("F2", 15.0, 97.5, 1.60, 1.60), Zenith("F3", 5.0, 100.0, 1.55, 1.80)});
        Station(
            *obs, "S2",
            {Direction("R1", 340.9665529398), Direction("R2", 162.5665916378), Zenith("G1", 300.0, 98.0, 1.6, 1.3)});
        // The expected heights hold for this radius only; a different default would show up as
        // height errors of unclear origin.
        ASSERT_DOUBLE_EQ(geo.GetEarthRadius(), 6371000.0) << "the radius of the oracle";
    }
    // The dialog uses the host, the project and the geodetic facade, so it is deleted while those
    // fixture members still exist. Events still queued are handled before the base class cleans
    // up. Deleting a null pointer is harmless for tests that removed the dialog themselves.
    void TearDown() override
    {
        delete dialog;
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    void Add(const char* name, double x, double y, double z, std::uint32_t validity)
    {
        kxsighttargets::AddPoint(*project, name, x, y, z, validity);
    }
    std::int64_t Point(const char* name) const { return project->GetPointIndex(QString::fromLatin1(name), nullptr); }
    static void Station(KxObsData& obs, const char* name, QList<KxObsTarget> targets)
    {
        kxsighttargets::AddStation(obs, name, std::move(targets));
    }
    /// The dialog as the geodetic facade's starter makes it for the call.
    void Start()
    {
        delete dialog;
        KxTaskCall call;
        call.project = project.base();
        call.view = &host;
        auto* parent = static_cast<kxw::Wnd*>(call.view);
        dialog = geo.GetObsData() ? new KxFacadeDialog(parent, call.project, &geo) : nullptr;
        ASSERT_NE(dialog, nullptr);
        // The recorder is set before the events run, so a message the dialog raises on opening is
        // caught too; the test without targets relies on the same order.
        dialog->SetFeedback(feedback);
        QCoreApplication::processEvents();
    }
    // Finds a target by its name, so tests need not rely on the order of the rows. Gives -1 if the
    // list is missing or has no such row.
    int Row(const char* name) const
    {
        KxListCtrl* list = dialog->TargetList();
        for (int row = 0; list && row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, KxFacadeDialog::kNameColumn) == QString::fromLatin1(name)) return row;
        return -1;
    }
    /// The new point of the name: position and height; false when the dialog holds none.
    bool NewPoint(const char* name, KxPoint3D& p)
    {
        // The points are read from the dialog's merge, where they wait until OnOK stores them in
        // the project.
        KxPointArray& points = dialog->Merge().NewPoints();
        for (std::int64_t i = 0; i < points.GetCount(); ++i) {
            if (points.GetName(i).trimmed() != QString::fromLatin1(name)) continue;
            // The first point of the name decides. It counts only if all three coordinates are
            // valid (7), so a point computed without a height makes the test fail.
            return points.GetPoint(i, &p.x, &p.y, &p.z) == 7;
        }
        return false;
    }
    /// The heights of the project's points of the name, in storage order.
    std::vector<double> Heights(const char* name) const
    {
        std::vector<double> heights;
        // A name may occur more than once in the project, so all its heights are gathered instead
        // of stopping at the first.
        for (std::int64_t i = 0; i < project->GetPointCount(); ++i)
            if (project->GetPointName(i, 0).trimmed() == QString::fromLatin1(name))
                heights.push_back(project->GetPoint3D(i).z);
        return heights;
    }
    void ExpectHeights(const char* name, const std::vector<double>& expected) const
    {
        const std::vector<double> heights = Heights(name);
        // A wrong count leaves this helper before the loop can index past the shorter list; the
        // calling test itself goes on. An empty expected list states that the project has no point
        // of that name.
        ASSERT_EQ(heights.size(), expected.size()) << name;
        for (std::size_t i = 0; i < heights.size(); ++i)
            EXPECT_NEAR(heights[i], expected[i], 1e-6) << name << " " << i;
    }
    // The text numbers of all questions since the fixture was set up, in the order asked. A test
    // with several steps therefore expects a growing list, and an unchanged list shows that a step
    // asked nothing.
    std::vector<unsigned> Asked() const
    {
        std::vector<unsigned> ids;
        for (const auto& q : feedback.Questions())
            ids.push_back(q.question.textId);
        return ids;
    }

    KxTestProject project;
    // Built from the project, so it has to be declared after it; members are created in the order
    // of declaration and destroyed in reverse.
    KxGeoFacade geo{*project};
    KxRecordingFeedback feedback;
    KxTaskEndHost host;
    // Owned by the fixture: Start and TearDown delete it, so a test that deletes it has to set it
    // back to null.
    KxFacadeDialog* dialog = nullptr;
    std::int64_t m_haus = -1, m_fern = -1, m_eaves = -1;
};

// No row is ticked by the test: the targets start out ticked, and Compute unticks each one it has
// found a point for. Starting anew for each parallel brings the ticks back.
TEST_F(KxFacadeDialogTest, ComputingRightAfterOpeningTakesEveryTargetOnTheFacadeOrItsParallel)
{
    using namespace kxfacadedialogtest;
    const struct
    {
        const char* parallel;
        const Expected* expected;
    } cases[] = {{"0.000", kOnFacade}, {"2.000", kOnParallel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parallel);
        Start();
        ASSERT_EQ(dialog->FacadeLine(), m_haus);
        KxListCtrl* list = dialog->TargetList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 4);
        // The offset goes in as text, the way a user would enter it, so reading the field is
        // covered as well.
        dialog->SetDlgItemText(KxFacadeDialog::kParallel, QString::fromLatin1(c.parallel));
        dialog->Compute();
        EXPECT_TRUE(feedback.Questions().empty()) << feedback.Messages().join(u'\n').toStdString();
        for (int row = 0; row < list->GetItemCount(); ++row) {
            EXPECT_EQ(list->GetCheck(row), 0) << row;
            EXPECT_EQ(list->GetItemText(row, KxFacadeDialog::kStatusColumn), QStringLiteral("Berechnet")) << row;
        }
        ASSERT_EQ(dialog->Merge().NewPoints().GetCount(), 4);
        for (int i = 0; i < 4; ++i) {
            const Expected& e = c.expected[i];
            SCOPED_TRACE(e.name);
            KxPoint3D p;
            ASSERT_TRUE(NewPoint(e.name, p));
            EXPECT_NEAR(p.x, e.x, 1e-6);
            EXPECT_NEAR(p.y, e.y, 1e-6);
            EXPECT_NEAR(p.z, e.height, 1e-6);
            // The wider bound belongs to the comparison with the formula; the line above already
            // holds the height to the oracle value.
            EXPECT_NEAR(p.z, e.closedForm, 1e-4);
        }
        // a level sight (F3, V = 100 gon) rises only by the curvature: H0 + i - t
        KxPoint3D level;
        ASSERT_TRUE(NewPoint("F3", level));
        // F3 is about 105.146 m away, so the correction is 0.87 * 105.146^2 / 12742000 = 0.00076
        // m. That is the whole difference from 249.75 and fits the bound of 1 mm.
        EXPECT_NEAR(level.z, 250.0 + 1.55 - 1.80, 1e-3);
        // With no target left ticked there is nothing to compute, while the new points can now be
        // taken over with OK.
        EXPECT_FALSE(dialog->GetDlgItem(KxFacadeDialog::kCompute)->IsWindowEnabled());
        EXPECT_TRUE(dialog->GetDlgItem(IDOK)->IsWindowEnabled());
    }
}

TEST_F(KxFacadeDialogTest, TargetComputedAgainIsReplacedNotDoubled)
{
    using namespace kxfacadedialogtest;
    Start();
    dialog->Compute();
    const int f1 = Row("F1");
    ASSERT_GE(f1, 0);
    // Ticking a row that is already computed asks for it again. Only F1 is ticked, so the parallel
    // of 2 m applies to F1 alone.
    dialog->TargetList()->SetCheck(f1, 1);
    dialog->SetDlgItemText(KxFacadeDialog::kParallel, QStringLiteral("2.000"));
    dialog->Compute();
    // Still four points: the second F1 took the place of the first instead of being added as a
    // fifth.
    ASSERT_EQ(dialog->Merge().NewPoints().GetCount(), 4);
    KxPoint3D p;
    ASSERT_TRUE(NewPoint("F1", p));
    EXPECT_NEAR(p.x, kOnParallel[0].x, 1e-6);
    EXPECT_NEAR(p.y, kOnParallel[0].y, 1e-6);
    EXPECT_NEAR(p.z, kOnParallel[0].height, 1e-6);
    ASSERT_TRUE(NewPoint("F2", p));
    EXPECT_NEAR(p.x, kOnFacade[1].x, 1e-6) << "the other points stay as first computed";
    EXPECT_EQ(dialog->TargetList()->GetCheck(f1), 0);
    EXPECT_TRUE(feedback.Questions().empty());
}

TEST_F(KxFacadeDialogTest, NothingTickedAndNothingComputedReachTheUser)
{
    Start();
    dialog->Compute();
    // The method is called directly, which works although its button is disabled by then.
    dialog->Compute(); // every row is unticked now
    ASSERT_EQ(Asked(), (std::vector<unsigned>{24308u}));
    EXPECT_EQ(feedback.Questions().back().question.module, QStringLiteral("FacaDlg"));
    EXPECT_TRUE(feedback.Questions().back().question.Formatted().startsWith(
        QStringLiteral("Bitte wählen Sie die zu berechnenden Punkte")));

    // The fresh dialog has no new points, so OK has nothing to store: it tells the user and stays
    // open, as the host's count of 0 shows. The 24308 of the first half is still in the recorder.
    Start();
    dialog->OnOK();
    EXPECT_EQ(Asked(), (std::vector<unsigned>{24308u, 1004u})) << "NothingDone";
    EXPECT_EQ(host.ended, 0);
}

TEST_F(KxFacadeDialogTest, FacadePickedInThePlanIsTheOneComputedWith)
{
    // This replaces the polyline activated in SetUp, and the dialog opened next has to follow it.
    project->ActivateLineAt(m_fern);
    Start();
    ASSERT_EQ(dialog->FacadeLine(), m_fern) << "the active polyline";
    // the far facade is crossed by no ray, not even within its extension
    dialog->Compute();
    ASSERT_EQ(Asked(), (std::vector<unsigned>{24310u}));
    EXPECT_EQ(feedback.Questions().back().question.module, QStringLiteral("FacaDlg"));
    EXPECT_TRUE(feedback.Questions().back().question.Formatted().startsWith(
        QStringLiteral("Es wurde kein Schnittpunkt gefunden.")));
    // A run without a crossing leaves the rows ticked and without a status, so the same targets
    // can be computed again once another facade is picked, as done further down.
    for (int row = 0; row < dialog->TargetList()->GetItemCount(); ++row) {
        EXPECT_EQ(dialog->TargetList()->GetCheck(row), 1) << row;
        EXPECT_TRUE(dialog->TargetList()->GetItemText(row, KxFacadeDialog::kStatusColumn).isEmpty()) << row;
    }
    EXPECT_EQ(dialog->Merge().NewPoints().GetCount(), 0);

    // The last argument is the kind of click. A 0 is refused even at a place where the same call
    // with 1 succeeds below.
    EXPECT_EQ(dialog->CatchCoords(1100.3, 2200.0, 1.0, 0), 0) << "only a left button down picks";
    EXPECT_EQ(dialog->CatchCoords(3000.0, 3000.0, 1.0, 1), 0) << "no polyline near";
    EXPECT_EQ(dialog->CatchLine(-1), 0);
    // The click lies 0.3 m east of the leg B-C, within the tolerance of 1 m. "Traufe" ends at B,
    // 100 m to the south, so "Haus" is the only polyline near.
    ASSERT_EQ(dialog->CatchCoords(1100.3, 2200.0, 1.0, 1), 1);
    EXPECT_EQ(dialog->FacadeLine(), m_haus);
    // Picking also makes the polyline the project's active one, so the plan and the dialog agree
    // on the facade.
    EXPECT_EQ(project->GetActiveLineIndex(), m_haus);
    // The entry's position in the box equals the polyline's index in the project.
    EXPECT_EQ(dialog->GetDlgItemAs<kxw::ComboBox>(KxFacadeDialog::kFacade)->GetCurSel(), int(m_haus));
    dialog->Compute();
    EXPECT_EQ(dialog->Merge().NewPoints().GetCount(), 4);
    // Still the one question of the first run: the successful run added none.
    EXPECT_EQ(Asked(), (std::vector<unsigned>{24310u}));
}

TEST_F(KxFacadeDialogTest, OnlyTheTargetsThatCrossAreMarkedComputed)
{
    Start();
    // The eaves A-B, extended by 500 m, run parallel to G1's sight: F1 to F3 cross them, G1 does not.
    ASSERT_EQ(dialog->CatchLine(m_eaves), 1);
    dialog->Compute();
    // Some targets crossed, so the miss of G1 is not reported; it shows only in its row, which
    // stays ticked and without a status.
    EXPECT_TRUE(feedback.Questions().empty());
    EXPECT_EQ(dialog->Merge().NewPoints().GetCount(), 3);
    for (const char* name : {"F1", "F2", "F3", "G1"}) {
        SCOPED_TRACE(name);
        const int row = Row(name);
        ASSERT_GE(row, 0);
        // The target names carry the expectation: those starting with F cross the eaves, G1 does
        // not.
        const bool crossed = name[0] == 'F';
        EXPECT_EQ(dialog->TargetList()->GetCheck(row), crossed ? 0 : 1);
        EXPECT_EQ(dialog->TargetList()->GetItemText(row, KxFacadeDialog::kStatusColumn),
                  crossed ? QStringLiteral("Berechnet") : QString());
    }
}

TEST_F(KxFacadeDialogTest, WithoutTargetsTheDialogSaysWhyAndCloses)
{
    // A second geodetic facade on the same project is used because the fixture's own already holds
    // stations with targets.
    KxGeoFacade bare(*project);
    KxObsData* obs = bare.GetObsData(1);
    ASSERT_NE(obs, nullptr);
    // Directions alone only orient the station. Without a zenith sight there is no facade target
    // to collect.
    Station(*obs, "S1", {kxfacadedialogtest::Direction("R1", 385.0), kxfacadedialogtest::Direction("R2", 85.0)});
    dialog = new KxFacadeDialog(&host, project.base(), &bare);
    // The recorder has to be in place before the events are processed, for the message and the
    // closing are expected right after that.
    dialog->SetFeedback(feedback);
    QCoreApplication::processEvents();
    ASSERT_EQ(Asked(), (std::vector<unsigned>{24307u}));
    EXPECT_TRUE(feedback.Questions().back().question.Formatted().startsWith(
        QStringLiteral("Es konnten keine Zielpunkte gesammelt werden.")));
    EXPECT_EQ(host.ended, 1);
    // The dialog was given the local "bare", so it has to go before that object leaves scope. The
    // null afterwards keeps TearDown from deleting it a second time.
    delete dialog;
    dialog = nullptr;
}

TEST_F(KxFacadeDialogTest, TakingThePointsIsOneUndoGroupAfterTheOrientations)
{
    using namespace kxfacadedialogtest;
    // Existing points at the computed positions: F2's height 4 mm off stays (within 0.01 m), F1's 3 cm off does not.
    Add("F1", kOnFacade[0].x, kOnFacade[0].y, kOnFacade[0].height + 0.03, 7);
    Add("F2", kOnFacade[1].x, kOnFacade[1].y, kOnFacade[1].height + 0.004, 7);
    // Counted after the two existing points were added, so the difference later shows only what
    // the dialog stored.
    const std::int64_t before = project->GetPointCount();
    Start();
    dialog->SetDlgItemText(KxFacadeDialog::kTitle, QStringLiteral("Nordfassade"));
    dialog->Compute();
    dialog->OnOK();
    ASSERT_EQ(host.ended, 1);
    EXPECT_TRUE(feedback.Questions().empty()) << feedback.Messages().join(u'\n').toStdString();
    // F2 is kept; F1 is stored anew (beside the old point of its name, which this project's names allow)
    ASSERT_EQ(project->GetPointCount(), before + 3);
    // Storage order puts the old point first and the new one behind it. The old F1 keeps its
    // height, 3 cm above the computed one.
    ExpectHeights("F1", {kOnFacade[0].height + 0.03, kOnFacade[0].height});
    ExpectHeights("F2", {kOnFacade[1].height + 0.004});
    ExpectHeights("G1", {kOnFacade[3].height});

    // A single undo has to remove all three points; the F1 that was there before stays.
    project.Undo();
    EXPECT_EQ(project->GetPointCount(), before);
    ExpectHeights("G1", {});
    ExpectHeights("F1", {kOnFacade[0].height + 0.03});

    const QString text = ListText();
    const qsizetype orientations = text.indexOf(QStringLiteral("Fassadenpunkte einschneiden: Orientierung"));
    const qsizetype run = text.indexOf(QStringLiteral("Fassadenpunkte einschneiden  Nordfassade"));
    const qsizetype points = text.indexOf(QStringLiteral("Neue und geänderte Punkte"));
    // As the first position is at least 0, a missing later heading (-1) breaks the rising order
    // and is noticed.
    ASSERT_GE(orientations, 0) << text.toStdString();
    EXPECT_LT(orientations, run);
    EXPECT_LT(run, points);
    EXPECT_EQ(text.count(QStringLiteral("Standpunkt S1")), 2) << "the orientation and the computation";
}

TEST_F(KxFacadeDialogTest, PendingRaysParallelAndNewPointsAreDrawn)
{
    const QRgb red = qRgb(255, 0, 0);
    const double tolerance = KxCoreServices::Get().GetTolerance(2, 0);
    // The offset of 0.0004 used below tests the drawing limit only while ten times the tolerance
    // is larger than it. With a finer tolerance the parallel would be drawn and the comparison
    // would mean something else.
    ASSERT_GT(10.0 * tolerance, 0.0004) << "normal precision";
    Start();
    // Nothing is computed yet, so all four sights are pending and drawn. This count is the
    // baseline for the later comparisons.
    const int rays = kxfacadedialogtest::Pixels(*dialog, red);
    EXPECT_GT(rays, 4 * 200) << "four rays across the picture";
    // a parallel below ten times the tolerance is computed with but not drawn; one of 2 m is drawn dotted
    dialog->SetDlgItemText(KxFacadeDialog::kParallel, QStringLiteral("0.0004"));
    EXPECT_EQ(kxfacadedialogtest::Pixels(*dialog, red), rays);
    dialog->SetDlgItemText(KxFacadeDialog::kParallel, QStringLiteral("2.000"));
    // Dots cover only part of the line, so the test asks for a modest gain in pixels and not for
    // the full length of the parallel.
    EXPECT_GT(kxfacadedialogtest::Pixels(*dialog, red), rays + 50);
    // Back to 0, so that the parallel's dots do not add to the count taken after computing.
    dialog->SetDlgItemText(KxFacadeDialog::kParallel, QStringLiteral("0.000"));
    dialog->Compute();
    // Computed targets lose their rays and show as points with names, which take far fewer pixels.
    const int computed = kxfacadedialogtest::Pixels(*dialog, red);
    EXPECT_GT(computed, 0) << "the new points with their names";
    EXPECT_LT(computed, rays / 2) << "no pending ray is left";
}

/// The project's alignments: "Traufachse" along the eaves A-B and "Fernachse" south of the stations, behind them.
class KxFacadeDialogAxisTest : public KxFacadeDialogTest
{
protected:
    // The base class builds the project first. Asking it for its alignments here makes a failed
    // setup show at once and not as a dialog without alignments.
    void SetUp() override
    {
        KxFacadeDialogTest::SetUp();
        ASSERT_NE(project->MakeFacade(KxCoorFacadeKind::Axes), nullptr) << "the project's alignments";
    }
    // As a member it is installed when the fixture is constructed, before SetUp asks for the
    // alignments. The order gives the indices the tests use: 0 for "Traufachse", 1 for
    // "Fernachse".
    kxfacadefakeaxes::Installed axes{{{QStringLiteral("Traufachse"), 990.0, 2100.0, 1100.0, 2100.0, {}, {}},
                                      {QStringLiteral("Fernachse"), 900.0, 1500.0, 1000.0, 1500.0, {}, {}}}};
};

TEST_F(KxFacadeDialogAxisTest, AnActiveAlignmentIsTheFacadeOnItAndOnItsParallel)
{
    using namespace kxfacadedialogtest;
    const struct
    {
        const char* parallel;
        const Expected* expected;
    } cases[] = {{"0.000", kOnFacade}, {"2.000", kOnParallel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parallel);
        // Activated before each Start, since the dialog picks its facade on opening. The alignment
        // is chosen although SetUp activated the polyline "Haus".
        ASSERT_EQ(project->ActivateAxis(0), 1);
        Start();
        EXPECT_TRUE(dialog->GetDlgItem(KxFacadeDialog::kAxis)->IsWindowEnabled());
        EXPECT_EQ(dialog->IsDlgButtonChecked(KxFacadeDialog::kAxis), 1);
        ASSERT_EQ(dialog->FacadeAxis(), 0);
        // Only one kind of facade is in force at a time: with an alignment chosen, the polyline
        // index is -1.
        EXPECT_EQ(dialog->FacadeLine(), -1);
        auto* box = dialog->GetDlgItemAs<kxw::ComboBox>(KxFacadeDialog::kFacade);
        ASSERT_EQ(box->GetCount(), 2) << "the alignments by name";
        dialog->SetDlgItemText(KxFacadeDialog::kParallel, QString::fromLatin1(c.parallel));
        dialog->Compute();
        EXPECT_TRUE(feedback.Questions().empty()) << feedback.Messages().join(u'\n').toStdString();
        // G1's sight runs parallel to the eaves: only F1 to F3 cross
        ASSERT_EQ(dialog->Merge().NewPoints().GetCount(), 3);
        // Takes the first three entries, F1 to F3. The eaves alignment runs along the first leg of
        // "Haus", so the values for that polyline hold here too, on the parallel as well.
        for (int i = 0; i < 3; ++i) {
            const Expected& e = c.expected[i];
            SCOPED_TRACE(e.name);
            KxPoint3D p;
            ASSERT_TRUE(NewPoint(e.name, p));
            EXPECT_NEAR(p.x, e.x, 1e-6);
            EXPECT_NEAR(p.y, e.y, 1e-6);
            EXPECT_NEAR(p.z, e.height, 1e-6);
        }
        // The target without a crossing stays ticked, just as with a polyline.
        EXPECT_EQ(dialog->TargetList()->GetCheck(Row("G1")), 1);
    }
}

TEST_F(KxFacadeDialogAxisTest, PickingSwitchesTheKindAndOnlyAPolylineResetsTheParallel)
{
    Start();
    ASSERT_EQ(dialog->FacadeLine(), m_haus) << "the active polyline comes first";
    // Set to something other than 0, so that it shows which kind of pick leaves the offset alone
    // and which one resets it.
    dialog->SetDlgItemText(KxFacadeDialog::kParallel, QStringLiteral("2.000"));
    // Near no polyline but on the far alignment: it is found as the other kind.
    ASSERT_EQ(dialog->CatchCoords(950.0, 1500.4, 1.0, 1), 1);
    EXPECT_EQ(dialog->FacadeAxis(), 1);
    EXPECT_EQ(project->GetActiveAxis(), 1);
    EXPECT_EQ(dialog->IsDlgButtonChecked(KxFacadeDialog::kAxis), 1);
    EXPECT_EQ(dialog->GetDlgItemAs<kxw::ComboBox>(KxFacadeDialog::kFacade)->GetCurSel(), 1);
    EXPECT_EQ(dialog->GetDlgItemText(KxFacadeDialog::kParallel), QStringLiteral("2.000")) << "kept for an alignment";
    // The alignment runs along y = 1500, so this click is 3 m off with 1 m allowed; the one before
    // was 0.4 m off.
    EXPECT_EQ(dialog->CatchCoords(950.0, 1503.0, 1.0, 1), 0) << "beyond the tolerance";
    // Valid indices are 0 and 1, so 2 is the first one to be refused.
    EXPECT_EQ(dialog->CatchAxis(2), 0) << "no such alignment";

    // The way back to a polyline: the buttons follow, and the offset entered for the previous
    // facade is dropped.
    ASSERT_EQ(dialog->CatchLine(m_eaves), 1);
    EXPECT_EQ(dialog->FacadeLine(), m_eaves);
    EXPECT_EQ(dialog->IsDlgButtonChecked(KxFacadeDialog::kLine), 1);
    EXPECT_EQ(dialog->GetDlgItemText(KxFacadeDialog::kParallel), QStringLiteral("0.000")) << "reset for a polyline";
    // Back to the alignments: the one picked before is remembered.
    dialog->CheckDlgButton(KxFacadeDialog::kLine, 0);
    dialog->CheckDlgButton(KxFacadeDialog::kAxis, 1);
    // Setting the buttons does not notify the dialog, so the test sends the click message itself;
    // that is what makes the dialog change the kind.
    dialog->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(KxFacadeDialog::kAxis, kxm::BN_CLICKED), 0);
    EXPECT_EQ(dialog->FacadeAxis(), 1);

    // The far alignment is crossed by no ray; the eaves alignment then gives F1 to F3.
    dialog->Compute();
    // The rays of S1 head north and that of S2 runs west along y = 2150, so nothing reaches the
    // alignment at y = 1500.
    EXPECT_EQ(Asked(), (std::vector<unsigned>{24310u}));
    // The failed run left the targets ticked, so after the change of facade they can be computed
    // without further steps.
    ASSERT_EQ(dialog->CatchAxis(0), 1);
    dialog->SetDlgItemText(KxFacadeDialog::kParallel, QStringLiteral("0.000"));
    dialog->Compute();
    EXPECT_EQ(dialog->Merge().NewPoints().GetCount(), 3);
}

TEST_F(KxFacadeDialogAxisTest, TheAlignmentsParallelIsDrawnDotted)
{
    const QRgb red = qRgb(255, 0, 0);
    ASSERT_EQ(project->ActivateAxis(0), 1);
    Start();
    const int rays = kxfacadedialogtest::Pixels(*dialog, red);
    dialog->SetDlgItemText(KxFacadeDialog::kParallel, QStringLiteral("2.000"));
    // The gain asked for is smaller than for "Haus" because the alignment is shorter: 110 m
    // against 310 m, at one pixel per metre and dotted.
    EXPECT_GT(kxfacadedialogtest::Pixels(*dialog, red), rays + 20);
}
