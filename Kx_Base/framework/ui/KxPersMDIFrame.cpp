// KxPersMDIFrame: the frame window, its placement, closing, the session end and the autosave timer.

#include "framework/ui/KxPersMDIFrame.h"

#include "editor/KxFindData.h"
#include "framework/KxDocManager.h"
#include "framework/ui/KxMDIChildWnd.h"
#include "framework/ui/KxScrollView.h"
#include "framework/ui/KxStatusBar.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxCmdUI.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxScreenInfo.h"
#include "utilities/KxFrameworkText.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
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
    // The parent owns the filter, so it goes with the object passed here.
    FrameFilter(QObject* parent, std::function<void()> activated) : QObject(parent), m_activated(std::move(activated)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The event is passed on after the call, so Qt still does its own work for the activation.
        if (event->type() == QEvent::WindowActivate) {
            m_activated();
            return false;
        }
        if (event->type() != QEvent::Wheel)
            return false;
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // Ctrl is the one modifier handed on. The vertical angle counts 120 for a usual wheel
        // notch, the same unit as the Win32 wheel message; a nonzero answer from the scrolling
        // consumes the event.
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
    // Defaults for a user without stored placement: maximized, with a normal rectangle whose right
    // and bottom edges lie at 90 percent of the maximized size. A metric of 1920 gives a right
    // edge of 1728 and, from the left edge 10, a width of 1718.
    m_Maximized = 1;
    const ScreenInfo& screen = ScreenInfo::Current();
    m_Right = screen.GetSystemMetrics(SM_CXMAXIMIZED) * 9 / 10;
    m_Bottom = screen.GetSystemMetrics(SM_CYMAXIMIZED) * 9 / 10;
}

KxPersMDIFrame::~KxPersMDIFrame()
{
    DestroyDisplay();  // the progress bar is a child of the status bar
    // The frame owns its status bar. The base destructor calls DestroyDisplay once more and then
    // finds nothing left to destroy.
    delete m_pStatusBar;
}

bool KxPersMDIFrame::CreateFrame(const QString& title)
{
    auto* window = new QMainWindow;
    window->setWindowTitle(title);
    // The area belongs to the Qt window; m_mdiArea is a plain pointer that is not reset when the
    // window goes, hence the IsWindow tests in GetMdiArea and GetActiveChild.
    m_mdiArea = new QMdiArea(window);
    window->setCentralWidget(m_mdiArea);
    return Create(window);
}

int KxPersMDIFrame::OnCreate()
{
    // Context() becomes the filter's parent, so the filter is not deleted by hand.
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
    // Takes ownership of the new bar and deletes the old one. Setting the same bar again must not
    // delete it, and null just removes the present one.
    if (m_pStatusBar != statusBar)
        delete m_pStatusBar;
    m_pStatusBar = statusBar;
}

void KxPersMDIFrame::LoadPlacement()
{
    // Setting the section is also what allows SaveState to write, so a frame that was never shown
    // stores nothing.
    m_Section = ProfileName() + QStringLiteral("-MDI-Frame");
    LoadPlacementKeys(m_pPersist, m_Section, m_placementBinding, &m_Left, &m_Top, &m_Right, &m_Bottom, &m_Maximized);
}

int KxPersMDIFrame::ShowWindow(int)
{
    QMainWindow* window = GetMainWindow();
    if (!window)
        return 0;
    // The argument is ignored: the stored placement decides how the window appears, and it is read
    // again with each call.
    LoadPlacement();
    const bool wasVisible = window->isVisible();
    // The normal rectangle is set even for a maximized window, so that restoring it later leads to
    // the stored place and size.
    window->setGeometry(PlacementRect(m_Left, m_Top, m_Right, m_Bottom, ScreenInfo::Current().VirtualScreen()));
    if (m_Maximized)
        window->showMaximized();
    else
        window->showNormal();
    // The answer is whether the window was visible before the call, as with the Win32 ShowWindow.
    return wasVisible ? 1 : 0;
}

