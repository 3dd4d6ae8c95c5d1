// The profile point editing dialog: the next name proposed after the last row, the rows built into a profile
// (an empty height gives a point with position only), a clicked incomplete last row deleted, a new cross section
// taking the first point's station, and OK on an existing cross section replacing it in its place under the
// project's undo.

#include "profile/ui/KxProfEditDialog.h"

#include "KxDtmRegisterResources.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "points/ui/KxPtListCtrl.h"
#include "profile/KxProfEditRows.h"
#include "profile/KxProfilesFacade.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxprofeditdialogtest
{
using D = KxProfEditDialog;

// A last name and the name that must follow it. The pairs are used both on the row function alone
// and through the dialog.
struct NameCase
{
    const char* last;
    const char* proposed;
};

// Sets up a test project with the alignment A1 and gives the dialog the profiles of that same
// project, so that replacing a section and undoing it run through the project. Services and main
// window are global settings, and TearDown takes both back.
class KxProfEditDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        // Install returns the services that were active before, and TearDown installs them again.
        m_previous = KxCoreServices::Install(&m_services);
        m_services.GetObjectTypes()->EditNewObjectTypes(0);
        auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("A1"),
                                               std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(100.0, 0.0)}),
                      0);
        profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    }
    void TearDown() override
    {
        KxCoreServices::Install(m_previous);
        app.SetMainWnd(nullptr);
    }

    /// A cross section of A1 at the station with points named by the names, 2 m apart from -2 m.
    void AddCross(double station, const std::vector<QString>& names)
    {
        // The section is built on the project's own alignments. The heights follow the offsets:
        // names in order get the offsets -2, 0, 2 and the heights 98, 100, 102.
        auto profile =
            std::make_unique<KxProfile>(profiles->GetAxes(), QStringLiteral("A1"), KxProfile::kCrossSection, station);
        double offset = -2.0;
        for (const QString& name : names) {
            // Names are stored right-aligned in 16 characters, while the dialog shows them without
            // the blanks.
            profile->AddPoint(name.rightJustified(16), offset, station, 100.0 + offset, nullptr, 7);
            offset += 2.0;
        }
        // The index -1 adds the section at the end, so several calls give the indexes 0, 1, 2 in
        // the order of the calls.
        profiles->ReplaceProfile(-1, std::move(profile), -1, 0);
    }

    /// Clicks the list row as the list tells its dialog.
    static void ClickRow(D& dialog, int row)
    {
        // Sends the message straight to the dialog, so no mouse position or visible list is
        // needed. Rows count from 0.
        dialog.SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kxw::ListClick::Left}.encode(), 0);
    }

    KxWinApp app;
    kxw::Wnd mainWindow;
    KxCoreServices m_services;
    KxCoreServices* m_previous = nullptr;
    KxTestProject project;
    KxProfilesFacade* profiles = nullptr;
    kxw::test::ModalDriver modal;
};

TEST(KxProfEditRows, TheNextNameCountsUpTheRightAlignedName)
{
    // The count carries to the left: "A9" passes the carry on to the letter and gives "B0", "P099"
    // keeps its width, and "9" grows by one place into the blanks in front of it.
    const NameCase cases[] = {{"9", "10"}, {"A9", "B0"}, {"P099", "P100"}, {"12", "13"}};
    for (const NameCase& c : cases)
        EXPECT_EQ(KxProfEditRows::NextName(QString::fromLatin1(c.last)), QString::fromLatin1(c.proposed)) << c.last;
}

TEST_F(KxProfEditDialogTest, CompleteRowsBecomePointsAndAnEmptyHeightKeepsThePositionOnly)
{
    KxRecordingFeedback feedback;
    // The fields are name, station, offset and height. The first row has its station in the
    // notation 0+010.000 and must read as 10. The third lacks the name, the fourth the station and
    // the fifth the offset.
    const QStringList rows = {QStringLiteral("P1|0+010.000|-2.5|100.25|"), QStringLiteral("P2|10|3||"),
                              QStringLiteral("|10|4|1|"), QStringLiteral("P4||5|1|"), QStringLiteral("P5|10||1|")};
    std::unique_ptr<KxProfile> profile =
        KxProfEditRows::Build(profiles->GetAxes(), QStringLiteral("A1"), KxProfile::kCrossSection, 10.0, rows,
                              KxCoreServices::Get().GetObjectTypes(), feedback);
    ASSERT_EQ(profile->GetPointCount(), 2) << "rows without name, station or offset are left out";
    const PTPROF& first = profile->GetPoint(0);
    EXPECT_EQ(first.name, QStringLiteral("P1").rightJustified(16));
    EXPECT_DOUBLE_EQ(first.offset, -2.5);
    EXPECT_DOUBLE_EQ(first.station, 10.0);
    EXPECT_DOUBLE_EQ(first.elevation, 100.25);
    EXPECT_EQ(first.flags, 7u);
    EXPECT_DOUBLE_EQ(profile->GetPoint(1).offset, 3.0);
    // Without a height the flags drop from 7 to 3, so the missing height is not mistaken for a
    // height of 0.
    EXPECT_EQ(profile->GetPoint(1).flags, 3u) << "an empty height: position only";
}

