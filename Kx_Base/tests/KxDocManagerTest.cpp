// Tests of the document templates and the document manager: matching files by extension and open
// documents, and the file-type registration as freedesktop MIME packages and desktop entries in a
// test data folder (never another program's types).

#include "framework/KxDocManager.h"
#include "KxAppWithWindow.h"
#include "KxSettingsFileHelpers.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using kxtest::ReadAll;
using kxtest::WriteFile;
using Confidence = KxMultiDocTemplate::Confidence;

namespace
{
// The fields are separated by line breaks, and the leading break makes the first one empty.
// Counted from 0, field 4 holds the extensions, split by semicolons, field 5 the type id and field
// 6 the type name. The templates look fields up by position, so an empty field must keep its line
// break.
const QString kProjectDoc = QStringLiteral("\nProjekt\nProjekt\nProjekte (*.kx)\n.KX;.KXZ\nOrtela.Project\nORTELA-Projekt");
const QString kDrawingDoc = QStringLiteral("\nZeichnung\nZeichnung\nZeichnungen\n.KXD\nOrtela.Drawing\n");
// Made from the type id: "Ortela.Project" is lowercased, keeps its dot and gets "application/x-"
// in front.
const QString kProjectMime = QStringLiteral("application/x-ortela.project");

/// A manager with the project and drawing templates over a temporary data folder.
class DocManagerTest : public ::testing::Test
{
protected:
    // The order of adding fixes the indices the tests use: 0 is the project template, 1 the
    // drawing template. The program path contains a space, which makes the Exec line need quotes.
    // The "share" folder is not created here; registering creates what it needs.
    void SetUp() override
    {
        data = temp.path() + QStringLiteral("/share");
        manager = std::make_unique<KxDocManager>(data);
        manager->AddDocTemplate(std::make_unique<KxMultiDocTemplate>(10010, kProjectDoc));
        manager->AddDocTemplate(std::make_unique<KxMultiDocTemplate>(10000, kDrawingDoc));
        manager->SetProgram({QStringLiteral("/opt/kx suite/ORTELA")});
    }
    QString Package(const QString& name) const { return data + QStringLiteral("/mime/packages/") + name; }
    QString Desktop(const QString& name) const { return data + QStringLiteral("/applications/") + name; }
    // Questions about who owns a pattern need the cache that update-mime-database builds. Where
    // the tool is not installed those checks are left out, while the written XML can still be
    // compared.
    static bool HaveMimeTool() { return !QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty(); }

    // Members are destroyed in reverse order, so the manager is gone before its folder is deleted.
    QTemporaryDir temp;
    QString data;
    std::unique_ptr<KxDocManager> manager;
};
} // namespace

TEST(KxMultiDocTemplate, MatchesByExtensionOrOpenDocument)
{
    KxMultiDocTemplate project(10010, kProjectDoc);
    // The path is cleaned before it is compared: "/jobs/b/../a.kx" is found below as "/jobs/a.kx",
    // at index 0.
    project.AddDocument(QStringLiteral("/jobs/b/../a.kx"));
    // Extensions match in either case, but the path of an open document does not: "/jobs/a.KX" is
    // a native file that is not open, although "/jobs/a.kx" is. The extension must match as a
    // whole, so ".kx2" is foreign.
    const struct
    {
        const char* path;
        Confidence confidence;
        int open;
    } cases[] = {
        {"/jobs/A.kxz", KxMultiDocTemplate::yesAttemptNative, -1},
        {"/jobs/a.KX", KxMultiDocTemplate::yesAttemptNative, -1},
        {"/jobs/P.KX/A", KxMultiDocTemplate::yesAttemptForeign, -1},  // the dot of a folder name
        {"/jobs/a.kx2", KxMultiDocTemplate::yesAttemptForeign, -1},
        {"/jobs/a.kx", KxMultiDocTemplate::yesAlreadyOpen, 0},
    };
    for (const auto& c : cases) {
        // The start value 7 is no valid result here, so an index left unwritten would be noticed.
        // Without an open document it must become -1.
        int open = 7;
        EXPECT_EQ(project.MatchDocType(QString::fromUtf8(c.path), &open), c.confidence) << c.path;
        EXPECT_EQ(open, c.open) << c.path;
    }
    KxMultiDocTemplate plain(1, QStringLiteral("\nText"));
    // This template has no extension field, so it claims no file as its own. The index pointer may
    // be null when the caller has no use for it.
    EXPECT_EQ(plain.MatchDocType(QStringLiteral("/a.txt"), nullptr), KxMultiDocTemplate::yesAttemptForeign);
    EXPECT_EQ(project.GetDocString(KxMultiDocTemplate::regFileTypeName), QStringLiteral("ORTELA-Projekt"));
}

