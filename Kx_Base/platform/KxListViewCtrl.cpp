/*
 * Implements a list control with columns: a scroll area with a header turns Qt events into window
 * messages, and the control keeps items, groups, selection and focus and paints the rows. Input
 * goes through SendMessage to DefWindowProc, then to Click, KeyTarget and MoveFocusTo, which
 * change items through SetItemState; ApplyToItem asks and tells the parent around such a change.
 * Notifications run parent code that may delete items or the control, so no earlier index or
 * reference can be relied on after one. Display rows differ from item indices in group view, where
 * headers take rows too. Points and rectangles count from the control's top edge, header included,
 * while the viewport begins below the header.
 */
#include "platform/KxListViewCtrl.h"

#include "platform/KxClock.h"
#include "platform/KxDC.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"

#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <algorithm>
#include <utility>

namespace kxw
{
using namespace kxm;

// --- the widget -------------------------------------------------------------------------------------------

class ListViewWidget : public QAbstractScrollArea
{
public:
    explicit ListViewWidget(ListViewCtrl* ctrl) : ctrl(ctrl), header(new QHeaderView(Qt::Horizontal, this))
    {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::StrongFocus);
        header->setSectionsClickable(true);
        header->setStretchLastSection(false);
        // The header's mouse events arrive at its own viewport, so the filter that looks for the
        // end of a divider drag has to sit there.
        header->viewport()->installEventFilter(this);
        viewport()->setMouseTracking(true);
        // The header lies outside the scrolled viewport; its offset follows the scroll bar so that
        // headings stay above their cells.
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, header, &QHeaderView::setOffset);
    }

    // isVisibleTo answers as if this widget were shown, so the height is right before the first
    // show too. A hidden header takes no room.
    int HeaderHeight() const { return header->isVisibleTo(this) ? header->sizeHint().height() : 0; }

    // Reserves a strip above the viewport through the top margin and puts the header there. Must
    // run again when the header's height may have changed: on a resize, a font change, or when
    // columns come or go.
    void Relayout()
    {
        const int h = HeaderHeight();
        setViewportMargins(0, h, 0, 0);
        header->setGeometry(0, 0, viewport()->width(), h);
    }

    // Cleared by the control's destructor. The widget can outlive the control, so the handlers
    // test it before use.
    ListViewCtrl* ctrl;
    QHeaderView* header;

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QAbstractScrollArea::resizeEvent(e);
        // Comes before the scroll range: the margin decides how high the viewport is, and the
        // range is computed from that height.
        Relayout();
        if (ctrl) ctrl->UpdateScrollRange();
    }

    void paintEvent(QPaintEvent*) override
    {
        if (!ctrl) return;
        QPainter painter(viewport());
        // PaintRows works in control coordinates. With a 20-pixel header the first row lies at y =
        // 20 there, which has to land on y = 0 of the viewport.
        painter.translate(0, -HeaderHeight());
        DC dc(&painter);
        ctrl->PaintRows(dc);
    }

    // The vertical bar counts rows, not pixels, so the old picture cannot be shifted by the
    // deltas; the viewport is painted anew.
    void scrollContentsBy(int, int) override { viewport()->update(); }

    // Highlight and focus look depend on the focus; row height and header on the font.
    void focusInEvent(QFocusEvent* e) override
    {
        QAbstractScrollArea::focusInEvent(e);
        if (ctrl) ctrl->Repaint();
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QAbstractScrollArea::focusOutEvent(e);
        if (ctrl) ctrl->Repaint();
    }
    void changeEvent(QEvent* e) override
    {
        QAbstractScrollArea::changeEvent(e);
        if (e->type() != QEvent::FontChange || !ctrl)
            return;
        Relayout();
        ctrl->UpdateScrollRange();
        ctrl->Repaint();
    }

    void mousePressEvent(QMouseEvent* e) override { SendMouse(e, e->button() == Qt::RightButton ? WM_RBUTTONDOWN : WM_LBUTTONDOWN); }

    void mouseMoveEvent(QMouseEvent* e) override { SendMouse(e, WM_MOUSEMOVE); }

    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        SendMouse(e, e->button() == Qt::RightButton ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK);
    }

    // Sends the key as WM_KEYDOWN and then, if it yields printable text, the first character as
    // WM_CHAR, which feeds TypeAhead. A key without a virtual key is left to Qt.
    void keyPressEvent(QKeyEvent* e) override
    {
        const int vk = KeyState::VirtualKey(e);
        if (vk == 0 || !ctrl)
            return QAbstractScrollArea::keyPressEvent(e);
        // Handling the key runs parent code that may destroy the control, so the handle is looked
        // up again before the character is sent.
        const Handle self = ctrl->GetSafeHwnd();
        const QString text = e->text();
        ctrl->SendMessage(WM_KEYDOWN, vk, 0);
        if (!text.isEmpty() && text.at(0).isPrint() && Handle::Lookup(self) == ctrl)
            ctrl->SendMessage(WM_CHAR, text.at(0).unicode(), 0);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The end of a divider drag: the header resized a section under the pressed mouse.
        if (ctrl && watched == header->viewport() && e->type() == QEvent::MouseButtonRelease && ctrl->m_trackedColumn >= 0) {
            // Taken and reset in one step, before the parent's code runs, so one drag gives one
            // HDN_ENDTRACK. A release without a resize finds -1 and sends nothing.
            const int column = std::exchange(ctrl->m_trackedColumn, -1);
            ctrl->NotifyHeader(HDN_ENDTRACK, column);
        }
        return QAbstractScrollArea::eventFilter(watched, e);
    }

private:
    // Sends the event with its MK_ flags and the point moved from viewport to control coordinates:
    // 5 pixels below a 20-pixel header arrives as y = 25.
    void SendMouse(QMouseEvent* e, uint message)
    {
        if (!ctrl) return;
        const QPoint pt = e->position().toPoint() + QPoint(0, HeaderHeight());
        WPARAM keys = 0;
        if (e->buttons() & Qt::LeftButton)
            keys |= MK_LBUTTON;
        if (e->buttons() & Qt::RightButton)
            keys |= MK_RBUTTON;
        if (e->modifiers() & Qt::ShiftModifier)
            keys |= MK_SHIFT;
        if (e->modifiers() & Qt::ControlModifier)
            keys |= MK_CONTROL;
        ctrl->SendMessage(message, keys, MakeLParam(pt.x(), pt.y()));
    }
};

namespace
{
// The cast is unchecked and relies on CreateWidget making a ListViewWidget. Callers that can run
// without a widget test the result for null.
ListViewWidget* Widget(const ListViewCtrl* ctrl)
{
    return static_cast<ListViewWidget*>(ctrl->GetWidget());
}

// The halves are read as signed 16-bit values, since a drag can leave the control to the left or
// above: 0xFFFB is x = -5, not 65531.
QPoint PointOfListViewCtrl(LPARAM lParam)
{
    return QPoint(qint16(lParam & 0xFFFF), qint16((lParam >> 16) & 0xFFFF));
}
} // namespace

// --- ListViewCtrl ---------------------------------------------------------------------------------------

ListViewCtrl::ListViewCtrl() : Ctrl(Kind::ListView) {}

ListViewCtrl::~ListViewCtrl()
{
    // Hidden here, the list gives up the focus while it still is a list: the focus-out repaints through this control,
    // which the base's destruction would no longer be. A widget that its parent frees later (a dialog freed from the
    // event loop) may still be resized or painted: it no longer reaches this control.
    ListViewWidget* widget = Widget(this);
    if (!widget) return;
    widget->hide();
    widget->ctrl = nullptr;
}

