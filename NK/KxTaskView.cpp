/*
 * Shows a board of cells with program buttons and titled group boxes that the user can start,
 * move, resize and edit. Both kinds live in vectors and are addressed by index, while a cell
 * number, column plus kColumns times row, fixes their place; mouse, menu and drop positions are
 * turned into a cell, and FindAtCell tells what lies there. The constructor reads the stored
 * records, InitialUpdate then computes the scale and creates the windows, and the destructor
 * writes the records back. A click and a file drop on a button both end in Execute.
 */
#include "KxTaskView.h"

#include "CMainFrame.h"
#include "CMyAppDlg.h"
#include "KxFileView.h"
#include "NkTexts.h"
#include "dirview/KxDirFileOps.h"
#include "dirview/KxDirSpace.h"
#include "dirview/ui/KxDirListCommands.h"
#include "files/KxFileAPI.h"
#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxDialogUnits.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStrings.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <set>

namespace kxtaskview
{
const QString kSection = QStringLiteral("MyAppDialog2");

// The local static exists from the first call on, so an editor can be set before any view is
// created, and the returned reference lets SetRecordEditor replace it. While it is empty,
// EditButton opens the dialog.
KxTaskView::RecordEditor& RecordEditor()
{
    static KxTaskView::RecordEditor editor;
    return editor;
}

KxTaskView::TitleEditor& TitleEditor()
{
    static KxTaskView::TitleEditor editor;
    return editor;
}

KxPersistence* Persist()
{
    return KxWinApp::Current() ? KxWinApp::Current()->GetPersist() : nullptr;
}

void Trace(const QString& text)
{
    if (KxWinApp* app = KxWinApp::Current())
        app->Trace(text);
}

QString ExeFolder()
{
    KxFolders* folders = KxWinApp::Current() ? KxWinApp::Current()->GetFolders() : nullptr;
    return folders ? folders->GetExeFolder(1) : QString();
}

/// Reads the keys name1 .. nameN of the section; the missing ones stay empty.
QStringList LoadRecords(KxPersistence& persist, const QString& section, const QString& name, int count)
{
    // The vector gets its final size first because the addresses of its elements are registered
    // before the section is read; growing it in between would leave them dangling. A negative
    // count gives an empty list.
    std::vector<QString> values(size_t(std::max(0, count)));
    KxPersistBinding binding;
    for (int i = 0; i < count; ++i)
        persist.LoadINI(name + QString::number(i + 1), &values[size_t(i)]);
    persist.LoadINI(1, section, binding);
    return QStringList(values.begin(), values.end());
}
} // namespace kxtaskview

void KxTaskView::SetRecordEditor(RecordEditor editor)
{
    kxtaskview::RecordEditor() = std::move(editor);
}

void KxTaskView::SetTitleEditor(TitleEditor editor)
{
    kxtaskview::TitleEditor() = std::move(editor);
}

KxTaskView::KxTaskView(CMainFrame& frame, QWidget* parent) : QWidget(parent), m_Frame(frame)
{
    setObjectName(QStringLiteral("TaskView"));
    setAcceptDrops(true);
    // Tracking delivers moves without a pressed button, which mouseMoveEvent needs to show the
    // sizing and moving cursors.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setFont(kxw::DialogUnits::DialogFont(QStringLiteral("Microsoft Sans Serif"), 8));
    LoadSettings();
}

KxTaskView::~KxTaskView()
{
    kxtaskview::Trace(QStringLiteral("KxTaskView.Destructor"));
    SaveSettings();
}

// ---- settings ------------------------------------------------------------------------------------------------

void KxTaskView::LoadSettings()
{
    // The value -1 remains when the key is absent, which tells "nothing stored" from a stored
    // count of 0.
    int buttons = -1;
    int groups = -1;
    KxPersistence* persist = kxtaskview::Persist();
    if (persist) {
        KxPersistBinding binding;
        persist->LoadINI(QStringLiteral("BUTTONS"), &buttons);
        persist->LoadINI(QStringLiteral("GROUPS"), &groups);
        persist->LoadINI(1, kxtaskview::kSection, binding);
    }
    const bool stored = buttons != -1;
    if (!stored)
        buttons = groups = 0;
    buttons = std::min(buttons, kMaxObjects);
    groups = std::min(groups, kMaxObjects);
    if (buttons <= 0)
        CreateDefaultSet();
    if (persist && stored) {
        for (const QString& record : kxtaskview::LoadRecords(*persist, kxtaskview::kSection, QStringLiteral("BUTTON"),
                                                             buttons)) {
            m_Buttons.emplace_back();
            m_Buttons.back().Parse(record);
        }
        for (const QString& record : kxtaskview::LoadRecords(*persist, kxtaskview::kSection, QStringLiteral("GROUP"),
                                                             groups)) {
            m_Groups.emplace_back();
            m_Groups.back().Parse(record);
        }
    } else if (persist) {
        // Without a stored set, the non-empty records of the section "MyAppDialog" join the
        // default set. They get the cells 1, 11, 21 and so on in place of the one Parse read, so
        // they do not meet the default buttons at 10 and 20.
        int cell = 1;
        for (const QString& record :
             kxtaskview::LoadRecords(*persist, QStringLiteral("MyAppDialog"), QStringLiteral("MYAPP"), 19)) {
            if (record.isEmpty() || cell >= kColumns * kRows)
                continue;
            m_Buttons.emplace_back();
            m_Buttons.back().Parse(record);
            m_Buttons.back().cell = cell;
            cell += 10;
        }
    }
    // IconOf relies on programExists, so the programs are checked once all buttons are there,
    // whichever way they came in.
    for (KxMyButton& button : m_Buttons)
        button.CheckProgram();
}

