/*
 * Fills report templates with the areas and slopes of a terrain model's triangles. Each list
 * follows the same order: load a template, set its values by field name, then write it with
 * OutputList; a template that fails to load ends the list at that point. ListArea and
 * ListSlopesDetailed walk the triangles themselves through GetNextTriangle, while ListSlopesShort
 * prints sums that KxDtmSlopeShading::ClassAreas has already formed. Nothing is kept between
 * calls, and the only state is the one held in the report object and in the model's triangle walk.
 */
#include "facade/KxDtmAreaList.h"

#include "app/KxReports.h"
#include "display/KxDtmAreas.h"
#include "display/KxDtmSlopeShading.h"
#include "display/KxDtmViewSettings.h"
#include "model/KxDtmBase.h"

#include <algorithm>
#include <cmath>

namespace
{
// Stands for both the label and the upper bound of the open class above the last one.
const QString kAreaListInfinite = QStringLiteral("unendlich");

/// A share in per cent, 0 of nothing.
double AreaListShare(double part, double whole)
{
    // The test keeps an empty model from dividing by zero: a part of 25 in a whole of 200 gives
    // 12.5, and a whole of 0 gives 0.
    return whole > 0.0 ? 100.0 * part / whole : 0.0;
}
} // namespace

// Writes one row per triangle, whatever its visibility, and then the sums from ListAreaTotals,
// which are not added up from the rows here.
void KxDtmAreaList::ListArea(KxReports& reports, KxDtmBase& model, const QString& name)
{
    if (!reports.LoadTemplate(QStringLiteral("Dtm.ListArea"), 1)) return;
    reports.SetListValue(QStringLiteral("$NAME"), name);
    // In this and the next two arrays plan and surface fields alternate, plan first, because the
    // loop below picks the value by k % 2. A field added out of that order would receive the wrong
    // area.
    static const char* const visibleFields[] = {"ARE2D", "ARE3D", "IN2D", "IN3D"};
    static const char* const holeFields[] = {"HOL2D", "HOL3D", "IN2D", "IN3D"};
    static const char* const outsideFields[] = {"OUT2D", "OUT3D"};
    static const char* const allFields[] = {"ARE2D", "ARE3D", "HOL2D", "HOL3D", "OUT2D", "OUT3D", "IN2D", "IN3D"};
    std::int64_t a = 0, b = 0, c = 0;
    // The fourth argument is 1 to start the walk and 0 to continue it; a return of 0 ends it. The
    // corners come back zero-based, which is why the visibility test and the point names below use
    // them plus 1.
    for (std::int64_t running = model.GetNextTriangle(&a, &b, &c, 1, nullptr); running != 0;
         running = model.GetNextTriangle(&a, &b, &c, 0, nullptr)) {
        const std::int64_t tri[3] = {a, b, c};
        double plan = 0.0;
        double surface = 0.0;
        KxDtmAreas::TriangleAreas(model, tri, &plan, &surface);
        reports.SetListValue(QStringLiteral("TRINO"), model.GetTriangleNumber(running));
        for (int k = 0; k < 3; ++k)
            reports.SetListValue(QStringLiteral("$NAME%1").arg(k + 1), model.TrimmedName(tri[k] + 1));
        reports.SetListValue(QStringLiteral("ALL2D"), plan);
        reports.SetListValue(QStringLiteral("ALL3D"), surface);
        // Each text field once per row (setting one again starts the next row): the areas where the triangle
        // counts, empty elsewhere.
        const int hidden = model.IsInvisibleTriangle(a + 1, b + 1, c + 1);
        // 0 counts as visible, 2 as a hole and any other value as outside. A hole triangle with
        // plan 12.5 and surface 13 writes 12.500 to HOL2D and IN2D, 13.000 to HOL3D and IN3D, and
        // empty text to the other four fields.
        const char* const* counted = hidden == 0 ? visibleFields : (hidden == 2 ? holeFields : outsideFields);
        const int countedFields = hidden == 0 || hidden == 2 ? 4 : 2;
        for (const char* field : allFields) {
            QString text;
            for (int k = 0; k < countedFields; ++k) {
                if (QLatin1String(field) == QLatin1String(counted[k]))
                    text = QString::number(k % 2 == 0 ? plan : surface, 'f', 3);
            }
            reports.SetListValue(QString::fromLatin1(field), text);
        }
    }
    const KxDtmAreaTotals totals = KxDtmAreas::ListAreaTotals(model);
    const auto set2 = [&](const char* plan, const char* surface, double p, double s) {
        reports.SetListValue(QString::fromLatin1(plan), p);
        reports.SetListValue(QString::fromLatin1(surface), s);
    };
    set2("AREA2D", "AREA3D", totals.visible[0], totals.visible[1]);
    set2("HOLE2D", "HOLE3D", totals.holes[0], totals.holes[1]);
    // The inner area is visible plus holes, and the total below adds the outside area to that. The
    // ring is listed separately and enters neither sum.
    set2("INAR2D", "INAR3D", totals.visible[0] + totals.holes[0], totals.visible[1] + totals.holes[1]);
    set2("OUTAR2D", "OUTAR3D", totals.outside[0], totals.outside[1]);
    set2("TOTAL2D", "TOTAL3D", totals.visible[0] + totals.holes[0] + totals.outside[0],
         totals.visible[1] + totals.holes[1] + totals.outside[1]);
    set2("RING2D", "RING3D", totals.ring[0], totals.ring[1]);
    reports.SetListValue(QStringLiteral("HEIGHT"), totals.height);
    reports.OutputList(1);
}

