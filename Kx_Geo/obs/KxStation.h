#pragma once
// KxStation: what every kind of set-up of a project shares - observation stations, raw total-station set-ups
// handed to the observations, levelling sections: the station's record (name, object info, targets, selection),
// the link of the station to its project point, its plan position, the plan rectangle of the station and its
// targets, and an order of the targets kept as a cache. The derived classes fill the record and the caches; the
// base holds them and answers the plain questions. Units: metres, x east, y north.

#include "geometry/KxPoint.h"
#include "obs/KxObsStationRecord.h"

#include <QList>
#include <QPoint>
#include <QRectF>
#include <cstdint>

class KxObjectTypes;
class QPainter;

class KxStation
{
public:
    /// Point names are fields of this many characters.
    static constexpr int kNameLength = 16;

    /// An empty station: no name, object info or targets, not linked, no position, an empty rectangle, selected,
    /// no order of its targets.
    KxStation() = default;
    /// A station of the record, not linked and without position.
    explicit KxStation(KxObsStationRecord record) : m_record(std::move(record)) {}
    virtual ~KxStation() = default;
    KxStation(const KxStation&) = default;
    KxStation& operator=(const KxStation&) = default;

    const QString& GetName() const { return m_record.name; }
    /// Takes at most the first 16 characters of the name.
    void SetName(const QString& name) { m_record.name = name.left(kNameLength); }
    /// The object info of the station point, in the object-type text form.
    const QString& GetInfo() const { return m_record.objInfo; }
    void SetInfo(const QString& info) { m_record.objInfo = info; }
    /// The plan rectangle of the station and its targets; false while it is empty (not computed).
    bool GetRect(QRectF& rect) const;
    /// The plan position; false while it is not valid.
    bool GetPos(KxPoint& position) const;
    /// True without a rectangle, else whether it overlaps the station's rectangle.
    bool IsInRect(const QRectF* rect) const;
    bool IsSelected() const { return m_record.selected; }
    void Select(bool selected) { m_record.selected = selected; }
    qsizetype GetTargetCount() const { return m_record.targets.size(); }
    /// Copies the target at `index` into `target` as the set-up hands it over; throws std::out_of_range outside
    /// the list. A raw total-station set-up gives its targets without the working part of their names.
    virtual void GetTargetRecord(qsizetype index, KxObsTarget& target) const;
    /// The index of the station's project point, -1 when not linked.
    std::int64_t GetStationIndex() const { return m_stationIndex; }
    /// Forgets the order of the targets.
    void ReleaseSort();
    /// The device pixel of a plan point: x = trunc((east - left) * scaleX + 0.5), y = trunc((top - north) * scaleY
    /// + 0.5).
    static QPoint GetDrawPoint(const KxPoint& point, double scaleX, double left, double scaleY, double top);
    /// Writes the first 16 characters of the name at the pixel, shifted right and up by trunc(2 * textSize + 0.1)
    /// pixels.
    static void DrawPointName(QPainter& painter, QPoint at, const QString& name, double textSize);
    /// Binds the object infos of the station and of every target again to the object types of `types` by their
    /// codes, creating the types of codes the table does not hold; each info then carries its code as the table
    /// spells it. Empty infos stay empty. The number of infos whose text changed.
    qsizetype UpdateObjTypePointers(KxObjectTypes& types);
    /// The same for a record of the observations.
    static qsizetype UpdateObjTypePointers(KxObsStationRecord& record, KxObjectTypes& types);

protected:
    KxObsStationRecord m_record;
    std::int64_t m_stationIndex = -1;
    KxPoint m_position;
    bool m_positionValid = false;
    QRectF m_rect;
    QList<qsizetype> m_sortIndex;
    int m_sortMode = -1; ///< -1 none, 0 by names, 1 by directions
};
