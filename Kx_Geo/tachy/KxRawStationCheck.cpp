// KxRawStation::CheckReadings: plausibility of a station's readings before the reduction - targets named like
// the station, two targets of one name, disagreeing repeated readings, two names for one point, distances that
// cannot be reduced and targets measured once among repeated ones. Warnings only; the readings are renamed
// where a target carries the station's name.

#include "tachy/KxRawStation.h"

#include "tachy/KxPrisms.h"
#include "utilities/KxNumbers.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>
#include <cmath>
#include <functional>

namespace
{
/// The comparable values of one reading: horizontal distance (0 none), direction (-999 none), zenith (0 none).
struct CheckValues
{
    double a = 0;
    double t = -999;
    double b = 0;
    int agreements = 0;
};

bool DirectionsFit(double t1, double t2, double tolerance)
{
    double x = t2;
    return kxtachy::Fits(t1, x, 200, tolerance);
}

/// -miss when the two readings disagree, else the number of agreeing values; merges into `earlier` when asked.
int CompareCheckValues(CheckValues& earlier, const CheckValues& later, const KxRawParams& p, bool merge)
{
    const double p9 = p[KxRawParams::kTolEqualDist];
    const double p10 = p[KxRawParams::kTolEqualZenith];
    const double q = p[KxRawParams::kTolAngle100] + p[KxRawParams::kTolAngleDist];
    int miss = 0;
    int agree = 0;
    const bool distances = earlier.a > 0.001 && later.a > 0.001;
    const bool directions = earlier.t > -900 && later.t > -900;
    const bool zeniths = earlier.b > 0.001 && later.b > 0.001;
    if (distances) {
        const double d = std::fabs(earlier.a - later.a);
        miss += (d > 5 * p9) + (d > p9);
        agree += d <= p9;
    }
    if (directions)
        agree += DirectionsFit(earlier.t, later.t, q);
    if (zeniths) {
        const double d = std::fabs(earlier.b - later.b);
        agree += d <= 2 * p10;
        miss += (d > 9 * p10) + (d > 2 * p10);
    }
    const int result = miss > 0 ? -miss : agree;
    if (merge && result >= 0) {
        if (later.a > 0.001)
            earlier.a = later.a;
        if (later.t > -900)
            earlier.t = later.t;
        if (later.b > 0.001)
            earlier.b = later.b;
    }
    return result;
}

/// The readings of each name (all 17 characters) in reading order, and where each reading stands among them.
struct CheckNameGroups
{
    std::vector<std::vector<size_t>> members;
    std::vector<size_t> group;
    std::vector<size_t> place;
};

CheckNameGroups GroupReadingsByName(const std::vector<KxRawReading>& readings)
{
    CheckNameGroups groups;
    groups.group.resize(readings.size());
    groups.place.resize(readings.size());
    QHash<QString, size_t> index;
    index.reserve(static_cast<qsizetype>(readings.size()));
    for (size_t i = 0; i < readings.size(); ++i) {
        auto it = index.constFind(readings[i].name);
        if (it == index.cend()) {
            it = index.insert(readings[i].name, groups.members.size());
            groups.members.emplace_back();
        }
        std::vector<size_t>& members = groups.members[*it];
        groups.group[i] = *it;
        groups.place[i] = members.size();
        members.push_back(i);
    }
    return groups;
}

bool HasOwnHorizontalDistance(const KxRawReading& r)
{
    return r.Kind() == 2 && r.dist > 0.001;
}

double OwnHorizontalDistance(const KxRawReading& r)
{
    const double z = r.v > 200 ? 400 - r.v : r.v;
    return r.dist * std::sin(z / kxtachy::kRho);
}

/// For each reading, the horizontal distance a reading without a distance takes from the later readings of its
/// name: that of the first later one with a distance whose horizontal distance is not zero, else 0.
std::vector<double> LaterHorizontalDistances(const std::vector<KxRawReading>& readings, const CheckNameGroups& groups)
{
    std::vector<double> later(readings.size(), 0.0);
    for (const std::vector<size_t>& members : groups.members) {
        double next = 0;
        for (auto it = members.rbegin(); it != members.rend(); ++it) {
            later[*it] = next;
            const KxRawReading& r = readings[*it];
            if (!HasOwnHorizontalDistance(r))
                continue;
            if (const double own = OwnHorizontalDistance(r); own != 0)
                next = own;
        }
    }
    return later;
}

/// Readings whose three values are all given: only these can agree in all three with another reading.
bool HasAllCheckValues(const CheckValues& v)
{
    return v.a > 0.001 && v.t > -900 && v.b > 0.001;
}

/// A reading's horizontal distance (positive) beside its index.
struct CheckDistance
{
    double a;
    size_t reading;
};

/// The distances in ascending order, equal ones in the order given: a stable radix sort of their bit patterns,
/// which order positive doubles as their values, byte by byte from the lowest (bytes all readings share are
/// skipped).
void SortCheckDistances(std::vector<CheckDistance>& distances)
{
    const size_t n = distances.size();
    std::vector<std::uint64_t> keys(n);
    std::vector<std::array<size_t, 256>> counts(8);
    for (std::array<size_t, 256>& count : counts)
        count.fill(0);
    for (size_t i = 0; i < n; ++i) {
        keys[i] = std::bit_cast<std::uint64_t>(distances[i].a);
        for (int b = 0; b < 8; ++b)
            ++counts[b][(keys[i] >> (8 * b)) & 0xFF];
    }
    std::vector<CheckDistance> swapped(n);
    std::vector<std::uint64_t> swappedKeys(n);
    for (int b = 0; b < 8; ++b) {
        std::array<size_t, 256>& count = counts[b];
        if (n == 0 || count[(keys[0] >> (8 * b)) & 0xFF] == n) continue;
        size_t start = 0;
        for (size_t& c : count)
            start += std::exchange(c, start);
        for (size_t i = 0; i < n; ++i) {
            const size_t at = count[(keys[i] >> (8 * b)) & 0xFF]++;
            swapped[at] = distances[i];
            swappedKeys[at] = keys[i];
        }
        distances.swap(swapped);
        keys.swap(swappedKeys);
    }
}

/// The later readings (index above i, in index order) whose horizontal distance lies within `tolerance` of that
/// of reading i. `byDistance` holds the readings with all three values sorted by distance, `rank` their places.
std::vector<size_t> PairCandidates(size_t i, const std::vector<CheckDistance>& byDistance, size_t rank,
                                   double tolerance)
{
    std::vector<size_t> candidates;
    const double a = byDistance[rank].a;
    for (size_t k = rank + 1; k < byDistance.size() && byDistance[k].a - a <= tolerance; ++k)
        if (byDistance[k].reading > i)
            candidates.push_back(byDistance[k].reading);
    for (size_t k = rank; k-- > 0 && a - byDistance[k].a <= tolerance;)
        if (byDistance[k].reading > i)
            candidates.push_back(byDistance[k].reading);
    std::sort(candidates.begin(), candidates.end());
    return candidates;
}

/// Warns `warn`(one, two) of each pair of readings of different names whose three values agree; a reading so
/// paired as the later one is not held against others again.
void WarnNearlyEqualPairs(const std::vector<KxRawReading>& readings, const CheckNameGroups& groups,
                          const std::vector<CheckValues>& values, const KxRawParams& params,
                          const std::function<void(const QString&, const QString&)>& warn)
{
    // Three agreeing values need the horizontal distances within p9: each reading is held only against the
    // readings in that window of the distance order, later ones in reading order, as the plain pair loop would.
    const double tolerance = params[KxRawParams::kTolEqualDist];
    // Sorted by distance, equal distances in reading order.
    std::vector<CheckDistance> byDistance;
    for (size_t i = 0; i < values.size(); ++i)
        if (HasAllCheckValues(values[i]))
            byDistance.push_back({values[i].a, i});
    SortCheckDistances(byDistance);
    std::vector<size_t> rank(values.size(), 0);
    for (size_t k = 0; k < byDistance.size(); ++k)
        rank[byDistance[k].reading] = k;
    std::vector<bool> done(values.size(), false);
    for (size_t i = 0; i < values.size(); ++i) {
        if (!HasAllCheckValues(values[i]))
            continue;
        for (const size_t j : PairCandidates(i, byDistance, rank[i], tolerance)) {
            if (done[j] || groups.group[i] == groups.group[j])
                continue;
            CheckValues a = values[i];
            if (CompareCheckValues(a, values[j], params, false) > 2) {
                const bool firstFewer = values[i].agreements <= values[j].agreements;
                const QString one = readings[firstFewer ? i : j].name.left(16).trimmed();
                const QString two = readings[firstFewer ? j : i].name.left(16).trimmed();
                warn(one, two);
                done[j] = true;
            }
        }
    }
}
} // namespace

