// CMainFrame: creation of the bars and the menu, closing, and the autosave timer.

#include "CMainFrame.h"

#include "ORTELA.h"
#include "OrtelaTexts.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "framework/ui/KxStatusBar.h"
#include "framework/ui/KxTextView.h"
#include "framework/ui/KxToolBar.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxAccelTable.h"
#include "platform/KxCmdUI.h"
#include "platform/KxMessages.h"
#include "project/ui/KxTaskBar.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <algorithm>
#include <limits>

// Builds the main window's menu, tool bar, status bar and task bar, asks about unsaved work before
// closing, and runs the autosave timer. Messages, commands and menu updates reach the handlers
// through the map at the end. Every command passes OnCommand, which marks the application busy
// meanwhile, and the timer only asks the application to try a save. The bars keep no flag of their
// own for being shown: the toggle and update handlers both read the widget's visibility.
CMainFrame::CMainFrame()
{
    m_pMainAccel = kxw::AccelTable::Load(kxortela::kMainResource);
    Trace(QStringLiteral("MainFrm.Constructor"));
}

CMainFrame::~CMainFrame()
{
    Trace(QStringLiteral("MainFrm.Destructor"));
    KillTimer(kAutoSaveTimer);
}

int CMainFrame::OnCreate()
{
    if (KxOverFrame::OnCreate() == -1)
        return -1;
    LoadDefaultMenu(kxortela::kMainResource);
    // The order matters: the task bar is given the tool bar, which must exist by then. The first
    // failure skips the remaining bars and makes the creation fail with -1.
    if (!CreateToolBar() || !CreateMainStatusBar() || !CreateTaskBar(m_pToolBar.get()))
        return -1;
    Trace(QStringLiteral("MainFrm.OnCreate: this=%p"), static_cast<const void*>(this));
    LoadBarState();
    return 0;
}

bool CMainFrame::CreateToolBar()
{
    m_pToolBar = std::make_unique<KxToolBar>();
    if (!m_pToolBar->Create(this, 0, int(kxortela::kToolBarId))) {
        Trace(QStringLiteral("MainFrm.CreateToolBar: Failed to create toolbar"));
        // Leaves a null pointer instead of a half-made bar; ModifyToolBar, OnDestroy and the
        // toggle handlers test for it.
        m_pToolBar.reset();
        return false;
    }
    auto* bar = qobject_cast<QToolBar*>(m_pToolBar->GetWidget());
    // QMainWindow's saveState and restoreState recognise a tool bar by its object name, so this
    // one should stay as it is.
    bar->setObjectName(QStringLiteral("MainToolBar"));
    m_pToolBar->AdaptSize();
    m_pToolBar->AddBitmaps(KxToolBar::Normal, 31338, 31342, QColor());
    m_pToolBar->AddBitmaps(KxToolBar::Disabled, 31346, 31342, QColor());
    QList<uint> buttons;
    for (unsigned id : kxortela::MainToolBarButtons())
        buttons.append(id);
    m_pToolBar->SetButtons(buttons);
    m_pToolBar->SetWindowText(kxortela::Text(kxortela::kToolBarCaption));
    GetMainWindow()->addToolBar(Qt::TopToolBarArea, bar);
    return true;
}

bool CMainFrame::CreateMainStatusBar()
{
    auto bar = std::make_unique<KxStatusBar>();
    if (!bar->CreateBar(this, GetMainWindow(), 1)) {
        Trace(QStringLiteral("Failed to create status bar"));
        return false;
    }
    // From here the frame holds the bar. On the early return above, the unique_ptr still deletes
    // it.
    SetStatusBar(bar.release());
    return true;
}

// Shows the buttons for saving under a name and saving all only while project is not 0; the other
// buttons are left alone. Each action carries its command id as data.
void CMainFrame::ModifyToolBar(int project)
{
    auto* bar = m_pToolBar ? qobject_cast<QToolBar*>(m_pToolBar->GetWidget()) : nullptr;
    if (!bar)
        return;
    for (QAction* action : bar->actions()) {
        const uint id = action->data().toUInt();
        if (id == kxortela::kFileSaveAs || id == kxortela::kSaveAll)
            action->setVisible(project != 0);
    }
}

void CMainFrame::OnDestroy()
{
    if (m_pToolBar)
        m_pToolBar->DestroyWindow();
    KxOverFrame::OnDestroy();
}

