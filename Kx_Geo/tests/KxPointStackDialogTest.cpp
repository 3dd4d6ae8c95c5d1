// KxPointStackDialog offscreen on the point stack fixture (KxPointStackFixture, references from
// tests/data/pointstack/pointstack_fixture.py): the start mode, the modes the data allow, switching the mode with
// hand-set ticks, the messages of too few points (24202), of a project without points (24203), of tolerances too
// small (24211) and of points left over (24209), the single point through the single-point dialog, and OK: the
// summary before the lists of the computations, nothing new (NothingDone) and moved points (24210), where a move
// within the application's distance tolerance does not count.

#include "ptcalc/ui/KxPointStackDialog.h"

#include "KxObsListFiles.h"
#include "KxPointStackFixture.h"
#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "facade/KxGeoFacade.h"
#include "geometry/KxPoint3D.h"
#include "gps/KxGpsData.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectType.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "ptcalc/ui/KxMultiOptDialog.h"
#include "ptcalc/ui/KxSinglePtDialog.h"
#include "ptstack/KxPointStackCalc.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxpointstackdialogtest
{
using PointStackHost = KxTaskEndHost;

using D = KxPointStackDialog;

// Runs one dialog at a time over a project, a facade and a recording feedback. A test first puts
// its data in place, through Survey or by hand, then calls Open and works through the dialog's
// controls. The dialog is given raw pointers to the host, the facade and the feedback, so it has
// to be gone before these members are destroyed; TearDown sees to that.
class KxPointStackDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        m_host.Create(new QWidget);
    }
    void TearDown() override
    {
        // Still null in a test that builds its own dialog, where delete does nothing. Events
        // queued by the deletion run before the base class takes its part down.
        delete m_dialog;
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    void Survey(unsigned parts = KxPointStackFixture::kAll, bool heights = true, bool positions = true)
    {
        KxPointStackFixture::Fill(*m_project->GetPointArray(), m_geo, parts, heights, positions);
    }
    // Call it after the data are in place. It overwrites m_dialog without deleting the former
    // dialog, so a test that opens twice deletes the first one itself. The event loop is run once,
    // so that the questions and the end of the dialog that belong to opening are recorded when
    // Open returns.
    void Open(int startMode = 2)
    {
        m_dialog = new KxPointStackDialog(&m_host, m_project.base(), &m_geo, startMode, &m_feedback);
        QCoreApplication::processEvents();
    }
    // Compares column 0 exactly, apart from blanks around the name, and gives -1 for a name that
    // is not listed. Tests look the row up by name each time, so they do not depend on the order
    // of the list.
    int Row(const char* name) const
    {
        KxListCtrl* list = m_dialog->PointList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, 0).trimmed() == QLatin1String(name)) return row;
        return -1;
    }
    // The name must be in the list: the -1 that Row gives for an absent one would go on to
    // GetCheck.
    int Ticked(const char* name) const { return m_dialog->PointList()->GetCheck(Row(name)); }
    // The text ids in the order asked. Comparing the whole list makes a test fail on an additional
    // question as well as on a missing one.
    QList<unsigned> Asked() const
    {
        QList<unsigned> ids;
        for (const auto& q : m_feedback.Questions())
            ids << q.question.textId;
        return ids;
    }

    KxTestProject m_project;
    // Built from *m_project, so it has to be declared after it; members are initialised in the
    // order of declaration.
    KxGeoFacade m_geo{*m_project};
    KxRecordingFeedback m_feedback;
    PointStackHost m_host;
    KxPointStackDialog* m_dialog = nullptr;
};