void KxTaskView::CreateDefaultSet()
{
    // Without an application folder the path is just the program name.
    const QString folder = kxtaskview::ExeFolder();
    const std::pair<const char*, const char*> programs[] = {{"TAVERO", "TAVERO Editor"},
                                                            {"ORTELA", "ORTELA Surveying"}};
    int cell = 10;
    for (const auto& [name, title] : programs) {
        KxMyButton button;
        button.path = folder + QString::fromLatin1(name);
        button.title = QString::fromLatin1(name);
        button.cell = cell;
        button.toolTip = QString::fromLatin1(title);
        m_Buttons.push_back(button);
        cell += 10;
    }
    KxMyGroup group;
    group.title = nk::Text(nk::kMainPrograms);
    group.cell = 0;
    group.rows = 4;
    m_Groups.push_back(group);
}

void KxTaskView::SaveSettings()
{
    KxPersistence* persist = kxtaskview::Persist();
    if (!persist)
        return;
    persist->Release(QStringLiteral("MyAppDialog"));
    persist->Release(kxtaskview::kSection);
    int buttons = int(m_Buttons.size());
    int groups = int(m_Groups.size());
    // Sized for both kinds before any address is registered. Buttons come first and groups follow:
    // with 2 buttons and 1 group, GROUP1 is bound to records[2].
    std::vector<QString> records(m_Buttons.size() + m_Groups.size());
    KxPersistBinding binding;
    persist->LoadINI(QStringLiteral("BUTTONS"), &buttons);
    persist->LoadINI(QStringLiteral("GROUPS"), &groups);
    for (size_t i = 0; i < m_Buttons.size(); ++i)
        persist->LoadINI(QStringLiteral("BUTTON%1").arg(i + 1), &records[i]);
    for (size_t i = 0; i < m_Groups.size(); ++i)
        persist->LoadINI(QStringLiteral("GROUP%1").arg(i + 1), &records[m_Buttons.size() + i]);
    persist->LoadINI(1, kxtaskview::kSection, binding);
    // The read above can put stored counts and texts into the bound variables, so the current
    // values are set after it and before SaveINI.
    buttons = int(m_Buttons.size());
    groups = int(m_Groups.size());
    for (size_t i = 0; i < m_Buttons.size(); ++i)
        records[i] = m_Buttons[i].Format();
    for (size_t i = 0; i < m_Groups.size(); ++i)
        records[m_Buttons.size() + i] = m_Groups[i].Format();
    persist->SaveINI(kxtaskview::kSection, 0);
}

// ---- geometry ------------------------------------------------------------------------------------------------

void KxTaskView::ComputeScale()
{
    // The board is a placeholder of 250 × 240 layout units at (7, 7).
    const kxw::DialogUnits units(font());
    // These are pixels per layout unit, taken from the font. CellOrigin and CellFromPoint depend
    // on them, so this has to run before any position is computed.
    m_Sx = units.MapX(250) / 250.0;
    m_Sy = (units.MapY(240) - 14) / 234.0;
    m_X0 = units.MapX(7);
    m_Y0 = units.MapY(7);
}

// Cells lie 85 by 18 layout units apart. With both factors 2 and the board at (14, 14), column 1
// in row 2 starts at (14 + 170, 14 + 72), which is (184, 86).
QPoint KxTaskView::CellOrigin(int cell) const
{
    const int column = cell % kColumns;
    const int row = cell / kColumns;
    return {m_X0 + int(column * 85 * m_Sx), m_Y0 + int(row * 18 * m_Sy)};
}

// The inverse of CellOrigin. Column and row are clamped, so a point outside the board gives the
// nearest border cell and callers need no check for an invalid one.
int KxTaskView::CellFromPoint(QPoint point) const
{
    const int column = std::clamp(int((point.x() - m_X0) / (85 * m_Sx)), 0, kColumns - 1);
    const int row = std::clamp(int((point.y() - m_Y0) / (18 * m_Sy)), 0, kRows - 1);
    return column + kColumns * row;
}

