// The syntax colour dialogs offscreen: a method defined in the method list and saved into "SynColor.DAT"
// is read back by a new store and colours an open editor after closing; the keyword editor keeps the order
// of entry; a method with equal block delimiters is refused with its message and the editor stays open, and
// Cancel gives the method its old values back.

#include "KxCellInks.h"
#include "KxInstalledDialogTest.h"
#include "editor/KxColorMethod.h"
#include "editor/KxEditBase.h"
#include "editor/KxSyntaxColor.h"
#include "editor/ui/KxEditCore.h"
#include "editor/ui/KxSyntaxColorDialog.h"
#include "editor/ui/KxSyntaxKeywordsDialog.h"
#include "editor/ui/KxSyntaxMethodDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <memory>
#include <set>

namespace
{
using SCD = KxSyntaxColorDialog;
using SMD = KxSyntaxMethodDialog;

// Each test first registers what will happen in the modal windows and then calls DoModal, which
// blocks until those scripts have closed them. A handler for a nested dialog may be registered
// after the outer one, because it runs only when its own window opens. gtest builds a new fixture
// for each test, so the store starts out empty every time.
class SyntaxColorDialogTest : public kxtest::InstalledDialogTest
{
protected:
    /// The store reads and writes its local file only.
    void Open(KxSyntaxColor& store)
    {
        // mkpath also succeeds when the directory already exists, so Open can be called for a
        // second store on the same root.
        QDir().mkpath(root + QStringLiteral("local"));
        store.SetFeedback(&KxFeedback::Default());
        // The position of a file name matches its scope, counted from 0: the second name belongs
        // to scope 1 and the fourth to scope 3, the scope AddLocal uses.
        store.SetFileNames(QString(), QString(), QString(), LocalFile(), 0);
        store.LoadData(0);
    }
    /// The local method "Alt" for "*.ALT" with the given "Quotes=" value; null when the store refused it.
    KxColorMethod* AddLocal(const QString& quotes)
    {
        // The unique_ptr owns the method until the store has accepted it. If AddDataSet returns 0,
        // it deletes the method.
        auto method = std::make_unique<KxColorMethod>();
        // The order of the values is fixed. The sixth is the quotes entry, switch and colour
        // separated by a tab: "1\t255" turns strings on with m_QuoteColor 255.
        method->SetValues({"Alt", "*.ALT", "0", "0\t\t0", QString(QChar(127)), quotes, "0\t\t\t0", "0\t\t0", "0\t0",
                           "\t", "\t"});
        if (!store.AddDataSet(QStringLiteral("Alt"), 3, method.get(), 1)) return nullptr;
        // After release the caller gets a plain pointer for comparing and reading and must not
        // delete it.
        return method.release();
    }
    QString LocalFile() const { return root + QStringLiteral("local/SynColor.DAT"); }
    // Returns the texts of column 0 from top to bottom. If the control is not a KxListCtrl, the
    // cast gives null and the result is an empty list, so a wrong id shows up as a failed
    // comparison rather than a crash.
    static QStringList Rows(kxw::test::UiProbe& d, int id)
    {
        QStringList rows;
        auto* list = dynamic_cast<KxListCtrl*>(d.ctrl(id));
        for (int row = 0; list && row < list->GetItemCount(); ++row)
            rows << list->GetItemText(row, 0);
        return rows;
    }
    /// Defines "Koordinaten" for "*.KOO" with the line comment "#" in dark green in the method editor.
    void ScriptNewMethod()
    {
        // Registers the script only; it runs when a click on kNew opens the method editor.
        modal.onModal(SMD::kTemplateId, [](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.text(SMD::kName), QStringLiteral("Unbenannt"));
            d.type(SMD::kName, QStringLiteral("Koordinaten"));
            d.type(SMD::kPatterns, QStringLiteral("*.KOO"));
            d.click(SMD::kCommentOn);
            // The start field has to be enabled by the click on kCommentOn before text is typed
            // into it.
            EXPECT_TRUE(d.enabled(SMD::kCommentStart));
            d.type(SMD::kCommentStart, QStringLiteral("#"));
            d.click(IDOK);
        });
    }

    KxSyntaxColor store{false};
};
} // namespace

