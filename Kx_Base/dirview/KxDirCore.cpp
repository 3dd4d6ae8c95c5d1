#include "dirview/KxDirCore.h"

#include "dirview/KxDirSpace.h"
#include "files/KxFileFilter.h"
#include "files/KxFileName.h"
#include "files/KxFullName.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <string>

namespace KxDirCoreSort
{
/// The key of the suite's file-name order: lower case, the point below every other character, compared as
/// code units with the shorter name first (StrCompareFileNames).
std::u16string NameKey(const QString& name)
{
    std::u16string key(size_t(name.size()), u'\0');
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = ToLower(name.at(i).unicode());
        key[size_t(i)] = c == u'.' ? u'\0' : c;
    }
    return key;
}

int CompareKeys(const std::u16string& a, const std::u16string& b)
{
    const int order = a.compare(b);
    return order == 0 ? 0 : (order < 0 ? -1 : 1);
}

int Group(const tagITEMINFO& item)
{
    return item.Type < 0 ? -item.Type : 0;
}

QString Extension(const QString& name)
{
    return KxFileName(name).GetExtension(0);
}

template <typename T> int CompareValues(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

/// One row with the keys of one sort.
struct SortRow
{
    tagITEMINFO* item;
    int group;
    std::u16string name;
    std::u16string extension;
};

/// Rule 2 of the order under |mode|, without the direction.
int CompareColumn(const SortRow& a, const SortRow& b, int column)
{
    switch (column) {
    case 1:
        return CompareKeys(a.name, b.name);
    case 2:
        return CompareKeys(a.extension, b.extension);
    case 3:
        return CompareValues(a.item->Size, b.item->Size);
    default:
        return CompareValues(b.item->Time.ticks, a.item->Time.ticks);
    }
}
} // namespace KxDirCoreSort

KxDirCore::~KxDirCore()
{
    FreeListItems();
}

int KxDirCore::InsertListItem(tagITEMINFO* item)
{
    if (!item) return 0;
    m_Rows.push_back(item);
    return 1;
}

void KxDirCore::FreeListItems()
{
    for (tagITEMINFO* item : m_Rows)
        delete item;
    m_Rows.clear();
}

int KxDirCore::RemoveListItem(const tagITEMINFO* item)
{
    const auto found = std::find(m_Rows.begin(), m_Rows.end(), item);
    if (found == m_Rows.end()) return 0;
    m_Rows.erase(found);
    return 1;
}

tagITEMINFO* KxDirCore::GetItem(int row) const
{
    return row >= 0 && row < GetItemCount() ? m_Rows[size_t(row)] : nullptr;
}

// ---- order ------------------------------------------------------------------------------------------

int KxDirCore::CompareItems(const tagITEMINFO& a, const tagITEMINFO& b, int mode)
{
    using namespace KxDirCoreSort;
    const int groupA = Group(a);
    const int groupB = Group(b);
    if (groupA != groupB) return groupA > groupB ? -1 : 1;
    const SortRow rowA{const_cast<tagITEMINFO*>(&a), groupA, NameKey(a.DispName), NameKey(Extension(a.DispName))};
    const SortRow rowB{const_cast<tagITEMINFO*>(&b), groupB, NameKey(b.DispName), NameKey(Extension(b.DispName))};
    const int sign = mode < 0 ? -1 : 1;
    return sign * CompareColumn(rowA, rowB, std::abs(mode));
}

