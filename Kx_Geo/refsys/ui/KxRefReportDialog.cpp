#include "refsys/ui/KxRefReportDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWaitCursor.h"
#include "refsys/KxRefSysReport.h"

KXW_REGISTER_RESOURCES(KxRefReportDialog)
{
    using D = KxRefReportDialog;
    kxw::Dlg d(int(D::kTemplateId), u"Protokoll der Referenzsysteme");
    d.font(u"Microsoft Sans Serif", 8).size(200, 76);
    d.group(-1, u"Parameter").at(7, 4, 186, 44);
    d.radio(D::kStandard, u"&Standard (Zielsytem = WGS)", kxw::tpl::Group | kxw::tpl::TabStop).at(14, 16, 172, 10);
    d.radio(D::kInverse, u"&Umkehrung (Zielsystem = Lokal)").at(14, 30, 172, 10);
    d.end();
    d.defButton(IDOK, u"OK").at(81, 56, 54, 14);
    d.button(IDCANCEL, u"Abbrechen").at(139, 56, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxRefReportDialog::KxRefReportDialog(KxRefSystems& table, int inverse, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_table(table), m_direction(inverse != 0 ? 1 : 0)
{}

KxRefReportDialog::~KxRefReportDialog() = default;

void KxRefReportDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kStandard, m_direction);
}

void KxRefReportDialog::OnOK()
{
    const kxw::WaitCursor wait;
    if (!UpdateData(true)) return;
    KxDialogFeedback feedback(this);
    if (!KxRefSysReport::Write(m_table, m_direction == 1, KxCoreServices::Get().GetReports(1), feedback)) return;
    EndDialog(IDOK);
}
