// The prism table dialog and its record editors driven offscreen over a prism table in the local scope: the tree
// and the storage locations, new prisms and rods with their proposed numbers, the tolerance below which an edit
// leaves the table unmodified, the refused numbers and keys, the question about an asked prism on closing,
// saving and discarding on closing, the subtense-bar settings, and letters refused in the editors' numbers.
#include "KxPtCalcTaskProject.h"
#include "KxTachyTestSupport.h"

#include "api/KxTaskCall.h"
#include "facade/KxGeoFacade.h"

#include "files/KxPersistence.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "tachy/KxPrisms.h"
#include "files/ui/KxDataSetTreeCtrl.h"
#include "tachy/ui/KxHiddenPointRodDialog.h"
#include "tachy/ui/KxPrismDialog.h"
#include "tachy/ui/KxPrismTargetDialog.h"
#include "tachy/ui/KxSubtenseBarDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTextStream>
#include <QWidget>

namespace
{
using PD = KxPrismDialog;
using TD = KxPrismTargetDialog;
using RD = KxHiddenPointRodDialog;

// Runs the prism table dialog on a table file in a settings folder of the test. RunPrismDialog
// blocks until the dialog closes, so each test first registers what is to happen in every expected
// window and which answers the questions get, then starts the dialog, and checks the table, the
// file and the recorded questions afterwards.
class KxPrismDialogTest : public KxTachyFiles
{
protected:
    void SetUp() override
    {
        KxTachyFiles::SetUp();
        // -3 is "Abbrechen". A save question that a test has not prepared for therefore neither
        // saves nor discards, but keeps the dialog open.
        feedback.SetDefaultAnswer(-3);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        // mainWindow is a member of this class and is destroyed before the members of the base, so
        // the application must let go of its address while it is still valid.
        app.SetMainWnd(nullptr);
        KxTachyFiles::TearDown();
    }

