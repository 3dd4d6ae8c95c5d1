// KxTachyPage3AttList: the page's window, its list of feature attributes and the numbering of ticked
// rows.

#include "stdfile/ui/KxTachyPage3AttList.h"

#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

using namespace kxw;
using namespace kxw::tpl;

// Lets the user tick feature attributes and number them, and keeps the choice in a stored text.
// FillList takes the keys, InsertRows merges them with the parsed text, and ReadList writes the
// rows back to the map and the text. Check and number follow each other in both directions:
// ticking fills in a free number, and editing a number sets the tick. Since the handlers change
// the list themselves, m_bUpdating marks such changes so that they are not handled again.
KXW_REGISTER_RESOURCES(KxTachyPage3AttList)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(5760, u"Attribute").font(u"Microsoft Sans Serif", 8)
                    .label(5661, u"zu transferierende Attribute anhaken")
                    .placeholder(5760, Kind::ListView));
}

namespace
{
constexpr int kNumberColumn = 2;
/// Distance (pixels) of the list from the page's right and bottom edges.
constexpr int kListMargin = 6;
} // namespace

KxTachyPage3AttList::KxTachyPage3AttList()
    : KxPropertyPage(kTemplateId)
{
}

KxTachyPage3AttList::~KxTachyPage3AttList() = default;

bool KxTachyPage3AttList::OnInitDialog()
{
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(unsigned(kListId), this, nullptr)) {
        m_pList->SetTitle(kxframework::Text(5760, QStringLiteral("Feature|Attribut   |Nr.")), 1);
        m_pList->SetListMode(1, 0);
        m_pList->EnableEdit(kxframework::Text(5761, QStringLiteral("||ORTELA Attributnummer")), nullptr, 2, 1, 0);
        m_pList->SetSortModus(0, 1, 1);
        m_pList->SetSortModus(1, 1, 1);
        m_pList->SetSortModus(kNumberColumn, 3, 1);
        InsertRows();
    } else {
        // After a failed creation the page behaves as if it had never been shown: FillList only
        // keeps its arguments, ReadList works from the stored text and CheckAttributeIndexes
        // passes.
        m_pList.reset();
    }
    return KxPropertyPage::OnInitDialog();
}

// ---- filling and reading ------------------------------------------------------------------------------

void KxTachyPage3AttList::FillList(const NameSet& keys, int dropColumns)
{
    // Kept in members so that the call may come before the window exists; OnInitDialog then makes
    // the rows. SetStoredList has to come before the rows are made, because a later change of the
    // text does not reach them.
    m_pendingKeys = keys;
    m_bDropColumns = dropColumns;
    if (m_pList)
        InsertRows();
}

void KxTachyPage3AttList::InsertRows()
{
    if (m_bDropColumns)
        HideColumns();
    // The map is rebuilt from the stored text, so numbers typed since the last ReadList are lost
    // when the list is filled again.
    m_map = ParseStoredList(m_strList);
    m_bUpdating = true;
    m_pList->DeleteAllItems();
    for (const QString& key : m_pendingKeys) {
        // An existing entry is left alone and a new key gets an empty number. With "Tree|Height|3"
        // stored, the key "Tree|Height|" gives a ticked row with 3; a key not yet stored gives an
        // unticked row without number.
        const auto [entry, added] = m_map.try_emplace(key);
        const QString& number = entry->second;
        m_pList->InsertItem(m_pList->GetItemCount(), key + number, 0, number.isEmpty() ? 0 : 1);
    }
    m_bUpdating = false;
}

void KxTachyPage3AttList::HideColumns()
{
    // The feature and number columns keep their texts (the rows are read back whole) but no width.
    const int width = m_pList->GetClientRect().width();
    m_pList->SetColumnWidths(QStringLiteral("%1|0|%1|0|").arg(width));
}

void KxTachyPage3AttList::ReadList(NameSet& entries)
{
    entries.clear();
    if (!m_pList) {
        // The page was never shown: its rows would be those FillList makes from the stored list.
        m_map = ParseStoredList(m_strList);
        for (const QString& key : m_pendingKeys) {
            // A number stands for a tick here, just as InsertRows ticks exactly the rows that have
            // one. New keys enter the map with an empty number, as they would with a window.
            const QString& number = m_map.try_emplace(key).first->second;
            if (!number.isEmpty())
                entries.insert(key + number);
        }
        m_strList = JoinStoredList(m_map);
        return;
    }
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const QString key = KeyOfRow(row);
        const QString number = NumberOfRow(row);
        if (m_pList->GetCheck(row) == 1)
            entries.insert(key + number);
        // Only keys that have a row are overwritten, so entries belonging to attributes of other
        // files survive in the map and go back into the text. Unticked rows hand over their number
        // too.
        m_map[key] = number;
    }
    m_strList = JoinStoredList(m_map);
}

