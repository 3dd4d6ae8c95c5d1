// The symbol editor offscreen on symbol files in temporary folders: OK without a change ends as Cancel and leaves the
// file alone; without user symbols the list is empty and a new symbol shows the built-in symbol 1 at its insertion
// point, saved and read back with the same element; a symbol that another references cannot be deleted (10368); an
// edit that would nest a symbol in itself is refused and the symbol keeps its elements; while plans can undo, OK
// warns 10364 and "A&bbrechen" keeps the editor and the file.

#include "engine/ui/KxSymbolDialog.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "engine/ui/KxSymbolGridCtrl.h"
#include "objects/KxDataSetTable.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "platform/KxIds.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QAction>
#include <QIcon>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cmath>

namespace kxsymboleditortest
{
// Two symbols in the layout of the symbol file: a name in brackets, then pairs of "p 0" and "p 1"
// lines giving the two ends of a stroke. "Kreuz" therefore reads as two items and "Ring" as one,
// and the counts in the tests below depend on these numbers. The names stand in alphabetical
// order, as the editor's list shows them.
const QByteArray kLocalSymbols = "[Kreuz]\r\np  0  -0.50000   0.00000\r\np  1   0.50000   0.00000\r\n"
                                 "p  0   0.00000  -0.50000\r\np  1   0.00000   0.50000\r\n"
                                 "[Ring]\r\np  0  -0.40000  -0.40000\r\np  1   0.40000   0.40000\r\n";

// Each test prepares the files first, calls Reload() and only then constructs the dialog, because
// the dialog already has its working set before it runs: some tests change that set through
// TakeSymbols(0) before Run().
class KxSymbolEditorTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        KxSymbols names(1);
        // The path is asked for after the base class has set up the folders. An empty path is
        // fatal here, so that no test body runs without a file to write and compare.
        local = names.GetFileName(3);
        ASSERT_FALSE(local.isEmpty());
    }
    void TearDown() override
    {
        // A script left over means that an expected dialog never opened. The expectations inside
        // that script never ran either, so without this check the test could pass having tested
        // nothing.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    /// The application's symbols read anew from the files.
    static void Reload() { KxCoreServices::Get().SetSymbols(new KxSymbols(1)); }
    // Written without text translation, so the CRLF line ends stay as given and ReadLocal() can be
    // compared byte for byte. The file is closed when the function returns, so a following
    // Reload() finds the whole content.
    void WriteLocal(const QByteArray& content) const
    {
        QFile file(local);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    QByteArray ReadLocal() const
    {
        QFile file(local);
        // The marker keeps a file that cannot be opened apart from one that is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Queues the script and then blocks in DoModal(); the script runs while the dialog is open and
    // has to end it with IDOK or IDCANCEL. Capturing by reference works because the modal loop is
    // over before this function returns. The result is the id the dialog ended with, which need
    // not be the button clicked: OK without a change gives IDCANCEL.
    int Run(KxSymbolDialog& dialog, const std::function<void(kxw::test::UiProbe&)>& script)
    {
        modal.onModal(KxSymbolDialog::kTemplateId, [&](kxw::test::UiProbe& d) { script(d); });
        return int(dialog.DoModal());
    }
    /// The name query of a new symbol answered with the name and the scope's radio button.
    void AnswerNameQuery(const QString& name, unsigned scopeRadio)
    {
        // Name and radio button are captured by value, since the script runs long after this
        // function has returned. It is queued before the editor's own script although the editor
        // opens first, so scripts are matched by dialog id and not by order of queueing.
        modal.onModal(3040, [name, scopeRadio](kxw::test::UiProbe& d) {
            d.type(3041, name);
            d.click(scopeRadio);
            d.click(IDOK);
        });
    }
    // Gives -1 for a name that is not listed. The tests look entries up by name because a new or
    // renamed symbol shifts the positions.
    static int IndexOf(kxw::test::UiProbe& d, const QString& name)
    {
        return int(d.comboItems(KxSymbolDialog::kList).indexOf(name));
    }
    static void Press(KxSymbolDialog& dialog, unsigned id)
    {
        QAction* button = dialog.ToolButton(id);
        ASSERT_NE(button, nullptr) << id;
        // Triggering a disabled action does nothing and reports nothing, so the state is checked
        // first. A failed assertion leaves only this helper; the calling script goes on and can
        // still close the dialog.
        ASSERT_TRUE(button->isEnabled()) << id;
        button->trigger();
    }
    // Counts the top level of the chain: a null head gives 0, and a reference to another symbol
    // counts as one item however many strokes that symbol has.
    static int CountOf(const tagDRAWDESC* items)
    {
        int count = 0;
        for (; items; items = items->pNext) ++count;
        return count;
    }

    QString local;
    kxw::test::ModalDriver modal;
    // The dialogs hold a pointer to this object; they are locals of the test bodies and so are
    // gone before the fixture is. Answers queued with AnswerNext() are used up in the order of the
    // questions, so they must be queued before Run().
    KxRecordingFeedback feedback;
};
} // namespace kxsymboleditortest

using kxsymboleditortest::KxSymbolEditorTest;

TEST_F(KxSymbolEditorTest, OkWithoutAChangeEndsAsCancelAndTouchesNoFile)
{
    WriteLocal(kxsymboleditortest::kLocalSymbols);
    Reload();
    const QDateTime time = QFileInfo(local).lastModified();
    // Lets the clock move on, so that a rewrite with identical bytes would still show in the
    // modification time. Comparing the content alone could not reveal it.
    QThread::msleep(20);
    KxSymbolDialog dialog(nullptr, &feedback);
    QStringList items;
    EXPECT_EQ(Run(dialog,
                  [&](kxw::test::UiProbe& d) {
                      items = d.comboItems(KxSymbolDialog::kList);
                      // Selecting an entry loads its elements into the sheet, here the single
                      // stroke of "Ring". This must not count as an edit, or OK would end with
                      // IDOK.
                      d.select(KxSymbolDialog::kList, IndexOf(d, QStringLiteral("Ring")));
                      EXPECT_EQ(d.check(KxSymbolDialog::kLocalRadio), 1);
                      EXPECT_EQ(CountOf(dialog.GetControl()->GetSheet()->GetElements()), 1);
                      d.click(IDOK);
                  }),
              IDCANCEL);
    // The 99 built-in symbols are not listed.
    EXPECT_EQ(items, QStringList({QStringLiteral("Kreuz"), QStringLiteral("Ring")}));
    EXPECT_EQ(ReadLocal(), kxsymboleditortest::kLocalSymbols);
    EXPECT_EQ(QFileInfo(local).lastModified(), time);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxSymbolEditorTest, EveryToolBarButtonShowsAPicture)
{
    // Without a picture a button of the bar is an empty square that nobody finds.
    KxSymbolDialog dialog(nullptr, &feedback);
    Run(dialog, [&](kxw::test::UiProbe& d) {
        for (const unsigned id : {KxSymbolDialog::kInsertLine, KxSymbolDialog::kInsertSymbol, KxSymbolDialog::kInsertText, KxSymbolDialog::kUndo, KxSymbolDialog::kRedo, KxSymbolDialog::kNew, KxSymbolDialog::kCopy, KxSymbolDialog::kRename, KxSymbolDialog::kDelete}) {
            const QAction* button = dialog.ToolButton(id);
            ASSERT_NE(button, nullptr) << id;
            EXPECT_FALSE(button->icon().isNull()) << id;
            // An icon that is not null can still have nothing to draw at a given size, so a
            // picture is requested as well.
            EXPECT_FALSE(button->icon().pixmap(16, 16).isNull()) << id;
        }
        d.click(IDCANCEL);
    });
}

TEST_F(KxSymbolEditorTest, ANewSymbolShowsTheBuiltInSymbolOneAtItsInsertionPoint)
{
    Reload();
    KxSymbolDialog dialog(nullptr, &feedback);
    AnswerNameQuery(QStringLiteral("Marke"), 3046); // "&Lokal"
    EXPECT_EQ(Run(dialog,
                  [&](kxw::test::UiProbe& d) {
                      EXPECT_TRUE(d.comboItems(KxSymbolDialog::kList).isEmpty());
                      EXPECT_EQ(dialog.CurrentEntry(), nullptr);
                      EXPECT_FALSE(d.enabled(KxSymbolDialog::kLocalRadio));
                      // The name query opens inside this call and is answered by the script queued
                      // above. When the call returns, the new symbol is already in the list and on
                      // the sheet.
                      Press(dialog, KxSymbolDialog::kNew);
                      EXPECT_EQ(d.comboItems(KxSymbolDialog::kList), QStringList({QStringLiteral("Marke")}));
                      const tagDRAWDESC* shown = dialog.GetControl()->GetSheet()->GetElements();
                      ASSERT_NE(shown, nullptr);
                      EXPECT_EQ(shown->nType, unsigned(kDrawSymbol));
                      // The insertion point (0, 0) lies at the sheet's centre (1, 1).
                      EXPECT_NEAR(KxDrawDesc::Slots(const_cast<tagDRAWDESC*>(shown))[0], 1.0, 1e-12);
                      // The cast is needed only because Slots() takes a mutable record; the values
                      // are just read.
                      EXPECT_NEAR(KxDrawDesc::Slots(const_cast<tagDRAWDESC*>(shown))[1], 1.0, 1e-12);
                      d.click(IDOK);
                  }),
              IDOK);
    // With the argument 1 the caller takes ownership of the set, hence the unique_ptr. The tests
    // that pass 0 keep a plain pointer and leave the set with the dialog.
    std::unique_ptr<KxSymbols> taken(dialog.TakeSymbols(1));
    ASSERT_NE(taken, nullptr);
    // A separate set read from the files, so the checks below see what was saved and not what the
    // dialog still had in memory.
    KxSymbols reread(1);
    ASSERT_EQ(reread.ExpandGeometry(), 1);
    KxSymbol* mark = reread.GetSymbol(QStringLiteral("Marke"), 0);
    ASSERT_NE(mark, nullptr);
    const tagDRAWDESC* item = mark->GetDrawItems();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->pNext, nullptr);
    EXPECT_EQ(item->nType, unsigned(kDrawSymbol));
    // Compares the pointer within the reread set: the reference has to be resolved to that set's
    // own symbol 1. The position is back at (0, 0), the sheet's (1, 1) less the shift of 1.
    EXPECT_EQ(item->pResource, reread.GetSymbol(1));
    EXPECT_NEAR(KxDrawDesc::Slots(const_cast<tagDRAWDESC*>(item))[0], 0.0, 1e-9);
    EXPECT_NEAR(KxDrawDesc::Slots(const_cast<tagDRAWDESC*>(item))[1], 0.0, 1e-9);
}

