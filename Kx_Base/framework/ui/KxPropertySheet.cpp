/*
 * Extends the platform's tabbed dialog with saved values, a freely arranged button row, help and
 * embedding in another window. LoadINI collects section names in m_sections; SaveINI writes them
 * and, when told to release, empties the list, so that the destructor gives back only what is
 * left. OnInitDialog posts a message that later reaches OnSetActive through the map at the end.
 * For embedding, CreateEmbeddedSheet must come before PositionEmbeddedSheet, which needs the
 * window; m_bEmbedded then switches OnCancel, OnSize and GetPageRect to the embedded behaviour.
 */
#include "framework/ui/KxPropertySheet.h"

#include "framework/ui/KxControlOps.h"
#include "framework/ui/KxDialog.h"
#include "framework/ui/KxPropertyPage.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxPropertyPage.h"
#include "utilities/KxFrameworkText.h"

#include <QWidget>

using namespace kxw;

namespace
{
constexpr unsigned kShowHelp = 1;    ///< ShowButtons flag: the Help button
constexpr unsigned kContextHelp = 2; ///< ShowButtons flag: the "?" button in the caption
} // namespace

KxPropertySheet::KxPropertySheet() : KxPropertySheet(nullptr) {}

KxPropertySheet::KxPropertySheet(Wnd* parent, unsigned templateId)
    : PropertySheet(QStringLiteral("P"), parent, 0, templateId), m_pApp(KxWinApp::Current())
{
    // Assigned in the body because m_pPersist is declared before m_pApp: an initialiser reading
    // m_pApp would run before m_pApp has its value.
    m_pPersist = m_pApp ? m_pApp->GetPersist() : nullptr;
    EnableStackedTabs(false);
}

KxPropertySheet::~KxPropertySheet()
{
    if (m_pPersist)
        for (const QString& section : std::as_const(m_sections))
            m_pPersist->Release(section);
}

// ---- persistence -------------------------------------------------------------------------------------

int KxPropertySheet::LoadINI(int scope, const QString& section)
{
    m_sections.append(section);
    return m_pPersist ? m_pPersist->LoadINI(scope, section) : 0;
}

int KxPropertySheet::SaveINI(int release)
{
    if (m_sections.isEmpty() || !m_pPersist)
        return 0;
    int result = 0;
    for (const QString& section : std::as_const(m_sections))
        result = m_pPersist->SaveINI(section, release);
    // Sections saved without release stay listed, so a later call saves them again and the
    // destructor still releases them.
    if (release)
        m_sections.clear();
    return result;
}

// ---- initialisation and buttons ------------------------------------------------------------------------

bool KxPropertySheet::OnInitDialog()
{
    const bool result = PropertySheet::OnInitDialog();
    const QStringList texts =
        kxframework::Text(kButtonTextsId, QStringLiteral("OK|Abbrechen|Ü&bernehmen|&Hilfe")).split(u'|');
    // The ids are matched to the caption parts by index, so both must keep the same order. A
    // string with two parts relabels OK and Cancel and leaves the other buttons as they are.
    const int ids[] = {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP};
    for (int i = 0; i < 4 && i < texts.size(); ++i)
        if (Ctrl* button = GetDlgItem(ids[i]))
            button->SetWindowText(texts[i]);
    // Posted, not sent, so that OnSetActive moves the pointer from the message loop, after this
    // method has returned.
    PostMessage(kxm::SetActive);
    return result;
}

void KxPropertySheet::OnOK()
{
    PropertyPage* page = GetActivePage();
    if (page && page->IsWindow() && !page->OnKillActive())
        return;
    EndDialog(IDOK);
}

void KxPropertySheet::OnCancel()
{
    kxw::Wnd* parent = m_bEmbedded ? GetParent() : nullptr;
    if (!parent) {
        kxw::PropertySheet::OnCancel();
        return;
    }
    // The sheet does not end itself here: the parent receives the command as if its own Cancel
    // button had been pressed.
    parent->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDCANCEL), 0);
}

