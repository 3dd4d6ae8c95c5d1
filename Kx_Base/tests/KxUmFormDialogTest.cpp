// The line reformatting dialogs on an editor view, opened through the view's command: the range follows the
// view's selection and marks, the preview shows the test line as the chosen recipe reshapes it, OK runs the recipe
// as one undo step and records its step; an inactive partial is switched on again before anything runs; a recipe
// with overlapping targets keeps the dialog open with message 2555; the partial dialog shows the fields of its
// kind, fits the number mask to the target width, keeps a typed name and a separator code, and refuses a reversed
// target range with message 2556; a new recipe named like one at its storage location is refused with message
// 2580; on a recorded step the dialog only writes the name and the range; Ctrl+I and Ctrl+A in the partial list are
// the dialog's; both dialogs grow their lists and previews and keep their size after OK.
#include "KxEditViewHostTest.h"
#include "KxTestInstallation.h"
#include "editor/CUmformung.h"
#include "editor/KxEditBase.h"
#include "editor/KxRecordEventDialogs.h"
#include "editor/KxUmfEvent.h"
#include "editor/KxUmformData.h"
#include "editor/ui/KxEditKeys.h"
#include "editor/ui/KxEditView.h"
#include "editor/ui/KxNewUmformDialog.h"
#include "editor/ui/KxTeilUmfDialog.h"
#include "editor/ui/KxUmFormDialog.h"
#include "framework/KxDocument.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxWnd.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace kxw;

