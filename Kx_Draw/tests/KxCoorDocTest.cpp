// The project document through the application's project template: opening a project file, titles (file name,
// change mark, unique names of unsaved projects), the archive refusal and the backups "~TEMP%d.KX" with their
// removal when the project closes.

#include "project/ui/KxCoorDoc.h"

#include "KxCoorTestSupport.h"
#include "KxProjectTestSupport.h"
#include "coorbase/KxCoorUndo.h"
#include "coorbase/KxProjectFileOps.h"
#include "files/ui/KxFileDialog.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "project/KxProjectTexts.h"
#include "project/ui/KxCoorDocTemplate.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{
/// The file operations of a save in which no file can be created.
class KxNoWriteFileOps : public KxProjectFileOps
{
public:
    int OpenForWrite(const QString&) override { return -1; }
};

class KxCoorDocTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        app.AddCoorTemplate(1);
        projectPath = CopyProjectA(folder.path());
    }

    KxCoorDoc* Open(const QString& path) { return dynamic_cast<KxCoorDoc*>(app.OpenDocumentFile(path)); }
    /// A change recorded in the project's undo memory since the last backup.
    static void Change(KxCoorDoc& doc) { doc.GetBase()->GetUndo()->SaveRecord(0, 0, 0, nullptr, 37); }
    /// The questions asked with the text.
    QList<KxQuestion> QuestionsOf(unsigned textId) const
    {
        QList<KxQuestion> found;
        for (const auto& asked : app.feedback.Questions())
            if (asked.question.textId == textId)
                found << asked.question;
        return found;
    }
    QString InFolder(const QString& name) const { return QDir(folder.path()).filePath(name); }
    QStringList Files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    static void Touch(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    QTemporaryDir folder;
    KxProjectTestApp app;
    QString projectPath;
};
} // namespace

TEST_F(KxCoorDocTest, OpeningAProjectThroughTheTemplateGivesItsDocumentOnce)
{
    KxCoorDoc* doc = Open(projectPath);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(app.GetCoorDocCount(), 1);
    EXPECT_EQ(app.GetCoorDoc(0), doc);
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("a"));
    EXPECT_EQ(QFileInfo(doc->GetPathName()), QFileInfo(projectPath));
    EXPECT_EQ(doc->GetBase()->GetDoc(), doc);
    EXPECT_EQ(doc->GetBase()->GetName(0), QStringLiteral("a"));
    EXPECT_EQ(app.GetRecentFiles(), QStringList{doc->GetPathName()});

    EXPECT_EQ(Open(projectPath), doc);  // already open: found, not opened twice
    EXPECT_EQ(app.GetCoorDocCount(), 1);
    QString title;
    EXPECT_EQ(app.IsCoorDocLoaded(projectPath, &title), 1);
    EXPECT_EQ(title, QStringLiteral("a"));
    EXPECT_EQ(app.IsCoorDocLoaded(InFolder(QStringLiteral("other.KX"))), 0);
}

TEST_F(KxCoorDocTest, FileThatIsNoProjectOpensNothing)
{
    EXPECT_EQ(Open(InFolder(QStringLiteral("missing.KX"))), nullptr);
    EXPECT_EQ(app.GetCoorDocCount(), 0);
}

TEST_F(KxCoorDocTest, ChangeMarkFollowsTheDatabase)
{
    KxCoorDoc* doc = Open(projectPath);
    ASSERT_NE(doc, nullptr);
    doc->GetBase()->SetModifiedL(1);
    doc->UpdateTitleModified();
    EXPECT_EQ(doc->GetTitle(true), QStringLiteral("a *"));
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("a"));
    EXPECT_EQ(app.GetCoorModifiedCount(), 1);
    doc->UpdateTitleModified();  // marked once only
    EXPECT_EQ(doc->GetTitle(true), QStringLiteral("a *"));
    doc->GetBase()->SetModifiedL(0);
    doc->UpdateTitleModified();
    EXPECT_EQ(doc->GetTitle(true), QStringLiteral("a"));
    EXPECT_EQ(app.GetCoorModifiedCount(), 0);
}

