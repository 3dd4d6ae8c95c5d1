// KxPersMDIFrame: the progress display of long computations in its status bar and the delayed progress.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxPersMDIFrame.h"
#include "framework/ui/KxStatusBar.h"
#include "framework/ui/KxWaitPane.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxApp.h"
#include "platform/KxClock.h"
#include "platform/KxCtrl.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "utilities/KxFrameworkText.h"

#include <QFontMetrics>
#include <QWidget>

using namespace kxw;

namespace
{
constexpr int kDelayedStart = 25;  ///< first position of the endless bar
constexpr int kDelayedTicks = 1000;
} // namespace

int KxPersMDIFrame::StartProcess(unsigned textId, int pane)
{
    // A nested start leaves the flags as they are.
    if (HasDisplay())
        return 1;
    KxDialog::ForgetBreakKeys();
    const int shown = MakeDisplay(m_pStatusBar, textId, pane, true);
    m_bProcessRunning = 1;
    m_bContinue = 1;
    return shown;
}

void KxPersMDIFrame::StartProcessDelayed(double seconds)
{
    m_DelayMs = seconds * 1000.0;
    m_StartClock = double(Clock::Current().Milliseconds());
    m_bContinue = 1;
    m_bDelayArmed = 1;
}

int KxPersMDIFrame::ShowProcessDelayed()
{
    if (m_bCloseAfterProcess)
        return 0;
    if (!m_bProcessRunning) {
        // A drawing loop that nobody armed shows nothing: a display started here would never be ended.
        if (!m_bDelayArmed)
            return 1;
        if (double(Clock::Current().Milliseconds()) - m_StartClock > m_DelayMs) {
            m_bDelayArmed = 0;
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
    ProgressCtrl* bar = GetProgressCtrl();
    if (!bar) {
        m_DelayedTicks = 1;
        return 1;
    }
    if (m_DelayedPos > 100)
        m_DelayedPos = 0;
    bar->SetPos(m_DelayedPos);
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
