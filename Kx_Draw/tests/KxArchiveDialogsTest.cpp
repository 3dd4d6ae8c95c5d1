// The hand-over archive dialogs: the data-collection items and their counts per kind of archive, the writing of
// the chosen collections, unpacking an archive into a temporary folder (entries that would land outside refused),
// the sorting of its files, the renaming of its project files, the overwrite question and the move into place;
// and both dialogs run by the project database through the installed link, cancelled and confirmed.

#include "coorfiles/KxArchiveItems.h"
#include "coorfiles/KxArchiveUnpack.h"
#include "coorfiles/ui/KxLoadArchiveDialog.h"
#include "coorfiles/ui/KxSaveArchiveDialog.h"

#include "KxProjectTestSupport.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxArchiveDialogLink.h"
#include "coorbase/KxCoorBase.h"
#include "files/KxZip.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace
{
using kxw::test::ModalDriver;
using kxw::test::UiProbe;

// A file that cannot be opened reads as "<missing>", so a failed comparison tells an absent file
// from an existing but empty one, which gives an empty array.
QByteArray ArchiveDlgRead(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The function returns void because ASSERT_TRUE needs that. A failed open leaves only this helper,
// so the calling test runs on with the failure recorded.
void ArchiveDlgWrite(const QString& path, const QByteArray& bytes)
{
    // The file is closed, and so written out, when the local object goes at the end of the
    // function. Callers can read, copy or pack it right after the call.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

/// The files of a folder, hidden ones too, without folders.
QStringList ArchiveDlgFiles(const QString& folder)
{
    // Sorting by name gives a fixed order, so the result can be compared with a literal list as a
    // whole. Such a literal has to be written in the same order.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

/// The rectangle of the dialog's control in its client coordinates.
QRect ArchiveDlgRect(const kxw::Wnd& dialog, int id)
{
    // The window rectangle comes in screen coordinates. Turned into client coordinates, rectangles
    // taken before and after a resize can be compared wherever the dialog stands on the screen.
    return dialog.ScreenToClient(dialog.GetDlgItem(id)->GetWindowRect());
}

/// Makes the dialog's window larger by (dx, dy).
void ArchiveDlgGrow(kxw::Wnd& dialog, int dx, int dy)
{
    // The upper left corner stays where it is. The added size therefore appears at the right and
    // bottom edges only.
    const QRect window = dialog.GetWindowRect();
    dialog.MoveWindow(window.x(), window.y(), window.width() + dx, window.height() + dy);
}

/// The entries of a folder, hidden ones too.
QStringList ArchiveDlgEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Works in a temporary folder of its own for each test: "pack" holds the loose files that go into
// an archive, "out" holds the archive and serves as the target folder. The folder is deleted with
// the fixture, so tests leave nothing to each other.
class KxArchiveDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test works
        // on paths below a folder that was not created.
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("pack"));
        QDir(dir.path()).mkpath(QStringLiteral("out"));
    }
    QString Path(const QString& name) const { return dir.filePath(name); }

    /// Packs the files (name and content) into the archive `name` in folder "out".
    QString MakeArchive(const QString& name, const std::vector<std::pair<QString, QByteArray>>& files)
    {
        // Every file is first written to "pack" and its full path noted. The files stay there
        // after packing, so a test that lists "pack" or packs a second time has to reckon with
        // them.
        std::vector<QString> paths;
        for (const auto& [file, bytes] : files) {
            ArchiveDlgWrite(Path(QStringLiteral("pack/") + file), bytes);
            paths.push_back(Path(QStringLiteral("pack/") + file));
        }
        const QString archive = Path(QStringLiteral("out/") + name);
        KxZip zip(archive);
        // The folder passed first is the one the files lie in; the entries come out later under
        // their bare names. EXPECT is used here because an ASSERT cannot return from a function
        // that has a result.
        EXPECT_EQ(zip.Pack(Path(QStringLiteral("pack")), paths, 6), 1);
        return archive;
    }

    QTemporaryDir dir;
    KxRecordingFeedback feedback;
};
} // namespace

// ---- Items and counts ---------------------------------------------------------------------------------------