// The mode decides which tolerance can be edited: start mode 1 (height) enables the height
// tolerance alone, 2 (position) the position tolerance alone, 3 both.
TEST_F(KxPointStackDialogTest, TheStartModeSelectsTheRadio)
{
    const std::pair<int, unsigned> cases[] = {{1, D::kHeight}, {2, D::kPosition}, {3, D::kPositionAndHeight}};
    for (const auto& [start, radio] : cases) {
        // m_dialog is null on the first pass only, so the survey is filled once for the three
        // dialogs.
        if (!m_dialog) Survey();
        delete m_dialog;
        Open(start);
        kxw::test::UiProbe ui(m_dialog);
        EXPECT_EQ(ui.check(int(radio)), 1) << start;
        EXPECT_EQ(ui.enabled(int(D::kHeightTolerance)), radio != D::kPosition) << start;
        EXPECT_EQ(ui.enabled(int(D::kPositionTolerance)), radio != D::kHeight) << start;
        // The 4 given points and the 7 new ones of the fixture, whatever the mode.
        EXPECT_EQ(m_dialog->PointList()->GetItemCount(), 11);
    }
    EXPECT_EQ(m_host.ended, 0);
    EXPECT_TRUE(m_feedback.Questions().isEmpty()) << m_feedback.Messages().join(u'\n').toStdString();
}

// The given points get validity 3 (position without height). The requested start mode 1 then gives
// way to the position mode, and both modes that need a height are disabled.
TEST_F(KxPointStackDialogTest, AProjectWithoutHeightsForcesThePosition)
{
    Survey(KxPointStackFixture::kAll, false);
    Open(1);
    kxw::test::UiProbe ui(m_dialog);
    EXPECT_EQ(ui.check(int(D::kPosition)), 1);
    EXPECT_FALSE(ui.enabled(int(D::kHeight)));
    EXPECT_FALSE(ui.enabled(int(D::kPositionAndHeight)));
    EXPECT_TRUE(ui.enabled(int(D::kPosition)));
}

// A point is ticked automatically when it lacks a component that the mode computes. A tick set by
// hand survives a change of mode as long as the point still lacks something; a point that lacks
// nothing loses it.
TEST_F(KxPointStackDialogTest, SwitchingTheModeKeepsHandSetTicks)
{
    Survey();
    Open(2);
    kxw::test::UiProbe ui(m_dialog);
    EXPECT_EQ(Ticked("N1"), 1);
    EXPECT_EQ(Ticked("A"), 0);
    ui.click(int(D::kHeight));
    EXPECT_EQ(Ticked("N1"), 1) << "automatic ticks, recomputed: N1 lacks a height too";
    // Both ticks are set against the automatic choice: N1 lacks its height but is cleared, A has
    // one but is ticked. The next change of mode must tell them from automatic ticks.
    m_dialog->PointList()->SetCheck(Row("N1"), 0);
    m_dialog->PointList()->SetCheck(Row("A"), 1);
    ui.click(int(D::kPositionAndHeight));
    EXPECT_EQ(Ticked("N1"), 0) << "the hand-set tick stays";
    EXPECT_EQ(Ticked("A"), 0) << "A no longer lacks anything";
    // P1 was not touched by hand, so the automatic choice still applies to it.
    EXPECT_EQ(Ticked("P1"), 1);
}

// One point with a position (validity 3) and a single sight to N is less than the position mode
// needs. The message comes from opening alone, without a click, and the dialog then ends itself.
TEST_F(KxPointStackDialogTest, TooFewGivenPointsAreToldAndTheDialogCloses)
{
    const QString a = QStringLiteral("A");
    int mode = 10;
    ASSERT_TRUE(m_project->StartUndoGroup(1, 0));
    ASSERT_GE(m_project->AddTaskPoint(a, KxPoint3D(1000, 5000, 0), 3, tag_OBJINFO(), &mode, m_feedback), 0);
    m_project->CloseUndoGroup();
    ASSERT_EQ(m_project->GetPointCount(), 1);
    m_geo.ReplaceObsStation(
        -1, KxObsStationRecord{a, QString(), {KxPointStackFixture::Target(QStringLiteral("N"), "dr", 50, 10, 0)}}, -1,
        0);
    Open();
    EXPECT_EQ(Asked(), QList<unsigned>{24202u});
    // value(0) yields an empty string when nothing was recorded, so the check fails instead of
    // reading past the end of the list.
    EXPECT_TRUE(m_feedback.Messages().value(0).startsWith(
        QStringLiteral("Es müssen mindestens 2 Punkte in Lage oder 1 Punkt in Höhe gemessen sein")));
    EXPECT_EQ(m_host.ended, 1);
}

