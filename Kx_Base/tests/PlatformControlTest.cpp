// The basic controls of kxw: what the parent's message map receives and in which order (Win32's rules,
// after Wine's user32/comctl32 where the documentation leaves the order open), what code changes without
// notifying, 64-bit item data, reflection (in dialogs and in plain windows), update texts.

#include "platform/KxCmdUI.h"
#include "platform/KxCtrl.h"
#include "platform/KxDateTimeCtrl.h"
#include "platform/KxDialog.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kxw;
using namespace kxw::tpl;
using kxw::test::UiProbe;

namespace platform_control_test
{
/// A modeless dialog that logs every WM_COMMAND, WM_NOTIFY and scroll message with the state the control
/// shows at that moment.
class LogDialog : public Dialog
{
public:
    explicit LogDialog(const DialogTemplate& t) : Dialog(t) {}
    QStringList log;
    // Both veto fields are handed back as the result of the matching notification: 0 lets the
    // change happen, nonzero refuses it. They stay set until a test resets them, so a later step
    // that expects a change must first put the field back to 0.
    LRESULT vetoDelta = 0;
    LRESULT vetoTab = 0;

    // Returns true without calling the base class.
    bool OnInitDialog() override { return true; } // no data exchange: a clean log

    bool OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        LRESULT reflected = 0;
        // The control gets its notification before the dialog logs it, so whatever a reflect
        // handler keeps is absent from the log. lParam is tested first because a command without a
        // control, such as one from a menu, has nothing to reflect to.
        if (lParam && ReflectChildNotify(kxm::WM_COMMAND, wParam, lParam, &reflected))
            return true; // the control kept it (logged as the parent would see it: not at all)
        const Command c = Command::decode(wParam);
        QString state;
        // The state is read while the message is being handled, so an entry shows whether the
        // control had already changed when it notified. The casts pick the getter by control type;
        // for another type the state stays empty and the entry ends after the code's name.
        if (auto* b = dynamic_cast<Button*>(Wnd::FromLParam(lParam)))
            state = QStringLiteral(" check=%1").arg(b->GetCheck());
        if (auto* cb = dynamic_cast<ComboBox*>(Wnd::FromLParam(lParam)))
            state = QStringLiteral(" sel=%1").arg(cb->GetCurSel());
        if (auto* e = dynamic_cast<Edit*>(Wnd::FromLParam(lParam)))
            state = QStringLiteral(" text=%1").arg(e->GetText());
        // An entry reads "cmd 4601 BN_CLICKED check=1": control ID, notification name, then state.
        // The tests compare these strings whole, so a change of wording or spacing here breaks
        // them.
        log << QStringLiteral("cmd %1 %2%3").arg(c.id).arg(Name(int(c.code), Wnd::FromLParam(lParam))).arg(state);
        if (c.id == IDOK || c.id == IDCANCEL) return true;    // keep the window
        return OnCmdMsg(c.id, int(c.code), nullptr, nullptr); // reflected above already
    }
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        // lParam carries the address of an NMHDR, which is also the first member of larger
        // structures such as NMUPDOWN. The code field therefore has to be checked before the
        // pointer is cast to the larger type.
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (hdr->code == kxm::UDN_DELTAPOS) {
            auto* nm = reinterpret_cast<NMUPDOWN*>(lParam);
            log << QStringLiteral("notify %1 UDN_DELTAPOS pos=%2 delta=%3")
                       .arg(hdr->idFrom)
                       .arg(nm->iPos)
                       .arg(nm->iDelta);
            *result = vetoDelta;
            return true;
        }
        if (hdr->code == kxm::TCN_SELCHANGING || hdr->code == kxm::TCN_SELCHANGE) {
            // The tab control is asked directly, so SELCHANGING shows the tab being left and
            // SELCHANGE the new one. If the sender is no TabCtrl the entry says -9, which cannot
            // be mistaken for -1, no selection.
            auto* tab = dynamic_cast<TabCtrl*>(Wnd::FromHandle(hdr->hwndFrom));
            log << QStringLiteral("notify %1 %2 cur=%3")
                       .arg(hdr->idFrom)
                       .arg(hdr->code == kxm::TCN_SELCHANGING ? "TCN_SELCHANGING" : "TCN_SELCHANGE")
                       .arg(tab ? tab->GetCurSel() : -9);
            *result = hdr->code == kxm::TCN_SELCHANGING ? vetoTab : 0;
            return true;
        }
        return Dialog::OnNotify(wParam, lParam, result);
    }
    // Win32 packs a scroll message as code in the low word and position in the high word of
    // wParam, with the sending control in lParam. A message without a control is logged with ID 0.
    void OnVScroll(WPARAM wParam, LPARAM lParam)
    {
        const int code = int(LoWord(wParam));
        log << QStringLiteral("vscroll %1 %2 %3")
                   .arg(Wnd::FromLParam(lParam) ? Wnd::FromLParam(lParam)->GetDlgCtrlID() : 0)
                   .arg(code == kxm::SB_THUMBPOSITION ? "SB_THUMBPOSITION"
                        : code == kxm::SB_ENDSCROLL   ? "SB_ENDSCROLL"
                                                      : "?")
                   .arg(HiWord(wParam));
    }

    // Notification codes are meaningful only together with the class of the sender, so the
    // sender's type is checked before the code. A code with no name here is logged as its number,
    // so an unexpected notification still shows up and fails the comparison.
    static QString Name(int code, Wnd* from)
    {
        if (dynamic_cast<Edit*>(from)) {
            switch (code) {
            case kxm::EN_UPDATE:
                return QStringLiteral("EN_UPDATE");
            case kxm::EN_CHANGE:
                return QStringLiteral("EN_CHANGE");
            case kxm::EN_SETFOCUS:
                return QStringLiteral("EN_SETFOCUS");
            case kxm::EN_KILLFOCUS:
                return QStringLiteral("EN_KILLFOCUS");
            }
        }
        if (dynamic_cast<ComboBox*>(from)) {
            switch (code) {
            case kxm::CBN_SELCHANGE:
                return QStringLiteral("CBN_SELCHANGE");
            case kxm::CBN_DROPDOWN:
                return QStringLiteral("CBN_DROPDOWN");
            case kxm::CBN_CLOSEUP:
                return QStringLiteral("CBN_CLOSEUP");
            case kxm::CBN_SELENDOK:
                return QStringLiteral("CBN_SELENDOK");
            case kxm::CBN_SELENDCANCEL:
                return QStringLiteral("CBN_SELENDCANCEL");
            case kxm::CBN_EDITUPDATE:
                return QStringLiteral("CBN_EDITUPDATE");
            case kxm::CBN_EDITCHANGE:
                return QStringLiteral("CBN_EDITCHANGE");
            case kxm::CBN_SETFOCUS:
                return QStringLiteral("CBN_SETFOCUS");
            case kxm::CBN_KILLFOCUS:
                return QStringLiteral("CBN_KILLFOCUS");
            }
        }
        if (code == kxm::BN_CLICKED) return QStringLiteral("BN_CLICKED");
        return QString::number(code);
    }

    KXW_DECLARE_MAP();
};

