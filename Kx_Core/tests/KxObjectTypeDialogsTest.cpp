// The object-type dialogs headless by control id: the single type (code leading meaning, short text and layer; the
// layer box's DXF rule; scope buttons; the questions on OK), the attribute definitions (OK ordering the kinds by the
// rows, ">>" past MAXATT), the attributes page (a value edit in the record's text), the table dialog (an edited size
// cell; OK without changes) and the decisions through which the table and its types reach them.

#include "KxObjectTypeChoiceFixture.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypeEditDecision.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectAttribsDialog.h"
#include "objects/ui/KxObjectAttributesPage.h"
#include "objects/ui/KxObjectTypeDlgSingle.h"
#include "objects/ui/KxObjectTypeDlgTable.h"
#include "objects/ui/KxSelectCodeDialog.h"
#include "platform/KxDialog.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxFeedback.h"

namespace kxobjecttypedialogstest
{
using D = KxObjectTypeDlg;

/// A feedback whose decisions the installed dialogs answer.
struct DialogFeedback : KxSilentFeedback
{
    // Hands the decision to the dialogs and passes their answer back as its own, so an Edit or
    // Decide that gets this feedback opens a real modal dialog. A test must therefore queue its
    // modal scripts before that call; with a plain KxSilentFeedback nobody decides, as the last
    // check of the table test without changes shows.
    bool Decide(KxDecision& decision) override { return KxDecisionDialogs::Show(decision); }
};

// The tests queue scripts for dialogs and boxes first and then make the call that opens them; the
// expectations inside a script run during that call. The inherited TearDown expects no script to
// be left over, so a dialog that fails to appear also fails the test.
class KxObjectTypeDialogsTest : public KxObjectTypeChoiceFixture
{
protected:
    // The base must run first, since it fills the application whose table is taken here. A failed
    // ASSERT there leaves just the base function, hence the check before going on.
    void SetUp() override
    {
        KxObjectTypeChoiceFixture::SetUp();
        if (HasFatalFailure()) return;
        types = app.GetObjectTypes();
        // Starts from edit scope -1, so that the 4 read in the "Ja Alle" test can come only from
        // the dialogs of that test.
        types->SetEditScope(-1);
    }

    /// A new type of the code, not yet in the table, as the table makes it.
    std::unique_ptr<KxObjectType> NewType(const QString& code) { return types->CreateNewObjectType(code); }

    // Borrowed from the application, which must outlive its use; the types made by NewType belong
    // to the test instead.
    KxObjectTypes* types = nullptr;
    DialogFeedback feedback;
};

TEST_F(KxObjectTypeDialogsTest, TypedCodeLeadsMeaningShortTextAndLayerUntilTheMeaningIsTyped)
{
    std::unique_ptr<KxObjectType> type = NewType(QStringLiteral("12"));
    modal.onModal(KxObjectTypeDlgSingle::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Objektart 12 ?"));
        EXPECT_EQ(d.text(D::kMeaning), QStringLiteral("Objektart 12"));
        // Code, meaning, short text and layer are still linked at this point, so one typed code
        // changes all of them and the caption too.
        d.type(D::kCode, QStringLiteral("123"));
        EXPECT_EQ(d.caption(), QStringLiteral("Objektart 123 ?"));
        EXPECT_EQ(d.text(D::kMeaning), QStringLiteral("Objektart 123"));
        EXPECT_EQ(d.text(D::kShortText), QStringLiteral("123"));
        EXPECT_EQ(d.text(D::kLayer), QStringLiteral("Objektart 123"));
        // Typing the meaning cuts its link to the code, while the layer keeps following the
        // meaning and the short text keeps following the code. The code 124 below therefore
        // changes the short text alone.
        d.type(D::kMeaning, QStringLiteral("Mast"));
        EXPECT_EQ(d.text(D::kLayer), QStringLiteral("Mast")) << "the layer follows the typed meaning";
        d.type(D::kCode, QStringLiteral("124"));
        EXPECT_EQ(d.text(D::kMeaning), QStringLiteral("Mast")) << "a typed meaning stays";
        EXPECT_EQ(d.text(D::kShortText), QStringLiteral("124"));
        // The scope buttons run against the scope numbers: 6982 is temporary and scope 4, the next
        // id 6983 is local and scope 3. That is why this click ends as scope 3 below.
        d.click(D::kScopeTemporary + 1); // "&Lokal"
        d.click(IDOK);
    });
    // Scope 3 while scope 1 is writable: the project-only question.
    modal.onBox(QStringLiteral("Die neue Objektart ist nur im aktuellen Projektverzeichnis verfügbar.\n\nIst das Ihre "
                               "Absicht?"),
                1);
    // The -1 asks for no particular scope, so the 3 expected afterwards must come from the button
    // clicked in the script. The decision holds a bare pointer to the type, which the test goes on
    // owning.
    KxObjectTypeEditDecision decision(type.get(), 1, -1);
    ASSERT_TRUE(feedback.Decide(decision));
    EXPECT_EQ(decision.scope, 3);
    EXPECT_EQ(type->GetCode(), QStringLiteral("124"));
    EXPECT_EQ(type->GetDescription(), QStringLiteral("Mast"));
    EXPECT_EQ(type->GetShortDesc(), QStringLiteral("124"));
    EXPECT_EQ(type->GetLayerName(), QStringLiteral("Mast"));
}

