// Import of rows from text files through the import dialog (2860): file choice, sample line and
// separator detection, the assignment boxes, and the rows inserted.

#include "KxListImExTestHelpers.h"
#include "list/ui/KxListImportDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxUiProbe.h"

namespace
{
using kxw::test::UiProbe;
// The file button opens a second dialog from inside this one, so each test scripts the file dialog
// before the import command runs.
constexpr unsigned kDialogListImport = KxListImportDialog::kTemplateId;

// Narrows the base fixture to the import: its two-argument ChooseFile hides the three-argument one
// of the base and fixes the caption the file dialog must show.
class KxListImport : public kxtest::ImExFixture
{
protected:
    /// Answers the next file dialog with the file of name.
    void ChooseFile(kxw::test::ModalDriver& modal, const QString& name)
    {
        // The qualification is needed because the overload here hides the base version, so an
        // unqualified call with three arguments would not compile.
        ImExFixture::ChooseFile(modal, name, QStringLiteral("Import von Datei"));
    }
};

// Of the six lines, the two with "!" and the empty one give no row, which leaves a;b;c, 1;2;3 and
// the blanks.
TEST_F(KxListImport, insertsOneRowPerDataLineWithTheAssignedElements)
{
    Prepare(QStringLiteral("Punkt|Code"), {"x|y|"});
    kxtest::WriteFile(Path("in.txt"), "! Kopf\r\na;b;c\r\n\r\n1;2;3\r\n   \r\n! Ende\r\n");
    // The driver and its handlers must stand before OnEditImport, which runs the dialogs modally
    // and returns when they are closed.
    kxw::test::ModalDriver modal;
    ChooseFile(modal, QStringLiteral("in.txt"));
    modal.onModal(kDialogListImport, [](UiProbe& d) {
        EXPECT_TRUE(d.enabled(KxListImportDialog::kReplaceCheckId));
        EXPECT_EQ(d.check(KxListImportDialog::kReplaceCheckId), 1); // the list holds one row
        EXPECT_FALSE(d.enabled(KxListImExDialog::kLineFieldId));
        d.click(KxListImExDialog::kFileButtonId);
        EXPECT_EQ(d.text(KxListImExDialog::kLineFieldId), QStringLiteral("2")); // the first data line
        EXPECT_EQ(d.comboSel(KxListImExDialog::kSeparatorComboId), 2);       // ";" detected
        // Entry 0 imports nothing and entry n is element n of the sample line, so a selected index
        // is also an element number.
        EXPECT_EQ(d.comboItems(KxListImExDialog::ComboId(1)),
                  (QStringList{"Kein Import", "a (1)", "b (2)", "c (3)"}));
        // The first column takes element 3 and the second element 1, so "a;b;c" becomes c|a and
        // "1;2;3" becomes 3|1.
        d.select(KxListImExDialog::ComboId(0), 3);
        d.select(KxListImExDialog::ComboId(1), 1);
        d.click(IDOK);
    });
    imex.OnEditImport();
    // The comment lines are never rows; the line of blanks is one.
    EXPECT_EQ(Rows(), (QStringList{"c|a", "3|1", "|"}));
    EXPECT_EQ(imex.GetCurSel(), 0);
    // Prepare gave its one row the key 100; the second imported row has the key 1.
    EXPECT_EQ(imex.GetKey(1), 1u);
    // The message for the current row counts row x 1000 + 1: row 0 gives 1 here, and row 2 gives
    // 2001 in the append test.
    EXPECT_TRUE(owner.log.contains(QStringLiteral("1030:1")));
    EXPECT_EQ(owner.log.last(), QStringLiteral("1041:0"));
    // The import flag must be back at 0 once the command has returned.
    EXPECT_EQ(imex.IsInFileImport(), 0);
}

TEST_F(KxListImport, appendsAfterTheLastRowAndMakesTheFirstNewRowCurrent)
{
    Prepare(QStringLiteral("Punkt|Code"), {"x|y|", "u|v|"});
    kxtest::WriteFile(Path("in.txt"), "p|q\nr|s\n");
    kxw::test::ModalDriver modal;
    ChooseFile(modal, QStringLiteral("in.txt"));
    modal.onModal(kDialogListImport, [](UiProbe& d) {
        // With two rows the replace box starts unchecked, unlike the list of one row above. Left
        // that way, the import appends.
        EXPECT_EQ(d.check(KxListImportDialog::kReplaceCheckId), 0);
        d.click(KxListImExDialog::kFileButtonId);
        EXPECT_EQ(d.comboSel(KxListImExDialog::kSeparatorComboId), 0); // "|" detected, LF line ends
        EXPECT_EQ(d.comboSel(KxListImExDialog::ComboId(0)), 1);        // default assignment 1|2|
        d.click(IDOK);
    });
    imex.OnEditImport();
    EXPECT_EQ(Rows(), (QStringList{"x|y", "u|v", "p|q", "r|s"}));
    // The list held rows 0 and 1, so the first imported row is row 2.
    EXPECT_EQ(imex.GetCurSel(), 2);
    EXPECT_TRUE(owner.log.contains(QStringLiteral("1030:2001")));
}

TEST_F(KxListImport, refusesAFileWithoutDataLinesAndKeepsTheFormerFile)
{
    Prepare(QStringLiteral("Punkt|Code"), {});
    kxtest::WriteFile(Path("empty.txt"), "! nur Kommentar\r\n\r\n");
    kxw::test::ModalDriver modal;
    ChooseFile(modal, QStringLiteral("empty.txt"));
    // The box opens while the click on the file button is still being handled, so its answer has
    // to be scripted beforehand.
    modal.onBox(QString::fromUtf8("Die Datei ist entweder ganz leer oder sie enthält nur Kommentarzeilen."), 1);
    modal.onModal(kDialogListImport, [](UiProbe& d) {
        EXPECT_FALSE(d.enabled(KxListImportDialog::kReplaceCheckId)); // an empty list
        d.click(KxListImExDialog::kFileButtonId);
        // No file was loaded before, so keeping the former state means an empty name and a line
        // field that stays disabled.
        EXPECT_TRUE(d.text(KxListImExDialog::kFileNameId).isEmpty());
        EXPECT_FALSE(d.enabled(KxListImExDialog::kLineFieldId));
        d.close();
    });
    imex.OnEditImport();
    EXPECT_EQ(imex.GetItemCount(), 0);
    EXPECT_TRUE(owner.log.isEmpty());
}

TEST_F(KxListImport, beepsAtACommentSampleLineAndDetectsTheSeparatorAgain)
{
    Prepare(QStringLiteral("Punkt|Code"), {});
    kxtest::WriteFile(Path("in.txt"), "a,b\r\n! x|y\r\nc d\r\n");
    // Has to exist before the dialog runs; the handler refers to it while OnEditImport is still on
    // the stack.
    kxw::RecordingBeep beep;
    kxw::test::ModalDriver modal;
    ChooseFile(modal, QStringLiteral("in.txt"));
    modal.onModal(kDialogListImport, [&beep](UiProbe& d) {
        d.click(KxListImExDialog::kFileButtonId);
        EXPECT_EQ(d.comboSel(KxListImExDialog::kSeparatorComboId), 3); // ","
        d.ctrl(KxListImExDialog::kLineFieldId)->SetText(QStringLiteral("2"));
        EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONWARNING});
        EXPECT_EQ(d.comboItems(KxListImExDialog::ComboId(0)), (QStringList{"Kein Import", "a (1)", "b (2)"}));
        // The separator stays as chosen for another line of the same file.
        d.ctrl(KxListImExDialog::kLineFieldId)->SetText(QStringLiteral("3"));
        // With "," still in force, "c d" has no separator in it and stays one element.
        EXPECT_EQ(d.comboItems(KxListImExDialog::ComboId(0)), (QStringList{"Kein Import", "c d (1)"}));
        // Entry 4 splits at the blank, which turns the one element into c and d.
        d.select(KxListImExDialog::kSeparatorComboId, 4);
        EXPECT_EQ(d.comboItems(KxListImExDialog::ComboId(0)), (QStringList{"Kein Import", "c (1)", "d (2)"}));
        d.close();
    });
    imex.OnEditImport();
    EXPECT_EQ(imex.GetItemCount(), 0);
}