    /// PRISMA.DAT of the local scope with these record lines.
    /// The table of the local file, asking its questions through the recording feedback.
    std::unique_ptr<KxPrisms> LoadTable()
    {
        auto table = std::make_unique<KxPrisms>(0);
        // Set before loading, so that a question raised while the file is read already goes to the
        // recording feedback.
        table->SetFeedback(&feedback);
        table->LoadPrisms();
        return table;
    }
    void WriteTable(const QStringList& records)
    {
        QFile file(folders.settings + QStringLiteral("PRISMA.DAT"));
        // Opening for writing empties the file, so a second call within a test replaces the whole
        // table. A failed ASSERT leaves only this function, not the test that called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        // Declared after the file and so destroyed before it, which flushes the buffered lines
        // while the file is still open.
        QTextStream out(&file);
        for (const QString& line : records)
            out << line << '\n';
    }
    QByteArray ReadTable() const
    {
        QFile file(folders.settings + QStringLiteral("PRISMA.DAT"));
        // A file that cannot be opened reads as empty, so a check for a record then fails in the
        // ordinary way.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Usable only in a handler registered for PD::kTemplateId, because the result of the cast is
    // dereferenced at once.
    static PD& Dialog(kxw::test::UiProbe& d) { return *dynamic_cast<PD*>(d.dialog()); }
    /// Selects the root item whose text begins with `prefix`.
    static void SelectItem(kxw::test::UiProbe& d, const QString& prefix)
    {
        // The texts begin with the number in two digits, so "03" finds prism 3. The first match
        // wins.
        KxDataSetTreeCtrl* tree = Dialog(d).GetTree();
        for (int i = 0; i < tree->GetRootCount(); ++i) {
            if (tree->GetItemText(tree->GetRoot(i)).startsWith(prefix)) {
                tree->SelectItem(tree->GetRoot(i));
                return;
            }
        }
        // Records the failure but lets the handler go on, so that it still reaches the click that
        // closes the dialog.
        ADD_FAILURE() << "no tree item " << prefix.toStdString();
    }
    static QStringList TreeTexts(kxw::test::UiProbe& d)
    {
        QStringList texts;
        KxDataSetTreeCtrl* tree = Dialog(d).GetTree();
        for (int i = 0; i < tree->GetRootCount(); ++i)
            texts << tree->GetItemText(tree->GetRoot(i));
        return texts;
    }
    /// Scripts the prism editor once: row `row` selected, its value typed, then OK.
    void TypeInEditor(int row, const QString& value, int* shownNumber = nullptr)
    {
        // The handler runs after this function has returned, so it captures by value. Whatever
        // shownNumber points to must live until the dialog has run.
        modal.onModal(TD::kTemplateId, [=](kxw::test::UiProbe& e) {
            if (shownNumber)
                *shownNumber = e.text(TD::kNumberId).toInt();
            // The list is told of a left click in column 1 of the row. This makes it the row that
            // the value field edits, so it has to come before the typing.
            e.dialog()->SendMessage(kxm::ListClick, kxw::ListClick{row, 1, kxw::ListClick::Left}.encode(), 0);
            e.type(TD::kRowValueId, value);
            e.click(IDOK);
        });
    }

    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
};

TEST_F(KxPrismDialogTest, TreeShowsTheStandardPrismAndTheLocationOfTheSelectedPrism)
{
    // The parts of a record are number, addition constant in mm, t1, t2, t3, prism count and name.
    // The count decides the type shown: 1 makes a prism or target, 3 a rod.
    WriteTable({QStringLiteral("3|-34.4|120.0|0.0|0.0|1|Mini"), QStringLiteral("12|-17.5|0|100.0|20.0|3|Kanal")});
    auto table = LoadTable();
    modal.onModal(PD::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(TreeTexts(d), (QStringList{QStringLiteral("00 Standard"), QStringLiteral("03 Mini"),
                                             QStringLiteral("12 Kanal")}));
        EXPECT_EQ(d.text(PD::kScopeRadio + 3), QStringLiteral("&Lokal <->"));
        EXPECT_EQ(d.text(PD::kScopeRadio + 1), QStringLiteral("&Global <->"));
        // The standard prism is selected first; it cannot be edited or removed.
        EXPECT_EQ(Dialog(d).GetCurrentSet()->GetName(), QStringLiteral("00"));
        EXPECT_FALSE(d.enabled(PD::kEditId));
        EXPECT_FALSE(d.enabled(PD::kRemoveId));
        EXPECT_TRUE(d.enabled(PD::kNewPrismId));
        SelectItem(d, QStringLiteral("03"));
        EXPECT_TRUE(d.enabled(PD::kEditId));
        EXPECT_EQ(d.text(PD::kTypeId), QStringLiteral("Prisma / Zielzeichen"));
        EXPECT_EQ(d.check(PD::kScopeRadio + 3), 1);
        EXPECT_TRUE(d.enabled(PD::kScopeRadio + 3));
        EXPECT_FALSE(d.enabled(PD::kScopeRadio + 1)) << "the key exists only locally";
        SelectItem(d, QStringLiteral("12"));
        EXPECT_EQ(d.text(PD::kTypeId), QStringLiteral("Kanalstab"));
        d.click(IDCANCEL);
    });
    // The -1 stands for no asked prism, so closing has nothing to insist on. The dialog is left
    // through IDCANCEL, yet the run returns IDOK.
    EXPECT_EQ(PD::RunPrismDialog(*table, -1, std::nullopt), IDOK);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "nothing changed, nothing asked";
}

TEST_F(KxPrismDialogTest, NewPrismInAnEmptyTableGetsNumberOneAndIsSavedOnClosing)
{
    // No PRISMA.DAT has been written, so the table holds only the standard prism and the first
    // free number is 1.
    auto table = LoadTable();
    int proposed = 0;
    // Capturing by reference works here because the handler runs within RunPrismDialog, while this
    // test's locals are still alive.
    modal.onModal(TD::kTemplateId, [&](kxw::test::UiProbe& e) {
        proposed = e.text(TD::kNumberId).toInt();
        EXPECT_EQ(e.caption(), QStringLiteral("Prisma / Zielzeichen"));
        e.type(TD::kRowValueId, QStringLiteral("Rundprisma")); // row 0, the name, is selected first
        KxListCtrl* list = dynamic_cast<TD*>(e.dialog())->GetList();
        // Row 2 is t1. Deleting is harmless to the list's structure because its five rows stand
        // for the fixed parts of a record: name, addition constant, t1, t2 and t3.
        list->SetCurSel(2);
        list->EditDelete(); // what the Delete key and the list's menu run
        EXPECT_EQ(list->GetItemCount(), 5) << "the rows of the record stay as they are";
        e.dialog()->SendMessage(kxm::ListClick, kxw::ListClick{1, 1, kxw::ListClick::Left}.encode(), 0);
        // The editor takes a decimal comma. The file gets a point, as the check at the end shows.
        e.type(TD::kRowValueId, QStringLiteral("-34,4"));
        // Row 3 is t2: the dimensions start at row 2, so the highlight is the row less one. The
        // typed 120.0 must turn up as the fourth part of the saved record.
        e.dialog()->SendMessage(kxm::ListClick, kxw::ListClick{3, 1, kxw::ListClick::Left}.encode(), 0);
        EXPECT_EQ(dynamic_cast<TD*>(e.dialog())->GetHighlight(), 2) << "t2 highlighted";
        e.type(TD::kRowValueId, QStringLiteral("120.0"));
        e.click(IDOK);
    });
    modal.onModal(PD::kTemplateId, [](kxw::test::UiProbe& d) {
        d.click(PD::kNewPrismId);
        EXPECT_EQ(TreeTexts(d), (QStringList{QStringLiteral("00 Standard"), QStringLiteral("01 Rundprisma")}));
        EXPECT_EQ(Dialog(d).GetCurrentSet()->GetName(), QStringLiteral("01"));
        d.click(IDCANCEL);
    });
    // Answers the question about the changed table with "Ja", which writes the file.
    feedback.AnswerNext(1);
    EXPECT_EQ(PD::RunPrismDialog(*table, -1, std::nullopt), IDOK);
    EXPECT_EQ(proposed, 1);
    EXPECT_TRUE(ReadTable().contains("1|-34.4|0.0|120.0|0.0|1|Rundprisma")) << ReadTable().toStdString();
}

TEST_F(KxPrismDialogTest, NewNumberFollowsTheHighestEvenAfterItWasRemoved)
{
    WriteTable({QStringLiteral("3|0|0|0|0|1|A"), QStringLiteral("12|0|0|0|0|1|B")});
    auto table = LoadTable();
    int proposed = 0;
    modal.onModal(TD::kTemplateId, [&](kxw::test::UiProbe& e) {
        // Closing the editor without OK must add nothing, but the number it proposed has already
        // been noted by then.
        proposed = e.text(TD::kNumberId).toInt();
        e.close();
    });
    modal.onModal(PD::kTemplateId, [](kxw::test::UiProbe& d) {
        SelectItem(d, QStringLiteral("12"));
        // Leaves the standard prism and prism 3, so the highest number still in the tree is 3 when
        // the new prism is asked for.
        d.click(PD::kRemoveId);
        EXPECT_EQ(TreeTexts(d).size(), 2);
        d.click(PD::kNewPrismId);
        EXPECT_EQ(TreeTexts(d).size(), 2) << "a cancelled editor adds nothing";
        d.click(IDCANCEL);
    });
    // "Nein" drops the removal, which brings prism 12 back from the file.
    feedback.AnswerNext(-2);
    PD::RunPrismDialog(*table, -1, std::nullopt);
    // One above 12, the highest number the table has held, and not 4, one above the highest left.
    // A number just removed is not handed out again.
    EXPECT_EQ(proposed, 13);
    EXPECT_TRUE(table->IsPrismDefined(12)) << "the removal was discarded and the table read again";
}

TEST_F(KxPrismDialogTest, EditsWithinTheToleranceLeaveTheTableUnmodified)
{
    struct Case
    {
        const char* t2; // mm, typed
        bool modified;
    };
    // The stored t2 is 120.0 mm. A change of 0.05 mm counts as none, while 0.1 mm counts in either
    // direction.
    const Case cases[] = {{"120.0", false}, {"120.05", false}, {"120.1", true}, {"119.9", true}};
    for (const Case& c : cases) {
        WriteTable({QStringLiteral("3|-34.4|0.0|120.0|0.0|1|Mini")});
        auto table = LoadTable();
        ASSERT_EQ(table->GetModified(), 0);
        TypeInEditor(3, QString::fromLatin1(c.t2));
        modal.onModal(PD::kTemplateId, [](kxw::test::UiProbe& d) {
            SelectItem(d, QStringLiteral("03"));
            d.click(PD::kEditId);
            d.click(IDCANCEL);
        });
        // Queued only where the save question is expected. An answer left unused would be taken by
        // the question of a later case.
        if (c.modified)
            feedback.AnswerNext(-2);
        // The feedback goes on collecting questions over all cases, so only the difference tells
        // what this run asked.
        const qsizetype before = feedback.Questions().size();
        PD::RunPrismDialog(*table, -1, std::nullopt);
        EXPECT_EQ(feedback.Questions().size() - before, c.modified ? 1 : 0) << c.t2;
    }
}

TEST_F(KxPrismDialogTest, RodEditedWithoutChangeIsNotModifiedAndACountChangeIs)
{
    // With a count of 3 the record is a rod, so Edit opens the rod editor and not the prism
    // editor.
    WriteTable({QStringLiteral("4|-17.5|0|100.0|20.0|3|Kanal")});
    auto table = LoadTable();
    modal.onModal(RD::kTemplateId, [](kxw::test::UiProbe& e) {
        EXPECT_EQ(e.text(RD::kCountId), QStringLiteral("3"));
        EXPECT_EQ(e.text(RD::kAddId), QStringLiteral("-17.5"));
        // Passes if the number field is disabled, whatever it shows, and also if it is enabled and
        // shows 4.
        EXPECT_FALSE(e.enabled(RD::kNumberId) && e.text(RD::kNumberId) != QStringLiteral("4"));
        e.click(IDOK);
    });
    modal.onModal(PD::kTemplateId, [&](kxw::test::UiProbe& d) {
        SelectItem(d, QStringLiteral("04"));
        d.click(PD::kEditId);
        // Checked while the dialog is still open, right after OK in the editor, so that nothing
        // done on closing can influence it.
        EXPECT_EQ(table->GetModified(), 0);
        d.click(IDCANCEL);
    });
    PD::RunPrismDialog(*table, -1, std::nullopt);
    EXPECT_TRUE(feedback.Questions().isEmpty());

    modal.onModal(RD::kTemplateId, [](kxw::test::UiProbe& e) {
        // One step up takes the count from 3 to 4. KxPrism::Compare does not look at the count, so
        // the edit has to notice this change by other means.
        e.spin(RD::kSpinId, 1);
        e.click(IDOK);
    });
    modal.onModal(PD::kTemplateId, [](kxw::test::UiProbe& d) {
        SelectItem(d, QStringLiteral("04"));
        d.click(PD::kEditId);
        d.click(IDCANCEL);
    });
    feedback.AnswerNext(1);
    PD::RunPrismDialog(*table, -1, std::nullopt);
    EXPECT_TRUE(ReadTable().contains("|4|Kanal")) << ReadTable().toStdString();
}

TEST_F(KxPrismDialogTest, NumberOutsideOneToNinetyNineKeepsTheEditorOpen)
{
    auto table = LoadTable();
    modal.onModal(TD::kTemplateId, [](kxw::test::UiProbe& e) {
        // 100 and 0 are the first values beyond either end of the range. A refused OK leaves the
        // same editor open, so one handler can go on to try the next number.
        e.type(TD::kNumberId, QStringLiteral("100"));
        e.click(IDOK);
        e.type(TD::kNumberId, QStringLiteral("0"));
        e.click(IDOK);
        e.type(TD::kNumberId, QStringLiteral("7"));
        e.click(IDOK);
    });
    // Expected twice, once for each refused number. The 7 raises no box.
    modal.onBox(QStringLiteral("Bitte verwenden Sie eine Prismennummer zwischen 1 und 99"), 1, 2);
    modal.onModal(PD::kTemplateId, [](kxw::test::UiProbe& d) {
        d.click(PD::kNewPrismId);
        // The name was left empty, so only the blank after the two-digit number remains.
        EXPECT_EQ(TreeTexts(d).last(), QStringLiteral("07 "));
        d.click(IDCANCEL);
    });
    feedback.AnswerNext(-2);
    PD::RunPrismDialog(*table, -1, std::nullopt);
    EXPECT_EQ(modal.boxes().size(), 2);
}

TEST_F(KxPrismDialogTest, NewPrismWithATakenNumberIsRefusedAndDiscarded)
{
    WriteTable({QStringLiteral("3|-34.4|120.0|0.0|0.0|1|Mini")});
    auto table = LoadTable();
    modal.onModal(TD::kTemplateId, [](kxw::test::UiProbe& e) {
        // 3 is within the allowed range, so only the comparison with the numbers already in the
        // table can refuse it.
        e.type(TD::kNumberId, QStringLiteral("3"));
        e.type(TD::kRowValueId, QStringLiteral("Zweites"));
        e.click(IDOK);
    });
    modal.onBoxContaining(QStringLiteral("Das Prisma mit der Nummer 3 gibt es bereits an diesem Speicherort."), 1);
    modal.onModal(PD::kTemplateId, [](kxw::test::UiProbe& d) {
        d.click(PD::kNewPrismId);
        EXPECT_EQ(TreeTexts(d), (QStringList{QStringLiteral("00 Standard"), QStringLiteral("03 Mini")}));
        d.click(IDCANCEL);
    });
    // No answer is queued: the refused prism must leave the table unmodified, as a save question
    // would get the default "Abbrechen" and keep the dialog open.
    PD::RunPrismDialog(*table, -1, std::nullopt);
    // The record already in the table keeps its name and is not overwritten by "Zweites".
    EXPECT_EQ(table->GetPrism(3)->GetName(), QStringLiteral("Mini"));
}

TEST_F(KxPrismDialogTest, ClosingAsksAboutAnAskedPrismThatIsStillUndefined)
{
    const QString question = QStringLiteral("Das gefragte Prisma 5 wurde nicht eingegeben. Soll das Standardprisma "
                                            "verwendet werden?");
    struct Case
    {
        std::int64_t answer; // 1 "Ja", -2 "Nein", -3 "Abbrechen"
        bool closes;
    };
    // Among these answers only 1 accepts the standard prism and lets the dialog close. The 2 shows
    // that a value other than the three button answers also counts as a refusal.
    const Case cases[] = {{1, true}, {-2, false}, {-3, false}, {2, false}};
    for (const Case& c : cases) {
        auto table = LoadTable();
        modal.onModal(PD::kTemplateId, [&](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("Prisma / Zielzeichen"));
            d.click(IDCANCEL);
            if (!c.closes)
                d.close(); // asked again, answered "Ja"
        });
        modal.onBox(question, c.answer);
        // The second attempt to close raises the same question, so a second answer has to be ready
        // or the run would not end.
        if (!c.closes)
            modal.onBox(question, 1);
        const qsizetype before = modal.boxes().size();
        // Asks for prism 5, which the table does not have and which the handler never enters.
        EXPECT_EQ(PD::RunPrismDialog(*table, 5, std::nullopt), IDOK);
        EXPECT_EQ(modal.boxes().size() - before, c.closes ? 1 : 2) << c.answer;
    }
}

