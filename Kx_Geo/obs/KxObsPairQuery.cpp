#include "obs/KxObsPairQuery.h"

#include <algorithm>

namespace
{
constexpr double kxPairMinDistanceSigma = 1e-7;

bool PairQueryCounts(const KxObsTarget& t, int kind)
{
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
    for (qsizetype i = 0; i < stations.size(); ++i)
        m_byName[Key(stations[i].name)].append(i);
}

QString KxObsPairQuery::Key(const QString& name) const
{
    const QString key = name.left(16);
    return m_cs == Qt::CaseSensitive ? key : key.toUpper();
}

QList<qsizetype> KxObsPairQuery::StationsOf(const QString& from, const QString& to) const
{
    QList<qsizetype> positions = m_byName.value(from);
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

void KxObsPairQuery::FoundAt(qsizetype s, const QString& from, const QString& to, Kind kind, int mode,
                             QList<Found>& found) const
{
    const KxObsStationRecord& station = m_stations[s];
    const bool atFrom = Is(station.name, from);
    const bool atTo = (mode & kxPairBothDirections) && Is(station.name, to);
    for (const KxObsTarget& t : station.targets) {
        if (!PairQueryCounts(t, static_cast<int>(kind)))
            continue;
        const int direction = atFrom && Is(t.name, to) ? 0 : (atTo && Is(t.name, from) ? 1 : -1);
        if (direction < 0)
            continue;
        if (kind == Kind::Height)
            found.append({direction == 0 ? t.dH : -t.dH, t.sigmaDH, direction, &t});
        else
            found.append({t.e, t.sigmaE, direction, &t});
    }
}

QList<KxObsPairQuery::Found> KxObsPairQuery::HzDistances(const QString& from, const QString& to, int mode) const
{
    QList<Found> found;
    const QString fromKey = Key(from);
    const QString toKey = Key(to);
    for (const qsizetype s : StationsOf(fromKey, toKey))
        FoundAt(s, fromKey, toKey, Kind::HzDistance, mode, found);
    return found;
}

QList<KxObsPairQuery::Found> KxObsPairQuery::Heights(const QString& from, const QString& to, int mode) const
{
    QList<Found> found;
    const QString fromKey = Key(from);
    const QString toKey = Key(to);
    for (const qsizetype s : StationsOf(fromKey, toKey))
        FoundAt(s, fromKey, toKey, Kind::Height, mode, found);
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
    const QString fromKey = Key(from);
    const QString toKey = Key(to);
    QList<Found> found;
    for (const qsizetype s : StationsOf(fromKey, toKey)) {
        found.clear();
        FoundAt(s, fromKey, toKey, Kind::Rough, mode, found);
        if (found.isEmpty())
            continue;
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
    if (count > 0)
        mean = {true, values / count, sigmas / count};
    return mean;
}
