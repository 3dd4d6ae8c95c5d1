/*
 * Runs the area computation of a polygon in a terrain model and, when a list is wanted, fills two
 * report lists around it: first the polygon's points, then one row per triangle.
 * KxDtmAreas::CalculateArea does the geometry and calls back with the triangles it counts; the
 * callback writes the row at once, so the triangle template has to be loaded before the
 * computation starts. The totals are known only after the last callback and are therefore set just
 * before the list is put out.
 */
#include "facade/KxDtmPolygonAreaList.h"

#include "app/KxReports.h"
#include "display/KxDtmAreas.h"
#include "model/KxDtmBase.h"
#include "objects/KxObjectType.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxFrameworkText.h"

#include <cmath>

namespace kxdtmpolygonarealist
{
// Looked up by position, so the order counts: entry 0 answers excludeHidden false, entry 1 true.
const char16_t* const kExcludeTexts = u"Nein|Ja";
/// Points made of terrain-model data: position and height.
constexpr unsigned kModelValidity = 7;

/// The polygon's points: name, coordinates and the description of the object type.
void ListPolygonPoints(KxReports& reports, KxDtmBase& model, const std::int64_t* polygon, std::int64_t count)
{
    for (std::int64_t k = 0; k < count; ++k) {
        double x = 0.0, y = 0.0, z = 0.0;
        tag_OBJINFO info;
        // Polygon entries are point numbers from 1, while GetPoint takes an index from 0;
        // TrimmedName takes the number as it is.
        model.GetPoint(polygon[k] - 1, &x, &y, &z, nullptr, &info);
        reports.SetListValue(QStringLiteral("$PNAME"), model.TrimmedName(polygon[k]));
        reports.SetListValue(QStringLiteral("EAST"), KxPointArray::FormatX(x, kModelValidity, 0, u'.', 0));
        reports.SetListValue(QStringLiteral("NORTH"), KxPointArray::FormatY(y, kModelValidity, 0, u'.', 0));
        reports.SetListValue(QStringLiteral("HEIGHT"), KxPointArray::FormatZ(z, kModelValidity, 0, u'.', 0));
        const KxObjectType* type = info.pObjType;
        reports.SetListValue(QStringLiteral("$TEXT"), type ? type->GetDescription() : QString());
    }
}

/// The row of a counted triangle: its ring parts, 3D side lengths, the heights onto them and its areas.
void ListTriangle(KxReports& reports, KxDtmBase& model, const KxDtmPolygonTriangle& counted, bool single)
{
    double x[3], y[3], z[3];
    for (int k = 0; k < 3; ++k)
        model.GetPoint(counted.points[k] - 1, &x[k], &y[k], &z[k], nullptr, nullptr);
    reports.SetListValue(QStringLiteral("TRINO"), model.GetTriangleNumber(counted.running));
    for (int k = 0; k < 3; ++k)
        reports.SetListValue(QStringLiteral("$NAME%1").arg(k + 1), model.TrimmedName(counted.points[k]));
    reports.SetListValue(QStringLiteral("PART2D"), counted.ring[0]);
    reports.SetListValue(QStringLiteral("PART3D"), counted.ring[1]);
    // side k runs from corner k to corner k + 1; its height is taken at the angle of its far end
    double sides[3];
    for (int k = 0; k < 3; ++k) {
        const int n = (k + 1) % 3;
        sides[k] =
            std::sqrt((x[n] - x[k]) * (x[n] - x[k]) + (y[n] - y[k]) * (y[n] - y[k]) + (z[n] - z[k]) * (z[n] - z[k]));
    }
    for (int k = 0; k < 3; ++k) {
        const double along = sides[k];
        const double next = sides[(k + 1) % 3];
        const double opposite = sides[(k + 2) % 3];
        const double denominator = 2.0 * along * next;
        // Law of cosines for the angle at corner k + 1, between side k and the next one. A side of
        // length zero would divide by zero, so it gets cosine 1 and thus height 0.
        const double cosine =
            denominator > 0.0 ? (along * along + next * next - opposite * opposite) / denominator : 1.0;
        // Rounding can lift the cosine slightly above 1 in a flat triangle; without the clamp the
        // root would be NaN.
        const double sine = std::sqrt(std::max(0.0, 1.0 - cosine * cosine));
        reports.SetListValue(QStringLiteral("DIST%1").arg(k + 1), along);
        // The perpendicular from corner k onto the next side. With sides 3, 4, 5 the first pass
        // gives cosine (9 + 16 - 25) / 24 = 0, sine 1 and height 3; the second gives cosine 0.8,
        // sine 0.6 and height 4 * 0.6 = 2.4.
        reports.SetListValue(QStringLiteral("HEIGHT%1").arg(k + 1), along * sine);
    }
    // A single list needs AREA2D and AREA3D for the totals set after the computation, so its rows
    // use other names.
    reports.SetListValue(single ? QStringLiteral("TRIA2D") : QStringLiteral("AREA2D"), counted.plan);
    reports.SetListValue(single ? QStringLiteral("TRIA3D") : QStringLiteral("AREA3D"), counted.surface);
}
} // namespace kxdtmpolygonarealist

KXW_REGISTER_RESOURCES(KxDtmPolygonAreaList)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), static_cast<int>(KxDtmPolygonAreaList::kExcludeTexts),
                QString::fromUtf16(kxdtmpolygonarealist::kExcludeTexts));
}

int KxDtmPolygonAreaList::CalculateArea(KxReports* reports, KxDtmBase& model, const std::int64_t* polygon,
                                        std::int64_t count, const QString& name, bool excludeHidden,
                                        const QString& title, double result[4], int listMode, KxFeedback& feedback)
{
    // Where listed is true, reports is not null.
    const bool listed = listMode != 0 && reports;
    const bool single = listMode == 1;
    if (listed) {
        if (reports->LoadTemplate(single ? QStringLiteral("Dtm.CalcAreaSingle2") : QStringLiteral("Dtm.CalcArea3"),
                                  1)) {
            kxdtmpolygonarealist::ListPolygonPoints(*reports, model, polygon, count);
            reports->OutputList(1);
        }
        // Unlike the point list above, which is just skipped when its template does not load, this
        // one ends the call before result is touched.
        if (!reports->LoadTemplate(single ? QStringLiteral("Dtm.CalcAreaSingle3") : QStringLiteral("Dtm.CalcArea4"), 1))
            return 1;
        const QStringList answers = kxframework::Text(kExcludeTexts).split(u'|');
        reports->SetListValue(QStringLiteral("$EXHOLE"), answers.value(excludeHidden ? 1 : 0));
        reports->SetListValue(QStringLiteral("$TITLE"), title);
        reports->SetListValue(QStringLiteral("$NAME"), name);
    }
    const KxDtmPolygonArea area = KxDtmAreas::CalculateArea(
        model, polygon, count, excludeHidden, feedback, [&](const KxDtmPolygonTriangle& counted) {
            if (listed) kxdtmpolygonarealist::ListTriangle(*reports, model, counted, single);
        });
    if (listed && single) {
        reports->SetListValue(QStringLiteral("RING2D"), area.values[0]);
        reports->SetListValue(QStringLiteral("AREA2D"), area.values[1]);
        reports->SetListValue(QStringLiteral("RING3D"), area.values[2]);
        reports->SetListValue(QStringLiteral("AREA3D"), area.values[3]);
    }
    if (listed) reports->OutputList(area.triangles > 0 ? 1 : 0);
    for (int k = 0; k < 4; ++k)
        result[k] = area.values[k];
    return 1;
}
