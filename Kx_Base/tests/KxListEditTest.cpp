// In-place editing of list rows: switching editing on, the cell editor over the selected rows, the entry
// dialog for a whole row, inserting and deleting rows as single undo steps, and what a stored value may
// contain.

#include "KxListEditTestHelpers.h"

#include "list/ui/KxListColorDialog.h"
#include "list/ui/KxListEntryDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

using namespace kxtest;
using kxw::test::ModalDriver;
using kxw::test::UiProbe;

namespace
{
constexpr unsigned kCellEditor = 2030;
constexpr int kCellField = 2031;

class ListEdit : public EditFixture
{
protected:
    void SetUp() override
    {
        EditFixture::SetUp();
        edit.SetListMode(2, 0);
    }
    /// Types value into the cell editor and confirms; start receives the text it opened with.
    static ModalDriver::DialogScript TypeIntoCell(const QString& value, QString* start = nullptr)
    {
        return [value, start](UiProbe& d) {
            if (start)
                *start = d.text(kCellField);
            d.type(kCellField, value);
            d.click(IDOK);
        };
    }
};
} // namespace

// ---- switching editing on ---------------------------------------------------------------------------

TEST_F(ListEdit, EnableEditSetsTheSwitchesByMode)
{
    struct Case
    {
        int mode, dblClk, deleteAllowed;
        int wantDblClk, wantDelete;
    };
    const Case cases[] = {
        {1, 1, 0, 1, 1}, // mode 1 forces deleting on
        {0, 1, 0, 0, 0}, // mode 0 forces the double-click entry dialog off
        {0, 1, 1, 0, 1},
        {2, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " dblClk " << c.dblClk << " delete " << c.deleteAllowed);
        ASSERT_EQ(edit.EnableEdit(QStringLiteral("A|B|C|"), nullptr, c.mode, c.dblClk, c.deleteAllowed), 1);
        EXPECT_EQ(edit.EditMode(), c.mode);
        EXPECT_EQ(edit.DblClkEdit(), c.wantDblClk);
        EXPECT_EQ(edit.DeleteAllowed(), c.wantDelete);
    }
}

TEST_F(ListEdit, EnableEditCopiesOneMaximumLengthPerPrompt)
{
    struct Case
    {
        const char* prompts;
        int lengths[4];
    };
    // Three prompts copy three lengths, whether the last one ends with "|" or not.
    const Case cases[] = {{"A|B|C|", {5, 6, 7, 8}}, {"A|B|C", {15, 16, 17, 18}}};
    edit.SetTitle(QStringLiteral("A|B|C|D|"), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompts);
        ASSERT_EQ(edit.EnableEdit(QString::fromUtf8(c.prompts), c.lengths, 2, 0, 0), 1);
        EXPECT_EQ(edit.MaxLen(0), c.lengths[0]);
        EXPECT_EQ(edit.MaxLen(2), c.lengths[2]);
        EXPECT_EQ(edit.MaxLen(3), 0);
    }
}

TEST_F(ListFixture, EnableEditIsRefusedInDataWindowMode)
{
    RowSource source;
    EditTestList l;
    MakeSourceList(source, l, QStringLiteral("A|B|"), {{1, QStringLiteral("x|y|")}, {2, QStringLiteral("u|v|")}});
    EXPECT_EQ(l.EnableEdit(QStringLiteral("A|B|"), nullptr, 2, 1, 1), 0);
    EXPECT_EQ(l.CanUndo(), 0);
    ModalDriver modal; // any editor opened now would be unscripted and fail the test
    l.DoubleClick(0, 1);
    EXPECT_TRUE(modal.dialogs().isEmpty());
}

// ---- the cell editor over the selected rows ---------------------------------------------------------

