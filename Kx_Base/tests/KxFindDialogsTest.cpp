// The modeless find, replace and replace-by-table dialogs on an editor control: find next from the dialog, the
// buttons the search text allows, replace all inside the marked area in one undo step, a replace table loaded from
// a file and applied in one undo step (the longer search text first), the default DOS-WIN.TAB turning a DOS text
// read as ANSI into the ANSI text, a missing or overlong table line refused with the table's message, and the
// three dialogs opened modal on recorded steps (event mode: the buttons choose the mode, nothing is searched), the
// progress of replace all in the replace dialog, and the table editor's list with its save questions.
#include "KxEditDialogsTestHelpers.h"
#include "KxTestEnv.h"
#include "editor/KxFindData.h"
#include "editor/KxFindEvent.h"
#include "editor/KxRecordEventDialogs.h"
#include "editor/KxReplEvent.h"
#include "editor/KxTableRepEvent.h"
#include "editor/ui/KxEdiTableDialog.h"
#include "editor/ui/KxEditFindDialogs.h"
#include "editor/ui/KxFindDialog.h"
#include "editor/ui/KxReplaceDialog.h"
#include "editor/ui/KxTableRepDialog.h"
#include "list/ui/KxListCtrl.h"
#include "framework/ui/KxCommandIcons.h"
#include "platform/KxApp.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriver.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QAbstractButton>
#include <QFile>
#include <gtest/gtest.h>

using namespace kxw;

