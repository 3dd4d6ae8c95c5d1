// KxCoorBulkChanges: new names for many points at once - shifted numbers, given names and equal names made unique -
// with the undo records that replay them.

#include "coorbase/KxCoorBulkChanges.h"

#include "coorbase/KxCoorDatumChange.h"
#include "coorbase/KxCoorDisplay.h"
#include "coorbase/KxCoorLineTable.h"
#include "coorbase/KxCoorObjTypes.h"
#include "coorbase/KxCoorPointAccess.h"
#include "coorbase/KxCoorProjectUndo.h"
#include "coorbase/KxCoorSelection.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorUndo.h"
#include "coorbase/KxPurgeNameDecision.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

namespace kxnamechanges
{
/// 8-byte cells of n names of 16 characters.
std::size_t NameCells(std::int64_t n)
{
    // A name is 16 characters of 2 bytes, 32 bytes in all, so it fills exactly four cells and no
    // rounding is needed: 3 names take 12 cells.
    return static_cast<std::size_t>(n) * KxPointArray::kNameLength * sizeof(char16_t) / 8;
}
/// The stored name of the point (16 characters, no terminator) at the destination.
void CopyName(const std::function<void(std::int64_t, char16_t*)>& pointName, std::int64_t index,
              char16_t* destination)
{
    // The callback writes 16 characters and a closing 0, so it gets a buffer one character longer.
    // Writing straight to the destination would put that 0 over the first character of the next
    // name, or over the cell behind the last one.
    char16_t name[KxPointArray::kNameLength + 1] = {};
    pointName(index, name);
    std::copy(name, name + KxPointArray::kNameLength, destination);
}
/// Name, separator and number as a purge looks them up (right-aligned in 16 characters when they fit, a longer
/// text as it is), cut to its last characters when the names are shorter than 16.
void PurgedName(std::u16string& candidate, QStringView trimmed, QStringView separator, std::int64_t number,
                int maxLength)
{
    // A 64-bit number needs at most 19 digits and a sign, so the conversion cannot run out of
    // room. It writes no terminator, hence the loop up to the returned end.
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof(digits), number).ptr;
    candidate.assign(trimmed.utf16(), trimmed.utf16() + trimmed.size());
    candidate.append(separator.utf16(), separator.utf16() + separator.size());
    for (const char* digit = digits; digit != end; ++digit) candidate.push_back(static_cast<char16_t>(*digit));
    const auto length = static_cast<std::size_t>(maxLength);
    // Cutting at the front keeps the separator and the number, which make the name different. With
    // a length of 8, name POINT12, separator - and number 3, the nine characters POINT12-3 become
    // OINT12-3.
    if (maxLength < KxPointArray::kNameLength && candidate.size() > length) candidate.erase(0, candidate.size() - length);
    const auto field = static_cast<std::size_t>(KxPointArray::kNameLength);
    if (candidate.size() < field) candidate.insert(0, field - candidate.size(), u' ');
}
/// The stored form of a purged name: the name without blanks at either end, right-aligned in 16 characters.
void StorePurgedName(const std::u16string& candidate, char16_t* destination)
{
    const QStringView trimmed = QStringView(candidate).trimmed();
    StrEntry(destination, KxPointArray::kNameLength, trimmed.utf16(), trimmed.size(), 0, 0);
}
} // namespace kxnamechanges