// OnVScroll overrides nothing; this entry is what routes WM_VSCROLL to it. Without it the up-down
// test would miss its two vscroll entries.
KXW_MAP(LogDialog, Dialog).on(kxm::WM_VSCROLL, &LogDialog::OnVScroll);

DialogTemplate ControlsTemplate()
{
    // The order of the controls matters. The Group style on 4603 opens the radio group and the one
    // on 4606 ends it after 4605, while the up-down 4608 takes the control just before it, edit
    // 4607, as its buddy. A control inserted between those two would become the buddy's
    // replacement.
    return Dlg(4600, u"Steuerelemente")
        .check(4601, u"&Prüfen")
        .check3(4602, u"&Drei Zustände")
        .radio(4603, u"&A", Group | TabStop)
        .radio(4604, u"&B")
        .radio(4605, u"&C")
        .edit(4606, u"", Group)
        .edit(4607)
        .spin(4608)
        .dropList(4609)
        .combo(4610)
        .tab(4611)
        .progress(4612)
        .defButton(IDOK, u"OK");
}

/// A combo box that keeps CBN_DROPDOWN for itself (ON_CONTROL_REFLECT): the parent does not see it.
class OwnDropCombo : public ComboBox
{
public:
    int ownDrops = 0;
    // Returning true ends the handling: ReflectChildNotify reports the message as kept and
    // LogDialog::OnCommand returns before it logs. Everything except CBN_DROPDOWN goes to the base
    // class and so on to the parent.
    bool OnChildNotify(uint message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        if (message == kxm::WM_COMMAND && int(HiWord(wParam)) == kxm::CBN_DROPDOWN) {
            ++ownDrops;
            return true;
        }
        return ComboBox::OnChildNotify(message, wParam, lParam, result);
    }
};
} // namespace platform_control_test

using platform_control_test::LogDialog;

namespace
{
class PlatformControls : public testing::Test
{
protected:
    void SetUp() override
    {
        dlg = std::make_unique<LogDialog>(platform_control_test::ControlsTemplate());
        ASSERT_TRUE(dlg->Create());
        ui = std::make_unique<UiProbe>(dlg.get());
        // Messages posted during creation are delivered first and the log is emptied afterwards;
        // in the other order they would turn up among the entries of the test itself.
        ui->pumpPosted();
        dlg->log.clear();
    }
    void TearDown() override { dlg->DestroyWindow(); }
    // The tests use the result without checking it, so ID and type must match what
    // ControlsTemplate creates.
    template <class T> T* item(int id) { return dlg->GetDlgItemAs<T>(id); }
    std::unique_ptr<LogDialog> dlg;
    // Declared after dlg, so it is destroyed before the dialog it was given a pointer to.
    std::unique_ptr<UiProbe> ui;
};
} // namespace

