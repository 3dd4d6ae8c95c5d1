// KxGpsCorrectDialog offscreen with its two correction dialogs: the tree of stations and baselines with the info
// texts and buttons, an antenna height and an eccentricity correction of the working copy taken over by
// "&Übernehmen" as one undo group (one undo reverts it) under one list head, Cancel leaving the project's data and a
// saved 8-file byte-identical, a baseline without a station position refused (21513), a reference system that
// cannot convert keeping the correction dialog open (21519), the picture's offsets and the antenna height kept
// while typing, picks in the view, and the project's observation display restored.
//
// The station A and the rover C lie in ETRS89 / UTM 32 as in tests/data/gps/correct/oracle.txt (PROJ cct).

#include "gps/ui/KxGpsCorrectDialog.h"

#include "KxObsListFiles.h"
#include "KxUtmTestDatum.h"
#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "facade/KxGeoFacade.h"
#include "gps/KxGpsCorrectTask.h"
#include "gps/KxGpsData.h"
#include "gps/ui/KxGpsAntennaPicture.h"
#include "gps/ui/KxGpsEccentDialog.h"
#include "gps/ui/KxGpsHeightDialog.h"
#include "objects/KxLayers.h"
#include "platform/KxDC.h"
#include "platform/KxIds.h"
#include "platform/KxTreeCtrl.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxTime.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QTreeWidgetItem>
#include <QWidget>