int KxCoorBulkChanges::ShiftNames(std::int64_t high, std::int64_t low, const std::vector<std::int64_t>& points,
                                  int list, int undo)
{
    KxPointArray* store = m_calls.pointArray();
    if (!store) return 0;
    // The old names of the listed points, or of all points in store order.
    const auto n = static_cast<std::int64_t>(points.size());
    // n stays 0 when every point is meant, because the store call and the undo record both take it
    // that way; the real number of names to save is kept apart here.
    const std::int64_t named = n > 0 ? n : store->GetCount();
    const std::size_t cells = kxnamechanges::NameCells(named);
    // Old names come first, then the point indices. Three listed points need 12 + 3 = 15 cells;
    // for all points there are no index cells, since store order identifies the names.
    std::uint64_t* block = KxCoorUndo::NewBlock(cells + points.size());
    auto* names = reinterpret_cast<char16_t*>(block);
    // The old names must be read before the store shifts them, otherwise the record would keep the
    // new ones.
    for (std::int64_t k = 0; k < named; ++k)
        kxnamechanges::CopyName(m_calls.pointName, n > 0 ? points[static_cast<std::size_t>(k)] : k,
                                names + KxPointArray::kNameLength * k);
    if (n > 0) std::memcpy(block + cells, points.data(), points.size() * sizeof(std::int64_t));
    // High 2 and low 5 give a shift of 200000005. The record below keeps the two parts as separate
    // integers.
    const int done = store->ShiftNames(static_cast<double>(high) * 1e8 + static_cast<double>(low),
                                       n > 0 ? points.data() : nullptr, n, list);
    KxCoorUndo* memory = undo && done ? m_parts.undo.GetUndo() : nullptr;
    // Without undo, or when the store answered 0, no record takes the block and it is freed here.
    // Once it is passed to SaveRecord it must not be deleted in this method.
    if (!memory) {
        delete[] block;
        return done;
    }
    memory->SaveRecord(static_cast<std::uint64_t>(n), high, low, block, kCoorUndoShiftNames);
    return done;
}

int KxCoorBulkChanges::SetNames(const std::vector<std::int64_t>& points, const QStringList& names, int undo)
{
    KxPointArray* store = m_calls.pointArray();
    const auto n = static_cast<std::int64_t>(points.size());
    // An empty list is refused here and does not stand for all points as it does in ShiftNames.
    // Each point needs exactly one name.
    if (!store || n == 0 || names.size() != n) return 0;
    std::vector<char16_t> newNames(static_cast<std::size_t>(n) * KxPointArray::kNameLength);
    for (std::int64_t k = 0; k < n; ++k)
        StrEntry(newNames.data() + KxPointArray::kNameLength * k, KxPointArray::kNameLength, names[k].trimmed(), 0, 0,
                 0, 0);
    return SetStoredNames(points, newNames, undo);
}

int KxCoorBulkChanges::SetStoredNames(const std::vector<std::int64_t>& points, const std::vector<char16_t>& names,
                                      int undo)
{
    const auto n = static_cast<std::int64_t>(points.size());
    const std::size_t cells = kxnamechanges::NameCells(n);
    std::uint64_t* block = KxCoorUndo::NewBlock(2 * cells + points.size());
    // The whole vector is copied, so names must hold exactly 16 characters for each point; a
    // longer one would run into the old names behind it. Both SetNames and PurgeEqualNames build
    // it that way.
    std::copy(names.begin(), names.end(), reinterpret_cast<char16_t*>(block));
    auto* oldNames = reinterpret_cast<char16_t*>(block + cells);
    // The old names are taken while the store still has them, before the block is applied below.
    for (std::int64_t k = 0; k < n; ++k)
        kxnamechanges::CopyName(m_calls.pointName, points[static_cast<std::size_t>(k)],
                                oldNames + KxPointArray::kNameLength * k);
    std::memcpy(block + 2 * cells, points.data(), points.size() * sizeof(std::int64_t));
    // The first change goes through the block form as well, so applying the saved block again
    // later gives the same result.
    const int done = SetNames(block, n, 1);
    KxCoorUndo* memory = undo && done ? m_parts.undo.GetUndo() : nullptr;
    if (!memory) {
        delete[] block;
        return done;
    }
    memory->SaveRecord(0, n, 0, block, kCoorUndoNames);
    return done;
}

int KxCoorBulkChanges::SetNames(const std::uint64_t* block, std::int64_t n, int apply)
{
    KxPointArray* store = m_calls.pointArray();
    if (!store || !block || n <= 0) return 0;
    const std::size_t cells = kxnamechanges::NameCells(n);
    // Only the start of the names depends on the direction, the indices lie behind both sets. For
    // two points the new names begin at cell 0, the old ones at cell 8 and the indices at cell 16.
    const auto* names = reinterpret_cast<const char16_t*>(block + (apply ? 0 : cells));
    return store->SetNames(names, reinterpret_cast<const std::int64_t*>(block + 2 * cells), n);
}

