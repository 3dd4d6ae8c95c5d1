#include "platform/KxPropertySheet.h"

#include "platform/KxApp.h"
#include "platform/KxChildWindow.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxPlaceWindow.h"
#include "platform/KxPropertyPage.h"

#include <QWidget>
#include <algorithm>

namespace kxw
{
using namespace kxm;

namespace
{
// Win32's property-sheet metrics in dialog units.
constexpr int kMargin = 4;       ///< around the tab control and below the buttons
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;

DialogTemplate SheetTemplate(unsigned templateId, const QString& caption)
{
    return Dlg(templateId, caption).size(kButtonWidth * 4, kButtonHeight * 4);
}
} // namespace

PropertySheet::PropertySheet(const QString& caption, Wnd* parent, int selectPage, unsigned templateId)
    : Dialog(SheetTemplate(templateId, caption), parent), m_active(selectPage)
{
}

PropertySheet::~PropertySheet()
{
    for (PropertyPage* page : m_pages)
        page->SetPropertySheet(nullptr);
}

// --- pages ------------------------------------------------------------------------------------------------

void PropertySheet::AddPage(PropertyPage* page)
{
    if (!page || GetPageIndex(page) >= 0)
        return;
    if (PropertySheet* other = page->GetPropertySheet())
        other->RemovePage(page); // one sheet at a time
    page->SetPropertySheet(this);
    m_pages.push_back(page);
    if (m_tab)
        m_tab->InsertItem(GetPageCount() - 1, page->GetCaption());
}

void PropertySheet::RemovePage(PropertyPage* page)
{
    const int index = GetPageIndex(page);
    if (index < 0)
        return;
    page->SetPropertySheet(nullptr);
    m_pages.erase(m_pages.begin() + index);
    if (m_tab)
        m_tab->DeleteItem(index);
    if (index < m_active || m_active >= GetPageCount())
        m_active = std::max(0, m_active - 1);
}

PropertyPage* PropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[size_t(index)] : nullptr;
}

int PropertySheet::GetPageIndex(const PropertyPage* page) const
{
    auto it = std::find(m_pages.begin(), m_pages.end(), page);
    return it == m_pages.end() ? -1 : int(it - m_pages.begin());
}

PropertyPage* PropertySheet::GetActivePage() const
{
    return GetPage(m_active);
}

bool PropertySheet::SetActivePage(int index)
{
    if (!GetPage(index))
        return false;
    if (!m_tab) {
        m_active = index; // the window does not exist yet
        return true;
    }
    if (index == m_active)
        return true;
    return CanLeaveActivePage() && ShowPage(index);
}

bool PropertySheet::CanLeaveActivePage()
{
    PropertyPage* page = GetActivePage();
    return !page || !page->IsWindow() || page->OnKillActive();
}

bool PropertySheet::ShowPage(int index)
{
    PropertyPage* page = GetPage(index);
    if (!page || (!page->IsWindow() && !page->Create(this)))
        return false;
    page->MoveWindow(GetPageRect());
    const int previous = m_active;
    PropertyPage* old = previous != index ? GetActivePage() : nullptr;
    m_active = index;
    m_tab->SetCurSel(index);
    if (old && old->IsWindow())
        old->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOW);
    if (page->OnSetActive())
        return true;
    // The page refuses: the old one comes back.
    page->ShowWindow(SW_HIDE);
    m_active = previous;
    m_tab->SetCurSel(previous);
    if (old && old->IsWindow())
        old->ShowWindow(SW_SHOW);
    return false;
}

QRect PropertySheet::GetPageRect() const
{
    if (!m_tab || !m_tab->GetWidget())
        return QRect();
    return m_tab->GetDisplayRect().translated(m_tab->GetWidget()->pos());
}

void PropertySheet::PageChanged()
{
    Ctrl* apply = GetDlgItem(ID_APPLY_NOW);
    if (!apply)
        return;
    const bool modified = std::any_of(m_pages.begin(), m_pages.end(), [](PropertyPage* p) { return p->IsModified(); });
    apply->EnableWindow(modified);
}

