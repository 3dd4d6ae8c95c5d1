// KxOverFrame: the task bar, saving and closing all projects, and the hand-over of paths from other instances.

#include "project/ui/KxOverFrame.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorDocLink.h"
#include "files/KxFileAPI.h"
#include "framework/KxDocManager.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWaitPane.h"
#include "platform/KxAccelTable.h"
#include "platform/KxCmdUI.h"
#include "platform/KxIds.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "project/KxCrossTasks.h"
#include "project/ui/KxCoorFrame.h"
#include "project/ui/KxOverFrameCrossHost.h"
#include "project/ui/KxProjectWindowTexts.h"
#include "project/ui/KxTaskBar.h"
#include "utilities/KxArrays.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <QToolBar>

// Runs the main frame: it passes task commands on to the task bar, saves and closes all projects,
// opens paths handed over by other instances and serves tasks that span several projects. The
// constructor builds the cross host before the cross tasks, which are given a reference to it, and
// installs the frame as the global link, remembering the one before. Project windows are looked up
// afresh in the MDI area for each command. Commands pass through the normal routing first; only
// what remains unanswered reaches the cross tasks.
KxOverFrame::KxOverFrame()
    : m_pCrossHost(std::make_unique<KxOverFrameCrossHost>(*this)),
      m_pCrossTasks(std::make_unique<KxCrossTasks>(*m_pCrossHost))
{
    m_pAccel = kxw::AccelTable::Load(kAccelTable);
    m_pPreviousLink = KxOverFrameLink::Install(this);
    Trace(QStringLiteral("OverFrm.Constructor"));
}

KxOverFrame::~KxOverFrame()
{
    Trace(QStringLiteral("OverFrm.Destructor"));
    // A frame deleted while its window stands goes down here, while it is still whole: the project and plan
    // windows inside call back into it (the menu) as they go.
    DestroyWindow();
    // Only the frame that is still installed puts the previous link back; if another was installed
    // since, that one stays. This comes after DestroyWindow, so windows calling back while they
    // close still find this frame.
    if (KxOverFrameLink::Get() == this) KxOverFrameLink::Install(m_pPreviousLink);
}

// ---- Task bar ---------------------------------------------------------------------------------------------------

int KxOverFrame::CreateTaskBar(KxToolBar* /*beside*/)
{
    auto bar = std::make_unique<KxTaskBar>();
    // The bar becomes a member only after it was created; on failure the local pointer deletes it
    // and m_pTaskBar stays as it was.
    if (!bar->CreateTaskBar(this)) {
        Trace(QStringLiteral("OverFrm.CreateTaskBar: Failed to create TaskBar"));
        return 0;
    }
    bar->SetWindowText(kxprojectwnd::Text(kxprojectwnd::kTaskBarTitle));
    // Tool bars join the top dock line after the ones there, so the bar sits beside the program's tool bar.
    auto* toolBar = qobject_cast<QToolBar*>(bar->GetWidget());
    toolBar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    m_pTaskBar = std::move(bar);
    return 1;
}

// Does nothing while there is no task bar, like the other methods that pass on to it, so they may
// be called before CreateTaskBar or after it failed.
void KxOverFrame::StartTask(unsigned commandId)
{
    if (m_pTaskBar) m_pTaskBar->StartTask(commandId);
}

void KxOverFrame::CloseTask(unsigned commandId)
{
    if (m_pTaskBar) m_pTaskBar->CloseTask(commandId);
}

void KxOverFrame::ExecuteTask()
{
    if (m_pTaskBar) m_pTaskBar->ExecuteTask();
}

void KxOverFrame::SwitchTaskBar(int drawing)
{
    if (m_pTaskBar) m_pTaskBar->SwitchTaskBar(drawing);
}

void KxOverFrame::LockTaskBar(int lock)
{
    if (m_pTaskBar) m_pTaskBar->LockTaskBar(lock);
}

QString KxOverFrame::GetIdleMessage() const
{
    return m_pTaskBar ? m_pTaskBar->GetIdleMessage() : QString();
}

// Does nothing; the argument is ignored.
void KxOverFrame::ModifyToolBar(int) {}

void KxOverFrame::OnTaskBack()
{
    if (m_pTaskBar) m_pTaskBar->OnTaskBack();
}

void KxOverFrame::OnTaskAdd()
{
    if (m_pTaskBar) m_pTaskBar->OnTaskAdd();
}

void KxOverFrame::OnTaskDelete()
{
    if (m_pTaskBar) m_pTaskBar->OnTaskDelete();
}