int KxCoorBulkChanges::PurgeEqualNames(int undo, KxFeedback& feedback)
{
    KxPointArray* store = m_calls.pointArray();
    // Checked before the user is asked, so no question appears when there is nothing to make
    // unique.
    if (!store || store->GetCount() < 2 || m_parts.access.GetMultiPointCount() < 1) return 0;
    KxPurgeNameDecision decision;
    if (!feedback.Decide(decision)) return 0;
    const QString separator = decision.GetSeparator();
    KxReports* reports = decision.report ? m_state.app->GetReports(1) : nullptr;
    // A template that cannot be loaded only drops the list; the renaming goes on.
    if (reports && !reports->LoadTemplate(QStringLiteral("NameDlg.PurgeEqual"), 1)) reports = nullptr;
    if (reports) reports->SetListValue(QStringLiteral("MAXLEN"), KxPointArray::GetNameMaxLen());
    // Walking the names in order, every point whose name equals the first of its run continues the run; the first
    // of a run keeps its name. A candidate is checked against the project's names only.
    std::vector<std::int64_t> order;
    std::vector<std::uint8_t> repeats;
    store->GetNameRuns(order, repeats);
    const int maxLength = KxPointArray::GetNameMaxLen();
    std::vector<std::int64_t> points;
    std::vector<char16_t> names;
    std::u16string candidate;
    char16_t name[KxPointArray::kNameLength + 1] = {};
    std::int64_t number = 0;
    std::int64_t keeper = -1;
    bool listed = false;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::int64_t i = order[k];
        // A zero flag starts a new run, and its numbers begin again at 1. The keeper is remembered
        // because its list row is written only if a second point with that name follows.
        if (!repeats[k]) {
            number = 0;
            keeper = i;
            listed = false;
            continue;
        }
        store->GetName(i, name);
        const QStringView trimmed = QStringView(name, KxPointArray::kNameLength).trimmed();
        // The number runs on through the whole run, since names given earlier in this walk are not
        // in the store yet and the lookup would not find them. With three points A, separator -
        // and an existing A-1, the second point becomes A-2 and the third A-3.
        do
            kxnamechanges::PurgedName(candidate, trimmed, separator, ++number, maxLength);
        while (store->GetIndex(candidate.c_str()) >= 0);
        if (reports && !listed) ListPurgedName(*reports, keeper, trimmed.toString());
        if (reports) ListPurgedName(*reports, i, QStringView(candidate).trimmed().toString());
        listed = true;
        points.push_back(i);
        // Grows in step with the points, so the 16 characters at position k belong to the point at
        // position k.
        names.resize(names.size() + KxPointArray::kNameLength);
        kxnamechanges::StorePurgedName(candidate, names.data() + names.size() - KxPointArray::kNameLength);
    }
    // The list is written only when names were changed.
    if (reports) reports->OutputList(points.empty() ? 0 : 1);
    // All names are set in one step after the walk, which gives a single undo record and leaves
    // the name order valid while it is being read.
    if (points.empty() || !SetStoredNames(points, names, undo)) return 0;
    m_calls.refreshView(6);
    return 1;
}

void KxCoorBulkChanges::ListPurgedName(KxReports& reports, std::int64_t point, const QString& newName)
{
    double x = 0.0, y = 0.0, z = 0.0;
    const std::uint32_t validity = m_state.points->GetPoint(point, &x, &y, &z);
    // The name is read from the store, so rows must be made before the new names are set;
    // afterwards both columns would show the new name.
    reports.SetListValue(QStringLiteral("$NAME1"), m_state.points->GetName(point).trimmed());
    reports.SetListValue(QStringLiteral("$NAME2"), newName);
    reports.SetListValue(QStringLiteral("EAST"), KxPointArray::FormatX(x, validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("NORTH"), KxPointArray::FormatY(y, validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("HEIGHT"), KxPointArray::FormatZ(z, validity, 0, u'.', 0));
}
