// The task "Profile von Linien" on the fixture of data/profbylines (A1 and the 3D polylines of
// crossings_oracle.py, and a second alignment A2 far off): the list of the fully 3D polylines, all checked at the
// start; the kinds and their fields; the messages of missing stations and of no checked polyline; the stations
// sub-dialog taking the picks and refusing OK while it is open; OK as one undo group; picks of polylines and
// alignments; the starter.

#include "profile/ui/KxProfByLinesDialog.h"

#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "KxProfByLinesFixture.h"
#include "api/KxProfile.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxisTexts.h"
#include "axis/ui/KxStationsDialog.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectType.h"
#include "platform/KxIds.h"
#include "profile/KxProfByLines.h"
#include "profile/KxProfilesFacade.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxprofbylinesdialogtest
{
using D = KxProfByLinesDialog;

// The dialog runs without a modal loop: a test starts it, works its controls through probes or
// calls its pick methods, and then looks at the project, the host and the recorded questions. The
// host's task pointer is what TearDown uses to delete the dialog, so a test that ends a task
// itself must clear it.
class KxProfByLinesDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        host.Create(new QWidget);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        // Must happen before a dialog is started, because the dialog takes its first field values,
        // such as -30.0 for the left side, from these settings.
        settings.Reset();
        lines = kxprofbylinesfixture::Load(project);
        // A2 runs from (5000, 5000) to (5100, 5000), so it is 100 long, and a pick beside it meets
        // neither A1 nor a polyline.
        Axes()->AddAxis(std::make_unique<KxAxis>(QStringLiteral("A2"), std::vector<KxPoint>{KxPoint(5000.0, 5000.0),
                                                                                            KxPoint(5100.0, 5000.0)}),
                        0);
        // A polyline with one vertex without height is not offered.
        std::vector<std::int64_t> flat = {
            kxprofbylinesfixture::AddPoint(project, QStringLiteral("F1"), 1040.0, 2010.0, 0.0, 3),
            kxprofbylinesfixture::AddPoint(project, QStringLiteral("F2"), 1060.0, 2040.0, 100.0)};
        // F1 has flags 3 and so no height, F2 has one: a single vertex without height is enough to
        // keep the polyline out of the list. It still counts among the project's lines, which the
        // selection test makes use of.
        ASSERT_GE(project->AddPolyline(QStringLiteral("FLAT"), flat.data(), 2), 0);
    }
    void TearDown() override
    {
        // The stored settings are put back first. The dialog is deleted here, and not left to the
        // host, because it works on the project and feedback that are destroyed after TearDown.
        settings.Restore();
        app.SetMainWnd(nullptr);
        delete host.task;
        host.task = nullptr;
        // Several rounds, so that events posted while others are being handled are also delivered
        // before the members go.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Puts the dialog into the host and turns its questions to the recorder. It overwrites the
    // host's pointer, so an earlier dialog must be deleted before a second start. Without a
    // reference the dialog takes the first alignment, A1.
    D* Start(KxAxis* reference = nullptr)
    {
        auto* dialog = new D(project.base(), &host, reference);
        host.task = dialog;
        dialog->SetFeedback(feedback);
        dialog->SetReports(nullptr);
        return dialog;
    }

    // Asks the project again at each call. Tests compare alignments by pointer, which relies on
    // the facades handing out the same alignment objects.
    KxAxesFacade* Axes() { return dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes)); }
    KxProfilesFacade* Profiles()
    {
        return dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    }

    /// Chooses the stations in the sub-dialog: the range from, step, to, confirmed.
    void ChooseStations(D* dialog, const QString& from, const QString& step, const QString& to)
    {
        kxw::test::UiProbe d(dialog);
        d.click(D::kStations);
        KxStationsDialog* stations = dialog->GetStationsDialog();
        // Leaves this helper only, not the calling test, when the sub-dialog did not open.
        ASSERT_NE(stations, nullptr);
        kxw::test::UiProbe s(stations);
        s.type(KxStationsDialog::kStart, from);
        s.type(KxStationsDialog::kStep, step);
        s.type(KxStationsDialog::kEnd, to);
        // Turns the range into single stations, the end included: 20, 20, 60 gives 20, 40 and 60.
        // OK then passes them to the task and ends the sub-dialog, so its probe must not be used
        // after that.
        s.click(KxStationsDialog::kAdd);
        s.click(IDOK);
        EXPECT_EQ(dialog->GetStationsDialog(), nullptr) << "the ended sub-dialog is forgotten";
    }

    KxWinApp app;
    kxw::Wnd mainWindow;
    KxDtmTaskHost host;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    /// The task's settings: every test starts from the defaults, the stored values come back afterwards.
    KxStoredSettings settings{QStringLiteral("ProfByLinesDialog"),
                              {{"DIST", "0.0"}, {"LEFT", "-30.0"}, {"RIGHT", "30.0"}, {"TOL", "0.0005"}},
                              {{"INFO", 0}, {"ONLYVIS", 0}, {"WIDTH", 0}, {"HEIGHT", 0}}};
    // The indexes of the fully 3D polylines from the fixture, in the order in which the list is
    // expected to show them; FLAT is not among them.
    std::vector<std::int64_t> lines;
};