void KxOverFrame::OnUpdateTaskAdd(kxw::CmdUI* ui)
{
    if (m_pTaskBar) m_pTaskBar->OnUpdateAdd(ui);
}

void KxOverFrame::OnUpdateTaskDelete(kxw::CmdUI* ui)
{
    if (m_pTaskBar) m_pTaskBar->OnUpdateRemove(ui);
}

void KxOverFrame::OnUpdateTaskBack(kxw::CmdUI* ui)
{
    if (m_pTaskBar) m_pTaskBar->OnUpdateBack(ui);
}

void KxOverFrame::OnUpdateTaskFore(kxw::CmdUI* ui)
{
    if (m_pTaskBar) m_pTaskBar->OnUpdateFore(ui);
}

void KxOverFrame::OnUpdateTaskExecute(kxw::CmdUI* ui)
{
    if (!m_pTaskBar) return;
    // While a task runs, no second one can be started from the bar.
    if (m_pTaskBar->GetRunningTask()) {
        ui->Enable(false);
        return;
    }
    const unsigned id = m_pTaskBar->GetCurrentCmd();
    // With no command chosen the state of the button is left as it is.
    if (!id) return;
    // The help command and ids above 57000 need no project, so they are enabled without asking
    // anyone.
    if (id == KxTaskBar::kHelpCommand || id > 57000) {
        ui->Enable(true);
        return;
    }
    // The chosen command (a user task too) is as enabled as its item would be where the command goes.
    kxw::TestCmdUI probe;
    probe.m_nID = id;
    // The probe is sent through the same routing as the command itself. If nobody answers it, an
    // open document is enough to enable the button.
    if (probe.DoUpdate(this, false)) {
        ui->Enable(probe.enabled);
        return;
    }
    ui->Enable(GetDocCount() > 0);
}

void KxOverFrame::OnTaskFore()
{
    if (m_pTaskBar) m_pTaskBar->OnTaskFore();
}

// ---- Projects ---------------------------------------------------------------------------------------------------

std::vector<KxCoorFrame*> KxOverFrame::GetProjectFrames() const
{
    // The result is a snapshot, so a caller can close windows while it walks through the list.
    std::vector<KxCoorFrame*> frames;
    QMdiArea* area = GetMdiArea();
    if (!area) return frames;
    // In the order of creation, so the sequence doesn't change with the active window. Child
    // windows of other types, such as plan windows, are left out, as are frames whose window is
    // gone.
    for (QMdiSubWindow* child : area->subWindowList(QMdiArea::CreationOrder))
        if (auto* frame = dynamic_cast<KxCoorFrame*>(kxw::Wnd::FromWidget(child)); frame && frame->IsWindow())
            frames.push_back(frame);
    return frames;
}

void KxOverFrame::OnUpdateMoreThanOneProject(kxw::CmdUI* cmdUI)
{
    cmdUI->Enable(GetProjectFrames().size() > 1);
}

void KxOverFrame::OnAllSave()
{
    const std::vector<KxCoorFrame*> frames = GetProjectFrames();
    const int count = int(frames.size());
    if (count == 0) return;
    // A single project skips this question. New projects without a path can't be read-only and
    // aren't counted.
    if (count > 1) {
        QStringList readOnly;
        for (KxCoorFrame* frame : frames)
            if (const QString path = frame->GetPathName(); !path.isEmpty() && KxFileAPI::IsReadOnly(path) == 1)
                readOnly << path;
        if (!readOnly.isEmpty()) {
            // The question covers all read-only files together: any answer but 1 saves nothing at
            // all, not even the writable projects.
            if (QueryBox(QStringLiteral("OverFrm"), 11350, 1060, 0, kxprojectwnd::Text(kxprojectwnd::kReadOnlyQuestion),
                         count, int(readOnly.size())) != 1)
                return;
            // The write protection is removed before the first save, since the files could not be
            // overwritten otherwise.
            for (const QString& path : readOnly)
                KxFileAPI::SetReadOnly(path, 0, 0, KxFeedback::Default());
        }
    }
    KxWaitPane pane(kxprojectwnd::Text(kxprojectwnd::kSaveAllProgress), this, 1, 0);
    for (int i = 0; i < count; ++i) {
        // Sent, so the save has run before the progress moves on.
        frames[size_t(i)]->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(ID_FILE_SAVE), 0);
        // With three projects the pane shows about 33, 67 and 100 percent. A false result stops
        // the loop after the project just handled; the remaining ones stay unsaved.
        if (!pane.ShowProcess(double(i + 1) * 100.0 / count)) break;
    }
}

