// KxDtmFacade: the model's lines, triangle numbers, contours, height steps and shading as plan generation draws
// them through the face.

#include "facade/KxDtmFacade.h"

#include "display/KxDtmContourTracer.h"
#include "display/KxDtmGradient.h"
#include "display/KxDtmLineDrawing.h"
#include "display/KxDtmSlopeShading.h"
#include "model/KxDtmBase.h"

#include <algorithm>
#include <iterator>

// Hands the terrain model's lines, contours, gradient areas and shading to plan generation in
// plain containers. Model lines come from KxDtmLineDrawing, while contours, areas and triangle
// numbers are worked out in the base KxDtmFacadePlan and moved into the facade's own result types.
// SetContourHeights replaces the kept levels and categories that GetContourHeights and
// GetContourCategories then copy out. Queries that read the model's lines answer 0 while it is not
// valid, but clearing marks and resetting ridge lines need only a model object.
std::int64_t KxDtmFacade::CountLines(const int enable[4])
{
    KxDtmBase* model = GetDtmBase();
    if (!model || !IsValid()) return 0;
    return KxDtmLineDrawing::CountLines(*model, enable, nullptr);
}

void KxDtmFacade::ClearLineMarks()
{
    if (KxDtmBase* model = GetDtmBase()) model->ClearLineMarks();
}

int KxDtmFacade::GetDtmLines(int kind, std::vector<std::int64_t>& points)
{
    // Cleared before the model check, so a model that is not valid leaves an empty list and not
    // the points of an earlier call.
    points.clear();
    KxDtmBase* model = GetDtmBase();
    if (!model || !IsValid()) return 0;
    return KxDtmLineDrawing::GetDtmLines(*model, kind, points);
}

int KxDtmFacade::GetModelPoint(std::int64_t index, double* x, double* y, double* z) const
{
    // An index outside 0 to GetPointCount() - 1 returns 0 and leaves the caller's coordinates
    // untouched.
    if (index < 0 || index >= GetPointCount()) return 0;
    GetPoint(index, x, y, z, nullptr, 0);
    return 1;
}

int KxDtmFacade::DrawTriNoInPlan(KxDrawBase& sheet, double textHeight, KxFeedback& feedback, double start,
                                 double range, int attribute)
{
    // The class name in front selects the base's method; without it the call would find this same
    // method and recurse without end.
    return KxDtmFacadePlan::DrawTriNoInPlan(sheet, textHeight, feedback, start, range, attribute);
}

std::int64_t KxDtmFacade::GetContourLines(const double form[8], double level, PlanContours& lines,
                                          KxFeedback& feedback, double start, double range)
{
    KxDtmTracedContours traced;
    const std::int64_t count = KxDtmFacadePlan::GetContourLines(form, level, traced, feedback, start, range);
    lines.x = std::move(traced.x);
    lines.y = std::move(traced.y);
    lines.ends = std::move(traced.ends);
    return count;
}

std::vector<double> KxDtmFacade::GetContourHeights(double density)
{
    // Returned by value: the caller gets a copy of the kept levels, which later changes to
    // m_contourCache do not reach.
    return GetContours(density);
}

std::vector<std::uint32_t> KxDtmFacade::GetContourCategories()
{
    return GetCategories();
}

std::int64_t KxDtmFacade::GetGradientStepCount() const
{
    return m_view.GetGradientTable(nullptr);
}

int KxDtmFacade::GetViewShadingMode() const
{
    return GetShadingMode(nullptr);
}

std::int64_t KxDtmFacade::GetColorGradientAreas(const double form[8], const KxRect& rect, double density,
                                                PlanAreas& out, int restart, KxFeedback& feedback, double start,
                                                double range)
{
    KxDtmGradientAreas areas;
    const std::int64_t count =
        KxDtmFacadePlan::GetColorGradientAreas(form, rect, density, areas, restart, feedback, start, range);
    // Resetting the whole result first keeps values of an earlier triangle out of the fields not
    // filled below, such as triangle.
    out = PlanAreas();
    out.x = std::move(areas.x);
    out.y = std::move(areas.y);
    out.z = std::move(areas.z);
    out.ends = std::move(areas.ends);
    out.colors = std::move(areas.colors);
    out.classes = std::move(areas.classes);
    return count;
}

std::int64_t KxDtmFacade::GetTriangleShading(const double form[8], const KxRect& rect, PlanAreas& out, int restart,
                                             KxFeedback& feedback, double start, double range)
{
    KxDtmShadedTriangle shaded;
    const std::int64_t count = KxDtmFacadePlan::GetTriangleShading(form, rect, shaded, restart, feedback, start, range);
    out = PlanAreas();
    out.x = std::move(shaded.x);
    out.y = std::move(shaded.y);
    out.z = std::move(shaded.z);
    out.ends = std::move(shaded.ends);
    // Copied as a range and not moved like the other arrays, so the two element types need not be
    // the same.
    out.colors.assign(shaded.colors.begin(), shaded.colors.end());
    out.classes = std::move(shaded.classes);
    std::copy(std::begin(shaded.triangle), std::end(shaded.triangle), std::begin(out.triangle));
    return count;
}

std::uint32_t KxDtmFacade::GetViewSlopeColor() const
{
    return std::uint32_t(m_view.slopeColor);
}

double KxDtmFacade::GetGradientStep() const
{
    double step = 0.0;
    m_view.GetGradientTable(&step);
    return step;
}

int KxDtmFacade::GetViewShadingClasses() const
{
    int classes = 0;
    GetShadingMode(&classes);
    return classes;
}

std::int64_t KxDtmFacade::ExtendRidgeLines()
{
    KxDtmBase* model = GetDtmBase();
    // Unlike ResetRidgeLines below, this needs a valid model; otherwise it reports 0.
    return model && IsValid() ? model->ExtendRidgeLines() : 0;
}

void KxDtmFacade::ResetRidgeLines()
{
    if (KxDtmBase* model = GetDtmBase()) model->ResetRidgeLines();
}

void KxDtmFacade::SetContourHeights(const std::vector<double>& heights, const std::vector<std::uint32_t>& categories)
{
    m_contourCache = heights;
    m_categories = categories;
    // Keeps one category per level whatever the caller passes: three heights with the single
    // category 5 give 5, 0, 0, and surplus categories are cut off.
    m_categories.resize(m_contourCache.size(), 0);
}