TEST_F(DocManagerTest, ChoosesTheTemplateByExtension)
{
    // A file no template claims still gets a template: "/w/x.dxf" goes to the first one, with the
    // foreign confidence telling the caller so.
    const struct
    {
        const char* path;
        int templateIndex;
        Confidence confidence;
    } cases[] = {{"/w/x.kxd", 1, KxMultiDocTemplate::yesAttemptNative},
                 {"/w/x.KXZ", 0, KxMultiDocTemplate::yesAttemptNative},
                 {"/w/x.dxf", 0, KxMultiDocTemplate::yesAttemptForeign}};
    for (const auto& c : cases) {
        Confidence confidence = KxMultiDocTemplate::noAttempt;
        EXPECT_EQ(manager->MatchTemplate(QString::fromUtf8(c.path), &confidence), manager->GetTemplate(c.templateIndex))
            << c.path;
        EXPECT_EQ(confidence, c.confidence) << c.path;
    }
    // By its extension this file belongs to the first template. That the second is returned shows
    // that an open document outranks a native extension, so the search must not stop at the first
    // native match.
    manager->GetTemplate(1)->AddDocument(QStringLiteral("/w/x.kx"));  // open in the second template
    int open = -1;
    Confidence confidence = KxMultiDocTemplate::noAttempt;
    EXPECT_EQ(manager->MatchTemplate(QStringLiteral("/w/x.kx"), &confidence, &open), manager->GetTemplate(1));
    EXPECT_EQ(confidence, KxMultiDocTemplate::yesAlreadyOpen);
    EXPECT_EQ(open, 0);
}

TEST_F(DocManagerTest, RegistersMimeTypesAndDesktopEntries)
{
    EXPECT_EQ(manager->IsRegistered(), 0);
    manager->RegisterShellFileTypes(1);
    EXPECT_EQ(manager->IsRegistered(), 1);

    // File names are built from "kx-" and the lowercased type id. Package and desktop entry share
    // this stem, which differs only in folder and ending.
    const QByteArray package = ReadAll(Package(QStringLiteral("kx-ortela.project.xml")));
    EXPECT_NE(package.indexOf("<mime-type type=\"application/x-ortela.project\">"), -1) << package.constData();
    EXPECT_NE(package.indexOf("<comment>ORTELA-Projekt</comment>"), -1);
    // The extensions are given as ".KX;.KXZ" but written as lowercase patterns, one glob for each.
    EXPECT_NE(package.indexOf("<glob pattern=\"*.kx\"/>"), -1);
    EXPECT_NE(package.indexOf("<glob pattern=\"*.kxz\"/>"), -1);
    EXPECT_NE(ReadAll(Package(QStringLiteral("kx-ortela.drawing.xml"))).indexOf("<comment>Ortela.Drawing</comment>"),
              -1);  // no type name: the type id

    const QByteArray entry = ReadAll(Desktop(QStringLiteral("kx-ortela.project.desktop")));
    // Only the program path is quoted. The %f stays outside the quotes, where the desktop replaces
    // it with the file to open.
    EXPECT_NE(entry.indexOf("Exec=\"/opt/kx suite/ORTELA\" %f\n"), -1) << entry.constData();
    EXPECT_NE(entry.indexOf("MimeType=application/x-ortela.project;\n"), -1);
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("/applications/mimeapps.list")));  // no defaults taken

    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!validate.isEmpty()) {
        EXPECT_EQ(QProcess::execute(validate, {Desktop(QStringLiteral("kx-ortela.project.desktop"))}), 0);
    }
    if (HaveMimeTool()) {
        // The pattern is asked for in capitals and is still found under its lowercase form.
        EXPECT_EQ(kxw::FileAssoc(data).GlobOwner(QStringLiteral("*.KXZ")), kProjectMime);
    }
}

