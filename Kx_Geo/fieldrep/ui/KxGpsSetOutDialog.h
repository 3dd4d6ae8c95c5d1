#pragma once
// KxGpsSetOutDialog: the GNSS set-out report sheet ("GNSS Absteckprotokoll"): the page "Datei"
// (KxGpsSetOutPage1) and the header pages of KxFieldReportSheet; "WITHH" and the rows of "Messung" are kept in
// section "ReportGpsDialog" (whole settings chain) after a report that was written.

#include "fieldrep/KxGpsSetOutReport.h"
#include "fieldrep/ui/KxFieldReportSheet.h"
#include "fieldrep/ui/KxGpsSetOutPage1.h"

class KxGpsSetOutDialog : public KxFieldReportSheet
{
public:
    KxGpsSetOutDialog(KxProject* project, kxw::Wnd* parent);
    ~KxGpsSetOutDialog() override;

    KxGpsSetOutPage1& FilePage() { return m_page1; }

    bool OnInitDialog() override;

protected:
    QString GetFile() const override { return m_run.file; }
    int RunReport(KxReports& reports) override;

private:
    KxGpsSetOutRun m_run;
    KxGpsSetOutPage1 m_page1;
};
