#include "fieldrep/ui/KxStakeOutDialog.h"

#include "fieldrep/KxFieldRepTexts.h"
#include "fieldrep/ui/KxReportHeaderSettings.h"

#include "app/KxCoreServices.h"
#include "files/KxFileAPI.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxIds.h"

namespace kxstakeoutdialog
{
/// The column part of a raw-format entry ("|22-30    |31-31 = 2 ..."): the text between the first two "|".
QString ColumnPart(const QString& entry)
{
    return entry.section(u'|', 1, 1).trimmed();
}
} // namespace kxstakeoutdialog

KxStakeOutDialog::KxStakeOutDialog(KxProject* project, kxw::Wnd* parent)
    : KxPropertySheet(parent)
    , m_page1(&m_run, project)
    , m_project(&m_header, 1, 21001)
    , m_crew(&m_header, 2, 21002)
    , m_measurement(&m_header, 3, 21003)
    , m_pProject(project)
{
    AddPage(&m_page1);
    AddPage(&m_project);
    AddPage(&m_crew);
    AddPage(&m_measurement);
}

KxStakeOutDialog::~KxStakeOutDialog() = default;

void KxStakeOutDialog::LoadNameColumns()
{
    if (!m_pPersist)
        return;
    QString m5 = QStringLiteral("|22-30    |31-31 =   2     |Target point name").leftJustified(74);
    QString rec = QStringLiteral("|23-30    |09-09 =   2     |Target point name").leftJustified(74);
    m_pPersist->LoadKey(2, QStringLiteral("DE:ZEISS-Tachy (Rec-E)"), QStringLiteral("DE12"), &m5);
    m_pPersist->LoadKey(2, QStringLiteral("DZ:ZEISS-Tachy (Rec500)"), QStringLiteral("DZ12"), &rec);
    m_page1.m_strNameColsM5 = kxstakeoutdialog::ColumnPart(m5);
    m_page1.m_strNameColsRec = kxstakeoutdialog::ColumnPart(rec);
}

bool KxStakeOutDialog::OnInitDialog()
{
    LoadNameColumns();
    KxReportHeaderSettings::Bind(*this, m_header, 1, 2);
    LoadINI(2, QStringLiteral("ReportRichTitle"));
    KxReportHeaderSettings::Bind(*this, m_header, 3, 3);
    LoadINI(QStringLiteral("WITHH"), &m_run.heights);
    LoadINI(2, QStringLiteral("ReportRawDialog"));
    LoadINI(QStringLiteral("EDITM5"), &m_page1.m_strNameColsM5);
    LoadINI(QStringLiteral("EDITREC"), &m_page1.m_strNameColsRec);
    LoadINI(1, QStringLiteral("ReportRawDialog"));
    KxReportHeaderSettings::TakeEntries(m_header);
    const bool result = KxPropertySheet::OnInitDialog();
    SetWindowText(kxfieldrep::TextPart(21000, 0));
    ResizeSheet(0);
    ShowButtons(1, 1, 0, 2, 1);
    return result;
}

int KxStakeOutDialog::ListStakeOut()
{
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports)
        return 0;
    KxDialogFeedback feedback;
    KxStakeOutReport report(*reports, feedback, m_pProject);
    return report.ListStakeOut(m_run, m_header);
}

void KxStakeOutDialog::OnOK()
{
    kxw::PropertyPage* page = GetActivePage();
    if (page && !page->OnKillActive())
        return;
    if (KxFileAPI::SizeOf(m_run.file) < 0.5) {
        QueryBox(kxfieldrep::StakeOutModule(), 21010, 1085, 0, 21004u);
        SetActivePage(&m_page1);
        return;
    }
    if (m_run.type == 9)
        m_page1.m_strNameColsM5 = m_page1.m_strNameCols;
    if (m_run.type == 8)
        m_page1.m_strNameColsRec = m_page1.m_strNameCols;
    SaveINI(0);
    if (!ListStakeOut())
        return;
    SaveINI(1);
    EndDialog(IDOK);
}