TEST_F(DocManagerTest, AnotherProgramsExtensionIsLeftAlone)
{
    if (!HaveMimeTool())
        GTEST_SKIP() << "update-mime-database is not installed";
    const QByteArray other = "<?xml version=\"1.0\"?>\n"
                             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                             "  <mime-type type=\"application/x-other-archive\"><glob pattern=\"*.kxz\"/></mime-type>\n"
                             "</mime-info>\n";
    WriteFile(Package(QStringLiteral("other.xml")), other);
    // The cache must know the other package before the manager registers, or "*.kxz" would look
    // free and be claimed.
    kxw::FileAssoc(data).UpdateMimeCache();

    manager->RegisterShellFileTypes(0);
    const QByteArray package = ReadAll(Package(QStringLiteral("kx-ortela.project.xml")));
    // The closing quote in the search text matters: without it "*.kx" would also be found inside
    // "*.kxz". The type is still registered, just without the extension that is taken.
    EXPECT_NE(package.indexOf("*.kx\""), -1);
    EXPECT_EQ(package.indexOf("*.kxz"), -1);
    EXPECT_EQ(kxw::FileAssoc(data).GlobOwner(QStringLiteral("*.kxz")), QStringLiteral("application/x-other-archive"));

    manager->UnregisterShellFileTypes();
    // Unregistering leaves the other package byte for byte as it was and its claim in force, while
    // "*.kx" ends up without an owner.
    EXPECT_EQ(ReadAll(Package(QStringLiteral("other.xml"))), other);
    EXPECT_EQ(kxw::FileAssoc(data).GlobOwner(QStringLiteral("*.kxz")), QStringLiteral("application/x-other-archive"));
    EXPECT_TRUE(kxw::FileAssoc(data).GlobOwner(QStringLiteral("*.kx")).isEmpty());
}

TEST_F(DocManagerTest, UnregisterKeepsATypeAnotherProgramHandles)
{
    manager->RegisterShellFileTypes(1);
    // This entry names the project type next to its own, which makes it a second user of that
    // type. It is written after registering, so unregistering has to look at the entries present
    // at that moment.
    WriteFile(Desktop(QStringLiteral("viewer.desktop")),
              "[Desktop Entry]\nType=Application\nName=Viewer\nExec=viewer %f\nMimeType=text/plain;"
              "application/x-ortela.project;\n");
    manager->UnregisterShellFileTypes();
    EXPECT_FALSE(QFile::exists(Desktop(QStringLiteral("kx-ortela.project.desktop"))));
    EXPECT_FALSE(QFile::exists(Desktop(QStringLiteral("kx-ortela.drawing.desktop"))));
    EXPECT_TRUE(QFile::exists(Package(QStringLiteral("kx-ortela.project.xml"))));   // the viewer still uses it
    EXPECT_FALSE(QFile::exists(Package(QStringLiteral("kx-ortela.drawing.xml"))));  // ours alone: gone
    // The project package is still on disk, yet the types no longer count as registered: a package
    // without our desktop entry is not enough.
    EXPECT_EQ(manager->IsRegistered(), 0);
}

TEST(KxDocManager, RegisteredWhenNoTemplateHasATypeId)
{
    QTemporaryDir temp;
    KxDocManager manager(temp.path());
    // With nothing to register, nothing can be missing, so the answer is 1.
    EXPECT_EQ(manager.IsRegistered(), 1);
    // This string ends after the extensions and so has no type id. Such a template is passed over,
    // both when checking and when registering.
    manager.AddDocTemplate(std::make_unique<KxMultiDocTemplate>(1, QStringLiteral("\nText\nText\nTexte\n.TXT")));
    EXPECT_EQ(manager.IsRegistered(), 1);
    manager.RegisterShellFileTypes(1);
    // Holds whether the folder is empty or was never created.
    EXPECT_TRUE(QDir(temp.path() + QStringLiteral("/applications")).isEmpty());
}

TEST(KxFileAssoc, NamesAndExecQuoting)
{
    // The space, the slash and the umlaut each become one hyphen, which gives the two at the end.
    // The umlaut counts as one character, not as its two UTF-8 bytes.
    EXPECT_EQ(kxw::FileAssoc::MimeTypeOf(QStringLiteral("Ortela Projekt/Ä")), QStringLiteral("application/x-ortela-projekt--"));
    // A percent sign is doubled, since a single one starts a field code such as %f, but it needs
    // no quotes. A space, a dollar sign or a double quote puts the whole argument in quotes, and
    // the latter two also get a backslash.
    const struct
    {
        const char* argument;
        const char* quoted;
    } cases[] = {{"/usr/bin/ortela", "/usr/bin/ortela"},
                 {"/opt/a b/ortela", "\"/opt/a b/ortela\""},
                 {"/opt/100%/x", "/opt/100%%/x"},
                 {"/opt/$x\"y", "\"/opt/\\$x\\\"y\""}};
    for (const auto& c : cases)
        EXPECT_EQ(kxw::FileAssoc::QuoteExecArg(QString::fromUtf8(c.argument)), QString::fromUtf8(c.quoted));
}

