// The macro editor: steps deleted and inserted elsewhere, saved and replayed; a step's character changed in the
// single-step dialog; the macro cut short at "End of entries"; the sub-macro row and the resolved path of its file.

#include "KxRecordData.h"
#include "KxRecordDialog.h"
#include "KxRecordEventDialog.h"
#include "KxRecordExecuteDialog.h"
#include "KxRecordExecuteEvent.h"
#include "KxRecordKeyEvent.h"
#include "KxRecordTabStopDialog.h"
#include "KxRecordTabStopEvent.h"
#include "TaveroMacroCommands.h"
#include "TaveroMacroPlayer.h"
#include "TaveroTestSupport.h"
#include "list/ui/KxListCtrl.h"
#include "testsupport/KxRecordingFeedback.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"

using taverotest::Root;
using taverotest::TestTavero;

namespace
{
constexpr int kCharacterKind = 18; // the row of "CHARACTER" in the single-step dialog's list

// Control 30502 is the list in both the macro editor and the single-step dialog, so one helper
// serves both. The cast gives null for a control of another class and callers use the result
// directly, so pass only probes of dialogs that have this list.
KxListCtrl* ListOf(kxw::test::UiProbe& d)
{
    return dynamic_cast<KxListCtrl*>(d.ctrl(30502));
}

/// The user clicks a row of the dialog's list.
void SelectRow(kxw::test::UiProbe& d, int row)
{
    // The row is made current before the click message is sent, so the dialog finds the new
    // selection when it handles the click. The message carries the row and the list's handle as
    // its sender.
    KxListCtrl* list = ListOf(d);
    list->SetCurSel(row);
    d.window()->SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kxw::ListClick::Left}.encode(),
                            list->GetSafeHwnd().toLParam());
}

// Joins the first two columns of each row with '|', so step X in row 0 reads "1|CHARACTER (X)".
// The end row is included: a macro of three steps gives four entries.
QStringList Rows(kxw::test::UiProbe& d)
{
    QStringList rows;
    for (int row = 0; row < ListOf(d)->GetItemCount(); ++row)
        rows << ListOf(d)->GetItemText(row, 0) + QLatin1Char('|') + ListOf(d)->GetItemText(row, 1);
    return rows;
}

// Appends one character step per UTF-16 unit; each step is handed over to the macro as a
// unique_ptr.
void AddCharacters(KxRecordData& macro, const QString& characters)
{
    for (QChar c : characters)
        macro.Add(std::make_unique<KxRecordKeyEvent>(KxRecordKeyEvent::kCharacter, c.unicode()));
}

// Reads the macro back as text, the counterpart of AddCharacters. The cast to a reference throws
// std::bad_cast on a step that is no key event, so use it only on macros made wholly of character
// steps.
QString Characters(const KxRecordData& macro)
{
    QString text;
    for (std::int64_t i = 0; i < macro.GetCount(); ++i)
        text += QChar(dynamic_cast<const KxRecordKeyEvent&>(*macro.GetAt(i)).m_Value);
    return text;
}

// Needs a document opened by InitInstance beforehand. The view belongs to the program, so the
// reference must not outlive the TestTavero.
TaveroView& ViewOf(TestTavero& app)
{
    return *app.GetTextDoc(0)->GetFirstEditView();
}
} // namespace

