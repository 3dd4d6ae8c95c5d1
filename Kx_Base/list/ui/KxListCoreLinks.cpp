// KxListCoreLinks: hyperlinks in the cells of link columns, set, edited and deleted through the list's undo
// memory, and the links of files and texts dropped on a link column.

#include "list/ui/KxListCoreLinks.h"

#include "list/ui/KxListCore.h"

#include "files/KxFileAPI.h"
#include "framework/ui/KxPersMDIFrame.h"
#include "framework/ui/KxPersistFrame.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListLinkDialog.h"
#include "list/ui/KxListUndo.h"
#include "platform/KxCursor.h"
#include "platform/KxIds.h"
#include "platform/KxMenu.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUrl>

using namespace kxw;

namespace
{
const QString kModuleListCoreLinks = QStringLiteral("ListCore");
const QString kMailto = QStringLiteral("mailto:");
constexpr unsigned kCannotOpenHelp = 2810;

/// Mail and web links are told from file links by their text (case-sensitive, anywhere in it).
bool IsWebOrMail(const QString& link)
{
    return link.contains(kMailto) || link.contains(QLatin1String("http")) || link.contains(QLatin1String("www."));
}

/// Only these schemes reach the desktop; a text with "://" names its scheme, "mailto:" must lead.
bool HasAllowedScheme(const QString& link)
{
    if (link.startsWith(kMailto, Qt::CaseInsensitive)) return true;
    if (!link.contains(QLatin1String("://")))
        return !link.contains(QLatin1Char(':')) || QDir::isAbsolutePath(link) ||
               link.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
    const QString scheme = QUrl(link, QUrl::TolerantMode).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("file");
}
} // namespace

// ---- columns and texts ---------------------------------------------------------------------------------

void KxListCoreLinks::EnableHyperlinks(int column, int flag, int relativeOption)
{
    if (column < 0 || column >= kLinkColumns) return;
    m_bLinkColumn[size_t(column)] = flag;
    m_nLinkOption = relativeOption;
    m_list.RegisterDropTarget();
}

void KxListCoreLinks::EnableHyperlinks(const int* flags)
{
    if (!flags) return;
    for (int column = 0; column < std::min(m_list.m_nColumns, kLinkColumns); ++column)
        m_bLinkColumn[size_t(column)] = flags[column];
    m_list.RegisterDropTarget();
}

int KxListCoreLinks::IsHyperlinkColumn(int column) const
{
    return column >= 0 && column < kLinkColumns ? m_bLinkColumn[size_t(column)] : 0;
}

int KxListCoreLinks::IsHyperlink(const QString& text)
{
    return KxFileAPI::IsHyperlink(text);
}

QStringList KxListCoreLinks::GetHyperlinkParts(const QString& cell)
{
    QStringList links;
    for (const QString& part : cell.split(QLatin1Char('>')))
        if (KxFileAPI::IsHyperlink(part)) links << part;
    return links;
}

QString KxListCoreLinks::GetHyperlink(int row, int column)
{
    const QString cell = m_list.GetItemText(row, column);
    if (!cell.contains(QLatin1Char('>'))) return cell;
    const QStringList links = GetHyperlinkParts(cell);
    Menu menu;
    menu.CreatePopupMenu();
    for (int i = 0; i < links.size(); ++i)
        menu.AppendMenu(MF_STRING, unsigned(i + 1), links.at(i));
    const QPoint at = Cursor::GetCursorPos();
    const int chosen = menu.TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x(), at.y(), &m_list);
    return chosen >= 1 && chosen <= links.size() ? links.at(chosen - 1) : QString();
}

// ---- base folder and opening ---------------------------------------------------------------------------

QString KxListCoreLinks::LinkBaseFolder(bool forOpening, int* frameKind)
{
    *frameKind = -1;
    KxWinApp* app = KxWinApp::Current();
    kxw::Wnd* main = app ? app->GetMainFrame(frameKind) : nullptr;
    if (dynamic_cast<KxPersistFrame*>(main)) *frameKind = 1;
    auto* frame = dynamic_cast<KxPersMDIFrame*>(main);
    if (!frame) return QString();
    *frameKind = 2;
    QMdiArea* area = frame->GetMdiArea();
    QMdiSubWindow* active = area ? area->activeSubWindow() : nullptr;
    if (!active || !active->widget()) return QString();
    // The active document's file is the window file path of the active child's content.
    const QString file = active->widget()->windowFilePath();
    if (!file.isEmpty()) return QFileInfo(file).absolutePath() + QLatin1Char('/');
    return forOpening ? QDir::currentPath() + QLatin1Char('/') : QString();
}

