// The two OKSTRA dialogs offscreen through their answer functions: the load dialog shows the open file's name,
// version and metadata and lists its models, answering the list position; the save dialog opens with version
// "1.015" and type "1" (or what it stored), offers the class library's versions and types, and on OK puts the
// version, the model record and the metadata into the file; Cancel answers nothing in either.

#include "KxDtmRegisterResources.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "model/KxDtmOkstraLoadDecision.h"
#include "model/KxDtmOkstraSaveDecision.h"
#include "model/ui/KxDtmLoadOkstraDialog.h"
#include "model/ui/KxDtmSaveOkstraDialog.h"
#include "okstra/KxOkstraFile.h"
#include "platform/KxIds.h"
#include "tests/KxOklabiTestSession.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxdtmokstradialogstest
{
using Probe = kxw::test::UiProbe;

// Both dialogs run against an installation in a temporary folder and a test session that stands in
// for the OKSTRA class library: it hands out dtmsToRead and collects dtmsWritten.
class KxDtmOkstraDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        ASSERT_TRUE(temp.isValid());
        // The fatal check stops a test here if the installation has no work folder, before a
        // dialog is opened on a half-made set-up.
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
    }
    // The members are destroyed only after TearDown, so the working folder is put back before temp
    // removes its directory. Windows refuses to remove a folder that is a process's current one.
    void TearDown() override { QDir::setCurrent(previousFolder); }

    // Initialised while the fixture is constructed, thus before SetUp can change the working
    // folder.
    QString previousFolder = QDir::currentPath();
    // Members are destroyed in reverse order: session, modal driver and app go first, and the
    // folder they may use goes after them.
    QTemporaryDir temp;
    KxWinApp app;
    kxw::test::ModalDriver modal;
    KxOklabiTestSession session;
};

TEST_F(KxDtmOkstraDialogsTest, TheLoadDialogShowsTheFileAndAnswersTheChosenModel)
{
    session.dtmsToRead.schemaVersion = QStringLiteral("2.017");
    session.dtmsToRead.description = QStringLiteral("Umgehung");
    session.dtmsToRead.author = QStringLiteral("Meier");
    session.dtmsToRead.organisation = QStringLiteral("Vermessung AG");
    session.dtmsToRead.authorisation = QStringLiteral("LBV");
    session.dtmsToRead.models.resize(2);
    // The list shows the first, second and fourth of these values (name, description and type).
    // The type key, here "1", has no column in the checks below.
    session.dtmsToRead.models[0].header = {QStringLiteral("Urgelände"), QStringLiteral("Bestand"), QStringLiteral("1"),
                                           QStringLiteral("Dreiecksvermaschung"), QStringLiteral("a")};
    session.dtmsToRead.models[1].header = {QStringLiteral("Planum"), QStringLiteral("Entwurf"), QStringLiteral("2"),
                                           QStringLiteral("Gitter"), QStringLiteral("b")};
    const QString path = temp.filePath(QStringLiteral("dgm.xml"));
    {
        // The file only has to exist and stays empty; what the dialog shows comes from the
        // session. The inner scope closes it before it is opened as an OKSTRA file.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    KxOkstraFile file(false, false, false, false);
    // Mode 1 opens a file for reading; the save test passes 4 for a file that is to be written and
    // does not exist yet.
    ASSERT_EQ(file.OpenFile(path, 1), 1);

    // The handler has to be registered before the dialog opens, because the answer function
    // returns only when the dialog is closed.
    modal.onModal(KxDtmLoadOkstraDialog::kTemplateId, [&path](Probe& ui) {
        EXPECT_EQ(ui.caption(), QStringLiteral("Lade OKSTRA-DGM"));
        EXPECT_EQ(ui.text(KxDtmLoadOkstraDialog::kFile), path);
        EXPECT_EQ(ui.text(KxDtmLoadOkstraDialog::kVersion), QStringLiteral("2.017"));
        EXPECT_EQ(ui.text(KxDtmLoadOkstraDialog::kDescription), QStringLiteral("Umgehung"));
        EXPECT_EQ(ui.text(KxDtmLoadOkstraDialog::kAuthor), QStringLiteral("Meier"));
        EXPECT_EQ(ui.text(KxDtmLoadOkstraDialog::kOrganisation), QStringLiteral("Vermessung AG"));
        EXPECT_EQ(ui.text(KxDtmLoadOkstraDialog::kAuthorisation), QStringLiteral("LBV"));
        KxListCtrl& list = *dynamic_cast<KxDtmLoadOkstraDialog*>(ui.dialog())->GetList();
        ASSERT_EQ(list.GetItemCount(), 2);
        EXPECT_EQ(list.GetCurSel(), 0) << "the first model is selected";
        EXPECT_EQ(list.GetItemText(1, 0), QStringLiteral("Planum"));
        EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("Entwurf"));
        EXPECT_EQ(list.GetItemText(1, 2), QStringLiteral("Gitter"));
        // The second row is chosen so that the expected answer 1 differs from the preselected 0.
        // An answer that ignored the list would show.
        list.SetCurSel(1);
        ui.click(IDOK);
    });
    KxDtmOkstraLoadDecision decision(file);
    EXPECT_TRUE(KxDtmAnswerOkstraLoad(decision));
    EXPECT_EQ(decision.selection, 1);

    // A new handler is set for the second opening, which is left without touching the list.
    modal.onModal(KxDtmLoadOkstraDialog::kTemplateId, [](Probe& ui) { ui.click(IDCANCEL); });
    KxDtmOkstraLoadDecision cancelled(file);
    EXPECT_FALSE(KxDtmAnswerOkstraLoad(cancelled));
    // The first model is preselected in the list, yet Cancel must not pass that on: -1 stands for
    // no choice.
    EXPECT_EQ(cancelled.selection, -1);
}

