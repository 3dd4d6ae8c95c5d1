// The EWAWI+ export offscreen, started through the collection's file-type code 121 with two open projects: wrong
// or repeated horizon identifiers and repeated attribute columns keep the dialog open with their messages; then
// the three files are written.

#include "profile/formats/ui/KxProfExpoEWAWIDialog.h"

#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfEwawiFile.h"
#include "profile/formats/KxProfExchange.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace kxprofewawidialogtest
{
class KxProfEwawiDialogTest : public ::testing::Test
{
protected:
    // Builds the same small data in both projects: an axis P7 of length 20 and one cross section
    // at station 0 with a single point. The installation comes first because the later steps use
    // the application and its services. A failed ASSERT here leaves SetUp at once and the test
    // body is then skipped, while TearDown still runs.
    void SetUp() override
    {
        kxtest::InstallUnder(app, installation.path() + u'/');
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        for (KxTestProject* project : {&first, &second}) {
            auto* axes = dynamic_cast<KxAxesFacade*>((*project)->MakeFacade(KxCoorFacadeKind::Axes));
            ASSERT_NE(axes, nullptr);
            axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("P7"),
                                                   std::vector<KxPoint>{KxPoint(0, 0), KxPoint(0, 20)}, 0.0),
                          0);
            auto* profiles = dynamic_cast<KxProfilesFacade*>((*project)->MakeFacade(KxCoorFacadeKind::Profiles));
            ASSERT_NE(profiles, nullptr);
            tag_OBJINFO main;
            main.pObjType = KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("1"), 1, 1);
            // The section does not exist yet and the result is used directly, so this call relies
            // on GetProfile creating it when the last argument is 1.
            profiles->GetProfile(QStringLiteral("P7"), KxProfile::kCrossSection, 0.0, 1)
                ->AddPoint(QStringLiteral("1000-01"), -1.0, 0.0, 100.0, &main, 7);
        }
        // Hands over pointers to members of the fixture, so the list must be emptied again before
        // these are destroyed.
        KxTestProject::SetOpenProjects({&first, &second});
        ASSERT_TRUE(dir.isValid());
    }
    // Runs before the members are destroyed, and takes back the pointers to the projects and to
    // the main window while they are still valid. A script left unused means that the dialog never
    // opened; its expectations would then have been skipped silently, so this counts as a failure.
    void TearDown() override
    {
        KxTestProject::SetOpenProjects({});
        app.SetMainWnd(nullptr);
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }

    // Members are destroyed in reverse order: the projects go first, then the window, the
    // application and last the directories they were set up with.
    QTemporaryDir installation;
    QTemporaryDir dir;
    KxWinApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject first;
    KxTestProject second;
};

TEST_F(KxProfEwawiDialogTest, ChecksKeepTheDialogOpenThenTheThreeFilesAreWritten)
{
    using D = KxProfExpoEWAWIDialog;
    const QString path = dir.filePath(QStringLiteral("fluss.sta"));
    // Registered before SaveFile is called, since the modal dialog holds up that call until it
    // closes; the script does all the typing and clicking in the meantime.
    modal.onModal(D::kTemplateId, [this](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Profile in EWAWI+ speichern"));
        EXPECT_EQ(d.text(D::kWaterId), QStringLiteral("5621200009"));
        EXPECT_FALSE(d.enabled(D::kPointProject)) << "no project with points";
        KxListCtrl* list = static_cast<D*>(d.dialog())->GetProjectList();
        ASSERT_NE(list, nullptr);
        // Fatal, as the rows 0 and 1 are read and written from here on.
        ASSERT_EQ(list->GetItemCount(), 2);
        EXPECT_EQ(list->GetItemText(0, 1), QStringLiteral("00"));
        EXPECT_EQ(list->GetItemText(1, 1), QStringLiteral("01"));
        const struct
        {
            const char* first;
            const char* second;
            unsigned text;
        } refused[] = {{"00", "8", KxProfEwawiFile::kBadHorizonText},
                       {"", "01", KxProfEwawiFile::kBadHorizonText},
                       {"03", "3", KxProfEwawiFile::kRepeatedHorizonText}};
        for (const auto& r : refused) {
            list->SetItemText(0, 1, QString::fromLatin1(r.first));
            list->SetItemText(1, 1, QString::fromLatin1(r.second));
            // A refused OK leaves the dialog open, which is why the next round can go on writing
            // into the same list.
            d.click(IDOK);
            ASSERT_FALSE(feedback.Questions().isEmpty()) << r.first << " " << r.second;
            EXPECT_EQ(feedback.Questions().last().question.textId, r.text) << r.first << " " << r.second;
        }
        // Valid, different identifiers again; otherwise the horizon check would answer the next OK
        // and the column check would not be reached.
        list->SetItemText(0, 1, QStringLiteral("00"));
        list->SetItemText(1, 1, QStringLiteral("01"));
        // Column 2 is already taken by another attribute, 3 is free. The focus is expected back on
        // the field with the repeated column.
        d.type(D::kAttNote, QStringLiteral("2"));
        d.click(IDOK);
        EXPECT_EQ(feedback.Questions().last().question.textId, KxProfEwawiFile::kRepeatedColumnText);
        EXPECT_EQ(d.focusId(), D::kAttNote);
        d.type(D::kAttNote, QStringLiteral("3"));
        // A lone blank counts as no water identifier. The column was corrected just before, so
        // this is the only fault left to report.
        d.type(D::kWaterId, QStringLiteral(" "));
        d.click(IDOK);
        EXPECT_EQ(feedback.Questions().last().question.textId, KxProfEwawiFile::kNoWaterText);
        d.type(D::kWaterId, QStringLiteral("77"));
        // Everything is valid now, so this click closes the dialog and lets SaveFile go on to
        // write.
        d.click(IDOK);
    });
    auto* profiles = dynamic_cast<KxProfilesFacade*>(first->MakeFacade(KxCoorFacadeKind::Profiles));
    // Called on the facade of the first project only, yet both open projects are exported: the
    // message counts two main points and two lines, one of each per project.
    EXPECT_EQ(profiles->SaveFile(path, KxProfExchange::kCodeEwawi, 4, feedback), 1);
    EXPECT_EQ(feedback.Questions().last().question.textId, KxProfEwawiFile::kWrittenText);
    EXPECT_EQ(feedback.Messages().last(), QStringLiteral("Es wurden 2 Profilhauptpunkte, 2 Profillinien und 0 Punkte "
                                                         "und Linien im EWAWI+-Format ausgegeben."));
    // The path was given with a lower-case ending, the file is expected with an upper-case one; on
    // a file system that tells case apart these are different names.
    QFile station(dir.filePath(QStringLiteral("fluss.STA")));
    ASSERT_TRUE(station.open(QIODevice::ReadOnly));
    // One such record per project, with the 77 typed last and not the identifier the dialog opened
    // with.
    EXPECT_EQ(station.readAll().count("1100\t77\t"), 2);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("fluss.PRO"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("fluss.EPL"))));
}
} // namespace kxprofewawidialogtest
