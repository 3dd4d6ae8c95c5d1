/*
 * Binds the shared header rows to the settings and runs the report on OK. A derived sheet calls
 * AddPages, LoadHeader and FinishInit while it sets itself up, and supplies the file and the
 * report itself through GetFile, BeforeRun and RunReport. The header pages work on the one header
 * object held here, which is also what LoadHeader fills.
 */
#include "fieldrep/ui/KxFieldReportSheet.h"

#include "fieldrep/KxFieldRepTexts.h"

#include "app/KxCoreServices.h"
#include "files/KxFileAPI.h"
#include "framework/ui/KxPropertyPage.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxIds.h"

namespace kxfieldreportsheet
{
/// Binds the rows of pages first..last to "LABELpr" (label) and "ENTRYpr" (history).
void BindRows(KxPropertySheet& sheet, KxReportHeader& header, int first, int last)
{
    for (int page = first; page <= last; ++page) {
        for (int row = 1; row <= KxReportHeader::kRows; ++row) {
            const QString digits = QString::number(page * 10 + row);
            sheet.LoadINI(QStringLiteral("LABEL") + digits, &header.At(page, row).label);
            sheet.LoadINI(QStringLiteral("ENTRY") + digits, &header.At(page, row).history);
        }
    }
}
} // namespace kxfieldreportsheet

KxFieldReportSheet::KxFieldReportSheet(KxProject* project, unsigned helpId, kxw::Wnd* parent)
    : KxFieldReportSheet(project, helpId, 21005, KxStakeOutPageX::kStakeOutTemplate, 21001, parent)
{
}

KxFieldReportSheet::KxFieldReportSheet(KxProject* project, unsigned helpId, unsigned firstRowString,
                                       int pageTemplate, unsigned firstCaption, kxw::Wnd* parent)
    : KxPropertySheet(parent)
    , m_pProject(project)
    , m_header(firstRowString)
    , m_project(&m_header, 1, firstCaption, pageTemplate)
    , m_crew(&m_header, 2, firstCaption + 1, pageTemplate)
    , m_measurement(&m_header, 3, firstCaption + 2, pageTemplate)
    , m_helpId(helpId)
{
}

KxFieldReportSheet::~KxFieldReportSheet() = default;

void KxFieldReportSheet::AddPages(KxPropertyPage* first)
{
    // Kept so that OnOK can bring this page to the front when the measurement file is refused.
    m_first = first;
    AddPage(first);
    AddPage(&m_project);
    AddPage(&m_crew);
    AddPage(&m_measurement);
}

void KxFieldReportSheet::LoadHeader(const QString& section, int* heights)
{
    // The order matters: LoadINI(2, ...) names the section for the rows bound just before it, so
    // moving a BindRows call past it would put those rows into the other section.
    kxfieldreportsheet::BindRows(*this, m_header, 1, 2);
    LoadINI(2, QStringLiteral("ReportRichTitle"));
    kxfieldreportsheet::BindRows(*this, m_header, 3, 3);
    if (heights)
        LoadINI(QStringLiteral("WITHH"), heights);
    LoadINI(2, section);
    // The current entry of a row is the first of its history.
    for (int page = 1; page <= KxReportHeader::kPages; ++page)
        for (int row = 1; row <= KxReportHeader::kRows; ++row)
            m_header.At(page, row).entry = m_header.At(page, row).history.section(QChar(0x7F), 0, 0);
}

void KxFieldReportSheet::FinishInit(const QString& title)
{
    SetWindowText(title);
    ResizeSheet(0);
    ShowButtons(1, 1, 0, 2, 1);
}

void KxFieldReportSheet::OnOK()
{
    // Leaving the active page first gives it the chance to refuse; the sheet then stays open and
    // nothing runs.
    kxw::PropertyPage* page = GetActivePage();
    if (page && !page->OnKillActive())
        return;
    // The limit of 0.5 catches a size of 0 as well as a negative one.
    if (KxFileAPI::SizeOf(GetFile()) < 0.5) {
        QueryBox(kxfieldrep::StakeOutModule(), m_helpId, 1085, 0, 21004u);
        SetActivePage(m_first);
        return;
    }
    // Comes before RunReport because the report's readers take the settings bound here.
    BeforeRun();
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports || !RunReport(*reports))
        return;
    SaveINI(1);
    EndDialog(IDOK);
}
