// The core of the platform layer: window objects and handles, message maps, posted messages,
// timers on the manual clock, object-versus-window lifetime, command routing and update UI on idle.

#include "platform/KxApp.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCommandRouter.h"
#include "platform/KxHandle.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "platform/KxPostedMessageEvent.h"
#include "platform/KxWnd.h"
#include "testsupport/KxManualClock.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{
// Shared event log. Handlers, destructors and command targets append short texts to it, so one
// list shows the order of steps across several objects. It outlives the single test, so a test
// that compares it must clear it first.
QStringList g_log;

// Deletes the objects waiting on deleteLater(). Without a running event loop, processEvents()
// leaves DeferredDelete events in the queue, so a test that expects a widget to be gone has to
// send them explicitly. The null receiver takes in the objects of the whole thread.
void DeleteLater()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// Runs the event loop (blocking waits included) for ms milliseconds.
void RunLoop(int ms)
{
    QEventLoop loop;
    // Armed before exec(), because exec() does not return until something calls quit().
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// --- a base window and a derived one with maps -------------------------------------------------

class BaseWnd : public kxw::Wnd
{
public:
    int baseOnly = 0;
    // Stays 0 while the derived map's entry for command 101 takes precedence over the one in this
    // class.
    int sharedInBase = 0;
    void OnBaseOnly() { ++baseOnly; }
    void OnSharedBase() { ++sharedInBase; }
    KXW_DECLARE_MAP();
};

// Command 101 appears again in the map of DerivedWnd, while 100 exists only here. The pair lets a
// test tell overriding from falling back to the base map.
KXW_MAP(BaseWnd, kxw::Wnd)
    .onCommand(100, &BaseWnd::OnBaseOnly)
    .onCommand(101, &BaseWnd::OnSharedBase);

// General purpose recording window. Handlers store what they received, so a test can check both
// that a message arrived and how its parameters were decoded.
class DerivedWnd : public BaseWnd
{
public:
    int sharedInDerived = 0;
    QList<kxw::ListClick> clicks;
    // Runs parallel to clicks. An entry is null if the handle in lParam no longer belonged to a
    // window.
    QList<kxw::Wnd*> clickSources;
    QList<uint> timers;
    QList<kxw::WPARAM> setActive;
    // Taken inside the handler, because afterwards the window is visible whether or not the
    // message came before the show.
    bool visibleAtSetActive = false;
    int range = 0;
    int notified = 0;
    kxw::LRESULT lastNotifyResult = 0;

    void OnSharedDerived() { ++sharedInDerived; }
    void OnListClick(kxw::ListClick click, kxw::Wnd* list)
    {
        clicks.append(click);
        clickSources.append(list);
    }
    void OnTimer(uint id) { timers.append(id); }
    kxw::LRESULT OnSetActive(kxw::WPARAM w)
    {
        setActive.append(w);
        visibleAtSetActive = IsWindowVisible();
        // The text is the numeric value of kxm::SetActive, so the log shows where the message fell
        // among other steps.
        g_log << QStringLiteral("1033");
        return 0;
    }
    void OnRange(uint id) { range = int(id); }
    void OnNotifyClick(kxw::NMHDR* header, kxw::LRESULT* result)
    {
        // Keeps the code rather than a flag, so 0 means the handler did not run. The value stored
        // through result becomes the return value of SendMessage.
        notified = header->code;
        *result = 77;
    }
    KXW_DECLARE_MAP();
};

// The second argument names the class whose map is searched next when no entry here matches. The
// notify entry needs both the id 300 and the code NM_CLICK.
KXW_MAP(DerivedWnd, BaseWnd)
    .onCommand(101, &DerivedWnd::OnSharedDerived)
    .on(kxm::ListClick, &DerivedWnd::OnListClick)
    .on(kxm::SetActive, &DerivedWnd::OnSetActive)
    .onTimer(&DerivedWnd::OnTimer)
    .onCommandRange(200, 210, &DerivedWnd::OnRange)
    .onNotify(300, kxm::NM_CLICK, &DerivedWnd::OnNotifyClick);

std::unique_ptr<DerivedWnd> MakeDerived()
{
    auto wnd = std::make_unique<DerivedWnd>();
    // EXPECT and not ASSERT: the ASSERT macros of gtest return without a value, which does not
    // compile in a function that returns the window.
    EXPECT_TRUE(wnd->Create(new QWidget));
    return wnd;
}
} // namespace

TEST(PlatformMessageMap, DerivedMapIsSearchedBeforeBase)
{
    auto wnd = MakeDerived();
    // WM_COMMAND carries the command id in the low word and the notification code in the high word
    // of wParam.
    wnd->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(101, 0), 0);
    EXPECT_EQ(wnd->sharedInDerived, 1);
    EXPECT_EQ(wnd->sharedInBase, 0);
    wnd->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(100, 0), 0);
    EXPECT_EQ(wnd->baseOnly, 1);
    // 205 lies within 200 to 210. The handler receives the id itself, not an offset into the
    // range, so range becomes 205 and not 5.
    wnd->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(205, kxm::BN_CLICKED), 0);
    EXPECT_EQ(wnd->range, 205);
}

