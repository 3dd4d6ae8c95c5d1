// KxPersMDIFrame: the frame window, its placement, closing, the session end and the autosave timer.

#include "framework/KxPersMDIFrame.h"

#include "editor/KxFindData.h"
#include "files/KxPersistence.h"
#include "framework/KxBarState.h"
#include "framework/KxDocManager.h"
#include "framework/KxFrameworkText.h"
#include "framework/KxHelp.h"
#include "framework/KxMDIChildWnd.h"
#include "framework/KxQueryBox.h"
#include "framework/KxScrollView.h"
#include "framework/KxStatusBar.h"
#include "framework/KxWaitPane.h"
#include "framework/KxWinApp.h"
#include "platform/KxCtrl.h"
#include "platform/KxMessages.h"
#include "platform/KxScreenInfo.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSessionManager>
#include <QWheelEvent>
#include <algorithm>
#include <functional>

using namespace kxw;

namespace
{
/// Hands wheel turns that reach the frame itself to the wheel scrolling, and tells the frame when its
/// window becomes the active one (the frame's set-focus handling: the main window never takes the
/// keyboard focus itself).
class FrameFilter : public QObject
{
public:
    FrameFilter(QObject* parent, std::function<void()> activated) : QObject(parent), m_activated(std::move(activated)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            m_activated();
            return false;
        }
        if (event->type() != QEvent::Wheel)
            return false;
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const unsigned keys = (wheel->modifiers() & Qt::ControlModifier) ? unsigned(kxm::MK_CONTROL) : 0u;
        return KxScrollView::ProcessMouseWheel(keys, short(wheel->angleDelta().y()),
                                               wheel->globalPosition().toPoint(), nullptr)
               != 0;
    }

private:
    std::function<void()> m_activated;
};
} // namespace

KxPersMDIFrame::KxPersMDIFrame() : m_pApp(KxWinApp::Current())
{
    Trace(QStringLiteral("PersMDIFrm.Constructor this=%p"), static_cast<const void*>(this));
    m_pPersist = m_pApp ? m_pApp->GetPersist() : nullptr;
    const ScreenInfo& screen = ScreenInfo::Current();
    m_Right = screen.GetSystemMetrics(SM_CXMAXIMIZED) * 9 / 10;
    m_Bottom = screen.GetSystemMetrics(SM_CYMAXIMIZED) * 9 / 10;
}

KxPersMDIFrame::~KxPersMDIFrame()
{
    DestroyDisplay();
    delete m_pStatusBar;
}

bool KxPersMDIFrame::CreateFrame(const QString& title)
{
    auto* window = new QMainWindow;
    window->setWindowTitle(title);
    m_mdiArea = new QMdiArea(window);
    window->setCentralWidget(m_mdiArea);
    return Create(window);
}

int KxPersMDIFrame::OnCreate()
{
    GetWidget()->installEventFilter(new FrameFilter(Context(), [this] { OnSetFocus(); }));
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(gui, &QGuiApplication::commitDataRequest, Context(), [this](QSessionManager& manager) {
            if (!OnQueryEndSession())
                manager.cancel();
        });
    return Wnd::OnCreate();
}

QMainWindow* KxPersMDIFrame::GetMainWindow() const
{
    return qobject_cast<QMainWindow*>(GetWidget());
}

QMdiArea* KxPersMDIFrame::GetMdiArea() const
{
    return IsWindow() ? m_mdiArea : nullptr;
}

void KxPersMDIFrame::SetStatusBar(KxStatusBar* statusBar)
{
    if (m_pStatusBar != statusBar)
        delete m_pStatusBar;
    m_pStatusBar = statusBar;
}

QRect KxPersMDIFrame::PlacementRect(int left, int top, int right, int bottom, const QRect& virtualScreen)
{
    const int xv = virtualScreen.x(), yv = virtualScreen.y();
    int x = left < xv - 10 ? xv : left;
    int y = std::max(top, yv);
    x = std::min(x, xv + virtualScreen.width() - 100);
    y = std::min(y, yv + virtualScreen.height() - 100);
    const int width = std::max(right - left, 500);
    const int height = std::max(bottom - top, 300);
    return QRect(x, y, width, height);
}

QString KxPersMDIFrame::ProfileName()
{
    KxWinApp* app = KxWinApp::Current();
    return app ? app->GetAppName() : QCoreApplication::applicationName();
}

void KxPersMDIFrame::LoadPlacementKeys(KxPersistence* persist, const QString& section, KxPersistBinding& binding,
                                       int* left, int* top, int* right, int* bottom, int* maximized)
{
    if (!persist)
        return;
    binding.Reset();
    persist->LoadINI(QStringLiteral("LEFT"), left);
    persist->LoadINI(QStringLiteral("TOP"), top);
    persist->LoadINI(QStringLiteral("RIGHT"), right);
    persist->LoadINI(QStringLiteral("BOTTOM"), bottom);
    persist->LoadINI(QStringLiteral("MAXIMI"), maximized);
    persist->LoadINI(1, section, binding);
}

void KxPersMDIFrame::LoadPlacement()
{
    m_Section = ProfileName() + QStringLiteral("-MDI-Frame");
    LoadPlacementKeys(m_pPersist, m_Section, m_placementBinding, &m_Left, &m_Top, &m_Right, &m_Bottom, &m_Maximized);
}

int KxPersMDIFrame::ShowWindow(int)
{
    QMainWindow* window = GetMainWindow();
    if (!window)
        return 0;
    LoadPlacement();
    const bool wasVisible = window->isVisible();
    window->setGeometry(PlacementRect(m_Left, m_Top, m_Right, m_Bottom, ScreenInfo::Current().VirtualScreen()));
    if (m_Maximized)
        window->showMaximized();
    else
        window->showNormal();
    return wasVisible ? 1 : 0;
}