TEST_F(KxCoorDocTest, FullPathTitleShowsFolderAndName)
{
    KxCoorDoc* doc = Open(projectPath);
    ASSERT_NE(doc, nullptr);
    doc->SetFullPath(1);
    doc->UpdateTitle();
    EXPECT_EQ(doc->GetTitle(), QDir(folder.path()).absolutePath() + QStringLiteral("/a"));
    doc->SetFullPath(0);
    doc->UpdateTitle();
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("a"));
}

TEST_F(KxCoorDocTest, UnsavedProjectsGetUniqueNames)
{
    struct Case
    {
        const char* shown;    ///< the title another unsaved project shows
        const char* wanted;   ///< the title given to the new project
        const char* expected;
    };
    const Case cases[] = {
        {"Messung", "Messung", "Messung1"},
        {"Messung", "messung", "messung1"},   // compared without case
        {"Messung9", "Messung9", "Messunh0"}, // counted up like an odometer
        {"Messung", "Anderes", "Anderes"},
    };
    for (const Case& c : cases) {
        KxCoorDoc* first = app.StartCoorView();
        KxCoorDoc* second = app.StartCoorView();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        first->SetTitle(QString::fromLatin1(c.shown), 0);
        second->SetTitle(QString::fromLatin1(c.wanted), 0);
        EXPECT_EQ(first->GetTitle(), QString::fromLatin1(c.shown));
        EXPECT_EQ(second->GetTitle(), QString::fromLatin1(c.expected)) << c.shown << " " << c.wanted;
        app.GetCoorTemplate()->CloseDocument(second);
        app.GetCoorTemplate()->CloseDocument(first);
    }
}

TEST_F(KxCoorDocTest, NewProjectsCountUpAndAnnouncedChangeIsTold)
{
    KxCoorDoc* first = app.StartCoorView();
    KxCoorDoc* second = app.StartCoorView();
    KxCoorDoc* third = app.StartCoorView();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(first->GetTitle(), QStringLiteral("Projekt"));
    EXPECT_EQ(second->GetTitle(), QStringLiteral("Projekt1"));
    EXPECT_EQ(third->GetTitle(), QStringLiteral("Projekt2"));
    EXPECT_TRUE(QuestionsOf(kxproject::kNameChanged).isEmpty());

    third->SetTitle(QStringLiteral("Projekt1"), 1);  // Projekt1 taken, Projekt2 its own: the second check ends
    EXPECT_EQ(third->GetTitle(), QStringLiteral("Projekt2"));
    const QList<KxQuestion> asked = QuestionsOf(kxproject::kNameChanged);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].module, QStringLiteral("CoorDoc"));
    EXPECT_EQ(asked[0].args[0].stringValue(), QStringLiteral("Projekt2"));
}

TEST_F(KxCoorDocTest, ProjectWithAPathKeepsItsTitle)
{
    KxCoorDoc* unsaved = app.StartCoorView();
    ASSERT_NE(unsaved, nullptr);
    unsaved->SetTitle(QStringLiteral("a"), 0);
    KxCoorDoc* saved = Open(projectPath);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetTitle(), QStringLiteral("a"));
    EXPECT_EQ(unsaved->GetTitle(), QStringLiteral("a"));
}

TEST_F(KxCoorDocTest, ArchiveOfAnOpenProjectIsRefused)
{
    ASSERT_NE(Open(projectPath), nullptr);
    const QString archive = InFolder(QStringLiteral("a.KXZ"));
    Touch(archive);
    EXPECT_EQ(Open(archive), nullptr);
    EXPECT_EQ(app.GetCoorDocCount(), 1);
    const QList<KxQuestion> asked = QuestionsOf(kxproject::kArchiveProjectOpen);
    ASSERT_EQ(asked.size(), 1);
    const KxQuestion& question = asked[0];
    EXPECT_EQ(question.textId, kxproject::kArchiveProjectOpen);
    ASSERT_EQ(question.args.size(), 2);
    EXPECT_EQ(question.args[1].stringValue(), QStringLiteral("a"));
    EXPECT_TRUE(QFileInfo::exists(archive));  // nothing unpacked, nothing deleted
}

