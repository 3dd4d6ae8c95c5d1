// KxPersistFrame: the single-document main frame: placement at the first activation, closing, the
// session end, the progress display and the Escape key.

#include "framework/KxPersistFrame.h"

#include "editor/KxFindData.h"
#include "files/KxPersistence.h"
#include "framework/KxBarState.h"
#include "framework/KxFrameworkText.h"
#include "framework/KxHelp.h"
#include "framework/KxPersMDIFrame.h"
#include "framework/KxStatusBar.h"
#include "framework/KxWaitPane.h"
#include "platform/KxApp.h"
#include "platform/KxCtrl.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxScreenInfo.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSessionManager>

using namespace kxw;

namespace
{
/// The menu of `menu` (itself or a submenu) that holds the command, and that item.
std::pair<QMenu*, QAction*> FindCommand(QMenu* menu, uint command)
{
    for (QAction* action : menu->actions()) {
        if (action->menu()) {
            if (auto found = FindCommand(action->menu(), command); found.second)
                return found;
        } else if (!action->isSeparator() && action->data().toUInt() == command) {
            return {menu, action};
        }
    }
    return {nullptr, nullptr};
}

KxStatusBar* FindStatusBarBelow(const Wnd* wnd)
{
    for (Wnd* child : wnd->GetChildren()) {
        if (auto* bar = dynamic_cast<KxStatusBar*>(child); bar && bar->GetDlgCtrlID() == KxStatusBar::kStatusBarId)
            return bar;
        if (KxStatusBar* bar = FindStatusBarBelow(child))
            return bar;
    }
    return nullptr;
}
} // namespace

KxPersistFrame::KxPersistFrame() : m_pApp(KxWinApp::Current())
{
    Trace(QStringLiteral("PerFrm.Constructor this=%p"), static_cast<const void*>(this));
    m_pPersist = m_pApp ? m_pApp->GetPersist() : nullptr;
}

KxPersistFrame::~KxPersistFrame()
{
    DestroyDisplay();
}

bool KxPersistFrame::CreateFrame(const QString& title, QWidget* central, bool maximizeBox)
{
    auto* window = new QMainWindow;
    window->setWindowTitle(title);
    window->setCentralWidget(central ? central : new QWidget);
    window->setWindowFlag(Qt::WindowMaximizeButtonHint, maximizeBox);
    return Create(window);
}

int KxPersistFrame::OnCreate()
{
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(gui, &QGuiApplication::commitDataRequest, Context(), [this](QSessionManager& manager) {
            if (!OnQueryEndSession())
                manager.cancel();
        });
    return Wnd::OnCreate();
}

QMainWindow* KxPersistFrame::GetMainWindow() const
{
    return qobject_cast<QMainWindow*>(GetWidget());
}

void KxPersistFrame::SetInitRect(const QRect& rect)
{
    m_Left = rect.left();
    m_Top = rect.top();
    m_Right = rect.left() + rect.width();
    m_Bottom = rect.top() + rect.height();
}

void KxPersistFrame::ActivateFrame(int)
{
    QMainWindow* window = GetMainWindow();
    if (!m_bFirstActivate || !window)
        return;
    m_bFirstActivate = 0;
    m_Section = KxPersMDIFrame::ProfileName() + QStringLiteral("-Frame");
    KxPersMDIFrame::LoadPlacementKeys(m_pPersist, m_Section, m_placementBinding, &m_Left, &m_Top, &m_Right, &m_Bottom,
                                      &m_Maximized);
    Trace(QStringLiteral("PersFrm.ActivateFrame: Section=%s LT=%d %d RB=%d %d"), m_Section, m_Left, m_Top, m_Right,
          m_Bottom);
    window->setGeometry(KxPersMDIFrame::PlacementRect(m_Left, m_Top, m_Right, m_Bottom,
                                                      ScreenInfo::Current().VirtualScreen()));
    if (m_Maximized && window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint))
        window->showMaximized();
    else
        window->showNormal();
    LoadBarState();
}

void KxPersistFrame::LoadBarState()
{
    KxBarState::Load(GetMainWindow(), m_pPersist, KxPersMDIFrame::ProfileName());
}

void KxPersistFrame::SaveBarState()
{
    KxBarState::Save(GetMainWindow(), m_pPersist, KxPersMDIFrame::ProfileName());
}

void KxPersistFrame::SaveState()
{
    QMainWindow* window = GetMainWindow();
    if (!window || !m_pPersist || m_Section.isEmpty())
        return;
    KxPersMDIFrame::ReadPlacement(window, &m_Left, &m_Top, &m_Right, &m_Bottom, &m_Maximized);
    m_pPersist->SaveINI(m_Section, 1);
    SaveBarState();
}