TEST_F(ListEdit, SetColumnStartsWithTheRangeOfTheSelectedTextsAndWritesAllRowsInOneStep)
{
    Fill(edit, {"1|A|p|", "2|b|q|", "3|C|r|", "4|d|s|"});
    EnableEditing();
    Select(edit, {0, 1, 2});
    QString start;
    {
        ModalDriver modal;
        modal.onModal(kCellEditor, [&start](UiProbe& d) {
            start = d.text(kCellField);
            EXPECT_EQ(d.caption(), QStringLiteral("Code?")) << "the column's prompt";
            d.click(IDOK);
        });
        edit.EditSetColumn(0, 1);
    }
    EXPECT_EQ(start, QStringLiteral("A...C"));
    EXPECT_EQ(edit.CanUndo(), 0) << "the start text confirmed unchanged writes nothing";

    owner.log.clear();
    {
        ModalDriver modal;
        modal.onModal(kCellEditor, TypeIntoCell(QStringLiteral("X")));
        edit.EditSetColumn(0, 1);
    }
    EXPECT_EQ(Rows(edit), QStringList({"1|X|p|", "2|X|q|", "3|X|r|", "4|d|s|"}));
    EXPECT_EQ(ClicksAndChanges(owner.log), QStringList({"1041:0", "1041:0"})) << "once from the cell editor, once after the rows changed";
    edit.EditUndo();
    EXPECT_EQ(Rows(edit), QStringList({"1|A|p|", "2|b|q|", "3|C|r|", "4|d|s|"})) << "one undo brings all three back";
}

TEST_F(ListEdit, SetColumnKeepsARowWithFewerFieldsButRecordsIt)
{
    Fill(edit, {"1|a|x|", "2"});
    EnableEditing();
    Select(edit, {0, 1});
    ModalDriver modal;
    modal.onModal(kCellEditor, TypeIntoCell(QStringLiteral("neu")));
    edit.EditSetColumn(0, 2);
    EXPECT_EQ(edit.GetItemText(0, 2), QStringLiteral("neu"));
    EXPECT_EQ(edit.GetItemText(1, 0), QStringLiteral("2"));
    EXPECT_EQ(edit.GetItemText(1, 2), QString());
    EXPECT_EQ(edit.Undo()->GetCount(), 2) << "the unchanged row is replaced too";
}

TEST_F(ListEdit, CellValuesCannotSplitTheRowText)
{
    struct Case
    {
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"a|b", "a!b"}, // the separator would split the row
        {"", " "},      // an empty value is stored as one blank
        {"ok", "ok"},
    };
    Fill(edit, {"1|a|x|"});
    EnableEditing();
    Select(edit, {0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ModalDriver modal;
        modal.onModal(kCellEditor, TypeIntoCell(QString::fromUtf8(c.typed)));
        edit.EditSetColumn(0, 1);
        EXPECT_EQ(Rows(edit).front(), QStringLiteral("1|%1|x|").arg(QString::fromUtf8(c.stored)));
    }
}

TEST_F(ListEdit, CancelInTheCellEditorChangesNothingAndSendsNothing)
{
    Fill(edit, {"1|a|x|"});
    EnableEditing();
    Select(edit, {0});
    owner.log.clear();
    ModalDriver modal;
    modal.onModal(kCellEditor, [](UiProbe& d) {
        d.type(kCellField, QStringLiteral("weg"));
        d.pressKey(Qt::Key_Escape);
    });
    edit.EditSetColumn(0, 1);
    EXPECT_EQ(Rows(edit), QStringList({"1|a|x|"}));
    EXPECT_TRUE(ClicksAndChanges(owner.log).isEmpty());
}