int KxListCoreLinks::ExecuteHyperlink(const QString& link)
{
    QString target = link;
    if (!IsWebOrMail(link) && QDir::isRelativePath(QDir::fromNativeSeparators(link))) {
        int frameKind = -1;
        const QString base = LinkBaseFolder(true, &frameKind);
        if (frameKind == 1) return 0;
        if (!base.isEmpty()) target = QDir::cleanPath(QDir(base).filePath(QDir::fromNativeSeparators(link)));
    }
    // Link texts come from files and drops: only web, mail and file links reach the desktop, and a
    // program is started only after the question of KxFileAPI::ExecuteHyperlink.
    if (HasAllowedScheme(target) && KxFileAPI::ExecuteHyperlink(target, 0, KxFeedback::Default())) return 1;
    QueryBox(kModuleListCoreLinks, kCannotOpenHelp, 1050, 0,
             QStringLiteral("Der Link '%s' konnte nicht geöffnet werden."), target);
    return 0;
}

// ---- changing links ------------------------------------------------------------------------------------

KxListUndo* KxListCoreLinks::LinkUndo() const
{
    return m_list.GetItemCount() > 0 && !m_list.IsDataWindowMode() ? m_list.Undo() : nullptr;
}

bool KxListCoreLinks::ReplaceCell(int row, int column, const QString& cell)
{
    KxListUndo* undo = m_list.Undo();
    const tagITEMDESC* desc = m_list.GetTextDesc(row);
    if (!undo || !desc) return false;
    auto* copy = new tagITEMDESC(*desc);
    if (!m_list.SetItemText(copy, column, cell)) {
        delete copy;
        return false;
    }
    copy->text = m_list.CheckItemText(copy->text);
    undo->ChangeItem(std::uint64_t(row), 1, 1, copy, 1);
    return true;
}

void KxListCoreLinks::FinishLinkChange()
{
    if (m_list.m_pUndo) m_list.m_pUndo->CloseGroup();
    m_list.Invalidate(false);
    m_list.NotifyChanged(0);
}

int KxListCoreLinks::NewHyperlinkSet(const QString& link, int row, int column, int mode)
{
    const QString cell = m_list.GetItemText(row, column);
    QString lead = cell;
    while (!lead.isEmpty() && lead.at(0) == QLatin1Char(' '))
        lead.remove(0, 1);
    QString changed;
    int next = mode;
    if (mode == 2)
        changed = link;
    else if (mode == 5)
        changed = cell.trimmed().isEmpty() ? link : cell + QLatin1Char('>') + link;
    else if (lead.isEmpty())
        changed = link;
    else {
        const std::int64_t answer = QueryBox(
            kModuleListCoreLinks, 0, 1075, 1,
            QStringLiteral("Der Text '%s' ist bereits vorhanden. Was wollen Sie mit dem Hyperlink '%s' machen?|"
                           "&Ersetzen|&Alle ersetzen|&Überspringen|&Hinzufügen|Alle h&inzufügen|&Abbruch"),
            lead, link);
        switch (answer) {
        case 1:
            changed = link;
            next = 1;
            break;
        case -2:
            changed = link;
            next = 2;
            break;
        case -3:
            return 3;
        case -4:
            changed = lead + QLatin1Char('>') + link;
            next = 4;
            break;
        case -5:
            changed = lead + QLatin1Char('>') + link;
            next = 5;
            break;
        default:
            return 0;
        }
    }
    ReplaceCell(row, column, changed);
    return next;
}

void KxListCoreLinks::SetLinkOnSelection(const QString& link, int column)
{
    if (!LinkUndo()) return;
    m_list.m_pUndo->StartGroup(m_list.GetSelectedCount(), 0);
    int mode = 1;
    for (int row = 0; row < m_list.GetItemCount() && mode != 0; ++row)
        if (m_list.IsSelected(row) && m_list.GetEnabled(row)) mode = NewHyperlinkSet(link, row, column, mode);
    FinishLinkChange();
}

void KxListCoreLinks::NewHyperlink()
{
    if (!LinkUndo()) return;
    int frameKind = -1;
    KxListLinkDialog dialog(&m_list, LinkBaseFolder(false, &frameKind), nullptr);
    if (dialog.DoModal() != IDOK) return;
    SetLinkOnSelection(dialog.GetLink(), m_nCurColumn);
}

void KxListCoreLinks::EditHyperlink(const QString& oldLink)
{
    const int row = m_list.GetCurSel();
    if (!LinkUndo() || row < 0) return;
    int frameKind = -1;
    KxListLinkDialog dialog(&m_list, LinkBaseFolder(false, &frameKind), &oldLink);
    if (dialog.DoModal() != IDOK) return;
    m_list.m_pUndo->StartGroup(1, 0);
    ReplaceCell(row, m_nCurColumn, m_list.GetItemText(row, m_nCurColumn).replace(oldLink, dialog.GetLink()));
    FinishLinkChange();
}