TEST_F(KxObjectTypeDialogsTest, TheLayerBoxDropsWhatDxfNamesCannotHold)
{
    std::unique_ptr<KxObjectType> type = NewType(QStringLiteral("12"));
    modal.onModal(KxObjectTypeDlgSingle::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(D::kLayer, QStringLiteral("MAUER/N"));
        EXPECT_EQ(d.text(D::kLayer), QStringLiteral("MAUERN"));
        d.type(D::kLayer, QString());
        EXPECT_EQ(d.text(D::kLayer), QStringLiteral("LAYER0")) << "the default name for an empty box";
        // Without a chosen layer the code 13 would have put "Objektart 13" into the box, as in the
        // test before; the typed name has to survive it.
        d.type(D::kLayer, QStringLiteral("MAUER"));
        d.type(D::kCode, QStringLiteral("13"));
        EXPECT_EQ(d.text(D::kLayer), QStringLiteral("MAUER")) << "a typed layer counts as chosen";
        d.close();
    });
    // The dialog already showed code 13 when it was closed, yet the type still has 12: input stays
    // in the dialog until OK writes it into the type.
    int scope = -1;
    EXPECT_EQ(type->Edit(1, &scope, feedback), 0) << "cancelled";
    EXPECT_EQ(type->GetCode(), QStringLiteral("12")) << "nothing written";
}

TEST_F(KxObjectTypeDialogsTest, ScopeButtonsShowWhatEachScopeAllowsAndUnchangedTypesAskNothing)
{
    std::unique_ptr<KxObjectType> type = NewType(QStringLiteral("12"));
    // The arrows after the names come from KxObjectTypeDlg::ScopeText; "<->" is its form when both
    // of its flags are set.
    modal.onModal(KxObjectTypeDlgSingle::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(6982), QStringLiteral("&Temporär <->"));
        EXPECT_EQ(d.text(6983), QStringLiteral("&Lokal <->"));
        EXPECT_EQ(d.text(6985), QStringLiteral("&Global <->"));
        EXPECT_EQ(d.check(6982), 1) << "scope 4 as asked";
        EXPECT_FALSE(d.enabled(D::kLayer)) << "bit 1";
        EXPECT_TRUE(d.enabled(D::kSymbol));
        EXPECT_FALSE(d.enabled(D::kLineType)) << "bit 4";
        EXPECT_EQ(d.text(D::kAttributes), QStringLiteral("Attribute (0)"));
        d.click(IDOK);
    });
    KxObjectTypeEditDecision decision(type.get(), 0, 4);
    // 5 is 1 + 4, which locks the layer and the line type and leaves the symbol free. It has to be
    // set before Decide, because the script looks at the controls during that call.
    decision.disabled = 5;
    ASSERT_TRUE(feedback.Decide(decision));
    EXPECT_EQ(decision.scope, 4);
    EXPECT_TRUE(modal.boxes().isEmpty()) << "an unchanged temporary type asks nothing";
}