void KxPropertySheet::ShowButtons(int ok, int cancel, int apply, unsigned flags, int centre)
{
    if (flags & kContextHelp)
        ModifyStyleEx(0, ExContextHelp);
    const int n = (ok != 0) + (cancel != 0) + (apply != 0) + int(flags & kShowHelp);
    Ctrl* okButton = GetDlgItem(IDOK);
    Ctrl* cancelButton = GetDlgItem(IDCANCEL);
    if (!okButton || !cancelButton)
        return;
    const QRect okRect = KxControlOps::GetRectOf(*this, IDOK);
    const QRect cancelRect = KxControlOps::GetRectOf(*this, IDCANCEL);
    int w = okRect.width();
    const int h = okRect.height();
    const int g = cancelRect.left() - (okRect.left() + okRect.width());
    const int clientWidth = GetClientRect().width();
    int rowWidth = n * w + (n - 1) * g;
    // Narrows the buttons; height and gap stay. Four buttons 75 wide with a gap of 6 need 318
    // pixels plus 12, so in a client width of 300 w becomes (300 - 30) / 4 = 67, the row 286, and
    // a centred row starts at 7. Testing n first keeps an empty row from dividing by zero.
    if (n > 0 && clientWidth < rowWidth + 2 * g) {
        w = (clientWidth - (n + 1) * g) / n;
        rowWidth = n * w + (n - 1) * g;
    }
    int x = centre ? (clientWidth - rowWidth) / 2 : okRect.left();
    // A value other than 0 and 1 reserves a place without showing the button: cancel = 2 leaves a
    // hole between OK and Apply. Help needs no "placed", as nothing follows it.
    const struct
    {
        int id;
        bool shown;
        bool placed;
    } row[] = {{IDOK, ok == 1, ok != 0},
               {IDCANCEL, cancel == 1, cancel != 0},
               {ID_APPLY_NOW, apply == 1, apply != 0},
               {IDHELP, (flags & kShowHelp) != 0, false}};
    for (const auto& button : row) {
        if (Ctrl* ctrl = GetDlgItem(button.id)) {
            ctrl->MoveWindow(x, okRect.top(), w, h, false);
            ctrl->ShowWindow(button.shown ? kxm::SW_SHOWNA : kxm::SW_HIDE);
        }
        if (button.placed)
            x += w + g;
    }
}

void KxPropertySheet::ActivateEveryPage()
{
    const int active = GetActiveIndex();
    for (int i = 0; i < GetPageCount(); ++i)
        SetActivePage(i);
    SetActivePage(active);
}

void KxPropertySheet::ResizeSheet(int pagesKnown)
{
    // This pass brings the page windows into being. OnSize moves only the active page, so the
    // second pass, after the size message, gives the others their turn.
    if (pagesKnown <= 0)
        ActivateEveryPage();
    const QRect client = GetClientRect();
    SendMessage(kxm::WM_SIZE, kxm::SIZE_RESTORED, MakeLParam(client.width(), client.height()));
    ActivateEveryPage();
}

void KxPropertySheet::SetCursorPos(unsigned id)
{
    KxControlOps::PlacePointerOn(GetDlgItem(int(id)));
}

// ---- embedded sheets -----------------------------------------------------------------------------------

int KxPropertySheet::CreateEmbeddedSheet(Wnd* parent, KxPropertySheet* sheet, std::uint32_t style, std::uint32_t exStyle)
{
    if (!parent || !sheet || !sheet->Create(parent, style, exStyle))
        return 0;
    sheet->ModifyStyle(0, ws::TabStop);
    sheet->ModifyStyleEx(0, ExControlParent);
    if (auto* parentSheet = dynamic_cast<PropertySheet*>(parent))
        parentSheet->ModifyStyleEx(0, ExControlParent);
    // Set only after Create has succeeded: while the window is being made, OnSize returns early
    // and GetPageRect gives the platform's rectangle.
    sheet->m_bEmbedded = true;
    return 1;
}

void KxPropertySheet::PositionEmbeddedSheet(Wnd* parent, KxPropertySheet* sheet, unsigned id)
{
    Wnd* placeholder = parent ? parent->GetDlgItem(int(id)) : nullptr;
    if (!placeholder || !sheet)
        return;
    PositionEmbeddedSheet(parent, sheet, parent->ScreenToClient(placeholder->GetWindowRect()));
}

