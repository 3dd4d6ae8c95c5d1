#pragma once
// KxRawReportDialog: the field-book report sheet of raw tachymeter data ("Feldbuchprotokoll Tachymeter"): the page
// "Protokoll" (KxRawReportPage1) and the header pages of KxFieldReportSheet (template 21970); the rows of
// "Messung" are kept in section "ReportRawDialog", the date and time formats in "SelTimeDialog", both only after
// a report that was written (KxRawFieldBook).

#include "fieldrep/ui/KxFieldReportSheet.h"
#include "fieldrep/ui/KxRawReportPage1.h"

class KxRawData;

class KxRawReportDialog : public KxFieldReportSheet
{
public:
    /// The report of `data` (pre-read, not owned).
    KxRawReportDialog(KxRawData* data, kxw::Wnd* parent);
    ~KxRawReportDialog() override;

    /// Whether the Z-file holds date/time records; before the sheet opens.
    void SetHasTime(int hasTime) { m_page1.m_bHasTime = hasTime; }
    KxRawReportPage1& OptionsPage() { return m_page1; }

    /// Pre-reads the Z-file into `data` and shows the sheet over it; IDOK after a written report, IDCANCEL
    /// otherwise (also when the file cannot be read).
    static int Run(KxRawData& data, const QString& path, kxw::Wnd* parent);
    /// The program's command: the user picks the Z-file, then Run on raw data of its own.
    static int RunOnChosenFile(kxw::Wnd* parent);

    bool OnInitDialog() override;

protected:
    QString GetFile() const override;
    int RunReport(KxReports& reports) override;

private:
    KxRawReportPage1 m_page1;
    KxRawData* m_pRawData;
};
