#include "app/ui/KxReportWindows.h"

#include "app/KxReports.h"
#include "app/ui/KxReportView.h"
#include "platform/KxWnd.h"

#include <QPlainTextEdit>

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
    if (reports.m_pErrWnd)
        reports.m_pErrWnd->CatchLine(text, 0, mode);
}

void KxReportWindows::ErrorBlockEnd(KxReports& reports)
{
    if (!reports.m_pErrWnd)
        return;
    reports.m_pErrWnd->GetEditor()->moveCursor(QTextCursor::End);
    reports.m_pErrWnd->GetEditor()->viewport()->update();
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
