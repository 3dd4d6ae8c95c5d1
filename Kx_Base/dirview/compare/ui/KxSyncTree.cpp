// KxSyncTree: the coupling of the comparison trees.

#include "dirview/compare/ui/KxSyncTree.h"

#include <QHeaderView>
#include <QScrollBar>

KxSyncTree::KxSyncTree(int role, QWidget* parent) : QTreeWidget(parent), m_nRole(role)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(role == 3 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // the same height of the rows' area in all three
    if (role == 3) {
        setIndentation(6);
        setRootIsDecorated(false);
    }
    connect(this, &QTreeWidget::itemSelectionChanged, this, &KxSyncTree::FollowSelection);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { FollowExpansion(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { FollowExpansion(item, false); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &KxSyncTree::FollowScroll);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        ForPartners([value](KxSyncTree& partner) { partner.horizontalScrollBar()->setValue(value); });
    });
}

void KxSyncTree::Couple(KxSyncTree* a, KxSyncTree* b, KxSyncTree* c)
{
    a->m_pPartners = {b, c};
    b->m_pPartners = {a, c};
    c->m_pPartners = {a, b};
}

int KxSyncTree::EntryOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

void KxSyncTree::MapRow(int entry, QTreeWidgetItem* item)
{
    item->setData(0, Qt::UserRole, entry);
    if (static_cast<size_t>(entry) >= m_rows.size())
        m_rows.resize(static_cast<size_t>(entry) + 1, nullptr);
    m_rows[static_cast<size_t>(entry)] = item;
}

void KxSyncTree::ClearRows()
{
    clear();
    m_rows.clear();
}

QTreeWidgetItem* KxSyncTree::FindRow(int entry) const
{
    return entry >= 0 && static_cast<size_t>(entry) < m_rows.size() ? m_rows[static_cast<size_t>(entry)] : nullptr;
}

void KxSyncTree::ForPartners(const std::function<void(KxSyncTree&)>& step)
{
    if (m_bBusy)
        return;
    for (KxSyncTree* partner : m_pPartners) {
        if (!partner)
            continue;
        partner->m_bBusy = true;
        step(*partner);
        partner->m_bBusy = false;
    }
}

void KxSyncTree::FollowSelection()
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return;
    const int entry = EntryOf(selected.first());
    ForPartners([entry](KxSyncTree& partner) {
        if (QTreeWidgetItem* row = partner.FindRow(entry))
            partner.setCurrentItem(row);
    });
}

void KxSyncTree::FollowExpansion(QTreeWidgetItem* item, bool expanded)
{
    const int entry = EntryOf(item);
    ForPartners([entry, expanded](KxSyncTree& partner) {
        if (QTreeWidgetItem* row = partner.FindRow(entry))
            row->setExpanded(expanded);
    });
}

void KxSyncTree::FollowScroll(int value)
{
    ForPartners([value](KxSyncTree& partner) { partner.verticalScrollBar()->setValue(value); });
}