namespace kxgpscorrectdialogtest
{
// Geocentric coordinates in metres. CorrectDialogBaseline stores the difference of two such
// positions as the vector, for A to C about (-611.690, 725.960, 403.048), and the tests add
// kStationWgs again before they compare an end with the expected one.
const double kStationWgs[3] = {3922656.854286, 633792.658599, 4972622.217611};
const double kRoverWgs[3] = {3922045.163871, 634518.618227, 4973025.265839};
/// The rover end with the reference antenna 0.1 m higher (cct).
const double kRaisedWgs[3] = {3922045.225235, 634518.628155, 4973025.344171};
/// The rover end shifted by the eccentricities (0.05, -0.02, 0.10) - (-0.03, 0.04, 0.02) (cct).
const double kEccentricWgs[3] = {3922045.246781, 634518.712557, 4973025.291062};
// Both count in days, so 0.0625 is an hour and a half. The two values and their sum 27000.5625 are
// exact in binary, so the expected end time has no rounding in it.
constexpr double kStart = 27000.5;
constexpr double kDuration = 0.0625;

// Builds a baseline that starts at kStationWgs. With a null end it gets the vector (10, 20, 30),
// for the tests where the length does not matter. The antenna heights are 1.5 at the reference and
// 1.8 at the rover, which are the old values the later tests calculate from.
KxGpsTarget CorrectDialogBaseline(const char* name, const double* to, std::int32_t timeFlags)
{
    KxGpsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = kxGpsVector | kxGpsHeights | timeFlags;
    for (int c = 0; c < 3; ++c)
        t.d[c] = to ? to[c] - kStationWgs[c] : 10.0 * (c + 1);
    t.heights[0] = 1.5;
    t.heights[1] = 1.8;
    // Start and duration are filled in whatever timeFlags says. A baseline without those flags
    // thus shows whether the dialog goes by the flags or just prints the stored numbers.
    t.start = kStart;
    t.duration = kDuration;
    return t;
}

// Formats through KxTime, so the tests compare with its text and do not fix a date or time format
// of their own.
QString DayText(double day, bool date)
{
    KxTime time;
    time.SetTime(day, 0);
    return date ? time.FormatDate() : time.FormatTime();
}

// Fixture with station A (baselines to C and E), B (baseline to F) and G (none). Only A and C are
// also points of the project, which decides what can be positioned, compared and picked.
class KxGpsCorrectDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        m_host.Create(new QWidget);
        m_geo = dynamic_cast<KxGeoFacade*>(m_project->MakeFacade(KxCoorFacadeKind::Geo));
        ASSERT_NE(m_geo, nullptr);
        AddPoint("A", 32512345.678, 5712100.000, 150.000);
        // C lies 812.345 m east and 634.567 m north of A. The picking and drawing tests work out
        // their places from these differences. The leading 32 of the eastings is the UTM zone.
        AddPoint("C", 32513158.023, 5712734.567, 162.345);
        KxGpsData& data = *m_geo->GetGpsData(1);
        KxGpsStation a(nullptr, {QStringLiteral("A"), {}, 0, 0, 0, 0});
        a.InsertTarget(0, CorrectDialogBaseline("C", kRoverWgs, kxGpsStart | kxGpsDuration));
        a.InsertTarget(1, CorrectDialogBaseline("E", nullptr, kxGpsStart));
        KxGpsStation b(nullptr, {QStringLiteral("B"), {}, 0, 0, 0, 0});
        b.InsertTarget(0, CorrectDialogBaseline("F", nullptr, 0));
        KxGpsStation g(nullptr, {QStringLiteral("G"), {}, 0, 0, 0, 0});
        // Index -1 appends, so A, B and G become stations 0, 1 and 2, the indices used throughout
        // the tests.
        for (KxGpsStation* s : {&a, &b, &g})
            data.ReplaceStation(-1, *s, -1, false);
        data.AssignIndices();
        // Filling in the stations is itself a change. The mark is cleared so that a set mark at
        // the end of a test comes from what the test did.
        data.SetModified(0);
        // Mode 0 with all five kinds shown is the state that the dialog has to restore. It differs
        // from the task's own state in both the mode and the fifth flag, so a missing restore is
        // noticed.
        m_geo->SetViewShow({1, 1, 1, 1, 1}, 0);
    }
    void TearDown() override
    {
        // The dialog was given the host, the project, the facade and the feedback, so it has to go
        // before them. A test that deletes it itself must set m_dialog to null, as deleting null
        // does nothing.
        delete m_dialog;
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    void AddPoint(const char* name, double x, double y, double z)
    {
        int mode = 0;
        // The named string keeps the UTF-16 buffer alive during the call below; the pointer handed
        // over is into this buffer.
        const QString n = QString::fromLatin1(name);
        m_project->GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(n.utf16()), 7, x, y, z, nullptr, nullptr,
                                             -1, &mode, 1);
    }
    // A failed ASSERT leaves just this helper, and the calling test goes on. Call it before Open;
    // the test of the failing conversion leaves it out on purpose.
    void SetDatum() { ASSERT_EQ(SetUtmTestDatum(*m_project->GetOrMakeDatum()), 1); }
    void Open() { m_dialog = new KxGpsCorrectDialog(&m_host, m_project.base(), *m_geo, &m_feedback); }
    // Selects through the tree, so the dialog reacts as to a user's choice. A negative target
    // chooses the station itself, which leaves no baseline to correct.
    void Choose(std::int64_t station, std::int64_t target)
    {
        m_dialog->Tree()->SelectItem(target < 0 ? m_dialog->StationItem(station)
                                                : m_dialog->BaselineItem(station, target));
    }
    // Reads the project's own data, not the dialog's working copy, which is reached through
    // Task().Target. The two differ between a correction and its take-over. The tests fetch the
    // baseline again after an undo and do not keep the reference.
    const KxGpsTarget& ProjectBaseline(std::int64_t station, std::int64_t target)
    {
        return m_geo->GetGpsData(0)->GetStation(station)->GetTargetPtr(target);
    }
    /// The file the project's GNSS data save to, without the head's line of when it was written (two saves may
    /// fall into different seconds).
    QByteArray Saved8File(const char* name)
    {
        const QString path = folders.work + QString::fromLatin1(name);
        EXPECT_EQ(m_geo->SaveGpsFile(path, 0, m_feedback), 1);
        QList<QByteArray> lines = Read(path).split('\n');
        // The line with the time is the second one, index 1. The size check keeps removeAt within
        // the list when the file is empty or could not be read.
        if (lines.size() > 1) lines.removeAt(1);
        return lines.join('\n');
    }

    KxTestProject m_project;
    KxGeoFacade* m_geo = nullptr;
    KxRecordingFeedback m_feedback;
    // Its counter ended shows whether the dialog has reported the end of the task; the tests
    // expect exactly 1 after both take-over and Cancel.
    KxTaskEndHost m_host;
    KxGpsCorrectDialog* m_dialog = nullptr;
    // A handler has to be registered before the click that opens the modal dialog, since that
    // click returns only after the dialog has closed.
    kxw::test::ModalDriver m_modal;
};

