#pragma once
// KxListCoreLinks: hyperlinks in the cells of a list's link columns. A cell holds one link or several joined by
// ">"; the commands set, edit and delete links through the list's undo memory, one undo group per command, and
// files and texts dropped on a link column become links. It holds the link flag of every column, the option of
// relative file links, the column the link commands act on, and the link font and cursors. A family base of
// KxListCore: the list owns it and is reached through m_list.

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class KxListCore;
class KxListUndo;
class QUrl;

namespace kxw
{
class Menu;
} // namespace kxw

class KxListCoreLinks
{
public:
    /// One flag per column: as many as the list has columns at most (KxListCore::kMaxColumns).
    static constexpr int kLinkColumns = 100;

    explicit KxListCoreLinks(KxListCore& list) : m_list(list) {}
    KxListCoreLinks(const KxListCoreLinks&) = delete;
    KxListCoreLinks& operator=(const KxListCoreLinks&) = delete;

    /// Sets a column's hyperlink flag (column 0 to 99) and the relative-links option of dropped files.
    void EnableHyperlinks(int column, int flag, int relativeOption);
    /// One flag per column of the list (at most 100); null changes nothing.
    void EnableHyperlinks(const int* flags);
    int IsHyperlinkColumn(int column) const;
    static int IsHyperlink(const QString& text);
    /// The ">"-separated parts of a cell that are links, in order.
    static QStringList GetHyperlinkParts(const QString& cell);
    /// The cell's text; with several links the one the user picks from a popup (empty when dismissed).
    QString GetHyperlink(int row, int column);
    /// Opens a link (a relative file link in the active document's folder): only http, https, mailto
    /// and file reach the desktop, a program only after a question. 1 opened, 0 not (message 2819).
    int ExecuteHyperlink(const QString& link);
    /// Command 2835: the link dialog, then the link on every selected enabled row (one undo step).
    void NewHyperlink();
    /// Sets link in one cell, asking question 2872 when the cell holds a text; mode carries the earlier
    /// answer (1 ask, 2 replace all, 5 add to all). The mode for the next row; 3 skipped; 0 cancelled.
    int NewHyperlinkSet(const QString& link, int row, int column, int mode);
    /// The link dialog with oldLink; every occurrence in the current cell is replaced.
    void EditHyperlink(const QString& oldLink);
    /// Removes the link (a whole part with its ">") from the current cell of the current row.
    void DeleteHyperlink(const QString& link);
    /// Command 2838: empties the current cell of the current row.
    void DeleteAllHyperlinks();
    /// The column the link commands act on (the column of the last click).
    void SetCurColumn(int column) { m_nCurColumn = column; }
    int GetCurColumn() const { return m_nCurColumn; }

protected:
    /// The hyperlink entries of the selection menu ("|"-separated texts of string 2817, parts 19 to 22).
    void AppendLinkMenu(kxw::Menu* menu, const QStringList& texts);
    /// Carries out a hyperlink command of the selection menu; false for any other command.
    bool PerformLinkCommand(unsigned command);

    std::array<int, kLinkColumns> m_bLinkColumn{};
    int m_nCurColumn = -1;
    QFont m_LinkFont;
    Qt::CursorShape m_hArrowCursor = Qt::ArrowCursor;
    Qt::CursorShape m_hHandCursor = Qt::PointingHandCursor;

private:
    friend class KxListCoreDrop;

    /// The folder of relative file links, with "/" at the end: the active document's folder under a
    /// multiple-document frame (or, forOpening, the current folder when the document has no file).
    /// frameKind receives the main frame's kind (2 multiple-document frame).
    static QString LinkBaseFolder(bool forOpening, int* frameKind);
    /// The list undo memory when the list has rows and one, else null.
    KxListUndo* LinkUndo() const;
    /// Replaces the cell through the undo memory; false without undo memory or cell.
    bool ReplaceCell(int row, int column, const QString& cell);
    /// Closes the undo group, repaints and sends the change notification.
    void FinishLinkChange();
    /// Sets link on every selected enabled row in one undo group, carrying the mode.
    void SetLinkOnSelection(const QString& link, int column);
    static QString RemoveLinkPart(const QString& cell, const QString& link);
    /// The link parts of the current row's cell in the current column.
    QStringList CurrentLinkParts();
    /// The dropped files as one link text (relative to the link folder with the relative-links option).
    QString DroppedFilesLink(const QList<QUrl>& urls, int* frameKind) const;
    /// A dropped text as link into the cell (row, column), or into the selection after question 2871.
    int DropLink(QString link, int row, int column);

    static constexpr unsigned kCmdNewLink = 2835, kCmdDeleteAllLinks = 2838;
    static constexpr int kCmdEditLink = 101, kCmdDeleteLink = 201, kLinkCommandRange = 99;

    KxListCore& m_list;
    int m_nLinkOption = 0;
};
