#include "platform/KxDialog.h"

#include "platform/KxApp.h"
#include "platform/KxAutoLayout.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace kxw
{
using namespace kxm;

namespace
{
bool g_ownKeyFilter = true;

bool IsVisibleIn(const Ctrl* c, const QWidget* window)
{
    const QWidget* w = c ? c->GetWidget() : nullptr;
    return w && window && w->isVisibleTo(window) && w->isEnabled();
}
} // namespace

/// Feeds the dialog's keys to the PreTranslateMessage walk (control → dialog) before Qt handles them.
class Dialog::KeyFilter : public QObject
{
public:
    explicit KeyFilter(Dialog* dialog) : m_dialog(dialog->GetSafeHwnd()) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // With an application object, its filter walks PreTranslateMessage for every key already.
        if (event->type() != QEvent::KeyPress || !g_ownKeyFilter || App::Current())
            return false;
        auto* dialog = dynamic_cast<Dialog*>(Wnd::FromHandle(m_dialog));
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!dialog || !widget || !dialog->GetWidget() || widget->window() != dialog->GetWidget() ||
            QApplication::activePopupWidget())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        KeyState::Instance().Track(event);
        const int vk = KeyState::VirtualKey(key);
        if (!vk)
            return false;
        Msg msg;
        msg.message = WM_KEYDOWN;
        msg.wParam = vk;
        Wnd* target = Wnd::FromWidgetOrAncestor(widget);
        msg.hwnd = target ? target->GetSafeHwnd() : m_dialog;
        // MFC's walk: the target window, its parents, up to the dialog.
        std::vector<Handle> chain;
        for (Wnd* w = target; w; w = w == dialog ? nullptr : w->GetParent())
            chain.push_back(w->GetSafeHwnd());
        for (Handle h : chain) {
            Wnd* w = Wnd::FromHandle(h);
            if (w && w->PreTranslateMessage(msg))
                return true;
        }
        return false;
    }

private:
    Handle m_dialog;
};

// --- construction -----------------------------------------------------------------------------------------

Dialog::Dialog(unsigned templateId, Wnd* parent)
{
    m_template.id = templateId;
    m_parentHandle = parent ? parent->GetSafeHwnd() : Handle();
}

Dialog::Dialog(const DialogTemplate& tpl, Wnd* parent) : m_template(tpl), m_templateLoaded(true)
{
    m_parentHandle = parent ? parent->GetSafeHwnd() : Handle();
}

Dialog::~Dialog()
{
    if (m_session && !m_session->ended())
        m_session->end(-1);
    if (IsWindow())
        DestroyWindow();
    delete m_keyFilter;
}

void Dialog::SetOwnKeyFilter(bool on)
{
    g_ownKeyFilter = on;
}

bool Dialog::LoadTemplate()
{
    if (!m_templateLoaded) {
        const DialogTemplate* t = ResourceRegistry::Instance().FindDialog(m_template.id);
        if (!t)
            return false;
        m_template = *t;
        m_templateLoaded = true;
    }
    AutoLayout::ApplyInPlace(m_template);
    return true;
}

