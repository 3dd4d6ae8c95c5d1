/*
 * Reads and operates a window's controls by id, the way a user would. The probe holds only the
 * numeric handle, and window() looks the object up anew for each call, so no Wnd pointer is kept
 * while handlers run. Queries answer a missing control with a neutral value such as 0, -1 or an
 * empty text, whereas actions on a control id report it through Fail. Keys and clicks act at once;
 * posted messages wait for pumpPosted or kickIdle.
 */
#include "testsupport/KxUiProbe.h"

#include "platform/KxApp.h"
#include "platform/KxClock.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialog.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxPostedMessageEvent.h"
#include "platform/KxWnd.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace kxw::test
{
using namespace kxm;

UiProbe::UiProbe(Wnd* window) : m_window(window ? window->GetSafeHwnd().value() : 0) {}

Wnd* UiProbe::window() const
{
    return Wnd::FromHandle(Handle(m_window));
}

Dialog* UiProbe::dialog() const
{
    return dynamic_cast<Dialog*>(window());
}

Ctrl* UiProbe::ctrl(int id) const
{
    // A dialog returns its controls directly; for another window the cast gives null when the
    // child is no Ctrl.
    if (Dialog* d = dialog())
        return d->GetDlgItem(id);
    Wnd* w = window();
    return w ? dynamic_cast<Ctrl*>(w->GetDlgItem(id)) : nullptr;
}

void UiProbe::Fail(const QString& message)
{
    // The call is static, so failures are reported even when no ModalDriver is alive.
    ModalDriver::ReportFailure(QStringLiteral("UiProbe: ") + message);
}

QString UiProbe::text(int id) const
{
    Ctrl* c = ctrl(id);
    return c ? c->GetWindowText() : QString();
}

int UiProbe::check(int id) const
{
    Ctrl* c = ctrl(id);
    // A missing control gives 0 as well, the same as an unchecked button, so a wrong id does not
    // show here.
    return c ? int(c->SendMessage(BM_GETCHECK)) : 0;
}

bool UiProbe::enabled(int id) const
{
    Ctrl* c = ctrl(id);
    return c && c->IsWindowEnabled();
}

bool UiProbe::visible(int id) const
{
    Ctrl* c = ctrl(id);
    Wnd* w = window();
    // isVisibleTo ignores whether the window itself is shown, so a control not hidden on its own
    // counts as visible in a window that has not been opened.
    return c && w && c->GetWidget() && w->GetWidget() && c->GetWidget()->isVisibleTo(w->GetWidget());
}

QRect UiProbe::rect(int id) const
{
    Ctrl* c = ctrl(id);
    Wnd* w = window();
    if (!c || !w || !c->GetWidget() || !w->GetWidget())
        return QRect();
    QWidget* cw = c->GetWidget();
    // The position is relative to the window's widget, not to the control's direct parent or the
    // screen.
    return QRect(cw->mapTo(w->GetWidget(), QPoint(0, 0)), cw->size());
}

int UiProbe::comboSel(int id) const
{
    auto* c = dynamic_cast<ComboBox*>(ctrl(id));
    return c ? c->GetCurSel() : -1;
}

QStringList UiProbe::comboItems(int id) const
{
    QStringList items;
    if (auto* c = dynamic_cast<ComboBox*>(ctrl(id)))
        for (int i = 0; i < c->GetCount(); ++i)
            items << c->GetLBText(i);
    return items;
}

int UiProbe::tabSel(int id) const
{
    auto* t = dynamic_cast<TabCtrl*>(ctrl(id));
    return t ? t->GetCurSel() : -1;
}

int UiProbe::focusId() const
{
    // A dialog is asked for its own focus control; for other windows Qt's focus widget is mapped
    // to the nearest Wnd around it.
    if (Dialog* d = dialog()) {
        Ctrl* c = d->GetFocusCtrl();
        return c ? c->GetDlgCtrlID() : 0;
    }
    Wnd* w = window();
    if (!w || !w->GetWidget() || !w->GetWidget()->focusWidget())
        return 0;
    Wnd* f = Wnd::FromWidgetOrAncestor(w->GetWidget()->focusWidget());
    // Focus on the window itself counts as no control and gives 0.
    return f && f != w ? f->GetDlgCtrlID() : 0;
}

QString UiProbe::caption() const
{
    Wnd* w = window();
    return w && w->GetWidget() ? w->GetWidget()->windowTitle() : QString();
}

void UiProbe::click(int id)
{
    Ctrl* c = ctrl(id);
    if (!c) {
        Fail(QStringLiteral("click: no control %1").arg(id));
        return;
    }
    // Returns without a failure, so a test that expects an effect has to check for it.
    if (!c->IsWindowEnabled() || !visible(id))
        return; // the user cannot click it
    if (auto* b = dynamic_cast<Button*>(c))
        b->Click();
    else
        Fail(QStringLiteral("click: control %1 is no button").arg(id));
}

void UiProbe::type(int id, const QString& text)
{
    Ctrl* c = ctrl(id);
    if (!c) {
        Fail(QStringLiteral("type: no control %1").arg(id));
        return;
    }
    if (!c->IsWindowEnabled())
        return;
    focus(id);
    // Moving the focus can run handlers that destroy or replace the control, so the old pointer
    // must not be used further.
    if (!(c = ctrl(id)))
        return;
    if (auto* e = dynamic_cast<Edit*>(c)) {
        // Selecting everything first makes the typed text replace the old content instead of being
        // inserted into it.
        e->SetSel(0, -1);
        e->UserType(text);
    } else if (auto* cb = dynamic_cast<ComboBox*>(c)) {
        // Only an editable combo box has a line edit; without one there is nothing to select.
        if (auto* q = qobject_cast<QComboBox*>(cb->GetWidget()); q && q->lineEdit())
            q->lineEdit()->selectAll();
        cb->UserType(text);
    } else {
        Fail(QStringLiteral("type: control %1 takes no text").arg(id));
    }
}

void UiProbe::select(int id, int index)
{
    Ctrl* c = ctrl(id);
    if (auto* cb = dynamic_cast<ComboBox*>(c))
        cb->UserSelect(index);
    else if (auto* t = dynamic_cast<TabCtrl*>(c))
        t->UserSelect(index);
    else
        Fail(QStringLiteral("select: control %1 is no combo box or tab control").arg(id));
}

void UiProbe::spin(int id, int direction)
{
    if (auto* s = dynamic_cast<SpinCtrl*>(ctrl(id)))
        s->UserStep(direction >= 0 ? 1 : -1);
    else
        Fail(QStringLiteral("spin: control %1 is no up-down control").arg(id));
}

void UiProbe::focus(int id)
{
    Ctrl* c = ctrl(id);
    if (!c) {
        Fail(QStringLiteral("focus: no control %1").arg(id));
        return;
    }
    // A dialog moves the focus through its own GotoDlgCtrl; elsewhere the control's focus widget
    // is set directly.
    if (Dialog* d = dialog())
        d->GotoDlgCtrl(c);
    else if (QWidget* w = c->FocusWidget())
        w->setFocus(Qt::OtherFocusReason);
}

void UiProbe::pressKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    Wnd* w = window();
    if (!w || !w->GetWidget())
        return;
    QWidget* target = w->GetWidget()->focusWidget();
    // With no focused child the window's own widget receives the key.
    if (!target)
        target = w->GetWidget();
    QString text;
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter)
        text = QStringLiteral("\r");
    else if (qtKey == Qt::Key_Escape)
        text = QString(QChar(27));
    else if (qtKey == Qt::Key_Tab)
        text = QStringLiteral("\t");
    else if (qtKey >= 0x20 && qtKey < 0x7F)
        text = QString(QChar(qtKey));
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
    // sendEvent returns only after the handlers have run, so target may be gone from here on and
    // must not be used again.
    QCoreApplication::sendEvent(target, &press);
    // The press may have closed the window; the release goes to what has the focus now. With nothing focused the
    // key still goes up in the key tracker, as the keyboard would have it: else it stays down for the tests after.
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
    if (QWidget* now = QApplication::focusWidget())
        QCoreApplication::sendEvent(now, &release);
    else
        KeyState::Instance().Track(&release);
}

