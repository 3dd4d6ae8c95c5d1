#pragma once
// KxNASLoadOrderList: the small list of the NAS import pages that orders the criteria of the features (the accuracy
// attributes of points, the functions and data origins of lines) with its up and down buttons; the bottom row
// counts first. The page creates it on its placeholder and routes the buttons to Move.
//
// UI thread only.

#include <QString>
#include <memory>

class KxListCtrl;
namespace kxw
{
class Wnd;
}

class KxNASLoadOrderList
{
public:
    KxNASLoadOrderList(unsigned upId, unsigned downId);
    ~KxNASLoadOrderList();

    /// The list on placeholder `id` of `page` with the title and the rows of the strings (rows "|"-separated),
    /// the first row selected.
    void Create(kxw::Wnd* page, unsigned id, unsigned titleId, unsigned rowsId);
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// Moves the selected row one up (-1) or down (1) and updates the buttons.
    void Move(int step);
    /// The list and its buttons usable or not; the buttons only where the selected row can move.
    void Enable(bool on);
    /// The first letters of the rows from the bottom row up, joined by "|"; `fallback` before the list exists.
    QString Letters(const QString& fallback) const;

private:
    kxw::Wnd* m_pPage = nullptr;
    unsigned m_upId;
    unsigned m_downId;
    bool m_on = true;
    std::unique_ptr<KxListCtrl> m_pList;
};