TEST_F(KxArchiveDialogsTest, TheKindFollowsTheExtensionAndDrawingArchivesNeverOfferLayers)
{
    // Kind 0 is chosen by the extension KXZ in any mix of letter case. Everything else is kind 1,
    // also "/p/plans.zip" and a path without extension such as "/p/site". The files need not
    // exist, as only the path text is looked at.
    const struct
    {
        const char* path;
        int kind;
    } cases[] = {{"/p/site.KXZ", 0},  {"/p/site.kxz", 0},  {"/p/site.Kxz", 0},
                 {"/p/plans.MFZ", 1}, {"/p/plans.zip", 1}, {"/p/site", 1}};
    for (const auto& c : cases) {
        const int kind = KxArchiveItems::KindOfArchive(QString::fromLatin1(c.path));
        EXPECT_EQ(kind, c.kind) << c.path;
        KxArchiveItems items(kind, KxCoreServices::Get());
        // Gather comes before the checks, since the offers, flags and counts are read from the
        // items it has filled.
        items.Gather();
        for (int item = 0; item < KxArchiveItems::kItemCount; ++item) {
            // Layers are the one item that depends on the kind. For "/p/site.kxz" (kind 0) the
            // expression is true for every item; for "/p/plans.zip" (kind 1) it is false for
            // kLayers alone, whose flag must then be 0.
            const bool offered = item != KxArchiveItems::kLayers || kind == 0;
            EXPECT_EQ(items.IsOffered(item), offered) << c.path << " item " << item;
            EXPECT_EQ(items.GetItem(item).flag, offered ? 1 : 0) << c.path << " item " << item;
            // The counts depend on the data at hand, so only their relation is checked: an item
            // never counts more entries in the project than are visible in total.
            EXPECT_LE(items.GetItem(item).project, items.GetItem(item).visible) << c.path << " item " << item;
        }
    }
}

// HasSettings needs a file with content. A file of zero bytes, a path to no file and an empty path
// all give false; the ten bytes of "full.INI" are enough for true.
TEST_F(KxArchiveDialogsTest, ProjectSettingsOfSizeZeroCountAsAbsent)
{
    ArchiveDlgWrite(Path(QStringLiteral("empty.INI")), QByteArray());
    ArchiveDlgWrite(Path(QStringLiteral("full.INI")), "[A]\r\nB=1\r\n");
    EXPECT_FALSE(KxArchiveItems::HasSettings(Path(QStringLiteral("empty.INI"))));
    EXPECT_FALSE(KxArchiveItems::HasSettings(Path(QStringLiteral("missing.INI"))));
    EXPECT_FALSE(KxArchiveItems::HasSettings(QString()));
    EXPECT_TRUE(KxArchiveItems::HasSettings(Path(QStringLiteral("full.INI"))));
}

// ---- Writing the chosen collections ---------------------------------------------------------------------------

TEST_F(KxArchiveDialogsTest, CollectResourceFilesCopiesTheChosenProjectCollections)
{
    // The sources lie in a folder apart from "pack", so that a file found in "pack" afterwards
    // must have been copied there.
    QDir(dir.path()).mkpath(QStringLiteral("config"));
    ArchiveDlgWrite(Path(QStringLiteral("config/SYMBOL.DAT")), "symbols\r\n");
    ArchiveDlgWrite(Path(QStringLiteral("config/LTYPE.DAT")), "line types\r\n");
    ArchiveDlgWrite(Path(QStringLiteral("config/OBJTYPE.DAT")), "object types\r\n");
    ArchiveDlgWrite(Path(QStringLiteral("config/CONFIG.INI")), "[S]\r\n");
    // This older file at the destination serves both calls below: the first must leave it alone,
    // the second must replace its content.
    ArchiveDlgWrite(Path(QStringLiteral("pack/SYMBOL.DAT")), "stale\r\n");
    KxArchiveItems items(0, KxCoreServices::Get());
    // Fills an item by hand in place of Gather. GetItem gives a reference, so the assignments
    // change the item inside `items`.
    auto set = [&](int item, const char* name, std::int64_t count, int flag) {
        KxArchiveItems::Item& entry = items.GetItem(item);
        entry.path = Path(QStringLiteral("config/") + QString::fromLatin1(name));
        // Both counts get the same value, so the outcome here rests on whether the item has
        // entries at all and on its flag, not on which of the two counts is looked at.
        entry.visible = entry.project = count;
        entry.flag = flag;
    };
    set(KxArchiveItems::kSymbols, "SYMBOL.DAT", 4, 1);
    set(KxArchiveItems::kLineTypes, "LTYPE.DAT", 2, 0);  // not chosen
    set(KxArchiveItems::kPatterns, "PATTERN.DAT", 0, 1); // nothing in the project folder
    set(KxArchiveItems::kObjectTypes, "OBJTYPE.DAT", 1, 1);
    set(KxArchiveItems::kSettings, "CONFIG.INI", 1, 1);

    // The list starts with an entry to show that collected files are appended and what the caller
    // has already put in stays in front.
    QStringList list{QStringLiteral("project.KX")};
    // With 0 as the second argument nothing is copied and the list keeps its one entry, although
    // four of the items are flagged.
    EXPECT_EQ(items.CollectResourceFiles(Path(QStringLiteral("pack")), 0, 1, list), 0) << "without data collections";
    EXPECT_EQ(list, QStringList{QStringLiteral("project.KX")});
    EXPECT_EQ(ArchiveDlgRead(Path(QStringLiteral("pack/SYMBOL.DAT"))), "stale\r\n");

    // The expected 4 is the length of the list afterwards: the project file from before plus
    // symbols, object types and settings. It is not the number of files copied, which is three.
    EXPECT_EQ(items.CollectResourceFiles(Path(QStringLiteral("pack")), 1, 1, list), 4);
    EXPECT_EQ(list, (QStringList{QStringLiteral("project.KX"), Path(QStringLiteral("pack/SYMBOL.DAT")),
                                 Path(QStringLiteral("pack/OBJTYPE.DAT")), Path(QStringLiteral("pack/CONFIG.INI"))}));
    EXPECT_EQ(ArchiveDlgRead(Path(QStringLiteral("pack/SYMBOL.DAT"))), "symbols\r\n") << "overwritten";
    EXPECT_EQ(ArchiveDlgRead(Path(QStringLiteral("pack/OBJTYPE.DAT"))), "object types\r\n");
    EXPECT_EQ(ArchiveDlgRead(Path(QStringLiteral("pack/CONFIG.INI"))), "[S]\r\n");
    // The two items are left out for different reasons: the line types have a file and two entries
    // but flag 0, the patterns are flagged but count 0.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("pack/LTYPE.DAT"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("pack/PATTERN.DAT"))));
}

