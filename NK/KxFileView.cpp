/*
 * Joins one pane model with its list widget, its commands and the main frame. InitialUpdate
 * settles the start folder once; afterwards the model reports each folder change through a
 * handler, and TakeFolder passes real folders on to the frame. m_Folder therefore holds the last
 * real folder even while the pane shows an archive. A timer refreshes cached counts, from which
 * the status text is built. Opening, editing, packing and unpacking take their items from the
 * model and branch on whether an archive is open.
 */
#include "KxFileView.h"

#include "CMainFrame.h"
#include "CMkDirDialog.h"
#include "KxFilterDialog.h"
#include "NkApp.h"
#include "NkStatusBar.h"
#include "NkTexts.h"
#include "dirview/KxDirCore.h"
#include "dirview/KxDirItem.h"
#include "dirview/KxDirSpace.h"
#include "dirview/ui/KxDirListCommands.h"
#include "dirview/ui/KxDirPaneWidget.h"
#include "files/KxArchiveName.h"
#include "files/KxFileAPI.h"
#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "files/ui/KxUnZipDialog.h"
#include "files/ui/KxZipDialog.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QProcess>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace kxfileview
{
// One asker shared by all views; the reference lets SetFolderAsker replace it, and while it is
// empty GotoFolder uses the input dialog.
KxFileView::FolderAsker& Asker()
{
    static KxFileView::FolderAsker asker;
    return asker;
}

// Without an application or its folders the bare program name is returned, with no path in front.
QString EditorProgram()
{
    KxFolders* folders = KxWinApp::Current() ? KxWinApp::Current()->GetFolders() : nullptr;
    return (folders ? folders->GetExeFolder(1) : QString()) + QStringLiteral("TAVERO");
}

/// A count and its word ("3 file(s)").
QString Counted(qint64 count, unsigned word)
{
    return QString::number(count) + u' ' + nk::Text(word);
}

/// The words of the summary: count and noun, with the size in front of the files.
QString FilesText(double size, int files)
{
    return KxFileAPI::FormatSize(size, 1, 1) + QStringLiteral(" in ") + Counted(files, nk::kFilesWord);
}

/// " and 2 dir(s)": the folders after the files.
QString AndDirsText(qint64 dirs)
{
    return u' ' + nk::Text(nk::kAndWord) + u' ' + Counted(dirs, nk::kDirsWord);
}
} // namespace kxfileview

// Pane 1 keeps its settings in one section and any other number uses the second, so the panes do
// not overwrite each other's values.
KxFileView::KxFileView(CMainFrame& frame, KxDirSpace& pane, int paneNumber, QWidget* parent)
    : QWidget(parent), m_Frame(frame), m_Pane(pane), m_pWidget(new KxDirPaneWidget(pane, this)),
      m_pCommands(new KxDirListCommands(*m_pWidget, pane, paneNumber, KxFeedback::Default())),
      m_pCountTimer(new QTimer(this)), m_PaneNumber(paneNumber),
      m_Section(paneNumber == 1 ? QStringLiteral("KxFileView") : QStringLiteral("KxFileView2"))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pWidget);
    m_pWidget->SetOpenFileHandler([this](int row) { ExecuteTheFile(row); });
    // Both the widget and m_Folder must follow a change made in the model, whoever caused it.
    m_Pane.SetFolderChangedHandler([this] {
        m_pWidget->ShowPane();
        TakeFolder();
    });
    // Key presses go to the list that has the focus, not to this widget, so F4 and F7 have to be
    // caught there.
    m_pWidget->GetListView()->installEventFilter(this);
    m_pCommands->SetOwnCommand([this](int id) {
        if (id == 2053)
            OnEdit();
        else if (id == 2066)
            m_pCommands->OnUpDir(0);
        else if (id == 2057)
            MakeNewDir();
        else
            return false;
        return true;
    });
    m_pCommands->SetOwnEdit([this](const QString& file) {
        m_Frame.ExecuteCommand(kxfileview::EditorProgram(), {file}, 1);
        return 1;
    });
    connect(m_pCountTimer, &QTimer::timeout, this, [this] { UpdateCounts(); });
    // Counts are polled four times a second, so a changed selection needs no signal of its own.
    m_pCountTimer->start(250);
}

