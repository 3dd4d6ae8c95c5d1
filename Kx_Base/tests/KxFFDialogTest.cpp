// The file find dialog driven as the user does: criteria ticked in the list, size bounds over plain
// files and the contents of a zip archive, the refusal of contradicting bounds (1193), a search without
// hits (1188), the hit handed back with OK, and the filter and range kept for the next opening.

#include "files/KxZip.h"
#include "files/ui/KxFFDialog.h"
#include "KxInstalledDialogTest.h"
#include "KxSettingsFileHelpers.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
using kxtest::WriteFile;

// Gives a script the dialog object behind its probe. The cast is unchecked, so it holds only in
// scripts registered under the template id of KxFFDialog, as those here are.
KxFFDialog& FFDialog(kxw::test::UiProbe& d)
{
    return static_cast<KxFFDialog&>(*d.dialog());
}

/// Ticks or unticks a criterion as the list reports a click on its check box.
void Tick(kxw::test::UiProbe& d, int criterion, int state)
{
    KxListCtrl* list = FFDialog(d).GetCriteriaList();
    ASSERT_NE(list, nullptr);
    list->SetCheck(criterion, state);
    // SendMessage returns after the dialog has handled the message, so a script can check visible
    // and enabled fields directly after Tick.
    FFDialog(d).SendMessage(kxm::ListCheck, kxw::ListCheck{criterion, state, 1}.encode(),
                          list->GetSafeHwnd().toLParam());
}

// Builds a small tree around a size bound of 100 bytes: files of 99 and 100 bytes, one of 150 in a
// subfolder and a 120-byte text inside an archive. The tests start the dialog on this tree, and
// their scripts tick criteria, press Return and read the dialog's state before it closes.
class FFDialogTest : public kxtest::InstalledDialogTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because the paths below are built on the inherited root.
        InstalledDialogTest::SetUp();
        start = root + QStringLiteral("find/");
        WriteFile(start + "b99.dat", QByteArray(99, 'x'));
        WriteFile(start + "b100.dat", QByteArray(100, 'x'));
        WriteFile(start + "sub/b150.dat", QByteArray(150, 'x'));
        // This folder lies beside the search start, so plan.txt can be reached only through
        // job.zip.
        WriteFile(root + "packing/plan.txt", QByteArray(120, 'p'));
        KxZip zip(start + "job.zip");
        ASSERT_EQ(zip.Pack(root + "packing/", {root + "packing/plan.txt"}, 5), 1);
    }
    QString start;
};
} // namespace

// The lower bound is inclusive: with 100, b99.dat drops out while b100.dat, b150.dat and the
// 120-byte plan.txt remain. The archive itself does not match the filter, but its contents are
// searched.
TEST_F(FFDialogTest, LowerSizeFindsFilesAndArchiveContents)
{
    QStringList rows;
    modal.onModal(KxFFDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Suche Datei(en)"));
        EXPECT_EQ(d.text(IDOK), QStringLiteral("&Suche starten"));
        EXPECT_EQ(d.comboSel(KxFFDialog::kRangeList), 1);  // with all subfolders
        EXPECT_EQ(d.text(KxFFDialog::kFilterBox), QStringLiteral("*.*"));
        d.type(KxFFDialog::kFilterBox, QStringLiteral("*.dat;*.txt"));
        d.click(KxFFDialog::kArchivesCheck);
        Tick(d, 1, 1);
        EXPECT_TRUE(d.visible(KxFFDialog::kLowerSize));
        EXPECT_FALSE(d.visible(KxFFDialog::kTextBox));
        d.type(KxFFDialog::kLowerSize, QStringLiteral("100"));
        // The first Return runs the search and leaves the dialog open with the results. The second
        // one, below, closes it with the current hit.
        d.pressKey(Qt::Key_Return);
        EXPECT_EQ(FFDialog(d).GetState(), KxFFDialog::kResultsShown);
        EXPECT_EQ(d.text(KxFFDialog::kStatus), QStringLiteral("3 Dateien gefunden"));
        EXPECT_EQ(d.text(IDOK), QStringLiteral("&Öffnen"));
        EXPECT_TRUE(d.visible(KxFFDialog::kResults));
        EXPECT_FALSE(d.visible(KxFFDialog::kFilterBox));
        for (const KxFoundFile& found : FFDialog(d).GetResults())
            rows << found.path;
        d.pressKey(Qt::Key_Return);
    });
    KxFFDialog dialog(start, QString(), 1, 1);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Sorting makes the comparison independent of the order in which the search reports its hits.
    rows.sort();
    EXPECT_EQ(rows, QStringList({start + "b100.dat", start + "job.zip/plan.txt", start + "sub/b150.dat"}));
    // Three files were found, but OK hands back a single one, and the test accepts whichever of
    // the three it is.
    ASSERT_EQ(dialog.GetFoundCount(), 1);
    EXPECT_TRUE(rows.contains(dialog.GetFoundFiles().first()));

    // The next opening starts with the filter and the archive search of this one.
    modal.onModal(KxFFDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxFFDialog::kFilterBox), QStringLiteral("*.dat;*.txt"));
        EXPECT_EQ(d.check(KxFFDialog::kArchivesCheck), 1);
        d.close();
    });
    KxFFDialog again(start, QString(), 1, 0);
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}

