// KxListCore input: the messages to the owner (1030 clicks and focus moves with row x 1000 + column x 10
// + kind, 1031 check changes with row x 100 + state x 10 + single and -12 after a range, 1059 focus),
// selection rules, type-ahead, the list's keys and the tooltip text.

#include "list/ui/KxListCore.h"

#include "framework/ui/KxWinApp.h"
#include "platform/KxDialog.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingCursor.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kxw;
using namespace kxw::tpl;

namespace listinput_test
{
/// The owner dialog: logs the list's messages as "number wParam".
class ListInputOwner : public Dialog
{
public:
    ListInputOwner() : Dialog(Dlg(4730, u"Liste").defButton(IDOK, u"OK")) {}
    bool OnInitDialog() override { return true; }
    QStringList log;
    // The lParam of the latest logged message, which the click test compares with the handle of
    // the list.
    LPARAM lastList = 0;

    // The wParam is written as a signed number, which the expected texts "1031 -12" and "1030 -1"
    // depend on.
    void Log(uint number, WPARAM w, LPARAM l)
    {
        log << QStringLiteral("%1 %2").arg(number).arg(w);
        lastList = l;
    }
    void OnClick(WPARAM w, LPARAM l) { Log(kxm::ListClick, w, l); }
    void OnCheck(WPARAM w, LPARAM l) { Log(kxm::ListCheck, w, l); }
    void OnChanged(WPARAM w, LPARAM l) { Log(kxm::ListChanged, w, l); }
    void OnGotFocus(WPARAM w, LPARAM l) { Log(kxm::ListGotFocus, w, l); }
    KXW_DECLARE_MAP();
};

// Messages missing from this map leave no trace in the log, so an empty log speaks for these four
// alone.
KXW_MAP(ListInputOwner, Dialog)
    .on(kxm::ListClick, &ListInputOwner::OnClick)
    .on(kxm::ListCheck, &ListInputOwner::OnCheck)
    .on(kxm::ListChanged, &ListInputOwner::OnChanged)
    .on(kxm::ListGotFocus, &ListInputOwner::OnGotFocus);

/// A list of three columns (100, 80 and 60 pixels) with `rows` rows "r<i>|w<i>|f<i>|".
class InputList : public KxListCore
{
public:
    /// keyed: the owner is the data window, the rows carry their keys only.
    void Make(ListInputOwner& owner, int mode, int value, int rows, bool keyed = false)
    {
        ASSERT_TRUE(CreateCtrl(ws::Child | ws::Visible | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED,
                               QRect(0, 0, 400, 300), &owner, 4731));
        m_pOwner = &owner;
        QRect rect;
        // In a keyed list the same owner is also passed as the data window; otherwise that
        // argument is null.
        Init(rect, &owner, keyed ? &owner : nullptr);
        SetListMode(mode, value);
        SetTitle(QStringLiteral("Name|Wert|Farbe|"), 1);
        const int widths[] = {100, 80, 60};
        // The columns end at 100 + 80 + 60 = 240 pixels, so a click at x = 300 in the 400 pixel
        // wide list misses them.
        for (int i = 0; i < 3; ++i)
            ListViewCtrl::SetColumnWidth(i, widths[i]);
        // Margin and check size are fixed by hand so that the check area ends at 4 + 16 = 20 and a
        // press at x = 5 lands in it.
        m_nMargin = 4;
        m_szCheck = QSize(16, 15);
        // The key equals the row index, and the last argument makes the row enabled; tests that
        // need a disabled row pass 0 there themselves.
        for (int i = 0; i < rows; ++i)
            InsertItem(i, QStringLiteral("r%1|w%1|f%1|").arg(i), std::uint64_t(i), 0, -1, 1);
        // Drops whatever the setup has logged, so a test sees just the messages of its own
        // actions.
        owner.log.clear();
    }
    // The centre of the cell's label in client coordinates of the list, the form Press expects.
    // Screen positions need ClientToScreen on top.
    QPoint Cell(int row, int column)
    {
        QRect r;
        GetSubItemRect(row, column, LVIR_LABEL, &r);
        return r.center();
    }
    // Sends the mouse message synchronously, so its effects can be checked on return. The keys are
    // the MK_ flags held during the press.
    void Press(uint message, QPoint pt, WPARAM keys = 0) { SendMessage(message, keys, MakeLParam(pt.x(), pt.y())); }

    // Records the command and still passes it on, so a test can check both the number sent and
    // what the command does.
    bool OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The low 16 bits of the wParam hold the command number.
        commands << int(wParam & 0xFFFF);
        return KxListCore::OnCommand(wParam, lParam);
    }
    QList<int> commands;

