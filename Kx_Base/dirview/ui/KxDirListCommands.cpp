// KxDirListCommands: the dialogs and keys of a pane's file commands.

#include "dirview/ui/KxDirListCommands.h"

#include "dirview/KxDirCore.h"
#include "dirview/KxDirItem.h"
#include "dirview/KxDirJobRunner.h"
#include "dirview/KxDirSpace.h"
#include "dirview/ui/KxDirPaneWidget.h"
#include "files/ui/KxCopyDialog.h"
#include "dirview/ui/KxDirOptionsDialog.h"
#include "files/ui/KxDeleteDialog.h"
#include "files/ui/KxFFDialog.h"
#include "files/ui/KxFileAttrDialog.h"
#include "files/ui/KxFileSelDialog.h"
#include "files/ui/KxMergeDialog.h"
#include "files/KxFileAPI.h"
#include "files/KxFileFilter.h"
#include "framework/ui/KxTextView.h"
#include "utilities/KxCodePages.h"
#include "files/ui/KxMkDirDialog.h"
#include "files/ui/KxViewSelection.h"
#include "framework/KxNKCommand.h"
#include "framework/ui/KxMiniDialog.h"
#include "platform/KxIds.h"
#include "platform/KxMenu.h"
#include "utilities/KxFeedback.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeView>

#include <algorithm>
#include <vector>

namespace KxDirListCommandsList
{
// The register of all existing command objects, through which a reply or changed options reach
// every list. It holds plain pointers: the constructor adds the object and the destructor takes it
// out.
std::vector<KxDirListCommands*>& Live()
{
    static std::vector<KxDirListCommands*> live;
    return live;
}

// "/home/" becomes "/home", while the root "/" stays as it is because of the length test.
QString WithoutSeparator(const QString& path)
{
    return path.size() > 1 && path.endsWith(QLatin1Char('/')) ? path.left(path.size() - 1) : path;
}

/// Selects the focused row when nothing is selected (the commands work on the row under the cursor).
void SelectFocusWhenNone(KxDirCore& core)
{
    // One selected row is enough to leave the selection alone.
    for (int row = 0; row < core.GetItemCount(); ++row)
        if (core.IsSelected(row))
            return;
    const tagITEMINFO* item = core.GetFocusData(-1);
    // For files, folders and folder links only. On a row of another kind the selection stays
    // empty, which the callers then meet as an empty list of names.
    if (item && (item->Type >= 0 || item->Type == KX_ITEM_FOLDER || item->Type == KX_ITEM_FOLDERLINK))
        core.SetSelected(core.GetItemFocus(), 1);
}
} // namespace KxDirListCommandsList

// For a list with its folder box. The redraw function keeps a reference to the widget, so the
// widget must live at least as long as this object.
KxDirListCommands::KxDirListCommands(KxDirPaneWidget& widget, KxDirSpace& pane, int paneNumber, KxFeedback& feedback)
    : KxDirListCommands(widget.GetListView(), [&widget] { widget.ShowPane(); }, pane, paneNumber, feedback)
{
    m_pBox = widget.GetFolderBox();
    AddIconView(widget.GetIconView());
}

// The object becomes a child of the list view and is deleted with it. The file operations are
// handed to the model so that it can use them too; with a model of another type m_pModel stays
// null, and the steps that depend on it are skipped.
KxDirListCommands::KxDirListCommands(QTreeView* list, std::function<void()> show, KxDirSpace& pane, int paneNumber,
                                     KxFeedback& feedback)
    : QObject(list), m_show(std::move(show)), m_pList(list), m_pane(pane), m_feedback(feedback),
      m_ops(pane, feedback, paneNumber)
{
    Watch(list);
    m_pModel = dynamic_cast<KxDirListModel*>(list->model());
    if (m_pModel)
        m_pModel->SetFileOps(&m_ops);
    KxDirListCommandsList::Live().push_back(this);
    m_pane.SetDirView(this);
    // A new list takes the saved options of the directory lists (both panes).
    KxDirOptionsDialog::SetOptions(m_pane, 0, m_pane.GetDirCore()->GetIconsAllowed());
}

KxDirListCommands::~KxDirListCommands()
{
    // The model holds a pointer to m_ops, a member of this object, so it has to be cleared before
    // the member goes.
    if (m_pModel)
        m_pModel->SetFileOps(nullptr);
    auto& live = KxDirListCommandsList::Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // Another command object may have registered itself with the pane since; its registration must
    // stay.
    if (m_pane.GetDirView() == this)
        m_pane.SetDirView(nullptr);
}

void KxDirListCommands::AddIconView(QAbstractItemView* icons)
{
    m_pIcons = icons;
    if (icons)
        Watch(icons);
}