bool Dialog::CreateDialogWindow(Wnd* parent, bool modal)
{
    if (IsWindow() || !LoadTemplate())
        return false;
    m_modal = modal;
    m_result = -1;
    m_endedEarly = false;
    m_units = DialogUnits::ForTemplate(m_template);

    auto* widget = new QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                            Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    widget->setWindowTitle(m_template.caption);
    widget->setFont(DialogUnits::DialogFont(m_template.fontFamily, m_template.fontPoints));
    if (modal)
        widget->setWindowModality(Qt::ApplicationModal);
    const QSize client = m_units.MapSize(m_template.size);
    if (m_template.style & ws::ThickFrame)
        widget->resize(client);
    else
        widget->setFixedSize(client);
    if (!parent)
        parent = Wnd::FromHandle(m_parentHandle);
    if (!Wnd::Create(widget, parent, 0)) {
        if (!GetWidget())
            delete widget;
        return false;
    }
    if (parent)
        SetOwner(parent);

    // The controls, in tab order (the template's list with explicit tab positions applied).
    m_order.clear();
    m_owned.clear();
    for (int index : m_template.tabOrder()) {
        const ControlSpec& spec = m_template.controls[size_t(index)];
        std::unique_ptr<Ctrl> ctrl = ControlFactory::Make(spec);
        QRect rect = m_units.MapDialogRect(spec.rect.value_or(QRect()));
        if (spec.kind == Kind::Combo && !spec.placeholder)
            rect.setHeight(std::min(rect.height(), m_units.MapY(13))); // the template height includes the list
        if (!ctrl->CreateCtrl(spec.style, rect, this, spec.id, spec.text))
            continue;
        ctrl->SetExStyle(spec.exStyle);
        if (spec.kind == Kind::Group)
            ctrl->GetWidget()->lower();
        QWidget* w = ctrl->GetWidget();
        if (spec.kind == Kind::Static || spec.kind == Kind::Picture || spec.kind == Kind::Group || spec.placeholder)
            w->setFocusPolicy(Qt::NoFocus);
        else if (w->focusPolicy() != Qt::NoFocus)
            w->setFocusPolicy(spec.style & ws::TabStop ? Qt::StrongFocus : Qt::ClickFocus);
        m_order.push_back(ctrl->GetSafeHwnd());
        m_owned.push_back(std::move(ctrl));
    }

    // Up-downs with UDS_AUTOBUDDY take the control before them; labels give their mnemonic to the next
    // control that takes the focus.
    const std::vector<Ctrl*> controls = GetControls();
    for (size_t i = 0; i < controls.size(); ++i) {
        if (auto* spin = dynamic_cast<SpinCtrl*>(controls[i]); spin && i > 0 && (spin->GetStyle() & ws::UdsAutoBuddy))
            spin->SetBuddy(controls[i - 1]);
        if (auto* label = dynamic_cast<Static*>(controls[i]); label && !(label->GetStyle() & ws::SsNoPrefix)) {
            for (size_t k = i + 1; k < controls.size(); ++k)
                if (controls[k]->GetStyle() & ws::TabStop) {
                    label->SetBuddy(controls[k]);
                    break;
                }
        }
    }

    delete m_keyFilter;
    m_keyFilter = new KeyFilter(this);
    qApp->installEventFilter(m_keyFilter);
    return true;
}

void Dialog::PlaceInitialFocus()
{
    if (Ctrl* first = GetNextDlgTabItem(nullptr))
        GotoDlgCtrl(first);
}

std::int64_t Dialog::DoModal()
{
    if (!CreateDialogWindow(nullptr, true))
        return -1;
    CenterOverOwner();
    const Handle self = GetSafeHwnd();
    const bool defaultFocus = OnInitDialog();
    if (Handle::Lookup(self) != this)
        return m_result; // the window went during OnInitDialog
    if (m_endedEarly) {
        DestroyWindow();
        return m_result;
    }
    QWidget* widget = GetWidget();
    widget->show();
    widget->activateWindow();
    if (defaultFocus)
        PlaceInitialFocus();

    ModalSession session(m_template.id, m_template.caption, widget, this);
    m_session = &session;
    ModalLoop::Run(session);
    m_session = nullptr;
    m_result = session.result();
    if (IsWindow())
        DestroyWindow();
    return m_result;
}

void Dialog::CenterOverOwner()
{
    // Before OnInitDialog, as Windows places a dialog: a position set there stays. A dialog without an owner
    // is centred on the application's main window; while that window (or the owner's) is not shown yet, on the
    // screen.
    QWidget* widget = GetWidget();
    const Wnd* owner = GetOwner();
    if (!owner || !owner->GetWidget())
        owner = App::Current() ? App::Current()->GetMainWnd() : nullptr;
    const QWidget* over = owner && owner->GetWidget() ? owner->GetWidget()->window() : nullptr;
    const QRect area = over && over != widget && over->isVisible() ? over->frameGeometry()
                       : QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1024, 768);
    widget->move(area.center() - QPoint(widget->width() / 2, widget->height() / 2));
}