// Follows XYZ through the editor: deleting Y and then Z leaves X, and inserting a new Z in front
// gives ZX. The result is checked in memory first, then through a file and a replay.
TEST(KxRecordDialogTest, AStepDeletedAndOneMovedAreSavedAndReplayed)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "ab\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a}));
    tavero::CMainFrame* frame = app.GetMainFrameWnd();
    KxRecordData* macro = frame->GetRecordData();
    AddCharacters(*macro, QStringLiteral("XYZ"));
    // Starts from an unmodified macro, so that the flag checked at the end can only come from the
    // editor.
    macro->SetModified(0);
    // The steps were added directly to the macro and not through a command, so the command states
    // are refreshed before the edit command is queried.
    frame->UpdateCommands();
    ASSERT_TRUE(frame->IsCommandEnabled(tavero::kCmdMacroEdit));

    // Scripts have to be registered before the command runs, because RunCommand returns only after
    // the modal dialog has closed. The script of the single-step dialog runs nested, inside the
    // editor script's click on Insert.
    kxw::test::ModalDriver modal;
    modal.onModal(KxRecordDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(Rows(d), (QStringList{QStringLiteral("1|CHARACTER (X)"), QStringLiteral("2|CHARACTER (Y)"),
                                        QStringLiteral("3|CHARACTER (Z)"), QStringLiteral("4|End of entries")}));
        // No step has been tried yet, so there is nothing to take back.
        EXPECT_FALSE(d.enabled(KxRecordDialog::kBackId));
        SelectRow(d, 1);
        d.click(KxRecordDialog::kDeleteId);
        // The same index now means another step: with Y gone, Z has moved up from row 2 to row 1.
        // After this second deletion row 1 is "End of entries".
        SelectRow(d, 1);
        d.click(KxRecordDialog::kDeleteId);
        SelectRow(d, 1);
        EXPECT_FALSE(d.enabled(KxRecordDialog::kDeleteId)) << "the end row has no step";
        // Insert puts the new step in front of the selected row, so selecting row 0 makes Z the
        // first step and moves X to row 1.
        SelectRow(d, 0);
        d.click(KxRecordDialog::kInsertId);
        EXPECT_EQ(Rows(d).value(0), QStringLiteral("1|CHARACTER (Z)"));
        EXPECT_EQ(ListOf(d)->GetCurSel(), 1) << "the row selected before stays selected";
        d.click(IDOK);
    });
    modal.onModal(KxRecordEventDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Insert Single Step"));
        EXPECT_EQ(d.text(KxRecordEventDialog::kCharId), QStringLiteral("A")) << "a new character step is an A";
        d.type(KxRecordEventDialog::kCharId, QStringLiteral("Z"));
        d.click(IDOK);
    });
    ASSERT_TRUE(frame->RunCommand(tavero::kCmdMacroEdit));
    // The expectations inside a script count only if its dialog really opened; an empty list of
    // unused scripts proves that both did.
    EXPECT_TRUE(modal.unusedScripts().isEmpty());
    EXPECT_EQ(Characters(*macro), QStringLiteral("ZX"));
    EXPECT_EQ(macro->IsModified(), 1);

    const QString file = root.Work() + QStringLiteral("Edited.CER");
    ASSERT_EQ(macro->Save(file), 1);
    // Loading into a fresh object makes the replay depend on what was written to the file and not
    // on the steps still in memory.
    KxRecordData again;
    ASSERT_EQ(again.Load(file), 1);
    TaveroView& view = ViewOf(app);
    TaveroMacroPlayer player(view);
    // Replay mode is switched on around ExecuteMacro and off again before the text is read; every
    // replay in these tests keeps this bracket.
    view.SetReplaying(1);
    EXPECT_EQ(player.ExecuteMacro(again, 1, 0, {}), 1);
    view.SetReplaying(0);
    // The caret is still at the start of the text, so Z and X land in front of "ab" in the order
    // of the steps.
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(0)), QStringLiteral("ZXab\r\n"));
}

