/*
 * Ties the file page and the header pages to one run record, m_run, which the page edits through a
 * pointer and the report reads. On opening, the column texts for the Zeiss types are prepared
 * before the base class initialises the sheet. At the start of a run the edited columns return to
 * the text of their own type, and RunReport hands the record and the header to KxStakeOutReport.
 */
#include "fieldrep/ui/KxStakeOutDialog.h"

#include "fieldrep/KxFieldRepTexts.h"

#include "framework/ui/KxDialogFeedback.h"

namespace kxstakeoutdialog
{
/// The column part of a raw-format entry ("|22-30    |31-31 = 2 ..."): the text between the first two "|".
QString ColumnPart(const QString& entry)
{
    // "|22-30    |31-31 = 2" gives "22-30": section 0 is the empty text before the first bar.
    return entry.section(u'|', 1, 1).trimmed();
}
} // namespace kxstakeoutdialog

KxStakeOutDialog::KxStakeOutDialog(KxProject* project, kxw::Wnd* parent)
    : KxFieldReportSheet(project, 21010, parent), m_page1(&m_run, project)
{
    AddPages(&m_page1);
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
    LoadHeader(QStringLiteral("ReportRawDialog"), &m_run.heights);
    LoadINI(QStringLiteral("EDITM5"), &m_page1.m_strNameColsM5);
    LoadINI(QStringLiteral("EDITREC"), &m_page1.m_strNameColsRec);
    LoadINI(1, QStringLiteral("ReportRawDialog"));
    const bool result = KxPropertySheet::OnInitDialog();
    FinishInit(kxfieldrep::TextPart(21000, 0));
    return result;
}

void KxStakeOutDialog::BeforeRun()
{
    // Both Zeiss types share one edit field, so it is copied back only to the text of the current
    // type and the other keeps its value.
    if (m_run.type == 9)
        m_page1.m_strNameColsM5 = m_page1.m_strNameCols;
    if (m_run.type == 8)
        m_page1.m_strNameColsRec = m_page1.m_strNameCols;
    // A type other than 9, Zeiss or not, gets the Rec columns.
    m_run.nameColumns = m_run.type == 9 ? m_page1.m_strNameColsM5 : m_page1.m_strNameColsRec;
    SaveINI(0);
}

int KxStakeOutDialog::RunReport(KxReports& reports)
{
    KxDialogFeedback feedback;
    KxStakeOutReport report(reports, feedback, m_pProject);
    return report.ListStakeOut(m_run, Header());
}