TEST_F(KxListImport, givesEveryAssignmentBoxItsOwnIdInAWideList)
{
    QStringList titles;
    for (int i = 0; i < 40; ++i)
        titles << QStringLiteral("S%1").arg(i);
    Prepare(titles.join(u'|'), {});
    // No file is scripted: the boxes are built from the list's titles and exist before a file is
    // chosen.
    kxw::test::ModalDriver modal;
    modal.onModal(kDialogListImport, [](UiProbe& d) {
        QSet<int> ids;
        for (int column = 0; column < 40; ++column) {
            ASSERT_TRUE(d.has(KxListImExDialog::LabelId(column))) << column;
            ASSERT_TRUE(d.has(KxListImExDialog::ComboId(column))) << column;
            ids << KxListImExDialog::LabelId(column) << KxListImExDialog::ComboId(column);
        }
        // The set drops duplicates, so 40 labels and 40 boxes give 80 only if no id is used twice.
        EXPECT_EQ(ids.size(), 80);
        // Each box lies below the one before; OK moved below the last.
        EXPECT_GT(d.rect(KxListImExDialog::ComboId(39)).top(), d.rect(KxListImExDialog::ComboId(38)).bottom());
        EXPECT_GT(d.rect(IDOK).top(), d.rect(KxListImExDialog::ComboId(39)).bottom());
        d.close();
    });
    imex.OnEditImport();
}

TEST_F(KxListImport, ctrlIDoesNothingWithoutTheOwnersPermission)
{
    Prepare(QStringLiteral("Punkt|Code"), {"x|y|"});
    // Must follow Prepare, which sets the permission to 3. The value 2 lacks the lowest bit, and
    // the import command then opens nothing.
    imex.AllowFileImEx(QStringLiteral("Test"), u';', 2);
    kxw::test::ModalDriver modal; // fails the test when a dialog opens
    imex.OnEditImport();
    EXPECT_TRUE(modal.dialogs().isEmpty());
}
} // namespace