QRect KxTaskView::ButtonRect(int index, int iconArea) const
{
    const QPoint origin = CellOrigin(std::max(0, m_Buttons[size_t(index)].cell));
    return m_Buttons[size_t(index)].GetRect(origin.x(), origin.y(), m_Sx, m_Sy, iconArea);
}

QRect KxTaskView::GroupRect(int index, int hitVariant) const
{
    const QPoint origin = CellOrigin(std::max(0, m_Groups[size_t(index)].cell));
    return m_Groups[size_t(index)].GetRect(origin.x(), origin.y(), m_Sx, m_Sy, hitVariant);
}

// The first match of each kind wins, and -1 stays for a kind that is not there. The top and bottom
// cell of a group count as its border; inside is 1 for the cells between them.
KxTaskView::Hit KxTaskView::FindAtCell(int cell) const
{
    Hit hit;
    for (size_t i = 0; i < m_Buttons.size() && hit.button < 0; ++i)
        if (m_Buttons[i].cell == cell)
            hit.button = int(i);
    for (size_t i = 0; i < m_Groups.size() && hit.group < 0; ++i) {
        const KxMyGroup& group = m_Groups[i];
        if (!group.Covers(cell))
            continue;
        hit.group = int(i);
        hit.inside = cell != group.cell && cell != group.BottomCell() ? 1 : 0;
    }
    return hit;
}

// ---- windows -------------------------------------------------------------------------------------------------

void KxTaskView::InitialUpdate()
{
    if (m_Created)
        return;
    // Also tells AddButtonAt and AddGroupAt whether a new object needs its window at once or gets
    // it here later.
    m_Created = 1;
    ComputeScale();
    // The far edge of the last cell plus the margin becomes the minimum size, so a layout cannot
    // shrink the view until cells are cut off.
    const QPoint last = CellOrigin(kColumns * kRows - 1);
    setMinimumSize(last.x() + int(80 * m_Sx) + m_X0, last.y() + int(18 * m_Sy) + m_Y0);
    for (size_t i = 0; i < m_Groups.size(); ++i)
        CreateGroupWindow(int(i));
    for (size_t i = 0; i < m_Buttons.size(); ++i)
        CreateButtonWindow(int(i));
}

void KxTaskView::CreateButtonWindow(int index)
{
    KxMyButton& button = m_Buttons[size_t(index)];
    auto* window = new QPushButton(button.title, this);
    window->setFont(font());
    window->setToolTip(button.toolTip);
    window->setAutoDefault(false);
    window->installEventFilter(this);
    // The connection keeps the window, not the index: RemoveButtonAt moves the later buttons down
    // by one, so the index has to be looked up at the click.
    connect(window, &QPushButton::clicked, this, [this, window] {
        const int found = IndexOfWindow(window);
        if (found >= 0)
            OnButton(found);
    });
    button.window = window;
    PlaceButton(index);
    window->show();
}

void KxTaskView::CreateGroupWindow(int index)
{
    KxMyGroup& group = m_Groups[size_t(index)];
    auto* window = new QGroupBox(group.title, this);
    window->setFont(font());
    // Otherwise the box would take the mouse events on its area, and the view could not start a
    // drag on the border or open the menu inside.
    window->setAttribute(Qt::WA_TransparentForMouseEvents);
    group.window = window;
    PlaceGroup(index);
    // New groups can arrive after buttons, so the box is put beneath the other windows.
    window->lower();
    window->show();
}

void KxTaskView::PlaceButton(int index)
{
    if (QPushButton* window = m_Buttons[size_t(index)].window)
        window->setGeometry(ButtonRect(index, 0));
}

void KxTaskView::PlaceGroup(int index)
{
    if (QGroupBox* window = m_Groups[size_t(index)].window)
        window->setGeometry(GroupRect(index, 0));
}

int KxTaskView::IndexOfWindow(const QObject* window) const
{
    for (size_t i = 0; i < m_Buttons.size(); ++i)
        if (m_Buttons[i].window == window)
            return int(i);
    return -1;
}

// The cache key is the icon file or, without one, the program path. An empty pixmap is kept as
// well, so a failed lookup is not repeated at every paint; paintEvent skips it.
QPixmap KxTaskView::IconOf(const KxMyButton& button)
{
    const QString key = button.iconFile.isEmpty() ? button.path : button.iconFile;
    auto found = m_Icons.find(key);
    if (found != m_Icons.end())
        return found->second;
    QPixmap pixmap;
    if (!button.iconFile.isEmpty())
        pixmap.load(button.iconFile);
    else if (button.programExists)
        pixmap = QFileIconProvider().icon(QFileInfo(button.path)).pixmap(16, 16);
    m_Icons[key] = pixmap;
    return pixmap;
}