namespace
{
// Common ground of the tests: opens a dialog the way the view's command does and reads back what
// the editor and the recorded questions show. Googletest builds a new fixture for each test, so
// the recorded messages start empty every time.
class FindDialogsTest : public kxtest::EditDialogsFixture
{
protected:
    // Opens by toggling, so the dialog of this kind must be closed beforehand; called on an open
    // one, it would close it. The result is null when the editor's slot is empty or holds another
    // class, which is why callers assert it before they build a probe.
    template <class D> D* Open(KxEditFindDialogs::Kind kind)
    {
        KxEditFindDialogs::Toggle(editor, kind, &feedback);
        kxw::Wnd* slot = kind == KxEditFindDialogs::kFind      ? editor.m_pFindDlg
                         : kind == KxEditFindDialogs::kReplace ? editor.m_pReplaceDlg
                                                               : editor.m_pExtraDlg;
        return dynamic_cast<D*>(slot);
    }
    // Writes the bytes as they are: without the text flag of QFile the "\r\n" in the tables is not
    // translated on any platform. The file is closed when the function returns, so the content is
    // on disk before a dialog reads it. EXPECT is used because ASSERT needs a function returning
    // void.
    QString WriteFile(const QString& name, const QByteArray& content)
    {
        const QString path = temp.path() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // Collects every question and note since the test began, oldest first. Tests therefore use the
    // first entry for a message that must come before all others and last() for the closing
    // report.
    QStringList Messages() const
    {
        QStringList texts;
        for (const auto& asked : feedback.Questions()) texts << asked.question.Formatted();
        return texts;
    }
    // Gives the selection as "line:column-line:column", all counted from 0, the end column lying
    // behind the last selected character. "1:6-1:11" is thus the five characters "110.0" in the
    // second line.
    QString Selected()
    {
        std::int64_t l1 = 0, c1 = 0, l2 = 0, c2 = 0;
        editor.GetSel(&l1, &c1, &l2, &c2);
        return QStringLiteral("%1:%2-%3:%4").arg(l1).arg(c1).arg(l2).arg(c2);
    }
    KxRecordingFeedback feedback;
};

TEST_F(FindDialogsTest, FindNextFromTheDialogSelectsTheTextAndTheTextDecidesTheButtons)
{
    auto* dialog = Open<KxFindDialog>(KxEditFindDialogs::kFind);
    ASSERT_TRUE(dialog);
    test::UiProbe probe(dialog);
    EXPECT_EQ(probe.caption(), QStringLiteral("Suche Textstelle"));
    // The dot keeps this text from being a line number, and it holds no wildcard, so both the line
    // and the joker button stay closed.
    probe.type(KxFindDialog::kTextId, QStringLiteral("110.0"));
    EXPECT_FALSE(probe.enabled(KxFindDialog::kLineId));
    EXPECT_FALSE(probe.enabled(KxFindDialog::kJokerId));
    probe.click(KxFindDialog::kNextId);
    EXPECT_EQ(Selected(), QStringLiteral("1:6-1:11"));
    EXPECT_TRUE(Messages().isEmpty());

    // The buttons follow each change of the text at once, without a search: "*" opens the joker
    // button, a plain number opens the line button and closes the joker again.
    probe.type(KxFindDialog::kTextId, QStringLiteral("1*0"));
    EXPECT_TRUE(probe.enabled(KxFindDialog::kJokerId));
    probe.type(KxFindDialog::kTextId, QStringLiteral("3"));
    EXPECT_TRUE(probe.enabled(KxFindDialog::kLineId));
    EXPECT_FALSE(probe.enabled(KxFindDialog::kJokerId));
    // A character code written as <#65> ticks the codes option by itself; the test never clicks
    // it.
    probe.type(KxFindDialog::kTextId, QStringLiteral("<#65>x"));
    EXPECT_EQ(probe.check(KxFindDialog::kCodesId), 1);

    // The command again closes the dialog.
    KxEditFindDialogs::Toggle(editor, KxEditFindDialogs::kFind, &feedback);
    EXPECT_EQ(editor.m_pFindDlg, nullptr);
}

TEST_F(FindDialogsTest, TheSearchButtonsCarryTheirToolTipsAndPictures)
{
    struct Case
    {
        KxEditFindDialogs::Kind kind;
        int id;
        const char* tip;
    };
    const Case cases[] = {
        {KxEditFindDialogs::kFind, KxFindDialog::kPrevId, "Suche nach oben (Groß+F3)"},
        {KxEditFindDialogs::kFind, KxFindDialog::kTextId, "Text oder Zeilennummer"},
        {KxEditFindDialogs::kReplace, KxReplaceDialog::kLastId, "Suche letzte Textstelle (Strg+Groß+F3)"},
        {KxEditFindDialogs::kTable, KxTableRepDialog::kAllId, "Alle weiteren ersetzen"},
    };
    // The window is fetched as the common base class, which lets one loop serve all three dialogs.
    for (const Case& c : cases) {
        auto* dialog = Open<KxEditFindWindow>(c.kind);
        ASSERT_TRUE(dialog);
        kxw::ToolInfo info;
        QString text;
        EXPECT_TRUE(dialog->GetToolTip().GetToolInfo(info, text, dialog->GetDlgItem(c.id), 0)) << c.id;
        EXPECT_EQ(text, QString::fromUtf8(c.tip));
        auto* button = qobject_cast<QAbstractButton*>(dialog->GetDlgItem(c.id)->GetWidget());
        // The button must have a picture exactly when the command icons know one for its id.
        // Controls that are no buttons, such as the text field, give a null cast and are left out.
        if (button) EXPECT_EQ(button->icon().isNull(), KxCommandIcons::Icon(unsigned(c.id)).isNull()) << c.id;
        // Closing is needed before the next round: the first two cases use the same dialog, and a
        // second toggle on an open one would close it instead of opening it.
        KxEditFindDialogs::Toggle(editor, c.kind, &feedback);
    }
}

TEST_F(FindDialogsTest, GoToLineCorrectsANumberBeyondTheText)
{
    auto* dialog = Open<KxFindDialog>(KxEditFindDialogs::kFind);
    ASSERT_TRUE(dialog);
    test::UiProbe probe(dialog);
    probe.type(KxFindDialog::kTextId, QStringLiteral("99"));
    // The answer has to be queued before the click, because the question is asked and answered
    // while the click is still being handled.
    feedback.AnswerNext(1);
    probe.click(KxFindDialog::kLineId);
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].startsWith(QStringLiteral("Die Zeilennummer wurde auf 4 korrigiert.")));
    EXPECT_EQ(editor.m_Line, 3);
}