// The filter sits on two objects because Qt sends keys to the view itself but mouse and drag
// events to its viewport. Dropping copies by default.
void KxDirListCommands::Watch(QAbstractItemView* view)
{
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this); // mouse context menus arrive at the viewport
    view->setDragEnabled(true);
    view->setAcceptDrops(true);
    view->setDragDropMode(QAbstractItemView::DragDrop);
    view->setDefaultDropAction(Qt::CopyAction);
    view->setDropIndicatorShown(true);
}

QAbstractItemView* KxDirListCommands::ShownView() const
{
    // isHidden asks whether the view was hidden explicitly, so the answer is also right while the
    // window as a whole is not on the screen yet.
    if (m_pIcons && !m_pIcons->isHidden())
        return m_pIcons;
    return m_pList;
}

int KxDirListCommands::CanPaste() const
{
    return m_ops.CanPaste(*QApplication::clipboard());
}

int KxDirListCommands::EditFile(const QString& file, unsigned statusText, int refresh, int encoding)
{
    // An editor set from outside takes over completely: it gets the file name alone, and neither
    // the refresh nor the encoding is applied here.
    if (m_ownEdit)
        return m_ownEdit(file);
    ShowTextFile(file, 1, statusText, refresh, encoding);
    return 1;
}

int KxDirListCommands::ViewFile(const QString& file, unsigned statusText, int refresh, int encoding)
{
    ShowTextFile(file, 0, statusText, refresh, encoding);
    return 1;
}

// Answers 1 for the folder box, 2 for the list or the icon view, and 0 when none of them has the
// focus.
int KxDirListCommands::HasFocus() const
{
    if (m_pBox && m_pBox->hasFocus())
        return 1;
    if (m_pIcons && m_pIcons->hasFocus())
        return 2;
    return m_pList && m_pList->hasFocus() ? 2 : 0;
}

QObject* KxDirListCommands::GetListObject() const
{
    return m_pList.data();
}

void KxDirListCommands::Show()
{
    if (m_show)
        m_show();
}

// The argument is evaluated before the call, so in ShowAfter(core.OnSelectAll()) the selection has
// changed by the time the rows are drawn.
int KxDirListCommands::ShowAfter(int result)
{
    Show();
    return result;
}

// Asks for the new name until the rename succeeds, fails for good or is cancelled. The typed name
// is kept in name, so after AskAgain the box opens with it for correction. Leaving by Cancel keeps
// AskAgain in result, which yields 0.
int KxDirListCommands::OnRename()
{
    KxDirCore& core = *m_pane.GetDirCore();
    const int row = core.GetItemFocus();
    const tagITEMINFO* item = core.GetFocusData(-1);
    if (!item || (item->Type < 0 && item->Type != KX_ITEM_FOLDER))
        return 0;
    const bool file = item->Type >= 0;
    QString name = QFileInfo(item->FullName).fileName();
    // The box runs an event loop of its own. A refresh during it could move the entries, and row
    // would then mean another file. Each way out of the loop passes the line that allows
    // refreshing again.
    core.SetRefreshAllowed(0);
    int result = KxDirFileOps::AskAgain;
    while (result == KxDirFileOps::AskAgain) {
        KxMiniDialog box(RenameBoxPoint(row), file ? QStringLiteral("Neuer Dateiname") : QStringLiteral("Neuer Verzeichnisname"),
                         name, nullptr);
        if (file)
            box.SetSpecialFocus(1);
        if (box.DoModal() != IDOK)
            break;
        name = box.GetText();
        result = m_ops.Rename(row, name);
    }
    core.SetRefreshAllowed(1);
    Show();
    return result == KxDirFileOps::Done ? 1 : 0;
}

// Example: a list 420 pixels high with 20 rows to the page and row 10 at the top. Row 15 has
// offset 5 and lands 420 / 21 * 5 = 100 pixels down, row 50 is held at offset 20 (400 pixels), and
// row 3 at offset 0.
QPoint KxDirListCommands::RenameBoxPoint(int row) const
{
    // A quarter of the list's width in, at the height of the row within the page (the last place when it lies
    // below it, the top when above); in the icon view at the row's cell.
    if (!m_pList)
        return QPoint();
    if (ShownView() == m_pIcons) {
        const QRect cell = m_pIcons->visualRect(m_pIcons->model()->index(row, 0));
        return m_pIcons->viewport()->mapToGlobal(cell.topLeft());
    }
    const QRect window(m_pList->mapToGlobal(QPoint(0, 0)), m_pList->size());
    // Both lower bounds are needed: sizeHintForRow gives -1 for an empty list, and a very low
    // viewport would give no rows per page.
    const int perPage = std::max(1, m_pList->viewport()->height() / std::max(1, m_pList->sizeHintForRow(0)));
    const QModelIndex top = m_pList->indexAt(QPoint(1, 1));
    const int offset = std::min(perPage, std::max(row - (top.isValid() ? top.row() : 0), 0));
    return QPoint(window.left() + window.width() / 4, window.top() + window.height() / (perPage + 1) * offset);
}

