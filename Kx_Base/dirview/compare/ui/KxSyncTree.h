#pragma once
// KxSyncTree: one of the three coupled trees of the directory comparison (left folder, right folder,
// operations). Partners follow each other's selection, expansion and vertical scrolling, so the three
// read like the columns of one table; the row height is the same in all three.

#include <QTreeWidget>
#include <array>
#include <functional>
#include <vector>

class KxSyncTree : public QTreeWidget
{
public:
    /// role: 1 left, 2 right, 3 operations.
    KxSyncTree(int role, QWidget* parent);

    int GetRole() const { return m_nRole; }
    /// Couples the trees (each with the other two).
    static void Couple(KxSyncTree* a, KxSyncTree* b, KxSyncTree* c);
    /// The row of the same entry (item data: entry index) in this tree.
    QTreeWidgetItem* FindRow(int entry) const;
    static int EntryOf(const QTreeWidgetItem* item);
    void MapRow(int entry, QTreeWidgetItem* item);
    void ClearRows();

private:
    void ForPartners(const std::function<void(KxSyncTree&)>& step);
    void FollowSelection();
    void FollowExpansion(QTreeWidgetItem* item, bool expanded);
    void FollowScroll(int value);

    int m_nRole;
    std::array<KxSyncTree*, 2> m_pPartners{nullptr, nullptr};
    bool m_bBusy = false;
    std::vector<QTreeWidgetItem*> m_rows;
};
