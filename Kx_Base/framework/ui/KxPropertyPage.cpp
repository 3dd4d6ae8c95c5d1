/*
 * Passes most of a page's work on: access to controls goes to KxControlOps, the layout to the
 * page's own band set. OnInitDialog prepares the bands and then sets m_nInitialised, which OnSize
 * checks, so size changes that arrive earlier lay nothing out. The tab text is not kept in the
 * page; SetTitle and GetTitle exchange it with the sheet's tab control by message, using the
 * page's index in the sheet.
 */
#include "framework/ui/KxPropertyPage.h"

#include "framework/ui/KxControlOps.h"
#include "framework/ui/KxPropertySheet.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxMessages.h"

using namespace kxw;

KxPropertyPage::KxPropertyPage() : PropertyPage(0u), m_sizeBands(this), m_pApp(KxWinApp::Current())
{
    if (m_pApp && IsKxWinApp() && m_pApp->GetTraceMode())
        m_pApp->Trace(QStringLiteral("PropertyPage-Contructor II: WARNING! Avoid this Contructor"));
}

KxPropertyPage::KxPropertyPage(unsigned id, unsigned captionId)
    : PropertyPage(id, captionId), m_sizeBands(this), m_nHelpId(id), m_pApp(KxWinApp::Current())
{
}

KxPropertyPage::KxPropertyPage(const DialogTemplate& tpl, unsigned captionId)
    : PropertyPage(tpl, captionId), m_sizeBands(this), m_nHelpId(tpl.id), m_pApp(KxWinApp::Current())
{
}

KxPropertyPage::~KxPropertyPage()
{
    // The bands were given a pointer to this page, so they go first, while the page's window part
    // still exists.
    RemoveAllBands();
}

bool KxPropertyPage::Create(Wnd* parent)
{
    // The help number chooses the template, so a SetHelpID before this call also changes which
    // template is used.
    return Dialog::Create(m_nHelpId, parent);
}

KxPropertySheet* KxPropertyPage::GetSheet() const
{
    // Also null when the page is in a platform sheet that is not a KxPropertySheet.
    return dynamic_cast<KxPropertySheet*>(GetPropertySheet());
}

TabCtrl* KxPropertyPage::SheetTabs() const
{
    PropertySheet* sheet = GetPropertySheet();
    return sheet ? sheet->GetTabControl() : nullptr;
}

void KxPropertyPage::SetTitle(const QString& text)
{
    // SheetTabs answers a control only when there is a sheet, so GetPropertySheet needs no check
    // of its own here. The message carries the address of the text itself.
    if (TabCtrl* tabs = SheetTabs())
        tabs->SendMessage(kxm::TCM_SETITEMW, WPARAM(GetPropertySheet()->GetPageIndex(this)), reinterpret_cast<LPARAM>(&text));
}

QString KxPropertyPage::GetTitle() const
{
    QString text;
    if (TabCtrl* tabs = SheetTabs())
        tabs->SendMessage(kxm::TCM_GETITEMW, WPARAM(GetPropertySheet()->GetPageIndex(this)), reinterpret_cast<LPARAM>(&text));
    // The limit applies only to reading; SetTitle passes a longer text on uncut.
    return text.left(kMaxTitle);
}

bool KxPropertyPage::OnInitDialog()
{
    Dialog::OnInitDialog();
    if (m_sizeBands.Initialise())
        ResizeBands();
    // Set last, and also when Initialise answers false; from here on each size change calls
    // ResizeBands.
    m_nInitialised = 1;
    return true;
}

// ---- controls by id ----------------------------------------------------------------------------------

QString KxPropertyPage::GetTextOf(int id) const
{
    return KxControlOps::GetTextOf(*this, id);
}

void KxPropertyPage::SetTextOf(int id, const QString& text)
{
    KxControlOps::SetTextOf(*this, id, text);
}

void KxPropertyPage::SetTextOf(int id, unsigned stringId)
{
    KxControlOps::SetTextOf(*this, id, stringId);
}

std::int64_t KxPropertyPage::GetIntOf(int id) const
{
    return KxControlOps::GetIntOf(*this, id);
}

double KxPropertyPage::GetDoubleOf(int id) const
{
    return KxControlOps::GetDoubleOf(*this, id);
}

int KxPropertyPage::GetCheckOf(int id) const
{
    return KxControlOps::GetCheckOf(*this, id);
}

void KxPropertyPage::SetCheckOf(int id, int state)
{
    KxControlOps::SetCheckOf(*this, id, state);
}

int KxPropertyPage::GetRadioOf(int firstId) const
{
    return KxControlOps::GetRadioOf(*this, firstId);
}

int KxPropertyPage::GetIndexOf(int id) const
{
    return KxControlOps::GetIndexOf(*this, id);
}

QRect KxPropertyPage::GetRectOf(int id) const
{
    return KxControlOps::GetRectOf(*this, id);
}

// ---- bands and handlers --------------------------------------------------------------------------------

void KxPropertyPage::ResizeBands()
{
    // The size is read from the window and not taken from the message, so the same call serves
    // OnInitDialog, where there is no size message.
    const QRect client = GetClientRect();
    m_sizeBands.ResizeBands(client.width(), client.height());
}

void KxPropertyPage::OnSize(int, LPARAM)
{
    if (m_nInitialised)
        ResizeBands();
}

void KxPropertyPage::OnKickIdle()
{
    UpdateDialogControls(this, false);
}

KXW_MAP(KxPropertyPage, PropertyPage)
    .on(kxm::WM_SIZE, &KxPropertyPage::OnSize)
    .on(kxm::WM_KICKIDLE, &KxPropertyPage::OnKickIdle);