void KxDirCore::SortItems(int isFileSystem)
{
    using namespace KxDirCoreSort;
    const int mode = isFileSystem ? m_SortModus : 2;
    const int column = std::abs(mode);
    const int sign = mode < 0 ? -1 : 1;
    // Outside the file system the one sort is by extension; in it the rows are by name first, so the name
    // decides where the chosen column does not.
    const bool nameAfter = isFileSystem && mode != 1;
    std::vector<SortRow> rows;
    rows.reserve(m_Rows.size());
    for (tagITEMINFO* item : m_Rows) {
        SortRow row{item, Group(*item), NameKey(item->DispName), {}};
        if (column == 2) row.extension = NameKey(Extension(item->DispName));
        rows.push_back(std::move(row));
    }
    std::sort(rows.begin(), rows.end(), [&](const SortRow& a, const SortRow& b) {
        if (a.group != b.group) return a.group > b.group;
        const int order = sign * CompareColumn(a, b, column);
        if (order != 0) return order < 0;
        if (nameAfter) {
            const int byName = CompareKeys(a.name, b.name);
            if (byName != 0) return byName < 0;
        }
        // Names that differ in case only (one folder may hold both on Linux) keep the listing's own order, so
        // that sorting again gives the order of a new listing.
        return a.item->Id < b.item->Id;
    });
    for (size_t i = 0; i < rows.size(); ++i)
        m_Rows[i] = rows[i].item;
}

void KxDirCore::SetSortModus(int mode, int isFileSystem)
{
    if (mode == m_SortModus || mode == 0) return;
    m_SortModus = mode;
    SortItems(isFileSystem);
}

int KxDirCore::GetModusOfColumnClick(int column) const
{
    const int previous = std::max(std::abs(m_SortModus) - 1, 0);
    return column == previous && m_SortModus > 0 ? -(column + 1) : column + 1;
}

// ---- focus and selection ----------------------------------------------------------------------------

int KxDirCore::GetItemFocus() const
{
    for (size_t i = 0; i < m_Rows.size(); ++i)
        if (m_Rows[i]->State & StateFocused) return int(i);
    return -1;
}

tagITEMINFO* KxDirCore::GetFocusData(int index) const
{
    return GetItem(index < 0 ? GetItemFocus() : index);
}

QString KxDirCore::GetItemName(int index, int filesOnly) const
{
    const tagITEMINFO* item = GetFocusData(index);
    if (!item || (filesOnly && item->Type < 0)) return QString();
    return item->DispName;
}

void KxDirCore::SetItemFocus(int value, int byId)
{
    int row = value;
    if (byId) {
        row = -1;
        for (size_t i = 0; i < m_Rows.size() && row < 0; ++i)
            if (m_Rows[i]->Id == value) row = int(i);
    }
    if (row < 0 || row >= GetItemCount()) return;
    for (tagITEMINFO* item : m_Rows)
        item->State &= ~StateFocused;
    m_Rows[size_t(row)]->State |= StateFocused;
}

int KxDirCore::SelectItemById(int value, int byId)
{
    UnselectAll();
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        if ((byId ? m_Rows[i]->Id : int(i)) != value) continue;
        m_Rows[i]->State |= StateSelected;
        SetItemFocus(int(i), 0);
        return 1;
    }
    return 0;
}

int KxDirCore::IsSelected(int row) const
{
    const tagITEMINFO* item = GetItem(row);
    return item && (item->State & StateSelected) ? 1 : 0;
}

void KxDirCore::SetSelected(int row, int selected)
{
    tagITEMINFO* item = GetItem(row);
    if (!item) return;
    item->State = selected ? (item->State | StateSelected) : (item->State & ~StateSelected);
}

void KxDirCore::UnselectAll()
{
    for (tagITEMINFO* item : m_Rows)
        item->State &= ~StateSelected;
}

void KxDirCore::FixFocus()
{
    const int focus = GetItemFocus();
    if (focus >= 0 && IsSelected(focus)) return;
    for (int i = 0; i < GetItemCount(); ++i)
        if (IsSelected(i)) {
            SetItemFocus(i, 0);
            return;
        }
}

int KxDirCore::FindByExtension(const QString& extension) const
{
    if (extension.isEmpty()) return -1;
    const QString wanted = extension.toUpper();
    for (size_t i = 0; i < m_Rows.size(); ++i)
        if (KxDirCoreSort::Extension(m_Rows[i]->DispName).toUpper().startsWith(wanted)) return int(i);
    return -1;
}

