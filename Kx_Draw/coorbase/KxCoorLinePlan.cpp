// KxCoorLine: the line and its name added to a sheet of a drawing for plan generation.

#include "coorbase/KxCoorLine.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "objects/KxObjectType.h"
#include "objects/KxPatterns.h"
#include "sheet/KxDrawSheet.h"

#include <cmath>
#include <vector>

namespace
{
/// Direction of (dx, dy) in degrees counter-clockwise from the x axis, 0 up to 360.
double CoorLinePlanDirection(double dx, double dy)
{
    double degrees = std::atan2(dy, dx) * 57.2957795;
    // atan2 gives -180 to 180, so the lower half plane is shifted up by a full turn: (0, -1) gives
    // -90 and becomes 270.
    if (degrees < 0.0) degrees += 360.0;
    // A tiny negative angle can round to exactly 360 once 360 is added; folding it to 0 keeps the
    // upper bound exclusive.
    return degrees >= 360.0 ? 0.0 : degrees;
}
} // namespace

// Fills plan with the line's coordinates in sheet units and returns the index of the point where
// the longest leg starts, or -1 when no leg has a length. In that case direction keeps the
// caller's value.
std::int64_t KxCoorLine::LongestPlanSegment(const KxDrawSheet& sheet, std::vector<KxPoint>& plan, double* direction)
{
    plan.clear();
    for (std::int64_t i = 0; i < m_Coord; ++i) {
        const KxPoint p = GetCoordPoint(i);
        plan.push_back(sheet.UtmToPlan(p.x, p.y));
    }
    std::int64_t longest = -1;
    double length = 0.0;
    for (std::size_t i = 1; i < plan.size(); ++i) {
        const double d = std::hypot(plan[i].x - plan[i - 1].x, plan[i].y - plan[i - 1].y);
        // The strict comparison keeps the first of equally long legs and passes over zero-length
        // ones: lengths 5, 8, 8 give index 1. A returned leg therefore has a length above zero,
        // which the label placement in DrawInPlan divides by.
        if (d <= length) continue;
        length = d;
        longest = static_cast<std::int64_t>(i - 1);
    }
    if (longest >= 0 && direction) {
        const auto i = static_cast<std::size_t>(longest);
        *direction = CoorLinePlanDirection(plan[i + 1].x - plan[i].x, plan[i + 1].y - plan[i].y);
    }
    return longest;
}

// Returns 0 without a sheet or coordinates, or when the sheet refuses a vertex or the text;
// vertices added before a refusal stay on the sheet. A line with nothing to draw or no label still
// returns 1. A given style must hold two values, the pen and then the line style.
int KxCoorLine::DrawInPlan(KxDrawSheet* sheet, int asArea, int alignHatch, int spline, int gaps, KxLineProjectParts project,
                           const std::vector<double>& symbolSizes, double textHeight, const std::int64_t* style,
                           int textFlags)
{
    if (!sheet || !AssignCoords()) return 0;
    sheet->SetCreateSpline(spline);
    sheet->SetLineStyle(style ? static_cast<int>(style[1]) : 0, 1.0);
    sheet->SetPen(style ? static_cast<std::uint32_t>(style[0]) : 0u);

    std::vector<KxPoint> plan;
    double direction = 0.0;
    const std::int64_t longest = LongestPlanSegment(*sheet, plan, &direction);
    // An open line is handled as a plain line even if asArea is set: it gets no pattern, and its
    // label goes to the longest leg.
    const bool area = asArea && IsClosed();
    KxObjectType* type = m_ObjInfo.pObjType;
    if (area && type) {
        double factor = 1.0;
        double angle = 0.0;
        const QString patternName = type->GetPattern(&factor, &angle);
        KxPatterns* patterns = m_services.GetPatterns();
        KxPattern* pattern = patternName.isEmpty() || !patterns ? nullptr : patterns->GetPattern(patternName, 1, -1);
        // The leg's direction is added to the pattern's own angle: 45 with a leg at 30 gives 75.
        if (alignHatch && m_Coord >= 3 && longest >= 0) angle += direction;
        if (pattern) sheet->SetPattern(pattern, factor, angle, 1);
    }
    if (m_nCachedCount < 2) return 1;

    std::vector<tagPOLYVERTEX> vertices;
    GetPolyVertices(vertices, nullptr, 1);
    // Negative entries are no point indices; leaving them out lets the gap lookup below use the
    // vertex number as position.
    std::vector<std::int64_t> points;
    for (std::int64_t i = 0; i < m_nCachedCount; ++i)
        if (m_arrIndex[i] >= 0) points.push_back(m_arrIndex[i]);
    const QString name = GetName(0);
    const QString code = (type ? type->GetCode() : QString()) + u'|' + m_ObjInfo.attributes;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const tagPOLYVERTEX& v = vertices[i];
        const KxPoint p = sheet->UtmToPlan(v.x, v.y);
        double gap = 0.0;
        if (gaps && project.IsSet() && i < points.size()) {
            // A point without a project entry, or with one beyond symbolSizes, keeps gap 0; a size
            // of 5 gives 0.5.
            const int entry = project.GetPointEntry(points[i]);
            if (entry >= 0 && static_cast<std::size_t>(entry) < symbolSizes.size())
                gap = symbolSizes[static_cast<std::size_t>(entry)] * 0.1;
        }
        const double z = v.z == kUnset ? 0.0 : v.z;
        if (!sheet->AddToLine(p.x, p.y, i > 0 ? 1 : 0, z, gap, v.bulge, i == 0 ? &name : nullptr,
                              i == 0 ? &code : nullptr))
            return 0;
    }

    const QString text = GetName(1).trimmed();
    if (textHeight <= 0.01 || text.isEmpty()) return 1;
    KxPoint at;
    double angle = 0.0;
    if (area) {
        KxPolyVertexArray list;
        GetPolyVertices(&list, nullptr, 1);
        KxPoint centroid;
        KxDrawBase::CalcArea(list, &centroid, nullptr, nullptr);
        // The list is released here, once the centroid has been taken from it.
        KxDrawBase::FreePolyVertices(list);
        at = sheet->UtmToPlan(centroid.x, centroid.y);
        sheet->SetTextAlign(22);
    } else {
        if (longest < 0) return 1;
        const auto i = static_cast<std::size_t>(longest);
        const double dx = plan[i + 1].x - plan[i].x, dy = plan[i + 1].y - plan[i].y;
        const double length = std::hypot(dx, dy);
        // The label moves off the leg's middle along the left-hand normal (-dy, dx) / length. With
        // a text height of 0.5 the shift is 0.2, so a leg running in +x has its label 0.2 above
        // it.
        const double shift = 0.3 * textHeight + 0.05;
        at = KxPoint((plan[i].x + plan[i + 1].x) / 2.0 - shift * dy / length,
                     (plan[i].y + plan[i + 1].y) / 2.0 + shift * dx / length);
        angle = direction;
        sheet->SetTextAlign(12);
    }
    return sheet->AddText(at.x, at.y, textHeight, text, angle, 0, 0.0, textFlags) ? 1 : 0;
}