TEST_F(FindDialogsTest, GoToLineZeroGoesToTheLastLineAndANumberWithinTheTextWithoutAMessage)
{
    auto* dialog = Open<KxFindDialog>(KxEditFindDialogs::kFind);
    ASSERT_TRUE(dialog);
    test::UiProbe probe(dialog);
    probe.type(KxFindDialog::kTextId, QStringLiteral("2"));
    probe.click(KxFindDialog::kLineId);
    EXPECT_EQ(editor.m_Line, 1);
    // Zero is a valid entry meaning the last line, not a number to be corrected, so it must leave
    // no message behind, unlike 99 in the test above.
    probe.type(KxFindDialog::kTextId, QStringLiteral("0"));
    probe.click(KxFindDialog::kLineId);
    EXPECT_EQ(editor.m_Line, 3) << "the line after the last line end";
    EXPECT_EQ(editor.m_Col, 0);
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(FindDialogsTest, TheSelectionWithinALineLeadsTheHistoryOnceAndTheAreaOptionStaysOff)
{
    const QString end(QChar(127));
    // Character 127 ends each entry of the history string, the last one included.
    app.GetFindData()->SetFindEntries(QStringLiteral("1002") + end + QStringLiteral("1003") + end, {}, {}, nullptr);
    // Selects "1003" in the third line, which is already the second history entry. It must move to
    // the front rather than appear twice, so the list becomes 1003, 1002.
    editor.SetSel(2, 0, 2, 4, 1, 1);
    auto* dialog = Open<KxFindDialog>(KxEditFindDialogs::kFind);
    ASSERT_TRUE(dialog);
    test::UiProbe probe(dialog);
    EXPECT_EQ(probe.comboItems(KxFindDialog::kTextId), (QStringList{"1003", "1002"}));
    EXPECT_EQ(probe.text(KxFindDialog::kTextId), QStringLiteral("1003"));
    EXPECT_EQ(probe.check(KxFindDialog::kAreaId), 0);
}

TEST_F(FindDialogsTest, ReplaceAllInTheMarkedAreaChangesOnlyItAndUndoesInOneStep)
{
    const QString before = editor.GetText();
    // The marking crosses a line end, and this is what turns the area option on when the dialog
    // opens; a selection inside one line leaves it off. Its end, column 10 of the second line,
    // lies right behind the dot of "110.000".
    editor.SetSel(0, 0, 1, 10, 1, 1);
    auto* dialog = Open<KxReplaceDialog>(KxEditFindDialogs::kReplace);
    ASSERT_TRUE(dialog);
    test::UiProbe probe(dialog);
    EXPECT_EQ(probe.check(KxReplaceDialog::kAreaId), 1);
    // Replace all stays closed until a first search has found something, so the test has to press
    // the first button before it.
    EXPECT_FALSE(probe.enabled(KxReplaceDialog::kAllId));
    probe.type(KxReplaceDialog::kTextId, QStringLiteral("00"));
    probe.type(KxReplaceDialog::kReplaceTextId, QStringLiteral("##"));
    probe.click(KxReplaceDialog::kFirstId);
    ASSERT_TRUE(probe.enabled(KxReplaceDialog::kAllId));
    probe.click(KxReplaceDialog::kAllId);
    // Only what lies in the marked area: all of line 1, line 2 up to column 10.
    EXPECT_EQ(editor.GetLineText(0, 0), QStringLiteral("1##1  1##.##0  2##.##0"));
    // Only "1002" changes in this line, as the zeros of "110.000" begin at column 10, where the
    // area ends. With five places in the first line this makes the 6 of the report. Matches do not
    // overlap, so "000" becomes "##0".
    EXPECT_EQ(editor.GetLineText(1, 0), QStringLiteral("1##2  110.000  205.000"));
    EXPECT_EQ(editor.GetLineText(2, 0), QStringLiteral("1003  120.000  210.000"));
    ASSERT_FALSE(Messages().isEmpty());
    EXPECT_EQ(Messages().last(), QStringLiteral("Insgesamt wurden 6 Fundstellen ersetzt"));
    std::int64_t column = 0;
    // A single undo must bring back all six places; if each replacement were a step of its own,
    // the text would still differ here.
    editor.GetEditBase()->UndoEdit(&column);
    EXPECT_EQ(editor.GetText(), before);
}

TEST_F(FindDialogsTest, ATableFromAFileIsAppliedWithTheLongerSearchTextFirstInOneUndoStep)
{
    editor.Empty();
    editor.LoadText(QStringLiteral("ab a cab\r\nb\r\n"), 0, 0);
    // The shorter text comes first in the file on purpose. Taken in file order, "a" would turn
    // "ab" into "xb"; with the longer text first, "ab a cab" becomes "y x cy", three places in
    // all.
    const QString table = WriteFile(QStringLiteral("AB.TAB"), "\"a\" \"x\"\r\n\"ab\" \"y\"\r\n");
    auto* dialog = Open<KxTableRepDialog>(KxEditFindDialogs::kTable);
    ASSERT_TRUE(dialog);
    test::UiProbe probe(dialog);
    EXPECT_EQ(probe.caption(), QStringLiteral("Ersetze nach Tabelle"));
    probe.type(KxTableRepDialog::kTableId, table);
    probe.click(KxTableRepDialog::kFirstId);
    // The found text appears in capitals although text and table hold "ab"; the case option has
    // not been clicked in this test.
    EXPECT_EQ(probe.text(KxTableRepDialog::kFoundId), QStringLiteral("AB"));
    EXPECT_EQ(probe.text(KxTableRepDialog::kChangeId), QStringLiteral("y"));
    probe.click(KxTableRepDialog::kAllId);
    EXPECT_EQ(editor.GetText(), QStringLiteral("y x cy\r\nb\r\n"));
    ASSERT_FALSE(Messages().isEmpty());
    EXPECT_EQ(Messages().last(), QStringLiteral("Insgesamt wurden 3 Fundstellen ersetzt"));
    std::int64_t column = 0;
    editor.GetEditBase()->UndoEdit(&column);
    EXPECT_EQ(editor.GetText(), QStringLiteral("ab a cab\r\nb\r\n"));
}

TEST_F(FindDialogsTest, TheDefaultTableTurnsADosTextReadAsAnsiIntoTheAnsiText)
{
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("replacetable/dos437.txt")),
                            temp.path() + QStringLiteral("/DOS.TXT")));
    ASSERT_EQ(editor.LoadFile(temp.path() + QStringLiteral("/DOS.TXT"), 0), 1);
    const QString table = temp.path() + QStringLiteral("/DOS-WIN.TAB");
    // The table is copied beside the text, so the dialog works on a copy in the temporary folder
    // and the delivered file is not touched.
    ASSERT_TRUE(QFile::copy(kxtest::DataFolder() + QStringLiteral("/../../../data/DOS-WIN.TAB"), table));
    auto* dialog = Open<KxTableRepDialog>(KxEditFindDialogs::kTable);
    ASSERT_TRUE(dialog);
    test::UiProbe probe(dialog);
    probe.type(KxTableRepDialog::kTableId, table);
    // The code page's letters differ in case from their neighbours (Š and š, Ž and ž): letter case must count.
    probe.click(KxTableRepDialog::kCaseId);
    probe.click(KxTableRepDialog::kFirstId);
    // The codes option was not clicked: it is ticked once the table has been loaded for the first
    // search.
    EXPECT_EQ(probe.check(KxTableRepDialog::kCodesId), 1);
    EXPECT_TRUE(Messages().isEmpty());
    probe.click(KxTableRepDialog::kAllId);
    const QString saved = temp.path() + QStringLiteral("/WIN.TXT");
    ASSERT_EQ(editor.SaveFile(saved, 0), 1);
    QFile result(saved), golden(kxtest::DataPath(QStringLiteral("replacetable/dos437_win1252.golden")));
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Compares the saved bytes, not decoded text, so a wrong character cannot be hidden by an
    // encoding. As spaced hex, a failure shows which byte differs.
    EXPECT_EQ(result.readAll().toHex(' ').toStdString(), golden.readAll().toHex(' ').toStdString());
}

