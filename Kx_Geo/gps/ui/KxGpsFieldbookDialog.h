#pragma once
// KxGpsFieldbookDialog: the GNSS fieldbook sheet ("GNSS Messprotokoll"): the page "Datei" (KxGpsFieldbookPage1)
// and the header pages "Projekt", "Trupp", "Messung", whose rows are those of the baseline report (section
// "ReportRichTitle" for rows 11-26, "ReportGpsDialog" for rows 31-36). OK lists the measurement file's fieldbook
// (KxGpsFieldbook) and keeps the settings; a type without fieldbook reader keeps the sheet open.

#include "fieldrep/ui/KxFieldReportSheet.h"
#include "gps/ui/KxGpsFieldbookPage1.h"

class KxGpsFieldbookDialog : public KxFieldReportSheet
{
public:
    explicit KxGpsFieldbookDialog(kxw::Wnd* parent);
    ~KxGpsFieldbookDialog() override;

    /// The program's command: the sheet without parent, run modally; 1 when it ended with OK, else 0.
    static int Run();

    KxGpsFieldbookPage1& FilePage() { return m_page1; }

    bool OnInitDialog() override;

protected:
    QString GetFile() const override { return m_page1.Path(); }
    int RunReport(KxReports& reports) override;

private:
    KxGpsFieldbookPage1 m_page1;
};
