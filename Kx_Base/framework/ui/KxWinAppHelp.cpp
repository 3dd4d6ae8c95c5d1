// KxWinApp: help, news, the remote-support client and the companion program NKADMIN.

#include "framework/ui/KxWinApp.h"

#include "framework/KxContactData.h"
#include "framework/KxNKAdmin.h"
#include "framework/ui/KxHelp.h"

#include <QDate>
#include <QUrl>

void KxWinApp::ShowHelp(kxw::Wnd*, unsigned helpId)
{
    KxHelp::ShowHelp(helpId);
}

void KxWinApp::ShowNews()
{
    KxHelp::ShowNews();
}

QUrl KxWinApp::FastViewerUrl(const QDate& today)
{
    return QUrl(KxContactData::ViewerUrl(today < QDate(2022, 1, 31)));
}

void KxWinApp::OnAppFastViewer()
{
    DownloadFastViewer();
}

void KxWinApp::DownloadFastViewer()
{
    // The browser downloads the client; a failed hand-over leaves nothing to undo.
    KxHelp::OpenUrl(FastViewerUrl(QDate::currentDate()));
}

int KxWinApp::GetNKAdminID() const
{
    return KxNKAdmin::Instance().GetNKAdminID();
}

int KxWinApp::RunNKAdmin(int id, int report)
{
    return KxNKAdmin::Instance().RunNKAdmin(id, report, KxFeedback::Default());
}

int KxWinApp::SendToNKAdmin(int id, const QString& command)
{
    return KxNKAdmin::Instance().SendToNKAdmin(id, command, KxFeedback::Default());
}

void KxWinApp::UpdateNKAdminStatus(int id)
{
    KxNKAdmin::Instance().UpdateNKAdminStatus(id);
}
