// KxPersMDIFrame: the frame window, its placement, closing, the session end and the autosave timer.

#include "framework/ui/KxPersMDIFrame.h"

#include "editor/KxFindData.h"
#include "framework/KxDocManager.h"
#include "framework/ui/KxMDIChildWnd.h"
#include "framework/ui/KxScrollView.h"
#include "framework/ui/KxStatusBar.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxMessages.h"
#include "platform/KxScreenInfo.h"
#include "utilities/KxFrameworkText.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWheelEvent>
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

KxPersMDIFrame::KxPersMDIFrame() : KxPersFrameBase("PersMDIFrm", "PersFrm-MDI")
{
    Trace(QStringLiteral("PersMDIFrm.Constructor this=%p"), static_cast<const void*>(this));
    m_Maximized = 1;
    const ScreenInfo& screen = ScreenInfo::Current();
    m_Right = screen.GetSystemMetrics(SM_CXMAXIMIZED) * 9 / 10;
    m_Bottom = screen.GetSystemMetrics(SM_CYMAXIMIZED) * 9 / 10;
}

KxPersMDIFrame::~KxPersMDIFrame()
{
    DestroyDisplay();  // the progress bar is a child of the status bar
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
    WatchSessionEnd();
    return KxPersFrameBase::OnCreate();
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

void KxPersMDIFrame::ShowIdlePrompt()
{
    if (m_pStatusBar && m_pStatusBar->IsWindow())
        m_pStatusBar->SetPaneText(0, QString());
    PostMessage(kxm::WM_SETMESSAGESTRING, kIdlePromptId);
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

KxMDIChildWnd* KxPersMDIFrame::GetActiveChild() const
{
    // A child on its way out is hidden at once, before the area activates another one.
    QMdiSubWindow* active = m_mdiArea && IsWindow() ? m_mdiArea->activeSubWindow() : nullptr;
    return active && !active->isHidden() ? dynamic_cast<KxMDIChildWnd*>(Wnd::FromWidget(active)) : nullptr;
}

unsigned KxPersMDIFrame::HelpTopic() const
{
    const KxMDIChildWnd* child = GetActiveChild();
    return child && child->GetHelpID() ? child->GetHelpID() : m_HelpID;
}

bool KxPersMDIFrame::OnCmdMsg(uint id, int code, kxw::CmdUI* ui, kxw::CmdHandlerInfo* info)
{
    // A handler may close windows: nothing of this object is touched after one ran.
    if (KxMDIChildWnd* child = GetActiveChild(); child && child->OnCmdMsg(id, code, ui, info))
        return true;
    if (KxPersFrameBase::OnCmdMsg(id, code, ui, info))
        return true;
    kxw::App* app = kxw::App::Current();
    return app && app->OnCmdMsg(id, code, ui, info);
}

KXW_MAP(KxPersMDIFrame, KxPersFrameBase)
    .on(kxm::WM_SETFOCUS, &KxPersMDIFrame::OnSetFocus)
    .on(kxm::WM_SETMESSAGESTRING, &KxPersMDIFrame::OnSetMessageString);