void PropertySheet::ModifyStyleEx(std::uint32_t remove, std::uint32_t add)
{
    m_exStyle = (m_exStyle & ~remove) | add;
    QWidget* widget = GetWidget();
    const bool contextHelp = m_exStyle & ExContextHelp;
    if (!widget || !widget->isWindow() || widget->windowFlags().testFlag(Qt::WindowContextHelpButtonHint) == contextHelp)
        return;
    const bool visible = widget->isVisible();
    widget->setWindowFlag(Qt::WindowContextHelpButtonHint, contextHelp);
    if (visible)
        widget->show(); // changing window flags hides a window
}

// --- life ---------------------------------------------------------------------------------------------------

bool PropertySheet::Create(Wnd* parent, std::uint32_t style, std::uint32_t exStyle)
{
    m_style = style;
    m_exStyle = exStyle;
    return Dialog::Create(parent);
}

int PropertySheet::OnCreate()
{
    if (IsChildSheet() && !MakeChildWindow(*this))
        return -1; // no parent window to live in
    return Dialog::OnCreate();
}

bool PropertySheet::OnInitDialog()
{
    CreateControls();
    LayoutSheet();
    CenterWithItsSize();
    if (!GetActivePage())
        m_active = 0;
    if (GetActivePage())
        ShowPage(m_active);
    Dialog::OnInitDialog();
    return false; // the page has placed the focus
}

Button* PropertySheet::AddButton(int id, const QString& text, std::uint32_t style)
{
    auto button = std::make_unique<Button>();
    if (!button->CreateCtrl(ws::Child | ws::Visible | ws::TabStop | style, QRect(), this, id, text))
        return nullptr;
    AddControl(button.get());
    m_buttons.push_back(std::move(button));
    return m_buttons.back().get();
}

void PropertySheet::CreateControls()
{
    m_buttons.clear();
    m_tab = std::make_unique<TabCtrl>();
    m_tab->CreateCtrl(ws::Child | ws::Visible | ws::TabStop | ws::Group, QRect(), this, TabControlId);
    AddControl(m_tab.get());
    for (int i = 0; i < GetPageCount(); ++i)
        m_tab->InsertItem(i, m_pages[size_t(i)]->GetCaption());
    AddButton(IDOK, QStringLiteral("OK"), ws::BsDefPushButton | ws::Group);
    AddButton(IDCANCEL, QStringLiteral("Abbrechen"), 0);
    if (!(m_flags & NoApplyNow))
        AddButton(ID_APPLY_NOW, QStringLiteral("&Übernehmen"), ws::Disabled);
    if (m_flags & HasHelp)
        AddButton(IDHELP, QStringLiteral("Hilfe"), 0);
}

void PropertySheet::LayoutSheet()
{
    const DialogUnits& units = Units();
    const int marginX = units.MapX(kMargin);
    const int marginY = units.MapY(kMargin);
    const QSize button = units.MapSize(QSize(kButtonWidth, kButtonHeight));
    const int gap = units.MapX(kButtonGap);

    QSize page(0, 0);
    for (PropertyPage* p : m_pages)
        page = page.expandedTo(p->GetTemplateSize());
    // The tab control's frame around its display area, measured on the control itself.
    m_tab->MoveWindow(marginX, marginY, page.width() + 100, page.height() + 100, false);
    const QRect display = m_tab->GetDisplayRect();
    const QSize tab = page + QSize(page.width() + 100 - display.width(), page.height() + 100 - display.height());

    const int n = int(m_buttons.size());
    const int rowWidth = n * button.width() + std::max(0, n - 1) * gap;
    const int clientWidth = std::max(tab.width(), rowWidth) + 2 * marginX;
    const int clientHeight = marginY + tab.height() + marginY + button.height() + marginY;
    m_tab->MoveWindow(marginX, marginY, clientWidth - 2 * marginX, tab.height(), false);
    int x = clientWidth - marginX - rowWidth;
    const int y = 2 * marginY + tab.height();
    for (const auto& b : m_buttons) {
        b->MoveWindow(x, y, button.width(), button.height(), false);
        x += button.width() + gap;
    }
    if (IsChildSheet())
        GetWidget()->resize(clientWidth, clientHeight);
    else
        GetWidget()->setFixedSize(clientWidth, clientHeight);
}

void PropertySheet::CenterWithItsSize()
{
    if (IsChildSheet())
        return;
    const Wnd* owner = GetOwner();
    if (!owner || !owner->GetWidget())
        owner = App::Current() ? App::Current()->GetMainWnd() : nullptr;
    CenterWindow(*this, owner ? owner->GetTopLevelParent() : nullptr);
}

