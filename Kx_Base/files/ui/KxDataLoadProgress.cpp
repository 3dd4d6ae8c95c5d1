// KxDataLoadProgress: see the header.

#include "files/KxDataLoadProgress.h"

#include "framework/ui/KxPersistFrame.h"
#include "framework/ui/KxPersMDIFrame.h"
#include "framework/ui/KxWinApp.h"

#include <algorithm>

KxDataLoadProgress::KxDataLoadProgress(unsigned textId)
{
    KxWinApp* app = KxWinApp::Current();
    if (!app || !IsKxWinApp() || textId == 0)
        return;
    kxw::Wnd* main = app->GetMainFrame();
    if (auto* mdi = dynamic_cast<KxPersMDIFrame*>(main); mdi && mdi->StartProcess(textId, 0))
        m_pMdiFrame = mdi;
    else if (auto* frame = dynamic_cast<KxPersistFrame*>(main); frame && frame->StartProcess(textId, 0))
        m_pFrame = frame;
}

KxDataLoadProgress::~KxDataLoadProgress()
{
    if (m_pMdiFrame)
        m_pMdiFrame->EndProcess();
    if (m_pFrame)
        m_pFrame->EndProcess();
}

void KxDataLoadProgress::BeginScope(int scope, int64_t lines)
{
    m_nScope = scope;
    m_nLines = lines;
    Show(scope * 25.0);
}

void KxDataLoadProgress::ShowLines(int64_t linesRead)
{
    if (m_nLines <= 0)
        return;
    const double share = std::clamp(double(linesRead) / double(m_nLines), 0.0, 1.0);
    Show((m_nScope + share) * 25.0);
}

void KxDataLoadProgress::Show(double percent)
{
    // Loading is not broken off: a store read half would be taken for the whole.
    if (m_pMdiFrame)
        m_pMdiFrame->ShowProcess(percent);
    if (m_pFrame)
        m_pFrame->ShowProcess(percent);
}
