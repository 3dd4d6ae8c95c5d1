// The profile generation task: its start on the active alignment, the stations sub-task, the checks of OK and one
// generation as one undo group.

#include "profile/ui/KxProfGenerateDialog.h"

#include "KxAxisListFixture.h"
#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/ui/KxStationsDialog.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "profile/KxProfGenerate.h"
#include "profile/KxProfilesFacade.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxprofgeneratedialogtest
{
using D = KxProfGenerateDialog;

// Fixture with two straight alignments running north, A1 at x = 0 of 100 m and A2 at x = 50 of 200
// m, and eleven points beside A1. A dialog opened by Start is given pointers to feedback, reports
// and host, so TearDown deletes it before these members are destroyed. The members go in reverse
// order of declaration, the project first and the application object last.
class KxProfGenerateDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        host.Create(new QWidget);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
        axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("A1"),
                                               std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(0.0, 100.0)}),
                      0);
        axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("A2"),
                                               std::vector<KxPoint>{KxPoint(50.0, 0.0), KxPoint(50.0, 200.0)}),
                      0);
        // Points beside A1 every 10 m of station, 1 m right, height 10.
        for (int i = 0; i <= 10; ++i) {
            // Names are padded with blanks on the left to 16 characters. Point i is named i + 1
            // and lies at y = 10 * i, so stations 0, 50 and 100 of A1 each have one point exactly
            // on their section and the next one is 10 m away.
            const std::u16string name = QString::number(i + 1).rightJustified(16, u' ').toStdU16String();
            project->GetPointArray()->AddPoint(name.c_str(), 7, 1.0, 10.0 * i, 10.0, nullptr, nullptr, -1, nullptr, 1);
        }
        // Has to follow the AddPoint calls above, so that the project counts the new points before
        // a dialog is opened.
        project->LockView(0);
    }
    // Takes the main window from the application before the dialog goes, then runs the event loop
    // a few times while application, windows and project still exist, so that events left by the
    // deletion don't reach destroyed objects.
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        delete host.task;
        host.task = nullptr;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Opens the dialog through the installed starter, not by its constructor, so the registration
    // is tested as well. The alignment must be active before the call, because the dialog chooses
    // its alignment at the start. The host keeps the pointer and TearDown deletes the dialog; the
    // result is null if the starter gave no dialog of this type, so callers assert it first.
    D* Start(std::int64_t activeAxis)
    {
        project->ActivateAxis(activeAxis);
        KxTaskCall call;
        call.function = QStringLiteral("RunGenerateDialog");
        call.project = project.base();
        call.view = &host;
        EXPECT_NE(KxProfGenerate::GetStarter(), nullptr) << "the user interface installs the starter";
        auto* dialog = dynamic_cast<D*>(KxProfGenerate::GetStarter()(call));
        host.task = dialog;
        if (dialog) {
            dialog->SetFeedback(feedback);
            dialog->SetReports(&reports);
        }
        return dialog;
    }

    KxWinApp app;
    kxw::Wnd mainWindow;
    KxDtmTaskHost host;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    axislists::RecordingReports reports;
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    KxProfilesFacade* profiles = nullptr;
};