TEST_F(KxPointStackDialogTest, AProjectWithoutPointsAsksForALocalSystem)
{
    const std::pair<std::int64_t, int> cases[] = {{1, 0}, {-2, 1}}; // "&Ja" stays open, "&Nein" closes
    for (const auto& [answer, ended] : cases) {
        // Each answer needs a fresh project, facade and feedback, as the question is asked while
        // the dialog opens. The members of the test class stay unused here.
        KxTestProject project;
        KxGeoFacade geo(*project);
        geo.ReplaceObsStation(-1,
                              KxObsStationRecord{QStringLiteral("S"),
                                                 QString(),
                                                 {KxPointStackFixture::Target(QStringLiteral("N1"), "dr", 50, 10, 0),
                                                  KxPointStackFixture::Target(QStringLiteral("N2"), "dr", 70, 90, 0)}},
                              -1, 0);
        KxRecordingFeedback feedback;
        // Has to be queued before the dialog is built, because the question comes up before the
        // test regains control.
        feedback.AnswerNext(answer);
        PointStackHost host;
        host.Create(new QWidget);
        auto* dialog = new KxPointStackDialog(&host, project.base(), &geo, 2, &feedback);
        QCoreApplication::processEvents();
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions()[0].question.textId, 24203u);
        EXPECT_TRUE(feedback.Questions()[0].question.Formatted().endsWith(
            QStringLiteral("Sollen die Punkte in einem beliebigen lokalen Koordinatensystem berechnet "
                           "werden?|&Ja|&Nein")));
        EXPECT_EQ(host.ended, ended) << answer;
        EXPECT_EQ(dialog->Calc()->localOnly, answer == 1 ? 1 : 0);
        kxw::test::UiProbe ui(dialog);
        // In a purely local system the points are computed together: the run over all ticked
        // points stays available, while the single point and the reduction are disabled.
        if (answer == 1) {
            EXPECT_FALSE(ui.enabled(int(D::kSinglePoint)));
            EXPECT_TRUE(ui.enabled(int(D::kAllSelected)));
            EXPECT_FALSE(ui.enabled(int(D::kReduce)));
        }
        // Deleted while the host, facade, feedback and project of this pass still exist, since
        // they go out of scope right after it.
        delete dialog;
        QCoreApplication::processEvents();
    }
}

TEST_F(KxPointStackDialogTest, TolerancesTooSmallComputeNothing)
{
    Survey();
    Open();
    kxw::test::UiProbe ui(m_dialog);
    ui.type(int(D::kPositionTolerance), QStringLiteral("0.00001"));
    // With N1 selected, the missing single-point dialog can be put down to the tolerance and not
    // to a missing selection.
    m_dialog->PointList()->SetCurSel(Row("N1"));
    ui.click(int(D::kSinglePoint));
    EXPECT_EQ(Asked(), QList<unsigned>{24211u});
    EXPECT_EQ(m_dialog->SinglePoint(), nullptr);
}

