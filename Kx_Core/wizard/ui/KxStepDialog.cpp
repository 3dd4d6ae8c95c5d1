// KxStepDialog: construction, configuration, pages and steps, OK and Cancel.

#include "wizard/ui/KxStepDialog.h"

#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "wizard/ui/KxStepPage.h"
#include "wizard/ui/KxStepSheet.h"

#include <QObject>

using namespace kxw;
using namespace kxw::tpl;

// The positions are only a start: in step mode LayoutSteps moves the frames to computed places.
// Cancel is hidden there once its height has served as the height of the step buttons.
KXW_REGISTER_RESOURCES(KxStepDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxStepDialog::kTemplateId, u"").font(u"Microsoft Sans Serif", 8).size(300, 180)
                    .picture(KxStepDialog::kLeftPaneId, ws::SsBlackFrame).at(4, 4, 80, 150)
                    .picture(KxStepDialog::kRightPaneId, ws::SsBlackFrame).at(88, 4, 208, 150)
                    .picture(KxStepDialog::kMarkerAreaId, ws::SsBlackFrame, Hidden).at(4, 4, 20, 150)
                    .button(IDCANCEL, u"Abbrechen").at(246, 160, 50, 14));
}

// Step mode is switched on here alone. The other constructor leaves it 0, and OnInitDialog and
// OnOK then go straight to KxDialog.
KxStepDialog::KxStepDialog(Wnd* parent) : KxDialog(kTemplateId, parent)
{
    m_nStepMode = 1;
    Construct();
}

KxStepDialog::KxStepDialog(unsigned templateId, Wnd* parent) : KxDialog(templateId, parent)
{
    Construct();
}

void KxStepDialog::Construct()
{
    m_iconIds.fill(0);
    m_valid.fill(0);
}

KxStepDialog::~KxStepDialog()
{
    // PlaceStatusLine gave the report writer a raw pointer to m_pStatus. It is taken back here
    // because members are destroyed after this body, and the writer would be left with a dead
    // control.
    if (!m_nStatusFollowsReports)
        return;
    KxCoreApp* app = KxCoreApp::GetCoreApp();
    if (KxReports* reports = app ? app->GetReports(0) : nullptr)
        reports->SetStatusWnd(nullptr, 0);
}

int KxStepDialog::CreateStepDlg(Wnd* parent)
{
    return Create(kTemplateId, parent) ? 1 : 0;
}

// ---- configuration ------------------------------------------------------------------------------------

void KxStepDialog::SetStatusBar(int sunken, int followReports)
{
    m_nStatusBar = 1;
    m_nStatusSunken = sunken;
    m_nStatusFollowsReports = followReports;
}

void KxStepDialog::SetStatusText(const QString& text)
{
    // Text that arrives before PlaceStatusLine has made the control is dropped, not kept for
    // later.
    if (m_pStatus && m_pStatus->IsWindow())
        m_pStatus->SetWindowText(text);
}

void KxStepDialog::ReduceSheet(int dx, int dy)
{
    m_nReduceX = dx;
    m_nReduceY = dy;
}

KxStepSheet* KxStepDialog::GetSheet()
{
    if (!m_pSheet)
        m_pSheet = std::make_unique<KxStepSheet>(this);
    return m_pSheet.get();
}

int KxStepDialog::AddPage(KxStepPage* page)
{
    if (!page || m_nPageCount >= kMaxPages)
        return 0;
    GetSheet()->AddPage(page);
    page->SetStepDialog(this);
    // The icon style must already be 2 when the page is added; set afterwards, it leaves this
    // page's icon id at 0.
    if (m_nIconStyle == 2)
        m_iconIds[m_nPageCount] = page->GetIconID();
    ++m_nPageCount;
    return 1;
}

KxStepPage* KxStepDialog::GetPage(int index) const
{
    return m_pSheet ? dynamic_cast<KxStepPage*>(m_pSheet->GetPage(index)) : nullptr;
}

KxStepPage* KxStepDialog::ActivePage() const
{
    return m_pSheet ? dynamic_cast<KxStepPage*>(m_pSheet->GetActivePage()) : nullptr;
}

Wnd* KxStepDialog::GetDlgControl(unsigned which) const
{
    if (which == 1)
        return GetDlgItem(kLeftPaneId);
    if (which == 2)
        return GetDlgItem(kRightPaneId);
    return nullptr;
}

// ---- steps --------------------------------------------------------------------------------------------

int KxStepDialog::GetValid(int page) const
{
    return page >= 0 && page < kMaxPages ? m_valid[page] : 0;
}

void KxStepDialog::SetValid(int page, int value, int clearLater)
{
    if (page < 0 || page >= kMaxPages)
        return;
    m_valid[page] = value;
    if (clearLater)
        for (int later = page + 1; later < kMaxPages; ++later)
            m_valid[later] = 0;
}

