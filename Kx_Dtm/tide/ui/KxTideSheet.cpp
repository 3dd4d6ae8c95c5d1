/*
 * Joins three pages around one gauge: the first page owns it, and the others reach it through
 * callbacks that ask that page each time.
 */
#include "tide/ui/KxTideSheet.h"

#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "tide/KxGauge.h"

KXW_REGISTER_RESOURCES(KxTideSheet)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), int(KxTideSheet::kSessionId), QStringLiteral("Pegel %d"));
}

// The callbacks use m_page1 through this; declared first, it is built before and destroyed after
// the other two pages.
KxTideSheet::KxTideSheet(KxFeedback& feedback, kxw::Wnd* parent)
    : KxPropertySheet(parent, kSessionId), m_page1(feedback), m_page2([this] { return m_page1.GetGauge(); }, feedback),
      m_page3([this] { return static_cast<const KxGauge*>(m_page1.GetGauge()); })
{
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
}

KxTideSheet::~KxTideSheet() = default;

QString KxTideSheet::GetGaugeTitle()
{
    const KxGauge* gauge = GetGauge();
    return gauge->GetName().isEmpty() ? gauge->GetFileName() : gauge->GetName();
}

int KxTideSheet::HasValues()
{
    return GetGauge()->GetCount() > 0 ? 1 : 0;
}

bool KxTideSheet::OnInitDialog()
{
    const bool result = KxPropertySheet::OnInitDialog();
    ResizeSheet(0);
    ShowButtons(1, 0, 0, 2, 1);
    SetWindowText(kxw::Format(kxw::LoadString(kSessionId), m_number));
    return result;
}

void KxTideSheet::OnOK()
{
    kxw::PropertyPage* page = GetActivePage();
    // Leaving the page comes before the save question because it may still write list rows into
    // the gauge; either refusal keeps the sheet open.
    if (page && !page->OnKillActive()) return;
    if (!m_page1.QuerySave()) return;
    EndDialog(IDOK);
}