TEST_F(KxCoorDocTest, BackupGoesBesideTheProjectAndCloseRemovesItButTheDrawingBackups)
{
    KxCoorDoc* doc = Open(projectPath);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->SaveAuto(1), 1);  // nothing changed: nothing written
    EXPECT_FALSE(QFileInfo::exists(InFolder(QStringLiteral("~TEMP1.KX"))));
    EXPECT_EQ(doc->GetBackupNumber(), 0);

    Change(*doc);
    EXPECT_EQ(doc->SaveAuto(1), 1);
    EXPECT_TRUE(QFileInfo::exists(InFolder(QStringLiteral("~TEMP1.KX"))));
    EXPECT_TRUE(QFileInfo::exists(InFolder(QStringLiteral("~TEMP1.L"))));
    EXPECT_EQ(doc->GetBackupNumber(), 1);
    EXPECT_EQ(doc->GetBase()->GetUndo()->WasChanged(), 0);
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("a"));
    EXPECT_EQ(QFileInfo(doc->GetBase()->GetProjectPath()), QFileInfo(projectPath));  // the project stays where it is

    Change(*doc);
    EXPECT_EQ(doc->SaveAuto(3), 1);  // the number is kept
    EXPECT_EQ(doc->GetBackupNumber(), 1);
    EXPECT_FALSE(QFileInfo::exists(InFolder(QStringLiteral("~TEMP3.KX"))));

    for (const char* name : {"~TEMP1.M", "~TEMP1.MF", "~TEMP12.KX", "~TEMP2.KX"})
        Touch(InFolder(QString::fromLatin1(name)));
    // Another folder current at closing time holds a backup of that number of another project.
    QTemporaryDir elsewhere;
    Touch(QDir(elsewhere.path()).filePath(QStringLiteral("~TEMP1.KX")));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    app.GetCoorTemplate()->CloseDocument(doc);
    QDir::setCurrent(previous);

    const QStringList left = Files();
    EXPECT_EQ(left.filter(QStringLiteral("~TEMP")),
              (QStringList{QStringLiteral("~TEMP1.M"), QStringLiteral("~TEMP1.MF"), QStringLiteral("~TEMP12.KX"),
                           QStringLiteral("~TEMP2.KX")}));
    EXPECT_TRUE(left.contains(QStringLiteral("a.KX")));
    EXPECT_TRUE(QFileInfo::exists(QDir(elsewhere.path()).filePath(QStringLiteral("~TEMP1.KX"))));
}

TEST_F(KxCoorDocTest, BackupTakesTheFirstFreeNumber)
{
    Touch(InFolder(QStringLiteral("~TEMP1.KX")));
    KxCoorDoc* doc = Open(projectPath);
    ASSERT_NE(doc, nullptr);
    Change(*doc);
    EXPECT_EQ(doc->SaveAuto(1), 1);
    EXPECT_EQ(doc->GetBackupNumber(), 2);
    EXPECT_TRUE(QFileInfo::exists(InFolder(QStringLiteral("~TEMP2.KX"))));
    Change(*doc);
    EXPECT_EQ(doc->SaveAuto(1), 1);
    EXPECT_EQ(doc->GetBackupNumber(), 2);
    app.GetCoorTemplate()->CloseDocument(doc);
    EXPECT_TRUE(QFileInfo::exists(InFolder(QStringLiteral("~TEMP1.KX"))));
    EXPECT_FALSE(QFileInfo::exists(InFolder(QStringLiteral("~TEMP2.KX"))));
}

TEST_F(KxCoorDocTest, FailedBackupIsReportedAndStaysPending)
{
    KxCoorDoc* doc = Open(projectPath);
    ASSERT_NE(doc, nullptr);
    KxNoWriteFileOps noWrite;
    doc->GetBase()->SetFileOps(&noWrite);
    Change(*doc);
    EXPECT_EQ(doc->SaveAuto(1), 0);
    EXPECT_EQ(doc->GetBase()->GetUndo()->WasChanged(), 1);
    EXPECT_FALSE(QFileInfo::exists(InFolder(QStringLiteral("~TEMP1.KX"))));

    doc->GetBase()->SetFileOps(nullptr);
    EXPECT_EQ(doc->SaveAuto(1), 1);  // the next period writes it
    EXPECT_TRUE(QFileInfo::exists(InFolder(QStringLiteral("~TEMP1.KX"))));
    EXPECT_EQ(doc->GetBase()->GetUndo()->WasChanged(), 0);
}