// Looks at ticked rows only and corrects nothing; the caller has to act on false. With a maximum
// of 20, the texts "0", "21" and "x" count as bad, while "7" and an empty text pass.
bool KxTachyPage3AttList::CheckAttributeIndexes()
{
    if (!m_pList)
        return true;
    std::vector<QString> numbers;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (m_pList->GetCheck(row) == 1)
            numbers.push_back(NumberOfRow(row));
    }
    const int maxAtt = KxObjectTypes::GetMaxAtt();
    const int bad = CountBadNumbers(numbers, maxAtt);
    if (bad == 0)
        return true;
    QueryBox("Tachy", 0, 1090, 0,
             kxframework::Text(7552, QStringLiteral("In %d Zeilen der Liste liegt der Attributindex außerhalb des "
                                                    "erlaubten Bereichs von %d bis %d. Bitte korrigieren Sie Ihre "
                                                    "Einträge.")),
             bad, 1, maxAtt);
    return false;
}

// Rebuilds the key exactly as the map holds it, with a '|' after both columns. Without the closing
// bar, ReadList would add a second entry instead of updating the stored one.
QString KxTachyPage3AttList::KeyOfRow(int row) const
{
    return m_pList->GetItemText(row, 0) + u'|' + m_pList->GetItemText(row, 1) + u'|';
}

QString KxTachyPage3AttList::NumberOfRow(int row) const
{
    return m_pList->GetItemText(row, kNumberColumn);
}

std::vector<int> KxTachyPage3AttList::UsedNumbers(int except) const
{
    const int maxAtt = KxObjectTypes::GetMaxAtt();
    std::vector<int> used;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (row == except || m_pList->GetCheck(row) != 1)
            continue;
        // A text that is no integer gives 0 and is dropped by the range test. Numbers outside the
        // range are of no interest, since SmallestFreeNumber tries only 1 to maxAtt.
        const int number = NumberOfRow(row).trimmed().toInt();
        if (number >= 1 && number <= maxAtt)
            used.push_back(number);
    }
    return used;
}

// ---- messages -----------------------------------------------------------------------------------------

LRESULT KxTachyPage3AttList::OnListCheck(WPARAM wParam, LPARAM)
{
    const ListCheck check = ListCheck::decode(wParam);
    // Only a plain tick or untick of an existing row goes on; the page's own changes and the end
    // of a range are passed over.
    if (m_bUpdating || !m_pList || check.rangeEnd || check.state < 0 || check.state > 1 || check.row < 0
        || check.row >= m_pList->GetItemCount())
        return 0;
    m_bUpdating = true;
    // The row itself is left out of the used numbers. If other ticked rows hold 1, 2 and 4, it
    // gets 3; if all are taken, it gets the maximum, which then occurs twice. Unticking clears the
    // number.
    const QString number = check.state == 1
        ? QString::number(SmallestFreeNumber(UsedNumbers(check.row), KxObjectTypes::GetMaxAtt()))
        : QString();
    m_pList->SetItemText(check.row, kNumberColumn, number);
    m_bUpdating = false;
    return 0;
}

LRESULT KxTachyPage3AttList::OnListChanged(WPARAM wParam, LPARAM)
{
    if (m_bUpdating || !m_pList || !IsInitialised() || ListChange::decode(wParam).code != ListChange::Changed)
        return 0;
    m_bUpdating = true;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        // The selected rows are taken as the edited ones. A blank number unticks, any other text
        // ticks, even one that CheckAttributeIndexes will reject later.
        if (m_pList->IsSelected(row))
            m_pList->SetCheck(row, NumberOfRow(row).trimmed().isEmpty() ? 0 : 1);
    }
    m_bUpdating = false;
    return 0;
}

void KxTachyPage3AttList::OnPageSize(int type, LPARAM size)
{
    KxPropertyPage::OnSize(type, size);
    if (!m_pList || !m_pList->IsWindow())
        return;
    const QRect list = ScreenToClient(m_pList->GetWindowRect());
    const QRect client = GetClientRect();
    // QRect::right() is the last pixel inside, so 1 is added to reach the edge: a client width of
    // 300 and a list starting at 10 give 299 + 1 - 6 - 10 = 284.
    m_pList->MoveWindow(list.left(), list.top(), client.right() + 1 - kListMargin - list.left(),
                        client.bottom() + 1 - kListMargin - list.top());
}

KXW_MAP(KxTachyPage3AttList, KxPropertyPage)
    .on(kxm::ListCheck, &KxTachyPage3AttList::OnListCheck)
    .on(kxm::ListChanged, &KxTachyPage3AttList::OnListChanged)
    .on(kxm::WM_SIZE, &KxTachyPage3AttList::OnPageSize);