TEST(PlatformMessageMap, TypedParametersDecodeTheSuitesPackings)
{
    auto wnd = MakeDerived();
    auto list = MakeDerived();
    // 1030: row 12, column 3, double click; lParam the list's handle.
    const kxw::WPARAM w = 12 * 1000 + 3 * 10 + 2;
    // The packing is decimal: 12 * 1000 + 3 * 10 + 2 = 12032, with the row in the thousands, the
    // column in the two digits below and the kind of click in the last one.
    EXPECT_EQ((kxw::ListClick{12, 3, kxw::ListClick::DoubleClick}.encode()), w);
    // Sends the packed number through the map, which has to turn wParam into a ListClick and
    // lParam into a window pointer before it calls the typed handler.
    wnd->SendMessage(kxm::ListClick, w, list->GetSafeHwnd().toLParam());
    ASSERT_EQ(wnd->clicks.size(), 1);
    EXPECT_EQ(wnd->clicks[0], (kxw::ListClick{12, 3, 2}));
    EXPECT_EQ(wnd->clickSources[0], list.get());
    // -1: focus message of an empty list.
    EXPECT_EQ(kxw::ListClick::decode(-1).row, -1);
    // Splitting -1 into digits would not give row -1, so the value has to be recognised as a
    // whole.
    EXPECT_EQ(kxw::ListClick::decode(-1).kind, kxw::ListClick::FocusMove);
    // 1031: row 7 state 2 single, and the range end -12.
    EXPECT_EQ((kxw::ListCheck{7, 2, 1}.encode()), 721);
    EXPECT_EQ(kxw::ListCheck::decode(721).row, 7);
    EXPECT_EQ(kxw::ListCheck::decode(721).state, 2);
    EXPECT_TRUE(kxw::ListCheck::decode(-12).rangeEnd);
    // Pins the numbers themselves. Code that uses only the names would go on working after a
    // renumbering, and the literal values used elsewhere would no longer match.
    EXPECT_EQ(kxm::ListClick, 1030u);
    EXPECT_EQ(kxm::SetActive, 1033u);
    EXPECT_EQ(kxm::TextViewClosed, 1037u);
    EXPECT_EQ(kxm::TaskEnded, 1045u);
    EXPECT_EQ(kxm::ComboClosed, 1060u);
    EXPECT_EQ(ID_APPLY_NOW, 12321);
    EXPECT_EQ(IDHELP, 9);
}

TEST(PlatformMessageMap, NotifyEntriesMatchIdAndCode)
{
    auto wnd = MakeDerived();
    kxw::NMHDR header;
    header.idFrom = 300;
    header.code = kxm::NM_DBLCLK;
    // The header travels as a raw pointer in lParam. A local variable is enough because
    // SendMessage returns only after the handler has run. No entry matches the double click, so
    // the result is 0.
    EXPECT_EQ(wnd->SendMessage(kxm::WM_NOTIFY, 300, reinterpret_cast<kxw::LPARAM>(&header)), 0);
    EXPECT_EQ(wnd->notified, 0);
    header.code = kxm::NM_CLICK;
    // Only the code differs from the send above, which shows that the id alone does not select the
    // entry. 77 is the value OnNotifyClick stores.
    EXPECT_EQ(wnd->SendMessage(kxm::WM_NOTIFY, 300, reinterpret_cast<kxw::LPARAM>(&header)), 77);
    EXPECT_EQ(wnd->notified, kxm::NM_CLICK);
}

TEST(PlatformHandle, StaleHandleInLParamResolvesToNull)
{
    auto wnd = MakeDerived();
    auto list = MakeDerived();
    // Copied before the window is destroyed, because the object reports a null handle afterwards.
    const kxw::Handle h = list->GetSafeHwnd();
    ASSERT_FALSE(h.isNull());
    EXPECT_EQ(kxw::Wnd::FromHandle(h), list.get());
    EXPECT_EQ(kxw::Wnd::FromLParam(h.toLParam()), list.get());

    list->DestroyWindow();
    EXPECT_EQ(kxw::Wnd::FromHandle(h), nullptr);
    EXPECT_EQ(kxw::Wnd::FromLParam(h.toLParam()), nullptr);
    EXPECT_TRUE(list->GetSafeHwnd().isNull());
    // The message is still delivered although its source is gone. Handlers with a window parameter
    // therefore have to expect a null pointer.
    wnd->SendMessage(kxm::ListClick, 5, h.toLParam());
    ASSERT_EQ(wnd->clickSources.size(), 1);
    EXPECT_EQ(wnd->clickSources[0], nullptr);

    // One window object per widget.
    kxw::Wnd second;
    EXPECT_FALSE(second.Create(wnd->GetWidget()));

    // A new window never gets the old handle back.
    ASSERT_TRUE(list->Create(new QWidget));
    // The same object gets a different handle, so a number kept in an old lParam cannot suddenly
    // name the new window.
    EXPECT_NE(list->GetSafeHwnd(), h);
    EXPECT_EQ(kxw::Wnd::FromHandle(h), nullptr);
}