TEST_F(KxProfByLinesDialogTest, OpensWithEveryFully3DPolylineCheckedAndTheCrossSectionFields)
{
    D* dialog = Start(Axes()->GetAxis(QStringLiteral("A1")));
    kxw::test::UiProbe d(dialog);
    EXPECT_EQ(d.caption(), QStringLiteral("Profile von Linien"));
    EXPECT_EQ(d.comboItems(D::kKind), (QStringList{QString::fromUtf8("Längsprofil"), QStringLiteral("Querprofile")}));
    EXPECT_EQ(d.comboSel(D::kKind), 1);
    EXPECT_EQ(d.comboItems(D::kAxis), (QStringList{"A1", "A2"}));
    EXPECT_EQ(d.comboSel(D::kAxis), 0);
    // The range starts out as the whole alignment, which for A1 is 0 to 100.
    EXPECT_EQ(KxAxisTexts::ReadStation(d.text(D::kFrom)), 0.0);
    EXPECT_EQ(KxAxisTexts::ReadStation(d.text(D::kTo)), 100.0);
    EXPECT_TRUE(d.text(D::kRange).startsWith(QLatin1Char('('))) << d.text(D::kRange).toStdString();
    EXPECT_TRUE(d.visible(D::kStations));
    EXPECT_TRUE(d.visible(D::kLeft));
    EXPECT_FALSE(d.visible(D::kDistance));
    EXPECT_EQ(d.text(D::kLeft), QStringLiteral("-30.0"));
    EXPECT_EQ(d.text(D::kTolerance), QStringLiteral("0.0005"));
    EXPECT_EQ(d.text(D::kHeightShift), QStringLiteral("0.0"));
    // The task asks for picks of polylines and of alignments at the same time; both bits are set
    // without the user choosing a mode.
    EXPECT_EQ(dialog->Wanted(), unsigned(KxTaskDialog::kWantLine | KxTaskDialog::kWantAxis));
    KxListCtrl* list = dialog->GetList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), int(lines.size())) << "FLAT has a vertex without height";
    for (int row = 0; row < list->GetItemCount(); ++row)
        EXPECT_EQ(list->GetCheck(row), 1) << row;
    EXPECT_EQ(dialog->CheckedLines(), lines);

    // The longitudinal profile needs a distance for its parallel in place of stations and side
    // widths. The range from and to stays, because both kinds use it.
    d.select(D::kKind, 0);
    EXPECT_TRUE(d.visible(D::kDistance));
    EXPECT_TRUE(d.visible(D::kFrom));
    EXPECT_FALSE(d.visible(D::kStations));
    EXPECT_FALSE(d.visible(D::kRight));
}

TEST_F(KxProfByLinesDialogTest, OkAsksForStationsAndForCheckedPolylinesAndStays)
{
    D* dialog = Start();
    kxw::test::UiProbe d(dialog);
    // The polylines are still checked at this point, so the question can only be about the missing
    // stations.
    d.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, unsigned(D::kNoStationsText));
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("ProfTran"));
    EXPECT_NE(feedback.Questions()[0].question.Message().indexOf(QStringLiteral("Stationen")), -1);
    EXPECT_FALSE(host.ended);
    // With stations chosen and the polylines unchecked, the second OK gets past the first check
    // and stops at the next one.
    ChooseStations(dialog, QStringLiteral("55"), QStringLiteral("15"), QStringLiteral("70"));
    KxListCtrl* list = dialog->GetList();
    for (int row = 0; row < list->GetItemCount(); ++row)
        list->SetCheck(row, 0);
    d.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions()[1].question.textId, unsigned(D::kNoLinesText));
    // Both refusals leave the task open and the project without profiles.
    EXPECT_FALSE(host.ended);
    EXPECT_EQ(Profiles()->GetCount(), 0);
}

