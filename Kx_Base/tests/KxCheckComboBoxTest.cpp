// Tests of the check combo box: state words beside the entries, ticking on the closed box and in the
// open list (ranges with Shift and the shared anchor), the tick commands and their shortcuts, the
// wildcard filter, and loading and saving the ticks as list data ("Config").

#include "framework/ui/KxCheckComboBox.h"
#include "KxAppWithWindow.h"
#include "KxComboTestParent.h"
#include "KxTestInstallation.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kxw;
using namespace kxm;

namespace
{
// A check combo box is created under a recording parent and driven by direct calls, window
// messages, scripted dialogs and real mouse events. Its state is read back in two ways: as a
// string with one digit per entry, and as the number of notifications the parent received. The box
// keeps a tick and an enabled bit for each entry, and both have to move with the entries. Much of
// its behaviour depends on whether the list is open, so tests that need an open list open it first
// and close it at the end.
constexpr std::uint32_t kStyle = ws::Child | ws::Visible | ws::VScroll | ws::CbsHasStrings;

// The order of the members matters: the application and its window are created before the parent
// and the box, and destroyed after them.
struct CheckBoxFixture : ::testing::Test
{
    kxtest::AppWithWindow env;
    kxtest::ComboParent parent;
    KxCheckComboBox box;

    // A failed creation ends this helper but not the test that called it.
    void Make(const QStringList& entries)
    {
        ASSERT_TRUE(box.Create(kStyle, QRect(10, 10, 160, 200), &parent, 3101));
        for (const QString& e : entries)
            box.AddString(e);
    }
    // Builds one digit per entry from the top down: "101" means that the first and third entries
    // are ticked.
    QString Ticks() const
    {
        QString ticks;
        for (int i = 0; i < box.GetCount(); ++i)
            ticks += QString::number(box.GetCheck(i));
        return ticks;
    }
    // The high word 1 marks the command as coming from a keyboard shortcut, the low word carries
    // its id.
    void Command(unsigned id) { box.SendMessage(WM_COMMAND, MakeWParam(id, 1), 0); }
    // A file that cannot be opened gives an empty string, so the checks for expected content fail
    // instead of the read itself.
    static QString ReadFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};
} // namespace

TEST_F(CheckBoxFixture, StatesFollowTheEntries)
{
    Make({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(box.GetEnable(0), 1) << "a new entry is enabled";
    EXPECT_EQ(box.GetCheck(0), 0) << "and not ticked";

    box.SetCheck(0, 1, 1);
    // The second argument is the tick, the third the enabled bit. Entry b ends up ticked yet
    // disabled, so that both bits can be followed when it moves.
    box.SetCheck(1, 1, 0);
    // Inserting at 1 pushes b to index 2. Its tick and its disabled state must go along, while the
    // new entry starts unticked and enabled.
    box.InsertString(1, QStringLiteral("neu"));
    EXPECT_EQ(Ticks(), QStringLiteral("101"));
    EXPECT_EQ(box.GetEnable(1), 1);
    EXPECT_EQ(box.GetEnable(2), 0);

    const QString viaMessage = QStringLiteral("per Nachricht");
    // The message carries the address of a QString, which has to stay alive until the call
    // returns.
    box.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&viaMessage));
    EXPECT_EQ(box.GetCount(), 4);
    EXPECT_EQ(box.GetEnable(3), 1) << "CB_ADDSTRING gets a state too";

    // The result is the number of entries left, here 3 of 4. The ticks 1010 lose their first digit
    // and become 010.
    EXPECT_EQ(box.DeleteString(0), 3);
    EXPECT_EQ(Ticks(), QStringLiteral("010")) << "the state of the deleted entry leaves with it";
    EXPECT_EQ(box.DeleteString(7), CB_ERR);
    EXPECT_EQ(Ticks(), QStringLiteral("010"));
    box.ResetContent();
    // Asking for an entry that no longer exists gives 0.
    EXPECT_EQ(box.GetCheck(0), 0);
    box.AddString(QStringLiteral("x"));
    EXPECT_EQ(box.GetEnable(0), 1);
}