void KxRawStation::CheckReadings(int checkPairs)
{
    for (KxRawReading& r : m_readings) {
        const QStringView name16 = QStringView(r.name).first(std::min<qsizetype>(r.name.size(), 16));
        if (name16 != m_record.name)
            continue;
        const QString old = r.name;
        MakeUniqueName(r.name);
        for (KxObsTarget& t : m_record.targets)
            if (t.name == old)
                t.name = r.name;
        for (KxRawReading& other : m_readings)
            if (other.name == old)
                other.name = r.name;
        Warn(2, 24138u, r.name.left(16).trimmed());
    }
    int64_t slopes = 0;
    int64_t zeniths = 0;
    int64_t heights = 0;
    for (const KxRawReading& r : m_readings) {
        slopes += (r.Kind() == 2 || r.Kind() == 3) && r.dist > 0.01;
        zeniths += (r.Kind() == 2 || r.Kind() == 4) && r.v > 0.01;
        heights += r.Kind() == 5 || r.Kind() == 7;
    }
    const size_t n = m_readings.size();
    const CheckNameGroups groups = GroupReadingsByName(m_readings);
    const std::vector<double> laterDistances = LaterHorizontalDistances(m_readings, groups);
    std::vector<CheckValues> values(n);
    for (size_t i = 0; i < n; ++i) {
        const KxRawReading& r = m_readings[i];
        const std::vector<size_t>& sameName = groups.members[groups.group[i]];
        const size_t place = groups.place[i];
        if (r.Kind() == 2) {
            if (r.dist > 0.001) {
                values[i].a = OwnHorizontalDistance(r);
            } else {
                for (size_t k = place; k-- > 0 && values[i].a == 0;)
                    if (values[sameName[k]].a > 0)
                        values[i].a = values[sameName[k]].a;
                if (values[i].a == 0)
                    values[i].a = laterDistances[i];
            }
        }
        if (r.Kind() == 2 || r.Kind() == 8)
            values[i].t = r.hz;
        if (r.Kind() == 2 || r.Kind() == 4) {
            // A face-II zenith angle is folded into face I before it is compared.
            const double z = r.v > 200 ? 400 - r.v : r.v;
            double b = z;
            if (r.Kind() == 2 && values[i].a > 1 && r.ih < kxtachy::kHeightGivenBelow &&
                r.th < kxtachy::kHeightGivenBelow) {
                const double u = (r.ih - r.th) * 0.001 / values[i].a;
                const double cot = 1 / std::tan(z / kxtachy::kRho);
                b = z - kxtachy::kRho * u / (cot * (u + cot) + 1);
            }
            values[i].b = r.v > 0.001 ? b : 0;
        }
        if (PrismCount(r.prism) > 0)
            continue;
        const double q = m_params[KxRawParams::kTolAngle100] + m_params[KxRawParams::kTolAngleDist];
        for (size_t k = 0; k < place; ++k) {
            CheckValues& earlier = values[sameName[k]];
            if (earlier.a > 0.01 && values[i].a > 0.01 && earlier.t > -900 && values[i].t > -900 &&
                !DirectionsFit(earlier.t, values[i].t, q) &&
                std::fabs(earlier.a - values[i].a) > 5 * m_params[KxRawParams::kTolEqualDist])
                Warn(2, 24140u, r.name.left(16).trimmed());
            const int result = CompareCheckValues(earlier, values[i], m_params, true);
            if (result < -1)
                Warn(2, 24141u, r.name.left(16).trimmed());
            else if (result >= 0)
                ++earlier.agreements;
        }
    }
    if (checkPairs == 1)
        WarnNearlyEqualPairs(m_readings, groups, values, m_params,
                             [this](const QString& one, const QString& two) { Warn(2, 24142u, one, two); });
    if (slopes > 0 && zeniths == 0 && heights == 0)
        Warn(2, 24139u, slopes);
    // Names (16 characters) in the order they first occur, with their counts: the name groups are in the order
    // their full names first occur, so the first group of each shorter name is where that name first occurs.
    std::vector<std::pair<QString, int>> seen;
    QHash<QString, size_t> seenAt;
    seenAt.reserve(static_cast<qsizetype>(groups.members.size()));
    for (const std::vector<size_t>& members : groups.members) {
        const int count = static_cast<int>(members.size());
        QString name = m_readings[members.front()].Name16();
        const auto it = seenAt.constFind(name);
        if (it != seenAt.cend()) {
            seen[*it].second += count;
            continue;
        }
        seenAt.insert(name, seen.size());
        seen.emplace_back(std::move(name), count);
    }
    QStringList singles;
    int64_t repeated = 0;
    for (const auto& [name, count] : seen) {
        if (count == 1)
            singles << name.trimmed();
        else
            ++repeated;
    }
    if (repeated > 0 && !singles.isEmpty() && singles.size() < repeated)
        Warn(1, 24143u, repeated, static_cast<int64_t>(singles.size()), singles.join(QStringLiteral(", ")));
}

