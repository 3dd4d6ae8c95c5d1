#include "app/ui/KxCoreApp.h"

#include "app/KxReports.h"
#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxProgramFeedback.h"

KxCoreApp::KxCoreApp() : m_previousCoreServices(KxCoreServices::Install(this))
{
    SetFeedback(&KxProgramFeedback::Get());
}

KxCoreApp::~KxCoreApp()
{
    Trace("CoreApp.Destructor: pReports=%p", static_cast<const void*>(ExistingReports()));
    KxCoreServices::Install(m_previousCoreServices);
}

KxCoreApp* KxCoreApp::GetCoreApp()
{
    return dynamic_cast<KxCoreApp*>(KxWinApp::Current());
}

int KxCoreApp::CheckPrecision(int, QString*)
{
    return 1;
}

QString KxCoreApp::GetDatabaseDriver(const QString& extension)
{
    QString driver;
    if (KxPersistence* persist = GetPersist())
        persist->LoadKey(1, QStringLiteral("ODBC"), extension, &driver);
    return driver;
}

QString KxCoreApp::GetDatabaseFolder()
{
    KxFolders* folders = GetFolders();
    return folders ? folders->GetUsrFolder(0) : QString();
}

int KxCoreApp::GetActiveFrameType()
{
    return -1;
}

void KxCoreApp::WriteNote(const QString& module, const QString& text)
{
    KxReports* reports = GetReports(1);
    if (!reports) {
        KxWinApp::WriteNote(module, text);
        return;
    }
    reports->WriteError(1, module, text);
}