TEST_F(KxProfByLinesDialogTest, TheStationsSubDialogTakesPicksAndDrawingAndOkMakesTheCrossSectionsInOneUndoGroup)
{
    D* dialog = Start();
    kxw::test::UiProbe d(dialog);
    d.click(D::kStations);
    KxStationsDialog* stations = dialog->GetStationsDialog();
    ASSERT_NE(stations, nullptr);
    // While the sub-dialog is open the task passes on what that one wants, so picks in the drawing
    // serve the stations; after its OK the task's own bits are back, as checked below.
    EXPECT_EQ(dialog->Wanted(), stations->Wanted()) << "the sub-dialog's wanted bits while it is open";
    d.click(IDOK);
    EXPECT_FALSE(host.ended) << "OK is refused while the stations are chosen";
    EXPECT_EQ(Profiles()->GetCount(), 0);
    kxw::test::UiProbe s(stations);
    s.type(KxStationsDialog::kStart, QStringLiteral("55"));
    s.type(KxStationsDialog::kStep, QStringLiteral("15"));
    s.type(KxStationsDialog::kEnd, QStringLiteral("70"));
    s.click(KxStationsDialog::kAdd);
    s.click(IDOK);
    ASSERT_EQ(dialog->GetStationsDialog(), nullptr);
    // 55 plus the step 15 meets the end 70 exactly, and the end counts as a station.
    ASSERT_EQ(dialog->GetStations().GetSize(), 2);
    EXPECT_DOUBLE_EQ(dialog->GetStations()[0], 55.0);
    EXPECT_DOUBLE_EQ(dialog->GetStations()[1], 70.0);
    EXPECT_FALSE(d.text(D::kStationsInfo).isEmpty());
    EXPECT_EQ(dialog->Wanted(), unsigned(KxTaskDialog::kWantLine | KxTaskDialog::kWantAxis));

    // A typed 0 does not keep X3 and X4 apart: the 5 crossings at 70 still give 4 points. The
    // value also differs from the default 0.0005, so finding it in the settings later proves that
    // OK stored it.
    d.type(D::kTolerance, QStringLiteral("0"));
    d.click(IDOK);
    EXPECT_TRUE(host.ended);
    ASSERT_EQ(Profiles()->GetCount(), 2);
    // crossings_oracle.py: 3 crossings at 55; 5 at 70, of which X3 and X4 lie 3e-5 m apart (one point at 5e-5).
    EXPECT_EQ(Profiles()->GetProfile(0)->GetPointCount(), 3);
    EXPECT_EQ(Profiles()->GetProfile(1)->GetPointCount(), 4);
    EXPECT_EQ(Profiles()->GetProfile(0)->GetAxisName(), QStringLiteral("A1"));
    QString tolerance;
    KxServices::Get().GetPersist()->LoadKey(1, QStringLiteral("ProfByLinesDialog"), QStringLiteral("TOL"), &tolerance);
    EXPECT_EQ(tolerance, QStringLiteral("0")) << "the settings are kept after OK";
    // A single undo takes back both sections, which shows that they were made in one group.
    project.Undo();
    EXPECT_EQ(Profiles()->GetCount(), 0);
}

TEST_F(KxProfByLinesDialogTest, TheLongitudinalProfileAlongTheParallel)
{
    D* dialog = Start();
    kxw::test::UiProbe d(dialog);
    // No stations are chosen in this test; the question about them belongs to the cross sections,
    // and OK goes through without it.
    d.select(D::kKind, 0);
    d.type(D::kDistance, QStringLiteral("7"));
    d.type(D::kHeightShift, QStringLiteral("0.25"));
    // The range was not touched, so the profile runs over the whole of A1, from 0 to 100.
    d.click(IDOK);
    EXPECT_TRUE(host.ended);
    ASSERT_EQ(Profiles()->GetCount(), 1);
    const KxProfile* profile = Profiles()->GetProfile(0);
    EXPECT_EQ(profile->GetType(), unsigned(KxProfile::kLongSection));
    // crossings_oracle.py, from 0 to 100 at 7 m: seven crossings, the first at station 9.2 and height 100.662.
    ASSERT_EQ(profile->GetPointCount(), 7);
    EXPECT_NEAR(profile->GetPoint(0).station, 9.2, 1e-6);
    EXPECT_NEAR(profile->GetPoint(0).elevation, 100.662, 1e-6);
}