TEST_F(CheckBoxFixture, UserTickOnlyOnEnabledEntries)
{
    Make({QStringLiteral("a"), QStringLiteral("b")});
    // With three arguments the call sets both bits and disables the entry; with two, as in the
    // next line, it acts like the user and is ignored on a disabled entry.
    box.SetCheck(1, 0, 0);
    box.SetCheck(1, 1);
    EXPECT_EQ(box.GetCheck(1), 0) << "a disabled entry keeps its state";
    box.SetCheck(0, 1);
    EXPECT_EQ(box.GetCheck(0), 1);
    EXPECT_EQ(box.GetEnable(0), 1) << "the enabled bit stays";
}

TEST_F(CheckBoxFixture, FilterTicksMatchingEntriesIgnoringCase)
{
    // The Part's example: a* ticks Achse and abc but not Bach; ?b* ticks abc.
    const struct
    {
        const char* pattern;
        const char* ticks;
    } cases[] = {{"a*", "110"}, {"?b*", "010"}, {"*CH*", "101"}, {"", "000"}, {"x", "000"}};
    for (const auto& c : cases) {
        // A new box for each pattern, so no ticks carry over from the case before. The parent is
        // shared, hence its record is cleared before the command.
        KxCheckComboBox fresh;
        ASSERT_TRUE(fresh.Create(kStyle, QRect(10, 10, 160, 200), &parent, 3102));
        for (const char* e : {"Achse", "abc", "Bach"})
            fresh.AddString(QString::fromUtf8(e));
        test::ModalDriver modal;
        // The script must be registered before the command is sent, because the filter dialog 2030
        // runs inside SendMessage.
        modal.onModal(2030, [&c](test::UiProbe& d) {
            d.type(2031, QString::fromUtf8(c.pattern));
            d.click(IDOK);
        });
        parent.received.clear();
        fresh.SendMessage(WM_COMMAND, MakeWParam(KxCheckComboBox::kCmdCheckFilter, 1), 0);
        QString ticks;
        for (int i = 0; i < fresh.GetCount(); ++i)
            ticks += QString::number(fresh.GetCheck(i));
        EXPECT_EQ(ticks, QString::fromUtf8(c.ticks)) << c.pattern;
        // The message depends on the pattern, not on the result: "x" matches nothing and still
        // sends it.
        EXPECT_EQ(parent.Commands(CBN_CLOSEUP), *c.pattern ? 1 : 0) << "changed message, none for an empty pattern";
    }
}

TEST_F(CheckBoxFixture, UntickByFilterAndCancelledFilter)
{
    Make({QStringLiteral("Achse"), QStringLiteral("abc"), QStringLiteral("Bach")});
    Command(KxCheckComboBox::kCmdCheckAll);
    test::ModalDriver modal;
    // The scripts are used up in order: the first command gets a* with OK, the second * with
    // Escape.
    modal.onModal(2030, [](test::UiProbe& d) {
        d.type(2031, QStringLiteral("a*"));
        d.click(IDOK);
    });
    modal.onModal(2030, [](test::UiProbe& d) {
        // The pattern * would untick Bach as well, so an unchanged 001 proves that the typed text
        // was dropped.
        d.type(2031, QStringLiteral("*"));
        d.pressKey(Qt::Key_Escape);
    });
    Command(KxCheckComboBox::kCmdUncheckFilter);
    EXPECT_EQ(Ticks(), QStringLiteral("001"));
    Command(KxCheckComboBox::kCmdUncheckFilter);
    EXPECT_EQ(Ticks(), QStringLiteral("001")) << "Cancel changes nothing";
}

