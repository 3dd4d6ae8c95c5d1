// KxObjLayerListPage: the list, its filling and reading back, and the two buttons of the first two pages.

#include "objtypes/ui/KxObjLayerListPage.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "list/ui/KxListCtrl.h"
#include "objtypes/ui/KxObjLayerDialog.h"
#include "platform/KxMessages.h"

#include <QStringList>

// Carries the list handling shared by the type page and the layer page, with the differing parts
// left to virtual methods. Becoming active leads to Refill and being left leads to TakeOver, so
// each page starts from the working lists as the previous one left them. SetDialog must come
// before activation, or Refill has nothing to read and returns.
KXW_MAP(KxObjLayerListPage, KxPropertyPage)
    .onCommand(KxObjLayerListPage::kReportButton, &KxObjLayerListPage::OnReport)
    .onCommand(KxObjLayerListPage::kResetButton, &KxObjLayerListPage::OnReset)
    .on(kxm::ListCheck, &KxObjLayerListPage::OnListCheck);

KxObjLayerListPage::KxObjLayerListPage(unsigned templateId, int pageIndex)
    : KxPropertyPage(templateId), m_nPage(pageIndex)
{}

KxObjLayerListPage::~KxObjLayerListPage()
{
    if (m_pList) m_pList->DeleteAllItems();
}

bool KxObjLayerListPage::OnInitDialog()
{
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kListId, 2);
    const int bottom = AddResizingBand(0);
    AddResizingCtrl(bottom, kReportButton, 1);
    AddResizingCtrl(bottom, kResetButton, 1);
    const bool focus = KxPropertyPage::OnInitDialog();
    auto control = std::make_unique<KxListCtrl>();
    // On failure m_pList stays null and the page opens without a list; Refill and OnListCheck test
    // for that.
    if (!control->Create(kListId, this, nullptr)) return focus;
    m_pList = std::move(control);
    SetUpList();
    // Follows SetUpList, which creates the columns from the titles; stored widths need columns to
    // apply to.
    if (m_pDialog && !m_pDialog->Widths(m_nPage).isEmpty()) m_pList->SetColumnWidths(m_pDialog->Widths(m_nPage));
    m_pList->SetListMode(1, 0);
    m_pList->AllowSelMenu(1, nullptr);
    return focus;
}

bool KxObjLayerListPage::OnSetActive()
{
    Refill();
    return KxPropertyPage::OnSetActive();
}

bool KxObjLayerListPage::OnKillActive()
{
    TakeOver();
    return KxPropertyPage::OnKillActive();
}

void KxObjLayerListPage::Refill()
{
    if (!m_pList || !m_pDialog) return;
    // Drawing is off while the rows are exchanged, so the list does not flicker through its
    // half-filled states.
    m_pList->SetRedraw(false);
    m_pList->DeleteAllItems();
    FillRows();
    m_pList->Sort(0, 1);
    // Looked up after the sort, because sorting changes the row numbers.
    const int row = RowOfActiveType();
    if (row >= 0) m_pList->SetCurSel(row);
    m_pList->SetRedraw(true);
}

QString KxObjLayerListPage::ActiveTypeCode() const
{
    KxCoorBase& project = m_pDialog->GetProject();
    std::int64_t entry = -1;
    if (const std::int64_t point = project.GetActivePoint(); point >= 0)
        entry = project.GetObjTypeIndex(point);
    else if (const KxCoorLine* line = project.GetActiveLine())
        entry = line->GetObjType();
    // With nothing active, the first entry stands in; a project without entries then yields an
    // empty code.
    if (entry < 0) entry = 0;
    return entry < project.GetObjTypeCount() ? project.GetObjTypeCode(entry) : QString();
}

QString KxObjLayerListPage::Joined(const QStringList& columns) const
{
    return columns.join(QChar(m_pList->GetSeparator()));
}

void KxObjLayerListPage::OnReport()
{
    if (!m_pDialog || !WriteReport()) return;
    if (KxReports* reports = KxCoreServices::Get().GetReports(1)) reports->ShowListReport();
}

void KxObjLayerListPage::OnReset()
{
    if (!m_pDialog) return;
    m_pDialog->ResetSizes();
    // The rows hold texts made from the copies, so they would go on showing the old sizes.
    Refill();
}

void KxObjLayerListPage::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListCheck check = kxw::ListCheck::decode(wParam);
    if (!m_pList || check.rangeEnd) return;
    const int row = check.row;
    if (row < 0 || row >= m_pList->GetItemCount()) return;
    // The image number equals the check state, just as FillRows passes the visibility for both.
    m_pList->SetImageNo(row, m_pList->GetCheck(row));
}