int KxDirCore::FindByName(const QString& text) const
{
    // The first item of the listing's own order with the name; on a case-sensitive file system an item whose
    // name is the same with case is taken before one that differs in case only.
    std::vector<const tagITEMINFO*> created(m_Rows.begin(), m_Rows.end());
    std::sort(created.begin(), created.end(), [](const tagITEMINFO* a, const tagITEMINFO* b) { return a->Id < b->Id; });
    const tagITEMINFO* found = nullptr;
    for (const tagITEMINFO* item : created) {
        if (item->DispName == text) {
            found = item;
            break;
        }
        if (!found && KxFullName::IsEqualName(item->DispName, text, 0)) found = item;
    }
    if (!found) return -1;
    return int(std::find(m_Rows.begin(), m_Rows.end(), found) - m_Rows.begin());
}

int KxDirCore::FindBestMatch(const QString& text, int typed) const
{
    const int focus = GetItemFocus();
    int fileRow = -1, fileScore = 0, folderRow = -1, folderScore = 0;
    for (int i = std::max(focus, 0); i < GetItemCount(); ++i) {
        const tagITEMINFO* item = m_Rows[size_t(i)];
        const int score = KxFileName(item->DispName).GetMatch(text);
        if (item->Type >= 0 && score > fileScore) {
            fileRow = i;
            fileScore = score;
        } else if (typed && item->Type == KX_ITEM_FOLDER && score > folderScore) {
            folderRow = i;
            folderScore = score;
        }
    }
    const tagITEMINFO* focused = GetItem(focus);
    const bool focusIsFile = typed && focused && focused->Type >= 0;
    if (folderRow >= 0 && (folderScore > fileScore || (folderScore == fileScore && !focusIsFile))) return folderRow;
    return fileRow;
}

int KxDirCore::SelectItem(const QString& text, int select, int bestMatch, int typed)
{
    int row = -1;
    if (text.startsWith(QLatin1Char('.')))
        row = FindByExtension(text.mid(1));
    else if (!text.isEmpty()) {
        row = FindByName(text);
        if (row < 0 && bestMatch) row = FindBestMatch(text, typed);
    }
    const int found = row >= 0 ? 1 : 0;
    if (!found) row = 0;
    if (row >= GetItemCount()) return 0;
    if (select)
        SelectItemById(row, 0);
    else
        SetItemFocus(row, 0);
    return found;
}

int KxDirCore::TypeAhead(QChar character, int64_t nowMs)
{
    if (!m_TypeAhead.isEmpty() && (nowMs - m_TypeAheadTime > 1500 || m_TypeAhead.size() >= 31)) m_TypeAhead.clear();
    m_TypeAhead += character;
    m_TypeAheadTime = nowMs;
    return SelectItem(m_TypeAhead, 1, 1, 1);
}

QString KxDirCore::GetItemText(const tagITEMINFO& item, int limit, int withExtension) const
{
    if (!m_pDirSpace || (!m_pDirSpace->IsFileSystem(0) && item.Type < 0)) return item.DispName;
    if (m_pDirSpace->IsFindContainer()) return KxFullName(item.DispName).GetName(0, withExtension);
    return KxFileName(item.DispName).GetName(limit, withExtension);
}

QString KxDirCore::GetNameColumnText(const tagITEMINFO& item) const
{
    const int style = GetListStyle();
    if (style == 0) return item.Type == KX_ITEM_UPDIR ? item.DispName : GetItemText(item, 16, 1);
    if (item.Type < 0) return item.DispName;
    return GetItemText(item, 0, style == 1 ? 1 : 0);
}