void KxTaskView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_ShowGrid) {
        painter.setPen(QPen(QColor(128, 255, 128), 1));
        KxMyButton probe;
        const QRect first = probe.GetRect(m_X0, m_Y0, m_Sx, m_Sy, 0);
        const QPoint last = CellOrigin(kColumns * (kRows - 1));
        const int top = first.top() - 5;
        const int bottom = last.y() + int(14 * m_Sy) + 4;
        KxMyGroup column;
        column.rows = 1;
        for (int c = 0; c < kColumns; ++c) {
            const QPoint origin = CellOrigin(c);
            const QRect rect = column.GetRect(origin.x(), origin.y(), m_Sx, m_Sy, 0);
            painter.drawLine(rect.left(), top, rect.left(), bottom);
            painter.drawLine(rect.right(), top, rect.right(), bottom);
        }
        const int right = CellOrigin(kColumns - 1).x() + int(80 * m_Sx);
        for (int line = 0; line <= kRows; ++line) {
            const int y = top + (bottom - top) * line / kRows;
            painter.drawLine(m_X0, y, right, y);
        }
    }
    for (size_t i = 0; i < m_Buttons.size(); ++i) {
        const QPixmap icon = IconOf(m_Buttons[i]);
        if (!icon.isNull())
            painter.drawPixmap(ButtonRect(int(i), 1).topLeft(), icon);
    }
    if (!m_DragRect.isNull())
        painter.fillRect(m_DragRect, QColor(120, 50, 120));
}

// ---- dragging ------------------------------------------------------------------------------------------------

int KxTaskView::DragStateAt(QPoint point, int& isGroup, int& index) const
{
    // Buttons are tested before groups, so a button's handle wins where it lies over the border of
    // a box.
    for (size_t i = 0; i < m_Buttons.size(); ++i) {
        const QRect withIcon = ButtonRect(int(i), 1);
        // Only the left 21 units of the rectangle with the icon start a move; a press on the push
        // button itself goes to that window and counts as a click.
        const QRect handle(withIcon.left(), withIcon.top(), int(21 * m_Sx), withIcon.height());
        if (handle.contains(point)) {
            isGroup = 0;
            index = int(i);
            return Moving;
        }
    }
    for (size_t i = 0; i < m_Groups.size(); ++i) {
        const QRect rect = GroupRect(int(i), 1);
        isGroup = 1;
        index = int(i);
        const bool overWidth = point.x() >= rect.left() && point.x() <= rect.right();
        const bool overHeight = point.y() >= rect.top() && point.y() <= rect.bottom();
        // The border reacts within 4 pixels on either side. Top and bottom are tested before the
        // sides, so a corner resizes the box and does not move it.
        if (overWidth && std::abs(point.y() - rect.top()) <= 4)
            return SizingTop;
        if (overWidth && std::abs(point.y() - rect.bottom()) <= 4)
            return SizingBottom;
        if (overHeight && (std::abs(point.x() - rect.left()) <= 4 || std::abs(point.x() - rect.right()) <= 4))
            return Moving;
    }
    // isGroup may be left at 1 from the loop, so callers have to look at the returned state first.
    index = -1;
    return NoDrag;
}

QRect KxTaskView::DragRect(QPoint point) const
{
    QRect rect = m_DragIsGroup ? GroupRect(m_DragIndex, 0) : ButtonRect(m_DragIndex, 1);
    if (m_DragState == Moving)
        rect.moveTopLeft(point - m_Grab);
    else if (m_DragState == SizingTop)
        rect.setTop(std::min(point.y(), rect.bottom()));
    else if (m_DragState == SizingBottom)
        rect.setBottom(std::max(point.y(), rect.top()));
    return rect;
}

void KxTaskView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPoint point = event->position().toPoint();
    int isGroup = 0, index = -1;
    const int state = DragStateAt(point, isGroup, index);
    if (state == NoDrag)
        return;
    m_DragState = state;
    m_DragIsGroup = isGroup;
    m_DragIndex = index;
    // The offset is taken from the same rectangle variants that DragRect uses, so the preview
    // starts where the object stands and does not jump.
    m_Grab = point - (isGroup ? GroupRect(index, 0) : ButtonRect(index, 1)).topLeft();
    // The grab brings the release here even when it happens outside the view; EndDrag gives the
    // mouse back.
    grabMouse();
}

void KxTaskView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_DragState == NoDrag || m_DragState == ContextCell) {
        int isGroup = 0, index = -1;
        const int state = DragStateAt(point, isGroup, index);
        setCursor(state == SizingTop || state == SizingBottom ? Qt::SizeVerCursor
                  : state == Moving                           ? Qt::SizeAllCursor
                                                              : Qt::ArrowCursor);
        return;
    }
    m_DragRect = DragRect(point);
    kxtaskview::Trace(QStringLiteral("TaskView.OnMouseMove: new drag l=%1 t=%2 w=%3 h=%4")
                          .arg(m_DragRect.left())
                          .arg(m_DragRect.top())
                          .arg(m_DragRect.width())
                          .arg(m_DragRect.height()));
    update();
}

