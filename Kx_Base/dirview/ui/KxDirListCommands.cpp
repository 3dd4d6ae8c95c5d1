// KxDirListCommands: the dialogs and keys of a pane's file commands.

#include "dirview/ui/KxDirListCommands.h"

#include "dirview/KxDirCore.h"
#include "dirview/KxDirItem.h"
#include "dirview/KxDirJobRunner.h"
#include "dirview/KxDirSpace.h"
#include "dirview/ui/KxDirPaneWidget.h"
#include "files/ui/KxCopyDialog.h"
#include "files/ui/KxDeleteDialog.h"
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
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTreeView>

#include <algorithm>
#include <vector>

namespace KxDirListCommandsList
{
std::vector<KxDirListCommands*>& Live()
{
    static std::vector<KxDirListCommands*> live;
    return live;
}

/// Selects the focused row when nothing is selected (the commands work on the row under the cursor).
void SelectFocusWhenNone(KxDirCore& core)
{
    for (int row = 0; row < core.GetItemCount(); ++row)
        if (core.IsSelected(row))
            return;
    const tagITEMINFO* item = core.GetFocusData(-1);
    if (item && (item->Type >= 0 || item->Type == KX_ITEM_FOLDER))
        core.SetSelected(core.GetItemFocus(), 1);
}
} // namespace KxDirListCommandsList

KxDirListCommands::KxDirListCommands(KxDirPaneWidget& widget, KxDirSpace& pane, int paneNumber, KxFeedback& feedback)
    : KxDirListCommands(widget.GetListView(), [&widget] { widget.ShowPane(); }, pane, paneNumber, feedback)
{
}

KxDirListCommands::KxDirListCommands(QTreeView* list, std::function<void()> show, KxDirSpace& pane, int paneNumber,
                                     KxFeedback& feedback)
    : QObject(list), m_show(std::move(show)), m_pList(list), m_pane(pane), m_feedback(feedback),
      m_ops(pane, feedback, paneNumber)
{
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this); // mouse context menus arrive at the viewport
    m_pModel = dynamic_cast<KxDirListModel*>(list->model());
    if (m_pModel)
        m_pModel->SetFileOps(&m_ops);
    list->setDragEnabled(true);
    list->setAcceptDrops(true);
    list->setDragDropMode(QAbstractItemView::DragDrop);
    list->setDefaultDropAction(Qt::CopyAction);
    list->setDropIndicatorShown(true);
    KxDirListCommandsList::Live().push_back(this);
}