void KxPersMDIFrame::ReadPlacement(const QMainWindow* window, int* left, int* top, int* right, int* bottom,
                                   int* maximized)
{
    // A minimized window keeps the maximized flag when it restores to maximized.
    *maximized = (window->windowState() & Qt::WindowMaximized) ? 1 : 0;
    const QRect normal = window->normalGeometry().isValid() ? window->normalGeometry() : window->geometry();
    *left = normal.left();
    *top = normal.top();
    *right = normal.left() + normal.width();
    *bottom = normal.top() + normal.height();
}

void KxPersMDIFrame::SaveState()
{
    QMainWindow* window = GetMainWindow();
    if (!window || !m_pPersist || m_Section.isEmpty())
        return;
    ReadPlacement(window, &m_Left, &m_Top, &m_Right, &m_Bottom, &m_Maximized);
    m_pPersist->SaveINI(m_Section, 1);
    SaveBarState();
}

void KxPersMDIFrame::LoadBarState()
{
    KxBarState::Load(GetMainWindow(), m_pPersist, ProfileName());
}

void KxPersMDIFrame::SaveBarState()
{
    KxBarState::Save(GetMainWindow(), m_pPersist, ProfileName());
}

bool KxPersMDIFrame::ConfirmCloseWhileRunning()
{
    const QString text = kxframework::Text(kCloseWarningId,
                                           QStringLiteral("Warnung: Ein Prozess läuft noch und Sie wollen das Programm "
                                                          "beenden. Dies kann zu unvorhersehbaren Schutzverletzungen "
                                                          "führen.\n\nWollen Sie das Programm wirklich beenden?| &Nein "
                                                          "| &Ja doch"));
    return QueryBox(QStringLiteral("PersFrm"), 0, 1105, 1, text) == -2;
}

bool KxPersMDIFrame::ConfirmBreak()
{
    const QString question =
        kxframework::Text(kAbortQuestionId, QStringLiteral("Soll der Prozess abgebrochen werden?|&Ja|&Nein"));
    return QueryBox(QStringLiteral("PersFrm"), 0, 1075, 0, question) == 1;
}

void KxPersMDIFrame::OnClose()
{
    Trace(QStringLiteral("PersMDIFrm.OnClose"));
    if (m_pApp)
        m_pApp->GetFindData()->RemoveAllFindInst();
    if (!m_bPreview) {
        if (m_bProcessRunning && !ConfirmCloseWhileRunning())
            return;
        if (!m_bStateSaved) {
            SaveState();
            m_bStateSaved = 1;
        }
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

int KxPersMDIFrame::OnQueryEndSession()
{
    Trace(QStringLiteral("PersMDIFrm.OnQueryEndSession"));
    if (!m_bStateSaved) {
        SaveState();
        m_bStateSaved = 1;
    }
    return 1;
}

void KxPersMDIFrame::OnSetFocus()
{
    if (m_pApp)
        m_pApp->GetFindData()->LoadINI();
}

void KxPersMDIFrame::OnDestroy()
{
    Trace(QStringLiteral("PersMDIFrm.OnDestroy"));
    if (m_pApp)
        m_pApp->GetFindData()->RemoveAllFindInst();
}

void KxPersMDIFrame::OnSetMessageString(WPARAM stringId)
{
    if (m_pStatusBar && m_pStatusBar->IsWindow())
        m_pStatusBar->SetWindowText(kxframework::Text(unsigned(stringId), stringId == kIdlePromptId
                                                                             ? QStringLiteral("Bereit")
                                                                             : QString()));
}

bool KxPersMDIFrame::PreTranslateMessage(Msg& msg)
{
    if (msg.message == kxm::WM_KEYDOWN && msg.wParam == WPARAM(kxm::VK_F1))
        return false;
    return Wnd::PreTranslateMessage(msg);
}

int KxPersMDIFrame::GetDocCount() const
{
    const KxDocManager* docs = m_pApp ? m_pApp->GetDocManager() : nullptr;
    const KxMultiDocTemplate* first = docs ? docs->GetTemplate(0) : nullptr;
    return first ? int(first->GetDocuments().size()) : 0;
}

void KxPersMDIFrame::SetBackupTimer(int minutes)
{
    if (minutes <= 0) {
        KillTimer(kBackupTimer);
        return;
    }
    SetTimer(kBackupTimer, uint(minutes) * 60000u);
}

void KxPersMDIFrame::OnHelp()
{
    // The active child's topic first.
    QMdiSubWindow* active = m_mdiArea && IsWindow() ? m_mdiArea->activeSubWindow() : nullptr;
    const auto* child = active ? dynamic_cast<const KxMDIChildWnd*>(Wnd::FromWidget(active)) : nullptr;
    KxHelp::ShowHelp(child && child->GetHelpID() ? child->GetHelpID() : m_HelpID);
}

void KxPersMDIFrame::OnHelpTotal()
{
    KxHelp::ShowHelp(0);
}

KXW_MAP(KxPersMDIFrame, Wnd)
    .onCommand(kHelpCommand, &KxPersMDIFrame::OnHelp)
    .onCommand(kHelpTotalCommand, &KxPersMDIFrame::OnHelpTotal)
    .on(kxm::WM_CLOSE, &KxPersMDIFrame::OnClose)
    .on(kxm::WM_SETFOCUS, &KxPersMDIFrame::OnSetFocus)
    .on(kxm::WM_SETMESSAGESTRING, &KxPersMDIFrame::OnSetMessageString);