// --- posted messages ------------------------------------------------------------------------------

namespace
{
/// Posts 1033 to itself while it is being set up (as OnInitDialog does), then shows.
class InitPostingWnd : public DerivedWnd
{
public:
    // Would become true if PostMessage called the handler directly, as SendMessage does.
    bool deliveredDuringSetUp = false;
    void SetUp()
    {
        // Posted before the show on purpose: the handler must nevertheless find the window
        // visible.
        PostMessage(kxm::SetActive, 9, 0);
        deliveredDuringSetUp = !setActive.isEmpty();
        g_log << QStringLiteral("show");
        ShowWindow(kxm::SW_SHOW);
    }
};
} // namespace

TEST(PlatformPostedMessage, MessagePostedToItselfArrivesAfterTheHandlerAndTheShow)
{
    g_log.clear();
    InitPostingWnd wnd;
    ASSERT_TRUE(wnd.Create(new QWidget));
    wnd.SetUp();
    EXPECT_FALSE(wnd.deliveredDuringSetUp);
    // No events have been processed yet, so neither the post nor the show may have delivered the
    // message.
    EXPECT_TRUE(wnd.setActive.isEmpty());
    EXPECT_TRUE(kxw::PostedMessageEvent::hasPending());
    QCoreApplication::processEvents();
    ASSERT_EQ(wnd.setActive.size(), 1);
    EXPECT_EQ(wnd.setActive[0], 9);
    EXPECT_TRUE(wnd.visibleAtSetActive);
    EXPECT_EQ(g_log, (QStringList{QStringLiteral("show"), QStringLiteral("1033")}));
    EXPECT_FALSE(kxw::PostedMessageEvent::hasPending());
}

TEST(PlatformPostedMessage, PumpOneDeliversInOrderAndOnlyOnce)
{
    auto wnd = MakeDerived();
    wnd->PostMessage(kxm::SetActive, 1, 0);
    wnd->PostMessage(kxm::SetActive, 2, 0);
    EXPECT_EQ(kxw::PostedMessageEvent::pendingCount(wnd->GetSafeHwnd()), 2);
    // Delivers a single message straight from the pending queue, without the event loop. The
    // second one stays for processEvents() below.
    EXPECT_TRUE(kxw::PostedMessageEvent::pumpOne());
    EXPECT_EQ(wnd->setActive, (QList<kxw::WPARAM>{1}));
    QCoreApplication::processEvents(); // the queued event of the first finds nothing left
    // The value 1 would appear twice if a message that was already pumped were delivered again by
    // its queued event.
    EXPECT_EQ(wnd->setActive, (QList<kxw::WPARAM>{1, 2}));
    EXPECT_FALSE(kxw::PostedMessageEvent::pumpOne());
}

TEST(PlatformPostedMessage, MessageToDestroyedWindowIsDropped)
{
    auto wnd = MakeDerived();
    wnd->PostMessage(kxm::SetActive, 1, 0);
    wnd->DestroyWindow();
    // The pending message is discarded by the destruction itself. It does not wait in the queue
    // until delivery finds no window.
    EXPECT_FALSE(kxw::PostedMessageEvent::hasPending());
    QCoreApplication::processEvents();
    EXPECT_TRUE(wnd->setActive.isEmpty());
    EXPECT_FALSE(wnd->PostMessage(kxm::SetActive, 2, 0)); // no window, no post
}

// --- timers ---------------------------------------------------------------------------------------

TEST(PlatformTimer, AutosaveTimer10007FiresOnTheManualClock)
{
    // Created before the window, so that it is installed when SetTimer runs. Locals are destroyed
    // in reverse order, so it also outlives the window and its timers.
    kxw::ManualClock clock;
    auto frame = MakeDerived();
    // 30 * 60 * 1000 = 1,800,000 ms, half an hour that the manual clock skips without waiting.
    const uint period = 30 * 60 * 1000;
    EXPECT_EQ(frame->SetTimer(10007, period), 10007u);
    // One millisecond short of the period: nothing may fire yet. The next single millisecond
    // reaches the due time exactly.
    clock.Advance(period - 1);
    EXPECT_TRUE(frame->timers.isEmpty());
    clock.Advance(1);
    EXPECT_EQ(frame->timers, (QList<uint>{10007}));
    // One step over two periods must fire twice and not collapse into one call: 1 + 2 = 3.
    clock.Advance(2 * qint64(period));
    EXPECT_EQ(frame->timers.size(), 3);
    EXPECT_TRUE(frame->KillTimer(10007));
    // The first call removed the timer, so the second reports that there was none.
    EXPECT_FALSE(frame->KillTimer(10007));
    clock.Advance(period);
    EXPECT_EQ(frame->timers.size(), 3);
}