void CMainFrame::PostNcDestroy()
{
    if (ORTELA* app = ORTELA::GetOrtela())
        app->OnMainFrameDestroyed();
}

// The frame's own accelerators come before the base class; true means the message is used up.
// Without a loaded table everything goes straight to the base.
bool CMainFrame::PreTranslateMessage(kxw::Msg& msg)
{
    if (m_pMainAccel && m_pMainAccel->TranslateAccelerator(this, msg))
        return true;
    return KxOverFrame::PreTranslateMessage(msg);
}

bool CMainFrame::OnCommand(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    // A command that runs keeps the autosave waiting (it may open boxes whose event loops let the timer fire).
    ORTELA* app = ORTELA::GetOrtela();
    // The busy calls must stay paired around the base call. A command started from the event loop
    // of another's box passes here again, so the pairs can nest.
    if (app)
        app->BeginBusy();
    const bool handled = KxOverFrame::OnCommand(wParam, lParam);
    if (app)
        app->EndBusy();
    return handled;
}

// ---- Closing --------------------------------------------------------------------------------------------------

void CMainFrame::OnClose()
{
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    // Each early return leaves the frame open, since only the base call at the end carries the
    // closing out. In preview the report views are not asked.
    if (!m_bPreview && reports && !reports->CloseViews())
        return;
    // The projects are asked by the suite's frame as their windows close; the drawing is asked here.
    ORTELA* app = ORTELA::GetOrtela();
    if (app && !app->SaveDrawingModified())
        return;
    KxOverFrame::OnClose();
}

// Returning 0 refuses the end of the session. Unlike OnClose, this asks the report views in
// preview too, has the application ask through SaveAllModified, and goes on to KxPersFrameBase
// rather than KxOverFrame.
int CMainFrame::OnQueryEndSession()
{
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (reports && !reports->CloseViews())
        return 0;
    ORTELA* app = ORTELA::GetOrtela();
    if (app && !app->SaveAllModified())
        return 0;
    return KxPersFrameBase::OnQueryEndSession();
}

int CMainFrame::OnCloseReportView(kxw::WPARAM, kxw::LPARAM view)
{
    KxReports* reports = KxCoreServices::Get().GetReports(0);
    // The view arrives as a window in lParam; one that is not a KxTextView gives null here and is
    // ignored.
    auto* textView = dynamic_cast<KxTextView*>(kxw::Wnd::FromLParam(view));
    if (reports && textView)
        reports->CloseView(textView);
    return 0;
}

void CMainFrame::OnExit()
{
    // Goes through OnClose like any other closing, so the exit command asks the same questions.
    SendMessage(kxm::WM_CLOSE, 0, 0);
}

// ---- Autosave -------------------------------------------------------------------------------------------------

int CMainFrame::AutoSaveInterval(int minutes)
{
    // Zero or a negative period means no autosave.
    if (minutes <= 0)
        return 0;
    constexpr long long kMinute = 60000;
    // Multiplied as long long, because int overflows after 35791 minutes: 10 minutes give 600000
    // ms, 35792 would give 2147520000 and are cut to 2147483647.
    return int(std::min<long long>(minutes * kMinute, std::numeric_limits<int>::max()));
}

void CMainFrame::SetAutoSavePeriod(int minutes)
{
    m_nAutoSaveMs = AutoSaveInterval(minutes);
    // Here 0 stands for off, so it stops the timer and is never passed to SetTimer as an interval.
    if (m_nAutoSaveMs == 0) {
        KillTimer(kAutoSaveTimer);
        return;
    }
    SetTimer(kAutoSaveTimer, unsigned(m_nAutoSaveMs));
}

void CMainFrame::OnTimer(unsigned id)
{
    if (id != kAutoSaveTimer)
        return;
    // The timer is left running, so a tick on which nothing could be saved is followed by another
    // try one period later.
    if (ORTELA* app = ORTELA::GetOrtela())
        app->TryAutoSave();
}

// ---- Bars -----------------------------------------------------------------------------------------------------

void CMainFrame::OnToggleTaskBar()
{
    if (KxTaskBar* bar = GetTaskBar())
        if (QWidget* widget = bar->GetWidget())
            widget->setVisible(!widget->isVisible());
}