TEST_F(KxProfEditDialogTest, NextEntryAfterTheLastRowProposesTheNextName)
{
    const NameCase cases[] = {{"9", "10"}, {"A9", "B0"}};
    for (const NameCase& c : cases) {
        // Emptying the store keeps the section of each case at index 0, which is the one the
        // dialog opens.
        profiles->DeleteContents();
        AddCross(20.0, {QStringLiteral("1"), QString::fromLatin1(c.last)});
        // The script needs the dialog, but the dialog is created after it. The lambda captures
        // this pointer by reference, and it is filled before DoModal runs the script.
        D* dialog = nullptr;
        modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& d) {
            // The next name is counted from the last row, so that row has to be the current one.
            ClickRow(*dialog, 1);
            EXPECT_EQ(d.text(D::kName), QString::fromLatin1(c.last));
            d.click(D::kNext);
            EXPECT_EQ(d.text(D::kName), QString::fromLatin1(c.proposed));
            EXPECT_EQ(d.text(D::kStation), QStringLiteral("0+020")) << "the exact station of the profile";
            EXPECT_EQ(dialog->GetList()->GetItemCount(), 3) << "an empty row for the new point";
            d.close();
        });
        D edit(profiles, nullptr, KxProfile::kCrossSection, QStringLiteral("A1"), 0);
        dialog = &edit;
        EXPECT_EQ(edit.DoModal(), IDCANCEL);
        // The dialog works on its own rows until OK, so the row added above must not reach the
        // profile.
        EXPECT_EQ(profiles->GetProfile(0)->GetPointCount(), 2) << "cancel changes nothing";
    }
}

TEST_F(KxProfEditDialogTest, ANewCrossSectionTakesTheFirstStationAndAClickedIncompleteLastRowIsDeleted)
{
    D* dialog = nullptr;
    modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Querprofil"));
        d.type(D::kName, QStringLiteral("P1"));
        d.type(D::kStation, QStringLiteral("12.5"));
        // No height is entered. Name, station and offset are enough for the row to be complete.
        d.type(D::kOffset, QStringLiteral("-3"));
        // A new section has no station yet, so the first point's station becomes that of the whole
        // section.
        EXPECT_EQ(d.text(D::kValue), QStringLiteral("12.5"));
        d.click(D::kNext);
        EXPECT_EQ(d.text(D::kName), QStringLiteral("P2"));
        EXPECT_TRUE(d.visible(D::kStationCheck)) << "the station label turns into the check box";
        // Emptying the offset makes the proposed row P2 incomplete, with its name already in the
        // list. This is the state in which a click deletes it.
        d.type(D::kOffset, QString());
        KxPtListCtrl* list = dialog->GetList();
        ASSERT_EQ(list->GetItemCount(), 2);
        EXPECT_EQ(list->GetItemText(1, 0), QStringLiteral("P2"));
        ClickRow(*dialog, 1);
        ASSERT_EQ(list->GetItemCount(), 2) << "deleted, and a new entry started";
        // The count is 2 before and after the click. Only the empty name shows that the old row
        // went and a new one took its place.
        EXPECT_EQ(list->GetItemText(1, 0), QString());
        d.click(IDOK);
    });
    // The index -1 opens the dialog for a new section; 0 or more edits the section at that index.
    D edit(profiles, nullptr, KxProfile::kCrossSection, QStringLiteral("A1"), -1);
    dialog = &edit;
    ASSERT_EQ(edit.DoModal(), IDOK);
    ASSERT_EQ(profiles->GetCount(), 1);
    const KxProfile* profile = profiles->GetProfile(0);
    EXPECT_DOUBLE_EQ(profile->GetStation(), 12.5);
    // The empty last row is dropped at OK and leaves P1 alone.
    ASSERT_EQ(profile->GetPointCount(), 1);
    EXPECT_DOUBLE_EQ(profile->GetPoint(0).offset, -3.0);
    EXPECT_EQ(profile->GetPoint(0).flags, 3u) << "no height typed";
    EXPECT_EQ(profile->IsSelected(), 1);
}