// The box starts with the bare extension and opens again with the typed name while NewFile answers
// AskAgain. The list is drawn after each attempt, so it is up to date behind the next box.
int KxDirListCommands::OnNewFile()
{
    QString name = QStringLiteral(".txt");
    int result = KxDirFileOps::AskAgain;
    while (result == KxDirFileOps::AskAgain) {
        KxMiniDialog box(QPoint(), QStringLiteral("Name der neuen Datei"), name, nullptr);
        if (box.DoModal() != IDOK)
            break;
        name = box.GetText();
        result = m_ops.NewFile(name);
        Show();
    }
    return result == KxDirFileOps::Done ? 1 : 0;
}

int KxDirListCommands::OnMkDir()
{
    // Tested before the dialog opens, so that nobody types a name for a folder that cannot be made
    // here.
    if (!m_pane.CanMakeSubDir()) {
        QApplication::beep();
        return 0;
    }
    int result = KxDirFileOps::AskAgain;
    while (result == KxDirFileOps::AskAgain) {
        KxMkDirDialog box(nullptr);
        if (box.DoModal() != IDOK)
            break;
        // AskAgain opens a new dialog object for the next attempt; any other result ends the loop.
        result = m_ops.MakeSubDir(box.GetName());
    }
    Show();
    return result == KxDirFileOps::Done ? 1 : 0;
}

// The other pane's folder is proposed only when it is a real folder: without a second pane, in a
// virtual folder or inside an archive the proposal is empty.
QString KxDirListCommands::ProposedTarget() const
{
    const KxDirSpace* other = m_pane.GetOtherDirSpace();
    if (!other || !other->IsFileSystem(0) || other->GetZipItem())
        return QString();
    return m_pane.GetOtherDirSpace()->GetFolderName(1);
}

// Collects what the copy, move and merge dialogs work on. Search results, virtual folders and
// archives give an empty selection, which the callers read as "nothing to do". As a side effect
// the focused row may become selected.
KxViewSelection KxDirListCommands::DialogSelection(int withFolders)
{
    KxViewSelection selection;
    if (m_pane.IsFindContainer() || !m_pane.IsFileSystem(0) || m_pane.GetZipItem())
        return selection;
    KxDirListCommandsList::SelectFocusWhenNone(*m_pane.GetDirCore());
    selection.paths = m_ops.ConcatenateFileNames(0, withFolders);
    selection.viewTag = m_ops.GetPaneNumber();
    return selection;
}

// Copying and moving differ only in the flag passed to the dialog. Folders are included, and the
// summary is taken before the dialog opens, while the selection is the one the user sees.
int KxDirListCommands::CopyOrMoveWithDialog(int move)
{
    const KxViewSelection selection = DialogSelection(1);
    if (selection.paths.isEmpty())
        return 0;
    KxDirCore& core = *m_pane.GetDirCore();
    QString summary;
    m_pane.GetSumReport(summary);
    core.SetRefreshAllowed(0);
    KxCopyDialog dialog(m_ops.Folder(), selection, move, core.CountSelFileItems(1, nullptr), summary, ProposedTarget(),
                        nullptr);
    const int result = dialog.DoModal();
    core.SetRefreshAllowed(1);
    Show();
    return result == IDOK ? 1 : 0;
}

// Takes files only, so a selection of nothing but folders ends here without a dialog. Unlike
// copying, a cancelled merge returns before the pane is refreshed.
int KxDirListCommands::MergeFiles()
{
    const KxViewSelection selection = DialogSelection(0);
    if (selection.paths.isEmpty())
        return 0;
    KxDirCore& core = *m_pane.GetDirCore();
    double size = 0;
    const int files = core.CountSelFileItems(1, &size);
    QString summary;
    m_pane.GetSumReport(summary);
    core.SetRefreshAllowed(0);
    KxMergeDialog dialog(m_ops.Folder(), selection, files, size, summary, nullptr);
    const int result = dialog.DoModal();
    core.SetRefreshAllowed(1);
    if (result != IDOK)
        return 0;
    // The pane is read again with the target's name before the rows are drawn, as the merge may
    // have created that file.
    m_pane.Refresh(dialog.GetTargetName(), 0, 1);
    Show();
    return 1;
}

int KxDirListCommands::OnCopyRen()
{
    return CopyOrMoveWithDialog(0);
}

int KxDirListCommands::OnMove()
{
    return CopyOrMoveWithDialog(1);
}

