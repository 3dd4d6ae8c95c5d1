// The main program's document manager: the extensions it opens, the refusal of the others with message 31374, the
// collections it hands to the application and the filters of its project dialog.

#include "KxDocManagerKX.h"

#include "OrtelaTestSupport.h"
#include "framework/KxMultiDocTemplate.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
/// A template that records the files it is asked to open.
class DocManagerRecordingTemplate : public KxMultiDocTemplate
{
public:
    // The list is borrowed, not owned, and must outlive the template. The test below declares its
    // lists before the manager, so the manager with its templates is destroyed first.
    DocManagerRecordingTemplate(unsigned id, const QString& docString, QStringList* opened)
        : KxMultiDocTemplate(id, docString), m_opened(opened)
    {
    }
    int OpenDocumentFile(const QString& path) override
    {
        // The name is noted before the base class tries to open the file, so the list shows where
        // a file was sent whatever comes of the opening. The folder is dropped because it is
        // temporary and differs from run to run.
        m_opened->append(QFileInfo(path).fileName());
        return KxMultiDocTemplate::OpenDocumentFile(path);
    }

private:
    QStringList* m_opened;
};
} // namespace

TEST(KxDocManagerKXTest, AcceptsTheProgramsExtensionsInAnyCaseAndNamesWithoutExtension)
{
    struct Case
    {
        const char* path;
        bool accepted;
    };
    // Only the part after the last dot of the file name counts, so "a.KX.bak" is refused. The
    // single letters K, X, Z and F and the mixture MX guard against a comparison that accepts
    // fragments of the valid extensions.
    const Case cases[] = {
        {"/p/a.KX", true},     {"/p/a.kx", true},      {"/p/a.KXZ", true},     {"/p/a.KXM", true},
        {"/p/b.M", true},      {"/p/b.mf", true},      {"/p/b.MFZ", true},     {"/p/a", true},
        {"/p.KX/a", true},     // the folder's dot is no extension
        {"/p/a.DXF", false},   {"/p/a.K", false},      {"/p/a.X", false},      {"/p/a.Z", false},
        {"/p/a.KX.bak", false}, {"/p/a.MX", false},    {"/p/a.F", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxDocManagerKX::IsAcceptedExtension(QString::fromLatin1(c.path)), c.accepted) << c.path;
}

TEST(KxDocManagerKXTest, ForeignFilesAreRefusedAndTheOthersGoToTheirTemplates)
{
    ortelatest::TempDataHome data;
    QTemporaryDir dir;
    QStringList projects;
    QStringList drawings;
    KxDocManagerKX manager;
    // The fifth part of the document string lists the extensions of the template. "noext" matches
    // none of them and is still expected with the projects.
    manager.AddDocTemplate(std::make_unique<DocManagerRecordingTemplate>(
        10010, QStringLiteral("ORTELA\nProjekt\nProjekt\nKX (*.KX)\n.KX;.KXZ\n\n"), &projects));
    manager.AddDocTemplate(std::make_unique<DocManagerRecordingTemplate>(
        10000, QStringLiteral("Plan\n\n\nM (*.M)\n.M;.MF;.MFZ\n\n"), &drawings));

    KxRecordingFeedback feedback;
    // Of the five files two go to each template and one is refused, so exactly one question may be
    // recorded.
    for (const char* name : {"a.kx", "plan.DXF", "b.MFZ", "noext", "c.MF"})
        manager.OpenDocumentFile(ortelatest::WriteFile(dir.path(), QString::fromLatin1(name)), feedback);

    EXPECT_EQ(projects, (QStringList{QStringLiteral("a.kx"), QStringLiteral("noext")}));
    EXPECT_EQ(drawings, (QStringList{QStringLiteral("b.MFZ"), QStringLiteral("c.MF")}));
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& question = feedback.Questions()[0].question;
    EXPECT_EQ(question.module, QStringLiteral("DocMgrKx"));
    EXPECT_EQ(question.picture, 1085u);
    EXPECT_EQ(question.flags, 1u);
    // The message also names KXM, which neither template above registers, so its list is not
    // simply put together from the templates.
    EXPECT_EQ(question.Message(),
              QStringLiteral("This function can only be used to open files with the extensions KX;.KXZ;.KXM;.M;.MF;.MFZ."));
}

TEST(KxDocManagerKXTest, CollectionOpensTheProjectsItLists)
{
    ortelatest::TempDataHome data;
    QTemporaryDir dir;
    const QString a = ortelatest::CopyProject(dir.path(), QStringLiteral("a"));
    const QString b = ortelatest::CopyProject(dir.path(), QStringLiteral("b"));
    // A collection is a text file with one project path on each line.
    const QString collection = ortelatest::WriteFile(dir.path(), QStringLiteral("set.kxm"), (a + "\n" + b + "\n").toUtf8());
    ortelatest::TestOrtela app;
    app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
    ASSERT_TRUE(app.InitInstance({collection}));
    // Both listed projects are open under template 10010 and nothing is open under 10000. The
    // collection itself does not appear as a document.
    EXPECT_EQ(app.DumpDocuments(), (QStringList{QStringLiteral("10010: a.KX b.KX"), QStringLiteral("10000: ")}));
}

TEST(KxDocManagerKXTest, ProjectDialogFiltersAndTitles)
{
    EXPECT_EQ(KxDocManagerKX::PromptTitle(1), QStringLiteral("Projekt öffnen"));
    EXPECT_EQ(KxDocManagerKX::PromptTitle(0), QStringLiteral("Projekt speichern"));
    // The argument 1 asks for opening and 0 for saving. Opening offers both extensions in one
    // entry, while saving has one entry for each, so that the entry chosen tells the format.
    EXPECT_EQ(KxDocManagerKX::PromptFilter(1), QStringLiteral("ORTELA-Projekt (*.KX;*.KXZ)|*.KX;*.KXZ||"));
    EXPECT_EQ(KxDocManagerKX::PromptFilter(0),
              QStringLiteral("ORTELA-Projekt (*.KX)|*.KX|ZIP-Archiv (*.KXZ)|*.KXZ||"));
}
