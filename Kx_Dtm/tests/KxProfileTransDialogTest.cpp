// The task "Profiltransformation": started for the project's active profile (none: no task), its lists of the
// profiles of the reference alignment and of the horizons, the column of the lines along the alignment shown only with
// them, picks that choose the alignment or a profile, the messages of a bad name mask and of longitudinal ranges not
// found in every cross section, and OK as one undo group that ends the task and stores the settings.

#include "profile/ui/KxProfileTransDialog.h"

#include "KxAxisListFixture.h"
#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "KxProfTransFixture.h"
#include "api/KxProfile.h"
#include "api/KxTaskCall.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxprofiletransdialogtest
{
using D = KxProfileTransDialog;

// Every test drives the real dialog through Start, which hands it to the host, and TearDown
// deletes it. The dialog gets the project, feedback and reports of this fixture from outside, so
// it has to be gone before these members are. They are destroyed in reverse order of declaration:
// the project first, the application last.
class KxProfileTransDialogTest : public ::testing::Test
{
protected:
    // Resources are registered and the main window is set before any dialog is built. The settings
    // are reset last here, still ahead of Start, so that the dialog finds the defaults.
    void SetUp() override
    {
        KxDtmRegisterResources();
        host.Create(new QWidget);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        settings.Reset();
    }
    void TearDown() override
    {
        settings.Restore();
        app.SetMainWnd(nullptr);
        // The dialog goes while the project, the feedback and the reports it was given still
        // exist. Clearing the pointer keeps the host from holding a deleted task.
        delete host.task;
        host.task = nullptr;
        // Events posted during the teardown are run now rather than in the next test. Handling one
        // event may post another, hence several rounds.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    /// The task as the project window starts it, for the profile of the type and value made active first.
    D* Start(unsigned type, double value)
    {
        // The call below has no field for the profile: the starter takes the one active in the
        // project, so activation must come first.
        p.project->ActivateProfile(p.profiles->GetProfileIndex(p.Profile(type, value)));
        KxTaskCall call;
        call.function = QStringLiteral("RunTransDialog");
        call.project = p.project.base();
        call.view = &host;
        call.feedback = &feedback;
        KxProfTransform::Starter starter = KxProfTransform::GetStarter();
        EXPECT_NE(starter, nullptr) << "the user interface installs the starter";
        // Null when no starter is installed, when the starter refuses, or when the task is of
        // another class. Each test that uses Start therefore asserts the pointer before going on.
        auto* dialog = starter ? dynamic_cast<D*>(starter(call)) : nullptr;
        if (!dialog) return nullptr;
        // From here on TearDown deletes the dialog, even when a failed assertion leaves the test
        // early.
        host.task = dialog;
        dialog->SetFeedback(feedback);
        dialog->SetReports(&reports);
        return dialog;
    }
    // The texts of one column from the top row down, so that a whole column can be compared in one
    // expectation.
    static QStringList Column(KxListCtrl& list, int column)
    {
        QStringList texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            texts << list.GetItemText(row, column);
        return texts;
    }

    KxWinApp app;
    kxw::Wnd mainWindow;
    KxDtmTaskHost host;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    axislists::RecordingReports reports;
    /// The task's settings: every test starts from the defaults, the stored values come back afterwards.
    KxStoredSettings settings{QStringLiteral("ProfileTransDialog"),
                              {{"PTMASK", ""}},
                              {{"EACHLINE", 0}, {"SECTION", 0}, {"STATION", 1}, {"MASK", 0}}};
    kxproftransfixture::Project p;
};

// Start is not used because it activates a profile first. The starter is called directly, and its
// null answer is the refusal.
TEST_F(KxProfileTransDialogTest, WithoutAnActiveProfileTheTaskDoesNotStart)
{
    KxTaskCall call;
    call.project = p.project.base();
    call.view = &host;
    ASSERT_NE(KxProfTransform::GetStarter(), nullptr);
    EXPECT_EQ(KxProfTransform::GetStarter()(call), nullptr);
}

TEST_F(KxProfileTransDialogTest, TheListsShowTheProfilesOfTheAlignmentAndTheirHorizons)
{
    D* dialog = Start(KxProfile::kCrossSection, 80.0);
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe d(dialog);
    EXPECT_EQ(d.caption(), QStringLiteral("Profiltransformation"));
    EXPECT_EQ(d.comboItems(D::kAxisBox), QStringList{"A1"});
    EXPECT_EQ(dialog->GetAxis(), p.Axis());
    KxListCtrl* profiles = dialog->GetProfList();
    ASSERT_EQ(profiles->GetItemCount(), 5);
    // The two station ranges come first, then the single cross sections in order of station. Later
    // steps rely on these rows: 2 is station 30, 3 is station 80, 4 is station 130.
    EXPECT_EQ(Column(*profiles, 0), (QStringList{"0+050 ... 0+120", "0+020 ... 0+140", "0+030", "0+080", "0+130"}));
    // These numbers agree with the points the task makes: 2 + 3 + 3 + 4 + 3 = 15 with every row
    // ticked.
    EXPECT_EQ(Column(*profiles, 1), (QStringList{"2", "3", "3", "4", "3"}));
    EXPECT_EQ(profiles->GetCurSel(), 3) << "the active profile is the current row";
    EXPECT_EQ(profiles->GetCheck(0), 1);
    KxListCtrl* horizons = dialog->GetHzEpList();
    EXPECT_EQ(Column(*horizons, 0), (QStringList{"Gemischt", "HZ01", "HZ02", "HZ03"}));
    EXPECT_EQ(Column(*horizons, 2), (QStringList{"L1-R1", "L1-R1", "L1-R1", "L1-R1"}));
    EXPECT_FALSE(d.enabled(D::kPointMask)) << "names by the mask are off";
    EXPECT_EQ(d.check(D::kStation), 1);
    EXPECT_EQ(d.check(D::kReport), 1);

    // A hidden column stays in the list with width 0, so the column numbers used above do not
    // shift.
    EXPECT_EQ(horizons->GetColumnWidth(1), 0) << "no lines along the alignment: their column is hidden";
    d.click(D::kMask);
    EXPECT_TRUE(d.enabled(D::kPointMask));
    d.click(D::kSection);
    // The width is kept to compare with the one after hiding and showing again. A column that came
    // back with some other positive width would fail there.
    const int shown = horizons->GetColumnWidth(1);
    EXPECT_GT(shown, 0) << "shown with the lines along the alignment";
    d.click(D::kSection);
    EXPECT_EQ(horizons->GetColumnWidth(1), 0);
    // With the mask off again, the width that follows depends on the box for the lines alone.
    d.click(D::kMask);
    d.click(D::kSection);
    EXPECT_EQ(horizons->GetColumnWidth(1), shown) << "shown again at its former width";

    const int row = profiles->GetCurSel();
    // CatchProf takes the index in the facade, not the row of the list; the dialog finds the row
    // itself.
    EXPECT_EQ(dialog->CatchProf(p.profiles->GetProfileIndex(p.Profile(KxProfile::kCrossSection, 30.0))), 1);
    EXPECT_EQ(profiles->GetCurSel(), 2) << "a pick selects the profile's row";
    EXPECT_EQ(profiles->GetCheck(2), 1) << "without Ctrl the tick stays";
    EXPECT_NE(profiles->GetCurSel(), row);
    // The key state is one object shared by the whole process. It is released right after the
    // pick, since a key left down would turn later picks into toggles.
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, true);
    dialog->CatchProf(p.profiles->GetProfileIndex(p.Profile(KxProfile::kCrossSection, 30.0)));
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, false);
    EXPECT_EQ(profiles->GetCheck(2), 0) << "Ctrl toggles the tick";
    // An index of -1 stands for no profile: the pick is not taken.
    EXPECT_EQ(dialog->CatchProf(-1), 0);
    // The message carries the row and column in its first parameter and the handle of the clicked
    // list in its second. Row 4 is the section at station 130.
    dialog->SendMessage(kxm::ListClick, kxw::ListClick{4, 0, kxw::ListClick::Left}.encode(),
                        profiles->GetSafeHwnd().toLParam());
    EXPECT_EQ(dialog->GetCurrentProfile(), p.Profile(KxProfile::kCrossSection, 130.0));
    EXPECT_EQ(p.project->GetActiveProfile(), p.profiles->GetProfileIndex(p.Profile(KxProfile::kCrossSection, 130.0)))
        << "the project activates the row's profile";
    // The same message from the horizon list. If the dialog ignored the sender, row 0 would make
    // the first profile current instead of leaving station 130.
    dialog->SendMessage(kxm::ListClick, kxw::ListClick{0, 0, kxw::ListClick::Left}.encode(),
                        dialog->GetHzEpList()->GetSafeHwnd().toLParam());
    EXPECT_EQ(dialog->GetCurrentProfile(), p.Profile(KxProfile::kCrossSection, 130.0)) << "the other list's clicks";
    EXPECT_EQ(dialog->CatchCoords(1021.2, 2021.2, 0.5, 0), 0) << "only a left press counts";
    EXPECT_EQ(dialog->CatchCoords(1021.2, 2021.2, 0.5, 1), 1) << "the alignment at station 30";

    // Row 2 lost its tick to the Ctrl pick above, so this drawing holds the ticked rows and not
    // all five.
    kxw::RecordingDC all;
    dialog->Draw(&all, 1.0, 1000.0, 1.0, 2100.0, 0, 1.0);
    // Taking away the ticks leaves the current row alone, which is what the second drawing depends
    // on.
    for (int r = 0; r < profiles->GetItemCount(); ++r)
        profiles->SetCheck(r, 0);
    kxw::RecordingDC current;
    dialog->Draw(&current, 1.0, 1000.0, 1.0, 2100.0, 0, 1.0);
    EXPECT_FALSE(current.OpsOf(kxw::RecordingDC::Op::Line).isEmpty()) << "the current profile is drawn unticked too";
    // Only the number of drawing operations is compared, so the test does not depend on how a
    // profile is drawn in detail.
    EXPECT_LT(current.Ops().size(), all.Ops().size()) << "the unticked others are not";
}