TEST_F(ListEdit, DoubleClickOpensTheEditorTheSwitchesChoose)
{
    struct Case
    {
        const char* name;
        int dblClkEdit;
        unsigned dialog;
    };
    const Case cases[] = {{"cell editor", 0, kCellEditor}, {"entry dialog", 1, KxListEntryDialog::kTemplateId}};
    edit.SetListMode(0, 0);
    Fill(edit, {"1|a|x|", "2|b|y|"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(edit.EnableEdit(QStringLiteral("A|B|C|"), nullptr, 2, c.dblClkEdit, 0), 1);
        owner.log.clear();
        ModalDriver modal;
        modal.onModal(c.dialog, [](UiProbe& d) { d.pressKey(Qt::Key_Escape); });
        edit.DoubleClick(1, 1);
        EXPECT_EQ(modal.dialogs(), QList<unsigned>({c.dialog}));
        EXPECT_FALSE(owner.log.contains(QStringLiteral("1030:1012"))) << "the editor took the double click";
    }
}

// ---- the entry dialog -------------------------------------------------------------------------------

TEST_F(ListEdit, NewRowStartsAsACopyOfItsNeighbourAndIsInsertedAtTheRow)
{
    for (int i = 0; i < 10; ++i)
        edit.InsertItem(i, QStringLiteral("%1|c%1|t%1|").arg(i), std::uint64_t(50 + i), 1);
    EnableEditing();
    owner.log.clear();
    QStringList shown;
    QString caption;
    ModalDriver modal;
    modal.onModal(KxListEntryDialog::kTemplateId, [&](UiProbe& d) {
        caption = d.caption();
        for (int row = 0; row < 3; ++row)
            shown << d.text(KxListEntryDialog::FieldId(row));
        d.type(KxListEntryDialog::FieldId(0), QStringLiteral("3a"));
        d.click(IDOK);
    });
    edit.EditInsert(3);
    EXPECT_EQ(caption, QStringLiteral("Neue Listenzeile"));
    EXPECT_EQ(shown, QStringList({"3", "c3", "t3"}));
    ASSERT_EQ(edit.GetItemCount(), 11);
    EXPECT_EQ(Rows(edit)[3], QStringLiteral("3a|c3|t3|"));
    EXPECT_EQ(edit.GetKey(3), 0u);
    EXPECT_EQ(edit.GetEnabled(3), 1);
    EXPECT_EQ(edit.Selected(), QList<int>({3})) << "the new row is the only selected row";
    EXPECT_EQ(ClicksAndChanges(owner.log).last(), QStringLiteral("1041:1"));
}

TEST_F(ListEdit, TheEntryDialogGrowsSoThatEveryFieldAndItsButtonsShow)
{
    // The dialog has a fixed frame: before, its growth for the rows was refused and only the first row showed.
    EnableEditing();
    int lastFieldBottom = 0;
    int okBottom = 0;
    int height = 0;
    ModalDriver modal;
    modal.onModal(KxListEntryDialog::kTemplateId, [&](UiProbe& d) {
        kxw::Wnd* dialog = d.window();
        ASSERT_NE(dialog, nullptr);
        height = dialog->GetWidget()->height();
        lastFieldBottom = dialog->GetDlgItem(KxListEntryDialog::FieldId(2))->GetWidget()->geometry().bottom();
        okBottom = dialog->GetDlgItem(IDOK)->GetWidget()->geometry().bottom();
        d.click(IDCANCEL);
    });
    edit.EditInsert(0);
    EXPECT_GT(okBottom, lastFieldBottom);
    EXPECT_LT(okBottom, height);
}

TEST_F(ListEdit, AppendingToAnEmptyListStartsWithEmptyFields)
{
    EnableEditing();
    QStringList shown;
    ModalDriver modal;
    modal.onModal(KxListEntryDialog::kTemplateId, [&](UiProbe& d) {
        for (int row = 0; row < 3; ++row)
            shown << d.text(KxListEntryDialog::FieldId(row));
        d.type(KxListEntryDialog::FieldId(0), QStringLiteral("7"));
        d.type(KxListEntryDialog::FieldId(1), QStringLiteral("x"));
        d.type(KxListEntryDialog::FieldId(2), QStringLiteral("y"));
        d.click(IDOK);
    });
    edit.EditInsert(edit.GetItemCount());
    EXPECT_EQ(shown, QStringList({"", "", ""}));
    ASSERT_EQ(edit.GetItemCount(), 1);
    EXPECT_EQ(edit.GetItemText(0, 0) + u'|' + edit.GetItemText(0, 1) + u'|' + edit.GetItemText(0, 2), QStringLiteral("7|x|y"));
}

TEST_F(ListEdit, EntryDialogResultEndsEveryValueWithTheSeparator)
{
    KxListEntryDialog dialog(&owner, 3, QStringLiteral("Nummer|Code|Text|"), KxListEntryDialog::EditRow);
    dialog.SetRow(QStringLiteral("1|2|3|"), u'|', 2);
    int focus = 0;
    ModalDriver modal;
    modal.onModal(KxListEntryDialog::kTemplateId, [&focus](UiProbe& d) {
        focus = d.focusId();
        EXPECT_EQ(d.caption(), QStringLiteral("Listenzeile bearbeiten"));
        EXPECT_EQ(d.text(KxListEntryDialog::LabelId(1)), QStringLiteral("Code"));
        d.type(KxListEntryDialog::FieldId(0), QStringLiteral("7"));
        d.type(KxListEntryDialog::FieldId(1), QStringLiteral("x"));
        d.type(KxListEntryDialog::FieldId(2), QStringLiteral("y|z"));
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(focus, KxListEntryDialog::FieldId(2));
    EXPECT_EQ(dialog.GetResult(), QStringLiteral("7|x|y!z|"));
}

TEST_F(ListEdit, EntryDialogGrowsByOneStepPerRowAndKeepsItsIdsApart)
{
    QList<QRect> fields;
    QRect ok;
    bool idsApart = true;
    ModalDriver modal;
    modal.onModal(KxListEntryDialog::kTemplateId, [&](UiProbe& d) {
        for (int row = 0; row < 30; ++row) {
            fields << d.rect(KxListEntryDialog::FieldId(row));
            idsApart = idsApart && d.text(KxListEntryDialog::LabelId(row)) == QStringLiteral("P%1").arg(row);
        }
        ok = d.rect(IDOK);
        d.pressKey(Qt::Key_Escape);
    });
    QString prompts;
    for (int row = 0; row < 30; ++row)
        prompts += QStringLiteral("P%1|").arg(row);
    KxListEntryDialog dialog(&owner, 30, prompts, KxListEntryDialog::NewRow);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(fields.size(), 30);
    const int h = fields[0].height();
    EXPECT_EQ(fields[1].top() - fields[0].top(), h + (2 * h) / 10);
    EXPECT_EQ(fields[29].top() - fields[0].top(), 29 * (h + (2 * h) / 10));
    EXPECT_GT(ok.top(), fields[29].bottom()) << "the buttons moved below the last row";
    EXPECT_TRUE(idsApart) << "labels of the 25th row on do not take the fields' ids";
}

TEST_F(ListEdit, EditItemReplacesTheRowAndCancelLeavesIt)
{
    Fill(edit, {"1|a|x|", "2|b|y|"});
    EnableEditing();
    {
        ModalDriver modal;
        modal.onModal(KxListEntryDialog::kTemplateId, [](UiProbe& d) {
            d.type(KxListEntryDialog::FieldId(1), QStringLiteral("bb"));
            d.click(IDOK);
        });
        EXPECT_EQ(edit.EditItem(1, -1), 1);
    }
    EXPECT_EQ(Rows(edit), QStringList({"1|a|x|", "2|bb|y|"}));
    EXPECT_EQ(edit.GetKey(1), 101u) << "the key stays";
    {
        ModalDriver modal;
        modal.onModal(KxListEntryDialog::kTemplateId, [](UiProbe& d) { d.pressKey(Qt::Key_Escape); });
        EXPECT_EQ(edit.EditItem(0, -1), 0);
    }
    EXPECT_EQ(edit.Undo()->GetCount(), 1);
    EXPECT_EQ(edit.EditItem(5, -1), 0) << "no such row: no dialog";
}

TEST_F(ListEdit, StoredTextsCutTheFirstFieldTo260Characters)
{
    Fill(edit, {"1|a|x|"});
    EnableEditing();
    const QString longField(300, u'n');
    ASSERT_EQ(edit.EditReplace(0, longField + QStringLiteral("|b|c|")), 1);
    EXPECT_EQ(edit.GetItemText(0, 0).size(), 260);
    EXPECT_EQ(edit.GetItemText(0, 1), QStringLiteral("b"));
    edit.EditInsert(longField, 0);
    EXPECT_EQ(edit.GetItemText(0, 0).size(), 260);
}

// ---- deleting ---------------------------------------------------------------------------------------

TEST_F(ListEdit, DeletingMakesTheRowAfterTheLastDeletedOneCurrent)
{
    struct Case
    {
        const char* name;
        QList<int> selected;
        QStringList left;
        int current;
    };
    const std::vector<Case> cases = {
        {"rows 2 and 5 of 8", {2, 5}, {"0", "1", "3", "4", "6", "7"}, 4},
        {"only the last row", {7}, {"0", "1", "2", "3", "4", "5", "6"}, -1},
        {"nothing selected", {}, {"0", "1", "2", "3", "4", "5", "6", "7"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit.DeleteAllItems();
        for (int i = 0; i < 8; ++i)
            edit.InsertItem(i, QStringLiteral("%1|").arg(i), std::uint64_t(i));
        EnableEditing();
        Select(edit, c.selected);
        owner.log.clear();
        edit.EditDelete();
        EXPECT_EQ(Column(edit), c.left);
        EXPECT_EQ(edit.GetCurSel(), c.current);
        EXPECT_EQ(edit.Selected(), c.current >= 0 ? QList<int>({c.current}) : QList<int>());
        EXPECT_EQ(ClicksAndChanges(owner.log).last(), QStringLiteral("1041:2"));
    }
}

TEST_F(ListEdit, DeletingNeedsEditingOrThePermission)
{
    Fill(edit, {"1|", "2|", "3|"});
    ASSERT_EQ(edit.EnableEdit(QStringLiteral("A|"), nullptr, 0, 0, 0), 1);
    Select(edit, {1});
    edit.EditDelete();
    edit.EditDeleteAll();
    EXPECT_EQ(edit.GetItemCount(), 3);

    ASSERT_EQ(edit.EnableEdit(QStringLiteral("A|"), nullptr, 0, 0, 1), 1);
    edit.EditDeleteAll();
    EXPECT_EQ(edit.GetItemCount(), 0);
    edit.EditUndo();
    EXPECT_EQ(Column(edit), QStringList({"1", "2", "3"})) << "all rows in one step";
}

// ---- colour cells -----------------------------------------------------------------------------------

TEST_F(ListEdit, ColourCellOfVariousRowsOffersVariousAndStoresTheChoice)
{
    struct Case
    {
        const char* name;
        int entry; ///< 0 Verschiedene, 1 Von Layer, 2 Individuell
        const char* stored;
    };
    const Case cases[] = {{"by layer", 1, "0"}, {"individual black", 2, "1073741824"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit.DeleteAllItems();
        Fill(edit, {"1|a|255|", "2|b|1073807360|"});
        edit.SetColorMode(2, 2);
        EnableEditing();
        Select(edit, {0, 1});
        QStringList offered;
        ModalDriver modal;
        modal.onModal(KxListColorDialog::kTemplateId, [&](UiProbe& d) {
            offered = d.comboItems(KxListColorDialog::kChoiceId);
            EXPECT_EQ(d.comboSel(KxListColorDialog::kChoiceId), 0);
            d.select(KxListColorDialog::kChoiceId, c.entry);
            d.click(IDOK);
        });
        edit.EditSetColumn(0, 2);
        EXPECT_EQ(offered, QStringList({"Verschiedene", "Von Layer", "Individuell"}));
        EXPECT_EQ(edit.GetItemText(0, 2), QString::fromUtf8(c.stored));
        EXPECT_EQ(edit.GetItemText(1, 2), QString::fromUtf8(c.stored));
    }
}