TEST_F(FindDialogsTest, AMissingOrOverlongTableLineIsRefusedWithTheTablesMessage)
{
    const QByteArray overlong = "\"" + QByteArray(700, 'q') + "\" \"w\"";
    // Two different errors in one table: the second line lacks the closing quote and the second
    // text, the third has a search text of 700 characters. The first line is valid and shows what
    // becomes of the rest.
    const QString table = WriteFile(QStringLiteral("BAD.TAB"), "\"1001\" \"2001\"\r\n\"1002\r\n" + overlong + "\r\n");
    auto* dialog = Open<KxTableRepDialog>(KxEditFindDialogs::kTable);
    ASSERT_TRUE(dialog);
    test::UiProbe probe(dialog);
    probe.type(KxTableRepDialog::kTableId, table);
    feedback.AnswerNext(1);
    probe.click(KxTableRepDialog::kFirstId);
    ASSERT_FALSE(Messages().isEmpty());
    EXPECT_TRUE(Messages()[0].startsWith(QStringLiteral("In der Tabelle wurden 2 Fehler entdeckt (in den Zeilen 2,3).")))
        << Messages()[0].toStdString();
    // The two bad lines are dropped but the table is still used: the search goes on with the first
    // pair and finds "1001".
    EXPECT_EQ(probe.text(KxTableRepDialog::kFoundId), QStringLiteral("1001"));
}