TEST_F(KxArchiveDialogsTest, AllVisibleDataSetsCopyTheProjectSettingsAndListFilesThatCouldNotBeWritten)
{
    // Kind 1 stands for a drawing archive. Three items are prepared, and each gets another reason
    // to be taken or left out in the call below.
    KxArchiveItems items(1, KxCoreServices::Get());
    KxArchiveItems::Item& settings = items.GetItem(KxArchiveItems::kSettings);
    settings.path = Path(QStringLiteral("CONFIG.INI"));
    settings.visible = settings.project = 1;
    ArchiveDlgWrite(settings.path, "[S]\r\n");
    KxArchiveItems::Item& layers = items.GetItem(KxArchiveItems::kLayers);
    layers.path = Path(QStringLiteral("LAYER.DAT"));
    // The layers have entries, so the count is no reason to leave them out. What excludes them is
    // the kind of archive.
    layers.visible = layers.project = 3;
    KxArchiveItems::Item& symbols = items.GetItem(KxArchiveItems::kSymbols);
    symbols.path = Path(QStringLiteral("missing/SYMBOL.DAT"));
    symbols.visible = 2;
    // The symbols are visible but not ticked. Their path leads nowhere either, so an attempt to
    // collect them would show up as a second list entry.
    symbols.flag = 0;

    QStringList list;
    // The last argument is 0 here, where the test before passed 1. The settings are copied all the
    // same, and they are the only entry.
    EXPECT_EQ(items.CollectResourceFiles(Path(QStringLiteral("pack")), 1, 0, list), 1) << "layers not in plans";
    EXPECT_EQ(list, QStringList{Path(QStringLiteral("pack/CONFIG.INI"))});
    EXPECT_EQ(ArchiveDlgRead(Path(QStringLiteral("pack/CONFIG.INI"))), "[S]\r\n");

    // A collection file that cannot be copied is listed all the same (the archive then lacks it).
    KxArchiveItems project(0, KxCoreServices::Get());
    KxArchiveItems::Item& lines = project.GetItem(KxArchiveItems::kLineTypes);
    lines.path = Path(QStringLiteral("missing/LTYPE.DAT"));
    // The flag is not set here and yet the item is collected, so a newly made item counts as
    // chosen until someone clears its flag.
    lines.project = 1;
    QStringList written;
    EXPECT_EQ(project.CollectResourceFiles(Path(QStringLiteral("pack")), 1, 1, written), 1);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("pack/LTYPE.DAT"))));
}

// ---- Unpacking ---------------------------------------------------------------------------------------------------