QWidget* ListViewCtrl::CreateWidget()
{
    auto* widget = new ListViewWidget(this);
    // Holds the columns' headings and alignments but no rows; those are in m_items. As a child of
    // the widget it is freed with it.
    m_columns = new QStandardItemModel(0, 0, widget);
    widget->header->setModel(m_columns);
    return widget;
}

void ListViewCtrl::ConnectWidget()
{
    ListViewWidget* w = Widget(this);
    QObject::connect(w->header, &QHeaderView::sectionClicked, Context(), [this](int col) {
        NMLISTVIEW nm;
        nm.iSubItem = col;
        NotifyParent(nm.hdr, LVN_COLUMNCLICK);
    });
    QObject::connect(w->header, &QHeaderView::sectionResized, Context(), [this](int col, int, int) {
        // A resize outside a Programmatic guard is taken as the user dragging a divider; the
        // column is remembered until the mouse release reaches eventFilter. Range and repaint
        // follow either kind of resize, which is why SetColumnWidth does without them.
        if (!m_programmatic)
            m_trackedColumn = col;
        UpdateScrollRange();
        Repaint();
    });
    QObject::connect(w->header, &QHeaderView::sectionHandleDoubleClicked, Context(),
                     [this](int col) { NotifyHeader(HDN_DIVIDERDBLCLICK, col); });
    w->Relayout();
}

QHeaderView* ListViewCtrl::GetHeaderCtrl() const
{
    ListViewWidget* w = Widget(this);
    return w ? w->header : nullptr;
}

// ---- columns ----------------------------------------------------------------------------------------

int ListViewCtrl::InsertColumn(int col, const QString& heading, int format, int width)
{
    if (!m_columns || col < 0)
        return -1;
    // A position past the end appends: with 3 columns, 10 becomes 3.
    col = std::min(col, GetColumnCount());
    // Without the guard, sizing the new section would count as a divider drag, and the next mouse
    // release on the header would report HDN_ENDTRACK.
    Programmatic quiet(*this);
    m_columns->insertColumn(col);
    m_columns->setHeaderData(col, Qt::Horizontal, heading);
    const Qt::Alignment align = format == LVCFMT_RIGHT ? Qt::AlignRight : format == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
    m_columns->setHeaderData(col, Qt::Horizontal, int(align | Qt::AlignVCenter), Qt::TextAlignmentRole);
    // m_formats runs parallel to the model's columns and must change with them: GetColumnFormat
    // checks the model's count and then indexes this vector.
    m_formats.insert(m_formats.begin() + col, format);
    QHeaderView* header = GetHeaderCtrl();
    // A negative width means as wide as the heading plus 12 pixels, so a heading of 40 pixels
    // gives 52.
    header->resizeSection(col, width >= 0 ? width : header->fontMetrics().horizontalAdvance(heading) + 12);
    // Sub-item texts stay with their columns.
    if (col > 0)
        for (Item& item : m_items)
            if (item.texts.size() > col)
                item.texts.insert(col, QString());
    Widget(this)->Relayout(); // the header's height follows its first column
    UpdateScrollRange();
    Repaint();
    return col;
}

bool ListViewCtrl::DeleteColumn(int col)
{
    if (col < 0 || col >= GetColumnCount())
        return false;
    Programmatic quiet(*this);
    m_columns->removeColumn(col);
    m_formats.erase(m_formats.begin() + col);
    // A text list may be shorter than the number of columns, the missing tail reading as empty, so
    // such items can stay as they are.
    for (Item& item : m_items)
        if (item.texts.size() > col)
            item.texts.removeAt(col);
    Widget(this)->Relayout();
    UpdateScrollRange();
    Repaint();
    return true;
}

int ListViewCtrl::GetColumnCount() const
{
    return m_columns ? m_columns->columnCount() : 0;
}

int ListViewCtrl::GetColumnWidth(int col) const
{
    return col >= 0 && col < GetColumnCount() ? GetHeaderCtrl()->sectionSize(col) : 0;
}

bool ListViewCtrl::SetColumnWidth(int col, int width)
{
    if (col < 0 || col >= GetColumnCount() || width < 0)
        return false;
    Programmatic quiet(*this);
    GetHeaderCtrl()->resizeSection(col, width);
    return true;
}

int ListViewCtrl::GetColumnFormat(int col) const
{
    return col >= 0 && col < GetColumnCount() ? m_formats[size_t(col)] : LVCFMT_LEFT;
}

QString ListViewCtrl::GetColumnHeading(int col) const
{
    return m_columns ? m_columns->headerData(col, Qt::Horizontal).toString() : QString();
}

// ---- items ------------------------------------------------------------------------------------------

int ListViewCtrl::InsertItem(int index, const QString& text)
{
    LVITEM item;
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.text = text;
    return InsertItem(item);
}

// Returns the position really used, or -1. A position past the end appends; a sub-item cannot be
// inserted. The item must be in the table before its state is applied and LVN_INSERTITEM goes out,
// because both refer to it by index.
int ListViewCtrl::InsertItem(const LVITEM& item)
{
    if (item.iItem < 0 || item.iSubItem != 0)
        return -1;
    const int index = std::min(item.iItem, GetItemCount());
    Item fresh;
    // An item whose texts are asked for keeps none, so that a list of a million keyed rows stays small.
    if ((item.mask & LVIF_TEXT) && !item.textCallback)
        fresh.texts.append(item.text);
    if (item.mask & LVIF_PARAM)
        fresh.param = item.lParam;
    fresh.textCallback = (item.mask & LVIF_TEXT) && item.textCallback;
    if (item.mask & LVIF_GROUPID)
        fresh.group = item.iGroupId;
    // Group sizes are kept in step by hand, since RowCount reads them without building the rows.
    CountInGroup(fresh.group, 1);
    m_items.insert(m_items.begin() + index, std::move(fresh));
    m_rowsValid = false;
    // Focus and mark stay with their items: an insertion at 2 moves a focus on 4 to 5 and leaves
    // one on 1, or none (-1), alone.
    if (m_focused >= index)
        ++m_focused;
    if (m_selectionMark >= index)
        ++m_selectionMark;
    // The state goes through ApplyToItem rather than straight into the item, so that the selected
    // count, single selection and focus are kept up. Being new, the item itself gets no
    // LVN_ITEMCHANGING or LVN_ITEMCHANGED.
    if ((item.mask & LVIF_STATE) && !ApplyToItem({LVIF_STATE, index, 0, item.state, item.stateMask, {}, 0}, true))
        return -1;
    NMLISTVIEW nm;
    nm.iItem = index;
    nm.lParam = m_items[size_t(index)].param;
    bool alive = true;
    NotifyParent(nm.hdr, LVN_INSERTITEM, &alive);
    if (!alive)
        return -1;
    UpdateScrollRange();
    Repaint();
    return index;
}

// Takes the item out without telling the parent; the index must be valid. Selected count and group
// size are adjusted while the item can still be read. Focus and mark are dropped if they were on
// it and move down if they lay behind it: removing 2 turns 5 into 4.
void ListViewCtrl::RemoveItem(int index)
{
    if (m_items[size_t(index)].state & LVIS_SELECTED)
        --m_selectedCount;
    CountInGroup(m_items[size_t(index)].group, -1);
    m_items.erase(m_items.begin() + index);
    m_rowsValid = false;
    if (m_focused == index)
        m_focused = -1;
    else if (m_focused > index)
        --m_focused;
    if (m_selectionMark == index)
        m_selectionMark = -1;
    else if (m_selectionMark > index)
        --m_selectionMark;
}