TEST_F(KxObjectTypeDialogsTest, AChangedTemporaryTypeAsksAndYesToAllSilencesLaterDialogs)
{
    std::unique_ptr<KxObjectType> first = NewType(QStringLiteral("12"));
    std::unique_ptr<KxObjectType> second = NewType(QStringLiteral("13"));
    // Used by the script of the first dialog and as the whole script of the second. The first one
    // captures it by reference, which holds because both dialogs run before this function ends.
    const auto change = [](kxw::test::UiProbe& d) {
        d.type(D::kShortText, QStringLiteral("geändert"));
        d.click(IDOK);
    };
    modal.onModal(KxObjectTypeDlgSingle::kTemplateId, [&](kxw::test::UiProbe& d) {
        d.type(D::kShortText, QStringLiteral("geändert"));
        d.click(IDOK);
        // The box is answered inside the click, so it is already counted when click returns. The
        // dialog is still open then, and change can press OK a second time.
        EXPECT_EQ(modal.boxes().size(), 1) << "\"Nein\" stays in the dialog";
        change(d);
    });
    modal.onModal(KxObjectTypeDlgSingle::kTemplateId, change);
    const QString question = QStringLiteral("Die neue Objektart wird nicht gespeichert und geht nach Beendigung des "
                                            "Programms verloren.\n\nIst das wirklich Ihre Absicht?");
    // The two answers are used up in order: the first leaves the dialog open, the second, -3, is
    // "Ja Alle" and lets it end. A third question would find no answer here and would also break
    // the count of 2 at the end.
    modal.onBox(question, 1);
    modal.onBox(question, -3);
    int scope = 4;
    ASSERT_EQ(first->Edit(0, &scope, feedback), 1);
    // SetUp had put -1 here. The answer is kept in the table and not in the dialog, which is how
    // it can reach the dialog of the second type.
    EXPECT_EQ(types->GetEditScope(), 4);
    EXPECT_EQ(first->GetShortDesc(), QStringLiteral("geändert"));
    // Edit takes the scope by pointer and may write to it, so it is set again to ask for the
    // temporary scope a second time.
    scope = 4;
    ASSERT_EQ(second->Edit(0, &scope, feedback), 1);
    EXPECT_EQ(modal.boxes().size(), 2) << "no question after \"Ja Alle\"";
}

TEST_F(KxObjectTypeDialogsTest, ACodeTheTableHasIsRefused)
{
    std::unique_ptr<KxObjectType> type = NewType(QStringLiteral("12"));
    modal.onModal(KxObjectTypeDlgSingle::kTemplateId, [](kxw::test::UiProbe& d) {
        // The table holds "BAUM": codes are compared without regard to case, while the message
        // quotes the code as it was typed.
        d.type(D::kCode, QStringLiteral("baum"));
        d.click(IDOK);
        // The refusal leaves the dialog open, so the script has to close it itself, and Edit then
        // reports 0.
        d.close();
    });
    modal.onBox(QStringLiteral("Den Code baum gibt es bereits.\n\nBitte geben Sie einen anderen Code ein."), 1);
    int scope = 4;
    EXPECT_EQ(type->Edit(1, &scope, feedback), 0);
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(KxObjectTypeDialogsTest, UnknownCodesShowTheDialogUntilOneIsCancelled)
{
    types->EditNewObjectTypes(1);
    // One script for two unknown codes: NEU1 uses it up, and NEU2 must be added without a dialog.
    modal.onModal(KxObjectTypeDlgSingle::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Objektart NEU1 ?"));
        d.close();
    });
    // With 1 as second argument an unknown code is added to the table, even when its dialog is
    // cancelled; with 0, as in the last test of this file, a code that is not there gives null.
    KxObjectType* first = types->GetObjectType(QStringLiteral("NEU1"), 1, 1);
    KxObjectType* second = types->GetObjectType(QStringLiteral("NEU2"), 1, 1);
    ASSERT_TRUE(first && second) << "added all the same";
    EXPECT_EQ(types->GetDataSet(QStringLiteral("NEU2"), -1)->GetScope(), 4) << "temporary without the dialog";
    // The call returns the former setting while it makes the new one. The 0 shows that cancelling
    // the NEU1 dialog had reset the 1 set at the start.
    EXPECT_EQ(types->EditNewObjectTypes(1), 0) << "the cancelled dialog switched the flag off";
}