TEST_F(PlatformControls, CreatingControlsNotifiesNothing)
{
    // A second dialog is needed because SetUp has already emptied the log of the fixture's dialog,
    // and with it any trace of creation.
    LogDialog fresh(platform_control_test::ControlsTemplate());
    ASSERT_TRUE(fresh.Create());
    // Just the edit and button notifications are ruled out here; other entries would not fail the
    // test.
    EXPECT_TRUE(fresh.log.filter(QStringLiteral("EN_")).isEmpty()) << fresh.log.join(u'\n').toStdString();
    EXPECT_TRUE(fresh.log.filter(QStringLiteral("BN_")).isEmpty());
    fresh.DestroyWindow();
}

TEST_F(PlatformControls, CheckBoxStateChangesBeforeBnClicked)
{
    ui->click(4601);
    ui->click(4601);
    // The first click already reports check=1 and the second check=0, which is the state after the
    // click, not before it.
    EXPECT_EQ(dlg->log, QStringList({"cmd 4601 BN_CLICKED check=1", "cmd 4601 BN_CLICKED check=0"}));
    dlg->log.clear();
    item<Button>(4601)->SetCheck(kxm::BST_CHECKED); // code: no notification
    dlg->CheckDlgButton(4601, kxm::BST_UNCHECKED);
    EXPECT_TRUE(dlg->log.isEmpty());
    // BS_AUTO3STATE cycles unchecked → checked → indeterminate → unchecked.
    ui->click(4602);
    ui->click(4602);
    ui->click(4602);
    EXPECT_EQ(dlg->log, QStringList({"cmd 4602 BN_CLICKED check=1", "cmd 4602 BN_CLICKED check=2",
                                     "cmd 4602 BN_CLICKED check=0"}));
}

TEST_F(PlatformControls, AutoRadioChecksItselfUnchecksTheGroupThenNotifiesOnce)
{
    dlg->CheckRadioButton(4603, 4605, 4603);
    QStringList seen;
    ui->click(4605);
    // CheckRadioButton has added nothing to the log, and neither has 4603 when it lost its check:
    // the single entry comes from the button clicked.
    EXPECT_EQ(dlg->log, QStringList({"cmd 4605 BN_CLICKED check=1"}));
    EXPECT_EQ(ui->check(4603), 0);
    EXPECT_EQ(ui->check(4604), 0);
    EXPECT_EQ(ui->check(4605), 1);
    ui->click(4605); // clicking a checked radio button keeps it checked and notifies again
    EXPECT_EQ(ui->check(4605), 1);
    EXPECT_EQ(dlg->log.size(), 2);
    // WS_TABSTOP follows the check (Windows' BM_SETCHECK on radio buttons).
    EXPECT_FALSE(item<Button>(4603)->GetStyle() & ws::TabStop);
    EXPECT_TRUE(item<Button>(4605)->GetStyle() & ws::TabStop);
}

TEST_F(PlatformControls, EditSendsUpdateThenChangeForUserAndCode)
{
    ui->type(4606, QStringLiteral("ab"));
    // Both notifications already see the new text, and typing through the probe gives one pair for
    // the whole string rather than one per character.
    EXPECT_EQ(dlg->log, QStringList({"cmd 4606 EN_UPDATE text=ab", "cmd 4606 EN_CHANGE text=ab"}));
    dlg->log.clear();
    dlg->SetDlgItemText(4606, QStringLiteral("ab")); // WM_SETTEXT notifies too, even with the same text
    EXPECT_EQ(dlg->log, QStringList({"cmd 4606 EN_UPDATE text=ab", "cmd 4606 EN_CHANGE text=ab"}));
    EXPECT_FALSE(item<Edit>(4606)->GetModify()); // WM_SETTEXT clears the modify flag
    dlg->log.clear();
    // The user editing inside the real QLineEdit notifies as well.
    auto* line = qobject_cast<QLineEdit*>(item<Edit>(4606)->GetWidget());
    line->setFocus();
    // Puts the cursor at the end and drops any selection, so the key appends to "ab" and gives
    // "abc" instead of replacing text.
    line->end(false);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    // sendEvent delivers the key before it returns, so the log can be checked at once without
    // running the event loop.
    QApplication::sendEvent(line, &key);
    // Filtered because setFocus may add an EN_SETFOCUS entry, depending on whether the platform
    // activates the window.
    EXPECT_EQ(dlg->log.filter(QStringLiteral("EN_CHANGE")), QStringList({"cmd 4606 EN_CHANGE text=abc"}));
    EXPECT_TRUE(item<Edit>(4606)->GetModify());
}

TEST_F(PlatformControls, FocusMovesKillBeforeSet)
{
    dlg->GetWidget()->activateWindow();
    // The focus is first put on 4606 and the log emptied, so that what remains is the move from
    // 4606 to 4607 alone.
    ui->focus(4606);
    QApplication::processEvents();
    dlg->log.clear();
    ui->focus(4607);
    QApplication::processEvents();
    // Both names contain FOCUS, so the filter keeps the two in the order they arrived. Their texts
    // are empty because nothing has been typed into either edit.
    const QStringList focus = dlg->log.filter(QStringLiteral("FOCUS"));
    if (!dlg->GetWidget()->isActiveWindow())
        GTEST_SKIP() << "the platform does not activate windows; focus events cannot be observed";
    EXPECT_EQ(focus, QStringList({"cmd 4606 EN_KILLFOCUS text=", "cmd 4607 EN_SETFOCUS text="}));
}

