// The two user interfaces of a KxData store: the new-data-set dialog (3040) with its scope buttons, name
// list, name checks and remembered scope, and the storage-place menu that copies or deletes a data set.
// The store holds text payloads in memory; its four file names lie in the test's folder.

#include "files/KxData.h"
#include "files/KxPersistence.h"
#include "KxInstalledDialogTest.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxTextPayloadData.h"
#include "testsupport/KxUiProbe.h"

#include <QDir>
#include <gtest/gtest.h>

namespace
{
// A store whose payloads are QString objects on the heap. Add creates them and Value casts them
// back, so nothing but a QString may be put in as payload.
class TextData : public kxw::TextPayloadData
{
public:
    void Add(const QString& name, int scope, const QString& value)
    {
        // The temporary scope has its own call for adding; the scopes backed by files share
        // AddDataSet.
        if (scope == kTempScope)
            AddTempDataSet(name, new QString(value), 0);
        else
            AddDataSet(name, scope, new QString(value), 0);
    }
    QString Value(const QString& name, int scope)
    {
        const void* data = GetData(name, scope);
        // A missing set turns into a text of its own, so the step tables can state absence like
        // any other value and tell it from an empty payload.
        return data ? *static_cast<const QString*>(data) : QStringLiteral("<none>");
    }
};

QString Upper(const QString& name)
{
    return name.toUpper();
}

class DataDialogsTest : public kxtest::InstalledDialogTest
{
protected:
    /// Readable scopes 0, 1 and 3 and the temporary one; writable `writeMask` and the temporary one.
    void Open(TextData& store, int writeMask)
    {
        // Creates the folders s0 to s3 only, not the files. Folder s2 exists as well, though scope
        // 2 is left out of the readable ones, so its absence from the dialog comes from the mask.
        for (int scope = 0; scope < 4; ++scope)
            QDir().mkpath(root + QStringLiteral("s%1").arg(scope));
        // Bit n stands for scope n: 1, 2 and 8 are scopes 0, 1 and 3. The write mask below counts
        // the same way, so 2 | 8 means that scopes 1 and 3 can be written.
        store.SetScopes(1 | 2 | 8);
        store.SetFileNames(root + "s0/T.DAT", root + "s1/T.DAT", root + "s2/T.DAT", root + "s3/T.DAT", 0);
        store.SetWrite(writeMask);
        // Comes after both masks are set; the tests expect the temporary scope 4 in addition to
        // what the masks name.
        store.SetTempScope();
    }
    // Gives null if the control is missing or of another type. Rows allows for that; callers that
    // use the result directly rely on the open dialog having the list.
    static KxListCtrl* ListOf(kxw::test::UiProbe& d) { return dynamic_cast<KxListCtrl*>(d.ctrl(3042)); }
    static QStringList Rows(kxw::test::UiProbe& d)
    {
        QStringList rows;
        KxListCtrl* list = ListOf(d);
        for (int row = 0; list && row < list->GetItemCount(); ++row)
            rows << list->GetItemText(row, 0);
        return rows;
    }
    // Stores the scope under the same key that the remembered-scope test reads back after the
    // dialog has closed.
    void Remember(int scope)
    {
        window.app.GetPersist()->SaveKey(1, QStringLiteral("NewDataDialog"), QStringLiteral("SCOPE"), &scope);
    }
};
} // namespace

