// KxPersMDIFrame: the progress display of long computations, the break keys and the delayed progress.

#include "framework/KxFrameworkText.h"
#include "framework/KxPersMDIFrame.h"
#include "framework/KxStatusBar.h"
#include "framework/KxWaitPane.h"
#include "framework/KxWinApp.h"
#include "platform/KxApp.h"
#include "platform/KxClock.h"
#include "platform/KxCtrl.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"

#include <QFontMetrics>
#include <QWidget>

using namespace kxw;

namespace
{
constexpr int kMinBarWidth = 18;   ///< pixels a pane must leave for the bar after its text
constexpr int kPaneZeroIndent = 9; ///< pixels the bar keeps from pane 0's left edge
constexpr int kDelayedStart = 25;  ///< first position of the endless bar
constexpr int kDelayedTicks = 1000;
} // namespace

std::unique_ptr<ProgressCtrl> KxPersMDIFrame::MakeProgressBar(KxStatusBar* bar, unsigned textId, int pane,
                                                             bool lockPane)
{
    if (!bar || !bar->IsWindow() || !bar->IsWindowVisible())
        return nullptr;
    const QString text = textId ? kxframework::Text(textId, QString()) : QString();
    QRect r = bar->GetItemRect(pane);
    if (pane == 0)
        r.setLeft(r.left() + kPaneZeroIndent);
    if (!text.isEmpty())
        r.setLeft(r.left() + QFontMetrics(bar->GetFont()).horizontalAdvance(text));
    if (r.width() <= kMinBarWidth)
        return nullptr;
    auto progress = std::make_unique<ProgressCtrl>();
    // Without the lock pane 0 takes the text as the bar's window text, as the framework's prompts.
    if (lockPane || pane != 0)
        bar->SetPaneText(pane, text);
    else
        bar->SetWindowText(text);
    bar->GetWidget()->repaint();
    if (!progress->CreateCtrl(ws::Child | ws::Visible, r, bar, kProgressId))
        return nullptr;
    progress->SetRange(0, 100);
    return progress;
}

int KxPersMDIFrame::StartProcess(unsigned textId, int pane)
{
    if (m_pProgressCtrl || m_pWaitPane)
        return 1;
    m_pProgressCtrl = MakeProgressBar(m_pStatusBar, textId, pane, true);
    if (!m_pProgressCtrl)
        m_pWaitPane = std::make_unique<KxWaitPane>(textId, nullptr, -1, 0);
    m_bProcessRunning = 1;
    m_bContinue = 1;
    return (m_pProgressCtrl || m_pWaitPane) ? 1 : 0;
}

int KxPersMDIFrame::ShowProcess(double percent)
{
    if (m_bCloseAfterProcess)
        return 0;
    if (m_pProgressCtrl) {
        m_pProgressCtrl->SetPos(int(percent + 0.5));
        return ContinueProcess();
    }
    if (m_pWaitPane)
        return m_pWaitPane->ShowProcess(percent);
    return 1;
}

bool KxPersMDIFrame::BreakKeyDown(const char* where)
{
    KeyState& keys = KeyState::Instance();
    const short pause = keys.GetAsyncKeyState(kxm::VK_PAUSE);
    const short escape = keys.GetAsyncKeyState(kxm::VK_ESCAPE);
    if (pause == 0 && escape == 0)
        return false;
    Trace(QStringLiteral("PersFrm-MDI.%1: Key1=%d Key2=%d").arg(QLatin1String(where)), int(pause), int(escape));
    return true;
}

int KxPersMDIFrame::ContinueProcess()
{
    if (App* app = App::Current())
        app->PumpMessage();
    if (BreakKeyDown("ContinueProcess"))
        ConfirmAbort();
    return m_bContinue;
}

void KxPersMDIFrame::ConfirmAbort()
{
    if (!m_bProcessRunning || !m_bContinue)
        return;
    if (ConfirmBreak())
        m_bContinue = 0;
}

void KxPersMDIFrame::DestroyDisplay()
{
    if (m_pProgressCtrl)
        m_pProgressCtrl->DestroyWindow();
    m_pProgressCtrl.reset();
    if (m_pWaitPane)
        m_pWaitPane->DestroyWindow();
    m_pWaitPane.reset();
}

void KxPersMDIFrame::EndProcess()
{
    if (m_pStatusBar && m_pStatusBar->IsWindow())
        m_pStatusBar->SetPaneText(0, QString());
    DestroyDisplay();
    m_bProcessRunning = 0;
    m_bContinue = 0;
    PostMessage(kxm::WM_SETMESSAGESTRING, kIdlePromptId);
    if (m_bCloseAfterProcess) {
        // The close the user confirmed while the computation ran.
        m_bCloseAfterProcess = 0;
        PostMessage(kxm::WM_CLOSE);
    }
}

void KxPersMDIFrame::StartProcessDelayed(double seconds)
{
    m_DelayMs = seconds * 1000.0;
    m_StartClock = double(Clock::Current().Milliseconds());
    m_bContinue = 1;
}

int KxPersMDIFrame::ShowProcessDelayed()
{
    if (m_bCloseAfterProcess)
        return 0;
    if (!m_bProcessRunning) {
        if (double(Clock::Current().Milliseconds()) - m_StartClock > m_DelayMs) {
            StartProcess(0, 0);
            m_DelayedPos = kDelayedStart;
            m_DelayedTicks = 0;
        }
        return 1;
    }
    if (m_DelayedTicks <= kDelayedTicks) {
        ++m_DelayedTicks;
        return 1;
    }
    m_DelayedTicks = 0;
    if (!m_pProgressCtrl) {
        m_DelayedTicks = 1;
        return 1;
    }
    if (m_DelayedPos > 100)
        m_DelayedPos = 0;
    m_pProgressCtrl->SetPos(m_DelayedPos);
    ++m_DelayedPos;
    return ContinueProcessDelayed();
}

int KxPersMDIFrame::ContinueProcessDelayed()
{
    if (!BreakKeyDown("ContinueProcessDelayed"))
        return m_bContinue;
    m_bContinue = 0;
    return 0;
}
