#pragma once
// KxReportWindows: the user interface's side of the report writer (KxReportWindowLink): the list and error windows
// beside the work, the report box and the status line, whose bodies are KxReports' window members
// (app/ui/KxReportsViews.cpp).

#include "app/KxReportWindowLink.h"

class KxReportWindows : public KxReportWindowLink
{
public:
    void ShowListReport(KxReports& reports) override;
    void ShowErrorReport(KxReports& reports, int modal) override;
    void ShowErrText(KxReports& reports) override;
    void ShowErrMessage(KxReports& reports, const QString& text) override;
    void WriteOnView(KxReports& reports, const QString& text, int mode) override;
    void MarkListWindow(KxReports& reports) override;
    void RemarkListWindow(KxReports& reports) override;
    std::int64_t ListWindowLines(const KxReports& reports) override;
    void ErrorLine(KxReports& reports, const QString& text, int mode) override;
    void ErrorBlockEnd(KxReports& reports) override;
    void SetStatusText(kxw::Wnd* window, const QString& text) override;
    void DestroyView(KxReportView* view) override;
};

/// Installs the program's one KxReportWindows (KxCoreRegisterResources).
void KxCoreInstallReportWindows();
