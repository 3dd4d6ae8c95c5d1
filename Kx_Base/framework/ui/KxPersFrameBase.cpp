// KxPersFrameBase: placement, closing, the session end, the progress display, the help commands and the
// end of modeless text views, shared by both persistent main frames.

#include "framework/ui/KxPersFrameBase.h"

#include "editor/KxFindData.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxBarState.h"
#include "framework/ui/KxHelp.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxStatusBar.h"
#include "framework/ui/KxTextView.h"
#include "framework/ui/KxWaitPane.h"
#include "platform/KxApp.h"
#include "platform/KxCtrl.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "utilities/KxFrameworkText.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMainWindow>
#include <QSessionManager>
#include <QTimer>
#include <algorithm>

using namespace kxw;

namespace
{
// The limit itself is too small: 18 pixels left give no bar, 19 do.
constexpr int kFrameMinBarWidth = 18;   ///< pixels a pane must leave for the bar after its text
constexpr int kFramePaneZeroIndent = 9; ///< pixels the bar keeps from pane 0's left edge
} // namespace

KxPersFrameBase::KxPersFrameBase(const char* tag, const char* processTag)
    : m_pApp(KxWinApp::Current()), m_tag(tag), m_processTag(processTag)
{
    // The store is borrowed from the application object. Without one it stays null, and
    // LoadPlacementKeys and SaveState then do nothing.
    m_pPersist = m_pApp ? m_pApp->GetPersist() : nullptr;
}

KxPersFrameBase::~KxPersFrameBase()
{
    DestroyDisplay();
}

QMainWindow* KxPersFrameBase::GetMainWindow() const
{
    return qobject_cast<QMainWindow*>(GetWidget());
}

void KxPersFrameBase::WatchSessionEnd()
{
    // With a plain QCoreApplication the cast gives null and nothing is connected. Context() is the
    // receiver, so Qt drops the connection when that object is destroyed.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(gui, &QGuiApplication::commitDataRequest, Context(), [this](QSessionManager& manager) {
            if (!OnQueryEndSession())
                manager.cancel();
        });
}

// ---- placement ------------------------------------------------------------------------------------------

QRect KxPersFrameBase::PlacementRect(int left, int top, int right, int bottom, const QRect& virtualScreen)
{
    const int xv = virtualScreen.x(), yv = virtualScreen.y();
    // The 10 pixels are a tolerance for a window standing slightly off the screen: with the screen
    // at 0, a stored left of -10 stays, -11 becomes 0.
    int x = left < xv - 10 ? xv : left;
    int y = std::max(top, yv);
    // The upper limit comes after the lower one: on a 1920 pixel wide screen at 0, a stored left
    // of 3000 becomes 1820, which leaves 100 pixels to grab.
    x = std::min(x, xv + virtualScreen.width() - 100);
    y = std::min(y, yv + virtualScreen.height() - 100);
    // The size comes from the stored edges, not from the moved corner, so shifting a window keeps
    // its width. Edges that were never set (left 10, right 0) give -10 and end at the minimum of
    // 500.
    const int width = std::max(right - left, 500);
    const int height = std::max(bottom - top, 300);
    return QRect(x, y, width, height);
}

QString KxPersFrameBase::ProfileName()
{
    KxWinApp* app = KxWinApp::Current();
    return app ? app->GetAppName() : QCoreApplication::applicationName();
}

void KxPersFrameBase::LoadPlacementKeys(KxPersistence* persist, const QString& section, KxPersistBinding& binding,
                                        int* left, int* top, int* right, int* bottom, int* maximized)
{
    // Without a store the caller's five values stay as they are and serve as the defaults.
    if (!persist)
        return;
    // The keys are bound by address, and SaveState later names just the section, so the five ints
    // must live as long as the binding does.
    binding.Reset();
    persist->LoadINI(QStringLiteral("LEFT"), left);
    persist->LoadINI(QStringLiteral("TOP"), top);
    persist->LoadINI(QStringLiteral("RIGHT"), right);
    persist->LoadINI(QStringLiteral("BOTTOM"), bottom);
    persist->LoadINI(QStringLiteral("MAXIMI"), maximized);
    persist->LoadINI(1, section, binding);
}

void KxPersFrameBase::ReadPlacement(const QMainWindow* window, int* left, int* top, int* right, int* bottom,
                                    int* maximized)
{
    // A minimized window keeps the maximized flag when it restores to maximized.
    *maximized = (window->windowState() & Qt::WindowMaximized) ? 1 : 0;
    // A normal geometry that is not valid is replaced by the current one. The right and bottom
    // edges are then left plus width and top plus height, since QRect::right() is one less: left
    // 10 and width 800 store 810, from which PlacementRect gets 800 again, where 809 would lose a
    // pixel with every run.
    const QRect normal = window->normalGeometry().isValid() ? window->normalGeometry() : window->geometry();
    *left = normal.left();
    *top = normal.top();
    *right = normal.left() + normal.width();
    *bottom = normal.top() + normal.height();
}