TEST_F(DataDialogsTest, ScopeButtonsFollowTheStore)
{
    TextData store;
    Open(store, 2); // scope 1 writable, scope 3 only readable, scope 2 not read
    // The button for scope n has the id 3043 + n. The arrows show the access: "<->" for reading
    // and writing, "<--" for a scope that can only be read and whose button is therefore disabled.
    const struct
    {
        int id;
        QString text;
        bool visible;
        bool enabled;
    } expected[] = {
        {3044, QStringLiteral("&Global <->"), true, true},
        {3045, QStringLiteral("&Regional"), false, false},
        {3046, QStringLiteral("&Lokal <--"), true, false},
        {3047, QStringLiteral("&Temporär <->"), true, true},
    };
    modal.onModal(3040, [&](kxw::test::UiProbe& d) {
        for (const auto& e : expected) {
            EXPECT_EQ(d.visible(e.id), e.visible) << e.id;
            // Text and enabled state of a hidden button are not compared, so those two columns
            // have no effect in the Regional row.
            if (!e.visible)
                continue;
            EXPECT_EQ(d.text(e.id), e.text) << e.id;
            EXPECT_EQ(d.enabled(e.id), e.enabled) << e.id;
        }
        // The highest readable scope, the temporary one, is chosen at first.
        EXPECT_EQ(d.check(3047), 1);
        EXPECT_EQ(d.text(3048), QStringLiteral("Keine Speicherung auf Datei"));
        // Choosing another scope must replace the storage text at once: from the note that nothing
        // is saved to the path of scope 1.
        d.click(3044);
        EXPECT_EQ(d.text(3048), root + "s1/T.DAT");
        d.pressKey(Qt::Key_Escape);
    });
    // Scope -1 leaves the choice to the dialog. Leaving it with Escape gives no data set.
    EXPECT_EQ(store.QueryNewDataSet(QStringLiteral("Neuer Layer"), QString(), -1), nullptr);
}

TEST_F(DataDialogsTest, ExistingNameRefusedNewNameTaken)
{
    TextData store;
    Open(store, 2 | 8);
    store.Add("Alpha", 1, "a1");
    store.Add("Beta", 1, "b1");
    store.Add("Betonung", 1, "bt1");
    store.Add("Gamma", 3, "g3");
    QStringList rows;
    // Neither a row nor -1, so a callback that never ran cannot pass for a real selection.
    int selectedAfterTyping = -2;
    QString caption;
    modal.onModal(3040, [&](kxw::test::UiProbe& d) {
        caption = d.caption();
        rows = Rows(d);
        // No entry starts with "Betz"; the selection goes by the longest beginning shared with an
        // entry.
        d.type(3041, QStringLiteral("Betz"));
        selectedAfterTyping = ListOf(d)->GetCurSel();
        d.type(3041, QStringLiteral("Beta"));
        d.click(IDOK); // exists in scope 1: message, stays open
        EXPECT_TRUE(d.window()->IsWindowVisible());
        // Row 1 is "Beta", the entry that is in the way.
        EXPECT_EQ(ListOf(d)->GetCurSel(), 1);
        d.type(3041, QStringLiteral("Delta"));
        d.click(IDOK);
    });
    // The box comes up inside the first click on OK, while the dialog is still open. It must
    // therefore be scripted before QueryNewDataSet is called, not after.
    modal.onBox(QStringLiteral("Der gewünschte Datensatz 'Beta' im Speicherort 'Global' ist bereits vorhanden!\n\n"
                               "Bitte ändern Sie Ihre Eingaben."),
                1);
    std::unique_ptr<KxDataSet> set = store.QueryNewDataSet(QStringLiteral("Neuer Layer"), QStringLiteral("A"), 1);
    EXPECT_EQ(caption, QStringLiteral("Neuer Layer"));
    // Gamma is missing because the list shows the names of the chosen scope 1 only, and Gamma lies
    // in scope 3.
    EXPECT_EQ(rows, QStringList({"Alpha", "Beta", "Betonung"}));
    EXPECT_EQ(selectedAfterTyping, 1); // "Bet" shared with Beta and Betonung: the first of them
    // Must be fatal, since the lines below use the pointer.
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetName(), QStringLiteral("Delta"));
    EXPECT_EQ(set->GetScope(), 1);
    EXPECT_EQ(set->GetVisible(), 0);
    // The result carries name, scope and owner but no payload yet.
    EXPECT_EQ(set->GetData(), nullptr);
    EXPECT_EQ(set->GetOwner(), &store);
    EXPECT_EQ(store.GetDataSet("Delta", 1), nullptr); // the caller adds it
}