KxDirListCommands::~KxDirListCommands()
{
    if (m_pModel)
        m_pModel->SetFileOps(nullptr);
    auto& live = KxDirListCommandsList::Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void KxDirListCommands::Show()
{
    if (m_show)
        m_show();
}

int KxDirListCommands::OnRename()
{
    KxDirCore& core = *m_pane.GetDirCore();
    const int row = core.GetItemFocus();
    const tagITEMINFO* item = core.GetFocusData(-1);
    if (!item || (item->Type < 0 && item->Type != KX_ITEM_FOLDER))
        return 0;
    const bool file = item->Type >= 0;
    QString name = QFileInfo(item->FullName).fileName();
    core.SetRefreshAllowed(0);
    int result = KxDirFileOps::AskAgain;
    while (result == KxDirFileOps::AskAgain) {
        KxMiniDialog box(QPoint(), file ? QStringLiteral("Neuer Dateiname") : QStringLiteral("Neuer Verzeichnisname"),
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
    if (!m_pane.CanMakeSubDir()) {
        QApplication::beep();
        return 0;
    }
    int result = KxDirFileOps::AskAgain;
    while (result == KxDirFileOps::AskAgain) {
        KxMkDirDialog box(nullptr);
        if (box.DoModal() != IDOK)
            break;
        result = m_ops.MakeSubDir(box.GetName());
    }
    Show();
    return result == KxDirFileOps::Done ? 1 : 0;
}

QString KxDirListCommands::ProposedTarget() const
{
    const KxDirSpace* other = m_pane.GetOtherDirSpace();
    if (!other || !other->IsFileSystem(0) || other->GetZipItem())
        return QString();
    return m_pane.GetOtherDirSpace()->GetFolderName(1);
}

int KxDirListCommands::CopyOrMoveWithDialog(int move)
{
    if (m_pane.IsFindContainer() || !m_pane.IsFileSystem(0) || m_pane.GetZipItem())
        return 0;
    KxDirCore& core = *m_pane.GetDirCore();
    KxDirListCommandsList::SelectFocusWhenNone(core);
    KxViewSelection selection;
    selection.paths = m_ops.ConcatenateFileNames(0, 1);
    if (selection.paths.isEmpty())
        return 0;
    selection.viewTag = m_ops.GetPaneNumber();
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

int KxDirListCommands::OnCopyRen()
{
    return CopyOrMoveWithDialog(0);
}

int KxDirListCommands::OnMove()
{
    return CopyOrMoveWithDialog(1);
}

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
    KxViewSelection selection;
    selection.paths = m_ops.ConcatenateFileNames(0, 1);
    if (selection.paths.isEmpty())
        return 0;
    selection.viewTag = m_ops.GetPaneNumber();
    KxDeleteDialog::Counts counts;
    for (int row = 0; row < core.GetItemCount(); ++row) {
        if (!core.IsSelected(row))
            continue;
        selection.indices.append(row);
        const tagITEMINFO* item = core.GetItem(row);
        if (item->Type == KX_ITEM_FOLDER)
            ++counts.subfolders;
        else if (item->Type >= 0)
            ++counts.files;
    }
    QString summary;
    m_pane.GetSumReport(summary);
    core.SetRefreshAllowed(0);
    KxDeleteDialog dialog(m_ops.Folder(), selection, counts, summary, int(selection.paths.size()), nullptr);
    const int result = dialog.DoModal();
    core.SetRefreshAllowed(1);
    Show();
    return result == IDOK ? 1 : 0;
}

int KxDirListCommands::OnCopy()
{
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
    if (!result)
        QApplication::beep();
    Show();
    return result;
}

bool KxDirListCommands::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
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
    else
        return false;
    return true;
}

int KxDirListCommands::OnListToClipboard()
{
    return m_ops.OnListToClipboard(*QApplication::clipboard());
}

int KxDirListCommands::OnContextMenu(const QPoint& screenPos)
{
    KxDirCore& core = *m_pane.GetDirCore();
    bool selected = false;
    for (int row = 0; row < core.GetItemCount(); ++row)
        selected = selected || core.IsSelected(row);
    struct Entry
    {
        int id;
        const char* text;
    };
    static const Entry items[] = {{2051, "&Umbenennen\tF2"},       {2054, "&Kopieren (Dialog)\tF5"},
                                  {2055, "&Bewegen\tF6"},          {0, nullptr},
                                  {2062, "&Kopieren\tStrg+C"},     {2064, "&Ausschneiden\tStrg+X"},
                                  {2063, "&Einfügen\tStrg+V"},     {0, nullptr},
                                  {2060, "&Löschen\tEntf"},         {0, nullptr},
                                  {2057, "&Neues Verzeichnis\tF7"}, {2058, "Neue &Datei...\tStrg+N"},
                                  {2059, "Liste auf &Zwischenablage"}};
    static const Entry background[] = {{2057, "&Neues Verzeichnis\tF7"}, {2058, "Neue &Datei...\tStrg+N"},
                                       {2063, "&Einfügen\tStrg+V"},      {0, nullptr},
                                       {2059, "Liste auf &Zwischenablage"}};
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
    if (m_pane.GetZipItem())
        fill(archive);
    else if (selected)
        fill(items);
    else
        fill(background);
    const int id = menu.TrackPopupMenu(kxw::TPM_RETURNCMD | kxw::TPM_RIGHTBUTTON, screenPos.x(), screenPos.y(), nullptr);
    if (id)
        RunCommand(id);
    return id;
}

QPoint KxDirListCommands::KeyboardMenuPoint() const
{
    if (!m_pList)
        return QPoint();
    const KxDirCore& core = *m_pane.GetDirCore();
    int last = -1;
    for (int row = 0; row < core.GetItemCount(); ++row)
        if (core.IsSelected(row))
            last = row;
    const QRect label = last >= 0 ? m_pList->visualRect(m_pList->model()->index(last, 0)) : QRect();
    return m_pList->viewport()->mapToGlobal(label.topLeft() + QPoint(7, 7));
}

int KxDirListCommands::RunCommand(int id)
{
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
    default: return 0;
    }
}

bool KxDirListCommands::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ContextMenu) {
        OnContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (HandleKey(key->key(), key->modifiers()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

void KxDirListCommands::DeliverReply(const QStringList& fields)
{
    const std::vector<KxDirListCommands*> live = KxDirListCommandsList::Live();
    for (KxDirListCommands* commands : live) {
        commands->m_ops.HandleReply(fields);
        commands->Show();
    }
}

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