// --- buttons ------------------------------------------------------------------------------------------------

bool PropertySheet::ApplyPages()
{
    if (!CanLeaveActivePage())
        return false;
    for (int i = 0; i < GetPageCount(); ++i) {
        PropertyPage* page = m_pages[size_t(i)];
        if (!page->IsWindow() || page->OnApply())
            continue;
        if (i != m_active)
            ShowPage(i);
        return false;
    }
    return true;
}

bool PropertySheet::OnApplyNow()
{
    if (!ApplyPages())
        return false;
    for (PropertyPage* page : m_pages)
        page->SetModified(false);
    return true;
}

void PropertySheet::OnApplyCommand()
{
    OnApplyNow();
}

void PropertySheet::OnOK()
{
    if (!ApplyPages())
        return;
    if (IsModal())
        EndDialog(IDOK);
    else
        DestroyWindow();
}

void PropertySheet::OnCancel()
{
    PropertyPage* active = GetActivePage();
    if (active && active->IsWindow() && !active->OnQueryCancel())
        return;
    for (PropertyPage* page : m_pages)
        if (page->IsWindow())
            page->OnReset();
    if (IsModal())
        EndDialog(IDCANCEL);
    else
        DestroyWindow();
}

// --- tabs and keys --------------------------------------------------------------------------------------------

void PropertySheet::OnTabChanging(NMHDR*, LRESULT* result)
{
    *result = CanLeaveActivePage() ? 0 : 1;
}

void PropertySheet::OnTabChanged()
{
    const int index = m_tab->GetCurSel();
    if (index != m_active && !ShowPage(index))
        m_tab->SetCurSel(m_active);
}

std::vector<Ctrl*> PropertySheet::TabWalkOrder() const
{
    std::vector<Ctrl*> order;
    PropertyPage* page = GetActivePage();
    for (Ctrl* c : GetControls()) {
        order.push_back(c);
        if (c == m_tab.get() && page && page->IsWindow())
            for (Ctrl* pc : page->GetControls())
                order.push_back(pc);
    }
    QWidget* window = GetWidget();
    std::erase_if(order, [window](Ctrl* c) {
        QWidget* w = c->GetWidget();
        return !(c->GetStyle() & ws::TabStop) || !w || !w->isVisibleTo(window) || !w->isEnabled();
    });
    return order;
}

bool PropertySheet::MoveFocus(bool previous)
{
    const std::vector<Ctrl*> order = TabWalkOrder();
    const int n = int(order.size());
    if (!n)
        return true;
    auto it = std::find(order.begin(), order.end(), GetFocusCtrl());
    const int from = it != order.end() ? int(it - order.begin()) : previous ? 0 : -1;
    int next = from + (previous ? -1 : 1);
    if (next < 0 || next >= n) {
        if (IsChildSheet())
            return false; // the embedding dialog goes on
        next = (next + n) % n;
    }
    GotoDlgCtrl(order[size_t(next)]);
    return true;
}

bool PropertySheet::PreTranslateMessage(Msg& msg)
{
    if (msg.message != WM_KEYDOWN || !GetWidget())
        return false;
    const KeyState& keys = KeyState::Instance();
    const bool shift = keys.IsDown(VK_SHIFT);
    const int key = int(msg.wParam);
    if (key == VK_TAB && keys.IsDown(VK_CONTROL)) {
        const int n = GetPageCount();
        if (n > 1)
            SetActivePage((m_active + (shift ? n - 1 : 1)) % n);
        return true;
    }
    if (key == VK_TAB)
        return MoveFocus(shift);
    Ctrl* focus = GetFocusCtrl();
    PropertyPage* page = GetActivePage();
    const bool inPage = focus && page && page->IsChild(focus);
    const bool arrow = key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
    auto* button = dynamic_cast<Button*>(focus);
    if (inPage && (arrow || (key == VK_RETURN && button && button->IsPushButton())))
        return page->IsDialogMessage(msg);
    return IsDialogMessage(msg);
}

KXW_MAP(PropertySheet, Dialog)
    .onCommand(ID_APPLY_NOW, &PropertySheet::OnApplyCommand)
    .onNotify(TabControlId, TCN_SELCHANGING, &PropertySheet::OnTabChanging)
    .onNotify(TabControlId, TCN_SELCHANGE, &PropertySheet::OnTabChanged);
} // namespace kxw
