// The dialog "Datenverzeichnisse" over a temporary installation whose working folder holds a
// "_Config.DIR": the folders it shows, the redirection shown and changed (written anew, or deleted when
// the working folder itself is chosen), the question for a folder that does not exist yet, and the
// favourite flags the file dialog reads afterwards.

#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "files/ui/KxPathsDialog.h"
#include "framework/ui/KxWinApp.h"
#include "KxSettingsFileHelpers.h"
#include "KxTestInstallation.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "testsupport/KxFakeScreenInfo.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{
// Checks the folder dialog that EditPaths() opens, from the controls it shows to what it leaves on
// disk and in the application. The fixture installs an application under a temporary root. The
// tests queue scripts with the modal driver before calling EditPaths(), because the call blocks
// until the dialog closes and the scripts run inside it. They return 1 after OK and 0 after
// Escape, and the checks that follow read the redirection file and the folders the application now
// reports. Folder strings from the fixture end in a separator while the dialog shows them without
// one, hence the helper that strips it.
QString NoSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder.left(folder.size() - 1) : folder;
}

class PathsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        main.Create(new QWidget);
        main.GetWidget()->show();
        app.SetMainWnd(&main);
        folders = kxtest::InstallWithDataFolders(app, root.path() + QLatin1Char('/'));
        ASSERT_FALSE(folders.work.isEmpty());
    }
    void TearDown() override
    {
        // A script still queued here belongs to a dialog or box that never opened, which fails the
        // test.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        // Members are destroyed in reverse order, so main goes before app; clearing the pointer
        // keeps app from holding a destroyed window.
        app.SetMainWnd(nullptr);
        // Leaves whatever folder the test made current before the destructor of root removes the
        // temporary tree.
        QDir::setCurrent(processDir);
    }
    QString Redirection() const { return folders.work + QStringLiteral("_Config.DIR"); }
    // False for a control that is not a line edit too, so a row counts as read-only only when it
    // really is one. The id must exist in the dialog, since the control is dereferenced directly.
    static bool ReadOnly(kxw::test::UiProbe& d, int id)
    {
        auto* edit = qobject_cast<QLineEdit*>(d.ctrl(id)->GetWidget());
        return edit && edit->isReadOnly();
    }

    // Initialised with the fixture, before SetUp() can change the current folder.
    const QString processDir = QDir::currentPath();
    kxw::FakeScreenInfo screen;
    kxw::DialogUnits::Scoped units{6, 13};
    QTemporaryDir root;
    KxWinApp app;
    kxw::Wnd main;
    kxtest::DataFolders folders;
    kxw::test::ModalDriver modal;
};
} // namespace

TEST_F(PathsDialogTest, ShowsTheFoldersAndTheRedirection)
{
    QStringList texts;
    QList<int> checks;
    bool readOnly = true;
    bool projectEditable = false;
    int focus = 0;
    modal.onModal(KxPathsDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        for (int id : {3001, 3002, 3003, 3004, 3005, 3007})
            texts << d.text(id);
        // The order matches the expected list below: 3012 is the working folder and 3009 the DAT
        // folder, both set, then three cleared ones.
        for (int id : {3012, 3009, 3010, 3011, 3008})
            checks << d.check(id);
        // Accumulates over the rows, so a single editable one turns the result false.
        for (int id : {3001, 3002, 3003, 3004, 3005})
            readOnly = readOnly && ReadOnly(d, id);
        projectEditable = !ReadOnly(d, 3007);
        focus = d.focusId();
        d.pressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(app.GetFolders()->EditPaths(), 0);
    EXPECT_EQ(texts, QStringList({NoSeparator(folders.program), NoSeparator(folders.dat), NoSeparator(folders.reg),
                                  root.path() + QStringLiteral("/usr"), NoSeparator(folders.work),
                                  NoSeparator(folders.settings)}))
        << "the project settings folder is the one _Config.DIR names";
    EXPECT_EQ(checks, QList<int>({1, 1, 0, 0, 0})) << "working folder and DAT are favourites by default";
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(projectEditable);
    EXPECT_EQ(focus, KxPathsDialog::kProjectEdit);
}

TEST_F(PathsDialogTest, AnotherFolderIsCreatedAndWrittenIntoTheRedirection)
{
    const QString chosen = root.path() + QStringLiteral("/proj2");
    modal.onModal(KxPathsDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        d.type(KxPathsDialog::kProjectEdit, chosen);
        d.click(3012); // the working folder is no favourite any more
        d.click(IDOK);
    });
    // This box opens while the click on OK above is still being handled. The answer 1 agrees to
    // create the folder.
    modal.onBox(QStringLiteral("Das Verzeichnis der Projekteinstellungen ") + chosen +
                    QStringLiteral(" existiert (noch) nicht. Soll es neu angelegt werden?"),
                1);
    EXPECT_EQ(app.GetFolders()->EditPaths(), 1);
    EXPECT_TRUE(QFileInfo(chosen).isDir());
    const QStringList lines = QString::fromLatin1(kxtest::ReadAll(Redirection())).split(QStringLiteral("\r\n"));
    // Stops the test before lines.at(3) could run past the end, as with a missing file or other
    // line ends.
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("!=====")));
    EXPECT_EQ(lines.at(1), QStringLiteral("! Die Einstellungen zu diesem Projektordner finden Sie im folgenden Verzeichnis:"));
    EXPECT_EQ(lines.at(3), chosen);
    // The file holds the path as typed, ending in "/proj2", while the folder is reported as
    // "/proj2/".
    EXPECT_EQ(app.GetFolders()->GetCurFolder(1, 1), chosen + QLatin1Char('/'));
    EXPECT_EQ(app.GetPersist()->GetProjectFile(), chosen + QStringLiteral("/CONFIG.INI"))
        << "the settings follow the new folder at once";
    EXPECT_EQ(app.GetFolders()->GetFavorite(1, 1, nullptr), 0) << "the favourite flags are read again";
}

