/*
 * Turns the comma-separated text of one hatch line family into parallel strokes, solid or dashed,
 * on a device context or into DXF groups. SetParams parses the text and IsValid decides whether
 * the result can be drawn. Draw first stores the view, factor, rotation and hatch origin in the
 * object, then steps from line to line. The conversions between line frame (u along the line, v
 * across it), plan and device read that stored state, as does GetClickDistance, so a hit test
 * refers to the latest Draw.
 */
#include "objects/KxPatternLine.h"

#include "drawing/KxDrawBase.h"
#include "geometry/KxRect.h"
#include "platform/KxDC.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <dxflib/dl_writer_ascii.h>

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace
{
// Degrees per radian: dividing an angle in degrees by it gives radians.
constexpr double kPatternLineRho = 57.2957795;
// Lower limit for line spacing and pattern length, and the half-width of the band around zero in
// which a dash counts as a dot.
constexpr double kPatternLineEpsilon = 1e-6;
// Five leading numbers leave room for six dashes; further items of the text are ignored.
constexpr int kPatternLineItems = 11;
constexpr int kPatternLineNumbers = 5;
constexpr double kPatternLineCompareTolerance = 1e-4;
/// Lines drawn between two looks at the time budget.
constexpr std::int64_t kPatternLineBudgetStep = 100;
constexpr double kPatternLineEnlarge = 1.1;

bool PatternLineDiffers(double a, double b)
{
    return std::fabs(a - b) > kPatternLineCompareTolerance;
}

/// A number of the file text: 6 decimals, trailing zeros cut, the point kept ("45.", "0.125").
QString PatternLineNumber(double value)
{
    return FormatDouble(value, 6, 0, 2);
}
} // namespace

KxPatternLine::KxPatternLine() = default;

KxPatternLine::~KxPatternLine() = default;

void KxPatternLine::SetAngle(double angle)
{
    // Sine and cosine are cached for the frame conversions, so the angle has to be changed through
    // this method to keep the three in step.
    m_angle = angle;
    const double radians = angle / kPatternLineRho;
    m_angleSin = std::sin(radians);
    m_angleCos = std::cos(radians);
}

// "45, 0, 0, 0, 0.125, 0.25, -0.125" gives angle 45, origin (0, 0), offset (0, 0.125), two dashes
// and a pattern length of 0.375. The values are stored even if the result is 0; with fewer than
// five numbers the remaining fields keep their earlier values.
int KxPatternLine::SetParams(const QString& text)
{
    m_dashCount = 0;
    m_patternLength = 0.0;
    m_numberCount = 0;
    double* const placed[kPatternLineNumbers - 1] = {&m_origin.x, &m_origin.y, &m_offset.x, &m_offset.y};
    const QStringList items = text.split(u',');
    const int count = std::min<int>(kPatternLineItems, static_cast<int>(items.size()));
    for (int i = 0; i < count; ++i) {
        const QString item = items[i].trimmed();
        // A blank item ends the text: the ", " written after the fifth number adds no dot.
        if (item.isEmpty()) break;
        const double value = GetDouble(item);
        if (i == 0) {
            SetAngle(value);
        } else if (i < kPatternLineNumbers) {
            *placed[i - 1] = value;
        } else {
            m_dashes[m_dashCount++] = value;
            // Gaps are negative but take up room along the line as well, hence the absolute value.
            m_patternLength += std::fabs(value);
        }
        ++m_numberCount;
    }
    return IsValid();
}

int KxPatternLine::IsValid() const
{
    // Fewer than five numbers leave the origin or offset unset: such a family is refused.
    if (m_numberCount < kPatternLineNumbers) return 0;
    // Draw divides by this spacing and DrawLine by the pattern length. The negated comparisons
    // also refuse NaN, which a plain "less than" would let through.
    if (!(std::fabs(m_offset.y) >= kPatternLineEpsilon)) return 0;
    if (m_dashCount > 0 && !(m_patternLength >= kPatternLineEpsilon)) return 0;
    return 1;
}

QString KxPatternLine::GetParamString() const
{
    QString text = PatternLineNumber(m_angle);
    for (double value : {m_origin.x, m_origin.y, m_offset.x, m_offset.y})
        text += QStringLiteral(", ") + PatternLineNumber(value);
    text += QStringLiteral(", ");
    for (int i = 0; i < m_dashCount; ++i) {
        if (i > 0) text += QStringLiteral(", ");
        text += PatternLineNumber(m_dashes[i]);
    }
    return text;
}