TEST_F(FindDialogsTest, WhileReplaceAllRunsABarTakesThePlaceOfTheReplacementAndCloseAsksBeforeItStops)
{
    auto* dialog = Open<KxReplaceDialog>(KxEditFindDialogs::kReplace);
    ASSERT_TRUE(dialog);
    test::UiProbe probe(dialog);
    kxw::App::Current()->NoteActivated(dialog); // the user works in the dialog: it is in front
    // The test starts and ends the process itself instead of replacing anything, so it can click
    // and look at the dialog between the steps. ShowProcess returns 1 while the work may go on and
    // 0 once it has to stop.
    dialog->BeginReplace();
    EXPECT_TRUE(probe.visible(KxReplaceDialog::kProgressId));
    EXPECT_FALSE(probe.visible(KxReplaceDialog::kReplaceTextId));
    EXPECT_EQ(probe.text(KxReplaceDialog::kCloseId), QStringLiteral("Abbrechen"));
    EXPECT_EQ(dialog->ShowProcess(40.0), 1);

    test::ModalDriver modal;
    // Both boxes have the same text and are answered in the order given here: the first close
    // click gets "Nein" (-2), the second "Ja" (1).
    modal.onBoxContaining(QStringLiteral("Soll der Ersetzen-Prozess abgebrochen werden?"), -2);
    modal.onBoxContaining(QStringLiteral("Soll der Ersetzen-Prozess abgebrochen werden?"), 1);
    probe.click(KxReplaceDialog::kCloseId);
    EXPECT_EQ(editor.m_pReplaceDlg, dialog) << "the dialog stays while the work runs";
    EXPECT_EQ(dialog->ShowProcess(50.0), 1) << "\"&Nein\" goes on";
    probe.click(KxReplaceDialog::kCloseId);
    // "Ja" does not close the dialog. It only makes the next ShowProcess return 0, so the running
    // work can end by itself before its window goes.
    EXPECT_EQ(dialog->ShowProcess(60.0), 0) << "\"&Ja\" stops the work";
    EXPECT_EQ(editor.m_pReplaceDlg, dialog);

    // Without a running process this toggle would close the replace dialog, and the next one would
    // open the find dialog. Neither may happen until EndReplace has been called.
    KxEditFindDialogs::Toggle(editor, KxEditFindDialogs::kReplace, &feedback);
    KxEditFindDialogs::Toggle(editor, KxEditFindDialogs::kFind, &feedback);
    EXPECT_EQ(editor.m_pReplaceDlg, dialog) << "the view's commands do not close a dialog whose work runs";
    EXPECT_EQ(editor.m_pFindDlg, nullptr);

    dialog->EndReplace();
    EXPECT_FALSE(probe.visible(KxReplaceDialog::kProgressId));
    EXPECT_TRUE(probe.visible(KxReplaceDialog::kReplaceTextId));
    EXPECT_EQ(probe.text(KxReplaceDialog::kCloseId), QStringLiteral("&Schließen"));
    // After EndReplace the same button closes at once and asks nothing; both prepared answers have
    // been used up.
    probe.click(KxReplaceDialog::kCloseId);
    EXPECT_EQ(editor.m_pReplaceDlg, nullptr);
}

TEST_F(FindDialogsTest, ReplaceAllOnALongTextReportsItsProgressInTheDialogAndEndsItsProcess)
{
    QString text;
    // Each line holds two semicolons, so 20000 lines give the 40000 places of the report.
    for (int i = 0; i < 20000; ++i) text += QStringLiteral("a;b;c\r\n");
    editor.Empty();
    editor.LoadText(text, 0, 0);
    auto* dialog = Open<KxReplaceDialog>(KxEditFindDialogs::kReplace);
    ASSERT_TRUE(dialog);
    test::UiProbe probe(dialog);
    probe.type(KxReplaceDialog::kTextId, QStringLiteral(";"));
    probe.type(KxReplaceDialog::kReplaceTextId, QStringLiteral(","));
    probe.click(KxReplaceDialog::kFirstId);
    probe.click(KxReplaceDialog::kAllId);
    EXPECT_EQ(Messages().last(), QStringLiteral("Insgesamt wurden 40000 Fundstellen ersetzt"));
    EXPECT_EQ(editor.GetLineText(19999, 0), QStringLiteral("a,b,c"));
    // The click returns only when the whole run is over, so the end state is what can be checked:
    // the dialog must have left its process and restored its controls without the test calling
    // EndReplace.
    EXPECT_EQ(dialog->IsProcessRunning(), 0);
    EXPECT_FALSE(probe.visible(KxReplaceDialog::kProgressId));
    EXPECT_EQ(probe.text(KxReplaceDialog::kCloseId), QStringLiteral("&Schließen"));
}