// Runs the editor twice on the same macro: first with OK alone, which must not set the modified
// flag, then with a real change of Y to A, which must.
TEST(KxRecordDialogTest, TheSingleStepDialogChangesTheCharacterAndOkWithoutChangeLeavesTheMacroUnmodified)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "ab\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a}));
    KxRecordData macro;
    AddCharacters(macro, QStringLiteral("XY"));
    {
        // The inner block ends this driver before the next one registers its own script for the
        // same dialog.
        kxw::test::ModalDriver modal;
        modal.onModal(KxRecordDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDOK); });
        macro.Edit(ViewOf(app));
    }
    EXPECT_EQ(macro.IsModified(), 0);
    EXPECT_EQ(Characters(macro), QStringLiteral("XY"));

    kxw::test::ModalDriver modal;
    modal.onModal(KxRecordDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        SelectRow(d, 1);
        // The click returns only after the nested single-step dialog has closed with OK, so the
        // row can be checked for its new text right away.
        d.click(KxRecordDialog::kEditId);
        EXPECT_EQ(Rows(d).value(1), QStringLiteral("2|CHARACTER (A)"));
        d.click(IDOK);
    });
    modal.onModal(KxRecordEventDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Change Single Step"));
        EXPECT_EQ(d.text(KxRecordEventDialog::kCharId), QStringLiteral("Y"));
        // Which fields show depends on the kind of step: a character step has the character field
        // and hides the switch field.
        EXPECT_TRUE(d.visible(KxRecordEventDialog::kCharId));
        EXPECT_FALSE(d.visible(KxRecordEventDialog::kSwitchId));
        // A character can be typed as its code in the form <#n>. Starting at 253 puts the spin one
        // step below its upper end: the first step gives 254, the second changes nothing.
        d.type(KxRecordEventDialog::kCharId, QStringLiteral("<#253>"));
        d.spin(KxRecordEventDialog::kSpinId, 1);
        EXPECT_EQ(d.text(KxRecordEventDialog::kCharId), QStringLiteral("<#254>"));
        d.spin(KxRecordEventDialog::kSpinId, 1);
        EXPECT_EQ(d.text(KxRecordEventDialog::kCharId), QStringLiteral("<#254>")) << "the spin stops at 254";
        // Code 65 is the letter A, so the second step turns from Y into A and the macro reads
        // "XA".
        d.type(KxRecordEventDialog::kCharId, QStringLiteral("<#65>"));
        d.click(IDOK);
    });
    macro.Edit(ViewOf(app));
    EXPECT_TRUE(modal.unusedScripts().isEmpty());
    EXPECT_EQ(Characters(macro), QStringLiteral("XA"));
    EXPECT_EQ(macro.IsModified(), 1);
    macro.SetModified(0);
}

// Checks the conversion alone, without a dialog: plain characters, the <#n> form, empty text and
// codes out of range.
TEST(KxRecordDialogTest, TypedCharactersGiveTheirCodes)
{
    // Empty text gives 0. A lone "<" does not start a code and counts as the character itself, 60.
    // In "<#9>x" the code ends at the closing bracket and the x after it is ignored.
    const struct
    {
        const char* text;
        int code;
    } cases[] = {{"", 0}, {"B", 66}, {"<#65>", 65}, {"<#255>", 255}, {"<", 60}, {"<#9>x", 9}};
    for (const auto& c : cases)
        EXPECT_EQ(KxRecordEventDialog::CodeOfText(QString::fromUtf8(c.text)), c.code) << c.text;
    // The euro sign has code 0x20AC, which is 8364, and is limited to 255 instead of being cut to
    // its low byte.
    EXPECT_EQ(KxRecordEventDialog::CodeOfText(QString(QChar(0x20AC))), 255) << "above 255 gives 255";
}

TEST(KxRecordDialogTest, EndOfEntriesCutsTheMacroShortAfterTheQuestion)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "ab\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a}));
    // Answer 1 agrees to the cut, -2 declines it. Each round builds its own macro, because the
    // first must leave all ten steps and the second must lose eight.
    for (int answer : {-2, 1}) {
        KxRecordData macro;
        AddCharacters(macro, QStringLiteral("ABCDEFGHIJ"));
        KxRecordingFeedback feedback;
        // The answer is queued and the feedback attached before Edit, because the question comes
        // up while the dialogs are still running.
        feedback.AnswerNext(answer);
        macro.SetFeedback(&feedback);
        kxw::test::ModalDriver modal;
        modal.onModal(KxRecordDialog::kTemplateId, [](kxw::test::UiProbe& d) {
            SelectRow(d, 2);
            d.click(KxRecordDialog::kEditId);
            d.click(IDOK);
        });
        modal.onModal(KxRecordEventDialog::kTemplateId, [](kxw::test::UiProbe& d) {
            // Row 0 of the single-step dialog's list is the end of entries. It takes no character,
            // so the character field disappears.
            SelectRow(d, 0);
            EXPECT_FALSE(d.visible(KxRecordEventDialog::kCharId));
            d.click(IDOK);
        });
        macro.Edit(ViewOf(app));
        // Asserted and not just expected, since the next line reads the first question and an
        // empty list has none.
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_TRUE(feedback.Questions()[0].question.text.contains(QStringLiteral("all the subsequent entries")));
        macro.SetModified(0);
        // The edited row was index 2, the step C. On agreement C and everything after it go,
        // leaving AB; otherwise all ten characters stay.
        EXPECT_EQ(Characters(macro), answer == 1 ? QStringLiteral("AB") : QStringLiteral("ABCDEFGHIJ")) << answer;
    }
}

