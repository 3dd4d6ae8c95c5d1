#include "app/ui/KxCoreApp.h"

#include "app/KxReports.h"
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
