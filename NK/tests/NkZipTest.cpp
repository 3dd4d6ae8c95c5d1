// Packing and unpacking from a file pane: the selection goes into an archive proposed in the other pane's folder,
// and the archive's entries come out again there.

#include "KxFileView.h"
#include "NkTestSupport.h"
#include "dirview/KxDirCore.h"
#include "dirview/KxDirItem.h"
#include "dirview/KxDirSpace.h"
#include "files/KxZip.h"
#include "files/ui/KxUnZipDialog.h"
#include "files/ui/KxZipDialog.h"
#include "platform/KxDialogUnits.h"
#include "testsupport/KxFakeScreenInfo.h"
#include "testsupport/KxModalDriver.h"
#include "testsupport/KxUiProbe.h"

#include <QAction>
#include <QProcess>
#include <QStandardPaths>

using nktest::FrameTest;

namespace
{
// Drives the file manager's main frame on real files and checks the archives it packs, once by
// reading them back and unpacking them, once against the listing of bsdtar. A test writes its
// files, opens the frame with the two pane folders as L= and R=, selects rows, activates a pane
// and refreshes the command states before it triggers an action. The dialogs are modal, so the
// script that answers one has to be registered with modal before the trigger. The archive path
// which that script reads from the dialog then leads all later checks.
class NkZip : public FrameTest
{
protected:
    // The frame is closed first. A script still unused after that belongs to a dialog that never
    // opened, which fails the test even if its other checks passed.
    void TearDown() override
    {
        FrameTest::TearDown();
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    // Replaces the selection by the rows whose FileName is in names, files and folders alike. A
    // name without a row is passed over silently, so a misspelt one shows only in later checks.
    static void Select(KxFileView& view, const QStringList& names)
    {
        KxDirCore& core = *view.GetDirSpace().GetDirCore();
        core.OnDeselectAll();
        for (int row = 0; row < core.GetItemCount(); ++row)
            if (names.contains(core.GetItem(row)->FileName))
                core.SetSelected(row, 1);
    }
    kxw::FakeScreenInfo screen;
    kxw::DialogUnits::Scoped units{6, 13};
    kxw::test::ModalDriver modal;
};
} // namespace

TEST_F(NkZip, TheSelectionIsPackedIntoTheOtherPaneAndUnpackedFromThere)
{
    nktest::WriteFile(root + QStringLiteral("a/plan.dxf"), "plan");
    nktest::WriteFile(root + QStringLiteral("a/alt/punkte.txt"), "punkte");
    nktest::WriteFile(root + QStringLiteral("a/rest.txt"), "rest");
    QDir().mkpath(root + QStringLiteral("b"));
    CMainFrame& main = OpenFrame({QStringLiteral("L=") + root + QStringLiteral("a"),
                                  QStringLiteral("R=") + root + QStringLiteral("b")});
    KxFileView& left = *main.GetFileView1();
    Select(left, {QStringLiteral("plan.dxf"), QStringLiteral("alt")});
    main.ActivateLeftView();
    main.UpdateCommandStates();
    ASSERT_TRUE(main.GetAction(33070)->isEnabled());
    // Unpacking is off for a selection of a drawing and a folder; below it is on once the archive
    // is selected.
    EXPECT_FALSE(main.GetAction(33063)->isEnabled());
    QString archive;
    // Runs inside the trigger below while the dialog is open, so archive is filled when the
    // trigger returns. Without a dialog it stays empty and the check of its folder fails.
    modal.onModal(KxZipDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        archive = d.text(KxZipDialog::kPathEdit);
        d.pressKey(Qt::Key_Return);
    });
    main.GetAction(33070)->trigger();
    ASSERT_TRUE(archive.startsWith(root + QStringLiteral("b/"))) << archive.toStdString();
    KxZip zip(archive);
    std::vector<KxZipInfo> items;
    ASSERT_EQ(zip.GetContent(QString(), items, 1), 1);
    QStringList paths;
    for (const KxZipInfo& item : items)
        paths << item.m_Path;
    paths.sort();
    EXPECT_EQ(paths, (QStringList{QStringLiteral("alt"), QStringLiteral("alt/punkte.txt"), QStringLiteral("plan.dxf")}));

