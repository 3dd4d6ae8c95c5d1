// A cross-section plan edited in the drawing goes back into its project when the drawing closes: the edit of the
// document marks the plan modified (undone it is unchanged again, redone changed), the closing question's
// "&Weiter mit Zurückspeichern" writes it back, and the project saved and opened again holds the edited profile.

#include "KxProfilePlanFixture.h"

#include "KxDrawRegisterResources.h"

#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "api/KxProfilePool.h"
#include "api/KxProject.h"
#include "document/KxDrawDocOpenTexts.h"
#include "document/ui/KxPlanDocument.h"
#include "platform/KxWnd.h"
#include "project/ui/KxDrawApp.h"
#include "profile/KxProfilesFacade.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace kxprofileplanwritebacktest
{
/// The cross section of "A" at the station in the project's profiles; null when it has none.
const KxProfile* CrossSection(KxTestProject& project, double station)
{
    auto* profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    return profiles ? profiles->GetProfile(QStringLiteral("A"), KxProfile::kCrossSection, station, 0) : nullptr;
}
} // namespace kxprofileplanwritebacktest

using kxprofileplanwritebacktest::CrossSection;

TEST(KxProfilePlanWriteBack, AnEditedPlanGoesBackWhenTheDrawingClosesAndTheSavedProjectKeepsTheEdit)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString kx = QDir(folder.path()).filePath(QStringLiteral("Trasse.KX"));
    KxDrawRegisterResources();
    KxDrawApp app;
    kxw::Wnd mainWindow;
    mainWindow.Create(new QWidget);
    app.SetMainWnd(&mainWindow);
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    kxprofileplantest::Projects projects(1);
    projects.AddProfile(0, KxProfile::kCrossSection, 200.0,
                        {{"1", -5.0, 200.0, 101.0, "HZ03"}, {"2", 5.0, 200.0, 101.5, "HZ03"}, {"3", 0.0, 200.0, 99.0, "HZ04"}});
    KxPlanDocument doc;
    KxProfileSetRequest request;
    request.name = QStringLiteral("A");
    request.type = KxProfileSet::kCrossSections;
    request.value = 200.0;
    KxProfileSet* set = doc.DrawProfile(request, QString(), nullptr, nullptr, nullptr, nullptr, feedback);
    ASSERT_NE(set, nullptr);
    KxDrawSheet* sheet = doc.GetProfileSheet(set);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(set->GetModified(), 0) << "a plan just drawn holds the project's profiles unchanged";

    // "Horizont löschen" of the profile editing: the plan's copy loses horizon 4.
    ASSERT_EQ(doc.RemoveProf(set->GetProfile(0), 4, -1, {sheet}), 1);
    EXPECT_EQ(set->GetModified(), 1);
    set->Undo();
    EXPECT_EQ(set->GetModified(), 0) << "undone, the plan is as it came from the project";
    set->Redo();
    ASSERT_EQ(set->GetModified(), 1);
    ASSERT_EQ(CrossSection(projects.Project(0), 200.0)->GetPointCount(), 3) << "the project is untouched so far";

    modal.onBoxId(kxdrawopen::kProfilesNotStored, 1);
    modal.onBoxId(kxdrawopen::kSaveOneSheet, -2); // the drawing itself is not saved
    EXPECT_EQ(doc.SaveModified(), 1);
    ASSERT_FALSE(modal.boxes().isEmpty());
    EXPECT_EQ(modal.boxes().front().textId, kxdrawopen::kProfilesNotStored);
    EXPECT_EQ(set->HasPtrStatus(), 1) << "written back, the plan shows the project's profile again";
    EXPECT_EQ(set->GetModified(), 0);
    ASSERT_EQ(CrossSection(projects.Project(0), 200.0)->GetPointCount(), 2);

    ASSERT_EQ(projects.Project(0).SaveAs(kx, feedback), 1);
    projects.Project(0).Release(feedback);
    KxTestProject reopened;
    ASSERT_EQ(reopened.Open(kx, feedback), 1);
    const KxProfile* profile = CrossSection(reopened, 200.0);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->GetPointCount(), 2) << "the saved project holds the edited cross section";
    EXPECT_EQ(profile->HasProfileLine(4, -1), 0);
    EXPECT_EQ(profile->HasProfileLine(3, -1), 1);
    reopened.Release(feedback);
    app.SetMainWnd(nullptr);
}
