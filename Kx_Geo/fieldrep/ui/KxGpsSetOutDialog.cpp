#include "fieldrep/ui/KxGpsSetOutDialog.h"

#include "fieldrep/KxFieldRepTexts.h"

#include "framework/ui/KxDialogFeedback.h"

KxGpsSetOutDialog::KxGpsSetOutDialog(KxProject* project, kxw::Wnd* parent)
    : KxFieldReportSheet(project, 21060, parent), m_page1(&m_run, project)
{
    AddPages(&m_page1);
}

KxGpsSetOutDialog::~KxGpsSetOutDialog() = default;

bool KxGpsSetOutDialog::OnInitDialog()
{
    LoadHeader(QStringLiteral("ReportGpsDialog"), &m_run.heights);
    const bool result = KxPropertySheet::OnInitDialog();
    FinishInit(kxfieldrep::TextPart(21060, 0));
    return result;
}

int KxGpsSetOutDialog::RunReport(KxReports& reports)
{
    KxDialogFeedback feedback;
    KxGpsSetOutReport report(reports, feedback, m_pProject);
    return report.ListGpsSetOut(m_run, Header());
}
