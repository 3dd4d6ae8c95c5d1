/*
 * Draws a terrain model's height steps and slope shading as solid areas on a plan sheet, with
 * optional flow arrows. Both kinds follow one path: the model hands out batches, each area's
 * corners are converted to plan coordinates, areas with no corner in the plan rectangle are
 * dropped, and the rest go to the layer of their class. Class layers are cached under the class
 * number alone, so the cache must be emptied before a kind with another base layer starts. A run
 * ends with an empty batch, whose result then depends on the progress report, or with a refusal by
 * the sheet.
 */
#include "plangen/KxPlanStepsBuilder.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "geometry/KxLine.h"
#include "geometry/KxPoint.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "plangen/KxPlanBuild.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxplanstepsbuilder
{
// As an object's colour this value lets the object show its layer's colour, which is why the layer
// is then coloured separately.
constexpr std::uint32_t kLayerColour = 0xFFFFFFFFu;
constexpr double kFlat = 1e-6;
constexpr double kNoLabel = 0.001; ///< mm
constexpr int kLabelAlign = 11;
constexpr double kDegreesPerRadian = 57.29577951308232;

KxLayer* LayerOf(const QString& name, KxLayers* layers)
{
    return layers ? layers->GetLayer(name, 0) : nullptr;
}

/// The layer of exactly that name, which the areas just written entered: its colour and priority change, never
/// those of the nearest other layer the table would give for a missing name.
KxLayer* WrittenLayer(const QString& name, KxLayers* layers)
{
    return layers ? layers->GetLayer(name, 1) : nullptr;
}

/// The heights of an area from its first point on.
const double* HeightsFrom(const KxDtm::PlanAreas& areas, std::size_t first)
{
    // An area beyond the stored heights gets null rather than a pointer past the end of the array.
    return first < areas.z.size() ? areas.z.data() + first : nullptr;
}
} // namespace kxplanstepsbuilder

KxPlanStepsBuilder::KxPlanStepsBuilder(KxPlanBuild& build, KxDtm& dtm) : m_build(build), m_dtm(dtm) {}

QString KxPlanStepsBuilder::SlopeLabel(double sine)
{
    // The clamp keeps a sine rounded to just over 1 from turning asin into NaN. A sine of 0.6
    // gives a tangent of 0.75, so the label shows 75 percent after its fixed minus.
    return u'-' + FormatDouble(std::tan(std::asin(std::clamp(sine, -1.0, 1.0))) * 100.0, 2) + QStringLiteral(" %");
}

bool KxPlanStepsBuilder::ToPlan(const KxDtm::PlanAreas& areas, std::size_t first, std::size_t end,
                                std::vector<double>& x, std::vector<double>& y) const
{
    // All corners in one call; a sheet that converts no points leaves them unset.
    const KxPoint unset;
    // The vectors are reused from area to area; refilling them sizes them for this one and clears
    // the last one's corners. Needs end >= first, as the size is an unsigned difference.
    x.assign(end - first, unset.x);
    y.assign(end - first, unset.y);
    m_build.sheet.UtmToPlan(areas.x.data() + first, areas.y.data() + first, end - first, x.data(), y.data());
    bool inside = false;
    for (std::size_t i = 0; i < x.size(); ++i)
        inside = inside || m_build.planRect.PtInRect(x[i], y[i]);
    return inside;
}

int KxPlanStepsBuilder::DrawSteps(const KxPlanStepsParams& params, double start, double share)
{
    using namespace kxplanstepsbuilder;
    const KxLayer* base = LayerOf(params.layer, m_build.project.Services().GetLayers());
    // Class layers take over the base layer's priority; without such a layer they get 0.
    const int priority = base ? base->GetPriority() : 0;
    const int shadingMode = m_dtm.GetViewShadingMode();
    const std::int64_t steps = m_dtm.GetGradientStepCount();
    if (steps == 0) return 1;
    ForgetClassLayers();
    const KxRect area = m_build.geometry.PlanArea();
    KxDtm::PlanAreas areas;
    std::vector<double> x;
    std::vector<double> y;
    // The first call asks the model to start over, the later ones to continue; only a count of 0
    // or a refused area leaves the loop.
    for (int restart = 1;; restart = 0) {
        const std::int64_t count = m_dtm.GetColorGradientAreas(params.form.data(), area, params.density, areas, restart,
                                                               m_build.feedback, start, share);
        if (count == 0) return GoesOn(start + share);
        std::size_t first = 0;
        for (std::size_t k = 0; k < areas.ends.size(); ++k) {
            // An area starts where the one before it ended: ends 4 and 7 mean corners 0 to 3 and 4
            // to 6. The cap keeps a too large end inside the corner array.
            const std::size_t end = std::min<std::size_t>(areas.ends[k], areas.x.size());
            const std::size_t from = first;
            // Moved on before any continue, otherwise a skipped area would shift the start of the
            // next one.
            first = end;
            const int klass = k < areas.classes.size() ? areas.classes[k] : 0;
            const std::int64_t colour = k < areas.colors.size() ? areas.colors[k] : -1;
            // With two or more steps only classes 1 to steps - 1 that have a colour are drawn: 5
            // steps allow classes 1 to 4.
            if (steps >= 2 && (klass < 1 || klass > steps - 1 || colour == -1)) continue;
            if (end < from + 3 || !ToPlan(areas, from, end, x, y)) continue;
            ClassLayer& layer = LayerOfClass(params.layer, klass);
            if (!WriteArea(x, y, HeightsFrom(areas, from), layer, layer.derived && shadingMode != 2, colour, 1,
                           priority))
                return 0;
        }
    }
}