void KxTaskView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_DragState == NoDrag || m_DragState == ContextCell)
        return QWidget::mouseReleaseEvent(event);
    const QPoint point = event->position().toPoint();
    // The probe is a point inside the moved object, which rounds its top left corner to a cell. At
    // 10 units below a row's origin, 10 + 7 = 17 is still under 18 and the row stays; from 11 on
    // the next row is taken. Sideways the change comes at 60, since 60 + 25 = 85.
    QPoint probe = point - m_Grab + QPoint(int(25 * m_Sx), int(7 * m_Sy));
    if (m_DragState != Moving)
        probe = point;
    MoveObject(m_DragState, m_DragIsGroup, m_DragIndex, CellFromPoint(probe));
    EndDrag();
}

void KxTaskView::EndDrag()
{
    m_DragRect = QRect();
    releaseMouse();
    m_DragState = NoDrag;
    m_DragIndex = -1;
    update();
}

// Collects the occupied cells, then either moves the object and returns true, or beeps, changes
// nothing and returns false. The object's own cells are left out, so dropping it back on its place
// succeeds.
bool KxTaskView::MoveObject(int state, int isGroup, int index, int target)
{
    std::set<int> occupied;
    for (size_t i = 0; i < m_Buttons.size(); ++i)
        if (isGroup || int(i) != index)
            occupied.insert(m_Buttons[i].cell);
    for (size_t i = 0; i < m_Groups.size(); ++i) {
        if (isGroup && int(i) == index)
            continue;
        const KxMyGroup& other = m_Groups[i];
        // A button may lie inside a box, so for a button just the top and bottom cell of each
        // group are taken. For a group every row of the other groups is taken.
        for (int cell = other.cell; cell <= other.BottomCell(); cell += kColumns)
            if (isGroup || cell == other.cell || cell == other.BottomCell())
                occupied.insert(cell);
    }
    if (!isGroup) {
        if (target < 0 || target >= kColumns * kRows || occupied.count(target)) {
            QApplication::beep();
            return false;
        }
        m_Buttons[size_t(index)].cell = target;
        PlaceButton(index);
        update();
        return true;
    }
    KxMyGroup& group = m_Groups[size_t(index)];
    // Moving keeps the height: a group of 4 rows ends 3 rows below the target. Sizing moves one
    // end and holds the other, and an end dragged past the other one swaps roles with it.
    int top = state == SizingBottom ? group.cell : target;
    int bottom = target;
    if (state == Moving)
        bottom = target + kColumns * (group.rows - 1);
    else if (state == SizingTop)
        bottom = group.BottomCell();
    if (top > bottom)
        std::swap(top, bottom);
    // Both ends have to lie in one column and on the board. Only these two cells are checked for
    // being free, which lets a group enclose buttons between them.
    if (top % kColumns != bottom % kColumns || bottom >= kColumns * kRows || occupied.count(top)
        || occupied.count(bottom)) {
        QApplication::beep();
        return false;
    }
    group.cell = top;
    // Counts both end rows: from row 2 to row 5 gives 5 - 2 + 1 = 4.
    group.rows = bottom / kColumns - top / kColumns + 1;
    PlaceGroup(index);
    update();
    return true;
}

// ---- context menu --------------------------------------------------------------------------------------------

QList<int> KxTaskView::ContextCommands(int cell) const
{
    // A new button needs a cell without a button that is free or inside a box, a new group a cell
    // with neither. Remove and properties follow what is there, and a button inside a box brings
    // the commands of both.
    const Hit hit = FindAtCell(cell);
    QList<int> commands;
    if (hit.button < 0 && (hit.group < 0 || hit.inside))
        commands.append(NewButton);
    if (hit.button < 0 && hit.group < 0)
        commands.append(NewGroup);
    if (hit.button >= 0)
        commands.append({RemoveButton, ButtonProperties});
    if (hit.group >= 0)
        commands.append({RemoveGroup, GroupProperties});
    commands.append(ShowGrid);
    return commands;
}

void KxTaskView::contextMenuEvent(QContextMenuEvent* event)
{
    // The cell is fixed before the menu opens, since the mouse moves on while the user chooses.
    const int cell = CellFromPoint(mapFromGlobal(event->globalPos()));
    const std::map<int, const char*> texts = {
        {NewButton, "New Program Button..."}, {NewGroup, "New Group..."},         {RemoveButton, "Remove Button"},
        {RemoveGroup, "Remove Group Box"},    {ButtonProperties, "Button Properties..."},
        {GroupProperties, "Group Properties..."}, {ShowGrid, "Show Grid"}};
    QMenu menu(this);
    for (int command : ContextCommands(cell)) {
        if (command == ShowGrid || command == RemoveButton)
            menu.addSeparator();
        // at() throws for a command without a text, so a new command in ContextCommands needs an
        // entry in the map above.
        QAction* action = menu.addAction(QString::fromLatin1(texts.at(command)));
        action->setData(command);
        if (command == ShowGrid) {
            action->setCheckable(true);
            action->setChecked(m_ShowGrid != 0);
        }
    }
    m_DragState = ContextCell;
    QAction* chosen = menu.exec(event->globalPos());
    m_DragState = NoDrag;
    if (chosen)
        RunCommand(chosen->data().toInt(), cell);
}

