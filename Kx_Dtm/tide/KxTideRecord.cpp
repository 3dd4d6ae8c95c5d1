/*
 * Remembers corrected points by index, exact height and name hash, and later tells which of them
 * still look that way. Note adds one sorted run per correction, and Corrected searches the runs;
 * both read a point through Fingerprint, so they compare like with like. Note has to run after the
 * heights were changed, since it stores the height it finds.
 */
#include "tide/KxTideRecord.h"

#include "api/KxProject.h"
#include "points/KxPointArray.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <bit>
#include <map>

namespace kxtiderecord
{
constexpr std::uint32_t kHeight = 4;

// std::map leaves its elements in place when others are added, so a reference from Of holds until
// Forget erases that project.
std::map<const KxProject*, KxTideRecord>& Records()
{
    static std::map<const KxProject*, KxTideRecord> records;
    return records;
}

/// The corrected height's bits and the name's hash of a point with a height; false for one without.
bool Fingerprint(const KxPointArray& store, std::int64_t index, std::uint64_t& height, std::uint32_t& name)
{
    // A noted index lies past the end once the array has shrunk; it then counts as no match.
    if (index < 0 || index >= store.GetCount()) return false;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    if (!(store.GetPoint(index, &x, &y, &z) & kHeight)) return false;
    height = std::bit_cast<std::uint64_t>(z);
    name = static_cast<std::uint32_t>(qHash(store.GetName(index)));
    return true;
}
} // namespace kxtiderecord

KxTideRecord& KxTideRecord::Of(const KxProject& project)
{
    return kxtiderecord::Records()[&project];
}

void KxTideRecord::Forget(const KxProject& project)
{
    kxtiderecord::Records().erase(&project);
}

bool KxTideRecord::Matches(const KxPointArray& store, const Entry& entry)
{
    std::uint64_t height = 0;
    std::uint32_t name = 0;
    return kxtiderecord::Fingerprint(store, entry.index, height, name) && height == entry.height && name == entry.name;
}

std::vector<std::int64_t> KxTideRecord::Corrected(const KxPointArray& store,
                                                  const std::vector<std::int64_t>& points) const
{
    std::vector<std::int64_t> corrected;
    if (m_runs.empty()) return corrected;
    const auto byIndex = [](const Entry& entry, std::int64_t index) { return entry.index < index; };
    for (const std::int64_t index : points) {
        // Take a height of 10.0 corrected to 10.5 and then to 11.0: at 11.0 the second run
        // matches, after one undo the first, after two none. The break lists the point once even
        // if several runs match.
        for (const std::vector<Entry>& run : m_runs) {
            const auto found = std::lower_bound(run.begin(), run.end(), index, byIndex);
            if (found != run.end() && found->index == index && Matches(store, *found)) {
                corrected.push_back(index);
                break;
            }
        }
    }
    return corrected;
}

void KxTideRecord::Note(const KxPointArray& store, const std::vector<std::int64_t>& points,
                        const std::vector<double>& corrections)
{
    std::vector<Entry> run;
    run.reserve(points.size());
    for (std::size_t k = 0; k < points.size() && k < corrections.size(); ++k) {
        Entry entry{points[k], 0, 0};
        if (corrections[k] != 0.0 && kxtiderecord::Fingerprint(store, points[k], entry.height, entry.name))
            run.push_back(entry);
    }
    if (run.empty()) return;
    // The binary search in Corrected relies on this order.
    std::stable_sort(run.begin(), run.end(), [](const Entry& a, const Entry& b) { return a.index < b.index; });
    m_runs.push_back(std::move(run));
}