void KxPersMDIFrame::OnSetFocus()
{
    // Runs with each activation of the window, through FrameFilter, and also for WM_SETFOCUS, so
    // the find settings are loaded many times in a session.
    if (m_pApp)
        m_pApp->GetFindData()->LoadINI();
}

void KxPersMDIFrame::OnDestroy()
{
    Trace(QStringLiteral("PersMDIFrm.OnDestroy"));
    // OnClose does this too, but a frame destroyed without a close request does not pass there.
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
    // Clears what a progress display may have left in pane 0 before the idle prompt is requested.
    // The prompt is posted and so appears once the running handler is back in the message loop.
    if (m_pStatusBar && m_pStatusBar->IsWindow())
        m_pStatusBar->SetPaneText(0, QString());
    PostMessage(kxm::WM_SETMESSAGESTRING, kIdlePromptId);
}

bool KxPersMDIFrame::PreTranslateMessage(Msg& msg)
{
    // F1, with or without Ctrl, skips the translation in Wnd and is reported as not consumed.
    if (msg.message == kxm::WM_KEYDOWN && msg.wParam == WPARAM(kxm::VK_F1))
        return false;
    return Wnd::PreTranslateMessage(msg);
}

int KxPersMDIFrame::GetDocCount() const
{
    const KxDocManager* docs = m_pApp ? m_pApp->GetDocManager() : nullptr;
    // Counts the documents of the first template alone; without application, manager or template
    // the answer is 0.
    const KxMultiDocTemplate* first = docs ? docs->GetTemplate(0) : nullptr;
    return first ? int(first->GetDocuments().size()) : 0;
}

void KxPersMDIFrame::SetBackupTimer(int minutes)
{
    // Zero or less switches the autosave off. Otherwise minutes become milliseconds, 10 giving
    // 600000; the product fits an unsigned 32-bit value up to 71582 minutes.
    if (minutes <= 0) {
        KillTimer(kBackupTimer);
        return;
    }
    SetTimer(kBackupTimer, uint(minutes) * 60000u);
}

KxMDIChildWnd* KxPersMDIFrame::GetActiveChild() const
{
    // The area has no active child while the program's window is not the active one (a task dialog of its own
    // window has just closed, another program has the focus): its current child stays the one the commands go
    // to, as the menu shown is that child's. A child on its way out is hidden at once, before the area activates
    // another one.
    QMdiSubWindow* active = m_mdiArea && IsWindow() ? m_mdiArea->currentSubWindow() : nullptr;
    // A subwindow that is no KxMDIChildWnd also gives null, so callers must expect none.
    return active && !active->isHidden() ? dynamic_cast<KxMDIChildWnd*>(Wnd::FromWidget(active)) : nullptr;
}

unsigned KxPersMDIFrame::HelpTopic() const
{
    const KxMDIChildWnd* child = GetActiveChild();
    // A child whose help id is 0 has no topic of its own, and the frame's applies.
    return child && child->GetHelpID() ? child->GetHelpID() : m_HelpID;
}

bool KxPersMDIFrame::OnCmdMsg(uint id, int code, kxw::CmdUI* ui, kxw::CmdHandlerInfo* info)
{
    // A handler may close windows: nothing of this object is touched after one ran.
    if (KxMDIChildWnd* child = GetActiveChild(); child && child->OnCmdMsg(id, code, ui, info))
        return true;
    // Commands and menu updates take the same route: active child, frame, application. The first
    // that handles the id ends the search, so a child can override a command of the frame.
    if (KxPersFrameBase::OnCmdMsg(id, code, ui, info))
        return true;
    kxw::App* app = kxw::App::Current();
    return app && app->OnCmdMsg(id, code, ui, info);
}

// ---- Lists of the menus ----------------------------------------------------------------------------

