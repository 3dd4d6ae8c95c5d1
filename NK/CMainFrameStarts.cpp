// CMainFrame: program starts, the comparison of two files, the command interpreter and the commands that move
// folders and the focus between the panes.

#include "CMainFrame.h"

#include "KxCalcView.h"
#include "KxDirBar.h"
#include "KxFileView.h"
#include "KxFilterDialog.h"
#include "KxMruBar.h"
#include "KxTaskView.h"
#include "NkApp.h"
#include "NkTexts.h"
#include "dirview/KxDirSpace.h"
#include "dirview/compare/ui/KxDirCompareDialog.h"
#include "dirview/ui/KxDirListCommands.h"
#include "dirview/ui/KxDirPaneWidget.h"
#include "files/KxFolders.h"
#include "utilities/KxFeedback.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>

namespace kxmainframestarts
{
CMainFrame::Clock& TheClock()
{
    static CMainFrame::Clock clock;
    return clock;
}

CMainFrame::ShellOpener& TheOpener()
{
    static CMainFrame::ShellOpener opener;
    return opener;
}

double Now()
{
    if (TheClock())
        return TheClock()();
    return double(QDateTime::currentMSecsSinceEpoch()) / 86400000.0;
}

QString EditorProgram(NkApp& app)
{
    KxFolders* folders = app.GetFolders();
    return (folders ? folders->GetExeFolder(1) : QString()) + QStringLiteral("TAVERO");
}

QString TerminalProgram()
{
    for (const char* name : {"x-terminal-emulator", "gnome-terminal", "konsole", "xfce4-terminal", "xterm"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

/// The one selected file of a pane, or empty.
QString OneSelectedFile(KxFileView* view)
{
    QStringList names;
    if (!view || view->GetDirSpace().GetZipItem() || view->GetPaneSelection(names) != 1)
        return {};
    return QFileInfo(names.front()).isDir() ? QString() : names.front();
}
} // namespace kxmainframestarts

void CMainFrame::SetClock(Clock clock)
{
    kxmainframestarts::TheClock() = std::move(clock);
}

void CMainFrame::SetShellOpener(ShellOpener opener)
{
    kxmainframestarts::TheOpener() = std::move(opener);
}

int CMainFrame::ExecuteTwice()
{
    const double now = kxmainframestarts::Now();
    m_App.Trace(QStringLiteral("MainFrm.ExecuteTwice: Time=%.9f"), now);
    if (now - m_LastStart > kRepeatInterval)
        return 0;
    lower();
    return 1;
}

void CMainFrame::ExecuteCommand(const QString& program, const QStringList& arguments, int guard)
{
    m_App.Trace(QStringLiteral("MainFrm.ExecuteCommand: Entering function"));
    if (ExecuteTwice() && guard) {
        m_App.Trace(QStringLiteral("MainFrm.ExecuteCommand: Quit function"));
        return;
    }
    m_LastStart = kxmainframestarts::Now();
    if (!KxWinApp::StartProgram(program, arguments))
        KxFeedback::Default().Ask(QStringLiteral("MainFrm"), 31560, 1090, 0, nk::Text(nk::kNotStarted), program);
    m_App.Trace(QStringLiteral("MainFrm.ExecuteCommand: Time=%.9f"), m_LastStart);
}

int CMainFrame::ExecuteShell(const QString& path)
{
    if (ExecuteTwice())
        return 34;
    m_LastStart = kxmainframestarts::Now();
    m_App.Trace(QStringLiteral("MainFrm.ExecuteShell: Time1=%.9f"), m_LastStart);
    const bool opened = kxmainframestarts::TheOpener() ? kxmainframestarts::TheOpener()(path)
                                                        : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    const int result = opened ? 42 : 2;
    m_App.Trace(QStringLiteral("MainFrm.ExecuteShell: Res=%d"), result);
    return result;
}

QStringList CMainFrame::FilesToCompare(int* fromBothPanes)
{
    if (fromBothPanes)
        *fromBothPanes = 0;
    const QString left = kxmainframestarts::OneSelectedFile(m_pView1);
    const QString right = kxmainframestarts::OneSelectedFile(m_pView2);
    if (!left.isEmpty() && !right.isEmpty()) {
        if (fromBothPanes)
            *fromBothPanes = 1;
        return {left, right};
    }
    KxFileView* active = IsRightActive() ? m_pView2.data() : m_pView1.data();
    QStringList names;
    if (active && active->GetPaneSelection(names) == 2 && !QFileInfo(names.front()).isDir())
        return names;
    return {};
}

void CMainFrame::OnCompareFile()
{
    m_App.Trace(QStringLiteral("MainFrm.OnCompareFile: Entering function"));
    int fromBothPanes = 0;
    const QStringList files = FilesToCompare(&fromBothPanes);
    if (files.size() != 2)
        return;
    if (fromBothPanes && QFileInfo(files[0]).canonicalFilePath() == QFileInfo(files[1]).canonicalFilePath()) {
        KxFeedback::Default().Ask(QStringLiteral("MainFrm"), 31560, 1090, 0, nk::Text(nk::kCompareWithItself),
                                  files[0]);
        return;
    }
    ExecuteCommand(kxmainframestarts::EditorProgram(m_App), {QStringLiteral("-c"), files[0], files[1]}, 1);
}

void CMainFrame::OnCommandPrompt()
{
    KxFileView* view = IsRightActive() ? m_pView2.data() : m_pView1.data();
    const QString program = kxmainframestarts::TerminalProgram();
    if (!view || program.isEmpty())
        return;
    const QString folder = view->GetPaneFolder(0);
    // The interpreter starts in the process's current folder, which becomes the pane's.
    if (!folder.isEmpty())
        SetCurrentFolder(folder);
    KxWinApp::StartProgram(program, {});
}

void CMainFrame::OnSwapDirectories()
{
    if (m_ViewType != 0 || !m_pView1 || !m_pView2)
        return;
    const int rightWasActive = IsRightActive();
    KxDirSpace& left = m_pView1->GetDirSpace();
    KxDirSpace& right = m_pView2->GetDirSpace();
    const QString leftFolder = left.GetFolderName(0);
    const QString rightFolder = right.GetFolderName(0);
    QStringList leftSelection, rightSelection;
    m_pView1->GetPaneSelection(leftSelection);
    m_pView2->GetPaneSelection(rightSelection);
    left.SetFolder(rightFolder);
    right.SetFolder(leftFolder);
    const int leftSort = left.GetSortModus();
    left.SetSortModus(right.GetSortModus());
    right.SetSortModus(leftSort);
    SelectNamesInPane(left, rightSelection);
    SelectNamesInPane(right, leftSelection);
    if (rightWasActive)
        ActivateLeftView();
    else
        ActivateRightView();
}

void CMainFrame::OnRightEqualsLeft()
{
    KxFileView* right = ActivateRightView();
    if (!right || !right->GetDirSpace().GetOtherDirSpace())
        return;
    const QString folder = right->GetDirSpace().GetOtherDirSpace()->GetFolderName(0);
    if (!folder.isEmpty())
        right->GetDirSpace().SetFolder(folder);
}

void CMainFrame::OnSwapFocus()
{
    QWidget* focus = QApplication::focusWidget();
    const bool leftActive = m_pView1 && (m_pView1->isAncestorOf(focus) || focus == m_pView1);
    if (!leftActive)
        ActivateLeftView();
    else if (m_ViewType == 0)
        ActivateRightView();
    else if (QWidget* view = m_ViewType == 3 ? static_cast<QWidget*>(m_pTaskView) : m_pCalcView.data())
        view->setFocus();
}

int CMainFrame::CanCompareDirectories()
{
    if (!m_pView1 || !m_pView2)
        return 0;
    KxDirSpace& left = m_pView1->GetDirSpace();
    KxDirSpace& right = m_pView2->GetDirSpace();
    if (!left.IsFileSystem(0) || !right.IsFileSystem(0) || left.GetZipItem() || right.GetZipItem())
        return 0;
    const QString leftFolder = left.GetFolderName(0);
    const QString rightFolder = right.GetFolderName(0);
    return !leftFolder.isEmpty() && QFileInfo(leftFolder).canonicalFilePath() != QFileInfo(rightFolder).canonicalFilePath();
}

void CMainFrame::OnCompareDirectories()
{
    if (!CanCompareDirectories())
        return;
    const QString left = m_pView1->GetDirSpace().GetFolderName(0);
    const QString right = m_pView2->GetDirSpace().GetFolderName(0);
    if (KxDirCompareDialog::Run(this, left, right))
        RefreshPanes();
}

void CMainFrame::OnLaunchWith()
{
    KxFilterDialog dialog(this);
    dialog.exec();
}

void CMainFrame::OnAddFavourite()
{
    m_pMruBar->AddFavourite();
}

void CMainFrame::OnChangeFolder()
{
    if (IsRightActive() && m_ViewType == 0)
        m_pDirBar2->SelectFolder();
    else
        m_pDirBar->SelectFolder();
}

QStringList CMainFrame::MountedVolumes()
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        roots.append(volume.rootPath());
    roots.sort();
    return roots;
}

void CMainFrame::OnDeviceChange()
{
    m_DevicePending[0] = 1;
    m_DevicePending[1] = 1;
    if (isActiveWindow())
        RefreshAfterDeviceChange();
}

void CMainFrame::RefreshAfterDeviceChange()
{
    KxFileView* views[2] = {m_pView1.data(), m_pView2.data()};
    for (int side = 0; side < 2; ++side) {
        if (!m_DevicePending[side] || !views[side])
            continue;
        m_DevicePending[side] = 0;
        views[side]->GetDirSpace().RefreshDir();
        views[side]->GetPaneWidget()->ShowPane();
    }
}

void CMainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        RefreshAfterDeviceChange();
}
