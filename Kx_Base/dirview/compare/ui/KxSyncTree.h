#pragma once
// KxSyncTree: one of the three coupled trees of the directory comparison (left folder, right folder,
// operations), a tree control on a placeholder of the comparison dialog. Partners follow each other's
// selection, expansion and vertical scrolling, so the three read like the columns of one table; the row
// height is the same in all three. Each row carries the index of its comparison entry.
//
// To the parent: the tree control's selection change, NM_SETFOCUS when the tree takes the focus, NM_DBLCLK
// on a double click of a row and NM_RCLICK when a row is clicked with the right button (the row is made the
// current one first; the dialog hands the tree its right-button presses, RightClickAt).

#include "platform/KxTreeCtrl.h"

#include <array>
#include <functional>
#include <vector>

class KxSyncTree : public kxw::TreeCtrl
{
public:
    /// role: 1 left, 2 right, 3 operations.
    explicit KxSyncTree(int role);

    int GetRole() const { return m_nRole; }
    /// Couples the trees (each with the other two).
    static void Couple(KxSyncTree* a, KxSyncTree* b, KxSyncTree* c);
    /// Appends the row of the entry below parent (null: a root row).
    Item InsertRow(int entry, const QString& text, const QIcon& icon, Item parent);
    /// The row of the same entry in this tree.
    Item FindRow(int entry) const;
    static int EntryOf(const Item item);
    void ClearRows();
    /// Turns repainting off and on around a refill.
    void SetRedraw(bool on);
    /// The entry of the current row, -1 for none.
    int GetSelectedEntry() const;
    /// A press of the right button at the screen point: a row there becomes the current one and the parent
    /// gets NM_RCLICK; false when the point lies on no row of this tree.
    bool RightClickAt(const QPoint& screen);

    kxw::LRESULT DefWindowProc(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam) override;

protected:
    QWidget* CreateWidget() override;
    void ConnectWidget() override;

private:
    QTreeWidget* Tree() const;
    void ForPartners(const std::function<void(KxSyncTree&)>& step);
    void FollowSelection();
    void FollowExpansion(Item item, bool expanded);
    void FollowScroll(int value);

    int m_nRole;
    std::array<KxSyncTree*, 2> m_pPartners{nullptr, nullptr};
    bool m_bBusy = false;
    std::vector<Item> m_rows;
};