void KxPropertySheet::PositionEmbeddedSheet(Wnd* parent, KxPropertySheet* sheet, const QRect& rect)
{
    TabCtrl* tab = sheet ? sheet->GetTabControl() : nullptr;
    if (!parent || !tab || !sheet->IsWindow())
        return;
    // Both are measured before the move, since a size message to an embedded sheet makes OnSize
    // move the tab control. The difference in size carries over: a 400 x 300 sheet with a 380 x
    // 260 tab control, placed on 500 x 350, asks for a tab control of 480 x 310.
    const QRect tabBefore = parent->ScreenToClient(tab->GetWindowRect());
    const QRect sheetBefore = parent->ScreenToClient(sheet->GetWindowRect());
    sheet->MoveWindow(rect, true);
    const QSize tabSize = rect.size() + (tabBefore.size() - sheetBefore.size());
    tab->MoveWindow(QRect(tab->GetWidget()->pos(), tabSize), true);
    sheet->ActivateEveryPage();
}

QRect KxPropertySheet::GetPageRect() const
{
    if (!m_bEmbedded)
        return PropertySheet::GetPageRect();
    const QRect client = GetClientRect();
    const PropertyPage* page = GetActivePage();
    const int left = page && page->GetWidget() ? page->GetWidget()->x() : PropertySheet::GetPageRect().left();
    // QRect's corner points are inclusive, hence the extra 1: a client area of 300 x 200 gives
    // right = 295 and bottom = 195, which leaves columns 296 to 299 and rows 196 to 199 free.
    return QRect(QPoint(left, kEmbeddedPageTop),
                 QPoint(client.width() - kEmbeddedPageInset - 1, client.height() - kEmbeddedPageInset - 1));
}

// ---- handlers ------------------------------------------------------------------------------------------

LRESULT KxPropertySheet::OnSetActive()
{
    if (m_pApp && m_pApp->GetMouseOption() == 1 && !dynamic_cast<KxDialog*>(GetParent()))
        SetCursorPos(IDOK);
    return 0;
}

void KxPropertySheet::OnKickIdle()
{
    if (PropertyPage* page = GetActivePage(); page && page->IsWindow())
        page->SendMessage(kxm::WM_KICKIDLE);
}

void KxPropertySheet::OnSize(int, LPARAM)
{
    TabCtrl* tab = GetTabControl();
    if (!m_bEmbedded || !tab)
        return;
    // The client area is read afresh and the message's arguments are ignored, so ResizeSheet can
    // force a new layout without any change of size.
    const QRect client = GetClientRect();
    tab->MoveWindow(client, true);
    if (PropertyPage* page = GetActivePage(); page && page->IsWindow())
        page->MoveWindow(GetPageRect(), true);
}

void KxPropertySheet::OnHelp()
{
    unsigned helpId = m_nHelpId;
    // Without an active page, or with one that is not a KxPropertyPage, the number stays 0 and is
    // still passed to ShowHelp.
    if (!helpId)
        if (const auto* page = dynamic_cast<const KxPropertyPage*>(GetActivePage()))
            helpId = page->GetHelpID();
    if (m_pApp)
        m_pApp->ShowHelp(this, helpId);
}

int KxPropertySheet::OnHelpInfo()
{
    OnHelp();
    return 1;
}

bool KxPropertySheet::PreTranslateMessage(Msg& msg)
{
    if (msg.message == kxm::WM_KEYDOWN && msg.wParam == WPARAM(kxm::VK_F1)) {
        // As the platform does: F1 becomes WM_HELP, which a derived dialog may answer in its own way.
        SendMessage(kxm::WM_HELP, 0, 0);
        return true;
    }
    return PropertySheet::PreTranslateMessage(msg);
}

KXW_MAP(KxPropertySheet, PropertySheet)
    .on(kxm::WM_HELP, &KxPropertySheet::OnHelpInfo)
    .onCommand(IDHELP, &KxPropertySheet::OnHelp)
    .onCommand(ID_HELP, &KxPropertySheet::OnHelp)
    .onCommand(ID_CONTEXT_HELP, &KxPropertySheet::OnHelp)
    .on(kxm::SetActive, &KxPropertySheet::OnSetActive)
    .on(kxm::WM_KICKIDLE, &KxPropertySheet::OnKickIdle)
    .on(kxm::WM_SIZE, &KxPropertySheet::OnSize);