TEST_F(FFDialogTest, ContradictingSizesSelectTheLowerBound)
{
    modal.onBoxContaining(QStringLiteral("Die erste Dateigröße muss kleiner sein als die zweite."), 1);
    modal.onModal(KxFFDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        Tick(d, 1, 1);
        d.type(KxFFDialog::kLowerSize, QStringLiteral("200"));
        Tick(d, 2, 1);
        d.type(KxFFDialog::kUpperSize, QStringLiteral("100"));
        d.pressKey(Qt::Key_Return);
        // The bounds 200 and 100 contradict each other, so no search starts. Selecting criterion 1
        // brings its field back into view and hides the upper one, although the upper was the last
        // edited.
        EXPECT_EQ(FFDialog(d).GetState(), KxFFDialog::kForm);
        EXPECT_EQ(FFDialog(d).GetCriteriaList()->GetCurSel(), 1);
        EXPECT_TRUE(d.visible(KxFFDialog::kLowerSize));
        EXPECT_FALSE(d.visible(KxFFDialog::kUpperSize));
        d.close();
    });
    KxFFDialog dialog(start, QString(), 1, 1);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(FFDialogTest, NothingFoundShowsTheFormAgain)
{
    modal.onBoxContaining(QStringLiteral("Keine Datei gefunden"), 1);
    modal.onModal(KxFFDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        // No file in the tree ends in .nix, so the search runs and comes back empty.
        d.type(KxFFDialog::kFilterBox, QStringLiteral("*.nix"));
        d.pressKey(Qt::Key_Return);
        // After the message the dialog is back in its input state, ready for another filter, and
        // the button offers a search again.
        EXPECT_EQ(FFDialog(d).GetState(), KxFFDialog::kForm);
        EXPECT_TRUE(d.visible(KxFFDialog::kFilterBox));
        EXPECT_EQ(d.text(IDOK), QStringLiteral("&Suche starten"));
        d.close();
    });
    KxFFDialog dialog(start, QString(), 1, 1);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.GetFoundFiles().isEmpty());
}

TEST_F(FFDialogTest, FolderNamesAreOfferedOnlyWithoutSizeCriteria)
{
    modal.onModal(KxFFDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_TRUE(d.enabled(KxFFDialog::kFolderNamesCheck));
        d.click(KxFFDialog::kFolderNamesCheck);
        // Ticking a size criterion both disables the folder option and clears its tick. Unticking
        // the criterion enables the option again.
        Tick(d, 2, 1);
        EXPECT_FALSE(d.enabled(KxFFDialog::kFolderNamesCheck));
        EXPECT_EQ(d.check(KxFFDialog::kFolderNamesCheck), 0);
        Tick(d, 2, 0);
        EXPECT_TRUE(d.enabled(KxFFDialog::kFolderNamesCheck));
        d.close();
    });
    KxFFDialog dialog(start, QString(), 1, 1);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
