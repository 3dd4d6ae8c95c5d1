// KxDtmFacadePlan: the model as plan generation and VIS-All read it - contour levels and traced contours, the shaded
// sub-triangles and gradient areas of the plan's triangle cursor, and the triangle numbers into a plan sheet.

#include "facade/KxDtmFacadePlan.h"

#include "display/KxDtmContourTracer.h"
#include "display/KxDtmContours.h"
#include "display/KxDtmGradient.h"
#include "display/KxDtmSlopeShading.h"
#include "drawing/KxDrawBase.h"
#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"

namespace kxdtmfacadeplan
{
/// Texts centred both ways on their insertion point.
constexpr int kCentred = 22;
} // namespace kxdtmfacadeplan

// Dereferences the base without a test, so the methods here ask IsValid first.
KxDtmBase& KxDtmFacadePlan::Model() const
{
    return *m_facade.m_pBase;
}

const KxDtmViewSettings& KxDtmFacadePlan::Settings() const
{
    return m_facade.m_view;
}

std::int64_t KxDtmFacadePlan::GetContourLines(const double form[8], double level, KxDtmTracedContours& lines,
                                              KxFeedback& feedback, double start, double range)
{
    if (!m_facade.IsValid()) return 0;
    return KxDtmContourTracer::GetContourLines(Model(), form, level, lines, feedback, start, range, nullptr);
}

// Once the list holds levels it is returned as it is, without comparing the density with the one
// it was made for; an empty list is worked out again on the next call. Equidistant levels take
// precedence when both flags are set, unlike in GetContourData, which delivers both lists.
const std::vector<double>& KxDtmFacadePlan::GetContours(double density)
{
    if (!m_contourCache.empty() || !m_facade.IsValid()) return m_contourCache;
    if (Settings().contourFlags & KxDtmContours::kEquidistant)
        KxDtmContours::GetLevels(Model(), Settings().contourInterval, density, m_contourCache);
    else if (Settings().contourFlags & KxDtmContours::kIndividual)
        m_contourCache = Settings().individualLevels;
    // Keeps one category per level, all starting at 0, so both lists have the same length.
    m_categories.assign(m_contourCache.size(), 0);
    return m_contourCache;
}

// Delivers one triangle per call: the first call passes restart, the following ones 0, until the
// cursor finds no further triangle. The cursor is shared with GetColorGradientAreas, so mixing the
// two within one pass makes each skip the triangles the other took.
std::int64_t KxDtmFacadePlan::GetTriangleShading(const double form[8], const KxRect& rect, KxDtmShadedTriangle& out,
                                                 int restart, KxFeedback& feedback, double start, double range)
{
    if (!m_facade.IsValid()) return 0;
    if (restart) m_planCursor.Restart();
    std::int64_t tri[3];
    if (!m_planCursor.Next(Model(), rect, feedback, start, range, tri)) return 0;
    kxw::Trace(QStringLiteral("Dtm.GetColorGradientAreas: l1=%Id l2=%Id l3=%Id"), tri[0] - 1, tri[1] - 1, tri[2] - 1);
    return KxDtmSlopeShading(Settings()).ShadeTriangle(Model(), tri, form, out);
}

// A list whose flag is not set is not touched and keeps what the caller had in it.
void KxDtmFacadePlan::GetContourData(double density, std::vector<double>& equidistant, std::vector<double>& individual)
{
    if (!m_facade.IsValid()) return;
    if (Settings().contourFlags & KxDtmContours::kEquidistant)
        KxDtmContours::GetLevels(Model(), Settings().contourInterval, density, equidistant);
    if (Settings().contourFlags & KxDtmContours::kIndividual) individual = Settings().individualLevels;
}

void KxDtmFacadePlan::GetGradientData(double density, std::vector<double>& levels, std::vector<std::int64_t>& colors)
{
    if (m_facade.IsValid()) KxDtmGradient::GetGradientData(Model(), Settings(), density, levels, colors);
}