TEST(PlatformTimer, SetTimerTwiceWithOneIdReplacesThePeriod)
{
    kxw::ManualClock clock;
    auto wnd = MakeDerived();
    wnd->SetTimer(2200, 100);
    // The first timer is now 50 ms from its expiry at 100. Setting it again at 50 moves the expiry
    // to 50 + 300 = 350.
    clock.Advance(50);
    wnd->SetTimer(2200, 300); // replaces: next expiry 300 ms from now, no second timer
    EXPECT_EQ(wnd->Timers().Count(), 1);
    EXPECT_EQ(wnd->Timers().Period(2200), 300u);
    EXPECT_EQ(clock.ActiveTimers(), 1);
    // Reaches 349, well past the old expiry at 100. The steps below reach 350 for the first call
    // and 650 for the second.
    clock.Advance(299);
    EXPECT_TRUE(wnd->timers.isEmpty());
    clock.Advance(1);
    EXPECT_EQ(wnd->timers, (QList<uint>{2200}));
    clock.Advance(300);
    EXPECT_EQ(wnd->timers.size(), 2);
}

TEST(PlatformTimer, TimersFireInDueOrderAndDieWithTheWindow)
{
    kxw::ManualClock clock;
    auto a = MakeDerived();
    auto b = MakeDerived();
    a->SetTimer(1000, 200);
    b->SetTimer(2660, 100);
    g_log.clear();
    // Advance returns the number of expiries. Up to and including 400, a fires at 200 and 400, and
    // b at 100, 200, 300 and 400, which makes 2 + 4.
    EXPECT_EQ(clock.Advance(400), 2 + 4);
    EXPECT_EQ(a->timers.size(), 2);
    EXPECT_EQ(b->timers.size(), 4);
    b->DestroyWindow();
    EXPECT_EQ(clock.ActiveTimers(), 1);
    // From 400 to 600 only the timer of a is left, and it expires once, at 600.
    EXPECT_EQ(clock.Advance(200), 1);
    EXPECT_EQ(b->timers.size(), 4);
    EXPECT_EQ(b->SetTimer(1, 10), 0u); // no window, no timer
}

TEST(PlatformTimer, TimerRunsOnQtWhenNoManualClockIsInstalled)
{
    auto wnd = MakeDerived();
    wnd->SetTimer(1000, 10);
    QEventLoop loop;
    // Upper limit for the wait, so that a timer that does not fire makes the test fail after two
    // seconds instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(2000);
    // Ends when the window's timer has fired or the guard has run out, since a single-shot QTimer
    // is inactive after its timeout. WaitForMoreEvents sleeps between events, and the guard's own
    // expiry wakes it for the last check.
    while (wnd->timers.isEmpty() && guard.isActive())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_FALSE(wnd->timers.isEmpty());
    wnd->KillTimer(1000);
}

// --- object versus window -------------------------------------------------------------------------

namespace
{
// Logs the steps of its teardown under its own name, with the destructor as a separate entry, so a
// test can tell the end of the window from the end of the object.
class LifeWnd : public kxw::Wnd
{
public:
    explicit LifeWnd(QString name) : m_name(std::move(name)) {}
    ~LifeWnd() override { g_log << m_name + QStringLiteral(".~"); }

    // Set this only for an object created with new, and do not use the pointer after
    // DestroyWindow().
    bool deleteInPostNcDestroy = false;

protected:
    void OnDestroy() override { g_log << m_name + QStringLiteral(".OnDestroy"); }
    void PostNcDestroy() override
    {
        g_log << m_name + QStringLiteral(".PostNcDestroy");
        // The deletion has to be the last step, because m_name and the flag are gone with the
        // object.
        if (deleteInPostNcDestroy)
            delete this;
    }

private:
    QString m_name;
};
} // namespace