bool ListViewCtrl::DeleteItem(int index)
{
    if (!IsValid(index))
        return false;
    NMLISTVIEW nm;
    nm.iItem = index;
    nm.lParam = m_items[size_t(index)].param;
    // The parent hears of it while the item and its param still exist. Its handler may delete
    // items itself, hence the second check of the index.
    if (!NotifyItem(LVN_DELETEITEM, nm) || !IsValid(index))
        return false;
    RemoveItem(index);
    UpdateScrollRange();
    Repaint();
    return true;
}

bool ListViewCtrl::DeleteAllItems()
{
    NMLISTVIEW all;
    bool alive = true;
    // A non-zero answer spares the parent the LVN_DELETEITEM for the single items; they are
    // removed either way.
    const bool quiet = NotifyParent(all.hdr, LVN_DELETEALLITEMS, &alive) != 0;
    if (!alive)
        return false;
    // Nothing is removed until the loop is over, so a handler can still query the items. The count
    // is read anew in each round in case a handler changes it.
    for (int i = 0; !quiet && i < GetItemCount(); ++i) {
        NMLISTVIEW nm;
        nm.iItem = i;
        nm.lParam = m_items[size_t(i)].param;
        if (!NotifyItem(LVN_DELETEITEM, nm))
            return false;
    }
    m_items.clear();
    // The groups themselves remain; with a size of 0 their headers take no rows.
    std::fill(m_groupSizes.begin(), m_groupSizes.end(), 0);
    m_rowsValid = false;
    m_focused = m_selectionMark = -1;
    m_selectedCount = 0;
    SetTopIndex(0);
    UpdateScrollRange();
    Repaint();
    return true;
}

// Reserves memory for the expected number of items but adds none.
void ListViewCtrl::SetItemCount(int count)
{
    if (count > 0)
        m_items.reserve(size_t(count));
}

// For sub-item 0, text, param and state go through ApplyToItem with its notifications, while the
// group id is set directly. Other sub-items have nothing but a text, and it changes without
// telling the parent.
bool ListViewCtrl::SetItem(const LVITEM& item)
{
    if (!IsValid(item.iItem))
        return false;
    if (item.iSubItem == 0) {
        if (item.mask & LVIF_GROUPID)
            SetItemGroupId(item.iItem, item.iGroupId);
        return ApplyToItem(item, false);
    }
    if (!(item.mask & LVIF_TEXT) || item.iSubItem < 0)
        return false;
    QStringList& texts = m_items[size_t(item.iItem)].texts;
    // Fills the gap with empty texts: setting sub-item 3 of an item with one text makes the list
    // four long.
    while (texts.size() <= item.iSubItem)
        texts.append(QString());
    texts[item.iSubItem] = item.text;
    RedrawItems(item.iItem, item.iItem);
    return true;
}

// Works out what would really change, asks with LVN_ITEMCHANGING, applies it and reports
// LVN_ITEMCHANGED. No real change is a silent success. False means a veto, an item gone after the
// question, or a control gone after a notification.
bool ListViewCtrl::ApplyToItem(const LVITEM& item, bool isNew)
{
    const int index = item.iItem;
    const Item& old = m_items[size_t(index)];
    const unsigned mask = item.stateMask;
    unsigned changed = 0;
    // XOR finds the bits that differ, and the mask drops those the caller did not name: clearing
    // LVIS_FOCUSED on an item that is merely selected is no change.
    if ((item.mask & LVIF_STATE) && ((old.state ^ item.state) & mask))
        changed |= LVIF_STATE;
    if ((item.mask & LVIF_PARAM) && old.param != item.lParam)
        changed |= LVIF_PARAM;
    if ((item.mask & LVIF_TEXT) && old.texts.value(0) != item.text)
        changed |= LVIF_TEXT;
    if (!changed)
        return true;
    NMLISTVIEW nm;
    nm.iItem = index;
    nm.uOldState = old.state;
    // Bits outside the mask keep their value: a focused item given LVIS_SELECTED under the mask
    // LVIS_SELECTED ends up with both.
    nm.uNewState = (old.state & ~mask) | (item.state & mask);
    nm.uChanged = changed;
    nm.lParam = old.param;
    if (!isNew) {
        bool alive = true;
        if (NotifyParent(nm.hdr, LVN_ITEMCHANGING, &alive) != 0 || !alive || !IsValid(index))
            return false; // vetoed
    }
    // Fetched anew, because a handler that inserts or deletes items can move the table and leave
    // the earlier reference dangling.
    Item& target = m_items[size_t(index)];
    if (changed & LVIF_PARAM)
        target.param = item.lParam;
    if (changed & LVIF_TEXT) {
        if (target.texts.isEmpty())
            target.texts.append(item.text);
        else
            target.texts[0] = item.text;
    }
    if (changed & LVIF_STATE)
        ApplyState(index, item.state, mask);
    RedrawItems(index, index);
    if (isNew || !IsValid(index))
        return true;
    // Read again, since the change may have replaced the param, and the parent is to get the
    // current one.
    nm.lParam = m_items[size_t(index)].param;
    return NotifyItem(LVN_ITEMCHANGED, nm);
}

// Writes the masked bits and then keeps up what hangs on them: the selected count, single
// selection, the focus and the first selection mark. Other items lose their bits through
// SetItemState, so the parent is asked and told about those as well.
void ListViewCtrl::ApplyState(int index, unsigned state, unsigned mask)
{
    Item& item = m_items[size_t(index)];
    const bool wasSelected = item.state & LVIS_SELECTED;
    item.state = (item.state & ~mask) | (state & mask);
    const bool selected = item.state & LVIS_SELECTED;
    // Adds 1 for a newly selected item, -1 for one that lost the selection and 0 otherwise.
    m_selectedCount += int(selected) - int(wasSelected);
    if (selected && !wasSelected && (GetStyle() & LVS_SINGLESEL))
        for (int other = GetNextItem(-1, LVNI_SELECTED); other >= 0; other = GetNextItem(other, LVNI_SELECTED))
            if (other != index)
                SetItemState(other, 0, LVIS_SELECTED);
    if (!(mask & LVIS_FOCUSED))
        return;
    if (!(state & LVIS_FOCUSED)) {
        if (m_focused == index)
            m_focused = -1;
        return;
    }
    // With neither focus nor mark so far, the first focused item also becomes the anchor for a
    // later Shift selection.
    if (m_focused == -1 && m_selectionMark == -1)
        m_selectionMark = index;
    // The previous holder gives up its bit through SetItemState, which sets m_focused to -1 on the
    // way. The new index is stored last.
    if (m_focused != -1 && m_focused != index)
        SetItemState(m_focused, 0, LVIS_FOCUSED);
    m_focused = index;
}

QString ListViewCtrl::GetItemText(int index, int subItem) const
{
    if (!IsValid(index))
        return QString();
    const Item& item = m_items[size_t(index)];
    // A sub-item that was never set reads as empty. The text of a callback item is not cached: the
    // parent is asked on each call.
    return item.textCallback ? AskText(index, subItem) : item.texts.value(subItem);
}

// Const for its callers, yet it runs parent code, so a caller must not hold an item reference
// across it. The answer is cut to 259 characters, as a buffer of 260 also has to hold the
// terminating zero.
QString ListViewCtrl::AskText(int index, int subItem) const
{
    constexpr int room = 260; // the size of the text buffer the list view offers
    NMLVDISPINFO info;
    info.item.mask = LVIF_TEXT;
    info.item.iItem = index;
    info.item.iSubItem = subItem;
    info.item.lParam = m_items[size_t(index)].param;
    info.item.cchTextMax = room;
    const_cast<ListViewCtrl*>(this)->NotifyParent(info.hdr, LVN_GETDISPINFO);
    return info.item.text.left(room - 1);
}

