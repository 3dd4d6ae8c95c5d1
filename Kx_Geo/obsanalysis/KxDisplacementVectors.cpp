/*
 * Keeps one displacement per entry, tied to a point by index, and measures, describes and draws
 * them. UpdatePoints keeps the indices in step when points are deleted or inserted; a deleted
 * point's vector is not removed but put to a level above 0, from which a later insertion at the
 * same index can bring it back. Sizes, tip text and drawing work on level 0 only. Draw takes its
 * geometry from ArrowOf, which works in pixels and needs no painter.
 */
#include "obsanalysis/KxDisplacementVectors.h"

#include "obs/KxObsPoints.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxFeedback.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace
{
constexpr double kVectorMinPixels = 2;
constexpr double kVectorHeadPixels = 32;
constexpr double kVectorTipMinLength = 0.0005;
} // namespace

void KxDisplacementVectors::Add(std::int64_t pointIndex, double dx, double dy, double dz, std::uint32_t flags)
{
    // Bits 1 and 2 are set whatever the caller passes; other bits, such as the one for height, are
    // kept as given.
    m_vectors.append({pointIndex, dx, dy, dz, flags | 3u});
}

std::int64_t KxDisplacementVectors::Get(std::int64_t index, double* dx, double* dy, double* dz,
                                        std::uint32_t* flags) const
{
    if (index < 0 || index >= m_vectors.size())
        throw kx::InvalidArgument("KxDisplacementVectors::Get: index outside the list");
    const Vector& v = m_vectors[index];
    // For a deleted vector the result is -1 and the output arguments stay untouched, so the caller
    // must test the result before using them.
    if (v.level != 0)
        return -1;
    if (dx)
        *dx = v.dx;
    if (dy)
        *dy = v.dy;
    if (dz)
        *dz = v.dz;
    if (flags)
        *flags = v.flags;
    return v.point;
}

std::int64_t KxDisplacementVectors::GetIndex(std::int64_t pointIndex) const
{
    for (qsizetype i = 0; i < m_vectors.size(); ++i) {
        if (m_vectors[i].point == pointIndex)
            return i;
    }
    return -1;
}

double KxDisplacementVectors::SizeOf(const Vector& v, bool plan) const
{
    return plan ? std::hypot(v.dx, v.dy) : std::fabs(v.dz);
}

double KxDisplacementVectors::GetAveSize(bool plan) const
{
    double sum = 0;
    qsizetype live = 0;
    for (const Vector& v : m_vectors) {
        if (v.level == 0) {
            sum += SizeOf(v, plan);
            ++live;
        }
    }
    // With no live vector the mean is 0 rather than a division by zero.
    return live > 0 ? sum / static_cast<double>(live) : 0;
}

double KxDisplacementVectors::GetMaxSize(bool plan) const
{
    double greatest = 0;
    for (const Vector& v : m_vectors) {
        if (v.level == 0)
            greatest = std::max(greatest, SizeOf(v, plan));
    }
    return greatest;
}

void KxDisplacementVectors::UpdatePoints(std::int64_t index, std::int64_t delta)
{
    // A block is handled one point at a time at the same index, because after each deletion the
    // next point has moved down into it: index 5 with delta -2 removes the former points 5 and 6.
    for (std::int64_t k = 0; k < std::abs(delta); ++k) {
        if (delta < 0)
            DeleteOne(index);
        else
            InsertOne(index);
    }
}

void KxDisplacementVectors::DeleteOne(std::int64_t index)
{
    Vector* atIndex = nullptr;
    for (Vector& v : m_vectors) {
        if (v.level != 0)
            continue;
        if (v.point > index)
            --v.point;
        else if (v.point == index)
            atIndex = &v;
    }
    if (!atIndex)
        return;
    // The levels work like a stack: the vector just deleted gets level 1 and all earlier ones sink
    // by one. Deleting index 4 twice leaves the former point 4 at level 2 and the former point 5
    // at level 1, both with point 4.
    for (Vector& v : m_vectors) {
        if (&v == atIndex || v.level != 0)
            ++v.level;
    }
}

void KxDisplacementVectors::InsertOne(std::int64_t index)
{
    bool comesBack = false;
    for (Vector& v : m_vectors) {
        // Live vectors make room first, while the deleted one keeps its index. Undoing two
        // deletions at 4 thus first brings back the former point 5 as 4, then shifts it to 5 as
        // the former point 4 returns.
        if (v.level == 0 && v.point >= index)
            ++v.point;
        else if (v.level == 1 && v.point == index)
            comesBack = true;
    }
    if (!comesBack)
        return;
    for (Vector& v : m_vectors) {
        if (v.level != 0)
            --v.level;
    }
}