TEST_F(KxPrismDialogTest, CancelInTheSaveQuestionKeepsTheDialogAndItsEdits)
{
    auto table = LoadTable();
    // Row 0 is the name. The number stays as proposed, hence "01 Neu" in the tree.
    TypeInEditor(0, QStringLiteral("Neu"));
    modal.onModal(PD::kTemplateId, [](kxw::test::UiProbe& d) {
        d.click(PD::kNewPrismId);
        d.click(IDCANCEL);
        // The first click has already taken the answer -3. The dialog must still be open and hold
        // the new prism before the second click asks again.
        EXPECT_TRUE(d.dialog()->GetWidget()->isVisible()) << "Abbrechen keeps the dialog open";
        EXPECT_EQ(TreeTexts(d).last(), QStringLiteral("01 Neu"));
        d.click(IDCANCEL);
    });
    // The answers are used in the order queued: first cancel the closing, then save.
    feedback.AnswerNext(-3);
    feedback.AnswerNext(1);
    PD::RunPrismDialog(*table, -1, std::nullopt);
    EXPECT_TRUE(ReadTable().contains("|Neu"));
}

TEST_F(KxPrismDialogTest, SubtenseBarSettingsAreSavedOnOkOnly)
{
    modal.onModal(KxSubtenseBarDialog::kTemplateId, [](kxw::test::UiProbe& b) {
        // The length is shown in metres with four decimals, the addition constant in millimetres
        // with one.
        EXPECT_EQ(b.text(KxSubtenseBarDialog::kLengthId), QStringLiteral("2.0000"));
        EXPECT_EQ(b.text(KxSubtenseBarDialog::kAddId), QStringLiteral("0.0"));
        b.type(KxSubtenseBarDialog::kLengthId, QStringLiteral("3.0000"));
        b.type(KxSubtenseBarDialog::kAddId, QStringLiteral("12.5"));
        b.click(IDCANCEL);
    });
    EXPECT_FALSE(KxSubtenseBarDialog::RunSubtenseBarDialog(nullptr));
    // The values typed before IDCANCEL must not reach the settings, so the default of 2 m still
    // applies.
    EXPECT_DOUBLE_EQ(KxPrisms::GetSubtenseBar()[0], 2.0);

    modal.onModal(KxSubtenseBarDialog::kTemplateId, [](kxw::test::UiProbe& b) {
        b.type(KxSubtenseBarDialog::kLengthId, QStringLiteral("3.0000"));
        b.type(KxSubtenseBarDialog::kAddId, QStringLiteral("12.5"));
        b.click(IDOK);
    });
    EXPECT_TRUE(KxSubtenseBarDialog::RunSubtenseBarDialog(nullptr));
    const std::array<double, 2> bar = KxPrisms::GetSubtenseBar();
    EXPECT_DOUBLE_EQ(bar[0], 3.0);
    // GetSubtenseBar gives metres, so the 12.5 typed in millimetres comes back as 0.0125.
    EXPECT_DOUBLE_EQ(bar[1], 0.0125);
}