// Follows one result along its way: the list selection opens the single-point dialog, its OK files
// the point in the working array, and the row then shows the coordinates and loses its tick.
// Nothing is written to the project in this test, as the stack dialog's own OK is not pressed.
TEST_F(KxPointStackDialogTest, TheSinglePointIsFiledFromTheSinglePointDialog)
{
    Survey();
    Open();
    kxw::test::UiProbe ui(m_dialog);
    m_dialog->PointList()->SetCurSel(Row("N1"));
    ui.click(int(D::kSinglePoint));
    ASSERT_NE(m_dialog->SinglePoint(), nullptr) << m_feedback.Messages().join(u'\n').toStdString();
    ui.click(int(D::kSinglePoint));
    EXPECT_NE(m_dialog->SinglePoint(), nullptr) << "at most one single-point dialog";
    kxw::test::UiProbe single(m_dialog->SinglePoint());
    single.click(IDOK);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_dialog->SinglePoint(), nullptr);
    // pointstack_fixture.py: N1 = 1150.0000 5150.0000
    EXPECT_NEAR(m_dialog->PointList()->GetItemText(Row("N1"), 1).toDouble(), 1150.000, 1e-9);
    // The list holds rounded text, so the parsed number meets 5150 within 1e-9, while the computed
    // values below are compared within 1e-4.
    EXPECT_NEAR(m_dialog->PointList()->GetItemText(Row("N1"), 2).toDouble(), 5150.000, 1e-9);
    EXPECT_EQ(Ticked("N1"), 0);
    EXPECT_EQ(m_dialog->Calc()->positionWritten, 1);
    std::uint32_t validity = 0;
    const auto xyz = KxPointStackFixture::Coordinates(m_dialog->Calc()->Working(), QStringLiteral("N1"), &validity);
    // Bits 1 and 2 stand for the position, bit 4 for the height. Open's default is the position
    // mode, so the height bit is left out of the check.
    EXPECT_EQ(validity & 3, 3u);
    EXPECT_NEAR(xyz[0], KxPointStackFixture::ReferenceOf("N1").x, 1e-4);
    EXPECT_NEAR(xyz[1], KxPointStackFixture::ReferenceOf("N1").y, 1e-4);
}

TEST_F(KxPointStackDialogTest, PointsLeftOverAfterARunAreTold)
{
    Survey();
    Open();
    // The option dialog runs modally inside the click below, so its handler has to be registered
    // first.
    kxw::test::ModalDriver modal;
    modal.onModal(KxMultiOptDialog::kTemplate, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(int(KxMultiOptDialog::kIndividually)), 1);
        EXPECT_TRUE(d.enabled(int(KxMultiOptDialog::kLocalSystem)));
        d.click(IDOK);
    });
    kxw::test::UiProbe ui(m_dialog);
    ui.click(int(D::kAllSelected));
    // L1 lies on a levelling line only: position mode cannot compute it.
    EXPECT_EQ(Ticked("L1"), 1);
    // Guards the calls of last() that follow, which need a list that is not empty.
    ASSERT_FALSE(m_feedback.Questions().isEmpty());
    EXPECT_EQ(m_feedback.Questions().last().question.textId, 24209u);
    // The 7 are all the new points of the fixture: none of them has a position in the project, so
    // each starts ticked.
    EXPECT_TRUE(m_feedback.Messages().last().startsWith(QStringLiteral("Von den 7 ausgewählten Punkten konnten")))
        << m_feedback.Messages().join(u'\n').toStdString();
    // A point still ticked was left over by the run and has no result to compare; the others must
    // lie on the reference.
    for (const char* name : {"N1", "N2", "P1", "P2"}) {
        if (Ticked(name)) continue;
        const auto xyz =
            KxPointStackFixture::Coordinates(m_dialog->Calc()->Working(), QString::fromLatin1(name), nullptr);
        EXPECT_NEAR(xyz[0], KxPointStackFixture::ReferenceOf(name).x, 1e-4) << name;
        EXPECT_NEAR(xyz[1], KxPointStackFixture::ReferenceOf(name).y, 1e-4) << name;
    }
}

TEST_F(KxPointStackDialogTest, ARunOfAllTickedPointsRedrawsTheView)
{
    Survey();
    Open();
    kxw::test::ModalDriver modal;
    modal.onModal(KxMultiOptDialog::kTemplate, [](kxw::test::UiProbe& d) { d.click(IDOK); });
    // Reset after opening, so that the count covers the run alone.
    m_host.draws = 0;
    kxw::test::UiProbe(m_dialog).click(int(D::kAllSelected));
    EXPECT_EQ(Ticked("N1"), 0) << "N1 computed";
    EXPECT_GT(m_host.draws, 0) << "the view shows the points computed by the run";
}