QString KxListCoreLinks::RemoveLinkPart(const QString& cell, const QString& link)
{
    // Only a whole part of the cell goes, with the ">" that joined it to its neighbour.
    QStringList parts = cell.split(QLatin1Char('>'));
    const qsizetype index = parts.indexOf(link);
    if (index < 0) return cell;
    parts.removeAt(index);
    return parts.join(QLatin1Char('>'));
}

void KxListCoreLinks::DeleteHyperlink(const QString& link)
{
    const int row = m_list.GetCurSel();
    if (!LinkUndo() || row < 0) return;
    m_list.m_pUndo->StartGroup(1, 0);
    ReplaceCell(row, m_nCurColumn, RemoveLinkPart(m_list.GetItemText(row, m_nCurColumn), link));
    FinishLinkChange();
}

void KxListCoreLinks::DeleteAllHyperlinks()
{
    const int row = m_list.GetCurSel();
    if (!LinkUndo() || row < 0) return;
    m_list.m_pUndo->StartGroup(1, 0);
    ReplaceCell(row, m_nCurColumn, QString());
    FinishLinkChange();
}

// ---- context menu --------------------------------------------------------------------------------------

QStringList KxListCoreLinks::CurrentLinkParts()
{
    const int row = m_list.GetCurSel();
    return row >= 0 ? GetHyperlinkParts(m_list.GetItemText(row, m_nCurColumn)) : QStringList();
}

void KxListCoreLinks::AppendLinkMenu(kxw::Menu* menu, const QStringList& texts)
{
    const int row = m_list.GetCurSel();
    if (!menu || row < 0 || !IsHyperlinkColumn(m_nCurColumn) || texts.size() < 22) return;
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, kCmdNewLink, texts[18]);
    const QStringList parts = CurrentLinkParts();
    if (m_list.GetSelectedCount() != 1 || !m_list.GetEnabled(row) || parts.isEmpty()) return;
    auto* edit = new Menu;
    auto* remove = new Menu;
    edit->CreatePopupMenu();
    remove->CreatePopupMenu();
    for (int i = 0; i < parts.size() && i < kLinkCommandRange; ++i) {
        edit->AppendMenu(MF_STRING, unsigned(kCmdEditLink + i), parts.at(i));
        remove->AppendMenu(MF_STRING, unsigned(kCmdDeleteLink + i), parts.at(i));
    }
    menu->AppendMenu(MF_POPUP, edit, texts[19]);
    menu->AppendMenu(MF_POPUP, remove, texts[20]);
    menu->AppendMenu(MF_STRING, kCmdDeleteAllLinks, texts[21]);
}

bool KxListCoreLinks::PerformLinkCommand(unsigned command)
{
    const int index = int(command);
    if (command == kCmdNewLink)
        NewHyperlink();
    else if (command == kCmdDeleteAllLinks)
        DeleteAllHyperlinks();
    else if (index >= kCmdEditLink && index < kCmdEditLink + kLinkCommandRange)
        EditHyperlink(CurrentLinkParts().value(index - kCmdEditLink));
    else if (index >= kCmdDeleteLink && index < kCmdDeleteLink + kLinkCommandRange)
        DeleteHyperlink(CurrentLinkParts().value(index - kCmdDeleteLink));
    else
        return false;
    return true;
}

// ---- dropped links ------------------------------------------------------------------------------------

QString KxListCoreLinks::DroppedFilesLink(const QList<QUrl>& urls, int* frameKind) const
{
    const QString base = LinkBaseFolder(false, frameKind);
    QStringList names;
    for (const QUrl& url : urls) {
        QString name = url.isLocalFile() ? url.toLocalFile() : url.toString();
        if (m_nLinkOption && !base.isEmpty() && url.isLocalFile() && QDir::isAbsolutePath(name))
            name = QDir(base).relativeFilePath(name);
        names << name;
    }
    return names.join(QLatin1Char('>'));
}

int KxListCoreLinks::DropLink(QString link, int row, int column)
{
    if (!IsHyperlinkColumn(column)) return 1;
    if (link.indexOf(QLatin1Char('@')) > 0 && !link.startsWith(QLatin1String("mailto:")))
        link.prepend(QLatin1String("mailto:"));
    const int selected = m_list.GetSelectedCount();
    if (selected > 0 && !(selected == 1 && m_list.IsSelected(row))) {
        const std::int64_t answer =
            QueryBox(kModuleListCoreLinks, 0, 1075, 1,
                     QStringLiteral("Wohin soll der Text '%s' eingefügt werden?|&Zelle|&Markierung|&Abbruch"), link);
        if (answer == -2) {
            SetLinkOnSelection(link, column);
            return 1;
        }
        if (answer != 1) return 1;
    }
    if (!m_list.GetEnabled(row) || !LinkUndo()) return 1;
    if (!m_list.IsSelected(row)) m_list.SetCurSel(row);
    m_list.m_pUndo->StartGroup(1, 0);
    NewHyperlinkSet(link, row, column, 1);
    FinishLinkChange();
    return 1;
}