void KxOverFrame::OnAllClose()
{
    // Each frame gets the normal close command, so it can ask about its own changes; the list was
    // taken before the first one closes.
    for (KxCoorFrame* frame : GetProjectFrames())
        frame->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(ID_FILE_CLOSE), 0);
}

void KxOverFrame::OnClose()
{
    // A task over several projects ends first, as it may refer to projects that are about to
    // close.
    m_pCrossTasks->EndTaskDialog();
    QString names;
    int changed = 0;
    for (KxCoorFrame* frame : GetProjectFrames()) {
        KxCoorBase* base = frame->GetBase();
        QString parts;
        // Only the answer 1 counts as changed.
        if (!base || base->WasModified(parts, nullptr) != 1) continue;
        const QString path = frame->GetPathName();
        // A saved project is listed by its file name without folder and last extension, so
        // "C:/x/Site.v2.abc" shows as "Site.v2"; a new one is listed by its window title.
        names += QStringLiteral("- ") + (path.isEmpty() ? frame->GetTitle() : QFileInfo(path).completeBaseName()) +
                 QLatin1Char('\n');
        ++changed;
    }
    // A single changed project needs no common question, because its window asks as it closes.
    if (changed >= 2) {
        const QString text = kxprojectwnd::Text(kxprojectwnd::kChangedProjects) + names +
                             kxprojectwnd::Text(kxprojectwnd::kChangedButtons);
        const std::int64_t answer = QueryBox(QStringLiteral("OverFrm"), 0, 1100, 1, text);
        // Answer 1 saves all projects, -2 goes on without saving so that each window asks for
        // itself, and anything else keeps the program open. What OnAllSave leaves unsaved is asked
        // about by its window too.
        if (answer == 1)
            OnAllSave();
        else if (answer != -2)
            return;
    }
    // Each project asks about its own changes as its window closes; one that refuses keeps the program open.
    if (!IsProcessRunning()) {
        for (KxCoorFrame* frame : GetProjectFrames())
            frame->SendMessage(kxm::WM_CLOSE);
        if (!GetProjectFrames().empty()) return;
    }
    KxPersMDIFrame::OnClose();
}

void KxOverFrame::OnDestroy()
{
    // The task bar's window goes before the base class takes down the frame that contains it.
    if (m_pTaskBar) m_pTaskBar->DestroyWindow();
    KxPersMDIFrame::OnDestroy();
}

// ---- Hand-over and keys -----------------------------------------------------------------------------------------

QString KxOverFrame::CopyDataText(const QByteArray& block)
{
    // Halving the size drops an odd last byte: 5 bytes give 2 units, and an empty block gives an
    // empty text.
    const qsizetype units = block.size() / 2;
    QString text;
    for (qsizetype i = 0; i < units; ++i) {
        // The block holds UTF-16 with the low byte first: FC 00 becomes 0x00FC, "ü". The casts to
        // quint8 matter because a signed char FC would be widened to -4 and set all the upper
        // bits.
        const char16_t unit = char16_t(quint8(block[2 * i]) | (quint8(block[2 * i + 1]) << 8));
        // The text ends at the first zero unit; whatever follows in the block is ignored.
        if (unit == 0) break;
        text += QChar(unit);
    }
    return text;
}

int KxOverFrame::OnCopyData(const QByteArray& block)
{
    const QString path = CopyDataText(block);
    // An empty text opens nothing and leaves a minimised window alone, but still counts as
    // received.
    if (path.isEmpty()) return 1;
    // The window is restored before the file is opened, so any question about the file appears
    // over a visible window.
    if (QMainWindow* window = GetMainWindow(); window && window->isMinimized()) window->showNormal();
    if (KxDocManager* docs = m_pApp ? m_pApp->GetDocManager() : nullptr)
        docs->OpenDocumentFile(path, KxFeedback::Default());
    return 1;
}

bool KxOverFrame::PreTranslateMessage(kxw::Msg& msg)
{
    // The frame's own shortcuts come before the base class; a key that the table translates goes
    // no further. Without a table everything is left to the base class.
    if (m_pAccel && m_pAccel->TranslateAccelerator(this, msg)) return true;
    return KxPersMDIFrame::PreTranslateMessage(msg);
}

// ---- Tasks over several projects ------------------------------------------------------------------------------