int KxStepDialog::GotoPage(int page)
{
    if (!m_nInitialised)
        return 0;
    if (page < 0)
        page = m_nPageIndex;
    if (page >= m_nPageCount)
        return 0;
    // This comes before the check below, so even a refused jump clears the flags of the requested
    // page and those after it.
    SetValid(page, 0, 1);
    if (m_pApp && m_pApp->GetTraceMode())
        m_pApp->Trace(QStringLiteral("StepDlg.GotoPage: Page=%d"), page);
    // With pages 0 and 1 valid and page 2 not, GotoPage(4) finds m_valid[3] at 0, beeps and shows
    // page 2. The search needs no bound of its own: m_valid[page - 1] is 0, so it stops there at
    // the latest.
    if (page > 0 && !m_valid[page - 1]) {
        int first = 0;
        while (m_valid[first])
            ++first;
        Beep::Current().MessageBeep(MB_ICONEXCLAMATION);
        page = first;
    }
    m_pSheet->SetActivePage(page);
    m_nPageIndex = page;
    if (m_buttons[page])
        m_buttons[page]->SetFocus();
    if (m_nArrowStyle || m_nIconStyle) {
        Invalidate();
        UpdateWindow();
    }
    if (m_nStatusFollowsReports)
        SetStatusText(m_titles[page]);
    return 1;
}

void KxStepDialog::NextPage()
{
    if (m_nPageIndex < 0 || m_nPageIndex >= m_nPageCount)
        return;
    // The flag must be set before GotoPage runs, which would otherwise find this page unconfirmed
    // and return to it with a beep.
    SetValid(m_nPageIndex, 1, 0);
    if (m_nPageIndex + 1 < m_nPageCount)
        GotoPage(m_nPageIndex + 1);
    else
        OnOK();
}

int KxStepDialog::ValidateAndGotoPage(int page)
{
    // Going back needs no confirmation. If step 2 is clicked on page 0 and page 0 confirms itself,
    // GotoPage(2) still finds page 1 not valid, beeps and shows page 1. If page 0 does not
    // confirm, its flag stays 0 and the wizard stays on it.
    if (page > m_nPageIndex && m_nPageIndex < m_nPageCount - 1)
        if (KxStepPage* active = ActivePage())
            active->OnOK();
    return GotoPage(page);
}

int KxStepDialog::HasRunningProcess() const
{
    for (int i = 0; i < m_nPageCount; ++i)
        if (const KxStepPage* page = GetPage(i); page && page->IsProcessStarted())
            return 1;
    return 0;
}

// ---- OK and Cancel ------------------------------------------------------------------------------------

void KxStepDialog::OnOK()
{
    // With no pages the test reads 0 >= -1, so OK closes an empty wizard too.
    if (!m_nStepMode || m_nPageIndex >= m_nPageCount - 1) {
        KxDialog::OnOK();
        return;
    }
    if (KxStepPage* active = ActivePage())
        active->OnOK();
}

void KxStepDialog::OnCancel()
{
    // A page's computation is on the stack below this call: the wizard must not go away under it.
    for (int i = 0; i < m_nPageCount; ++i) {
        KxStepPage* page = GetPage(i);
        if (page && page->IsProcessStarted()) {
            page->OnCancel();
            return;
        }
    }
    KxDialog::OnCancel();
}

// ---- messages -----------------------------------------------------------------------------------------

void KxStepDialog::OnStepButton(unsigned id)
{
    ValidateAndGotoPage(int(id) - kFirstButtonId);
}

void KxStepDialog::OnStepSize(int type, LPARAM size)
{
    // The base class goes first so that the right pane frame has its new rectangle before the
    // sheet is fitted into it. While LayoutSteps resizes the window, m_nInitialised is still 0 and
    // the sheet is left alone.
    OnSize(type, size);
    if (!m_nStepMode || !m_nInitialised || !m_pSheet)
        return;
    if (Ctrl* pane = GetDlgItem(kRightPaneId))
        KxPropertySheet::PositionEmbeddedSheet(this, m_pSheet.get(), ControlRect(pane));
}

void KxStepDialog::OnStepHelp()
{
    if (!m_pApp)
        return;
    unsigned helpId = m_nHelpId;
    if (m_nStepMode && m_pSheet) {
        // The sheet's id comes first, and the active page's is used when that is 0; the dialog's
        // own m_nHelpId does not count here.
        helpId = m_pSheet->GetHelpID();
        if (const KxStepPage* page = ActivePage(); page && helpId == 0)
            helpId = page->GetHelpID();
    }
    m_pApp->ShowHelp(this, helpId);
}

LRESULT KxStepDialog::OnHelpInfo()
{
    OnStepHelp();
    return 1;
}

void KxStepDialog::OnStepKickIdle()
{
    if (!m_nStepMode) {
        OnKickIdle();
        return;
    }
    if (KxStepPage* page = ActivePage(); page && page->IsWindow())
        page->SendMessage(kxm::WM_KICKIDLE);
}

QRect KxStepDialog::ControlRect(const Wnd* ctrl) const
{
    return ctrl ? ScreenToClient(ctrl->GetWindowRect()) : QRect();
}

// The command range is 5474 to 5481, one id per possible page. OnStepButton subtracts 5474, so
// 5476 means page 2.
KXW_MAP(KxStepDialog, KxDialog)
    .on(kxm::WM_SIZE, &KxStepDialog::OnStepSize)
    .on(kxm::WM_HELP, &KxStepDialog::OnHelpInfo)
    .on(kxm::WM_KICKIDLE, &KxStepDialog::OnStepKickIdle)
    .onCommand(IDHELP, &KxStepDialog::OnStepHelp)
    .onCommandRange(KxStepDialog::kFirstButtonId, KxStepDialog::kFirstButtonId + KxStepDialog::kMaxPages - 1,
                    &KxStepDialog::OnStepButton);