TEST_F(KxSymbolEditorTest, AReferencedSymbolCannotBeDeleted)
{
    WriteLocal(kxsymboleditortest::kLocalSymbols);
    Reload();
    KxSymbolDialog dialog(nullptr, &feedback);
    KxSymbols* working = dialog.TakeSymbols(0);
    KxSymbol* cross = working->GetSymbol(QStringLiteral("Kreuz"), 0);
    KxSymbol* ring = working->GetSymbol(QStringLiteral("Ring"), 0);
    ASSERT_TRUE(cross && ring);
    // The reference from "Ring" to "Kreuz" is made only in the dialog's working set. The file
    // never holds it, which is why it can be compared with the original text at the end.
    ASSERT_EQ(ring->AddDrawItem(KxMakeTableSymbolItem(cross, 0.0, 0.0, 0.5, 0.0), 1, &feedback), 1);
    Run(dialog, [&](kxw::test::UiProbe& d) {
        d.select(KxSymbolDialog::kList, IndexOf(d, QStringLiteral("Kreuz")));
        Press(dialog, KxSymbolDialog::kDelete);
        // Both names must still be listed after the refusal, before Cancel could hide a deletion
        // by discarding the working set.
        EXPECT_EQ(d.comboItems(KxSymbolDialog::kList), QStringList({QStringLiteral("Kreuz"), QStringLiteral("Ring")}));
        d.click(IDCANCEL);
    });
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages().value(0),
              QStringLiteral("Das Symbol 'Kreuz' kann nicht gelöscht werden, da es im Symbol 'Ring' referenziert "
                             "wird!\n\nBitte bearbeiten oder löschen Sie zuerst das Symbol 'Ring'."));
    EXPECT_EQ(ReadLocal(), kxsymboleditortest::kLocalSymbols);
}

