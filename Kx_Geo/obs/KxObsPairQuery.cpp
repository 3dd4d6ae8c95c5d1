/*
 * Answers which observations join two named points. The constructor indexes station positions by
 * name key and stores one hash per target; each query then turns its two names into keys with
 * hashes, collects the candidate stations and lets FoundAt pick the matching targets. WeightedMean
 * condenses such a list, while RoughDistance works directly through the stations. Index and hashes
 * are built once, so names and targets must not change afterwards.
 */
#include "obs/KxObsPairQuery.h"

#include <algorithm>

namespace
{
constexpr double kxPairMinDistanceSigma = 1e-7;

bool PairQueryCounts(const KxObsTarget& t, int kind)
{
    // The numbers follow the order of KxObsPairQuery::Kind, which FoundAt casts to int; reordering
    // the enum would swap the tests. A sigmaE from 0 up to just below 1e-7 passes neither distance
    // test.
    switch (kind) {
    case 0:
        return t.Has(kxObsDistance) && t.sigmaE >= kxPairMinDistanceSigma;
    case 1:
        return t.Has(kxObsHeight);
    default:
        return t.Has(kxObsDistance) && t.sigmaE < 0;
    }
}
} // namespace

KxObsPairQuery::KxObsPairQuery(const QList<KxObsStationRecord>& stations, Qt::CaseSensitivity cs)
    : m_stations(stations), m_cs(cs)
{
    m_targetHashes.reserve(stations.size());
    for (qsizetype i = 0; i < stations.size(); ++i) {
        m_byName[Key(stations[i].name)].append(i);
        QList<size_t> hashes;
        hashes.reserve(stations[i].targets.size());
        for (const KxObsTarget& t : stations[i].targets)
            hashes.append(qHash(Key(t.name)));
        m_targetHashes.append(std::move(hashes));
    }
}

KxObsPairQuery::Sought KxObsPairQuery::Seek(const QString& name) const
{
    QString key = Key(name);
    const size_t hash = qHash(key);
    return {std::move(key), hash};
}

QString KxObsPairQuery::Key(const QString& name) const
{
    const QString key = name.left(16);
    return m_cs == Qt::CaseSensitive ? key : key.toUpper();
}

QList<qsizetype> KxObsPairQuery::StationsOf(const QString& from, const QString& to) const
{
    QList<qsizetype> positions = m_byName.value(from);
    // Equal keys would list each station twice. Otherwise two ascending lists are joined, such as
    // 1, 5 and 3, and sorting restores list order 1, 3, 5.
    if (to != from) {
        positions += m_byName.value(to);
        std::sort(positions.begin(), positions.end());
    }
    return positions;
}

bool KxObsPairQuery::Is(const QString& name, const QString& key) const
{
    return QStringView(name).left(16).compare(key, m_cs) == 0;
}

void KxObsPairQuery::FoundAt(qsizetype s, const Sought& from, const Sought& to, Kind kind, int mode,
                             QList<Found>& found) const
{
    const KxObsStationRecord& station = m_stations[s];
    const QList<size_t>& hashes = m_targetHashes[s];
    const bool atFrom = Is(station.name, from.key);
    const bool atTo = (mode & kxPairBothDirections) && Is(station.name, to.key);
    for (qsizetype i = 0; i < station.targets.size(); ++i) {
        const KxObsTarget& t = station.targets[i];
        if (!PairQueryCounts(t, static_cast<int>(kind)))
            continue;
        // The hash only rules names out; Is confirms a match, since different names can share a
        // hash.
        const bool toTo = atFrom && hashes[i] == to.hash && Is(t.name, to.key);
        // With equal names for both points a target would fit both ways; toTo takes precedence, so
        // it is reported once, with direction 0.
        const bool toFrom = !toTo && atTo && hashes[i] == from.hash && Is(t.name, from.key);
        if (!toTo && !toFrom)
            continue;
        const int direction = toTo ? 0 : 1;
        if (kind == Kind::Height)
            found.append({direction == 0 ? t.dH : -t.dH, t.sigmaDH, direction, &t});
        else
            found.append({t.e, t.sigmaE, direction, &t});
    }
}

QList<KxObsPairQuery::Found> KxObsPairQuery::HzDistances(const QString& from, const QString& to, int mode) const
{
    QList<Found> found;
    const Sought a = Seek(from);
    const Sought b = Seek(to);
    for (const qsizetype s : StationsOf(a.key, b.key))
        FoundAt(s, a, b, Kind::HzDistance, mode, found);
    return found;
}

QList<KxObsPairQuery::Found> KxObsPairQuery::Heights(const QString& from, const QString& to, int mode) const
{
    QList<Found> found;
    const Sought a = Seek(from);
    const Sought b = Seek(to);
    for (const qsizetype s : StationsOf(a.key, b.key))
        FoundAt(s, a, b, Kind::Height, mode, found);
    return found;
}

KxObsPairQuery::Mean KxObsPairQuery::WeightedMean(const QList<Found>& found)
{
    Mean mean;
    if (found.isEmpty())
        return mean;
    double weights = 0;
    double sum = 0;
    double sigmas = 0;
    for (const Found& f : found) {
        // The floor applies to the weight only and avoids a division by zero; the mean sigma sums
        // the values as given. Values 10.00 and 10.03 with sigmas 0.01 and 0.02 weigh 10000 and
        // 2500, giving 10.006 and sigma 0.015.
        const double sigma = std::max(f.sigma, kMinSigma);
        const double w = 1 / (sigma * sigma);
        weights += w;
        sum += w * f.value;
        sigmas += f.sigma;
    }
    mean.found = true;
    mean.value = sum / weights;
    mean.sigma = sigmas / found.size();
    return mean;
}

KxObsPairQuery::Mean KxObsPairQuery::RoughDistance(const QString& from, const QString& to, int mode) const
{
    Mean mean;
    double values = 0;
    double sigmas = 0;
    int count = 0;
    const Sought a = Seek(from);
    const Sought b = Seek(to);
    QList<Found> found;
    for (const qsizetype s : StationsOf(a.key, b.key)) {
        found.clear();
        FoundAt(s, a, b, Kind::Rough, mode, found);
        if (found.isEmpty())
            continue;
        // Each later station with a sight length overwrites the mean, so the last one wins; count
        // stays 0 and the averaging below is skipped.
        if (!(mode & kxPairAverage)) {
            mean = {true, found.front().value, found.front().sigma};
            continue;
        }
        for (const Found& f : found) {
            values += f.value;
            sigmas += f.sigma;
            ++count;
        }
    }
    // Sight lengths carry negative sigmas, so the averaged sigma is negative too.
    if (count > 0)
        mean = {true, values / count, sigmas / count};
    return mean;
}