bool Dialog::Create(Wnd* parent)
{
    if (!CreateDialogWindow(parent, false))
        return false;
    CenterOverOwner();
    const Handle self = GetSafeHwnd();
    const bool defaultFocus = OnInitDialog();
    if (Handle::Lookup(self) != this || !IsWindow())
        return false;
    GetWidget()->show();
    if (defaultFocus)
        PlaceInitialFocus();
    return true;
}

bool Dialog::Create(unsigned templateId, Wnd* parent)
{
    if (IsWindow())
        return false;
    if (templateId != m_template.id || !m_templateLoaded) {
        m_template = DialogTemplate();
        m_template.id = templateId;
        m_templateLoaded = false;
    }
    return Create(parent);
}

void Dialog::EndDialog(std::int64_t result)
{
    m_result = result;
    if (m_session)
        m_session->end(result);
    else if (m_modal)
        m_endedEarly = true; // during OnInitDialog: DoModal returns without showing the window
    else if (QWidget* w = GetWidget())
        w->hide();
}

bool Dialog::DestroyWindow()
{
    if (m_session && !m_session->ended())
        m_session->end(m_result);
    if (m_keyFilter) {
        // The filter may be running now (a key that closed the dialog): it goes later.
        qApp->removeEventFilter(m_keyFilter);
        m_keyFilter->deleteLater();
        m_keyFilter = nullptr;
    }
    return Wnd::DestroyWindow();
}

void Dialog::OnDestroy()
{
    if (m_session && !m_session->ended())
        m_session->end(m_result);
    Wnd::OnDestroy();
}

// --- overridables -------------------------------------------------------------------------------------

bool Dialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void Dialog::OnOK()
{
    if (!UpdateData(true))
        return;
    if (m_modal)
        EndDialog(IDOK);
    else
        DestroyWindow();
}

void Dialog::OnCancel()
{
    if (m_modal)
        EndDialog(IDCANCEL);
    else
        DestroyWindow();
}

void Dialog::OnClose()
{
    OnCancel();
}

void Dialog::DoDataExchange(DataExchange&) {}

bool Dialog::UpdateData(bool saveAndValidate)
{
    DataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(dx);
    } catch (const DataExchangeFailure&) {
        return false;
    }
    return true;
}

// --- controls ------------------------------------------------------------------------------------------

std::vector<Ctrl*> Dialog::GetControls() const
{
    std::vector<Ctrl*> controls;
    for (Handle h : m_order)
        if (auto* c = dynamic_cast<Ctrl*>(Wnd::FromHandle(h)))
            controls.push_back(c);
    return controls;
}

Ctrl* Dialog::GetDlgItem(int id) const
{
    for (Handle h : m_order)
        if (auto* c = dynamic_cast<Ctrl*>(Wnd::FromHandle(h)); c && c->GetDlgCtrlID() == id)
            return c;
    return dynamic_cast<Ctrl*>(Wnd::GetDlgItem(id)); // controls made at run time
}

std::vector<Ctrl*> Dialog::GetGroupOf(const Ctrl* ctrl) const
{
    const std::vector<Ctrl*> all = GetControls();
    auto it = std::find(all.begin(), all.end(), ctrl);
    if (it == all.end())
        return {};
    size_t start = size_t(it - all.begin());
    while (start > 0 && !(all[start]->GetStyle() & ws::Group))
        --start;
    std::vector<Ctrl*> group{all[start]};
    for (size_t i = start + 1; i < all.size() && !(all[i]->GetStyle() & ws::Group); ++i)
        group.push_back(all[i]);
    return group;
}

