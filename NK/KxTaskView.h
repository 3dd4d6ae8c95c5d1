#pragma once
// KxTaskView: the program launcher of the right column ("Programs" tab), a board of program buttons on a grid of
// 10 columns × 30 rows, grouped by titled boxes. Pressing a button starts its program with the files selected in
// the left pane put into its parameter template; files dropped on a button start its program with them; a
// program file dropped on an empty cell becomes a new button. Buttons are moved by their handle (the icon place
// left of them), groups by their side borders and sized by their top and bottom borders. The context menu adds
// and removes buttons and groups and edits them; the arrow, page and Home/End keys move the focus between
// buttons.
//
// Programs start through the main frame with an argument list: the template is split into arguments first and
// an argument "%" then stands for the files, one argument each (never a command line for a shell). Every start
// is asked first, and nothing starts unless the program is an existing program file.
//
// Buttons and groups persist in section "MyAppDialog2" (BUTTONS, BUTTON%d, GROUPS, GROUP%d) of the user's
// settings: read when the view is made (the older "MyAppDialog" MYAPP1 to MYAPP19 when none were stored),
// written when it is destroyed. At most 300 buttons and 300 groups.

#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

#include "KxMyButton.h"
#include "KxMyGroup.h"

class CMainFrame;
class QPushButton;

class KxTaskView : public QWidget
{
public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = 30;
    static constexpr int kMaxObjects = 300;
    /// Commands of the context menu.
    enum Command
    {
        NewButton = 31642,
        NewGroup = 31643,
        RemoveButton = 31644,
        RemoveGroup = 31645,
        ButtonProperties = 31646,
        GroupProperties = 31647,
        ShowGrid = 31648
    };
    /// Drag states.
    enum DragState
    {
        NoDrag = 0,
        Moving = 1,
        SizingTop = 2,
        SizingBottom = 3,
        ContextCell = 4
    };
    struct Hit
    {
        int button = -1;
        int group = -1;
        int inside = 0;
    };

    /// Reads the buttons and groups from the settings (the default set when none were stored).
    explicit KxTaskView(CMainFrame& frame, QWidget* parent = nullptr);
    /// Writes the buttons and groups into the settings.
    ~KxTaskView() override;

    /// Creates the windows of the groups and buttons.
    void InitialUpdate();
    void SaveSettings();

    const std::vector<KxMyButton>& GetButtons() const { return m_Buttons; }
    const std::vector<KxMyGroup>& GetGroups() const { return m_Groups; }

    QPoint CellOrigin(int cell) const;
    int CellFromPoint(QPoint point) const;
    Hit FindAtCell(int cell) const;
    /// Gives the button at the cell the focus and makes it the default button; 1 when there is one.
    int FocusButtonAt(int cell);
    /// The cell of the button with the focus; -1 when none has it.
    int GetFocusCell() const;
    /// Moves the focus as the key (Qt key code, with Ctrl or without) asks; true when the key is one of them.
    bool MoveFocus(int key);

    /// A click on the button: its program with the files selected in the left pane.
    void OnButton(int index);
    /// Starts the program with the files; with parameters the template's "%" stands for the files, without
    /// (null) the files alone are the arguments.
    void Execute(const QString& program, const QStringList& files, const QString* parameters);
    /// The argument list of a start: the template split into arguments, "%" standing for the files.
    static QStringList BuildArguments(const QString& parameters, const QStringList& files);
    /// The files that ORTELA opens (projects and drawings), of the given ones.
    static QStringList OrtelaFiles(const QStringList& files);

    /// The commands that the context menu offers at the cell.
    QList<int> ContextCommands(int cell) const;
    /// Carries out a context menu command for the cell.
    void RunCommand(int command, int cell);
    int IsGridShown() const { return m_ShowGrid; }

    /// Moves (state 1) or sizes (states 2, 3) a button or group to the target cell when the cells are free;
    /// false and a beep otherwise.
    bool MoveObject(int state, int isGroup, int index, int target);
    /// Files dropped on the cell: started by the button there, or the first program among them becomes a new
    /// button; 0 and a beep when neither applies.
    int DropFiles(int cell, const QStringList& paths);

    /// The edit of a button record (tests answer it; null restores the properties dialog).
    using RecordEditor = std::function<bool(QString& record)>;
    static void SetRecordEditor(RecordEditor editor);
    /// The edit of a group title (tests answer it; null restores the input dialog).
    using TitleEditor = std::function<bool(QString& title)>;
    static void SetTitleEditor(TitleEditor editor);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LoadSettings();
    void CreateDefaultSet();
    void ComputeScale();
    void CreateButtonWindow(int index);
    void CreateGroupWindow(int index);
    void PlaceButton(int index);
    void PlaceGroup(int index);
    QRect ButtonRect(int index, int iconArea) const;
    QRect GroupRect(int index, int hitVariant) const;
    /// The drag state a press at the point starts, with the object; NoDrag when none.
    int DragStateAt(QPoint point, int& isGroup, int& index) const;
    QRect DragRect(QPoint point) const;
    void EndDrag();
    void AddButtonAt(int cell, const KxMyButton& button);
    void AddGroupAt(int cell);
    bool EditButton(int index);
    bool EditGroup(int index);
    void RemoveButtonAt(int index);
    void RemoveGroupAt(int index);
    int IndexOfWindow(const QObject* window) const;
    QPixmap IconOf(const KxMyButton& button);

    CMainFrame& m_Frame;
    std::vector<KxMyButton> m_Buttons;
    std::vector<KxMyGroup> m_Groups;
    std::map<QString, QPixmap> m_Icons;
    double m_Sx = 1.5;
    double m_Sy = 1.6;
    int m_X0 = 10;
    int m_Y0 = 10;
    int m_ShowGrid = 0;
    int m_DragState = NoDrag;
    int m_DragIsGroup = 0;
    int m_DragIndex = -1;
    QPoint m_Grab;
    QRect m_DragRect;
    int m_Created = 0;
};
