/*
 * Drives a QListWidget as a list box control. Entries and the current row live in the widget,
 * which the methods look up through list(); without one they return -1, 0 or an empty value, or do
 * nothing. Changes made by code run under a Programmatic guard that the signal handlers test, so
 * that Qt's signals reach the parent just for the user's own actions.
 */
#include "platform/KxListBox.h"

#include "platform/KxMessages.h"

#include <QFontMetrics>
#include <QListWidget>

namespace kxw
{
QWidget* ListBox::CreateWidget()
{
    auto* widget = new QListWidget;
    widget->setSelectionMode(QAbstractItemView::SingleSelection);
    widget->setUniformItemSizes(true);
    return widget;
}

QListWidget* ListBox::list() const
{
    return qobject_cast<QListWidget*>(GetWidget());
}

void ListBox::ApplyStyle()
{
    Ctrl::ApplyStyle();
    ApplyColumns();
}

void ListBox::ApplyColumns()
{
    QListWidget* widget = list();
    if (!widget) return;
    const bool columns = (GetStyle() & ws::LbsMultiColumn) != 0;
    widget->setFlow(columns ? QListView::TopToBottom : QListView::LeftToRight);
    widget->setWrapping(columns);
    widget->setResizeMode(QListView::Adjust);
    widget->setHorizontalScrollBarPolicy(columns ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    widget->setVerticalScrollBarPolicy(columns ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (!columns) {
        // An invalid size switches the grid off, so cells from an earlier multi-column style do
        // not stay behind.
        widget->setGridSize(QSize());
        return;
    }
    // Without a width from SetColumnWidth a column is 16 average characters wide: at 7 pixels
    // each, 112.
    const int width = m_columnWidth > 0 ? m_columnWidth : 16 * QFontMetrics(widget->font()).averageCharWidth();
    widget->setGridSize(QSize(width, QFontMetrics(widget->font()).height() + 2));
}

void ListBox::ConnectWidget()
{
    QListWidget* widget = list();
    if (!widget) return;
    QObject::connect(widget, &QListWidget::currentRowChanged, Context(), [this](int) {
        if (!m_programmatic && !m_creating) NotifyParent(kxm::LBN_SELCHANGE);
    });
    QObject::connect(widget, &QListWidget::itemDoubleClicked, Context(), [this](QListWidgetItem*) {
        if (!m_programmatic && !m_creating) NotifyParent(kxm::LBN_DBLCLK);
    });
}

int ListBox::AddString(const QString& text)
{
    return InsertString(-1, text);
}

int ListBox::InsertString(int index, const QString& text)
{
    QListWidget* widget = list();
    // An index equal to the count appends: with 3 entries, 3 and -1 both give 3, while 4 fails.
    if (!widget || index > widget->count()) return -1;
    Programmatic quiet(*this);
    const int at = index < 0 ? widget->count() : index;
    widget->insertItem(at, text);
    return at;
}

int ListBox::DeleteString(int index)
{
    QListWidget* widget = list();
    if (!widget || index < 0 || index >= widget->count()) return -1;
    Programmatic quiet(*this);
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete widget->takeItem(index);
    return widget->count();
}

void ListBox::ResetContent()
{
    if (QListWidget* widget = list()) {
        Programmatic quiet(*this);
        widget->clear();
    }
}

int ListBox::GetCount() const
{
    const QListWidget* widget = list();
    return widget ? widget->count() : 0;
}

QString ListBox::GetText(int index) const
{
    const QListWidget* widget = list();
    const QListWidgetItem* item = widget ? widget->item(index) : nullptr;
    return item ? item->text() : QString();
}

int ListBox::GetCurSel() const
{
    const QListWidget* widget = list();
    if (!widget) return -1;
    // The current row, which a click changes before the selection follows (the moment the parent hears of it).
    return widget->currentRow();
}

int ListBox::SetCurSel(int index)
{
    QListWidget* widget = list();
    // -1 passes this check and clears the selection below; its result equals that of a refused
    // index.
    if (!widget || index < -1 || index >= widget->count()) return -1;
    Programmatic quiet(*this);
    if (index < 0) {
        widget->clearSelection();
        widget->setCurrentRow(-1);
        return -1;
    }
    widget->setCurrentRow(index);
    widget->scrollToItem(widget->item(index));
    return index;
}

void ListBox::SetColumnWidth(int pixels)
{
    m_columnWidth = pixels;
    ApplyColumns();
}

QRect ListBox::GetItemRect(int index) const
{
    const QListWidget* widget = list();
    const QListWidgetItem* item = widget ? widget->item(index) : nullptr;
    return item ? widget->visualItemRect(item) : QRect();
}

void ListBox::UserSelect(int index, bool doubleClick)
{
    QListWidget* widget = list();
    if (!widget || !widget->isEnabled() || index < 0 || index >= widget->count()) return;
    {
        // Silences currentRowChanged, so the parent gets exactly the LBN_SELCHANGE sent below,
        // even when the entry was already current. The guard ends before the parent's code runs.
        Programmatic quiet(*this);
        widget->setCurrentRow(index);
    }
    // After a zero result this object is not touched again.
    if (!NotifyParent(kxm::LBN_SELCHANGE)) return;
    if (doubleClick) NotifyParent(kxm::LBN_DBLCLK);
}
} // namespace kxw
