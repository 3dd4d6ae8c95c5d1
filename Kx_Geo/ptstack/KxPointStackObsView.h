#pragma once
// KxPointStackObsView: the project's observations as the point stack engine needs them for one point array. The
// engine reads the known ends of the observations by their numbers in the point array it is handed, and the
// observation store numbers them by the points it is built over; so the view keeps a copy of the facade's stations
// in a store of its own whose points are those of the array (a working array of new points, or a local system).
// Points added to the array during a run are known to the next point at once. The array can be exchanged between
// computations.
//
// The store reads the observations of one point by walking every station; for one point only the stations that
// name it (as station or as target) give anything, so DataFor hands the engine a store of just those stations, in
// their order, found through an index of the names. The source store must outlive the view.
//
// Look-ups of names in the array are remembered: a remembered point is taken again only while its place still
// holds it, and all of them only while the array is unchanged (its change stamp; PointFiled tells of the caller's
// own filing of a point, so that only that name is asked again); the array's own search then runs only for names
// not asked before, which spares it rebuilding its name table after every change.
//
// Positions: x east, y north, z height (m); a component that the array's validity does not hold is 1e100. The
// reference system for the reductions is the project's. UI thread only.

#include "obs/KxObsPoints.h"

#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

class KxDatum;
class KxObsData;
class KxPointArray;

class KxPointStackObsView : public KxObsPoints
{
public:
    /// The stations of `source` (may be null: the view has no observations) over `points`; `datum` (may be null)
    /// is the reference system of the reductions.
    KxPointStackObsView(const KxObsData* source, KxPointArray& points, KxDatum* datum);
    ~KxPointStackObsView() override;

    /// The store over the array with every station (copied on first use), null when the source had none.
    const KxObsData* Data() const;
    /// A store over the array with the stations that name the point, null when the source had none. It stays
    /// valid until the next call for another name or after a change of the array.
    const KxObsData* DataFor(const QString& name) const;
    /// The array the numbers refer to from now on.
    void SetPoints(KxPointArray& points);
    /// The named point was added to the array or replaced in it by the caller (keeps the look-ups current).
    void PointFiled(const QString& name);
    KxPointArray& Points() const { return *m_points; }

    std::int64_t PointCount() const override;
    std::int64_t FindPoint(const QString& name) const override;
    QString PointName(std::int64_t index) const override;
    std::int64_t NetIndex(std::int64_t) const override { return -1; }
    KxPoint3D Position(std::int64_t index) const override;
    bool HasUniqueNames() const override { return true; }
    KxDatum* Datum() const override { return m_datum; }

private:
    /// The name as the index keys it: blanks and case do not count (never finer than the store's own rule).
    static QString IndexKey(const QString& name);
    void Fill(KxObsData& data) const;
    void Forget() const;

    /// A remembered look-up: the place (-1 none) and the name stored there.
    struct Found
    {
        std::int64_t index;
        QString stored;
    };

    const KxObsData* m_source;
    KxPointArray* m_points;
    KxDatum* m_datum;
    QHash<QString, QList<qsizetype>> m_stationsOfName; ///< ascending station indices per name
    mutable QHash<QString, Found> m_found;             ///< by the name as asked
    mutable QHash<QString, QList<QString>> m_asked;    ///< the names as asked, by the trimmed name
    mutable std::uint64_t m_seenStamp = ~std::uint64_t(0);
    mutable std::unique_ptr<KxObsData> m_data;
    mutable std::unique_ptr<KxObsData> m_point;
    mutable QString m_pointName;     ///< the name m_point was made for
    mutable std::uint64_t m_pointStamp = 0; ///< the array's change stamp then
    mutable bool m_pointBuilt = false;       ///< m_point was made over the array looked at now
};