TEST_F(KxSymbolEditorTest, AnEditThatNestsASymbolInItselfIsRefused)
{
    WriteLocal(kxsymboleditortest::kLocalSymbols);
    Reload();
    KxSymbolDialog dialog(nullptr, &feedback);
    KxSymbols* working = dialog.TakeSymbols(0);
    KxSymbol* cross = working->GetSymbol(QStringLiteral("Kreuz"), 0);
    KxSymbol* ring = working->GetSymbol(QStringLiteral("Ring"), 0);
    ASSERT_TRUE(cross && ring);
    ASSERT_EQ(ring->AddDrawItem(KxMakeTableSymbolItem(cross, 0.0, 0.0, 0.5, 0.0), 1, &feedback), 1);
    const int crossItems = CountOf(cross->GetDrawItems());
    // Fixes the count at two before the edit, so that the later comparison cannot succeed on two
    // empty chains.
    ASSERT_EQ(crossItems, 2);
    Run(dialog, [&](kxw::test::UiProbe& d) {
        d.select(KxSymbolDialog::kList, IndexOf(d, QStringLiteral("Kreuz")));
        // "Ring" (which holds "Kreuz") drawn into "Kreuz".
        KxDrawSheet* sheet = dialog.GetControl()->GetSheet();
        // Closes the circle: "Ring" already refers to "Kreuz", so placing "Ring" in "Kreuz" would
        // make "Kreuz" contain itself through "Ring". The sheet position (1.2, 1.2) is (0.2, 0.2)
        // in symbol coordinates.
        sheet->AddElement(KxMakeTableSymbolItem(ring, 1.2, 1.2, 0.3, 0.0), 0);
        sheet->SetModified(1);
        // Choosing another entry while the sheet is modified makes the editor store the elements
        // of "Kreuz" first, and that is where the circle is refused. Cancel alone would drop the
        // edit without testing this.
        d.select(KxSymbolDialog::kList, IndexOf(d, QStringLiteral("Ring")));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(CountOf(cross->GetDrawItems()), crossItems);
    // The count alone would miss an exchange of one stroke for the reference, so each item is also
    // checked for not pointing to "Ring".
    for (const tagDRAWDESC* e = cross->GetDrawItems(); e; e = e->pNext) EXPECT_NE(e->pResource, ring);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().value(0).contains(QStringLiteral("Selbstreferenzierung")))
        << feedback.Messages().value(0).toStdString();
}

TEST_F(KxSymbolEditorTest, AnEditedSymbolIsSavedAndReadBackWithTheSameElements)
{
    WriteLocal(kxsymboleditortest::kLocalSymbols);
    Reload();
    KxSymbolDialog dialog(nullptr, &feedback);
    EXPECT_EQ(Run(dialog,
                  [&](kxw::test::UiProbe& d) {
                      d.select(KxSymbolDialog::kList, IndexOf(d, QStringLiteral("Ring")));
                      // A stroke from (-0.5, 0.5) to (0.5, 0.5) in symbol coordinates, drawn on the sheet at +1.
                      KxDrawSheet* sheet = dialog.GetControl()->GetSheet();
                      sheet->AddElement(KxMakeTablePolyline({0.5, 1.5, 1.5, 1.5}), 0);
                      sheet->SetModified(1);
                      d.click(IDOK);
                  }),
              IDOK);
    KxSymbols reread(1);
    ASSERT_EQ(reread.ExpandGeometry(), 1);
    const KxSymbol* ring = reread.GetSymbol(QStringLiteral("Ring"), 0);
    ASSERT_NE(ring, nullptr);
    // The diagonal from the file plus the stroke added on the sheet.
    ASSERT_EQ(CountOf(ring->GetDrawItems()), 2);
    const struct
    {
        double x0, y0, x1, y1;
    } expected[] = {{-0.4, -0.4, 0.4, 0.4}, {-0.5, 0.5, 0.5, 0.5}};
    // Each stroke once, in any order of the items.
    for (const auto& stroke : expected) {
        int found = 0;
        for (tagDRAWDESC* e = ring->GetDrawItems(); e; e = e->pNext) {
            const double* v = KxDrawDesc::Slots(e);
            // The first point lies in slots 0 and 1, the second in slots 4 and 5. The tolerance
            // allows for the shift by 1 and for the way through the text of the file.
            if (std::abs(v[0] - stroke.x0) < 1e-9 && std::abs(v[1] - stroke.y0) < 1e-9 &&
                std::abs(v[4] - stroke.x1) < 1e-9 && std::abs(v[5] - stroke.y1) < 1e-9)
                ++found;
        }
        // Exactly one match per stroke catches a lost stroke as well as one stored twice; the
        // total of two above rules out extra ones.
        EXPECT_EQ(found, 1) << stroke.x0 << " " << stroke.y0;
    }
    // "Kreuz" was not touched.
    EXPECT_EQ(CountOf(reread.GetSymbol(QStringLiteral("Kreuz"), 0)->GetDrawItems()), 2);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxSymbolEditorTest, RenameWithAnotherScopeMovesTheEntry)
{
    WriteLocal(kxsymboleditortest::kLocalSymbols);
    Reload();
    KxSymbolDialog dialog(nullptr, &feedback);
    AnswerNameQuery(QStringLiteral("Kreis"), 3044); // "&Global"
    QStringList items;
    EXPECT_EQ(Run(dialog,
                  [&](kxw::test::UiProbe& d) {
                      d.select(KxSymbolDialog::kList, IndexOf(d, QStringLiteral("Ring")));
                      Press(dialog, KxSymbolDialog::kRename);
                      items = d.comboItems(KxSymbolDialog::kList);
                      // "Ring" stood at position 1 behind "Kreuz", while "Kreis" sorts before it
                      // and moves to position 0. The selection has to follow the entry and not
                      // stay on the old position.
                      EXPECT_EQ(d.comboSel(KxSymbolDialog::kList), IndexOf(d, QStringLiteral("Kreis")));
                      EXPECT_EQ(d.check(KxSymbolDialog::kGlobalRadio), 1);
                      d.click(IDOK);
                  }),
              IDOK);
    EXPECT_EQ(items, QStringList({QStringLiteral("Kreis"), QStringLiteral("Kreuz")}));
    KxSymbols reread(1);
    ASSERT_EQ(reread.ExpandGeometry(), 1);
    // The result is a mask of the scopes that hold the name. It is 2 for the new name after the
    // move to global and 0 for the old name, which must be left in no scope.
    EXPECT_EQ(reread.GetScopesOfKey(QStringLiteral("Kreis")), 2);
    EXPECT_EQ(reread.GetScopesOfKey(QStringLiteral("Ring")), 0);
    EXPECT_EQ(CountOf(reread.GetSymbol(QStringLiteral("Kreis"), 0)->GetDrawItems()), 1);
    EXPECT_FALSE(ReadLocal().contains("[Ring]"));
}

TEST_F(KxSymbolEditorTest, EditsOfASymbolOfThisSessionOnlyAskToKeepItLocally)
{
    Reload();
    // Added straight to the application's set, so no file knows the symbol. It has to happen after
    // Reload(), which replaces that set, and before the dialog is constructed, so that the dialog
    // lists it.
    ASSERT_NE(KxCoreServices::Get().GetSymbols()->AddNewSymbol(QStringLiteral("Neu"), 0), nullptr);
    KxSymbolDialog dialog(nullptr, &feedback);
    // Queued ahead because the question comes up inside the click on OK, where the test has no
    // chance to answer. Declining still ends the dialog with IDOK, since the edits are kept for
    // the session.
    feedback.AnswerNext(-2); // "&Nein": the symbol stays temporary
    std::unique_ptr<KxSymbols> taken;
    EXPECT_EQ(Run(dialog,
                  [&](kxw::test::UiProbe& d) {
                      EXPECT_EQ(d.comboItems(KxSymbolDialog::kList), QStringList({QStringLiteral("Neu")}));
                      EXPECT_EQ(d.check(KxSymbolDialog::kTemporaryRadio), 1);
                      KxDrawSheet* sheet = dialog.GetControl()->GetSheet();
                      sheet->AddElement(KxMakeTablePolyline({0.5, 0.5, 1.5, 1.5}), 0);
                      sheet->SetModified(1);
                      d.click(IDOK);
                  }),
              IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages().value(0),
              QStringLiteral("Das temporäre Symbol Neu wurde verändert.\nWollen Sie das Symbol permanent im Bereich "
                             "'Lokal' speichern?\n\n(Ansonsten gehen Ihre Änderungen am Ende dieser ORTELA-Sitzung "
                             "verloren)"));
    // The edits are stored and handed back, but a temporary symbol goes into no file.
    taken.reset(dialog.TakeSymbols(1));
    EXPECT_EQ(taken->GetScopesOfKey(QStringLiteral("Neu")), KxData::kTempMask);
    // The element the symbol started with plus the stroke added on the sheet.
    EXPECT_EQ(CountOf(taken->GetSymbol(QStringLiteral("Neu"), 0)->GetDrawItems()), 2);
    // The test never wrote the local file, so its mere existence would show that the temporary
    // symbol had been saved.
    EXPECT_FALSE(QFileInfo::exists(local));
}

TEST_F(KxSymbolEditorTest, WhilePlansCanUndoOkWarns10364AndAbbrechenKeepsTheEditor)
{
    WriteLocal(kxsymboleditortest::kLocalSymbols);
    Reload();
    KxSymbolDialog dialog(nullptr, &feedback);
    dialog.SetUndoWarning(1);
    // The two answers are used in this order: the first by the deletion, the second by the warning
    // on OK. Swapped, the deletion would be declined.
    feedback.AnswerNext(1);  // delete "Ring": "&Ja"
    feedback.AnswerNext(-2); // the warning: "A&bbrechen"
    bool stayed = false;
    EXPECT_EQ(Run(dialog,
                  [&](kxw::test::UiProbe& d) {
                      d.select(KxSymbolDialog::kList, IndexOf(d, QStringLiteral("Ring")));
                      Press(dialog, KxSymbolDialog::kDelete);
                      EXPECT_EQ(d.comboItems(KxSymbolDialog::kList), QStringList({QStringLiteral("Kreuz")}));
                      d.click(IDOK);
                      // Records whether the dialog survived OK. The result IDCANCEL does not prove
                      // it, because an OK that closed the dialog as Cancel would give the same
                      // value. The second click is made only if there is still a dialog to close.
                      stayed = d.dialog() != nullptr;
                      if (stayed) d.click(IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(feedback.Questions().size(), 2);
    // Index 0 is the question about deleting "Ring", so the warning is the second entry.
    EXPECT_EQ(feedback.Questions()[1].question.textId, KxSymbolDialog::kUndoWarning);
    EXPECT_EQ(ReadLocal(), kxsymboleditortest::kLocalSymbols);
}

TEST_F(KxSymbolEditorTest, LinieEinfuegenStartsTheLineTaskInTheDrawingArea)
{
    // Without the task the editor's drawing area took no new line at all.
    Reload();
    KxSymbolDialog dialog(nullptr, &feedback);
    AnswerNameQuery(QStringLiteral("Marke"), 3046); // "&Lokal"
    // Neither 0 nor 1, so the check also fails if the script ends before it has asked the control.
    int running = -1;
    Run(dialog, [&](kxw::test::UiProbe& d) {
        // There is no symbol file here, so the list starts empty and a symbol is created first to
        // have something to draw in.
        Press(dialog, KxSymbolDialog::kNew);
        Press(dialog, KxSymbolDialog::kInsertLine);
        running = dialog.GetControl()->IsTaskRunning(33064);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(running, 1);
}