void KxTaskView::RunCommand(int command, int cell)
{
    // This test guards the indexes below: the edit and remove commands get past it only when
    // FindAtCell finds a button or group in the cell.
    if (!ContextCommands(cell).contains(command))
        return;
    const Hit hit = FindAtCell(cell);
    // While a dialog is open, the move and release handlers treat this state as no drag.
    m_DragState = ContextCell;
    switch (command) {
    case NewButton: {
        KxMyButton button;
        AddButtonAt(cell, button);
        break;
    }
    case NewGroup:
        AddGroupAt(cell);
        break;
    case RemoveButton:
        if (KxFeedback::Default().Ask(QStringLiteral("TaskView"), 0, 1050, 0, nk::Text(nk::kRemoveButton)) == 1)
            RemoveButtonAt(hit.button);
        break;
    case RemoveGroup:
        if (KxFeedback::Default().Ask(QStringLiteral("TaskView"), 0, 1050, 0, nk::Text(nk::kRemoveGroup)) == 1)
            RemoveGroupAt(hit.group);
        break;
    case ButtonProperties:
        EditButton(hit.button);
        break;
    case GroupProperties:
        EditGroup(hit.group);
        break;
    case ShowGrid:
        m_ShowGrid = m_ShowGrid ? 0 : 1;
        break;
    default:
        break;
    }
    m_DragState = NoDrag;
    update();
}

void KxTaskView::AddButtonAt(int cell, const KxMyButton& button)
{
    if (int(m_Buttons.size()) >= kMaxObjects) {
        QApplication::beep();
        return;
    }
    // The button gets its cell and window before it is edited, because EditButton sets the focus
    // by cell and updates the window's text. Cancelling the editor takes the entry out again.
    m_Buttons.push_back(button);
    m_Buttons.back().cell = cell;
    const int index = int(m_Buttons.size()) - 1;
    if (m_Created)
        CreateButtonWindow(index);
    update();
    if (!EditButton(index))
        RemoveButtonAt(index);
}

void KxTaskView::AddGroupAt(int cell)
{
    if (int(m_Groups.size()) >= kMaxObjects) {
        QApplication::beep();
        return;
    }
    KxMyGroup group;
    group.cell = cell;
    group.rows = 3;
    m_Groups.push_back(group);
    const int index = int(m_Groups.size()) - 1;
    if (m_Created)
        CreateGroupWindow(index);
    // As with buttons, a group whose title entry is cancelled is removed again.
    if (!EditGroup(index))
        RemoveGroupAt(index);
}

bool KxTaskView::EditButton(int index)
{
    KxMyButton& button = m_Buttons[size_t(index)];
    QString record = button.Format();
    bool ok = false;
    if (kxtaskview::RecordEditor()) {
        ok = kxtaskview::RecordEditor()(record);
    } else {
        CMyAppDlg dialog(record, this);
        ok = dialog.exec() == QDialog::Accepted;
        record = dialog.GetRecord();
    }
    if (!ok)
        return false;
    // The place belongs to the board, not to the edited record, so the cell is put back after
    // Parse.
    const int cell = button.cell;
    button.Parse(record);
    button.cell = cell;
    button.CheckProgram();
    // The path may be unchanged while programExists is not, so a cached pixmap could be stale even
    // under the same key.
    m_Icons.clear();
    if (button.window) {
        button.window->setText(button.title);
        button.window->setToolTip(button.toolTip);
    }
    FocusButtonAt(cell);
    update();
    return true;
}

bool KxTaskView::EditGroup(int index)
{
    KxMyGroup& group = m_Groups[size_t(index)];
    QString text = group.title;
    bool ok = false;
    if (kxtaskview::TitleEditor())
        ok = kxtaskview::TitleEditor()(text);
    else
        text = QInputDialog::getText(this, nk::Text(nk::kGroupBoxTitle), QString(), QLineEdit::Normal, text, &ok);
    if (!ok)
        return false;
    // Parse reads the text as a group record, so cell and height are saved and set again; just the
    // title is meant to change.
    const int cell = group.cell;
    const int rows = group.rows;
    group.Parse(text);
    group.cell = cell;
    group.rows = rows;
    if (group.window)
        group.window->setTitle(group.title);
    update();
    return true;
}

void KxTaskView::RemoveButtonAt(int index)
{
    if (index < 0 || index >= int(m_Buttons.size()))
        return;
    // The window goes first, while the element still holds its pointer; deleting null is harmless
    // for an object without a window. The indexes of later buttons drop by one.
    delete m_Buttons[size_t(index)].window.data();
    m_Buttons.erase(m_Buttons.begin() + index);
}