void KxPersFrameBase::SaveState()
{
    QMainWindow* window = GetMainWindow();
    // The section is empty until the derived frame has set it, so a frame that never loaded its
    // placement does not overwrite the stored one with defaults.
    if (!window || !m_pPersist || m_Section.isEmpty())
        return;
    // The members must be refreshed before SaveINI, which is given no values and writes what the
    // bound keys point to.
    ReadPlacement(window, &m_Left, &m_Top, &m_Right, &m_Bottom, &m_Maximized);
    m_pPersist->SaveINI(m_Section, 1);
    SaveBarState();
}

void KxPersFrameBase::SaveStateOnce()
{
    // A close during a computation passes OnClose twice, first from the user and again from
    // EndProcess; the flag keeps the second pass from storing again. It is set even when SaveState
    // returned early.
    if (m_bStateSaved)
        return;
    SaveState();
    m_bStateSaved = 1;
}

int KxPersFrameBase::LoadBarState()
{
    return KxBarState::Load(GetMainWindow(), m_pPersist, ProfileName());
}

void KxPersFrameBase::SaveBarState()
{
    KxBarState::Save(GetMainWindow(), m_pPersist, ProfileName());
}

// ---- closing and the session end ----------------------------------------------------------------------

bool KxPersFrameBase::ConfirmCloseWhileRunning()
{
    const QString text = kxframework::Text(kCloseWarningId,
                                           QStringLiteral("Warnung: Ein Prozess läuft noch und Sie wollen das Programm "
                                                          "beenden. Dies kann zu unvorhersehbaren Schutzverletzungen "
                                                          "führen.\n\nWollen Sie das Programm wirklich beenden?| &Nein "
                                                          "| &Ja doch"));
    // The answer stands for a button's place in the text: here the second one gives -2, in
    // ConfirmBreak the first gives 1. A changed text must keep the order of its buttons.
    return QueryBox(QStringLiteral("PersFrm"), 0, 1105, 1, text) == -2;
}

bool KxPersFrameBase::ConfirmBreak()
{
    const QString question =
        kxframework::Text(kAbortQuestionId, QStringLiteral("Soll der Prozess abgebrochen werden?|&Ja|&Nein"));
    return QueryBox(QStringLiteral("PersFrm"), 0, 1075, 0, question) == 1;
}

void KxPersFrameBase::OnClose()
{
    Trace(QString::fromLatin1(m_tag) + QStringLiteral(".OnClose"));
    if (m_pApp)
        m_pApp->GetFindData()->RemoveAllFindInst();
    // A preview frame skips the question, the saving and the process flags and goes straight to
    // the default close.
    if (!m_bPreview) {
        if (m_bProcessRunning && !ConfirmCloseWhileRunning())
            return;
        SaveStateOnce();
        // With the two flags set, ShowProcess answers 0, the computation unwinds and EndProcess
        // posts WM_CLOSE again. That second pass finds no process running, asks nothing and
        // reaches DefWindowProc.
        if (m_bProcessRunning) {
            // The computation is still on the stack: break it and close after its EndProcess.
            m_bContinue = 0;
            m_bCloseAfterProcess = 1;
            return;
        }
        DestroyDisplay();
        m_bContinue = 0;
    }
    DefWindowProc(kxm::WM_CLOSE, 0, 0);
}

int KxPersFrameBase::OnQueryEndSession()
{
    Trace(QString::fromLatin1(m_tag) + QStringLiteral(".OnQueryEndSession"));
    SaveStateOnce();
    return 1;
}

// ---- help and text views -------------------------------------------------------------------------------

void KxPersFrameBase::OnHelp()
{
    KxHelp::ShowHelp(HelpTopic());
}

void KxPersFrameBase::OnHelpTotal()
{
    KxHelp::ShowHelp(0);
}

int KxPersFrameBase::OnTextViewClosed(WPARAM, LPARAM view)
{
    // A window that is no text view gives null here and is left alone; the answer is then 0.
    auto* textView = dynamic_cast<KxTextView*>(Wnd::FromLParam(view));
    if (!textView)
        return 0;
    // The timer below hangs on the application object, not on the frame, so the view is deleted
    // even if the frame goes first.
    textView->DestroyWindow();
    // The view's button handler is still on the stack: the object goes with the next turn of the loop.
    QTimer::singleShot(0, QCoreApplication::instance(), [textView] { delete textView; });
    return 1;
}

// ---- progress display -----------------------------------------------------------------------------------