TEST(KxRecordDialogTest, ASubMacroRowShowsItsFileNameAndTheResolvedPath)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "ab\r\n");
    const QString sub = root.WriteWork(QStringLiteral("Sub.CER"), "VER1.0\r\n20+42\r\n");
    // The fields of a sub-macro line are separated by the byte 0x7f. The literal is split before 0
    // and 1 because a hex escape takes in every hex digit that follows, so "\x7f0" would be read
    // as one character.
    root.WriteWork(QStringLiteral("Main.CER"), "VER1.0\r\nEditExecute\x7fSub.CER\x7f" "0\x7f" "1\r\n20+43\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a}));
    KxRecordData macro;
    ASSERT_EQ(macro.Load(root.Work() + QStringLiteral("Main.CER")), 1);
    kxw::test::ModalDriver modal;
    modal.onModal(KxRecordDialog::kTemplateId, [&sub](kxw::test::UiProbe& d) {
        EXPECT_EQ(Rows(d).value(0), QStringLiteral("1|-> Sub.CER"));
        // The macro file holds just the bare name Sub.CER; the group shows the full path in the
        // work directory. This is read before any row is clicked, so the first row's path is there
        // from the start.
        EXPECT_EQ(d.text(KxRecordDialog::kGroupId), sub) << "the path the step resolved";
        SelectRow(d, 1);
        // Row 1 is a character step, which has no file, so the path of the first row must be
        // cleared.
        EXPECT_EQ(d.text(KxRecordDialog::kGroupId), QString());
        d.click(IDCANCEL);
    });
    macro.Edit(ViewOf(app));
    EXPECT_EQ(macro.GetCount(), 2);
}

// Trying a step works on the real document while the editor is open, so the text is read inside
// the script, before and after Back.
TEST(KxRecordDialogTest, ATriedStepChangesTheTextAndBackTakesItBack)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "ab\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a}));
    KxRecordData macro;
    AddCharacters(macro, QStringLiteral("XY"));
    TestTavero* program = &app;
    kxw::test::ModalDriver modal;
    modal.onModal(KxRecordDialog::kTemplateId, [program](kxw::test::UiProbe& d) {
        SelectRow(d, 0);
        d.click(KxRecordDialog::kExecuteId);
        EXPECT_EQ(taverotest::TextOf(*program->GetTextDoc(0)), QStringLiteral("Xab\r\n"));
        // Execute moves the selection on to the next step, from row 0 to row 1, and Back returns
        // it to row 0 along with the text.
        EXPECT_EQ(ListOf(d)->GetCurSel(), 1);
        EXPECT_TRUE(d.enabled(KxRecordDialog::kBackId));
        d.click(KxRecordDialog::kBackId);
        EXPECT_EQ(taverotest::TextOf(*program->GetTextDoc(0)), QStringLiteral("ab\r\n"));
        EXPECT_EQ(ListOf(d)->GetCurSel(), 0);
        d.click(IDCANCEL);
    });
    macro.Edit(ViewOf(app));
    // Trying a step and taking it back touches the document and the selection, not the steps of
    // the macro.
    EXPECT_EQ(Characters(macro), QStringLiteral("XY"));
}