TEST_F(PathsDialogTest, NoKeepsTheDialogOpenAndTheRedirection)
{
    const QByteArray before = kxtest::ReadAll(Redirection());
    const QString chosen = root.path() + QStringLiteral("/nowhere");
    bool open = false;
    modal.onModal(KxPathsDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        d.type(KxPathsDialog::kProjectEdit, chosen);
        d.click(IDOK);
        // Has to be read inside the script, after the question was declined; once EditPaths()
        // returns the dialog is closed.
        open = d.window()->IsWindowVisible();
        EXPECT_EQ(d.focusId(), KxPathsDialog::kProjectEdit);
        // Ends the modal loop, which the declined question left running.
        d.pressKey(Qt::Key_Escape);
    });
    modal.onBoxContaining(QStringLiteral("existiert (noch) nicht"), -2);
    EXPECT_EQ(app.GetFolders()->EditPaths(), 0);
    EXPECT_TRUE(open);
    EXPECT_FALSE(QFileInfo::exists(chosen));
    EXPECT_EQ(kxtest::ReadAll(Redirection()), before);
    EXPECT_EQ(app.GetFolders()->GetCurFolder(1, 1), folders.settings);
}

TEST_F(PathsDialogTest, ChoosingTheWorkingFolderDeletesTheRedirection)
{
    QString startShown;
    modal.onModal(KxPathsDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        // Opens the folder dialog scripted below and returns after that one has closed, so the
        // next line already sees the chosen folder.
        d.click(KxPathsDialog::kProjectButton);
        EXPECT_EQ(d.text(KxPathsDialog::kProjectEdit), NoSeparator(folders.work));
        d.click(IDOK);
    });
    modal.onModal(1130, [&](kxw::test::UiProbe& f) {
        EXPECT_EQ(f.window()->GetWindowText(), QStringLiteral("Verzeichnis der Projekteinstellungen"));
        startShown = f.text(1156);
        // Typed with its trailing separator, which the edit field then shows removed.
        f.type(1156, folders.work);
        f.click(IDOK);
    });
    EXPECT_EQ(app.GetFolders()->EditPaths(), 1);
    EXPECT_EQ(startShown, folders.settings) << "the folder dialog starts at the shown folder";
    EXPECT_FALSE(QFileInfo::exists(Redirection()));
    EXPECT_EQ(app.GetFolders()->GetCurFolder(1, 1), folders.work);
}

TEST_F(PathsDialogTest, WithAProjectOpenTheRedirectionGoesIntoTheProjectsFolder)
{
    const QString project = root.path() + QStringLiteral("/job/");
    const QString chosen = root.path() + QStringLiteral("/job-settings");
    ASSERT_TRUE(QDir().mkpath(project));
    // The folder exists beforehand, so no question appears and no box is scripted.
    ASSERT_TRUE(QDir().mkpath(chosen));
    // Must come before EditPaths(), which takes the folder to show and the place of the
    // redirection from the open project.
    app.GetFolders()->SetProjectFolder(project);
    QString shown;
    modal.onModal(KxPathsDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        shown = d.text(KxPathsDialog::kProjectEdit);
        d.type(KxPathsDialog::kProjectEdit, chosen);
        d.click(IDOK);
    });
    EXPECT_EQ(app.GetFolders()->EditPaths(), 1);
    EXPECT_EQ(shown, NoSeparator(project)) << "the project's own folder, not the working folder's redirection";
    const QStringList lines =
        QString::fromLatin1(kxtest::ReadAll(project + QStringLiteral("_Config.DIR"))).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.at(3), chosen);
    EXPECT_EQ(app.GetPersist()->GetProjectFile(), chosen + QStringLiteral("/CONFIG.INI"));
    EXPECT_TRUE(QFileInfo::exists(Redirection())) << "the working folder's redirection stays as it was";
}