TEST_F(PlatformControls, DropListPickSendsSelEndOkCloseUpSelChange)
{
    auto* combo = item<ComboBox>(4609);
    for (const char* t : {"Null", "Eins", "Zwei"})
        combo->AddString(QString::fromLatin1(t));
    EXPECT_TRUE(dlg->log.isEmpty()); // adding items notifies nothing
    combo->SetCurSel(0);             // nor does selecting by code
    EXPECT_TRUE(dlg->log.isEmpty());
    ui->select(4609, 2);
    // CBN_DROPDOWN still sees the old item 0, while CBN_SELENDOK already sees item 2. A handler
    // that needs the previous selection has to read it when the list drops down.
    EXPECT_EQ(dlg->log, QStringList({"cmd 4609 CBN_DROPDOWN sel=0", "cmd 4609 CBN_SELENDOK sel=2",
                                     "cmd 4609 CBN_CLOSEUP sel=2", "cmd 4609 CBN_SELCHANGE sel=2"}));
    dlg->log.clear();
    combo->UserCancelDropDown();
    // A cancelled list keeps item 2 and ends with CBN_CLOSEUP; no CBN_SELCHANGE follows.
    EXPECT_EQ(dlg->log, QStringList({"cmd 4609 CBN_DROPDOWN sel=2", "cmd 4609 CBN_SELENDCANCEL sel=2",
                                     "cmd 4609 CBN_CLOSEUP sel=2"}));
    dlg->log.clear();
    ui->select(4609, 2); // the same item again: no CBN_SELCHANGE
    // Looking at the last entry is enough: CBN_SELCHANGE comes after CBN_CLOSEUP, so it would be
    // last if it had been sent.
    EXPECT_EQ(dlg->log.last(), QStringLiteral("cmd 4609 CBN_CLOSEUP sel=2"));
}

TEST_F(PlatformControls, QtPopupCloseFollowsTheSameOrder)
{
    auto* combo = item<ComboBox>(4609);
    combo->AddString(QStringLiteral("a"));
    combo->AddString(QStringLiteral("b"));
    auto* q = qobject_cast<QComboBox*>(combo->GetWidget());
    // The list opens and closes without a pick (click outside): the cancel is reported from the event loop.
    q->showPopup();
    q->hidePopup();
    // Needed before the comparison, since the cancel is not reported inside hidePopup. Until the
    // posted work runs, the log lacks the last two entries.
    ui->pumpPosted();
    EXPECT_EQ(dlg->log, QStringList({"cmd 4609 CBN_DROPDOWN sel=-1", "cmd 4609 CBN_SELENDCANCEL sel=-1",
                                     "cmd 4609 CBN_CLOSEUP sel=-1"}));
    dlg->log.clear();
    // A pick: Qt hides the list, then sets the index and reports it (as its popup does on a click).
    q->showPopup();
    q->hidePopup();
    q->setCurrentIndex(1);
    // Emitted by hand because setCurrentIndex alone does not emit activated, the signal Qt
    // reserves for a choice made by the user.
    emit q->activated(1);
    // Runs whatever hidePopup left pending, so a cancel reported in spite of the pick would appear
    // in the log. The expected list has CBN_SELENDOK and no CBN_SELENDCANCEL.
    ui->pumpPosted();
    EXPECT_EQ(dlg->log, QStringList({"cmd 4609 CBN_DROPDOWN sel=-1", "cmd 4609 CBN_SELENDOK sel=1",
                                     "cmd 4609 CBN_CLOSEUP sel=1", "cmd 4609 CBN_SELCHANGE sel=1"}));
}

TEST_F(PlatformControls, ComboEditTypingAndItemData)
{
    ui->type(4610, QStringLiteral("x"));
    // Typed text selects no item, so both notifications report sel=-1, and they carry the combo
    // box's own codes rather than EN_UPDATE and EN_CHANGE.
    EXPECT_EQ(dlg->log, QStringList({"cmd 4610 CBN_EDITUPDATE sel=-1", "cmd 4610 CBN_EDITCHANGE sel=-1"}));
    auto* combo = item<ComboBox>(4610);
    EXPECT_EQ(combo->GetText(), QStringLiteral("x"));
    const int i = combo->AddString(QStringLiteral("Daten"));
    // The value needs more than 32 bits: cut to its lower half it would come back as 0x9ABCDEF0,
    // and both reads below, by method and by message, would fail.
    const std::int64_t big = 0x123456789ABCDEF0LL;
    EXPECT_EQ(combo->SetItemData(i, big), 0);
    EXPECT_EQ(combo->GetItemData(i), big);
    EXPECT_EQ(combo->SendMessage(kxm::CB_GETITEMDATA, i), big);
    // The list holds one item, so index 7 is out of range. Reading its data and selecting it both
    // give CB_ERR, and the combo box still has no selection.
    EXPECT_EQ(combo->GetItemData(7), kxm::CB_ERR);
    EXPECT_EQ(combo->SetCurSel(7), kxm::CB_ERR);
    EXPECT_EQ(combo->GetCurSel(), -1);
    // A start index of -1 searches from the first item. The whole text must match but case is
    // ignored, so "DATEN" finds "Daten".
    EXPECT_EQ(combo->FindStringExact(-1, QStringLiteral("DATEN")), i);
}