// The settings are saved while the list header still exists. The model is only referenced and can
// outlive the view, so its handler, which captures this, must be cleared.
KxFileView::~KxFileView()
{
    SaveSettings(1);
    m_Pane.SetFolderChangedHandler({});
}

// The values are registered by address under their keys before the section is read, so the members
// must stay in place as long as the binding. A binding also marks that loading was reached:
// SaveSettings does nothing without one.
void KxFileView::LoadSettings()
{
    KxPersistence* persist = KxWinApp::Current() ? KxWinApp::Current()->GetPersist() : nullptr;
    if (!persist)
        return;
    m_pBinding = std::make_unique<KxPersistBinding>();
    persist->LoadINI(QStringLiteral("REPSTYLE"), &m_ListStyle);
    persist->LoadINI(QStringLiteral("LISTSORT"), &m_SortMode);
    persist->LoadINI(QStringLiteral("SHOWNET"), &m_ShowNet);
    for (int i = 0; i < 4; ++i)
        persist->LoadINI(QStringLiteral("COLWIDTH%1").arg(i + 1), &m_ColWidth[i]);
    persist->LoadINI(QStringLiteral("LASTFOLDER"), &m_Folder);
    persist->LoadINI(1, m_Section, *m_pBinding);
}

// Runs once. Later sources override earlier ones: default folder, stored folder, then a start
// folder given to the application. The variable is expanded only after that, since either of the
// last two may begin with '$'.
void KxFileView::InitialUpdate()
{
    if (!m_FirstUpdate)
        return;
    m_FirstUpdate = 0;
    m_Folder = KxFileAPI::GetDefaultDir();
    LoadSettings();
    // A folder of an environment variable is tested once it is expanded.
    if (!m_Folder.startsWith(u'$') && !KxFileAPI::IsExistingASync(m_Folder))
        m_Folder = KxFileAPI::GetDefaultDir();
    if (NkApp* app = NkApp::Current(); app && app->HasStartFolder(m_PaneNumber))
        app->GetStartFolder(m_PaneNumber, m_Folder, m_StartFile);
    if (m_Folder.startsWith(u'$'))
        m_Folder = KxFileAPI::FolderByEnvironment(m_Folder);
    // A first width of 0 means that no layout was stored; the model then keeps its own sort order
    // and filter, and ApplyColumnWidths leaves the header alone.
    if (m_ColWidth[0] != 0) {
        m_Pane.SetSortModus(m_SortMode);
        m_Pane.SetFileFilter(m_Filter, 0);
    }
    // This last test also covers an expanded variable and a start folder, neither of which has
    // been tested so far.
    if (!QFileInfo(m_Folder).isDir())
        m_Folder = KxFileAPI::GetDefaultDir();
    if (m_ListStyle < 1 || m_ListStyle > 2)
        m_ListStyle = 1;
    m_Pane.SetListStyle(m_ListStyle, 0, m_PaneNumber == 1 ? 1 : 0);
    // The frame is told and the start file selected only when the model accepted the folder.
    if (m_Pane.SetFolder(m_Folder) == 1) {
        m_Frame.SetCurrentFolder(m_Folder);
        if (!m_StartFile.isEmpty())
            m_Pane.SelectListItem(m_StartFile, 1, 0);
    }
    m_pWidget->ShowPane();
    ApplyColumnWidths();
}

void KxFileView::ApplyColumnWidths()
{
    if (m_ColWidth[0] == 0)
        return;
    QHeaderView* header = m_pWidget->GetListView()->header();
    for (int i = 0; i < 4 && i < header->count(); ++i)
        if (m_ColWidth[i] > 0)
            header->resizeSection(i, m_ColWidth[i]);
}