// Zero means equal within the tolerance. With equal dash counts a difference gives -1 in both
// directions, so the result is no sort order. The tolerance is coarser than the six decimals of
// GetParamString, so rounding in the text does not make two families differ.
int KxPatternLine::CompareTo(const KxPatternLine& other) const
{
    if (m_dashCount != other.m_dashCount) return m_dashCount - other.m_dashCount;
    for (int i = 0; i < m_dashCount; ++i)
        if (PatternLineDiffers(m_dashes[i], other.m_dashes[i])) return -1;
    if (PatternLineDiffers(m_angle, other.m_angle) || PatternLineDiffers(m_origin.x, other.m_origin.x) ||
        PatternLineDiffers(m_origin.y, other.m_origin.y) || PatternLineDiffers(m_offset.x, other.m_offset.x) ||
        PatternLineDiffers(m_offset.y, other.m_offset.y))
        return -1;
    return 0;
}

// The caller owns the copy, and the line must not be null. The frame of the last Draw is not
// carried over, so the copy needs its own Draw before a hit test.
KxPatternLine* KxPatternLine::CopyLine(const KxPatternLine* line)
{
    auto* copy = new KxPatternLine;
    copy->SetAngle(line->m_angle);
    copy->m_origin = line->m_origin;
    copy->m_offset = line->m_offset;
    std::copy(std::begin(line->m_dashes), std::end(line->m_dashes), std::begin(copy->m_dashes));
    copy->m_dashCount = line->m_dashCount;
    copy->m_patternLength = line->m_patternLength;
    copy->m_numberCount = line->m_numberCount;
    return copy;
}

// ---- Frames -----------------------------------------------------------------------------------------------

KxPoint KxPatternLine::LineToPlan(double u, double v) const
{
    // The order matters: the family's own angle and origin come first, then the rotation, factor
    // and origin of the whole hatch.
    const double px = m_origin.x + m_angleCos * u - m_angleSin * v;
    const double py = m_origin.y + m_angleSin * u + m_angleCos * v;
    return KxPoint(m_hatchOrigin.x + m_factor * (m_rotationCos * px - m_rotationSin * py),
                   m_hatchOrigin.y + m_factor * (m_rotationSin * px + m_rotationCos * py));
}

KxPoint KxPatternLine::PlanToLine(const KxPoint& plan) const
{
    // Undoes LineToPlan from the outside in, using the transposed rotations. The factor must not
    // be zero here, which GetClickDistance and Draw check beforehand.
    const double dx = (plan.x - m_hatchOrigin.x) / m_factor;
    const double dy = (plan.y - m_hatchOrigin.y) / m_factor;
    const double px = m_rotationCos * dx + m_rotationSin * dy - m_origin.x;
    const double py = -m_rotationSin * dx + m_rotationCos * dy - m_origin.y;
    return KxPoint(m_angleCos * px + m_angleSin * py, -m_angleSin * px + m_angleCos * py);
}

QPoint KxPatternLine::PlanToDevice(const KxPoint& plan) const
{
    return KxDrawBase::PlanToWorkspace(plan.x, plan.y, m_view);
}

KxPoint KxPatternLine::DeviceToPlan(const QPoint& point) const
{
    // Inverse of PlanToWorkspace: X = c u + s w, Y = c w - s u with u = sx (x - x0), w = sy (y0 - y).
    const double u = m_viewCos * point.x() - m_viewSin * point.y();
    const double w = m_viewSin * point.x() + m_viewCos * point.y();
    // A zero scale is replaced by 1 to keep the divisions below defined.
    const double sx = m_view[2] != 0.0 ? m_view[2] : 1.0;
    const double sy = m_view[3] != 0.0 ? m_view[3] : 1.0;
    return KxPoint(m_view[0] + u / sx, m_view[1] - w / sy);
}

double KxPatternLine::GetClickDistance(const QPoint& point) const
{
    if (!(m_factor > 0.0)) return 1e10;
    const double d = std::fabs(PlanToLine(DeviceToPlan(point)).y);
    const double spacing = std::fabs(m_offset.y);
    return std::fabs(d - spacing * static_cast<double>(IntOfDouble(d / spacing)));
}

// ---- Drawing ----------------------------------------------------------------------------------------------

