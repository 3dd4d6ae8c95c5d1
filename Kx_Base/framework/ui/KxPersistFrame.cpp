// KxPersistFrame: the single-document main frame: placement at the first activation, closing, the
// session end, the progress display and the Escape key.

#include "framework/ui/KxPersistFrame.h"

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxStatusBar.h"
#include "platform/KxApp.h"
#include "platform/KxMessages.h"
#include "platform/KxScreenInfo.h"
#include "utilities/KxFrameworkText.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

using namespace kxw;

namespace
{
/// The menu of `menu` (itself or a submenu) that holds the command, and that item.
std::pair<QMenu*, QAction*> FindCommand(QMenu* menu, uint command)
{
    // Depth first in menu order: a submenu is searched where it stands, so the first match wins,
    // and the returned menu is the one that holds the item directly. An entry that opens a submenu
    // is not matched by its own number.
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
        // Type and id must both match; a KxStatusBar with another id is passed over and its
        // children are searched like those of any other window.
        if (auto* bar = dynamic_cast<KxStatusBar*>(child); bar && bar->GetDlgCtrlID() == KxStatusBar::kStatusBarId)
            return bar;
        if (KxStatusBar* bar = FindStatusBarBelow(child))
            return bar;
    }
    return nullptr;
}
} // namespace

KxPersistFrame::KxPersistFrame() : KxPersFrameBase("PersFrm", "PersFrm")
{
    Trace(QStringLiteral("PerFrm.Constructor this=%p"), static_cast<const void*>(this));
    m_Right = 600;
    m_Bottom = 500;
}

KxPersistFrame::~KxPersistFrame() = default;

bool KxPersistFrame::CreateFrame(const QString& title, QWidget* central, bool maximizeBox)
{
    auto* window = new QMainWindow;
    window->setWindowTitle(title);
    window->setCentralWidget(central ? central : new QWidget);
    // The flag counts again in ActivateFrame: without the maximize box a stored maximized state is
    // ignored and the frame opens at its normal size.
    window->setWindowFlag(Qt::WindowMaximizeButtonHint, maximizeBox);
    return Create(window);
}

int KxPersistFrame::OnCreate()
{
    WatchSessionEnd();
    return KxPersFrameBase::OnCreate();
}

void KxPersistFrame::SetInitRect(const QRect& rect)
{
    // Right and bottom lie just outside the rectangle. They are computed from the size because
    // QRect::right() is one less: left 10 and width 590 give 600 here, where right() would give
    // 599.
    m_Left = rect.left();
    m_Top = rect.top();
    m_Right = rect.left() + rect.width();
    m_Bottom = rect.top() + rect.height();
}

void KxPersistFrame::ActivateFrame(int)
{
    QMainWindow* window = GetMainWindow();
    // A call before CreateFrame leaves the flag set, so the placement is still loaded by the first
    // call that finds a window.
    if (!m_bFirstActivate || !window)
        return;
    // Cleared before the window is shown, so an activation that arrives during the showing returns
    // at once.
    m_bFirstActivate = 0;
    m_Section = ProfileName() + QStringLiteral("-Frame");
    // The members go in holding the defaults or the rectangle of SetInitRect, which therefore has
    // to be called before the first activation.
    LoadPlacementKeys(m_pPersist, m_Section, m_placementBinding, &m_Left, &m_Top, &m_Right, &m_Bottom, &m_Maximized);
    Trace(QStringLiteral("PersFrm.ActivateFrame: Section=%s LT=%d %d RB=%d %d"), m_Section, m_Left, m_Top, m_Right,
          m_Bottom);
    // Set for a maximized start too, so that the window has a normal size to return to.
    window->setGeometry(PlacementRect(m_Left, m_Top, m_Right, m_Bottom, ScreenInfo::Current().VirtualScreen()));
    if (m_Maximized && window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint))
        window->showMaximized();
    else
        window->showNormal();
    LoadBarState();
}

void KxPersistFrame::OnDestroy()
{
    Trace(QStringLiteral("PersFrm.OnDestroy"));
}

bool KxPersistFrame::PreTranslateMessage(Msg& msg)
{
    // Escape counts as handled even when no menu holds the command; the platform does not see it
    // then.
    if (msg.message == kxm::WM_KEYDOWN && msg.wParam == WPARAM(kxm::VK_ESCAPE)) {
        DisplayMenuID(kExitCommand);
        return true;
    }
    return Wnd::PreTranslateMessage(msg);
}

bool KxPersistFrame::DisplayMenuID(uint command)
{
    QMainWindow* window = GetMainWindow();
    // menuWidget() is asked because QMainWindow::menuBar() would create an empty bar in a window
    // that has none.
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
        // An item directly in the top menu is highlighted itself. For one a submenu further down,
        // the submenu's entry is highlighted first and then the item inside it.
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
    // The search starts at the application's main window, not at this frame.
    const Wnd* main = app ? app->GetMainWnd() : nullptr;
    return main ? FindStatusBarBelow(main) : nullptr;
}

int KxPersistFrame::StartProcess(unsigned textId, int pane)
{
    // Old key presses are dropped first, so that one made before the start does not break the new
    // computation.
    KxDialog::ForgetBreakKeys();
    m_bProcessRunning = 1;
    m_bContinue = 1;
    // The computation counts as running even when this answers 0, because the flags are already
    // set.
    return MakeDisplay(FindStatusBar(), textId, pane, false);
}

void KxPersistFrame::ShowIdlePrompt()
{
    if (KxStatusBar* bar = FindStatusBar())
        bar->SetWindowText(kxframework::Text(kIdlePromptId, QStringLiteral("Bereit")));
}