TEST_F(KxArchiveDialogsTest, RenameProjectFilesGivesTheProjectFilesTheArchiveName)
{
    const struct
    {
        // The files are created with these names. `after` must be in name order, because it is
        // compared with a sorted folder listing.
        std::vector<const char*> files;
        const char* archive;
        // Counts the files that got a new name, not the files left. In the second case A.KX and
        // A.L are renamed, which makes 2, and A.L takes the place of the B.L already there, so two
        // of three files remain. Without a .KX file, as in the last case, nothing is renamed and
        // the count is 0.
        int renamed;
        std::vector<const char*> after;
    } cases[] = {
        {{"A.KX", "A.L", "A.G", "notes.txt"}, "B.KXZ", 3, {"B.G", "B.KX", "B.L", "notes.txt"}},
        {{"A.KX", "A.L", "B.L"}, "B.KXZ", 2, {"B.KX", "B.L"}},
        // The project is loaded as "B.KX": a name that differs in letter case only is renamed too, and data
        // files of the project's name in another letter case go with it.
        {{"b.KX", "b.L"}, "B.KXZ", 2, {"B.KX", "B.L"}},
        {{"A.KX", "a.L", "A.G"}, "B.KXZ", 3, {"B.G", "B.KX", "B.L"}},
        {{"B.KX", "B.L"}, "B.KXZ", 0, {"B.KX", "B.L"}},
        {{"A.L", "A.G"}, "B.KXZ", 0, {"A.G", "A.L"}},
    };
    for (const auto& c : cases) {
        // Each case gets its own folder, since files left from the case before would change both
        // the count and the listing.
        QTemporaryDir folder;
        for (const char* name : c.files)
            ArchiveDlgWrite(folder.filePath(QString::fromLatin1(name)), name);
        // Only the name is used from the archive path: "/x/B.KXZ" gives the new base name "B". No
        // such archive is created for this test.
        EXPECT_EQ(KxArchiveUnpack::RenameProjectFiles(folder.path(), QStringLiteral("/x/") + c.archive), c.renamed)
            << c.files.front();
        QStringList after;
        for (const char* name : c.after)
            after << QString::fromLatin1(name);
        // The listing catches what the count alone cannot: a file lost, one left under its old
        // name, or "notes.txt" renamed along with the project.
        EXPECT_EQ(ArchiveDlgFiles(folder.path()), after) << c.files.front();
    }
}

TEST_F(KxArchiveDialogsTest, AnUnpackedArchiveIsSortedIntoCollectionsAndProjectFiles)
{
    // The inner project is called "A" and the archive "B", and the symbols file is in small
    // letters. So the renaming and the matching of names without regard to letter case are both
    // tested with one archive.
    const QString archive = MakeArchive(QStringLiteral("B.KXZ"), {{QStringLiteral("A.KX"), "project"},
                                                                  {QStringLiteral("A.L"), "points"},
                                                                  {QStringLiteral("symbol.dat"), "symbols"},
                                                                  {QStringLiteral("LAYER.DAT"), "layers"},
                                                                  {QStringLiteral("CONFIG.INI"), "[S]"}});
    // One name for each item, indexed by the item constants. Full paths are given, but only the
    // file name counts for the match: "/cfg/SYMBOL.DAT" finds the entry "symbol.dat".
    KxArchiveUnpack::ItemNames names;
    names[KxArchiveItems::kSymbols] = QStringLiteral("/cfg/SYMBOL.DAT");
    names[KxArchiveItems::kLayers] = QStringLiteral("/cfg/LAYER.DAT");
    names[KxArchiveItems::kSettings] = QStringLiteral("/cfg/CONFIG.INI");
    // Declared outside the block, because the path is needed after the object that owns the folder
    // is gone.
    QString temp;
    {
        // The constructor does the unpacking, so success has to be asked for with IsUnpacked
        // before anything else is used.
        KxArchiveUnpack unpack(archive, feedback);
        ASSERT_TRUE(unpack.IsUnpacked());
        EXPECT_EQ(unpack.GetKind(), 0);
        EXPECT_EQ(unpack.GetTargetFolder(), Path(QStringLiteral("out")));
        temp = unpack.GetTempFolder();
        // Sort fills both results read below. A file matching one of the given names goes to the
        // collections, the rest to the other files, where A.KX and A.L already carry the archive's
        // name "B".
        unpack.Sort(names);
        EXPECT_EQ(unpack.GetOtherFiles(), (QStringList{QStringLiteral("B.KX"), QStringLiteral("B.L")}));
        const KxArchiveUnpack::ItemNames& found = unpack.GetCollectionFiles();
        // The name is reported as spelled in the archive, not as spelled in `names`. MoveFile
        // needs the real name of the file in the temporary folder.
        EXPECT_EQ(found[KxArchiveItems::kSymbols], QStringLiteral("symbol.dat"));
        EXPECT_EQ(found[KxArchiveItems::kLayers], QStringLiteral("LAYER.DAT"));
        EXPECT_EQ(found[KxArchiveItems::kSettings], QStringLiteral("CONFIG.INI"));
        // An item without a given name, or without a matching file, stays an empty string. Callers
        // must test for that before using the entry.
        EXPECT_TRUE(found[KxArchiveItems::kLineTypes].isEmpty());

        // A file of the same name already in the target folder shows that MoveFile replaces
        // without asking. The question to the user is a separate step, AskOverwrite.
        ArchiveDlgWrite(Path(QStringLiteral("out/B.L")), "old points");
        EXPECT_TRUE(unpack.MoveFile(QStringLiteral("B.L"), unpack.GetTargetFolder()));
        EXPECT_EQ(ArchiveDlgRead(Path(QStringLiteral("out/B.L"))), "points") << "replaced";
        EXPECT_FALSE(unpack.MoveFile(QStringLiteral("../B.KX"), unpack.GetTargetFolder())) << "only plain names";
        // A file that is not in the temporary folder gives false and no other effect, so the
        // listing below shows no "gone.txt".
        EXPECT_FALSE(unpack.MoveFile(QStringLiteral("gone.txt"), unpack.GetTargetFolder()));
    }
    EXPECT_FALSE(QFileInfo::exists(temp)) << "the temporary folder goes with the object";
    // B.KX was never moved, so it disappeared with the temporary folder. The archive itself is
    // only read and stays.
    EXPECT_EQ(ArchiveDlgEntries(Path(QStringLiteral("out"))),
              (QStringList{QStringLiteral("B.KXZ"), QStringLiteral("B.L")}));

    // A drawing archive offers no layers: a layers file found in it is a plan file.
    QFile::copy(archive, Path(QStringLiteral("out/plans.MFZ")));
    // The same bytes under the extension MFZ are taken as kind 1, since the kind comes from the
    // file name and not from the content.
    KxArchiveUnpack plans(Path(QStringLiteral("out/plans.MFZ")), feedback);
    // An empty name matches no file. "LAYER.DAT" therefore falls to the other files, while symbols
    // and settings are still taken out as collections.
    names[KxArchiveItems::kLayers].clear();
    plans.Sort(names);
    EXPECT_EQ(plans.GetKind(), 1);
    EXPECT_EQ(plans.GetOtherFiles(),
              (QStringList{QStringLiteral("A.KX"), QStringLiteral("A.L"), QStringLiteral("LAYER.DAT")}))
        << "plan files keep their names";
}