TEST(PlatformLifetime, DestroyWindowOrderAndTheObjectLivesOn)
{
    g_log.clear();
    // The three objects live on the stack and have to survive their windows. Their destructors log
    // only at the end of the test, after the comparison, so no ".~" entry is expected.
    LifeWnd parent(QStringLiteral("parent"));
    LifeWnd child(QStringLiteral("child"));
    LifeWnd owned(QStringLiteral("owned"));
    ASSERT_TRUE(parent.Create(new QWidget));
    ASSERT_TRUE(child.Create(new QWidget, &parent, 1001));
    // A QDialog remains a top-level window when it is given a parent. That makes this window owned
    // by the parent, not a child inside it.
    auto* ownedWidget = new QDialog;
    ASSERT_TRUE(owned.Create(ownedWidget, &parent));
    EXPECT_EQ(parent.GetDlgItem(1001), &child);
    EXPECT_EQ(child.GetParent(), &parent);
    EXPECT_TRUE(ownedWidget->isWindow());
    // A QPointer becomes null when its widget is deleted. It is needed because parent.GetWidget()
    // already returns null while the widget still exists.
    QPointer<QWidget> parentWidget = parent.GetWidget();
    parent.ShowWindow(kxm::SW_SHOW);

    ASSERT_TRUE(parent.DestroyWindow());
    // Owned windows first, then the parent's OnDestroy, its children, and PostNcDestroy last.
    EXPECT_EQ(g_log, (QStringList{QStringLiteral("owned.OnDestroy"), QStringLiteral("owned.PostNcDestroy"),
                                  QStringLiteral("parent.OnDestroy"), QStringLiteral("child.OnDestroy"),
                                  QStringLiteral("child.PostNcDestroy"), QStringLiteral("parent.PostNcDestroy")}));
    EXPECT_FALSE(parent.IsWindow());
    EXPECT_FALSE(child.IsWindow());
    EXPECT_EQ(parent.GetWidget(), nullptr);
    ASSERT_FALSE(parentWidget.isNull()); // the widget goes later
    EXPECT_FALSE(parentWidget->isVisible());
    DeleteLater();
    EXPECT_TRUE(parentWidget.isNull());
    // Without a window there is nothing left to destroy, and the call reports that instead of
    // running the callbacks again.
    EXPECT_FALSE(parent.DestroyWindow());
}

TEST(PlatformLifetime, PostNcDestroyMayDeleteTheObject)
{
    g_log.clear();
    auto* wnd = new LifeWnd(QStringLiteral("task"));
    wnd->deleteInPostNcDestroy = true;
    ASSERT_TRUE(wnd->Create(new QWidget));
    // The object deletes itself during this call, so wnd is dangling afterwards and only the log
    // may be read.
    wnd->DestroyWindow();
    EXPECT_EQ(g_log, (QStringList{QStringLiteral("task.OnDestroy"), QStringLiteral("task.PostNcDestroy"),
                                  QStringLiteral("task.~")}));
    DeleteLater();
}

TEST(PlatformLifetime, CloseRequestBecomesWmCloseAndDestroysByDefault)
{
    g_log.clear();
    LifeWnd wnd(QStringLiteral("w"));
    ASSERT_TRUE(wnd.Create(new QWidget));
    wnd.ShowWindow(kxm::SW_SHOW);
    QPointer<QWidget> widget = wnd.GetWidget();
    // Closes from the Qt side, without calling the window object. The default handling must lead
    // to the same teardown as DestroyWindow().
    widget->close();
    EXPECT_FALSE(wnd.IsWindow());
    // There is no "w.~" entry: closing ends the window, while the object stays until the end of
    // the scope.
    EXPECT_EQ(g_log, (QStringList{QStringLiteral("w.OnDestroy"), QStringLiteral("w.PostNcDestroy")}));
    DeleteLater();
    EXPECT_TRUE(widget.isNull());
}

TEST(PlatformLifetime, WidgetDeletedByQtTearsTheWindowDown)
{
    g_log.clear();
    LifeWnd parent(QStringLiteral("p"));
    LifeWnd child(QStringLiteral("c"));
    auto* top = new QWidget;
    ASSERT_TRUE(parent.Create(top));
    // The child's widget is a Qt child of top, so the single delete below removes both widgets.
    ASSERT_TRUE(child.Create(new QWidget(top), &parent, 5));
    delete top;
    EXPECT_FALSE(parent.IsWindow());
    EXPECT_FALSE(child.IsWindow());
    // Only the presence of the entries is checked, so this test does not fix an order between
    // parent and child.
    EXPECT_TRUE(g_log.contains(QStringLiteral("p.PostNcDestroy")));
    EXPECT_TRUE(g_log.contains(QStringLiteral("c.PostNcDestroy")));
    DeleteLater();
}

namespace
{
/// A dialog-like window with a push button whose click deletes the window object in its handler.
class SelfDeletingWnd : public kxw::Wnd
{
public:
    // Static, because the counts are read after the object has deleted itself.
    static int s_posted;
    static int s_deleted;
    kxw::Wnd button;

    SelfDeletingWnd()
    {
        Create(new QWidget);
        auto* push = new QPushButton(QStringLiteral("OK"), GetWidget());
        button.Create(push, this, IDOK);
        // The context object comes from the button member, not from the QPushButton. The member
        // goes with this object while the QPushButton lives a little longer, so a later click does
        // not reach the lambda with a dangling this.
        QObject::connect(push, &QPushButton::clicked, button.Context(), [this]() {
            // The control notifies its parent, as a Win32 button does.
            SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(IDOK, kxm::BN_CLICKED), button.GetSafeHwnd().toLParam());
        });
    }
    ~SelfDeletingWnd() override { ++s_deleted; }