TEST_F(KxGpsCorrectDialogTest, TheTreeShowsStationsAndBaselinesAndTheChosenBaselinesTimes)
{
    SetDatum();
    Open();
    kxw::test::UiProbe ui(m_dialog);
    kxw::TreeCtrl* tree = m_dialog->Tree();
    ASSERT_EQ(tree->GetRootCount(), 1);
    EXPECT_EQ(kxw::TreeCtrl::GetItemText(tree->GetRoot(0)), QStringLiteral("Ref.punkte"));
    ASSERT_EQ(tree->GetCount(), 1 + 3 + 3) << "root, stations A B G, baselines C E F";
    EXPECT_EQ(m_dialog->StationItem(2)->childCount(), 0) << "G has no baselines";
    EXPECT_EQ(tree->GetSelectedItem(), m_dialog->StationItem(0)) << "the first station is selected";
    EXPECT_EQ(kxw::TreeCtrl::GetItemImage(m_dialog->StationItem(0), false), 0);
    EXPECT_EQ(kxw::TreeCtrl::GetItemImage(m_dialog->BaselineItem(0, 0), true), 3);
    // A station alone is no baseline, so there is nothing to correct yet, and without a correction
    // there is nothing to take over.
    for (int id : {int(KxGpsCorrectDialog::kHeights), int(KxGpsCorrectDialog::kEccentricities), int(IDOK)})
        EXPECT_FALSE(ui.enabled(id)) << id;

    // The three cases follow the time flags: start and duration give a range, a start alone gives
    // an open end, and neither gives empty texts although F has the same numbers stored.
    const struct
    {
        std::int64_t station, target;
        const char *from, *to;
        QString date, time;
    } cases[] = {
        {0, 0, "A", "C", DayText(kStart, true), DayText(kStart, false) + " ... " + DayText(kStart + kDuration, false)},
        {0, 1, "A", "E", DayText(kStart, true), DayText(kStart, false) + " ..."},
        {1, 0, "B", "F", QString(), QString()},
    };
    for (const auto& c : cases) {
        Choose(c.station, c.target);
        EXPECT_EQ(ui.text(KxGpsCorrectDialog::kStationText), QString::fromLatin1(c.from));
        EXPECT_EQ(ui.text(KxGpsCorrectDialog::kRoverText), QString::fromLatin1(c.to));
        EXPECT_EQ(ui.text(KxGpsCorrectDialog::kDateText), c.date) << c.to;
        EXPECT_EQ(ui.text(KxGpsCorrectDialog::kTimeText), c.time) << c.to;
        EXPECT_TRUE(ui.enabled(KxGpsCorrectDialog::kHeights));
        EXPECT_TRUE(ui.enabled(KxGpsCorrectDialog::kEccentricities));
    }
    // The last case left B and F in the station texts, so the empty texts below show that choosing
    // the root clears them.
    tree->SelectItem(tree->GetRoot(0));
    for (int id : {int(KxGpsCorrectDialog::kStationText), int(KxGpsCorrectDialog::kRoverText),
                   int(KxGpsCorrectDialog::kDateText), int(KxGpsCorrectDialog::kTimeText)})
        EXPECT_TRUE(ui.text(id).isEmpty()) << id;
    EXPECT_FALSE(ui.enabled(KxGpsCorrectDialog::kHeights));
    EXPECT_FALSE(m_dialog->Chosen().has_value());
}