// This stands outside the fixture because it needs a project built with another argument, and a
// dialog constructed directly on a given profile instead of the active one.
TEST(KxProfileTransDialogAlone, AlignmentsWithOnlyDetailPointsLeaveTheListsEmptyAndOkIsRefused)
{
    KxDtmRegisterResources();
    KxWinApp app;
    kxw::Wnd mainWindow;
    mainWindow.Create(new QWidget);
    app.SetMainWnd(&mainWindow);
    KxDtmTaskHost host;
    host.Create(new QWidget);
    {
        // The block makes the project and the feedback end before the main window is withdrawn;
        // the dialog is deleted inside it, ahead of both.
        kxproftransfixture::Project p(false);
        KxRecordingFeedback feedback;
        auto* dialog = new D(p.project.base(), p.profiles->GetProfile(0), &host);
        host.task = dialog;
        dialog->SetFeedback(feedback);
        kxw::test::UiProbe d(dialog);
        EXPECT_TRUE(d.comboItems(D::kAxisBox).isEmpty());
        EXPECT_EQ(dialog->GetProfList()->GetItemCount(), 0);
        EXPECT_EQ(dialog->GetHzEpList()->GetItemCount(), 0);
        d.click(IDOK);
        EXPECT_FALSE(host.ended);
        // The count is asserted before the first message is read, since an empty list has no
        // element 0.
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Die Bezugsachsen")));
        EXPECT_EQ(p.project->GetPointCount(), 0);
        delete host.task;
        host.task = nullptr;
    }
    app.SetMainWnd(nullptr);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

TEST_F(KxProfileTransDialogTest, OkMakesThePointsInOneUndoGroupAndEndsTheTask)
{
    D* dialog = Start(KxProfile::kCrossSection, 30.0);
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe d(dialog);
    // Row 4 is the section at station 130 with 3 points. Of the 15 points, 15 - 3 = 12 must
    // remain.
    dialog->GetProfList()->SetCheck(4, 0);
    // The fixture starts this option at 0, so the click turns it on. The stored value 1 checked
    // below can then only come from this run.
    d.click(D::kEachLine);
    d.click(IDOK);
    EXPECT_TRUE(host.ended);
    EXPECT_EQ(p.project->GetPointCount(), 12) << "all points but those of the unticked section at 130";
    // The lookup answers a negative index for a name the project does not have.
    EXPECT_LT(p.Point(QStringLiteral("130A")), 0);
    const std::int64_t x = p.Point(QStringLiteral("80X"));
    // Reading the coordinates needs a valid index, so a missing point ends the test here.
    ASSERT_GE(x, 0);
    EXPECT_NEAR(p.project->GetPoint3D(x).x, kxproftransfixture::kExpected[9].x, 1e-5);
    // In this mode the line's name joins the station with three decimals and the horizon: 30.000
    // and HZ01.
    EXPECT_GE(p.Line(QStringLiteral("30.000_HZ01")), 0);
    EXPECT_TRUE(feedback.Questions().empty());
    EXPECT_FALSE(reports.loaded.isEmpty()) << "the report is written";
    EXPECT_EQ(settings.StoredFlag(QStringLiteral("EACHLINE")), 1) << "the settings are stored";
    // One single undo has to remove both points and lines. Had they been made in separate groups,
    // one kind would still be there.
    p.project.Undo();
    EXPECT_EQ(p.project->GetPointCount(), 0);
    EXPECT_EQ(p.project->GetLineCount(0), 0);
}

TEST_F(KxProfileTransDialogTest, ABadNameMaskKeepsTheDialogOpenAndTheProjectUnchanged)
{
    D* dialog = Start(KxProfile::kCrossSection, 30.0);
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe d(dialog);
    // The mask field is disabled until this box is ticked, so the click has to precede the typing.
    d.click(D::kMask);
    // The bracket is opened and never closed.
    d.type(D::kPointMask, QStringLiteral("<N"));
    d.click(IDOK);
    EXPECT_FALSE(host.ended);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QString::fromUtf8("Die eingegebene Namensmaske ist nicht gültig")));
    // The focus is put on the field at fault, so that the user can correct it at once.
    EXPECT_EQ(d.focusId(), D::kPointMask);
    // The mask is checked before anything is written: a refusal leaves no points to undo.
    EXPECT_EQ(p.project->GetPointCount(), 0);
}