bool ListViewCtrl::SetItemText(int index, int subItem, const QString& text)
{
    return SetItem({LVIF_TEXT, index, subItem, 0, 0, text, 0});
}

LPARAM ListViewCtrl::GetItemData(int index) const
{
    return IsValid(index) ? m_items[size_t(index)].param : 0;
}

bool ListViewCtrl::SetItemData(int index, LPARAM data)
{
    return SetItem({LVIF_PARAM, index, 0, 0, 0, {}, data});
}

unsigned ListViewCtrl::GetItemState(int index, unsigned mask) const
{
    return IsValid(index) ? m_items[size_t(index)].state & mask : 0;
}

// An index of -1 applies the change to the whole list, item by item.
bool ListViewCtrl::SetItemState(int index, unsigned state, unsigned mask)
{
    if (index == -1)
        return SetItemStateAll(state, mask);
    return SetItem({LVIF_STATE, index, 0, state, mask, {}, 0});
}

// Refuses to give the focus to all items, or the selection in a single-selection list; taking
// either away is allowed. A veto on one item does not stop the others but makes the result false.
bool ListViewCtrl::SetItemStateAll(unsigned state, unsigned mask)
{
    if ((state & mask & LVIS_FOCUSED) || ((state & mask & LVIS_SELECTED) && (GetStyle() & LVS_SINGLESEL)))
        return false;
    bool ok = true;
    // SetItemState stands before ok, so that && cannot skip the call after an earlier failure.
    for (int i = 0; i < GetItemCount(); ++i)
        ok = SetItemState(i, state, mask) && ok;
    return ok;
}

// Searches behind start, so -1 begins with the first item. The focus alone is answered from
// m_focused without a scan. With both flags an item must have both bits, and with neither the next
// item matches whatever its state.
int ListViewCtrl::GetNextItem(int start, unsigned flags) const
{
    const unsigned wanted = flags & (LVNI_FOCUSED | LVNI_SELECTED);
    if (wanted == LVNI_FOCUSED)
        return m_focused > start ? m_focused : -1;
    for (int i = std::max(start + 1, 0); i < GetItemCount(); ++i)
        if ((m_items[size_t(i)].state & wanted) == wanted)
            return i;
    return -1;
}

int ListViewCtrl::SetSelectionMark(int index)
{
    const int old = m_selectionMark;
    // An index that names no item clears the mark.
    m_selectionMark = IsValid(index) ? index : -1;
    return old;
}

bool ListViewCtrl::SortItems(PFNLVCOMPARE compare, LPARAM sortData)
{
    if (!compare)
        return false;
    // Sort small (param, index) pairs, then move every item once to its place.
    std::vector<std::pair<LPARAM, int>> order(m_items.size());
    for (size_t i = 0; i < m_items.size(); ++i)
        order[i] = {m_items[i].param, int(i)};
    // The compare function gets the params of two items, not their indices. Items that compare
    // equal keep their present order.
    std::stable_sort(order.begin(), order.end(),
                     [&](const auto& a, const auto& b) { return compare(a.first, b.first, sortData) < 0; });
    std::vector<int> indices(order.size());
    std::transform(order.begin(), order.end(), indices.begin(), [](const auto& entry) { return entry.second; });
    return PermuteItems(indices);
}

// order[n] is the old index of the item that goes to place n. It must name each item exactly once;
// otherwise nothing moves and the result is false. Items A, B, C with {2, 0, 1} become C, A, B.
bool ListViewCtrl::PermuteItems(const std::vector<int>& order)
{
    if (order.size() != m_items.size())
        return false;
    std::vector<bool> seen(order.size(), false);
    for (const int index : order) {
        if (!IsValid(index) || seen[size_t(index)])
            return false;
        seen[size_t(index)] = true;
    }
    // In place along the cycles of the permutation (the seen marks are reused as "not yet placed"), so that no
    // second item table is allocated.
    for (size_t start = 0; start < order.size(); ++start) {
        if (!seen[start])
            continue;
        // Lifting out one item leaves a hole that is filled from its source, and so on round the
        // cycle. For {2, 0, 1}, place 0 takes item 2, place 2 takes item 1, and place 1 gets the
        // lifted item 0.
        Item first = std::move(m_items[start]);
        size_t target = start;
        for (auto source = size_t(order[target]); source != start; source = size_t(order[target])) {
            m_items[target] = std::move(m_items[source]);
            seen[target] = false;
            target = source;
        }
        m_items[target] = std::move(first);
        seen[target] = false;
    }
    m_rowsValid = false;
    // The mark follows its item to the place where its old index stands in order: mark 0 with {2,
    // 0, 1} becomes 1.
    if (m_selectionMark >= 0)
        m_selectionMark = int(std::find(order.begin(), order.end(), m_selectionMark) - order.begin());
    // The focus is found again by its state bit, which has moved along with the item.
    const auto focused = std::find_if(m_items.begin(), m_items.end(), [](const Item& i) { return i.state & LVIS_FOCUSED; });
    m_focused = focused == m_items.end() ? -1 : int(focused - m_items.begin());
    Repaint();
    return true;
}

// ---- group view -------------------------------------------------------------------------------------

int ListViewCtrl::EnableGroupView(bool enable)
{
    // The result tells whether the view changed: 0 when it already was as asked.
    if (m_groupView == enable)
        return 0;
    m_groupView = enable;
    GroupsChanged();
    return 1;
}

int ListViewCtrl::InsertGroup(int index, const LVGROUP& group)
{
    if (!(group.mask & LVGF_GROUPID) || group.iGroupId < 0 || HasGroup(group.iGroupId) || index < 0)
        return -1;
    Group fresh;
    fresh.id = group.iGroupId;
    if (group.mask & LVGF_HEADER)
        fresh.header = group.header;
    if (group.mask & LVGF_ALIGN)
        fresh.align = group.uAlign;
    index = std::min(index, GetGroupCount());
    // Items may carry a group id before that group exists. They are counted now, so that RowCount
    // knows whether the header has members.
    const auto members = std::count_if(m_items.begin(), m_items.end(), [&](const Item& i) { return i.group == fresh.id; });
    m_groups.insert(m_groups.begin() + index, std::move(fresh));
    m_groupSizes.insert(m_groupSizes.begin() + index, int(members));
    GroupsChanged();
    return index;
}

int ListViewCtrl::GetItemGroupId(int index) const
{
    return IsValid(index) ? m_items[size_t(index)].group : I_GROUPIDNONE;
}

bool ListViewCtrl::SetItemGroupId(int index, int groupId)
{
    if (!IsValid(index))
        return false;
    int& group = m_items[size_t(index)].group;
    if (group == groupId)
        return true;
    // Both counts move while group still holds the old id. An id that belongs to no group is
    // counted nowhere, and EnsureRows puts such an item behind the groups.
    CountInGroup(group, -1);
    CountInGroup(groupId, 1);
    group = groupId;
    GroupsChanged();
    return true;
}

int ListViewCtrl::GroupIndex(int groupId) const
{
    for (size_t g = 0; g < m_groups.size(); ++g)
        if (m_groups[g].id == groupId)
            return int(g);
    return -1;
}

void ListViewCtrl::CountInGroup(int groupId, int step)
{
    if (const int g = GroupIndex(groupId); g >= 0)
        m_groupSizes[size_t(g)] += step;
}

// To be called after a change to the groups or to an item's membership: it drops the row tables
// and refreshes what depends on the number of rows.
void ListViewCtrl::GroupsChanged()
{
    m_rowsValid = false;
    UpdateScrollRange();
    Repaint();
}