TEST_F(KxObjectTypeDialogsTest, ANewTypeOfALayerIsCompletedWithLayerAndLineTypeFixed)
{
    types->EditNewObjectTypes(1);
    KxLayer* layer = fence->GetLayer();
    // Selecting an existing code is offered first. Closing that dialog does not end the request
    // but leads on to the dialog for a new type, so both scripts are needed.
    modal.onModal(KxSelectCodeDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.close(); });
    modal.onModal(KxObjectTypeDlgSingle::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(D::kCode), QStringLiteral("ZAEUNE"));
        EXPECT_EQ(d.text(D::kMeaning), QStringLiteral("ZAEUNE"));
        EXPECT_FALSE(d.enabled(D::kLayer));
        EXPECT_FALSE(d.enabled(D::kLineType));
        // Code and meaning both start as the layer's name. Changing the code must not move the
        // layer, which is fixed here and is checked on the finished type below.
        d.type(D::kCode, QStringLiteral("ZAUN2"));
        d.click(6983);
        d.click(IDOK);
    });
    // Takes any box whatever its text; the wording of the question for the local scope is checked
    // in the first test.
    modal.onAnyBox(1);
    KxObjectType* made = types->GetObjTypeOfLayer(layer, nullptr, nullptr, feedback);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetCode(), QStringLiteral("ZAUN2"));
    EXPECT_EQ(types->GetDataSet(QStringLiteral("ZAUN2"), -1)->GetScope(), 3);
    EXPECT_EQ(made->GetLayerName(), QStringLiteral("ZAEUNE"));
}

// ---- Attribute definitions ---------------------------------------------------------------------------------------

QStringList Rows(KxListCtrl& list)
{
    // Joins the first two columns, name and kind, of each row as "name|kind"; the empty row kept
    // for a new attribute thus reads "|".
    QStringList rows;
    for (int row = 0; row < list.GetItemCount(); ++row)
        rows << list.GetItemText(row, 0) + u'|' + list.GetItemText(row, 1);
    return rows;
}