bool KxOverFrame::OnCmdMsg(uint id, int code, kxw::CmdUI* ui, kxw::CmdHandlerInfo* info)
{
    // The normal routing has priority, so an active window can answer an id before the cross tasks
    // see it.
    if (KxPersMDIFrame::OnCmdMsg(id, code, ui, info)) return true;
    if (!KxCrossTasks::Handles(id)) return false;
    if (code == kxw::CN_UPDATE_COMMAND_UI) {
        KxCommandState state;
        // Returning false without an update object or an answer leaves the command unanswered for
        // the caller.
        if (!ui || !m_pCrossTasks->Update(id, &state)) return false;
        ui->Enable(state.enabled);
        return true;
    }
    if (code != kxw::CN_COMMAND) return false;
    // With info set the caller only wants to know whether a handler exists, so the task must not
    // be started.
    if (info) return true;
    return m_pCrossTasks->Execute(id);
}

long KxOverFrame::OnCatchPoint(kxw::WPARAM name)
{
    // The message carries a pointer to the sender's QString, which must live until the handler has
    // run; a null pointer is ignored.
    if (const auto* text = reinterpret_cast<const QString*>(name)) m_pCrossTasks->CatchPoint(*text);
    return 0;
}

long KxOverFrame::OnPrepareTaskDraw(unsigned mode)
{
    m_pCrossTasks->PrepareTaskDraw(int(mode));
    return 0;
}

long KxOverFrame::OnEndTaskDialog()
{
    m_pCrossTasks->EndTaskDialog();
    return 0;
}

long KxOverFrame::OnReplPoints(kxw::WPARAM indices, kxw::LPARAM target)
{
    // The list is the frame's now; a replacement dialog that starts keeps it as long as it needs it.
    std::shared_ptr<const KxIntArray> list(reinterpret_cast<KxIntArray*>(indices));
    // indices must point to a list allocated with new, which the sender may neither use nor delete
    // afterwards. target is only passed on as a plain pointer and stays the property of its owner.
    m_pCrossTasks->ReplacePoints(std::move(list), reinterpret_cast<const KxPointArray*>(target));
    return 0;
}

// Saving all, closing all and saving the collection share one update handler, so they are enabled
// only with at least two project windows. Whatever isn't listed goes on to KxPersMDIFrame.
KXW_MAP(KxOverFrame, KxPersMDIFrame)
    .on(kxm::CatchPoint, &KxOverFrame::OnCatchPoint)
    .on(kxm::TaskDraw, &KxOverFrame::OnPrepareTaskDraw)
    .on(kxm::TaskEnded, &KxOverFrame::OnEndTaskDialog)
    .on(KxCrossTasks::kReplacePoints, &KxOverFrame::OnReplPoints)
    .on(kxm::WM_CLOSE, &KxOverFrame::OnClose)
    .onCommand(kSaveAll, &KxOverFrame::OnAllSave)
    .onUpdateUI(kSaveAll, &KxOverFrame::OnUpdateMoreThanOneProject)
    .onCommand(kCloseAll, &KxOverFrame::OnAllClose)
    .onUpdateUI(kCloseAll, &KxOverFrame::OnUpdateMoreThanOneProject)
    .onCommand(kSaveCollection, &KxOverFrame::OnSaveCollection)
    .onUpdateUI(kSaveCollection, &KxOverFrame::OnUpdateMoreThanOneProject)
    .onCommand(KxTaskBar::kAddFavourite, &KxOverFrame::OnTaskAdd)
    .onCommand(KxTaskBar::kRemoveFavourite, &KxOverFrame::OnTaskDelete)
    .onUpdateUI(KxTaskBar::kAddFavourite, &KxOverFrame::OnUpdateTaskAdd)
    .onUpdateUI(KxTaskBar::kRemoveFavourite, &KxOverFrame::OnUpdateTaskDelete)
    .onUpdateUI(KxTaskBar::kBack, &KxOverFrame::OnUpdateTaskBack)
    .onUpdateUI(KxTaskBar::kForward, &KxOverFrame::OnUpdateTaskFore)
    .onCommand(KxTaskBar::kBack, &KxOverFrame::OnTaskBack)
    .onCommand(KxTaskBar::kForward, &KxOverFrame::OnTaskFore)
    .onUpdateUI(KxTaskBar::kExecute, &KxOverFrame::OnUpdateTaskExecute)
    .onCommand(KxTaskBar::kExecute, &KxOverFrame::ExecuteTask);