TEST_F(KxProfByLinesDialogTest, PicksChooseThePolylineOrTheAlignmentAndDrawThePreview)
{
    D* dialog = Start();
    kxw::test::UiProbe d(dialog);
    KxListCtrl* list = dialog->GetList();
    // A pick of a polyline moves the current row of the list and returns 1 for accepted. The index
    // -1, no polyline hit, is turned down with 0.
    EXPECT_EQ(dialog->CatchLine(lines[3]), 1);
    EXPECT_EQ(list->GetKey(list->GetCurSel()), std::uint64_t(lines[3]));
    EXPECT_EQ(dialog->CatchLine(-1), 0);
    // The position lies 0.2 beside A2. The same position is refused here and taken in the next
    // call, so the button alone makes the difference.
    EXPECT_EQ(dialog->CatchCoords(5050.0, 5000.2, 1.0, 0), 0) << "only a left press counts";
    EXPECT_EQ(dialog->CatchCoords(5050.0, 5000.2, 1.0, 1), 1) << "no polyline near: the alignment A2";
    EXPECT_EQ(d.comboSel(D::kAxis), 1);
    // The pick has the same effect as a choice in the box: reference, box and range change
    // together. The end station is again 100 because A2 has the same length as A1.
    EXPECT_EQ(dialog->GetReference(), Axes()->GetAxis(QStringLiteral("A2")));
    EXPECT_EQ(KxAxisTexts::ReadStation(d.text(D::kTo)), 100.0);
    // Goes back to A1, whose direction the label angle further down is worked out from.
    EXPECT_EQ(dialog->CatchAxis(0), 1);
    EXPECT_EQ(dialog->GetReference(), Axes()->GetAxis(QStringLiteral("A1")));
    EXPECT_EQ(dialog->CatchCoords(9000.0, 9000.0, 1.0, 1), 0) << "nothing near";

    // Gives the three stations 20, 40 and 60, hence three traces with a label each.
    ChooseStations(dialog, QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("60"));
    kxw::RecordingDC dc;
    dialog->Draw(&dc, 1.0, 900.0, 1.0, 2100.0, 0x0000FF, 1.0);
    const QList<kxw::RecordingDC::Op> labels = dc.OpsOf(kxw::RecordingDC::Op::Text);
    ASSERT_EQ(labels.size(), 3) << "a station label per trace";
    // The traces run at right angles to A1 (36.87 degrees from east): from left to right at 306.87 degrees.
    EXPECT_EQ((labels[0].escapement + 3600) % 3600, 3069);
    // A trace may be drawn as a line or as a polyline, so both kinds are added up; further strokes
    // are allowed.
    EXPECT_GE(dc.OpsOf(kxw::RecordingDC::Op::Line).size() + dc.OpsOf(kxw::RecordingDC::Op::Polyline).size(), 3);
}