TEST(PlatformControlsSorted, SortedComboInsertsInOrder)
{
    Dialog dlg(Dlg(4700, u"Sortiert").dropList(4701, Style(ws::CbsSort)));
    ASSERT_TRUE(dlg.Create());
    auto* combo = dlg.GetDlgItemAs<ComboBox>(4701);
    // AddString returns the place where the item landed. "Mitte" goes to 0; "anfang" sorts before
    // it, takes 0 and moves it to 1; "Zuletzt" goes to 2. Case is ignored: by character code the
    // capital M would come before the small a, and "anfang" would have landed at 1.
    EXPECT_EQ(combo->AddString(QStringLiteral("Mitte")), 0);
    EXPECT_EQ(combo->AddString(QStringLiteral("anfang")), 0);
    EXPECT_EQ(combo->AddString(QStringLiteral("Zuletzt")), 2);
    EXPECT_EQ(UiProbe(&dlg).comboItems(4701), QStringList({"anfang", "Mitte", "Zuletzt"}));
    dlg.DestroyWindow();
}

TEST(PlatformControlsCreated, ADropDownComboKeepsTheHeightOfItsFieldAndASimpleOneTheWholeHeight)
{
    Wnd parent;
    ASSERT_TRUE(parent.Create(new QWidget));
    struct Case
    {
        const char* what;
        std::uint32_t style;
        // True if the control keeps the full height of 400 it was created with, false if it
        // shrinks to the height of its field.
        bool whole;
    };
    const Case cases[] = {
        {"drop-down list", ws::Child | ws::CbsDropDownList, false},
        {"drop-down", ws::Child | ws::CbsDropDown, false},
        {"simple", ws::Child | ws::CbsSimple, true},
    };
    for (const Case& c : cases) {
        ComboBox combo;
        // The height of the original platform's creation rectangle includes the open list.
        ASSERT_TRUE(combo.CreateCtrl(c.style, QRect(10, 20, 200, 400), &parent, 4750)) << c.what;
        const QRect geometry = combo.GetWidget()->geometry();
        EXPECT_EQ(geometry.topLeft(), QPoint(10, 20)) << c.what;
        EXPECT_EQ(geometry.width(), 200) << c.what;
        // Position and width are taken over for all three styles; the height alone depends on the
        // style.
        EXPECT_EQ(geometry.height(), c.whole ? 400 : combo.GetWidget()->sizeHint().height()) << c.what;
        // Guards the check above: with a size hint of 400 or more, a drop-down that kept the full
        // height could not be told from one reduced to its field.
        EXPECT_LT(combo.GetWidget()->sizeHint().height(), 400) << c.what;
    }
}

TEST_F(PlatformControls, UpDownDeltaPosThenBuddyThenScroll)
{
    auto* spin = item<SpinCtrl>(4608);
    EXPECT_EQ(spin->GetBuddy(), item<Edit>(4607)); // UDS_AUTOBUDDY: the control before it
    // QRect::right() is the last column inside the rectangle, so right() + 1 means that the
    // up-down touches its buddy with neither gap nor overlap.
    EXPECT_EQ(spin->GetWidget()->geometry().left(), item<Edit>(4607)->GetWidget()->geometry().right() + 1);
    spin->SetRange(0, 10);
    spin->SetPos(5); // code: the buddy text changes (EN_UPDATE/EN_CHANGE of the buddy), no UDN_DELTAPOS
    EXPECT_EQ(ui->text(4607), QStringLiteral("5"));
    dlg->log.clear();
    ui->spin(4608, +1);
    // UDN_DELTAPOS comes before the change and carries the old position 5 with the step 1. Then
    // the buddy gets the text 6 and notifies like any edit, and last come the scroll messages with
    // the new position 6.
    EXPECT_EQ(dlg->log, QStringList({"notify 4608 UDN_DELTAPOS pos=5 delta=1", "cmd 4607 EN_UPDATE text=6",
                                     "cmd 4607 EN_CHANGE text=6", "vscroll 4608 SB_THUMBPOSITION 6",
                                     "vscroll 4608 SB_ENDSCROLL 6"}));
    dlg->log.clear();
    dlg->vetoDelta = 1;
    ui->spin(4608, +1);
    // A refused step leaves the buddy alone, hence no EN_UPDATE or EN_CHANGE, but both scroll
    // messages are still sent, with the unchanged position 6. A scroll handler must not take them
    // as proof of a change.
    EXPECT_EQ(dlg->log, QStringList({"notify 4608 UDN_DELTAPOS pos=6 delta=1", "vscroll 4608 SB_THUMBPOSITION 6",
                                     "vscroll 4608 SB_ENDSCROLL 6"}));
    EXPECT_EQ(spin->GetPos(), 6);
    dlg->vetoDelta = 0;
    // The position follows the buddy's text (UDS_SETBUDDYINT), and stays in range.
    dlg->SetDlgItemText(4607, QStringLiteral("10"));
    // The step starts from the 10 in the buddy, not from the 6 set earlier: 10 + 1 = 11 is held at
    // the upper limit 10. Had the buddy's text been ignored, the result would be 7.
    ui->spin(4608, +1);
    EXPECT_EQ(spin->GetPos(), 10);
    // Windows' default range is 100..0: the up arrow counts down.
    spin->SetRange(100, 0);
    spin->SetPos(50);
    // With the limits reversed a step of +1 moves towards the upper limit 0, so 50 becomes 49.
    ui->spin(4608, +1);
    EXPECT_EQ(spin->GetPos(), 49);
}

