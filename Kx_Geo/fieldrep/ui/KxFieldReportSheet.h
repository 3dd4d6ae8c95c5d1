#pragma once
// KxFieldReportSheet: what the stake-out and the GNSS set-out report sheets share: a page of options first (the
// derived sheet's), then the header pages "Projekt", "Trupp", "Messung" (KxStakeOutPageX) over one report header,
// the header rows of "Projekt" and "Trupp" bound to section "ReportRichTitle" and those of "Messung" to the
// sheet's own section, and OK: the active page is left, the measurement file must exist and not be empty
// (message 21004, the first page to the front), the report runs, and only a report that was written keeps the
// settings and closes the sheet.

#include "fieldrep/KxReportHeader.h"
#include "fieldrep/ui/KxStakeOutPageX.h"

#include "framework/ui/KxPropertySheet.h"

#include <QString>

class KxProject;
class KxPropertyPage;
class KxReports;

class KxFieldReportSheet : public KxPropertySheet
{
public:
    /// Header page 1 ("Projekt") to 3 ("Messung").
    KxStakeOutPageX& HeaderPage(int page) { return page == 1 ? m_project : page == 2 ? m_crew : m_measurement; }
    KxReportHeader& Header() { return m_header; }

    void OnOK() override;

protected:
    /// `helpId` of the messages (the first page's template).
    KxFieldReportSheet(KxProject* project, unsigned helpId, kxw::Wnd* parent);
    /// The same with the header's nine default strings from `firstRowString`, its pages on `pageTemplate` and
    /// captioned by the three strings from `firstCaption`.
    KxFieldReportSheet(KxProject* project, unsigned helpId, unsigned firstRowString, int pageTemplate,
                       unsigned firstCaption, kxw::Wnd* parent);
    ~KxFieldReportSheet() override;

    /// Adds the first page, then the header pages.
    void AddPages(KxPropertyPage* first);
    /// Binds the header rows: "Projekt" and "Trupp" to "ReportRichTitle", "Messung" and `heights` ("WITHH", not
    /// when null) to `section` (whole settings chain).
    void LoadHeader(const QString& section, int* heights);
    /// After the base's initialisation: the title, the size of the largest page, OK and Cancel.
    void FinishInit(const QString& title);

    /// The measurement file of the report.
    virtual QString GetFile() const = 0;
    /// Just before the report runs (the settings that the readers take are bound then).
    virtual void BeforeRun() {}
    /// Writes the report through `reports`; 1 when it was written.
    virtual int RunReport(KxReports& reports) = 0;

    KxProject* m_pProject;

private:
    KxReportHeader m_header;
    KxStakeOutPageX m_project;
    KxStakeOutPageX m_crew;
    KxStakeOutPageX m_measurement;
    KxPropertyPage* m_first = nullptr;
    unsigned m_helpId;
};