TEST_F(KxPrismDialogTest, TheSubtenseBarRefusesLettersAndKeepsItsSettings)
{
    const struct
    {
        int id;
        // Letters that look like digits: a capital O for zero in the length and a small L for one
        // in the addition constant.
        const char* typed;
    } cases[] = {{KxSubtenseBarDialog::kLengthId, "3.OOOO"}, {KxSubtenseBarDialog::kAddId, "l2.5"}};
    modal.onBox(kxw::DataExchange::MsgNumber(), 1, int(std::size(cases)));
    for (const auto& c : cases) {
        bool stayed = false;
        modal.onModal(KxSubtenseBarDialog::kTemplateId, [&](kxw::test::UiProbe& b) {
            b.type(c.id, QString::fromLatin1(c.typed));
            b.click(IDOK);
            // Read between the two clicks: a window still visible after OK shows that the input
            // was refused, and IDCANCEL then ends the run.
            stayed = b.window()->IsWindowVisible();
            b.click(IDCANCEL);
        });
        EXPECT_FALSE(KxSubtenseBarDialog::RunSubtenseBarDialog(nullptr)) << c.typed;
        EXPECT_TRUE(stayed) << c.typed;
        EXPECT_EQ(KxPrisms::GetSubtenseBar(), (std::array<double, 2>{2.0, 0.0})) << c.typed;
    }
    EXPECT_EQ(modal.boxes().size(), qsizetype(std::size(cases)));
}

