// Input side of the platform layer: PreTranslateMessage walks, key state and virtual keys,
// accelerator tables, menus with TrackPopupMenu through the modal hook, and the injectable
// services (cursor, screen, beep, clock).

#include "platform/KxAccelTable.h"
#include "platform/KxApp.h"
#include "platform/KxBeep.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCursor.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMenu.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "platform/KxModalLoop.h"
#include "platform/KxPostedMessageEvent.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWnd.h"
#include "testsupport/KxFakeScreenInfo.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingCursor.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{
// One list shared by all WalkWnd objects, so the order of the names is the order in which the
// windows saw the message. The windows only append to it; a check that compares it has to clear it
// before SendKey, or names from earlier keys remain.
QStringList g_walk;

// sendEvent delivers synchronously, so the effects can be checked as soon as this returns. The
// release follows the press so that the tracked key state does not keep the key down. A QLineEdit
// inserts the event's text and not its key code, so a key that should type something needs the
// text argument.
void SendKey(QWidget* widget, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(widget, &release);
}

/// Logs each PreTranslateMessage it sees; eats the messages whose wParam is `eat`.
class WalkWnd : public kxw::Wnd
{
public:
    explicit WalkWnd(QString name) : m_name(std::move(name)) {}
    // Compared with wParam, a virtual key code; 0 means that nothing is eaten. It acts on
    // WM_KEYDOWN only, so a WM_SYSKEYDOWN is logged but goes on to the accelerators.
    int eat = 0;
    kxw::AccelTable accel;
    QList<kxw::Command> commands;

    // Logging comes before eating, so a window that stops the walk still shows up in g_walk.
    // Returning true ends the walk; otherwise the window's own accelerator table decides, and an
    // empty table lets the message pass on.
    bool PreTranslateMessage(kxw::Msg& msg) override
    {
        // Key-up and character messages are left out, so one SendKey adds at most one name for
        // each window on the way.
        if (msg.message == kxm::WM_KEYDOWN || msg.message == kxm::WM_SYSKEYDOWN)
            g_walk << m_name;
        if (msg.message == kxm::WM_KEYDOWN && eat && msg.wParam == eat)
            return true;
        return accel.TranslateAccelerator(this, msg);
    }
    bool OnCommand(kxw::WPARAM w, kxw::LPARAM l) override
    {
        // Recorded before the base class looks for a handler, so the tests see commands that no
        // handler takes.
        commands.append(kxw::Command::decode(w));
        return kxw::Wnd::OnCommand(w, l);
    }

private:
    QString m_name;
};
} // namespace