// Copies the present state into the registered members, then has the section written from them.
// Scopes other than 1 are ignored.
void KxFileView::SaveSettings(int scope)
{
    if (!m_pBinding || scope != 1)
        return;
    const QHeaderView* header = m_pWidget->GetListView()->header();
    // A column the header lacks is stored as 0, which ApplyColumnWidths skips.
    for (int i = 0; i < 4; ++i)
        m_ColWidth[i] = i < header->count() ? header->sectionSize(i) : 0;
    m_SortMode = m_Pane.GetSortModus();
    m_ListStyle = m_Pane.GetListStyle();
    // Outside the file system the previous folder is kept, so the next start has a folder to open.
    if (m_Pane.IsFileSystem(0))
        m_Folder = m_Pane.GetFolderName(0);
    if (KxPersistence* persist = KxWinApp::Current() ? KxWinApp::Current()->GetPersist() : nullptr)
        persist->SaveINI(m_Section, 0);
}

QString KxFileView::GetPaneFolder(int desktopPath) const
{
    return m_Pane.GetFolderName(desktopPath);
}

// Replaces the contents of names and returns their number. The parent entry, drives and shell
// items are left out even when selected; folders are included.
int KxFileView::GetPaneSelection(QStringList& names) const
{
    names.clear();
    const KxDirCore& core = *m_Pane.GetDirCore();
    for (int row = 0; row < core.GetItemCount(); ++row) {
        const tagITEMINFO* item = core.GetItem(row);
        if (core.IsSelected(row) && item && item->Type != KX_ITEM_UPDIR && item->Type != KX_ITEM_DRIVE
            && item->Type != KX_ITEM_SHELL)
            names.append(item->FullName);
    }
    return int(names.size());
}

// Answers from the last UpdateCounts, so it can lag behind the model until the next timer tick.
int KxFileView::IsFileSystemPane() const
{
    return m_FileSystem;
}

int KxFileView::MakePaneFolderCurrent()
{
    if (!m_Pane.IsFileSystem(1))
        return 0;
    m_Frame.SetCurrentFolder(m_Folder);
    return 1;
}

// Inside an archive, or outside the file system, m_Folder and the frame keep the last real folder.
void KxFileView::TakeFolder()
{
    if (m_Pane.IsFileSystem(0) && !m_Pane.GetZipItem()) {
        m_Folder = m_Pane.GetFolderName(0);
        m_Frame.SetCurrentFolder(m_Folder);
    }
}

// A file inside an archive is first unpacked to a temporary copy. Its write permissions are
// removed, because nothing here packs a changed copy back. If unpacking fails, no editor starts.
void KxFileView::EditFile(const QString& fullName, int flag)
{
    QString path = fullName;
    if (m_Pane.GetZipItem()) {
        if (!m_pCommands->GetFileOps().UnZipToTemp(fullName, path))
            return;
        QFile::setPermissions(path, QFile::permissions(path) & ~(QFile::WriteOwner | QFile::WriteUser
                                                                 | QFile::WriteGroup | QFile::WriteOther));
    }
    m_Frame.ExecuteCommand(kxfileview::EditorProgram(), {path}, flag);
}

int KxFileView::OnEdit()
{
    const tagITEMINFO* item = m_Pane.GetDirCore()->GetFocusData(-1);
    // Folders have a negative type too, so they are refused here along with the other special
    // entries.
    if (!item || item->Type < 0)
        return 0;
    EditFile(item->FullName, 1);
    return 1;
}

