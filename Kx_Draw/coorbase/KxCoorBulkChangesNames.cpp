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
#include <cstring>

namespace kxnamechanges
{
/// 8-byte cells of n names of 16 characters.
std::size_t NameCells(std::int64_t n)
{
    return static_cast<std::size_t>(n) * KxPointArray::kNameLength * sizeof(char16_t) / 8;
}
/// The stored name of the point (16 characters, no terminator) at the destination.
void CopyName(const std::function<void(std::int64_t, char16_t*)>& pointName, std::int64_t index,
              char16_t* destination)
{
    char16_t name[KxPointArray::kNameLength + 1] = {};
    pointName(index, name);
    std::copy(name, name + KxPointArray::kNameLength, destination);
}
/// The stored form (right-aligned in 16 characters) of name, separator and number, cut to its last characters
/// when the names are shorter than 16.
QString PurgedName(const QString& trimmed, const QString& separator, std::int64_t number)
{
    QString candidate = trimmed + separator + QString::number(number);
    const int maxLength = KxPointArray::GetNameMaxLen();
    if (maxLength < KxPointArray::kNameLength && candidate.size() > maxLength) candidate = candidate.right(maxLength);
    return candidate.rightJustified(KxPointArray::kNameLength, u' ');
}
} // namespace kxnamechanges

int KxCoorBulkChanges::ShiftNames(std::int64_t high, std::int64_t low, const std::vector<std::int64_t>& points,
                                  int list, int undo)
{
    KxPointArray* store = m_calls.pointArray();
    if (!store) return 0;
    // The old names of the listed points, or of all points in store order.
    const auto n = static_cast<std::int64_t>(points.size());
    const std::int64_t named = n > 0 ? n : store->GetCount();
    const std::size_t cells = kxnamechanges::NameCells(named);
    std::uint64_t* block = KxCoorUndo::NewBlock(cells + points.size());
    auto* names = reinterpret_cast<char16_t*>(block);
    for (std::int64_t k = 0; k < named; ++k)
        kxnamechanges::CopyName(m_calls.pointName, n > 0 ? points[static_cast<std::size_t>(k)] : k,
                                names + KxPointArray::kNameLength * k);
    if (n > 0) std::memcpy(block + cells, points.data(), points.size() * sizeof(std::int64_t));
    const int done = store->ShiftNames(static_cast<double>(high) * 1e8 + static_cast<double>(low),
                                       n > 0 ? points.data() : nullptr, n, list);
    KxCoorUndo* memory = undo && done ? m_parts.undo.GetUndo() : nullptr;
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
    if (!store || n == 0 || names.size() != n) return 0;
    const std::size_t cells = kxnamechanges::NameCells(n);
    std::uint64_t* block = KxCoorUndo::NewBlock(2 * cells + points.size());
    auto* newNames = reinterpret_cast<char16_t*>(block);
    auto* oldNames = reinterpret_cast<char16_t*>(block + cells);
    for (std::int64_t k = 0; k < n; ++k) {
        StrEntry(newNames + KxPointArray::kNameLength * k, KxPointArray::kNameLength, names[k].trimmed(), 0, 0, 0, 0);
        kxnamechanges::CopyName(m_calls.pointName, points[static_cast<std::size_t>(k)],
                                oldNames + KxPointArray::kNameLength * k);
    }
    std::memcpy(block + 2 * cells, points.data(), points.size() * sizeof(std::int64_t));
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
    const auto* names = reinterpret_cast<const char16_t*>(block + (apply ? 0 : cells));
    return store->SetNames(names, reinterpret_cast<const std::int64_t*>(block + 2 * cells), n);
}

int KxCoorBulkChanges::PurgeEqualNames(int undo, KxFeedback& feedback)
{
    KxPointArray* store = m_calls.pointArray();
    if (!store || store->GetCount() < 2 || m_parts.access.GetMultiPointCount() < 1) return 0;
    KxPurgeNameDecision decision;
    if (!feedback.Decide(decision)) return 0;
    const QString separator = decision.GetSeparator();
    KxReports* reports = decision.report ? m_state.app->GetReports(1) : nullptr;
    if (reports && !reports->LoadTemplate(QStringLiteral("NameDlg.PurgeEqual"), 1)) reports = nullptr;
    if (reports) reports->SetListValue(QStringLiteral("MAXLEN"), KxPointArray::GetNameMaxLen());
    // Walking the names in order, every point whose name equals the one before it continues a run; the first
    // of a run keeps its name. A candidate is checked against the project's names only.
    std::vector<std::int64_t> points;
    QStringList names;
    constexpr int length = KxPointArray::kNameLength;
    char16_t name[length + 1] = {};
    char16_t previous[length + 1] = {};
    std::int64_t number = 0;
    std::int64_t keeper = -1;
    bool listed = false;
    for (std::int64_t k = 0; k < store->GetCount(); ++k) {
        const std::int64_t i = store->GetRealIndex(static_cast<std::uint64_t>(k), 0);
        store->GetName(i, name);
        if (k == 0 || KxPointArray::CompareName(name, previous, length) != 0) {
            std::copy(name, name + length, previous);
            number = 0;
            keeper = i;
            listed = false;
            continue;
        }
        const QString trimmed = QString::fromUtf16(name, length).trimmed();
        QString candidate;
        do
            candidate = kxnamechanges::PurgedName(trimmed, separator, ++number);
        while (store->GetIndex(reinterpret_cast<const char16_t*>(candidate.utf16())) >= 0);
        if (reports && !listed) ListPurgedName(*reports, keeper, trimmed);
        if (reports) ListPurgedName(*reports, i, candidate.trimmed());
        listed = true;
        points.push_back(i);
        names << candidate;
    }
    // The list is written only when names were changed.
    if (reports) reports->OutputList(points.empty() ? 0 : 1);
    if (points.empty() || !SetNames(points, names, undo)) return 0;
    m_calls.refreshView(6);
    return 1;
}

void KxCoorBulkChanges::ListPurgedName(KxReports& reports, std::int64_t point, const QString& newName)
{
    double x = 0.0, y = 0.0, z = 0.0;
    const std::uint32_t validity = m_state.points->GetPoint(point, &x, &y, &z);
    reports.SetListValue(QStringLiteral("$NAME1"), m_state.points->GetName(point).trimmed());
    reports.SetListValue(QStringLiteral("$NAME2"), newName);
    reports.SetListValue(QStringLiteral("EAST"), KxPointArray::FormatX(x, validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("NORTH"), KxPointArray::FormatY(y, validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("HEIGHT"), KxPointArray::FormatZ(z, validity, 0, u'.', 0));
}