// Builds the group view's two tables on demand: m_rows from row to item and m_rowOfItem back. A
// header is stored as -1 - g, so group 0 is -1 and group 2 is -3, and values from 0 up are items.
// With items 0 and 2 in group 0 and item 1 in none, m_rows is -1, 0, 2, 1. Whoever changes items
// or groups must clear m_rowsValid.
void ListViewCtrl::EnsureRows() const
{
    if (m_rowsValid)
        return;
    // One bucket per group and a last one for the items of no group, each in item order.
    std::vector<std::vector<int>> members(m_groups.size() + 1);
    for (int i = 0; i < GetItemCount(); ++i) {
        const int g = GroupIndex(m_items[size_t(i)].group);
        members[g >= 0 ? size_t(g) : m_groups.size()].push_back(i);
    }
    m_rows.clear();
    m_rows.reserve(m_items.size() + m_groups.size());
    m_rowOfItem.assign(m_items.size(), -1);
    for (size_t g = 0; g < members.size(); ++g) {
        // A group without items gets no header; RowCount has to count by the same rule.
        if (members[g].empty())
            continue;
        if (g < m_groups.size())
            m_rows.push_back(-1 - int(g));
        for (const int i : members[g]) {
            m_rowOfItem[size_t(i)] = int(m_rows.size());
            m_rows.push_back(i);
        }
    }
    m_rowsValid = true;
}

int ListViewCtrl::RowCount() const
{
    // Counted without making the rows, so that inserting item by item stays linear.
    if (!m_groupView)
        return GetItemCount();
    // Must agree with EnsureRows: 10 items with two filled groups and an empty one make 12 rows.
    return GetItemCount() + int(std::count_if(m_groupSizes.begin(), m_groupSizes.end(), [](int n) { return n > 0; }));
}

int ListViewCtrl::RowOfItem(int index) const
{
    // Outside group view row and index are the same number, so an invalid index also comes back
    // unchanged.
    if (!m_groupView || !IsValid(index))
        return index;
    EnsureRows();
    return m_rowOfItem[size_t(index)];
}

int ListViewCtrl::ItemAtRow(int row) const
{
    if (!m_groupView)
        return row >= 0 && row < GetItemCount() ? row : -1;
    EnsureRows();
    // Header rows hold -1 and below, which max turns into a plain -1. A row out of range gives -1
    // too, so a caller that must tell the two apart compares with RowCount first, as HitTest does.
    return row >= 0 && row < int(m_rows.size()) ? std::max(m_rows[size_t(row)], -1) : -1;
}

// Walks from row in the direction of step, 1 or -1, past group headers to an item; the starting
// row counts as well. A start outside the rows gives -1.
int ListViewCtrl::ItemFrom(int row, int step) const
{
    for (; row >= 0 && row < RowCount(); row += step)
        if (const int item = ItemAtRow(row); item >= 0)
            return item;
    return -1;
}

// Sends the notification and returns whether the control still exists afterwards. On false the
// caller must return without touching a member.
bool ListViewCtrl::NotifyItem(int code, NMLISTVIEW& nm)
{
    bool alive = true;
    NotifyParent(nm.hdr, code, &alive);
    return alive;
}

void ListViewCtrl::NotifyHeader(int code, int column)
{
    NMHEADER nm;
    nm.hdr.idFrom = 0;
    nm.hdr.code = code;
    nm.iItem = column;
    // Goes to this control itself, as the owner of the header, and not to the parent.
    SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
}

// ---- geometry and scrolling -------------------------------------------------------------------------

int ListViewCtrl::HeaderHeight() const
{
    ListViewWidget* w = Widget(this);
    return w ? w->HeaderHeight() : 0;
}

int ListViewCtrl::ContentWidth() const
{
    QHeaderView* header = GetHeaderCtrl();
    return header ? header->length() : 0;
}

int ListViewCtrl::GetItemHeight() const
{
    QWidget* w = GetWidget();
    // One line of text plus a pixel. The result must stay above 0, because HitTest, Scroll and
    // GetCountPerPage divide by it.
    return w ? w->fontMetrics().height() + 1 : 14;
}

bool ListViewCtrl::GetItemRect(int index, QRect* rect, int code) const
{
    if (!IsValid(index) || !rect || !GetWidget())
        return false;
    const int h = GetItemHeight();
    const int x = -Widget(this)->horizontalScrollBar()->value();
    // With a 20-pixel header, rows of 15 pixels and top row 5, row 7 starts at 20 + 2 * 15 = 50.
    // Rows above the view get a y smaller than the header's height.
    const int y = HeaderHeight() + (RowOfItem(index) - TopRow()) * h;
    // LVIR_BOUNDS spans the columns together; other codes give the first column's width.
    const int width = code == LVIR_BOUNDS ? ContentWidth() : GetColumnWidth(0);
    *rect = QRect(x, y, width, h);
    return true;
}

bool ListViewCtrl::GetSubItemRect(int index, int subItem, int code, QRect* rect) const
{
    if (subItem < 0 || subItem >= GetColumnCount() || !GetItemRect(index, rect, LVIR_BOUNDS))
        return false;
    // For sub-item 0, LVIR_BOUNDS means the whole row, which GetItemRect has already filled in.
    if (subItem == 0 && code == LVIR_BOUNDS)
        return true;
    QHeaderView* header = GetHeaderCtrl();
    // Both terms already have the scroll position taken off, so the header's offset is added back
    // once. A section at 100, scrolled by 30, gives -30 + 70 + 30 = 70.
    rect->setLeft(rect->left() + header->sectionViewportPosition(subItem) + header->offset());
    rect->setWidth(GetColumnWidth(subItem));
    return true;
}

// Takes a point in control coordinates and returns the item there, or -1 with flags saying why.
// info must not be null, and iSubItem stays 0; SubItemHitTest finds the column.
int ListViewCtrl::HitTest(LVHITTESTINFO* info) const
{
    info->iItem = -1;
    info->iSubItem = 0;
    info->iGroup = -1;
    const int top = HeaderHeight();
    const int h = GetItemHeight();
    if (info->pt.y() < top) {
        info->flags = LVHT_ABOVE;
        return -1;
    }
    // The reverse of GetItemRect: y = 50 under a 20-pixel header, with 15-pixel rows and top row
    // 5, is row 5 + 30 / 15 = 7.
    const int row = TopRow() + (info->pt.y() - top) / h;
    const int x = info->pt.x() + Widget(this)->horizontalScrollBar()->value();
    if (row >= RowCount() || x >= ContentWidth()) {
        info->flags = LVHT_NOWHERE;
        return -1;
    }
    const int item = ItemAtRow(row);
    if (item < 0) {
        info->flags = LVHT_EX_GROUP_HEADER;
        // ItemAtRow has just brought m_rows up to date, so it can be read directly. The formula
        // undoes the header coding: -3 is group 2.
        info->iGroup = m_groups[size_t(-1 - m_rows[size_t(row)])].id;
        return -1;
    }
    info->flags = LVHT_ONITEMLABEL;
    info->iItem = item;
    return item;
}

int ListViewCtrl::HitTest(QPoint pt, unsigned* flags) const
{
    LVHITTESTINFO info;
    info.pt = pt;
    const int index = HitTest(&info);
    if (flags)
        *flags = info.flags;
    return index;
}

int ListViewCtrl::SubItemHitTest(LVHITTESTINFO* info) const
{
    const int index = HitTest(info);
    // logicalIndexAt allows for the header's offset itself, so it gets the point's x without the
    // scroll position added.
    if (index >= 0)
        info->iSubItem = GetHeaderCtrl()->logicalIndexAt(info->pt.x());
    return index;
}