TEST_F(KxPrismDialogTest, ThePrismAndRodEditorsRefuseLettersAndChangeNothing)
{
    WriteTable({QStringLiteral("4|-17.5|0|100.0|20.0|3|Kanal")});
    auto table = LoadTable();
    modal.onBox(kxw::DataExchange::MsgNumber(), 1, 2);
    bool rodStayed = false, prismStayed = false;
    modal.onModal(RD::kTemplateId, [&](kxw::test::UiProbe& e) {
        // A capital S stands where the 5 should be, so the text is not a number.
        e.type(RD::kAddId, QStringLiteral("-17.S"));
        e.click(IDOK);
        rodStayed = e.window()->IsWindowVisible();
        e.close();
    });
    modal.onModal(TD::kTemplateId, [&](kxw::test::UiProbe& e) {
        e.type(TD::kRowValueId, QStringLiteral("Rundprisma"));
        e.dialog()->SendMessage(kxm::ListClick, kxw::ListClick{1, 1, kxw::ListClick::Left}.encode(), 0);
        e.type(TD::kRowValueId, QStringLiteral("-34,4 mm"));
        // Moves on to t2 and leaves the unreadable text behind in row 1. After OK the selection
        // must be back on row 1, so that the user sees which value was refused.
        e.dialog()->SendMessage(kxm::ListClick, kxw::ListClick{3, 1, kxw::ListClick::Left}.encode(), 0);
        e.click(IDOK);
        prismStayed = e.window()->IsWindowVisible();
        EXPECT_EQ(dynamic_cast<TD*>(e.dialog())->GetList()->GetCurSel(), 1) << "the row with the letters";
        e.close();
    });
    modal.onModal(PD::kTemplateId, [&](kxw::test::UiProbe& d) {
        SelectItem(d, QStringLiteral("04"));
        d.click(PD::kEditId);
        d.click(PD::kNewPrismId);
        EXPECT_EQ(TreeTexts(d), (QStringList{QStringLiteral("00 Standard"), QStringLiteral("04 Kanal")}));
        d.click(IDCANCEL);
    });
    PD::RunPrismDialog(*table, -1, std::nullopt);
    EXPECT_TRUE(rodStayed);
    EXPECT_TRUE(prismStayed);
    // One box for the rod and one for the prism. Choosing another row and closing the refused
    // editors add no further ones.
    EXPECT_EQ(modal.boxes().size(), 2);
    EXPECT_EQ(table->GetModified(), 0);
}
} // namespace