// Tries the ways of opening in a fixed order: archive copy, shortcut target, executable, file
// matched by the filter dialog's rule, shell, and last the editor. Each return ends the search, so
// moving a step changes which program wins.
void KxFileView::ExecuteTheFile(int index)
{
    const tagITEMINFO* item = index >= 0 ? m_Pane.GetDirCore()->GetItem(index) : nullptr;
    if (!item || item->Type < 0)
        return;
    if (m_Pane.GetZipItem()) {
        QString copy;
        if (m_pCommands->GetFileOps().UnZipToTemp(item->FullName, copy))
            m_Frame.ExecuteShell(copy);
        return;
    }
    QString program = item->FullName;
    QStringList arguments;
    if (KxDirSpace::IsShortCutName(item->FileName)) {
        const QString target = KxDirSpace::GetShortCutPath(item->FullName);
        if (target.isEmpty())
            return;
        // The target holds the program, a tab and the arguments: "prog", tab, "-a "b c"" gives the
        // program prog and the arguments -a and b c, the quoted part staying whole.
        program = target.section(u'\t', 0, 0);
        arguments = QProcess::splitCommand(target.section(u'\t', 1));
    }
    // A negative type ends here, 1 or more is run directly with the shortcut's arguments, and 0
    // goes on as a document.
    const int type = KxFileAPI::GetExecutableType(program);
    if (type < 0)
        return;
    if (type >= 1) {
        m_Frame.ExecuteCommand(program, arguments, 1);
        return;
    }
    if (KxFilterDialog::MatchesFile(QFileInfo(program).fileName())) {
        EditFile(program, 1);
        return;
    }
    // As with the Windows ShellExecute, a result above 32 means success; at 32 or below the editor
    // opens the file instead.
    if (m_Frame.ExecuteShell(program) > 32)
        return;
    EditFile(program, 0);
}

void KxFileView::SetFolderAsker(FolderAsker asker)
{
    kxfileview::Asker() = std::move(asker);
}

// Works on a copy, so cancelling leaves m_Folder as it was. A name that is neither an existing
// path nor an archive path is reported and asked for again, with the rejected text as the new
// default.
int KxFileView::GotoFolder()
{
    QString folder = m_Folder;
    for (;;) {
        bool ok = false;
        if (kxfileview::Asker()) {
            ok = kxfileview::Asker()(folder);
        } else {
            folder =
                QInputDialog::getText(this, nk::Text(nk::kGotoFolderTitle), QString(), QLineEdit::Normal, folder, &ok);
        }
        if (!ok)
            return 0;
        if (KxFileAPI::IsExisting(folder) || KxFileAPI::IsZipPath(folder))
            break;
        KxFeedback::Default().Ask(QStringLiteral("FileView"), 0, 1050, 0, nk::Text(nk::kNoSuchFolder), folder);
    }
    m_Folder = folder;
    m_Pane.SetFolder(m_Folder);
    m_Frame.SetCurrentFolder(m_Folder);
    return 1;
}

