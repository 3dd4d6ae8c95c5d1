/*
 * Gives out a station's extent, position and targets, converts ground coordinates to pixels for
 * drawing, and renews the object info texts of a record against the object type table. The getters
 * copy into the caller's variable, and GetRect and GetPos fill it even when they return false.
 */
#include "obs/KxStation.h"

#include "objects/KxObjectTypes.h"

#include <QPainter>
#include <cmath>
#include <stdexcept>

namespace kxstation
{
/// The info text bound again to the table; true when it changed.
bool RebindInfo(QString& text, KxObjectTypes& types)
{
    if (text.isEmpty()) return false;
    tag_OBJINFO info;
    types.ObjInfoFromString(text, &info, 0, 0);
    const QString bound = KxObjectTypes::ObjInfoToString(info);
    // Unchanged text is not counted, so the sum in UpdateObjTypePointers covers real changes only.
    if (bound == text) return false;
    text = bound;
    return true;
}
} // namespace kxstation

bool KxStation::GetRect(QRectF& rect) const
{
    rect = m_rect;
    return !m_rect.isNull();
}

bool KxStation::GetPos(KxPoint& position) const
{
    position = m_position;
    return m_positionValid;
}

bool KxStation::IsInRect(const QRectF* rect) const
{
    if (!rect) return true;
    // A rectangle of zero width or height intersects nothing in Qt, so a station with such an
    // extent is found only by the null pointer above.
    return rect->intersects(m_rect);
}

void KxStation::GetTargetRecord(qsizetype index, KxObsTarget& target) const
{
    if (index < 0 || index >= m_record.targets.size()) throw std::out_of_range("KxStation::GetTargetRecord");
    target = m_record.targets[index];
}

void KxStation::ReleaseSort()
{
    m_sortIndex.clear();
    m_sortMode = -1;
}

QPoint KxStation::GetDrawPoint(const KxPoint& point, double scaleX, double left, double scaleY, double top)
{
    // Pixel y grows downward, hence top - y: with top 20, y 17 and scale 2.5, 7.5 + 0.5 gives
    // pixel 8.
    return {int(std::trunc((point.x - left) * scaleX + 0.5)), int(std::trunc((top - point.y) * scaleY + 0.5))};
}

void KxStation::DrawPointName(QPainter& painter, QPoint at, const QString& name, double textSize)
{
    const int shift = int(std::trunc(2 * textSize + 0.1));
    painter.drawText(at + QPoint(shift, -shift), name.left(kNameLength));
}

qsizetype KxStation::UpdateObjTypePointers(KxObjectTypes& types)
{
    return UpdateObjTypePointers(m_record, types);
}

qsizetype KxStation::UpdateObjTypePointers(KxObsStationRecord& record, KxObjectTypes& types)
{
    qsizetype changed = kxstation::RebindInfo(record.objInfo, types) ? 1 : 0;
    for (KxObsTarget& t : record.targets)
        changed += kxstation::RebindInfo(t.objInfo, types) ? 1 : 0;
    return changed;
}
