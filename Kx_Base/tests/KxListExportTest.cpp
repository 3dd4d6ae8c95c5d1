// Export of the rows to text files through the export dialog (2861): assignment, separator, preview,
// quoting with the blank, the comment header, appending, and a check of the written files with
// Python's csv reader where the format allows it.

#include "KxListImExTestHelpers.h"
#include "list/ui/KxListExportDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

namespace
{
using kxw::test::UiProbe;
constexpr unsigned kDialog = KxListExportDialog::kTemplateId;
const int kComment = KxListImExDialog::kCommentCheckId;

// The tests share one course: Prepare fills the list, the dialogs are scripted on a ModalDriver,
// OnEditExport runs, and the written file is read back. The scripts must be registered before
// OnEditExport, because the dialogs open and are answered inside that call.
class KxListExport : public kxtest::ImExFixture
{
protected:
    void ChooseFile(kxw::test::ModalDriver& modal, const QString& name)
    {
        // The base class must be named here. This two-parameter overload hides the inherited one,
        // so an unqualified call with three arguments would not compile.
        ImExFixture::ChooseFile(modal, name, QStringLiteral("Export auf Datei"));
    }
    /// The file's lines as written (ANSI), without the last line end.
    QStringList Lines(const QString& name) const
    {
        QByteArray bytes = kxtest::ReadAll(Path(name));
        // The end marks (0x1A) go first, since the check for the last line end would not match
        // while they follow it.
        while (bytes.endsWith('\x1a'))
            bytes.chop(1);
        // A single line end is removed, so an extra blank line at the end of a file still shows up
        // as an empty entry. An empty file gives one empty string, not an empty list.
        if (bytes.endsWith("\r\n"))
            bytes.chop(2);
        return QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    }
    /// Script: assignment per column (combo indices), separator index, comment check box, file, OK.
    static void Export(UiProbe& d, const QList<int>& assignment, int separator, bool comment)
    {
        // The position in the list is the column and the value is its file element, with 0 for a
        // column that is not written. {2, 0, 1} puts the first column into element 2, skips the
        // second and puts the third into element 1. Combos past the end of the list keep what the
        // dialog preset.
        for (int column = 0; column < assignment.size(); ++column)
            d.select(KxListImExDialog::ComboId(column), assignment[column]);
        d.select(KxListImExDialog::kSeparatorComboId, separator);
        // A click toggles the box, so it is clicked only when its present state differs from the
        // wanted one.
        if (d.check(kComment) != int(comment))
            d.click(kComment);
        d.click(KxListImExDialog::kFileButtonId);
        d.click(IDOK);
    }
};

TEST_F(KxListExport, writesTheAssignedElementsOfEveryRowInListOrder)
{
    Prepare(QStringLiteral("Punkt|Code|Höhe"), {"x|y|z|", "a b|c|d|"});
    // The second row is made current so that the line field has something other than 1 to show;
    // the field counts from 1.
    imex.SetCurSel(1);
    kxw::test::ModalDriver modal;
    ChooseFile(modal, QStringLiteral("out.txt"));
    modal.onModal(kDialog, [](UiProbe& d) {
        EXPECT_EQ(d.comboSel(KxListImExDialog::kSeparatorComboId), 2); // the list's export separator ";"
        EXPECT_EQ(d.text(KxListImExDialog::kLineFieldId), QStringLiteral("2")); // the current row
        // The combo index equals the element number, so 100 entries are the unassigned entry 0 and
        // the elements 1 to 99.
        EXPECT_EQ(d.comboItems(KxListImExDialog::ComboId(2)).size(), 100);
        EXPECT_EQ(d.comboItems(KxListImExDialog::ComboId(2)).value(7), QStringLiteral("Dateielement (7)"));
        d.select(KxListImExDialog::ComboId(0), 2);
        d.select(KxListImExDialog::ComboId(1), 0);
        d.select(KxListImExDialog::ComboId(2), 1);
        d.ctrl(KxListImExDialog::kLineFieldId)->SetText(QStringLiteral("1"));
        d.kickIdle();
        EXPECT_EQ(d.text(KxListExportDialog::kPreviewId), QStringLiteral("z;x;"));
        if (d.check(kComment))
            d.click(kComment);
        d.click(KxListImExDialog::kFileButtonId);
        d.click(IDOK);
    });
    imex.OnEditExport();
    EXPECT_EQ(kxtest::ReadAll(Path("out.txt")).replace('\x1a', ""), QByteArray("z;x;\r\nd;a b;\r\n"));
}

TEST_F(KxListExport, quotesEveryElementWithTheBlankWhenATextIsEmpty)
{
    Prepare(QStringLiteral("Punkt|Code|Höhe"), {"P 1||5.5|", "P2|K|7|"});
    kxw::test::ModalDriver modal;
    ChooseFile(modal, QStringLiteral("blank.txt"));
    // Punkt is element 1, Code element 3 and Höhe is left out, which leaves a gap at element 2.
    // The first row therefore ends in two quoted empties, one for the gap and one for its empty
    // Code.
    modal.onModal(kDialog, [](UiProbe& d) { Export(d, {1, 3, 0}, 4, false); });
    imex.OnEditExport();
    // Element 2 has no column: two quotes; the line writer drops the trailing blank.
    EXPECT_EQ(Lines(QStringLiteral("blank.txt")), (QStringList{"\"P 1\" \"\" \"\"", "\"P2\" \"\" \"K\""}));
}

TEST_F(KxListExport, refusesAnElementGivenToTwoColumnsAndWritesNothing)
{
    Prepare(QStringLiteral("Punkt|Code|Höhe"), {"x|y|z|"});
    kxw::test::ModalDriver modal;
    ChooseFile(modal, QStringLiteral("two.txt"));
    modal.onBox(QStringLiteral("Das Dateielement Nummer (2) wird von 2 verschiedenen Spalten der Liste erzeugt. "
                               "Bitte bereinigen Sie den Widerspruch."),
                1);
    modal.onModal(kDialog, [](UiProbe& d) {
        // The first two columns both claim element 2, which is the number and the count the
        // message names.
        Export(d, {2, 2, 1}, 2, false);
        // The refusal leaves the dialog open, so the script has to close it itself for
        // OnEditExport to return.
        EXPECT_TRUE(d.ctrl(IDOK)->IsWindowVisible());
        d.close();
    });
    imex.OnEditExport();
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(Path("two.txt")));
}