TEST_F(KxProfGenerateDialogTest, ItStartsOnTheActiveAlignmentWithItsStationRange)
{
    D* dialog = Start(1);
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe ui(dialog);
    EXPECT_EQ(ui.caption(), QStringLiteral("Profile generieren"));
    EXPECT_EQ(ui.comboItems(D::kTypeBox),
              (QStringList{"Kleinpunkte", QString::fromUtf8("Längsprofil"), "Querprofile"}));
    EXPECT_EQ(ui.comboItems(D::kAxisBox), (QStringList{"A1", "A2"}));
    EXPECT_EQ(ui.comboSel(D::kAxisBox), 1);
    EXPECT_EQ(dialog->GetAxis(), axes->GetAxis(std::int64_t(1)));
    EXPECT_EQ(ui.text(D::kAxisRange), QStringLiteral("(0+000 ... 0+200)"));
    // Index 2 is the cross sections, which work on a list of stations; index 1 is the longitudinal
    // section, which works on a range. The controls of the two exclude each other, hence the check
    // in both directions.
    ui.select(D::kTypeBox, 2);
    EXPECT_TRUE(ui.visible(D::kStations));
    EXPECT_FALSE(ui.visible(D::kFrom));
    ui.select(D::kTypeBox, 1);
    EXPECT_FALSE(ui.visible(D::kStations));
    EXPECT_TRUE(ui.visible(D::kFrom));
    // The pick at x = 0.5 is 0.5 m from A1 and 49.5 m from A2. Changing the alignment must also
    // refresh the range, so the end station falls from 200 to the 100 m of A1.
    EXPECT_EQ(dialog->CatchCoords(0.5, 40.0, 1.0, 1), 1) << "a pick near A1 chooses it";
    EXPECT_EQ(ui.comboSel(D::kAxisBox), 0);
    EXPECT_EQ(ui.text(D::kTo), QStringLiteral("0+100"));
}

TEST_F(KxProfGenerateDialogTest, StationsFromTheSubTaskMakeCrossSectionsInOneUndoGroup)
{
    D* dialog = Start(0);
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe ui(dialog);
    ui.select(D::kTypeBox, 2);
    ui.click(D::kStations);
    KxStationsDialog* stations = dialog->GetStationsDialog();
    ASSERT_NE(stations, nullptr);
    EXPECT_EQ(dialog->Wanted(), stations->Wanted()) << "the sub-task's wishes while it is open";
    // While the sub-task is open, OK of the outer dialog must neither end the task nor generate
    // anything.
    ui.click(IDOK);
    EXPECT_FALSE(host.ended) << "OK is refused while the stations are edited";
    EXPECT_EQ(profiles->GetCount(), 0);

    kxw::test::UiProbe sub(stations);
    // Start 0, step 50 and end 100 give the stations 0, 50 and 100, with the end itself included.
    // Nothing enters the list before the click on kAdd.
    sub.type(KxStationsDialog::kStart, QStringLiteral("0"));
    sub.type(KxStationsDialog::kStep, QStringLiteral("50"));
    sub.type(KxStationsDialog::kEnd, QStringLiteral("100"));
    sub.click(KxStationsDialog::kAdd);
    kxw::RecordingDC subPreview;
    dialog->Draw(&subPreview, 1.0, 0.0, 1.0, 100.0, 0x0000ffu, 1.0);
    EXPECT_EQ(subPreview.OpsOf(kxw::RecordingDC::Op::Ellipse).size(), 3) << "the sub-task draws its stations";
    sub.click(IDOK);
    EXPECT_EQ(dialog->GetStationsDialog(), nullptr) << "the sub-task ended";
    EXPECT_EQ(std::vector<double>(dialog->Stations().begin(), dialog->Stations().end()),
              (std::vector<double>{0.0, 50.0, 100.0}));
    EXPECT_EQ(ui.text(D::kStationsInfo), QStringLiteral("0+000, 0+050, 0+100"));
    kxw::RecordingDC preview;
    // The same call as before, but with the sub-task closed the dialog draws its own preview: five
    // lines for each of the three sections, which makes 15, and one label for each station.
    dialog->Draw(&preview, 1.0, 0.0, 1.0, 100.0, 0x0000ffu, 1.0);
    EXPECT_EQ(preview.OpsOf(kxw::RecordingDC::Op::Line).size(), 15) << "each section line and its band";
    QStringList labels;
    for (const kxw::RecordingDC::Op& op : preview.OpsOf(kxw::RecordingDC::Op::Text))
        labels << op.text;
    EXPECT_EQ(labels, (QStringList{"0+000", "0+050", "0+100"}));

    // The shift is added to the height of the generated profile points: 10 + 1.5 = 11.5 below.
    ui.type(D::kHeightShift, QStringLiteral("1.5"));
    ui.click(IDOK);
    EXPECT_TRUE(host.ended);
    ASSERT_EQ(profiles->GetCount(), 3);
    const KxProfile& middle = *profiles->GetProfile(1);
    EXPECT_DOUBLE_EQ(middle.GetStation(), 50.0);
    // Only the point at y = 50 belongs to this section. Its neighbours at 40 and 60 would be
    // counted too if the band reached 10 m.
    ASSERT_EQ(middle.GetPointCount(), 1);
    EXPECT_NEAR(middle.GetPoint(0).offset, 1.0, 1e-9);
    EXPECT_NEAR(middle.GetPoint(0).elevation, 11.5, 1e-9);
    EXPECT_EQ(reports.Field(QStringLiteral("HEIGHT")).size(), 3);
    project.Undo();
    EXPECT_EQ(profiles->GetCount(), 0) << "one undo group";
}

