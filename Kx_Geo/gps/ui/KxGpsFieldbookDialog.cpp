#include "gps/ui/KxGpsFieldbookDialog.h"

#include "gps/KxGpsFieldbook.h"

#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace kxgpsfieldbookdialog
{
constexpr unsigned kTitle = 21601;
} // namespace kxgpsfieldbookdialog

KXW_REGISTER_RESOURCES(KxGpsFieldbookDialog)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), kxgpsfieldbookdialog::kTitle, QStringLiteral("GNSS Messprotokoll"));
}

KxGpsFieldbookDialog::KxGpsFieldbookDialog(kxw::Wnd* parent) : KxFieldReportSheet(nullptr, 21600, parent)
{
    AddPages(&m_page1);
}

KxGpsFieldbookDialog::~KxGpsFieldbookDialog() = default;

int KxGpsFieldbookDialog::Run()
{
    KxGpsFieldbookDialog sheet(nullptr);
    return sheet.DoModal() == IDOK ? 1 : 0;
}

bool KxGpsFieldbookDialog::OnInitDialog()
{
    LoadHeader(QStringLiteral("ReportGpsDialog"), nullptr);
    const bool result = KxPropertySheet::OnInitDialog();
    FinishInit(kxw::LoadString(kxgpsfieldbookdialog::kTitle).section(u'|', 0, 0));
    return result;
}

int KxGpsFieldbookDialog::RunReport(KxReports& reports)
{
    KxDialogFeedback feedback;
    KxGpsFieldbook fieldbook(reports, feedback);
    return fieldbook.List(m_page1.Path(), m_page1.Type(), KxGpsFieldbook::HeaderStrings(Header()));
}