    QDir().mkpath(root + QStringLiteral("c"));
    KxFileView& right = *main.GetFileView2();
    Select(right, {QFileInfo(archive).fileName()});
    // The left pane moves to the empty folder c because a already holds alt/punkte.txt: found in
    // c, the file can only come from the archive.
    left.GetDirSpace().SetFolder(root + QStringLiteral("c"));
    main.ActivateRightView();
    main.UpdateCommandStates();
    ASSERT_TRUE(main.GetAction(33063)->isEnabled());
    modal.onModal(KxUnZipDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        // Compared as QDir, so a closing slash in the edit makes no difference.
        EXPECT_EQ(QDir(d.text(KxUnZipDialog::kTargetEdit)), QDir(root + QStringLiteral("c")));
        d.pressKey(Qt::Key_Return);
    });
    main.GetAction(33063)->trigger();
    QFile unpacked(root + QStringLiteral("c/alt/punkte.txt"));
    ASSERT_TRUE(unpacked.open(QIODevice::ReadOnly));
    EXPECT_EQ(unpacked.readAll(), QByteArray("punkte"));
}

namespace NkZipTestList
{
/// The entry names bsdtar lists for the archive (folders without their closing slash), sorted; "bsdtar failed: ..."
/// when it could not read the archive.
QStringList BsdtarListing(const QString& archive)
{
    QProcess process;
    process.start(QStringLiteral("bsdtar"), {QStringLiteral("-tf"), archive});
    // The wait also returns false when bsdtar does not start or runs longer than 30 seconds. The
    // failure is returned as a single entry, so the caller's comparison prints it.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {QStringLiteral("bsdtar failed: ") + QString::fromUtf8(process.readAllStandardError())};
    QStringList names;
    for (QString line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.endsWith(u'/'))
            line.chop(1);
        names << line;
    }
    // QString sorts by character code, capitals first: "Lageplan 1.dxf" comes before "leer".
    // Expected lists must keep that order.
    names.sort();
    return names;
}
} // namespace NkZipTestList

TEST_F(NkZip, PackedSelectionIsWhatBsdtarListsInTheArchive)
{
    if (QStandardPaths::findExecutable(QStringLiteral("bsdtar")).isEmpty())
        GTEST_SKIP() << "bsdtar (libarchive-tools) is not installed";
    // The names cover a space, a capital extension and a file two folders deep; rest.txt must stay
    // out of the archive.
    nktest::WriteFile(root + QStringLiteral("a/Lageplan 1.dxf"), "plan");
    nktest::WriteFile(root + QStringLiteral("a/roh/tag1/p1.gsi"), "sights");
    nktest::WriteFile(root + QStringLiteral("a/roh/notes.LOG"), "log");
    nktest::WriteFile(root + QStringLiteral("a/punkte.txt"), "punkte");
    nktest::WriteFile(root + QStringLiteral("a/rest.txt"), "not selected");
    // An empty folder shows in the listing only if packing writes an entry for the folder itself.
    QDir().mkpath(root + QStringLiteral("a/leer"));
    QDir().mkpath(root + QStringLiteral("b"));
    CMainFrame& main = OpenFrame({QStringLiteral("L=") + root + QStringLiteral("a"),
                                  QStringLiteral("R=") + root + QStringLiteral("b")});
    Select(*main.GetFileView1(), {QStringLiteral("Lageplan 1.dxf"), QStringLiteral("roh"), QStringLiteral("punkte.txt"),
                                  QStringLiteral("leer")});
    main.ActivateLeftView();
    main.UpdateCommandStates();
    QString archive;
    modal.onModal(KxZipDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        archive = d.text(KxZipDialog::kPathEdit);
        d.pressKey(Qt::Key_Return);
    });
    main.GetAction(33070)->trigger();
    ASSERT_TRUE(QFileInfo::exists(archive)) << archive.toStdString();
    EXPECT_EQ(NkZipTestList::BsdtarListing(archive),
              (QStringList{QStringLiteral("Lageplan 1.dxf"), QStringLiteral("leer"), QStringLiteral("punkte.txt"),
                           QStringLiteral("roh"), QStringLiteral("roh/notes.LOG"), QStringLiteral("roh/tag1"),
                           QStringLiteral("roh/tag1/p1.gsi")}));
}