TEST_F(KxGpsCorrectDialogTest, CorrectionsAreTakenOverAsOneUndoGroupUnderOneListHead)
{
    SetDatum();
    Open();
    kxw::test::UiProbe ui(m_dialog);
    // GetViewShow returns the mode and fills in the flags. The fifth flag, index 4, stands for the
    // GNSS vectors, which the dialog draws itself while it is open.
    KxObsViewOptions::Flags shown;
    EXPECT_EQ(m_geo->GetViewShow(shown), 1) << "the as-observed mode while the task draws";
    EXPECT_EQ(shown, (KxObsViewOptions::Flags{1, 1, 1, 1, 0})) << "the GNSS vectors are the dialog's";
    Choose(0, 0);
    m_modal.onModal(KxGpsHeightDialog::kTemplate, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxGpsHeightDialog::kOldReference), QStringLiteral("1.500"));
        EXPECT_EQ(d.text(KxGpsHeightDialog::kNewRover), QStringLiteral("1.800"));
        const QString start = d.text(KxGpsHeightDialog::kHeight);
        EXPECT_TRUE(start.startsWith(QStringLiteral("In Höhe "))) << start.toStdString();
        // "In Höhe " has 8 characters, so mid(8) is the number. It is compared with a tolerance
        // because a tiny remainder may round to 0.000 or to -0.000.
        EXPECT_NEAR(start.mid(8).toDouble(), 0, 1e-3) << "the stored vector meets the point C";
        // Raising the reference antenna from 1.5 to 1.6 lifts the rover end by 0.1 m along the
        // vertical. The fitting vector then misses point C by -0.100 in height and stays at 0.000
        // in position.
        d.type(KxGpsHeightDialog::kNewReference, QStringLiteral("1.600"));
        EXPECT_EQ(d.text(KxGpsHeightDialog::kHeight), QStringLiteral("In Höhe -0.100"));
        EXPECT_EQ(d.text(KxGpsHeightDialog::kLateral), QStringLiteral("In Lage 0.000"));
        d.click(IDOK);
    });
    ui.click(KxGpsCorrectDialog::kHeights);
    EXPECT_TRUE(ui.enabled(IDOK)) << "the first correction offers Übernehmen";
    // Compared exactly: the stored value came from the same subtraction, so any difference would
    // mean that the project had been written to before the take-over.
    EXPECT_EQ(ProjectBaseline(0, 0).d[2], kRoverWgs[2] - kStationWgs[2]) << "only the working copy changed";

    Choose(0, 1);
    m_modal.onModal(KxGpsEccentDialog::kTemplate, [](kxw::test::UiProbe& d) {
        d.type(KxGpsEccentDialog::kReferenceHeight, QStringLiteral("0.1"));
        d.click(IDOK);
    });
    ui.click(KxGpsCorrectDialog::kEccentricities);
    // E is no point of the project, yet its correction is not refused: the position of station A
    // is enough.
    ASSERT_TRUE(m_feedback.Questions().isEmpty()) << m_feedback.Messages().join(u'\n').toStdString();

    ui.click(IDOK);
    EXPECT_EQ(m_host.ended, 1);
    const KxGpsTarget& c = ProjectBaseline(0, 0);
    // The expected coordinates are given to 1e-6 m, so 1e-5 m leaves room for rounding but not for
    // a wrong direction or sign.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(kStationWgs[i] + c.d[i], kRaisedWgs[i], 1e-5) << i;
    EXPECT_EQ(c.heights[0], 1.6);
    EXPECT_DOUBLE_EQ(ProjectBaseline(0, 1).heights[0], 1.5 - 0.1) << "the reference height less its height offset";
    EXPECT_TRUE(m_geo->GetGpsData(0)->GetModified());
    EXPECT_EQ(m_geo->GetViewShow(shown), 0);
    EXPECT_EQ(shown, (KxObsViewOptions::Flags{1, 1, 1, 1, 1})) << "the display restored";

    // Two corrections were made in two dialogs, yet the head may appear once, with one line for
    // each correction below it.
    const QString listed = ListText();
    EXPECT_EQ(listed.count(QStringLiteral("Korrektur von GNSS-Basislinien wegen")), 1) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("Antennenhöhe      Von A                 Nach C")))
        << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("Exzentrizität     Von A                 Nach E")))
        << listed.toStdString();

    // With two undo groups this single undo would bring back just the later correction, that of E,
    // and the vector to C would still be the raised one.
    m_project.Undo();
    EXPECT_EQ(ProjectBaseline(0, 0).d[2], kRoverWgs[2] - kStationWgs[2]) << "one undo reverts both corrections";
    EXPECT_EQ(ProjectBaseline(0, 0).heights[0], 1.5);
    EXPECT_EQ(ProjectBaseline(0, 1).heights[0], 1.5);
}