int KxPatternLine::Draw(kxw::DC* dc, const KxRect& rect, const KxPoint& origin, const double view[5],
                        const std::int64_t* timeLimit, double factor, double angle)
{
    // The frame is stored before the validity test, so a refused call replaces it as well; after a
    // factor of 0 GetClickDistance answers 1e10.
    std::copy(view, view + 5, m_view);
    m_viewSin = std::sin(view[4] / kPatternLineRho);
    m_viewCos = std::cos(view[4] / kPatternLineRho);
    m_factor = factor;
    m_rotationSin = std::sin(angle / kPatternLineRho);
    m_rotationCos = std::cos(angle / kPatternLineRho);
    m_hatchOrigin = origin;
    if (!IsValid() || !(factor > 0.0) || !std::isfinite(factor)) return 1;

    // The rectangle is bounded in the line frame, where the lines run parallel to u. Strokes span
    // this whole box and can leave the rectangle; nothing here clips them.
    KxRect box;
    const KxPoint corners[4] = {
        {rect.left, rect.bottom}, {rect.right, rect.bottom}, {rect.right, rect.top}, {rect.left, rect.top}};
    for (int i = 0; i < 4; ++i)
        box.AddPoint(PlanToLine(corners[i]), i == 0);
    box.InflateRect(kPatternLineEnlarge);

    const double dy = m_offset.y;
    const std::int64_t lines = IntOfDouble(box.Height() / std::fabs(dy) + 1.0);
    // The start side follows the sign of dy, so that adding dy walks across the box. For a box
    // from 10 to 20, dy = 2 starts at index 5 and v = 10, and dy = -2 at index -10 and v = 20;
    // both draw 6 lines.
    const std::int64_t first = IntOfDouble((dy < 0.0 ? box.top : box.bottom) / dy);
    // Line k is displaced by k times the offset along its own direction too, which staggers the
    // dashes of neighbouring lines.
    double us = static_cast<double>(first) * m_offset.x;
    double vs = static_cast<double>(first) * dy;
    for (std::int64_t i = 0; i < lines; ++i) {
        DrawLine(dc, us, vs, box.left, box.right);
        us += m_offset.x;
        vs += dy;
        // The first element is the start time and the second the budget. The clock is read after
        // the 100th, 200th and so on, and returning 0 leaves the lines drawn so far.
        if (timeLimit && i % kPatternLineBudgetStep == kPatternLineBudgetStep - 1 &&
            KxTime::GetProcessTime() - timeLimit[0] >= timeLimit[1])
            return 0;
    }
    return 1;
}

void KxPatternLine::DrawLine(kxw::DC* dc, double start, double v, double a, double b) const
{
    if (m_dashCount == 0) {
        DrawSegment(dc, a, b, v);
        return;
    }
    const double length = m_patternLength;
    // Moves by whole pattern lengths towards the left edge, which keeps the dash phase of the
    // line: start 0, length 3 and a = 10 begin at 9.
    double f = start + static_cast<double>(IntOfDouble((a - start) / length)) * length;
    while (f < b) {
        for (int i = 0; i < m_dashCount; ++i) {
            const double dash = m_dashes[i];
            if (dash > kPatternLineEpsilon) {
                DrawSegment(dc, f, f + dash, v);
                f += dash;
            } else if (dash > -kPatternLineEpsilon) {
                // A dot is a one-pixel step in device units whatever the scale, and it does not
                // advance f.
                const QPoint dot = PlanToDevice(LineToPlan(f, v));
                dc->MoveTo(dot);
                dc->LineTo(dot + QPoint(1, 0));
            } else {
                // The gap is negative here, so subtracting it moves forward.
                f -= dash;
            }
        }
    }
}

void KxPatternLine::DrawSegment(kxw::DC* dc, double u1, double u2, double v) const
{
    dc->MoveTo(PlanToDevice(LineToPlan(u1, v)));
    dc->LineTo(PlanToDevice(LineToPlan(u2, v)));
}

// ---- DXF --------------------------------------------------------------------------------------------------

void KxPatternLine::WriteToDxf(DL_WriterA& writer, const KxPoint& origin, double angle, double factor) const
{
    const double rotation = angle / kPatternLineRho;
    const double lineAngle = (angle + m_angle) / kPatternLineRho;
    writer.dxfReal(53, angle + m_angle);
    // The family origin is given in the hatch's axes and turns with the hatch angle alone. The
    // offset is given along and across the line, so the groups 45 and 46 need the sum of both
    // angles.
    writer.dxfReal(43, origin.x + factor * (std::cos(rotation) * m_origin.x - std::sin(rotation) * m_origin.y));
    writer.dxfReal(44, origin.y + factor * (std::sin(rotation) * m_origin.x + std::cos(rotation) * m_origin.y));
    writer.dxfReal(45, factor * (std::cos(lineAngle) * m_offset.x - std::sin(lineAngle) * m_offset.y));
    writer.dxfReal(46, factor * (std::sin(lineAngle) * m_offset.x + std::cos(lineAngle) * m_offset.y));
    // The count goes out ahead of the dash lengths, so a reader knows how many 49 groups follow.
    writer.dxfInt(79, m_dashCount);
    for (int i = 0; i < m_dashCount; ++i)
        writer.dxfReal(49, factor * m_dashes[i]);
}