TEST_F(KxArchiveDialogsTest, AnEntryLeavingTheFolderRefusesTheArchive)
{
    const QString archive = Path(QStringLiteral("out/proj.KXZ"));
    // The archive is copied into "out" so that anything written beside it or one level above lands
    // in folders this test can list.
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("coorbase/slip_parent.kxz")), archive));
    {
        // The block ends the object's life before the folders are listed; its temporary folder
        // must be gone by then too.
        KxArchiveUnpack unpack(archive, feedback);
        EXPECT_FALSE(unpack.IsUnpacked());
        // Sort may be called on an archive that was refused. It finds nothing and leaves the lists
        // empty, so a caller gets no file to move.
        unpack.Sort({});
        EXPECT_TRUE(unpack.GetOtherFiles().isEmpty());
    }
    // Both levels are checked: the target folder holds the archive alone, and the folder above it
    // holds just the two folders made in SetUp.
    EXPECT_EQ(ArchiveDlgEntries(Path(QStringLiteral("out"))), QStringList{QStringLiteral("proj.KXZ")});
    EXPECT_EQ(ArchiveDlgEntries(dir.path()), (QStringList{QStringLiteral("out"), QStringLiteral("pack")}));
}

TEST_F(KxArchiveDialogsTest, OverwritingIsAskedWithTheNamesAndOnlyTheFirstButtonAgrees)
{
    // An empty list of names counts as agreement, so callers need no check of their own before
    // asking.
    EXPECT_TRUE(KxArchiveUnpack::AskOverwrite(QString(), feedback));
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "nothing to overwrite: no question";
    const struct
    {
        // Only the answer 1 agrees. The second button (2) and -2 both refuse, so an unexpected
        // answer can never lead to overwriting.
        std::int64_t answer;
        bool agreed;
    } cases[] = {{1, true}, {-2, false}, {2, false}};
    for (const auto& c : cases) {
        // Each case has its own recorder, because the check for exactly one message would fail if
        // the questions added up.
        KxRecordingFeedback asked;
        asked.AnswerNext(c.answer);
        EXPECT_EQ(KxArchiveUnpack::AskOverwrite(QStringLiteral("B.KX\nB.L\n"), asked), c.agreed) << c.answer;
        ASSERT_EQ(asked.Messages().size(), 1);
        // The names must appear in the question unchanged, line breaks included, so the user sees
        // every file that would be replaced.
        EXPECT_TRUE(asked.Messages().front().contains(QStringLiteral("B.KX\nB.L\n"))) << c.answer;
        EXPECT_TRUE(asked.Messages().front().contains(QStringLiteral("wirklich überschreiben"))) << c.answer;
    }
}

// ---- The dialogs through the project database -----------------------------------------------------------------

class KxArchiveDialogsRunTest : public KxArchiveDialogsTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, since it creates the folders that the tests and the archives
        // need.
        KxArchiveDialogsTest::SetUp();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        // A script left over means that an expected dialog or message box never appeared. Without
        // this check such a test could pass although its expectations inside the script were never
        // run.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        // The application object outlives the window member, so its pointer is cleared here before
        // the window is destroyed.
        app.SetMainWnd(nullptr);
    }
    // Members are destroyed in reverse order, so `app`, declared first, is still there while the
    // driver and the main window are taken down. Moving it below them would turn that around.
    KxProjectTestApp app;
    kxw::Wnd mainWindow;
    ModalDriver modal;
};

