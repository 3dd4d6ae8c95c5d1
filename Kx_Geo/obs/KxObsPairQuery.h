#pragma once
// KxObsPairQuery: distances and height differences observed between two named points, over a list of stations.
// Stations are found through a name index built once, so that asking for every target of a network does not scan
// the whole list each time; stations named like either point are visited in list order.
//
// A horizontal distance counts when the target has a distance with a sigma E of at least 1e-7 (levelling sight
// lengths, with negative sigma E, do not); a height difference when the target has one; a rough distance only
// when it is a levelling sight length. Direction 0 is station = from and target = to; direction 1 (asked with
// mode bit 2) the reverse, where a height difference changes its sign.

#include "obs/KxObsStationRecord.h"

#include <QHash>
#include <QList>

class KxObsPairQuery
{
public:
    struct Found
    {
        double value;  ///< m
        double sigma;  ///< m
        int direction; ///< 0 from -> to, 1 to -> from
        const KxObsTarget* target = nullptr; ///< the target observed, valid while the stations stay as they are
    };
    struct Mean
    {
        bool found = false;
        double value = 0; ///< m
        double sigma = 0; ///< m
    };
    enum Mode : int
    {
        kxPairAverage = 1,      ///< the mean of the values found
        kxPairBothDirections = 2, ///< also the observations from the to point back to the from point
    };
    /// Height differences with a zero sigma weigh as if their sigma were this (m).
    static constexpr double kMinSigma = 1e-7;

    /// Names are compared over their first 16 characters, with or without case as the project compares them. The
    /// list must outlive the query and keep its stations while it is asked.
    KxObsPairQuery(const QList<KxObsStationRecord>& stations, Qt::CaseSensitivity cs);

    QList<Found> HzDistances(const QString& from, const QString& to, int mode) const;
    QList<Found> Heights(const QString& from, const QString& to, int mode) const;
    /// The weighted mean (weights 1 / sigma^2) and the arithmetic mean of the sigmas used.
    static Mean WeightedMean(const QList<Found>& found);
    /// With kxPairAverage the plain mean of all sight lengths found and of their sigmas; else the first sight
    /// length of the last station that has one.
    Mean RoughDistance(const QString& from, const QString& to, int mode) const;

private:
    enum class Kind
    {
        HzDistance,
        Height,
        Rough,
    };
    QString Key(const QString& name) const;
    /// The stations named like either key, in list order.
    QList<qsizetype> StationsOf(const QString& from, const QString& to) const;
    /// True when the name is the one of the key, under the query's case rule.
    bool Is(const QString& name, const QString& key) const;
    /// A name and its key's hash, which rules out most names before they are compared.
    struct Sought
    {
        QString key;
        size_t hash;
    };
    Sought Seek(const QString& name) const;
    /// The targets of station `s` that count for the kind, in order.
    void FoundAt(qsizetype s, const Sought& from, const Sought& to, Kind kind, int mode, QList<Found>& found) const;

    const QList<KxObsStationRecord>& m_stations;
    Qt::CaseSensitivity m_cs;
    QHash<QString, QList<qsizetype>> m_byName;
    QList<QList<size_t>> m_targetHashes; ///< per station, the hash of each target's key
};