int KxPlanStepsBuilder::DrawShading(const KxPlanShadingParams& params, double start, double share)
{
    using namespace kxplanstepsbuilder;
    ForgetClassLayers();
    const KxRect area = m_build.geometry.PlanArea();
    KxDtm::PlanAreas areas;
    std::vector<double> x;
    std::vector<double> y;
    for (int restart = 1;; restart = 0) {
        const std::int64_t count =
            m_dtm.GetTriangleShading(params.form.data(), area, areas, restart, m_build.feedback, start, share);
        if (count == 0) return GoesOn(start + share);
        std::size_t first = 0;
        for (std::size_t k = 0; k < areas.ends.size(); ++k) {
            const std::size_t end = std::min<std::size_t>(areas.ends[k], areas.x.size());
            const std::size_t from = first;
            first = end;
            if (end == from || !ToPlan(areas, from, end, x, y)) continue;
            const int klass = k < areas.classes.size() ? areas.classes[k] : 0;
            const std::int64_t colour = k < areas.colors.size() ? areas.colors[k] : -1;
            ClassLayer& layer = LayerOfClass(params.layer, klass);
            // Unlike the height steps, shading passes outline 0 and priority 0, and class 0 keeps
            // its colour on the area itself even on a numbered layer.
            if (!WriteArea(x, y, HeightsFrom(areas, from), layer, layer.derived && klass > 0, colour, 0, 0)) return 0;
        }
        // Each batch brings one triangle, whose arrow is drawn whether or not one of the batch's
        // areas met the plan.
        if (params.flow && !DrawArrow(params, areas.triangle)) return 0;
    }
}

KxPlanStepsBuilder::ClassLayer& KxPlanStepsBuilder::LayerOfClass(const QString& base, int klass)
{
    // Neighbouring areas mostly share their class: the last one answers without a search.
    if (m_lastLayer && m_lastClass == klass) return *m_lastLayer;
    // Map nodes stay in place when others are added, so m_lastLayer and the returned reference
    // hold until the map is cleared.
    const auto [found, added] = m_classLayers.try_emplace(klass);
    if (added) found->second.name = kxplanterrain::ClassLayer(base, klass, &found->second.derived);
    m_lastClass = klass;
    m_lastLayer = &found->second;
    return found->second;
}

bool KxPlanStepsBuilder::WriteArea(const std::vector<double>& x, const std::vector<double>& y, const double* z,
                                   ClassLayer& layer, bool layerColour, std::int64_t colour, int outline, int priority)
{
    using namespace kxplanstepsbuilder;
    // A colour of -1 converts to 0xFFFFFFFF, the value of kLayerColour, so an area without a
    // colour shows its layer's.
    const std::uint32_t drawn = layerColour ? kLayerColour : std::uint32_t(colour);
    if (!layer.targeted && !x.empty()) {
        layer.target = m_build.sheet.GetSolidTarget(layer.name);
        layer.targeted = true;
    }
    if (!m_build.sheet.AddSolid(x.data(), y.data(), z, std::int64_t(x.size()), layer.target, drawn, outline))
        return false;
    // Looked up only after the solid was added, since writing it enters the layer; if the name is
    // still not found, the next area tries again.
    if (!layer.written) layer.written = WrittenLayer(layer.name, m_build.project.Services().GetLayers());
    if (!layer.written) return true;
    layer.written->SetPriority(priority);
    if (layerColour) layer.written->SetColor(std::uint32_t(colour));
    return true;
}