TEST_F(KxGpsCorrectDialogTest, CancelLeavesTheProjectAndItsSaved8FileUntouched)
{
    SetDatum();
    const QByteArray before = Saved8File("before.8");
    // Cleared after the first save, so that a mark found at the end can come only from the dialog.
    m_geo->GetGpsData(0)->SetModified(0);
    Open();
    Choose(0, 0);
    m_modal.onModal(KxGpsHeightDialog::kTemplate, [](kxw::test::UiProbe& d) {
        // This correction is accepted and changes the working copy, so there is something that
        // closing the main dialog has to throw away.
        d.type(KxGpsHeightDialog::kNewRover, QStringLiteral("2.000"));
        d.click(IDOK);
    });
    kxw::test::UiProbe(m_dialog).click(KxGpsCorrectDialog::kHeights);
    m_dialog->Close();
    EXPECT_EQ(m_host.ended, 1);
    EXPECT_FALSE(m_geo->GetGpsData(0)->GetModified());
    EXPECT_EQ(ProjectBaseline(0, 0).heights[1], 1.8);
    EXPECT_EQ(Saved8File("after.8"), before);
    KxObsViewOptions::Flags shown;
    m_geo->GetViewShow(shown);
    // The GNSS vectors are shown again after Cancel as well, not just after a take-over.
    EXPECT_EQ(shown[4], 1);
}