TEST_F(SyntaxColorDialogTest, aNewMethodIsSavedOnClosingAndReadBack)
{
    Open(store);
    KxColorMethod* current = nullptr;
    QStringList before;
    QStringList after;
    bool editEnabledBefore = true;
    // The handler captures locals by reference, which is valid because it runs inside DoModal
    // while they still exist.
    modal.onModal(SCD::kTemplateId, [&](kxw::test::UiProbe& d) {
        before = Rows(d, SCD::kList);
        editEnabledBefore = d.enabled(SCD::kEdit);
        // This click returns only after the nested method editor has closed, so the rows read next
        // already contain the new method.
        d.click(SCD::kNew);
        after = Rows(d, SCD::kList);
        EXPECT_EQ(d.text(SCD::kPatterns), QStringLiteral("*.KOO"));
        EXPECT_TRUE(d.enabled(SCD::kEdit));
        d.click(IDOK);
    });
    ScriptNewMethod();
    // Answer 1 agrees to keep the changes and lets DoModal end with IDOK; -2, used in other tests,
    // declines and ends with IDCANCEL.
    modal.onBoxContaining(QStringLiteral("Daten wurden geändert oder neu erstellt."), 1);
    SCD dialog(store, current, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(before, QStringList({"Unbenannt"})); // the placeholder of an empty store
    EXPECT_FALSE(editEnabledBefore);
    EXPECT_EQ(after, QStringList({"Koordinaten"}));

    // A second store shares no memory with the first, so whatever it finds must have come from the
    // file.
    KxSyntaxColor reread{false};
    Open(reread);
    // The pattern is "*.KOO", while the name has a directory and a lower-case extension; neither
    // may prevent the match.
    KxColorMethod* method = reread.FindMethodForFile(QStringLiteral("/data/Feld.koo"));
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->GetName(), QStringLiteral("Koordinaten"));
    EXPECT_EQ(method->m_CommentOn, 1);
    EXPECT_EQ(method->m_CommentStart, QStringLiteral("#"));
    EXPECT_EQ(method->m_QuotesOn, 1); // a new method starts with strings on
}

TEST_F(SyntaxColorDialogTest, closingWithoutChangesEndsWithCancelAndAsksNothing)
{
    Open(store);
    KxColorMethod* current = nullptr;
    modal.onModal(SCD::kTemplateId, [](kxw::test::UiProbe& d) { d.pressKey(Qt::Key_Escape); });
    SCD dialog(store, current, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Open creates only the directory, so an existing file would mean that the dialog had saved.
    EXPECT_FALSE(QFile::exists(LocalFile()));
}

TEST_F(SyntaxColorDialogTest, answeringNoReloadsTheFileAndPointsTheEditorBack)
{
    Open(store);
    ASSERT_NE(AddLocal(QStringLiteral("0\t0")), nullptr);
    // Saving first puts "Alt" into the file, so the reload after declining has something to bring
    // back.
    ASSERT_EQ(store.SaveData(), 1);
    KxColorMethod* current = store.FindMethodByName(QStringLiteral("Alt"));
    modal.onModal(SCD::kTemplateId, [](kxw::test::UiProbe& d) {
        d.click(SCD::kNew);
        d.click(IDOK);
    });
    ScriptNewMethod();
    modal.onBoxContaining(QStringLiteral("Daten wurden geändert oder neu erstellt."), -2);
    SCD dialog(store, current, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(store.FindMethodByName(QStringLiteral("Koordinaten")), nullptr);
    // Without this check the comparison below would also pass if both pointers were null.
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current, store.FindMethodByName(QStringLiteral("Alt"))); // the reloaded method, not the old one
}

TEST_F(SyntaxColorDialogTest, keywordsKeepTheOrderOfEntryAndAnEmptyNewOneIsDropped)
{
    // The two lists run in parallel. Removing END must take 255 with it, and LOOP is appended with
    // -1, which leaves BEGIN/-1, IF/128, LOOP/-1.
    QStringList keywords{"BEGIN", "END", "IF"};
    std::vector<int> colors{-1, 255, 128};
    modal.onModal(KxSyntaxKeywordsDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        auto* list = dynamic_cast<KxListCtrl*>(d.ctrl(KxSyntaxKeywordsDialog::kList));
        // A failing ASSERT here leaves only the lambda, not the test.
        ASSERT_NE(list, nullptr);
        list->SetCurSel(1);
        d.click(KxSyntaxKeywordsDialog::kDelete); // END
        d.click(KxSyntaxKeywordsDialog::kAdd);    // "LOOP"
        d.click(KxSyntaxKeywordsDialog::kAdd);    // emptied: the row goes again
        list->SetCurSel(0);
        d.click(KxSyntaxKeywordsDialog::kStandard);
        d.click(IDOK);
    });
    // Two handlers for the same template are used up in order of registration: the first kAdd
    // receives "LOOP", the second the empty text.
    modal.onModal(2030, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(2031), QStringLiteral("Unbenannt"));
        d.type(2031, QStringLiteral("LOOP"));
        d.click(IDOK);
    });
    modal.onModal(2030, [](kxw::test::UiProbe& d) {
        d.type(2031, QString());
        d.click(IDOK);
    });
    KxSyntaxKeywordsDialog dialog(keywords, colors, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(keywords, QStringList({"BEGIN", "IF", "LOOP"}));
    EXPECT_EQ(colors, std::vector<int>({-1, 128, -1}));
}