TEST_F(PlatformControls, TabSelChangingSeesTheOldTabAndMayVeto)
{
    auto* tab = item<TabCtrl>(4611);
    tab->InsertItem(0, QStringLiteral("Allgemein"));
    tab->InsertItem(1, QStringLiteral("Extras"));
    // The first tab inserted becomes the current one, and neither this nor the second insertion
    // notifies the parent.
    EXPECT_EQ(tab->GetCurSel(), 0);
    EXPECT_TRUE(dlg->log.isEmpty());
    ui->select(4611, 1);
    EXPECT_EQ(dlg->log, QStringList({"notify 4611 TCN_SELCHANGING cur=0", "notify 4611 TCN_SELCHANGE cur=1"}));
    dlg->log.clear();
    dlg->vetoTab = 1;
    ui->select(4611, 0);
    // After a refusal TCN_SELCHANGE is not sent and tab 1 stays current, so a page switch made in
    // the SELCHANGE handler does not happen.
    EXPECT_EQ(dlg->log, QStringList({"notify 4611 TCN_SELCHANGING cur=1"}));
    EXPECT_EQ(tab->GetCurSel(), 1);
    dlg->log.clear();
    // The return value is the tab that was current before, 1. vetoTab is still 1, but with no
    // TCN_SELCHANGING sent the parent is not asked.
    EXPECT_EQ(tab->SetCurSel(0), 1); // code: no notification
    EXPECT_TRUE(dlg->log.isEmpty());
}

TEST_F(PlatformControls, ProgressRangePositionAndStep)
{
    auto* bar = item<ProgressCtrl>(4612);
    int lo = 0, hi = 0;
    bar->GetRange(lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 100);
    EXPECT_EQ(bar->SetPos(150), 0); // returns the previous position; clamps
    EXPECT_EQ(bar->GetPos(), 100);
    bar->SetRange(0, 20);
    bar->SetPos(15);
    bar->SetStep(10);
    // StepIt returns the position before the step, 15. 15 + 10 = 25 is 5 past the end at 20, and
    // the bar goes to 5, neither staying at 20 nor restarting at 0.
    EXPECT_EQ(bar->StepIt(), 15);
    EXPECT_EQ(bar->GetPos(), 5); // past the end: starts over
    // PBM_DELTAPOS also answers with the old position, 5, and then adds its argument: 5 + 3 = 8.
    EXPECT_EQ(bar->SendMessage(kxm::PBM_DELTAPOS, 3), 5);
    EXPECT_EQ(bar->GetPos(), 8);
    EXPECT_TRUE(dlg->log.isEmpty());
}

TEST_F(PlatformControls, ReflectedNotificationStaysWithTheControl)
{
    platform_control_test::OwnDropCombo own;
    // Ties the dialog's existing control 4609 to this object, so that reflection reaches its
    // OnChildNotify. It is still a ComboBox, which is why the log entries keep their sel= part.
    ASSERT_TRUE(dlg->SubclassDlgItem(4609, &own));
    own.AddString(QStringLiteral("a"));
    ui->select(4609, 0);
    // The drop-down was counted by the control, and the parent's log begins with CBN_SELENDOK; the
    // notifications it did not keep arrive in their usual order.
    EXPECT_EQ(own.ownDrops, 1);
    EXPECT_EQ(dlg->log, QStringList({"cmd 4609 CBN_SELENDOK sel=0", "cmd 4609 CBN_CLOSEUP sel=0",
                                     "cmd 4609 CBN_SELCHANGE sel=0"}));
}