TEST_F(KxProfileTransDialogTest, LongitudinalRangesNotFoundEverywhereAreAskedAboutAndUntickedOnYes)
{
    D* dialog = Start(KxProfile::kCrossSection, 30.0);
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe d(dialog);
    d.click(D::kSection);
    // The answer is queued before the click because the question comes up while OK is being
    // handled. Answer 2 stops the run, answer 1 further down unticks the ranges and goes on.
    feedback.AnswerNext(2);
    d.click(IDOK);
    EXPECT_FALSE(host.ended) << "Zeige ERR Datei stops";
    ASSERT_EQ(feedback.Questions().size(), 1);
    // The message names the horizon together with its ranges, so the user can see which rows are
    // concerned.
    EXPECT_NE(feedback.Messages()[0].indexOf(QStringLiteral("HZ03: L1,R1")), -1);
    EXPECT_EQ(p.project->GetPointCount(), 0);

    feedback.AnswerNext(1);
    d.click(IDOK);
    EXPECT_TRUE(host.ended);
    EXPECT_EQ(p.project->GetPointCount(), 9) << "only HZ01 kept its ranges: the other rows lost their ticks";
    // With the lines along the alignment a name joins the horizon and the range, for example HZ01
    // and L1, where the lines of a cross section start with the station.
    for (const char* name : {"HZ01_L1", "HZ01_R1"})
        EXPECT_GE(p.Line(QString::fromLatin1(name)), 0) << name;
}
} // namespace kxprofiletransdialogtest
