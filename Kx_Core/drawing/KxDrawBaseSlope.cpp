// KxDrawBase: slope records built from two border polylines, and the border polylines taken out of a slope.

#include "drawing/KxDrawBase.h"

#include <algorithm>

namespace
{
/// Copies x, y, z of the v vertices of a polyline (four slots each) into three slots each.
void SlopeCopyVerticesIn(const double* line, std::int64_t v, double* to)
{
    for (std::int64_t i = 0; i < v; ++i)
        std::copy(line + 4 * i, line + 4 * i + 3, to + 3 * i);
}

/// Copies the border's vertices (three slots each) into a polyline's four slots, gap value 0.
void SlopeCopyVerticesOut(const double* border, std::int64_t v, double* to)
{
    for (std::int64_t i = 0; i < v; ++i) {
        std::copy(border + 3 * i, border + 3 * i + 3, to + 4 * i);
        to[4 * i + 3] = 0.0;
    }
}

/// Number of arcs of a polyline or area (a negative stored count as none).
std::int64_t SlopeLineArcs(const tagDRAWDESC* line)
{
    return std::max<std::int64_t>(0, KxDrawDesc::BulgeCount(line));
}

const double* SlopeLineTriples(const tagDRAWDESC* line)
{
    return KxDrawDesc::Slots(line) + KxDrawDesc::BulgeCountSlot(line->nType, KxDrawDesc::VertexCount(line)) + 1;
}
} // namespace

tagDRAWDESC* KxDrawBase::CreateSlope(const tagDRAWDESC* line1, const tagDRAWDESC* line2, double spacing, double ratio,
                                     int borders, std::uint32_t pen, KxLineType* lineType, double lineFactor)
{
    using namespace KxDrawDesc;
    if (!line1 || !line2 || !IsLine(line1->nType) || !IsLine(line2->nType)) return nullptr;
    const std::int64_t v1 = VertexCount(line1), b1 = SlopeLineArcs(line1);
    const std::int64_t v2 = VertexCount(line2), b2 = SlopeLineArcs(line2);
    tagDRAWDESC* slope = AllocElement(kDrawSlope, v1, static_cast<int>(b1), v2, static_cast<int>(b2), 0);
    if (!slope) return nullptr;
    slope->dwPen = pen;
    slope->pResource = lineType;
    double* d = Slots(slope);
    d[0] = lineFactor;
    d[1] = spacing < 0.0 ? -1.0 : spacing;
    d[2] = ratio;
    d[3] = borders ? 1.0 : 0.0;
    SlopeCopyVerticesIn(Slots(line1), v1, d + kSlopeLine1);
    std::copy(SlopeLineTriples(line1), SlopeLineTriples(line1) + 3 * b1, d + kSlopeLine1 + 3 * v1 + 1);
    const auto i2 = static_cast<std::int64_t>(d[kSlopeI2Slot]);
    SlopeCopyVerticesIn(Slots(line2), v2, d + i2 + 1);
    std::copy(SlopeLineTriples(line2), SlopeLineTriples(line2) + 3 * b2, d + i2 + 1 + 3 * v2 + 1);
    return slope;
}

tagDRAWDESC* KxDrawBase::GetSlopeLine(const tagDRAWDESC* slope, int which)
{
    using namespace KxDrawDesc;
    if (!slope || slope->nType != kDrawSlope || (which != 1 && which != 2)) return nullptr;
    const double* d = Slots(slope);
    const double* border = d + kSlopeLine1;
    std::int64_t v = slope->nInfo;
    if (which == 2) {
        const auto i2 = static_cast<std::int64_t>(d[kSlopeI2Slot]);
        v = static_cast<std::int64_t>(d[i2]);
        border = d + i2 + 1;
    }
    const auto b = std::max<std::int64_t>(0, static_cast<std::int64_t>(border[3 * v]));
    tagDRAWDESC* line = AllocElement(kDrawPolyline, v, static_cast<int>(b), 0);
    if (!line) return nullptr;
    SetVertexCount(line, static_cast<int>(v));
    line->pLayer = slope->pLayer;
    line->dwPen = slope->dwPen;
    line->pResource = slope->pResource;
    double* out = Slots(line);
    SlopeCopyVerticesOut(border, v, out);
    out[LineFactorSlot(v)] = d[0];
    std::copy(border + 3 * v + 1, border + 3 * v + 1 + 3 * b, out + BulgeCountSlot(kDrawPolyline, v) + 1);
    return line;
}