/// The rows of the table editor's list, the two columns joined by " | ".
QStringList Rows(KxEdiTableDialog& editor)
{
    QStringList rows;
    // The list is used without a check, so callers must make sure that List() is not null.
    KxListCtrl& list = *editor.List();
    for (int row = 0; row < list.GetItemCount(); ++row)
        rows << list.GetItemText(row, 0) + QStringLiteral(" | ") + list.GetItemText(row, 1);
    return rows;
}

TEST_F(FindDialogsTest, TheTableEditorShowsTwoFramedColumnsSwapsTwiceBackAndKeepsAnUnsavedTableOnNein)
{
    // Each text may be framed by either quote character. The second line needs the apostrophe
    // because its search text contains a double quote, and its replacement is empty, which the
    // list shows as nothing behind the " | ".
    const QString path = WriteFile(QStringLiteral("E.TAB"), "\"a\" \"x\"\r\n'b\"q' ''\r\n\"t<#9>\" \"u\"\r\n");
    const QStringList shown = {QStringLiteral("'a' | 'x'"), QStringLiteral("'b\"q' | "),
                               QStringLiteral("'t<#9>' | 'u'")};
    QSize grown;
    test::ModalDriver modal;
    // The steps are registered before DoModal, which blocks until the dialog is closed; the driver
    // runs them while it is open.
    modal.onModal(KxEdiTableDialog::kTemplateId, [&](test::UiProbe& d) {
        auto* editor = dynamic_cast<KxEdiTableDialog*>(d.dialog());
        ASSERT_TRUE(editor && editor->List());
        EXPECT_EQ(editor->List()->GetColumnCount(), 2);
        EXPECT_EQ(Rows(*editor), shown) << "the apostrophe frames every text, since a text holds a double quote";
        d.click(KxEdiTableDialog::kSwapId);
        EXPECT_EQ(Rows(*editor).first(), QStringLiteral("'x' | 'a'"));
        // The second swap restores the rows, yet the table still counts as changed: the save
        // question comes all the same.
        d.click(KxEdiTableDialog::kSwapId);
        EXPECT_EQ(Rows(*editor), shown);
        QWidget* window = editor->GetWidget();
        // The size is changed so that the values stored on closing can be told from the ones the
        // dialog opened with. It is read after the posted events have run, when the layout has
        // settled.
        window->resize(window->width() + 120, window->height() + 40);
        d.pumpPosted();
        grown = window->size();
        feedback.AnswerNext(2); // the question closed: the editor stays
        d.click(IDOK);
        EXPECT_EQ(Messages().size(), 1);
        feedback.AnswerNext(-2); // "&Nein": the table lives in memory only
        d.click(IDOK);
    });
    KxEdiTableDialog editor(path, 1, nullptr, feedback, false);
    EXPECT_EQ(editor.DoModal(), IDOK);
    ASSERT_EQ(modal.dialogs().size(), 1);
    ASSERT_EQ(Messages().size(), 2);
    EXPECT_TRUE(Messages()[1].startsWith(QStringLiteral("Die Tabelle wurde geändert.")));
    const KxReplaceTable& table = editor.GetTable();
    // With "Nein" the dialog ends with IDOK but the changed table belongs to no file any more, so
    // its name is empty while all three pairs remain.
    EXPECT_EQ(table.GetFileName(), QString());
    ASSERT_EQ(table.GetPairCount(), 3);
    // The table holds the bare texts without the frame shown in the list, and a code such as <#9>
    // stays as written.
    EXPECT_EQ(table.Search(1), QStringLiteral("b\"q"));
    EXPECT_EQ(table.Replacement(1), QString());
    EXPECT_EQ(table.Search(2), QStringLiteral("t<#9>"));
    int width = 0, height = 0;
    app.GetPersist()->LoadKey(1, QStringLiteral("KxEdiTableDialog"), QStringLiteral("WIDTH"), &width);
    app.GetPersist()->LoadKey(1, QStringLiteral("KxEdiTableDialog"), QStringLiteral("HEIGHT"), &height);
    EXPECT_EQ(QSize(width, height), grown);
}

