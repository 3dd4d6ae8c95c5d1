// KxListCore: hyperlinks in the cells of link columns. A cell holds one link or several joined by ">";
// the commands set, edit and delete links through the list's undo memory, one undo group per command.

#include "list/ui/KxListCore.h"

#include "files/KxFileAPI.h"
#include "framework/ui/KxPersistFrame.h"
#include "framework/ui/KxPersMDIFrame.h"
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
    if (link.startsWith(kMailto, Qt::CaseInsensitive))
        return true;
    if (!link.contains(QLatin1String("://")))
        return !link.contains(QLatin1Char(':')) || QDir::isAbsolutePath(link)
               || link.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
    const QString scheme = QUrl(link, QUrl::TolerantMode).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("file");
}
} // namespace

// ---- columns and texts ---------------------------------------------------------------------------------

void KxListCore::EnableHyperlinks(int column, int flag, int relativeOption)
{
    if (column < 0 || column >= kMaxColumns)
        return;
    m_bLinkColumn[size_t(column)] = flag;
    m_nLinkOption = relativeOption;
    RegisterDropTarget();
}

void KxListCore::EnableHyperlinks(const int* flags)
{
    if (!flags)
        return;
    for (int column = 0; column < std::min(m_nColumns, kMaxColumns); ++column)
        m_bLinkColumn[size_t(column)] = flags[column];
    RegisterDropTarget();
}

int KxListCore::IsHyperlinkColumn(int column) const
{
    return column >= 0 && column < kMaxColumns ? m_bLinkColumn[size_t(column)] : 0;
}

int KxListCore::IsHyperlink(const QString& text)
{
    return KxFileAPI::IsHyperlink(text);
}

QStringList KxListCore::GetHyperlinkParts(const QString& cell)
{
    QStringList links;
    for (const QString& part : cell.split(QLatin1Char('>')))
        if (KxFileAPI::IsHyperlink(part))
            links << part;
    return links;
}

QString KxListCore::GetHyperlink(int row, int column)
{
    const QString cell = GetItemText(row, column);
    if (!cell.contains(QLatin1Char('>')))
        return cell;
    const QStringList links = GetHyperlinkParts(cell);
    Menu menu;
    menu.CreatePopupMenu();
    for (int i = 0; i < links.size(); ++i)
        menu.AppendMenu(MF_STRING, unsigned(i + 1), links.at(i));
    const QPoint at = Cursor::GetCursorPos();
    const int chosen = menu.TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x(), at.y(), this);
    return chosen >= 1 && chosen <= links.size() ? links.at(chosen - 1) : QString();
}

// ---- base folder and opening ---------------------------------------------------------------------------

QString KxListCore::LinkBaseFolder(bool forOpening, int* frameKind)
{
    *frameKind = -1;
    KxWinApp* app = KxWinApp::Current();
    kxw::Wnd* main = app ? app->GetMainFrame(frameKind) : nullptr;
    if (dynamic_cast<KxPersistFrame*>(main))
        *frameKind = 1;
    auto* frame = dynamic_cast<KxPersMDIFrame*>(main);
    if (!frame)
        return QString();
    *frameKind = 2;
    QMdiArea* area = frame->GetMdiArea();
    QMdiSubWindow* active = area ? area->activeSubWindow() : nullptr;
    if (!active || !active->widget())
        return QString();
    // The active document's file is the window file path of the active child's content.
    const QString file = active->widget()->windowFilePath();
    if (!file.isEmpty())
        return QFileInfo(file).absolutePath() + QLatin1Char('/');
    return forOpening ? QDir::currentPath() + QLatin1Char('/') : QString();
}

int KxListCore::ExecuteHyperlink(const QString& link)
{
    QString target = link;
    if (!IsWebOrMail(link) && QDir::isRelativePath(QDir::fromNativeSeparators(link))) {
        int frameKind = -1;
        const QString base = LinkBaseFolder(true, &frameKind);
        if (frameKind == 1)
            return 0;
        if (!base.isEmpty())
            target = QDir::cleanPath(QDir(base).filePath(QDir::fromNativeSeparators(link)));
    }
    // Link texts come from files and drops: only web, mail and file links reach the desktop, and a
    // program is started only after the question of KxFileAPI::ExecuteHyperlink.
    if (HasAllowedScheme(target) && KxFileAPI::ExecuteHyperlink(target, 0, KxFeedback::Default()))
        return 1;
    QueryBox(kModuleListCoreLinks, kCannotOpenHelp, 1050, 0, QStringLiteral("Der Link '%s' konnte nicht geöffnet werden."), target);
    return 0;
}