// One refused input. The type is an index of the type box, a field of 0 means that nothing is
// typed, and the message is a part of the expected text, in UTF-8.
struct RefusalCase
{
    const char* what;
    int type;
    int field;
    const char* text;
    bool selected;
    const char* message;
};

// The second case has no stations either, yet expects the message about the points, so the check
// of the selection has to come before the check of the stations. In the third, 0+150 lies behind
// the end station 0+100 of A1.
TEST_F(KxProfGenerateDialogTest, OkRefusesInvalidInputAndSaysWhy)
{
    const std::vector<RefusalCase> cases = {
        {"no stations", 2, 0, "", false, "Bitte geben Sie Stationen"},
        {"only selected points, none selected", 2, 0, "", true, "Momentan sind keine Punkte"},
        {"a station range turned round", 0, D::kFrom, "0+150", false, "Lösungsbereich"},
        {"an offset band turned round", 1, D::kMinL, "3", false, "Lösungsbereich"},
    };
    for (const RefusalCase& c : cases) {
        D* dialog = Start(0);
        ASSERT_NE(dialog, nullptr);
        kxw::test::UiProbe ui(dialog);
        ui.select(D::kTypeBox, c.type);
        if (c.field) ui.type(c.field, QString::fromUtf8(c.text));
        if (c.selected) ui.click(D::kSelectedPoints);
        // The feedback is shared by the cases and keeps their questions, so each case compares
        // with the count before its own OK.
        const qsizetype before = feedback.Questions().size();
        ui.click(IDOK);
        ASSERT_EQ(feedback.Questions().size(), before + 1) << c.what;
        EXPECT_TRUE(feedback.Messages().last().contains(QString::fromUtf8(c.message))) << c.what;
        EXPECT_FALSE(host.ended) << c.what;
        EXPECT_EQ(profiles->GetCount(), 0) << c.what;
        // Each case needs a fresh dialog, or the input of the last one would still be in the
        // fields. The pointer is cleared so that TearDown doesn't delete the dialog a second time.
        delete host.task;
        host.task = nullptr;
    }
}

// The points at x = 1 are 49 m from A2, so the first run finds none, asks once and leaves the
// dialog open. After the change to A1 the same dialog takes all eleven points, which shows that an
// empty run doesn't spoil the next one.
TEST_F(KxProfGenerateDialogTest, ALongitudinalSectionOfNoPointSaysNothingWasDoneAndStaysOpen)
{
    D* dialog = Start(1);
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe ui(dialog);
    ui.select(D::kTypeBox, 1);
    ui.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().first().question.textId, 1004u);
    EXPECT_FALSE(host.ended);
    ui.click(D::kAllPoints);
    ASSERT_EQ(dialog->CatchAxis(0), 1);
    ui.click(IDOK);
    EXPECT_TRUE(host.ended) << "the points beside A1";
    ASSERT_EQ(profiles->GetCount(), 1);
    EXPECT_EQ(profiles->GetProfile(0)->GetType(), unsigned(KxProfile::kLongSection));
    EXPECT_EQ(profiles->GetProfile(0)->GetPointCount(), 11);
    EXPECT_EQ(reports.loaded.first(), QStringLiteral("Profiles.Generate2"));
}
} // namespace kxprofgeneratedialogtest
