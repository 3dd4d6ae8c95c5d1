#include "app/ui/KxReportWindows.h"

#include "app/KxReports.h"
#include "app/ui/KxReportView.h"
#include "editor/ui/KxEditCtrl.h"
#include "platform/KxWnd.h"

void KxReportWindows::ShowListReport(KxReports& reports)
{
    reports.ShowListWindow();
}

void KxReportWindows::ShowErrorReport(KxReports& reports, int modal)
{
    reports.ShowErrorWindow(modal);
}

void KxReportWindows::ShowErrText(KxReports& reports)
{
    reports.ShowErrTextModal();
}

void KxReportWindows::ShowErrMessage(KxReports& reports, const QString& text)
{
    reports.ShowErrBox(text);
}

void KxReportWindows::WriteOnView(KxReports& reports, const QString& text, int mode)
{
    reports.WriteOnView(text, mode);
}

void KxReportWindows::MarkListWindow(KxReports& reports)
{
    reports.MarkListWindow();
}

void KxReportWindows::RemarkListWindow(KxReports& reports)
{
    reports.RemarkListWindow();
}

std::int64_t KxReportWindows::ListWindowLines(const KxReports& reports)
{
    return reports.ListWindowLines();
}

void KxReportWindows::ErrorLine(KxReports& reports, const QString& text, int mode)
{
    if (reports.m_pErrWnd) reports.m_pErrWnd->CatchLine(text, 0, mode);
}

void KxReportWindows::ErrorBlockEnd(KxReports& reports)
{
    if (!reports.m_pErrWnd) return;
    KxEditCtrl* edit = reports.m_pErrWnd->GetEditCtrl();
    const std::int64_t last = edit->GetLineCount();
    edit->GotoLineCol(last, edit->LineLength(last));
    edit->update();
}

void KxReportWindows::SetStatusText(kxw::Wnd* window, const QString& text)
{
    window->SetWindowText(text);
}

void KxReportWindows::DestroyView(KxReportView* view)
{
    delete view;
}

void KxCoreInstallReportWindows()
{
    static KxReportWindows windows;
    KxReportWindowLink::Install(&windows);
}