// Deletes through one of two paths: search results go straight to DeleteFound, while a folder's
// selection is counted and handed to the delete dialog. Nothing can be deleted inside an archive.
int KxDirListCommands::OnDelete()
{
    if (m_pane.GetZipItem())
        return 0;
    KxDirCore& core = *m_pane.GetDirCore();
    KxDirListCommandsList::SelectFocusWhenNone(core);
    if (m_pane.IsFindContainer()) {
        const int moved = m_ops.DeleteFound();
        Show();
        return moved;
    }
    KxDirFileOps::SelectionCounts counted;
    double size = 0.0;
    const QString summary = m_ops.CountSelectedItems(counted, &size);
    // CountSelectedItems reports through a negative size that the command is not to go on; no
    // dialog appears then.
    if (size < 0.0)
        return 0;
    KxViewSelection selection;
    selection.paths = m_ops.ConcatenateFileNames(0, 1);
    if (selection.paths.isEmpty())
        return 0;
    selection.viewTag = m_ops.GetPaneNumber();
    // The dialog gets the row numbers beside the paths. They hold only while the rows keep their
    // order, which is why refreshing is blocked until the dialog has closed.
    for (int row = 0; row < core.GetItemCount(); ++row)
        if (core.IsSelected(row))
            selection.indices.append(row);
    KxDeleteDialog::Counts counts;
    counts.files = int(counted.files);
    counts.subfolders = int(counted.folders);
    counts.systemFiles = int(counted.systemFiles);
    counts.readOnlyFiles = int(counted.readOnlyFiles);
    core.SetRefreshAllowed(0);
    KxDeleteDialog dialog(m_ops.Folder(), selection, counts, summary, int(selection.paths.size()), nullptr);
    const int result = dialog.DoModal();
    core.SetRefreshAllowed(1);
    Show();
    return result == IDOK ? 1 : 0;
}

int KxDirListCommands::OnCopy()
{
    // Without a selection the row under the cursor is copied, and it stays selected afterwards.
    KxDirListCommandsList::SelectFocusWhenNone(*m_pane.GetDirCore());
    const int result = m_ops.OnCopy(*QApplication::clipboard());
    Show();
    return result;
}

int KxDirListCommands::OnCut()
{
    KxDirListCommandsList::SelectFocusWhenNone(*m_pane.GetDirCore());
    const int result = m_ops.OnCut(*QApplication::clipboard());
    Show();
    return result;
}

int KxDirListCommands::OnPaste()
{
    const int result = m_ops.OnPaste(*QApplication::clipboard());
    // The beep is the only sign that nothing was pasted; the list is drawn again in both cases.
    if (!result)
        QApplication::beep();
    Show();
    return result;
}

// Maps a key to its command and answers whether the key was used.
bool KxDirListCommands::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag is masked out, so Ctrl+Insert works on both blocks of keys. The comparisons
    // are exact: Ctrl+Shift+A does not count as ctrl, passes the Ctrl+A test and reaches the
    // branch for deselecting. The keypad branches look at the unmasked modifiers, which leaves an
    // ordinary "+" or "-" to the view.
    const Qt::KeyboardModifiers mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrl = mods == Qt::ControlModifier;
    const bool shift = mods == Qt::ShiftModifier;
    if ((key == Qt::Key_F2 && !mods) || (key == Qt::Key_F6 && shift))
        OnRename();
    else if (key == Qt::Key_F5 && !mods)
        OnCopyRen();
    else if (key == Qt::Key_F6 && !mods)
        OnMove();
    else if (key == Qt::Key_F7 && (!mods || ctrl))
        OnMkDir();
    else if (key == Qt::Key_N && ctrl)
        OnNewFile();
    else if ((key == Qt::Key_F8 || key == Qt::Key_Delete) && !mods)
        OnDelete();
    else if ((key == Qt::Key_C || key == Qt::Key_Insert) && ctrl)
        OnCopy();
    else if ((key == Qt::Key_X && ctrl) || (key == Qt::Key_Delete && shift))
        OnCut();
    else if ((key == Qt::Key_V && ctrl) || (key == Qt::Key_Insert && shift))
        OnPaste();
    else if ((key == Qt::Key_F10 && shift) || (key == Qt::Key_Menu && !mods))
        OnContextMenu(KeyboardMenuPoint());
    else if (key == Qt::Key_F3 && !mods)
        OnView();
    else if (key == Qt::Key_F4 && !mods)
        OnEdit();
    else if (key == Qt::Key_F && ctrl)
        OnFindFile();
    else if (key == Qt::Key_A && ctrl)
        RunCommand(2061);
    else if (key == Qt::Key_A && mods == (Qt::ControlModifier | Qt::ShiftModifier))
        RunCommand(2069);
    else if ((key == Qt::Key_PageUp && ctrl) || (key == Qt::Key_Backspace && !mods))
        RunCommand(2066);
    else if ((modifiers & Qt::KeypadModifier) && key == Qt::Key_Plus && !mods)
        OnSelect();
    else if ((modifiers & Qt::KeypadModifier) && key == Qt::Key_Minus && !mods)
        OnUnselect();
    else if ((modifiers & Qt::KeypadModifier) && key == Qt::Key_Asterisk && !mods)
        RunCommand(2070);
    else
        return false;
    // The key counts as used even when the command declined to act, so the view does not interpret
    // it as well.
    return true;
}