void KxTaskView::RemoveGroupAt(int index)
{
    if (index < 0 || index >= int(m_Groups.size()))
        return;
    delete m_Groups[size_t(index)].window.data();
    m_Groups.erase(m_Groups.begin() + index);
}

// ---- keyboard focus ------------------------------------------------------------------------------------------

int KxTaskView::FocusButtonAt(int cell)
{
    const Hit hit = FindAtCell(cell);
    if (hit.button < 0)
        return 0;
    // Exactly one button keeps the default mark, which GetFocusCell uses when the keyboard focus
    // is elsewhere.
    for (size_t i = 0; i < m_Buttons.size(); ++i)
        if (m_Buttons[i].window)
            m_Buttons[i].window->setDefault(int(i) == hit.button);
    if (QPushButton* window = m_Buttons[size_t(hit.button)].window)
        window->setFocus();
    return 1;
}

int KxTaskView::GetFocusCell() const
{
    // The focused button comes first, then the default one; -1 means neither exists, and MoveFocus
    // then starts from cell 0.
    const QWidget* focus = QApplication::focusWidget();
    for (const KxMyButton& button : m_Buttons)
        if (button.window && button.window == focus)
            return button.cell;
    for (const KxMyButton& button : m_Buttons)
        if (button.window && button.window->isDefault())
            return button.cell;
    return -1;
}

// The arrows take the nearest button in the row or column, while Page Up and Page Down search from
// the far end. With buttons in rows 1, 3 and 6 of a column and the focus in row 1, Down goes to 3
// and Page Down to 6. A handled key returns true even when no button is found.
bool KxTaskView::MoveFocus(int key)
{
    const int focus = GetFocusCell();
    const int cell = std::max(0, focus);
    const int row = cell / kColumns;
    const int column = cell % kColumns;
    switch (key) {
    case Qt::Key_Down:
        for (int r = row + 1; r < kRows; ++r)
            if (FocusButtonAt(column + kColumns * r))
                break;
        return true;
    case Qt::Key_Up:
        for (int r = row - 1; r >= 0; --r)
            if (FocusButtonAt(column + kColumns * r))
                break;
        return true;
    case Qt::Key_Left:
        for (int c = column - 1; c >= 0; --c)
            if (FocusButtonAt(c + kColumns * row))
                break;
        return true;
    case Qt::Key_Right:
        for (int c = column + 1; c <= 2; ++c)
            if (FocusButtonAt(c + kColumns * row))
                break;
        return true;
    case Qt::Key_PageDown:
        for (int r = kRows - 1; r > row; --r)
            if (FocusButtonAt(column + kColumns * r))
                break;
        return true;
    case Qt::Key_PageUp:
        for (int r = 0; r < row; ++r)
            if (FocusButtonAt(column + kColumns * r))
                break;
        return true;
    case Qt::Key_Home:
        FocusButtonAt(0);
        return true;
    case Qt::Key_End:
        FocusButtonAt(kColumns * kRows - 1);
        return true;
    default:
        return false;
    }
}

bool KxTaskView::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the key before the push button, whose own handling of the arrows would move
    // the focus differently. For other keys MoveFocus returns false and the button gets them, such
    // as Space for a click.
    if (event->type() == QEvent::KeyPress && IndexOfWindow(watched) >= 0)
        return MoveFocus(static_cast<QKeyEvent*>(event)->key());
    return QWidget::eventFilter(watched, event);
}

void KxTaskView::keyPressEvent(QKeyEvent* event)
{
    if (!MoveFocus(event->key()))
        QWidget::keyPressEvent(event);
}

// ---- starts --------------------------------------------------------------------------------------------------

QStringList KxTaskView::OrtelaFiles(const QStringList& files)
{
    // The dot in front and the semicolon behind make the search match whole suffixes: "a.mf" looks
    // for ".MF;" and is kept, "a.k" looks for ".K;" and is dropped. Files without a suffix are
    // dropped too.
    const QString known = QStringLiteral(".KX;.KXZ;.KXM;.M;.MF;.MFZ;");
    QStringList kept;
    for (const QString& file : files) {
        const QString suffix = QFileInfo(file).suffix().toUpper();
        if (!suffix.isEmpty() && known.contains(u'.' + suffix + u';'))
            kept.append(file);
    }
    return kept;
}

// With the files a.kx and b.kx, the parameters "-f %" give three arguments, -f, a.kx and b.kx,
// while "-in=%" gives the single argument "-in=a.kx b.kx". Parameters without a percent sign pass
// no file at all.
QStringList KxTaskView::BuildArguments(const QString& parameters, const QStringList& files)
{
    QStringList arguments;
    for (const QString& part : QProcess::splitCommand(parameters)) {
        if (part == QLatin1String("%"))
            arguments.append(files);
        else if (part.contains(u'%'))
            arguments.append(QString(part).replace(u'%', files.join(u' ')));
        else
            arguments.append(part);
    }
    return arguments;
}

