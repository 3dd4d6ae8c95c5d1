// The archive options dialog: the proposed archive path (one file, one folder, several items, the
// root), the split of a typed path, format and strength with their levels and stored settings, and
// packing driven as the user does, with the questions about an existing archive and a missing folder.

#include "files/KxArchiveName.h"
#include "files/KxZip.h"
#include "files/ui/KxZipDialog.h"
#include "KxInstalledDialogTest.h"
#include "KxSettingsFileHelpers.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
using kxtest::ReadAll;
using kxtest::WriteFile;

// Lists everything below the archive's top level (empty folder, flag 1) and sorts it, so
// comparisons do not depend on the order in which items were stored. A failed listing marks the
// test as failed but does not end it.
QStringList ItemPaths(const QString& archive)
{
    KxZip zip(archive);
    std::vector<KxZipInfo> items;
    EXPECT_EQ(zip.GetContent(QString(), items, 1), 1) << archive.toStdString();
    QStringList paths;
    for (const KxZipInfo& item : items)
        paths << item.m_Path;
    paths.sort();
    return paths;
}

// Gives each dialog test its own small project on disk and the matching selection; root and modal
// are inherited.
class ZipDialogTest : public kxtest::InstalledDialogTest
{
protected:
    void SetUp() override
    {
        InstalledDialogTest::SetUp();
        // The trailing slash is needed, because all paths below are joined by plain concatenation.
        source = root + QStringLiteral("proj/");
        WriteFile(source + "plan.dxf", "plan");
        WriteFile(source + "alt/punkte.txt", "punkte");
        // The number tells the kind of item: 0 is a file, -4 a folder. Only alt itself is
        // selected, so alt/punkte.txt reaches the archive only if packing goes into the folder.
        selection = {{source + "plan.dxf", 0}, {source + "alt", -4}};
    }
    QString source;
    KxArchiveName::Selection selection;
};
} // namespace

TEST(KxArchiveName, ProposedPaths)
{
    struct Case
    {
        KxArchiveName::Selection selection;
        // An empty target means the archive goes into the source folder. A given target changes
        // the folder only: "/other/" still takes the name proj from the source.
        QString source, target;
        // 0 stands for 7z and 1 for zip, the same numbers as the rows of the format list in the
        // dialog.
        int format;
        QString path;
    };
    const Case cases[] = {
        {{{"/data/plan.dxf", 0}}, "/data/", "", 0, "/data/plan.7z"},          // a file: its name without extension
        {{{"/data/proj.old", -4}}, "/data/", "", 0, "/data/proj.old.7z"},      // a folder: its whole name
        {{{"/data/proj/b.txt", 0}, {"/data/proj/a.txt", 0}}, "/data/proj/", "", 0, "/data/proj/proj.7z"},
        {{{"/data/proj/b.txt", 0}, {"/data/proj/a.txt", 0}}, "/data/proj/", "/other/", 1, "/other/proj.zip"},
        {{{"/a.txt", 0}, {"/b", -4}}, "/", "", 0, "/pack.7z"},                   // several at the root
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxArchiveName::ProposePath(c.source, c.target, c.selection, c.format), c.path) << c.path.toStdString();
}

TEST(KxArchiveName, FormatsAndLevels)
{
    EXPECT_EQ(KxArchiveName::WithFormat("/d/proj.7z", 1), QStringLiteral("/d/proj.zip"));
    // Only the last extension is exchanged, so the inner ".old" survives.
    EXPECT_EQ(KxArchiveName::WithFormat("/d/proj.old.zip", 0), QStringLiteral("/d/proj.old.7z"));
    // The dot in the folder name must not count as an extension. With no extension in the last
    // part, the new one is appended.
    EXPECT_EQ(KxArchiveName::WithFormat("/d.x/proj", 1), QStringLiteral("/d.x/proj.zip"));
    // Pairs of strength and level. Strengths 1 to 5 give 2 * strength - 1, so 4 gives 7; 0 stays
    // 0, and values outside the list, such as 6 and -1, fall back to 5.
    const int levels[][2] = {{0, 0}, {1, 1}, {2, 3}, {3, 5}, {4, 7}, {5, 9}, {6, 5}, {-1, 5}};
    for (const auto& [strength, level] : levels)
        EXPECT_EQ(KxArchiveName::CompressionLevel(strength), level) << strength;
}

TEST(KxArchiveName, SplitsTheTypedPath)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString source = temp.path() + QStringLiteral("/src/");
    ASSERT_TRUE(QDir().mkpath(source + "sub"));
    struct Case
    {
        QString path, folder, name;
        // The expected return value of Split: whether the folder exists. The archive plays no part
        // in it, as no a.7z is ever created here.
        int exists;
    };
    const Case cases[] = {
        {source + "sub/a.7z", source + "sub/", "a.7z", 1},
        {"sub/a.7z", source + "sub/", "a.7z", 1},            // relative to the source folder
        {"a.7z", source, "a.7z", 1},                          // a bare name lies in the source folder
        {"/a.7z", "/", "a.7z", 1},
        {"missing/a.zip", source + "missing/", "a.zip", 0},
    };
    for (const Case& c : cases) {
        QString folder, name;
        // Folder and name are filled in even when the answer is 0, as the missing/ case shows.
        EXPECT_EQ(KxArchiveName::Split(source, c.path, folder, name), c.exists) << c.path.toStdString();
        EXPECT_EQ(folder, c.folder) << c.path.toStdString();
        EXPECT_EQ(name, c.name) << c.path.toStdString();
    }
}

