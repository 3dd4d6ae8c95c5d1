/*
 * Finds the next point to compute by scoring how well the observations tie each candidate to known
 * points. Choose first collects the competing names with their validity, then builds
 * BestPointTables once, so that scoring a name only walks its own occurrences instead of the whole
 * store. The tables are a snapshot of the working store at that moment, so after a point has been
 * computed Choose must be called again. Plan and height scores are kept apart, because what a
 * candidate still lacks decides which of them counts.
 */
#include "obsanalysis/KxBestPoint.h"

#include "obs/KxObsData.h"
#include "obsanalysis/KxObsNameTable.h"
#include "obsanalysis/KxPointCategories.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"

#include <QList>

namespace
{
constexpr std::uint32_t kBestPlan = 3;
constexpr std::uint32_t kBestHeight = 4;
constexpr std::uint32_t kBestAll = 7;

// A plan position needs both bits 1 and 2; a point with only one of them does not count as having
// plan.
bool BestHasPlan(std::uint32_t validity)
{
    return (validity & kBestPlan) == kBestPlan;
}

struct BestOccurrence
{
    qsizetype station;
    qsizetype target; ///< -1 for the station itself
};

struct BestScore
{
    int o = 0;
    int t = 0;
};

/// The working tables of one choice: where every name occurs, the validity of every station and target name and
/// which stations are oriented.
class BestPointTables
{
public:
    // The order of the steps matters: the validity list runs parallel to the name table and must
    // be complete before IsOriented reads it. Occurrences and orientation are then gathered in one
    // pass over the stations.
    BestPointTables(const KxObsData& store, KxPointArray& working, unsigned asked)
        : m_store(store), m_names(KxObsNameTable::OfStore(store)), m_asked(asked)
    {
        m_validity.reserve(m_names.GetCount());
        for (std::int64_t i = 0; i < m_names.GetCount(); ++i)
            m_validity.append(KxBestPoint::GetPointValidity(working, m_names.GetName(i)));
        m_occurrences.resize(m_names.GetCount());
        const QList<KxObsStationRecord>& stations = store.GetStations();
        m_oriented = QList<bool>(stations.size(), false);
        for (qsizetype s = 0; s < stations.size(); ++s) {
            // Find is used as an index without a check, which relies on the name table, built from
            // this same store, holding every station and target name.
            m_occurrences[m_names.Find(stations[s].name)].append({s, -1});
            for (qsizetype j = 0; j < stations[s].targets.size(); ++j)
                m_occurrences[m_names.Find(stations[s].targets[j].name)].append({s, j});
            // Orientation only affects the plan score, so it is not worked out when height alone
            // is asked for.
            m_oriented[s] = (asked & kBestPlan) != 0 && IsOriented(stations[s]);
        }
    }

    BestScore Score(const QString& name, std::uint32_t v) const
    {
        BestScore score;
        const std::int64_t index = m_names.Find(name);
        // A candidate that occurs in no observation scores zero and so can never win.
        if (index < 0)
            return score;
        const QList<KxObsStationRecord>& stations = m_store.GetStations();
        for (const BestOccurrence& occ : m_occurrences[index]) {
            const KxObsStationRecord& station = stations[occ.station];
            if (occ.target < 0) {
                // The candidate is the station here, so every one of its targets is a possible
                // known end; in the other branch the station is the single known end.
                for (const KxObsTarget& target : station.targets)
                    AddLink(score, target, ValidityOf(target.name), v, 2, m_oriented[occ.station]);
            } else {
                AddLink(score, station.targets[occ.target], ValidityOf(station.name), v, 3, m_oriented[occ.station]);
            }
        }
        return score;
    }

private:
    std::uint32_t ValidityOf(const QString& name) const { return m_validity[m_names.Find(name)]; }

    bool IsOriented(const KxObsStationRecord& station) const
    {
        if ((ValidityOf(station.name) & kBestPlan) == 0)
            return false;
        for (const KxObsTarget& target : station.targets) {
            if (target.Has(kxObsDirection) && (ValidityOf(target.name) & kBestPlan) != 0)
                return true;
        }
        return false;
    }