bool KxRawStation::IsEqualReading(const KxRawReading& a, const KxRawReading& b)
{
    return IsEqualReading(a, b, KxRawTolerances::Standard());
}

bool KxRawStation::IsEqualReading(const KxRawReading& a, const KxRawReading& b, const KxRawTolerances& tolerances)
{
    const double tolDistance = 0.9 * tolerances.distance;
    const double tolAngle = 1.5 * tolerances.angle;
    const double tolHeight = 0.9 * tolerances.height;
    const auto bothOrNone = [](bool givenA, bool givenB, double x, double y, double tolerance) {
        return givenA != givenB ? false : !givenA || std::fabs(x - y) <= tolerance;
    };
    if (a.code != b.code || a.Name16() != b.Name16() || a.lineinfo.pObjType != b.lineinfo.pObjType ||
        a.lineinfo.attributes != b.lineinfo.attributes || a.lineinfo.lineCode != b.lineinfo.lineCode)
        return false;
    const double given = kxtachy::kHeightGivenBelow;
    if (!bothOrNone(a.ih < given, b.ih < given, a.ih, b.ih, 0.9) || a.instr != b.instr)
        return false;
    if (!bothOrNone(a.th < given, b.th < given, a.th, b.th, 0.9) || a.prism != b.prism ||
        std::fabs(a.ecc - b.ecc) > 0.9)
        return false;
    const int kind = a.Kind();
    if ((kind == 2 || kind == 3 || kind == 5 || kind == 6) &&
        !bothOrNone(a.dist > 0.00009, b.dist > 0.00009, a.dist, b.dist, tolDistance))
        return false;
    if ((kind == 2 || kind == 5 || kind == 8 || kind == 9) && std::fabs(a.hz - b.hz) > tolAngle)
        return false;
    const auto zenithGiven = [](double v) { return v > 0.5 && v < 400; };
    if ((kind == 2 || kind == 4) && !bothOrNone(zenithGiven(a.v), zenithGiven(b.v), a.v, b.v, tolAngle))
        return false;
    if ((kind == 5 || kind == 7) && std::fabs(a.v - b.v) > tolHeight)
        return false;
    return bothOrNone(a.time > 0.5, b.time > 0.5, a.time, b.time, 0.000694444) &&
           bothOrNone(a.temp > -200, b.temp > -200, a.temp, b.temp, 0.5) &&
           bothOrNone(a.press > 0.5, b.press > 0.5, a.press, b.press, 0.5);
}

bool KxRawStation::IsEqual(const KxRawStation& other) const
{
    if (m_record.name != other.m_record.name || m_info.pObjType != other.m_info.pObjType ||
        m_info.attributes != other.m_info.attributes || m_readings.size() != other.m_readings.size())
        return false;
    const KxRawTolerances tolerances = Tolerances();
    for (size_t i = 0; i < m_readings.size(); ++i)
        if (!IsEqualReading(m_readings[i], other.m_readings[i], tolerances))
            return false;
    return true;
}