TEST_F(KxGpsCorrectDialogTest, EccentricitiesMoveThePictureAndShiftTheVector)
{
    SetDatum();
    Open();
    Choose(0, 0);
    m_modal.onModal(KxGpsEccentDialog::kTemplate, [](kxw::test::UiProbe& d) {
        auto* dialog = static_cast<KxGpsEccentDialog*>(d.dialog());
        // The places are read before anything is typed, so the checks below measure shifts and do
        // not depend on the layout of the picture.
        const QPoint mark = dialog->Picture()->ReferenceAntenna();
        const QPoint roverMark = dialog->Picture()->RoverAntenna();
        EXPECT_EQ(d.text(KxGpsEccentDialog::kVectorZ), QStringLiteral("403.048")) << "the stored vector";
        d.type(KxGpsEccentDialog::kReferenceEast, QStringLiteral("0.000001"));
        EXPECT_EQ(dialog->Picture()->ReferenceAntenna(), mark) << "within 1e-6 m no offset";
        // Just above the limit of 1e-6 m the mark moves by 50 pixels, as far as for the half metre
        // typed further down. The picture shows the direction of an offset, not its size.
        d.type(KxGpsEccentDialog::kReferenceEast, QStringLiteral("0.0000011"));
        EXPECT_EQ(dialog->Picture()->ReferenceAntenna(), mark + QPoint(50, 0));
        d.type(KxGpsEccentDialog::kRoverNorth, QStringLiteral("-0.5"));
        EXPECT_EQ(dialog->Picture()->RoverAntenna(), roverMark + QPoint(0, 50)) << "south: down in the picture";
        // The final offsets of the oracle, typed as the user types them.
        d.type(KxGpsEccentDialog::kReferenceEast, QStringLiteral("0.05"));
        d.type(KxGpsEccentDialog::kReferenceNorth, QStringLiteral("-0.02"));
        d.type(KxGpsEccentDialog::kReferenceHeight, QStringLiteral("0.25"));
        // The height is worked out from the stored 1.5 on each change, here 1.25. Taking every
        // state of the field off the last result would give 1.5 - 0.2 - 0.25 = 1.05 after passing
        // through 0.2.
        EXPECT_DOUBLE_EQ(dialog->GetReferenceHeight(), 1.5 - 0.25) << "once, whatever the field passed through";
        d.type(KxGpsEccentDialog::kReferenceHeight, QStringLiteral("0.10"));
        d.type(KxGpsEccentDialog::kRoverEast, QStringLiteral("-0.03"));
        d.type(KxGpsEccentDialog::kRoverNorth, QStringLiteral("0.04"));
        d.type(KxGpsEccentDialog::kRoverHeight, QStringLiteral("0.02"));
        // The signs differ between the two ends: the offset is taken off the reference height (1.5
        // - 0.10 = 1.4) but added to the rover height (1.8 + 0.02 = 1.82).
        EXPECT_DOUBLE_EQ(dialog->GetRoverHeight(), 1.8 + 0.02);
        // The vector shifts by the reference offsets less the rover offsets: 0.08 east, -0.06
        // north and 0.08 up. Its Z component goes from 403.048 to 403.073.
        EXPECT_EQ(d.text(KxGpsEccentDialog::kVectorZ), QString::number(kEccentricWgs[2] - kStationWgs[2], 'f', 3));
        // The list is switched on to begin with, as the take-over test gets one without this
        // click. The click turns it off, which the check of the report's header at the end relies
        // on.
        d.click(KxGpsEccentDialog::kReport);
        d.click(IDOK);
    });
    kxw::test::UiProbe(m_dialog).click(KxGpsCorrectDialog::kEccentricities);
    // Read from the task's working copy, since the main dialog has not taken anything over yet.
    const KxGpsTarget* corrected = m_dialog->Task().Target(0, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(kStationWgs[i] + corrected->d[i], kEccentricWgs[i], 1e-5) << i;
    EXPECT_FALSE(m_dialog->Task().Report().HasHeader()) << "no list asked for";
}

TEST_F(KxGpsCorrectDialogTest, ABaselineWithoutStationPositionIsRefused)
{
    SetDatum();
    Open();
    Choose(1, 0); // B is no point, has no WGS position, and F is no point either
    // No modal handler is registered: the refusal goes to the feedback and the height dialog does
    // not open.
    kxw::test::UiProbe(m_dialog).click(KxGpsCorrectDialog::kHeights);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, KxGpsCorrectTask::kNoPositionText);
    EXPECT_EQ(m_feedback.Questions()[0].question.helpId, 21490u);
    EXPECT_FALSE(m_dialog->Task().IsChanged());
}

TEST_F(KxGpsCorrectDialogTest, AReferenceSystemThatCannotConvertKeepsTheCorrectionOpen)
{
    // No reference system: the station's position comes from its stored WGS coordinates only.
    KxGpsStation known = *m_geo->GetGpsData(0)->GetStation(1);
    KxGpsStationRecord record = known.GetData();
    // With this flag the station's x, y and z count as a stored WGS position, so B passes the
    // position check that refuses it in the test above, and the conversion is the step that fails.
    record.flags = kxGpsVector;
    record.x = kStationWgs[0], record.y = kStationWgs[1], record.z = kStationWgs[2];
    known.SetData(record);
    m_geo->GetGpsData(0)->ReplaceStation(1, known, -1, false);
    Open();
    Choose(1, 0);
    m_modal.onModal(KxGpsHeightDialog::kTemplate, [this](kxw::test::UiProbe& d) {
        d.type(KxGpsHeightDialog::kNewReference, QStringLiteral("1.7"));
        // OK is refused and the dialog stays open, so the handler has to end it with Cancel below;
        // otherwise the click that opened it would not return.
        d.click(IDOK);
        ASSERT_EQ(m_feedback.Questions().size(), 1);
        EXPECT_EQ(m_feedback.Questions()[0].question.textId, KxGpsCorrectTask::kNoConversionText);
        d.click(IDCANCEL);
    });
    kxw::test::UiProbe ui(m_dialog);
    ui.click(KxGpsCorrectDialog::kHeights);
    EXPECT_FALSE(m_dialog->Task().IsChanged());
    EXPECT_FALSE(ui.enabled(IDOK));
}