std::unique_ptr<ProgressCtrl> KxPersFrameBase::MakeProgressBar(KxStatusBar* bar, unsigned textId, int pane,
                                                              bool lockPane)
{
    if (!bar || !bar->IsWindow() || !bar->IsWindowVisible())
        return nullptr;
    const QString text = textId ? kxframework::Text(textId, QString()) : QString();
    // Indent and text are taken off the pane's left side: a pane 0 of 200 pixels with a text of
    // 172 leaves 200 - 9 - 172 = 19 and gets a bar; a text of 173 leaves 18 and gets none.
    QRect r = bar->GetItemRect(pane);
    if (pane == 0)
        r.setLeft(r.left() + kFramePaneZeroIndent);
    if (!text.isEmpty())
        r.setLeft(r.left() + QFontMetrics(bar->GetFont()).horizontalAdvance(text));
    if (r.width() <= kFrameMinBarWidth)
        return nullptr;
    auto progress = std::make_unique<ProgressCtrl>();
    // Without the lock pane 0 takes the text as the bar's window text, as the framework's prompts.
    if (lockPane || pane != 0)
        bar->SetPaneText(pane, text);
    else
        bar->SetWindowText(text);
    // Draws the text at once; an update left to the event loop would wait until the computation
    // next pumps messages.
    bar->GetWidget()->repaint();
    if (!progress->CreateCtrl(ws::Child | ws::Visible, r, bar, kProgressId))
        return nullptr;
    progress->SetRange(0, 100);
    return progress;
}

int KxPersFrameBase::MakeDisplay(KxStatusBar* bar, unsigned textId, int pane, bool lockPane)
{
    // An existing display is kept as it is, and the new text and pane are ignored; DestroyDisplay
    // must come first for a different one.
    if (HasDisplay())
        return 1;
    m_pProgressCtrl = MakeProgressBar(bar, textId, pane, lockPane);
    if (!m_pProgressCtrl)
        m_pWaitPane = std::make_unique<KxWaitPane>(textId, nullptr, -1, 0);
    return HasDisplay() ? 1 : 0;
}

int KxPersFrameBase::ShowProcess(double percent)
{
    // Tested before the display, so a confirmed close also stops a computation that reports to the
    // wait pane.
    if (m_bCloseAfterProcess)
        return 0;
    if (m_pProgressCtrl) {
        // Adding 0.5 rounds to the nearest whole percent: 49.5 shows as 50, 49.4 as 49.
        m_pProgressCtrl->SetPos(int(percent + 0.5));
        return ContinueProcess();
    }
    if (m_pWaitPane)
        return m_pWaitPane->ShowProcess(percent);
    // Without a display no messages are pumped and no break key is read; the computation simply
    // goes on.
    return 1;
}

bool KxPersFrameBase::BreakKeyDown(const char* where)
{
    KeyState& keys = KeyState::Instance();
    const short pause = keys.GetAsyncKeyState(kxm::VK_PAUSE);
    const short escape = keys.GetAsyncKeyState(kxm::VK_ESCAPE);
    if (pause == 0 && escape == 0)
        return false;
    // QString::arg fills %1 and %2 here and leaves both %d for Trace to fill with the key states.
    Trace(QStringLiteral("%1.%2: Key1=%d Key2=%d").arg(QLatin1String(m_processTag), QLatin1String(where)), int(pause),
          int(escape));
    return true;
}

int KxPersFrameBase::ContinueProcess()
{
    // Pumping can run OnClose, which clears m_bContinue; the flag is therefore read last, after
    // the messages and the break keys.
    if (App* app = App::Current())
        app->PumpMessage();
    if (BreakKeyDown("ContinueProcess"))
        ConfirmAbort();
    return m_bContinue;
}

void KxPersFrameBase::ConfirmAbort()
{
    // The order of the tests matters: once a close or an earlier answer has stopped the
    // computation, the user is not asked again.
    if (m_bProcessRunning && m_bContinue && ConfirmBreak())
        m_bContinue = 0;
}

void KxPersFrameBase::DestroyDisplay()
{
    // Each window is destroyed before its object is released. Repeated calls find null pointers
    // and do nothing, which the destructors, OnClose and EndProcess rely on.
    if (m_pProgressCtrl)
        m_pProgressCtrl->DestroyWindow();
    m_pProgressCtrl.reset();
    if (m_pWaitPane)
        m_pWaitPane->DestroyWindow();
    m_pWaitPane.reset();
}

void KxPersFrameBase::EndProcess()
{
    // The display goes before ShowIdlePrompt, which writes to the status bar the progress bar may
    // sit in.
    DestroyDisplay();
    m_bProcessRunning = 0;
    m_bContinue = 0;
    m_bDelayArmed = 0;
    ShowIdlePrompt();
    if (m_bCloseAfterProcess) {
        // The close the user confirmed while the computation ran.
        m_bCloseAfterProcess = 0;
        // Posted, not sent, so the computation's calls can return before the window closes.
        // m_bProcessRunning is already 0, so OnClose does not ask a second time.
        PostMessage(kxm::WM_CLOSE);
    }
}

// The session end has no entry here: it arrives through the Qt signal connected in
// WatchSessionEnd.
KXW_MAP(KxPersFrameBase, Wnd)
    .onCommand(kHelpCommand, &KxPersFrameBase::OnHelp)
    .onCommand(kHelpTotalCommand, &KxPersFrameBase::OnHelpTotal)
    .on(kxm::WM_CLOSE, &KxPersFrameBase::OnClose)
    .on(kTextViewClosed, &KxPersFrameBase::OnTextViewClosed);