TEST_F(KxListExport, appendsTheHeaderAndRowsToAnExistingFile)
{
    Prepare(QStringLiteral("Punkt|Code|Höhe"), {"x|y|z|"});
    // The old content ends with a line end, so the appended header starts on a line of its own.
    kxtest::WriteFile(Path("old.txt"), "alt\r\n");
    kxw::test::ModalDriver modal;
    ChooseFile(modal, QStringLiteral("old.txt"));
    modal.onBox(QStringLiteral("Die Datei old.txt existiert schon."), -2); // "&Daten anhängen"
    modal.onModal(kDialog, [](UiProbe& d) { Export(d, {2, 0, 1}, 2, true); });
    imex.OnEditExport();
    const QStringList lines = Lines(QStringLiteral("old.txt"));
    const QString dashes = u'!' + QString(85, u'-');
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("alt"));
    EXPECT_EQ(lines[1], dashes);
    // The middle of this line changes with the time of the run, so only its fixed start and end
    // are compared.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("! Folgende Daten wurden am "))) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(" als Export einer Dialogliste erzeugt.")));
    // The prompts follow the element order, not the column order; Code has element 0 and is
    // missing.
    EXPECT_EQ(lines[3], QString::fromUtf8("! Elementfolge: Höhe;Punkt;"));
    EXPECT_EQ(lines[4], dashes);
    EXPECT_EQ(lines[5], QStringLiteral("z;x;"));
}

TEST_F(KxListExport, ctrlEDoesNothingOnAnEmptyListOrWithoutPermission)
{
    Prepare(QStringLiteral("Punkt|Code"), {});
    kxw::test::ModalDriver modal; // fails the test when a dialog opens
    imex.OnEditExport();
    // With a row present, emptiness can no longer be what keeps the dialog shut; that leaves the
    // AllowFileImEx call that follows.
    imex.InsertItem(0, QStringLiteral("x|y|"), 1);
    imex.AllowFileImEx(QStringLiteral("Test"), u';', 1);
    imex.OnEditExport();
    EXPECT_TRUE(modal.dialogs().isEmpty());
}

/// The rows of a file as Python's csv reader gives them, or null when there is no python3.
std::optional<QJsonArray> ReadWithPythonCsv(const QString& path, char16_t delimiter)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // No python3 gives null, which the caller turns into a skip. A failed run instead gives an
    // array holding the error text, which cannot equal the expected rows, so the comparison fails
    // and prints the reason.
    if (python.isEmpty())
        return std::nullopt;
    QProcess process;
    // Path and delimiter travel as separate arguments without a shell, so blanks in the path or a
    // tab as delimiter need no quoting.
    process.start(python, {QStringLiteral("-c"),
                           QStringLiteral("import csv, json, sys\n"
                                          "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
                                          "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2]))))\n"),
                           path, QString(QChar(delimiter))});
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return QJsonArray{QStringLiteral("python failed: ") + QString::fromUtf8(process.readAllStandardError())};
    return QJsonDocument::fromJson(process.readAllStandardOutput()).array();
}

TEST_F(KxListExport, writesFilesThatPythonsCsvReaderSplitsIntoTheCells)
{
    Prepare(QStringLiteral("Punkt|Code|Höhe"), {"1001|G 12|5.5|", "1002||-3.25|"});
    // Each pair is the combo index and the character it stands for. The blank, index 4, is left
    // out: its lines lose the trailing separator and would not give the extra empty cell expected
    // below.
    const std::pair<int, char16_t> separators[] = {{0, u'|'}, {1, u'\t'}, {2, u';'}, {3, u','}};
    for (const auto& [index, separator] : separators) {
        // A new name per separator keeps the question about an existing file from coming up.
        const QString name = QStringLiteral("csv%1.txt").arg(index);
        kxw::test::ModalDriver modal;
        ChooseFile(modal, name);
        // The init capture makes a plain copy, because a structured binding cannot be captured
        // directly before C++20.
        modal.onModal(kDialog, [index = index](UiProbe& d) { Export(d, {1, 2, 3}, index, false); });
        imex.OnEditExport();
        const std::optional<QJsonArray> rows = ReadWithPythonCsv(Path(name), separator);
        // The skip leaves the whole test in the first pass, after one export has already run.
        if (!rows)
            GTEST_SKIP() << "python3 is not installed";
        // Each line ends with the separator, so the reader sees one empty cell more.
        const QJsonArray expected{QJsonArray{"1001", "G 12", "5.5", ""}, QJsonArray{"1002", "", "-3.25", ""}};
        EXPECT_EQ(*rows, expected) << index;
    }
}
} // namespace