void KxTaskView::OnButton(int index)
{
    // The copy keeps path and parameters intact while Execute asks the user, whatever happens to
    // the vector meanwhile.
    const KxMyButton button = m_Buttons[size_t(index)];
    FocusButtonAt(button.cell);
    QStringList files;
    if (KxFileView* left = m_Frame.GetFileView1())
        left->GetPaneSelection(files);
    const QString name = QFileInfo(button.path).fileName().toUpper();
    if (name == QLatin1String("ORTELA") || name == QLatin1String("ORTELA_W.EXE"))
        files = OrtelaFiles(files);
    Execute(button.path, files, &button.parameters);
}

void KxTaskView::Execute(const QString& program, const QStringList& files, const QString* parameters)
{
    // The remainder is the time of day in UTC: half a second after one o'clock appears as
    // 3600.500.
    kxtaskview::Trace(QStringLiteral("TaskView.Execute: Clock=%1 sec")
                          .arg(double(QDateTime::currentMSecsSinceEpoch() % 86400000) / 1000.0, 0, 'f', 3));
    KxFeedback& feedback = KxFeedback::Default();
    if (!KxFileAPI::IsExistingExe(program, 1, feedback))
        return;
    KxFileView* left = m_Frame.GetFileView1();
    if (left)
        left->MakePaneFolderCurrent();
    // Archive is true only with a left view, so the loop may use left without testing it again.
    const bool archive = left && left->GetDirSpace().GetZipItem();
    QStringList fileArguments;
    for (const QString& file : files) {
        // Folders are left out when the pane shows a disk folder. For an archive the disk test is
        // not made, since its items are not files on disk yet.
        if (file.isEmpty() || (!archive && KxFileAPI::IsDirectory(file)))
            continue;
        if (!archive) {
            fileArguments.append(file);
            continue;
        }
        QString copy;
        // One item that cannot be unpacked cancels the whole start, so the program does not run
        // with part of the files.
        if (!left->GetCommands()->GetFileOps().UnZipToTemp(file, copy))
            return;
        KxFileAPI::SetReadOnly(copy, 1, 0, feedback);
        fileArguments.append(copy);
    }
    // Null parameters, as from a drop, pass the files as they are; otherwise the percent signs
    // decide where they go.
    const QStringList arguments = parameters ? BuildArguments(*parameters, fileArguments) : fileArguments;
    if (feedback.Ask(QStringLiteral("TaskView"), 0, 1050, 0, nk::Text(nk::kStartWithFiles), program,
                     int(fileArguments.size())) != 1)
        return;
    m_Frame.ExecuteCommand(program, arguments, 1);
}

// ---- drag and drop of files ----------------------------------------------------------------------------------

void KxTaskView::dragEnterEvent(QDragEnterEvent* event)
{
    kxtaskview::Trace(QStringLiteral("TaskView.OnDragEnter"));
    if (!event->mimeData()->hasUrls())
        return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void KxTaskView::dragMoveEvent(QDragMoveEvent* event)
{
    const Hit hit = FindAtCell(CellFromPoint(event->position().toPoint()));
    // The same cells as in DropFiles: a button, a free cell or the inside of a box. Keep the two
    // conditions alike, or the cursor promises a drop that is then refused.
    if (hit.button >= 0 || hit.group < 0 || hit.inside) {
        kxtaskview::Trace(QStringLiteral("TaskView.DROPEFFECT_MOVE"));
        event->setDropAction(Qt::MoveAction);
        event->accept();
        return;
    }
    kxtaskview::Trace(QStringLiteral("TaskView.DROPEFFECT_NONE"));
    event->ignore();
}

void KxTaskView::dropEvent(QDropEvent* event)
{
    kxtaskview::Trace(QStringLiteral("TaskView::OnDrop"));
    QStringList paths;
    // URLs that do not name a local file are passed over; a drop with nothing else is ignored.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    if (paths.isEmpty() || !DropFiles(CellFromPoint(event->position().toPoint()), paths))
        return event->ignore();
    event->acceptProposedAction();
}

// On a button the files go to its program. On a free cell or inside a box the first executable
// among them becomes a new button and the rest are ignored; the result is 1 even if the user then
// cancels the editor. On a box border, or without an executable, it beeps and returns 0.
int KxTaskView::DropFiles(int cell, const QStringList& paths)
{
    const Hit hit = FindAtCell(cell);
    if (hit.button >= 0) {
        FocusButtonAt(cell);
        Execute(m_Buttons[size_t(hit.button)].path, paths, nullptr);
        return 1;
    }
    if (hit.group < 0 || hit.inside) {
        for (const QString& path : paths) {
            if (KxFileAPI::GetExecutableType(path) <= 0)
                continue;
            KxMyButton button;
            button.path = path;
            button.title = button.toolTip = QFileInfo(path).completeBaseName();
            button.CheckProgram();
            AddButtonAt(cell, button);
            return 1;
        }
    }
    QApplication::beep();
    return 0;
}