int KxDirCore::OnSelectAll()
{
    if (!m_pDirSpace || !m_pDirSpace->IsFileSystem(0)) return 0;
    for (tagITEMINFO* item : m_Rows)
        item->State = (item->Type >= 0 || item->Type == KX_ITEM_FOLDER) ? (item->State | StateSelected)
                                                                        : (item->State & ~StateSelected);
    FixFocus();
    return 1;
}

int KxDirCore::OnDeselectAll()
{
    if (!m_pDirSpace || m_pDirSpace->CountFilesInDir() <= 0) return 0;
    UnselectAll();
    return 1;
}

int KxDirCore::OnSelInvert()
{
    if (!m_pDirSpace || m_pDirSpace->CountFilesInDir() <= 0) return 0;
    for (tagITEMINFO* item : m_Rows)
        item->State = item->Type == KX_ITEM_UPDIR ? (item->State & ~StateSelected) : (item->State ^ StateSelected);
    FixFocus();
    return 1;
}

int KxDirCore::OnSelectToggle()
{
    if (!m_pDirSpace || !m_pDirSpace->IsFileSystem(0)) return 0;
    const int row = GetItemFocus();
    if (row < 0) return 0;
    int selected = 0;
    for (int i = 0; i < GetItemCount(); ++i)
        selected += IsSelected(i);
    if (row == 0)
        SetSelected(0, 0);
    else if (!IsSelected(row))
        SetSelected(row, 1);
    else if (selected >= 2)
        SetSelected(row, 0);
    SetItemFocus(row + 1, 0);
    return 1;
}

int KxDirCore::UnselectUpDir()
{
    if (m_Rows.empty() || m_Rows[0]->Type != KX_ITEM_UPDIR || !IsSelected(0)) return 0;
    int selected = 0;
    for (int i = 0; i < GetItemCount() && selected < 2; ++i)
        selected += IsSelected(i);
    if (selected < 2) return 0;
    SetSelected(0, 0);
    return 1;
}

int KxDirCore::SelectByMask(const QString& mask, int select)
{
    const KxFileFilter filter(mask);
    int matched = 0;
    for (tagITEMINFO* item : m_Rows) {
        if (item->Type == KX_ITEM_UPDIR) item->State &= ~StateSelected;
        if (item->Type < 0 || filter.MatchFile(item->DispName) != 1) continue;
        if (!select && !(item->State & StateSelected)) continue;
        ++matched;
        item->State = select ? (item->State | StateSelected) : (item->State & ~StateSelected);
    }
    if (matched) FixFocus();
    return matched;
}

int KxDirCore::CountSelFileItems(unsigned kind, double* size) const
{
    int count = 0;
    double sum = 0.0;
    for (const tagITEMINFO* item : m_Rows) {
        if (!(item->State & StateSelected)) continue;
        const bool file = item->Type >= 0;
        const bool folder = item->Type == KX_ITEM_FOLDER;
        if ((kind == 1 && !file) || (kind == 2 && !folder) || (!file && !folder)) continue;
        ++count;
        if (file) sum += item->Size;
    }
    if (size) *size = sum;
    return count;
}

// ---- refresh ----------------------------------------------------------------------------------------

int KxDirCore::RefreshList(int force)
{
    m_TypeAhead.clear();
    if (!m_pDirSpace || !m_RefreshAllowed) return 0;
    if (!m_pDirSpace->IsFileSystem(0)) {
        if (force) m_pDirSpace->Refresh(QString(), 1, 1);
        return force;
    }
    if (!force && (m_pDirSpace->IsDriveLocked() || GetItemCount() > MaxAutoRefreshRows)) return 0;
    if (!force) {
        int rebuild = 0;
        if (!m_pDirSpace->IsChangedContent(&rebuild)) return 0;
        if (!rebuild) {
            // Only sizes changed: the rows already show them, a repaint does.
            m_pDirSpace->ResetObserver();
            return 0;
        }
    }
    m_pDirSpace->Refresh(QString(), force, 1);
    return 1;
}