TEST_F(KxGpsCorrectDialogTest, PicksInTheViewChooseStationsAndBaselines)
{
    SetDatum();
    Open();
    const std::int64_t a = m_project->GetPointIndex(QStringLiteral("A"), nullptr);
    const std::int64_t c = m_project->GetPointIndex(QStringLiteral("C"), nullptr);
    m_dialog->Tree()->SelectItem(m_dialog->Tree()->GetRoot(0));
    // With the root selected there is no current station, and C is not a station itself. The same
    // pick succeeds below once A is selected and expanded.
    EXPECT_EQ(m_dialog->CatchPoint(c), 0) << "no station C";
    EXPECT_EQ(m_dialog->CatchPoint(a), 1);
    EXPECT_EQ(m_dialog->Tree()->GetSelectedItem(), m_dialog->StationItem(0));
    kxw::TreeCtrl::Expand(m_dialog->StationItem(0));
    EXPECT_EQ(m_dialog->CatchPoint(c), 1) << "the baseline to C under the expanded station";
    EXPECT_EQ(m_dialog->Chosen(), std::make_pair(std::int64_t(0), std::int64_t(0)));

    // A click 0.9 catch distances off the station in both directions still hits its square.
    m_dialog->Tree()->SelectItem(m_dialog->Tree()->GetRoot(0));
    const double t = 2.0;
    // The click is 1.8 m off in each direction, about 2.55 m in a straight line. A circle with the
    // catch distance of 2 m would miss it; the square does not.
    EXPECT_EQ(m_dialog->CatchCoords(32512345.678 + 0.9 * t, 5712100.000 + 0.9 * t, t, 1), 1);
    EXPECT_EQ(m_dialog->Tree()->GetSelectedItem(), m_dialog->StationItem(0));
    EXPECT_EQ(m_dialog->CatchCoords(32512345.678 + 0.9 * t, 5712100.000 + 0.9 * t, t, 2), 0) << "only a press";
    // Halfway along the baseline A-C, 1 m beside it: the baseline of the current station.
    const double mx = 32512345.678 + 0.5 * 812.345, my = 5712100.000 + 0.5 * 634.567;
    // The offset (0.6, -0.78) is nearly at right angles to the baseline and 0.98 m long, within
    // the catch distance. Both ends are some 515 m away, so no station's square can take the
    // click.
    EXPECT_EQ(m_dialog->CatchCoords(mx + 0.6, my - 0.78, t, 1), 1);
    EXPECT_EQ(m_dialog->Chosen(), std::make_pair(std::int64_t(0), std::int64_t(0)));
}
TEST_F(KxGpsCorrectDialogTest, TheStarterSortsTheStationsAndRefusesARoverOfTheStationsName)
{
    SetDatum();
    KxGpsData& data = *m_geo->GetGpsData(0);
    // Copied before the removal, because the station is put back from this copy at the end of the
    // list.
    KxGpsStation first = *data.GetStation(0);
    data.ReplaceStation(0, std::nullopt, -1, false);
    data.ReplaceStation(-1, first, -1, false); // B, G, A
    m_dialog = KxGpsCorrectDialog::Run(&m_host, m_project.base(), *m_geo, m_feedback);
    ASSERT_NE(m_dialog, nullptr);
    // Checked in the project's data as well as in the tree: the starter sorts the stations
    // themselves, not just their display.
    EXPECT_EQ(data.GetStation(0)->GetName(), QStringLiteral("A"));
    EXPECT_EQ(kxw::TreeCtrl::GetItemText(m_dialog->StationItem(0)), QStringLiteral("A"));
    delete m_dialog;
    m_dialog = nullptr;

    KxGpsStation own = *data.GetStation(0);
    // A baseline from A to a rover named A, put behind C and E as the third one. The starter has
    // to return null for it and open no dialog.
    own.InsertTarget(2, CorrectDialogBaseline("A", nullptr, 0));
    data.ReplaceStation(0, own, -1, false);
    EXPECT_EQ(KxGpsCorrectDialog::Run(&m_host, m_project.base(), *m_geo, m_feedback), nullptr);
    // Either kind of message will do; the check fails only when there is neither a note nor a
    // question.
    EXPECT_FALSE(m_feedback.Notes().isEmpty() && m_feedback.Questions().isEmpty()) << "the name check's message";
}
/// Whether a pixel of the colour lies within one pixel of the place.
bool CorrectDialogPainted(const QImage& image, QPoint at, const QColor& colour)
{
    // Searches the 3 x 3 pixels around the place, as a drawn line may be rounded to a neighbouring
    // pixel. The colour must match exactly, so a blended pixel does not count. The place has to
    // lie at least one pixel inside the image.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (image.pixelColor(at + QPoint(dx, dy)) == colour) return true;
    return false;
}