TEST_F(KxArchiveDialogsRunTest, OpeningAnArchiveRunsTheLoadDialogWhichMovesTheTickedFiles)
{
    // The database reaches the dialogs only through this link. Without it the scripts below would
    // wait for dialogs that never open, so the test stops here at once.
    ASSERT_NE(KxArchiveDialogLink::Get(), nullptr) << "the application installs the dialogs";
    const QString archive = MakeArchive(QStringLiteral("B.KXZ"), {{QStringLiteral("A.KX"), "project"},
                                                                  {QStringLiteral("A.L"), "points"},
                                                                  {QStringLiteral("notes.txt"), "notes"}});
    int changed = 0;
    // Cancel moves nothing and leaves no temporary folder.
    modal.onModal(KxLoadArchiveDialog::kTemplateId, [](UiProbe& ui) {
        auto& dialog = *dynamic_cast<KxLoadArchiveDialog*>(ui.dialog());
        KxListCtrl& files = *dialog.GetFileList();
        // The count is asserted because the rows are read by index next. Inside the script a
        // failed ASSERT leaves only the lambda, and the click that closes the dialog is then not
        // reached.
        ASSERT_EQ(files.GetItemCount(), 3);
        // The renaming is done before the dialog opens: the rows show "B.KX" and "B.L", although
        // the archive holds A.KX and A.L.
        EXPECT_EQ(files.GetItemText(0, 0), QStringLiteral("B.KX"));
        EXPECT_EQ(files.GetItemText(1, 0), QStringLiteral("B.L"));
        EXPECT_EQ(files.GetItemText(2, 0), QStringLiteral("notes.txt"));
        EXPECT_EQ(files.GetCheck(0), 1);
        EXPECT_EQ(ui.text(KxLoadArchiveDialog::kTargetLabel), QStringLiteral("Extrahiere Projektdateien nach"));
        ui.click(IDCANCEL);
    });
    // The script runs inside this call, so it must be registered beforehand. A cancelled dialog
    // gives 0, a confirmed one 1.
    EXPECT_EQ(KxCoorBase::UnzipArchive(archive, 0, &changed, feedback), 0);
    EXPECT_EQ(ArchiveDlgEntries(Path(QStringLiteral("out"))), QStringList{QStringLiteral("B.KXZ")});

    // OK moves the ticked files; an existing one is named in the question first, and refusing keeps the dialog.
    ArchiveDlgWrite(Path(QStringLiteral("out/B.L")), "old points");
    modal.onModal(KxLoadArchiveDialog::kTemplateId, [](UiProbe& ui) {
        auto& dialog = *dynamic_cast<KxLoadArchiveDialog*>(ui.dialog());
        KxListCtrl& files = *dialog.GetFileList();
        EXPECT_EQ(files.GetItemText(1, 1), QStringLiteral("x")) << "exists in the target folder";
        EXPECT_EQ(files.GetItemText(0, 1), QString());
        // Unticking "notes.txt" leaves it in the temporary folder, which is why it is missing in
        // the listing at the end.
        files.SetCheck(2, 0);
        // The first OK meets the answer -2 and the dialog stays. The second OK asks again, gets 1,
        // moves the files and closes the dialog.
        ui.click(IDOK);
        ASSERT_TRUE(ui.dialog()->IsWindowVisible()) << "refused: the dialog stays open";
        ui.click(IDOK);
    });
    // The answers are used up in the order they are registered, first the refusal and then the
    // agreement. They have to be in place before UnzipArchive runs.
    modal.onBoxContaining(QStringLiteral("wirklich überschreiben"), -2);
    modal.onBoxContaining(QStringLiteral("wirklich überschreiben"), 1);
    EXPECT_EQ(KxCoorBase::UnzipArchive(archive, 0, &changed, feedback), 1);
    ASSERT_EQ(modal.boxes().size(), 2);
    // The list in the question starts directly with B.L. B.KX is ticked too but does not exist in
    // the target folder, so it is not named.
    EXPECT_TRUE(modal.boxes().front().text.contains(QStringLiteral("\n\nB.L\n")))
        << modal.boxes().front().text.toStdString();
    EXPECT_EQ(ArchiveDlgEntries(Path(QStringLiteral("out"))),
              (QStringList{QStringLiteral("B.KX"), QStringLiteral("B.KXZ"), QStringLiteral("B.L")}));
    EXPECT_EQ(ArchiveDlgRead(Path(QStringLiteral("out/B.L"))), "points");
}