TEST_F(DocManagerTest, OpensAFileWithTheTemplateOfItsExtension)
{
    /// A template that counts the documents it opens.
    struct CountingTemplate : KxMultiDocTemplate
    {
        using KxMultiDocTemplate::KxMultiDocTemplate;
        int OpenDocumentFile(const QString& path) override
        {
            ++opened;
            // The base method does the real opening. Without this call the document would not be
            // listed, and opening the same file again would not find it.
            return KxMultiDocTemplate::OpenDocumentFile(path);
        }
        int opened = 0;
    };
    KxDocManager docs(data);
    // The manager takes ownership, so the returned pointers are valid only as long as "docs"
    // exists. The casts hold because both objects were created as CountingTemplate.
    auto* project = static_cast<CountingTemplate*>(docs.AddDocTemplate(std::make_unique<CountingTemplate>(10010, kProjectDoc)));
    auto* drawing = static_cast<CountingTemplate*>(docs.AddDocTemplate(std::make_unique<CountingTemplate>(10000, kDrawingDoc)));
    const QString plan = temp.path() + QStringLiteral("/Plan.KXD");
    const QString hof = temp.path() + QStringLiteral("/Hof.kx");
    WriteFile(plan, "d");
    WriteFile(hof, "p");

    EXPECT_EQ(docs.OpenDocumentFile(plan, KxFeedback::Default()), drawing);
    EXPECT_EQ(docs.OpenDocumentFile(hof, KxFeedback::Default()), project);
    EXPECT_EQ(docs.OpenDocumentFile(hof, KxFeedback::Default()), project);  // open already: found, not opened again
    EXPECT_EQ(project->opened, 1);
    EXPECT_EQ(drawing->opened, 1);
    EXPECT_EQ(drawing->GetDocuments(), QStringList{plan});

    kxtest::AppWithWindow window;  // the message needs an application with a main window
    kxw::test::ModalDriver modal;
    // The answer must be set up before the call below, which does not return while its message box
    // is open.
    modal.onBoxContaining(QStringLiteral("wurde nicht gefunden"), 1);
    // A missing file gives a null result and one message. The count stays at 1 afterwards, so the
    // file is checked before the template is asked to open it.
    EXPECT_EQ(docs.OpenDocumentFile(temp.path() + QStringLiteral("/Fehlt.kx"), KxFeedback::Default()), nullptr);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(project->opened, 1);
}

TEST(KxDocManager, RegistersInTheUsersDataFolderAndKeepsEveryDefault)
{
    QTemporaryDir temp;
    // Both variables belong to the whole test process, so their values are kept and put back at
    // the end.
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const QString data = temp.path() + QStringLiteral("/data");
    const QString config = temp.path() + QStringLiteral("/config");
    qputenv("XDG_DATA_HOME", data.toUtf8());
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    // The defaults give our own type to another program. They are stored in both places where
    // desktops look for them, and registering must alter neither.
    const QByteArray defaults = "[Default Applications]\napplication/x-ortela.project=other.desktop\n"
                                "text/plain=viewer.desktop\n";
    WriteFile(config + QStringLiteral("/mimeapps.list"), defaults);
    WriteFile(data + QStringLiteral("/applications/mimeapps.list"), defaults);
    // The entry named in the defaults has to exist and list the type, or a query could skip it as
    // unusable.
    WriteFile(data + QStringLiteral("/applications/other.desktop"),
              "[Desktop Entry]\nType=Application\nName=Other\nExec=other %f\nMimeType=application/x-ortela.project;\n");

    // The variables must be set before this constructor is used, since it takes its folder from
    // them.
    KxDocManager manager;  // the user's data folder: $XDG_DATA_HOME
    manager.AddDocTemplate(std::make_unique<KxMultiDocTemplate>(10010, kProjectDoc));
    manager.SetProgram({QStringLiteral("/opt/kx/ORTELA")});
    manager.RegisterShellFileTypes(1);
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("/applications/kx-ortela.project.desktop")));
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("/mime/packages/kx-ortela.project.xml")));
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (!query.isEmpty()) {
        QProcess process;
        // The tool inherits the changed environment, so it answers from the test folders and not
        // from the user's own settings.
        process.start(query, {QStringLiteral("query"), QStringLiteral("default"), kProjectMime});
        process.waitForFinished(10000);
        EXPECT_EQ(process.readAllStandardOutput().trimmed(), QByteArray("other.desktop"));
    }
    EXPECT_EQ(manager.UnregisterShellFileTypes(), 1);
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("/applications/kx-ortela.project.desktop")));
    EXPECT_EQ(ReadAll(config + QStringLiteral("/mimeapps.list")), defaults);
    EXPECT_EQ(ReadAll(data + QStringLiteral("/applications/mimeapps.list")), defaults);

    qputenv("XDG_DATA_HOME", oldData);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    // qgetenv returns an empty array for a variable that was not set, and the lines above would
    // leave it set but empty. Removing it restores the unset state; a variable that was set to
    // nothing before ends up unset too.
    if (oldData.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    if (oldConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
}