namespace
{
// A popup holding this command is taken for the window menu and gets the list of windows.
constexpr uint kMdiCascadeCommand = 57650;
// The range covers 255 ids, offsets 0 to 254; ListedWindows stops at the same number.
constexpr uint kLastListedWindow = uint(AFX_IDM_FIRST_MDICHILD) + 0xFE;
// Names of dynamic properties that mark the generated actions, by which the next refill recognizes
// them.
const char* const kRecentPlaceholderText = "kxRecentPlaceholder";
const char* const kWindowListItem = "kxWindowListItem";

bool MdiFrameIsRecentFile(const QAction* action)
{
    // Menu actions carry their command id as data; an action without data reads as 0.
    const uint id = action->data().toUInt();
    return !action->isSeparator() && id >= uint(ID_FILE_MRU_FIRST) && id <= uint(ID_FILE_MRU_LAST);
}

bool MdiFrameHasCommand(const QMenu* popup, uint id)
{
    for (const QAction* action : popup->actions())
        if (!action->isSeparator() && action->data().toUInt() == id)
            return true;
    return false;
}
} // namespace

void KxPersMDIFrame::InitMenuPopup(QMenu* popup)
{
    if (!popup)
        return;
    FillRecentFileList(popup);
    if (MdiFrameHasCommand(popup, kMdiCascadeCommand))
        FillWindowList(popup);
}

void KxPersMDIFrame::FillRecentFileList(QMenu* popup)
{
    // This copy of the list is what the loop below walks, so removing actions from the popup does
    // not disturb it.
    const QList<QAction*> actions = popup->actions();
    const auto first = std::find_if(actions.begin(), actions.end(), MdiFrameIsRecentFile);
    if (first == actions.end() || !m_pApp)
        return;
    // The template's item gives the text shown while the list is empty; the entries replace it.
    QString placeholder = (*first)->property(kRecentPlaceholderText).toString();
    // On the first fill the text comes from the template's item, later from the property each
    // entry carries; the items' own texts may be file names by then.
    if (placeholder.isEmpty())
        placeholder = (*first)->text();
    // Stays null when the recent files end the menu; insertAction then appends.
    QAction* before = nullptr;
    for (auto it = first; it != actions.end(); ++it) {
        // Just the unbroken run of recent entries is replaced; the first other action ends it and
        // marks the place for the new ones.
        if (!MdiFrameIsRecentFile(*it)) {
            before = *it;
            break;
        }
        // The action leaves the menu at once but is deleted later from the event loop, in case it
        // is still in use further up the stack.
        popup->removeAction(*it);
        (*it)->deleteLater();
    }
    const KxRecentFileList& list = m_pApp->GetRecentFileList();
    // At least one entry must remain, since the next call finds the place by it. Three files give
    // offsets 0 to 2; an empty list gives the placeholder at offset 0, which OnUpdateRecentFile
    // disables because 0 < 0 is false.
    const int count = std::max(1, list.GetSize());
    for (int i = 0; i < count; ++i) {
        auto* entry = new QAction(list.GetSize() ? list.GetMenuText(i) : placeholder, popup);
        entry->setData(uint(ID_FILE_MRU_FIRST) + uint(i));
        entry->setProperty(kRecentPlaceholderText, placeholder);
        popup->insertAction(before, entry);
    }
}

void KxPersMDIFrame::FillWindowList(QMenu* popup)
{
    // The separator carries the mark as well, so the old list disappears whole and refills do not
    // pile up.
    for (QAction* action : popup->actions())
        if (action->property(kWindowListItem).toBool()) {
            popup->removeAction(action);
            action->deleteLater();
        }
    const QList<QMdiSubWindow*> windows = ListedWindows();
    if (windows.isEmpty())
        return;
    popup->addSeparator()->setProperty(kWindowListItem, true);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        // The first nine entries get their digit as access key: i = 0 gives "&1", i = 8 gives
        // "&9", i = 9 a plain "10".
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QString::number(i + 1);
        QAction* entry = popup->addAction(number + QLatin1Char(' ') + windows[i]->windowTitle());
        // The id is the position in ListedWindows; the handlers below build the same list again to
        // get from the id back to the window.
        entry->setData(uint(AFX_IDM_FIRST_MDICHILD) + uint(i));
        entry->setProperty(kWindowListItem, true);
    }
}