    void OnOK()
    {
        PostMessage(kxm::SetActive); // to itself, dropped below
        // No member may be used from here on, neither in this handler nor in the lambda that sent
        // the command. The send is the last statement there for that reason.
        delete this;
    }
    kxw::LRESULT OnPosted()
    {
        ++s_posted;
        return 0;
    }
    KXW_DECLARE_MAP();
};
int SelfDeletingWnd::s_posted = 0;
int SelfDeletingWnd::s_deleted = 0;

KXW_MAP(SelfDeletingWnd, kxw::Wnd)
    .onCommand(IDOK, &SelfDeletingWnd::OnOK)
    .on(kxm::SetActive, &SelfDeletingWnd::OnPosted);
} // namespace

TEST(PlatformLifetime, WindowObjectDeletedInsideItsOwnButtonHandler)
{
    // The counters are static and keep their values when the test is repeated in one process.
    SelfDeletingWnd::s_posted = 0;
    SelfDeletingWnd::s_deleted = 0;
    auto* wnd = new SelfDeletingWnd;
    wnd->ShowWindow(kxm::SW_SHOW);
    wnd->PostMessage(kxm::SetActive); // waiting before the click
    QPointer<QWidget> widget = wnd->GetWidget();
    QPointer<QPushButton> push = qobject_cast<QPushButton*>(wnd->button.GetWidget());
    // Handle and widget pointers are copied before the click, since wnd may not be touched after
    // it.
    const kxw::Handle handle = wnd->GetSafeHwnd();
    ASSERT_TRUE(push);

    push->click(); // the handler deletes the object while the button is emitting

    EXPECT_EQ(SelfDeletingWnd::s_deleted, 1);
    EXPECT_EQ(kxw::Wnd::FromHandle(handle), nullptr);
    ASSERT_FALSE(widget.isNull()); // the widget goes later
    EXPECT_FALSE(widget->isVisible());
    push->click(); // the connection is gone with the object: nothing happens
    EXPECT_EQ(SelfDeletingWnd::s_deleted, 1);
    // Gives a posted message that was wrongly kept the chance to arrive before s_posted is
    // checked.
    QCoreApplication::processEvents();
    DeleteLater();
    EXPECT_TRUE(widget.isNull());
    EXPECT_TRUE(push.isNull());
    EXPECT_EQ(SelfDeletingWnd::s_posted, 0); // both posted messages were dropped
    EXPECT_FALSE(kxw::PostedMessageEvent::hasPending());
}

// --- command routing and update UI ----------------------------------------------------------------

namespace
{
// Common handlers of the five routing targets. The derived classes differ only in their maps, and
// the logged name tells which one was reached.
class TargetPlatformCore : public kxw::CmdTarget
{
public:
    explicit TargetPlatformCore(QString name) : name(std::move(name)) {}
    QString name;
    void Record() { g_log << name; }
    void RecordEx() { g_log << name + QStringLiteral("!"); }
    // The "?" marks a target that saw the command but did not consume it. The result false makes
    // the router go on to the next target.
    bool PassOn(uint) // ON_COMMAND_EX: not handled, route on
    {
        g_log << name + QStringLiteral("?");
        return false;
    }
    void DisableIt(kxw::CmdUI* ui) { ui->Enable(false); }
};

class ViewT : public TargetPlatformCore
{
public:
    using TargetPlatformCore::TargetPlatformCore;
    KXW_DECLARE_MAP();
};
KXW_MAP(ViewT, kxw::CmdTarget).onCommand(1, &ViewT::Record).onCommand(5, &ViewT::PassOn);

class DocT : public TargetPlatformCore
{
public:
    using TargetPlatformCore::TargetPlatformCore;
    KXW_DECLARE_MAP();
};
KXW_MAP(DocT, kxw::CmdTarget).onCommand(1, &DocT::Record).onCommand(2, &DocT::Record).onCommand(5, &DocT::Record);

class ChildT : public TargetPlatformCore
{
public:
    using TargetPlatformCore::TargetPlatformCore;
    KXW_DECLARE_MAP();
};
// Command 6 has an update handler here but its command handler is in MainT. The two are therefore
// found at different places in the chain.
KXW_MAP(ChildT, kxw::CmdTarget).onCommand(3, &ChildT::Record).onUpdateUI(6, &ChildT::DisableIt);

class MainT : public TargetPlatformCore
{
public:
    using TargetPlatformCore::TargetPlatformCore;
    KXW_DECLARE_MAP();
};
// ChildT and DocT stand earlier in the chain with entries for 3 and 2, so of these three entries
// only the one for 6 can be reached in the test below.
KXW_MAP(MainT, kxw::CmdTarget).onCommand(2, &MainT::Record).onCommand(3, &MainT::Record).onCommand(6, &MainT::Record);

class AppT : public TargetPlatformCore
{
public:
    using TargetPlatformCore::TargetPlatformCore;
    KXW_DECLARE_MAP();
};
KXW_MAP(AppT, kxw::CmdTarget).onCommand(4, &AppT::Record);
} // namespace

