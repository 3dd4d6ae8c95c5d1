// The context menus of a list (the edit menu and the selection part) and the selection commands.

#include "KxAppWithWindow.h"
#include "KxListEditTestHelpers.h"

#include "platform/KxMenu.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace kxtest;
using kxw::PopupMenuRecord;
using kxw::test::ModalDriver;

namespace
{
class ListMenu : public EditFixture
{
protected:
    /// The entries of a menu as "text=command" ("-" for a separator, "(grey)" appended when greyed).
    static QStringList Entries(const PopupMenuRecord& menu)
    {
        // Text, order, command and grey state end up in one string per entry, so a single
        // comparison covers the whole menu. A separator is recognised by an empty text together
        // with command 0; an entry that lacks only its text is still listed with its command.
        QStringList entries;
        for (int i = 0; i < menu.texts.size(); ++i) {
            if (menu.texts[i].isEmpty() && menu.commands[i] == 0) {
                entries << QStringLiteral("-");
                continue;
            }
            entries << QStringLiteral("%1=%2%3").arg(menu.texts[i]).arg(menu.commands[i]).arg(menu.enabled[i] ? "" : " (grey)");
        }
        return entries;
    }
    /// The entries AppendSelMenu puts into an empty menu.
    QStringList SelectionPart()
    {
        // The menu is read into the same record a shown menu would give, so that Entries serves
        // both. Nothing is displayed here.
        kxw::Menu menu;
        menu.CreatePopupMenu();
        EXPECT_EQ(edit.AppendSelMenu(&menu), 1);
        PopupMenuRecord record;
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            const unsigned id = menu.GetMenuItemID(i);
            record.texts << menu.GetMenuString(unsigned(i), kxw::MF_BYPOSITION);
            record.commands << int(id);
            // Text and state are asked for by position, because separators have no command of
            // their own by which they could be found.
            record.enabled << !(menu.GetMenuState(unsigned(i), kxw::MF_BYPOSITION) & kxw::MF_GRAYED);
        }
        return Entries(record);
    }
};
} // namespace

TEST_F(ListMenu, TheEditMenuOfAnEditableRowOffersAllEditCommands)
{
    Fill(edit, {"1|a|x|", "2|b|y|"});
    EnableEditing();
    PopupMenuRecord shown;
    {
        ModalDriver modal;
        // The record is copied out, since it is compared after the driver has gone. The answer 0
        // closes the menu without running a command.
        modal.onMenu([&shown](const PopupMenuRecord& m) {
            shown = m;
            return 0;
        });
        edit.RightClick(1, 1);
    }
    // The edit commands come first and the selection part is appended behind a separator. In this
    // single selection list that part is only the clipboard entry, 2830. Undo and redo are
    // expected grey, as no edit has been made yet.
    EXPECT_EQ(Entries(shown), QStringList({
                                  "Eintrag ändern=1", "-", "Neue Zeile=2", "Zeile anhängen=3", "Zeile bearbeiten\tF4=2831",
                                  "Löschen\tEntf=4", "Alle löschen=5", "-", "Ausschneiden\tStrg+X=6",
                                  "Kopieren\tStrg+C=7", "Einfügen\tStrg+V=8 (grey)", "-",
                                  "Rückgängig machen\tStrg+Z=9 (grey)", "Wiederherstellen\tStrg+Shift+Z=10 (grey)", "-",
                                  "Liste auf &Zwischenablage=2830",
                              }));
    // With this flag the menu hands the chosen command back to its caller instead of sending it,
    // so the value a handler returns is the command that gets run.
    EXPECT_EQ(shown.flags & kxw::TPM_RETURNCMD, kxw::TPM_RETURNCMD);
    EXPECT_TRUE(owner.log.filter(QStringLiteral("1030:1021")).isEmpty()) << "the menu took the right click";
}

TEST_F(ListMenu, ChosenEditCommandsRunAndNameTheLastCommand)
{
    Fill(edit, {"1|a|x|", "2|b|y|", "3|c|z|"});
    EnableEditing();
    edit.SetCurSel(1);
    ModalDriver modal;
    // Command 4 deletes the current row 1, which leaves "1" and "3". Command 9, grey in the test
    // above, is available now and brings "2" back.
    modal.onMenu([](const PopupMenuRecord&) { return 4; });
    edit.RightClick(1, 0);
    EXPECT_EQ(Column(edit), QStringList({"1", "3"}));
    // The name is the full menu text, including the tab and the key behind it.
    EXPECT_EQ(edit.LastCommandText(), QStringLiteral("Löschen\tEntf"));
    modal.onMenu([](const PopupMenuRecord&) { return 9; });
    edit.RightClick(0, 0);
    EXPECT_EQ(Column(edit), QStringList({"1", "2", "3"})) << "Rückgängig machen";
    modal.onMenu([](const PopupMenuRecord&) { return 0; });
    edit.RightClick(0, 0);
    // A menu closed without a choice also clears the name of the command before it.
    EXPECT_EQ(edit.LastCommandText(), QString()) << "nothing chosen";
}