// ---- changing links ------------------------------------------------------------------------------------

KxListUndo* KxListCore::LinkUndo() const
{
    return GetItemCount() > 0 && !IsDataWindowMode() ? Undo() : nullptr;
}

bool KxListCore::ReplaceCell(int row, int column, const QString& cell)
{
    KxListUndo* undo = Undo();
    const tagITEMDESC* desc = GetRowDesc(row);
    if (!undo || !desc)
        return false;
    auto* copy = new tagITEMDESC(*desc);
    if (!SetItemText(copy, column, cell)) {
        delete copy;
        return false;
    }
    copy->text = CheckItemText(copy->text);
    undo->ChangeItem(std::uint64_t(row), 1, 1, copy, 1);
    return true;
}

void KxListCore::FinishLinkChange()
{
    if (m_pUndo)
        m_pUndo->CloseGroup();
    Invalidate(false);
    NotifyChanged(0);
}

int KxListCore::NewHyperlinkSet(const QString& link, int row, int column, int mode)
{
    const QString cell = GetItemText(row, column);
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
        case 1: changed = link; next = 1; break;
        case -2: changed = link; next = 2; break;
        case -3: return 3;
        case -4: changed = lead + QLatin1Char('>') + link; next = 4; break;
        case -5: changed = lead + QLatin1Char('>') + link; next = 5; break;
        default: return 0;
        }
    }
    ReplaceCell(row, column, changed);
    return next;
}

void KxListCore::SetLinkOnSelection(const QString& link, int column)
{
    if (!LinkUndo())
        return;
    m_pUndo->StartGroup(GetSelectedCount(), 0);
    int mode = 1;
    for (int row = 0; row < GetItemCount() && mode != 0; ++row)
        if (IsSelected(row) && GetEnabled(row))
            mode = NewHyperlinkSet(link, row, column, mode);
    FinishLinkChange();
}

void KxListCore::NewHyperlink()
{
    if (!LinkUndo())
        return;
    int frameKind = -1;
    KxListLinkDialog dialog(this, LinkBaseFolder(false, &frameKind), nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    SetLinkOnSelection(dialog.GetLink(), m_nCurColumn);
}

void KxListCore::EditHyperlink(const QString& oldLink)
{
    const int row = GetCurSel();
    if (!LinkUndo() || row < 0)
        return;
    int frameKind = -1;
    KxListLinkDialog dialog(this, LinkBaseFolder(false, &frameKind), &oldLink);
    if (dialog.DoModal() != IDOK)
        return;
    m_pUndo->StartGroup(1, 0);
    ReplaceCell(row, m_nCurColumn, GetItemText(row, m_nCurColumn).replace(oldLink, dialog.GetLink()));
    FinishLinkChange();
}

QString KxListCore::RemoveLinkPart(const QString& cell, const QString& link)
{
    // Only a whole part of the cell goes, with the ">" that joined it to its neighbour.
    QStringList parts = cell.split(QLatin1Char('>'));
    const qsizetype index = parts.indexOf(link);
    if (index < 0)
        return cell;
    parts.removeAt(index);
    return parts.join(QLatin1Char('>'));
}

void KxListCore::DeleteHyperlink(const QString& link)
{
    const int row = GetCurSel();
    if (!LinkUndo() || row < 0)
        return;
    m_pUndo->StartGroup(1, 0);
    ReplaceCell(row, m_nCurColumn, RemoveLinkPart(GetItemText(row, m_nCurColumn), link));
    FinishLinkChange();
}

void KxListCore::DeleteAllHyperlinks()
{
    const int row = GetCurSel();
    if (!LinkUndo() || row < 0)
        return;
    m_pUndo->StartGroup(1, 0);
    ReplaceCell(row, m_nCurColumn, QString());
    FinishLinkChange();
}

// ---- context menu --------------------------------------------------------------------------------------

QStringList KxListCore::CurrentLinkParts()
{
    const int row = GetCurSel();
    return row >= 0 ? GetHyperlinkParts(GetItemText(row, m_nCurColumn)) : QStringList();
}

void KxListCore::AppendLinkMenu(kxw::Menu* menu, const QStringList& texts)
{
    const int row = GetCurSel();
    if (!menu || row < 0 || !IsHyperlinkColumn(m_nCurColumn) || texts.size() < 22)
        return;
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, kCmdNewLink, texts[18]);
    const QStringList parts = CurrentLinkParts();
    if (GetSelectedCount() != 1 || !GetEnabled(row) || parts.isEmpty())
        return;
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

bool KxListCore::PerformLinkCommand(unsigned command)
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