int KxDirListCommands::OnListToClipboard()
{
    return m_ops.OnListToClipboard(*QApplication::clipboard());
}

// Chooses one of three menus: inside an archive only the list export, with selected rows the
// commands for entries, otherwise those for the folder. The answer is the chosen id, or 0 when the
// menu was closed without a choice; it says nothing about the command's success.
int KxDirListCommands::OnContextMenu(const QPoint& screenPos)
{
    KxDirCore& core = *m_pane.GetDirCore();
    bool selected = false;
    for (int row = 0; row < core.GetItemCount(); ++row)
        selected = selected || core.IsSelected(row);
    struct Entry
    {
        // 0 marks a separator, whose text is null and is not read.
        int id;
        const char* text;
    };
    static const Entry items[] = {{2052, "An&sehen\tF3"},          {2053, "&Editieren\tF4"},
                                  {2051, "&Umbenennen\tF2"},       {2054, "&Kopieren (Dialog)\tF5"},
                                  {2055, "&Bewegen\tF6"},          {0, nullptr},
                                  {2062, "&Kopieren\tStrg+C"},     {2064, "&Ausschneiden\tStrg+X"},
                                  {2063, "&Einfügen\tStrg+V"},     {0, nullptr},
                                  {2060, "&Löschen\tEntf"},         {0, nullptr},
                                  {2057, "&Neues Verzeichnis\tF7"}, {2058, "Neue &Datei...\tStrg+N"},
                                  {2059, "Liste auf &Zwischenablage"}, {0, nullptr},
                                  {2073, "Ei&genschaften..."}};
    static const Entry background[] = {{2057, "&Neues Verzeichnis\tF7"}, {2058, "Neue &Datei...\tStrg+N"},
                                       {2063, "&Einfügen\tStrg+V"},      {0, nullptr},
                                       {2059, "Liste auf &Zwischenablage"}, {2074, "Ansicht..."}};
    static const Entry archive[] = {{2059, "Liste auf &Zwischenablage"}};
    kxw::Menu menu;
    menu.CreatePopupMenu();
    auto fill = [&menu](const auto& entries) {
        for (const Entry& entry : entries)
            if (entry.id)
                menu.AppendMenu(kxw::MF_STRING, unsigned(entry.id), QString::fromUtf8(entry.text));
            else
                menu.AppendMenu(kxw::MF_SEPARATOR);
    };
    // Stays empty for the archive and entry menus, so the range of template ids below is empty
    // there and the id goes to RunCommand.
    QStringList templates;
    if (m_pane.GetZipItem()) {
        fill(archive);
    } else if (selected) {
        fill(items);
    } else {
        fill(background);
        // Paste is offered only while the clipboard holds files.
        if (KxDirFileOps::PathsOf(QApplication::clipboard()->mimeData()).isEmpty())
            menu.EnableMenuItem(2063, kxw::MF_BYCOMMAND | kxw::MF_GRAYED);
        templates = AppendTemplateMenu(menu);
    }
    // With TPM_RETURNCMD the call returns the chosen id instead of sending a command message, so
    // the dispatch happens here.
    const int id = menu.TrackPopupMenu(kxw::TPM_RETURNCMD | kxw::TPM_RIGHTBUTTON, screenPos.x(), screenPos.y(), nullptr);
    if (id >= kFirstTemplate && id < kFirstTemplate + int(templates.size()))
        NewFromTemplate(templates[id - kFirstTemplate]);
    else if (id)
        RunCommand(id);
    return id;
}

// Item i of the sub-menu has the id kFirstTemplate + i, so the returned list must keep its order:
// the caller turns the id back into an index, and kFirstTemplate + 2 means templates[2]. An empty
// list means that no sub-menu was added.
QStringList KxDirListCommands::AppendTemplateMenu(kxw::Menu& menu) const
{
    const QStringList templates = KxDirFileOps::Templates();
    if (templates.isEmpty() || !m_pane.IsFileSystem(0) || m_pane.IsFindContainer())
        return {};
    auto* choice = new kxw::Menu;
    choice->CreatePopupMenu();
    // A single "&" would be taken as the mark of a shortcut letter; "R&D.txt" is therefore entered
    // as "R&&D.txt" and appears with its own "&".
    for (int i = 0; i < int(templates.size()); ++i)
        choice->AppendMenu(kxw::MF_STRING, unsigned(kFirstTemplate + i),
                           QFileInfo(templates[i]).fileName().replace(u'&', QStringLiteral("&&")));
    menu.AppendMenu(kxw::MF_SEPARATOR);
    menu.AppendMenu(kxw::MF_POPUP, choice, QStringLiteral("Neu aus &Vorlage"));
    return templates;
}