TEST_F(SyntaxColorDialogTest, equalBlockDelimitersAreRefusedAndCancelRestoresTheMethod)
{
    KxColorMethod method;
    method.m_Name = QStringLiteral("Feld");
    method.m_Extensions = QStringLiteral("*.FLD");
    bool openAfterRefusal = false;
    modal.onModal(SMD::kTemplateId, [&](kxw::test::UiProbe& d) {
        d.click(SMD::kBlockOn);
        d.type(SMD::kBlockStart, QStringLiteral("%"));
        d.type(SMD::kBlockEnd, QStringLiteral("%"));
        d.click(IDOK);
        // The handler continues after the refused OK. The state is stored here and checked once
        // DoModal has returned.
        openAfterRefusal = d.window()->IsWindowVisible();
        EXPECT_EQ(d.text(SMD::kBlockStart), QStringLiteral("%"));
        d.click(IDCANCEL);
    });
    modal.onBox(QStringLiteral("Bei der Überprüfung der Methode sind Fehler aufgetreten:\n\n"
                               "Start und Ende des Blockkommentars sind identisch."),
                1);
    SMD dialog(method, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(openAfterRefusal);
    // The block switch was clicked and the start typed, so these values prove that Cancel undid
    // both.
    EXPECT_EQ(method.m_BlockOn, 0);
    EXPECT_TRUE(method.m_BlockStart.isEmpty());
    EXPECT_EQ(dialog.IsChanged(), 0);
}

TEST_F(SyntaxColorDialogTest, anOpenEditorIsColouredAfterTheDialogSaved)
{
    Open(store);
    KxEditBase buffer;
    buffer.InitEdit();
    // The finder looks in the store at each call, so a method added later is found too. The store
    // is a fixture member and outlives the local buffer.
    buffer.SetColorMethodFinder(
        [this](const QString& name) -> const KxEditColorMethod* { return store.FindMethodForFile(name); });
    buffer.SetEOLType(13);
    const std::u16string text = u"# Kopf\r\n1 2 3";
    ASSERT_EQ(buffer.AddText(text.data(), static_cast<std::int64_t>(text.size()), 1), 1);
    buffer.SetDocName(QStringLiteral("Feld.KOO"));
    // Declared after the buffer it displays, so it is destroyed before it.
    KxEditCore core(&window.app);
    core.resize(600, 300);
    core.SetEditBase(&buffer);
    ASSERT_EQ(core.InitView(), 0);
    // Keeps the caret's own pixels out of the cells whose colours are read.
    core.HideCaret();
    const auto inks = [&core](int line, int column) { return kxtest::CellInks(core, line, column); };
    const QRgb comment = 0x0000A0; // the default colour 0x00A00000 (0x00BBGGRR): dark blue
    EXPECT_FALSE(inks(0, 2).count(comment));

    modal.onModal(SCD::kTemplateId, [](kxw::test::UiProbe& d) {
        d.click(SCD::kNew);
        d.click(IDOK);
    });
    ScriptNewMethod();
    modal.onBoxContaining(QStringLiteral("Daten wurden geändert oder neu erstellt."), 1);
    EXPECT_EQ(SCD::EditSyntaxColors(store, buffer, nullptr), IDOK);
    EXPECT_EQ(buffer.IsSyntaxColorActivated(), 1);
    EXPECT_TRUE(inks(0, 2).count(comment));
    EXPECT_FALSE(inks(1, 0).count(comment));
}

TEST_F(SyntaxColorDialogTest, aCopyOfAnExistingNameIsRefusedAndRemovingTheEditorsMethodClearsIt)
{
    Open(store);
    KxColorMethod* method = AddLocal(QStringLiteral("1\t255"));
    ASSERT_NE(method, nullptr);
    KxColorMethod* current = method;
    QStringList afterCopies;
    QStringList afterRemoval;
    modal.onModal(SCD::kTemplateId, [&](kxw::test::UiProbe& d) {
        d.click(SCD::kCopy); // "Unbenannt" beside "Alt"
        d.click(SCD::kCopy); // a second "Unbenannt" in the same scope: refused
        afterCopies = Rows(d, SCD::kList);
        // Row 0 is "Alt", the method that current points to; removing it is what has to clear
        // current.
        dynamic_cast<KxListCtrl*>(d.ctrl(SCD::kList))->SetCurSel(0);
        d.click(SCD::kRemove);
        afterRemoval = Rows(d, SCD::kList);
        // Escape does not skip the question when changes are pending. The box is answered with 1,
        // so DoModal returns IDOK.
        d.pressKey(Qt::Key_Escape);
    });
    // The script serves both copies and accepts the editor with its preset name, which makes the
    // second copy collide with the first.
    modal.onModal(SMD::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDOK); }, 2);
    modal.onBoxContaining(QStringLiteral("nicht auf <Unbenannt> kopiert"), 1);
    modal.onBoxContaining(QStringLiteral("Daten wurden geändert oder neu erstellt."), 1);
    SCD dialog(store, current, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(afterCopies, QStringList({"Alt", "Unbenannt"}));
    EXPECT_EQ(afterRemoval, QStringList({"Unbenannt"}));
    EXPECT_EQ(current, nullptr);
    const KxColorMethod* copy = store.FindMethodByName(QStringLiteral("Unbenannt"));
    ASSERT_NE(copy, nullptr);
    // The copy takes over the patterns and quote colour of "Alt"; only the name differs.
    EXPECT_EQ(copy->m_Extensions, QStringLiteral("*.ALT"));
    EXPECT_EQ(copy->m_QuoteColor, 255u);
}