Ctrl* Dialog::GetNextDlgTabItem(const Ctrl* from, bool previous) const
{
    const std::vector<Ctrl*> all = GetControls();
    const int n = int(all.size());
    if (!n)
        return nullptr;
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (all[size_t(i)] == from)
            start = i;
    if (start < 0)
        start = previous ? 0 : n - 1;
    for (int k = 1; k <= n; ++k) {
        const int i = ((start + (previous ? -k : k)) % n + n) % n;
        Ctrl* c = all[size_t(i)];
        if ((c->GetStyle() & ws::TabStop) && IsVisibleIn(c, GetWidget()))
            return c;
    }
    return nullptr;
}

Ctrl* Dialog::GetNextDlgGroupItem(const Ctrl* from, bool previous) const
{
    const std::vector<Ctrl*> group = GetGroupOf(from);
    const int n = int(group.size());
    int start = 0;
    for (int i = 0; i < n; ++i)
        if (group[size_t(i)] == from)
            start = i;
    for (int k = 1; k <= n; ++k) {
        Ctrl* c = group[size_t(((start + (previous ? -k : k)) % n + n) % n)];
        if (IsVisibleIn(c, GetWidget()) && !(c->GetDlgCode() & DLGC_STATIC))
            return c;
    }
    return nullptr;
}

void Dialog::GotoDlgCtrl(Wnd* wnd)
{
    auto* ctrl = dynamic_cast<Ctrl*>(wnd);
    QWidget* target = ctrl ? ctrl->FocusWidget() : wnd ? wnd->GetWidget() : nullptr;
    if (!target)
        return;
    if (ctrl && (ctrl->GetDlgCode() & DLGC_HASSETSEL))
        ctrl->SendMessage(EM_SETSEL, 0, -1);
    target->setFocus(Qt::TabFocusReason);
}

void Dialog::NextDlgCtrl()
{
    if (Ctrl* next = GetNextDlgTabItem(GetFocusCtrl(), false))
        GotoDlgCtrl(next);
}

void Dialog::PrevDlgCtrl()
{
    if (Ctrl* prev = GetNextDlgTabItem(GetFocusCtrl(), true))
        GotoDlgCtrl(prev);
}

Ctrl* Dialog::GetFocusCtrl() const
{
    QWidget* window = GetWidget();
    if (!window)
        return nullptr;
    QWidget* focus = window->focusWidget();
    if (!focus)
        return nullptr;
    for (QWidget* w = focus; w && w != window; w = w->parentWidget())
        if (auto* c = dynamic_cast<Ctrl*>(Wnd::FromWidget(w)))
            return c;
    return nullptr;
}

int Dialog::GetDefID() const
{
    for (Ctrl* c : GetControls())
        if (auto* b = dynamic_cast<Button*>(c); b && b->IsPushButton() &&
                                               (b->GetStyle() & ws::BsTypeMask) == ws::BsDefPushButton)
            return b->GetDlgCtrlID();
    return IDOK;
}

void Dialog::SetDefID(int id)
{
    for (Ctrl* c : GetControls())
        if (auto* b = dynamic_cast<Button*>(c); b && b->IsPushButton()) {
            const bool def = b->GetDlgCtrlID() == id;
            b->SetButtonStyle((b->GetStyle() & ~ws::BsTypeMask) | (def ? ws::BsDefPushButton : ws::BsPushButton));
        }
}

LRESULT Dialog::OnGetDefID()
{
    return MakeWParam(uint(GetDefID()), DC_HASDEFID);
}

void Dialog::OnSetDefID(WPARAM id)
{
    SetDefID(int(id));
}

void Dialog::OnNextDlgCtl(WPARAM wParam, LPARAM lParam)
{
    if (lParam) // wParam is the control's handle
        GotoDlgCtrl(Wnd::FromLParam(LPARAM(wParam)));
    else if (wParam)
        PrevDlgCtrl();
    else
        NextDlgCtrl();
}

void Dialog::AddControl(Ctrl* ctrl, const Ctrl* before)
{
    if (!ctrl)
        return;
    const Handle h = ctrl->GetSafeHwnd();
    if (std::find(m_order.begin(), m_order.end(), h) != m_order.end())
        return;
    auto pos = m_order.end();
    if (before)
        pos = std::find(m_order.begin(), m_order.end(), before->GetSafeHwnd());
    m_order.insert(pos, h);
}

