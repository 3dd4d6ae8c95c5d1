// KxNivReportDialog: the levelling report sheet.

#include "niv/ui/KxNivReportDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "niv/KxNivData.h"
#include "niv/KxNivReportSheet.h"
#include "niv/KxNivTexts.h"
#include "platform/KxIds.h"

// The three title pages are built on pages of m_title, so m_title has to be declared before them:
// members are initialised in the order of declaration.
KxNivReportDialog::KxNivReportDialog(KxNivData* levellingData, kxw::Wnd* parent)
    : KxPropertySheet(parent), m_levellingData(levellingData),
      m_project(m_title.GetPage(KxNivTitle::kProjectPage), KxNivTitle::CaptionId(KxNivTitle::kProjectPage)),
      m_crew(m_title.GetPage(KxNivTitle::kCrewPage), KxNivTitle::CaptionId(KxNivTitle::kCrewPage)),
      m_survey(m_title.GetPage(KxNivTitle::kSurveyPage), KxNivTitle::CaptionId(KxNivTitle::kSurveyPage))
{
    m_page1.SetLevellingData(levellingData);
    AddPage(&m_page1);
    AddPage(&m_project);
    AddPage(&m_crew);
    AddPage(&m_survey);
}

KxNivReportDialog::~KxNivReportDialog() = default;

// Must be called before DoModal, so that the first page has the flags when it comes up.
void KxNivReportDialog::SetFileFlags(int backForeOnly, int hasTime)
{
    m_page1.m_backForeOnly = backForeOnly;
    m_page1.m_hasTime = hasTime;
}

// A failed Open returns IDCANCEL before the listing mode is touched. Otherwise the mode is on for
// the whole life of the sheet, including the writing in OnOK, and goes off however the sheet ends.
int KxNivReportDialog::Run(KxNivData& levellingData, kxw::Wnd* parent)
{
    bool backForeOnly = false;
    bool hasTime = false;
    if (!levellingData.Open(nullptr, &backForeOnly, &hasTime)) return IDCANCEL;
    levellingData.SetListingMode(true);
    KxNivReportDialog sheet(&levellingData, parent);
    sheet.SetFileFlags(backForeOnly ? 1 : 0, hasTime ? 1 : 0);
    const int result = sheet.DoModal();
    levellingData.SetListingMode(false);
    return result;
}

void KxNivReportDialog::LoadSettings()
{
    for (int page = 1; page <= KxNivTitle::kPageCount; ++page) {
        for (int row = 1; row <= KxNivTitle::kRowCount; ++row) {
            // A reference, so the loaded texts go straight into the rows of m_title.
            KxNivTitleRow& r = m_title.GetRow(page, row);
            LoadINI(KxNivTitle::LabelKey(page, row), &r.description);
            LoadINI(KxNivTitle::EntryKey(page, row), &r.history);
        }
        // LONGLINES is stored in the survey page's section and must be named before that section
        // is loaded below.
        if (page == KxNivTitle::kSurveyPage) LoadINI(QStringLiteral("LONGLINES"), &m_page1.m_longLines);
        // Pages 1 and 2 share their section: it is loaded after the second.
        if (page != KxNivTitle::kProjectPage) LoadINI(2, KxNivTitle::Section(page));
    }
    // Builds the entries from the histories, so it has to follow the loop that loads them.
    m_title.EntriesFromHistories();
    m_page1.m_dateFormat = 0;
    m_page1.m_timeFormat = 0;
    LoadINI(QStringLiteral("FMTDATE"), &m_page1.m_dateFormat);
    LoadINI(QStringLiteral("FMTTIME"), &m_page1.m_timeFormat);
    LoadINI(1, QStringLiteral("SelTimeDialog"));
}

bool KxNivReportDialog::OnInitDialog()
{
    // Settings come first, so that the base class sets up the pages with the loaded values.
    LoadSettings();
    const bool result = KxPropertySheet::OnInitDialog();
    SetWindowText(kxniv::Text(KxNivReportSheet::kSheetTitle));
    ResizeSheet(0);
    ShowButtons(1, 1, 0, 2, 1);
    return result;
}

void KxNivReportDialog::OnOK()
{
    kxw::PropertyPage* page = GetActivePage();
    // The active page may still hold edits that were not taken over; if it refuses to be left, the
    // sheet stays open.
    if (page && !page->OnKillActive()) return;
    // Stored before the report is written, so the settings are kept even if writing fails.
    SaveINI(1);
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports || !m_levellingData) return;
    KxNivReportSheet::Options options;
    options.ticked = m_page1.TickedLines();
    options.order = m_page1.m_order;
    options.protocol = m_page1.m_protocol;
    options.hasTime = m_page1.m_hasTime;
    // If nothing could be written, the sheet stays open and no report is shown.
    if (!KxNivReportSheet::Write(*m_levellingData, *reports, m_title, options)) return;
    reports->ShowListReport();
    EndDialog(IDOK);
}
