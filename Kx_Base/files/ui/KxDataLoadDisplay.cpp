// The display of KxDataLoadProgress on the application's main frame (KxPersMDIFrame or KxPersistFrame), installed
// by KxBaseRegisterResources (KxBaseInstallDataLoadDisplay).

#include "files/KxDataLoadProgress.h"

#include "framework/ui/KxPersistFrame.h"
#include "framework/ui/KxPersMDIFrame.h"
#include "framework/ui/KxWinApp.h"

namespace
{
class KxFrameLoadDisplay : public KxDataLoadDisplay
{
public:
    KxFrameLoadDisplay(KxPersMDIFrame* mdiFrame, KxPersistFrame* frame) : m_pMdiFrame(mdiFrame), m_pFrame(frame) {}
    ~KxFrameLoadDisplay() override
    {
        if (m_pMdiFrame)
            m_pMdiFrame->EndProcess();
        if (m_pFrame)
            m_pFrame->EndProcess();
    }

    void Show(double percent) override
    {
        if (m_pMdiFrame)
            m_pMdiFrame->ShowProcess(percent);
        if (m_pFrame)
            m_pFrame->ShowProcess(percent);
    }

private:
    KxPersMDIFrame* m_pMdiFrame;
    KxPersistFrame* m_pFrame;
};

std::unique_ptr<KxDataLoadDisplay> MakeFrameLoadDisplay(unsigned textId)
{
    KxWinApp* app = KxWinApp::Current();
    if (!app || !IsKxWinApp())
        return nullptr;
    kxw::Wnd* main = app->GetMainFrame();
    if (auto* mdi = dynamic_cast<KxPersMDIFrame*>(main); mdi && mdi->StartProcess(textId, 0))
        return std::make_unique<KxFrameLoadDisplay>(mdi, nullptr);
    if (auto* frame = dynamic_cast<KxPersistFrame*>(main); frame && frame->StartProcess(textId, 0))
        return std::make_unique<KxFrameLoadDisplay>(nullptr, frame);
    return nullptr;
}
} // namespace

void KxBaseInstallDataLoadDisplay()
{
    KxDataLoadProgress::SetDisplayMaker(&MakeFrameLoadDisplay);
}