TEST(PlatformCommandRouter, RoutesViewDocumentChildFrameMainFrameApp)
{
    ViewT view(QStringLiteral("view"));
    DocT doc(QStringLiteral("doc"));
    ChildT child(QStringLiteral("child"));
    MainT main(QStringLiteral("main"));
    AppT app(QStringLiteral("app"));
    // The order of the list is the order of the search.
    const kxw::CommandRouter::Chain chain{&view, &doc, &child, &main, &app};

    g_log.clear();
    // Command 6 is left out because its update handler disables it. It is checked separately
    // below.
    for (uint id : {1u, 2u, 3u, 4u, 5u, 7u})
        kxw::CommandRouter::Route(chain, id);
    // 1: view before doc; 2: doc before main; 3: child before main; 4: app; 5: the view passes on; 7: nobody.
    EXPECT_EQ(g_log, (QStringList{QStringLiteral("view"), QStringLiteral("doc"), QStringLiteral("child"),
                                  QStringLiteral("app"), QStringLiteral("view?"), QStringLiteral("doc")}));
    EXPECT_FALSE(kxw::CommandRouter::Route(chain, 7));

    // Command 6: the child frame's update handler disables it, so the main frame's handler is not run.
    g_log.clear();
    EXPECT_FALSE(kxw::CommandRouter::IsEnabled(chain, 6));
    // The result is true although the log stays empty, so a true result does not mean that a
    // command handler ran.
    EXPECT_TRUE(kxw::CommandRouter::Execute(chain, 6));
    EXPECT_TRUE(g_log.isEmpty());
    EXPECT_TRUE(kxw::CommandRouter::IsEnabled(chain, 2));
    // The last argument decides about a command without any handler: true disables it, false
    // leaves it enabled.
    EXPECT_FALSE(kxw::CommandRouter::IsEnabled(chain, 7, true)); // no handler anywhere
    EXPECT_TRUE(kxw::CommandRouter::IsEnabled(chain, 7, false));

    // The router as a target of update requests.
    kxw::CommandRouter router(chain);
    kxw::TestCmdUI ui;
    ui.m_nID = 6;
    // DoUpdate returns whether an update handler was found. Here that is DisableIt, reached
    // through the router.
    EXPECT_TRUE(ui.DoUpdate(&router, false));
    EXPECT_FALSE(ui.enabled);
    kxw::TestCmdUI none;
    none.m_nID = 7;
    EXPECT_FALSE(none.DoUpdate(&router, true));
    EXPECT_FALSE(none.enabled);
    kxw::TestCmdUI handled;
    handled.m_nID = 3;
    // Command 3 has no update handler, but a command handler exists. That is enough to keep it
    // enabled even with the disabling flag set.
    handled.DoUpdate(&router, true);
    EXPECT_TRUE(handled.enabled);
}

namespace
{
/// A dialog-like window: child controls 2471 (check box) and 2472 (button), updated on WM_KICKIDLE.
class IdleDialog : public kxw::Wnd
{
public:
    kxw::Wnd check;
    kxw::Wnd button;
    // Id 2473 has no entry in the map, so its state depends only on the flag passed to
    // UpdateDialogControls.
    kxw::Wnd unhandled;
    // The state that the update handlers translate into check mark, enabling and text. Changing it
    // has no visible effect until the next update pass.
    bool onlyMarked = false;
    int kicks = 0;

    IdleDialog()
    {
        Create(new QWidget);
        check.Create(new QCheckBox(GetWidget()), this, 2471);
        button.Create(new QPushButton(GetWidget()), this, 2472);
        unhandled.Create(new QPushButton(GetWidget()), this, 2473);
    }
    kxw::LRESULT OnKickIdle()
    {
        ++kicks;
        // With false, controls without an update handler keep their state.
        UpdateDialogControls(this, false);
        return 0;
    }
    void OnUpdateOnly(kxw::CmdUI* ui)
    {
        ui->SetCheck(onlyMarked ? 1 : 0);
        ui->Enable(true);
    }
    void OnUpdateButton(kxw::CmdUI* ui)
    {
        ui->Enable(onlyMarked);
        ui->SetText(onlyMarked ? QStringLiteral("&Nur markierte") : QStringLiteral("&Alle"));
    }
    KXW_DECLARE_MAP();
};
KXW_MAP(IdleDialog, kxw::Wnd)
    .on(kxm::WM_KICKIDLE, &IdleDialog::OnKickIdle)
    .onUpdateUI(2471, &IdleDialog::OnUpdateOnly)
    .onUpdateUI(2472, &IdleDialog::OnUpdateButton);
} // namespace

