/*
 * Measures a figure's world area and writes it as label text. Of builds a closed ring of vertex
 * copies, takes the area from it or from the element's approximated outline, and with a datum
 * reduces the result at the mean point of that ring. Label then converts square metres with the
 * same unit index that picks the unit's name.
 */
#include "measure/KxFigureArea.h"

#include "api/KxDatum.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawGeometry.h"
#include "drawing/KxPolyVertex.h"
#include "measure/KxDimensionText.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxfigurearea
{
// One factor per part of the kAreaUnits string, in the same order, so both must change together.
// 2500 square metres in unit 6 are 2500 * 1e-4 = 0.25 ha.
const double kUnitFactors[KxFigureArea::kUnitCount] = {
    1.0, 1.0, 1.0, 1e-6, 1e-6, 0.01, 1e-4, 10.763910416709722, 1.1959900463010802, 0.0002471053828349333};

/// The real vertices of the element, closed by a copy of the first vertex when it is open.
void ClosedRing(const tagDRAWDESC* e, KxPolyVertexArray& ring)
{
    KxDrawBase::GetVerticesOfPolyline(e, ring, 1);
    if (ring.GetSize() >= 2 && !KxDrawGeometry::IsClosedLine(e)) {
        auto* first = new tagPOLYVERTEX(*ring[0]);
        // The copy is freed together with the ring; its bulge is cleared so the first vertex's arc
        // is not carried over to it.
        first->bulge = 0.0;
        ring.Add(first);
    }
}

/// The world centroid of the vertices and the mean of their heights that are not 0 (the site level when all are).
void MeanPoint(const KxDrawSheet& sheet, const KxPolyVertexArray& ring, const KxDatum& datum, double point[2],
               double* height)
{
    KxPolyVertexArray world;
    double sum = 0.0;
    int counted = 0;
    for (std::int64_t i = 0; i < ring.GetSize(); ++i) {
        const KxPoint w = sheet.PlanToUtm(ring[i]->x, ring[i]->y);
        auto* v = new tagPOLYVERTEX(*ring[i]);
        v->x = w.x, v->y = w.y, v->bulge = 0.0;
        world.Add(v);
        if (ring[i]->z != 0.0) sum += ring[i]->z, ++counted;
    }
    KxPoint centroid;
    // Called for the centroid alone; the returned area is not used.
    KxDrawBase::CalcArea(world, &centroid, nullptr, nullptr);
    KxDrawBase::FreePolyVertices(world);
    point[0] = centroid.x;
    point[1] = centroid.y;
    *height = counted ? sum / counted : datum.GetSiteLevel();
}
} // namespace kxfigurearea

KXW_REGISTER_RESOURCES(KxFigureArea)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), int(KxFigureArea::kAreaUnits),
                QStringLiteral("(m²)|m²|qm|km²|qkm|ar|ha|sq.ft.|sq.yd.|acres"));
}

KxFigureArea::Result KxFigureArea::Of(const KxDrawSheet& sheet, const tagDRAWDESC* e, KxDatum* datum)
{
    using namespace kxfigurearea;
    Result result;
    if (!e || KxDrawDesc::VertexCount(e) < 2) return result;
    KxPolyVertexArray ring;
    ClosedRing(e, ring);
    const double hz = sheet.GetHzScale(), vt = sheet.GetVtScale();
    // Different scales distort arcs but not straight sides, so a figure without arcs can still be
    // scaled by the two factors. With both scales 0.001 a plan unit is 0.01 / 0.001 = 10 m, and a
    // plan area of 6 becomes 600 square metres.
    if (std::fabs(hz - vt) < 1e-12 || KxDrawBase::GetBulgeCount(e) == 0) {
        result.area = KxDrawBase::CalcArea(ring, &result.labelPoint, nullptr, nullptr) * (0.01 / vt) * (0.01 / hz);
    } else {
        // The arcs' chord points, so that the outline converted point by point follows the arcs.
        tagDRAWDESC* outline = KxDrawBase::ApproxItem(e, sheet.GetXScale());
        KxPoint centroid;
        result.area = sheet.ApproxUtmArea(outline ? outline : e, &centroid);
        KxDrawBase::FreeElement(outline);
        result.labelPoint = sheet.UtmToPlan(centroid.x, centroid.y);
    }
    if (datum) {
        double point[2] = {0.0, 0.0}, height = 0.0;
        MeanPoint(sheet, ring, *datum, point, &height);
        result.area = datum->ReduceArea(point, result.area, 0.0, 2, height, nullptr);
        result.corrected = true;
    }
    KxDrawBase::FreePolyVertices(ring);
    return result;
}

double KxFigureArea::UnitFactor(int unit)
{
    return unit >= 0 && unit < kUnitCount ? kxfigurearea::kUnitFactors[unit] : 1.0;
}

QString KxFigureArea::Label(double squareMetres, int decimals, int unit, bool corrected)
{
    QString text = FormatDouble(squareMetres * UnitFactor(unit), std::clamp(decimals, 0, 10));
    // An unknown unit gets neither a conversion nor a name, so the label shows plain square metres
    // as for unit 0.
    if (unit > 0 && unit < kUnitCount) text += u' ' + DimensionTextPart(kAreaUnits, unit);
    if (corrected) text += QStringLiteral(" (") + DimensionTextPart(KxDimensionTextIds::kMarks, 1) + u')';
    return text;
}