TEST(PlatformPreTranslate, WalkGoesTargetParentsThenMainWindow)
{
    kxw::App app;
    WalkWnd main(QStringLiteral("main"));
    WalkWnd view(QStringLiteral("view"));
    WalkWnd list(QStringLiteral("list"));
    WalkWnd tool(QStringLiteral("tool")); // a modeless window without owner
    main.Create(new QWidget);
    view.Create(new QWidget(main.GetWidget()), &main, 1);
    list.Create(new QWidget(view.GetWidget()), &view, 2);
    tool.Create(new QWidget);
    // Makes main the last stop for windows that are not its children, which is why tool, with no
    // parent at all, still reaches it.
    app.SetMainWnd(&main);

    // A plain widget inside the list belongs to the list window.
    auto* inner = new QLineEdit(list.GetWidget());
    g_walk.clear();
    SendKey(inner, Qt::Key_F5);
    // main is both the outermost parent and the main window, yet it is expected once: the last
    // stop must not repeat a window that the walk has already visited.
    EXPECT_EQ(g_walk, (QStringList{QStringLiteral("list"), QStringLiteral("view"), QStringLiteral("main")}));

    g_walk.clear();
    SendKey(tool.GetWidget(), Qt::Key_F5);
    EXPECT_EQ(g_walk, (QStringList{QStringLiteral("tool"), QStringLiteral("main")}));

    // An owned dialog: its owner is not its parent in the walk; the main window comes last.
    WalkWnd owned(QStringLiteral("owned"));
    owned.Create(new QDialog, &view, 3);
    g_walk.clear();
    SendKey(owned.GetWidget(), Qt::Key_F5);
    EXPECT_EQ(g_walk, (QStringList{QStringLiteral("owned"), QStringLiteral("main")}));

    // While something modal is open, the main window gets no last chance.
    owned.GetWidget()->setWindowModality(Qt::ApplicationModal);
    owned.ShowWindow(kxm::SW_SHOW);
    g_walk.clear();
    SendKey(owned.GetWidget(), Qt::Key_F5);
    EXPECT_EQ(g_walk, (QStringList{QStringLiteral("owned")}));
    // Takes the modal dialog away again, so that the checks below run with nothing modal open.
    owned.DestroyWindow();

    // A window that eats the key stops the walk and the widget never sees it.
    view.eat = kxm::VK_F5;
    g_walk.clear();
    SendKey(inner, Qt::Key_F5);
    EXPECT_EQ(g_walk, (QStringList{QStringLiteral("list"), QStringLiteral("view")}));
    // wParam of a key-down holds the virtual key, which is the upper-case letter even though the
    // typed text is a small x.
    view.eat = 'X';
    g_walk.clear();
    SendKey(inner, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    EXPECT_EQ(inner->text(), QString());
    // The same key with nothing eaten now types its letter, which shows that the empty text above
    // came from eating the key and not from the way it was sent.
    view.eat = 0;
    SendKey(inner, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    EXPECT_EQ(inner->text(), QStringLiteral("x"));
}

TEST(PlatformAccelerator, TranslatesVirtualKeysWithModifiersToWmCommand)
{
    kxw::App app;
    WalkWnd frame(QStringLiteral("frame"));
    frame.Create(new QWidget);
    app.SetMainWnd(&frame);
    auto* edit = new QLineEdit(frame.GetWidget());
    // Add returns the table, so the entries chain. F3 is entered twice, with and without Shift, so
    // only an exact comparison of the modifiers can tell 2833 from 2834.
    frame.accel.Add(kxw::FVIRTKEY | kxw::FCONTROL, 'S', ID_FILE_SAVE)
        .Add(kxw::FVIRTKEY, kxm::VK_F3, 2833)
        .Add(kxw::FVIRTKEY | kxw::FSHIFT, kxm::VK_F3, 2834)
        .Add(kxw::FVIRTKEY, kxm::VK_ADD, 2840)
        .Add(kxw::FVIRTKEY | kxw::FALT, kxm::VK_RETURN, 2841);

    // KeyState is a single instance for the whole process; keys left down by an earlier test would
    // change which entries match.
    kxw::KeyState::Instance().Reset();
    // Ctrl+S produces the control character 0x13 (S is the 19th letter). It is passed as text so
    // that the line edit gets the same event as from a real keyboard.
    SendKey(edit, Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
    // An ASSERT, because the next lines index the list and must not run on an empty one.
    ASSERT_EQ(frame.commands.size(), 1);
    EXPECT_EQ(frame.commands[0].id, unsigned(ID_FILE_SAVE));
    EXPECT_EQ(frame.commands[0].code, 1u); // accelerators send code 1
    EXPECT_EQ(edit->text(), QString());    // the key was eaten

    SendKey(edit, Qt::Key_S, Qt::NoModifier, QStringLiteral("s")); // without Ctrl: typed
    EXPECT_EQ(frame.commands.size(), 1);
    EXPECT_EQ(edit->text(), QStringLiteral("s"));

    SendKey(edit, Qt::Key_F3);
    SendKey(edit, Qt::Key_F3, Qt::ShiftModifier);
    SendKey(edit, Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+"));
    SendKey(edit, Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+")); // not the keypad: no match
    SendKey(edit, Qt::Key_Return, Qt::AltModifier);
    // Six keys were sent since the first command, but only four of them match: F3, Shift+F3, the
    // keypad plus and Alt+Return. With the earlier Ctrl+S that makes five.
    ASSERT_EQ(frame.commands.size(), 5);
    EXPECT_EQ(frame.commands[1].id, 2833u);
    EXPECT_EQ(frame.commands[2].id, 2834u);
    EXPECT_EQ(frame.commands[3].id, 2840u);
    EXPECT_EQ(frame.commands[4].id, 2841u);
    // Only one plus was typed, the one from the main keyboard; the keypad plus became command 2840
    // and never reached the edit.
    EXPECT_EQ(edit->text(), QStringLiteral("s+"));
    // No event for the Ctrl key itself was sent; it came only as a modifier of the S key. Later
    // events without that modifier must leave it up.
    EXPECT_FALSE(kxw::KeyState::Instance().IsDown(kxm::VK_CONTROL));
}

TEST(PlatformAccelerator, MatchUsesKeyStateAndExactModifiers)
{
    // The second entry has no FVIRTKEY, so its key is a character to be compared with WM_CHAR, not
    // a virtual key for WM_KEYDOWN.
    kxw::AccelTable table{{kxw::FVIRTKEY | kxw::FCONTROL, 'C', ID_EDIT_COPY}, {0, 'q', 9000}};
    kxw::KeyState& keys = kxw::KeyState::Instance();
    keys.Reset();
    kxw::Msg msg;
    msg.message = kxm::WM_KEYDOWN;
    msg.wParam = 'C';
    // The message carries no modifiers; Match reads them from KeyState. With Ctrl up the entry
    // does not fit, and 0 stands for no match.
    EXPECT_EQ(table.Match(msg), 0u);
    keys.SetDown(kxm::VK_CONTROL, true);
    EXPECT_EQ(table.Match(msg), unsigned(ID_EDIT_COPY));
    // A modifier that the entry does not name must be up; it is not simply ignored.
    keys.SetDown(kxm::VK_SHIFT, true); // Ctrl+Shift+C is another accelerator
    EXPECT_EQ(table.Match(msg), 0u);
    keys.Reset();
    msg.message = kxm::WM_CHAR;
    msg.wParam = 'q';
    EXPECT_EQ(table.Match(msg), 9000u);
    // With no buffer and size 0 the call copies nothing and returns the number of entries.
    EXPECT_EQ(table.CopyAcceleratorTable(nullptr, 0), 2);
}

namespace
{
class GatedWnd : public kxw::Wnd
{
public:
    // Read by the update handler each time it is asked, so a test can switch the command on and
    // off between two messages.
    bool enabled = false;
    int saves = 0;
    void OnSave() { ++saves; }
    void OnUpdateSave(kxw::CmdUI* ui) { ui->Enable(enabled); }
    KXW_DECLARE_MAP();
};
// The shared id ties the two handlers together: the update handler for ID_FILE_SAVE decides
// whether an accelerator may reach OnSave.
KXW_MAP(GatedWnd, kxw::Wnd).onCommand(ID_FILE_SAVE, &GatedWnd::OnSave).onUpdateUI(ID_FILE_SAVE, &GatedWnd::OnUpdateSave);
} // namespace

TEST(PlatformAccelerator, CommandDisabledByItsUpdateHandlerIsDropped)
{
    GatedWnd wnd;
    wnd.Create(new QWidget);
    kxw::AccelTable table{{kxw::FVIRTKEY | kxw::FCONTROL, 'S', ID_FILE_SAVE}};
    kxw::KeyState::Instance().Reset();
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, true);
    kxw::Msg msg{wnd.GetSafeHwnd(), kxm::WM_KEYDOWN, 'S', 0, 0, QPoint()};
    // True means that the key was used, not that a command ran. A caller must not take it as proof
    // that the handler was called.
    EXPECT_TRUE(table.TranslateAccelerator(&wnd, msg)); // translated ...
    EXPECT_EQ(wnd.saves, 0);                            // ... but the command is disabled
    // The same message can be sent again unchanged, because Ctrl stays down in KeyState until the
    // Reset at the end.
    wnd.enabled = true;
    table.TranslateAccelerator(&wnd, msg);
    EXPECT_EQ(wnd.saves, 1);
    // A button's click (lParam = the control) is not gated.
    wnd.enabled = false;
    // The count goes from 1 to 2 although enabled is false: this WM_COMMAND names a control in
    // lParam, so the update handler is not asked.
    wnd.SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(ID_FILE_SAVE, kxm::BN_CLICKED), wnd.GetSafeHwnd().toLParam());
    EXPECT_EQ(wnd.saves, 2);
    // Ctrl was set by hand and no release event will clear it, so without this it would stay down
    // for the tests that follow.
    kxw::KeyState::Instance().Reset();
}

TEST(PlatformKeyState, AsyncStateReportsPressesOnceAndMapsKeypad)
{
    kxw::KeyState& keys = kxw::KeyState::Instance();
    keys.Reset();
    EXPECT_EQ(keys.GetAsyncKeyState(kxm::VK_ESCAPE), 0);
    // Press leaves only the mark for a press since the last query; it does not hold the key. The
    // first query takes the mark away, so the second one returns plain 0.
    keys.Press(kxm::VK_ESCAPE);
    EXPECT_EQ(keys.GetAsyncKeyState(kxm::VK_ESCAPE) & 1, 1); // pressed since the last query
    EXPECT_EQ(keys.GetAsyncKeyState(kxm::VK_ESCAPE), 0);
    keys.SetDown(kxm::VK_PAUSE, true);
    // As in Windows, the down state is the sign bit of the result, so a held key is tested with
    // less than zero and not with equality.
    EXPECT_LT(keys.GetAsyncKeyState(kxm::VK_PAUSE), 0); // negative when down
    EXPECT_LT(keys.GetKeyState(kxm::VK_PAUSE), 0);
    keys.SetDown(kxm::VK_CONTROL, true);
    EXPECT_LT(keys.GetKeyState(kxm::VK_LCONTROL), 0); // left and right are not told apart
    keys.Reset();

    // Qt uses the same key code for both fives; only KeypadModifier separates VK_NUMPAD0 + 5 from
    // the character code of '5'. The two minus keys below work the same way.
    EXPECT_EQ(kxw::KeyState::VirtualKey(Qt::Key_5, Qt::KeypadModifier), kxm::VK_NUMPAD0 + 5);
    EXPECT_EQ(kxw::KeyState::VirtualKey(Qt::Key_5, Qt::NoModifier), '5');
    EXPECT_EQ(kxw::KeyState::VirtualKey(Qt::Key_Minus, Qt::KeypadModifier), kxm::VK_SUBTRACT);
    EXPECT_EQ(kxw::KeyState::VirtualKey(Qt::Key_Minus, Qt::NoModifier), kxm::VK_OEM_MINUS);
    EXPECT_EQ(kxw::KeyState::VirtualKey(Qt::Key_PageUp, Qt::NoModifier), kxm::VK_PRIOR);
    // The function key codes are consecutive, so F12 lies 11 after F1.
    EXPECT_EQ(kxw::KeyState::VirtualKey(Qt::Key_F12, Qt::NoModifier), kxm::VK_F1 + 11);
    EXPECT_EQ(kxw::KeyState::ScanCode(kxm::VK_PRIOR), 0x49);
    EXPECT_EQ(kxw::KeyState::ScanCode(kxm::VK_NEXT), 0x51);
    bool keypad = false;
    // Key_Plus alone cannot say which plus key was meant, so the keypad flag is returned
    // separately. It starts as false, so the true below must come from this call.
    EXPECT_EQ(kxw::KeyState::QtKey(kxm::VK_ADD, &keypad), int(Qt::Key_Plus));
    EXPECT_TRUE(keypad);
}

TEST(PlatformKeyState, TrackedFromDeliveredEvents)
{
    kxw::App app;
    kxw::KeyState& keys = kxw::KeyState::Instance();
    keys.Reset();
    kxw::Wnd wnd;
    wnd.Create(new QWidget);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Nothing in this test calls SetDown or Press; delivering the event to the window's widget is
    // what updates the key state.
    QApplication::sendEvent(wnd.GetWidget(), &press);
    EXPECT_TRUE(keys.IsDown(kxm::VK_ESCAPE));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(wnd.GetWidget(), &release);
    EXPECT_FALSE(keys.IsDown(kxm::VK_ESCAPE));
    // The mark of the press outlives the release, so code that polls still notices a key that was
    // tapped between two queries. The IsDown calls above did not use it up.
    EXPECT_EQ(keys.GetAsyncKeyState(kxm::VK_ESCAPE) & 1, 1);

    // Shift has no key event of its own here; it appears only in the modifiers of the mouse event,
    // and the tracking must pick it up from there.
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(3, 4), QPointF(3, 4), Qt::LeftButton, Qt::LeftButton,
                     Qt::ShiftModifier);
    QApplication::sendEvent(wnd.GetWidget(), &down);
    EXPECT_TRUE(keys.IsDown(kxm::VK_LBUTTON));
    EXPECT_TRUE(keys.IsDown(kxm::VK_SHIFT));
    // Builds the message from an event without delivering it again. The button and the modifier
    // are combined in wParam, and the position (3, 4) is packed into lParam.
    const kxw::Msg msg = kxw::App::MessageFromEvent(wnd.GetWidget(), &down);
    EXPECT_EQ(msg.message, kxm::WM_LBUTTONDOWN);
    EXPECT_EQ(msg.wParam, kxm::MK_LBUTTON | kxm::MK_SHIFT);
    EXPECT_EQ(kxw::XFromLParam(msg.lParam), 3);
    EXPECT_EQ(kxw::YFromLParam(msg.lParam), 4);
    // No button release was sent, so the left button and Shift would otherwise remain down after
    // this test.
    keys.Reset();
}

// --- menus ----------------------------------------------------------------------------------------

namespace
{
/// Answers popup menus with a fixed command and records them.
class MenuHook : public kxw::ModalHook
{
public:
    int answer = 0;
    QList<kxw::PopupMenuRecord> menus;
    // Dialogs and boxes are not tested here; these fixed answers only make sure that none of them
    // would wait for a user.
    void runDialog(kxw::ModalSession& session) override { session.end(2); }
    std::optional<std::int64_t> messageBox(kxw::MessageBoxRecord&) override { return 2; }
    std::optional<int> popupMenu(kxw::PopupMenuRecord& record) override
    {
        // Appending copies the record, so the tests can still look at it after TrackPopupMenu has
        // returned.
        menus.append(record);
        return answer;
    }
    std::optional<bool> fileDialog(kxw::FileDialogRecord&) override { return false; }
};

class MenuOwner : public kxw::Wnd
{
public:
    QList<uint> commands;
    bool canDelete = false;
    void OnCopy() { commands.append(ID_EDIT_COPY); }
    void OnDelete() { commands.append(ID_EDIT_CLEAR); }
    void OnUpdateDelete(kxw::CmdUI* ui) { ui->Enable(canDelete); }
    // Always checks the item; the tracking test later looks for the check mark in the menu itself.
    void OnUpdateCopy(kxw::CmdUI* ui) { ui->SetCheck(1); }
    KXW_DECLARE_MAP();
};
KXW_MAP(MenuOwner, kxw::Wnd)
    .onCommand(ID_EDIT_COPY, &MenuOwner::OnCopy)
    .onCommand(ID_EDIT_CLEAR, &MenuOwner::OnDelete)
    .onUpdateUI(ID_EDIT_CLEAR, &MenuOwner::OnUpdateDelete)
    .onUpdateUI(ID_EDIT_COPY, &MenuOwner::OnUpdateCopy);
} // namespace

TEST(PlatformMenu, ItemsByIdAndState)
{
    kxw::Menu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(kxw::MF_STRING, ID_EDIT_COPY, QStringLiteral("&Kopieren"));
    menu.AppendMenu(kxw::MF_SEPARATOR);
    auto* sub = new kxw::Menu;
    sub->AppendMenu(kxw::MF_STRING | kxw::MF_GRAYED, 2833, QStringLiteral("&Nächste"));
    menu.AppendMenu(kxw::MF_POPUP, sub, QStringLiteral("&Gehe zu"));
    EXPECT_EQ(menu.GetMenuItemCount(), 3);
    EXPECT_EQ(menu.GetMenuItemID(0), unsigned(ID_EDIT_COPY));
    // A separator reports id 0 and an item with a submenu reports -1 as an unsigned number, so
    // neither can be mistaken for a command.
    EXPECT_EQ(menu.GetMenuItemID(1), 0u);
    EXPECT_EQ(menu.GetMenuItemID(2), 0xFFFFFFFFu);
    EXPECT_EQ(menu.GetSubMenu(2), sub);
    // The item 2833 sits in the submenu but is asked for on the outer menu: a search by command
    // goes down into submenus, while a search by position stays in its own level.
    EXPECT_EQ(menu.GetMenuState(2833, kxw::MF_BYCOMMAND) & kxw::MF_GRAYED, kxw::MF_GRAYED);
    // EnableMenuItem and CheckMenuItem return the state from before the call, hence grayed here
    // although the item is being enabled.
    EXPECT_EQ(menu.EnableMenuItem(2833, kxw::MF_BYCOMMAND | kxw::MF_ENABLED), kxw::MF_GRAYED);
    EXPECT_EQ(menu.GetMenuState(2833, kxw::MF_BYCOMMAND), 0u);
    EXPECT_EQ(menu.CheckMenuItem(ID_EDIT_COPY, kxw::MF_CHECKED), kxw::MF_UNCHECKED);
    EXPECT_EQ(menu.GetMenuState(0, kxw::MF_BYPOSITION) & kxw::MF_CHECKED, kxw::MF_CHECKED);
    // Without MF_BYPOSITION the number is taken as a command id. An unknown id gives MF_INVALID,
    // which differs from any earlier state that could be returned.
    EXPECT_EQ(menu.EnableMenuItem(9999, kxw::MF_GRAYED), kxw::MF_INVALID);
    EXPECT_EQ(menu.GetMenuString(2833, kxw::MF_BYCOMMAND), QStringLiteral("&Nächste"));
    // Position 1 is the separator; after its removal the submenu item moves up from position 2 to
    // 1.
    EXPECT_TRUE(menu.RemoveMenu(1, kxw::MF_BYPOSITION));
    EXPECT_EQ(menu.GetMenuItemCount(), 2);
}

TEST(PlatformMenu, TrackPopupMenuReturnsTheScriptedCommandAfterUpdateUi)
{
    MenuHook hook;
    // The hook is global while the object is local, so the previous hook is kept and put back
    // before this one goes out of scope.
    kxw::ModalHook* previous = kxw::ModalLoop::SetHook(&hook);
    // Registered under a module name of its own, so that RemoveModule can take it out again at the
    // end without touching other resources.
    kxw::ResourceRegistry::Instance().Add(QStringLiteral("PlatformInputTest"), kxw::ResourceType::Menu, 4123,
                                          kxw::MenuTemplate(4123).popup(
                                              QStringLiteral("Liste"), kxw::MenuTemplate()
                                                                           .item(ID_EDIT_COPY, QStringLiteral("&Kopieren"))
                                                                           .separator()
                                                                           .item(ID_EDIT_CLEAR, QStringLiteral("&Löschen"))));
    MenuOwner owner;
    owner.Create(new QWidget);
    kxw::Menu menu;
    ASSERT_TRUE(menu.LoadMenu(4123));
    // The template's top level holds the single popup "Liste"; the commands are one level down, in
    // submenu 0.
    kxw::Menu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);

    hook.answer = ID_EDIT_COPY;
    const int chosen = popup->TrackPopupMenu(kxw::TPM_RETURNCMD | kxw::TPM_RIGHTBUTTON, 100, 200, &owner);
    EXPECT_EQ(chosen, ID_EDIT_COPY);
    EXPECT_TRUE(owner.commands.isEmpty()); // TPM_RETURNCMD: no WM_COMMAND
    ASSERT_EQ(hook.menus.size(), 1);
    const kxw::PopupMenuRecord& record = hook.menus[0];
    // The separator keeps its place in the three lists, with an empty text, command 0 and enabled,
    // so one index means the same item in all of them.
    EXPECT_EQ(record.texts, (QStringList{QStringLiteral("&Kopieren"), QString(), QStringLiteral("&Löschen")}));
    EXPECT_EQ(record.commands, (QList<int>{ID_EDIT_COPY, 0, ID_EDIT_CLEAR}));
    EXPECT_EQ(record.enabled, (QList<bool>{true, true, false})); // the owner's update handler disabled "Löschen"
    EXPECT_EQ(record.screenPos, QPoint(100, 200));
    // The check mark set by the update handler is written to the menu, not only to the record that
    // the hook received.
    EXPECT_EQ(popup->GetMenuState(ID_EDIT_COPY, kxw::MF_BYCOMMAND) & kxw::MF_CHECKED, kxw::MF_CHECKED);

    // Without TPM_RETURNCMD the owner gets WM_COMMAND posted.
    owner.canDelete = true;
    hook.answer = ID_EDIT_CLEAR;
    // In this mode the result 1 reports success and is not the chosen command.
    EXPECT_EQ(popup->TrackPopupMenu(kxw::TPM_LEFTALIGN, 0, 0, &owner), 1);
    EXPECT_TRUE(owner.commands.isEmpty());
    // The command is only queued until this call, which is why the list was still empty one line
    // earlier.
    kxw::PostedMessageEvent::pumpAll();
    EXPECT_EQ(owner.commands, (QList<uint>{unsigned(ID_EDIT_CLEAR)}));
    kxw::ModalLoop::SetHook(previous);
    kxw::ResourceRegistry::Instance().RemoveModule(QStringLiteral("PlatformInputTest"));
}

// --- injectable services --------------------------------------------------------------------------

TEST(PlatformServices, FakesInstallThemselvesWhileTheyLive)
{
    // Kept as an address, so that the check after the block shows that the very same clock is back
    // and not just an equal one.
    kxw::Clock* system = &kxw::Clock::Current();
    {
        // The constructor installs the fake and the destructor puts the earlier service back. The
        // blocks in this test are therefore needed: they end the life of one fake before the next
        // check.
        kxw::ManualClock clock(5000);
        EXPECT_EQ(&kxw::Clock::Current(), &clock);
        EXPECT_EQ(kxw::Clock::Current().Milliseconds(), 5000);
        const QDateTime wall = clock.Now();
        clock.AdvanceSeconds(90);
        // 5000 + 90 · 1000 = 95000 milliseconds. The wall time from Now moves by the same 90
        // seconds.
        EXPECT_EQ(clock.Milliseconds(), 95000);
        EXPECT_EQ(wall.secsTo(clock.Now()), 90);
    }
    EXPECT_EQ(&kxw::Clock::Current(), system);

    {
        kxw::RecordingBeep beep;
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONHAND);
        EXPECT_EQ(beep.Types(), (QList<unsigned>{0x30, 0x10}));
    }

    {
        kxw::RecordingCursor cursor(QPoint(10, 10));
        kxw::Cursor::SetCursorPos(300, 400);
        EXPECT_EQ(kxw::Cursor::GetCursorPos(), QPoint(300, 400));
        // The starting point (10, 10) given to the constructor does not count as a move.
        EXPECT_EQ(cursor.Moves(), (QList<QPoint>{QPoint(300, 400)}));
    }

    {
        kxw::FakeScreenInfo screen;
        screen.AddMonitor(QRect(1920, 0, 1280, 1024));
        screen.SetDpi(144);
        const kxw::ScreenInfo& info = kxw::ScreenInfo::Current();
        // The fake starts with one screen of 1920 × 1080. The added monitor stands to its right:
        // 1920 + 1280 = 3200 wide, and the taller of the two gives the height 1080.
        EXPECT_EQ(info.VirtualScreen(), QRect(0, 0, 3200, 1080));
        EXPECT_EQ(info.GetSystemMetrics(kxw::SM_CMONITORS), 2);
        EXPECT_EQ(info.GetSystemMetrics(kxw::SM_CXVIRTUALSCREEN), 3200);
        EXPECT_EQ(info.GetSystemMetrics(kxw::SM_CXSCREEN), 1920);
        // The first screen loses 40 rows to its work area, 1080 to 1040; the added monitor has its
        // whole area as work area.
        EXPECT_EQ(info.WorkArea(), QRect(0, 0, 1920, 1040));
        EXPECT_EQ(info.WorkAreaAt(QPoint(2000, 10)), QRect(1920, 0, 1280, 1024));
        EXPECT_EQ(info.MonitorAt(QPoint(5000, 10)), QRect(1920, 0, 1280, 1024)); // nearest
        EXPECT_EQ(info.LogicalDpiX(), 144);
        // 17 · 144 / 96 = 25.5, rounded up to 26.
        EXPECT_EQ(info.GetSystemMetrics(kxw::SM_CXVSCROLL), 26); // 17 at 96 dpi, scaled
        EXPECT_NEAR(info.PixelsPerCmX(), 144 / 2.54, 1e-9);
    }
}