TEST_F(KxArchiveDialogsRunTest, SavingForHandOverRunsTheSaveDialogAndCancelFailsTheSave)
{
    const QString project = CopyProjectA(Path(QStringLiteral("pack")));
    KxCoorBase base;
    // The project must be loaded before it can be saved, so a failure here ends the test instead
    // of letting the save report something misleading.
    ASSERT_EQ(base.LoadDatabase(project, 0, feedback), 1);
    const QString archive = Path(QStringLiteral("out/hand.KXZ"));

    modal.onModal(KxSaveArchiveDialog::kTemplateId, [](UiProbe& ui) {
        EXPECT_EQ(ui.dialog()->GetWindowText(), QStringLiteral("Projekt speichern zur Weitergabe"));
        ui.click(IDCANCEL);
    });
    // Cancelling the dialog makes the whole save return 0, and no archive file is begun.
    EXPECT_EQ(base.SaveDatabase(archive, QString(), 1, 1, feedback), 0);
    EXPECT_FALSE(QFileInfo::exists(archive)) << "nothing packed";

    modal.onModal(KxSaveArchiveDialog::kTemplateId, [](UiProbe& ui) {
        auto& dialog = *dynamic_cast<KxSaveArchiveDialog*>(ui.dialog());
        KxListCtrl& list = *dialog.GetList();
        EXPECT_EQ(list.GetItemCount(), 6) << "a project archive offers every item";
        // A click toggles the box, and its state on opening may be either one. So it is clicked
        // only when ticked, which leaves it unticked in both cases.
        if (ui.check(KxSaveArchiveDialog::kDataCheck)) ui.click(KxSaveArchiveDialog::kDataCheck);
        // With the data collections off, the controls that only refine that choice are disabled as
        // well.
        EXPECT_FALSE(ui.enabled(KxSaveArchiveDialog::kAllRadio));
        EXPECT_FALSE(ui.enabled(KxSaveArchiveDialog::kFolderEdit));
        ui.click(IDOK);
    });
    EXPECT_EQ(base.SaveDatabase(archive, QString(), 1, 1, feedback), 1);
    EXPECT_TRUE(QFileInfo::exists(archive));
    std::vector<KxZipInfo> entries;
    KxZip zip(archive);
    ASSERT_EQ(zip.GetContent(QString(), entries, 1), 1);
    // Two entries show that no collection got in. A saved archive with collections would hold more
    // than the project and its points.
    EXPECT_EQ(entries.size(), 2u) << "without data collections: the project and its points only";
}

// A project archive B.KXZ holding A.KX with its data files A.L and A.G comes out as B.KX, B.L and B.G, which the
// project database then loads; so it does when the project's name differs from the archive's in letter case only.
TEST_F(KxArchiveDialogsRunTest, AProjectArchiveComesOutUnderTheArchivesNameAndLoads)
{
    for (const char* inner : {"A", "b"}) {
        // Both folders are emptied for each run. Otherwise the second run would find B.KX, B.L and
        // B.G from the first and raise an overwrite question that has no answer registered here.
        QDir(Path(QStringLiteral("pack"))).removeRecursively();
        QDir(Path(QStringLiteral("out"))).removeRecursively();
        QDir(dir.path()).mkpath(QStringLiteral("pack"));
        QDir(dir.path()).mkpath(QStringLiteral("out"));
        const QString name = QString::fromLatin1(inner);
        // The project and point files get real content, because LoadDatabase has to read them at
        // the end. The .G file is only compared byte for byte, so any text will do.
        const QString archive =
            MakeArchive(QStringLiteral("B.KXZ"), {{name + QStringLiteral(".KX"), ArchiveDlgRead(kxtest::DataPath(
                                                                                   QStringLiteral("project/a.KX")))},
                                                  {name + QStringLiteral(".L"), ArchiveDlgRead(kxtest::DataPath(
                                                                                  QStringLiteral("project/a.L")))},
                                                  {name + QStringLiteral(".G"), "terrain"}});
        // `inner` is captured by value for the failure messages. The rows come sorted by name,
        // hence B.G before B.KX and B.L.
        modal.onModal(KxLoadArchiveDialog::kTemplateId, [inner](UiProbe& ui) {
            KxListCtrl& files = *dynamic_cast<KxLoadArchiveDialog*>(ui.dialog())->GetFileList();
            ASSERT_EQ(files.GetItemCount(), 3) << inner;
            EXPECT_EQ(files.GetItemText(0, 0), QStringLiteral("B.G")) << inner;
            EXPECT_EQ(files.GetItemText(1, 0), QStringLiteral("B.KX")) << inner;
            EXPECT_EQ(files.GetItemText(2, 0), QStringLiteral("B.L")) << inner;
            ui.click(IDOK);
        });
        int changed = 0;
        ASSERT_EQ(KxCoorBase::UnzipArchive(archive, 0, &changed, feedback), 1) << inner;
        EXPECT_EQ(ArchiveDlgEntries(Path(QStringLiteral("out"))),
                  (QStringList{QStringLiteral("B.G"), QStringLiteral("B.KX"), QStringLiteral("B.KXZ"),
                               QStringLiteral("B.L")}))
            << inner;
        EXPECT_EQ(ArchiveDlgRead(Path(QStringLiteral("out/B.G"))), "terrain") << inner;
        KxCoorBase base;
        // Loading from the target folder shows that the renamed files still belong together; the
        // point count above zero shows that the points were found under the new name.
        EXPECT_EQ(base.LoadDatabase(Path(QStringLiteral("out/B.KX")), 0, feedback), 1) << inner;
        EXPECT_GT(base.GetPointArray()->GetCount(), 0) << inner;
    }
}