// Makes the file first and then offers to rename it. Since OnRename works on the focused row, the
// refresh with the new name has to come before it. Cancelling the rename leaves the file under its
// first name, and the answer is still 1.
int KxDirListCommands::NewFromTemplate(const QString& templatePath)
{
    QString name;
    if (!m_ops.NewFromTemplate(templatePath, name))
        return 0;
    m_pane.Refresh(name, 0, 1);
    Show();
    OnRename();
    return 1;
}

// The place for a menu opened by key: 7 pixels right and down from the corner of the last selected
// row. Without a selection the rectangle is empty with its corner at (0, 0), so the menu opens
// near the top left of the view.
QPoint KxDirListCommands::KeyboardMenuPoint() const
{
    if (!m_pList)
        return QPoint();
    const KxDirCore& core = *m_pane.GetDirCore();
    int last = -1;
    for (int row = 0; row < core.GetItemCount(); ++row)
        if (core.IsSelected(row))
            last = row;
    const QAbstractItemView* view = ShownView();
    const QRect label = last >= 0 ? view->visualRect(view->model()->index(last, 0)) : QRect();
    return view->viewport()->mapToGlobal(label.topLeft() + QPoint(7, 7));
}

int KxDirListCommands::RunCommand(int id)
{
    // The owner's handler comes first and can replace any command by answering nonzero; with 0 the
    // built-in command runs.
    if (m_ownCommand && m_ownCommand(id))
        return 1;
    switch (id) {
    case 2051: return OnRename();
    case 2054: return OnCopyRen();
    case 2055: return OnMove();
    case 2057: return OnMkDir();
    case 2058: return OnNewFile();
    case 2059: return OnListToClipboard();
    case 2060: return OnDelete();
    case 2062: return OnCopy();
    case 2063: return OnPaste();
    case 2064: return OnCut();
    case 2052: return OnView();
    case 2053: return OnEdit();
    case 2056: return OnFindFile();
    // Commands that only change the selection in the core do not draw, so ShowAfter adds that
    // step. The On... methods called directly here look after their own redraw.
    case 2061: return ShowAfter(m_pane.GetDirCore()->OnSelectAll());
    case 2065: return ShowAfter(m_pane.GetDirCore()->OnSelectToggle());
    case 2066: return OnUpDir();
    case 2067: return OnSelect();
    case 2068: return OnUnselect();
    case 2069: return ShowAfter(m_pane.GetDirCore()->OnDeselectAll());
    case 2070: return ShowAfter(m_pane.GetDirCore()->OnSelInvert());
    case 2072:
        // A list of search results is not read again as a folder.
        if (m_pane.IsFindContainer())
            return 0;
        m_pane.Refresh(QString(), 1, 1);
        Show();
        return 1;
    case 2073: return OnAttribut();
    case 2074: return OnOptions();
    default: return 0;
    }
}

