// Adding a KxObsStation to a drawing sheet: the sheet's counterpart of KxObsStationDraw.cpp.

#include "obsmodel/KxObsStation.h"

#include "drawing/KxDrawBase.h"
#include "obs/KxObsPoints.h"

#include <algorithm>

namespace kxobsstationsheet
{
/// A plain solid line between two project positions; false when the sheet refused it.
bool SolidSight(KxDrawBase& sheet, const KxPoint& from, const KxPoint& to)
{
    const KxPoint a = sheet.UtmToPlan(from.x, from.y);
    const KxPoint b = sheet.UtmToPlan(to.x, to.y);
    if (!a.Valid() || !b.Valid()) return true;
    sheet.SetLineStyle(1, 1.0);
    return sheet.AddToLine(a.x, a.y, 0) && sheet.AddToLine(b.x, b.y, 1) && sheet.AddNewPolyLine();
}
} // namespace kxobsstationsheet

bool KxObsStation::DrawObs(KxDrawBase& sheet, double textSize, double arrowLength, unsigned bits, bool polar,
                           const KxObsSheetPainter::NamePlaces& places) const
{
    if (m_record.targets.isEmpty()) return true;
    const bool levelling = m_record.targets.last().IsLevelled();
    const bool directions = std::any_of(m_record.targets.begin(), m_record.targets.end(),
                                        [](const KxObsTarget& t) { return t.Has(kxObsDirection); });
    if (polar && m_positionValid && directions) {
        if (m_stationIndex < 0) KxObsSheetPainter::AddObsName(sheet, m_position, textSize, m_record.name, places);
        for (qsizetype i = 0; i < m_record.targets.size(); ++i) {
            const KxObsTarget& t = m_record.targets[i];
            KxPoint end = GetTargPoint(i);
            if (!end.Valid() && levelling && HasPlacedPoint(t.pointIndex)) end = m_points->Position(t.pointIndex);
            if (!end.Valid()) continue;
            const bool drawn = levelling
                                   ? kxobsstationsheet::SolidSight(sheet, m_position, end)
                                   : KxObsSheetPainter::AddObsSymbol(sheet, m_position, end, arrowLength, int(bits), t);
            if (!drawn) return false;
            if (t.pointIndex < 0) KxObsSheetPainter::AddObsName(sheet, end, textSize, t.name, places);
        }
        return true;
    }
    if (!HasPlacedPoint(m_stationIndex)) return true;
    const KxPoint station = m_points->Position(m_stationIndex);
    for (const KxObsTarget& t : m_record.targets) {
        if (!HasPlacedPoint(t.pointIndex)) continue;
        if (!KxObsSheetPainter::AddObsSymbol(sheet, station, m_points->Position(t.pointIndex), arrowLength, int(bits),
                                             t))
            return false;
    }
    return true;
}