TEST_F(KxGpsCorrectDialogTest, TheChosenBaselineIsDrawnInTheActiveColour)
{
    SetDatum();
    Open();
    // A at (50, 350) and C at (350, 116) of a 400 x 400 picture; a quarter along the baseline A-C:
    const double scale = 300 / 812.345;
    // The origins are the coordinates of the picture's left and top edges. At about 0.3693 pixels
    // per metre, 50 pixels are 135.4 m west of A and 350 pixels are 947.7 m north of it.
    const double orgX = 32512345.678 - 50 / scale, orgY = 5712100.000 + 350 / scale;
    // A quarter of the way from (50, 350) to (350, 116): 50 + 75 = 125 and 350 - 58.6, about 291.
    const QPoint quarter(125, 291);
    const std::uint32_t given = 0x0000FF;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const auto colour = [](std::uint32_t c) { return QColor::fromRgb(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff); };
    // Without layers the colour passed to Draw is expected for the chosen baseline. The lambda
    // above unpacks red from the lowest byte.
    const QColor active = colour(layers ? layers->GetActiveColor() : given);
    const QColor gnss = colour(KxGeoFacade::GetViewColors()[4]);
    // If both colours were equal, the checks below could not tell a highlighted baseline from a
    // plain one.
    ASSERT_NE(active, gnss);
    const auto paint = [&] {
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        kxw::DC dc(&painter);
        m_dialog->Draw(&dc, scale, orgX, scale, orgY, given, 1.0);
        // The painter has to be finished before the image it paints on is handed back.
        painter.end();
        return image;
    };
    Choose(1, -1);
    Choose(1, 0); // a baseline of another station: A is drawn as any station
    QImage image = paint();
    EXPECT_TRUE(CorrectDialogPainted(image, quarter, gnss));
    Choose(0, 0);
    image = paint();
    EXPECT_TRUE(CorrectDialogPainted(image, quarter, active));
    EXPECT_FALSE(CorrectDialogPainted(image, quarter, gnss)) << "the chosen baseline is drawn once, highlighted";
}
TEST_F(KxGpsCorrectDialogTest, AnOffsetThatIsNoNumberKeepsTheCorrectionOpen)
{
    SetDatum();
    Open();
    Choose(0, 0);
    // Answers the message box that the wrong number brings up; without an answer the click on OK
    // would wait. The box is counted at the end of the test.
    m_modal.onAnyBox(1);
    m_modal.onModal(KxGpsEccentDialog::kTemplate, [](kxw::test::UiProbe& d) {
        // The trailing x makes the text no number. OK must then neither treat it as 0 nor use the
        // part before the x, but leave the dialog open with the focus in this field.
        d.type(KxGpsEccentDialog::kRoverEast, QStringLiteral("0,05x"));
        d.click(IDOK);
        EXPECT_EQ(d.focusId(), int(KxGpsEccentDialog::kRoverEast)) << "the field to mend";
        d.click(IDCANCEL);
    });
    kxw::test::UiProbe(m_dialog).click(KxGpsCorrectDialog::kEccentricities);
    EXPECT_EQ(m_modal.boxes().size(), 1);
    EXPECT_FALSE(m_dialog->Task().IsChanged());
}
} // namespace kxgpscorrectdialogtest