void KxPlanStepsBuilder::ForgetClassLayers()
{
    m_classLayers.clear();
    // Clearing the map frees the node this points to. m_lastClass may stay, as it is read only
    // with a non-null pointer.
    m_lastLayer = nullptr;
}

int KxPlanStepsBuilder::GoesOn(double reached)
{
    return m_build.feedback.Progress(reached) ? 1 : 0;
}

// The array holds three corners as x, y pairs, then the slope direction, whose horizontal part
// gives the arrow its heading. The ends are found in ground coordinates, where the model can be
// asked for heights, and only then converted to the plan.
int KxPlanStepsBuilder::DrawArrow(const KxPlanShadingParams& params, const double triangle[9])
{
    using namespace kxplanstepsbuilder;
    const double v = triangle[6];
    const double w = triangle[7];
    const double c = triangle[8];
    const double s = std::hypot(v, w);
    // Negated comparisons let NaN end here too. An upright triangle (c near 0) or a level one (s /
    // c near 0) gets no arrow, and s cannot be 0 in the divisions below.
    if (!(c > kFlat) || !(s / c > kFlat)) return 1;
    const KxPoint corners[3] = {{triangle[0], triangle[1]}, {triangle[2], triangle[3]}, {triangle[4], triangle[5]}};
    const KxPoint centre((corners[0].x + corners[1].x + corners[2].x) / 3.0,
                         (corners[0].y + corners[1].y + corners[2].y) / 3.0);
    double d = 1e100;
    for (int i = 0; i < 3; ++i) {
        KxLine edge;
        edge.SetLine(corners[i], corners[(i + 1) % 3]);
        // The centroid's least distance from an edge becomes half the arrow length, so both ends
        // stay in the triangle whatever the direction. A 3-4-5 triangle gives 1.33, 1 and 0.8, so
        // the shaft is 1.6 long.
        d = std::min(d, std::fabs(edge.OffsetPoint(centre, 1).x));
    }
    const double ux = v / s;
    const double uy = w / s;
    const KxPoint from(centre.x - d * ux, centre.y - d * uy);
    const KxPoint to(centre.x + d * ux, centre.y + d * uy);
    double fromZ = 0.0;
    double toZ = 0.0;
    m_dtm.GetElevation(from.x, from.y, &fromZ);
    m_dtm.GetElevation(to.x, to.y, &toZ);
    KxDrawSheet& sheet = m_build.sheet;
    const KxPoint a = sheet.UtmToPlan(from.x, from.y);
    const KxPoint b = sheet.UtmToPlan(to.x, to.y);
    const KxPoint m = sheet.UtmToPlan(centre.x, centre.y);
    // The line comes first: it enters the arrow layer, which can then be found by its exact name
    // and given the slope colour.
    if (!sheet.AddLine(a.x, a.y, fromZ, b.x, b.y, toZ, params.arrowLayer, kLayerColour, 1)) return 0;
    if (KxLayer* arrows = WrittenLayer(params.arrowLayer, m_build.project.Services().GetLayers()))
        arrows->SetColor(m_dtm.GetViewSlopeColor());
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // The head reaches from the shaft's middle to its tip, a fifth of the shaft length wide: a
    // shaft from (0, 0) to (10, 0) gives (10, 0), (5, 1) and (5, -1).
    const double headX[3] = {b.x, m.x - dy / 10.0, m.x + dy / 10.0};
    const double headY[3] = {b.y, m.y + dx / 10.0, m.y - dx / 10.0};
    const double headZ[3] = {toZ, toZ, toZ};
    if (!sheet.AddSolid(headX, headY, headZ, 3, params.arrowLayer, kLayerColour, 0)) return 0;
    if (!(params.labelSize > kNoLabel)) return 1;
    KxLine shaft;
    shaft.SetLine(a, b);
    // The label size is in mm, the plan in cm: size 2.5 gives an offset of -0.075 here and a text
    // height of 0.25 below.
    const KxPoint at = shaft.CalcPoint(-0.03 * params.labelSize, 0.0);
    sheet.SetLayer(params.arrowLayer, 0);
    sheet.SetTextAlign(kLabelAlign);
    const double angle = std::atan2(dy, dx) * kDegreesPerRadian;
    return sheet.AddText(at.x, at.y, params.labelSize * 0.1, SlopeLabel(s), angle, 0, toZ, m_build.settings.transparent)
               ? 1
               : 0;
}
