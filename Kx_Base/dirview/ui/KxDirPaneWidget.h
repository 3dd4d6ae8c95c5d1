#pragma once
// KxDirPaneWidget: one directory pane on screen: the folder box above the list of the pane's rows. It shows
// what the pane model (KxDirSpace) and its list logic (KxDirCore) hold and hands the user's keys and clicks to
// them: typed characters search by prefix (a point and letters by extension), Insert toggles the selection and
// moves down, Enter opens the focused row, Backspace goes up, Ctrl+R rebuilds the list, a header click sorts by
// that column. Once a second the pane's change observer is asked whether the folder changed.
// The list style 0 (where the list allows icons) shows the rows in an icon view in place of the report: small
// icons with their names, arranged row by row across the pane and arranged anew when its size changes; both
// views share the rows and their selection.

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QHash>
#include <QIcon>
#include <QWidget>
#include <functional>

class KxDirFileOps;
class KxDirSpace;
class QAbstractItemView;
class QComboBox;
class QListView;
class QMimeData;
class QTimer;
class QTreeView;

/// The rows of a pane as a table: name, extension (list style 2), size, date of the last change.
class KxDirListModel : public QAbstractTableModel
{
public:
    explicit KxDirListModel(KxDirSpace& pane, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    /// Drag and drop of files (off until the pane's file operations are given; they must outlive the model):
    /// rows are dragged as a URL list, and files dropped onto a folder row, the up-folder row or the list are
    /// handed over into that folder (copy, with Shift move).
    void SetFileOps(KxDirFileOps* ops) { m_pOps = ops; }
    /// Whether the drag entered with the right mouse button: its drop then asks with menu 2096 whether the
    /// files are copied or moved there.
    void SetRightButtonDrag(int right) { m_RightDrag = right; }
    /// Menu 2096 at the screen point, its default item following the proposed effect: 1 copy, 2 move, 0 none.
    static int AskDropChoice(Qt::DropAction proposed, const QPoint& screenPos);
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    /// Tells the views that every row may have changed.
    void Reload();
    /// Tells the views that icons changed.
    void IconsChanged();

private:
    QIcon Icon(int icon) const;

    KxDirSpace& m_Pane;
    KxDirFileOps* m_pOps = nullptr;
    int m_RightDrag = 0;
    mutable QHash<int, QIcon> m_Icons;
};

class KxDirPaneWidget : public QWidget
{
public:
    /// The pane must outlive the widget.
    explicit KxDirPaneWidget(KxDirSpace& pane, QWidget* parent = nullptr);
    ~KxDirPaneWidget() override;

    /// The report view (list styles 1 and 2).
    QTreeView* GetListView() const { return m_pList; }
    /// The icon view (list style 0).
    QListView* GetIconView() const { return m_pIcons; }
    /// The view the list style shows.
    QAbstractItemView* GetShownView() const;
    QComboBox* GetFolderBox() const { return m_pBox; }
    /// Drops the folder box down and gives it the focus.
    void OpenDirBox();
    /// Whether the pane follows the changes other programs make in its folder by itself (on at the start).
    void SetAutoRefresh(bool on);
    bool IsAutoRefresh() const;
    /// Shows the pane's folder box, rows, focus and selection again.
    void ShowPane();
    /// Enter on a row: Execute(row, 18).
    void OnRowActivated(int row);
    /// Opens the row: the up-folder row goes up; a volume opens its last folder when x (the click's offset) is at
    /// most 15, else its root; folders, folder shortcuts and archives are shown; a shortcut file to a folder shows
    /// the folder; any other file goes to the open-file handler. 1 when the pane went somewhere.
    int Execute(int row, int x);
    /// Told of a file row opened (the design's message 1035 to the owner).
    void SetOpenFileHandler(std::function<void(int)> handler) { m_OpenFile = std::move(handler); }
    /// The observer's check: rebuilds when the folder changed (not for more than 500 rows); 1 when rebuilt.
    int CheckForChanges();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FillFolderBox();
    void ShowBoxIcons();
    void ShowListStyle();
    void ShowRows();
    void OnFolderChosen(int index);
    void OnHeaderClicked(int column);
    void TakeViewSelection();
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    void MakeIconView();
    bool IsView(const QObject* watched) const;
    bool IsViewport(const QObject* watched) const;

    KxDirSpace& m_Pane;
    KxDirListModel* m_pModel;
    QComboBox* m_pBox;
    QTreeView* m_pList;
    QListView* m_pIcons;
    QTimer* m_pObserverTimer;
    QElapsedTimer m_Clock;
    bool m_Showing = false;
    std::function<void(int)> m_OpenFile;
    int m_ShownStyle = -1;
    bool m_ColumnsMade = false;
    int m_BoxClickX = -1; ///< where the last click in the box's list hit its entry (x from the entry's left)
};
