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
#include "project/ui/KxCoorFrame.h"
#include "project/ui/KxProjectWindowTexts.h"
#include "project/ui/KxTaskBar.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <QToolBar>

KxOverFrame::KxOverFrame()
{
    m_pAccel = kxw::AccelTable::Load(kAccelTable);
    m_pPreviousLink = KxOverFrameLink::Install(this);
    Trace(QStringLiteral("OverFrm.Constructor"));
}

KxOverFrame::~KxOverFrame()
{
    Trace(QStringLiteral("OverFrm.Destructor"));
    // The window goes while the frame is whole: its project windows call back into it as they close.
    DestroyWindow();
    if (KxOverFrameLink::Get() == this) KxOverFrameLink::Install(m_pPreviousLink);
}

// ---- Task bar ---------------------------------------------------------------------------------------------------

int KxOverFrame::CreateTaskBar(KxToolBar* /*beside*/)
{
    auto bar = std::make_unique<KxTaskBar>();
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

void KxOverFrame::ModifyToolBar(int) {}

void KxOverFrame::OnTaskBack()
{
    if (m_pTaskBar) m_pTaskBar->OnTaskBack();
}

void KxOverFrame::OnTaskFore()
{
    if (m_pTaskBar) m_pTaskBar->OnTaskFore();
}

// ---- Projects ---------------------------------------------------------------------------------------------------

std::vector<KxCoorFrame*> KxOverFrame::GetProjectFrames() const
{
    std::vector<KxCoorFrame*> frames;
    QMdiArea* area = GetMdiArea();
    if (!area) return frames;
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
    if (count > 1) {
        QStringList readOnly;
        for (KxCoorFrame* frame : frames)
            if (const QString path = frame->GetPathName(); !path.isEmpty() && KxFileAPI::IsReadOnly(path) == 1)
                readOnly << path;
        if (!readOnly.isEmpty()) {
            if (QueryBox(QStringLiteral("OverFrm"), 11350, 1060, 0, kxprojectwnd::Text(kxprojectwnd::kReadOnlyQuestion),
                         count, int(readOnly.size())) != 1)
                return;
            for (const QString& path : readOnly)
                KxFileAPI::SetReadOnly(path, 0, 0);
        }
    }
    KxWaitPane pane(kxprojectwnd::Text(kxprojectwnd::kSaveAllProgress), this, 1, 0);
    for (int i = 0; i < count; ++i) {
        frames[size_t(i)]->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(ID_FILE_SAVE), 0);
        if (!pane.ShowProcess(double(i + 1) * 100.0 / count)) break;
    }
}

void KxOverFrame::OnAllClose()
{
    for (KxCoorFrame* frame : GetProjectFrames())
        frame->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(ID_FILE_CLOSE), 0);
}

void KxOverFrame::OnClose()
{
    QString names;
    int changed = 0;
    for (KxCoorFrame* frame : GetProjectFrames()) {
        KxCoorBase* base = frame->GetBase();
        QString parts;
        if (!base || base->WasModified(parts, nullptr) != 1) continue;
        const QString path = frame->GetPathName();
        names += QStringLiteral("- ") + (path.isEmpty() ? frame->GetTitle() : QFileInfo(path).completeBaseName()) +
                 QLatin1Char('\n');
        ++changed;
    }
    if (changed >= 2) {
        const QString text = kxprojectwnd::Text(kxprojectwnd::kChangedProjects) + names +
                             kxprojectwnd::Text(kxprojectwnd::kChangedButtons);
        const std::int64_t answer = QueryBox(QStringLiteral("OverFrm"), 0, 1100, 1, text);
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
    if (m_pTaskBar) m_pTaskBar->DestroyWindow();
    KxPersMDIFrame::OnDestroy();
}

// ---- Hand-over and keys -----------------------------------------------------------------------------------------

QString KxOverFrame::CopyDataText(const QByteArray& block)
{
    const qsizetype units = block.size() / 2;
    QString text;
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t unit = char16_t(quint8(block[2 * i]) | (quint8(block[2 * i + 1]) << 8));
        if (unit == 0) break;
        text += QChar(unit);
    }
    return text;
}

int KxOverFrame::OnCopyData(const QByteArray& block)
{
    const QString path = CopyDataText(block);
    if (path.isEmpty()) return 1;
    if (QMainWindow* window = GetMainWindow(); window && window->isMinimized()) window->showNormal();
    if (KxDocManager* docs = m_pApp ? m_pApp->GetDocManager() : nullptr) docs->OpenDocumentFile(path);
    return 1;
}

bool KxOverFrame::PreTranslateMessage(kxw::Msg& msg)
{
    if (m_pAccel && m_pAccel->TranslateAccelerator(this, msg)) return true;
    return KxPersMDIFrame::PreTranslateMessage(msg);
}

KXW_MAP(KxOverFrame, KxPersMDIFrame)
    .on(kxm::WM_CLOSE, &KxOverFrame::OnClose)
    .onCommand(kSaveAll, &KxOverFrame::OnAllSave)
    .onUpdateUI(kSaveAll, &KxOverFrame::OnUpdateMoreThanOneProject)
    .onCommand(kCloseAll, &KxOverFrame::OnAllClose)
    .onUpdateUI(kCloseAll, &KxOverFrame::OnUpdateMoreThanOneProject)
    .onCommand(kSaveCollection, &KxOverFrame::OnSaveCollection)
    .onUpdateUI(kSaveCollection, &KxOverFrame::OnUpdateMoreThanOneProject)
    .onCommand(KxTaskBar::kBack, &KxOverFrame::OnTaskBack)
    .onCommand(KxTaskBar::kForward, &KxOverFrame::OnTaskFore)
    .onCommand(KxTaskBar::kExecute, &KxOverFrame::ExecuteTask);