    using KxListCore::GetTipText;
    using KxListCore::SetAutoCB;
    // This and the next accessors return references, so a test can set a protected member directly
    // after Make.
    std::array<int, kMaxColumns>& EditContext() { return m_nEditContext; }
    int& DeleteAllowed() { return m_bDeleteAllowed; }
    int& EditMode() { return m_nEditMode; }
    QString& QuestText() { return m_strQuestText; }
    KxToolTipCtrl& Tip() { return m_ToolTip; }
    using KxListCore::SendFocusMessage;
};
} // namespace listinput_test

using listinput_test::InputList;
using listinput_test::ListInputOwner;

namespace
{
// The owner window outlives each test's lists: these are locals of the test body and are gone
// before TearDown destroys the owner.
class ListInput : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(owner.Create()); }
    void TearDown() override
    {
        // The key state is shared by the whole process; a modifier left down would change the next
        // test.
        KeyState::Instance().Reset();
        owner.DestroyWindow();
    }
    // Builds the expected log entry: row 3, column 1, kind 0 gives 3 x 1000 + 1 x 10 + 0, so "1030
    // 3010".
    QString Click(int row, int column, int kind) { return QStringLiteral("1030 %1").arg(row * 1000 + column * 10 + kind); }
    ListInputOwner owner;
};

// One row of the click table. The log is not cleared between setup and act, so expected covers the
// messages of both.
struct ClickCase
{
    const char* name;
    std::function<void(InputList&)> setup;
    std::function<void(InputList&)> act;
    QStringList expected;
};

TEST_F(ListInput, ClicksSendRowColumnAndKind)
{
    const auto none = [](InputList&) {};
    // The last digit is the kind: 0 for the left button, 1 for the right, 2 for a double click.
    // Row 5, column 2 therefore gives 5020, 5021 and 5022.
    const std::vector<ClickCase> cases = {
        {"left click on row 5, column 2", none, [](InputList& l) { l.Press(kxm::WM_LBUTTONDOWN, l.Cell(5, 2)); }, {"1030 5020"}},
        {"double click after the press", none,
         [](InputList& l) {
             // The double click is reported because a press on the row came first; the next case
             // sends it alone and gets no message.
             l.Press(kxm::WM_LBUTTONDOWN, l.Cell(5, 2));
             l.Press(kxm::WM_LBUTTONDBLCLK, l.Cell(5, 2));
         },
         {"1030 5020", "1030 5022"}},
        {"double click without a press on a row", none, [](InputList& l) { l.Press(kxm::WM_LBUTTONDBLCLK, l.Cell(5, 2)); }, {}},
        {"right click taken by the minimal menu", none, [](InputList& l) { l.Press(kxm::WM_RBUTTONDOWN, l.Cell(5, 2)); }, {}},
        {"right click without menus", [](InputList& l) { l.SetAutoCB(0); },
         [](InputList& l) { l.Press(kxm::WM_RBUTTONDOWN, l.Cell(5, 2)); }, {"1030 5021"}},
        {"right click in a column without edit context", [](InputList& l) { l.EditContext()[2] = 0; },
         [](InputList& l) { l.Press(kxm::WM_RBUTTONDOWN, l.Cell(5, 2)); }, {"1030 5021"}},
        {"right click with deleting allowed opens the edit menu",
         [](InputList& l) {
             // Even with the automatic menus off, permission to delete brings up the edit menu,
             // and the owner then gets no click message.
             l.SetAutoCB(0);
             l.DeleteAllowed() = 1;
         },
         [](InputList& l) {
             // The menu runs inside the press, so the driver has to be alive around it; the
             // handler's 0 means that no entry was chosen.
             test::ModalDriver modal;
             modal.onMenu([](const PopupMenuRecord&) { return 0; });
             l.Press(kxm::WM_RBUTTONDOWN, l.Cell(5, 2));
             EXPECT_EQ(modal.menus().size(), 1);
         },
         {}},
        {"click right of the last column", none, [](InputList& l) { l.Press(kxm::WM_LBUTTONDOWN, QPoint(300, l.Cell(5, 0).y())); }, {}},
        {"click below the rows", none, [](InputList& l) { l.Press(kxm::WM_LBUTTONDOWN, QPoint(20, 290)); }, {}},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new list, so presses and settings of one case cannot reach the next.
        // The owner is shared, and Make clears its log.
        InputList list;
        list.Make(owner, 0, 0, 8);
        c.setup(list);
        c.act(list);
        EXPECT_EQ(owner.log, c.expected);
        // Without a message lastList still holds the handle from an earlier case, so it is
        // compared just where one is expected.
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(owner.lastList, list.GetSafeHwnd().toLParam()) << "lParam is the list";
        }
    }
}

