#pragma once
// KxStakeOutDialog: the stake-out report sheet ("Absteckprotokoll", or "Einmessungsprotokoll" for the section
// "Variante"): the page "Datei" (KxStakeOutPage1) and the header pages of KxFieldReportSheet. Before the report
// runs the settings are kept (bound), so that the Zeiss readers find their point-name columns ("EDITM5",
// "EDITREC" in section "ReportRawDialog" of the user's file); "WITHH" and the rows of "Messung" are kept in
// "ReportRawDialog" of the whole chain. The addition constant is never stored.

#include "fieldrep/KxStakeOutReport.h"
#include "fieldrep/ui/KxFieldReportSheet.h"
#include "fieldrep/ui/KxStakeOutPage1.h"

class KxStakeOutDialog : public KxFieldReportSheet
{
public:
    KxStakeOutDialog(KxProject* project, kxw::Wnd* parent);
    ~KxStakeOutDialog() override;

    KxStakeOutPage1& FilePage() { return m_page1; }
    const KxStakeOutRun& GetRun() const { return m_run; }

    bool OnInitDialog() override;

protected:
    QString GetFile() const override { return m_run.file; }
    void BeforeRun() override;
    int RunReport(KxReports& reports) override;

private:
    void LoadNameColumns();

    KxStakeOutRun m_run;
    KxStakeOutPage1 m_page1;
};