// The scroll bar is the one place where the top position is kept. In group view the row may be a
// header.
int ListViewCtrl::TopRow() const
{
    ListViewWidget* w = Widget(this);
    return w ? w->verticalScrollBar()->value() : 0;
}

int ListViewCtrl::GetTopIndex() const
{
    if (!m_groupView)
        return TopRow();
    // When a header is at the top, the first item below it is the answer; 0 if there is none.
    return std::max(ItemFrom(TopRow(), 1), 0);
}

int ListViewCtrl::GetCountPerPage() const
{
    ListViewWidget* w = Widget(this);
    // Counts rows that fit whole; a row cut off at the bottom edge is left out.
    return w ? std::max(0, w->viewport()->height() / GetItemHeight()) : 0;
}

// In group view top is a row and not an item index, so headers count. The scroll bar clamps it to
// its range.
void ListViewCtrl::SetTopIndex(int top)
{
    ListViewWidget* w = Widget(this);
    if (!w)
        return;
    // UpdateScrollRange does nothing while redrawing is off, so the range may be out of date and
    // would clamp the new position wrongly. It is set here first.
    if (!m_redraw)
        w->verticalScrollBar()->setRange(0, std::max(0, RowCount() - GetCountPerPage()));
    w->verticalScrollBar()->setValue(top);
}

bool ListViewCtrl::EnsureVisible(int index, bool partialOK)
{
    if (!IsValid(index))
        return false;
    const int row = RowOfItem(index);
    const int top = TopRow();
    const int perPage = std::max(1, GetCountPerPage());
    // With partialOK the cut-off row below the last whole one counts as shown. A viewport of 100
    // pixels with 15-pixel rows has 6 whole rows and 10 pixels left, so row top + 6 qualifies.
    const bool partlyShown = partialOK && row == top + perPage &&
                             GetWidget() && Widget(this)->viewport()->height() % GetItemHeight() != 0;
    // The first item of a group comes into view with its header.
    const int upper = row > 0 && ItemAtRow(row - 1) < 0 ? row - 1 : row;
    // Scrolls no further than needed: an item above becomes the top row, or its header does, and
    // one below becomes the last whole row. With top row 0 and 6 rows per page, row 9 gives top
    // row 4.
    if (upper < top)
        SetTopIndex(upper);
    else if (row >= top + perPage && !partlyShown)
        SetTopIndex(row - perPage + 1);
    return true;
}

bool ListViewCtrl::Scroll(QSize size)
{
    ListViewWidget* w = Widget(this);
    if (!w)
        return false;
    const int h = GetItemHeight();
    // The distance is in pixels but scrolling goes by rows, so it is rounded away from zero: with
    // 15-pixel rows, 16 gives 2 rows and -16 gives -2.
    const int rows = size.height() >= 0 ? (size.height() + h - 1) / h : -((-size.height() + h - 1) / h);
    SetTopIndex(TopRow() + rows);
    w->horizontalScrollBar()->setValue(w->horizontalScrollBar()->value() + size.width());
    return true;
}

// Runs whenever the number of rows, the column widths, the font or the viewport's size changes.
// While redrawing is off it does nothing, and SetRedraw makes up for it later.
void ListViewCtrl::UpdateScrollRange()
{
    ListViewWidget* w = Widget(this);
    if (!w || !m_redraw)
        return;
    const int perPage = GetCountPerPage();
    QScrollBar* v = w->verticalScrollBar();
    // The highest top row is the one that still fills the page: 12 rows at 5 per page scroll from
    // 0 to 7. If they all fit, the range is 0 to 0.
    v->setRange(0, std::max(0, RowCount() - perPage));
    v->setPageStep(std::max(1, perPage));
    QScrollBar* hbar = w->horizontalScrollBar();
    hbar->setRange(0, std::max(0, ContentWidth() - w->viewport()->width()));
    hbar->setPageStep(std::max(1, w->viewport()->width()));
}

// While it is off, range updates and repaints are skipped, which makes long series of changes
// cheap. Both are caught up when it is switched on.
void ListViewCtrl::SetRedraw(bool redraw)
{
    if (m_redraw == redraw)
        return;
    m_redraw = redraw;
    UpdateScrollRange();
    Repaint();
}

void ListViewCtrl::Repaint()
{
    if (m_redraw && GetWidget())
        Widget(this)->viewport()->update();
}

bool ListViewCtrl::RedrawItems(int first, int last)
{
    if (!m_redraw || !GetWidget() || first > last)
        return false;
    if (m_groupView) {
        // The items of a range need not be shown together.
        Repaint();
        return true;
    }
    QRect a, b;
    // The range is clamped to start no higher than the top item and end no later than the last
    // one. In an empty list no rectangle is found and the result is false.
    if (!GetItemRect(std::max(first, GetTopIndex()), &a, LVIR_BOUNDS) || !GetItemRect(std::min(last, GetItemCount() - 1), &b, LVIR_BOUNDS))
        return false;
    const int top = HeaderHeight();
    // The rectangles count from the control's top edge, so the header's height is taken off for
    // the viewport. QRect's bottom is the last pixel inside, hence the + 1.
    Widget(this)->viewport()->update(QRect(0, a.top() - top, Widget(this)->viewport()->width(), b.bottom() - a.top() + 1));
    return true;
}

// ---- painting ---------------------------------------------------------------------------------------

void ListViewCtrl::PaintRows(DC& dc)
{
    // One more than the whole rows, for the one cut off at the bottom edge.
    const int perPage = GetCountPerPage() + 1;
    const int top = TopRow();
    const int end = std::min(RowCount(), top + perPage);
    const bool focused = GetWidget() && GetWidget()->hasFocus();
    for (int row = top; row < end; ++row) {
        const int i = ItemAtRow(row);
        if (i < 0) {
            const int h = GetItemHeight();
            // Headers have no item index for GetItemRect, so the same geometry is worked out from
            // the row. The width covers at least the viewport, even when the columns are narrower.
            const QRect rect(-Widget(this)->horizontalScrollBar()->value(), HeaderHeight() + (row - top) * h,
                             std::max(ContentWidth(), Widget(this)->viewport()->width()), h);
            DrawGroupHeader(dc, rect, m_groups[size_t(-1 - m_rows[size_t(row)])]);
            continue;
        }
        DRAWITEMSTRUCT dis;
        dis.CtlID = unsigned(GetDlgCtrlID());
        dis.itemID = unsigned(i);
        dis.hwndItem = GetSafeHwnd();
        dis.hDC = &dc;
        GetItemRect(i, &dis.rcItem, LVIR_BOUNDS);
        dis.itemData = m_items[size_t(i)].param;
        if (m_items[size_t(i)].textCallback) {
            // Asked before the state is read, so that a state the parent changes while answering
            // is drawn in this pass. It may also delete items, hence the check that follows.
            AskText(i, 0);
            if (!IsValid(i))
                return;
        }
        const unsigned state = m_items[size_t(i)].state;
        if (state & LVIS_SELECTED)
            dis.itemState |= ODS_SELECTED;
        if ((state & LVIS_FOCUSED) && focused)
            dis.itemState |= ODS_FOCUS;
        DrawItem(&dis);
        if (!IsValid(i) || TopRow() != top)
            return; // the drawing code changed the list; the next paint shows the rest
    }
}