TEST_F(ListMenu, ASingleSelectionListWithoutEditingShowsNoMenuAndSendsNoClick)
{
    // EnableEditing isn't called here. The clipboard entry alone is no reason to show a menu.
    Fill(edit, {"1|a|x|", "2|b|y|"});
    ModalDriver modal; // a shown menu would be unscripted
    edit.RightClick(1, 1);
    EXPECT_TRUE(modal.menus().isEmpty());
    EXPECT_TRUE(owner.log.filter(QStringLiteral("1030:")).isEmpty());
}

TEST_F(ListMenu, SelectionPartGreysWhatNeedsASelectedRow)
{
    Fill(edit, {"1|a|x|", "2|b|y|"});
    edit.SetListMode(3, 0);
    // No row is checked yet, so the three commands that need one are grey: deselect all, deselect
    // and highlight the selection. Selecting and inverting work from an empty selection and stay
    // available.
    const QStringList greyed = {"Alles auswählen\tStrg+A=2820",
                                "Alles abwählen\tStrg+Groß+A=2821 (grey)",
                                "Auswahl\t+=2816",
                                "Abwahl\t-=2817 (grey)",
                                "Umkehren\t*=2818",
                                "Auswahl hervorheben=2832 (grey)",
                                "-",
                                "Liste auf &Zwischenablage=2830"};
    EXPECT_EQ(SelectionPart(), greyed) << "an empty menu gets no separator before the selection entries";
    // One checked row is enough to enable all entries.
    edit.SetCheck(1, 1);
    EXPECT_FALSE(SelectionPart().join(u' ').contains(QStringLiteral("(grey)")));
}

TEST_F(ListMenu, OwnerTextsReplaceOnlyTheirParts)
{
    QString texts;
    // The texts are fields separated by '|'. Eleven empty ones come first, so the text lands in
    // the twelfth, which belongs to command 2830.
    for (int i = 0; i < 11; ++i)
        texts += u'|';
    texts += QStringLiteral("Punkte auf die Zwischenablage|");
    edit.AllowSelMenu(1, &texts);
    EXPECT_EQ(SelectionPart(), QStringList({"-", "Punkte auf die Zwischenablage=2830"}));
    // The owner's string says nothing about these groups, so they appear with their own texts:
    // restoring and remembering, loading and saving through a dialog, then import and export, each
    // group behind a separator.
    edit.SetExchangeType(3);
    edit.SetImExFlags(3);
    const QStringList part = SelectionPart();
    ASSERT_EQ(part.size(), 11);
    EXPECT_EQ(part.mid(2), QStringList({"-", "Listdaten &wiederherstellen=2856 (grey)", "Listdaten &merken=2855", "-",
                                        "Listdaten &laden...=2853", "Listdaten &speichern...=2854", "-",
                                        "Import von Datei...\tStrg+I=2826", "Export auf Datei...\tStrg+E=2827"}));
}

TEST_F(ListMenu, TheSelectionMenuOfARightClickRunsTheChosenCommand)
{
    Fill(edit, {"1|a|x|", "2|b|y|", "3|c|z|"});
    edit.SetListMode(1, 0);
    // With the selection menu allowed, the right click shows a menu although editing isn't
    // enabled. Without owner texts the entries keep their own.
    edit.AllowSelMenu(1, nullptr);
    ModalDriver modal;
    modal.onMenu([](const PopupMenuRecord&) { return 2820; });
    edit.RightClick(0, 1);
    // A checked row counts 1, so the sum of 3 means that all three rows are checked.
    EXPECT_EQ(edit.GetCheck(0) + edit.GetCheck(1) + edit.GetCheck(2), 3);
    EXPECT_EQ(edit.LastCommandText(), QStringLiteral("Alles auswählen\tStrg+A"));
}