TEST(KxRecordDialogTest, ATabPositionStepIsChangedInItsOwnDialog)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "ab\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a}));
    KxRecordData macro;
    // Action 2 with column 7: the column stored here is not what the dialog shows, since both of
    // its column fields start at 1 for this action.
    macro.Add(std::make_unique<KxRecordTabStopEvent>(2, 7));
    kxw::test::ModalDriver modal;
    modal.onModal(KxRecordDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(Rows(d).value(0), QStringLiteral("1|Tab pos."));
        SelectRow(d, 0);
        d.click(KxRecordDialog::kEditId);
        d.click(IDOK);
    });
    modal.onModal(KxRecordEventDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_TRUE(d.visible(KxRecordEventDialog::kToolTextId));
        d.click(IDOK);
    });
    modal.onModal(KxRecordTabStopDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxRecordTabStopDialog::kSetColumnId), QStringLiteral("1")) << "action 2 shows 1 in both";
        EXPECT_EQ(d.text(KxRecordTabStopDialog::kRemoveColumnId), QStringLiteral("1"));
        EXPECT_FALSE(d.enabled(KxRecordTabStopDialog::kSetColumnId));
        // The column fields follow the chosen action: choosing Set enables its own field and
        // leaves the one for Remove disabled.
        d.click(KxRecordTabStopDialog::kSetId);
        EXPECT_TRUE(d.enabled(KxRecordTabStopDialog::kSetColumnId));
        EXPECT_FALSE(d.enabled(KxRecordTabStopDialog::kRemoveColumnId));
        d.type(KxRecordTabStopDialog::kSetColumnId, QStringLiteral("12"));
        d.click(IDOK);
    });
    macro.Edit(ViewOf(app));
    EXPECT_TRUE(modal.unusedScripts().isEmpty());
    const auto& step = dynamic_cast<const KxRecordTabStopEvent&>(*macro.GetAt(0));
    EXPECT_EQ(step.GetAction(), 0);
    // The dialog counts columns from 1 and the step from 0, so the typed 12 is stored as 11.
    EXPECT_EQ(step.GetColumn(), 11) << "shown counted from 1";
    EXPECT_EQ(macro.IsModified(), 1);
    macro.SetModified(0);
}

TEST(KxRecordDialogTest, ASubMacroStepInsertedThroughItsDialogRunsItsFile)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "ab\r\ncd\r\n");
    // Two steps, which put in a star and then go one line down; the final text shows both effects.
    const QString sub = root.WriteWork(QStringLiteral("Star.CER"), "VER1.0\r\n20+42\r\n11+0\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a}));
    KxRecordData macro;
    AddCharacters(macro, QStringLiteral("X"));
    kxw::test::ModalDriver modal;
    modal.onModal(KxRecordDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        // With a single step in the macro, row 1 is the end row. Inserting in front of it appends
        // the new step after X.
        SelectRow(d, 1);
        d.click(KxRecordDialog::kInsertId);
        EXPECT_EQ(Rows(d).value(1), QStringLiteral("2|-> Star.CER"));
        d.click(IDOK);
    });
    modal.onModal(KxRecordEventDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        int count = 0;
        const std::uint8_t* kinds = KxRecordEventDialog::Kinds(&count);
        // A kind's row in the list is its index in the Kinds table, so the row is searched by
        // value and stays right if the table is reordered.
        SelectRow(d, int(std::find(kinds, kinds + count, 73) - kinds));
        EXPECT_TRUE(d.visible(KxRecordEventDialog::kSubMacroTextId));
        d.click(IDOK);
    });
    modal.onModal(KxRecordExecuteDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        // Before a file is chosen, the path field already holds a default that ends in Test.CER.
        EXPECT_TRUE(d.text(KxRecordExecuteDialog::kPathId).endsWith(QStringLiteral("Test.CER")));
        EXPECT_TRUE(d.enabled(KxRecordExecuteDialog::kCountId));
        d.click(KxRecordExecuteDialog::kFromFileId);
        d.type(KxRecordExecuteDialog::kCountId, QStringLiteral("2"));
        d.click(IDOK);
    });
    modal.onModal(1130, [&sub](kxw::test::UiProbe& d) {
        d.type(1156, sub);
        d.click(IDOK);
    });
    macro.Edit(ViewOf(app));
    EXPECT_TRUE(modal.unusedScripts().isEmpty());
    // The count is asserted first because the next line reads the step at index 1.
    ASSERT_EQ(macro.GetCount(), 2);
    const auto& step = dynamic_cast<const KxRecordExecuteEvent&>(*macro.GetAt(1));
    EXPECT_EQ(step.GetPath(), sub);
    EXPECT_EQ(step.GetCount(), 2);
    TaveroView& view = ViewOf(app);
    TaveroMacroPlayer player(view);
    view.SetReplaying(1);
    EXPECT_EQ(player.ExecuteMacro(macro, 1, 0, {}), 1);
    view.SetReplaying(0);
    // Line ends become slashes to keep the comparison readable. X and the first star give "X*ab";
    // going down keeps column 2, the end of "cd", so the second star gives "cd*", and the last
    // move ends on the empty line.
    const QString text = taverotest::TextOf(*app.GetTextDoc(0)).replace(QStringLiteral("\r\n"), QStringLiteral("/"));
    EXPECT_EQ(text, QStringLiteral("X*ab/cd*/")) << "the sub-macro runs twice: a star and a line down each time";
    macro.SetModified(0);
}