    /// One observation between the candidate (validity v) and a known end (validity g).
    void AddLink(BestScore& score, const KxObsTarget& target, std::uint32_t g, std::uint32_t v, int directionScore,
                 bool oriented) const
    {
        // An end that has none of the asked parts adds nothing, even if it is known otherwise.
        // With asked 7, an end of validity 7 and a target with distance, direction and height
        // difference, a candidate standing on an oriented station gets o = 3 + 2 = 5 and t = 6.
        if ((g & m_asked) == 0)
            return;
        if (BestHasPlan(g)) {
            if (target.Has(kxObsDistance))
                score.o += 3;
            if (target.Has(kxObsDirection) && oriented)
                score.o += directionScore;
        }
        if (target.Has(kxObsHeight) && (g & kBestHeight) != 0)
            score.t += 6;
        // A zenith angle needs plan at both ends, since the height follows from it only with the
        // distance between them.
        if (target.Has(kxObsZenith) && (g & kBestAll) == kBestAll && BestHasPlan(v))
            score.t += 6;
    }

    const KxObsData& m_store;
    KxObsNameTable m_names;
    unsigned m_asked;
    QList<std::uint32_t> m_validity;
    QList<QList<BestOccurrence>> m_occurrences;
    QList<bool> m_oriented;
};

// Without a category table no point counts as polar.
bool BestIsPolar(const KxPointCategories* categories, const QString& name)
{
    return categories && categories->GetPointCategory(categories->GetPointIndex(name)) == KxPointCategories::kPolar;
}
} // namespace

std::uint32_t KxBestPoint::GetPointValidity(KxPointArray& working, const QString& name)
{
    const std::int64_t index = working.GetIndex(reinterpret_cast<const char16_t*>(name.utf16()));
    return index < 0 ? 0 : working.GetValidity(index);
}

std::int64_t KxBestPoint::Choose(const KxObsData& store, const KxPointCategories& categories, KxPointArray& working,
                                 unsigned asked, const KxIntArray* candidates)
{
    return Choose(store, &categories, working, categories.GetNames().GetNames(), asked, candidates);
}

std::int64_t KxBestPoint::Choose(const KxObsData& store, const KxPointCategories* categories, KxPointArray& working,
                                 const QStringList& names, unsigned asked, const KxIntArray* candidates)
{
    if ((asked & kBestAll) == 0)
        return -1;
    QList<std::int64_t> competing;
    QList<std::uint32_t> validity;
    const auto take = [&](std::int64_t i) {
        // Indices outside the names are dropped silently, so a candidate list may hold such
        // entries.
        if (i < 0 || i >= names.size())
            return;
        const std::uint32_t v = GetPointValidity(working, names[i]);
        // A given candidate list is taken as it is. Otherwise one shared bit excludes a name: with
        // asked 7, a point that has only its height (4) does not compete.
        if (candidates || (v & asked) == 0) {
            competing.append(i);
            validity.append(v);
        }
    };
    if (candidates) {
        for (std::int64_t k = 0; k < candidates->GetSize(); ++k)
            take(candidates->GetAt(k));
    } else {
        for (qsizetype i = 0; i < names.size(); ++i)
            take(i);
    }
    qsizetype polar = 0;
    for (const std::int64_t i : competing)
        polar += BestIsPolar(categories, names[i]) ? 1 : 0;
    // Holding back applies only to a mixed field; if all competitors are polar they are scored
    // normally, otherwise none could be proposed.
    const bool holdBackPolar = polar > 0 && polar < competing.size();

    const BestPointTables tables(store, working, asked);
    const bool height = (asked & kBestHeight) != 0;
    const bool plan = (asked & kBestPlan) != 0;
    int bestO = 0;
    int bestT = 0;
    std::int64_t best = -1;
    for (qsizetype k = 0; k < competing.size(); ++k) {
        const std::int64_t i = competing[k];
        const std::uint32_t v = validity[k];
        // A held-back point gets zero scores, and since every test below demands strictly more
        // than a best that starts at 0, it cannot be chosen.
        const BestScore s =
            holdBackPolar && BestIsPolar(categories, names[i]) ? BestScore{} : tables.Score(names[i], v);
        const bool hasPlan = BestHasPlan(v);
        const bool hasHeight = (v & kBestHeight) != 0;
        // Asked for height only, a candidate that already has a height is passed over even if the
        // caller listed it; the plan-only branch does the same with plan.
        if (height && !plan) {
            if (!hasHeight && s.t > bestT) {
                best = i;
                bestT = s.t;
            }
        } else if (plan && !height) {
            if (!hasPlan && s.o > bestO) {
                best = i;
                bestO = s.o;
            }
        } else if (hasPlan && !hasHeight) {
            if (s.t > bestT) {
                best = i;
                bestT = s.t;
            }
        } else if (hasHeight && !hasPlan) {
            if (s.o > bestO) {
                best = i;
                bestO = s.o;
            }
        } else if (!hasPlan && !hasHeight && s.o + s.t > bestO + bestT) {
            best = i;
            bestO = s.o;
            bestT = s.t;
        }
    }
    return best;
}