TEST_F(ListInput, ADoubleClickInAKeyedListGoesToTheOwnerThatOwnsTheTexts)
{
    InputList list;
    list.Make(owner, 0, 0, 8, true);
    // Entry labels are set here, and the double click still arrives at the owner as 5022, as it
    // does in the list without keys.
    list.QuestText() = QStringLiteral("Name|Wert|Farbe");
    list.Press(kxm::WM_LBUTTONDOWN, list.Cell(5, 2));
    list.Press(kxm::WM_LBUTTONDBLCLK, list.Cell(5, 2));
    EXPECT_EQ(owner.log, (QStringList{"1030 5020", "1030 5022"}));
}

TEST_F(ListInput, LeftClickMakesTheRowCurrentAndGivesTheListTheFocus)
{
    InputList list;
    list.Make(owner, 0, 0, 8);
    list.SetCurSel(1);
    list.Press(kxm::WM_LBUTTONDOWN, list.Cell(3, 1));
    EXPECT_EQ(list.GetCurSel(), 3);
    EXPECT_EQ(list.IsSelected(1), 0);
    // Only the last entry is compared, because selecting the row and taking the focus may log
    // messages of their own before the click.
    EXPECT_EQ(owner.log.last(), Click(3, 1, 0));
}

TEST_F(ListInput, ClicksOnDisabledRowsSendNothing)
{
    InputList list;
    // Made without rows, since Make inserts enabled ones; the row for this test follows with 0 as
    // its last argument.
    list.Make(owner, 1, 0, 0);
    list.InsertItem(0, QStringLiteral("aus|b|c|"), 7, 0, -1, 0);
    owner.log.clear();
    list.Press(kxm::WM_LBUTTONDOWN, list.Cell(0, 1));
    list.Press(kxm::WM_RBUTTONDOWN, list.Cell(0, 1));
    list.Press(kxm::WM_LBUTTONDOWN, QPoint(5, list.Cell(0, 0).y())); // its check box
    EXPECT_TRUE(owner.log.isEmpty()) << owner.log.join(u',').toStdString();
    EXPECT_EQ(list.GetCheck(0), 0);
}

// A plain click in the check area sets the anchor, and a Shift click gives the anchor's state to
// the rows between the two, then becomes the anchor itself.
TEST_F(ListInput, CheckAreaTogglesAndShiftChecksTheRangeThenSendsMinus12)
{
    InputList list;
    list.Make(owner, 1, 0, 0);
    for (int i = 0; i < 8; ++i)
        list.InsertItem(i, QStringLiteral("r%1|w|f|").arg(i), std::uint64_t(i), 0, -1, i == 4 ? 0 : 1);
    owner.log.clear();

    const int checkX = 5; // left of margin 4 + check width 16
    // Row 2 x 100 + state 1 x 10 + single 1 = 211.
    list.Press(kxm::WM_LBUTTONDOWN, QPoint(checkX, list.Cell(2, 0).y()));
    EXPECT_EQ(owner.log, QStringList({"1031 211"})) << "a single change: row 2 checked, single 1; no click message";
    EXPECT_EQ(list.GetCheck(2), 1);

    owner.log.clear();
    // Row 2 is the anchor and already checked, yet it is reported again as 210, the first of the
    // range.
    list.Press(kxm::WM_LBUTTONDOWN, QPoint(checkX, list.Cell(6, 0).y()), kxm::MK_SHIFT);
    EXPECT_EQ(owner.log, QStringList({"1031 210", "1031 310", "1031 510", "1031 610", "1031 -12"}))
        << "every enabled row from the anchor on, single 0; the disabled row 4 is skipped";
    for (int row : {2, 3, 5, 6})
        EXPECT_EQ(list.GetCheck(row), 1) << row;
    EXPECT_EQ(list.GetCheck(4), 0);

    owner.log.clear();
    // Row 0 is still unchecked and takes the checked state of anchor 6: 0 x 100 + 1 x 10 + 0 = 10.
    // The closing -12 follows here too.
    list.Press(kxm::WM_LBUTTONDOWN, QPoint(checkX, list.Cell(0, 0).y()), kxm::MK_SHIFT);
    EXPECT_EQ(owner.log, QStringList({"1031 610", "1031 510", "1031 310", "1031 210", "1031 110", "1031 10", "1031 -12"}))
        << "upwards from the new anchor 6 with its state";
}