TEST_F(KxObjectTypeDialogsTest, OkTurnsTheRowsIntoSlotsInTheirOrder)
{
    // Names and kinds run in parallel, one pair per slot, with -1 for a slot without a kind. Slots
    // 0 and 2 are filled and slot 1 is a gap, so that closing gaps can be seen.
    std::vector<QString> names(8);
    std::vector<int> kinds(8, -1);
    names[0] = QStringLiteral("Höhe");
    kinds[0] = 7;
    names[2] = QStringLiteral("Material");
    kinds[2] = 0;
    modal.onModal(KxObjectAttribsDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Attribute zur Objektart BAUM"));
        // The cast is valid because the script is queued under this dialog's own template id, so
        // no other dialog reaches it.
        auto* dialog = static_cast<KxObjectAttribsDialog*>(d.dialog());
        EXPECT_EQ(Rows(*dialog->GetList()), QStringList({QStringLiteral("Höhe|Std.abw. Höhe"),
                                                         QStringLiteral("Material|Frei"), QStringLiteral("|")}));
        d.click(IDOK);
    });
    modal.onModal(KxObjectAttribsDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        auto* dialog = static_cast<KxObjectAttribsDialog*>(d.dialog());
        // The name field writes into the selected row; the second row named, the first emptied.
        dialog->GetList()->SetCurSel(1);
        // The row is selected first and the click sent after it, so the dialog finds the new
        // selection when it fills the name field. Row 1 is "Material" although its slot is 2,
        // because gaps get no row.
        d.dialog()->SendMessage(kxm::ListClick, kxw::ListClick{1, 0, kxw::ListClick::Left}.encode(), 0);
        EXPECT_EQ(d.text(KxObjectAttribsDialog::kName), QStringLiteral("Material"));
        d.type(KxObjectAttribsDialog::kName, QStringLiteral("Baustoff"));
        dialog->GetList()->SetCurSel(0);
        d.dialog()->SendMessage(kxm::ListClick, kxw::ListClick{0, 0, kxw::ListClick::Left}.encode(), 0);
        d.type(KxObjectAttribsDialog::kName, QString());
        d.click(IDOK);
    });
    KxObjectAttribsDialog unchanged(QStringLiteral("BAUM"), names, kinds, nullptr);
    ASSERT_EQ(unchanged.DoModal(), IDOK);
    std::vector<QString> gotNames;
    std::vector<int> gotTypes;
    // The slots come from the rows and not from the old positions: "Material" moves from slot 2 to
    // slot 1, and slot 2 ends up with kind -1.
    unchanged.GetAttributes(gotNames, gotTypes);
    EXPECT_EQ(gotNames[0], QStringLiteral("Höhe"));
    EXPECT_EQ(gotTypes[0], 7);
    EXPECT_EQ(gotNames[1], QStringLiteral("Material")) << "the gap closed";
    EXPECT_EQ(gotTypes[1], 0);
    EXPECT_EQ(gotTypes[2], -1);
    KxObjectAttribsDialog edited(QStringLiteral("BAUM"), names, kinds, nullptr);
    ASSERT_EQ(edited.DoModal(), IDOK);
    // The same vectors are filled again, so GetAttributes has to overwrite what the first dialog
    // left. Slot 1 held kind 0 from there and must now be -1, since the emptied row gives no slot
    // and "Baustoff" moves up to slot 0.
    edited.GetAttributes(gotNames, gotTypes);
    EXPECT_EQ(gotNames[0], QStringLiteral("Baustoff")) << "the unnamed row is skipped";
    EXPECT_EQ(gotTypes[0], 0);
    EXPECT_EQ(gotTypes[1], -1);
}

TEST_F(KxObjectTypeDialogsTest, NextBeyondMaxAttRowsShowsMessage7016)
{
    std::vector<QString> names(8);
    std::vector<int> kinds(8, 0);
    for (int i = 0; i < 8; ++i)
        names[std::size_t(i)] = QStringLiteral("A%1").arg(i + 1);
    modal.onModal(KxObjectAttribsDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        auto* dialog = static_cast<KxObjectAttribsDialog*>(d.dialog());
        KxListCtrl& list = *dialog->GetList();
        // A failed ASSERT inside a script leaves the lambda and not the test, so the expectations
        // after DoModal would still run.
        ASSERT_EQ(list.GetItemCount(), 8) << "full: no empty row";
        list.SetCurSel(7);
        // ">>" is pressed three times with three outcomes: on the last of 8 rows it shows the
        // message, after a deletion it appends an empty row, and on that unnamed row it adds
        // nothing. The single box counted at the end belongs to the first press.
        d.click(KxObjectAttribsDialog::kNext);
        EXPECT_EQ(list.GetItemCount(), 8);
        EXPECT_EQ(list.GetCurSel(), 7) << "the selection stays";
        d.click(KxObjectAttribsDialog::kDelete);
        EXPECT_EQ(list.GetItemCount(), 7);
        d.click(KxObjectAttribsDialog::kNext);
        EXPECT_EQ(list.GetItemCount(), 8) << "room again: an empty row appended";
        EXPECT_EQ(list.GetItemText(7, 0), QString());
        d.click(KxObjectAttribsDialog::kNext);
        EXPECT_EQ(list.GetItemCount(), 8) << "an unnamed row only beeps";
        d.close();
    });
    modal.onBox(QStringLiteral("Es sind derzeit nicht mehr als 8 Attribute für eine Objektart erlaubt!"), 1);
    KxObjectAttribsDialog dialog(QStringLiteral("BAUM"), names, kinds, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(modal.boxes().size(), 1);
}