QString KxDisplacementVectors::GetTipText(const KxObsPoints& points, double x, double y, double tolerance) const
{
    for (const Vector& v : m_vectors) {
        const double g = std::hypot(v.dx, v.dy);
        // Besides hiding tiny displacements, the limit keeps g away from zero for the divisions
        // below.
        if (v.level != 0 || g <= kVectorTipMinLength)
            continue;
        const KxPoint3D p = points.Position(v.point);
        if (!p.ValidXY())
            continue;
        const double ux = v.dx / g;
        const double uy = v.dy / g;
        // The hit area starts one tolerance from the point along the vector, leaving the point
        // itself free. For (0.03, 0.04) the direction is (0.6, 0.8), so a tolerance of 2 moves the
        // start by (1.2, 1.6).
        const double ox = x - (p.x + tolerance * ux);
        const double oy = y - (p.y + tolerance * uy);
        const double along = ox * ux + oy * uy;
        const double across = std::fabs(ox * uy - oy * ux);
        // The strip is at least three tolerances long, so even a vector of a few millimetres can
        // be hit. The first match in list order supplies the text.
        if (along < 0 || along > std::max(3 * tolerance, g) || across >= tolerance)
            continue;
        QString text = QString::asprintf("%.3f / %.3f", v.dx, v.dy);
        if (v.flags & kHeight)
            text += QString::asprintf(" / %.3f", v.dz);
        return text;
    }
    return QString();
}

std::optional<KxVectorArrow> KxDisplacementVectors::ArrowOf(QPointF start, double dx, double dy,
                                                            double pixelsPerMetre, double vectorScale)
{
    // The y part is negated because pixel rows grow downwards while north grows upwards.
    const QPointF offset(pixelsPerMetre * vectorScale * dx, -pixelsPerMetre * vectorScale * dy);
    const double length = std::hypot(offset.x(), offset.y());
    if (length <= kVectorMinPixels)
        return std::nullopt;
    KxVectorArrow arrow{QLineF(start, start + offset), std::nullopt};
    // Truncation gives 0 for a vector scale below one third, and then no head is made.
    const int a = static_cast<int>(3 * vectorScale);
    const double whole = std::hypot(std::trunc(offset.x()), std::trunc(offset.y()));
    if (a > 0 && whole >= kVectorHeadPixels) {
        const QPointF u = offset / length;
        const QPointF side(-u.y(), u.x());
        const QPointF end = start + offset;
        // The head sits behind the end of the line. At scale 2 with a 60 pixel line, a is 6: the
        // apex lies 6 pixels back, the base 36 back, and each base corner 6 to the side.
        const double apexBack = std::max(a, 2);
        const QPointF apex = end - u * apexBack;
        const QPointF base = end - u * (apexBack + 5.0 * a);
        arrow.head = QPolygonF({apex, base + side * a, base - side * a});
    }
    return arrow;
}

int KxDisplacementVectors::Draw(QPainter& painter, const KxObsPoints& points, const KxScreenMapping& mapping,
                                QColor color, double pixelsPerCm, double vectorScale, std::int64_t onlyPoint,
                                KxFeedback& feedback) const
{
    painter.save();
    painter.setPen(QPen(color));
    painter.setBrush(QBrush(color));
    // The arrow length depends on this factor and the vector scale, not on the map scale: with 40
    // pixels per cm and scale 1, a displacement of 0.01 m is drawn 40 pixels long.
    const double pixelsPerMetre = pixelsPerCm * 100;
    int result = 1;
    for (qsizetype i = 0; i < m_vectors.size() && result == 1; ++i) {
        const Vector& v = m_vectors[i];
        if (v.level != 0 || (onlyPoint >= 0 && v.point != onlyPoint))
            continue;
        const KxPoint3D p = points.Position(v.point);
        if (!p.ValidXY())
            continue;
        const QPointF start(static_cast<int>((p.x - mapping.x0) * mapping.sx + 0.5),
                            static_cast<int>((mapping.y0 - p.y) * mapping.sy + 0.5));
        const std::optional<KxVectorArrow> arrow = ArrowOf(start, v.dx, v.dy, pixelsPerMetre, vectorScale);
        if (!arrow)
            continue;
        painter.drawLine(arrow->line);
        if (arrow->head) {
            painter.drawPolygon(*arrow->head);
            // Progress is reported only after arrows with a head. A false answer ends the loop
            // with result 0; what has been drawn stays, and the painter's state is still restored.
            if (!feedback.Progress(100.0 * static_cast<double>(i + 1) / static_cast<double>(m_vectors.size())))
                result = 0;
        }
    }
    painter.restore();
    return result;
}