TEST_F(KxProfEditDialogTest, OkReplacesTheCrossSectionInItsPlaceUnderUndo)
{
    AddCross(10.0, {QStringLiteral("1"), QStringLiteral("2")});
    AddCross(20.0, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    AddCross(30.0, {QStringLiteral("1")});
    // Kept only to compare the addresses later. It must not be used after OK, when another object
    // stands at the index.
    const KxProfile* old = profiles->GetProfile(1);
    modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(D::kName), QStringLiteral("1"));
        // The first point lies at -2, so AddCross gave it the height 98.
        EXPECT_EQ(d.text(D::kHeight), QStringLiteral("98"));
        d.type(D::kHeight, QStringLiteral("97.5"));
        d.click(IDOK);
    });
    // The group is opened before the dialog and closed after OK, so that the one Undo below takes
    // back the whole replacement.
    project->StartUndoGroup(1, 0);
    D edit(profiles, nullptr, KxProfile::kCrossSection, QStringLiteral("A1"), 1);
    ASSERT_EQ(edit.DoModal(), IDOK);
    project->CloseUndoGroup();
    // The edited section is the middle one of three, so a replacement put at the end would show in
    // the station at index 1.
    ASSERT_EQ(profiles->GetCount(), 3);
    const KxProfile* replaced = profiles->GetProfile(1);
    EXPECT_NE(replaced, old);
    EXPECT_DOUBLE_EQ(replaced->GetStation(), 20.0) << "the index is kept";
    ASSERT_EQ(replaced->GetPointCount(), 3);
    EXPECT_DOUBLE_EQ(replaced->GetPoint(0).elevation, 97.5);
    EXPECT_EQ(replaced->IsSelected(), 1);
    // Only the replaced section is selected; its neighbours stay unselected.
    EXPECT_EQ(profiles->GetSelCount(), 1);

    project.Undo();
    ASSERT_EQ(profiles->GetCount(), 3);
    EXPECT_DOUBLE_EQ(profiles->GetProfile(1)->GetPoint(0).elevation, 98.0) << "undo brings the old points back";
}
TEST_F(KxProfEditDialogTest, TheExactStationReachesEveryRowAndTheStationFlagKeepsNewRowsOnIt)
{
    AddCross(20.0, {QStringLiteral("1"), QStringLiteral("2")});
    D* dialog = nullptr;
    modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& d) {
        KxPtListCtrl* list = dialog->GetList();
        EXPECT_EQ(d.text(D::kExactValue), QString::fromUtf8("Alle S&tationen auf exakten Wert (0+020) setzen"));
        d.click(D::kExactValue);
        // With all stations equal the button has nothing to change and says so in a box. The count
        // of boxes stays at 1 after the next use, when 20.3 really is set back to 0+020.
        EXPECT_EQ(modal.boxes().size(), 1) << "every station agrees already: nothing was done";
        d.type(D::kStation, QStringLiteral("20.3"));
        EXPECT_EQ(list->GetItemText(0, 1), QStringLiteral("20.3")) << "the field goes into its row";
        d.click(D::kExactValue);
        EXPECT_EQ(modal.boxes().size(), 1) << "a station was off: no message";
        EXPECT_EQ(list->GetItemText(0, 1), QStringLiteral("0+020"));
        EXPECT_EQ(d.text(D::kStation), QStringLiteral("0+020"));

        // The ticked box locks the station field, and rows added from now on take the exact
        // station.
        d.click(D::kStationCheck);
        EXPECT_FALSE(d.enabled(D::kStation));
        // Row 1 holds the name "2", so Next proposes "3" for the new row.
        ClickRow(*dialog, 1);
        d.click(D::kNext);
        d.type(D::kOffset, QStringLiteral("7"));
        ASSERT_EQ(list->GetItemCount(), 3);
        EXPECT_EQ(list->GetItemText(2, 0), QStringLiteral("3"));
        EXPECT_EQ(list->GetItemText(2, 1), QStringLiteral("0+020")) << "the new row keeps the exact station";
        d.click(IDOK);
    });
    // The box opens in the middle of the dialog's script, so its answer must be registered before
    // DoModal.
    modal.onBoxContaining(QString::fromUtf8("nicht ausgeführt"), 1);
    D edit(profiles, nullptr, KxProfile::kCrossSection, QStringLiteral("A1"), 0);
    dialog = &edit;
    ASSERT_EQ(edit.DoModal(), IDOK);
    ASSERT_EQ(profiles->GetProfile(0)->GetPointCount(), 3);
    EXPECT_DOUBLE_EQ(profiles->GetProfile(0)->GetPoint(2).offset, 7.0);
}
} // namespace kxprofeditdialogtest