void KxPersistFrame::OnClose()
{
    Trace(QStringLiteral("PersFrm.OnClose"));
    if (m_pApp)
        m_pApp->GetFindData()->RemoveAllFindInst();
    if (!m_bPreview) {
        if (m_bProcessRunning && !KxPersMDIFrame::ConfirmCloseWhileRunning())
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

int KxPersistFrame::OnQueryEndSession()
{
    Trace(QStringLiteral("PersFrm.OnQueryEndSession"));
    if (!m_bStateSaved) {
        SaveState();
        m_bStateSaved = 1;
    }
    return 1;
}

void KxPersistFrame::OnDestroy()
{
    Trace(QStringLiteral("PersFrm.OnDestroy"));
}

void KxPersistFrame::OnHelp()
{
    KxHelp::ShowHelp(m_HelpID);
}

void KxPersistFrame::OnHelpTotal()
{
    KxHelp::ShowHelp(0);
}

bool KxPersistFrame::PreTranslateMessage(Msg& msg)
{
    if (msg.message == kxm::WM_KEYDOWN && msg.wParam == WPARAM(kxm::VK_ESCAPE)) {
        DisplayMenuID(kExitCommand);
        return true;
    }
    return Wnd::PreTranslateMessage(msg);
}

bool KxPersistFrame::DisplayMenuID(uint command)
{
    QMainWindow* window = GetMainWindow();
    QMenuBar* bar = window ? qobject_cast<QMenuBar*>(window->menuWidget()) : nullptr;
    if (!bar)
        return false;
    for (QAction* top : bar->actions()) {
        if (!top->menu())
            continue;
        const auto [menu, item] = FindCommand(top->menu(), command);
        if (!item)
            continue;
        bar->setActiveAction(top);
        top->menu()->setActiveAction(menu == top->menu() ? item : menu->menuAction());
        if (menu != top->menu())
            menu->setActiveAction(item);
        return true;
    }
    return false;
}

// ---- Progress display -----------------------------------------------------------------------------

KxStatusBar* KxPersistFrame::FindStatusBar() const
{
    const App* app = App::Current();
    const Wnd* main = app ? app->GetMainWnd() : nullptr;
    return main ? FindStatusBarBelow(main) : nullptr;
}

int KxPersistFrame::StartProcess(unsigned textId, int pane)
{
    m_bProcessRunning = 1;
    m_bContinue = 1;
    if (m_pProgressCtrl || m_pWaitPane)
        return 1;
    m_pProgressCtrl = KxPersMDIFrame::MakeProgressBar(FindStatusBar(), textId, pane, false);
    if (!m_pProgressCtrl)
        m_pWaitPane = std::make_unique<KxWaitPane>(textId, nullptr, -1, 0);
    return (m_pProgressCtrl || m_pWaitPane) ? 1 : 0;
}

int KxPersistFrame::ShowProcess(double percent)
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

int KxPersistFrame::ContinueProcess()
{
    if (App* app = App::Current())
        app->PumpMessage();
    KeyState& keys = KeyState::Instance();
    const short pause = keys.GetAsyncKeyState(kxm::VK_PAUSE);
    const short escape = keys.GetAsyncKeyState(kxm::VK_ESCAPE);
    if (pause == 0 && escape == 0)
        return m_bContinue;
    Trace(QStringLiteral("PersFrm.ContinueProcess: Key1=%d Key2=%d"), int(pause), int(escape));
    ConfirmAbort();
    return m_bContinue;
}

void KxPersistFrame::ConfirmAbort()
{
    if (m_bProcessRunning && m_bContinue && KxPersMDIFrame::ConfirmBreak())
        m_bContinue = 0;
}

void KxPersistFrame::DestroyDisplay()
{
    if (m_pProgressCtrl)
        m_pProgressCtrl->DestroyWindow();
    m_pProgressCtrl.reset();
    if (m_pWaitPane)
        m_pWaitPane->DestroyWindow();
    m_pWaitPane.reset();
}

void KxPersistFrame::EndProcess()
{
    DestroyDisplay();
    m_bProcessRunning = 0;
    m_bContinue = 0;
    if (KxStatusBar* bar = FindStatusBar())
        bar->SetWindowText(kxframework::Text(KxPersMDIFrame::kIdlePromptId, QStringLiteral("Bereit")));
    if (m_bCloseAfterProcess) {
        // The close the user confirmed while the computation ran.
        m_bCloseAfterProcess = 0;
        PostMessage(kxm::WM_CLOSE);
    }
}

KXW_MAP(KxPersistFrame, Wnd)
    .onCommand(KxPersMDIFrame::kHelpCommand, &KxPersistFrame::OnHelp)
    .onCommand(KxPersMDIFrame::kHelpTotalCommand, &KxPersistFrame::OnHelpTotal)
    .on(kxm::WM_CLOSE, &KxPersistFrame::OnClose);