bool Dialog::ReplaceControl(int placeholderId, Ctrl* ctrl, std::uint32_t style)
{
    Ctrl* old = GetDlgItem(placeholderId);
    if (!old || !ctrl || old == ctrl || !old->GetWidget())
        return false;
    const QRect rect = old->GetWidget()->geometry();
    if (ctrl->IsWindow()) {
        ctrl->SetParent(this);
        ctrl->SetDlgCtrlID(placeholderId);
        ctrl->MoveWindow(rect);
    } else if (!ctrl->CreateCtrl(style ? style : old->GetStyle(), rect, this, placeholderId)) {
        return false;
    }
    const Handle oldHandle = old->GetSafeHwnd();
    auto pos = std::find(m_order.begin(), m_order.end(), oldHandle);
    const Handle h = ctrl->GetSafeHwnd();
    m_order.erase(std::remove(m_order.begin(), m_order.end(), h), m_order.end());
    pos = std::find(m_order.begin(), m_order.end(), oldHandle);
    if (pos != m_order.end())
        *pos = h;
    else
        m_order.push_back(h);
    if (ctrl->GetWidget())
        ctrl->GetWidget()->stackUnder(old->GetWidget());
    old->DestroyWindow();
    std::erase_if(m_owned, [old](const std::unique_ptr<Ctrl>& p) { return p.get() == old; });
    return true;
}

bool Dialog::ReplaceControl(int placeholderId, std::unique_ptr<Ctrl> ctrl, std::uint32_t style)
{
    if (!ReplaceControl(placeholderId, ctrl.get(), style))
        return false;
    m_owned.push_back(std::move(ctrl));
    return true;
}

bool Dialog::SubclassDlgItem(int id, Ctrl* ctrl)
{
    Ctrl* old = GetDlgItem(id);
    if (!old || !ctrl)
        return false;
    if (old == ctrl)
        return true;
    if (ctrl->IsWindow() || !old->GetWidget())
        return false;
    QWidget* ow = old->GetWidget();
    if (!ctrl->CreateCtrl(old->GetStyle(), ow->geometry(), this, id))
        return false;
    ctrl->SetExStyle(old->GetExStyle());
    ctrl->GetWidget()->setFocusPolicy(ow->focusPolicy());
    ctrl->GetWidget()->stackUnder(ow);
    ctrl->CopyStateFrom(*old);
    const Handle oldHandle = old->GetSafeHwnd();
    auto pos = std::find(m_order.begin(), m_order.end(), oldHandle);
    if (pos != m_order.end())
        *pos = ctrl->GetSafeHwnd();
    // Labels and up-downs that pointed at the old control now point at the new one.
    for (Ctrl* c : GetControls()) {
        if (auto* spin = dynamic_cast<SpinCtrl*>(c); spin && spin->GetBuddy() == old)
            spin->SetBuddy(ctrl);
        if (auto* label = dynamic_cast<Static*>(c))
            if (auto* l = qobject_cast<QLabel*>(label->GetWidget()); l && l->buddy() == old->FocusWidget())
                label->SetBuddy(ctrl);
    }
    old->DestroyWindow();
    std::erase_if(m_owned, [old](const std::unique_ptr<Ctrl>& p) { return p.get() == old; });
    return true;
}

// --- convenience ----------------------------------------------------------------------------------------

void Dialog::SetDlgItemText(int id, const QString& text)
{
    if (Ctrl* c = GetDlgItem(id))
        c->SetWindowText(text);
}

QString Dialog::GetDlgItemText(int id) const
{
    Ctrl* c = GetDlgItem(id);
    return c ? c->GetWindowText() : QString();
}

void Dialog::SetDlgItemInt(int id, std::int64_t value, bool isSigned)
{
    SetDlgItemText(id, isSigned ? QString::number(value) : QString::number(std::uint64_t(value)));
}