void ListViewCtrl::DrawGroupHeader(DC& dc, const QRect& rect, const Group& group) const
{
    dc.FillSolidRect(rect, GetSysColor(COLOR_WINDOW));
    QFont bold = dc.GetFont();
    bold.setBold(true);
    const QFont old = dc.SelectFont(bold);
    dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHT));
    const QRect inner = rect.adjusted(4, 0, -4, 0);
    // Measured with the bold font already selected, so that the width fits the text as it is
    // drawn.
    const int textWidth = dc.GetTextExtent(group.header).width();
    // Right wins if both flags are set; with neither the text stands on the left.
    const bool right = group.align & LVGA_HEADER_RIGHT;
    const bool centre = !right && (group.align & LVGA_HEADER_CENTER);
    const int textLeft = right ? inner.right() - textWidth : centre ? inner.center().x() - textWidth / 2 : inner.left();
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.ExtTextOut(textLeft, rect.top(), ETO_CLIPPED, inner, group.header);
    dc.SelectFont(old);
    // A line through the rest of the row, as the list view separates its groups.
    const QPen pen = dc.SelectPen(QPen(GetSysColor(COLOR_BTNSHADOW), 1));
    const int y = rect.center().y();
    // The line keeps 4 pixels away from the text and is left out on a side without room, so
    // left-aligned text has it on the right alone.
    if (textLeft > inner.left() + 4) {
        dc.MoveTo(inner.left(), y);
        dc.LineTo(textLeft - 4, y);
    }
    if (textLeft + textWidth + 4 < inner.right()) {
        dc.MoveTo(textLeft + textWidth + 4, y);
        dc.LineTo(inner.right(), y);
    }
    dc.SelectPen(pen);
}

// With LVS_OWNERDRAWFIXED the parent draws the row in answer to WM_DRAWITEM. The structure is
// passed by address and is valid just for that call.
void ListViewCtrl::DrawItem(DRAWITEMSTRUCT* dis)
{
    if (GetStyle() & LVS_OWNERDRAWFIXED) {
        if (Wnd* parent = GetParent())
            parent->SendMessage(WM_DRAWITEM, WPARAM(dis->CtlID), reinterpret_cast<LPARAM>(dis));
        return;
    }
    DrawDefault(*dis);
}