QList<QMdiSubWindow*> KxPersMDIFrame::ListedWindows() const
{
    QList<QMdiSubWindow*> listed;
    // Creation order keeps the numbers steady when another child is activated. The size is tested
    // before appending: at 254 entries one more is taken, at 255 none.
    if (QMdiArea* area = GetMdiArea())
        for (QMdiSubWindow* window : area->subWindowList(QMdiArea::CreationOrder))
            if (!window->isHidden() && listed.size() <= int(kLastListedWindow - AFX_IDM_FIRST_MDICHILD))
                listed.append(window);
    return listed;
}

void KxPersMDIFrame::OnOpenRecentFile(uint id)
{
    // The message map admits just the ids of the recent range, so the difference is not negative.
    if (m_pApp)
        m_pApp->OpenRecentFile(int(id - uint(ID_FILE_MRU_FIRST)));
}

void KxPersMDIFrame::OnUpdateRecentFile(kxw::CmdUI* ui)
{
    ui->Enable(m_pApp && int(ui->m_nID - uint(ID_FILE_MRU_FIRST)) < m_pApp->GetRecentFileList().GetSize());
}

void KxPersMDIFrame::OnActivateListedWindow(uint id)
{
    const QList<QMdiSubWindow*> windows = ListedWindows();
    const qsizetype index = qsizetype(id - uint(AFX_IDM_FIRST_MDICHILD));
    // A window closed since the menu was filled can leave an id beyond the end of the list; it is
    // ignored.
    if (index >= windows.size())
        return;
    QMdiSubWindow* window = windows[index];
    // A minimized child is restored first, as activating alone would leave it an icon.
    if (window->isMinimized())
        window->showNormal();
    // The area exists here: without it ListedWindows is empty and the test above has already
    // returned.
    GetMdiArea()->setActiveSubWindow(window);
}

void KxPersMDIFrame::OnUpdateListedWindow(kxw::CmdUI* ui)
{
    const QList<QMdiSubWindow*> windows = ListedWindows();
    const qsizetype index = qsizetype(ui->m_nID - uint(AFX_IDM_FIRST_MDICHILD));
    ui->Enable(index < windows.size());
    // The index test comes first and guards both the list access and GetMdiArea(), which may be
    // null when no window is listed.
    ui->SetCheck(index < windows.size() && windows[index] == GetMdiArea()->currentSubWindow() ? 1 : 0);
}

// Closing, help and text views are handled by the entries of KxPersFrameBase, named as the base
// map. The two ranges must match the ids given out by FillRecentFileList and FillWindowList.
KXW_MAP(KxPersMDIFrame, KxPersFrameBase)
    .on(kxm::WM_SETFOCUS, &KxPersMDIFrame::OnSetFocus)
    .on(kxm::WM_SETMESSAGESTRING, &KxPersMDIFrame::OnSetMessageString)
    .onCommandRange(uint(ID_FILE_MRU_FIRST), uint(ID_FILE_MRU_LAST), &KxPersMDIFrame::OnOpenRecentFile)
    .onUpdateUIRange(uint(ID_FILE_MRU_FIRST), uint(ID_FILE_MRU_LAST), &KxPersMDIFrame::OnUpdateRecentFile)
    .onCommandRange(uint(AFX_IDM_FIRST_MDICHILD), kLastListedWindow, &KxPersMDIFrame::OnActivateListedWindow)
    .onUpdateUIRange(uint(AFX_IDM_FIRST_MDICHILD), kLastListedWindow, &KxPersMDIFrame::OnUpdateListedWindow);