// An archive without data collections disables "&Extrahiere Datensammlungen nach" but leaves the stored choice
// as it was for the next archive.
TEST_F(KxArchiveDialogsRunTest, AnArchiveWithoutCollectionsKeepsTheStoredExtractChoice)
{
    const QString archive = MakeArchive(QStringLiteral("B.KXZ"), {{QStringLiteral("B.KX"), "project"}});
    // The first run could pass with a choice that gets lost on OK. Only the second run, which
    // reads what the first one stored, shows that the choice is kept.
    for (int run = 0; run < 2; ++run) {
        modal.onModal(KxLoadArchiveDialog::kTemplateId, [run](UiProbe& ui) {
            // Disabled and still ticked: the state of the box is kept apart from whether it can be
            // used for this archive.
            EXPECT_FALSE(ui.enabled(KxLoadArchiveDialog::kDataCheck)) << run;
            EXPECT_TRUE(ui.check(KxLoadArchiveDialog::kDataCheck)) << run;
            ui.click(IDOK);
        });
        ASSERT_EQ(KxCoorBase::UnzipArchive(archive, 0, nullptr, feedback), 1) << run;
        // The first run puts B.KX into "out", so only the second run asks about overwriting. The
        // answer is registered after the first run, where it would have no use.
        if (run == 0) modal.onBoxContaining(QStringLiteral("wirklich überschreiben"), 1);
    }
    EXPECT_EQ(modal.boxes().size(), 1) << "the second run overwrites B.KX";
}

// Made larger, the load dialog gives the extra width to the edits and lists and the extra height to the two
// lists in equal parts; no control runs into another, the buttons stay at the bottom.
TEST_F(KxArchiveDialogsRunTest, TheLoadDialogGrowsWithoutOverlappingControls)
{
    const QString archive = MakeArchive(QStringLiteral("B.KXZ"), {{QStringLiteral("B.KX"), "project"}});
    modal.onModal(KxLoadArchiveDialog::kTemplateId, [](UiProbe& ui) {
        kxw::Dialog& dialog = *ui.dialog();
        // The order from top to bottom matters, since the overlap check compares each control with
        // the one before it. The index sets below also rely on it: 0, 1 and 4 are the edits, 2 and
        // 5 the lists.
        const int ids[] = {KxLoadArchiveDialog::kArchiveEdit, KxLoadArchiveDialog::kTargetEdit,
                           KxLoadArchiveDialog::kFileList,    KxLoadArchiveDialog::kDataCheck,
                           KxLoadArchiveDialog::kFolderEdit,  KxLoadArchiveDialog::kCollectionList,
                           IDOK};
        std::vector<QRect> before;
        for (const int id : ids)
            before.push_back(ArchiveDlgRect(dialog, id));
        const QRect client = dialog.GetClientRect();
        ArchiveDlgGrow(dialog, 120, 200);
        const QRect grown = dialog.GetClientRect();
        // The client area must grow by exactly the same amount as the window, or the expected
        // widths and heights below would be wrong from the start.
        ASSERT_EQ(grown.size(), client.size() + QSize(120, 200));
        std::vector<QRect> after;
        for (const int id : ids)
            after.push_back(ArchiveDlgRect(dialog, id));
        for (const std::size_t edit : {0u, 1u, 4u})
            EXPECT_EQ(after[edit].width(), before[edit].width() + 120) << ids[edit];
        // Each list takes all of the 120 extra width but only half of the 200 extra height, that
        // is 100. One pixel of tolerance allows for rounding when the height is shared.
        for (const std::size_t list : {2u, 5u}) {
            EXPECT_EQ(after[list].width(), before[list].width() + 120) << ids[list];
            EXPECT_EQ(after[list].left(), before[list].left()) << ids[list];
            EXPECT_NEAR(after[list].height(), before[list].height() + 100, 1) << ids[list];
        }
        // Strictly greater, so two neighbours may not even share a pixel row. This would catch a
        // lower control that stays put while the list above it grows.
        for (std::size_t i = 1; i < after.size(); ++i)
            EXPECT_GT(after[i].top(), after[i - 1].bottom()) << ids[i] << " below " << ids[i - 1];
        // The gap between the OK button and the lower edge is the same before and after, so the
        // button moves down by the full 200.
        EXPECT_EQ(grown.bottom() - after.back().bottom(), client.bottom() - before.back().bottom());
        ui.click(IDCANCEL);
    });
    EXPECT_EQ(KxCoorBase::UnzipArchive(archive, 0, nullptr, feedback), 0);
}