TEST(PlatformIdle, KickIdleRunsUpdateHandlersOfVisibleWindows)
{
    kxw::App app;
    IdleDialog dlg;
    // The checks below read the real Qt widgets, so they show that the update reached the screen
    // control and not just the wrapper.
    auto* checkBox = qobject_cast<QCheckBox*>(dlg.check.GetWidget());
    auto* push = qobject_cast<QPushButton*>(dlg.button.GetWidget());

    app.KickIdle(); // not visible yet: nothing
    EXPECT_EQ(dlg.kicks, 0);

    dlg.ShowWindow(kxm::SW_SHOW);
    app.KickIdle();
    EXPECT_EQ(dlg.kicks, 1);
    EXPECT_FALSE(checkBox->isChecked());
    // onlyMarked is still false, so OnUpdateButton disables the button and sets the other label.
    EXPECT_FALSE(push->isEnabled());
    EXPECT_EQ(push->text(), QStringLiteral("&Alle"));
    EXPECT_TRUE(dlg.unhandled.IsWindowEnabled()); // no handler: left alone

    dlg.onlyMarked = true;
    app.KickIdle();
    EXPECT_TRUE(checkBox->isChecked());
    EXPECT_TRUE(push->isEnabled());
    EXPECT_EQ(push->text(), QStringLiteral("&Nur markierte"));

    // With disable-if-no-handler, a control without any handler is disabled.
    dlg.UpdateDialogControls(&dlg, true);
    EXPECT_FALSE(dlg.unhandled.IsWindowEnabled());
}

TEST(PlatformIdle, IdleRunsByItselfWhenTheQueueDrains)
{
    kxw::App app;
    IdleDialog dlg;
    dlg.ShowWindow(kxm::SW_SHOW);
    dlg.PostMessage(kxm::WM_NULL); // something happens ...
    RunLoop(50);                   // ... and the loop waits: idle runs
    // Showing the window may cause more than one idle pass, so only a lower limit is certain here.
    // The second wait compares exactly with the count reached by then.
    EXPECT_GE(dlg.kicks, 1);
    const int kicks = dlg.kicks;
    RunLoop(50); // nothing new happened: no further idle pass
    EXPECT_EQ(dlg.kicks, kicks);
}

namespace
{
class FrameWnd : public kxw::Wnd
{
public:
    int updates = 0;
    kxw::LRESULT OnIdleUpdate(kxw::WPARAM)
    {
        ++updates;
        // No chain is passed in. The test below expects this router to find the application's
        // handler all the same.
        kxw::CommandRouter router;
        UpdateDialogControls(&router, true); // tool buttons: disabled when nobody handles them
        return 0;
    }
    KXW_DECLARE_MAP();
};
KXW_MAP(FrameWnd, kxw::Wnd).on(kxm::WM_IDLEUPDATECMDUI, &FrameWnd::OnIdleUpdate);

class MyApp : public kxw::App
{
public:
    void OnAbout() { g_log << QStringLiteral("about"); }
    KXW_DECLARE_MAP();
};
KXW_MAP(MyApp, kxw::App).onCommand(ID_APP_ABOUT, &MyApp::OnAbout);
} // namespace

TEST(PlatformIdle, FramesGetIdleUpdateAndRouteToTheApplication)
{
    MyApp app;
    FrameWnd frame;
    ASSERT_TRUE(frame.Create(new QWidget));
    kxw::Wnd about;
    kxw::Wnd exit;
    about.Create(new QPushButton(frame.GetWidget()), &frame, ID_APP_ABOUT);
    exit.Create(new QPushButton(frame.GetWidget()), &frame, ID_APP_EXIT);
    app.SetMainWnd(&frame);
    frame.ShowWindow(kxm::SW_SHOW);
    app.KickIdle();
    EXPECT_EQ(frame.updates, 1);
    EXPECT_TRUE(about.IsWindowEnabled()); // the application handles it
    // MyApp maps only ID_APP_ABOUT. Nobody handles this command, so the true passed by
    // OnIdleUpdate disables the button.
    EXPECT_FALSE(exit.IsWindowEnabled());
    g_log.clear();
    EXPECT_TRUE(kxw::CommandRouter::Execute(kxw::CommandRouter::CurrentChain(), ID_APP_ABOUT));
    EXPECT_EQ(g_log, QStringList{QStringLiteral("about")});
}

TEST(PlatformApp, ActivationStackFollowsShownWindows)
{
    kxw::App app;
    kxw::Wnd a;
    kxw::Wnd b;
    a.Create(new QWidget);
    b.Create(new QWidget);
    a.ShowWindow(kxm::SW_SHOW);
    b.ShowWindow(kxm::SW_SHOW);
    EXPECT_EQ(app.GetActiveWindow(), &b);
    // Removing the top window brings back the one shown before it, without another activation
    // call.
    b.DestroyWindow();
    EXPECT_EQ(app.GetActiveWindow(), &a);
    EXPECT_EQ(app.ActivationStack().size(), 1);
    // Hiding takes a window out of the running just as destroying does, although a still has its
    // window.
    a.ShowWindow(kxm::SW_HIDE);
    EXPECT_EQ(app.GetActiveWindow(), nullptr);
}
