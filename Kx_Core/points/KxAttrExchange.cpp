// KxAttrExchange: the choices of an attribute type among the listed points and the two directions of the exchange.

#include "points/KxAttrExchange.h"

#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"

#include <algorithm>

namespace
{
// Moves the values of one attribute type between the rows of a list and the points they refer to.
// CollectSlots offers the possible slots, the caller may alter which are chosen, and Load or Store
// then runs over the rows with that choice. Both find a row's slot through ChosenSlot, which also
// fetches the point's information they read or change.
constexpr unsigned kAttributeTypeNamesId = 6958;
} // namespace

KxAttrExchange::KxAttrExchange(KxPointArray& points, KxAttrExchangeRows& rows, int attributeType)
    : m_points(points), m_rows(rows), m_type(attributeType)
{
}

QString KxAttrExchange::TypeName(int attributeType)
{
    // The parts count from 0, so type 0 gives the text before the first bar; a type past the last
    // part gives an empty string.
    return kxw::StringTable::Load(kAttributeTypeNamesId).section(u'|', attributeType, attributeType);
}

std::vector<KxAttrExchange::Slot> KxAttrExchange::CollectSlots() const
{
    std::vector<KxObjectType*> types;
    for (int row = 0; row < m_rows.GetRowCount(); ++row) {
        tag_OBJINFO info;
        if (!m_points.GetInfo(m_rows.GetPointIndex(row), &info) || !info.pObjType) continue;
        // The linear search keeps the types in the order of their first row, which a set of
        // pointers would lose.
        if (std::find(types.begin(), types.end(), info.pObjType) != types.end()) continue;
        if (info.pObjType->GetCountOfAttrType(m_type, 0) > 0) types.push_back(info.pObjType);
    }
    std::vector<Slot> choices;
    for (KxObjectType* type : types) {
        bool first = true;
        for (int k = 0; k < type->GetAttributeCount(0); ++k) {
            QString name;
            if (type->GetAttributeName(k, &name, 0, 0) != m_type) continue;
            // With attributes of types 3, 1, 3 and m_type 3 this adds positions 1 and 3, only the
            // first of them chosen.
            choices.push_back({type, k + 1, name, first});
            first = false;
        }
    }
    return choices;
}

int KxAttrExchange::FindDoubleChoice(const std::vector<Slot>& choices)
{
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (!choices[i].chosen) continue;
        // The later entry of a pair is reported: chosen slots of types A, B, A give 2.
        for (std::size_t j = 0; j < i; ++j)
            if (choices[j].chosen && choices[j].type == choices[i].type) return static_cast<int>(i);
    }
    return -1;
}

bool KxAttrExchange::HasChoice(const std::vector<Slot>& choices)
{
    return std::any_of(choices.begin(), choices.end(), [](const Slot& s) { return s.chosen; });
}

bool KxAttrExchange::AllRowsChecked() const
{
    for (int row = 0; row < m_rows.GetRowCount(); ++row)
        if (!m_rows.IsChecked(row)) return false;
    // An empty list counts as fully checked.
    return true;
}

int KxAttrExchange::ChosenSlot(const std::vector<Slot>& choices, int row, tag_OBJINFO* info) const
{
    if (!m_points.GetInfo(m_rows.GetPointIndex(row), info) || !info->pObjType) return -1;
    // The first chosen entry of the type wins; a second one would be ignored silently, which
    // FindDoubleChoice lets a caller detect beforehand.
    const auto source = std::find_if(choices.begin(), choices.end(), [info](const Slot& s) {
        return s.chosen && s.type == info->pObjType;
    });
    return source == choices.end() ? -1 : source->position - 1;
}

bool KxAttrExchange::HasEmptyValueToLoad(const std::vector<Slot>& choices) const
{
    for (int row = 0; row < m_rows.GetRowCount(); ++row) {
        tag_OBJINFO info;
        if (m_rows.GetValue(row).isEmpty() && ChosenSlot(choices, row, &info) >= 0) return true;
    }
    return false;
}

int KxAttrExchange::Load(const std::vector<Slot>& choices, bool check, bool empty, std::int64_t* count)
{
    int result = 0;
    std::int64_t found = 0;
    for (int row = 0; row < m_rows.GetRowCount(); ++row) {
        tag_OBJINFO info;
        const int slot = ChosenSlot(choices, row, &info);
        if (slot >= 0) {
            const QString value = KxObjectTypes::GetValueOfAtt(info, slot);
            if (value != m_rows.GetValue(row) && (empty || !value.isEmpty())) {
                m_rows.SetValue(row, value);
                result = 1;
            }
            // Counted even when the row already held the value or an empty one was passed over, so
            // the count can exceed the rows changed.
            ++found;
        }
        // Rows without a chosen slot lose their tick here, and a changed tick alone makes the
        // result 1.
        if (check && m_rows.IsChecked(row) != (slot >= 0)) {
            m_rows.SetChecked(row, slot >= 0);
            result = 1;
        }
    }
    if (count) *count = found;
    return result;
}

int KxAttrExchange::Store(const std::vector<Slot>& choices, bool check, std::int64_t* count, KxAttrExchangeChanges* changes)
{
    int result = 0;
    std::int64_t found = 0;
    for (int row = 0; row < m_rows.GetRowCount(); ++row) {
        if (check && !m_rows.IsChecked(row)) continue;
        tag_OBJINFO info;
        const int slot = ChosenSlot(choices, row, &info);
        if (slot < 0) continue;
        ++found;
        const QString value = m_rows.GetValue(row);
        // The old text must be read before SetValueOfAtt overwrites it in info.
        const QString old = KxObjectTypes::GetValueOfAtt(info, slot);
        // Empty list values are never stored.
        if (value.isEmpty() || value == old) continue;
        const std::int64_t point = m_rows.GetPointIndex(row);
        KxObjectTypes::SetValueOfAtt(&info, slot, value);
        // info is a local of this pass; the new value reaches the point only through this call.
        m_points.SetPointCode(point, &info);
        if (changes) {
            // The three lists grow together, so one index describes one stored value; the position
            // is 1-based again.
            changes->oldValues << old;
            changes->points.push_back(point);
            changes->positions.push_back(static_cast<unsigned>(slot + 1));
        }
        result = 2;
    }
    if (count) *count = found;
    return result;
}