TEST_F(DataDialogsTest, ReservedAndEmptyNamesRefused)
{
    TextData store;
    Open(store, 2);
    const QStringList reserved{QStringLiteral("Standard")};
    kxw::RecordingBeep beep;
    modal.onModal(3040, [&](kxw::test::UiProbe& d) {
        // Blanks alone count as an empty name. That is refused with a beep and without a box, the
        // reserved name with a box and without a beep, so one of each is expected at the end.
        d.type(3041, QStringLiteral("  "));
        d.click(IDOK);
        d.type(3041, QStringLiteral("Standard"));
        d.click(IDOK);
        EXPECT_TRUE(d.window()->IsWindowVisible());
        d.pressKey(Qt::Key_Escape);
    });
    modal.onBoxContaining(QStringLiteral("Der Name 'Standard' ist reserviert"), 1);
    EXPECT_EQ(store.QueryNewDataSet(QString(), QString(), 1, nullptr, &reserved), nullptr);
    EXPECT_EQ(beep.Count(), 1);
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(DataDialogsTest, ChosenScopeRememberedAndUnwritableOneFallsBack)
{
    const struct
    {
        int remembered;
        int writeMask;
        int shownScope;
    } cases[] = {
        {1, 2 | 8, 1},
        {3, 2 | 8, 3},
        {3, 2, 4}, // scope 3 is not writable: the highest readable scope
    };
    for (const auto& c : cases) {
        // Has to be stored before the dialog opens, as the start scope is taken from there when -1
        // is passed.
        Remember(c.remembered);
        TextData store;
        Open(store, c.writeMask);
        int checked = -1;
        modal.onModal(3040, [&](kxw::test::UiProbe& d) {
            for (int scope = 1; scope <= 4; ++scope)
                checked = d.check(3043 + scope) ? scope : checked;
            d.type(3041, QStringLiteral("Neu"));
            d.click(IDOK);
        });
        std::unique_ptr<KxDataSet> set = store.QueryNewDataSet(QString(), QString(), -1);
        EXPECT_EQ(checked, c.shownScope) << c.remembered << " " << c.writeMask;
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->GetScope(), c.shownScope);
        int stored = -1;
        window.app.GetPersist()->LoadKey(1, QStringLiteral("NewDataDialog"), QStringLiteral("SCOPE"), &stored);
        // Closing with OK stores the scope really used. In the third case the remembered 3 is
        // thereby replaced by 4.
        EXPECT_EQ(stored, c.shownScope);
    }
}

TEST_F(DataDialogsTest, NameFilterRewritesTheField)
{
    TextData store;
    Open(store, 2);
    QString shown;
    modal.onModal(3040, [&](kxw::test::UiProbe& d) {
        d.type(3041, QStringLiteral("abc"));
        // Read straight after typing, while the dialog is open: the filter has to change the field
        // itself and not just the name that is returned.
        shown = d.text(3041);
        d.click(IDOK);
    });
    std::unique_ptr<KxDataSet> set = store.QueryNewDataSet(QString(), QString(), 1, &Upper);
    EXPECT_EQ(shown, QStringLiteral("ABC"));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetName(), QStringLiteral("ABC"));
}