TEST_F(PlatformControls, ButtonMessagesAndDefaultButton)
{
    EXPECT_EQ(dlg->GetDefID(), IDOK);
    // The answer holds two values: the ID in the low word and DC_HASDEFID, the sign that there is
    // a default button, in the high word.
    EXPECT_EQ(dlg->SendMessage(kxm::DM_GETDEFID), MakeWParam(IDOK, kxm::DC_HASDEFID));
    item<Button>(4601)->SendMessage(kxm::BM_SETCHECK, kxm::BST_CHECKED);
    EXPECT_EQ(dlg->IsDlgButtonChecked(4601), 1);
    EXPECT_TRUE(dlg->log.isEmpty());
    // BM_CLICK acts like a click by the user: it turns the check set above from 1 to 0 and
    // notifies, whereas BM_SETCHECK changed the state silently.
    item<Button>(4601)->SendMessage(kxm::BM_CLICK);
    EXPECT_EQ(dlg->log, QStringList({"cmd 4601 BN_CLICKED check=0"}));
    // GetDlgCode returns a set of flags, so the one of interest is masked out before comparing.
    EXPECT_EQ(item<Button>(IDOK)->GetDlgCode() & kxm::DLGC_DEFPUSHBUTTON, kxm::DLGC_DEFPUSHBUTTON);
    // A disabled button cannot be clicked.
    dlg->log.clear();
    item<Button>(4601)->EnableWindow(false);
    ui->click(4601);
    EXPECT_TRUE(dlg->log.isEmpty());
}

TEST_F(PlatformControls, RealWidgetsTakeTheSamePaths)
{
    // The tab bar changed by the user (not through TabCtrl::SetCurSel) is vetoable like UserSelect.
    auto* tab = item<TabCtrl>(4611);
    tab->InsertItem(0, QStringLiteral("Eins"));
    tab->InsertItem(1, QStringLiteral("Zwei"));
    auto* bar = tab->GetWidget()->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    dlg->vetoTab = 1;
    // Changes Qt's own tab bar, past the TabCtrl. QTabBar signals a change after making it, so a
    // refusal has to set the bar back, and the index must be 0 again afterwards.
    bar->setCurrentIndex(1);
    EXPECT_EQ(dlg->log, QStringList({"notify 4611 TCN_SELCHANGING cur=0"}));
    EXPECT_EQ(bar->currentIndex(), 0);
    dlg->vetoTab = 0;
    dlg->log.clear();
    bar->setCurrentIndex(1);
    EXPECT_EQ(dlg->log, QStringList({"notify 4611 TCN_SELCHANGING cur=0", "notify 4611 TCN_SELCHANGE cur=1"}));
    EXPECT_EQ(bar->currentIndex(), 1);

    // The up-down's arrow buttons.
    auto* spin = item<SpinCtrl>(4608);
    spin->SetRange(0, 5);
    dlg->log.clear();
    // The arrow buttons are found by their Qt object names "up" and "down"; renaming them would
    // make findChild return null here.
    spin->GetWidget()->findChild<QToolButton*>(QStringLiteral("up"))->click();
    // Checks the first entry alone, because the buddy and scroll entries of the same step follow
    // it.
    EXPECT_EQ(dlg->log.first(), QStringLiteral("notify 4608 UDN_DELTAPOS pos=0 delta=1"));
    EXPECT_EQ(spin->GetPos(), 1);
    spin->GetWidget()->findChild<QToolButton*>(QStringLiteral("down"))->click();
    EXPECT_EQ(spin->GetPos(), 0);
}

TEST_F(PlatformControls, UpdateHandlerTextReachesAnEditOnlyWhenItChanges)
{
    ItemCmdUI update;
    // The update object works on the control in m_pOther, here the edit itself.
    update.m_nID = 4606;
    update.m_pOther = item<Edit>(4606);
    update.SetText(QStringLiteral("ab"));
    // The edit notifies even when it is given the text it already has, so SetText must compare
    // first. Otherwise the log would hold two pairs instead of one, and a change handler would run
    // on every such pass.
    update.SetText(QStringLiteral("ab")); // an idle pass with the same text notifies nothing
    EXPECT_EQ(dlg->log, QStringList({"cmd 4606 EN_UPDATE text=ab", "cmd 4606 EN_CHANGE text=ab"}));
    EXPECT_EQ(item<Edit>(4606)->GetText(), QStringLiteral("ab"));
}