std::int64_t Dialog::GetDlgItemInt(int id, bool* ok, bool isSigned) const
{
    const QString text = GetDlgItemText(id);
    if (isSigned) {
        const auto v = ddx::ParseInt(text);
        if (ok)
            *ok = v.has_value();
        return v.value_or(0);
    }
    const auto v = ddx::ParseUInt(text);
    if (ok)
        *ok = v.has_value();
    return std::int64_t(v.value_or(0));
}

void Dialog::CheckDlgButton(int id, int state)
{
    if (Ctrl* c = GetDlgItem(id))
        c->SendMessage(BM_SETCHECK, state);
}

int Dialog::IsDlgButtonChecked(int id) const
{
    Ctrl* c = GetDlgItem(id);
    return c ? int(c->SendMessage(BM_GETCHECK)) : 0;
}

void Dialog::CheckRadioButton(int first, int last, int id)
{
    for (int i = first; i <= last; ++i)
        if (Ctrl* c = GetDlgItem(i))
            c->SendMessage(BM_SETCHECK, i == id ? BST_CHECKED : BST_UNCHECKED);
}

int Dialog::GetCheckedRadioButton(int first, int last) const
{
    for (int i = first; i <= last; ++i)
        if (IsDlgButtonChecked(i))
            return i;
    return 0;
}

// --- keyboard and messages ------------------------------------------------------------------------------

bool Dialog::PreTranslateMessage(Msg& msg)
{
    return IsDialogMessage(msg);
}

bool Dialog::IsDialogMessage(Msg& msg)
{
    if (msg.message != WM_KEYDOWN || !GetWidget())
        return false;
    Ctrl* focus = GetFocusCtrl();
    const int code = focus ? focus->GetDlgCode() : 0;
    const bool shift = KeyState::Instance().IsDown(VK_SHIFT);
    switch (int(msg.wParam)) {
    case VK_TAB: {
        if (code & DLGC_WANTTAB)
            return false;
        if (Ctrl* next = GetNextDlgTabItem(focus, shift))
            GotoDlgCtrl(next);
        return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (!focus || (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)))
            return false;
        const bool back = msg.wParam == VK_LEFT || msg.wParam == VK_UP;
        Ctrl* next = GetNextDlgGroupItem(focus, back);
        if (!next || next == focus)
            return true;
        GotoDlgCtrl(next);
        if (auto* b = dynamic_cast<Button*>(next);
            b && (b->GetStyle() & ws::BsTypeMask) == ws::BsAutoRadioButton && !b->GetCheck())
            b->Click();
        return true;
    }
    case VK_RETURN: {
        if (focus && (code & DLGC_WANTALLKEYS) && (focus->GetStyle() & ws::EsWantReturn))
            return false;
        int id = GetDefID();
        Ctrl* button = GetDlgItem(id);
        if (auto* b = dynamic_cast<Button*>(focus); b && b->IsPushButton()) {
            id = b->GetDlgCtrlID();
            button = b;
        }
        if (button && !button->IsWindowEnabled())
            return true; // Windows beeps and does nothing
        SendMessage(WM_COMMAND, MakeWParam(uint(id), BN_CLICKED), button ? button->GetSafeHwnd().toLParam() : 0);
        return true;
    }
    case VK_ESCAPE: {
        Ctrl* cancel = GetDlgItem(IDCANCEL);
        if (cancel && !cancel->IsWindowEnabled())
            return true;
        SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, BN_CLICKED), cancel ? cancel->GetSafeHwnd().toLParam() : 0);
        return true;
    }
    default: return false;
    }
}

KXW_MAP(Dialog, Wnd)
    .on(kxm::WM_CLOSE, &Dialog::OnClose)
    .onCommand(IDOK, &Dialog::OnOK)
    .onCommand(IDCANCEL, &Dialog::OnCancel)
    .on(kxm::DM_GETDEFID, &Dialog::OnGetDefID)
    .on(kxm::DM_SETDEFID, &Dialog::OnSetDefID)
    .on(kxm::WM_NEXTDLGCTL, &Dialog::OnNextDlgCtl);
} // namespace kxw