// ---- Attributes page ---------------------------------------------------------------------------------------------

TEST_F(KxObjectTypeDialogsTest, TheAttributesPageWritesAnEditedValueIntoItsSlot)
{
    tree->AddAttribute(QStringLiteral("Material"), 0);
    // The record keeps the values as one text, separated by "|" in slot order. The page gets a
    // pointer to this record and writes into it, so it has to outlive the page.
    tag_OBJINFO info{tree, QStringLiteral("a|b")};
    kxw::Dialog host{kxw::Dlg(4991, u"Wirt").size(300, 200)};
    ASSERT_TRUE(host.Create(static_cast<kxw::Wnd*>(nullptr)));
    KxObjectAttributesPage page;
    page.SetObjInfo(&info);
    ASSERT_TRUE(page.Create(&host));
    KxListCtrl& list = *page.GetList();
    ASSERT_EQ(list.GetItemCount(), 8) << "MAXATT rows whatever the text holds";
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("(1) Material"));
    EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("b"));
    list.SetCurSel(4);
    list.SetItemText(4, 1, QStringLiteral("e"));
    // Setting the cell text alone is not what the test relies on; the message reports the change,
    // and being sent and not posted, it has been handled when the call returns. Row 4 gets "e", so
    // slots 2 and 3 are written as empty and nothing follows slot 4: "a|b|||e".
    page.SendMessage(kxm::ListChanged, kxw::ListChange{kxw::ListChange::Changed}.encode(), 0);
    EXPECT_EQ(info.attributes, QStringLiteral("a|b|||e"));
    page.SendMessage(kxm::ListChanged, kxw::ListChange{kxw::ListChange::Inserted}.encode(), 0);
    EXPECT_EQ(info.attributes, QStringLiteral("a|b|||e")) << "only cell changes count";
    page.RefreshAttributeNames();
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("Material")) << "bare names after a refresh";
    // The page is a child of the host and goes first, while its parent window still exists.
    page.DestroyWindow();
    host.DestroyWindow();
}

// ---- Table dialog ------------------------------------------------------------------------------------------------

int RowOf(KxListCtrl& list, const QString& code)
{
    // Gives the first row whose code matches exactly, or -1. An empty code is a valid search: it
    // finds the default type.
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemText(row, 0) == code) return row;
    return -1;
}

TEST_F(KxObjectTypeDialogsTest, AnEditedSizeCellChangesTheTypeAndOkSavesTheTable)
{
    // The dialog edits this copy, so the result is read from the copy's own BAUM; the fixture's
    // tree belongs to the application's table and is a different object.
    std::unique_ptr<KxObjectTypes> copy = types->CopyObjectTypes();
    KxObjectType* copiedTree = copy->GetObjectType(QStringLiteral("BAUM"), 0, 1);
    ASSERT_TRUE(copiedTree);
    modal.onModal(KxObjectTypeDlgTable::kTemplateId, [](kxw::test::UiProbe& d) {
        auto* dialog = static_cast<KxObjectTypeDlgTable*>(d.dialog());
        KxListCtrl& list = *dialog->GetList();
        const int row = RowOf(list, QStringLiteral("BAUM"));
        ASSERT_GE(row, 0);
        list.SetCurSel(row);
        d.dialog()->SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kxw::ListClick::Left}.encode(), 0);
        EXPECT_EQ(d.text(KxObjectTypeDlgTable::kProperties), QStringLiteral("Eigenschaften der Objektart BAUM"));
        // Column 3 is the symbol size in millimetres. "25" is brought to three decimals in the
        // cell and to "25" in the panel, while the type stores centimetres, hence the 2.5 after
        // the dialog.
        list.SetItemText(row, 3, QStringLiteral("25"));
        d.dialog()->SendMessage(kxm::ListChanged, kxw::ListChange{kxw::ListChange::Changed}.encode(), 0);
        EXPECT_EQ(list.GetItemText(row, 3), QStringLiteral("25.000"));
        EXPECT_EQ(d.text(D::kSymbolSize), QStringLiteral("25")) << "the panel shows the new size";
        d.click(IDOK);
    });
    modal.onBoxContaining(QStringLiteral("Wenn Sie die veränderten Objektarten übernehmen"), 1);
    EXPECT_EQ(KxObjectTypes::EditTable(copy.get(), 1, feedback), 1);
    double size = 0;
    copiedTree->GetSymbol(&size, nullptr);
    EXPECT_DOUBLE_EQ(size, 2.5);
    EXPECT_EQ(modal.boxes().size(), 1) << "warned once";
}

