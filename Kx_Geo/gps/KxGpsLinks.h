#pragma once
// KxGpsLinks: how a project's GNSS baselines connect its points - whether enough linked points have coordinates,
// which chain of baselines joins given points to points with coordinates (for the point computations), and the
// selection of the points that baselines touch. The terrestrial counterparts belong to the observation data; the
// geodetic facade combines both.
//
// Validity bits of a point: 1 east, 2 north, 4 height known.

#include <QList>
#include <QSet>
#include <QStringList>
#include <cstdint>

class KxGpsData;
class KxObsPoints;

class KxGpsLinks
{
public:
    explicit KxGpsLinks(const KxGpsData& data);

    /// The validity bits of a project point from its position (unset components are 1e100).
    static std::uint32_t Validity(const KxObsPoints& points, std::int64_t index);

    /// True when at least count distinct points that baselines of stations with a known WGS position reach (the
    /// reference points and their rovers) have every coordinate bit of mask in the project.
    bool CheckLink(std::int64_t count, std::uint32_t mask) const;

    /// The chain of baselines from a given point through points of unknown position to a point whose validity
    /// holds mask: names is the list of every station and rover name, validity one entry per name, given the list
    /// indices of the given points; out receives 1-based name indices. The chain's length (0 when none started).
    std::int64_t SeekTraverse(const QStringList& names, const QList<std::uint32_t>& validity,
                              const QSet<qsizetype>& given, std::uint32_t mask, QList<std::uint32_t>& out) const;

    /// Selects (select 1) or deselects (other) the project points of every station and its rovers; true when a
    /// selection changed.
    bool SelectByObs(int select) const;
    /// The same for one station; false when the index is at or beyond the count.
    bool SelectByStation(std::int64_t station, int select) const;

private:
    struct Baseline
    {
        qsizetype from = -1, to = -1; ///< list indices of the reference point and the rover
        std::int64_t label = 0;
    };
    std::int64_t ChainFrom(const QList<Baseline>& group, const Baseline& start, const QSet<qsizetype>& usable,
                           QList<std::uint32_t>& out) const;
    bool SelectStation(std::int64_t station, bool select) const;

    const KxGpsData& m_data;
};