namespace
{
TEST_F(KxPrismDialogTest, FacadeCommandOpensThePrismTable)
{
    KxPtCalcTaskProject project;
    KxGeoFacade geo(project);
    KxTaskCall call;
    call.function = QStringLiteral("EditPrisms");
    // Queued before the command runs, because RunTask returns only after the dialog has been
    // closed.
    TypeInEditor(0, QStringLiteral("Neu"));
    modal.onModal(PD::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(TreeTexts(d), QStringList{QStringLiteral("00 Standard")});
        d.click(PD::kNewPrismId);
        d.click(IDCANCEL);
    });
    // The question about the changed table reaches the user (it stayed unanswerable, and the dialog open).
    modal.onBoxContaining(QStringLiteral("Daten wurden geändert oder neu erstellt."), -2);
    // The task returns no object. Its outcome is in the call itself, where available and result
    // are filled in.
    EXPECT_EQ(geo.RunTask(call), nullptr);
    EXPECT_TRUE(call.available);
    EXPECT_EQ(call.result, 1);
    EXPECT_EQ(modal.boxes().size(), 1);
}
} // namespace

namespace
{
/// A right press on the widget of control `id` of the probed window, as the user makes it.
void RightPress(kxw::test::UiProbe& d, int id)
{
    QWidget* widget = d.ctrl(id)->GetWidget();
    // The press needs a position inside the control, and the same point in screen coordinates as
    // well, as a real mouse event carries both.
    const QPoint local = widget->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), QPointF(widget->mapToGlobal(local)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    // Delivered at once and not queued, so a caller can check the effect on its next line.
    QCoreApplication::sendEvent(widget, &press);
}

TEST_F(KxPrismDialogTest, RightClickOnALocationOfTheStandardPrismOnlyBeeps)
{
    WriteTable({QStringLiteral("3|-34.4|120.0|0.0|0.0|1|Mini")});
    auto table = LoadTable();
    // Created before the dialog runs and alive until the end of the test, so that it records every
    // beep made in between.
    kxw::RecordingBeep beep;
    modal.onModal(PD::kTemplateId, [&](kxw::test::UiProbe& d) {
        // The standard prism cannot be moved to another location, so the press is answered with a
        // beep and the table stays unmodified.
        RightPress(d, PD::kScopeRadio + 3); // the standard prism is selected
        EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONEXCLAMATION});
        RightPress(d, PD::kTreeId);
        EXPECT_EQ(beep.Count(), 1) << "only a location radio beeps";
        d.click(IDCANCEL);
    });
    PD::RunPrismDialog(*table, -1, std::nullopt);
    EXPECT_EQ(table->GetModified(), 0);
}
} // namespace