namespace
{
using int64 = std::int64_t;
using UFD = KxUmFormDialog;
using TUD = KxTeilUmfDialog;

// Three lines with elements separated by ";" and a number in columns 6-7, which the formula of
// PUNKT reads. The lines differ in length, so some source columns lie beyond the end of a line.
const std::u16string kSource = u"P1  ;12;Nord\r\nP22 ;34;Sued\r\nQ333;05;x\r\n";
/// PUNKT on the first line, by hand: 1-3 "<#65>BC" interpreted, 5-12 columns 1-4 right, 14-18 element 3 of ";",
/// 20-23 columns 1-4 of the line before (none: blanks), 25-28 columns 1-4 of line 2, 30-35 [6-7]*2 in "###.##",
/// 37-40 columns 10-13 left.
const std::u16string kFirstLine = u"ABC       P1 Nord       P22   24.00 ord ";
const std::u16string kThirdLine = u"ABC     Q333 x     P22  P22   10.00     ";

const char kDefinitions[] =
    "! Umformungen\r\n"
    "\x7fPUNKT\x7f"
    "0|\x7f"
    "1-3\x7f<#65>BC\x7f"
    "1\x7f"
    "1|\x7f"
    "5-12\x7f"
    "1-4\x7f"
    "2\x7f\x7f"
    "2|Nummer\x7f"
    "14-18\x7f"
    "3\x7f"
    "59\x7f"
    "0\x7f\x7f"
    "1|\x7f"
    "20-23\x7f"
    "1-4\x7f"
    "1\x7f-1\x7f"
    "1|\x7f"
    "25-28\x7f"
    "1-4\x7f"
    "1\x7f"
    "a2\x7f"
    "3|\x7f"
    "30-35\x7f[6-7]*2\x7f###.##\x7f"
    "0\x7f"
    "0\x7f"
    "1|\x7f"
    "37-40\x7f"
    "10-13\x7f"
    "0\x7f\x7f\r\n"
    "\x7f"
    "ALT\x7f"
    "0|\x7f"
    "1-3\x7fXYZ\x7f"
    "0\x7f\r\n";
// The targets 1-5 and 5-8 share column 5, which is the column the message names.
const char kOverlapping[] = "\x7f"
                            "DOPPELT\x7f"
                            "0|\x7f"
                            "1-5\x7f"
                            "AAAAA\x7f"
                            "0\x7f"
                            "0|\x7f"
                            "5-8\x7f"
                            "BBBB\x7f"
                            "0\x7f\r\n";

class UmFormDialogTest : public kxtest::EditViewHostTest
{
protected:
    void Install() override { kxtest::InstallWithDataFolders(app, temp.path() + QLatin1Char('/')); }
    // Writes the definitions of the user folder, storage location 3. Call it before the dialog or
    // a KxUmformData loads them. The file is closed when the local QFile goes out of scope, so the
    // text is on disk on return. A failed ASSERT ends this helper, not the calling test.
    void WriteDefinitions(const QByteArray& text)
    {
        QFile file(temp.path() + QStringLiteral("/usr/EdiUmf.DAT"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    static QStringList Items(KxListCtrl& list)
    {
        QStringList items;
        for (int row = 0; row < list.GetItemCount(); ++row) items << list.GetItemText(row, 0);
        return items;
    }
    /// Clicks the recipe of that name in the name list.
    static void ChooseRecipe(UFD& dialog, const QString& name)
    {
        // Selecting the row in code is not enough for the dialog to react, so the helper also
        // sends the list's click message with the list's handle as sender. indexOf gives -1 for an
        // unknown name, which the ASSERT catches before the row is used.
        KxListCtrl& list = *dialog.NameList();
        const int row = int(Items(list).indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString();
        list.SetCurSel(row);
        dialog.SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kxw::ListClick::Left}.encode(),
                           list.GetSafeHwnd().toLParam());
    }
};
} // namespace

TEST_F(UmFormDialogTest, TheChosenRecipeRunsOnTheMarkedLinesAsOneUndoStepAndIsRecorded)
{
    WriteDefinitions(kDefinitions);
    Open(kSource);
    document.base.Marks().SetLineMark(0, 1);
    document.base.Marks().SetLineMark(2, 1);
    view->m_bRecording = 1;
    test::ModalDriver modal;
    // Handlers are registered before the command runs, because the command returns only after the
    // modal dialog has closed.
    modal.onModal(UFD::kTemplateId, [this](test::UiProbe& d) {
        auto* dialog = dynamic_cast<UFD*>(d.dialog());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(d.caption(), QStringLiteral("Zeilen umformen"));
        EXPECT_EQ(d.check(UFD::kMarkedId), 1);
        EXPECT_EQ(d.text(UFD::kMarkedId), QStringLiteral("Markierte &Zeilen (2)"));
        EXPECT_FALSE(d.enabled(UFD::kSelectedId)) << "nothing selected";
        EXPECT_EQ(Items(*dialog->NameList()), QStringList({QStringLiteral("ALT"), QStringLiteral("PUNKT")}));
        ChooseRecipe(*dialog, QStringLiteral("PUNKT"));
        d.pumpPosted();
        EXPECT_EQ(Items(*dialog->PartialList()).size(), 7);
        // The recipe's last target ends at column 40, so the comparison covers the whole reshaped
        // part of the preview.
        EXPECT_EQ(dialog->Preview().Text().left(40), QString::fromStdU16String(kFirstLine));
        EXPECT_EQ(d.check(UFD::RadioOfScope(3)), 1) << "the recipe is stored in the user folder";
        d.click(IDOK);
    });
    view->Keys().OnEditFormLin();
    view->m_bRecording = 0;
    EXPECT_EQ(modal.dialogs().size(), 1);
    // Both marked lines become 40 columns wide. The third line takes "P22" from the unmarked line
    // before it, which has kept its text.
    EXPECT_EQ(Text(), kFirstLine + u"\r\nP22 ;34;Sued\r\n" + kThirdLine + u"\r\n");
    ASSERT_EQ(view->recorded.size(), 1u);
    // The step holds the recipe's name and the range, where 2 stands for the marked lines.
    EXPECT_EQ(view->recorded[0]->Format(), QStringLiteral("EditUmf\x7fPUNKT\x7f"
                                                          "2"));
    QString selected;
    // OK also stores the chosen name under the key SELECTED.
    app.GetPersist()->LoadKey(1, QStringLiteral("UmFormDialog"), QStringLiteral("SELECTED"), &selected);
    EXPECT_EQ(selected, QStringLiteral("PUNKT"));
    int64 column = 0;
    // A single undo must bring back both lines, which proves that they were changed in one step.
    EXPECT_GE(document.base.UndoEdit(&column), 0);
    EXPECT_EQ(Text(), kSource);
}

TEST_F(UmFormDialogTest, AnInactivePartialIsSwitchedOnAgainWithABeepAndNothingRuns)
{
    WriteDefinitions(kDefinitions);
    Open(kSource);
    test::ModalDriver modal;
    modal.onModal(UFD::kTemplateId, [](test::UiProbe& d) {
        auto* dialog = dynamic_cast<UFD*>(d.dialog());
        ASSERT_TRUE(dialog);
        // With neither a selection nor marks the whole text is preselected and the other two
        // ranges are disabled.
        EXPECT_EQ(d.check(UFD::kWholeId), 1);
        EXPECT_FALSE(d.enabled(UFD::kSelectedId));
        EXPECT_FALSE(d.enabled(UFD::kMarkedId));
        ChooseRecipe(*dialog, QStringLiteral("PUNKT"));
        KxListCtrl& partials = *dialog->PartialList();
        // Sends the dialog the message for a changed tick on row 0. The dialog has to carry it
        // over to the partial and redraw the preview.
        dialog->SendMessage(kxm::ListCheck, kxw::ListCheck{0, 0, 1}.encode(), partials.GetSafeHwnd().toLParam());
        EXPECT_FALSE(dialog->Current()->Partial(0).IsActive());
        // Columns 1-3 go blank without the constant. "P1" stands at 11-12 because the copy into
        // 5-12 is right-aligned.
        EXPECT_EQ(dialog->Preview().Text().left(12), QStringLiteral("          P1")) << "no constant without it";
        // The first OK does not close the dialog: it activates all partials again, restores the
        // tick and updates the preview. That is why the dialog is still there for the checks and
        // has to be left with Cancel.
        d.click(IDOK);
        EXPECT_TRUE(dialog->Current()->IsAllActive());
        EXPECT_EQ(partials.GetCheck(0), 1);
        EXPECT_EQ(dialog->Preview().Text().left(3), QStringLiteral("ABC"));
        d.click(IDCANCEL);
    });
    view->Keys().OnEditFormLin();
    EXPECT_EQ(Text(), kSource);
    // Neither the text nor the undo history has changed, and no message box was shown.
    EXPECT_FALSE(document.base.CanUndo());
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(UmFormDialogTest, OverlappingTargetColumnsOfAStoredRecipeKeepTheDialogOpenWithMessage2555)
{
    // The base definitions end with a line break, so the extra recipe starts on a line of its own.
    WriteDefinitions(QByteArray(kDefinitions) + kOverlapping);
    Open(kSource);
    test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("Die Zielspalte 5 ist von zwei Teilumformungen belegt"), 1);
    modal.onModal(UFD::kTemplateId, [](test::UiProbe& d) {
        auto* dialog = dynamic_cast<UFD*>(d.dialog());
        ASSERT_TRUE(dialog);
        // ALT itself has no overlap. OK checks the other stored recipes as well, finds DOPPELT and
        // makes it the current one, so the user sees where the error lies.
        ChooseRecipe(*dialog, QStringLiteral("ALT"));
        d.click(IDOK);
        ASSERT_TRUE(dialog->Current());
        EXPECT_EQ(dialog->Current()->GetName(), QStringLiteral("DOPPELT")) << "the failing recipe is shown";
        // The refused OK left the dialog open, so the handler has to close it.
        d.click(IDCANCEL);
    });
    view->Keys().OnEditFormLin();
    EXPECT_EQ(Text(), kSource);
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(UmFormDialogTest, ThePartialDialogShowsTheFieldsOfItsKindAndFitsTheMaskToTheTarget)
{
    WriteDefinitions(kDefinitions);
    Open(kSource);
    test::ModalDriver modal;
    // The partial dialog opens from within the recipe dialog, yet its handler is registered first.
    // The driver picks handlers by template id, so the order between different dialogs does not
    // matter.
    modal.onModal(TUD::kTemplateId, [](test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Teilumformung"));
        d.select(TUD::kKindId, 3);
        EXPECT_EQ(d.text(TUD::kNameId), QStringLiteral("Mathematische Formel"));
        EXPECT_TRUE(d.visible(TUD::kTermId));
        EXPECT_FALSE(d.visible(TUD::kTextId));
        EXPECT_FALSE(d.visible(TUD::kSourceFromId));
        // The same radio buttons serve several kinds with different captions: here the first reads
        // "Radiant", and under kind 1 the second reads "bleibt".
        EXPECT_EQ(d.text(TUD::kStyleFirstId), QStringLiteral("Radiant"));
        d.type(TUD::kTargetFromId, QStringLiteral("1"));
        d.type(TUD::kTargetToId, QStringLiteral("10"));
        d.type(TUD::kMaskId, QStringLiteral("######.###"));
        // The mask follows the width of the target by changing the digits before the point; the
        // three decimals stay. Ten characters shrink to "##.###" for columns 1-6 and grow to
        // "########.###" for 1-12.
        d.type(TUD::kTargetToId, QStringLiteral("6"));
        EXPECT_EQ(d.text(TUD::kMaskId), QStringLiteral("##.###"));
        d.type(TUD::kMaskId, QStringLiteral("######.###"));
        d.type(TUD::kTargetToId, QStringLiteral("12"));
        EXPECT_EQ(d.text(TUD::kMaskId), QStringLiteral("########.###"));

        d.select(TUD::kKindId, 0);
        EXPECT_EQ(d.text(TUD::kNameId), QStringLiteral("Konstanter Text"));
        EXPECT_TRUE(d.visible(TUD::kInterpretId));
        // A code such as <#65> in the text ticks the interpret box and enables it. Plain text
        // clears the box and disables it, as there is nothing to interpret.
        d.type(TUD::kTextId, QStringLiteral("<#65>BC"));
        EXPECT_EQ(d.check(TUD::kInterpretId), 1);
        EXPECT_TRUE(d.enabled(TUD::kInterpretId));
        d.type(TUD::kTextId, QStringLiteral("ABC"));
        EXPECT_EQ(d.check(TUD::kInterpretId), 0);
        EXPECT_FALSE(d.enabled(TUD::kInterpretId));

        d.select(TUD::kKindId, 1);
        EXPECT_EQ(d.text(TUD::kNameId), QStringLiteral("Kopiere Textbereich"));
        EXPECT_EQ(d.text(TUD::kStyleFirstId + 1), QStringLiteral("bleibt"));
        // Until now the name changed along with the kind. Once the user has typed one, a change of
        // kind no longer replaces it.
        d.type(TUD::kNameId, QStringLiteral("Punktnummer"));
        d.select(TUD::kKindId, 2);
        EXPECT_EQ(d.text(TUD::kNameId), QStringLiteral("Punktnummer")) << "a typed name stays";
        EXPECT_TRUE(d.visible(TUD::kSeparatorId));

        // The target 8-3 runs backwards. OK answers with the message and keeps the dialog open, so
        // Cancel has to follow.
        d.type(TUD::kTargetFromId, QStringLiteral("8"));
        d.type(TUD::kTargetToId, QStringLiteral("3"));
        d.click(IDOK);
        d.click(IDCANCEL);
    });
    modal.onBoxContaining(QStringLiteral("Ihre Angaben für die Teilumformung wurden nicht akzeptiert"), 1);
    modal.onModal(UFD::kTemplateId, [](test::UiProbe& d) {
        auto* dialog = dynamic_cast<UFD*>(d.dialog());
        ASSERT_TRUE(dialog);
        ChooseRecipe(*dialog, QStringLiteral("ALT"));
        // Returns once the partial dialog has closed. Cancelling there must leave ALT with its
        // single partial.
        dialog->OnAppendPartial();
        EXPECT_EQ(dialog->Current()->Count(), 1) << "the partial dialog was cancelled";
        d.click(IDCANCEL);
    });
    view->Keys().OnEditFormLin();
    EXPECT_EQ(modal.dialogs().size(), 2);
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(UmFormDialogTest, AnAppendedElementCopyKeepsItsSeparatorCodeAndTheChangeIsSavedOnRequest)
{
    WriteDefinitions(kDefinitions);
    Open(kSource);
    test::ModalDriver modal;
    // The three handlers for the partial dialog are used up in the order of registration: the
    // first fills in the appended partial, the second changes it and the third looks at the
    // result.
    modal.onModal(TUD::kTemplateId, [](test::UiProbe& d) {
        d.select(TUD::kKindId, 2);
        d.type(TUD::kTargetFromId, QStringLiteral("5"));
        d.type(TUD::kTargetToId, QStringLiteral("9"));
        d.type(TUD::kElementId, QStringLiteral("2"));
        d.type(TUD::kSeparatorId, QStringLiteral("<#9>"));
        d.click(IDOK);
    });
    modal.onModal(TUD::kTemplateId, [](test::UiProbe& d) {
        // The dialog shows the separator again in the notation in which it was typed, although the
        // partial stores a character code.
        EXPECT_EQ(d.text(TUD::kSeparatorId), QStringLiteral("<#9>"));
        EXPECT_EQ(d.text(TUD::kElementId), QStringLiteral("2"));
        d.type(TUD::kSeparatorId, QStringLiteral(";"));
        d.click(IDOK);
    });
    modal.onModal(TUD::kTemplateId, [](test::UiProbe& d) {
        EXPECT_EQ(d.text(TUD::kSeparatorId), QStringLiteral(";"));
        d.click(IDCANCEL);
    });
    modal.onBoxContaining(QStringLiteral("Sie haben Änderungen an den Umformungen vorgenommen"), 1);
    modal.onModal(UFD::kTemplateId, [](test::UiProbe& d) {
        auto* dialog = dynamic_cast<UFD*>(d.dialog());
        ASSERT_TRUE(dialog);
        ChooseRecipe(*dialog, QStringLiteral("ALT"));
        dialog->OnAppendPartial();
        ASSERT_EQ(dialog->Current()->Count(), 2);
        // <#9> was turned into the code 9, not into the digit "9".
        EXPECT_EQ(dialog->Current()->Partial(1).GetSourceEnd(), 9);
        dialog->PartialList()->SetCurSel(1);
        dialog->OnEditPartial();
        EXPECT_EQ(dialog->Current()->Partial(1).GetSourceEnd(), ';');
        dialog->OnEditPartial();
        // Element 2 of the first line is "12". It goes left-aligned into columns 5-9, and column 4
        // stays blank because no target covers it.
        EXPECT_EQ(dialog->Preview().Text().left(9), QStringLiteral("XYZ 12   "));
        d.click(IDCANCEL);
    });
    view->Keys().OnEditFormLin();
    EXPECT_EQ(modal.boxes().size(), 1);
    // A second set of definitions read from the file shows that the change reached the disk,
    // although the recipe dialog was left with Cancel: the save question comes on closing either
    // way.
    KxUmformData saved(false);
    saved.SetFileNames(QStringLiteral("EdiUmf.DAT"), 0, 1);
    saved.LoadData(0);
    CUmformung* alt = saved.FindUmformung(QStringLiteral("ALT"));
    ASSERT_TRUE(alt);
    // The appended partial is written as kind 2 without a name, target 5-9, element 2 and
    // separator 59, which is the decimal code of ";".
    EXPECT_EQ(alt->FormatLine(), QStringLiteral("\x7f"
                                                "ALT\x7f"
                                                "0|\x7f"
                                                "1-3\x7fXYZ\x7f"
                                                "0\x7f"
                                                "2|\x7f"
                                                "5-9\x7f"
                                                "2\x7f"
                                                "59\x7f"
                                                "0\x7f\x7f"));
}

TEST_F(UmFormDialogTest, OnARecordedStepTheDialogOnlyWritesTheNameAndTheRange)
{
    KxUmformData definitions(false);
    definitions.SetFileNames(QString(), QString(), QString(), temp.path() + QStringLiteral("/usr/EdiUmf.DAT"), 0);
    WriteDefinitions(kDefinitions);
    // Loading has to follow WriteDefinitions. Setting the file names before the file exists does
    // no harm, as nothing is read until here.
    definitions.LoadData(0);
    KxUmfEvent event;
    // Value 0 of the step is the recipe's name and value 1 its range. The dialog starts from these
    // and writes back to the same two.
    event.SetText(0, QStringLiteral("ALT"));
    event.SetInt(1, 0);
    test::ModalDriver modal;
    modal.onModal(UFD::kTemplateId, [](test::UiProbe& d) {
        auto* dialog = dynamic_cast<UFD*>(d.dialog());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->GetHelpID(), 999u);
        EXPECT_EQ(dialog->Current()->GetName(), QStringLiteral("ALT"));
        EXPECT_FALSE(dialog->Preview().Control()) << "no preview on a recorded step";
        ChooseRecipe(*dialog, QStringLiteral("PUNKT"));
        d.click(UFD::kMarkedId);
        d.click(IDOK);
    });
    // No editor view is passed. The dialog works on the step and on the definitions given to it,
    // both of which have to outlive it because it receives their addresses.
    UFD dialog(nullptr, &event, &frame, &definitions);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The name has changed from ALT to PUNKT and the range from 0 to 2, the marked lines. No
    // recipe has run.
    EXPECT_EQ(event.Format(), QStringLiteral("EditUmf\x7fPUNKT\x7f"
                                             "2"));
}

TEST_F(UmFormDialogTest, ANewRecipeNamedLikeOneAtItsStorageLocationIsRefusedWithMessage2580)
{
    WriteDefinitions(kDefinitions);
    Open(kSource);
    test::ModalDriver modal;
    // One handler covers both attempts: the refused name keeps the new-recipe dialog open, so it
    // can be corrected and confirmed in the same session.
    modal.onModal(KxNewUmformDialog::kTemplateId, [](test::UiProbe& d) {
        d.type(KxNewUmformDialog::kNameId, QStringLiteral("PUNKT"));
        d.click(KxNewUmformDialog::RadioOfScope(3));
        d.click(IDOK);
        ASSERT_TRUE(d.dialog()->IsWindowVisible()) << "the name is taken in the user folder";
        d.type(KxNewUmformDialog::kNameId, QStringLiteral("NEU"));
        d.select(KxNewUmformDialog::kTemplateListId, 1);
        d.click(IDOK);
    });
    modal.onBoxContaining(QStringLiteral("Eine Umformung mit dem Namen PUNKT gibt es bereits am Speicherort"), 1);
    modal.onBoxContaining(QStringLiteral("Sie haben Änderungen an den Umformungen vorgenommen"), 1);
    modal.onModal(UFD::kTemplateId, [](test::UiProbe& d) {
        auto* dialog = dynamic_cast<UFD*>(d.dialog());
        ASSERT_TRUE(dialog);
        // The call returns after the new-recipe dialog has closed, so the list can be read
        // directly. NEU takes its place in alphabetical order and not at the end.
        dialog->OnNewRecipe();
        EXPECT_EQ(Items(*dialog->NameList()),
                  QStringList({QStringLiteral("ALT"), QStringLiteral("NEU"), QStringLiteral("PUNKT")}));
        d.click(IDCANCEL);
    });
    view->Keys().OnEditFormLin();
    // One box for the name already taken and one for the unsaved changes on closing.
    ASSERT_EQ(modal.boxes().size(), 2);
    KxUmformData saved(false);
    saved.SetFileNames(QStringLiteral("EdiUmf.DAT"), 0, 1);
    saved.LoadData(0);
    CUmformung* copy = saved.FindUmformung(QStringLiteral("NEU"));
    ASSERT_NE(copy, nullptr) << "made from the template ALT";
    // One partial marks a copy of ALT; a copy of PUNKT would have seven.
    EXPECT_EQ(copy->Count(), 1);
    EXPECT_NE(saved.FindUmformung(QStringLiteral("PUNKT")), nullptr);
}

TEST_F(UmFormDialogTest, CtrlIAndCtrlAInThePartialListOpenThePartialDialogInsteadOfTheListsOwnCommands)
{
    WriteDefinitions(kDefinitions);
    Open(kSource);
    test::ModalDriver modal;
    // The final 2 lets this handler serve two openings of the partial dialog, one for each key.
    modal.onModal(TUD::kTemplateId, [](test::UiProbe& d) { d.click(IDCANCEL); }, 2);
    modal.onModal(UFD::kTemplateId, [](test::UiProbe& d) {
        auto* dialog = dynamic_cast<UFD*>(d.dialog());
        ASSERT_TRUE(dialog);
        ChooseRecipe(*dialog, QStringLiteral("PUNKT"));
        KxListCtrl& partials = *dialog->PartialList();
        // With one partial unticked, a list that handled Ctrl+A itself would show it by ticking
        // that row again.
        partials.SetCheck(1, 0);
        ASSERT_EQ(partials.GetCheck(1), 0);
        // The keys go to the list that has the focus, so the test covers the case in which the
        // list could take them first.
        d.focus(UFD::kPartialListId);
        d.pressKey(Qt::Key_A, Qt::ControlModifier);
        d.pressKey(Qt::Key_I, Qt::ControlModifier);
        EXPECT_EQ(partials.GetCheck(1), 0) << "Ctrl+A does not tick every partial";
        // Both partial dialogs were cancelled, so the recipe keeps its seven partials.
        EXPECT_EQ(partials.GetItemCount(), 7);
        d.click(IDCANCEL);
    });
    view->Keys().OnEditFormLin();
    ASSERT_EQ(modal.dialogs().size(), 3) << "the partial dialog opened once for each key";
}

TEST_F(UmFormDialogTest, TheReformattingDialogsGrowTheirListsAndPreviewsAndKeepTheirSizeAfterOk)
{
    WriteDefinitions(kDefinitions);
    Open(kSource);
    test::ModalDriver modal;
    QSize template_;
    modal.onModal(TUD::kTemplateId, [](test::UiProbe& d) {
        QWidget* window = d.dialog()->GetWidget();
        // The positions are taken before resizing and compared as differences, so the test does
        // not depend on the pixel size of the dialog template.
        const QRect preview = d.dialog()->GetDlgItem(TUD::kTargetPreviewId)->GetWidget()->geometry();
        const QRect ok = d.dialog()->GetDlgItem(IDOK)->GetWidget()->geometry();
        window->resize(window->width() + 100, window->height() + 60);
        d.pumpPosted();
        const QRect grown = d.dialog()->GetDlgItem(TUD::kTargetPreviewId)->GetWidget()->geometry();
        EXPECT_EQ(grown.width(), preview.width() + 100);
        EXPECT_EQ(grown.height(), preview.height() + 30) << "the two previews share the extra height";
        // The OK button keeps its distance to the lower right corner, so it moves by the full
        // growth in both directions.
        EXPECT_EQ(d.dialog()->GetDlgItem(IDOK)->GetWidget()->geometry().topLeft(), ok.topLeft() + QPoint(100, 60));
        d.click(IDOK);
    });
    modal.onModal(UFD::kTemplateId, [&template_](test::UiProbe& d) {
        auto* dialog = dynamic_cast<UFD*>(d.dialog());
        ASSERT_TRUE(dialog);
        QWidget* window = dialog->GetWidget();
        // The size before growing is needed after the dialog has closed, both for the stored
        // values and for the reopened window.
        template_ = window->size();
        const QRect names = dialog->NameList()->GetWidget()->geometry();
        const QRect partials = dialog->PartialList()->GetWidget()->geometry();
        const int testLineLeft = dialog->GetDlgItem(UFD::kTestLineId)->GetWidget()->geometry().left();
        window->resize(window->width() + 200, window->height() + 100);
        d.pumpPosted();
        const QRect grownNames = dialog->NameList()->GetWidget()->geometry();
        // The list of names takes the whole extra height but shares the extra 200 pixels of width
        // with the list of partials, which moves right accordingly. The bounds of 80 leave room
        // for how the share is rounded.
        EXPECT_EQ(grownNames.height(), names.height() + 100);
        EXPECT_GT(grownNames.width(), names.width() + 80);
        EXPECT_GT(dialog->PartialList()->GetWidget()->geometry().left(), partials.left() + 80);
        EXPECT_EQ(dialog->GetDlgItem(UFD::kTestLineId)->GetWidget()->geometry().left(), testLineLeft)
            << "the test line keeps to the left";
        ChooseRecipe(*dialog, QStringLiteral("PUNKT"));
        // Editing works on the selected row, so the selection comes before the command. The
        // command opens the partial dialog, whose handler above then runs inside this one.
        dialog->PartialList()->SetCurSel(0);
        dialog->SendMessage(kxm::WM_COMMAND, UFD::kEditPartialCommand, 0);
        d.click(IDOK);
    });
    view->Keys().OnEditFormLin();
    ASSERT_EQ(modal.dialogs().size(), 2);
    int width = 0, height = 0;
    app.GetPersist()->LoadKey(1, QStringLiteral("KxUmFormDialog"), QStringLiteral("WIDTH"), &width);
    app.GetPersist()->LoadKey(1, QStringLiteral("KxUmFormDialog"), QStringLiteral("HEIGHT"), &height);
    // The size is stored under the dialog's class name as WIDTH and HEIGHT and includes the growth
    // by 200 and 100.
    EXPECT_EQ(QSize(width, height), template_ + QSize(200, 100));
    app.GetPersist()->LoadKey(1, QStringLiteral("KxTeilUmfDialog"), QStringLiteral("WIDTH"), &width);
    EXPECT_GT(width, 0);

    QSize reopened;
    modal.onModal(UFD::kTemplateId, [&reopened](test::UiProbe& d) {
        reopened = d.dialog()->GetWidget()->size();
        d.click(IDCANCEL);
    });
    // Opening the dialog a second time in the same test shows that the stored size is applied
    // again.
    view->Keys().OnEditFormLin();
    EXPECT_EQ(reopened, template_ + QSize(200, 100));
}

TEST_F(UmFormDialogTest, ARecordedReformattingStepOpensTheDialogOnceInstalled)
{
    WriteDefinitions(kDefinitions);
    KxUmfEvent step;
    step.SetText(0, QStringLiteral("ALT"));
    step.SetInt(1, 0);
    // ShowDialog tells three outcomes apart: 2 when no dialog is installed for the step's type, 1
    // after OK and 0 after Cancel. This first check holds only while no other test has left a
    // dialog installed.
    EXPECT_EQ(step.ShowDialog(), 2) << "no dialog before the program installs it";
    // The dialog is registered for the event type as a whole and not for this one step, so the
    // registration outlasts the step.
    KxUmFormDialog::InstallEventDialog();
    test::ModalDriver modal;
    modal.onModal(UFD::kTemplateId, [](test::UiProbe& d) {
        auto* dialog = dynamic_cast<UFD*>(d.dialog());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->Current()->GetName(), QStringLiteral("ALT"));
        ChooseRecipe(*dialog, QStringLiteral("PUNKT"));
        d.click(UFD::kMarkedId);
        d.click(IDOK);
    });
    // Serves the second opening. Another recipe is chosen before Cancel, so that a choice written
    // too early would show up in the step.
    modal.onModal(UFD::kTemplateId, [](test::UiProbe& d) {
        ChooseRecipe(*dynamic_cast<UFD*>(d.dialog()), QStringLiteral("ALT"));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(step.ShowDialog(), 1);
    EXPECT_EQ(step.Format(), QStringLiteral("EditUmf\x7fPUNKT\x7f"
                                            "2"));
    EXPECT_EQ(step.ShowDialog(), 0);
    EXPECT_EQ(step.Format(), QStringLiteral("EditUmf\x7fPUNKT\x7f"
                                            "2"))
        << "a cancelled dialog leaves the step";
    // The registration is shared by the whole program. Clearing it puts back the state that the
    // check for 2 at the start relies on.
    KxRecordEventDialogs::Install(KxUmfEvent::kType, nullptr);
}