void CMainFrame::OnUpdateTaskBar(kxw::CmdUI* ui)
{
    KxTaskBar* bar = GetTaskBar();
    // Only this update handler also disables its command when the bar is missing; those of the
    // tool bar and status bar just clear the check mark.
    ui->Enable(bar != nullptr);
    ui->SetCheck(bar && bar->GetWidget() && bar->GetWidget()->isVisible() ? 1 : 0);
}

void CMainFrame::OnToggleToolBar()
{
    if (QWidget* widget = m_pToolBar ? m_pToolBar->GetWidget() : nullptr)
        widget->setVisible(!widget->isVisible());
}

void CMainFrame::OnUpdateToolBar(kxw::CmdUI* ui)
{
    QWidget* widget = m_pToolBar ? m_pToolBar->GetWidget() : nullptr;
    // isVisible is also false while a parent is hidden, so the mark tells what is really on
    // screen.
    ui->SetCheck(widget && widget->isVisible() ? 1 : 0);
}

void CMainFrame::OnToggleStatusBar()
{
    if (QWidget* widget = GetStatusBar() ? GetStatusBar()->GetWidget() : nullptr)
        widget->setVisible(!widget->isVisible());
}

void CMainFrame::OnUpdateStatusBar(kxw::CmdUI* ui)
{
    QWidget* widget = GetStatusBar() ? GetStatusBar()->GetWidget() : nullptr;
    ui->SetCheck(widget && widget->isVisible() ? 1 : 0);
}

void CMainFrame::OnCascade()
{
    QMdiArea* area = GetMdiArea();
    area->cascadeSubWindows();
    // Cascading sizes a window by its size hint, which for a window with long tool bars is wider than the screen:
    // each window is kept inside the area, so that its views show what they draw.
    const QSize room = area->viewport()->size();
    for (QMdiSubWindow* window : area->subWindowList()) {
        const QPoint at = window->pos();
        // In an area of 1000 x 700, a window at (60, 60) may take 940 x 640, so one of 1400 x 500
        // becomes 940 x 500; smaller windows are not enlarged. The lower limit of 1 keeps the size
        // positive for a window placed at or beyond the edge.
        const QSize inside(std::max(1, room.width() - at.x()), std::max(1, room.height() - at.y()));
        window->resize(window->size().boundedTo(inside));
    }
}

void CMainFrame::OnTile()
{
    GetMdiArea()->tileSubWindows();
}

// A handler runs only if it is entered here. A command that shows or hides a bar needs two entries
// under the same id, onCommand for the switch and onUpdateUI for the check mark. OnPlanWindow
// serves two commands.
KXW_MAP(CMainFrame, KxOverFrame)
    .on(kxm::WM_CLOSE, &CMainFrame::OnClose)
    .on(kxm::WM_QUERYENDSESSION, &CMainFrame::OnQueryEndSession)
    .on(kxortela::kCloseReportView, &CMainFrame::OnCloseReportView)
    .onTimer(&CMainFrame::OnTimer)
    .onCommand(kxortela::kProjectWindow, &CMainFrame::OnProjectWindow)
    .onCommand(kxortela::kPlanWindow, &CMainFrame::OnPlanWindow)
    .onCommand(kxortela::kNewPlanWindow, &CMainFrame::OnPlanWindow)
    .onCommand(kxortela::kSwitchWindow, &CMainFrame::OnSwitchWindow)
    .onUpdateUI(kxortela::kProjectWindow, &CMainFrame::OnUpdateProjectWindow)
    .onUpdateUI(kxortela::kPlanWindow, &CMainFrame::OnUpdatePlanWindow)
    .onCommand(kxortela::kTaskBar, &CMainFrame::OnToggleTaskBar)
    .onUpdateUI(kxortela::kTaskBar, &CMainFrame::OnUpdateTaskBar)
    .onCommand(kxortela::kToolBarId, &CMainFrame::OnToggleToolBar)
    .onUpdateUI(kxortela::kToolBarId, &CMainFrame::OnUpdateToolBar)
    .onCommand(kxortela::kStatusBarId, &CMainFrame::OnToggleStatusBar)
    .onUpdateUI(kxortela::kStatusBarId, &CMainFrame::OnUpdateStatusBar)
    .onCommand(57650, &CMainFrame::OnCascade)
    .onCommand(57651, &CMainFrame::OnTile)
    .onCommand(kxortela::kExit, &CMainFrame::OnExit);