std::int64_t KxDtmFacadePlan::GetColorGradientAreas(const double form[8], const KxRect& rect, double density,
                                                    KxDtmGradientAreas& out, int restart, KxFeedback& feedback,
                                                    double start, double range)
{
    // Emptied before any test, so that the call ending the pass does not leave the areas of the
    // previous triangle.
    out = KxDtmGradientAreas();
    if (!m_facade.IsValid()) return 0;
    if (restart) m_planCursor.Restart();
    std::int64_t tri[3];
    if (!m_planCursor.Next(Model(), rect, feedback, start, range, tri)) return 0;
    kxw::Trace(QStringLiteral("Dtm.GetColorGradientAreas: l1=%Id l2=%Id l3=%Id"), tri[0] - 1, tri[1] - 1, tri[2] - 1);
    double x[3], y[3], z[3];
    // The cursor's corners count from 1, GetPoint from 0.
    for (int k = 0; k < 3; ++k)
        Model().GetPoint(tri[k] - 1, &x[k], &y[k], &z[k], nullptr, nullptr);
    // The gradient is built once per pass and reused for the following triangles; a restart or
    // another density builds it anew. Written as a negated equality, the test also rebuilds for a
    // density that is not a number.
    if (restart || !m_planGradient || !(m_planGradientDensity == density)) {
        m_planGradient.emplace(Model(), Settings(), density);
        m_planGradientDensity = density;
    }
    const std::int64_t count = m_planGradient->TriangleAreas(x, y, z, form[7] > -0.5, out);
    if (Settings().shadingMode == 2) {
        const KxDtmSlopeShading shading(Settings());
        // The slope belongs to the plane of the whole triangle, so one value serves all its areas.
        const double s = KxDtmBase::GetPlaneSlope(x[0], y[0], z[0], x[1], y[1], z[1], x[2], y[2], z[2], nullptr, 2);
        for (std::int64_t& color : out.colors) {
            // Negative entries are not shaded and pass through unchanged.
            if (color >= 0) color = shading.GetSlopeColor(s, nullptr, color);
        }
    }
    return count;
}

// Returns 0 only when the feedback stops the pass; a missing model counts as done and gives 1.
int KxDtmFacadePlan::DrawTriNoInPlan(KxDrawBase& sheet, double textHeight, KxFeedback& feedback, double start,
                                     double range, int attribute)
{
    KxDtmBase* model = m_facade.ValidBase();
    if (!model) return 1;
    // The sheet's own transformation, also before its first element.
    double params[6];
    sheet.GetTransParams(params);
    std::int64_t a = 0, b = 0, c = 0;
    double percent = 0.0;
    // The fourth argument is 1 to begin the walk and 0 to continue it; a result of 0 ends it.
    for (std::int64_t running = model->GetNextTriangle(&a, &b, &c, 1, &percent); running != 0;
         running = model->GetNextTriangle(&a, &b, &c, 0, &percent)) {
        const std::int64_t number = model->GetTriangleNumber(running);
        if (number > 0) {
            double x[3], y[3], z[3];
            const std::int64_t corners[3] = {a, b, c};
            for (int i = 0; i < 3; ++i)
                model->GetPoint(corners[i], &x[i], &y[i], &z[i], nullptr, nullptr);
            double px = 0.0, py = 0.0;
            // The text sits at the mean of the corners: (0,0), (6,0) and (0,3) give (2,1), which
            // is then converted to plan coordinates.
            KxDrawBase::UtmToPlan(params, (x[0] + x[1] + x[2]) / 3.0, (y[0] + y[1] + y[2]) / 3.0, &px, &py);
            sheet.SetTextAlign(kxdtmfacadeplan::kCentred);
            sheet.AddText(px, py, textHeight, QString::number(number), 0.0, 0, (z[0] + z[1] + z[2]) / 3.0, attribute);
        }
        // Maps the walk's percentage into the caller's share: start 50, range 50 and 40 percent
        // report 70. Triangles without a positive number report as well, so the pass can be
        // stopped there too.
        if (!feedback.Progress(start + range * percent / 100.0)) return 0;
    }
    return 1;
}
