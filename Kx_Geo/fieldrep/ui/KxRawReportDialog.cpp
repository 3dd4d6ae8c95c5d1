#include "fieldrep/ui/KxRawReportDialog.h"

#include "fieldrep/KxFieldRepTexts.h"
#include "fieldrep/KxRawFieldBook.h"

#include "app/KxReports.h"
#include "calib/ui/KxRawFileChooser.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxIds.h"
#include "tachy/KxRawData.h"
#include "tachy/ui/KxTachyDialogReports.h"

KxRawReportDialog::KxRawReportDialog(KxRawData* data, kxw::Wnd* parent)
    : KxFieldReportSheet(nullptr, KxRawReportPage1::kTemplateId, 21952, KxStakeOutPageX::kRawReportTemplate, 21949,
                         parent),
      m_pRawData(data)
{
    m_page1.SetRawData(data);
    AddPages(&m_page1);
}

KxRawReportDialog::~KxRawReportDialog() = default;

int KxRawReportDialog::Run(KxRawData& data, const QString& path, kxw::Wnd* parent)
{
    int hasTime = 0;
    if (data.Preload(path, 0, &hasTime, nullptr, nullptr, 1) != 1)
        return IDCANCEL;
    KxRawReportDialog sheet(&data, parent);
    sheet.SetHasTime(hasTime);
    return sheet.DoModal();
}

int KxRawReportDialog::RunOnChosenFile(kxw::Wnd* parent)
{
    const QString path = KxRawFileChooser::Choose(parent);
    if (path.isEmpty())
        return IDCANCEL;
    KxDialogFeedback feedback;
    KxRawData data(feedback, &kxtachy::DialogReports());
    kxtachy::SetDialogServices(data);
    return Run(data, path, parent);
}

bool KxRawReportDialog::OnInitDialog()
{
    LoadHeader(QStringLiteral("ReportRawDialog"), nullptr);
    m_page1.m_nDateFormat = 0;
    m_page1.m_nTimeFormat = 0;
    LoadINI(QStringLiteral("FMTDATE"), &m_page1.m_nDateFormat);
    LoadINI(QStringLiteral("FMTTIME"), &m_page1.m_nTimeFormat);
    LoadINI(1, QStringLiteral("SelTimeDialog"));
    const bool result = KxPropertySheet::OnInitDialog();
    FinishInit(kxfieldrep::Text(21948));
    return result;
}

QString KxRawReportDialog::GetFile() const
{
    return m_pRawData ? m_pRawData->GetFileName() : QString();
}

int KxRawReportDialog::RunReport(KxReports& reports)
{
    if (!m_pRawData)
        return 0;
    KxRawFieldBookOptions options;
    options.ticked = m_page1.TickedStations();
    options.sorted = m_page1.m_nOrder;
    options.bySets = m_page1.m_bBySets;
    options.hasTime = m_page1.m_bHasTime;
    options.fDate = m_page1.m_nDateFormat;
    options.fTime = m_page1.m_nTimeFormat;
    if (!KxRawFieldBook::Write(*m_pRawData, reports, Header(), options))
        return 0;
    reports.ShowListReport();
    return 1;
}