TEST_F(CheckBoxFixture, CommandsKeepDisabledEntriesAndNeedTheContextMenu)
{
    Make({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // The middle entry is disabled and must stay 0 throughout. Had Invert touched it, the result
    // would be 010 instead of 000.
    box.SetCheck(1, 0, 0);
    Command(KxCheckComboBox::kCmdCheckAll);
    EXPECT_EQ(Ticks(), QStringLiteral("101"));
    Command(KxCheckComboBox::kCmdInvert);
    EXPECT_EQ(Ticks(), QStringLiteral("000"));
    // Gives the next command something to untick; with 000 as the start its result would prove
    // nothing.
    box.SetCheck(0, 1);
    Command(KxCheckComboBox::kCmdUncheckAll);
    EXPECT_EQ(Ticks(), QStringLiteral("000"));

    // Commands arrive marked as shortcuts, so disabling the context menu switches them off as
    // well, and the parent hears nothing.
    box.EnableContextMenu(0);
    parent.received.clear();
    Command(KxCheckComboBox::kCmdCheckAll);
    EXPECT_EQ(Ticks(), QStringLiteral("000")) << "Ctrl+A with the context menu disabled does nothing";
    EXPECT_TRUE(parent.received.isEmpty());
}

TEST(KxCheckComboBoxKeys, ShortcutsOfTheAcceleratorTable)
{
    // The modifiers must match exactly: plus on the number pad gives 2204, but together with Ctrl
    // it gives 0, no command. Shift turns 2201 into 2202.
    const struct
    {
        int vk;
        bool control, shift;
        unsigned command;
    } cases[] = {{'A', true, false, 2201}, {'A', true, true, 2202},     {VK_ADD, false, false, 2204},
                 {VK_SUBTRACT, false, false, 2205}, {VK_MULTIPLY, false, false, 2203}, {'A', false, false, 0},
                 {VK_ADD, true, false, 0}, {'B', true, false, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(KxCheckComboBox::ShortcutCommand(c.vk, c.control, c.shift), c.command) << c.vk;
}

TEST_F(CheckBoxFixture, ShiftClickWithoutAnchorTicksNothing)
{
    Make({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // The arguments are the row, whether the click hit the check box, and whether Shift is held.
    // With no earlier click there is no anchor to start a range from, so the click is swallowed.
    EXPECT_TRUE(box.ListButtonDown(3, true, true)) << "consumed";
    EXPECT_EQ(Ticks(), QStringLiteral("0000"));
    EXPECT_EQ(parent.Commands(CBN_SELCHANGE), 1) << "the parent still hears of the selection";
}

TEST_F(CheckBoxFixture, ShiftClickTicksTheRangeLikeTheAnchor)
{
    Make({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
          QStringLiteral("5"), QStringLiteral("6")});
    // Entry 3 is ticked beforehand to show that a range copies the state of the anchor. If it
    // inverted its entries, this one would end up unticked.
    box.SetCheck(3, 1);
    EXPECT_FALSE(box.ListButtonDown(2, true, false));
    EXPECT_TRUE(box.ListButtonUp()) << "the list stays open after a click on a check box";
    // The click on 2 ticked it and made it the anchor, so rows 2 to 5 are ticked.
    EXPECT_FALSE(box.ListButtonDown(5, true, true));
    EXPECT_EQ(Ticks(), QStringLiteral("0011110"));

    // A second plain click unticks; the range from it back down unticks too.
    EXPECT_FALSE(box.ListButtonDown(5, true, false));
    EXPECT_FALSE(box.ListButtonDown(3, true, true));
    EXPECT_EQ(Ticks(), QStringLiteral("0010000"));

    EXPECT_FALSE(box.ListButtonDown(6, false, false)) << "a click on the text goes on";
    EXPECT_FALSE(box.ListButtonUp()) << "and ends as in a plain list";
    EXPECT_EQ(Ticks(), QStringLiteral("0010000"));
}

TEST_F(CheckBoxFixture, SpaceAndCheckAreaClickOnTheClosedBox)
{
    Make({QStringLiteral("a"), QStringLiteral("b")});
    // The return value tells whether the key was used up; false leaves it to the normal handling
    // of the box.
    EXPECT_FALSE(box.OnChar(u' ')) << "no selection: the space goes to the prefix search";
    EXPECT_EQ(Ticks(), QStringLiteral("00"));

    box.SetCurSel(1);
    EXPECT_TRUE(box.OnChar(u' '));
    EXPECT_EQ(Ticks(), QStringLiteral("01"));
    EXPECT_EQ(parent.Commands(0), 1) << "WM_COMMAND(id, 0) to the parent";

    // The point is x = 3, y = 5, inside the check area at the left edge. The later x = 150 lies
    // outside it in a box 160 wide.
    box.SendMessage(WM_LBUTTONDOWN, 0, MakeLParam(3, 5));
    EXPECT_EQ(Ticks(), QStringLiteral("00")) << "a click on the check area inverts the selected entry";
    box.SendMessage(WM_LBUTTONDOWN, 0, MakeLParam(150, 5));
    EXPECT_EQ(Ticks(), QStringLiteral("00")) << "a click beside it does not";
    // One message for the space and one for the click on the check area; the click beside it sends
    // none.
    EXPECT_EQ(parent.Commands(0), 2);
}

TEST_F(CheckBoxFixture, ContextMenuRunsTheChosenCommand)
{
    Make({QStringLiteral("a"), QStringLiteral("b")});
    test::ModalDriver modal;
    // The script looks at the menu it is given: 2203, the inversion, is chosen only if the load
    // and save commands are absent. Otherwise 0 stands for a dismissed menu.
    modal.onMenu([](const PopupMenuRecord& m) { return m.commands.contains(2208) ? 0 : 2203; });
    box.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, 0);
    EXPECT_EQ(Ticks(), QStringLiteral("11"));
    ASSERT_EQ(modal.menus().size(), 1);
    EXPECT_EQ(modal.menus()[0].commands, (QList<int>{2201, 2202, 0, 2204, 2205, 0, 2203}));

    box.EnableImEx(1);
    modal.onMenu([](const PopupMenuRecord&) { return 0; });
    box.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, 0);
    ASSERT_EQ(modal.menus().size(), 2);
    // Skips the seven items already compared above; the extra group begins with its separator.
    EXPECT_EQ(modal.menus()[1].commands.mid(7), (QList<int>{0, 2208, 2209}));
    EXPECT_EQ(modal.menus()[1].texts.last(), QStringLiteral("Konfiguration &speichern..."));
    EXPECT_EQ(Ticks(), QStringLiteral("11")) << "a dismissed menu changes nothing";
}

TEST_F(CheckBoxFixture, SaveWritesAllButTheLastEntryAndLoadEnablesAndTicks)
{
    QTemporaryDir temp;
    kxtest::InstallUnder(env.app, temp.path() + QStringLiteral("/"));
    const QString file = temp.filePath(QStringLiteral("Config.LDX"));
    Make({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    box.SetCheck(0, 1);
    box.SetCheck(2, 1);
    test::ModalDriver modal;
    // The script plays the user: it checks the proposed name, puts in the path in the temporary
    // directory, and confirms by returning true.
    modal.onFileDialog([&file](FileDialogRecord& r) {
        EXPECT_EQ(r.kind, FileDialogRecord::Kind::Save);
        EXPECT_TRUE(r.fileName.endsWith(QStringLiteral("Config.LDX"))) << r.fileName.toStdString();
        EXPECT_EQ(r.caption, QStringLiteral("Listdaten speichern"));
        r.fileName = file;
        return true;
    });
    ASSERT_EQ(box.SaveFile(), 1);
    const QString written = ReadFile(file);
    EXPECT_TRUE(written.contains(QStringLiteral("[Config]")));
    EXPECT_TRUE(written.contains(QStringLiteral("A|1")));
    EXPECT_TRUE(written.contains(QStringLiteral("B|0")));
    EXPECT_FALSE(written.contains(QStringLiteral("C|"))) << "the last entry is not written";

    KxCheckComboBox other;
    ASSERT_TRUE(other.Create(kStyle, QRect(10, 10, 160, 200), &parent, 3103));
    for (const char* e : {"A", "B", "Z"})
        other.AddString(QString::fromUtf8(e));
    // The second box starts in the opposite state to the file: A unticked and disabled, B ticked.
    // Z does not occur in the file and is selected, to show that loading keeps the selection.
    other.SetCheck(0, 0, 0);
    other.SetCheck(1, 1);
    other.SetCurSel(2);
    modal.onFileDialog([&file](FileDialogRecord& r) {
        EXPECT_EQ(r.kind, FileDialogRecord::Kind::Open);
        EXPECT_EQ(r.caption, QStringLiteral("Listdaten laden"));
        r.fileName = file;
        return true;
    });
    // Both boxes report to the same parent, so earlier messages are cleared before counting those
    // of the load.
    parent.received.clear();
    ASSERT_EQ(other.LoadFile(), 1);
    EXPECT_EQ(other.GetCheck(0), 1);
    EXPECT_EQ(other.GetEnable(0), 1) << "the file enables the disabled entry A";
    EXPECT_EQ(other.GetCheck(1), 0);
    EXPECT_EQ(other.GetCurSel(), 2);
    // The whole load is reported once, not once per changed entry.
    EXPECT_EQ(parent.Commands(CBN_CLOSEUP), 1);
}

TEST_F(CheckBoxFixture, LoadErrorsAreReportedAndChangeNothing)
{
    QTemporaryDir temp;
    kxtest::InstallUnder(env.app, temp.path() + QStringLiteral("/"));
    const QString wrongId = temp.filePath(QStringLiteral("wrong.LDX"));
    QFile f(wrongId);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The line itself matches entry A, but the section name is not Config. The file must therefore
    // be refused before any tick is taken over.
    f.write("[Layer]\nA|1|\n");
    f.close();
    Make({QStringLiteral("A"), QStringLiteral("B")});
    test::ModalDriver modal;
    modal.onFileDialog([&wrongId](FileDialogRecord& r) {
        r.fileName = wrongId;
        return true;
    });
    modal.onBoxContaining(QStringLiteral("nicht die benötigte Identifikation Config"), 1);
    EXPECT_EQ(box.LoadFile(), 0);
    EXPECT_EQ(Ticks(), QStringLiteral("00"));

    // This file does not exist; the failed opening is reported in a box and gives 0 like the wrong
    // section name.
    modal.onFileDialog([&temp](FileDialogRecord& r) {
        r.fileName = temp.filePath(QStringLiteral("fehlt.LDX"));
        return true;
    });
    modal.onBoxContaining(QStringLiteral("wurde verweigert"), 1);
    EXPECT_EQ(box.LoadFile(), 0);
    modal.onFileDialog([](FileDialogRecord&) { return false; });
    EXPECT_EQ(box.LoadFile(), 0) << "cancelled";
    // Two failures brought two boxes; the cancelled file dialog added none.
    EXPECT_EQ(modal.boxes().size(), 2);
    EXPECT_EQ(Ticks(), QStringLiteral("00"));
}

TEST_F(CheckBoxFixture, ResetGoesBackToTheTicksOfTheLastOpening)
{
    Make({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    box.SetCheck(0, 1);
    // Opens the list and leaves it without a choice. What counts here is the opening, which stores
    // 100 for the later Reset.
    box.UserCancelDropDown(); // the opening keeps a copy of the ticks
    EXPECT_EQ(parent.Commands(CBN_DROPDOWN), 1) << "the parent still receives CBN_DROPDOWN";
    Command(KxCheckComboBox::kCmdInvert);
    EXPECT_EQ(Ticks(), QStringLiteral("011"));
    // Brings back the stored 100 rather than clearing the ticks, although the inversion came after
    // the opening.
    box.Reset();
    EXPECT_EQ(Ticks(), QStringLiteral("100"));
}

TEST_F(CheckBoxFixture, OpenListTakesUserTicksButNoCodeTicksAndSendsNothing)
{
    Make({QStringLiteral("a"), QStringLiteral("b")});
    box.ShowDropDown(true);
    ASSERT_TRUE(box.GetDroppedState());
    // Opening the list notifies the parent too, so the record is cleared before the silent phase
    // is checked.
    parent.received.clear();
    // The three-argument form is refused while the list is open, so code cannot change ticks under
    // the user's hands. The click below still works.
    box.SetCheck(0, 1, 1);
    EXPECT_EQ(box.GetCheck(0), 0) << "SetCheck with enable is ignored while the list is open";
    EXPECT_FALSE(box.ListButtonDown(1, true, false));
    EXPECT_EQ(box.GetCheck(1), 1) << "a click on a check box of the open list ticks";
    EXPECT_TRUE(box.ListChar(u' ', false));
    EXPECT_FALSE(box.ListChar(u' ', true)) << "an auto-repeated space is not consumed";
    EXPECT_FALSE(box.ListChar(u'x', false));
    EXPECT_EQ(parent.Commands(0), 0) << "no click message while the list is open";
    EXPECT_EQ(parent.Commands(CBN_SELCHANGE), 1) << "only the selection change of the click";
    box.ShowDropDown(false);
    box.SendChangedMessage();
    // Closing the list and the explicit call together must bring exactly one message.
    EXPECT_EQ(parent.Commands(CBN_CLOSEUP), 1) << "a closed box sends again";
}

TEST_F(CheckBoxFixture, ClickOnACheckBoxOfTheShownListTicksAndKeepsItOpen)
{
    Make({QStringLiteral("Achse"), QStringLiteral("Bach")});
    box.ShowDropDown(true);
    auto* combo = qobject_cast<QComboBox*>(box.GetWidget());
    QAbstractItemView* view = combo->view();
    const QRect row = view->visualRect(combo->model()->index(1, 0));
    // An empty rectangle would mean that the row is not laid out, and the clicks would miss it.
    ASSERT_FALSE(row.isEmpty());
    // Sends the events through Qt to the viewport of the list, so the path from the mouse to
    // ListButtonDown and ListButtonUp is tested as well, not just the two methods.
    const auto click = [view](QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &release);
    };
    // Three pixels from the left edge of the row hits its check box. The same click repeated takes
    // the tick away again.
    click(QPoint(row.left() + 3, row.center().y()));
    EXPECT_EQ(Ticks(), QStringLiteral("01"));
    EXPECT_TRUE(box.GetDroppedState()) << "the list stays open";
    click(QPoint(row.left() + 3, row.center().y()));
    EXPECT_EQ(Ticks(), QStringLiteral("00"));
    box.ShowDropDown(false);
}

TEST_F(CheckBoxFixture, ShortcutKeysOnTheBoxRunTheirCommands)
{
    Make({QStringLiteral("a"), QStringLiteral("b")});
    // The box reads Ctrl and Shift from this shared key state, not from the message, so they are
    // set here before the key is passed on.
    KeyState::Instance().SetDown(VK_CONTROL, true);
    Msg key;
    key.hwnd = box.GetSafeHwnd();
    key.message = WM_KEYDOWN;
    key.wParam = 'A';
    EXPECT_TRUE(box.PreTranslateMessage(key));
    EXPECT_EQ(Ticks(), QStringLiteral("11"));
    // Ctrl is still down, so the same message now means Ctrl+Shift+A and unticks the entries.
    KeyState::Instance().SetDown(VK_SHIFT, true);
    EXPECT_TRUE(box.PreTranslateMessage(key));
    EXPECT_EQ(Ticks(), QStringLiteral("00"));
    // The key state is shared by the whole process. Without the reset, Ctrl and Shift would still
    // be held for the space below and for later tests.
    KeyState::Instance().Reset();

    box.SetCurSel(1);
    // Space acts on the selected entry, index 1. It must be used up here, as a QComboBox opens its
    // list on space by default.
    key.wParam = VK_SPACE;
    EXPECT_TRUE(box.PreTranslateMessage(key)) << "space gets no default handling: the list does not open";
    EXPECT_EQ(Ticks(), QStringLiteral("01"));
    EXPECT_FALSE(box.GetDroppedState());
}