TEST_F(KxCoorDocTest, SaveAsOfANewProjectTakesTheChosenFile)
{
    kxw::Wnd mainWindow;
    mainWindow.Create(new QWidget);
    app.SetMainWnd(&mainWindow);
    kxw::test::ModalDriver modal;
    KxCoorDoc* doc = app.StartCoorView();
    ASSERT_NE(doc, nullptr);
    kxcoortest::BuildSmallProject(*doc->GetBase());
    modal.onModal(KxFileDialog::kTemplateId, [](kxw::test::UiProbe& ui) { ui.pressKey(Qt::Key_Escape); });
    EXPECT_EQ(doc->OnFileSaveAs(), 0);  // cancelled: nothing saved
    EXPECT_TRUE(doc->GetPathName().isEmpty());

    const QString target = InFolder(QStringLiteral("neu.KX"));
    modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        ui.type(1156, target);
        ui.click(IDOK);  // the dialog moves into the typed folder first
        ui.click(IDOK);
    });
    EXPECT_EQ(doc->OnFileSaveAs(), 1);
    EXPECT_EQ(QFileInfo(doc->GetPathName()), QFileInfo(target));
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("neu"));
    EXPECT_EQ(app.GetRecentFiles(), QStringList{doc->GetPathName()});
    EXPECT_EQ(app.GetCoorTemplate()->GetDocuments(), QStringList{QDir::cleanPath(doc->GetPathName())});
    EXPECT_EQ(app.IsCoorDocLoaded(target), 1);
    app.SetMainWnd(nullptr);
}

TEST_F(KxCoorDocTest, SaveAsOfAProVIProjectIsRefused)
{
    KxCoorDoc* doc = Open(projectPath);
    ASSERT_NE(doc, nullptr);
    doc->GetBase()->SetFromProVI(1);
    EXPECT_EQ(doc->OnFileSaveAs(), 0);
    EXPECT_EQ(QuestionsOf(kxproject::kProVISaveAs).size(), 1);
    EXPECT_EQ(QFileInfo(doc->GetPathName()), QFileInfo(projectPath));
}

TEST_F(KxCoorDocTest, LowerCaseArchiveNameSavesThePlainProject)
{
    KxCoorDoc* doc = Open(projectPath);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->OnSaveDocument(InFolder(QStringLiteral("b.kxz"))), 1);
    EXPECT_TRUE(QFileInfo::exists(InFolder(QStringLiteral("b.KX"))));
    EXPECT_TRUE(QFileInfo::exists(InFolder(QStringLiteral("b.L"))));
    EXPECT_FALSE(QFileInfo::exists(InFolder(QStringLiteral("b.kxz"))));
}

TEST_F(KxCoorDocTest, BackupOfAnUnsavedProjectIsRemovedFromTheFolderItWentTo)
{
    KxCoorDoc* doc = app.StartCoorView();
    ASSERT_NE(doc, nullptr);
    kxcoortest::BuildSmallProject(*doc->GetBase());
    Change(*doc);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    EXPECT_EQ(doc->SaveAuto(1), 1);
    ASSERT_TRUE(QFileInfo::exists(InFolder(QStringLiteral("~TEMP1.KX"))));
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("Projekt"));
    // The current folder changes before the project closes; a backup of that number there is another's.
    QTemporaryDir elsewhere;
    Touch(QDir(elsewhere.path()).filePath(QStringLiteral("~TEMP1.KX")));
    QDir::setCurrent(elsewhere.path());
    app.GetCoorTemplate()->CloseDocument(doc);
    QDir::setCurrent(previous);
    EXPECT_TRUE(Files().filter(QStringLiteral("~TEMP1")).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(QDir(elsewhere.path()).filePath(QStringLiteral("~TEMP1.KX"))));
}