TEST_F(KxProfByLinesDialogTest, OnlyVisibleLinesLeavesOutPolylinesOfHiddenTypesAndKeepsTheirSelection)
{
    KxLayer hidden(QStringLiteral("VERDECKT"), 0);
    hidden.SetVisible(0);
    KxObjectType type;
    type.SetLayer(&hidden);
    // Both ends have heights, so the polyline qualifies for the list and the hidden layer alone
    // can take it out.
    const std::int64_t ends[2] = {kxprofbylinesfixture::AddPoint(project, QStringLiteral("H1"), 1040.0, 2060.0, 99.0),
                                  kxprofbylinesfixture::AddPoint(project, QStringLiteral("H2"), 1060.0, 2010.0, 99.0)};
    project->StartUndoGroup(1, 0);
    const std::int64_t line = project->AddNamedTaskPolyline(QStringLiteral("HID"), ends, 2, tag_OBJINFO{&type, {}});
    project->CloseUndoGroup();
    ASSERT_GE(line, 0);
    // The filter goes by the layer of the line's type, so the type must have reached the project
    // before the dialog starts.
    ASSERT_EQ(project->GetLineObjInfo(line).pObjType, &type);
    D* dialog = Start();
    kxw::test::UiProbe d(dialog);
    KxListCtrl* list = dialog->GetList();
    // The filter is off by default, and the hidden polyline is listed as one more row.
    ASSERT_EQ(list->GetItemCount(), int(lines.size()) + 1);
    d.click(D::kOnlyVisible);
    EXPECT_EQ(list->GetItemCount(), int(lines.size())) << "HID's type is on a hidden layer";
    // Rows are looked up by their key, the line index, since row numbers shift when the filter
    // changes the list; -1 means not listed.
    EXPECT_EQ(list->SeekIndexOfKey(std::uint64_t(line)), -1);
    d.click(D::kOnlyVisible);
    ASSERT_EQ(list->GetItemCount(), int(lines.size()) + 1);
    EXPECT_EQ(list->GetCheck(list->SeekIndexOfKey(std::uint64_t(line))), 1) << "its check stays as it was";
    // The check survives two refills because it is kept in the project's line selection while the
    // row is gone.
    EXPECT_EQ(project->IsSelLine(line), 1);
    // This changes the list at first. The click that follows refills it, and the old checks are
    // saved to the project before the rows are dropped.
    list->SetCheck(list->SeekIndexOfKey(std::uint64_t(line)), 0);
    d.click(D::kOnlyVisible);
    EXPECT_EQ(project->IsSelLine(line), 0) << "the refill wrote the check into the project";
    d.click(D::kOnlyVisible);
    EXPECT_EQ(list->GetCheck(list->SeekIndexOfKey(std::uint64_t(line))), 0) << "read back from the project";
}

TEST_F(KxProfByLinesDialogTest, TheLengthColumnSortsByNumber)
{
    D* dialog = Start();
    KxListCtrl* list = dialog->GetList();
    ASSERT_GE(list->GetItemCount(), 3);
    constexpr int kLength = 5;
    // Sorts by the shown lengths; equal neighbours are allowed in the check below.
    list->Sort(kLength, 1);
    QStringList texts;
    for (int row = 0; row < list->GetItemCount(); ++row)
        texts << list->GetItemText(row, kLength).trimmed();
    for (int row = 1; row < texts.size(); ++row)
        EXPECT_LE(texts[row - 1].toDouble(), texts[row].toDouble()) << texts.join(u' ').toStdString();
    // Guards the test itself: as text 100.0 would come before 20.0. If both orders were the same,
    // the check above could not tell a sort by number from one by text.
    QStringList asText = texts;
    asText.sort();
    EXPECT_NE(asText, texts) << "the fixture's lengths differ from a sort as text";
}

TEST_F(KxProfByLinesDialogTest, TheLineListPicturesTheVisibilityOfEachLineWhereTheProjectShowsIt)
{
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    ASSERT_NE(layers, nullptr);
    // The layers belong to the shared services and not to this project, so the setting is
    // remembered and put back at the end.
    const int shown = layers->GetViewLayerVisible();
    KxLayer hidden(QStringLiteral("VERDECKT"), 0);
    hidden.SetVisible(0);
    KxObjectType type;
    type.SetLayer(&hidden);
    const std::int64_t ends[2] = {kxprofbylinesfixture::AddPoint(project, QStringLiteral("H1"), 1040.0, 2060.0, 99.0),
                                  kxprofbylinesfixture::AddPoint(project, QStringLiteral("H2"), 1060.0, 2010.0, 99.0)};
    project->StartUndoGroup(1, 0);
    const std::int64_t line = project->AddNamedTaskPolyline(QStringLiteral("HID"), ends, 2, tag_OBJINFO{&type, {}});
    project->CloseUndoGroup();
    for (const int view : {1, 0}) {
        // Set before the start, because the pictures are chosen when the new dialog fills its
        // list.
        layers->SetViewLayerVisible(view);
        D* dialog = Start();
        KxListCtrl* list = dialog->GetList();
        ASSERT_EQ(list->GetItemCount(), int(lines.size()) + 1);
        for (int row = 0; row < list->GetItemCount(); ++row) {
            // Picture 0 stands for a line on a hidden layer and 1 for a visible one; with the view
            // setting off there is no picture at all, -1.
            const int picture = static_cast<std::int64_t>(list->GetKey(row)) == line ? 0 : 1;
            EXPECT_EQ(list->GetImageNo(row), view ? picture : -1) << "view " << view << " row " << row;
        }
        // The next pass starts another dialog, which would overwrite the pointer to this one.
        delete host.task;
        host.task = nullptr;
    }
    layers->SetViewLayerVisible(shown);
}