// Exactly one toggle per click: from 1 to 0. If the click were handled twice, the box would be
// back at 1.
TEST_F(KxPointStackDialogTest, ThePolarPointsBoxStartsTicked)
{
    Survey();
    Open();
    kxw::test::UiProbe ui(m_dialog);
    EXPECT_EQ(ui.check(int(D::kSelectPolar)), 1);
    ui.click(int(D::kSelectPolar));
    EXPECT_EQ(ui.check(int(D::kSelectPolar)), 0) << "one click clears it";
}

TEST_F(KxPointStackDialogTest, OkWithNothingNewStaysOpen)
{
    Survey();
    Open();
    m_dialog->OnOK();
    EXPECT_EQ(Asked(), QList<unsigned>{1004u});
    EXPECT_EQ(m_host.ended, 0);
}

// A lies at 1000, 5000 and is filed again slightly further east. A move of 3e-5 is below 5e-5, so
// OK finds nothing new and says just that (1004). A move of 0.004 is above it: 24210 comes first,
// and once the point is left as it was, 1004 follows because nothing else is new.
TEST_F(KxPointStackDialogTest, AMoveWithinTheDistanceToleranceAsksNothing)
{
    // Tolerance number 2 of the application: 5e-5 m.
    const std::pair<double, QList<unsigned>> cases[] = {{3e-5, {1004u}}, {0.004, {24210u, 1004u}}};
    for (const auto& [move, asked] : cases) {
        if (!m_dialog) Survey();
        delete m_dialog;
        // Empties the record, so that Asked covers this pass alone. The object is assigned in
        // place and its address stays the one passed to the dialog.
        m_feedback = KxRecordingFeedback();
        Open();
        m_dialog->Calc()->FileResult(QStringLiteral("A"), 1000 + move, 5000, 100, 7, KxMultiPtMerge::kAdjusted, false);
        m_feedback.AnswerNext(1); // "&Belassen"
        m_dialog->OnOK();
        EXPECT_EQ(Asked(), asked) << move;
        EXPECT_EQ(m_host.ended, 0);
    }
}

// The lists are written while the dialog is open and the summary only on OK, yet the summary has
// to stand first in the text.
TEST_F(KxPointStackDialogTest, OksSummaryPrecedesTheListsOfTheComputations)
{
    Survey();
    ASSERT_EQ(Reports().OpenFiles(), 1);
    Open();
    kxw::test::UiProbe ui(m_dialog);
    ui.click(int(D::kMeasuredPoints));
    KxReports& reports = Reports();
    // Writes by hand the list that a polar run would give for N1, so the order can be tested
    // without a run.
    reports.LoadTemplate(QStringLiteral("Geo.CalcPolarStack3"), 0);
    for (const char* field : {"RISE", "DHRED", "HEIGHT"})
        reports.SetListValue(QString::fromLatin1(field), QStringLiteral("1.0000"));
    reports.SetListValue(QStringLiteral("$NAME"), QStringLiteral("N1"));
    reports.OutputList(1);
    // Gives OK something new to take over; with nothing new it would stay open.
    m_dialog->Calc()->FileResult(QStringLiteral("N1"), 1150, 5150, 101.2, 7, KxMultiPtMerge::kAdjusted, true);
    m_dialog->OnOK();
    EXPECT_EQ(m_host.ended, 1) << m_feedback.Messages().join(u'\n').toStdString();
    const QString text = ListText();
    const qsizetype summary = text.indexOf(QStringLiteral("Punktstapel: Berechnung neuer Punkte"));
    const qsizetype measured = text.indexOf(QStringLiteral("Verzeichnis der Messpunkte"));
    const qsizetype computed = text.indexOf(QStringLiteral("Zielpunkt N1"));
    ASSERT_GE(summary, 0) << text.toStdString();
    // indexOf gives -1 for absent text. As the summary is known to be at 0 or later, these
    // comparisons also prove that the other two lists were found.
    EXPECT_GT(measured, summary);
    EXPECT_GT(computed, measured) << text.toStdString();
    // Up to OK the point exists in the working array only; now the project has it.
    EXPECT_GE(m_project->GetPointIndex(QStringLiteral("N1"), nullptr), 0);
}