namespace platform_reflection_test
{
constexpr int kChildId = 5;

/// A child window that keeps WM_COMMAND code 7 and WM_NOTIFY code -100 for itself and lets code 8 and
/// -101 pass on to its parent (a reflect handler answering 0).
class KeepingChild : public Wnd
{
public:
    // Records each notification offered to the child, including those it lets pass, so it shows
    // that the child was asked before the host.
    QStringList seen;
    bool OnChildNotify(uint message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const bool command = message == kxm::WM_COMMAND;
        // Any message other than WM_COMMAND has its lParam read as an NMHDR pointer, so this
        // handler fits only WM_COMMAND and WM_NOTIFY.
        const int code = command ? int(HiWord(wParam)) : reinterpret_cast<const NMHDR*>(lParam)->code;
        seen << QStringLiteral("%1 %2").arg(command ? "cmd" : "notify").arg(code);
        if (result) *result = 0;
        // True keeps the notification and the host's map does not see it; false lets it go on to
        // the parent.
        return code == 7 || code == -100;
    }
};

/// A plain window, as a view or a frame is: its map logs what reaches it.
class HostWindow : public Wnd
{
public:
    QStringList log;
    KeepingChild child;
    HostWindow()
    {
        // The host's widget must exist first, because the child's widget is created inside it.
        Create(new QWidget);
        child.Create(new QWidget(GetWidget()), this, kChildId);
    }
    bool OnChildNotify(uint message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        // Marks a notification offered to the very window that sent it. The expected log does not
        // contain this text, so a single such call fails the test.
        log << QStringLiteral("reflected to the host itself");
        return Wnd::OnChildNotify(message, wParam, lParam, result);
    }
    void OnCommand7() { log << QStringLiteral("cmd 7"); }
    void OnCommand8() { log << QStringLiteral("cmd 8"); }
    void OnNotify100() { log << QStringLiteral("notify -100"); }
    void OnNotify101() { log << QStringLiteral("notify -101"); }
    KXW_DECLARE_MAP();
};
// The codes the child keeps, 7 and -100, have entries too. Without them their absence from the
// host's log would prove nothing, since no handler could have logged them.
KXW_MAP(HostWindow, Wnd)
    .onControl(7, kChildId, &HostWindow::OnCommand7)
    .onControl(8, kChildId, &HostWindow::OnCommand8)
    .onNotify(kChildId, -100, &HostWindow::OnNotify100)
    .onNotify(kChildId, -101, &HostWindow::OnNotify101);
} // namespace platform_reflection_test

TEST(PlatformReflection, AnyWindowOffersItsChildrensNotificationsToThemFirst)
{
    platform_reflection_test::HostWindow host;
    const Handle child = host.child.GetSafeHwnd();
    host.SendMessage(kxm::WM_COMMAND, MakeWParam(platform_reflection_test::kChildId, 7), child.toLParam());
    host.SendMessage(kxm::WM_COMMAND, MakeWParam(platform_reflection_test::kChildId, 8), child.toLParam());
    for (const int code : {-100, -101}) {
        // A local structure is enough, as SendMessage returns after the message has been handled
        // and the pointer is not needed beyond that.
        NMHDR hdr;
        hdr.hwndFrom = child;
        hdr.idFrom = platform_reflection_test::kChildId;
        hdr.code = code;
        host.SendMessage(kxm::WM_NOTIFY, WPARAM(hdr.idFrom), reinterpret_cast<LPARAM>(&hdr));
    }
    // The host's own notification, as a list view sends its header's to itself: no reflection.
    NMHDR own;
    own.hwndFrom = host.GetSafeHwnd();
    // Carries the child's ID so that the map entry for -101 matches, while hwndFrom names the
    // host. The sender's handle, not the ID, must decide whether the child is asked.
    own.idFrom = platform_reflection_test::kChildId;
    own.code = -101;
    host.SendMessage(kxm::WM_NOTIFY, WPARAM(own.idFrom), reinterpret_cast<LPARAM>(&own));
    // The child was offered four notifications and not the host's own fifth.
    EXPECT_EQ(host.child.seen, QStringList({"cmd 7", "cmd 8", "notify -100", "notify -101"}));
    // The host logs the two the child let pass, then -101 a second time for its own notification.
    EXPECT_EQ(host.log, QStringList({"cmd 8", "notify -101", "notify -101"}));
    host.DestroyWindow();
}

namespace platform_datetime_test
{
constexpr int kPickerId = 4711;

/// A window whose map counts the picker's change notifications, as the pages with a date do.
class PickerHost : public Wnd
{
public:
    int changes = 0;
    DateTimeCtrl picker;
    PickerHost()
    {
        Create(new QWidget);
        // The picker is created as a child of this window and with kPickerId, the ID the map entry
        // below listens for.
        picker.CreateCtrl(0, QRect(0, 0, 120, 20), this, kPickerId);
    }
    void OnChanged() { ++changes; }
    KXW_DECLARE_MAP();
};
KXW_MAP(PickerHost, Wnd).onNotify(kPickerId, kxm::DTN_DATETIMECHANGE, &PickerHost::OnChanged);
} // namespace platform_datetime_test

// A date the user picks reaches the parent as DTN_DATETIMECHANGE with the new value; one the program shows does not.
TEST(PlatformDateTime, TheUsersChangeIsToldToTheParentAndTheProgramsIsNot)
{
    platform_datetime_test::PickerHost host;
    host.picker.SetTime(QDateTime(QDate(2027, 1, 3), QTime(0, 0)));
    EXPECT_EQ(host.changes, 0) << "shown by the program";
    auto* edit = qobject_cast<QDateTimeEdit*>(host.picker.GetWidget());
    ASSERT_NE(edit, nullptr);
    // Setting the Qt widget directly goes past DateTimeCtrl::SetTime and so counts as the user's
    // change. The date must differ from the one shown, 3 January, because QDateTimeEdit signals
    // nothing for an equal value.
    edit->setDateTime(QDateTime(QDate(2027, 1, 20), QTime(0, 0)));
    EXPECT_EQ(host.changes, 1);
    QDateTime value;
    ASSERT_TRUE(host.picker.GetTime(value));
    EXPECT_EQ(value.date(), QDate(2027, 1, 20));
    host.DestroyWindow();
}