// The header goes out as a report of its own before the class table is loaded, so it stays written
// even if the second template fails to load.
void KxDtmAreaList::ListSlopesShort(KxReports& reports, KxDtmBase& model, const QString& name,
                                    const std::vector<KxDtmSlopeClass>& classes)
{
    if (!reports.LoadTemplate(QStringLiteral("Dtm.ListSlopes1"), 1)) return;
    reports.SetListValue(QStringLiteral("$NAME"), name);
    reports.OutputList(1);
    std::vector<double> bounds;
    for (const KxDtmSlopeClass& slope : classes)
        bounds.push_back(slope.inclination);
    // The loop below treats the entry at index classes.size() as the open class, so the result may
    // hold at most one entry more than there are bounds.
    const std::vector<KxDtmSlopeClassArea> areas = KxDtmSlopeShading::ClassAreas(model, bounds);
    // The sums must be complete before the first row is written, since each row prints its share
    // of them.
    double plan = 0.0;
    double surface = 0.0;
    for (const KxDtmSlopeClassArea& area : areas) {
        plan += area.plan;
        surface += area.surface;
    }
    if (!reports.LoadTemplate(QStringLiteral("Dtm.ListSlopes5"), 0)) return;
    for (std::size_t k = 0; k < areas.size(); ++k) {
        // With two classes the rows run from "0" to the first text, from the first text to the
        // second, and from the second to "unendlich". Only the open row avoids reading classes[k],
        // which would lie past the end.
        const bool open = k == classes.size();
        reports.SetListValue(QStringLiteral("$LABEL"), open ? kAreaListInfinite : classes[k].description);
        reports.SetListValue(QStringLiteral("$MINOR"), k == 0 ? QStringLiteral("0") : classes[k - 1].text);
        reports.SetListValue(QStringLiteral("$MAJOR"), open ? kAreaListInfinite : classes[k].text);
        reports.SetListValue(QStringLiteral("TCOUNT"), areas[k].triangles);
        reports.SetListValue(QStringLiteral("AREA2D"), areas[k].plan);
        reports.SetListValue(QStringLiteral("AREA3D"), areas[k].surface);
        reports.SetListValue(QStringLiteral("RATIO2D"), AreaListShare(areas[k].plan, plan));
        reports.SetListValue(QStringLiteral("RATIO3D"), AreaListShare(areas[k].surface, surface));
    }
    reports.SetListValue(QStringLiteral("TOTAL2D"), plan);
    reports.SetListValue(QStringLiteral("TOTAL3D"), surface);
    reports.OutputList(1);
}