TEST_F(ListInput, ShiftInTheCheckAreaWithoutAnchorDoesNothing)
{
    InputList list;
    list.Make(owner, 1, 0, 4);
    // The list is new and has had no plain click, so there is no anchor; not even the closing -12
    // is sent.
    list.Press(kxm::WM_LBUTTONDOWN, QPoint(5, list.Cell(2, 0).y()), kxm::MK_SHIFT);
    EXPECT_TRUE(owner.log.isEmpty());
    EXPECT_EQ(list.GetCheck(2), 0);
}

// One key press: the row made current before it, the key, and the messages expected once posted
// events have been delivered.
struct KeyCase
{
    const char* name;
    int current;
    int vk;
    QStringList expected;
};

TEST_F(ListInput, ArrowKeysPostTheFocusMoveOfTheTargetRow)
{
    // A focus move has kind 3 and column 0, so End in ten rows gives 9 x 1000 + 3 = 9003 and Home
    // gives just 3.
    const KeyCase cases[] = {
        {"End in a list of 10 rows from row 4", 4, kxm::VK_END, {"1030 9003"}},
        {"Home", 4, kxm::VK_HOME, {"1030 3"}},
        {"Down", 4, kxm::VK_DOWN, {"1030 5003"}},
        {"Up", 4, kxm::VK_UP, {"1030 3003"}},
        {"Up at the top moves nothing", 0, kxm::VK_UP, {}},
        {"End at the end moves nothing", 9, kxm::VK_END, {}},
        {"Page Down is not looked at", 4, kxm::VK_NEXT, {}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        InputList list;
        list.Make(owner, 0, 0, 10);
        list.SetCurSel(c.current);
        // Cleared after SetCurSel so that choosing the starting row cannot add to the result.
        owner.log.clear();
        list.SendMessage(kxm::WM_KEYDOWN, c.vk, 0);
        EXPECT_TRUE(owner.log.isEmpty()) << "posted, not sent";
        // Delivers the posted message. Without this the log would stay empty in every case, and
        // the cases that expect nothing would prove nothing.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(owner.log, c.expected);
    }
}

struct TypeCase
{
    const char* name;
    std::vector<std::pair<char16_t, qint64>> keys; ///< character and seconds waited before it
    int current;
};

TEST_F(ListInput, TypedCharactersSearchTheKeyboardColumn)
{
    // The search looks at the start of the second column. "ab" therefore skips "Xab" and stops at
    // "ABC" in row 2, before "abd" in row 3.
    const QStringList rows = {"1|Xab|", "2|  bcd|", "3|ABC|", "4|abd|", "5|b|"};
    // In the second case "b" finds "  bcd" in row 1 although "b" in row 4 lies further down, so
    // the search does not simply go on from the current row.
    const TypeCase cases[] = {
        {"a and b within 4 seconds find AB, ignoring case and leading blanks", {{u'a', 0}, {u'b', 3}}, 2},
        {"b five seconds after a searches b alone", {{u'a', 0}, {u'b', 5}}, 1},
        {"abd", {{u'a', 0}, {u'b', 1}, {u'd', 1}}, 3},
        {"no match leaves the current row", {{u'q', 0}}, 0},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ManualClock clock;
        clock.AdvanceSeconds(100);
        InputList list;
        list.Make(owner, 0, 0, 0);
        list.SetKeybColumn(1);
        for (int i = 0; i < rows.size(); ++i)
            list.InsertItem(i, rows[i], std::uint64_t(i), 0, -1, 1);
        // Row 0 matches none of the typed texts, so a result of 0 means that nothing was found.
        list.SetCurSel(0);
        for (const auto& [ch, wait] : c.keys) {
            // The wait comes before the character, because the time since the previous one decides
            // whether it extends the search text or starts a new one.
            clock.AdvanceSeconds(wait);
            list.SendMessage(kxm::WM_CHAR, ch, 0);
        }
        EXPECT_EQ(list.GetCurSel(), c.current);
    }
}

TEST_F(ListInput, TypeAheadIgnoresListsOfMoreThan50000Rows)
{
    ManualClock clock;
    InputList list;
    list.Make(owner, 0, 0, 0);
    // Switches off redrawing while 50001 rows are inserted.
    list.SetRedraw(false);
    // Row 7 is the one row that starts with z, so finding it cannot be confused with another
    // match.
    for (int i = 0; i < 50001; ++i)
        list.InsertItem(i, i == 7 ? QStringLiteral("zeta|") : QStringLiteral("a|"), std::uint64_t(i), 0, -1, 1);
    list.SetCurSel(0);
    list.SendMessage(kxm::WM_CHAR, u'z', 0);
    EXPECT_EQ(list.GetCurSel(), 0) << "neither the list nor the control searched";
    // Leaves exactly 50000 rows, the largest count that is still searched.
    list.DeleteItem(50000);
    // Waits well past the joining time, so the second z cannot become "zz", which would match no
    // row.
    clock.AdvanceSeconds(10);
    list.SendMessage(kxm::WM_CHAR, u'z', 0);
    EXPECT_EQ(list.GetCurSel(), 7) << "50000 rows are searched";
}

TEST_F(ListInput, SelectionRulesOfTheListModes)
{
    InputList multi;
    // Mode 2 with value 1 demands at least one selected row, and the focused row stands in while
    // none is selected.
    multi.Make(owner, 2, 1, 5);
    multi.SetItemState(3, LVIS_FOCUSED, LVIS_FOCUSED);
    EXPECT_EQ(multi.IsSelected(3), 1) << "at least one selected: nothing selected, the focused row counts";
    EXPECT_EQ(multi.IsSelected(2), 0);
    multi.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(multi.IsSelected(3), 0);
    EXPECT_EQ(multi.IsSelected(1), 1);
    // Row 7 does not exist in a list of five rows; the query answers 0.
    EXPECT_EQ(multi.IsSelected(7), 0);

    InputList free;
    // With value 0 an empty selection is allowed, so the focus alone does not make row 3 count as
    // selected.
    free.Make(owner, 2, 0, 5);
    free.SetItemState(3, LVIS_FOCUSED, LVIS_FOCUSED);
    EXPECT_EQ(free.IsSelected(3), 0);

    InputList single;
    single.Make(owner, 0, 0, 5);
    // Selection and focus are put on different rows on purpose, to show which of the two a single
    // selection list goes by.
    single.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    single.SetItemState(2, LVIS_FOCUSED, LVIS_FOCUSED);
    EXPECT_EQ(single.IsSelected(1), 0) << "single selection: the current row is the selected one";
    EXPECT_EQ(single.IsSelected(2), 1);
    EXPECT_EQ(single.GetCurSel(), 2);

    single.SetCurSel(4);
    // A search from -1 starts before the first row and finds 4; the search after 4 finds nothing,
    // so row 4 is the one selected row from there to the end.
    EXPECT_EQ(single.GetNextItem(-1, LVNI_SELECTED), 4);
    EXPECT_EQ(single.GetNextItem(4, LVNI_SELECTED), -1);
    EXPECT_EQ(single.GetCurSel(), 4);
    single.SetCurSel(-1);
    EXPECT_EQ(single.GetSelectedCount(), 0) << "a row out of range only clears the selection";
}

TEST_F(ListInput, SetFocusPicksSelectedThenCurrentThenFirstRow)
{
    InputList list;
    list.Make(owner, 2, 0, 5);
    // Nothing is selected or current yet, so -1 falls through to row 0.
    list.SetFocus(-1);
    EXPECT_EQ(list.GetCurSel(), 0);
    // Row 0 is current after the first call, but the selected row 3 goes before it.
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    list.SetFocus(-1);
    EXPECT_EQ(list.GetCurSel(), 3);
    // A valid row number is taken as it is, although row 3 was selected.
    list.SetFocus(1);
    EXPECT_EQ(list.GetCurSel(), 1);
}

TEST_F(ListInput, GotoNextCheckedRowAsksBeforeWrapping)
{
    // The expected text is the message followed by its buttons; answer 1 is Ja and answer 2 is
    // Nein.
    const QString down = QStringLiteral("Es wurde kein weiterer selektierter Eintrag nach unten gefunden.\nSoll die Suche von oben "
                                        "fortgesetzt werden?|&Ja|&Nein");
    KxWinApp app; // the question needs an application with a main window
    Wnd mainWindow;
    mainWindow.Create(new QWidget);
    app.SetMainWnd(&mainWindow);
    InputList list;
    list.Make(owner, 1, 0, 6);
    list.SetCheck(0, 1);
    list.SetCheck(2, 1);
    // The search starts at the last checked row, so going down finds nothing more and has to ask.
    list.SetCurSel(2);
    {
        test::ModalDriver modal;
        modal.onBox(down, 1);
        list.SendMessage(kxm::WM_COMMAND, 2833, 0);
        EXPECT_EQ(list.GetCurSel(), 0) << "on Ja the search starts again at row 0, including it";
        EXPECT_EQ(modal.boxes().size(), 1);
    }
    // From row 0 the checked row 2 lies below, so it is reached without a question. Command 2833
    // searches down, 2834 up.
    list.SendMessage(kxm::WM_COMMAND, 2833, 0);
    EXPECT_EQ(list.GetCurSel(), 2);
    list.SendMessage(kxm::WM_COMMAND, 2834, 0);
    EXPECT_EQ(list.GetCurSel(), 0) << "upwards without a question";
    {
        test::ModalDriver modal;
        // Row 0 is the topmost checked row, so a further search upwards asks, with a text of its
        // own.
        modal.onBoxContaining(QStringLiteral("nach oben gefunden"), 2);
        list.SendMessage(kxm::WM_COMMAND, 2834, 0);
        EXPECT_EQ(list.GetCurSel(), 0) << "Nein ends the search";
    }
    list.SetCheck(0, 0);
    list.SetCheck(2, 0);
    {
        test::ModalDriver modal;
        // The answer Ja starts the search again at the top. With no row checked it finds nothing
        // there either and must end instead of asking again.
        modal.onBox(down, 1);
        list.SendMessage(kxm::WM_COMMAND, 2833, 0);
        EXPECT_EQ(modal.boxes().size(), 1) << "no checked row at all: asked once, not again and again";
    }
}

TEST_F(ListInput, FocusSetsTheFlagAndTellsTheOwner)
{
    InputList list;
    list.Make(owner, 0, 0, 3);
    list.SendMessage(kxm::WM_SETFOCUS);
    EXPECT_EQ(list.HasFocus(), 1);
    EXPECT_EQ(owner.log, QStringList({"1059 0"}));
    list.SendMessage(kxm::WM_KILLFOCUS);
    EXPECT_EQ(list.HasFocus(), 0);
    // Losing the focus clears the flag but sends nothing, so the count stays at the one message
    // from gaining it.
    EXPECT_EQ(owner.log.size(), 1);
}

// One key press. The command sent and whether the key is consumed are separate results: a command
// can go out while the key is still left to others.
struct AccelCase
{
    const char* name;
    int mode;
    std::function<void(InputList&)> setup;
    std::vector<int> modifiers;
    int vk;
    int command; ///< sent to the list, 0: none
    bool consumed;
};

TEST_F(ListInput, ListKeysSendTheirCommandAndAreConsumedByTheListMode)
{
    const auto none = [](InputList&) {};
    const auto allowDelete = [](InputList& l) { l.DeleteAllowed() = 1; };
    const int ctrl = kxm::VK_CONTROL, shift = kxm::VK_SHIFT;
    // Ctrl+A sends 2820 in both modes but is consumed with multiple selection alone. Shift+Delete
    // and Ctrl+X share 2822, yet permission to delete is enough just for the first.
    const std::vector<AccelCase> cases = {
        {"Ctrl+A, single selection", 0, none, {ctrl}, 'A', 2820, false},
        {"Ctrl+A, multiple selection", 2, none, {ctrl}, 'A', 2820, true},
        {"Ctrl+Shift+A, check boxes", 1, none, {ctrl, shift}, 'A', 2821, true},
        {"keypad *, multiple selection", 2, none, {}, kxm::VK_MULTIPLY, 2818, true},
        {"Space, check boxes", 1, none, {}, kxm::VK_SPACE, 2819, true},
        {"Space, single selection", 0, none, {}, kxm::VK_SPACE, 2819, false},
        {"Insert, always", 0, none, {}, kxm::VK_INSERT, 2819, true},
        {"Ctrl+C without editing", 0, none, {ctrl}, 'C', 2823, false},
        {"Ctrl+C with editing", 0, [](InputList& l) { l.EditMode() = 1; }, {ctrl}, 'C', 2823, true},
        {"Ctrl+Insert, always", 0, none, {ctrl}, kxm::VK_INSERT, 2823, true},
        {"Shift+Insert, always", 0, none, {shift}, kxm::VK_INSERT, 2824, true},
        {"Delete without permission", 0, none, {}, kxm::VK_DELETE, 2825, false},
        {"Delete allowed", 0, allowDelete, {}, kxm::VK_DELETE, 2825, true},
        {"Shift+Delete as Delete", 0, allowDelete, {shift}, kxm::VK_DELETE, 2822, true},
        {"Ctrl+X only with editing", 0, allowDelete, {ctrl}, 'X', 2822, false},
        {"Ctrl+Z without undo memory", 0, none, {ctrl}, 'Z', 2828, false},
        {"Ctrl+Shift+Z is redo", 0, none, {ctrl, shift}, 'Z', 2829, false},
        {"F7, check boxes", 1, [](InputList& l) { l.SetCheck(3, 1); }, {}, kxm::VK_F7, 2833, true},
        {"B is no list key", 2, none, {}, 'B', 0, false},
    };
    for (const AccelCase& c : cases) {
        SCOPED_TRACE(c.name);
        InputList list;
        list.Make(owner, c.mode, 0, 5);
        c.setup(list);
        // The modifiers come from the shared key state, not from the message, so they are pressed
        // before the message is translated.
        for (int vk : c.modifiers)
            KeyState::Instance().SetDown(vk, true);
        Msg msg;
        msg.hwnd = list.GetSafeHwnd();
        msg.message = kxm::WM_KEYDOWN;
        msg.wParam = c.vk;
        const bool consumed = list.PreTranslateMessage(msg);
        // Released before the checks, so that the modifiers of this case cannot reach the next
        // one.
        KeyState::Instance().Reset();
        EXPECT_EQ(consumed, c.consumed);
        // A command of 0 stands for an empty record; otherwise exactly one command is expected, so
        // a key that sends two would fail.
        EXPECT_EQ(list.commands, c.command ? QList<int>({c.command}) : QList<int>());
    }
    // The table compares just the number sent for F7; this list shows that the command also moves
    // the current row.
    InputList checks;
    checks.Make(owner, 1, 0, 5);
    checks.SetCheck(3, 1);
    Msg f7;
    f7.message = kxm::WM_KEYDOWN;
    f7.wParam = kxm::VK_F7;
    checks.PreTranslateMessage(f7);
    EXPECT_EQ(checks.GetCurSel(), 3) << "F7 moves to the next checked row";
}

TEST_F(ListInput, TooltipShowsTitleAndTheTextThatDoesNotFit)
{
    // The tooltip text depends on the cursor position, which the tests set here instead of moving
    // the real mouse.
    RecordingCursor cursor;
    InputList list;
    list.Make(owner, 0, 0, 0);
    list.InsertItem(0, QStringLiteral("kurz|ein sehr langer Text, der nicht passt|5|"), 1, 0, -1, 1);
    list.ShowTooltips(nullptr, 1);
    const auto tipAt = [&](int column) {
        // Cells are in client coordinates and the cursor is in screen coordinates, so the point
        // has to be converted.
        cursor.SetPos(list.ClientToScreen(list.Cell(0, column)));
        return list.GetTipText(nullptr);
    };
    EXPECT_EQ(tipAt(0), QStringLiteral("Name")) << "the text fits: the title alone";
    EXPECT_EQ(tipAt(1), QStringLiteral("Wert:\r\nein sehr langer Text, der nicht passt"));
    list.SetColorMode(2, 1);
    EXPECT_EQ(tipAt(2), QStringLiteral("Farbe")) << "colour cells show no text";
    // The third label is left empty: the second column now shows "Betrag", while the third goes
    // back to "Farbe".
    list.QuestText() = QStringLiteral("Punkt|Betrag|");
    EXPECT_EQ(tipAt(1), QStringLiteral("Betrag:\r\nein sehr langer Text, der nicht passt")) << "entry labels come first";
    EXPECT_EQ(tipAt(2), QStringLiteral("Farbe")) << "an empty label falls back to the tip titles";
    const QString own = QStringLiteral("A|B|C|");
    cursor.SetPos(list.ClientToScreen(list.Cell(0, 1)));
    // Titles passed by the caller win over the entry labels, so the second column shows "B" and
    // not "Betrag".
    EXPECT_EQ(list.GetTipText(&own), QStringLiteral("B:\r\nein sehr langer Text, der nicht passt"));
}
TEST_F(ListInput, MultipleSelectionClicksToggleAndExtendFromTheAnchor)
{
    InputList list;
    list.Make(owner, 2, 0, 8);
    // Reads the selection flag of each row directly, because IsSelected can also count a row that
    // merely has the focus.
    const auto selected = [&] {
        QList<int> rows;
        for (int i = 0; i < list.GetItemCount(); ++i)
            if (list.GetItemState(i, LVIS_SELECTED))
                rows << i;
        return rows;
    };
    list.Press(kxm::WM_LBUTTONDOWN, list.Cell(2, 0));
    EXPECT_EQ(selected(), QList<int>({2}));
    list.Press(kxm::WM_LBUTTONDOWN, list.Cell(4, 0), kxm::MK_CONTROL);
    EXPECT_EQ(selected(), QList<int>({2, 4}));
    // The range runs from anchor 4 to row 6 and replaces the old selection, so row 2 drops out.
    list.Press(kxm::WM_LBUTTONDOWN, list.Cell(6, 0), kxm::MK_SHIFT);
    EXPECT_EQ(selected(), QList<int>({4, 5, 6})) << "Shift selects from the anchor (the Ctrl-clicked row 4) alone";
    // Ctrl on a selected row takes it out again and leaves the others selected.
    list.Press(kxm::WM_LBUTTONDOWN, list.Cell(4, 0), kxm::MK_CONTROL);
    EXPECT_EQ(selected(), QList<int>({5, 6}));
    // The click that deselects row 4 is reported with kind 0 like the others; the message does not
    // tell the new state.
    EXPECT_EQ(owner.log, QStringList({Click(2, 0, 0), Click(4, 0, 0), Click(6, 0, 0), Click(4, 0, 0)}));
}

TEST_F(ListInput, FocusAndChangeMessages)
{
    InputList list;
    list.Make(owner, 0, 0, 0);
    list.SendFocusMessage(5);
    EXPECT_EQ(owner.log, QStringList({"1030 -1"})) << "an empty list sends -1";
    list.InsertItem(0, QStringLiteral("a|"), 1, 0, -1, 1);
    list.InsertItem(1, QStringLiteral("b|"), 2, 0, -1, 1);
    owner.log.clear();
    // Row 7 does not exist in two rows, and without a current row there is nothing to fall back
    // on.
    list.SendFocusMessage(7);
    EXPECT_TRUE(owner.log.isEmpty()) << "out of range and no current row: nothing";
    list.SetCurSel(1);
    // Now the current row 1 stands in for the invalid row 7, giving 1 x 1000 + 3; the valid row 0
    // in the next call gives 3.
    list.SendFocusMessage(7);
    list.SendFocusMessage(0);
    list.DeleteItem(0);
    // The whole log is compared, so SetCurSel is shown to send nothing of its own here. Deleting
    // the row adds the 1041 message.
    EXPECT_EQ(owner.log, QStringList({"1030 1003", "1030 3", "1041 2"}));
}

TEST_F(ListInput, HoverMakesTheRowCurrentAndTooltipsFollowTheMouse)
{
    RecordingCursor cursor;
    InputList list;
    list.Make(owner, 0, 0, 4);
    // The text has to be too long for the 80 pixel column, since a tooltip repeats just a text
    // that does not fit.
    list.SetItemText(2, 1, QStringLiteral("ein sehr langer Text, der nicht passt"));
    list.SetHoverMode(1);
    list.ShowTooltips(nullptr, 1);
    const QPoint over = list.Cell(2, 1);
    // The position is given twice: through the cursor, which the tooltip text is looked up by, and
    // through the point in the mouse message.
    cursor.SetPos(list.ClientToScreen(over));
    list.Press(kxm::WM_MOUSEMOVE, over);
    EXPECT_EQ(list.GetCurSel(), 2);
    ToolInfo info;
    QString text;
    // Stops the test if the tool is not registered, since the text would then say nothing.
    ASSERT_TRUE(list.Tip().GetToolInfo(info, text, &list, KxListCore::kTipToolId)) << "tool 1000 over the list";
    EXPECT_EQ(text, QStringLiteral("Wert:\r\nein sehr langer Text, der nicht passt"));
}
TEST_F(ListInput, RealMouseAndKeysReachTheListHandlers)
{
    InputList list;
    list.Make(owner, 0, 0, 10);
    auto* area = static_cast<QAbstractScrollArea*>(list.GetWidget());
    // Cell counts from the top of the list, but events for the viewport count from the viewport's
    // own top, so its offset is taken off.
    const QPoint inViewport = list.Cell(5, 2) - QPoint(0, area->viewport()->y());
    QMouseEvent press(QEvent::MouseButtonPress, inViewport, area->viewport()->mapToGlobal(inViewport), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // Goes through Qt's event delivery instead of SendMessage, so the translation of mouse events
    // into list messages is tested too.
    QApplication::sendEvent(area->viewport(), &press);
    EXPECT_EQ(owner.log, QStringList({"1030 5020"}));
    EXPECT_EQ(list.GetCurSel(), 5);

    owner.log.clear();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(area, &end);
    // The focus move is posted, as in the arrow key test, and reaches the owner when the posted
    // events are delivered.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(owner.log, QStringList({"1030 9003"}));
    EXPECT_EQ(list.GetCurSel(), 9) << "the control moved the focus";
}

TEST_F(ListInput, SetTopIndexPutsTheRowAtTheTop)
{
    InputList list;
    list.Make(owner, 0, 0, 100);
    list.SetTopIndex(50);
    EXPECT_EQ(list.GetTopIndex(), 50);
    // The second call goes back up, so scrolling is checked in both directions.
    list.SetTopIndex(10);
    EXPECT_EQ(list.GetTopIndex(), 10);
    // With 100 rows the last valid index is 99, so 100 is the first one out of range.
    list.SetTopIndex(100);
    EXPECT_EQ(list.GetTopIndex(), 10) << "a row out of range is ignored";
}
} // namespace