bool KxDirListCommands::eventFilter(QObject* watched, QEvent* event)
{
    // Noted when the drag enters, for the model that will receive the drop. The event goes on to
    // the view, since nothing is returned here.
    if (event->type() == QEvent::DragEnter && m_pModel)
        m_pModel->SetRightButtonDrag((static_cast<QDragEnterEvent*>(event)->buttons() & Qt::RightButton) ? 1 : 0);
    // A menu asked for by key, or one that arrives when the right button is already up, opens at
    // once. The event is consumed in each case, so the view does not handle it too.
    if (event->type() == QEvent::ContextMenu) {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        // The desktop asks for the menu when the right button goes down; it waits for the button's release so
        // that a right-button drag can start instead.
        if (menu->reason() == QContextMenuEvent::Mouse && m_rightDown)
            m_pendingMenu = menu->globalPos();
        else
            OnContextMenu(menu->globalPos());
        return true;
    }
    // Has to see each press and release of the right button, as m_rightDown decides above whether
    // a menu waits.
    if (TrackRightButton(watched, event))
        return true;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (HandleKey(key->key(), key->modifiers()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

// Follows the right button and opens the waiting menu on its release. Only that release is
// consumed: the press must still reach the view, which needs it to select the row and to start a
// drag.
bool KxDirListCommands::TrackRightButton(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (!press && event->type() != QEvent::MouseButtonRelease)
        return false;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
        return false;
    m_rightDown = press;
    if (press) {
        // When a drag took over, the release may not have arrived here, and a menu point can be
        // left from then. It must not open a menu for the new press.
        m_pendingMenu.reset();
        ClearSelectionBesideTheRows(watched, static_cast<QMouseEvent*>(event)->position().toPoint());
        return false;
    }
    if (!m_pendingMenu)
        return false;
    // The point is copied and the member cleared first, because the menu runs its own event loop,
    // in which further mouse events can come through this filter.
    const QPoint at = *m_pendingMenu;
    m_pendingMenu.reset();
    OnContextMenu(at);
    return true;
}

void KxDirListCommands::ClearSelectionBesideTheRows(QObject* watched, const QPoint& at)
{
    // The desktop's list views clear the selection on a right press beside the rows: the menu is then the folder's.
    QAbstractItemView* view = ShownView();
    // The filter also hears the view itself and the view that is not shown; positions are
    // meaningful for indexAt only when they come from the shown view's viewport.
    if (!view || watched != view->viewport() || view->indexAt(at).isValid())
        return;
    KxDirCore& core = *m_pane.GetDirCore();
    for (int row = 0; row < core.GetItemCount(); ++row)
        core.SetSelected(row, 0);
    Show();
}

void KxDirListCommands::DeliverReply(const QStringList& fields)
{
    // The loop runs over a copy, so a list that registers itself meanwhile does not invalidate the
    // iteration.
    const std::vector<KxDirListCommands*> live = KxDirListCommandsList::Live();
    for (KxDirListCommands* commands : live) {
        commands->m_ops.HandleReply(fields);
        commands->Show();
    }
}

// Replaces the sender of KxNKCommand by one that runs the job directly in this process. The lambda
// keeps a reference to feedback, which must therefore exist as long as the sender is in use. An
// empty reply gives 0 and reaches no list; otherwise all lists have been updated before the sender
// returns 1.
void KxDirListCommands::InstallJobRunner(KxFeedback& feedback)
{
    KxNKCommand::SetSender([&feedback](const QString& text) {
        const QStringList reply = KxDirJobRunner(feedback).Run(text);
        if (reply.isEmpty())
            return 0;
        DeliverReply(reply);
        return 1;
    });
}

// ---- viewing, finding, properties, selection by mask ------------------------------------------------------

void KxDirListCommands::ShowTextFile(const QString& path, int edit, unsigned statusText, int refresh, int encoding)
{
    // Shared by viewing and editing. Refreshing is blocked while the window is open, and the inner
    // block destroys the window before the list is allowed to refresh and is brought up to date.
    KxDirCore& core = *m_pane.GetDirCore();
    core.SetRefreshAllowed(0);
    {
        KxTextView view(QString(), edit ? 0 : 1, nullptr, edit ? 0x3FFFFF : 0x2FE62A, 0, 0);
        view.LoadFile(path, 0, encoding);
        if (statusText)
            view.SetStatusText(statusText);
        view.DoModal(0);
    }
    core.SetRefreshAllowed(1);
    core.RefreshList(refresh);
    Show();
}

// Opens the focused file for viewing (0) or editing (1); folders and other rows with a negative
// type give 0.
int KxDirListCommands::ShowFile(int edit)
{
    KxDirCore& core = *m_pane.GetDirCore();
    const tagITEMINFO* item = core.GetFocusData(-1);
    if (!item || item->Type < 0)
        return 0;
    // A file inside an archive is unpacked to a temporary copy, and the window works on that copy.
    // The pane's folder does not change by this, hence the refresh value 0, unlike the 1 for
    // ordinary files below.
    if (m_pane.GetZipItem()) {
        QString copy;
        if (!m_ops.UnZipToTemp(item->FullName, copy))
            return 0;
        if (edit)
            KxFileAPI::SetReadOnly(copy, 1, 0, m_feedback);
        if (edit)
            return EditFile(copy, 0, 0, 0);
        ShowTextFile(copy, 0, 0, 0, 0);
        return 1;
    }
    // The entry is checked before it is opened. When the check fails, the rows are drawn again and
    // nothing opens.
    if (!m_ops.CheckFileItem(*item)) {
        Show();
        return 0;
    }
    // Held by value, so that the name does not depend on the item once the list is refreshed.
    const QString path = item->FullName;
    const int encoding = GetFileEncoding(path);
    return edit ? EditFile(path, 0, 1, encoding) : ViewFile(path, 0, 1, encoding);
}

int KxDirListCommands::OnView()
{
    return ShowFile(0);
}

int KxDirListCommands::OnEdit()
{
    return ShowFile(1);
}

// Returns the found paths joined by tabs, or an empty string when the dialog was cancelled or
// found nothing. Mode 0 also shows the first hit in the pane; with other modes the caller gets the
// names and the pane stays where it is.
QString KxDirListCommands::FindFile(int mode, int* count)
{
    // Set at the start, so the caller reads 0 also after a cancelled search. The pointer may be
    // null.
    if (count)
        *count = 0;
    KxDirCore& core = *m_pane.GetDirCore();
    core.SetRefreshAllowed(0);
    KxFFDialog dialog(m_pane.GetFolderName(0), QString(), m_pane.IsFileSystem(0), mode, nullptr);
    const bool ok = dialog.DoModal() == IDOK && dialog.GetFoundCount() > 0;
    core.SetRefreshAllowed(1);
    QString found;
    if (ok) {
        found = dialog.GetFoundFiles().join(QLatin1Char('\t'));
        if (count)
            *count = dialog.GetFoundCount();
        if (mode == 0)
            m_pane.ShowFoundFile(dialog.GetFoundFiles().first());
    }
    Show();
    // The focus goes back to the view in use, so the keys work in the list again after the dialog.
    if (m_pList)
        ShownView()->setFocus();
    return found;
}

int KxDirListCommands::OnFindFile()
{
    if (m_pane.IsFindContainer())
        return 0;
    return FindFile(0, nullptr).isEmpty() ? 0 : 1;
}

// Answers 1 also when there is nothing to show: no item, an empty name or an entry of an archive.
// The dialog can change the entry, so the list is refreshed afterwards whatever button closed it.
int KxDirListCommands::ShowProperties(const tagITEMINFO* item)
{
    if (!item || item->FullName.isEmpty() || m_pane.GetZipItem())
        return 1;
    KxDirCore& core = *m_pane.GetDirCore();
    core.SetRefreshAllowed(0);
    KxFileAttrDialog dialog(KxDirListCommandsList::WithoutSeparator(item->FullName), nullptr);
    dialog.DoModal();
    core.SetRefreshAllowed(1);
    core.RefreshList(1);
    Show();
    return 1;
}

int KxDirListCommands::OnAttribut()
{
    const tagITEMINFO* item = m_pane.GetDirCore()->GetFocusData(-1);
    // The row that leads to the parent folder has no properties of its own here.
    if (!item || item->Type == KX_ITEM_UPDIR)
        return 0;
    if (!m_ops.CheckFileItem(*item)) {
        Show();
        return 0;
    }
    return ShowProperties(item);
}

int KxDirListCommands::OnOptions()
{
    const int applied = KxDirOptionsDialog::SetOptions(m_pane, 1, m_pane.GetDirCore()->GetIconsAllowed());
    // The options belong to the directory lists in common, so each live list is drawn again, not
    // just this one.
    for (KxDirListCommands* commands : KxDirListCommandsList::Live())
        commands->Show();
    return applied;
}

// Adds files to the selection by mask (1) or takes them out (0), and answers how many matched.
int KxDirListCommands::SelectByMask(int select)
{
    KxDirCore& core = *m_pane.GetDirCore();
    // The dialog appears only if it can have an effect: selecting needs files in the folder,
    // unselecting needs files that are selected.
    if (select ? m_pane.CountFilesInDir() <= 0 : core.CountSelFileItems(1, nullptr) <= 0)
        return 0;
    core.SetRefreshAllowed(0);
    KxFileSelDialog dialog(select ? 2 : 3, nullptr);
    const bool ok = dialog.DoModal() == IDOK;
    core.SetRefreshAllowed(1);
    if (!ok)
        return 0;
    const int matched = core.SelectByMask(dialog.GetText(), select);
    // With no match the user is told so, since the list would otherwise look as if the command had
    // not run.
    if (!matched)
        m_feedback.Ask(QStringLiteral("DirCore"), 0, 1075, 0, QStringLiteral("Es passt keine Datei zu dem angegebenen Filter"));
    Show();
    return matched;
}

int KxDirListCommands::OnSelect()
{
    return SelectByMask(1);
}

int KxDirListCommands::OnUnselect()
{
    return SelectByMask(0);
}

// Asks for a filter, starting with the current text. The filter is switched on before its text is
// set; Cancel leaves both as they were.
int KxDirListCommands::SelectFileFilter()
{
    KxDirCore& core = *m_pane.GetDirCore();
    core.SetRefreshAllowed(0);
    KxFileSelDialog dialog(m_pane.GetFilterText(), nullptr);
    const bool ok = dialog.DoModal() == IDOK;
    core.SetRefreshAllowed(1);
    if (!ok)
        return 0;
    m_pane.SetFilterActive(1);
    m_pane.SetFileFilter(dialog.GetText(), 1);
    Show();
    return 1;
}

// Works as a switch: an active "*.txt" is turned off without touching its text, and the next call
// opens the dialog with that text. An active "*.*" leads to the dialog at once, as turning it off
// would hide or show nothing new.
int KxDirListCommands::OnFileFilter()
{
    if (!m_pane.IsFilterActive() || m_pane.GetFilterText() == QLatin1String("*.*"))
        return SelectFileFilter();
    m_pane.SetFilterActive(0);
    Show();
    return 1;
}

// A list of search results has no parent folder and is left without a sound, while a folder that
// has no way up answers with a beep.
int KxDirListCommands::OnUpDir(int noSelect)
{
    if (m_pane.IsFindContainer())
        return 0;
    if (!m_pane.CanGotoUpFolder()) {
        QApplication::beep();
        return 0;
    }
    m_pane.GotoUpFolder(noSelect);
    Show();
    return 1;
}

int KxDirListCommands::OnGoBack()
{
    // Without an earlier folder there is a beep and the pane stays unchanged.
    if (!m_pane.CanGoBack()) {
        QApplication::beep();
        return 0;
    }
    m_pane.GoBack();
    Show();
    return 1;
}