void UiProbe::close()
{
    Wnd* w = window();
    if (w && w->GetWidget())
        w->GetWidget()->close(); // a close request: WM_CLOSE
}

int UiProbe::pumpPosted()
{
    int delivered = 0;
    // Handlers may post further messages, so rounds go on until one delivers nothing: 2, 1 and 0
    // messages return 3. The limit of 100 ends the loop when handlers keep posting.
    for (int round = 0; round < 100; ++round) {
        QCoreApplication::sendPostedEvents();
        const int n = PostedMessageEvent::pumpAll();
        delivered += n;
        if (n == 0)
            break;
    }
    return delivered;
}

void UiProbe::kickIdle()
{
    // Posted messages go first, so the idle handlers see their effects.
    pumpPosted();
    if (App* app = App::Current()) {
        // A current App does the idle work itself; the messages below are sent only without one.
        app->KickIdle();
        return;
    }
    Wnd* w = window();
    if (!w)
        return;
    // The handle is taken before the first message because a handler may destroy the window; w is
    // looked up again after each send.
    const Handle h = w->GetSafeHwnd();
    w->SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, 0);
    if ((w = Wnd::FromHandle(h)) != nullptr) {
        w->SendMessage(WM_IDLEUPDATECMDUI, 1, 0);
        if ((w = Wnd::FromHandle(h)) != nullptr)
            w->SendMessageToDescendants(WM_IDLEUPDATECMDUI, 1, 0, true);
    }
}

int UiProbe::advance(std::int64_t ms)
{
    // Time can be moved only on a ManualClock, which must be current before this call; with
    // another clock the test fails and 0 is returned.
    auto* clock = dynamic_cast<ManualClock*>(&Clock::Current());
    if (!clock) {
        Fail(QStringLiteral("advance: the current clock is not a kxw::ManualClock"));
        return 0;
    }
    return clock->Advance(ms);
}
} // namespace kxw::test
