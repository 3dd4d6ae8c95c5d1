// KxNASLoadOrderList: the criteria order of the NAS import pages.

#include "imex/ui/KxNASLoadOrderList.h"

#include "list/ui/KxListCtrl.h"
#include "platform/KxStringTable.h"
#include "platform/KxWnd.h"

#include <QStringList>

// The order of the criteria is nothing but the order of the list's rows: Create fills them, Move
// takes one out and puts it back one place further, and Letters reads them off from the bottom.
// Enable keeps the on state, and Move hands that state back to Enable so that the two buttons
// follow the row's new place. Without a list, Move does nothing and Letters gives its fallback.
KxNASLoadOrderList::KxNASLoadOrderList(unsigned upId, unsigned downId) : m_upId(upId), m_downId(downId) {}

KxNASLoadOrderList::~KxNASLoadOrderList()
{
    if (m_pList) m_pList->DeleteAllItems();
}

void KxNASLoadOrderList::Create(kxw::Wnd* page, unsigned id, unsigned titleId, unsigned rowsId)
{
    m_pPage = page;
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(id, page, nullptr)) return;
    m_pList = std::move(list);
    m_pList->SetTitle(titleId, 1.0);
    m_pList->SetListMode(0, 0);
    const QStringList names = kxw::StringTable::Load(rowsId).split(u'|');
    for (qsizetype i = 0; i < names.size(); ++i)
        m_pList->InsertItem(int(i), names.at(i), std::uint64_t(i), 0);
    m_pList->SetCurSel(0);
}

void KxNASLoadOrderList::Enable(bool on)
{
    m_on = on;
    if (m_pList) m_pList->EnableWindow(on);
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    const int last = m_pList ? m_pList->GetItemCount() - 1 : -1;
    if (!m_pPage) return;
    if (kxw::Wnd* up = m_pPage->GetDlgItem(m_upId)) up->EnableWindow(on && row > 0);
    if (kxw::Wnd* down = m_pPage->GetDlgItem(m_downId)) down->EnableWindow(on && row >= 0 && row < last);
}

void KxNASLoadOrderList::Move(int step)
{
    if (!m_pList) return;
    const int row = m_pList->GetCurSel();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= m_pList->GetItemCount()) return;
    // Text and key are read first because DeleteItem removes the row; the target index then fits
    // the shortened list in both directions.
    const QString text = m_pList->GetItemText(row, 0);
    const std::uint64_t key = m_pList->GetKey(row);
    m_pList->DeleteItem(row);
    m_pList->InsertItem(target, text, key, 0);
    m_pList->SetCurSel(target);
    Enable(m_on);
}

QString KxNASLoadOrderList::Letters(const QString& fallback) const
{
    if (!m_pList) return fallback;
    QStringList letters;
    // Rows Alpha, Beta, Gamma from the top give "G|B|A".
    for (int row = m_pList->GetItemCount() - 1; row >= 0; --row)
        letters << m_pList->GetItemText(row, 0).left(1);
    return letters.join(u'|');
}