TEST_F(DataDialogsTest, LocationMenuOffersWritableOtherScopes)
{
    // The first entry is a disabled title and the empty texts are separators, which are recorded
    // as enabled. Only writable scopes other than the set's own are offered: with scope 1 and mask
    // 2 | 8 these are Lokal and Temporär. With allowDelete 0 the delete entry stays but is
    // disabled; for scope 0, which is not writable, it is left out together with its separator.
    const struct
    {
        int scope;
        int writeMask;
        int allowDelete;
        QStringList texts;
        QList<bool> enabled;
    } cases[] = {
        {1, 2 | 8, 1,
         {"Speicherort: Global", "", "Kopieren nach Lokal", "Kopieren nach Temporär", "", "Löschen", "",
          "Abbrechen / ESC"},
         {false, true, true, true, true, true, true, true}},
        {1, 2 | 8, 0,
         {"Speicherort: Global", "", "Kopieren nach Lokal", "Kopieren nach Temporär", "", "Löschen", "",
          "Abbrechen / ESC"},
         {false, true, true, true, true, false, true, true}},
        {0, 2, 1,
         {"Speicherort: Standard", "", "Kopieren nach Global", "Kopieren nach Temporär", "", "Abbrechen / ESC"},
         {false, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        TextData store;
        Open(store, c.writeMask);
        store.Add("Alpha", c.scope, "a");
        // Returning 0 means that no entry was chosen, so EditLocation has to return 0 as well.
        modal.onMenu([](const kxw::PopupMenuRecord&) { return 0; });
        // The driver keeps the menus of earlier rows, so the check is that exactly one was added
        // and the last one is looked at.
        const qsizetype before = modal.menus().size();
        EXPECT_EQ(store.EditLocation("Alpha", c.scope, QPoint(10, 20), nullptr, QString(), c.allowDelete), 0);
        ASSERT_EQ(modal.menus().size(), before + 1);
        const kxw::PopupMenuRecord& menu = modal.menus().last();
        EXPECT_EQ(menu.texts, c.texts) << c.scope << " " << c.allowDelete;
        EXPECT_EQ(menu.enabled, c.enabled) << c.scope << " " << c.allowDelete;
        EXPECT_EQ(menu.screenPos, QPoint(10, 20));
    }
}

TEST_F(DataDialogsTest, LocationMenuCopiesAndDeletes)
{
    TextData store;
    Open(store, 2 | 8);
    store.Add("Alpha", 1, "global");
    store.Add("Alpha", 3, "local");
    // The steps share one store and build on each other, so a row's expected values include the
    // effects of the rows before it; they cannot be reordered freely. Copy commands are 1000 plus
    // the target scope, 1003 for scope 3 and 1004 for scope 4; 1005 deletes and 1006 is the cancel
    // entry.
    const struct
    {
        const char* what;
        int command;
        std::int64_t answer; // 0: no question
        // 0 after a declined question, otherwise 1. The cancel entry also gives 1, although it
        // changes nothing and the set in scope 1 is already gone by then.
        int result;
        QString global;
        QString local;
        QString temporary;
    } steps[] = {
        {"copy onto existing, declined", 1003, -2, 0, "global", "local", "<none>"},
        {"copy onto existing, accepted", 1003, 1, 1, "global", "global", "<none>"},
        {"copy to temporary", 1004, 0, 1, "global", "global", "global"},
        {"delete declined", 1005, -2, 0, "global", "global", "global"},
        {"delete accepted", 1005, 1, 1, "<none>", "global", "global"},
        {"cancel entry", 1006, 0, 1, "<none>", "global", "global"},
    };
    for (const auto& s : steps) {
        const int command = s.command;
        modal.onMenu([command](const kxw::PopupMenuRecord&) { return command; });
        // A box is scripted only for steps that should ask. Copying to the temporary scope asks
        // nothing, because no "Alpha" exists there yet.
        if (s.answer != 0)
            modal.onBoxMatching([](const kxw::MessageBoxRecord&) { return true; }, s.answer);
        EXPECT_EQ(store.EditLocation("Alpha", 1, QPoint(), nullptr), s.result) << s.what;
        EXPECT_EQ(store.Value("Alpha", 1), s.global) << s.what;
        EXPECT_EQ(store.Value("Alpha", 3), s.local) << s.what;
        EXPECT_EQ(store.Value("Alpha", 4), s.temporary) << s.what;
    }
    const QList<kxw::MessageBoxRecord>& boxes = modal.boxes();
    // Two questions about overwriting and two about deleting, declined and accepted in turn, so
    // index 2 is the first delete question.
    ASSERT_EQ(boxes.size(), 4);
    EXPECT_EQ(boxes.at(0).text, QStringLiteral("Wollen Sie den vorhandenen Datensatz überschreiben?"));
    EXPECT_EQ(boxes.at(2).text, QStringLiteral("Wollen Sie den Datensatz wirklich löschen?"));
    EXPECT_EQ(boxes.at(2).tag, QStringLiteral("Data"));
    EXPECT_EQ(boxes.at(2).helpId, 3040u);
}