TEST(KxRecordDialogTest, ARemarkEditedInTheListGoesIntoTheMacro)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "ab\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a}));
    KxRecordData macro;
    AddCharacters(macro, QStringLiteral("XY"));
    kxw::test::ModalDriver modal;
    modal.onModal(KxRecordDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        // Column 2 holds the remark, and row 1 is the second step. The text is set in the list
        // only, so OK has to carry it over into the macro.
        ListOf(d)->SetItemText(1, 2, QStringLiteral("Trenner Komma"));
        d.click(IDOK);
    });
    macro.Edit(ViewOf(app));
    EXPECT_EQ(macro.GetAt(0)->GetRemark(), QString());
    EXPECT_EQ(macro.GetAt(1)->GetRemark(), QStringLiteral("Trenner Komma"));
    EXPECT_EQ(macro.IsModified(), 1) << "a changed remark changes the macro";
    macro.SetModified(0);
}

// Opens both dialogs twice with separate drivers. The first round changes the layout and records
// it, the second compares; the recorded values live outside the scripts because they must outlast
// the first driver.
TEST(KxRecordDialogTest, TheEditorKeepsItsColumnFactorAndTheSingleStepDialogItsSize)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "ab\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a}));
    KxRecordData macro;
    AddCharacters(macro, QStringLiteral("XY"));
    double factor = 0.0;
    QSize stepSize, editorSize;
    {
        kxw::test::ModalDriver modal;
        modal.onModal(KxRecordDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            const QStringList widths = ListOf(d)->GetColumnWidths().split(QLatin1Char('|'));
            // A failed ASSERT leaves only this lambda and not the test, so the dialog would not
            // get its OK from here.
            ASSERT_GE(widths.size(), 4);
            // Triples the third column and keeps the others. The first arg call fills %1 and %2 in
            // one pass; each later call fills the lowest place marker left.
            ListOf(d)->SetColumnWidths(QStringLiteral("%1|%2|%3|%4|").arg(widths[0], widths[1]).arg(widths[2].toInt() * 3).arg(widths[3]));
            factor = ListOf(d)->GetFactor();
            EXPECT_GT(factor, 1.2) << "the wider column widens the list";
            editorSize = d.window()->GetWindowRect().size();
            SelectRow(d, 0);
            d.click(KxRecordDialog::kEditId);
            d.click(IDOK);
        });
        modal.onModal(KxRecordEventDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            QWidget* window = d.window()->GetWidget();
            window->resize(window->size() + QSize(0, 80));
            // Measured after the resize, so this is the size with 80 more pixels of height that
            // the second round has to find.
            stepSize = d.window()->GetWindowRect().size();
            EXPECT_GT(d.rect(KxRecordEventDialog::kListId).height(), 0);
            d.click(IDOK);
        });
        macro.Edit(ViewOf(app));
        EXPECT_TRUE(modal.unusedScripts().isEmpty());
    }
    kxw::test::ModalDriver modal;
    modal.onModal(KxRecordDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_NEAR(ListOf(d)->GetFactor(), factor, 0.05) << "the column factor came back";
        // The whole window rectangle is compared: a window size stored with its frame but restored
        // as the size of the inside would grow at every opening.
        EXPECT_EQ(d.window()->GetWindowRect().size(), editorSize) << "the editor does not grow by its frame";
        SelectRow(d, 0);
        d.click(KxRecordDialog::kEditId);
        d.click(IDCANCEL);
    });
    QRect listRect;
    modal.onModal(KxRecordEventDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.window()->GetWindowRect().size(), stepSize) << "the single-step dialog keeps its size";
        listRect = d.rect(KxRecordEventDialog::kListId);
        // QRect::bottom() is the last row inside the rectangle, so a greater top means that OK
        // does not overlap the list.
        EXPECT_GT(d.rect(IDOK).top(), listRect.bottom()) << "OK stays below the grown list";
        d.click(IDOK);
    });
    macro.Edit(ViewOf(app));
    EXPECT_TRUE(modal.unusedScripts().isEmpty());
    macro.SetModified(0);
}