TEST_F(FindDialogsTest, WhileRecordingTheTableEditorInsistsOnSavingAChangedTable)
{
    const QString path = WriteFile(QStringLiteral("R.TAB"), "\"a\" \"x\"\r\n");
    test::ModalDriver modal;
    modal.onModal(KxEdiTableDialog::kTemplateId, [this](test::UiProbe& d) {
        d.click(KxEdiTableDialog::kSwapId);
        // One click on OK uses up all three answers: "Nein" is turned down with a note, the
        // question comes again, and "Abbrechen" returns to the editor.
        feedback.AnswerNext(-2); // "&Nein": not while recording (2249), asked again
        feedback.AnswerNext(1);  // the note 2249
        feedback.AnswerNext(-3); // "&Abbrechen": the editor stays
        d.click(IDOK);
        // Escape drops the change without another question, so the count stays at three messages
        // and DoModal gives IDCANCEL.
        d.pressKey(Qt::Key_Escape);
    });
    // The last argument is what tells the editor that a recording is running; the test before
    // passes false and may keep its table in memory.
    KxEdiTableDialog editor(path, 1, nullptr, feedback, true);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    ASSERT_EQ(Messages().size(), 3);
    EXPECT_TRUE(Messages()[0].startsWith(QStringLiteral("Die Tabelle wurde geändert.")));
    EXPECT_EQ(Messages()[1], QStringLiteral("Während einer Makro-Aufzeichnung muss die Tabelle zwingend in einer Datei "
                                            "gespeichert werden."));
    EXPECT_TRUE(Messages()[2].startsWith(QStringLiteral("Die Tabelle wurde geändert.")));
}

/// Whether the push button is shown pressed.
int Pressed(test::UiProbe& dialog, int id)
{
    kxw::Wnd* item = dialog.dialog()->GetDlgItem(id);
    // An id without a control and a control that is no button both count as not pressed.
    auto* button = item ? qobject_cast<QAbstractButton*>(item->GetWidget()) : nullptr;
    return button && button->isChecked() ? 1 : 0;
}

// Adds the dialogs that edit recorded steps and keeps a copy of the text, so each test can show
// that clicking the search buttons on a step only chooses its mode.
class FindStepDialogsTest : public FindDialogsTest
{
protected:
    void SetUp() override
    {
        FindDialogsTest::SetUp();
        KxEditFindDialogs::InstallEventDialogs();
        before = editor.GetText();
    }
    void TearDown() override
    {
        // The dialogs are registered by static calls, not in the fixture, so they have to be taken
        // out again or they would stay for the tests that follow.
        for (const std::uint8_t type : {KxFindEvent::kType, KxReplEvent::kType, KxTableRepEvent::kType})
            KxRecordEventDialogs::Install(type, nullptr);
        FindDialogsTest::TearDown();
    }
    /// The editor's text and selection are what they were: a dialog on a step searches nothing.
    void ExpectEditorUntouched()
    {
        EXPECT_EQ(editor.GetText(), before);
        // No test of this class sets a selection, so the cursor must still be at the start of the
        // text with nothing selected.
        EXPECT_EQ(Selected(), QStringLiteral("0:0-0:0"));
    }
    QString before;
};