TEST_F(SyntaxColorDialogTest, aMethodOfTwoScopesIsListedOnceAndItsScopeButtonsSwitchTheOneInUse)
{
    QDir().mkpath(root + QStringLiteral("global"));
    QDir().mkpath(root + QStringLiteral("local"));
    // Open is not used here because it leaves the global file name empty.
    store.SetFeedback(&KxFeedback::Default());
    store.SetFileNames(QString(), root + QStringLiteral("global/SynColor.DAT"), QString(), LocalFile(), 0);
    KxColorMethod* local = AddLocal(QStringLiteral("1\t255"));
    ASSERT_NE(local, nullptr);
    auto global = std::make_unique<KxColorMethod>();
    // Copying all values and then changing the quote colour gives two methods with the same name
    // that can still be told apart.
    global->SetValues(local->GetValues());
    global->m_QuoteColor = 65280;
    // The last argument is 0 here but 1 in AddLocal. The local method stays the one in use, as the
    // checked radio button for scope 3 confirms.
    ASSERT_EQ(store.AddDataSet(QStringLiteral("Alt"), 1, global.get(), 0), 1);
    KxColorMethod* globalMethod = global.release();
    // With both methods saved, switching the scope is the only change left, so the box asks about
    // visibility and not about changed data.
    ASSERT_EQ(store.SaveData(), 1);
    KxColorMethod* current = local;
    KxColorMethod* currentAfterSwitch = nullptr;
    KxColorMethod* visibleAfterSwitch = nullptr;
    QStringList rows;
    modal.onModal(SCD::kTemplateId, [&](kxw::test::UiProbe& d) {
        rows = Rows(d, SCD::kList);
        EXPECT_EQ(d.check(SCD::RadioOfScope(3)), 1);
        EXPECT_TRUE(d.enabled(SCD::RadioOfScope(1)));
        EXPECT_TRUE(d.enabled(SCD::RadioOfScope(3)));
        d.click(SCD::RadioOfScope(1));
        // Read while the dialog is still open: the switch takes effect at once through the
        // reference to current, not only on closing.
        currentAfterSwitch = current;
        visibleAfterSwitch = store.FindMethodByName(QStringLiteral("Alt"));
        EXPECT_EQ(d.check(SCD::RadioOfScope(1)), 1);
        EXPECT_EQ(Rows(d, SCD::kList), QStringList({"Alt"}));
        d.pressKey(Qt::Key_Escape);
    });
    modal.onBoxContaining(QStringLiteral("Die Sichtbarkeit von Datensätzen wurde verändert."), -2);
    SCD dialog(store, current, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(rows, QStringList({"Alt"}));
    // Both methods are called "Alt", so only the address shows which one is in use.
    EXPECT_EQ(currentAfterSwitch, globalMethod); // the editors use the global one now
    EXPECT_EQ(visibleAfterSwitch, globalMethod);
    // Declining to keep the changed visibility gives the local method back its place.
    EXPECT_EQ(store.FindMethodByName(QStringLiteral("Alt")), local);
}