TEST_F(KxProfByLinesDialogTest, TheLineListChecksAreTheProjectsLineSelectionAndOutliveTheTask)
{
    // Everything is deselected first, so a selection found after the start can only come from the
    // dialog's first fill.
    const std::int64_t all = project->GetLineCount(0);
    for (std::int64_t line = 0; line < all; ++line)
        project->SetLineSel(line, 0);
    D* dialog = Start();
    for (std::int64_t line = 0; line < all; ++line)
        EXPECT_EQ(project->IsSelLine(line), 1) << "the first fill selects every polyline, FLAT too: " << line;
    KxListCtrl* list = dialog->GetList();
    ASSERT_GE(list->GetItemCount(), 2);
    const auto first = static_cast<std::int64_t>(list->GetKey(0));
    const auto second = static_cast<std::int64_t>(list->GetKey(1));
    // A changed check waits in the list until the current row changes. That is why the project
    // still shows the line as selected, and why the pick of the second line writes it.
    list->SetCheck(0, 0);
    EXPECT_EQ(project->IsSelLine(first), 1) << "written when the current item changes";
    EXPECT_EQ(dialog->CatchLine(second), 1);
    EXPECT_EQ(project->IsSelLine(first), 0);
    // Just the one line is off; FLAT is not listed but was selected by the first fill and still
    // counts.
    EXPECT_EQ(project->GetSelLineCount(), all - 1);
    EXPECT_EQ(dialog->CheckedLines(), std::vector<std::int64_t>(lines.begin() + 1, lines.end()));
    // Deleting the task neither restores the earlier selection nor selects the line again.
    delete host.task;
    host.task = nullptr;
    EXPECT_EQ(project->IsSelLine(first), 0) << "the selection outlives the task";
    EXPECT_EQ(project->IsSelLine(second), 1);

    // A new task starts from every polyline selected again.
    dialog = Start();
    // The first fill of a new task overrides the selection left by the last one, so an unchecked
    // line comes back checked.
    EXPECT_EQ(project->IsSelLine(first), 1);
    EXPECT_EQ(dialog->GetList()->GetCheck(0), 1);
}

TEST_F(KxProfByLinesDialogTest, TheStarterMakesTheTaskForTheActiveAlignment)
{
    ASSERT_NE(KxProfByLines::GetStarter(), nullptr);
    // Index 1 is A2. A1 would also be the reference without an active alignment, so it could not
    // show that the starter looks at the active one.
    project->ActivateAxis(1);
    KxTaskCall call;
    call.function = QStringLiteral("RunByLinesDialog");
    call.project = project.base();
    call.view = &host;
    // The starter is called directly, without the check of the task function. The new dialog goes
    // to the host so that TearDown deletes it.
    KxTaskDialog* task = KxProfByLines::GetStarter()(call);
    ASSERT_NE(task, nullptr);
    host.task = task;
    auto* dialog = dynamic_cast<D*>(task);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetReference(), Axes()->GetAxis(QStringLiteral("A2")));

    // The task function checks for an alignment first: a project without one starts nothing.
    KxTestProject empty;
    auto* profiles = dynamic_cast<KxProfilesFacade*>(empty->MakeFacade(KxCoorFacadeKind::Profiles));
    ASSERT_NE(profiles, nullptr);
    KxTaskCall none;
    none.function = QStringLiteral("RunByLinesDialog");
    none.project = empty.base();
    none.view = &host;
    // Goes through the facade, where the alignment check sits. No dialog is made, so the host's
    // task stays the one from above.
    EXPECT_EQ(profiles->RunTask(none), nullptr);
}
} // namespace kxprofbylinesdialogtest