// Scans the whole triangulation once per class, including the open one, so the time grows with
// triangles times classes.
void KxDtmAreaList::ListSlopesDetailed(KxReports& reports, KxDtmBase& model, const QString& name,
                                       const std::vector<KxDtmSlopeClass>& classes)
{
    if (!reports.LoadTemplate(QStringLiteral("Dtm.ListSlopes1"), 1)) return;
    reports.SetListValue(QStringLiteral("$NAME"), name);
    reports.OutputList(1);
    double visible[2] = {0.0, 0.0};
    // Called without bounds, so the areas returned serve as the whole for the percentages; they
    // are needed before the first class is printed.
    for (const KxDtmSlopeClassArea& area : KxDtmSlopeShading::ClassAreas(model, {})) {
        visible[0] += area.plan;
        visible[1] += area.surface;
    }
    double totals[2] = {0.0, 0.0};
    for (std::size_t k = 0; k <= classes.size(); ++k) {
        const bool open = k == classes.size();
        // The lower bound is exclusive, so the first class starts at -1 to take in level triangles
        // with gradient 0. A gradient equal to a class's upper bound belongs to that class and not
        // to the next.
        const double lower = k == 0 ? -1.0 : classes[k - 1].inclination;
        const double upper = open ? 9999999.9 : classes[k].inclination;
        const auto setLabels = [&] {
            reports.SetListValue(QStringLiteral("$LABEL"), open ? kAreaListInfinite : classes[k].description);
            reports.SetListValue(QStringLiteral("$MINOR"), k == 0 ? QStringLiteral("0") : classes[k - 1].text);
            reports.SetListValue(QStringLiteral("$MAJOR"), open ? kAreaListInfinite : classes[k].text);
        };
        if (!reports.LoadTemplate(QStringLiteral("Dtm.ListSlopes2"), 0)) return;
        setLabels();
        double sums[2] = {0.0, 0.0};
        std::int64_t a = 0, b = 0, c = 0;
        for (std::int64_t running = model.GetNextTriangle(&a, &b, &c, 1, nullptr); running != 0;
             running = model.GetNextTriangle(&a, &b, &c, 0, nullptr)) {
            if (model.IsInvisibleTriangle(a + 1, b + 1, c + 1) != 0) continue;
            const double sine = model.GetTriangleSlope(a, b, c, nullptr, 0);
            // The slope is used as a sine: 0.6 gives cosine 0.8, gradient 0.75 and a printed SLOPE
            // of 75. Clamping at 0 keeps a sine rounded slightly above 1 from turning the root
            // into NaN.
            const double cosine = std::sqrt(std::max(0.0, 1.0 - sine * sine));
            if (!(cosine > 0.0)) continue;
            const double gradient = sine / cosine;
            if (!(lower < gradient && gradient <= upper)) continue;
            const std::int64_t tri[3] = {a, b, c};
            double plan = 0.0;
            double surface = 0.0;
            KxDtmAreas::TriangleAreas(model, tri, &plan, &surface);
            reports.SetListValue(QStringLiteral("TRINO"), model.GetTriangleNumber(running));
            for (int i = 0; i < 3; ++i)
                reports.SetListValue(QStringLiteral("$NAME%1").arg(i + 1), model.TrimmedName(tri[i] + 1));
            reports.SetListValue(QStringLiteral("SLOPE"), gradient * 100.0);
            reports.SetListValue(QStringLiteral("ARE2D"), plan);
            reports.SetListValue(QStringLiteral("ARE3D"), surface);
            sums[0] += plan;
            sums[1] += surface;
        }
        // A class counts as filled when its plan area is above 0. Otherwise another template takes
        // its place, and the labels have to be set again after that template is loaded.
        if (sums[0] > 0.0) {
            reports.SetListValue(QStringLiteral("AREA2D"), sums[0]);
            reports.SetListValue(QStringLiteral("AREA3D"), sums[1]);
            reports.SetListValue(QStringLiteral("RATIO2D"), AreaListShare(sums[0], visible[0]));
            reports.SetListValue(QStringLiteral("RATIO3D"), AreaListShare(sums[1], visible[1]));
            reports.OutputList(1);
        } else {
            reports.OutputList(0);
            if (!reports.LoadTemplate(QStringLiteral("Dtm.ListSlopes3"), 0)) return;
            setLabels();
            reports.OutputList(1);
        }
        // The closing totals add up the class sums, so triangles skipped in every class are
        // missing from them.
        totals[0] += sums[0];
        totals[1] += sums[1];
    }
    if (!reports.LoadTemplate(QStringLiteral("Dtm.ListSlopes4"), 0)) return;
    reports.SetListValue(QStringLiteral("TOTAL2D"), totals[0]);
    reports.SetListValue(QStringLiteral("TOTAL3D"), totals[1]);
    reports.OutputList(1);
}