TEST_F(KxDtmOkstraDialogsTest, TheSaveDialogOpensWithItsDefaultsAndPutsTheValuesIntoTheFile)
{
    const QString path = temp.filePath(QStringLiteral("neu.cte"));
    KxOkstraFile file(false, false, false, false);
    ASSERT_EQ(file.OpenFile(path, 4), 1);

    modal.onModal(KxDtmSaveOkstraDialog::kTemplateId, [&path](Probe& ui) {
        EXPECT_EQ(ui.caption(), QStringLiteral("Speichere OKSTRA-DGM"));
        EXPECT_EQ(ui.text(KxDtmSaveOkstraDialog::kFile), path);
        EXPECT_EQ(ui.comboItems(KxDtmSaveOkstraDialog::kVersion),
                  (QStringList{QStringLiteral("1.015"), QStringLiteral("1.016"), QStringLiteral("2.017")}));
        EXPECT_EQ(ui.comboSel(KxDtmSaveOkstraDialog::kVersion), 0) << "1.015 at the first opening";
        EXPECT_EQ(ui.comboItems(KxDtmSaveOkstraDialog::kType),
                  (QStringList{QStringLiteral("Dreiecksvermaschung"), QStringLiteral("Gitter"),
                               QStringLiteral("Bruchkanten")}));
        EXPECT_EQ(ui.comboSel(KxDtmSaveOkstraDialog::kType), 0) << "type 1 at the first opening";
        EXPECT_EQ(ui.text(KxDtmSaveOkstraDialog::kDtmDescription), QString());
        // Position 2 is "2.017" in the version list and "Bruchkanten" in the type list. Both
        // differ from the preselected 0, so the stored values can be told from the defaults at the
        // next opening.
        ui.select(KxDtmSaveOkstraDialog::kVersion, 2);
        ui.select(KxDtmSaveOkstraDialog::kType, 2);
        // There are two descriptions: this one ends up in the model record, kDescription in the
        // file's metadata. Different texts show up a mix-up.
        ui.type(KxDtmSaveOkstraDialog::kDtmDescription, QStringLiteral("Urgelände"));
        ui.type(KxDtmSaveOkstraDialog::kDescription, QStringLiteral("Ortsumgehung"));
        ui.type(KxDtmSaveOkstraDialog::kAuthor, QStringLiteral("Meier"));
        ui.type(KxDtmSaveOkstraDialog::kCompany, QStringLiteral("Vermessung AG"));
        ui.type(KxDtmSaveOkstraDialog::kAuthority, QStringLiteral("LBV"));
        ui.click(IDOK);
    });
    KxDtmOkstraSaveDecision decision(file);
    ASSERT_TRUE(KxDtmAnswerOkstraSave(decision));

    // The main version is the number before the point: 2 for "2.017".
    int major = 0;
    EXPECT_EQ(file.GetSchemaVersion(&major, nullptr), QStringLiteral("2.017"));
    EXPECT_EQ(major, 2);
    QString description, author, company, authority;
    file.GetMetaData(&description, &author, &company, &authority);
    EXPECT_EQ(description, QStringLiteral("Ortsumgehung"));
    EXPECT_EQ(author, QStringLiteral("Meier"));
    EXPECT_EQ(company, QStringLiteral("Vermessung AG"));
    EXPECT_EQ(authority, QStringLiteral("LBV"));
    // The session receives the model when the file is closed, so dtmsWritten is looked at only
    // after this call.
    ASSERT_EQ(file.DTMCloseFile(0), 1);
    ASSERT_EQ(session.dtmsWritten.size(), 1u);
    const OK_DTM& model = session.dtmsWritten[0].output.model;
    EXPECT_EQ(model.name, QStringLiteral("neu.cte")) << "the file's name without its folder";
    EXPECT_EQ(model.description, QStringLiteral("Urgelände"));
    // The key is not the list position: the type at position 2 has the key "5".
    EXPECT_EQ(model.typeKey, QStringLiteral("5")) << "the key of the type chosen";

    // The next opening shows what was stored.
    KxOkstraFile next(false, false, false, false);
    // This is a new file object without a version or metadata of its own, so what the dialog shows
    // now comes from what it stored on OK.
    ASSERT_EQ(next.OpenFile(path, 4), 1);
    modal.onModal(KxDtmSaveOkstraDialog::kTemplateId, [](Probe& ui) {
        EXPECT_EQ(ui.comboSel(KxDtmSaveOkstraDialog::kVersion), 2);
        EXPECT_EQ(ui.comboSel(KxDtmSaveOkstraDialog::kType), 2);
        EXPECT_EQ(ui.text(KxDtmSaveOkstraDialog::kDtmDescription), QStringLiteral("Urgelände"));
        EXPECT_EQ(ui.text(KxDtmSaveOkstraDialog::kAuthor), QStringLiteral("Meier"));
        ui.click(IDCANCEL);
    });
    KxDtmOkstraSaveDecision cancelled(next);
    EXPECT_FALSE(KxDtmAnswerOkstraSave(cancelled));
    // The dialog showed "2.017" as its choice, but only OK carries it into the file.
    EXPECT_TRUE(next.GetSchemaVersion(nullptr, nullptr).isEmpty()) << "Cancel puts nothing into the file";
}
} // namespace kxdtmokstradialogstest
