/*
 * Holds an editable copy of the standard errors in a network's control records and writes only the
 * differences back. The constructor fills one array per coordinate through Load, the two Read
 * functions change entries through Set, and Apply loads the network's values afresh to compare.
 * The sign carries the state: 0 and above means a record, below 0 a remembered value without one.
 * Nothing reaches the network before Apply.
 */
#include "wizard/KxFixSigmas.h"

#include "network/KxNetwork.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

KxFixSigmas::KxFixSigmas(const KxNetwork& network)
    : m_kind(network.GetType()), m_count(static_cast<std::size_t>(network.GetNetPointCount()))
{
    // The role is the array index, so slot 0 stays empty, as does the vector of a coordinate the
    // network kind lacks. HasRole must therefore be asked before a row is indexed.
    for (int role = 1; role <= 3; ++role)
        if (HasRole(role)) m_values[static_cast<std::size_t>(role)] = Load(network, role);
}

bool KxFixSigmas::HasRole(int role) const
{
    if (role < 1 || role > 3) return false;
    if (role == 3) return m_kind != KxNetwork::kPlan;
    return m_kind != KxNetwork::kVertical;
}

double KxFixSigmas::Get(int role, std::size_t row) const
{
    if (!HasRole(role) || row >= m_count) return kNone;
    return m_values[static_cast<std::size_t>(role)][row];
}

std::vector<double> KxFixSigmas::Load(const KxNetwork& network, int mark)
{
    std::vector<double> values(static_cast<std::size_t>(network.GetNetPointCount()), kNone);
    std::int64_t count = 0;
    const std::int64_t first = network.GetObsBlock(kxNetFixed, &count);
    for (std::int64_t i = first; i < first + count; ++i) {
        const KxNetObs& r = network.GetObs(i);
        if (r.type != kxNetFixed || r.to != mark) continue;
        // Records number points from 1, the array from 0: from = 5 fills entry 4. If a point has
        // two records of one mark, the later one wins.
        if (r.from >= 1 && r.from <= static_cast<std::int64_t>(values.size()))
            values[static_cast<std::size_t>(r.from - 1)] = r.sigma;
    }
    return values;
}

std::vector<int> KxFixSigmas::CoupledRoles(int role, int coupling)
{
    if (coupling <= 0) return {};
    if (role == 1) return coupling == 2 ? std::vector<int>{2, 3} : std::vector<int>{2};
    if (role == 2) return coupling == 2 ? std::vector<int>{1, 3} : std::vector<int>{1};
    if (role == 3 && coupling == 2) return {1, 2};
    return {};
}

void KxFixSigmas::Set(int role, std::size_t row, double value, int coupling)
{
    if (!HasRole(role) || row >= m_count) return;
    const auto store = [&](int r) {
        if (!HasRole(r)) return;
        double& entry = m_values[static_cast<std::size_t>(r)][row];
        if (value != kNone) {
            entry = value;
            return;
        }
        // Unchecking keeps a standard error to come back with.
        if (entry > -kRememberedZero) entry = -entry;
    };
    store(role);
    for (const int r : CoupledRoles(role, coupling))
        store(r);
}

double KxFixSigmas::Remembered(double metres)
{
    // Zero has no usable negative, so the minimum moves it to -0.00000002, just below kRecord; 20
    // mm simply gives -0.02.
    return std::min(-std::abs(metres), kRememberedZero);
}

double KxFixSigmas::ReadChecked(int role, std::size_t row, const QString& millimetres, int coupling)
{
    const QString text = millimetres.trimmed();
    double value = 0.0;
    if (!text.isEmpty()) {
        value = GetDouble(text) / 1000;
    } else {
        const double remembered = Get(role, row);
        // The margin of 0.0005 recognises kNone without an exact comparison and yields 0, a fixed
        // point. A remembered -0.02 returns as 0.02.
        value = remembered <= kNone + 0.0005 ? 0.0 : std::abs(remembered);
    }
    Set(role, row, value, coupling);
    return value;
}

double KxFixSigmas::ReadUnchecked(int role, std::size_t row, const QString& millimetres, int coupling)
{
    const QString text = millimetres.trimmed();
    const double value = text.isEmpty() ? kNone : Remembered(GetDouble(text) / 1000);
    Set(role, row, value, coupling);
    return value;
}

QString KxFixSigmas::Format(double value, int decimals)
{
    if (value < -0.5) return QString();
    return QString::number(value * 1000, 'f', decimals);
}

std::int64_t KxFixSigmas::FindControlRecord(const KxNetwork& network, std::int64_t point, int mark, bool& found)
{
    found = false;
    std::int64_t count = 0;
    const std::int64_t first = network.GetObsBlock(kxNetFixed, &count);
    // Needs the block sorted by point, then mark. Searching backwards, the first smaller record
    // ends the search: with points 2 and 4 stored, point 3 belongs directly after 2. If none is
    // smaller, the place is the start of the block.
    for (std::int64_t i = first + count - 1; i >= first; --i) {
        const KxNetObs& r = network.GetObs(i);
        if (r.from == point + 1 && r.to == mark) {
            found = true;
            return i;
        }
        if (r.from < point + 1 || (r.from == point + 1 && r.to < mark)) return i + 1;
    }
    return first;
}

KxFixSigmas::Counts KxFixSigmas::Apply(KxNetwork& network, double tolerance, KxUndoMemory* undo) const
{
    Counts counts;
    // FindControlRecord relies on this order, and inserting at the place it returns keeps it.
    network.SortObs(kxNetFixed, undo);
    for (const int mark : {3, 2, 1}) {
        if (!HasRole(mark)) continue;
        const std::vector<double> stored = Load(network, mark);
        const std::vector<double>& wanted = m_values[static_cast<std::size_t>(mark)];
        for (std::size_t k = std::min(stored.size(), wanted.size()); k-- > 0;) {
            const double o = stored[k];
            const double d = wanted[k];
            const bool had = o > kRecord;
            const bool wants = d > kRecord;
            if (!had && !wants) continue;
            const auto point = static_cast<std::int64_t>(k);
            bool found = false;
            // Looked up anew for each change, because earlier insertions and deletions shift the
            // indices.
            const std::int64_t at = FindControlRecord(network, point, mark, found);
            if (had && !wants) {
                if (found && network.DeleteObs(at, 0, undo)) ++counts.deleted;
                continue;
            }
            // A remembered zero that was checked again arrives as 0.00000002 and is written as
            // exactly 0.
            KxNetObs record{kxNetFixed, 0, point + 1, mark, 0.0, d < kFixed ? 0.0 : d};
            if (!had) {
                if (network.InsertObs(at, record, 0, undo)) ++counts.inserted;
                continue;
            }
            if (std::abs(o - d) > tolerance && found && network.ReplaceObs(at, record, undo, false)) ++counts.replaced;
        }
    }
    return counts;
}