TEST_F(KxPointStackDialogTest, TheViewShowsTheComputedPointsThatTheProjectLacks)
{
    Survey();
    Open();
    // N1 has validity 7. L1 gets validity 4, a height alone, so its zeros for x and y must not be
    // drawn as a position.
    m_dialog->Calc()->FileResult(QStringLiteral("N1"), 1150, 5150, 101.2, 7, KxMultiPtMerge::kAdjusted, true);
    m_dialog->Calc()->FileResult(QStringLiteral("L1"), 0, 0, 99.45, 4, KxMultiPtMerge::kAdjusted, true);
    kxw::RecordingDC dc;
    m_dialog->Draw(&dc, 1.0, 1000.0, 1.0, 5600.0, 0x0000ff, 1.0);
    QStringList texts;
    for (const kxw::RecordingDC::Op& op : dc.OpsOf(kxw::RecordingDC::Op::Text))
        texts << op.text;
    EXPECT_EQ(texts, QStringList{QStringLiteral("N1")}) << "given points and points without a position are not drawn";
    ASSERT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Ellipse).size(), 1);
    // With both scales at 1, x is 1150 - 1000 = 150 and y is 5600 - 5150 = 450, as y counts
    // downwards from the upper edge.
    EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Ellipse)[0].rect.center(), QPoint(150, 450));
}

// CatchPoint receives the index in the project, which need not be the row in the list, so the
// dialog has to find the row itself. Afterwards it still waits for a point.
TEST_F(KxPointStackDialogTest, AClickOnAListedPointSelectsItsRow)
{
    Survey();
    Open();
    const std::int64_t b = m_project->GetPointIndex(QStringLiteral("B"), nullptr);
    ASSERT_GE(b, 0);
    EXPECT_EQ(m_dialog->CatchPoint(b), 1);
    EXPECT_EQ(m_dialog->PointList()->GetCurSel(), Row("B"));
    EXPECT_EQ(m_dialog->Wanted(), unsigned(KxTaskDialog::kWantPoint));
}

/// "Geoid verwenden" is offered only while the dialog uses GNSS baselines and the reference system has a geoid:
/// with a baseline from A the rover is listed and the box is enabled and ticked; without baselines it is not.
TEST_F(KxPointStackDialogTest, TheGeoidBoxIsOfferedWithGnssBaselinesAndAGeoid)
{
    Survey();
    KxDatum* datum = m_project->GetOrMakeDatum();
    ASSERT_NE(datum, nullptr);
    ASSERT_EQ(datum->SetDefinition(QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|"
                                                  "0.999600000|9.000000000|6.000000000|32500000.000|0.000||0.000|"
                                                  "0.000|6371000|0.13|"),
                                   QStringLiteral("1|WGS84|")),
              1);
    // The reference system is already set here, so what keeps the box disabled is the lack of
    // baselines.
    Open();
    {
        kxw::test::UiProbe ui(m_dialog);
        EXPECT_FALSE(ui.enabled(int(D::kGeoid))) << "no baselines";
        EXPECT_EQ(ui.check(int(D::kGeoid)), 0);
    }
    // The baseline is added between two dialogs, and the second one finds it on opening.
    delete m_dialog;
    m_dialog = nullptr;
    KxGpsData* gps = m_geo.GetGpsData(1);
    KxGpsStation station(gps->GetPoints(), {QStringLiteral("A"), {}, 0, 0, 0, 0});
    KxGpsTarget baseline;
    baseline.name = QStringLiteral("G9");
    baseline.flags = kxGpsVector;
    // One component is enough: the test needs the baseline to exist and computes no point from it.
    baseline.d[0] = 10.0;
    station.InsertTarget(0, baseline);
    ASSERT_TRUE(gps->AddStation(station));
    Open();
    kxw::test::UiProbe ui(m_dialog);
    EXPECT_TRUE(ui.enabled(int(D::kGeoid)));
    EXPECT_EQ(ui.check(int(D::kGeoid)), 1);
    EXPECT_GE(Row("G9"), 0) << "the rover of the baseline is listed";
}
} // namespace kxpointstackdialogtest