void ListViewCtrl::DrawDefault(const DRAWITEMSTRUCT& dis)
{
    DC& dc = *dis.hDC;
    const bool selected = dis.itemState & ODS_SELECTED;
    // Without the focus a selected row looks like any other unless LVS_SHOWSELALWAYS is set. That
    // is why the widget repaints when the focus comes or goes.
    const bool showSelection = selected && (GetStyle() & LVS_SHOWSELALWAYS || (GetWidget() && GetWidget()->hasFocus()));
    dc.FillSolidRect(dis.rcItem, GetSysColor(showSelection ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    dc.SetTextColor(GetSysColor(showSelection ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    for (int col = 0; col < GetColumnCount(); ++col) {
        QRect cell;
        GetSubItemRect(int(dis.itemID), col, LVIR_LABEL, &cell);
        const int format = GetColumnFormat(col);
        const unsigned align = format == LVCFMT_RIGHT ? TA_RIGHT : format == LVCFMT_CENTER ? TA_CENTER : TA_LEFT;
        dc.SetTextAlign(align | TA_TOP);
        // x is the point the alignment refers to: the right edge, the centre or the left edge of
        // the cell, with 2 pixels of padding at the edges. Longer text is clipped to the cell.
        const int x = align == TA_RIGHT ? cell.right() - 2 : align == TA_CENTER ? cell.center().x() : cell.left() + 2;
        dc.ExtTextOut(x, cell.top(), ETO_CLIPPED, cell.adjusted(2, 0, -2, 0), GetItemText(int(dis.itemID), col));
    }
}

// ---- the user's mouse and keys ----------------------------------------------------------------------

void ListViewCtrl::SelectRange(int from, int to)
{
    if (!IsValid(from) || !IsValid(to))
        return;
    // The range runs over display rows, not indices, so in group view it covers what lies between
    // the two items on screen. Items outside it are deselected in the same pass.
    int first = RowOfItem(from), last = RowOfItem(to);
    if (first > last)
        std::swap(first, last);
    for (int i = 0; i < GetItemCount(); ++i) {
        const int row = RowOfItem(i);
        SetItemState(i, row >= first && row <= last ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
}

// Moves the focus to an item and brings it into view. Shift selects from the mark to the item,
// Ctrl moves the focus alone, and otherwise the item becomes the single selected one and the new
// mark. Single-selection lists ignore both keys.
void ListViewCtrl::MoveFocusTo(int index, unsigned keys)
{
    const bool single = GetStyle() & LVS_SINGLESEL;
    if (!single && (keys & MK_SHIFT)) {
        const int mark = m_selectionMark >= 0 ? m_selectionMark : index;
        SelectRange(mark, index);
        SetItemState(index, LVIS_FOCUSED, LVIS_FOCUSED);
        // The mark stays put, so that further Shift steps start from the same end: with mark 2,
        // Shift on 6 selects 2 to 6, and then Shift on 4 leaves 2 to 4.
        m_selectionMark = mark;
    } else if (!single && (keys & MK_CONTROL)) {
        SetItemState(index, LVIS_FOCUSED, LVIS_FOCUSED);
    } else {
        // Just the selected items are visited, so the parent is not bothered about the others.
        for (int other = GetNextItem(-1, LVNI_SELECTED); other >= 0; other = GetNextItem(other, LVNI_SELECTED))
            if (other != index)
                SetItemState(other, 0, LVIS_SELECTED);
        SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_selectionMark = index;
    }
    EnsureVisible(index, false);
}

// Takes the focus, updates the selection and then reports NM_CLICK or NM_RCLICK, also for a click
// that hit no item; the index is then -1.
void ListViewCtrl::Click(QPoint pt, unsigned keys, bool right)
{
    if (QWidget* w = GetWidget())
        w->setFocus(Qt::MouseFocusReason);
    const Handle self = GetSafeHwnd();
    unsigned where = 0;
    const int index = HitTest(pt, &where);
    if (index < 0) {
        // Empty space takes the selection away; a group header leaves it.
        if (!(keys & (MK_SHIFT | MK_CONTROL)) && !(where & LVHT_EX_GROUP_HEADER))
            SetItemState(-1, 0, LVIS_SELECTED);
    } else if (right) {
        // A right click on a selected item keeps the whole selection and moves the focus alone; on
        // another item it selects just that one.
        if (!GetItemState(index, LVIS_SELECTED))
            MoveFocusTo(index, 0);
        else
            SetItemState(index, LVIS_FOCUSED, LVIS_FOCUSED);
    } else if ((keys & MK_CONTROL) && !(keys & MK_SHIFT) && !(GetStyle() & LVS_SINGLESEL)) {
        // XOR flips the selection bit while the focus bit is set either way: an unselected item
        // gets both, a selected one keeps the focus alone.
        SetItemState(index, (GetItemState(index, LVIS_SELECTED) ^ LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_selectionMark = index;
    } else {
        MoveFocusTo(index, keys);
    }
    // The state changes above run parent code that may have destroyed this control; then there is
    // nothing left to report from.
    if (Handle::Lookup(self) != this)
        return;
    NMLISTVIEW nm;
    nm.iItem = index;
    nm.ptAction = pt;
    NotifyParent(nm.hdr, right ? NM_RCLICK : NM_CLICK);
}

// Returns the item that a key leads to, or -1 for a key that does not move the focus. It works in
// rows and skips group headers, and changes nothing itself.
int ListViewCtrl::KeyTarget(int vk) const
{
    if (GetItemCount() == 0)
        return -1;
    const int last = RowCount() - 1;
    const int row = m_focused >= 0 ? RowOfItem(m_focused) : -1;
    const int first = ItemFrom(0, 1);
    const int page = std::max(1, GetCountPerPage());
    switch (vk) {
    case VK_DOWN:
    {
        // Without a focused item row is -1, so Down starts at row 0. At the end of the list the
        // focus stays where it is.
        const int below = ItemFrom(row + 1, 1);
        return below >= 0 ? below : m_focused;
    }
    case VK_UP:
    {
        const int above = ItemFrom(row - 1, -1);
        // Up on the topmost item stays there; without a focused item it goes to the first one.
        return above >= 0 ? above : row >= 0 ? m_focused : first;
    }
    case VK_HOME: return first;
    case VK_END: return ItemFrom(last, -1);
    // A page moves by one row less than fits, so the old row stays in view: from row 2 with 5 rows
    // per page to row 6, and VK_PRIOR leads back to 2. If a header is there, the search goes on
    // towards the starting row.
    case VK_NEXT: return row < 0 ? first : ItemFrom(std::min(row + page - 1, last), -1);
    case VK_PRIOR: return row < 0 ? first : ItemFrom(std::max(row - page + 1, 0), 1);
    default: return -1;
    }
}

int ListViewCtrl::GetDlgCode() const
{
    // Tells a dialog to leave the arrow keys to this control instead of using them to move between
    // controls.
    return DLGC_WANTARROWS;
}

// Maps the LVM_ messages to the methods of the same purpose, so a caller with just a handle gets
// the same checks and notifications. Other messages go to the base.
LRESULT ListViewCtrl::WindowProc(uint message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case LVM_GETITEMCOUNT: return GetItemCount();
    case LVM_DELETEITEM: return DeleteItem(int(wParam)) ? 1 : 0;
    case LVM_DELETEALLITEMS: return DeleteAllItems() ? 1 : 0;
    case LVM_GETNEXTITEM: return GetNextItem(int(wParam), unsigned(lParam));
    case LVM_ENSUREVISIBLE: return EnsureVisible(int(wParam), lParam != 0) ? 1 : 0;
    case LVM_SCROLL: return Scroll(QSize(int(wParam), int(lParam))) ? 1 : 0;
    case LVM_GETTOPINDEX: return GetTopIndex();
    case LVM_GETCOUNTPERPAGE: return GetCountPerPage();
    case LVM_GETSELECTEDCOUNT: return GetSelectedCount();
    case LVM_GETSELECTIONMARK: return GetSelectionMark();
    case LVM_SETITEMCOUNT: SetItemCount(int(wParam)); return 1;
    case LVM_GETITEMSTATE: return GetItemState(int(wParam), unsigned(lParam));
    case LVM_SETITEMSTATE:
    {
        const auto* item = reinterpret_cast<const LVITEM*>(lParam);
        // Of the structure just state and stateMask are used; the index comes from wParam, where
        // -1 means the whole list.
        return item && SetItemState(int(wParam), item->state, item->stateMask) ? 1 : 0;
    }
    // The compare function travels in lParam, and wParam is the value handed on to it.
    case LVM_SORTITEMS: return SortItems(reinterpret_cast<PFNLVCOMPARE>(lParam), LPARAM(wParam)) ? 1 : 0;
    case WM_SETREDRAW: SetRedraw(wParam != 0); return 0;
    default: return Ctrl::WindowProc(message, wParam, lParam);
    }
}

// The list's own reaction to mouse, keys and focus. Points in lParam are control coordinates, as
// SendMouse makes them.
LRESULT ListViewCtrl::DefWindowProc(uint message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN: Click(PointOfListViewCtrl(lParam), unsigned(wParam), false); return 0;
    case WM_RBUTTONDOWN: Click(PointOfListViewCtrl(lParam), unsigned(wParam), true); return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    {
        NMLISTVIEW nm;
        nm.ptAction = PointOfListViewCtrl(lParam);
        // The selection is left alone: Qt delivers an ordinary press before the double click, and
        // Click has already dealt with that one.
        nm.iItem = HitTest(nm.ptAction);
        NotifyParent(nm.hdr, message == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_RDBLCLK);
        return 0;
    }
    case WM_KEYDOWN:
    {
        NMLVKEYDOWN nm;
        nm.wVKey = int(wParam);
        bool alive = true;
        // The parent hears of the key before the list acts on it, so its handler still sees the
        // old focus and selection.
        NotifyParent(nm.hdr, LVN_KEYDOWN, &alive);
        if (alive && wParam == VK_SPACE)
            SpaceKey();
        // Space has no target, so SpaceKey is its whole effect here.
        const int target = alive ? KeyTarget(int(wParam)) : -1;
        if (target < 0)
            return 0;
        unsigned keys = 0;
        // Shift and Ctrl are not part of a key message, so they come from the tracked keyboard
        // state.
        if (KeyState::Instance().IsDown(VK_SHIFT))
            keys |= MK_SHIFT;
        if (KeyState::Instance().IsDown(VK_CONTROL))
            keys |= MK_CONTROL;
        MoveFocusTo(target, keys);
        return 0;
    }
    case WM_CHAR: TypeAhead(QChar(char16_t(wParam))); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    {
        NMHDR nm;
        NotifyParent(nm, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
        return 0;
    }
    default: return Ctrl::DefWindowProc(message, wParam, lParam);
    }
}

// Ctrl+Space flips the selection of the focused item and leaves the others alone. In a
// single-selection list, or without Ctrl, the item becomes the one selected.
void ListViewCtrl::SpaceKey()
{
    const int focused = m_focused;
    if (focused < 0)
        return;
    if (KeyState::Instance().IsDown(VK_CONTROL) && !(GetStyle() & LVS_SINGLESEL))
        SetItemState(focused, GetItemState(focused, LVIS_SELECTED) ^ LVIS_SELECTED, LVIS_SELECTED);
    else
        MoveFocusTo(focused, 0);
}

// Finds items by their first letters. Characters that follow each other within kTypeAheadMs
// lengthen the search text; a longer pause starts a new one.
void ListViewCtrl::TypeAhead(QChar ch)
{
    if (!ch.isPrint() || GetItemCount() == 0)
        return;
    const qint64 now = Clock::Current().Milliseconds();
    const bool extend = !m_search.isEmpty() && now - m_lastCharMs < kTypeAheadMs;
    m_lastCharMs = now;
    if (!extend && ch == QLatin1Char(' '))
        return; // a blank starts no search: it is the Space key
    m_search = extend ? m_search + ch : QString(ch);
    // A new search starts after the focused item, so repeating a letter walks its items.
    const int focusedRow = m_focused >= 0 ? RowOfItem(m_focused) : -1;
    // A longer text starts at the focused row itself, which may still match: after "b" has found
    // "bed" in row 3, "be" stays there. A new search from row 3 starts at row 4.
    const int start = extend ? std::max(focusedRow, 0) : focusedRow + 1;
    const int found = FindByPrefix(m_search, start);
    if (found >= 0)
        MoveFocusTo(found, 0);
}

int ListViewCtrl::FindByPrefix(const QString& prefix, int startRow) const
{
    const int count = RowCount();
    for (int n = 0; n < count; ++n) {
        // Wraps round at the end, so each row is tried once: from row 4 of 5 the order is 4, 0, 1,
        // 2, 3. A start equal to the count begins at row 0.
        const int index = ItemAtRow((startRow + n) % count);
        // Headers are passed over. For callback items each comparison asks the parent for the
        // text.
        if (index >= 0 && GetItemText(index, 0).startsWith(prefix, Qt::CaseInsensitive))
            return index;
    }
    return -1;
}
} // namespace kxw