TEST_F(ZipDialogTest, PacksSelectionWithFolderContentsAndRemembersTheFormat)
{
    // Handlers are registered before DoModal, which returns only once the dialog has been closed
    // from inside the handler.
    modal.onModal(KxZipDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.comboSel(KxZipDialog::kFormatList), 0);  // first opening: 7z, "Schnellste"
        EXPECT_EQ(d.comboSel(KxZipDialog::kStrengthList), 1);
        EXPECT_EQ(d.comboItems(KxZipDialog::kFormatList), QStringList({"7z", "zip"}));
        EXPECT_EQ(d.text(KxZipDialog::kPathEdit), source + "proj.7z");
        EXPECT_EQ(d.focusId(), KxZipDialog::kPathEdit);
        // Changing the format rewrites the extension in the path field at once and leaves folder
        // and name alone.
        d.select(KxZipDialog::kFormatList, 1);
        EXPECT_EQ(d.text(KxZipDialog::kPathEdit), source + "proj.zip");
        d.select(KxZipDialog::kStrengthList, 0);
        d.pressKey(Qt::Key_Return);
    });
    KxZipDialog dialog(source, nullptr, selection, QString());
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetArchiveFolder(), source);
    EXPECT_EQ(dialog.GetCompressionLevel(), 0);
    EXPECT_EQ(ItemPaths(source + "proj.zip"), QStringList({"alt", "alt/punkte.txt", "plan.dxf"}));

    // The second dialog starts with zip and strength 0, the choices confirmed in the first one,
    // not with the defaults checked above.
    modal.onModal(KxZipDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.comboSel(KxZipDialog::kFormatList), 1);
        EXPECT_EQ(d.comboSel(KxZipDialog::kStrengthList), 0);
        EXPECT_EQ(d.text(KxZipDialog::kPathEdit), root + "other/plan.zip");  // the other pane's folder
        d.close();
    });
    // The target folder is passed without a trailing slash; the proposed path has to gain one.
    KxZipDialog next(source, nullptr, {{source + "plan.dxf", 0}}, root + "other");
    EXPECT_EQ(next.DoModal(), IDCANCEL);
}

TEST_F(ZipDialogTest, ExistingArchiveIsReplacedOnlyWhenConfirmed)
{
    const QString archive = source + "proj.7z";
    WriteFile(archive, "old archive");
    struct Case
    {
        std::int64_t answer;
        int closed;
    };
    // The confirming answer must come last: it replaces the file whose old bytes the two earlier
    // rounds compare.
    for (const Case c : {Case{-2, 0}, Case{2, 0}, Case{1, 1}}) {
        modal.onBoxContaining("Das Zielarchiv " + archive + " gibt es bereits.", c.answer);
        modal.onModal(KxZipDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            d.pressKey(Qt::Key_Return);
            // After any answer but 1 the dialog stays open, so the handler has to close it or
            // DoModal would not return. After 1 it has already closed itself.
            if (!c.closed)
                d.close();  // still open after the question
        });
        KxZipDialog dialog(source, nullptr, selection, QString());
        EXPECT_EQ(dialog.DoModal(), c.closed ? IDOK : IDCANCEL) << c.answer;
        if (!c.closed) {
            EXPECT_EQ(ReadAll(archive), QByteArray("old archive")) << c.answer;
        }
    }
    EXPECT_EQ(ItemPaths(archive), QStringList({"alt", "alt/punkte.txt", "plan.dxf"}));
}

TEST_F(ZipDialogTest, MissingFolderIsReportedAndNothingWritten)
{
    modal.onBoxContaining("Das Ziel-Verzeichnis " + root + "nowhere/", 1);
    modal.onModal(KxZipDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        d.type(KxZipDialog::kPathEdit, root + "nowhere/x.7z");
        d.pressKey(Qt::Key_Return);
        // The message does not end the dialog, so it is closed by hand, which gives the IDCANCEL
        // expected below.
        d.close();
    });
    KxZipDialog dialog(source, nullptr, selection, QString());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(QDir(root + "nowhere").exists());
    // Exactly one box: the missing folder is reported, with no further question.
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(ZipDialogTest, ArchiveButtonTakesTheChosenPath)
{
    // Stands in for the user in the save dialog. It first checks the proposal, split into folder
    // and file name, then writes a full path into fileName and returns true to accept it.
    modal.onFileDialog([&](kxw::FileDialogRecord& record) {
        EXPECT_EQ(record.kind, kxw::FileDialogRecord::Kind::Save);
        EXPECT_EQ(record.caption, QStringLiteral("Packen ins Ziel-Verzeichnis"));
        EXPECT_EQ(record.directory, source);
        EXPECT_EQ(record.fileName, QStringLiteral("proj.7z"));
        record.fileName = root + "chosen.7z";
        return true;
    });
    modal.onModal(KxZipDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        // The click runs the file dialog handler above before it returns, so the path field can be
        // checked on the next line.
        d.click(KxZipDialog::kArchiveButton);
        EXPECT_EQ(d.text(KxZipDialog::kPathEdit), root + "chosen.7z");
        d.close();
    });
    KxZipDialog dialog(source, nullptr, selection, QString());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