TEST_F(ListMenu, InvertSendsOneCheckMessagePerEnabledRowThenTheRangeEnd)
{
    struct Case
    {
        const char* name;
        int mode;
        QStringList expected;
    };
    // Row 1 is disabled in each case. With check boxes, row 0 reports 10 and row 2 reports 210,
    // nothing comes for row 1, and -12 closes the range. A multiple selection sends the closing
    // message alone, and a single selection has nothing to invert.
    const std::vector<Case> cases = {
        {"check boxes", 1, {"1031:10", "1031:210", "1031:-12"}},
        {"multiple selection", 2, {"1031:-12"}},
        {"single selection", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit.DeleteAllItems();
        edit.SetListMode(c.mode, 0);
        Fill(edit, {"1|", "2|", "3|"});
        edit.SetEnabled(1, 0);
        // Only the messages of the inversion may count, not those of filling and disabling.
        owner.log.clear();
        edit.OnSelectInvert();
        EXPECT_EQ(owner.log.filter(QStringLiteral("1031:")), c.expected);
    }
}

TEST_F(ListMenu, SpaceTogglesAndStepsDownButStaysOnTheLastRow)
{
    edit.SetListMode(1, 0);
    Fill(edit, {"1|", "2|", "3|"});
    edit.SetCurSel(1);
    // The first command checks row 1 and moves on to row 2. The second checks row 2, which is the
    // last, so the current row stays there and the third command unchecks the same row again.
    edit.SendMessage(kxm::WM_COMMAND, 2819, 0);
    EXPECT_EQ(edit.GetCheck(1), 1);
    EXPECT_EQ(edit.GetCurSel(), 2);
    edit.SendMessage(kxm::WM_COMMAND, 2819, 0);
    EXPECT_EQ(edit.GetCheck(2), 1);
    EXPECT_EQ(edit.GetCurSel(), 2) << "the last row keeps the focus";
    edit.SendMessage(kxm::WM_COMMAND, 2819, 0);
    EXPECT_EQ(edit.GetCheck(2), 0);
}

TEST_F(ListMenu, KeysSelectAndDeselectAll)
{
    edit.SetListMode(2, 0);
    Fill(edit, {"1|", "2|", "3|"});
    // The same numbers as the menu entries, sent as a command directly to the list.
    edit.SendMessage(kxm::WM_COMMAND, 2820, 0);
    EXPECT_EQ(edit.Selected(), QList<int>({0, 1, 2}));
    edit.SendMessage(kxm::WM_COMMAND, 2821, 0);
    EXPECT_EQ(edit.Selected(), QList<int>());
}

TEST_F(ListMenu, CheckToSelMakesTheCheckedRowsTheSelection)
{
    edit.SetListMode(3, 0);
    Fill(edit, {"1|", "2|", "3|", "4|"});
    // The selection {0, 1} is replaced and not extended by the checked rows {1, 3}: row 0 drops
    // out, row 1 stays and row 3 joins.
    Select(edit, {0, 1});
    edit.SetCheck(1, 1);
    edit.SetCheck(3, 1);
    edit.CheckToSel();
    EXPECT_EQ(edit.Selected(), QList<int>({1, 3}));
}

TEST_F(ListMenu, PerformSelectionIgnoresUnknownCommands)
{
    Fill(edit, {"1|a|x|"});
    // A marker that must survive both unknown commands; a copy made by mistake would overwrite it.
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    edit.PerformSelection(0);
    edit.PerformSelection(4711);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));
    edit.PerformSelection(2830);
    // Cells are separated by tabs and the row ends with CR LF. The closing '|' of the row text
    // adds no fourth cell.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1\ta\tx\r\n"));
}

TEST_F(ListMenu, CheckMinOneSelOffersTheNextEnabledRow)
{
    // Kept for the whole test, so that the messages are shown.
    const AppWithWindow app;
    const QString question = QStringLiteral("Es ist mindestens eine Zeile auszuwählen.\n\nKann die Zeile 5 eingestellt werden?");
    edit.SetListMode(3, 1);
    Fill(edit, {"0|", "1|", "2|", "3|", "4|", "5|"});
    edit.SetEnabled(3, 0);
    // The search starts from the focused row 3, which is disabled, and finds row 4 below it. The
    // question counts from one and therefore says "Zeile 5".
    edit.SetItemState(3, kxw::LVIS_FOCUSED, kxw::LVIS_FOCUSED);
    {
        ModalDriver modal;
        modal.onBox(question, -2);
        // Declining changes nothing, so the same question comes again at the next call. Agreeing
        // checks the offered row and turns the result into 1.
        EXPECT_EQ(edit.CheckMinOneSel(), 0) << "Nein";
        EXPECT_EQ(edit.GetCheck(4), 0);
        modal.onBox(question, 1);
        EXPECT_EQ(edit.CheckMinOneSel(), 1) << "Ja";
        EXPECT_EQ(edit.GetCheck(4), 1);
        ASSERT_EQ(modal.boxes().size(), 2);
        EXPECT_EQ(modal.boxes().front().tag, QStringLiteral("ListCore"));
    }
    {
        ModalDriver modal; // no question may come
        EXPECT_EQ(edit.CheckMinOneSel(), 1) << "a checked row is enough, highlighted or not";
    }
    edit.SetCheck(4, 0);
    // With 3, 4 and 5 disabled nothing is left below the focus, so the search goes on from the top
    // and offers row 0 as "Zeile 1".
    edit.SetEnabled(4, 0);
    edit.SetEnabled(5, 0);
    {
        ModalDriver modal;
        modal.onBoxContaining(QStringLiteral("Kann die Zeile 1 eingestellt"), 1);
        EXPECT_EQ(edit.CheckMinOneSel(), 1) << "no enabled row below: the first enabled row from the top";
        EXPECT_EQ(edit.GetCheck(0), 1);
    }
    edit.SetCheck(0, 0);
    // Now every row is disabled and there is none to offer, so the result is 0 without a question.
    for (int row : {0, 1, 2})
        edit.SetEnabled(row, 0);
    ModalDriver modal; // no question may come
    EXPECT_EQ(edit.CheckMinOneSel(), 0) << "no enabled row at all";
    // Row 1 is still disabled at this point; its selection counts all the same.
    Select(edit, {1});
    EXPECT_EQ(edit.CheckMinOneSel(), 1) << "a selected row is enough";
}