int KxFileView::MakeNewDir()
{
    if (!m_Pane.IsFileSystem(0) || m_Pane.GetZipItem())
        return 0;
    CMkDirDialog dialog(m_Pane.GetFolderName(1), m_PaneNumber, this);
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

// Empty when there is no other pane, or when it shows an archive or something outside the file
// system.
QString KxFileView::OtherFolder() const
{
    KxDirSpace* other = m_Pane.GetOtherDirSpace();
    return other && other->IsFileSystem(0) && !other->GetZipItem() ? other->GetFolderName(0) : QString();
}

int KxFileView::ZipFiles()
{
    if (m_Pane.GetZipItem() || !m_Pane.IsFileSystem(0))
        return 0;
    KxArchiveName::Selection selection;
    const KxDirCore& core = *m_Pane.GetDirCore();
    for (int row = 0; row < core.GetItemCount(); ++row) {
        const tagITEMINFO* item = core.GetItem(row);
        // Of the negative types only folders can be packed; the parent entry is excluded by name.
        if (core.IsSelected(row) && item->Type != KX_ITEM_UPDIR && (item->Type >= 0 || item->Type == KX_ITEM_FOLDER))
            selection[item->FullName] = item->Type;
    }
    if (selection.empty())
        return 0;
    KxZipDialog dialog(m_Pane.GetFolderName(0), nullptr, selection, OtherFolder());
    const int packed = dialog.DoModal() == IDOK ? 1 : 0;
    // The panes are refreshed after a cancelled dialog as well.
    m_Frame.RefreshPanes();
    return packed;
}

int KxFileView::HasSelectedArchive() const
{
    const KxDirCore& core = *m_Pane.GetDirCore();
    for (int row = 0; row < core.GetItemCount(); ++row)
        if (core.IsSelected(row) && core.GetItem(row)->Type == KX_ITEM_ARCHIVE)
            return 1;
    return 0;
}

// In an open archive each selected entry except the parent one is taken; in a normal folder only
// selected archives are.
int KxFileView::UnZipFiles()
{
    KxZip* archive = m_Pane.GetZipItem();
    QMap<QString, int> selection;
    const KxDirCore& core = *m_Pane.GetDirCore();
    for (int row = 0; row < core.GetItemCount(); ++row) {
        const tagITEMINFO* item = core.GetItem(row);
        if (!core.IsSelected(row) || item->Type == KX_ITEM_UPDIR)
            continue;
        if (archive || item->Type == KX_ITEM_ARCHIVE)
            selection.insert(item->FullName, item->Type);
    }
    if (selection.isEmpty())
        return 0;
    const QString other = OtherFolder();
    // The other pane's folder is preferred. Without one, archives in a normal folder unpack beside
    // themselves, while from inside an open archive the target is left empty for the dialog.
    const QString target = other.isEmpty() && !archive ? m_Pane.GetFolderName(0) : other;
    KxUnZipDialog dialog(target, nullptr, selection, archive);
    const int unpacked = dialog.DoModal() == IDOK ? 1 : 0;
    m_Frame.RefreshPanes();
    return unpacked;
}

// Built from the cached counts alone; a selection takes precedence over the folder totals. Two
// files and one folder selected give the size, " in 2 " with the file word, then "and 1" with the
// folder word and the word for selected. With no files the size is dropped.
QString KxFileView::SummaryText() const
{
    if (!m_FileSystem)
        return {};
    QString text;
    if (m_SelFiles > 0 || m_SelDirs > 0) {
        if (m_SelFiles == 0)
            text = kxfileview::Counted(m_SelDirs, nk::kDirsWord);
        else if (m_SelDirs > 0)
            text = kxfileview::FilesText(m_SelSize, m_SelFiles) + kxfileview::AndDirsText(m_SelDirs);
        else
            text = kxfileview::FilesText(m_SelSize, m_SelFiles);
        text += u' ' + nk::Text(nk::kSelectedWord);
    } else if (m_FileCount == 0) {
        text = kxfileview::Counted(m_DirCount, nk::kDirsWord);
    } else if (m_DirCount > 0) {
        text = kxfileview::FilesText(m_DirSize, m_FileCount) + kxfileview::AndDirsText(m_DirCount);
    } else {
        text = kxfileview::FilesText(m_DirSize, m_FileCount);
    }
    if (m_Pane.IsFilterActive() && !m_Pane.GetFileFilter()->IsAllFilter())
        text += kxw::Format(nk::Text(nk::kFilterActive), m_Pane.GetFilterText());
    return text;
}

// Outside the file system the counts are zeroed without asking the model, and SummaryText turns
// empty, which clears the status pane.
void KxFileView::UpdateCounts()
{
    m_FileSystem = m_Pane.IsFileSystem(1);
    m_DirCount = m_FileSystem ? m_Pane.CountDirsInDir() : 0;
    m_FileCount = m_FileSystem ? m_Pane.CountFilesInDir() : 0;
    m_DirSize = m_FileSystem ? m_Pane.GetSizeOfDir() : 0.0;
    m_SelDirs = m_FileSystem ? m_Pane.CountSelFileItems(2) : 0;
    // The call returns the number of files and fills m_SelSize; when it is skipped, the old size
    // has to be reset below.
    m_SelFiles = m_FileSystem ? m_Pane.GetSizeOfSel(m_SelSize) : 0;
    if (!m_FileSystem)
        m_SelSize = 0.0;
    // The right pane stays while another view is shown in its place; the status pane is then that view's.
    if (NkStatusBar* bar = m_Frame.GetStatusBar(); bar && (m_PaneNumber == 1 || !isHidden()))
        bar->SetPaneText(m_PaneNumber - 1, SummaryText());
}

bool KxFileView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is masked out so that it does not count as a modifier; Ctrl+F4 still
        // passes through to the list.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_F4 && modifiers == Qt::NoModifier) {
            OnEdit();
            // Returning true consumes the key, so the list does not act on it as well.
            return true;
        }
        if (key->key() == Qt::Key_F7 && (modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier)) {
            MakeNewDir();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
