/*
 * Collects the report's options and eighteen header rows on four pages and turns them into one
 * call of the report writer. The pages work on the sheet's own data: the options page through
 * pointers to its members, the header pages through rows that the sheet fills from defaults and
 * then from the settings. Both must be filled before the base class sets up the sheet. On OK the
 * active page hands over its input first, then the report is written, and the settings are saved
 * only if that succeeds.
 */
#include "gps/ui/KxGpsReportDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "gps/KxGpsData.h"
#include "gps/KxGpsReport.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

KXW_REGISTER_RESOURCES(KxGpsReportDialog)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), int(KxGpsReportDialog::kTitleId),
                QStringLiteral("GNSS-Basislinien listen"));
}

// The options page is built before the three option members have their values, so it may only keep
// their addresses here. The first row numbers 11, 21 and 31 put the page in the tens digit and the
// row in the units digit.
KxGpsReportDialog::KxGpsReportDialog(const KxGpsData& data, kxw::Wnd* parent, KxFeedback* feedback)
    : KxPropertySheet(parent), m_options(&m_bChron, &m_bSetup, &m_nVerbose), m_project(11, QStringLiteral("Projekt")),
      m_crew(21, QStringLiteral("Trupp")), m_survey(31, QStringLiteral("Messung")), m_data(data),
      m_feedback(feedback ? *feedback : KxFeedback::Default())
{
    AddPage(&m_options);
    AddPage(&m_project);
    AddPage(&m_crew);
    AddPage(&m_survey);
}

KxGpsReportDialog::~KxGpsReportDialog() = default;

// The result tells whether there was GNSS data to show; a cancelled sheet gives 1 as well.
int KxGpsReportDialog::Run(KxGeoFacade& geo, kxw::Wnd* parent)
{
    const KxGpsData* data = geo.GetGpsData(0);
    if (!data) return 0;
    KxGpsReportDialog sheet(*data, parent);
    sheet.DoModal();
    return 1;
}

void KxGpsReportDialog::SetRowDefaults()
{
    for (const KxGpsReportHeaderRow& row : KxGpsReport::DefaultHeader()) {
        // Number 23 gives page 2, row 3. At() does not check its range, so the units digit must be
        // 1 to 6.
        KxGpsReportPageX::Row& r = HeaderPage(row.number / 10).At(row.number % 10);
        r.label = row.label;
        r.history = row.entry;
        r.entry = row.entry;
    }
}

void KxGpsReportDialog::BindRows(KxGpsReportPageX& page)
{
    for (int row = 1; row <= KxGpsReportPageX::kRows; ++row) {
        const QString number = QString::number(page.RowNumber(row));
        // Row 2 of "Trupp" uses LABEL22 and ENTRY22. ENTRYnn holds the whole history, not just the
        // current entry.
        LoadINI(QStringLiteral("LABEL") + number, &page.At(row).label);
        LoadINI(QStringLiteral("ENTRY") + number, &page.At(row).history);
    }
}

void KxGpsReportDialog::LoadSettings()
{
    BindRows(m_project);
    BindRows(m_crew);
    // The section call follows the bindings that belong to it, so rows bound later go to another
    // section.
    LoadINI(2, QStringLiteral("ReportRichTitle"));
    BindRows(m_survey);
    LoadINI(2, QStringLiteral("ReportGpsDialog"));
    m_bChron = 1;
    m_nVerbose = 0;
    m_bSetup = 0;
    LoadINI(QStringLiteral("CHRON"), &m_bChron);
    LoadINI(QStringLiteral("SETUP"), &m_bSetup);
    LoadINI(QStringLiteral("VERBOSE"), &m_nVerbose);
    LoadINI(2, QStringLiteral("GpsListDialog"));
    // Two radio buttons allow only 0 and 1; a stored 5 becomes 0, the detailed form.
    if (m_nVerbose != 1) m_nVerbose = 0;
    // The current entry of a row is the first of its history.
    for (int page = 1; page <= 3; ++page)
        for (int row = 1; row <= KxGpsReportPageX::kRows; ++row) {
            KxGpsReportPageX::Row& r = HeaderPage(page).At(row);
            // Text without the separator is taken whole, so a single default entry survives; an
            // empty history gives an empty entry.
            r.entry = r.history.section(QChar(0x7F), 0, 0);
        }
}

bool KxGpsReportDialog::OnInitDialog()
{
    SetRowDefaults();
    LoadSettings();
    const bool result = KxPropertySheet::OnInitDialog();
    SetWindowText(kxw::LoadString(kTitleId));
    ResizeSheet(0);
    ShowButtons(1, 1, 0, 2, 1);
    return result;
}

bool KxGpsReportDialog::WriteReport(KxReports& reports)
{
    KxGpsReport::Options options;
    options.chronological = m_bChron != 0;
    options.setup = m_bSetup != 0;
    options.verbose = m_nVerbose;
    for (int page = 1; page <= 3; ++page)
        for (int row = 1; row <= KxGpsReportPageX::kRows; ++row) {
            const KxGpsReportPageX& p = HeaderPage(page);
            options.header.append({p.RowNumber(row), p.At(row).label, p.At(row).entry});
        }
    const int count = KxGpsReport(m_data, m_feedback).Write(reports, options);
    // A negative count is the failure that keeps the sheet open; 0 counts as success, but there is
    // no list to show.
    if (count < 0) return false;
    if (count != 0) reports.ShowListReport();
    return true;
}

void KxGpsReportDialog::OnOK()
{
    kxw::PropertyPage* page = GetActivePage();
    // The entry boxes reach the rows only in OnKillActive, so without this call the last edits on
    // the visible page would be missing from the report. A page that refuses stops OK.
    if (page && !page->OnKillActive()) return;
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports || !WriteReport(*reports)) return;
    SaveINI(1);
    EndDialog(IDOK);
}