TEST_F(KxObjectTypeDialogsTest, OkWithoutChangesEndsAsCancelWithoutTheWarning)
{
    std::unique_ptr<KxObjectTypes> copy = types->CopyObjectTypes();
    modal.onModal(KxObjectTypeDlgTable::kTemplateId, [](kxw::test::UiProbe& d) {
        auto* dialog = static_cast<KxObjectTypeDlgTable*>(d.dialog());
        // At least four rows: BAUM, ZAUN and MAST from the fixture and the default type with its
        // empty code.
        EXPECT_GE(dialog->GetList()->GetItemCount(), 4);
        d.click(IDOK);
    });
    EXPECT_EQ(KxObjectTypes::EditTable(copy.get(), 1, feedback), 0);
    EXPECT_TRUE(modal.boxes().isEmpty());
    KxSilentFeedback nobody;
    // No script is queued for this call; without anyone to decide, the result is the same 0 as for
    // a cancel.
    EXPECT_EQ(KxObjectTypes::EditTable(copy.get(), 1, nobody), 0) << "nobody deciding";
}

TEST_F(KxObjectTypeDialogsTest, TwoSelectedRowsDisableThePanelAndTheDefaultTypeCannotBeDeleted)
{
    std::unique_ptr<KxObjectTypes> copy = types->CopyObjectTypes();
    modal.onModal(KxObjectTypeDlgTable::kTemplateId, [](kxw::test::UiProbe& d) {
        auto* dialog = static_cast<KxObjectTypeDlgTable*>(d.dialog());
        KxListCtrl& list = *dialog->GetList();
        const int standard = RowOf(list, QString());
        ASSERT_GE(standard, 0);
        list.SetCurSel(standard);
        d.dialog()->SendMessage(kxm::ListClick, kxw::ListClick{standard, 0, kxw::ListClick::Left}.encode(), 0);
        EXPECT_FALSE(d.enabled(KxObjectTypeDlgTable::kDelete)) << "the default type";
        const int mast = RowOf(list, QStringLiteral("MAST"));
        // Adds MAST to the selection and keeps the default type in it, which gives the two rows
        // that the panel's heading counts.
        list.SetItemState(mast, kxw::LVIS_SELECTED, kxw::LVIS_SELECTED);
        d.dialog()->SendMessage(kxm::ListClick, kxw::ListClick{mast, 0, kxw::ListClick::Left}.encode(), 0);
        EXPECT_EQ(d.text(KxObjectTypeDlgTable::kProperties), QStringLiteral("2 Objektarten gewählt"));
        EXPECT_FALSE(d.enabled(D::kMeaning));
        EXPECT_TRUE(d.enabled(KxObjectTypeDlgTable::kDelete)) << "MAST can go";
        // The selection is mixed: MAST is removed, while the default type stays and brings up the
        // message queued below. One deletable row is enough to enable the button.
        d.click(KxObjectTypeDlgTable::kDelete);
        EXPECT_EQ(RowOf(list, QStringLiteral("MAST")), -1);
        EXPECT_GE(RowOf(list, QString()), 0);
        d.close();
    });
    modal.onBox(QStringLiteral("Achtung: Die Basis-Objektart kann nicht gelöscht werden!"), 1);
    EXPECT_EQ(KxObjectTypes::EditTable(copy.get(), 0, feedback), 0);
    // The deletion was made in the copy at once and closing the dialog does not take it back, so a
    // result of 0 does not mean that the copy is as it was before.
    EXPECT_FALSE(copy->GetObjectType(QStringLiteral("MAST"), 0, 1));
}
} // namespace kxobjecttypedialogstest
