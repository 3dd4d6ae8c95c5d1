// Painting a KxObsStation in the project view: the observed (polar) picture of a station with directions or the
// lines between the project points, with the marks of each kind (KxObsPainter) and the names of unlinked points.

#include "obsmodel/KxObsStation.h"

#include "obs/KxObsPoints.h"
#include "obsmodel/KxObsPainter.h"

#include <QPainter>

namespace kxobsdraw {
constexpr double kStationMargin = 200;
} // namespace kxobsdraw

QPoint KxObsStation::GetDrawPoint(const KxPoint& point, const ViewMapping& view)
{
    return KxStation::GetDrawPoint(point, view.scaleX, view.left, view.scaleY, view.top);
}

// Linked targets count with their project coordinates, the others with their polar position, and
// those with neither are passed over. Without a valid position the rectangle is empty.
QRectF KxObsStation::GetRect() const
{
    if (!m_positionValid)
        return {};
    // The margin gives the rectangle a size even when no target has a place. QRectF::intersects
    // reports no overlap for a rectangle of zero width or height, so such a station would fail the
    // clip test in Draw.
    const double m = kxobsdraw::kStationMargin;
    QList<KxPoint> points{KxPoint(m_position.x - m, m_position.y - m), KxPoint(m_position.x + m, m_position.y + m)};
    for (qsizetype i = 0; i < m_record.targets.size(); ++i) {
        const KxObsTarget& t = m_record.targets[i];
        const KxPoint p = HasPlacedPoint(t.pointIndex) ? KxPoint(m_points->Position(t.pointIndex)) : GetTargPoint(i);
        if (p.Valid())
            points.append(p);
    }
    return Enclose(points);
}

// A target is held back only if its point index is in polarPoints while allPoints is off. Without
// a polarPoints set nothing is held back.
bool KxObsStation::IsShown(const KxObsTarget& t, const DrawOptions& options) const
{
    return options.allPoints || !options.polarPoints || !options.polarPoints->contains(t.pointIndex);
}

// Two pictures are possible. The polar one starts at m_position and follows the observations; the
// other joins project points and needs the station and the target to be linked. Once the polar one
// is chosen, the second is not drawn as well.
void KxObsStation::Draw(QPainter& painter, const ViewMapping& view, const QRectF* clip,
                        const DrawOptions& options) const
{
    if (m_record.targets.isEmpty())
        return;
    // The last target decides for the whole station whether it counts as levelled. Calling last()
    // relies on the return for an empty list above.
    const bool levelling = m_record.targets.last().IsLevelled();
    const bool directions = std::any_of(m_record.targets.begin(), m_record.targets.end(),
                                        [](const KxObsTarget& t) { return t.Has(kxObsDirection); });
    const bool names = options.names && options.mode < KxObsPainter::kSecondPass;
    if (options.polar && m_positionValid && directions) {
        // The clip test belongs to the polar picture of a station that is not levelled; the other
        // cases are painted without it.
        if (!levelling && clip && !clip->intersects(GetRect()))
            return;
        const QPoint station = GetDrawPoint(m_position, view);
        // Only a station or target without a linked point gets its name here.
        if (m_stationIndex < 0 && names)
            DrawPointName(painter, station, m_record.name, options.textSize);
        for (qsizetype i = 0; i < m_record.targets.size(); ++i) {
            const KxObsTarget& t = m_record.targets[i];
            if (i == options.excluded || !IsShown(t, options))
                continue;
            // The polar position needs a direction and an orientation. For a levelled station the
            // linked project point stands in when there is none; a target with neither is skipped.
            KxPoint end = GetTargPoint(i);
            if (!end.Valid() && levelling && HasPlacedPoint(t.pointIndex))
                end = m_points->Position(t.pointIndex);
            if (!end.Valid())
                continue;
            const QPoint target = GetDrawPoint(end, view);
            KxObsPainter::DrawObsSymbol(painter, station, target, options.textSize, options.mode, t.flags, levelling);
            if (t.pointIndex < 0 && names)
                DrawPointName(painter, target, t.name, options.textSize);
        }
        return;
    }
    if (!HasPlacedPoint(m_stationIndex))
        return;
    const QPoint station = GetDrawPoint(m_points->Position(m_stationIndex), view);
    for (qsizetype i = 0; i < m_record.targets.size(); ++i) {
        const KxObsTarget& t = m_record.targets[i];
        if (i == options.excluded || !HasPlacedPoint(t.pointIndex) || !IsShown(t, options))
            continue;
        // Here the symbol follows each target's own levelled state, while the polar picture uses
        // the one state of the station.
        KxObsPainter::DrawObsSymbol(painter, station, GetDrawPoint(m_points->Position(t.pointIndex), view),
                                    options.textSize, options.mode, t.flags, t.IsLevelled());
    }
}