TEST_F(FindStepDialogsTest, AFindStepIsEditedInTheFindDialogAndEscLeavesItAsItWas)
{
    KxFindEvent step;
    // Takes the dialog out that SetUp has installed, to show the third result of ShowDialog: 1
    // means changed, 0 cancelled and 2 that there is no dialog.
    KxRecordEventDialogs::Install(KxFindEvent::kType, nullptr);
    EXPECT_EQ(step.ShowDialog(), 2) << "without the dialogs installed a step has no dialog";
    KxEditFindDialogs::InstallEventDialogs();
    step.SetFindText(QStringLiteral("1002"));
    // Kind 2 belongs to the next button, which must come up pressed; choosing the line button in
    // the dialog turns it into kind 5.
    step.SetKind(2);
    step.SetOptions({1, 0, 0, 0, 1, 0});
    test::ModalDriver modal;
    modal.onModal(KxFindDialog::kTemplateId, [](test::UiProbe& d) {
        auto* dialog = dynamic_cast<KxFindDialog*>(d.dialog());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->GetHelpID(), 999u);
        EXPECT_EQ(d.text(KxFindDialog::kTextId), QStringLiteral("1002"));
        EXPECT_EQ(d.check(KxFindDialog::kCaseId), 1);
        EXPECT_EQ(d.check(KxFindDialog::kLinesId), 1) << "the step's options are kept without an owner's marking";
        EXPECT_EQ(Pressed(d, KxFindDialog::kNextId), 1) << "the step's mode is shown pressed";
        d.type(KxFindDialog::kTextId, QStringLiteral("2"));
        d.click(KxFindDialog::kLineId);
        EXPECT_EQ(Pressed(d, KxFindDialog::kLineId), 1);
        EXPECT_EQ(Pressed(d, KxFindDialog::kNextId), 0);
        d.click(KxFindDialog::kCloseId);
    });
    // The second block serves the second ShowDialog, as the blocks are used in the order they were
    // registered. Its text is thrown away by Esc, so the step must still hold the "2" from the
    // first round.
    modal.onModal(KxFindDialog::kTemplateId, [](test::UiProbe& d) {
        d.type(KxFindDialog::kTextId, QStringLiteral("verworfen"));
        d.pressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(step.ShowDialog(), 1);
    EXPECT_EQ(step.GetFindText(), QStringLiteral("2"));
    EXPECT_EQ(step.GetKind(), 5);
    EXPECT_EQ(step.GetOptions(), (std::array<int, 6>{1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(step.ShowDialog(), 0) << "Esc cancels the change";
    EXPECT_EQ(step.GetFindText(), QStringLiteral("2"));
    ExpectEditorUntouched();
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(FindStepDialogsTest, AReplaceStepTakesTheDialogsValuesAlsoOnEsc)
{
    KxReplEvent step;
    step.SetFindText(QStringLiteral("00"));
    step.SetReplaceText(QStringLiteral("##"));
    step.SetAction(1);
    // The sixth option is set on purpose: it must come back as 0, while the fourth is kept.
    step.SetOptions({0, 0, 0, 1, 0, 1});
    test::ModalDriver modal;
    modal.onModal(KxReplaceDialog::kTemplateId, [](test::UiProbe& d) {
        EXPECT_EQ(d.text(KxReplaceDialog::kTextId), QStringLiteral("00"));
        EXPECT_EQ(d.text(KxReplaceDialog::kReplaceTextId), QStringLiteral("##"));
        EXPECT_EQ(Pressed(d, KxReplaceDialog::kFirstId), 1);
        EXPECT_TRUE(d.enabled(KxReplaceDialog::kAllId)) << "all buttons are open on a step";
        d.type(KxReplaceDialog::kReplaceTextId, QStringLiteral("++"));
        d.click(KxReplaceDialog::kAllId);
        EXPECT_EQ(Pressed(d, KxReplaceDialog::kAllId), 1);
        // Unlike the find step, this one keeps what was entered on Esc: ShowDialog gives 1, "++"
        // is taken over, and the action goes from 1, the first button, to 6, replace all.
        d.pressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(step.ShowDialog(), 1);
    EXPECT_EQ(step.GetFindText(), QStringLiteral("00"));
    EXPECT_EQ(step.GetReplaceText(), QStringLiteral("++"));
    EXPECT_EQ(step.GetAction(), 6);
    EXPECT_EQ(step.GetOptions(), (std::array<int, 6>{0, 0, 0, 1, 0, 0})) << "the sixth option is always 0";
    ExpectEditorUntouched();
}

TEST_F(FindStepDialogsTest, AReplaceByTableStepChangesItsModeWithoutLoadingItsTable)
{
    KxTableRepEvent step;
    // No such file is written in this test, so the step can be edited only if the dialog shows the
    // name without reading the table.
    step.SetTableName(temp.path() + QStringLiteral("/FEHLT.TAB"));
    step.SetAction(1);
    step.SetOptions({1, 0, 1, 0, 0, 0});
    test::ModalDriver modal;
    modal.onModal(KxTableRepDialog::kTemplateId, [this](test::UiProbe& d) {
        EXPECT_EQ(d.text(KxTableRepDialog::kTableId), temp.path() + QStringLiteral("/FEHLT.TAB"));
        EXPECT_EQ(d.check(KxTableRepDialog::kCaseId), 1);
        EXPECT_EQ(Pressed(d, KxTableRepDialog::kFirstId), 1);
        d.click(KxTableRepDialog::kOnceId);
        EXPECT_EQ(Pressed(d, KxTableRepDialog::kOnceId), 1);
        EXPECT_EQ(Pressed(d, KxTableRepDialog::kFirstId), 0);
        d.click(KxTableRepDialog::kCloseId);
    });
    EXPECT_EQ(step.ShowDialog(), 1);
    // Action 1 showed the first button pressed; the click on the once button makes it 5. Table
    // name and options must come back unchanged, since only the mode was touched.
    EXPECT_EQ(step.GetAction(), 5);
    EXPECT_EQ(step.GetTableName(), temp.path() + QStringLiteral("/FEHLT.TAB"));
    EXPECT_EQ(step.GetOptions(), (std::array<int, 6>{1, 0, 1, 0, 0, 0}));
    ExpectEditorUntouched();
}
} // namespace
